// The rows of the positions table: every text, tooltip, hand-edit mark, attention flag and data role
// of the five cells of a group row and of an item row, and the table's row heights and columns.
#include <algorithm>
#include <cmath>

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

#include "base/number_format.h"
#include "base/translation.h"
#include "desktop/session/session.h"
#include "estimate/quantity_text.h"
#include "ui/kit/theme.h"
#include "ui/tr_qt.h"
#include "ui/views/estimate_sheet.h"
#include "ui/views/estimate_view.h"

namespace qor::ui {
namespace {

using Row = desktop::EstimateRow;
using R = EstimateView::Role;

// Turns the session's estimate rows into five-cell rows of a standard item model, with the main
// text as display text and the secondary line, bar figures and flags in the roles of EstimateView.
// fillRows rebuilds the row list, appends one model row for each entry and then sizes the columns
// from the delegate's hints. The position in that list is stored on the name cell, which ties a
// model row to its estimate row. The order of cells is shared with the code that opens editors by
// column number.
const QString kMark = QStringLiteral("✎ ");

// Quantities read like the sums beside them: thousands grouped.
QString groupedQ(double value, int decimals) { return QString::fromStdString(formatDecimal(value, decimals)); }

QString packsText(std::int64_t count)
{
    return countQ(count) + QLatin1Char(' ') + trPlural("упаковка|упаковки|упаковок", count);
}

QString detailText(const QStringList& parts) { return parts.join(QStringLiteral(" · ")); }

bool unitIs(const Row& row, std::string_view unit) { return isTextOfKey(unit, row.unit); }

// Tiles are recognised by their pack figures, not by the group. The bar, the quantity format and
// the row height all rest on this test, so a change here moves all three.
bool isTileRow(const Row& row) { return row.pack.bought > 0; }

// A whole number without decimals, else the given decimals.
QString wholeOr(double value, int decimals) { return groupedQ(value, value == std::floor(value) ? 0 : decimals); }

// A quantity typed or measured in a unit of its own: whole without decimals, else to the hundredth and
// to as many more decimals as it holds, so that it gives the sum beside it at its price.
QString ownUnitQuantity(double qty, const std::string& unit)
{
    // For example, 12 is written with no decimals, 12.5 is asked for with two, and a value holding
    // three decimals gets three.
    return wholeOr(qty, std::max(2, model::heldDecimals(qty))) + QLatin1Char(' ') + QString::fromStdString(unit);
}

// A work counted in a unit that is neither pieces nor square metres (running metres of a mitre).
bool worksInOwnUnit(const Row& row)
{
    return row.group == "group:works" && !row.lineUnit.empty() && !isTextOfKey("шт", row.lineUnit) &&
           !isTextOfKey("м²", row.lineUnit);
}

// The order matters: an own line keeps its number in qty whatever its unit, so it is tested before
// the kilogram and square metre branches, which read kg and area. A row that fits none of these is
// counted in pieces.
QString quantityText(const Row& row)
{
    if (row.custom) return ownUnitQuantity(row.qty, row.unit);
    if (worksInOwnUnit(row)) return ownUnitQuantity(row.qty, row.lineUnit);
    if (unitIs(row, "кг")) return trq1("%1 кг", groupedQ(row.kg, 1));
    if (unitIs(row, "м²")) return trq1("%1 м²", groupedQ(row.area, 2));
    return trq1("%1 шт", countQ(row.pieces));
}

// The index is the row's place in the list of estimate rows, not an article number. A row without
// a title shows its key instead, and the same text goes into the name role.
QStandardItem* nameItem(const desktop::Session& session, const Row& row, int index)
{
    const bool own = session.ownPrice(row.key).has_value();
    const QString text = QString::fromStdString(row.title.empty() ? row.key : row.title);
    auto* item = new QStandardItem(text);
    item->setToolTip(trq3("%1\nАртикул: %2%3", QString::fromStdString(row.title), QString::fromStdString(row.key),
                          own ? QLatin1Char('\n') + trq("Цена введена в каталоге и сохранена для будущих проектов")
                              : QString()));
    QStringList detail;
    if (isTileRow(row)) detail << QString::fromStdString(row.key);
    if (row.laidArea > 0) detail << trq1("уложено %1 м²", groupedQ(row.laidArea, 2));
    if (own) detail << trq("своя цена");
    item->setData(detailText(detail), R::DetailRole);
    item->setData(QString::fromStdString(row.key), R::KeyRole);
    item->setData(text, R::NameRole);
    item->setData(index, R::RowIndexRole);
    return item;
}

// Rows that are not tiles get no bar: they show their consumption when it is in kilograms and
// above 0, and otherwise an empty cell.
QStandardItem* reserveItem(const Row& row)
{
    auto* item = new QStandardItem;
    if (!isTileRow(row)) {
        if (unitIs(row, "кг") && row.kg > 0) item->setText(trq1("расход %1 кг", groupedQ(row.kg, 1)));
        return item;
    }
    // The four numbers stand in the order of tileBarLegend: whole, for cuts, reserve, up to the
    // pack. Reordering one without the other would mislabel the bar.
    item->setData(QVariantList{qint64{row.pack.count}, qint64{row.pack.cutTiles}, qint64{row.pack.reservePieces},
                               qint64{row.pack.leftover}},
                  R::BarRole);
    QStringList detail;
    if (row.cutWastePct > 0) detail << trq1("в обрезки %1 %", decimalQ(row.cutWastePct, 1));
    if (row.manualReserve) detail << kMark + trq1("запас %1 %", decimalQ(row.reservePct, 0));
    item->setData(detailText(detail), R::DetailRole);
    item->setToolTip(QString::fromStdString(row.quantityText) + QLatin1Char('\n') +
                     (row.manualReserve ? trq("Запас введён вручную; правый щелчок — «Вернуть расчёт»")
                                        : trq("Без запаса. Двойной щелчок — свой процент, если нужен")));
    // The limit is ten points above the reserve but at least 20 %. With no reserve, 22 % of
    // cutting waste is flagged; with a reserve of 15 % the limit is 25 and the same 22 % is not.
    // Exactly the limit is not flagged. The new tooltip replaces the one set above.
    if (row.cutWastePct > std::max(row.reservePct + 10.0, 20.0)) {
        item->setData(true, R::AttentionRole);
        item->setToolTip(trq1("На резку %1 % — много обрезков.\nНажмите — показать грани с этой плиткой.",
                              decimalQ(row.cutWastePct, 1)));
    }
    return item;
}

// Tile rows put pieces first and packs and area in the detail line. Kilogram rows sold in packs
// show the packs: 3 packs of 25 kg read "3 × 25 кг", and without a known pack weight only the
// number of packs. An own line in kilograms skips that branch and shows its typed quantity.
QStandardItem* quantityItem(const Row& row)
{
    const QString mark = row.manualQty ? kMark : QString();
    auto* item = new QStandardItem;
    QStringList detail;
    if (isTileRow(row)) {
        item->setText(mark + countQ(row.pieces));
        item->setData(row.pack.mosaic ? trq("листов") : trq("шт"), R::UnitRole);
        // With one piece per pack the pack count would only repeat the number of pieces.
        if (row.pack.perPack > 1 && row.packs > 0) detail << packsText(row.packs);
        if (row.area > 0) detail << trq1("%1 м²", groupedQ(row.area, 2));
    } else if (unitIs(row, "кг") && row.packs > 0 && !row.custom) {
        item->setText(mark + (row.packKg > 0 ? trq2("%1 × %2 кг", countQ(row.packs), wholeOr(row.packKg, 1))
                                             : packsText(row.packs)));
    } else {
        item->setText(mark + quantityText(row));
    }
    item->setData(detailText(detail), R::DetailRole);
    item->setToolTip(row.manualQty ? trq("Количество введено вручную; правый щелчок — «Вернуть расчёт»")
                                   : trq("Двойной щелчок — своё количество"));
    return item;
}

QStandardItem* priceItem(const desktop::Session& session, const Row& row)
{
    auto* item = new QStandardItem(QStringLiteral("—"));
    // A price typed by hand is shown even when it is 0; without the hand mark, 0 leaves the dash.
    if (row.price > 0 || row.manualPrice)
        item->setText((row.manualPrice ? kMark : QString()) + QString::fromStdString(session.formatMoney(row.price)) +
                      QLatin1Char('/') + QString::fromStdString(row.priceUnit));
    item->setToolTip(row.manualPrice ? trq("Цена введена вручную; правый щелчок — «Вернуть расчёт»")
                                     : trq("Двойной щелчок — своя цена для этой сметы"));
    return item;
}

// Exclusion is tested first, so an excluded row never reads as missing a price. A sum of 0 is
// still a valid sum when the row has a price, an own price in the catalogue or is an own line;
// only when none of these holds and the amount is 0 does the cell ask for attention.
QStandardItem* sumItem(const desktop::Session& session, const Row& row)
{
    auto* item = new QStandardItem;
    const auto money = [&session](std::int64_t amount) { return QString::fromStdString(session.formatMoney(amount)); };
    if (row.excluded) {
        item->setText(trq("не входит"));
        item->setToolTip(trq("Позиция не включена в смету; правый щелчок — «Включить в смету»"));
    } else if (row.amount != 0 || row.price > 0 || session.ownPrice(row.key).has_value() || row.custom) {
        item->setText(money(row.net));
        // The cell shows the net sum; the amount before the discount is kept in the tooltip.
        if (row.discount != 0) {
            item->setData(trq1("скидка %1", QChar(0x2212) + money(row.discount)), R::DetailRole);
            item->setToolTip(trq1("До скидки %1", money(row.amount)));
        } else if (row.amount == 0 && row.price > 0) {
            // A priced line whose quantity came to nothing: nothing is ordered, the price is there.
            item->setData(trq("ничего не заказано"), R::DetailRole);
            item->setToolTip(trq("Количество 0 — позиция ничего не стоит; цена у неё есть"));
        }
    } else {
        item->setText(trq("нет цены"));
        item->setData(true, R::AttentionRole);
        item->setToolTip(trq("У позиции нет цены в каталоге: введите свою цену в карточке каталога"));
    }
    return item;
}

}  // namespace

// A group row doubles as the column captions for the rows below it. The items have no owner until
// the caller appends them to the model.
QList<QStandardItem*> groupRowItems(const Row& row, const QString& sumText, bool folded)
{
    const QString groupTitle = QString::fromStdString(row.title);
    auto* name = new QStandardItem(groupTitle);
    name->setData(groupTitle, R::NameRole);
    name->setData(folded, R::CollapsedRole);
    name->setToolTip(trq("Свернуть или развернуть группу"));
    auto* bar = new QStandardItem;
    if (row.group == "group:tiles") bar->setData(tileBarLegend(), R::BarRole);
    auto* qty = new QStandardItem(row.group == "group:works" ? trq("Объём работ") : trq("Заказать"));
    auto* price = new QStandardItem(trq("Цена"));
    auto* sum = new QStandardItem(sumText);
    QList<QStandardItem*> items{name, bar, qty, price, sum};
    for (QStandardItem* item : items) item->setData(true, R::GroupRole);
    return items;
}

QList<QStandardItem*> itemRowItems(const desktop::Session& session, const Row& row, int index)
{
    QList<QStandardItem*> items{nameItem(session, row, index), reserveItem(row), quantityItem(row),
                                priceItem(session, row), sumItem(session, row)};
    // The raw net amount is kept beside the formatted text, with 0 for excluded rows, so that
    // adding up this role leaves them out.
    items[0]->setData(static_cast<qlonglong>(row.excluded ? 0 : row.net), R::SumRole);
    // Both flags go on all five cells, so any cell tells on its own what kind of row it is in.
    for (QStandardItem* item : items) {
        item->setData(false, R::GroupRole);
        item->setData(row.excluded, R::ExcludedRole);
    }
    return items;
}

QStringList tileBarLegend() { return {trq("целых"), trq("на подрезки"), trq("запас"), trq("до упаковки")}; }

// Rows are appended and the model is not cleared here, so it has to be empty beforehand; otherwise
// model rows and list positions drift apart. Assigning the new list also invalidates references to
// the old rows.
void EstimateView::fillRows(const desktop::Session& session, const model::ProjectEstimate& estimate)
{
    rows = desktop::estimateRows(estimate, session.catalog);
    model->setColumnCount(5);
    const Theme::Metrics& m = Theme::instance().metrics();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        // The count before appending is the index of the new row; its height can be set only once
        // the row exists.
        const int r = model->rowCount();
        if (row.kind != 0) {
            model->appendRow(itemRowItems(session, row, static_cast<int>(i)));
            table->setRowHeight(r, isTileRow(row) ? kTileRowHeight : kItemRowHeight);
            continue;
        }
        // Only the first row after the heading is asked, which relies on a group being excluded as
        // a whole. The bounds test covers a heading at the end of the list.
        const bool leftOut = i + 1 < rows.size() && rows[i + 1].excluded;
        const QString sum = leftOut ? trq("не входит")
                            : row.net == 0 ? QStringLiteral("—")
                                           : QString::fromStdString(session.formatMoney(row.net));
        // Folding is looked up by the displayed title, so the set has to hold titles, not group
        // keys.
        model->appendRow(groupRowItems(row, sum, collapsed.count(QString::fromStdString(row.title)) > 0));
        table->setRowHeight(r, m.estimateRowHeight);
    }
    QHeaderView* header = table->horizontalHeader();
    // Measures every row of the model, whether shown or not, so folding a group does not change
    // the widths.
    const auto contentWidth = [this](int column) {
        const QStyleOptionViewItem option;
        int widest = 0;
        for (int r = 0; r < model->rowCount(); ++r)
            widest = std::max(widest, delegate->sizeHint(option, model->index(r, column)).width());
        return widest;
    };
    header->setMinimumSectionSize(2 * m.rowHeight);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::Fixed);
    header->resizeSection(1, m.estimateNameWidth);
    for (int c = 2; c < model->columnCount() && c < static_cast<int>(valueColumnWidths.size()); ++c) {
        int& width = valueColumnWidths[static_cast<std::size_t>(c)];
        // A width never shrinks between fills, so the columns do not jump while editing: with 90
        // stored, a floor of 80 and content of 110 it becomes 110, and stays 110 when the content
        // later needs 70.
        width = std::max({width, estimateColumnFloor(c), contentWidth(c)});
        header->setSectionResizeMode(c, QHeaderView::Fixed);
        header->resizeSection(c, width);
    }
    thumbWidth = 0;
    updateCompact();
}

}  // namespace qor::ui
