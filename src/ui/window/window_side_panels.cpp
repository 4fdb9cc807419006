// The side panels of the canvas frame: the left panel (project tree or catalogue, one stack under a
// header with full-screen, pin and close buttons), the right panel (properties), their rails, the
// remembered pins, the rule that opens and closes the properties as the pick and the tool change,
// and the hand-off of the covered canvas margins to the overlays.

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/kit/float_panel.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/holst_frame.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/toast.h"
#include "ui/panels/project_panel.h"
#include "ui/photo/frame_panel.h"
#include "ui/plan/plan_view.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"
#include "ui/view3d/viewport.h"
#include "ui/window/brush_chip.h"
#include "ui/window/main_window.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

using Side = HolstFrame::Side;

QString pinKey(Side side) { return side == Side::Left ? QStringLiteral("holst/pinLeft") : QStringLiteral("holst/pinRight"); }

QToolButton* headerButton(QWidget* parent, const char* icon, const char* tooltip, bool checkable)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(trq(tooltip));
    button->setCheckable(checkable);
    setIcon(button, QLatin1String(icon));
    return button;
}

}  // namespace

void MainWindow::buildPanels()
{
    const Theme::Metrics& m = Theme::instance().metrics();
    const int shadow = m.spaceM / 2;
    const int gap = m.spaceS;
    auto* left = new QWidget(this);
    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(gap, gap, gap, 0);
    column->setSpacing(gap);
    panelSwitch = new Segmented(left);
    panelSwitch->addSegment(QStringLiteral("project"), trq("Проект"), trq("Дерево проекта: помещения, грани, изделия"));
    panelSwitch->addSegment(QStringLiteral("catalog"), trq("Каталог"), trq("Плитка и сантехника (Ctrl+Shift+C)"));
    panelSwitch->setCurrent(QStringLiteral("project"));
    // The catalogue panel joins the stack as page 1 when it is built.
    projectPanel = new ProjectPanel(workspace, this);
    leftStack = new QStackedWidget(left);
    leftStack->addWidget(projectPanel);
    column->addWidget(panelSwitch);
    column->addWidget(makePanelFrame(left));
    column->addWidget(leftStack, 1);
    // The rail and the header take the switch's role; it only relays a change made to it.
    connect(panelSwitch, &Segmented::changed, this, [this](const QString& id) { showPanel(id == QStringLiteral("catalog")); });
    panelSwitch->hide();

    const QMargins margins(shadow, shadow, shadow, shadow);
    auto* leftPanel = new FloatPanel(left, margins);
    leftPanel->setObjectName(QStringLiteral("holstLeft"));
    holst->setPanel(Side::Left, leftPanel);
    buildInspector();
    auto* rightPanel = new FloatPanel(inspector, margins);
    rightPanel->setObjectName(QStringLiteral("holstInspector"));
    holst->setPanel(Side::Right, rightPanel);
    buildSidePanels();
    addPinMenuActions();
    buildCataloguePanel();
}

QWidget* MainWindow::makePanelFrame(QWidget* parent)
{
    const int space = Theme::instance().metrics().spaceXs;
    auto* header = new QWidget(parent);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(space, 0, 0, 0);
    row->setSpacing(space);
    panelTitle = new QLabel(trq("Проект"), header);
    panelTitle->setProperty("role", QStringLiteral("title"));
    panelFullToggle = headerButton(header, "maximize", "Каталог на весь экран (Esc — обратно)", true);
    panelPinToggle = headerButton(header, "layout-sidebar-left-collapse", "Приколоть панель рядом с чертежом", true);
    QToolButton* close = headerButton(header, "x", "Закрыть (Esc)", false);
    row->addWidget(panelTitle, 1);
    for (QToolButton* button : {panelFullToggle, panelPinToggle, close}) row->addWidget(button);
    connect(panelFullToggle, &QToolButton::clicked, this, [this](bool on) { holst->setExpanded(Side::Left, on); });
    connect(holst, &HolstFrame::expandedChanged, this, [this](Side side, bool on) {
        if (side == Side::Left) panelFullToggle->setChecked(on);
    });
    connect(panelPinToggle, &QToolButton::clicked, this, [this](bool on) { setPinnedSetting(Side::Left, on); });
    connect(close, &QToolButton::clicked, this, [this] { holst->setOpen(Side::Left, false); });
    return header;
}

void MainWindow::buildSidePanels()
{
    SideRail* left = holst->rail(Side::Left);
    left->addButton(QStringLiteral("catalog"), QStringLiteral("layout-grid"), trq("Каталог"),
                    trq("Плитка, сантехника и интерьер (Ctrl+Shift+C)"));
    left->addButton(QStringLiteral("project"), QStringLiteral("list-tree"), trq("Проект"), trq("Помещения, грани, изделия"));
    left->addStretch();
    connect(left, &SideRail::clicked, this, [this](const QString& id) {
        const bool catalogue = id == QStringLiteral("catalog");
        if (!holst->isOpen(Side::Left) || catalogue != (leftStack->currentIndex() == 1))
            showPanel(catalogue);
        else
            holst->setOpen(Side::Left, false);
    });
    SideRail* right = holst->rail(Side::Right);
    right->addButton(QStringLiteral("props"), QStringLiteral("adjustments-horizontal"), trq("Свойства"),
                     trq("Свойства выбранного"));
    right->addStretch();
    holst->setActiveId(Side::Right, QStringLiteral("props"));
    connect(right, &SideRail::clicked, this, [this] {
        const bool wanted = !holst->isOpen(Side::Right);
        propertiesWish = wanted;
        holst->setOpen(Side::Right, wanted);
    });
    connect(holst, &HolstFrame::openChanged, this, [this](Side side, bool open) {
        if (side == Side::Right && !open) propertiesWish = false;
    });
    connect(workspace, &Workspace::selectionChanged, this, &MainWindow::syncSidePanels);
    connect(workspace, &Workspace::toolChanged, this, &MainWindow::syncSidePanels);
    connect(holst, &HolstFrame::occlusionChanged, this, &MainWindow::handOffOcclusion);
    const QSettings settings;
    setPinnedSetting(Side::Left, settings.value(pinKey(Side::Left), true).toBool());
    holst->setPinned(Side::Right, settings.value(pinKey(Side::Right), true).toBool());
}

void MainWindow::addPinMenuActions()
{
    auto* menu = menuWidget() ? menuWidget()->findChild<QMenu*>(QStringLiteral("panels")) : nullptr;
    if (!menu) return;
    for (const auto& [side, text] : {std::pair{Side::Left, "Приколоть каталог и проект"},
                                     std::pair{Side::Right, "Приколоть свойства"}}) {
        QAction* pin = menu->addAction(trq(text));
        pin->setCheckable(true);
        pin->setChecked(holst->isPinned(side));
        connect(pin, &QAction::triggered, this, [this, side = side](bool on) { setPinnedSetting(side, on); });
        connect(menu, &QMenu::aboutToShow, pin, [this, pin, side = side] { pin->setChecked(holst->isPinned(side)); });
    }
}

void MainWindow::setPinnedSetting(HolstFrame::Side side, bool on)
{
    holst->setPinned(side, on);
    QSettings().setValue(pinKey(side), on);
    if (side == Side::Left && panelPinToggle) panelPinToggle->setChecked(on);
}

void MainWindow::showPanel(bool catalogue)
{
    leftStack->setCurrentIndex(catalogue ? 1 : 0);
    const bool blocked = panelSwitch->blockSignals(true);
    panelSwitch->setCurrent(catalogue ? QStringLiteral("catalog") : QStringLiteral("project"));
    panelSwitch->blockSignals(blocked);
    holst->setActiveId(Side::Left, catalogue ? QStringLiteral("catalog") : QStringLiteral("project"));
    panelTitle->setText(catalogue ? trq("Каталог") : trq("Проект"));
    panelFullToggle->setVisible(catalogue);
    holst->setOpen(Side::Left, true);
    holst->setExpanded(Side::Left, catalogue);
}

void MainWindow::toggleCatalogue(bool open)
{
    if (currentTab() == 3 || currentTab() == 4) setTab(0);
    if (open)
        showPanel(true);
    else if (leftStack->currentIndex() == 1)
        holst->setOpen(Side::Left, false);
}

void MainWindow::showInspector()
{
    // What a command opens in the panel is seen: the sheets and the estimate hide the side panels,
    // and the catalogue full-screen covers the right one.
    if (currentTab() == 3 || currentTab() == 4) setTab(0);
    holst->setExpanded(Side::Left, false);
    propertiesWish = true;
    holst->setOpen(Side::Right, true);
}

void MainWindow::syncSidePanels()
{
    const bool tool = workspace->tool != 0;
    if (workspace->selection.kind != 0 || tool)
        holst->setOpen(Side::Right, true);
    else if (!propertiesWish)
        holst->setOpen(Side::Right, false);
    if (!holst->isDocked(Side::Left) && tool) holst->setOpen(Side::Left, false);
}

void MainWindow::handOffOcclusion(const QMargins& covered)
{
    // The plan views keep clear of the right panel and of the bars at the bottom; a floating left
    // panel only moves the chips.
    fitViewsToBottomBars();
    if (brushChip) brushChip->setInsets(covered.left(), covered.right());
    if (toast) toast->setInsets(covered.left(), covered.right());
    if (fileNoticeRow) fileNoticeRow->setContentsMargins(8 + covered.left(), 8, 8 + covered.right(), 0);
    // The plan's scale bar may have moved above the tray or back beside it.
    placeAssistant();
    updateContextBar();
    // The 3D view's camera frame keeps to the part of the view the panels now leave.
    if (viewport && framePanel) viewport->setFrame(framePanel->settings(), 0.0);
}

}  // namespace qor::ui
