#pragma once
// The 3D view as the main window sees it: one abstract view with the operations the window calls,
// and the factory seam through which the window gets it.

#include <functional>
#include <memory>
#include <string>

#include <QRectF>

#include "viewport/frame_settings.h"
#include "viewport/visibility_probe.h"

class QWidget;

namespace qor::model {
struct Project;
struct SceneLighting;
}  // namespace qor::model

namespace qor::scene {
struct Scene;
}

namespace qor::ui {
class Workspace;
}

namespace qor::desktop {

/// A point in scene metres, y up.
struct ViewPoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

/// The 3D view behind the window's 3D tab; every operation but the first three does nothing by default.
class IViewport {
public:
    virtual ~IViewport() = default;
    /// The widget to embed; owned by its Qt parent.
    virtual QWidget* widget() = 0;
    virtual void setScene(scene::Scene&& scene) = 0;
    /// Animated move to the isometric view.
    virtual void resetView() = 0;
    virtual bool isReady() const { return false; }
    /// 0 isometric, 1 top, 2 eye level from the door, 3 front, 4 side; others isometric.
    virtual void setViewPreset(int preset) { (void)preset; }
    virtual void setProject(const model::Project& project) { (void)project; }
    /// Another project came: the view lets the scene of the one before go and shows its loading
    /// page, drawing and picking nothing, until the new project's scene is handed over.
    virtual void dropScene() {}
    /// The current camera; false with the outputs untouched when there is none.
    virtual bool camera(ViewPoint& eye, ViewPoint& target, double& verticalFovDeg, double& aspect) const
    {
        (void)eye, (void)target, (void)verticalFovDeg, (void)aspect;
        return false;
    }
    virtual void setWorkspace(ui::Workspace* workspace) { (void)workspace; }
    virtual void setWalking(bool on) { (void)on; }
    virtual bool isWalking() const { return false; }
    virtual void showSelected() {}
    /// Leaves walking and returns to the isometric view.
    virtual void homeView() { resetView(); }
    virtual void focusRoom(const std::string& roomId) { (void)roomId; }
    virtual void setSeamGrid(bool on) { (void)on; }
    virtual void onNavModeChanged(std::function<void(bool walking)> callback) { (void)callback; }
    virtual void pokeNavigation() {}
    virtual void setLighting(const model::SceneLighting& lighting) { (void)lighting; }
    virtual viewport::VisibilityProbe probeVisibility() { return {}; }
    virtual void onCameraMotion(std::function<void(bool moving)> callback) { (void)callback; }
    virtual void setLampShadows(bool on) { (void)on; }
    virtual void setAir(bool on) { (void)on; }
    virtual void setMotionDraft(bool on) { (void)on; }
    /// Holds the view's background refinement (probe faces, bounce bake and their frames) while on,
    /// as while a photo renders on the same processor or graphics device; taken up again when off.
    virtual void holdRefinement(bool on) { (void)on; }
    /// The photo frame over the view; an eye height of 0 or less keeps the camera's height.
    virtual void setFrame(const viewport::FrameSettings& frame, double eyeHeight)
    {
        (void)frame, (void)eyeHeight;
    }
    /// The part of the view the user sees beside the floating panels, as shares of its width and
    /// height from its top left corner (the whole view when empty); the photo frame is laid in it.
    virtual void setViewPart(std::function<QRectF()> part) { (void)part; }
};

/// The 3D view on the parent: always the OpenGL view, which shows a placeholder page by itself when
/// OpenGL fails on the machine.
std::unique_ptr<IViewport> makeViewport(QWidget* parent);

/// Makes the 3D view on a parent.
using ViewportFactory = std::function<std::unique_ptr<IViewport>(QWidget* parent)>;

/// The factory the main window takes its 3D view from; empty until a 3D view is linked in, and
/// then the window's 3D page stays empty.
ViewportFactory& viewportFactory();

}  // namespace qor::desktop
