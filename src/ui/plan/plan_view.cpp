// Construction of the plan canvas: widget settings, the zoom-settle timer and the connections that
// rebuild the geometry cache (document, drawings, room, project) or only repaint (everything else).
#include "ui/plan/plan_view.h"

#include <QCursor>

#include "layout/seam_check.h"
#include "surface/resolve_surface.h"
#include "ui/kit/snap_state.h"
#include "ui/kit/theme.h"
#include "ui/thumbs/tile_images.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

// Cross while a tool is active or a product is being placed: tool 0 with a non-empty `placing`
// still gives the cross.
Qt::CursorShape toolCursor(const Workspace& ws)
{
    return ws.tool != 0 || !ws.placing.empty() ? Qt::CrossCursor : Qt::ArrowCursor;
}

}  // namespace

PlanView::PlanView(Workspace* ws, QWidget* parent) : QWidget(parent), workspace(ws)
{
    // Without tracking, Qt sends moves only while a button is held, so hovering would go
    // unnoticed.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    // Qt then skips erasing the background, so the paint event has to cover every pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(320, 240);

    // Starting a running single-shot timer again restarts its countdown: starts at 0 and 100 ms
    // give one repaint, at 240 ms.
    repaintTimer.setSingleShot(true);
    repaintTimer.setInterval(140);
    connect(&repaintTimer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    beamSettleTimer.setSingleShot(true);
    beamSettleTimer.setInterval(140);
    connect(&beamSettleTimer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    previewRefreshTimer.setSingleShot(true);
    previewRefreshTimer.setInterval(160);
    connect(&previewRefreshTimer, &QTimer::timeout, this, &PlanView::refreshDragPreview);
    previewEndTimer.setSingleShot(true);
    previewEndTimer.setInterval(600);
    connect(&previewEndTimer, &QTimer::timeout, this, &PlanView::endDragPreview);
    globalCursorPos = [] { return QCursor::pos(); };

    connect(ws, &Workspace::documentChanged, this, &PlanView::rebuildGeometry);
    connect(ws, &Workspace::drawingsChanged, this, &PlanView::rebuildGeometry);
    // Raises the generation without rebuilding geometry, since new tile images or theme colours
    // change how faces look, not where they lie.
    auto invalidatePictures = [this] {
        ++paintGeneration;
        update();
    };
    // `this` as the context object ends the connection with the view; the lambda would otherwise
    // run on a destroyed one.
    connect(&TileImages::instance(), &TileImages::ready, this, invalidatePictures);
    connect(ws, &Workspace::roomChanged, this, [this] {
        clearHover();
        // Wall 2 always loses its fit here; the plan (−1) keeps its pan and zoom while walls can
        // be drawn.
        if (wall >= 0 || !workspace->canDrawWalls()) viewFitted = false;
        rebuildGeometry();
    });
    connect(ws, &Workspace::projectChanged, this, [this] {
        viewFitted = false;
        rebuildGeometry();
    });
    connect(ws, &Workspace::selectionChanged, this, &PlanView::clearHover);
    auto followTool = [this] {
        setCursor(toolCursor(*workspace));
        update();
    };
    // Slots run in connection order: hover and tool state are cleared before `followTool` sets the
    // cursor and repaints.
    connect(ws, &Workspace::toolChanged, this, &PlanView::clearHover);
    connect(ws, &Workspace::toolChanged, this, &PlanView::resetToolState);
    connect(ws, &Workspace::projectChanged, this, &PlanView::resetToolState);
    connect(ws, &Workspace::projectChanged, this, &PlanView::restoreUnderlay);
    connect(ws, &Workspace::toolChanged, this, followTool);
    connect(ws, &Workspace::brushChanged, this, [this] {
        // An emptied brush hands the cursor back to the tool or placement still active.
        if (workspace->brush.empty())
            setCursor(toolCursor(*workspace));
        else
            setCursor(brushCursor());
        update();
    });
    // The next product starts unturned and without the previous one's ghost.
    connect(ws, &Workspace::placingChanged, this, [this] {
        placeGhost.reset();
        placeRotation = 0.0;
    });
    connect(ws, &Workspace::placingChanged, this, followTool);
    // Connected after `rebuildGeometry`, so the ghost is recomputed once the geometry is current.
    connect(ws, &Workspace::documentChanged, this, &PlanView::refreshPlaceGhost);
    connect(ws, &Workspace::brushHoverChanged, this, qOverload<>(&QWidget::update));
    connect(ws, &Workspace::assistHoverChanged, this, qOverload<>(&QWidget::update));
    connect(&Theme::instance(), &Theme::changed, this, invalidatePictures);
    connect(&SnapState::instance(), &SnapState::changed, this, qOverload<>(&QWidget::update));
}

PlanView::~PlanView() = default;

void PlanView::setShowCutNumbers(bool on)
{
    showCutNumbers = on;
    update();
}

void PlanView::setShowDimensions(bool on)
{
    showDimensions = on;
    update();
}

// A repaint suffices, as the mode leaves the geometry cache untouched.
void PlanView::setTileView(int mode)
{
    tileView = mode;
    update();
}

}  // namespace qor::ui
