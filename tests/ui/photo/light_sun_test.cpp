#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QWheelEvent>

#include "light_fixture.h"
#include "model/lighting.h"
#include "ui/kit/form_widgets.h"
#include "ui/photo/sun_dial.h"

namespace qor::ui::testing {
namespace {

using nlohmann::json;

void mouse(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void wheel(QWidget* widget, QPoint delta)
{
    QWheelEvent event(QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), {}, delta, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

// The dial's mapping: the centre is 88°, the rim and beyond 3°, the angle follows north.
TEST(SunDialMapping, PointsAndDirections)
{
    SunDial dial(nullptr);
    EXPECT_DOUBLE_EQ(dial.radius(), 70.0);
    const QPointF c(94, 94);
    EXPECT_DOUBLE_EQ(dial.pointToSun(c).second, 88.0);
    EXPECT_DOUBLE_EQ(dial.pointToSun(c + QPointF(70, 0)).second, 3.0);
    EXPECT_DOUBLE_EQ(dial.pointToSun(c + QPointF(0, 200)).second, 3.0);
    EXPECT_NEAR(dial.pointToSun(c + QPointF(0, -30)).first, 0.0, 1e-9);
    EXPECT_NEAR(dial.pointToSun(c + QPointF(30, 0)).first, 90.0, 1e-9);
    EXPECT_NEAR(dial.pointToSun(c + QPointF(0, 200)).first, 180.0, 1e-9) << "also outside the disc";
    const QPointF up = dial.sunToPoint(0, 0);
    EXPECT_NEAR(up.x(), 94, 1e-9);
    EXPECT_NEAR(up.y(), 24, 1e-9);
    dial.setSun(225, 35, 0, true);
    EXPECT_NEAR(dial.pointToSun(c + QPointF(0, -30)).first, 270.0, 1e-9);
}

// Wheel steps of 2° within 3..88 commit with the azimuth unchanged; a horizontal wheel steps down.
TEST(SunDialInput, WheelSteps)
{
    SunDial dial(nullptr);
    std::vector<std::pair<double, double>> committed;
    QObject::connect(&dial, &SunDial::committed, [&](double a, double e) { committed.emplace_back(a, e); });
    const std::tuple<double, QPoint, double> cases[] = {
        {87, {0, 120}, 88}, {88, {0, 120}, 88}, {4, {0, -120}, 3}, {40, {120, 0}, 38}};
    for (const auto& [from, delta, to] : cases) {
        dial.setSun(123, from, 90, true);
        wheel(&dial, delta);
        EXPECT_DOUBLE_EQ(dial.elevation(), to) << from;
        EXPECT_EQ(committed.back(), std::make_pair(123.0, to));
    }
}

// A double click: moved (first press), committed (first release), resetRequested; the second
// release says nothing. Right presses and moves without a press say nothing either.
TEST(SunDialInput, DoubleClickAndOtherButtons)
{
    SunDial dial(nullptr);
    std::vector<std::string> heard;
    QObject::connect(&dial, &SunDial::moved, [&](double, double) { heard.push_back("moved"); });
    QObject::connect(&dial, &SunDial::committed, [&](double, double) { heard.push_back("committed"); });
    QObject::connect(&dial, &SunDial::resetRequested, [&] { heard.push_back("reset"); });
    dial.setSun(0, -10, 90, false);
    mouse(&dial, QEvent::MouseButtonPress, {60, 60}, Qt::RightButton);
    mouse(&dial, QEvent::MouseMove, {70, 70}, Qt::NoButton);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(dial.sunOn());
    mouse(&dial, QEvent::MouseButtonPress, {60, 60});
    EXPECT_TRUE(dial.sunOn()) << "pressing turns the sun on";
    mouse(&dial, QEvent::MouseButtonRelease, {60, 60});
    mouse(&dial, QEvent::MouseButtonDblClick, {60, 60});
    mouse(&dial, QEvent::MouseButtonRelease, {60, 60});
    EXPECT_EQ(heard, (std::vector<std::string>{"moved", "committed", "reset"}));
    EXPECT_FALSE(dial.dragging());
}

// Dragging the hour from 13:00 to 18:30 previews along the path and commits once at the release.
TEST_F(LightPanelTest, HourDragPreviewsThenCommitsOnce)
{
    LightPanel& p = make();
    std::vector<double> previews;
    p.preview = [&](const model::SceneLighting& l) { previews.push_back(l.hour); };
    EXPECT_EQ(p.hourSlider->value(), 52);
    const double azimuthBefore = p.dial->azimuth();
    p.hourSlider->setSliderDown(true);
    p.hourSlider->setValue(74);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(previews, (std::vector<double>{18.5}));
    EXPECT_NE(p.dial->azimuth(), azimuthBefore);
    EXPECT_EQ(p.hourCaption->text(), "18:30");
    p.hourSlider->setSliderDown(false);
    EXPECT_EQ(calls(), (std::vector<json>{{{"hour", 18.5}}}));
    ASSERT_EQ(p.dial->path().size(), 97u);
}

// A season keeps the slider's time; a day outside the three checks no season.
TEST_F(LightPanelTest, SeasonsKeepTheSliderTime)
{
    lighting().day = 200;
    LightPanel& p = make();
    EXPECT_EQ(p.seasons->current(), "");
    for (QToolButton* button : p.seasons->findChildren<QToolButton*>())
        if (button->text() == "Лето") button->click();
    EXPECT_EQ(calls(), (std::vector<json>{{{"day", 172}, {"hour", 13.0}}}));
    EXPECT_EQ(p.seasons->current(), "172");
}

// Releasing the sun sends the angles to one decimal with the sun on; the time then reads
// "вручную" while the slider keeps the project's hour. A double click puts the sun back on time.
TEST_F(LightPanelTest, DialCommitsAnglesAndResetsToTheHour)
{
    LightPanel& p = make();
    Q_EMIT p.dial->committed(123.456, 40.04);
    EXPECT_EQ(calls(), (std::vector<json>{{{"sunAzimuth", 123.5}, {"sunElevation", 40.0}, {"sun", true}}}));
    EXPECT_TRUE(lighting().manualSun);
    EXPECT_EQ(p.hourCaption->text(), "вручную");
    EXPECT_EQ(p.hourSlider->value(), 52);
    mark();
    const QPointF at(94, 60);
    mouse(p.dial, QEvent::MouseButtonPress, at);
    mouse(p.dial, QEvent::MouseButtonRelease, at);
    mouse(p.dial, QEvent::MouseButtonDblClick, at);
    mouse(p.dial, QEvent::MouseButtonRelease, at);
    const std::vector<json> sent = calls();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(sent[0].contains("sunAzimuth"));
    EXPECT_EQ(sent[1], (json{{"hour", 13.0}}));
    EXPECT_FALSE(lighting().manualSun);
    EXPECT_EQ(p.hourCaption->text(), "13:00");
}

// At night the caption says so even with the sun on, and the slider rests at 4:00 while the
// caption shows the project's 2:00; a season click then moves the project to 4:00.
TEST_F(LightPanelTest, SunBelowTheHorizon)
{
    lighting().hour = 2.0;
    LightPanel& p = make();
    EXPECT_TRUE(p.sunButton->isChecked());
    EXPECT_EQ(p.sunCaption->text(), "за горизонтом");
    EXPECT_EQ(p.hourSlider->value(), 16);
    EXPECT_EQ(p.hourCaption->text(), "2:00");
    EXPECT_LE(p.dial->elevation(), 0.0);
    for (QToolButton* button : p.seasons->findChildren<QToolButton*>())
        if (button->text() == "Зима") button->click();
    EXPECT_EQ(calls(), (std::vector<json>{{{"day", 355}, {"hour", 4.0}}}));
    EXPECT_DOUBLE_EQ(lighting().hour, 4.0);
}

// Dragging the sun previews a hand-set direction and shows its angles, leaving the project as it was.
TEST_F(LightPanelTest, SunDragPreviews)
{
    LightPanel& p = make();
    std::vector<model::SceneLighting> trials;
    p.preview = [&](const model::SceneLighting& l) { trials.push_back(l); };
    mouse(p.dial, QEvent::MouseButtonPress, {94 + 35, 94});
    ASSERT_EQ(trials.size(), 1u);
    EXPECT_TRUE(trials[0].manualSun);
    EXPECT_NEAR(trials[0].sunAzimuth, 90.0, 1e-9);
    EXPECT_NEAR(trials[0].sunElevation, 45.0, 1e-9);
    EXPECT_EQ(p.sunCaption->text(), "90° · 45°");
    EXPECT_TRUE(calls().empty());
    EXPECT_FALSE(lighting().manualSun);
}

}  // namespace
}  // namespace qor::ui::testing
