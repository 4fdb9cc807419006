// Painting and sizing of the catalogue list's rows, and the hit test of the size chips.

#include "ui/catalog/catalog_delegate.h"

#include <algorithm>
#include <cmath>

#include <QAbstractItemView>
#include <QEvent>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

#include "ui/catalog/catalog_model.h"
#include "ui/kit/icons.h"
#include "ui/kit/pixel_lines.h"
#include "ui/kit/text_helpers.h"
#include "ui/kit/theme.h"
#include "ui/tr_qt.h"

namespace qor::ui {

namespace {

// The delegate's fonts and line heights, made once per theme: every size question of every row
// needs them, and making fonts and their metrics costs more than the layout itself.
struct Fonts {
    QFont name, badge, small;
    // QFontMetrics has no default constructor, so it starts from a default font until fonts()
    // fills in the real metrics.
    QFontMetrics smallMetrics{QFont()};
    int nameLine = 0, smallLine = 0;
    /// Chip text widths: a list holds a few dozen size texts, measured once each.
    mutable QHash<QString, int> chipWidths;
};

// Rebuilds the cached set lazily: a theme change only marks it stale, and the next call remakes
// it. The returned reference is to the same object every time, so its contents change under a
// caller that keeps it across a theme change.
const Fonts& fonts()
{
    static Fonts cached;
    static bool stale = true;
    // Being static, the connection is made on the first call only and is not repeated for later
    // rows. The lambda touches nothing but the static flag, so it needs no owner object.
    static const QMetaObject::Connection watch =
        QObject::connect(&Theme::instance(), &Theme::changed, [] { stale = true; });
    if (stale) {
        const Theme& theme = Theme::instance();
        cached.name = theme.font(13, 500);
        cached.badge = theme.font(12, 500);
        cached.small = theme.numberFont(12, 400);
        cached.smallMetrics = QFontMetrics(cached.small);
        cached.nameLine = QFontMetrics(cached.name).height();
        cached.smallLine = cached.smallMetrics.height();
        // The widths were measured with the previous small font, so keeping them would size and
        // wrap the chips wrongly after a theme change.
        cached.chipWidths.clear();
        stale = false;
    }
    return cached;
}

QFont nameFont() { return fonts().name; }
QFont badgeFont() { return fonts().badge; }
QFont smallFont() { return fonts().small; }
int nameLine() { return fonts().nameLine; }
int smallLine() { return fonts().smallLine; }
QString kindOf(const QModelIndex& index) { return index.data(KindRole).toString(); }
QPixmap pictureOf(const QModelIndex& index) { return index.data(Qt::DecorationRole).value<QPixmap>(); }

// The name of a recent tile on a band over the bottom of its thumbnail, in the small font and
// elided to the band, as the other cards name theirs under the picture.
void paintRecentName(QPainter* p, const QRectF& rect, const QString& name)
{
    if (name.isEmpty()) return;
    const Theme::Palette& c = Theme::instance().palette();
    // The band is one small text line plus 4 px, but never taller than the thumbnail, so the strip
    // cannot start above the picture.
    const double band = std::min(rect.height(), smallLine() + 4.0);
    const QRectF strip(rect.left(), rect.bottom() - band, rect.width(), band);
    QColor plate = c.raised;
    plate.setAlphaF(0.9);
    p->fillRect(strip, plate);
    p->setFont(smallFont());
    p->setPen(c.text);
    const QRectF text = strip.adjusted(3, 0, -3, 0);
    p->drawText(text, Qt::AlignCenter, p->fontMetrics().elidedText(name, Qt::ElideRight, int(text.width())));
}

// The picture's place in a card. paintCard and chipAt both take it from here, while sizeHint
// repeats the 0.75 ratio for nodes, so a change to the proportions must be made in both places. A
// node card 120 px wide gets a picture 90 px high, other grid cards one of 120 px.
QRectF pictureRect(const QRectF& card, bool list, bool node)
{
    if (list) return {card.left(), card.top(), 56, 56};
    return {card.left(), card.top(), card.width(), node ? card.width() * 0.75 : card.width()};
}

// Takes the gaps between rows and columns out of the item's rectangle. The 5 px on either side and
// the 10 px below are the same amounts that sizeHint subtracts from the cell width and adds to its
// height.
QRectF cardRect(const QRectF& rect, bool list)
{
    return list ? rect.adjusted(0, 0, 0, -10) : rect.adjusted(5, 0, -5, -10);
}

// A small rounded label box.
void drawPill(QPainter* p, const QRectF& box, const QColor& fill, const QColor& ink, const QString& text)
{
    p->setPen(Qt::NoPen);
    p->setBrush(fill);
    p->drawRoundedRect(box, 3, 3);
    p->setPen(ink);
    p->drawText(box, Qt::AlignCenter, text);
}

}  // namespace

// Flows the chips left to right and wraps them at the area's right edge; the area's height is not
// used. With an area 110 px wide and three texts of 30 px, each chip is 42 px wide: they start at
// 0 and 46, and the third would end at 134, so it goes to x = 0 one row (24 px) lower. Painting,
// sizing and hit testing all use this, which keeps them in agreement.
std::vector<QRectF> layoutChips(const QStringList& sizes, const QRectF& area)
{
    const Fonts& f = fonts();
    std::vector<QRectF> out;
    out.reserve(static_cast<std::size_t>(sizes.size()));
    double x = area.left(), y = area.top();
    for (const QString& size : sizes) {
        auto found = f.chipWidths.constFind(size);
        if (found == f.chipWidths.constEnd()) found = f.chipWidths.insert(size, f.smallMetrics.horizontalAdvance(size));
        const double w = *found + 12;
        // The first chip of a row is placed without a check, so a text wider than the area
        // overflows its row instead of leaving an empty one above it.
        if (x > area.left() && x + w > area.right()) {
            x = area.left();
            y += 24;
        }
        out.emplace_back(x, y, w, 20);
        x += w + 4;
    }
    return out;
}

CatalogDelegate::CatalogDelegate(QAbstractItemView* view) : QStyledItemDelegate(view), view_(view)
{
    // The filter sees the view's own events, which is how the kept width and mode learn that they
    // are out of date.
    view_->installEventFilter(this);
    connect(&Theme::instance(), &Theme::changed, this, [this] { keptValid_ = false; });
}

CatalogDelegate::~CatalogDelegate() = default;

bool CatalogDelegate::eventFilter(QObject* watched, QEvent* event)
{
    // A layout asks every row for its size, and each answer needs the mode and the width: they are
    // measured once and kept until the view's properties, style, font or size change.
    if (watched == view_) {
        switch (event->type()) {
        // Switching the view's "listMode" property arrives as this event, so the mode is read
        // again at the next question.
        case QEvent::DynamicPropertyChange:
        case QEvent::StyleChange:
        case QEvent::FontChange:
        case QEvent::Resize:
        case QEvent::LayoutRequest:
        case QEvent::Polish: keptValid_ = false; break;
        default: break;
        }
        // The view is no editor: its events are not the base class's to read.
        return false;
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

bool CatalogDelegate::listMode() const
{
    // Called for its side effect: usableWidth() measures the width and the mode together. The size
    // is compared as well as the flag, so values kept for another view size are not reused even if
    // no event has cleared them.
    if (!keptValid_ || keptFor_ != view_->size()) usableWidth();
    return keptListMode_;
}

int CatalogDelegate::usableWidth() const
{
    if (keptValid_ && keptFor_ == view_->size()) return keptWidth_;
    const int extent = view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view_->verticalScrollBar());
    // The scroll bar's width is subtracted whether or not the bar is showing, so its appearance
    // does not change the row width and set off another layout. A full viewport of 400 px with a
    // 14 px bar gives 385; the result is never below 120.
    keptWidth_ = std::max(120, view_->maximumViewportSize().width() - extent - 1);
    keptListMode_ = view_->property("listMode").toBool();
    keptFor_ = view_->size();
    keptValid_ = true;
    return keptWidth_;
}

void CatalogDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The row painters change fonts, pens and brushes freely; this save and the restore at the end
    // keep those changes from reaching the next row.
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setRenderHint(QPainter::SmoothPixmapTransform);
    const QString kind = kindOf(index);
    const QRectF r = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    const bool hover = option.state & QStyle::State_MouseOver;
    // The gaps cut off here are part of the heights and widths that sizeHint returns: a vendor row
    // of 48 px is painted 44 px high, and a recent tile loses 4 px on the right and below, which
    // leaves space between neighbours. A kind not named here is painted as a card.
    if (kind == QLatin1String("header"))
        paintHeader(p, r, index);
    else if (kind == QLatin1String("vendor"))
        paintVendor(p, r.adjusted(0, 0, 0, -4), index, hover);
    else if (kind == QLatin1String("vhead"))
        paintVendorHead(p, r, index);
    else if (kind == QLatin1String("recent"))
        paintThumb(p, r.adjusted(0, 0, -4, -4), index, selected, hover);
    else
        paintCard(p, cardRect(r, listMode()), index, selected, hover);
    p->restore();
}

void CatalogDelegate::paintThumb(QPainter* p, const QRectF& rect, const QModelIndex& index, bool selected, bool hover) const
{
    const Theme::Palette& c = Theme::instance().palette();
    QPainterPath clip;
    clip.addRoundedRect(rect, 3, 3);
    p->save();
    p->setClipPath(clip);
    const QPixmap pixmap = pictureOf(index);
    if (pixmap.isNull()) {
        p->fillRect(rect, c.sunken);
    } else {
        const double dpr = pixmap.devicePixelRatio();
        const double w = pixmap.width() / dpr, h = pixmap.height() / dpr;
        // The larger ratio makes the picture cover the whole rectangle, and the surplus is cropped
        // equally from both sides. A 400 × 200 pixel image at device ratio 2 is 200 × 100 logical;
        // for a 50 × 50 rectangle the scale is 0.5, so the source is 200 × 200 pixels starting at
        // x = 100.
        const double s = std::max(rect.height() / h, rect.width() / w);
        // drawPixmap takes its source rectangle in the pixmap's own pixels, so the logical size is
        // multiplied back by the device ratio.
        const QSizeF source(rect.width() / s * dpr, rect.height() / s * dpr);
        const QRectF from(QPointF((pixmap.width() - source.width()) / 2, (pixmap.height() - source.height()) / 2), source);
        p->drawPixmap(rect, pixmap, from);
    }
    // The veil goes over the picture but under the name band and the border, which therefore keep
    // their full contrast.
    if (index.data(DimmedRole).toBool()) {
        QColor veil = c.canvasAlt;
        veil.setAlphaF(Theme::instance().metrics().dimAlphaPercent / 100.0);
        p->fillRect(rect, veil);
    }
    if (kindOf(index) == QLatin1String("recent")) paintRecentName(p, rect, index.data(Qt::DisplayRole).toString());
    // The rounded clip is dropped before the outline is drawn; otherwise it would cut off the
    // outer part of the border's stroke.
    p->restore();
    p->setBrush(Qt::NoBrush);
    p->setPen(pixelPen(*p, hover ? c.borderStrong : c.border, 1));
    p->drawRoundedRect(pixelRect(*p, rect, 1), 3, 3);
    if (selected) {
        p->setPen(pixelPen(*p, c.accent, 2));
        p->drawRoundedRect(pixelRect(*p, rect, 2), 3, 3);
    }
}

// Paints from the picture down, moving y along as it goes. The offsets must match those in
// sizeHint, or the last line is cut off or leaves a gap, and the chip offset must match chipAt, or
// clicks land on the wrong chip.
void CatalogDelegate::paintCard(QPainter* p, const QRectF& r, const QModelIndex& index, bool selected, bool hover) const
{
    const Theme::Palette& c = Theme::instance().palette();
    const bool list = listMode();
    const QString kind = kindOf(index);
    const QString badge = index.data(BadgeRole).toString();
    const bool awaiting = index.data(AwaitingConsentRole).toBool();
    const QRectF pic = pictureRect(r, list, kind == QLatin1String("node"));
    // Selection is passed as false because the card draws its own frame around picture and text
    // together.
    paintThumb(p, pic, index, false, hover);
    p->setFont(badgeFont());
    const int small = smallLine();
    if (!badge.isEmpty() || awaiting || index.data(OwnTileRole).toBool()) {
        // One label has room for one text: waiting for consent comes first, then the badge, and
        // the own-tile mark shows only when neither applies.
        const QString text = awaiting ? trq("ждём согласия") : badge.isEmpty() ? trq("своя") : badge;
        const QRectF box(pic.left() + 6, pic.top() + 6, p->fontMetrics().horizontalAdvance(text) + 8, small + 2);
        drawPill(p, box, badge.isEmpty() ? c.raised : c.primaryFill, badge.isEmpty() ? c.text : c.onPrimary, text);
    }
    const QStringList finishes = index.data(VariantFinishesRole).toStringList();
    const int at = index.data(VariantIndexRole).toInt();
    // An index outside the list gives an empty finish, which means no label on the picture and no
    // finish in the list text.
    const QString finish = at >= 0 && at < finishes.size() ? finishes[at] : QString();
    if (!list && !finish.isEmpty()) {
        // The label starts 6 px in from the left, so capping it at the picture's width less 8
        // keeps its right edge 2 px inside the picture.
        const double w = std::min(pic.width() - 8, double(p->fontMetrics().horizontalAdvance(finish) + 8));
        const QRectF box(pic.left() + 6, pic.bottom() - 6 - (small + 2), w, small + 2);
        drawPill(p, box, c.raised, c.text, p->fontMetrics().elidedText(finish, Qt::ElideRight, int(w - 4)));
    }
    if (selected || !badge.isEmpty()) {
        p->setBrush(Qt::NoBrush);
        p->setPen(pixelPen(*p, c.accent, 2));
        p->drawRoundedRect(pixelRect(*p, r.adjusted(-2, -2, 2, 2), 2), 6, 6);
    }
    // The text column stands 12 px to the right of the picture in list mode and 8 px below it in
    // the grid.
    const QRectF col = list ? QRectF(pic.right() + 12, r.top(), r.right() - pic.right() - 12, r.height())
                            : QRectF(r.left(), pic.bottom() + 8, r.width(), r.bottom() - pic.bottom() - 8);
    // Name: one line, or two for objects in the grid; the second line's room is kept either way.
    p->setFont(nameFont());
    p->setPen(awaiting ? c.muted : c.text);
    const int lines = kind == QLatin1String("asset") && !list ? 2 : 1;
    const QString name = index.data(Qt::DisplayRole).toString();
    const QStringList wrapped = lines == 1 ? QStringList{p->fontMetrics().elidedText(name, Qt::ElideRight, int(col.width()))}
                                           : wrapText(p->fontMetrics(), name, int(col.width()), lines);
    double y = col.top();
    const int line = nameLine();
    // y advances for every reserved line, even when the name wraps to fewer, so the text below
    // sits at the same height on all object cards.
    for (int i = 0; i < lines; ++i, y += line)
        if (i < wrapped.size()) p->drawText(QRectF(col.left(), y, col.width(), line), Qt::AlignLeft | Qt::AlignVCenter, wrapped[i]);
    const bool color = kind == QLatin1String("color");
    const QStringList sizes = index.data(VariantSizesRole).toStringList();
    if (color && !list) {
        y += 4;
        const std::vector<QRectF> chips = layoutChips(sizes, QRectF(col.left(), y, col.width(), 0));
        p->setFont(smallFont());
        for (std::size_t i = 0; i < chips.size(); ++i) {
            // A single size is no choice, so its chip stays neutral; from two chips on, the one at
            // the current variant index is highlighted.
            const bool active = chips.size() >= 2 && static_cast<int>(i) == at;
            drawPill(p, chips[i], active ? c.primaryFill : c.container, active ? c.onPrimary : c.text, sizes[int(i)]);
        }
        // Without chips y stays put, so only the two 4 px gaps remain; sizeHint counts the same 8
        // px.
        if (!chips.empty()) y = chips.back().bottom();
        y += 4;
    }
    QString text;
    QColor ink = c.muted;
    if (color) {
        const QStringList prices = index.data(VariantPricesRole).toStringList();
        const QString price = at >= 0 && at < prices.size() ? prices[at] : QString();
        const QString shown = price.isEmpty() ? trq("цена не задана") : price;
        if (list) {
            text = sizes.join(QStringLiteral(" · "));
            if (!finish.isEmpty()) text += QStringLiteral(" · ") + finish;
            text += QStringLiteral("  ") + shown;
        } else {
            text = shown;
            // A missing price stands out only in the grid, where the line holds nothing else; in
            // list mode it shares the muted line with sizes and finish.
            if (price.isEmpty()) ink = c.warning;
        }
    } else {
        text = index.data(SubtitleRole).toString();
    }
    // Set again because the name, or the chips before it, may have left another font on the
    // painter.
    p->setFont(smallFont());
    p->setPen(ink);
    p->drawText(QRectF(col.left(), y, col.width(), small), Qt::AlignLeft | Qt::AlignVCenter,
                p->fontMetrics().elidedText(text, Qt::ElideRight, int(col.width())));
}

void CatalogDelegate::paintHeader(QPainter* p, const QRectF& r, const QModelIndex& index) const
{
    p->setFont(smallFont());
    p->setPen(Theme::instance().palette().muted);
    const QRectF line(r.left(), r.top() + 4, r.width(), smallLine());
    const QString note = index.data(HeaderNoteRole).toString();
    // Room kept for the note at the right end, so a long title is elided before it reaches the
    // note. In a 200 px line a note of 40 px reserves 48, leaving 152 for the title.
    const int reserve = note.isEmpty() ? 0 : p->fontMetrics().horizontalAdvance(note) + 8;
    const QString title = p->fontMetrics().elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, int(line.width()) - reserve);
    p->drawText(line.adjusted(0, 0, -reserve, 0), Qt::AlignLeft | Qt::AlignVCenter, title);
    if (!note.isEmpty()) p->drawText(line, Qt::AlignRight | Qt::AlignVCenter, note);
}

void CatalogDelegate::paintVendor(QPainter* p, const QRectF& r, const QModelIndex& index, bool hover) const
{
    const Theme::Palette& c = Theme::instance().palette();
    if (hover) {
        p->setPen(Qt::NoPen);
        p->setBrush(c.raised);
        p->drawRoundedRect(r, 6, 6);
    }
    const int small = smallLine();
    // The 18 px logo strip and the small line under it are centred as one block: with a row of 44
    // px and a small line of 14, the block starts 6 px down. The 44 px taken from the width leave
    // room for the margins and the chevron.
    const QRectF box(r.left() + 8, r.top() + (r.height() - 18 - small) / 2, std::min(r.width() - 44, 120.0), 18);
    const QPixmap logo = index.data(hover ? LogoRole : LogoMonoRole).value<QPixmap>();
    if (!logo.isNull()) {
        const QSizeF size = logo.deviceIndependentSize();
        // The smaller ratio fits the whole logo into the strip without cropping. A 240 × 60 logo
        // in a 120 × 18 box is scaled by 0.3 to 72 × 18.
        const double s = std::min(18 / size.height(), box.width() / size.width());
        p->drawPixmap(QRectF(box.left(), box.center().y() - size.height() * s / 2, size.width() * s, size.height() * s), logo,
                      QRectF(logo.rect()));
    } else {
        p->setFont(nameFont());
        p->setPen(c.text);
        const QString name = p->fontMetrics().elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, int(r.width() - 44));
        p->drawText(QRectF(box.left(), box.top(), r.width() - 44, 18), Qt::AlignLeft | Qt::AlignVCenter, name);
    }
    const double chevron = r.right() - 8 - 16;
    p->drawPixmap(QPointF(chevron, r.center().y() - 8),
                  renderIcon(QStringLiteral("chevron-right"), 16, hover ? c.text : c.muted, p->device()->devicePixelRatioF()));
    p->setFont(smallFont());
    p->setPen(c.muted);
    const QRectF meta(box.left(), box.bottom(), chevron - box.left() - 8, small);
    p->drawText(meta, Qt::AlignLeft | Qt::AlignVCenter,
                p->fontMetrics().elidedText(index.data(SubtitleRole).toString(), Qt::ElideRight, int(meta.width())));
}

void CatalogDelegate::paintVendorHead(QPainter* p, const QRectF& r, const QModelIndex& index) const
{
    const Theme::Palette& c = Theme::instance().palette();
    const QRectF box(r.left() + 4, r.top() + 4, std::min(r.width() * 0.38, 110.0), r.height() - 12);
    const QPixmap logo = index.data(LogoRole).value<QPixmap>();
    if (!logo.isNull()) {
        const QSizeF size = logo.deviceIndependentSize();
        // Here the logo may be up to 24 px high, and it is limited by the box width in the same
        // way as in the vendor rows.
        const double s = std::min(24 / size.height(), box.width() / size.width());
        p->drawPixmap(QRectF(box.left(), box.center().y() - size.height() * s / 2, size.width() * s, size.height() * s), logo,
                      QRectF(logo.rect()));
    } else {
        p->setFont(Theme::instance().font(16, 500));
        p->setPen(c.text);
        p->drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                    p->fontMetrics().elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, int(box.width())));
    }
    const QRectF info(box.right() + 12, box.top(), r.right() - box.right() - 12, box.height());
    const int small = smallLine();
    const QString facts = index.data(FactsRole).toString();
    const QString second = index.data(SubtitleRole).toString();
    // Centres one or two lines on the box: a single line starts half a line above the middle, two
    // start a full line above it. With 14 px lines and a middle at 30, that is 23 or 16.
    const double top = info.center().y() - (second.isEmpty() ? small / 2.0 : small);
    p->setFont(smallFont());
    p->setPen(c.muted);
    const auto drawLine = [&](const QString& line, double y) {
        p->drawText(QRectF(info.left(), y, info.width(), small), Qt::AlignLeft | Qt::AlignVCenter,
                    p->fontMetrics().elidedText(line, Qt::ElideRight, int(info.width())));
    };
    drawLine(facts, top);
    if (!second.isEmpty()) drawLine(second, top + small);
}

// Must reserve exactly what the painters use, since they place their parts by fixed offsets from
// the item's rectangle and do not check that they fit.
QSize CatalogDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const int w = usableWidth();
    const QString kind = kindOf(index);
    const int small = smallLine();
    if (kind == QLatin1String("header")) return {w, small + 12};
    if (kind == QLatin1String("vendor")) return {w, 48};
    if (kind == QLatin1String("vhead")) return {w, 2 * small + nameLine() + 12};
    if (kind == QLatin1String("recent")) return {w / 6, w / 6 + 4};
    // The 56 px picture plus the 10 px gap that cardRect takes off the bottom.
    if (listMode()) return {w, 66};
    // Three columns from 396 px, two below that: 396 gives cells of 132, 395 gives 197. Integer
    // division rounds down, so a row of cells never exceeds the usable width.
    const int cell = w / (w >= 396 ? 3 : 2);
    const double card = cell - 10;
    const double picture = kind == QLatin1String("node") ? card * 0.75 : card;
    double extra = small;
    if (kind == QLatin1String("color")) {
        // Laid out from y = 0, so the last chip's bottom is the height of the whole block. The
        // width must be that of the painted card, or the chips would wrap differently here and
        // when drawn.
        const std::vector<QRectF> chips = layoutChips(index.data(VariantSizesRole).toStringList(), QRectF(0, 0, card, 0));
        extra = (chips.empty() ? 0 : chips.back().bottom()) + 8 + small;
    } else if (kind == QLatin1String("asset")) {
        // The second name line that paintCard keeps free for objects, plus the subtitle.
        extra = nameLine() + small;
    }
    // The gap under the picture, the name, the extra part, 8 px of space and the 10 px row gap.
    // For a colour with one chip row at w = 396, with a name line of 18 and a small line of 14,
    // the card is 122 wide and the extra part 20 + 8 + 14 = 42, so the height is 122 + 8 + 18 + 42
    // + 8 + 10 = 208.
    return {cell, static_cast<int>(std::ceil(picture + 8 + nameLine() + extra + 8 + 10))};
}

// Lays the chips out again exactly as paintCard does and returns the position in the sizes list,
// or -1 when no chip is hit. The point is in viewport coordinates, like visualRect.
int CatalogDelegate::chipAt(const QModelIndex& index, const QPoint& pos) const
{
    // List rows show sizes as plain text and other kinds have no chips, so there is nothing to
    // hit.
    if (kindOf(index) != QLatin1String("color") || listMode()) return -1;
    const QRectF card = cardRect(view_->visualRect(index), false);
    const QRectF pic = pictureRect(card, false, false);
    // Repeats the painted offsets: 8 px under the picture, one name line, then 4 px more.
    const QRectF area(card.left(), pic.bottom() + 8 + nameLine() + 4, card.width(), 0);
    const std::vector<QRectF> chips = layoutChips(index.data(VariantSizesRole).toStringList(), area);
    // Each chip is grown by 2 px on every side, which shares out the 4 px gaps between chips and
    // between rows; on a common edge the earlier chip wins.
    for (std::size_t i = 0; i < chips.size(); ++i)
        if (chips[i].adjusted(-2, -2, 2, 2).contains(pos)) return static_cast<int>(i);
    return -1;
}

}  // namespace qor::ui
