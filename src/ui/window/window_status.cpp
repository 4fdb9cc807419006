// The status bar: the message pill on the left, the right pill with the work slot, the snap bar
// and its view menu, the warnings button, the six section sums and the estimate total.

#include <QAction>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include "ui/kit/float_panel.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/top_bar_chrome.h"
#include "ui/tr_qt.h"
#include "ui/window/main_window.h"
#include "ui/window/status_hold.h"
#include "ui/window/status_pill.h"
#include "ui/workspace/snap_bar.h"
#include "ui/workspace/work_progress.h"

namespace qor::ui {
namespace {

// Installs a margin-free row in the widget, which then owns the layout; callers that need margins
// set them afterwards, as the status and right-hand rows do.
QHBoxLayout* rowLayout(QWidget* widget, int spacing)
{
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

}  // namespace

// Puts a widget of fixed height in a floating panel whose margins place it in the bar. The outer
// side gets spaceM and the side facing the tool strip gets 6. The panel has no parent yet, so the
// caller must give it one.
FloatPanel* wrapInPill(QWidget* widget, bool left)
{
    const Theme::Metrics& m = Theme::instance().metrics();
    widget->setFixedHeight(m.pillHeight - 4);
    // Top, pill height and bottom add up to statusHeight + spaceM, because the bottom takes
    // whatever the halved top leaves. With a statusHeight of 40, a pillHeight of 32 and a spaceM
    // of 12, top is 5 and bottom is 15, together 52.
    const int top = (m.statusHeight - m.pillHeight - 2) / 2 + 2;
    const int bottom = m.statusHeight + m.spaceM - top - m.pillHeight;
    return new FloatPanel(widget, QMargins(left ? m.spaceM : 6, top, left ? 6 : m.spaceM, bottom));
}

// Builds the bar once, from the outer halves inwards. The workspace and the actions shown in the
// view menu must exist before the call, since they are used here directly.
void MainWindow::buildStatus()
{
    const Theme::Metrics& m = Theme::instance().metrics();
    auto* bar = new QStatusBar(this);
    bar->setSizeGripEnabled(false);
    auto* row = new QWidget(bar);
    auto* rowBox = rowLayout(row, 0);

    auto* leftHalf = new QWidget(row);
    // Both halves ignore their size hints and share the same stretch, so they stay equally wide
    // and a long message cannot push the tool strip off centre.
    leftHalf->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusLabel = new ElidedLabel;
    setRole(statusLabel, QStringLiteral("muted"));
    statusLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    statusLabel->setContentsMargins(8, 0, 8, 0);
    // A message the pill cuts ends at a whole word: the reason reads as begun, not broken off.
    statusLabel->setCutAtWords(true);
    // The cancel of the cloud operation in hand stands in the pill after the text it belongs to.
    auto* statusRow = new QWidget;
    auto* statusBox = rowLayout(statusRow, 0);
    statusBox->setContentsMargins(0, 0, 3, 0);
    statusBox->addWidget(statusLabel, 1);
    cloudCancelButton = new QPushButton(trq("Отменить"), statusRow);
    cloudCancelButton->setObjectName(QStringLiteral("cloudCancel"));
    cloudCancelButton->setProperty("variant", QStringLiteral("soft"));
    // The pill's content is pillHeight - 4 high, so centring leaves 3 above and 3 below the
    // button, matching the row's right margin.
    cloudCancelButton->setFixedHeight(m.pillHeight - 10);
    cloudCancelButton->setCursor(Qt::PointingHandCursor);
    cloudCancelButton->hide();
    connect(cloudCancelButton, &QPushButton::clicked, this, &MainWindow::cancelCloud);
    statusBox->addWidget(cloudCancelButton, 0, Qt::AlignVCenter);
    statusPill = wrapInPill(statusRow, true);
    statusPill->setParent(leftHalf);
    // An explicit hide survives the showing of the parent, so no empty pill appears with the bar.
    statusPill->hide();
    auto* leftBox = rowLayout(leftHalf, 0);
    leftBox->addWidget(statusPill);
    leftBox->addStretch(1);

    auto* rightHalf = new QWidget(row);
    rightHalf->setObjectName(QStringLiteral("holstPill"));
    rightHalf->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* inner = new QWidget;
    auto* innerBox = rowLayout(inner, 8);
    innerBox->setContentsMargins(4, 0, 0, 0);
    // Everything that gives way to running work sits in this one group, so a single call hides it
    // while the work slot beside it stays visible.
    rightGroup = new QWidget(inner);
    auto* groupBox = rowLayout(rightGroup, 8);
    innerBox->addWidget(rightGroup);
    FloatPanel* rightPill = wrapInPill(inner, false);
    rightPill->setParent(rightHalf);
    auto* rightBox = rowLayout(rightHalf, 0);
    rightBox->addStretch(1);
    rightBox->addWidget(rightPill);
    rowBox->addWidget(leftHalf, 1);
    // Creates toolStrip, which the next line wraps, so it has to run first.
    buildToolStrip();
    toolStripPanel = new FloatPanel(toolStrip, QMargins(6, 2, 6, m.spaceM), row);
    rowBox->addWidget(toolStripPanel);
    rowBox->addWidget(rightHalf, 1);

    snapBar = new SnapBar(this, rightGroup);
    viewMenuButton = buildViewMenu(snapBar);
    if (auto* snapBox = qobject_cast<QBoxLayout*>(snapBar->layout())) snapBox->addWidget(viewMenuButton);
    groupBox->addWidget(snapBar);

    warningsButton = new QPushButton(rightGroup);
    warningsButton->setProperty("variant", "warn");
    warningsButton->setFixedHeight(22);
    warningsButton->setCursor(Qt::PointingHandCursor);
    warningsButton->setToolTip(trq("Список предупреждений · F8 — следующее, Shift+F8 — предыдущее"));
    warningsButton->hide();
    connect(warningsButton, &QPushButton::clicked, this, &MainWindow::showWarningsPopover);
    groupBox->addWidget(warningsButton);

    workSlot = new WorkSlot(workspace, inner);
    // Inserted at index 0 to stand left of the group, although the group was added earlier.
    innerBox->insertWidget(0, workSlot);
    connect(workSlot, &WorkSlot::busyChanged, this, [this, innerBox](bool busy) {
        // The strip's tool and export chips would start work while work runs.
        viewStack->setEnabled(!busy);
        toolStrip->setEnabled(!busy);
        if (menuWidget()) menuWidget()->setEnabled(!busy);
        rightGroup->setVisible(!busy);
        // Hiding the group only schedules a new layout; activating it now settles the row before
        // fitStatusBar runs.
        innerBox->activate();
        fitStatusBar();
    });

    const Theme::Palette& p = Theme::instance().palette();
    const std::pair<const char*, QColor> sums[] = {{"Плитка", p.brand},   {"Материалы", p.accent},
                                                   {"Сантехника и мебель", p.success}, {"Работы", p.accent},
                                                   {"Погонаж", p.accent}, {"Скидка", p.brand}};
    // Parallel to sums by index: entry 2 pairs the plumbing and furniture caption with
    // objectsValue. A new section needs an entry in both arrays and a higher loop bound.
    QLabel** values[] = {&tilesValue, &materialsValue, &objectsValue, &worksValue, &profilesValue, &discountValue};
    for (int i = 0; i < 6; ++i) {
        QWidget* pill = makeSumPill(trq(sums[i].first), sums[i].second, *values[i]);
        pill->setParent(rightGroup);
        groupBox->addWidget(pill);
        statusPills.push_back(pill);
    }
    // The total goes last in statusPills, at index 6 after the six sums.
    totalPill = new TotalPill(rightGroup);
    statusPills.push_back(totalPill);
    connect(totalPill, &TotalPill::clicked, this, [this] { setTab(4); });
    sumPartsAction = makeAction(trq("Суммы по разделам в строке состояния"), QString(), {}, trq("Вид"), [this] {
        QSettings settings;
        // Flips the stored value instead of reading the check mark. A missing key counts as false,
        // so the first use stores true; the initial check mark below uses the same key and
        // default.
        settings.setValue(QStringLiteral("status/sumParts"), !settings.value(QStringLiteral("status/sumParts"), false).toBool());
        fitStatusBar();
    });
    sumPartsAction->setCheckable(true);
    sumPartsAction->setChecked(QSettings().value(QStringLiteral("status/sumParts"), false).toBool());
    // With this policy a right click lists the widget's own actions, which is why the action is
    // also added to the pill.
    totalPill->setContextMenuPolicy(Qt::ActionsContextMenu);
    totalPill->addAction(sumPartsAction);
    groupBox->addWidget(totalPill);

    bar->addWidget(row, 1);
    // Two pixels more than the margins and pill height worked out in wrapInPill.
    bar->setFixedHeight(m.spaceM + m.statusHeight + 2);
    setStatusBar(bar);
    statusTimer = new QTimer(this);
    statusTimer->setSingleShot(true);
    // While the pointer is over the visible pill or bubble, the timer restarts for a second and
    // the handler returns, so the message goes at most about a second after the pointer leaves.
    connect(statusTimer, &QTimer::timeout, this, [this] {
        // A message under the pointer stays while the user reads it or its tooltip.
        for (const QWidget* shown : {static_cast<QWidget*>(statusPill), static_cast<QWidget*>(statusBubble)})
            if (shown->isVisible() && shown->rect().contains(shown->mapFromGlobal(QCursor::pos())))
                return statusTimer->start(1000);
        clearStatus();
    });
    statusBubble = new StatusBubble(this);
    // Takes both the pill and the bubble, so it is created after them.
    statusHold = new StatusHold(statusPill, statusBubble, this);
    connect(statusHold, &StatusHold::acted, this, &MainWindow::clearStatus);
    connect(statusHold, &StatusHold::pillPressed, this, &MainWindow::toggleStatusBubble);
}

// Returns the pill without a parent and hands its still empty number label back through value, so
// the caller can keep it for later updates.
QWidget* MainWindow::makeSumPill(const QString& hint, const QColor& square, QLabel*& value)
{
    auto* pill = new QWidget;
    auto* box = rowLayout(pill, 6);
    auto* mark = new QLabel(pill);
    mark->setFixedSize(6, 6);
    mark->setStyleSheet(QStringLiteral("background: %1;").arg(square.name()));
    box->addWidget(mark);
    auto* caption = new QLabel(hint, pill);
    setRole(caption, QStringLiteral("hint"));
    box->addWidget(caption);
    value = new QLabel(pill);
    setRole(value, QStringLiteral("value"));
    value->setFont(Theme::instance().numberFont(13, 400));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->addWidget(value);
    return pill;
}

// Reuses the window's own actions, so their checked and enabled states match wherever else they
// appear. They must exist by now, and tileModeAction must already have its menu.
QToolButton* MainWindow::buildViewMenu(QWidget* parent)
{
    auto* button = new QToolButton(parent);
    setIcon(button, QStringLiteral("eye"));
    button->setToolTip(trq("Вид: вписать, плитка, швы, размеры"));
    button->setFocusPolicy(Qt::NoFocus);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setProperty("toggle", true);
    button->setProperty("noArrow", true);
    // The button is made the parent because setMenu does not take ownership.
    auto* menu = new QMenu(button);
    menu->addAction(fitAction);
    menu->addSeparator();
    menu->addMenu(tileModeAction->menu())->setText(tileModeAction->text());
    menu->addAction(seamCheckAction);
    menu->addAction(dimensionsAction);
    menu->addAction(cutNumbersAction);
    menu->addSeparator();
    QAction* still = makeAction(trq("Без анимаций"), QString(), {}, trq("Вид"), {});
    still->setCheckable(true);
    // The action is the inverse of motion: with motion off it starts checked, and unchecking it
    // calls setMotion(true). Connecting only after this line keeps the initial state from being
    // written back to the theme.
    still->setChecked(!Theme::instance().motion());
    connect(still, &QAction::toggled, this, [](bool on) { Theme::instance().setMotion(!on); });
    menu->addAction(still);
    button->setMenu(menu);
    return button;
}

}  // namespace qor::ui
