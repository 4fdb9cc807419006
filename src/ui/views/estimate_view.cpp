// The estimate page's frame: its layout, the lazy refresh, the narrow-window pass, the tile swatches
// drawn to one scale and the totals handed to the stamp.
#include "ui/views/estimate_view.h"

#include <algorithm>
#include <cmath>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLayoutItem>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "desktop/present/tile_card_texts.h"
#include "desktop/session/session.h"
#include "model/catalog.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/theme.h"
#include "ui/thumbs/tile_swatch.h"
#include "ui/tr_qt.h"
#include "ui/views/estimate_sheet.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

// Builds the widgets and connections once and leaves the rows to rebuild(), so the table has no
// columns yet when the constructor ends.
EstimateView::EstimateView(Workspace& workspace_, QWidget* parent) : QWidget(parent), workspace(workspace_)
{
    setObjectName(QStringLiteral("Canvas"));
    setAttribute(Qt::WA_StyledBackground);
    const Theme::Metrics& m = Theme::instance().metrics();
    auto* content = new QWidget(this);
    content->setMaximumWidth(m.estimateMaxWidth);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(24, 20, 24, 20);
    outer->addWidget(content);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    auto* titleRow = new QHBoxLayout;
    title = new ElidedLabel(content);
    title->setTextFormat(Qt::PlainText);
    setRole(title, QStringLiteral("title"));
    title->setMinimumWidth(6 * m.rowHeight);
    title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    titleRow->addWidget(title, 1);
    buildFilterBar(titleRow);
    modeSwitch = new Segmented(content);
    modeSwitch->addSegment(QStringLiteral("lines"), trq("По позициям"),
                           trq("Плитка, материалы, сантехника, работы; двойной щелчок по количеству или цене — своё "
                               "значение, правый щелчок — меню позиции"));
    modeSwitch->addSegment(QStringLiteral("rooms"), trq("По помещениям"),
                           trq("Помещения → пол, стены, фартук: площадь, подрезки, отверстия, затирка, стоимость"));
    modeSwitch->setCurrent(QStringLiteral("lines"));
    titleRow->addWidget(modeSwitch);
    column->addLayout(titleRow);

    warningsBox = new QVBoxLayout;
    warningsBox->setSpacing(6);
    column->addLayout(warningsBox);

    table = new QTableView(content);
    model = new QStandardItemModel(this);
    table->setModel(model);
    delegate = new EstimateSheetDelegate(table);
    table->setItemDelegate(delegate);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setShowGrid(false);
    table->setFrameShape(QFrame::NoFrame);
    table->setProperty("sheet", true);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Qt's own cell editors stay off; a double click goes to activateCell through the connection
    // below.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setWordWrap(false);
    column->addWidget(table, 1);
    // Parented to the whole view rather than to the table, because the bar stands outside the
    // table's right edge and a child of the table would be cut off there. The parent also owns it.
    new SheetScroll(table, this);
    connect(table, &QTableView::clicked, this, &EstimateView::onTableClicked);

    buildRoomsTree(column);
    buildActionBar(column);
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table, &QTableView::customContextMenuRequested, this, &EstimateView::showRowMenu);
    connect(table, &QTableView::doubleClicked, this, &EstimateView::activateCell);

    // Shows the table or the rooms tree according to the segment's id, then applies the filter
    // again for the view now on screen.
    connect(modeSwitch, &Segmented::changed, this, [this](const QString& id) {
        table->setVisible(id == QLatin1String("lines"));
        if (roomsTree) roomsTree->setVisible(id == QLatin1String("rooms"));
        applyFilter();
    });
    connect(&workspace, &Workspace::documentChanged, this, &EstimateView::markDirty);
    connect(&Theme::instance(), &Theme::changed, this, &EstimateView::markDirty);
}

// A hidden page only remembers that it is out of date, and showEvent catches up later. Several
// changes made while it is hidden thus cost one rebuild.
void EstimateView::markDirty()
{
    dirty = true;
    if (isVisible()) rebuild();
}

// Maps a table row to its entry in rows: a group title uses its own row number, a position the
// index stored in its first cell. Returns null when either number is out of range. The pointer
// leads into the vector, so it must not be kept across a change of rows.
const desktop::EstimateRow* EstimateView::rowAt(int row) const
{
    if (row < 0 || row >= model->rowCount()) return nullptr;
    const QModelIndex first = model->index(row, 0);
    const int index = first.data(GroupRole).toBool() ? row : first.data(RowIndexRole).toInt();
    if (index < 0 || index >= static_cast<int>(rows.size())) return nullptr;
    return &rows[static_cast<std::size_t>(index)];
}

void EstimateView::rebuild()
{
    dirty = false;
    // Clearing the model removes its columns too, so until the rows are filled again updateCompact
    // returns at its column check.
    model->clear();
    while (QLayoutItem* item = warningsBox->takeAt(0)) {
        // takeAt hands over the layout item but not its widget, so both need deleting. The widget
        // goes through deleteLater because the rebuild may have been started from one of its own
        // signals.
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    desktop::Session& session = workspace.session;
    if (!session.projectOpen) return;
    const model::ProjectEstimate& estimate = session.estimate();
    const desktop::EstimateTotals totals = desktop::estimateTotals(estimate);
    title->setFullText(trq1("Смета — %1", QString::fromStdString(session.project.name)));
    showTotals(session, totals);
    buildWarnings(session, estimate);
    fillRows(session, estimate);
    fillRoomsTree();
    fillRoomFilter();
    // The filter runs last, once the rows, the rooms tree and the room list have been filled.
    applyFilter();
}

// Joins the VAT part, which is present even when the tax is 0, with the discount and the count of
// unpriced positions where these are not zero. With a discount of 50 and 3 unpriced positions the
// note ends in "скидка −50 · без цены: 3", the amount being formatted by the session.
QString estimateTotalsNote(const desktop::Session& session, const desktop::EstimateTotals& totals)
{
    const auto money = [&session](std::int64_t amount) { return QString::fromStdString(session.formatMoney(amount)); };
    QStringList parts;
    parts << (totals.vatIncluded ? trq1("в том числе НДС %1", money(totals.vat)) : trq1("НДС сверху %1", money(totals.vat)));
    // The minus sign is put in front of the formatted text, so the discount is expected as a
    // positive amount.
    if (totals.discount != 0) parts << trq1("скидка %1", QChar(0x2212) + money(totals.discount));
    if (totals.unpricedCount > 0) parts << trq1("без цены: %1", QString::number(totals.unpricedCount));
    return parts.join(QStringLiteral(" · "));
}

void EstimateView::showTotals(const desktop::Session& session, const desktop::EstimateTotals& totals)
{
    if (!stamp) return;
    const auto money = [&session](std::int64_t amount) { return QString::fromStdString(session.formatMoney(amount)); };
    std::vector<EstimateStamp::Cell> cells;
    // Lines not marked as shown get no cell, while a shown line with a zero amount keeps its cell
    // and displays a dash.
    for (const desktop::EstimateSummaryLine& line : desktop::estimateSummaryLines(totals))
        if (line.shown)
            cells.push_back({QString::fromStdString(line.label), line.amount == 0 ? QStringLiteral("—") : money(line.amount)});
    stamp->setContent(std::move(cells), trq("К оплате"), money(totals.total), estimateTotalsNote(session, totals));
}

// Brings columns, search field, stamp and swatches in line with the current width. Running it
// again at the same width changes nothing.
void EstimateView::updateCompact()
{
    if (!table || !model || model->columnCount() < 2) return;
    const Theme::Metrics& m = Theme::instance().metrics();
    const bool compact = width() < m.estimateWideWidth;
    // While the layout bar is hidden, the delegate shows its warning text under the position's
    // name instead.
    table->setColumnHidden(1, compact);
    if (roomsTree) {
        roomsTree->setColumnHidden(5, compact);
        roomsTree->setColumnHidden(6, compact);
    }
    if (search) {
        search->setFixedWidth((compact ? 5 : 8) * m.rowHeight);
        search->setPlaceholderText(compact ? trq("Поиск") : trq("Поиск: название или артикул"));
    }
    if (stamp) {
        const QWidget* footer = actionBar ? actionBar->parentWidget() : nullptr;
        // The stamp can go compact in a wide window too. A footer of 900 px with a 500 px action
        // bar and, say, a 16 px gap leaves 384, too little for a fullWidth of 420. Without a
        // footer the result is negative and the compact form is chosen.
        const int free = (footer ? footer->width() : 0) - m.spaceL - (actionBar ? actionBar->sizeHint().width() : 0);
        stamp->setCompact(compact || free < stamp->fullWidth());
    }
    const int w = compact ? kNarrowSwatchColumn : kSwatchColumn;
    // Swatches are rendered again only when the column switches between its two widths, so
    // dragging the window edge within one form stays cheap.
    if (w == thumbWidth) return;
    thumbWidth = w;
    if (delegate) delegate->thumbWidth = w;
    updateThumbnails();
}

// Works in two passes: the first finds the largest tile dimensions among the bought rows, the
// second draws each swatch at the one scale that fits them, so sizes can be compared by eye down
// the table.
void EstimateView::updateThumbnails()
{
    double longest = 0.0;
    double widest = 0.0;
    for (const desktop::EstimateRow& row : rows) {
        if (row.pack.bought <= 0) continue;
        longest = std::max(longest, row.tileLength);
        widest = std::max(widest, row.tileWidth);
    }
    const Theme::Metrics& m = Theme::instance().metrics();
    // The tighter limit wins. For a longest side of 1200 and a widest of 600, with a 96 px column
    // and, say, a 44 px height limit, 0.08 and 0.0733 give 0.0733: that tile becomes 88 by 44 px
    // and a 300 by 300 one 22 by 22. With no bought tile the scale stays 0 and nothing is divided.
    const double scale = longest > 0 && widest > 0 ? std::min(m.estimateThumb / widest, thumbWidth / longest) : 0.0;
    desktop::Session& session = workspace.session;
    const double ratio = devicePixelRatioF();
    for (int r = 0; r < model->rowCount(); ++r) {
        const desktop::EstimateRow* row = rowAt(r);
        if (!row || row->kind == 0 || row->pack.bought <= 0 || scale <= 0) continue;
        const model::Sku* sku = model::findSku(session.catalog, row->key);
        if (!sku) continue;
        // The lower bound keeps very narrow tiles visible, at the price of drawing them larger
        // than the common scale.
        const QSize size(std::max(m.spaceS, static_cast<int>(std::lround(scale * sku->size[0]))),
                         std::max(m.spaceS, static_cast<int>(std::lround(scale * sku->size[1]))));
        QStandardItem* item = model->item(r, 0);
        item->setData(tileThumb(session, *sku, size, ratio), ThumbRole);
        item->setData(QString::fromStdString(desktop::tileSizeText(*sku)), SizeTextRole);
    }
}

void EstimateView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateCompact();
}

void EstimateView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Makes up for the rebuild that markDirty put off while the page was hidden.
    if (dirty) rebuild();
}

}  // namespace qor::ui
