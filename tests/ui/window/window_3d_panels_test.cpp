// The main window's light and frame menus: each holds its panel, whose callbacks reach the 3D view
// when there is one and do nothing (or answer 1.6 m) without it.

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QWidgetAction>

#include "model/lighting.h"
#include "ui/kit/dialog_steps.h"
#include "ui/photo/frame_panel.h"
#include "ui/photo/light_panel.h"
#include "ui/view3d/viewport.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

// A 3D view that notes the lighting, switches, frames and camera moves it is given.
class RecordingViewport : public desktop::IViewport {
public:
    QWidget* widget() override { return &widget_; }
    void setScene(scene::Scene&&) override {}
    void resetView() override {}
    void setLighting(const model::SceneLighting& lighting) override { hours.push_back(lighting.hour); }
    void setAir(bool on) override { air = on; }
    void setFrame(const viewport::FrameSettings& frame, double eyeHeight) override
    {
        frames.push_back({frame.focalMm, eyeHeight});
        if (eyeHeight > 0) eyeY = eyeHeight;
    }
    bool camera(desktop::ViewPoint& eye, desktop::ViewPoint& target, double& fov, double& aspect) const override
    {
        eye = {0, eyeY, 0};
        target = {1, eyeY, 0};
        fov = 50;
        aspect = 1.5;
        return true;
    }
    std::vector<double> hours;
    std::vector<std::pair<double, double>> frames;  ///< focal length and eye height of each call
    bool air = true;
    double eyeY = 1.4;

private:
    QWidget widget_;
};

template <typename Panel>
Panel* panelOf(QAction* action)
{
    if (!action || !action->menu() || action->menu()->actions().size() != 1) return nullptr;
    auto* item = qobject_cast<QWidgetAction*>(action->menu()->actions().front());
    return item ? qobject_cast<Panel*>(item->defaultWidget()) : nullptr;
}

TEST_F(WindowTest, LightAndFrameMenusHoldTheirPanels)
{
    MainWindow& w = make();
    ASSERT_EQ(panelOf<LightPanel>(w.lightAction), w.lightPanel);
    ASSERT_EQ(panelOf<FramePanel>(w.frameAction), w.framePanel);
    EXPECT_TRUE(w.lightAction->isVisible());
    // Without a 3D view the camera height is 1.6 m and nothing else happens.
    w.framePanel->syncCameraHeight();
    EXPECT_EQ(w.framePanel->heightSlider->value(), 160);
    openRoom();
    // The action drops its menu down from the tool strip's button, where the panel shows.
    bool dropped = false;
    whenMenuShown([&](QMenu& menu) {
        dropped = &menu == w.frameAction->menu();
        menu.close();
    });
    w.frameAction->trigger();
    EXPECT_EQ(w.currentTab(), 2) << "the menu's action shows the 3D tab";
    EXPECT_TRUE(dropped);
}

TEST_F(WindowTest, PanelCallbacksReachThe3DView)
{
    MainWindow& w = make();
    auto view = std::make_unique<RecordingViewport>();
    RecordingViewport& v = *view;
    w.viewport = std::move(view);
    openRoom();
    w.lightPanel->refresh();
    w.lightPanel->previewHour(9.5);
    EXPECT_EQ(v.hours, (std::vector<double>{9.5}));
    w.lightPanel->air->click();
    EXPECT_FALSE(v.air);

    w.framePanel->frameSwitch->click();
    ASSERT_FALSE(v.frames.empty());
    EXPECT_EQ(v.frames.back(), (std::pair<double, double>{20.0, 0.0})) << "frame changes keep the camera height";
    w.framePanel->syncCameraHeight();
    EXPECT_EQ(w.framePanel->heightSlider->value(), 140);
    w.framePanel->heightSlider->setValue(120);
    EXPECT_EQ(v.frames.back(), (std::pair<double, double>{20.0, 1.2})) << "the height moves keep the frame";
    w.framePanel->presetButtons[2]->click();
    EXPECT_EQ(v.frames[v.frames.size() - 2], (std::pair<double, double>{50.0, 1.1}));
    EXPECT_EQ(v.frames.back(), (std::pair<double, double>{50.0, 0.0}));
    EXPECT_EQ(w.framePanel->presetHint->text(), "Пресет «Деталь»");
}

// Water changes the scene itself: it is marked stale and rebuilt only on the 3D tab.
TEST_F(WindowTest, WaterMarksTheSceneStale)
{
    MainWindow& w = make();
    openRoom();
    w.setTab(0);
    w.scene3DDirty = false;
    w.lightPanel->water->click();
    EXPECT_TRUE(w.scene3DDirty);
    EXPECT_TRUE(QSettings().value("view3d/water").toBool());
}

}  // namespace
}  // namespace qor::ui::testing
