/*
 * Builds a popup that lists the catalogue's tiles and narrows them as text is typed. The
 * constructor prepares the texts of each tile once; after that fill() only has the Model choose
 * which row indices to show, and queues loadVisibleIcons() to draw swatches for the rows in view.
 * Scrolling calls the same loader, so a swatch is made only when its row comes near the viewport.
 * A click or an activation emits picked() with the tile's id and closes the popup, which then
 * deletes itself. Inspector::openTilePicker() closes an earlier popup, then places a new one by
 * its anchor and forwards the choice.
 */
#include "ui/properties/tile_picker.h"

#include <array>
#include <charconv>
#include <string_view>

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QAbstractListModel>
#include <QListView>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "base/number_format.h"
#include "desktop/present/fuzzy_search.h"
#include "desktop/session/session.h"
#include "model/catalog.h"
#include "ui/kit/icons.h"
#include "ui/kit/typed_text.h"
#include "ui/properties/property_panel.h"
#include "ui/thumbs/tile_swatch.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

constexpr int kSwatch = 40;
// Model role that is true until setIcon() has run for the row. A null icon counts as loaded too,
// so a row whose tile is not found is not tried again.
constexpr int kUnloaded = Qt::UserRole + 1;

// A size in the general format with six significant digits: 600, 598.5.
std::string sizeText(double mm)
{
    std::array<char, 32> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), mm, std::chars_format::general, 6);
    // to_chars writes no terminating zero, so the text ends at res.ptr; six digits with sign,
    // point and exponent fit easily in 32 characters.
    return std::string(buf.data(), res.ptr);
}

// What a search is scored against: name, factory, collection, id and the size written both ways.
std::string searchText(const model::Sku& sku)
{
    // A tile of 600 by 598.5 adds "600x598.5 600×598.5", so a query may use the letter or the
    // multiplication sign.
    const std::string a = sizeText(sku.size[0]), b = sizeText(sku.size[1]);
    return sku.name + " " + sku.manufacturer + " " + sku.collection + " " + sku.id + " " + a + "x" + b + " " + a +
           "×" + b;
}

// Returns null for a key the table lacks, which lets callers leave that fact out rather than show
// a raw catalogue word.
const char* lookup(std::string_view key, std::initializer_list<std::pair<std::string_view, const char*>> table)
{
    for (const auto& [k, text] : table)
        if (k == key) return text;
    return nullptr;
}

QString priceText(desktop::Session& session, const model::Sku& sku)
{
    const bool own = session.ownPrice(sku.id).has_value();
    QString text;
    // A square metre price below 1 counts as absent: with perM2 0.4 and perPiece 250 the piece
    // price is shown. Without either price the function returns early, so the mark for an own
    // price never follows the "no price" text.
    if (sku.price.perM2 >= 1) text = trq1("%1/м²", QString::fromStdString(session.formatMoney(sku.price.perM2)));
    else if (sku.price.perPiece > 0) text = trq1("%1/шт", QString::fromStdString(session.formatMoney(sku.price.perPiece)));
    else return trq("цена не указана");
    return own ? text + trq(" (своя)") : text;
}

}  // namespace

/// The rows a search keeps, by their place among all rows, with the swatches made so far.
class TilePicker::Model : public QAbstractListModel {
public:
    // Only a reference to the picker's rows is kept, so the picker may fill them after making the
    // model. Any later change to them needs a refill(), since shown holds indices into that
    // vector.
    Model(const std::vector<Row>& rows, QObject* parent) : QAbstractListModel(parent), all(rows) {}

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : static_cast<int>(shown.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= static_cast<int>(shown.size())) return {};
        const Row& row = all[shown[static_cast<std::size_t>(index.row())]];
        switch (role) {
        case Qt::DisplayRole: return row.text;
        case Qt::ToolTipRole:
        case Qt::UserRole: return row.id;
        case Qt::DecorationRole: {
            // Icons are keyed by the place in the filtered list, not by the tile, which is why
            // refill() must clear them: row 0 may be another tile after the next key.
            const auto icon = icons.constFind(index.row());
            return icon == icons.constEnd() ? placeholder : *icon;
        }
        case kUnloaded: return !icons.contains(index.row());
        default: return {};
        }
    }
    /// Keeps the rows the query finds; swatches start again.
    void refill(const desktop::FuzzyQuery& query, const QIcon& blank)
    {
        // The reset brackets the change of shown, so the view drops its old indices and never
        // reads rows that are half replaced.
        beginResetModel();
        shown.clear();
        icons.clear();
        placeholder = blank;
        for (std::size_t i = 0; i < all.size(); ++i)
            if (desktop::fuzzyMatches(query, all[i].search)) shown.push_back(i);
        endResetModel();
    }
    void setIcon(int row, const QIcon& icon)
    {
        // The icon is stored before the signal, because the view answers dataChanged by reading
        // the row again.
        icons.insert(row, icon);
        Q_EMIT dataChanged(index(row), index(row), {Qt::DecorationRole, kUnloaded});
    }

private:
    const std::vector<Row>& all;
    std::vector<std::size_t> shown;
    QHash<int, QIcon> icons;
    QIcon placeholder;
};

QString tileFacts(desktop::Session& session, const model::Sku& sku)
{
    QStringList parts;
    parts << trq2("%1×%2 мм", QString::fromStdString(formatDecimal(sku.size[0], 0)),
                  QString::fromStdString(formatDecimal(sku.size[1], 0)));
    // A material or finish outside its table adds nothing, and the line simply gets shorter.
    if (const char* body = lookup(sku.material, {{"ceramic", "керамика"}, {"porcelain", "керамогранит"},
                                                 {"clinker", "клинкер"}, {"stone", "камень"}, {"glass", "стекло"},
                                                 {"mosaic", "мозаика"}}))
        parts << trq(body);
    if (const char* surface = lookup(sku.finish, {{"matte", "матовая"}, {"polished", "полированная"},
                                                  {"lappato", "лаппато"}, {"structured", "структурная"},
                                                  {"satin", "сатинированная"}}))
        parts << trq(surface);
    if (sku.rectified) parts << trq("ректификат");
    parts << priceText(session, sku);
    return parts.join(QStringLiteral(" · "));
}

TilePicker::TilePicker(Workspace* ws, QWidget* parent) : QFrame(parent, Qt::Popup), workspace(ws)
{
    setObjectName(QStringLiteral("Palette"));
    setAttribute(Qt::WA_StyledBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    search = new QLineEdit(this);
    search->setPlaceholderText(trq("Поиск плитки: название, фабрика, формат"));
    search->addAction(icon(QStringLiteral("search")), QLineEdit::LeadingPosition);
    search->installEventFilter(this);
    joinTypedText(search, {});  // the filter follows every key
    list = new QListView(this);
    // rows is still empty here; the model sees the tiles only when the first fill() at the end of
    // the constructor scans them.
    model = new Model(rows, this);
    list->setModel(model);
    list->setIconSize(QSize(kSwatch, kSwatch));
    // Equal row heights also let loadVisibleIcons() take the height of row 0 for the whole list.
    list->setUniformItemSizes(true);
    list->setProperty("plain", true);
    layout->addWidget(search);
    layout->addWidget(list);
    resize(380, 420);
    connect(search, &QLineEdit::textChanged, this, &TilePicker::fill);
    auto pick = [this](const QModelIndex& index) {
        Q_EMIT picked(index.data(Qt::UserRole).toString());
        close();
    };
    connect(list, &QListView::clicked, this, pick);
    connect(list, &QListView::activated, this, pick);
    connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this, &TilePicker::loadVisibleIcons);
    // The texts are made once: every keystroke only filters them.
    desktop::Session& session = workspace->session;
    for (const auto& [id, sku] : session.catalog.skus)
        if (sku.kind == "tile")
            rows.push_back({QString::fromStdString(id),
                            QString::fromStdString(sku.name) + QLatin1Char('\n') + tileFacts(session, sku),
                            desktop::fuzzyText(searchText(sku))});
    fill(QString());
}

void TilePicker::fill(const QString& text)
{
    const double ratio = devicePixelRatioF();
    // The placeholder is sized in device pixels and then tagged with the ratio: at 1.5 it has 60
    // pixels a side but still takes 40 units, so text does not shift when the swatch arrives.
    QPixmap blank(qRound(kSwatch * ratio), qRound(kSwatch * ratio));
    blank.fill(Qt::transparent);
    blank.setDevicePixelRatio(ratio);
    model->refill(desktop::fuzzyQuery(text.toStdString()), QIcon(blank));
    // The first match becomes current, so Enter picks it without an arrow key.
    if (model->rowCount(QModelIndex()) > 0) list->setCurrentIndex(model->index(0));
    // Waits for the event loop so that the view can lay out the new rows before their positions
    // are asked for. With this as context, the call is dropped if the picker is gone by then.
    QTimer::singleShot(0, this, &TilePicker::loadVisibleIcons);
}

void TilePicker::loadVisibleIcons()
{
    const int count = model->rowCount(QModelIndex());
    if (count == 0) return;
    const QModelIndex top = list->indexAt(QPoint(1, 1));
    const int first = top.isValid() ? top.row() : 0;
    const int rowHeight = std::max(1, list->sizeHintForRow(0));
    // The division rounds down and one row is added for a partly visible one: a viewport of 300
    // with rows of 46 gives 300 / 46 + 1 = 7, so rows first to first + 7, cut at the end of the
    // list. The minimum height of 1 above prevents a division by zero.
    const int last = std::min(count - 1, first + list->viewport()->height() / rowHeight + 1);
    desktop::Session& session = workspace->session;
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model->index(row);
        if (!index.data(kUnloaded).toBool()) continue;
        const model::Sku* sku = model::findSku(session.catalog, index.data(Qt::UserRole).toString().toStdString());
        // An icon is set even when the tile is not found, which marks the row as done.
        model->setIcon(row, sku ? QIcon(tileSwatch(&session, *sku, kSwatch, devicePixelRatioF(), true)) : QIcon());
    }
}

bool TilePicker::eventFilter(QObject* watched, QEvent* event)
{
    // The search field keeps the focus; the keys that move or pick in a list go on to the list.
    if (watched == search && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        for (int passed : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Return, Qt::Key_Enter})
            if (key == passed) {
                // Return reaches the list as an activation of its current row. Returning true then
                // keeps the key from the line edit, while keys such as Home and End stay with the
                // text.
                QCoreApplication::sendEvent(list, event);
                return true;
            }
    }
    return QFrame::eventFilter(watched, event);
}

void Inspector::openTilePicker(QWidget* anchor, std::function<void(const std::string&)> onPick)
{
    if (tilePicker) tilePicker->close();
    auto* picker = new TilePicker(workspace, this);
    tilePicker = picker;
    connect(picker, &TilePicker::picked, this, [onPick = std::move(onPick)](const QString& id) { onPick(id.toStdString()); });
    // Aligns the right edges of popup and anchor, 4 units below it.
    QPoint at = anchor->mapToGlobal(QPoint(anchor->width() - picker->width(), anchor->height() + 4));
    if (const QScreen* screen = QGuiApplication::screenAt(at)) {
        const QRect area = screen->availableGeometry();
        // On a screen whose right is 1919, a popup 380 wide at x 1600 would reach 1980, so it
        // moves to 1539. A point on no screen is left as it is.
        if (area.right() < at.x() + picker->width()) at.setX(area.right() - picker->width());
        if (area.bottom() < at.y() + picker->height()) at.setY(area.bottom() - picker->height());
    }
    picker->move(at);
    picker->show();
    picker->search->setFocus();
}

}  // namespace qor::ui
