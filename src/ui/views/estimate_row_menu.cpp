// The way into every edit of one position: the context menu of a row, whose entries depend on the
// row's group, hand edits, inclusion and whether it is one of the project's own lines, and the
// double click that opens the editor of the clicked cell.
#include <algorithm>

#include <QMenu>
#include <QStandardItemModel>
#include <QTableView>

#include "desktop/session/session.h"
#include "ui/tr_qt.h"
#include "ui/views/estimate_view.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

// Leads from a click in the positions table to the editor of that position. Both entries look the
// row up with rowAt and treat kind 0 as a group heading: the menu hands it to groupMenu, the
// double click ignores it. Excluded rows offer no editing of quantity, price, reserve or discount
// until they are included again. The handlers work on copies of the row, and the point passed to
// the editors is in the coordinates of the table's viewport.
bool takesReserve(const desktop::EstimateRow& row) { return row.group == "group:tiles" || row.group == "group:materials"; }

}  // namespace

void EstimateView::addSalonHideAction(QMenu* menu, const desktop::EstimateRow& row)
{
    QAction* hide = menu->addAction(trq("Скрывать во всех сметах салона"));
    hide->setCheckable(true);
    const std::vector<std::string>& hidden = workspace.session.salonProfile.hidden;
    hide->setChecked(std::find(hidden.begin(), hidden.end(), row.key) != hidden.end());
    // Connected only after the initial tick is set: setChecked emits toggled, which would
    // otherwise call setSalonHidden just by opening the menu.
    connect(hide, &QAction::toggled, this, [this, key = row.key](bool on) { setSalonHidden(key, on); });
}

void EstimateView::fillRowMenu(QMenu* menu, const desktop::EstimateRow& row, int modelRow, const QPoint& point)
{
    const bool own = hasOwnLine(row.key);
    if (!row.excluded) {
        menu->addAction(trq("Изменить количество…"), this, [this, row, point] { editQty(row, point); });
        menu->addAction(trq("Изменить цену…"), this, [this, row, point] { editPrice(row, point); });
        if (takesReserve(row))
            menu->addAction(trq("Изменить запас…"), this, [this, row, point] { editReserve(row, point); });
        menu->addAction(trq("Скидка на позицию…"), this,
                        [this, modelRow, point] { editDiscount(static_cast<unsigned>(modelRow), point); });
        if (row.group == "group:tiles")
            menu->addAction(trq("Показать на плане"), this, [this, modelRow] { showLineFaces(modelRow); });
        if (own) menu->addAction(trq("Изменить строку…"), this, [this, row] { addLineDialog(&row); });
        menu->addSeparator();
    }
    if (row.manualQty || row.manualPrice || row.manualReserve)
        menu->addAction(trq("Вернуть расчёт"), this, [this, row] { resetRow(row); });
    // An own line can be deleted, while a calculated one can only be left out of this estimate or
    // hidden for the salon.
    if (own) {
        menu->addAction(trq("Удалить строку"), this, [this, row] { removeOwnLine(row); });
    } else {
        menu->addAction(row.excluded ? trq("Включить в смету") : trq("Не включать в смету"), this,
                        [this, row] { toggleExcluded(row); });
        addSalonHideAction(menu, row);
    }
    menu->addSeparator();
}

// A click on empty space gives a menu with the single entry for adding a line. exec blocks until
// the menu closes, so the menu on the stack outlives the choice.
void EstimateView::showRowMenu(const QPoint& point)
{
    const QModelIndex index = table->indexAt(point);
    const desktop::EstimateRow* found = index.isValid() ? rowAt(index.row()) : nullptr;
    if (found && found->kind == 0) {
        groupMenu(*found, point);
        return;
    }
    QMenu menu(this);
    if (found) fillRowMenu(&menu, *found, index.row(), point);
    menu.addAction(trq("Добавить строку…"), this, [this] { addLineDialog(nullptr); });
    menu.exec(table->viewport()->mapToGlobal(point));
}

void EstimateView::activateCell(const QModelIndex& index)
{
    const desktop::EstimateRow* found = index.isValid() ? rowAt(index.row()) : nullptr;
    if (!found || found->kind == 0 || found->excluded) return;
    // Copied because an edit may refill the rows while the editor still uses this one.
    const desktop::EstimateRow row = *found;
    const QPoint point = table->visualRect(index).bottomLeft();
    // Columns follow itemRowItems: 0 name, 1 reserve, 2 quantity, 3 price. The sum in column 4
    // opens nothing, and neither does the reserve of a row outside tiles and materials.
    switch (index.column()) {
    case 3: editPrice(row, point); break;
    case 1:
        if (takesReserve(row)) editReserve(row, point);
        break;
    case 2: editQty(row, point); break;
    case 0:
        if (hasOwnLine(row.key)) addLineDialog(&row);
        break;
    default: break;
    }
}

}  // namespace qor::ui
