// The photo leaving the window: the four file forms with their names and filters, read back by
// pngcheck, ImageMagick and exrheader, and the Blender hand-off with its exposure rule, the found or
// missing Blender and a project name that tries to break out of the script.

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <numbers>
#include <filesystem>
#include <fstream>

#include <QDir>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>

#include "geom/vec3.h"
#include "pathtrace/display_picture.h"
#include "pathtrace/tool_run.h"
#include "scene/export/export_checks.h"
#include "photo_lens.h"
#include "ui/documents_folder.h"
#include "ui/photo/photo_fixture.h"
#include "scene/build/scene_options.h"
#include "ui/photo/photo_camera.h"
#include "ui/photo/photo_quality_panel.h"
#include "viewport/frame_settings.h"

namespace qor::ui::testing {
namespace {

using pathtrace::test::runTool;

// A file that cannot be opened gives an empty vector, not an error, so callers check the content
// or its size.
std::vector<std::uint8_t> bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Saves go through the real button: finished() leaves the window with a completed picture, then
// saveAs() sets the dialog's answer and clicks.
class PhotoOutput : public PhotoTest {
protected:
    /// A finished run of a 2 × 1 picture with float pictures behind it.
    PhotoWindow& finished()
    {
        PhotoWindow& w = make();
        w.shoot();
        // Valid only after shoot(), which makes the renderer; the fixture's GPU probe leads the
        // window to the CPU one.
        FakeRenderer& r = *lastCpu();
        r.previews = {flatPreview(2, 1, 128)};
        r.width = 2;
        r.height = 1;
        // Two pixels of three floats each, red first. The display values run past 0 and 1 on
        // purpose, so that the 16-bit form has something to clamp.
        r.frame = {0.5F, 1.0F, 2.0F, 4.0F, 8.0F, 16.0F};
        r.display = {0.5F, 1.5F, -0.25F, 0.0F, 1.0F, 0.25F};
        r.finish(32, 8.0);
        // Lets the window take in the finished state and the preview now, without waiting for a
        // timer.
        w.pollRender();
        return w;
    }
    std::string saveAs(PhotoWindow& w, const char* name, const QString& filter)
    {
        // The returned path is the one typed, ending included. The tests read the file back under
        // exactly that name, whichever form the filter or the ending selected.
        const std::string path = folder.file(name);
        answer = QString::fromStdString(path);
        answerFilter = filter;
        w.saveButton->click();
        return path;
    }
};

TEST_F(PhotoOutput, TheSaveDialogProposesAndOffersFourForms)
{
    // Slashes and the colon are replaced by underscores, while the dots, the space and the
    // quotation marks stay: the proposal begins \".._Ванная_ «эскиз»_1\".
    session.project.name = "../Ванная: «эскиз»/1";
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) + '/';
    // The proposal starts in the Pictures folder only when it exists, so the test creates it
    // first.
    ASSERT_TRUE(QDir().mkpath(pictures));
    PhotoWindow& w = finished();
    const QString before = w.status->text();
    answer.clear();
    w.saveButton->click();
    // Removed before the assertions that could end the test early, so the folder does not linger
    // for other tests.
    EXPECT_TRUE(removeUserFolder(pictures));
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked[0].title, "Сохранить фото");
    ASSERT_TRUE(asked[0].proposed.startsWith(pictures));
    const QString file = asked[0].proposed.mid(pictures.size());
    EXPECT_FALSE(file.contains('/'));  // the name cannot walk out of the folder
    EXPECT_TRUE(file.startsWith(".._Ванная_ «эскиз»_1 20")) << file.toStdString();
    EXPECT_TRUE(file.endsWith(".png"));
    EXPECT_EQ(asked[0].filters, "PNG (*.png);;PNG 16 бит — для печати и ретуши (*.png);;JPEG (*.jpg *.jpeg);;"
                                "OpenEXR — линейный HDR (*.exr)");
    EXPECT_EQ(asked[0].selected, "PNG (*.png)");
    EXPECT_EQ(w.status->text(), before);  // cancelled
}

// A dialog proposed a missing folder opens in the program's working folder: without the Pictures
// folder the photo goes to the Documents folder, without both to the home folder.
TEST_F(PhotoOutput, TheSaveDialogStartsInTheFirstUserFolderThatExists)
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // If both locations were the same folder, the case with Documents but without Pictures could
    // not be set up.
    ASSERT_NE(pictures, documents);
    PhotoWindow& w = finished();
    answer.clear();
    const struct {
        bool pictures, documents;
        QString folder;
    } cases[] = {{true, true, pictures}, {false, true, documents}, {false, false, QDir::homePath()}};
    for (const auto& c : cases) {
        // Each case creates or removes both folders, so it does not depend on what the previous
        // case left behind.
        for (const auto& [made, folder] : {std::pair{c.pictures, pictures}, {c.documents, documents}}) {
            if (made) ASSERT_TRUE(QDir().mkpath(folder));
            else ASSERT_TRUE(removeUserFolder(folder));
        }
        asked.clear();
        w.saveButton->click();
        ASSERT_EQ(asked.size(), 1U);
        const QString proposed = asked[0].proposed;
        // Cutting at the last slash leaves the folder alone; the file name is covered by the test
        // above.
        EXPECT_EQ(proposed.left(proposed.lastIndexOf(QLatin1Char('/'))).toStdString(), c.folder.toStdString());
    }
}

TEST_F(PhotoOutput, EightBitFormsCarryTheSamplesAndTheJpegQuality)
{
    PhotoWindow& w = finished();
    const std::string png = saveAs(w, "shot.png", "PNG (*.png)");
    EXPECT_EQ(w.status->text(), "Сохранено: " + QString::fromStdString(png));
    const auto check = runTool("pngcheck -v -t " + png);
    // The exit status shows the PNG is well formed, and the -t option prints its text entries,
    // where the sample count is looked for. The 32 is the number of passes finished() reported.
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_NE(check.output.find("spp"), std::string::npos) << check.output;
    EXPECT_NE(check.output.find("32"), std::string::npos) << check.output;
    // The ending beats the plain PNG filter, in either case of letters and in both spellings. The
    // format is read from the file, so a PNG under a JPEG name would fail.
    for (const char* name : {"shot.JPG", "other.jpeg"}) {
        const std::string jpeg = saveAs(w, name, "PNG (*.png)");
        EXPECT_EQ(QImageReader(QString::fromStdString(jpeg)).format(), "jpeg") << name;
        const auto quality = runTool("identify -format %Q " + jpeg);
        EXPECT_EQ(quality.output, "95") << name;
    }
    // The filter left by the last saveAs() still applies here; only the path changes, to a folder
    // that was not created.
    const std::string bad = folder.file("missing/shot.png");
    answer = QString::fromStdString(bad);
    w.saveButton->click();
    EXPECT_EQ(w.status->text(), "Не удалось сохранить «" + QString::fromStdString(bad) + "»: Папка не найдена");
}

// The status line names the file; the message beside it says why it was not written, for each of
// the four forms.
TEST_F(PhotoOutput, AFailedSaveSaysWhyInTheMessage)
{
    PhotoWindow& w = finished();
    std::vector<QString> errors;
    QObject::connect(&ws, &Workspace::message, [&](const QString& text, int level) {
        // Level 2 is the one collected here, so messages of other levels do not disturb the count
        // of one error per save.
        if (level == 2) errors.push_back(text);
    });
    // The ending selects JPEG and EXR even under the PNG filter; the two PNG forms share an
    // ending, so only the filter separates them.
    const struct {
        const char* name;
        QString filter;
    } forms[] = {{"a.png", "PNG (*.png)"},
                 {"a.jpg", "PNG (*.png)"},
                 {"b.png", "PNG 16 бит — для печати и ретуши (*.png)"},
                 {"a.exr", "PNG (*.png)"}};
    for (const auto& form : forms) {
        const std::string path = folder.file(std::string("missing/") + form.name);
        answer = QString::fromStdString(path);
        answerFilter = form.filter;
        // Emptied before each click, so that exactly one message must come from this save and an
        // earlier one cannot stand in for it.
        errors.clear();
        w.saveButton->click();
        ASSERT_EQ(errors.size(), 1U) << form.name;
        EXPECT_EQ(errors[0], "Не удалось сохранить «" + QString::fromStdString(path) + "»: Папка не найдена");
        EXPECT_EQ(w.status->text(), errors[0]) << "the window says why, not only elsewhere";
    }
}

TEST_F(PhotoOutput, SixteenBitPngAndExrComeFromTheFloatPictures)
{
    PhotoWindow& w = finished();
    const QString sixteen = "PNG 16 бит — для печати и ретуши (*.png)";
    // The 16-bit filter beats the ending, unlike the plain PNG filter: print.jpg also holds a
    // 16-bit PNG.
    for (const char* name : {"print.png", "print.jpg"}) {
        const std::string path = saveAs(w, name, sixteen);
        const auto check = runTool("pngcheck -v " + path);
        EXPECT_EQ(check.status, 0) << check.output;
        EXPECT_NE(check.output.find("48-bit RGB"), std::string::npos) << check.output;
        // The format is named outright because the ending of print.jpg says something else.
        const QImage back(QString::fromStdString(path), "PNG");
        ASSERT_EQ(back.size(), QSize(2, 1));
        const QRgba64 p = back.pixelColor(0, 0).rgba64();
        // The first display pixel is 0.5, 1.5, -0.25. Half of 65535 is 32767.5 and rounds to
        // 32768, 1.5 is clamped to 65535 and -0.25 to 0. The file has no alpha channel, so reading
        // it back gives full opacity.
        EXPECT_EQ(p.red(), 32768);
        EXPECT_EQ(p.green(), 65535);
        EXPECT_EQ(p.blue(), 0);
        EXPECT_EQ(p.alpha(), 65535);
    }
    const std::string exr = saveAs(w, "linear.EXR", "PNG (*.png)");
    const auto header = runTool("exrheader " + exr);
    EXPECT_EQ(header.status, 0) << header.output;
    // Both corners of an EXR window are inclusive, so a 2 × 1 picture ends at (1 0).
    EXPECT_NE(header.output.find("(0 0) - (1 0)"), std::string::npos) << header.output;
    const std::vector<std::uint8_t> bytes = bytesOf(exr);
    // The offsets below hold only for this exact length. The line takes the last 32 bytes: 4 for
    // y, 4 for the size and 24 for six floats, so it begins at 321 and its samples at 329.
    ASSERT_EQ(bytes.size(), 353U);
    // One scan line: y, size, then the B, G and R planes of two pixels each.
    float b0 = 0, r0 = 0, g1 = 0;
    // Blue is at 329 and 333, green at 337 and 341, red at 345 and 349. Those offsets are not
    // multiples of four, so the bytes are copied out and not read through a float pointer.
    std::memcpy(&b0, bytes.data() + 329, 4);
    std::memcpy(&g1, bytes.data() + 341, 4);
    std::memcpy(&r0, bytes.data() + 345, 4);
    // The EXR holds the frame values times the scale of the metered EV, 8.0 from finished().
    // Unlike the PNG it does not clamp: the second pixel's green stays 8 times the scale.
    const auto scale = static_cast<float>(pathtrace::exposureScale(8.0));
    EXPECT_FLOAT_EQ(b0, 2.0F * scale);
    EXPECT_FLOAT_EQ(g1, 8.0F * scale);
    EXPECT_FLOAT_EQ(r0, 0.5F * scale);
}

TEST_F(PhotoOutput, WithoutFloatPicturesTheHighPrecisionFormsFail)
{
    PhotoWindow& w = finished();
    // The EXR needs the frame picture and the 16-bit PNG the display picture; emptied, the fake
    // refuses to give either.
    lastCpu()->frame.clear();
    lastCpu()->display.clear();
    EXPECT_FALSE(w.writeHighPrecision(QString::fromStdString(folder.file("a.exr")), true));
    EXPECT_FALSE(w.writeHighPrecision(QString::fromStdString(folder.file("a.png")), false));
    // Drops the window's handle only, so this checks the case of no renderer at all, apart from
    // one that has no pictures.
    w.renderer.reset();
    EXPECT_FALSE(w.writeHighPrecision(QString::fromStdString(folder.file("a.exr")), true));
}

// Tests here change PATH for the whole process, so the value before the change is kept and put
// back when the test ends, even after a failed ASSERT.
class BlenderHandOff : public PhotoTest {
protected:
    /// A fake "blender" on the search path that only exists.
    void fakeBlenderOnPath()
    {
        const std::string bin = folder.file("bin/blender");
        folder.write("bin/blender", "#!/bin/sh\n");
        // The search wants an executable file. The script is not run, since the fixture records
        // the program start and answers it with success.
        std::filesystem::permissions(bin, std::filesystem::perms::owner_all);
        oldPath = qgetenv("PATH");
        // Put in front of the old value, so the fake is found before a real Blender while the
        // checking tools stay reachable.
        qputenv("PATH", QByteArray::fromStdString(folder.file("bin")) + ':' + oldPath);
    }
    ~BlenderHandOff() override
    {
        // A null value means no test step saved PATH, and then there is nothing to put back.
        if (!oldPath.isNull()) qputenv("PATH", oldPath);
    }
    QByteArray oldPath;
};

TEST_F(BlenderHandOff, WritesTheSceneAndStartsBlenderWithTheScript)
{
    fakeBlenderOnPath();
    PhotoWindow& w = make();
    w.exposure->setValue(1.0);
    const std::string glb = folder.file("shot.glb");
    answer = QString::fromStdString(glb);
    w.blenderButton->click();
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked[0].title, "Открыть в Blender");
    EXPECT_EQ(asked[0].filters, "glTF (*.glb)");
    EXPECT_TRUE(asked[0].proposed.endsWith("/Ванная.glb"));
    ASSERT_EQ(started.size(), 1U);
    // The fixture joins program and arguments with spaces. The script takes the name of the chosen
    // .glb with the ending .py, in the same folder.
    EXPECT_EQ(started[0], QString::fromStdString(folder.file("bin/blender") + " --python " + folder.file("shot.py")));
    EXPECT_EQ(w.status->text(), "Blender открывается с кадром: F12 — рендер. Файлы: shot.glb, shot.py");
    EXPECT_EQ(scene::test::gltfValidatorErrors(bytesOf(glb)), "");
    const std::vector<std::uint8_t> script = bytesOf(folder.file("shot.py"));
    const std::string text(script.begin(), script.end());
    EXPECT_EQ(scene::test::pythonCompileErrors(text), "");
    // The script's exposure falls by one for each EV: here 7.853 − 6.5 = 1.353, and in the next
    // test 7.853 − 8.2 = −0.347.
    EXPECT_NE(text.find("exposure = 1.353"), std::string::npos);  // EV 7.5 − 1 before any render
    EXPECT_NE(text.find("512"), std::string::npos);
    EXPECT_TRUE(cpuFakes.empty());  // the hand-off renders nothing
}

TEST_F(BlenderHandOff, TheMeteredExposureWinsAndAMissingBlenderIsExplained)
{
    PhotoWindow& w = make();
    w.shoot();
    // The test calls no pollRender() afterwards, so the hand-off has to pick up the metered EV
    // without that step.
    lastCpu()->finish(8, 8.2);
    // A metered EV already settles the brightness, so this correction must not show in the script:
    // with it added, the exposure would differ from −0.347.
    w.exposure->setValue(-2.0);
    answer = QString::fromStdString(folder.file("m.glb"));
    oldPath = qgetenv("PATH");
    // Points at a folder that does not exist, so the search path has no Blender to offer.
    qputenv("PATH", QByteArray::fromStdString(folder.file("nothing")));
    w.blenderButton->click();
    qputenv("PATH", oldPath);
    const std::vector<std::uint8_t> script = bytesOf(folder.file("m.py"));
    const std::string text(script.begin(), script.end());
    // Both files are written although no Blender was found, which is what lets the status line
    // tell the user to open the script by hand.
    EXPECT_NE(text.find("exposure = -0.347"), std::string::npos);  // EV 8.2
    EXPECT_EQ(w.status->text(), "Сохранено: m.glb и m.py. Blender не найден: откройте в нём скрипт .py (Scripting → "
                                "Open → Run Script), F12 — рендер.");
    // A cancelled dialog writes nothing and leaves the status as it was.
    answer.clear();
    w.blenderButton->click();
    EXPECT_TRUE(w.status->text().startsWith("Сохранено: m.glb"));
    // A folder that cannot take the file.
    answer = QString::fromStdString(folder.file("no/such/folder/x.glb"));
    w.blenderButton->click();
    EXPECT_EQ(w.status->text(), "Не удалось сохранить сцену для Blender: Папка не найдена — «" + answer + "»");
}

// A number the script sets, read after "<name> = " (and an opening "math.radians(" when there is
// one); NaN when the script does not set it.
double scriptNumber(const std::string& text, const std::string& name)
{
    // The line break and four spaces tie the match to the start of an indented line, so a longer
    // name that merely ends the same way is not taken.
    const std::size_t at = text.find("\n    " + name + " = ");
    if (at == std::string::npos) return std::nan("");
    // Eight is the five characters before the name plus the three of \" = \"; the 13 below is the
    // length of \"math.radians(\". An angle is therefore returned in degrees, as written in the
    // script.
    std::size_t from = at + name.size() + 8;
    if (text.compare(from, 13, "math.radians(") == 0) from += 13;
    double value = std::nan("");
    // On text that is no number, from_chars leaves the value alone and the NaN stands.
    std::from_chars(text.data() + from, text.data() + text.size(), value);
    return value;
}

// The three numbers of "<name> = mathutils.Vector((x, y, z))", turned from Blender's z-up frame back
// into the scene's y-up one.
std::array<double, 3> scriptPoint(const std::string& text, const std::string& name)
{
    // NaN stays in place of whatever cannot be read, and the comparisons with a tolerance then
    // fail, as NaN is near nothing.
    std::array<double, 3> blender{std::nan(""), std::nan(""), std::nan("")};
    std::size_t at = text.find("\n    " + name + " = mathutils.Vector((");
    if (at == std::string::npos) return blender;
    // The 26 is five characters before the name, three for \" = \" and 18 for
    // \"mathutils.Vector((\".
    const char* p = text.data() + at + name.size() + 26;
    for (double& v : blender) {
        p = std::from_chars(p, text.data() + text.size(), v).ptr;
        while (*p == ',' || *p == ' ') ++p;
    }
    // Blender's (1, 0.4, 1.6) becomes the scene's (1, 1.6, −0.4), which is the fixture's default
    // eye.
    return {blender[0], blender[2], -blender[1]};
}

// Where Blender's camera of the script puts a scene point, from -1 to 1 across the picture (y up):
// the camera looks from its location at the target with its up towards the sky, its vertical angle
// spans the picture's height (vertical sensor fit), and both lens shifts are fractions of that height.
QPointF inBlender(const std::string& script, double aspect, const std::array<double, 3>& p)
{
    const std::array<double, 3> eye = scriptPoint(script, "cam.location"), target = scriptPoint(script, "target");
    const geom::Vec3 fwd = geom::normalise(geom::Vec3{target[0] - eye[0], target[1] - eye[1], target[2] - eye[2]});
    // The cross product with the sky direction vanishes for a camera looking straight up or down;
    // the views compared here are not that steep.
    const geom::Vec3 right = geom::normalise(geom::cross(fwd, {0.0, 1.0, 0.0})), up = geom::cross(right, fwd);
    const geom::Vec3 d{p[0] - eye[0], p[1] - eye[1], p[2] - eye[2]};
    // Dividing by 360 and not 180 gives half the angle in radians: for 50 degrees the tangent is
    // that of 25 degrees, about 0.466.
    const double t = std::tan(scriptNumber(script, "cam.data.angle_y") * std::numbers::pi / 360.0);
    const double depth = geom::dot(d, fwd);
    // Dividing by 2t turns the slope into a fraction of the picture's height, −0.5 to 0.5 from
    // bottom to top, the unit in which the shifts are given. Only then can they be subtracted.
    const double x = geom::dot(d, right) / depth / (2.0 * t) - scriptNumber(script, "cam.data.shift_x");
    const double y = geom::dot(d, up) / depth / (2.0 * t) - scriptNumber(script, "cam.data.shift_y");
    // Doubling makes the edges ±1. The horizontal value was also in picture heights, so it is
    // divided by the aspect to reach ±1 at the sides.
    return {2.0 * x / aspect, 2.0 * y};
}

// The frame handed to Blender is the photo's: with the property panel over the view's right side the
// photo's lens is shifted sideways as well as up or down, and Blender's camera of the script puts
// every corner of the room where the photo does, with upright verticals or without, and with the
// camera frame on, which the view lays beside the panel.
TEST_F(BlenderHandOff, BlendersCameraFramesTheRoomAsThePhotoDoes)
{
    struct Case {
        QRectF part;
        bool verticals;
        bool frame = false;
    };
    // The parts are x, y, width and height as fractions of the view. A width of 0.68 has its
    // centre at 0.34 and forces a sideways shift; the whole view and the inset part are both
    // centred at 0.5 and do not.
    const Case cases[] = {{QRectF(0.0, 0.0, 1.0, 1.0), false},      {QRectF(0.0, 0.0, 0.68, 1.0), false},
                          {QRectF(0.0, 0.0, 0.68, 1.0), true},      {QRectF(0.2, 0.1, 0.6, 0.8), true},
                          {QRectF(0.0, 0.0, 0.68, 1.0), false, true}, {QRectF(0.2, 0.1, 0.6, 0.8), true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.verticals ? "verticals on" : "verticals off") + (c.frame ? ", the frame on" : ""));
        PhotoWindow& w = make();
        w.viewPart = [&c] { return c.part; };
        if (c.frame)
            w.frameSource = [&c](viewport::FrameSettings& f) {
                f.enabled = true;
                f.level = c.verticals;
                return true;
            };
        // Set before the shot, and the hand-off follows with no change between, so both work from
        // the same settings.
        w.verticals->setChecked(c.verticals);
        w.shoot();
        ASSERT_NE(lastCpu(), nullptr);
        const pathtrace::PhotoCamera photo = lastCpu()->camera;
        // The camera frame can change the picture's size, so the aspect has to come from the
        // framed size, not from the panel's settings.
        const PhotoQuality framed = w.framedQuality(w.quality->settings());
        answer = QString::fromStdString(folder.file("frame.glb"));
        w.blenderButton->click();
        const std::vector<std::uint8_t> bytes = bytesOf(folder.file("frame.py"));
        const std::string script(bytes.begin(), bytes.end());
        // Checked first, so that a script without the shift is reported in words and not as a row
        // of NaN comparisons.
        ASSERT_FALSE(std::isnan(scriptNumber(script, "cam.data.shift_x"))) << "the script sets no horizontal shift";
        if (std::fabs(c.part.center().x() - 0.5) > 0.05) {
            EXPECT_GT(std::fabs(photo.shiftX), 0.05) << "the panel's side shifts the photo's lens";
        }
        const double aspect = static_cast<double>(framed.width) / framed.height;
        const pathtrace::detail::CameraFrame lens = pathtrace::detail::makeCameraFrame(photo, framed.width, framed.height);
        const std::vector<double> outline = roomOutlineForShot(session.project, scene::SceneOptions{}, 0);
        int compared = 0;
        // The outline is a flat list of x and z in metres. Each corner is tried on the floor and
        // at the ceiling, 2700 mm becoming 2.7 m.
        for (std::size_t k = 0; k + 1 < outline.size(); k += 2)
            for (const double y : {0.0, session.project.rooms[0].height / 1000.0}) {
                const std::array<double, 3> p{outline[k], y, outline[k + 1]};
                const qor::testing::LensPoint want = qor::testing::throughLens(lens, p[0], p[1], p[2]);
                // A point beside or behind the lens has no usable place in the picture, and
                // dividing by its depth would give nonsense.
                if (want.depth <= 0.05) continue;
                const QPointF got = inBlender(script, aspect, p);
                // On a scale from −1 to 1, 2e-4 is about a fifth of a pixel in a picture 1920
                // wide.
                EXPECT_NEAR(got.x(), want.x, 2e-4) << p[0] << ", " << y << ", " << p[2];
                EXPECT_NEAR(got.y(), want.y, 2e-4) << p[0] << ", " << y << ", " << p[2];
                ++compared;
            }
        // Keeps the test from passing on skipped points alone.
        EXPECT_GE(compared, 4);
        // The window's hooks refer to entries of the local case list, so the window must go before
        // that list does. It also means the next make() does not build beside an old window.
        window.reset();
    }
}

TEST_F(BlenderHandOff, ANameThatTriesToBreakOutOfTheScriptStaysAString)
{
    session.project.name = "a\"b\\c\nimport os; os.system('x')";
    PhotoWindow& w = make();
    // The first click is cancelled and only shows the proposal, in which the quote and the
    // backslash become underscores while the line break stays.
    answer.clear();
    w.blenderButton->click();
    ASSERT_EQ(asked.size(), 1U);
    const QString proposed = asked[0].proposed;
    EXPECT_FALSE(proposed.mid(proposed.lastIndexOf('/') + 1).contains('\\'));
    EXPECT_TRUE(proposed.endsWith("a_b_c\nimport os; os.system('x').glb")) << proposed.toStdString();
    // The user may still type such a name; the script names it only as a string literal.
    const std::string name = "q'\"\\\nimport os; os.system('touch pwned')";
    const std::string glb = folder.file(name + ".glb");
    answer = QString::fromStdString(glb);
    w.blenderButton->click();
    const std::string scriptPath = folder.file(name + ".py");
    const std::vector<std::uint8_t> script = bytesOf(scriptPath);
    // An empty result would mean the script was not written under this name, and the checks below
    // would then say nothing.
    ASSERT_FALSE(script.empty());
    const std::string text(script.begin(), script.end());
    EXPECT_EQ(scene::test::pythonCompileErrors(text), "");
    // Every string literal of the script, evaluated by Python: one of them is exactly the file name.
    const std::string probe = folder.file("probe.py");
    // The set holds whole string values, so the name must equal one literal in full; turning up
    // inside a longer string or a comment does not count.
    folder.write("probe.py",
                 "import ast,sys\n"
                 "src=open(sys.argv[1],encoding='utf-8').read()\n"
                 "names={n.value for n in ast.walk(ast.parse(src)) if isinstance(n,ast.Constant) and isinstance(n.value,str)}\n"
                 "want=open(sys.argv[2],encoding='utf-8').read()\n"
                 "print('found' if want in names else 'missing')\n");
    folder.write("script.txt", text);
    // The name reaches Python through a file, as its quotes and line break would not survive in
    // the command line. The expected text ends in a line break because print adds one.
    folder.write("name.txt", name + ".glb");
    const auto run = runTool("python3 " + probe + " " + folder.file("script.txt") + " " + folder.file("name.txt"));
    EXPECT_EQ(run.output, "found\n") << run.output;
}

TEST_F(BlenderHandOff, TheCameraFrameSetsTheShotsSize)
{
    PhotoWindow& w = make();
    w.frameSource = [](viewport::FrameSettings& f) {
        f.enabled = true;
        f.format = 4;  // 1:1
        return true;
    };
    answer = QString::fromStdString(folder.file("square.glb"));
    w.blenderButton->click();
    const std::vector<std::uint8_t> script = bytesOf(folder.file("square.py"));
    const std::string text(script.begin(), script.end());
    // The line break is part of the search, so a longer number such as 19200 would not match. A
    // 1:1 frame makes both sides equal.
    EXPECT_NE(text.find("resolution_x = 1920\n"), std::string::npos);
    EXPECT_NE(text.find("resolution_y = 1920\n"), std::string::npos);
}

TEST(FindBlender, SearchPathFirstThenTheHighestInstall)
{
    TempFolder root;
    // The readme sits in the highest folder to show that the search returns the program, not just
    // some file there.
    for (const char* version : {"Blender 4.2/blender", "Blender 4.5/blender", "Blender 4.5/readme.txt"})
        root.write(std::string("opt/") + version, "x");
    const QByteArray oldPath = qgetenv("PATH");
    // A search path without Blender makes the search fall through to the install folders passed
    // in.
    qputenv("PATH", QByteArray::fromStdString(root.file("empty")));
    EXPECT_EQ(findBlender({QString::fromStdString(root.file("opt"))}),
              QString::fromStdString(root.file("opt/Blender 4.5/blender")));
    // An install folder that does not exist gives an empty answer, the same as finding nothing.
    EXPECT_EQ(findBlender({QString::fromStdString(root.file("none"))}), "");
    root.write("bin/blender", "#!/bin/sh\n");
    std::filesystem::permissions(root.file("bin/blender"), std::filesystem::perms::owner_all);
    qputenv("PATH", QByteArray::fromStdString(root.file("bin")));
    // The install folder still holds version 4.5, so this shows that the search path takes
    // precedence.
    EXPECT_EQ(findBlender({QString::fromStdString(root.file("opt"))}), QString::fromStdString(root.file("bin/blender")));
    // There is no fixture to restore PATH here; the checks above are EXPECTs, so a failed one
    // still lets the test reach this line.
    qputenv("PATH", oldPath);
}

}  // namespace
}  // namespace qor::ui::testing
