// The rooms presentation of the estimate page: built once, hidden, and refilled from the estimate's
// per-room breakdown on every refresh; the search and the room filter only hide rows.
#include <QBoxLayout>
#include <QPainter>
#include <QTreeWidget>

#include "desktop/session/session.h"
#include "model/catalog.h"
#include "ui/kit/theme.h"
#include "ui/thumbs/tile_swatch.h"
#include "ui/tr_qt.h"
#include "ui/views/estimate_rooms.h"
#include "ui/views/estimate_sheet.h"
#include "ui/views/estimate_view.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

// Builds the rooms tree once and refills it from the session's estimate, one top-level item per
// room, with faces below it and laid areas below those. Cell texts and swatch pixmaps are stored
// on the items for RoomSheetDelegate to draw, and the room id sits in the user role of column 0
// for the filter to compare. A refill destroys the items together with their hidden flags, so
// filterRoomsTree has to run again after fillRoomsTree. Swatches are shared through a cache that
// lives for a single fill.
constexpr int kThumb = EstimateView::ThumbRole;
constexpr int kTreeSwatch = 14;

QString money(const desktop::Session& session, std::int64_t amount)
{
    return QString::fromStdString(session.formatMoney(amount));
}

// Adds up the usages of a face: 12 and 5 whole tiles give 17, and a face without usages gives 0,
// which countText turns into a dash.
int wholeOf(const model::FaceTally& face)
{
    int whole = 0;
    for (const model::SlotUsage& usage : face.usage) whole += usage.whole;
    return whole;
}

}  // namespace

QString countText(int count) { return count == 0 ? QStringLiteral("—") : QString::number(count); }

// Only "floor" and keys starting with "wall:" are told apart; any other key raises one shared
// flag, so three boxes add the same words once. A floor, four walls and a box give "пол, 4 стены,
// короба, откосы"; a room without faces gives an empty string.
QString roomFacesSummary(const model::RoomTally& room)
{
    bool floor = false;
    bool other = false;
    int walls = 0;
    for (const model::FaceTally& face : room.faces) {
        if (face.key == "floor")
            floor = true;
        else if (face.key.rfind("wall:", 0) == 0)
            ++walls;
        else
            other = true;
    }
    QStringList parts;
    if (floor) parts << trq("пол");
    if (walls > 0)
        parts << trq2("%1 %2", QString::number(walls), walls == 1 ? trq("стена") : walls < 5 ? trq("стены") : trq("стен"));
    if (other) parts << trq("короба, откосы");
    return parts.join(QStringLiteral(", "));
}

// The size is logical and the pixmap is made in device pixels: 10 at ratio 1.5 is 15 px wide. The
// length check turns away forms that QColor would accept, such as "#abc" or "red", and these get
// the fallback colour.
QPixmap colourSwatch(const std::string& colour, int size, double ratio)
{
    const Theme::Palette& pal = Theme::instance().palette();
    const int side = static_cast<int>(std::lround(size * ratio));
    QPixmap pixmap(side, side);
    pixmap.setDevicePixelRatio(ratio);
    const QColor named = QColor::fromString(QString::fromStdString(colour));
    pixmap.fill(colour.size() == 7 && named.isValid() ? named : pal.wallLine);
    QPainter p(&pixmap);
    p.setPen(QPen(pal.lineInk, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // The half-pixel inset keeps the one-pixel pen inside the pixmap: for size 10 its centre runs
    // from 0.5 to 9.5, so the border covers 0 to 10.
    p.drawRect(QRectF(0.5, 0.5, size - 1, size - 1));
    return pixmap;
}

// The key carries the kind as well as the id, so one article can have both a tile picture and a
// colour square. Nothing is dropped from the cache; a changed colour or screen ratio shows up
// because the next fill starts with an empty one.
QPixmap cachedSwatch(SwatchCache& cache, const model::Sku& sku, bool tile)
{
    const std::string key = sku.id + (tile ? "/f" : "/c");
    if (auto it = cache.pixmaps.find(key); it != cache.pixmaps.end()) return it->second;
    const QPixmap made = tile ? tileThumb(cache.session, sku, QSize(kTreeSwatch, kTreeSwatch), cache.ratio)
                              : colourSwatch(sku.color, kTreeSwatch - 4, cache.ratio);
    return cache.pixmaps.emplace(key, made).first->second;
}

void setTileCell(QTreeWidgetItem* item, const std::string& skuId, const desktop::Session& session, SwatchCache& cache)
{
    const model::Sku* sku = model::findSku(session.catalog, skuId);
    const QString text = QString::fromStdString(sku ? sku->name : skuId);
    item->setText(1, text);
    item->setToolTip(1, text);
    if (sku) item->setData(1, kThumb, cachedSwatch(cache, *sku, true));
}

// Column 1 has two uses: a face whose base is not tile states its other finish and area there, and
// a tiled face with a single usage names its article there. In the remaining cases the articles go
// to child rows.
void addSurfaceItem(QTreeWidgetItem* room, const model::FaceTally& face, const desktop::Session& session,
                    SwatchCache& cache)
{
    auto* item = new QTreeWidgetItem(room);
    item->setText(0, QString::fromStdString(face.name));
    if (face.base != "tile")
        item->setText(1, face.base == "paint" ? trq1("Покраска %1 м²", decimalQ(face.otherM2, 2))
                                              : trq1("Без отделки %1 м²", decimalQ(face.otherM2, 2)));
    item->setText(2, decimalQ(face.laidM2, 2));
    item->setText(3, countText(wholeOf(face)));
    item->setText(4, countText(face.cuts));
    item->setText(5, countText(face.holes));
    // No grout id leaves the cell empty, while an id absent from the catalogue is shown as it is,
    // without a swatch.
    if (!face.groutSku.empty()) {
        if (const model::Sku* grout = model::findSku(session.catalog, face.groutSku)) {
            item->setText(6, QString::fromStdString(grout->name));
            item->setData(6, kThumb, cachedSwatch(cache, *grout, false));
            item->setToolTip(6, trq1("Затирка из карточки плитки или правил салона: %1", QString::fromStdString(grout->name)));
        } else {
            item->setText(6, QString::fromStdString(face.groutSku));
        }
    }
    item->setText(7, money(session, face.tileShare));
    // One usage on a tiled face needs no child row, since the face's own figures already describe
    // it. A painted face with one tiled area does get a child, because column 1 is taken by the
    // paint text.
    if (face.base == "tile" && face.usage.size() == 1) {
        setTileCell(item, face.usage.front().sku, session, cache);
        return;
    }
    for (const model::SlotUsage& usage : face.usage) {
        auto* area = new QTreeWidgetItem(item);
        area->setText(0, usage.label.empty() ? trq("основная раскладка") : QString::fromStdString(usage.label));
        setTileCell(area, usage.sku, session, cache);
        area->setText(2, decimalQ(usage.m2, 2));
        area->setText(3, countText(usage.whole));
        area->setText(4, countText(usage.cut));
        area->setText(7, money(session, usage.share));
    }
    // Faces are opened here because a click toggles only rooms; a folded face could not be opened
    // by the user.
    item->setExpanded(true);
}

// Sets every flag both ways, so the same call also brings rows back. The query must come
// lower-cased, as only the cell texts are lowered here. A match on the room's name shows all its
// faces, and a room stays visible even when none of its faces match.
void filterRoomsTree(QTreeWidget* tree, const QString& roomId, const QString& query)
{
    const auto has = [&query](const QTreeWidgetItem* item, int column) {
        return item->text(column).toLower().contains(query);
    };
    for (int r = 0; r < tree->topLevelItemCount(); ++r) {
        QTreeWidgetItem* room = tree->topLevelItem(r);
        room->setHidden(!roomId.isEmpty() && room->data(0, Qt::UserRole).toString() != roomId);
        const bool roomMatch = query.isEmpty() || has(room, 0);
        for (int f = 0; f < room->childCount(); ++f) {
            QTreeWidgetItem* face = room->child(f);
            bool shown = roomMatch || has(face, 0) || has(face, 1);
            // An article found in one area keeps the whole face; area rows are not hidden one by
            // one.
            for (int a = 0; !shown && a < face->childCount(); ++a) shown = has(face->child(a), 1);
            face->setHidden(!shown);
        }
    }
}

void EstimateView::buildRoomsTree(QBoxLayout* column)
{
    roomsTree = new QTreeWidget(this);
    roomsTree->setColumnCount(8);
    auto* header = new SheetHeader(roomsTree);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    roomsTree->setHeader(header);
    roomsTree->setHeaderLabels({trq("Поверхность"), trq("Плитка"), trq("м²"), trq("Целых"), trq("Подрезок"),
                                trq("Отверстий"), trq("Затирка"), trq("Плитка, ₽")});
    // The view does not take ownership of a delegate; the tree frees this one as its parent.
    roomsTree->setItemDelegate(new RoomSheetDelegate(roomsTree));
    roomsTree->setProperty("sheet", true);
    roomsTree->setFrameShape(QFrame::NoFrame);
    roomsTree->setRootIsDecorated(false);
    roomsTree->setIndentation(0);
    // Built-in expanding is off, so the click handler below is the only way for the user to fold a
    // room and a double click does not toggle it through the view as well.
    roomsTree->setItemsExpandable(false);
    roomsTree->setExpandsOnDoubleClick(false);
    roomsTree->setSelectionMode(QAbstractItemView::NoSelection);
    roomsTree->setFocusPolicy(Qt::NoFocus);
    roomsTree->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    roomsTree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    roomsTree->hide();
    column->addWidget(roomsTree, 1);
    new SheetScroll(roomsTree, this);
    connect(roomsTree, &QTreeWidget::itemClicked, this, [](QTreeWidgetItem* item) {
        if (!item->parent()) item->setExpanded(!item->isExpanded());
    });
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(Theme::instance().metrics().rowHeight);
    for (int c = 0; c < 8; ++c) header->setSectionResizeMode(c, c < 2 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
}

void EstimateView::fillRoomsTree()
{
    roomsTree->clear();
    desktop::Session& session = workspace.session;
    if (!session.projectOpen) return;
    const model::ProjectEstimate& estimate = session.estimate();
    SwatchCache cache{session, devicePixelRatioF(), {}};
    for (const model::RoomTally& tally : estimate.rooms) {
        auto* room = new QTreeWidgetItem(roomsTree);
        room->setText(0, QString::fromStdString(tally.roomName));
        room->setData(0, Qt::UserRole, QString::fromStdString(tally.roomId));
        room->setToolTip(0, trq("Свернуть или развернуть помещение"));
        room->setText(1, roomFacesSummary(tally));
        room->setText(2, decimalQ(tally.laidM2, 2));
        int whole = 0;
        // Whole tiles are summed from the faces, while area, cuts, holes and cost are read from
        // the room's tally.
        for (const model::FaceTally& face : tally.faces) whole += wholeOf(face);
        room->setText(3, countText(whole));
        room->setText(4, countText(tally.cuts));
        room->setText(5, countText(tally.holes));
        room->setText(7, money(session, tally.tileShare));
        for (const model::FaceTally& face : tally.faces) addSurfaceItem(room, face, session, cache);
        // One or two rooms start open, three or more start folded. This is decided anew at each
        // fill, so folding done by hand is not kept.
        room->setExpanded(estimate.rooms.size() < 3);
    }
}

}  // namespace qor::ui
