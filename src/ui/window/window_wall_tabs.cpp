// The room and wall row of the elevation tab: the room chooser, the room map, one segment per wall
// run beside "all" and "floor", and the floor toggle of the wall strip; kept in step with the
// elevation view both ways, and rebuilt only when the room, its wall count or the room list changed.

#include <utility>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSettings>
#include <QToolButton>

#include "base/ids.h"
#include "desktop/session/session.h"
#include "ui/kit/float_panel.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/theme.h"
#include "ui/plan/plan_view.h"
#include "ui/tr_qt.h"
#include "ui/window/main_window.h"
#include "ui/window/room_mini.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

// Builds the row that picks a room and wall for the elevation view, and keeps row and view showing
// the same thing. A click on a segment goes to onWallSegment, which moves the view; a change in
// the view comes back through onElevationWall or onElevationLineMode, which move the highlighted
// segment. wallSync is raised on that way back so that it does not loop into the first.
// rebuildWallTabs replaces the segments when the signature changes. buildWallTabsBox has to run
// first, as the other methods use its widgets.
QLabel* mutedLabel(const char* text, QWidget* parent)
{
    auto* label = new QLabel(trq(text), parent);
    label->setProperty("role", QStringLiteral("muted"));
    return label;
}

}  // namespace

void MainWindow::buildWallTabsBox()
{
    const Theme::Metrics& m = Theme::instance().metrics();
    wallBox = new QWidget(this);
    auto* box = new QHBoxLayout(wallBox);
    box->setContentsMargins(0, 0, m.spaceS, 0);
    box->setSpacing(m.spaceS);
    roomCombo = new QComboBox(wallBox);
    roomCombo->setMinimumWidth(150);
    roomCombo->setToolTip(trq("Помещение для развёрток  (PageUp / PageDown)"));
    // Starts without segments or a connection; rebuildWallTabs deletes it and puts a filled one in
    // its place.
    wallTabs = new Segmented(wallBox);
    auto* floorToggle = new QToolButton(wallBox);
    floorToggle->setObjectName(QStringLiteral("stripFloorToggle"));
    floorToggle->setText(trq("Пол под стенами"));
    floorToggle->setCheckable(true);
    // The stored state is set before the toggled connection below is made, so restoring it sends
    // nothing to the view.
    floorToggle->setChecked(QSettings().value(QStringLiteral("view/stripFloor"), true).toBool());
    floorToggle->setToolTip(trq("Раскладка пола под лентой стен, выровнена по первой стене"));
    floorToggle->hide();
    box->addWidget(mutedLabel("Помещение", wallBox));
    box->addWidget(roomCombo);
    box->addSpacing(m.spaceS);
    box->addWidget(new RoomMini(workspace, [this] { return elevationView; }, wallBox));
    box->addWidget(mutedLabel("Стена", wallBox));
    box->addWidget(wallTabs);
    box->addWidget(floorToggle);
    connect(roomCombo, &QComboBox::activated, this, [this](int index) { onRoomChosen(index); });
    if (elevationView) connect(floorToggle, &QToolButton::toggled, elevationView, &PlanView::setStripFloor);
    box->setContentsMargins(m.spaceS, 0, m.spaceS, 0);
    wallBox->setFixedHeight(m.spaceS + m.rowHeight);

    wallRow = new QWidget(this);
    auto* row = new QHBoxLayout(wallRow);
    row->setContentsMargins(0, 0, 0, 0);
    const int half = m.spaceM / 2;
    row->addWidget(new FloatPanel(wallBox, QMargins(half, m.spaceM, 0, half), wallRow));
    row->addStretch(1);
    wallRow->hide();
    if (elevationView) {
        connect(elevationView, &PlanView::lineModeChanged, this, &MainWindow::onElevationLineMode);
        connect(elevationView, &PlanView::wallChanged, this, &MainWindow::onElevationWall);
    }
}

void MainWindow::onRoomChosen(int index)
{
    const std::string id = roomCombo->itemData(index).toString().toStdString();
    // activated also fires when the user picks the entry already chosen; the id test keeps that
    // from resetting the selection and the zoom.
    if (id.empty() || id == workspace->roomId) return;
    workspace->setRoom(id);
    workspace->select({1, id, {}, {}, -1});
    if (elevationView) elevationView->fitView();
}

void MainWindow::onWallSegment(const QString& id)
{
    if (wallSync || !elevationView) return;
    if (id == QStringLiteral("all")) {
        elevationView->setLineMode(true);
        elevationView->fitView();
        return;
    }
    const model::Room* room = workspace->room();
    if (id == QStringLiteral("floor")) {
        if (!room) return;
        elevationView->setLineMode(false);
        // With four walls, indexes 0 to 3 are the walls and 4 asks for the floor.
        elevationView->setWall(static_cast<int>(room->contour.size()));
        elevationView->fitView();
        workspace->select({2, room->id, model::floorKey(), {}, -1});
        return;
    }
    const int wall = id.toInt();
    // Read before setLineMode clears it: a fit is asked for only when leaving the strip, not when
    // stepping from one wall to another.
    const bool fromLine = elevationView->lineMode;
    elevationView->setLineMode(false);
    elevationView->setWall(wall);
    if (fromLine) elevationView->fitView();
    if (room) workspace->select({2, room->id, model::wallKey(wall), {}, -1});
}

QString MainWindow::currentWallSegment() const
{
    // Line mode is tested first, because the view still holds a wall index while it shows the
    // strip. elevationView must exist here.
    if (elevationView->lineMode) return QStringLiteral("all");
    if (elevationView->isFloorView()) return QStringLiteral("floor");
    return QString::number(elevationView->wall);
}

void MainWindow::onElevationLineMode(bool on)
{
    wallSync = true;
    wallTabs->setCurrent(currentWallSegment());
    wallSync = false;
    if (auto* toggle = wallBox->findChild<QToolButton*>(QStringLiteral("stripFloorToggle"))) toggle->setVisible(on);
}

void MainWindow::onElevationWall()
{
    if (elevationView->lineMode) return;
    wallSync = true;
    wallTabs->setCurrent(currentWallSegment());
    wallSync = false;
}

QString MainWindow::wallTabsSignature() const
{
    const model::Room* room = workspace->room();
    // Four walls in room r1, with rooms r1 Kitchen and r2 Hall, give "4|r1|r1=Kitchen|r2=Hall";
    // renaming a room changes the text too, so the chooser gets refilled.
    QString signature = QString::number(room ? room->contour.size() : 0) + '|' + QString::fromStdString(workspace->roomId);
    if (session.projectOpen)
        for (const model::Room& r : std::as_const(session.project.rooms))
            signature += '|' + QString::fromStdString(r.id) + '=' + QString::fromStdString(r.name);
    return signature;
}

void MainWindow::rebuildWallTabs()
{
    QString signature = wallTabsSignature();
    if (signature == wallSignature) return;
    wallSignature = std::move(signature);
    const model::Room* room = workspace->room();
    const int n = room ? static_cast<int>(room->contour.size()) : 0;

    auto* box = static_cast<QHBoxLayout*>(wallBox->layout());
    delete wallTabs;
    wallTabs = new Segmented(wallBox);
    wallTabs->addSegment(QStringLiteral("all"), trq("Все"), trq("Все стены подряд в одну линию (по обходу помещения)"));
    wallTabs->addSegment(QStringLiteral("floor"), trq("Пол"), trq("Раскладка пола этого помещения"));
    // Contour edges that form one run share a segment: if the run of edges 2 and 3 starts at 2,
    // only 2 is added. The id is the contour index, while the label is the number from wallNumber.
    for (int i = 0; i < n; ++i)
        if (room->wallRunStart(i) == i) {
            const QString number = QString::number(room->wallNumber(i));
            wallTabs->addSegment(QString::number(i), number, trq1("Стена %1", number));
        }
    auto* floorToggle = wallBox->findChild<QToolButton*>(QStringLiteral("stripFloorToggle"));
    // Deleting the old Segmented took it out of the layout; the toggle is taken out and added
    // again so that it stays to the right of the new one.
    box->removeWidget(floorToggle);
    box->addWidget(wallTabs);
    box->addWidget(floorToggle);
    keepShownWall(n);
    connect(wallTabs, &Segmented::changed, this, &MainWindow::onWallSegment);
    refillRoomCombo();
}

void MainWindow::keepShownWall(int n)
{
    if (!elevationView) return;
    // The floor is the index one past the last wall: a floor shown in the same room stays the floor
    // at the new count, and any other index past the walls falls back to wall 0.
    const int shown = elevationView->wall;
    const bool sameRoom = wallTabsRoom == workspace->roomId;
    // Say the floor is shown in a room of four walls that gains a fifth: shown is 4 and
    // wallTabsCount is 4, so it counts as the floor and moves to 5. Compared with the new count, 4
    // would be taken for the fifth wall. After a change of room the old count says nothing, so n
    // is used.
    const bool floor = n > 0 && (sameRoom ? shown == wallTabsCount : shown == n);
    wallTabsRoom = workspace->roomId;
    wallTabsCount = n;
    wallSync = true;
    if (floor && shown != n)
        elevationView->setWall(n);
    else if (!floor && shown >= n && n > 0)
        elevationView->setWall(0);
    wallTabs->setCurrent(currentWallSegment());
    wallSync = false;
}

void MainWindow::refillRoomCombo()
{
    const bool blocked = roomCombo->blockSignals(true);
    roomCombo->clear();
    if (session.projectOpen)
        for (const model::Room& r : std::as_const(session.project.rooms))
            addNameItem(roomCombo, QString::fromStdString(r.name.empty() ? r.id : r.name), QString::fromStdString(r.id));
    // findData gives -1 for a room that is not listed, which leaves the chooser with nothing
    // selected.
    roomCombo->setCurrentIndex(roomCombo->findData(QString::fromStdString(workspace->roomId)));
    roomCombo->blockSignals(blocked);
}

}  // namespace qor::ui
