// The picture under the plan: where it lands, its opacity, its settings per project (read back by
// python's configparser), its camera orientation, and the two-point calibration.
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QThreadPool>

#include "input_fixture.h"
#include "ui/command_output.h"
#include "ui/settings_read.h"

namespace qor::ui::testing {
namespace {


// The group's five keys as configparser reads the settings file, "key=value;…" in name order, or
// "none" when it has none of them. QSettings writes "underlay/<id>" as keys "<id>\\…" of the
// section "underlay".
std::string groupRead(const std::string& group)
{
    const QString id = QString::fromStdString(group.substr(group.find('/') + 1));
    std::string text;
    for (const char* key : {"mmPerPx", "opacity", "ox", "oy", "path"}) {
        const std::string value = settingAsConfigparserReads(QStringLiteral("underlay"), id + "\\" + key);
        if (value == "-") continue;
        text += (text.empty() ? "" : ";") + std::string(key) + "=" + value;
    }
    return text.empty() ? "none" : text;
}

class UnderlayTest : public InputFixture {
protected:
    std::vector<std::pair<std::string, int>> messages;

    UnderlayTest()
    {
        openBathroom();
        host.show();
        view->fitView();
        QObject::connect(&ws, &Workspace::message,
                         [this](const QString& text, int level) { messages.emplace_back(text.toStdString(), level); });
    }
    /// A 40 × 20 picture, its left half red and its right half blue, saved in the folder.
    QString picture(const char* name)
    {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::blue);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) image.setPixelColor(x, y, Qt::red);
        const QString path = file(name);
        EXPECT_TRUE(image.save(path, nullptr, 100));
        return path;
    }
    std::string group() const { return "underlay/" + session.project.id; }
    /// Runs what the workers handed back.
    static void settle()
    {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
    /// Loads the picture as the window does, once the worker has read it: true when it was taken,
    /// else false with the refusal.
    bool load(const QString& path, QString& error)
    {
        bool answered = false;
        view->loadUnderlay(path, [&](const QString& said) {
            error = said;
            answered = true;
        });
        settle();
        EXPECT_TRUE(answered) << path.toStdString();
        return answered && error.isEmpty();
    }
    QString file(const char* name) const { return QString::fromStdString(folder.path() + "/" + name); }
    void typeText(const QString& text)
    {
        for (QChar c : text) key(c.unicode(), true, false, QString(c));
    }
};

TEST_F(UnderlayTest, LandsUnderTheTopLeftCornerOnTheHundredMillimetreStep)
{
    view->scale = 0.1;
    view->offset = {300, 500};
    QString error;
    ASSERT_TRUE(load(picture("plan.png"), error));
    EXPECT_DOUBLE_EQ(view->underlayPos.x, -2600);
    EXPECT_DOUBLE_EQ(view->underlayPos.y, 4600);
    EXPECT_DOUBLE_EQ(view->underlayMmPerPx, 10);
    EXPECT_EQ(view->underlay.format(), QImage::Format_ARGB32_Premultiplied);
    view->offset = {333, 517};
    ASSERT_TRUE(load(picture("plan.png"), error));
    EXPECT_DOUBLE_EQ(view->underlayPos.x, -2900);  // −2930 to the step
    EXPECT_DOUBLE_EQ(view->underlayPos.y, 4800);   // 4770 to the step
    // An unreadable file leaves the underlay as it was.
    EXPECT_FALSE(load(file("missing.png"), error));
    EXPECT_TRUE(error.startsWith("Картинка не открылась: ")) << error.toStdString();
    EXPECT_GT(error.size(), QString("Картинка не открылась: ").size());
    EXPECT_TRUE(view->hasUnderlay());
}

TEST_F(UnderlayTest, OpacityStaysWithinLimits)
{
    const struct {
        double given, kept;
    } cases[] = {{0, 0.05}, {2, 1}, {0.3, 0.3}, {-1, 0.05}};
    for (const auto& c : cases) {
        view->setUnderlayOpacity(c.given);
        EXPECT_DOUBLE_EQ(view->underlayOpacity, c.kept) << c.given;
    }
}

TEST_F(UnderlayTest, SettingsPerProjectAsConfigparserReadsThem)
{
    QString error;
    const QString path = picture("plan.png");
    ASSERT_TRUE(load(path, error));
    view->setUnderlayOpacity(0.7);
    const std::string expected = "mmPerPx=10;opacity=0.7;ox=" + std::to_string(static_cast<int>(view->underlayPos.x)) +
                                 ";oy=" + std::to_string(static_cast<int>(view->underlayPos.y)) + ";path=" + path.toStdString();
    EXPECT_EQ(groupRead(group()), expected);
    const std::string first = session.project.id;
    const geom::Vec2 placed = view->underlayPos;

    // Another project starts bare and keeps its own; back again, the first one returns.
    session.newProject("Другой", 2700);
    ws.reset();
    EXPECT_FALSE(view->hasUnderlay());
    EXPECT_DOUBLE_EQ(view->underlayOpacity, 0.45);
    EXPECT_EQ(groupRead(group()), "none");
    session.project.id = first;
    view->restoreUnderlay();
    settle();
    ASSERT_TRUE(view->hasUnderlay());
    EXPECT_DOUBLE_EQ(view->underlayOpacity, 0.7);
    EXPECT_DOUBLE_EQ(view->underlayPos.x, placed.x);

    view->clearUnderlay();
    EXPECT_EQ(groupRead(group()), "none");
    view->restoreUnderlay();
    settle();
    EXPECT_FALSE(view->hasUnderlay());
}

// A remembered picture that no longer reads when its project opens is told, naming the file, and
// stays remembered for when the file comes back.
TEST_F(UnderlayTest, ARememberedPictureThatNoLongerReadsIsToldWhenTheProjectOpens)
{
    QString error;
    const QString path = picture("plan.png");
    ASSERT_TRUE(load(path, error));
    ASSERT_TRUE(QFile::resize(path, 0));
    messages.clear();
    view->restoreUnderlay();
    settle();
    EXPECT_FALSE(view->hasUnderlay());
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.back().first.find("Картинка не открылась"), std::string::npos) << messages.back().first;
    EXPECT_NE(messages.back().first.find("plan.png"), std::string::npos) << messages.back().first;
    EXPECT_EQ(messages.back().second, 1);
    EXPECT_NE(groupRead(group()), "none");
}

// The remembered picture is read on a worker when its project opens: an opacity step taken before it
// is read leaves what is remembered of it, and the picture comes as it was remembered.
TEST_F(UnderlayTest, ARememberedPictureStillBeingReadKeepsWhatIsRememberedOfIt)
{
    QString error;
    const QString path = picture("plan.png");
    ASSERT_TRUE(load(path, error));
    view->setUnderlayOpacity(0.7);
    const std::string remembered = groupRead(group());
    view->restoreUnderlay();
    EXPECT_FALSE(view->hasUnderlay());
    view->setUnderlayOpacity(0.3);
    EXPECT_EQ(groupRead(group()), remembered);
    settle();
    ASSERT_TRUE(view->hasUnderlay());
    EXPECT_DOUBLE_EQ(view->underlayOpacity, 0.7);
    EXPECT_EQ(groupRead(group()), remembered);
}

TEST_F(UnderlayTest, CameraOrientationIsAppliedAndDrawnUpright)
{
    const QString path = file("turned.jpg");
    {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::blue);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) image.setPixelColor(x, y, Qt::red);
        ASSERT_TRUE(image.save(path, "JPG", 100));
    }
    ASSERT_EQ(commandOutput("exiftool", {"-q", "-overwrite_original", "-Orientation=6", "-n", path}).size(), 0u);
    ASSERT_EQ(commandOutput("exiftool", {"-s3", "-n", "-Orientation", path}), "6");
    QString error;
    view->scale = 0.1;
    view->offset = {40, 40};
    ASSERT_TRUE(load(path, error));
    // Orientation 6 turns the picture a quarter clockwise: 20 wide, 40 tall, red on top.
    EXPECT_EQ(view->underlay.size(), QSize(20, 40));
    view->setUnderlayOpacity(1);
    view->underlayPos = {4600, -3600};  // clear of the room, at widget (500, 400)
    const QString shot = file("canvas.png");
    ASSERT_TRUE(render().save(shot));
    // The picture covers 20 × 40 px at 1 px per picture pixel: probe its halves.
    const QPoint corner = view->toScreen(view->underlayPos).toPoint();
    auto probe = [&](int x, int y) {
        return commandOutput("convert", {shot, "-format", QString("%[fx:int(255*p{%1,%2}.r)],%[fx:int(255*p{%1,%2}.b)]").arg(x).arg(y), "info:"});
    };
    const std::string top = probe(corner.x() + 10, corner.y() + 8);
    const std::string bottom = probe(corner.x() + 10, corner.y() + 32);
    ASSERT_FALSE(top.empty());
    const auto red = [](const std::string& rb) { return std::stoi(rb.substr(0, rb.find(','))); };
    const auto blue = [](const std::string& rb) { return std::stoi(rb.substr(rb.find(',') + 1)); };
    EXPECT_GT(red(top), 200) << top;
    EXPECT_LT(blue(top), 60) << top;
    EXPECT_GT(blue(bottom), 200) << bottom;
    EXPECT_LT(red(bottom), 60) << bottom;
}

TEST_F(UnderlayTest, CalibrationByTwoPointsAndATypedDistance)
{
    QString error;
    ASSERT_TRUE(load(picture("plan.png"), error));
    ws.setTool(Tool::Calibrate);
    const geom::Vec2 p0{500, 500};
    const geom::Vec2 p1{1500, 500};
    press({100, 100});
    press({200, 100});
    press(p0);  // the third click starts a new pair
    ASSERT_EQ(view->polyPoints.size(), 1u);
    press(p1);
    ASSERT_EQ(view->polyPoints.size(), 2u);
    const geom::Vec2 p0Exact = view->polyPoints[0];
    const geom::Vec2 p1Exact = view->polyPoints[1];
    const geom::Vec2 pos = view->underlayPos;
    const geom::Vec2 pixelOfP0 = (p0Exact - pos) * (1.0 / view->underlayMmPerPx);
    typeText("abc");
    key(Qt::Key_Return);
    EXPECT_FALSE(view->typedEntryError.isEmpty());
    EXPECT_EQ(ws.tool, Tool::Calibrate);
    for (int i = 0; i < 3; ++i) key(Qt::Key_Backspace);
    const double measured = geom::length(p1Exact - p0Exact);
    typeText(QString::number(2 * measured, 'f', 6));
    key(Qt::Key_Return);
    EXPECT_NEAR(view->underlayMmPerPx, 20, 1e-6);
    EXPECT_EQ(messages.back(), std::make_pair(std::string("Подложка откалибрована: 1 пиксель = 20,00 мм"), 0));
    EXPECT_EQ(ws.tool, Tool::Select);
    // The first point keeps its place on the picture; the second moved to the typed distance.
    const geom::Vec2 after = (p0Exact - view->underlayPos) * (1.0 / view->underlayMmPerPx);
    EXPECT_NEAR(after.x, pixelOfP0.x, 1e-6);
    EXPECT_NEAR(after.y, pixelOfP0.y, 1e-6);
    EXPECT_NE(groupRead(group()).find("mmPerPx=20"), std::string::npos);
}

TEST_F(UnderlayTest, AnEmptyPlanFitsTheUnderlay)
{
    openEmpty();
    QString error;
    ASSERT_TRUE(load(picture("plan.png"), error));
    view->underlayPos = {10000, 20000};
    view->fitView();
    // The picture's 400 × 200 mm lie in the middle of the view.
    const QPointF middle = view->toScreen({10200, 19900});
    EXPECT_NEAR(middle.x(), view->width() / 2.0, view->width() / 4.0);
    EXPECT_NEAR(middle.y(), view->height() / 2.0, view->height() / 4.0);
}

TEST_F(UnderlayTest, CalibrationWithoutAPictureEndsTheTool)
{
    ws.setTool(Tool::Calibrate);
    press({500, 500});
    EXPECT_EQ(messages.back(), std::make_pair(std::string("Сначала загрузите подложку"), 1));
    EXPECT_EQ(ws.tool, Tool::Select);
}

}  // namespace
}  // namespace qor::ui::testing
