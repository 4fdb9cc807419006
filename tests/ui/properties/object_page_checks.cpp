// The product and furniture pages held against tools that know nothing of our code: the calls they
// send and the proportions setting read back by Python's json and configparser
// (checks/object_calls.py), and the page of a mixer and of a furniture module grabbed in both
// themes, kept under QOR_SHOT_DIR when the Xvfb run sets it.
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QSettings>

#include "object_fixture.h"
#include "store/tool_runner.h"
#include "ui/kit/form_widgets.h"

namespace qor::ui::testing {
namespace {

class ObjectChecksTest : public ObjectPageTest {
protected:
    // Opens a section and returns a picture of the whole panel. The order matters: open the
    // section, rebuild, set the width (360, or more if the panel's minimum asks for it), and let
    // the events settle before grabbing.
    QImage grabSection(const QString& title)
    {
        panel->goToSection(panel->sectionIndexByTitle(title));
        panel->rebuild();  // the open section is remembered: the page is measured with it
        panel->resize(std::max(360, panel->minimumWidth()), panel->height());
        settle();
        return panel->grab().toImage();
    }
    void clickTip(const QString& tip)
    {
        // Stops at the first button with this tip. Reaching the end means none had it, which fails
        // the test but lets it run on.
        for (QPushButton* b : panel->page->findChildren<QPushButton*>())
            if (b->toolTip() == tip) return b->click();
        ADD_FAILURE() << tip.toStdString();
    }
};

// Works through the mixer, track, lamp and furniture module in one session, then hands the
// collected calls to Python. Adding, dropping or reordering a step changes the file that the
// script reads.
TEST_F(ObjectChecksTest, PythonReadsTheSentCallsAndTheSetting)
{
    QSettings().remove("objects/proportional");
    addAsset("mixer", "mixer", {50, 150, 200}).mountHeight = 800;
    model::Asset& track = addAsset("track", "light", {1000, 30, 40});
    track.track = model::AssetTrack{};
    track.track->suspended = true;
    model::Asset& lamp = addAsset("lamp", "other", {300, 300, 300});
    writeModel(lamp, {pbr(1, 0.3), pbr(0, 0.9)}, {10, 10});
    addObject("mixer", 1000, 20, 800);
    addObject("track", 1000, 500, 2000, "t");
    model::Object& l = addObject("lamp", 500, 20, 100, "l");
    // Each part is a detail index, a material and a colour. Both details are coloured, so the
    // reset below has two calls to send.
    l.parts = {{0, "", "#1D1D1F"}, {1, "", "#5E6366"}};
    addObject("furniture.vanity", 1500, 20, 0, "f");

    showObject();
    Q_EMIT argField("x")->committed("1,2 м");
    showObject();
    Q_EMIT argField("rotation")->committed("45");
    showObject();
    clickTip("Повернуть на 90° против часовой (Shift+R)");
    showObject();
    clickTip("Повернуть на 90° по часовой (R)");
    showObject();
    // The setting was removed at the start, so this click turns it on. The width committed next is
    // then a proportional resize.
    for (QCheckBox* c : panel->page->findChildren<QCheckBox*>())
        if (c->text() == "Сохранять пропорции") c->click();
    Q_EMIT argField("width")->committed("100");
    showObject("t");
    for (Segmented* s : panel->page->findChildren<Segmented*>())
        if (s->findChildren<QToolButton*>().size() == 2) s->findChildren<QToolButton*>()[1]->click();
    showObject("l");
    for (QToolButton* b : panel->page->findChildren<QToolButton*>())
        if (b->text() == "Все детали как у фабрики") b->click();
    ASSERT_EQ(scripts.back().calls.size(), 2u);
    // Copied right after the click, because later steps add scripts and back() would then be
    // another one.
    const nlohmann::json reset = nlohmann::json::array({{{"tool", scripts.back().calls.at(0).tool}, {"params", scripts.back().calls.at(0).params}},
                                                        {{"tool", scripts.back().calls.at(1).tool}, {"params", scripts.back().calls.at(1).params}}});
    // Index 2 is the lamp, the third object added. The reset emptied its parts, so one colour is
    // given back for the next step to undo.
    room().objects[2].parts = {{0, "", "#1D1D1F"}};
    showObject("l");
    for (ClickCard* c : panel->page->findChildren<ClickCard*>())
        if (c->minimumHeight() == 36) {
            c->clicked();
            break;
        }
    QWidget* popover = QApplication::activePopupWidget();
    ASSERT_NE(popover, nullptr);
    Q_EMIT popover->findChild<MaterialPicker*>()->picked("");
    showObject("l");
    // The page was shown anew, so the card is looked up again; this time a button in its popover
    // is clicked instead of the picker.
    for (ClickCard* c : panel->page->findChildren<ClickCard*>())
        if (c->minimumHeight() == 36) {
            c->clicked();
            break;
        }
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QApplication::activePopupWidget()->findChildren<QToolButton*>().front()->click();
    showObject("f");
    for (QPushButton* b : panel->page->findChildren<QPushButton*>())
        if (b->text() == "Нет") b->click();
    showObject("f");
    Q_EMIT argField("shelves")->committed("3");
    // Python reads the settings file from disk, so the value has to be written out before the
    // script starts.
    QSettings().sync();

    const std::string file = folder.file("object_calls.json");
    std::ofstream(file) << nlohmann::json({{"calls", callsJson()}, {"reset", reset}}).dump();
    // Standard error is joined to the output, so a Python traceback appears in the failed
    // comparison with "ok".
    const store::ToolResult result = store::runTool(std::string(QOR_PYTHON3) + " '" QOR_PANEL_CHECKS "/object_calls.py' '" + file +
                                                    "' '" + QSettings().fileName().toStdString() + "' 2>&1");
    EXPECT_TRUE(result.ran) << result.output;
    EXPECT_EQ(result.output, "ok\n");
    QSettings().remove("objects/proportional");
}

TEST_F(ObjectChecksTest, MixerAndFurniturePagesAreGrabbedInBothThemes)
{
    addMaterial("chrome", "metal", "#C8CCD0").metallic = 1.0;
    model::Asset& mixer = addAsset("mixer", "mixer", {50, 150, 200});
    mixer.manufacturer = "Фабрика";
    mixer.price = 1290000;
    addObject("mixer", 1000, 20, 800).metalMaterial = "chrome";
    addObject("furniture.vanity", 1500, 20, 0, "f");
    const QString dir = qEnvironmentVariable("QOR_SHOT_DIR", QString::fromStdString(folder.path()));
    for (int mode : {1, 2}) {
        Theme::instance().apply(mode);
        const QString theme = mode == 1 ? "light" : "dark";
        showObject();
        const QImage metal = grabSection("Поверхность металла");
        EXPECT_TRUE(metal.save(dir + "/mixer-metal-" + theme + ".png"));
        EXPECT_TRUE(grabSection("Положение").save(dir + "/mixer-position-" + theme + ".png"));
        showObject("f");
        const QImage module = grabSection("Модуль");
        EXPECT_TRUE(module.save(dir + "/furniture-module-" + theme + ".png"));
        EXPECT_TRUE(grabSection("Материалы").save(dir + "/furniture-materials-" + theme + ".png"));
        // A pixel near the bottom right corner stands for the background: lightness above 128 in
        // the light theme, 128 or less in the dark one.
        const QColor corner = module.pixelColor(module.width() - 4, module.height() - 4);
        EXPECT_EQ(corner.lightness() > 128, mode == 1) << theme.toStdString();
    }
    // The theme is one shared instance, so light is put back for tests that run later in the
    // process.
    Theme::instance().apply(1);
}

}  // namespace
}  // namespace qor::ui::testing
