#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include "light_fixture.h"
#include "model/lighting.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/wheel_checks.h"

namespace qor::ui::testing {
namespace {

using nlohmann::json;

void clickSegment(Segmented* segmented, const char* id)
{
    for (QToolButton* button : segmented->findChildren<QToolButton*>())
        if (button->property("segId").toString() == QLatin1String(id)) button->click();
}

TEST(LightTexts, ExposureAndClock)
{
    EXPECT_EQ(exposureText(0.04), "0 EV");
    EXPECT_EQ(exposureText(-0.04), "0 EV");
    EXPECT_EQ(exposureText(1.5), "+1,5 EV");
    EXPECT_EQ(exposureText(-0.3), QString::fromUtf8("\u22120,3 EV"));
    EXPECT_EQ(exposureText(2), "+2,0 EV");
    EXPECT_EQ(clockText(4.25), "4:15");
    EXPECT_EQ(clockText(13), "13:00");
    EXPECT_EQ(clockText(24), "0:00");
    EXPECT_EQ(clockText(18.5), "18:30");
}

// A scene sends only its id; after the refresh its segment is checked, the lamps read on and the
// hint is the scene's description.
TEST_F(LightPanelTest, SceneSendsOnlyItsPreset)
{
    LightPanel& p = make();
    clickSegment(p.scenes, "evening");
    EXPECT_EQ(calls(), (std::vector<json>{{{"preset", "evening"}}}));
    EXPECT_EQ(p.scenes->current(), "evening");
    EXPECT_EQ(p.lampsButton->text(), "Свет помещения: включён");
    EXPECT_EQ(p.hint->text(), "Светильники включены, тёплое окружение приглушено");
}

// The lamps switch sends only "lamps" and clears the scene: no segment, own-settings hint.
TEST_F(LightPanelTest, LampsClearTheScene)
{
    lighting().preset = "evening";
    LightPanel& p = make();
    EXPECT_EQ(p.scenes->current(), "evening");
    p.lampsButton->click();
    EXPECT_EQ(calls(), (std::vector<json>{{{"lamps", false}}}));
    EXPECT_EQ(p.scenes->current(), "");
    EXPECT_EQ(p.lampsButton->text(), "Свет помещения: выключен");
    EXPECT_EQ(p.hint->text(), "Свои настройки: выберите пресет или меняйте свет в инспекторе");
}

// The sky button is checked exactly for an empty landscape; an unknown landscape checks nothing and
// reads "Небо"; a landscape of the library is chosen by its id and named in the caption.
TEST_F(LightPanelTest, LandscapeButtonsFollowTheProject)
{
    session.catalog.landscapes.push_back({"sea", "Море", "", "", "", "Лицензия CC0", 0.0});
    LightPanel& p = make();
    ASSERT_EQ(p.landscapeButtons.size(), 2u);
    EXPECT_TRUE(p.landscapeButtons[0].button->isChecked());
    EXPECT_EQ(p.landscapeButtons[1].button->toolTip(), "Море\nЛицензия CC0");
    lighting().landscape = "forest";
    p.refresh();
    EXPECT_FALSE(p.landscapeButtons[0].button->isChecked());
    EXPECT_FALSE(p.landscapeButtons[1].button->isChecked());
    EXPECT_EQ(p.landscapeCaption->text(), "Небо");
    lighting().landscape = "sea";
    p.refresh();
    EXPECT_TRUE(p.landscapeButtons[1].button->isChecked());
    EXPECT_EQ(p.landscapeCaption->text(), "Море");
    // The chosen landscape clicked again unchecks for a moment, sends its id again and is checked
    // again by the refresh; the sky button sends the empty name.
    mark();
    p.landscapeButtons[1].button->click();
    EXPECT_EQ(calls(), (std::vector<json>{{{"landscape", "sea"}}}));
    EXPECT_TRUE(p.landscapeButtons[1].button->isChecked());
    mark();
    p.landscapeButtons[0].button->click();
    EXPECT_EQ(calls(), (std::vector<json>{{{"landscape", ""}}}));
    EXPECT_TRUE(p.landscapeButtons[0].button->isChecked());
    EXPECT_FALSE(p.landscapeButtons[1].button->isChecked());
}

// A drag only moves the caption and commits once at the release; a key step commits at once.
TEST_F(LightPanelTest, ExposureDragCommitsAtTheRelease)
{
    LightPanel& p = make();
    p.exposureSlider->setSliderDown(true);
    p.exposureSlider->setValue(15);
    EXPECT_EQ(p.exposureCaption->text(), "+1,5 EV");
    EXPECT_TRUE(calls().empty());
    p.exposureSlider->setSliderDown(false);
    EXPECT_EQ(calls(), (std::vector<json>{{{"exposureComp", 1.5}}}));
    mark();
    p.exposureSlider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(calls(), (std::vector<json>{{{"exposureComp", 1.6}}}));
    EXPECT_DOUBLE_EQ(lighting().exposureComp, 1.6);
}

// Refreshing sends nothing and calls no view callback; the shadows and air callbacks hear the stored
// switches when installed, water does not; toggles are stored.
TEST_F(LightPanelTest, RefreshIsSilentAndSwitchesAreStored)
{
    QSettings().setValue("view3d/air", false);
    LightPanel& p = make();
    std::vector<std::string> heard;
    p.setOnLampShadows([&](bool on) { heard.push_back(on ? "shadows on" : "shadows off"); });
    p.setOnAir([&](bool on) { heard.push_back(on ? "air on" : "air off"); });
    p.setOnWater([&](bool on) { heard.push_back(on ? "water on" : "water off"); });
    EXPECT_EQ(heard, (std::vector<std::string>{"shadows on", "air off"}));
    lighting() = model::SceneLighting{};
    lighting().exposureComp = -2;
    lighting().hour = 9;
    p.refresh();
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(heard.size(), 2u);
    p.water->click();
    EXPECT_EQ(heard.back(), "water on");
    EXPECT_TRUE(QSettings().value("view3d/water").toBool());
    EXPECT_TRUE(calls().empty()) << "the view switches are not project edits";
}

TEST_F(LightPanelTest, WithoutProjectTheInitialStateStays)
{
    session.closeProject();
    LightPanel& p = make();
    EXPECT_EQ(p.lampsButton->text(), "Свет помещения");
    EXPECT_EQ(p.scenes->current(), "");
    EXPECT_EQ(p.exposureSlider->value(), 0);
    EXPECT_EQ(p.exposureCaption->text(), "");
}

// Scrolling past the panel's sliders and fields changes none of them.
TEST_F(LightPanelTest, ItsFieldsTakeTheWheelOnlyWithTheFocus)
{
    int fields = 0;
    EXPECT_EQ(unguardedWheelFields(&make(), fields), QStringList());
    EXPECT_GT(fields, 0);
}

}  // namespace
}  // namespace qor::ui::testing
