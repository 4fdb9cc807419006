// The photo leaving the window: the four file forms with their names and filters, read back by
// pngcheck, ImageMagick and exrheader, and the Blender hand-off with its exposure rule, the found or
// missing Blender and a project name that tries to break out of the script.

#include <cstring>
#include <filesystem>
#include <fstream>

#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>

#include "pathtrace/display_picture.h"
#include "pathtrace/tool_run.h"
#include "scene/export/export_checks.h"
#include "ui/photo/photo_fixture.h"
#include "viewport/frame_settings.h"

namespace qor::ui::testing {
namespace {

using pathtrace::test::runTool;

std::vector<std::uint8_t> bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PhotoOutput : public PhotoTest {
protected:
    /// A finished run of a 2 × 1 picture with float pictures behind it.
    PhotoWindow& finished()
    {
        PhotoWindow& w = make();
        w.shoot();
        FakeRenderer& r = *lastCpu();
        r.previews = {flatPreview(2, 1, 128)};
        r.width = 2;
        r.height = 1;
        r.frame = {0.5F, 1.0F, 2.0F, 4.0F, 8.0F, 16.0F};
        r.display = {0.5F, 1.5F, -0.25F, 0.0F, 1.0F, 0.25F};
        r.finish(32, 8.0);
        w.pollRender();
        return w;
    }
    std::string saveAs(PhotoWindow& w, const char* name, const QString& filter)
    {
        const std::string path = folder.file(name);
        answer = QString::fromStdString(path);
        answerFilter = filter;
        w.saveButton->click();
        return path;
    }
};

TEST_F(PhotoOutput, TheSaveDialogProposesAndOffersFourForms)
{
    session.project.name = "../Ванная: «эскиз»/1";
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) + '/';
    ASSERT_TRUE(QDir().mkpath(pictures));
    PhotoWindow& w = finished();
    const QString before = w.status->text();
    answer.clear();
    w.saveButton->click();
    QDir(pictures).removeRecursively();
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
    ASSERT_NE(pictures, documents);
    PhotoWindow& w = finished();
    answer.clear();
    const struct {
        bool pictures, documents;
        QString folder;
    } cases[] = {{true, true, pictures}, {false, true, documents}, {false, false, QDir::homePath()}};
    for (const auto& c : cases) {
        for (const auto& [made, folder] : {std::pair{c.pictures, pictures}, {c.documents, documents}})
            ASSERT_TRUE(made ? QDir().mkpath(folder) : QDir(folder).removeRecursively());
        asked.clear();
        w.saveButton->click();
        ASSERT_EQ(asked.size(), 1U);
        const QString proposed = asked[0].proposed;
        EXPECT_EQ(proposed.left(proposed.lastIndexOf(QLatin1Char('/'))).toStdString(), c.folder.toStdString());
    }
}

TEST_F(PhotoOutput, EightBitFormsCarryTheSamplesAndTheJpegQuality)
{
    PhotoWindow& w = finished();
    const std::string png = saveAs(w, "shot.png", "PNG (*.png)");
    EXPECT_EQ(w.status->text(), "Сохранено: " + QString::fromStdString(png));
    const auto check = runTool("pngcheck -v -t " + png);
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_NE(check.output.find("spp"), std::string::npos) << check.output;
    EXPECT_NE(check.output.find("32"), std::string::npos) << check.output;
    for (const char* name : {"shot.JPG", "other.jpeg"}) {
        const std::string jpeg = saveAs(w, name, "PNG (*.png)");
        EXPECT_EQ(QImageReader(QString::fromStdString(jpeg)).format(), "jpeg") << name;
        const auto quality = runTool("identify -format %Q " + jpeg);
        EXPECT_EQ(quality.output, "95") << name;
    }
    const std::string bad = folder.file("missing/shot.png");
    answer = QString::fromStdString(bad);
    w.saveButton->click();
    EXPECT_EQ(w.status->text(), "Фото не сохранено: Папка не найдена — «" + QString::fromStdString(bad) + "»");
}

// The status line names the file; the message beside it says why it was not written, for each of
// the four forms.
TEST_F(PhotoOutput, AFailedSaveSaysWhyInTheMessage)
{
    PhotoWindow& w = finished();
    std::vector<QString> errors;
    QObject::connect(&ws, &Workspace::message, [&](const QString& text, int level) {
        if (level == 2) errors.push_back(text);
    });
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
        errors.clear();
        w.saveButton->click();
        ASSERT_EQ(errors.size(), 1U) << form.name;
        EXPECT_EQ(errors[0], "Фото не сохранено: Папка не найдена — «" + QString::fromStdString(path) + "»");
        EXPECT_EQ(w.status->text(), errors[0]) << "the window says why, not only elsewhere";
    }
}

TEST_F(PhotoOutput, SixteenBitPngAndExrComeFromTheFloatPictures)
{
    PhotoWindow& w = finished();
    const QString sixteen = "PNG 16 бит — для печати и ретуши (*.png)";
    for (const char* name : {"print.png", "print.jpg"}) {
        const std::string path = saveAs(w, name, sixteen);
        const auto check = runTool("pngcheck -v " + path);
        EXPECT_EQ(check.status, 0) << check.output;
        EXPECT_NE(check.output.find("48-bit RGB"), std::string::npos) << check.output;
        const QImage back(QString::fromStdString(path), "PNG");
        ASSERT_EQ(back.size(), QSize(2, 1));
        const QRgba64 p = back.pixelColor(0, 0).rgba64();
        EXPECT_EQ(p.red(), 32768);
        EXPECT_EQ(p.green(), 65535);
        EXPECT_EQ(p.blue(), 0);
        EXPECT_EQ(p.alpha(), 65535);
    }
    const std::string exr = saveAs(w, "linear.EXR", "PNG (*.png)");
    const auto header = runTool("exrheader " + exr);
    EXPECT_EQ(header.status, 0) << header.output;
    EXPECT_NE(header.output.find("(0 0) - (1 0)"), std::string::npos) << header.output;
    const std::vector<std::uint8_t> bytes = bytesOf(exr);
    ASSERT_EQ(bytes.size(), 353U);
    // One scan line: y, size, then the B, G and R planes of two pixels each.
    float b0 = 0, r0 = 0, g1 = 0;
    std::memcpy(&b0, bytes.data() + 329, 4);
    std::memcpy(&g1, bytes.data() + 341, 4);
    std::memcpy(&r0, bytes.data() + 345, 4);
    const auto scale = static_cast<float>(pathtrace::exposureScale(8.0));
    EXPECT_FLOAT_EQ(b0, 2.0F * scale);
    EXPECT_FLOAT_EQ(g1, 8.0F * scale);
    EXPECT_FLOAT_EQ(r0, 0.5F * scale);
}

TEST_F(PhotoOutput, WithoutFloatPicturesTheHighPrecisionFormsFail)
{
    PhotoWindow& w = finished();
    lastCpu()->frame.clear();
    lastCpu()->display.clear();
    EXPECT_FALSE(w.writeHighPrecision(QString::fromStdString(folder.file("a.exr")), true));
    EXPECT_FALSE(w.writeHighPrecision(QString::fromStdString(folder.file("a.png")), false));
    w.renderer.reset();
    EXPECT_FALSE(w.writeHighPrecision(QString::fromStdString(folder.file("a.exr")), true));
}

class BlenderHandOff : public PhotoTest {
protected:
    /// A fake "blender" on the search path that only exists.
    void fakeBlenderOnPath()
    {
        const std::string bin = folder.file("bin/blender");
        folder.write("bin/blender", "#!/bin/sh\n");
        std::filesystem::permissions(bin, std::filesystem::perms::owner_all);
        oldPath = qgetenv("PATH");
        qputenv("PATH", QByteArray::fromStdString(folder.file("bin")) + ':' + oldPath);
    }
    ~BlenderHandOff() override
    {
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
    EXPECT_EQ(started[0], QString::fromStdString(folder.file("bin/blender") + " --python " + folder.file("shot.py")));
    EXPECT_EQ(w.status->text(), "Blender открывается с кадром: F12 — рендер. Файлы: shot.glb, shot.py");
    EXPECT_EQ(scene::test::gltfValidatorErrors(bytesOf(glb)), "");
    const std::vector<std::uint8_t> script = bytesOf(folder.file("shot.py"));
    const std::string text(script.begin(), script.end());
    EXPECT_EQ(scene::test::pythonCompileErrors(text), "");
    EXPECT_NE(text.find("exposure = 1.353"), std::string::npos);  // EV 7.5 − 1 before any render
    EXPECT_NE(text.find("512"), std::string::npos);
    EXPECT_TRUE(cpuFakes.empty());  // the hand-off renders nothing
}

TEST_F(BlenderHandOff, TheMeteredExposureWinsAndAMissingBlenderIsExplained)
{
    PhotoWindow& w = make();
    w.shoot();
    lastCpu()->finish(8, 8.2);
    w.exposure->setValue(-2.0);
    answer = QString::fromStdString(folder.file("m.glb"));
    oldPath = qgetenv("PATH");
    qputenv("PATH", QByteArray::fromStdString(folder.file("nothing")));
    w.blenderButton->click();
    qputenv("PATH", oldPath);
    const std::vector<std::uint8_t> script = bytesOf(folder.file("m.py"));
    const std::string text(script.begin(), script.end());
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
    EXPECT_TRUE(w.status->text().startsWith("Не удалось сохранить сцену для Blender: ")) << w.status->text().toStdString();
}

TEST_F(BlenderHandOff, ANameThatTriesToBreakOutOfTheScriptStaysAString)
{
    session.project.name = "a\"b\\c\nimport os; os.system('x')";
    PhotoWindow& w = make();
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
    ASSERT_FALSE(script.empty());
    const std::string text(script.begin(), script.end());
    EXPECT_EQ(scene::test::pythonCompileErrors(text), "");
    // Every string literal of the script, evaluated by Python: one of them is exactly the file name.
    const std::string probe = folder.file("probe.py");
    folder.write("probe.py",
                 "import ast,sys\n"
                 "src=open(sys.argv[1],encoding='utf-8').read()\n"
                 "names={n.value for n in ast.walk(ast.parse(src)) if isinstance(n,ast.Constant) and isinstance(n.value,str)}\n"
                 "want=open(sys.argv[2],encoding='utf-8').read()\n"
                 "print('found' if want in names else 'missing')\n");
    folder.write("script.txt", text);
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
    EXPECT_NE(text.find("resolution_x = 1920\n"), std::string::npos);
    EXPECT_NE(text.find("resolution_y = 1920\n"), std::string::npos);
}

TEST(FindBlender, SearchPathFirstThenTheHighestInstall)
{
    TempFolder root;
    for (const char* version : {"Blender 4.2/blender", "Blender 4.5/blender", "Blender 4.5/readme.txt"})
        root.write(std::string("opt/") + version, "x");
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", QByteArray::fromStdString(root.file("empty")));
    EXPECT_EQ(findBlender({QString::fromStdString(root.file("opt"))}),
              QString::fromStdString(root.file("opt/Blender 4.5/blender")));
    EXPECT_EQ(findBlender({QString::fromStdString(root.file("none"))}), "");
    root.write("bin/blender", "#!/bin/sh\n");
    std::filesystem::permissions(root.file("bin/blender"), std::filesystem::perms::owner_all);
    qputenv("PATH", QByteArray::fromStdString(root.file("bin")));
    EXPECT_EQ(findBlender({QString::fromStdString(root.file("opt"))}), QString::fromStdString(root.file("bin/blender")));
    qputenv("PATH", oldPath);
}

}  // namespace
}  // namespace qor::ui::testing
