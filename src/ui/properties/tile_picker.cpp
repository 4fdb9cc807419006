#include "ui/properties/tile_picker.h"

#include <array>
#include <charconv>
#include <string_view>

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "base/number_format.h"
#include "desktop/present/fuzzy_search.h"
#include "desktop/session/session.h"
#include "model/catalog.h"
#include "ui/kit/icons.h"
#include "ui/properties/property_panel.h"
#include "ui/thumbs/tile_swatch.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

constexpr int kSwatch = 40;
constexpr int kUnloaded = Qt::UserRole + 1;

// A size in the general format with six significant digits: 600, 598.5.
std::string sizeText(double mm)
{
    std::array<char, 32> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), mm, std::chars_format::general, 6);
    return std::string(buf.data(), res.ptr);
}

// What a search is scored against: name, factory, collection, id and the size written both ways.
std::string searchText(const model::Sku& sku)
{
    const std::string a = sizeText(sku.size[0]), b = sizeText(sku.size[1]);
    return sku.name + " " + sku.manufacturer + " " + sku.collection + " " + sku.id + " " + a + "x" + b + " " + a +
           "×" + b;
}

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
    if (sku.price.perM2 >= 1) text = trq1("%1/м²", QString::fromStdString(session.formatMoney(sku.price.perM2)));
    else if (sku.price.perPiece > 0) text = trq1("%1/шт", QString::fromStdString(session.formatMoney(sku.price.perPiece)));
    else return trq("цена не указана");
    return own ? text + trq(" (своя)") : text;
}

}  // namespace

QString tileFacts(desktop::Session& session, const model::Sku& sku)
{
    QStringList parts;
    parts << trq2("%1×%2 мм", QString::fromStdString(formatDecimal(sku.size[0], 0)),
                  QString::fromStdString(formatDecimal(sku.size[1], 0)));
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
    list = new QListWidget(this);
    list->setIconSize(QSize(kSwatch, kSwatch));
    list->setUniformItemSizes(true);
    list->setProperty("plain", true);
    layout->addWidget(search);
    layout->addWidget(list);
    resize(380, 420);
    connect(search, &QLineEdit::textChanged, this, &TilePicker::fill);
    auto pick = [this](QListWidgetItem* item) {
        Q_EMIT picked(item->data(Qt::UserRole).toString());
        close();
    };
    connect(list, &QListWidget::itemClicked, this, pick);
    connect(list, &QListWidget::itemActivated, this, pick);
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
    list->clear();
    const double ratio = devicePixelRatioF();
    QPixmap blank(qRound(kSwatch * ratio), qRound(kSwatch * ratio));
    blank.fill(Qt::transparent);
    blank.setDevicePixelRatio(ratio);
    const QIcon placeholder(blank);
    const desktop::FuzzyQuery query = desktop::fuzzyQuery(text.toStdString());
    for (const Row& row : rows) {
        if (!query.words.empty() && desktop::fuzzyScore(query, row.search) < 0) continue;
        auto* item = new QListWidgetItem(placeholder, row.text);
        item->setToolTip(row.id);
        item->setData(Qt::UserRole, row.id);
        item->setData(kUnloaded, true);
        list->addItem(item);
    }
    if (list->count() > 0) list->setCurrentRow(0);
    QTimer::singleShot(0, this, &TilePicker::loadVisibleIcons);
}

void TilePicker::loadVisibleIcons()
{
    if (list->count() == 0) return;
    QListWidgetItem* top = list->itemAt(1, 1);
    const int first = top ? list->row(top) : 0;
    const int rowHeight = std::max(1, list->sizeHintForRow(0));
    const int last = std::min(list->count() - 1, first + list->viewport()->height() / rowHeight + 1);
    desktop::Session& session = workspace->session;
    for (int row = first; row <= last; ++row) {
        QListWidgetItem* item = list->item(row);
        if (!item->data(kUnloaded).toBool()) continue;
        item->setData(kUnloaded, false);
        if (const model::Sku* sku = model::findSku(session.catalog, item->data(Qt::UserRole).toString().toStdString()))
            item->setIcon(QIcon(tileSwatch(&session, *sku, kSwatch, devicePixelRatioF(), true)));
    }
}

bool TilePicker::eventFilter(QObject* watched, QEvent* event)
{
    // The search field keeps the focus; the keys that move or pick in a list go on to the list.
    if (watched == search && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        for (int passed : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Return, Qt::Key_Enter})
            if (key == passed) {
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
    QPoint at = anchor->mapToGlobal(QPoint(anchor->width() - picker->width(), anchor->height() + 4));
    if (const QScreen* screen = QGuiApplication::screenAt(at)) {
        const QRect area = screen->availableGeometry();
        if (area.right() < at.x() + picker->width()) at.setX(area.right() - picker->width());
        if (area.bottom() < at.y() + picker->height()) at.setY(area.bottom() - picker->height());
    }
    picker->move(at);
    picker->show();
    picker->search->setFocus();
}

}  // namespace qor::ui
