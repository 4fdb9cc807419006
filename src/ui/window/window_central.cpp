// The central area: the start page and the work page, whose canvas frame holds the stack of the
// five work views in tab order: plan, elevations, 3D, sheets, estimate.

#include <QAction>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "ui/catalog/catalog_panel.h"
#include "ui/kit/holst_frame.h"
#include "ui/kit/notice_bar.h"
#include "ui/photo/frame_panel.h"
#include "ui/plan/plan_view.h"
#include "ui/properties/property_panel.h"
#include "ui/thumbs/tile_modes.h"
#include "ui/view3d/viewport.h"
#include "ui/views/estimate_view.h"
#include "ui/views/sheets_view.h"
#include "ui/welcome/welcome.h"
#include "ui/window/main_window.h"

namespace qor::ui {
namespace {

// A page of the view stack whose view is not part of the window; it keeps the tab positions.
QWidget* emptyPage(QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("Canvas"));
    page->setAttribute(Qt::WA_StyledBackground);
    return page;
}

}  // namespace

void MainWindow::buildCentral()
{
    rootStack = new QStackedWidget(this);
    welcome = new Welcome(workspace, rootStack);
    connectWelcome();
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("Canvas"));
    column->setAttribute(Qt::WA_StyledBackground);
    holst = new HolstFrame(column, rootStack);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    viewStack = new QStackedWidget(column);
    planView = new PlanView(workspace, viewStack);
    elevationView = new PlanView(workspace, viewStack);
    elevationView->setWall(0);
    elevationView->setStripFloor(QSettings().value(QStringLiteral("view/stripFloor"), true).toBool());
    // The display actions were built before the canvases: hand their state over.
    const int tileMode = tileModeFromKey(QSettings().value(QStringLiteral("view/tileMode"), "texture").toString());
    for (PlanView* canvas : {planView, elevationView}) {
        canvas->setTileView(tileMode);
        canvas->setShowCutNumbers(cutNumbersAction->isChecked());
        canvas->setShowDimensions(dimensionsAction->isChecked());
        canvas->setShowSeamCheck(seamCheckAction->isChecked());
    }
    viewStack->addWidget(planView);
    viewStack->addWidget(elevationView);
    if (desktop::viewportFactory()) viewport = desktop::viewportFactory()(viewStack);
    if (viewport) {
        viewport->setWorkspace(workspace);
        // Walking may end inside the view (Esc, a click on a tab): the action follows it.
        viewport->onNavModeChanged([this](bool walking) { walkAction->setChecked(walking); });
        viewport->setSeamGrid(seamGridAction->isChecked());
        const QSettings settings;
        viewport->setLampShadows(settings.value(QStringLiteral("view3d/lampShadows"), true).toBool());
        viewport->setAir(settings.value(QStringLiteral("view3d/air"), true).toBool());
        viewport->setMotionDraft(settings.value(QStringLiteral("view3d/simplifyInMotion"), false).toBool());
        // The frame panel holds the frame it loaded from the settings; the eye height stays.
        viewport->setFrame(framePanel ? framePanel->settings() : viewport::FrameSettings{}, 0.0);
        // The frame is laid in the part of the view the floating panels leave, as the photo takes it.
        viewport->setViewPart([this] { return seenViewPart(); });
        // Only the page shown without OpenGL has this button.
        if (auto* exportButton = viewport->widget()->findChild<QPushButton*>(QStringLiteral("exportGlb")))
            connect(exportButton, &QPushButton::clicked, this, &MainWindow::exportGlb);
    }
    viewStack->addWidget(viewport ? viewport->widget() : emptyPage(viewStack));
    sheetsView = new SheetsView(workspace, viewStack);
    estimateView = new EstimateView(*workspace, viewStack);
    viewStack->addWidget(sheetsView);
    viewStack->addWidget(estimateView);
    connectViewPages();
    buildWallTabsBox();
    fileNotice = new NoticeBar(column);
    fileNoticeRow = new QVBoxLayout;
    fileNoticeRow->setContentsMargins(8, 8, 8, 0);
    fileNoticeRow->addWidget(fileNotice);
    layout->addLayout(fileNoticeRow);
    layout->addWidget(wallRow);
    layout->addWidget(viewStack, 1);
    for (const ActionEntry& entry : registeredActions)
        if (entry.action->shortcutContext() == Qt::WidgetWithChildrenShortcut) holst->addAction(entry.action);
    rootStack->addWidget(welcome);
    rootStack->addWidget(holst);
    setCentralWidget(rootStack);
}

void MainWindow::buildInspector()
{
    inspector = new Inspector(workspace, this);
    connect(inspector, &Inspector::openWall, this, &MainWindow::selectWallByIndex);
    connect(inspector, &Inspector::startTool, this, &MainWindow::startTool);
    connect(inspector, &Inspector::openPatternEditor, this, &MainWindow::openPatternEditor);
    connect(inspector, &Inspector::showCatalog, this, [this] { toggleCatalogue(true); });
    connect(inspector, &Inspector::showCatalogItem, this, [this](const QString& assetId) {
        toggleCatalogue(true);
        if (catalogPanel) catalogPanel->revealItem(assetId);
    });
    // The dialog belongs to the window, centred over it as from the page's button: a rebuild of
    // the panel while it is open deletes that button.
    inspector->applyToWallsDialog = [this](QWidget*, const model::Room& room, int wall) {
        applyFinishToWallsDialog(*workspace, this, room, wall);
    };
}

}  // namespace qor::ui
