#pragma once
// The two 3D views behind `IViewport`, private to ui/view3d: the page shown without OpenGL and the
// OpenGL view over the widget. The rest of the program sees only viewport.h and `makeViewport`.
// The OpenGL view is defined over files by concern: the interface operations, focus, seam grid and
// theme (gpu_viewport), picks, brush targets and hover (gpu_picks), the selection highlight and
// gizmo drags (gpu_selection), the workspace wiring (gpu_wiring) and the opening click
// (gpu_opening); the placeholder page in placeholder_view, the placing of assets in place3d.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <optional>
#include <utility>
#include <vector>

#include <QElapsedTimer>
#include <QMetaObject>
#include <QObject>
#include <QString>

#include "desktop/interact/plan_geometry.h"
#include "desktop/interact/selection.h"
#include "ui/view3d/viewport.h"
#include "ui/view3d/viewport_widget.h"

class QKeyEvent;
class QLabel;
class QPushButton;
class QStackedLayout;
class QTimer;

namespace qor::model {
struct Object;
}

namespace qor::ui {
struct GizmoDrag;
}

namespace qor::desktop {

/// The page shown where there is no 3D: a cube, a title, a description, the scene's statistics and
/// the GLB export button the main window connects by its object name "exportGlb".
class PlaceholderViewport : public IViewport {
public:
    explicit PlaceholderViewport(QWidget* parent);

    QWidget* widget() override { return page; }
    /// Shows the scene's statistics and lets the scene go.
    void setScene(scene::Scene&& scene) override;
    void resetView() override {}

    /// "Сцена: … треугольников · … материалов · … текстур".
    void showSceneStats(const scene::Scene& scene);
    /// The title and the wrapped description, the description's height fitted to its lines.
    void setTexts(const QString& title, const QString& description);
    /// The cube in the theme's faint colour at the page's pixel ratio.
    void updateIcon();

    QWidget* page = nullptr;  ///< owned by its Qt parent, outlives this object
    QLabel* iconLabel = nullptr;
    QLabel* titleLabel = nullptr;
    QLabel* descriptionLabel = nullptr;
    QLabel* statsLabel = nullptr;
    QPushButton* exportButton = nullptr;
};

/// The OpenGL 3D view: the widget and the placeholder page in a stack, the shown scene, and the state
/// of the hover, selection, brush and opening handlers that tie the widget to the workspace.
class GpuViewport : public IViewport {
public:
    /// A door or window swinging or sliding between two open values.
    struct OpeningAnimation {
        bool active = false;
        std::string openingKey;  ///< plan id, else opening id
        double from = 0.0;
        double to = 0.0;
        double durationMs = 300.0;
    };

    /// The widget's event filter: a claimed key overrides the window's shortcuts and goes to `handleKey`.
    class KeyFilter : public QObject {
    public:
        bool eventFilter(QObject* watched, QEvent* event) override;

        std::function<bool(QKeyEvent*)> handleKey;
        std::function<bool(QKeyEvent*)> claimKey;
    };

    /// The view on the parent; the widget's backend comes from `makeBackend` (OpenGL when empty).
    explicit GpuViewport(QWidget* parent, const viewport::BackendFactory& makeBackend = {});
    ~GpuViewport() override;

    QWidget* widget() override { return container; }
    void setScene(scene::Scene&& scene) override;
    void resetView() override;
    bool isReady() const override;
    void setViewPreset(int preset) override;
    void setProject(const model::Project& project) override;
    void dropScene() override;
    bool camera(ViewPoint& eye, ViewPoint& target, double& verticalFovDeg, double& aspect) const override;
    void setWorkspace(ui::Workspace* workspace) override;
    void setWalking(bool on) override;
    bool isWalking() const override;
    void showSelected() override;
    void homeView() override;
    void focusRoom(const std::string& roomId) override;
    /// Frames the room asked for before the widget showed its first scene, once it shows one.
    void framePendingRoom();
    void setSeamGrid(bool on) override;
    void onNavModeChanged(std::function<void(bool walking)> callback) override;
    void pokeNavigation() override;
    void setLighting(const model::SceneLighting& lighting) override;
    viewport::VisibilityProbe probeVisibility() override;
    void onCameraMotion(std::function<void(bool moving)> callback) override;
    void setLampShadows(bool on) override;
    void setAir(bool on) override;
    void setMotionDraft(bool on) override;
    void holdRefinement(bool on) override;
    void setFrame(const viewport::FrameSettings& frame, double eyeHeight) override;
    void setViewPart(std::function<QRectF()> part) override;

    /// The theme's colours to the widget.
    void applyTheme();
    /// A theme change: a hidden view takes the colours at once, a shown one after the window's
    /// repaint in the new theme, which keeps the view's last frame up meanwhile.
    void onThemeChanged();
    /// The joint lines of the project to the widget while the grid is on, when the document changed.
    void updateSeamGrid();
    /// Fills the key filter with the selected object's keys and installs it on the widget.
    void installObjectKeys();
    /// Switches to the placeholder page with the failure texts once the widget reports an error.
    void checkFailure();

    // Picks and the brush.
    /// The room's plan geometry, cached per document and catalogue version; null without a project or room.
    const PlanGeometry* planGeometry(const std::string& roomId);
    BrushTarget brushTarget(const std::string& roomId, const std::string& key, Qt::KeyboardModifiers mods);
    /// A click on a face: the whole box or niche first, then the face.
    Selection pickSelection(const std::string& roomId, const std::string& key) const;
    /// The hovered target's ids, outline and label to the widget, and the joint preview.
    void updateBrushHover(Qt::KeyboardModifiers mods);
    /// The joints the brush would lay on the target; `searched` once a worker has searched the
    /// target's automatic starts.
    void updateBrushPreview(const BrushTarget& target, Qt::KeyboardModifiers mods, bool searched = false);
    /// Lays the preview of a target whose automatic start was never searched on a worker, and draws
    /// it once the search is done if the hover is still on the same target.
    void layPreviewLater(const PlanGeometry& geometry, const BrushTarget& covered, const BrushTarget& target,
                         Qt::KeyboardModifiers mods);
    /// Lays the current room's faces with the brush tile on a worker, so that its automatic starts
    /// are in the start cache before the hovers ask for them.
    void warmBrushPreview();
    void onSurfaceHovered(const QString& roomId, const QString& key);
    void onBrushModifiers(Qt::KeyboardModifiers mods);
    void onSurfacePicked(const QString& roomId, const QString& key);

    // The selection.
    void refreshSelection();
    viewport::Box3 selectionBounds() const;
    std::vector<std::uint32_t> selectionPickIds() const;
    void updateSelectionOutline();
    /// The first object of the id in a room of the id, with its room's index; null when none.
    std::pair<const model::Object*, std::size_t> findObject(const std::string& roomId,
                                                            const std::string& objectId) const;
    /// One step of a gizmo drag: previewed, or at the release committed as one command.
    void onGizmoDrag(int kind, const ui::GizmoDrag& drag, bool finished);

    // The opening click.
    void onOpeningClicked(const std::string& roomId, const std::string& openingId, const std::string& planId);
    void stepOpeningAnimation();

    OpeningAnimation animation;
    QElapsedTimer animClock;
    QTimer* animTimer = nullptr;  ///< made on the first opening click, a child of the container
    std::shared_ptr<scene::Scene> scene;
    QString hoverRoomId;
    QString hoverKey;
    std::string previewKey;
    /// Counts the brushes taken; a worker laying the faces for an earlier one stops.
    std::shared_ptr<std::atomic<std::uint64_t>> warmTicket = std::make_shared<std::atomic<std::uint64_t>>(0);
    /// Lives as long as this view: a preview laid on a worker comes back only while it does.
    std::shared_ptr<int> life = std::make_shared<int>(0);
    std::map<std::string, PlanGeometry> geometryCache;
    /// The document and catalogue versions `geometryCache` was built at; {0, 0} before the first build.
    std::pair<std::uint64_t, std::uint64_t> geometryRevision{0, 0};
    QWidget* container = nullptr;
    QStackedLayout* stack = nullptr;
    viewport::ViewportWidget* view = nullptr;  ///< the OpenGL widget, page 0 of the stack
    std::unique_ptr<PlaceholderViewport> placeholder;
    bool hasScene = false;
    std::string pendingFocusRoom;  ///< a room asked to be framed before the first scene is shown, framed then
    bool seamGridOn = false;
    /// The cache stamp and catalogue version the shown seam grid was laid for; none forces a rebuild.
    std::optional<std::pair<std::uint64_t, std::uint64_t>> seamKey;
    bool seamLinesShown = false;  ///< whether the view holds seam lines to clear
    ui::Workspace* workspace = nullptr;
    KeyFilter keyFilter;
    QObject lateCalls;          ///< the context of calls posted for later, which end with this view
    bool themePending = false;  ///< a theme change waits for the window's repaint

private:
    /// The room rule of a pick: another room is made current first.
    void enterRoom(const QString& roomId);
    /// Connects with the container as context; the connection ends with this view.
    template <typename Sender, typename Signal, typename Slot>
    void link(Sender* sender, Signal signal, Slot slot)
    {
        links_.push_back(QObject::connect(sender, signal, container, std::move(slot)));
    }

    /// The connections that call into this object; the container outlives it.
    std::vector<QMetaObject::Connection> links_;
};

}  // namespace qor::desktop
