// The pattern editor's tile column: a search field and the tiles in titled groups (this face, the
// project, the catalogue by collection) with colour swatches, pictures loaded as rows come into
// view, dragging onto the canvas and a double click that adds the tile beside the others.

#include <utility>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QVBoxLayout>

#include "desktop/interact/selection.h"
#include "desktop/present/tile_groups.h"
#include "desktop/present/tile_index.h"
#include "desktop/session/session.h"
#include "model/catalog.h"
#include "ui/drag_formats.h"
#include "ui/editors/pattern_canvas.h"
#include "ui/editors/pattern_editor.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/theme.h"
#include "ui/kit/typed_text.h"
#include "ui/thumbs/lazy_thumbs.h"
#include "ui/thumbs/tile_images.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

// Tile rows carry both roles. Group headers set neither, so reading an id from a header gives an
// empty string.
constexpr int kSkuRole = Qt::UserRole;
constexpr int kHasPictureRole = Qt::UserRole + 1;
constexpr int kSwatch = 36;

/// The list of tiles; a drag carries the first item's SKU id.
class TileList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    // Qt calls this when a drag starts, and the caller takes ownership of the returned object. The
    // id travels as UTF-8 bytes under `kSkuMime`, so whatever accepts the drop must decode it the
    // same way.
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override
    {
        auto* data = new QMimeData;
        if (!items.isEmpty())
            data->setData(kSkuMime, items.first()->data(kSkuRole).toString().toUtf8());
        return data;
    }
};

QPixmap swatch(const model::Sku& sku)
{
    QPixmap pixmap(kSwatch, kSwatch);
    // Only a text of seven characters, the length of "#A0B1C2", is taken as a colour; anything
    // else gets the theme's tile fill.
    pixmap.fill(sku.color.size() == 7 ? QColor(QString::fromStdString(sku.color)) : Theme::instance().palette().tileFill);
    return pixmap;
}

// Makes a row of two lines: the name, then the size and the id. The item belongs to no list yet,
// so the caller must add it to one, which then owns it.
QListWidgetItem* tileItem(const model::Sku& sku)
{
    auto* item = new QListWidgetItem(QIcon(swatch(sku)), QString::fromStdString(sku.name) + QLatin1Char('\n') +
                                                             patternLengthText(sku.size[0]) + QStringLiteral("×") +
                                                             patternLengthText(sku.size[1]) + QStringLiteral(" · ") +
                                                             QString::fromStdString(sku.id));
    item->setData(kSkuRole, QString::fromStdString(sku.id));
    // Tells the picture loader which rows are worth a visit; a tile without faces keeps its colour
    // swatch.
    item->setData(kHasPictureRole, !sku.faces.empty());
    return item;
}

}  // namespace

QWidget* PatternEditor::buildTiles()
{
    const Theme::Metrics& m = Theme::instance().metrics();
    auto* column = new QWidget(this);
    column->setFixedWidth(280);
    auto* box = new QVBoxLayout(column);
    box->setContentsMargins(m.spaceL, m.spaceL, m.spaceL, m.spaceL);
    box->setSpacing(m.spaceS);
    box->addWidget(captionLabel(trq("ПЛИТКИ"), column));
    search = new QLineEdit(column);
    search->setPlaceholderText(trq("Название, артикул, размер"));
    search->setClearButtonEnabled(true);
    joinTypedText(search, {});  // the filter follows every key
    box->addWidget(search);
    tileList = new TileList(column);
    tileList->setDragEnabled(true);
    tileList->setIconSize(QSize(kSwatch, kSwatch));
    tileList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tileList->setTextElideMode(Qt::ElideRight);
    tileList->setToolTip(trq("Перетащите плитку на холст или дважды щёлкните — встанет справа на шов"));
    box->addWidget(tileList, 1);
    connect(search, &QLineEdit::textChanged, this, &PatternEditor::fillTiles);
    // Rows keep ids and not pointers, so the tile is looked up in the catalogue as it is at the
    // time of the click. An id that is not found adds nothing.
    connect(tileList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        const std::string id = item->data(kSkuRole).toString().toStdString();
        if (const model::Sku* sku = model::findSku(workspace.session.catalog, id)) canvas->addTile(*sku);
    });
    // Replaces a row's swatch with its picture. The row, the tile, its faces and the image are
    // each checked, and if one is missing the swatch simply stays.
    thumbs = new LazyThumbs(tileList, kHasPictureRole, [this](const QModelIndex& index) {
        QListWidgetItem* item = tileList->item(index.row());
        const model::Sku* sku = item ? model::findSku(workspace.session.catalog, item->data(kSkuRole).toString().toStdString())
                                     : nullptr;
        if (!sku || sku->faces.empty()) return;
        const QImage image = tileImage(workspace.session, sku->faces.front().albedo, kSwatch);
        if (image.isNull()) return;
        item->setIcon(QIcon(QPixmap::fromImage(
            image.scaled(kSwatch, kSwatch, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation))));
    });
    // Filling comes last because `fillTiles` uses both `tileList` and `thumbs` without checking
    // them.
    fillTiles(QString());
    return column;
}

// Rebuilds the whole list, for a changed filter and also for a changed selection in the main
// window, so the scroll position and the selected row are not kept.
void PatternEditor::fillTiles(const QString& text)
{
    tileList->clear();
    desktop::Session& session = workspace.session;
    std::string roomId, key;
    // Without a selected face `room` is null, and the grouping gets no face to start from.
    const model::Room* room = workspace.selection.surfaceKey(roomId, key) ? std::as_const(session.project).findRoomByKey(roomId) : nullptr;
    // Holding the shared pointer in a local keeps the index alive while `tileGroups` works with
    // the raw pointer.
    const std::shared_ptr<const desktop::TileIndex> index = workspace.tileIndex();
    // With no project open a null goes in instead of the session's project object. The filter is
    // trimmed, so " 600 " finds the same as "600".
    const std::vector<desktop::TileGroup> groups =
        desktop::tileGroups(session.catalog, session.projectOpen ? &session.project : nullptr, room, key,
                            text.trimmed().toStdString(), 400, index.get());
    QFont headerFont = tileList->font();
    headerFont.setWeight(QFont::DemiBold);
    for (const desktop::TileGroup& group : groups) {
        auto* header = new QListWidgetItem(QString::fromStdString(group.title));
        // Without flags a header can be neither selected nor dragged, so a drag cannot begin from
        // a title.
        header->setFlags(Qt::NoItemFlags);
        header->setFont(headerFont);
        header->setForeground(Theme::instance().palette().muted);
        tileList->addItem(header);
        for (const std::string& id : group.skus) tileList->addItem(tileItem(*model::findSku(session.catalog, id)));
    }
    // Clearing the list threw away the pictures already loaded, so the new rows have to be scanned
    // once they are in place.
    thumbs->scheduleScan();
}

}  // namespace qor::ui
