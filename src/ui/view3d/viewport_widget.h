#pragma once
// The OpenGL widget of the 3D view: it owns the render backend, holds the shown and the pending
// scene, the orbit camera and the frame switches, draws one frame per paint and paints its Qt
// overlays on top. Defined over viewport_*.cpp by concern: the frame loop (viewport_frame), the
// scene hand-over and the photo frame (viewport_scene), mouse and wheel (viewport_mouse), highlights, overlay lines
// and placement queries (viewport_highlight), the selection outline, gizmo and its drags
// (viewport_gizmo, viewport_gizmo_drag), drag and drop (viewport_drop), walk mode and
// the navigation aids (viewport_walk), keys (viewport_keys), show-selected
// and the visibility probe (viewport_focus).

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QColor>
#include <QElapsedTimer>
#include <QOpenGLWidget>
#include <QPoint>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>

#include <QTimer>

#include "geom/orbit_camera.h"
#include "geom/screen_projection.h"
#include "ui/kit/convex_hull.h"
#include "scene/light/lighting_environment.h"
#include "scene/view/mesh_picker.h"
#include "scene/view/move_gizmo.h"
#include "viewport/door_view.h"
#include "viewport/frame_settings.h"
#include "viewport/gizmo.h"
#include "viewport/pick_index.h"
#include "viewport/visibility_probe.h"
#include "viewport/walk_camera.h"
#include "viewport/walk_walls.h"
#include "viewport/render_backend.h"

class QOpenGLFunctions_3_3_Core;
class QPainter;

namespace qor::viewport {
class KeyCard;
class ShaderWarmup;
struct WarmedBackend;
}

namespace qor::scene {
struct Scene;
}

namespace qor::viewport {

/// A drag begun on the selection's gizmo or item: a handle, the ring, or a free move on a level plane.
struct ObjectDrag {
    bool active = false;
    bool rotating = false;
    QString roomId;
    QString itemId;
    double planeHeight = 0.0;  ///< metres
    Vec3 startPoint;
    double startAngle = 0.0;  ///< degrees
    bool isLight = false;
    int part = 0;  ///< the handle number; 0 for a free move or a rotation
};

/// The hint shown over a hovered gizmo handle; empty for other numbers.
QString dragHint(int handle);

/// Makes the widget's render backend; the default makes the OpenGL one.
using BackendFactory = std::function<std::unique_ptr<IRenderBackend>()>;

/// The GPU stage text of the timing line: stages above 0.005 ms with their sum; empty when none.
QString gpuTimingLine(const std::vector<StageTiming>& timings);
/// The photo frame's caption: focal length, field of view and the eye height with the language's decimal mark.
QString frameCaption(const FrameSettings& frame, double eyeHeight);
/// The highlight label's box beside the pointer, flipped left near the right edge and pushed up near the bottom,
/// and kept whole inside the view.
QRectF highlightLabelBox(QPoint hover, double textWidth, QSize widget);
/// The box moved the least so that it lies whole inside the view, 6 px from its edges where the view is large enough.
QRectF keptInView(QRectF box, QSize widget);
/// The box moved to 4 px below the card when it comes within 4 px of it (beside it when the view is too low
/// for that), and kept inside the view; unchanged when it lies clear of the card or the card is empty.
QRectF clearOfCard(QRectF box, const QRect& card, QSize widget);
/// The walker before its first placement: at (0, 1.6, 0), yaw and pitch 0, a 60 degree fov.
WalkCamera defaultWalker();
/// The movement index (1 to 6) of a key event: its text first, so the Russian layout moves too, then
/// the letter key code, the arrows as W A S D; 0 with Ctrl, Alt or Meta held or for any other key.
int walkKeyOf(const QKeyEvent* event);
/// The key toggles walk mode: V, or М (the V key on the Russian layout), with at most Shift held.
bool isWalkToggle(const QKeyEvent* event);
using ui::convexHull;
/// Nine points inside the rectangle at quarters and halves, the centre first.
std::vector<QPointF> probeSamplePoints(const QRectF& rect);
/// Two cameras show the same view: targets within 1e-6 and yaw, pitch, distance and fov within 1e-6.
bool sameCamera(const OrbitCamera& a, const OrbitCamera& b);
/// The OpenGL renderer of that name draws into memory the processor reads directly: Mesa's llvmpipe
/// or softpipe; false for null.
bool framebufferInMemory(const char* renderer);
/// Lays the photo frame's dim over 8-bit RGBA pixels in place: each channel becomes the dim's
/// colour premultiplied by its opacity plus the level times one minus the opacity, rounded to
/// nearest, as an 8-bit translucent fill blends.
void dimFramePixels(std::uint8_t* rgba, std::size_t pixels);

class ViewportWidget : public QOpenGLWidget {
    Q_OBJECT
public:
    explicit ViewportWidget(QWidget* parent = nullptr, const BackendFactory& makeBackend = {});
    ~ViewportWidget() override;

    /// Renders the current view off-screen at the size, after every pending upload and the bounce
    /// bake; null without a usable context.
    QImage snapshot(QSize size);
    /// Moves to a standard view (0 door, 1 top, 2 isometric, 3 front, 4 side), blended over 450 ms when animated.
    void setViewPreset(int preset, bool animate = true);
    void resetCamera();
    void setCamera(const OrbitCamera& camera);
    void stopCameraAnimation();
    /// Whether the camera is still blending towards a preset or a framed view.
    bool cameraAnimating() const { return animating_; }
    OrbitCamera camera() const { return camera_; }
    /// The camera the view comes to rest at: a flight's end while one runs.
    OrbitCamera restingCamera() const { return animating_ ? animationEnd_ : camera_; }
    ViewOptions viewOptions() const { return viewOptions_; }
    void setViewOptions(const ViewOptions& options);
    /// The gizmo shown over the selection.
    void setGizmo(const Gizmo& gizmo);
    /// The selection's outline loops and their caption.
    void setSelectionOutline(std::vector<std::vector<Vec3>> loops, const QString& caption);
    /// The placing tool's dimension lines, as point pairs.
    void setDimensionLines(std::vector<Vec3> pairs);
    /// Re-binds the frame to new geometry of the shown scene's meshes (a posed copy); false when it does not fit.
    bool updateMaterials(const scene::Scene& scene);
    /// Finishes every upload and the bounce bake at once.
    void completeLoading();
    void setGpuTimingHud(bool on);
    /// The timing HUD is on or QOR_GL_TIMING is set.
    bool gpuTimingWanted() const;
    void setContinuousRepaint(bool on);
    bool orbitHintActive() const;
    void setMotionDraft(bool on) { motionDraft_ = on; }
    /// While held the view runs no refinement slice and draws no refining or busy frame; released,
    /// it takes the refinement up where it stopped.
    void setRefineHeld(bool held);
    bool refineHeld() const { return refineHeld_; }

    /// Hands over a finished scene; it is shown once the backend has its pictures.
    void setScene(std::shared_ptr<const scene::Scene> scene);
    /// Lets the shown and the pending scene go, as when another project comes: the loading page
    /// stands, and nothing is drawn or picked, until the next scene is uploaded.
    void dropScene();
    /// Changes the lighting without a new scene.
    void setEnvironment(const scene::Environment& environment);
    /// Sets the photo frame and, when above 0, the eye height in metres.
    void setFrame(const FrameSettings& frame, double eyeHeight);
    void setEyeHeight(double metres);
    FrameSettings frame() const { return frame_; }
    /// The part of the view the user sees beside the panels floating over it, as shares of the view's
    /// width and height from its top left corner (the whole view when unset or empty): the photo
    /// frame is laid in it, so that no panel covers what the photo takes.
    void setViewPart(std::function<QRectF()> part);
    /// The photo frame as the view lays it, in logical pixels, with the lens the view draws it with.
    FrameRect shownFrame() const;

    /// The mesh under a widget point, -1 for none or a widget of zero size.
    int meshIndexAt(QPoint point) const;
    /// The name of the mesh under a widget point; empty for none.
    QString nodeNameAt(QPoint point) const;
    /// Brush mode: clicks and hovers report surfaces, with the cursor given.
    void setSurfaceMode(bool on, const QCursor& cursor);

    /// Outlines filled over the picture and a label beside the pointer.
    void setHighlight(std::vector<std::vector<Vec3>> outlines, const QString& label);
    /// The pick ids drawn as selected.
    void setSelectedIds(std::vector<std::uint32_t> ids);
    /// The pick ids drawn as hovered.
    void setHoveredIds(std::vector<std::uint32_t> ids);
    /// Lines drawn with depth over the scene, as point pairs, in one colour.
    void setHighlightLines(std::vector<Vec3> pairs, const QColor& colour);
    /// Tile seams as point pairs, four colour and three normal floats a pair.
    void setSeamLines(std::vector<Vec3> pairs, std::vector<float> colours, std::vector<float> normals);
    /// The scene point, room and face key under a widget pixel; false over empty space.
    bool placeTarget(QPoint pixel, Vec3& hit, QString& roomId, QString& key) const;
    /// Place mode: clicks and hovers report widget points.
    void setPlacing(bool on);

    /// The backend has started, or the shader warm-up under way starts it: the view takes its scenes
    /// either way and draws them once the warm-up hands the backend over.
    bool glReady() const { return glReady_ || shaderWarmup_ != nullptr; }
    QString glError() const { return glError_; }
    QString rendererText() const { return rendererText_; }
    std::shared_ptr<const scene::Scene> shownScene() const { return shownScene_; }
    /// A scene waits for its pictures, or for the backend's start to be uploaded.
    bool scenePending() const { return pendingScene_ != nullptr || (backendStarting_ && shownScene_); }
    /// The picture on the view: the camera and the size in device pixels it was drawn with (the
    /// warm-up's while the view shows it); a size of 0 before the first.
    ShownPicture shownPicture() const { return picture_; }
    /// The view shows a picture of its scene, perhaps a quick or an older one.
    bool pictureShown() const
    {
        return (glReady_ && sceneApplied_ && backend_->showsPicture()) || warmupPictureOnView_;
    }
    /// The shader warm-up under way; null when none.
    const ShaderWarmup* shaderWarmup() const { return shaderWarmup_.get(); }
    /// The view draws with the backend a warm-up started, on that backend's context.
    bool drawsOnWarmedContext() const { return ownGl_ != nullptr; }
    /// The view rests and shows its full frame: no motion, no slices or refinement left.
    bool frameSettled() const { return glReady_ && !cameraMoving_ && !backend_->wantsRefine() && !backend_->isBusy(); }
    /// The window's thread's time spent in the renderer between paints (frames drawn in slices),
    /// in steady-clock nanoseconds: the total of finished steps, and the start of the step under way
    /// (0 when none). Read from any thread, for the diagnostics that tell drawing from other work.
    std::int64_t sliceNanos() const { return sliceNanos_.load(); }
    std::int64_t sliceSince() const { return sliceSince_.load(); }
    Box3 sceneBounds() const { return sceneBounds_; }
    const QStringList& meshNames() const { return meshNames_; }
    double framesPerSecond() const { return fps_; }
    double lastApplyMs() const { return lastApplyMs_; }
    KeyCard* keyCard() const { return keyCard_; }
    /// The photo frame's dim is computed on the processor, over the framebuffer read back, when the
    /// renderer keeps it in memory (a software one): the same 8-bit blend as a translucent fill,
    /// without a pass of the renderer's fragment pipeline over the bands. On by default for such
    /// renderers once the backend has started; off keeps the fill.
    void setDimOnProcessor(bool on) { dimOnProcessor_ = on; }
    bool dimOnProcessor() const { return dimOnProcessor_; }

    /// 0 orbit, 1 walk.
    void setWalking(int mode);
    bool walking() const { return navMode_ == 1; }
    const WalkCamera& walker() const { return walker_; }
    /// Leaves walk mode and moves to the isometric view.
    void homeView();
    /// Shows the orbit key card again for 7 seconds.
    void pokeNavigation();
    void setOverlayColors(const QColor& background, const QColor& text, const QColor& secondary);
    /// The theme's accent, paper, ink and white, and the x, y and z axis colours of the gizmo.
    void setThemeColors(const QColor& accent, const QColor& paper, const QColor& ink, const QColor& white,
                        const std::array<QColor, 3>& axes);
    /// The door view of the project's first room, for the preset from the door and the first walk.
    void setDoorView(const DoorView& door) { doorView_ = door; }
    /// The walls the walker cannot pass.
    void setWalkWalls(WalkWalls walls) { walkWalls_ = std::move(walls); }

    /// Flies the camera so that the selection fills the view; the home view without a selection.
    void showSelected();
    /// Flies the camera to the box, turned to the yaw unless it is NaN; an invalid box does nothing.
    void focusBounds(const Box3& box, double yaw);
    /// Where the selection lies on screen and whether any of nine sample points shows it.
    VisibilityProbe probeVisibility();
    /// The selection's bounds, empty when nothing is selected.
    void setSelectionBounds(const Box3& bounds) { selectionBounds_ = bounds; }

    // What the view shows over the scene, as it was last handed over.
    const PickIndex& pickIndex() const { return pickIndex_; }
    const Gizmo& gizmo() const { return gizmo_; }
    Box3 selectionBounds() const { return selectionBounds_; }
    const std::vector<std::vector<Vec3>>& selectionOutline() const { return selectionOutline_; }
    const QString& selectionOutlineLabel() const { return selectionOutlineLabel_; }
    const std::vector<std::vector<Vec3>>& highlightOutlines() const { return highlightOutlines_; }
    const QString& highlightLabel() const { return highlightLabel_; }
    const std::vector<Vec3>& highlightLines() const { return highlightLines_; }
    const std::vector<float>& highlightColors() const { return highlightColors_; }
    const std::vector<Vec3>& seamLines() const { return seamLines_; }
    const std::vector<float>& seamColors() const { return seamColors_; }
    const std::vector<Vec3>& dimensionLines() const { return dimensionLines_; }
    const DoorView& doorView() const { return doorView_; }
    const WalkWalls& walkWalls() const { return walkWalls_; }
    bool surfaceMode() const { return brushMode_; }
    bool placing() const { return placingMode_; }
    bool motionDraft() const { return motionDraft_; }
    QColor accentColor() const { return accent_; }
    QColor paperColor() const { return paper_; }

Q_SIGNALS:
    /// A click hit a point that is no known entry.
    void picked(QString nodeName);
    void openingClicked(QString roomId, QString openingId, QString planId);
    /// The frame rate, at most every 500 ms.
    void fpsChanged(double fps);
    /// A new scene was swapped in.
    void sceneApplied();
    void navModeChanged(bool walking);
    /// The camera started or, 220 ms after its last change, stopped moving.
    void cameraMotion(bool moving);
    void objectPicked(QString roomId, QString objectId);
    void blockClicked(QString roomId, QString kind, QString blockId);
    /// ring: the drag began on the rotation ring (dRotDeg may then be exactly 0).
    void objectDragging(QString roomId, QString objectId, double dxMm, double dyMm, double dzMm, double dRotDeg,
                        int part, bool free, bool finished, bool ring = false);
    void lightPicked(QString roomId, QString lightId);
    void lightDragging(QString roomId, QString lightId, double dxMm, double dyMm, double dzMm, double stretchMm,
                       int part, bool free, bool finished);
    void surfaceHovered(QString roomId, QString key);
    void surfaceClicked(QString roomId, QString key, Qt::KeyboardModifiers mods);
    void surfacePicked(QString roomId, QString key);
    void brushModifiersChanged(Qt::KeyboardModifiers mods);
    void skuDropped(QString roomId, QString key, QString sku, Qt::KeyboardModifiers mods);
    void placeHover(QPoint pos, Qt::KeyboardModifiers mods);
    void placeClicked(QPoint pos, Qt::KeyboardModifiers mods);
    void assetDragged(QString assetId, QPoint pos, Qt::KeyboardModifiers mods, bool drop);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void initializeGL() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void releaseGl();
    void pumpScene(bool blocking);
    /// Makes current the context the backend draws on: the warmed one, or the widget's.
    void makeBackendCurrent();
    void doneBackendCurrent();
    /// Hands the shader warm-up the view's scene as the view will draw it, when it has not had it;
    /// takes the warm-up's backend once it is finished (waiting for that when asked). False once
    /// no warm-up runs any more.
    bool lookAtWarmup(bool wait);
    /// Draws with the warmed backend on its context from now on.
    void adoptWarmedBackend(WarmedBackend warmed);
    /// One more of the overlays' kinds of drawing done ahead with Qt's painter on the widget's context.
    void warmPainter();
    /// Ends a flight for a gesture of the user's, which starts from the camera of the picture the
    /// user sees: the warm-up's, while the view shows it or its loading page waits for it.
    void takePictureCamera();
    /// Puts the warm-up's picture of the shown scene on the view; false while it has none.
    bool paintWarmupPicture();
    /// The OpenGL 3.3 core functions of the widget's context; null on a context below 3.3 core.
    QOpenGLFunctions_3_3_Core* viewFunctions() const;
    /// Copies a texture of the widget's share group over its framebuffer, stretched when the sizes
    /// differ; only where viewFunctions() has them, which the loading page and the warm-up wait for.
    void putTexture(std::uint32_t texture, int width, int height);
    /// The bounds of the pending scene, from the ray caster that the scene takes with it when applied.
    Box3 pendingSceneBounds();
    /// The live frame of the current camera and switches, without probe points, into framebuffer.
    FrameInput liveFrameInput(std::uint64_t framebuffer) const;
    void applyPendingScene();
    /// The part of the view the user sees, from the window's function.
    ViewPart seenPart() const;
    /// Where Home, F, the presets and the flights frame what they show: the part the user sees, or
    /// with the frame on, the view shrunk about the frame laid there.
    ViewPart framingArea() const;
    /// Gives the frame's lens, the frame laid in the part the user sees, to a camera.
    void applyFrameTo(OrbitCamera& camera) const;
    void syncFrameCamera();
    double aspect() const;
    void paintPlaceholder();
    void countFrame();
    void trackCameraMotion();
    void paintTimingHud();
    void paintFrameOverlay();
    /// Dims the widget rectangles on the processor; false (nothing done) when the framebuffer cannot
    /// be read and written back exactly, and the bands are to be filled instead.
    bool dimBandsOnProcessor(const std::array<QRect, 4>& bands);
    void scheduleNextFrame();
    /// Starts the backend on the widget's context once initializeGL has asked for it; nothing otherwise.
    void startBackend();
    /// The start after the first paint on screen: on a software renderer, the first view of the
    /// process starts the shader warm-up and starts its backend once the warm-up has built the
    /// programs, looking again every few ms until then.
    void startBackendOnScreen();
    /// Arms the refinement timer while the backend has background work; false when it has none.
    bool scheduleRefine();
    /// One slice of the backend's background work; a frame only when the picture changes.
    void refineStep();
    QString gpuTimingText() const;
    scene::RayHit hitAt(double ndcX, double ndcY) const;
    scene::RayHit hitAtPixel(QPoint point) const;
    void setOrbitPivot(QPoint press);
    /// Notes the point a framed camera turns about when nothing is under the pointer: the middle of
    /// what the framing aimed at, which the framing beside a panel moved off the camera's target.
    void noteTurnPoint(const OrbitCamera& framed, Vec3 point);
    /// The point the camera turns about when nothing is under the pointer.
    Vec3 turnPoint() const;
    void beginWalkLook(QPointF global);
    void hoverSurfaceAt(QPoint point);
    bool brushTargetAt(QPoint point, QString& roomId, QString& key) const;
    std::uint32_t cpuPickId(QPoint point) const;
    void pickClick(QPoint point, Qt::KeyboardModifiers mods);
    void paintOrbitPivot();
    /// The seam and highlight lines as the backend takes them.
    void overlayLines(std::vector<std::array<double, 3>>& points, std::vector<float>& colours,
                      std::vector<float>& normals) const;
    void pushOverlayLines();
    void paintObjectOverlay();
    void paintGizmoHandles(QPainter& painter);
    void paintDimensionLines();
    void strokeWithHalo(QPainter& painter, double width, const std::function<void()>& draw) const;
    void drawLabel(QPainter& painter, QPointF at, const QString& text) const;
    bool gizmoInteractive() const;
    scene::MoveGizmo currentMoveAxes() const;
    scene::Ray pickRay(QPoint pos) const;
    void hoverGizmo(QPoint pos);
    bool beginHandleDrag(QPoint pos, const scene::Ray& ray);
    bool beginObjectDrag(QPoint pos);
    void dragObject(QPoint pos, Qt::KeyboardModifiers mods, bool finished);
    void prepareWalker();
    void walkTick();
    void updateNavigationCard();
    void paintSpeedToast();
    void endWalkLook();
    void flyTo(const OrbitCamera& target);
    void paintSelectionFocus();
    /// Where the selection lies on screen, seen with the camera, and the ids it is drawn with.
    bool selectionProbeTarget(const OrbitCamera& camera, QRectF& target, std::vector<std::uint32_t>& ids) const;
    /// Adds the selection's probe points, as the input's camera sees it, to the input.
    void requestProbePicks(FrameInput& input);
    std::vector<std::array<std::int32_t, 2>> devicePoints(const QRectF& rect) const;
    void paintHighlight();
    /// Notes the picture the frame put on the view, which the overlays are drawn with.
    void notePicture(int width, int height);
    /// A scene point on the picture on the view, in widget pixels: projected with the camera the
    /// picture was drawn with, stretched as the picture is over the view.
    ScreenPoint onPicture(Vec3 p, double nearLimit) const;
    /// The camera the picture on the view was drawn with: what is drawn over the picture, and picked
    /// on it, is made with this one, not with a newer camera whose frame is still being drawn.
    const OrbitCamera& pictureCamera() const;
    bool dropSurfaceAt(QPoint point, QString& roomId, QString& key) const;

    PickIndex pickIndex_;
    std::unique_ptr<IRenderBackend> backend_;
    bool glReady_ = false;
    QString glError_;
    QString rendererText_;
    bool dimOnProcessor_ = false;
    std::vector<std::uint8_t> dimPixels_;  ///< a band read back for the frame's dim
    std::shared_ptr<const scene::Scene> shownScene_;
    std::shared_ptr<const scene::Scene> pendingScene_;
    std::optional<scene::Environment> environmentOverride_;
    bool motionDraft_ = false;
    bool refineHeld_ = false;
    QRectF probeRect_;
    bool sceneApplied_ = false;
    bool sceneDropped_ = false;  ///< a scene was let go by dropScene and none has been applied since
    bool warmupPictureDropped_ = false;  ///< a scene let go while the warm-up drew it: its picture goes too
    QTimer uploadTimer_;
    std::unique_ptr<ShaderWarmup> shaderWarmup_;
    std::shared_ptr<const scene::Scene> warmupScene_;  ///< the scene last handed to the warm-up
    std::uint64_t warmupSceneInput_ = 0;  ///< the number of the warm-up's input with that scene
    std::uint64_t environmentChanges_ = 0;        ///< lighting overrides set so far
    std::uint64_t warmupEnvironmentChanges_ = 0;  ///< those the warm-up's input had
    bool warmupPictureOnView_ = false;    ///< the view shows the warm-up's picture of its scene
    /// The camera and size the warm-up draws the shown scene's picture with, from the warm-up's taking
    /// the scene until the view draws a frame of its own; none when it did not take it.
    std::optional<ShownPicture> warmupPicture_;
    bool defaultBackend_ = true;          ///< the backend is the OpenGL one the view makes itself
    /// The warmed backend's context, surface and the target the view's frames go into; null while
    /// the backend draws on the widget's context.
    std::unique_ptr<WarmedBackend> ownGl_;
    std::uint32_t pictureRead_ = 0;  ///< the widget context's framebuffer that reads a shared texture
    std::uint32_t placeholderTexture_ = 0;  ///< the widget context's texture of the loading page
    int painterWarmed_ = 0;  ///< the overlays' kinds of drawing done ahead so far
    bool backendStartAhead_ = false;  ///< a start of the backend after a paint is scheduled
    QTimer refineTimer_;
    std::atomic<std::int64_t> sliceNanos_{0};
    std::atomic<std::int64_t> sliceSince_{0};
    bool backendStarting_ = false;  ///< the context is there and the backend not yet started on it
    bool onScreenPaint_ = false;    ///< a paint event is being handled, not a grab
    QStringList meshNames_;
    scene::MeshPicker raycastIndex_;
    scene::MeshPicker pendingIndex_;  ///< the pending scene's, once its bounds were asked for
    Box3 sceneBounds_;
    DoorView doorView_;
    OrbitCamera camera_;
    ShownPicture picture_;  ///< the picture on the view, its camera and size in device pixels
    ViewOptions viewOptions_;
    bool animating_ = false;
    OrbitCamera animationStart_;
    OrbitCamera animationEnd_;
    QElapsedTimer animationClock_;
    QPoint pressPos_;
    QPoint lastPos_;
    int pressedButton_ = 0;
    bool dragged_ = false;
    bool pivotValid_ = false;
    bool orbiting_ = false;
    Vec3 pivot_;
    double pivotDepth_ = 1.0;
    /// Where the turn point lies from the camera's target, along its right, up and view directions,
    /// in units of its distance: it keeps its place in the picture through pans, zooms and turns.
    Vec3 turnOffset_;
    Gizmo gizmo_;
    std::vector<std::vector<Vec3>> selectionOutline_;
    QString selectionOutlineLabel_;
    std::vector<Vec3> highlightLines_;
    std::vector<float> highlightColors_;
    std::vector<Vec3> seamLines_;
    std::vector<float> seamColors_;
    std::vector<float> seamNormals_;
    QColor accent_{47, 111, 235};
    QColor paper_{244, 242, 238};
    QColor ink_{25, 24, 23};
    QColor white_{Qt::white};
    ObjectDrag objectDrag_;
    scene::MoveDrag handleDrag_;
    int hoveredHandle_ = 0;
    std::array<QColor, 3> axisColors_{QColor(200, 90, 78), QColor(110, 158, 74), QColor(74, 127, 201)};
    QRectF showSelectedRect_;
    bool overButton_ = false;
    bool pressedOnButton_ = false;
    bool brushMode_ = false;
    bool placingMode_ = false;
    std::vector<Vec3> dimensionLines_;
    QPoint hoverPos_{-1, -1};
    std::vector<std::vector<Vec3>> highlightOutlines_;
    QString highlightLabel_;
    QString hoveredRoom_;
    QString hoveredKey_;
    int navMode_ = 0;
    WalkCamera walker_{defaultWalker()};
    WalkWalls walkWalls_;
    Box3 selectionBounds_;
    QTimer walkTimer_;
    QElapsedTimer walkStepClock_;
    QElapsedTimer walkHintClock_;
    QElapsedTimer speedToastClock_;
    QElapsedTimer orbitHintClock_;
    QTimer hintTimer_;
    int pressedWalkKeys_ = 0;
    bool walkerPrepared_ = false;
    bool walkLook_ = false;
    QPoint lockCentre_;
    QPoint savedCursorPos_;
    QColor cardBackground_{38, 37, 35, 230};
    QColor cardText_{236, 232, 225};
    QColor cardSecondary_{169, 163, 153};
    FrameSettings frame_;
    std::function<QRectF()> viewPart_;
    double savedFov_ = 50.0;
    KeyCard* keyCard_ = nullptr;
    OrbitCamera lastFrameCamera_;
    bool cameraMoving_ = false;
    QTimer motionSettleTimer_;
    bool timingHud_ = false;
    bool continuousRepaint_ = false;
    QElapsedTimer frameClock_;
    int framesCounted_ = 0;
    double fps_ = 0.0;
    double msPerFrame_ = 0.0;
    double lastApplyMs_ = 0.0;
};

}  // namespace qor::viewport
