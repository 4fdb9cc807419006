// The layout bar of a tile position: how its pieces divide into whole tiles, tiles for cuts, reserve
// and pack rounding, drawn as a chain of boxes with their counts above and slanted ticks at every
// joint, as on a dimension chain.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include <QPainter>
#include <QTableView>

#include "ui/kit/icons.h"
#include "ui/kit/pixel_lines.h"
#include "ui/kit/theme.h"
#include "ui/tr_qt.h"
#include "ui/views/estimate_sheet.h"
#include "ui/views/estimate_view.h"

namespace qor::ui {
namespace {

using R = EstimateView::Role;
// The least width of a piece that is present at all, so that 1 tile beside 200 still gets a
// visible box under its number.
constexpr int kMinSegment = 28;

// The rectangle on whole device pixels when the painter's device transform is a plain positive scale.
QRectF deviceSnapped(const QPainter* p, const QRectF& rect)
{
    // Rounding holds only while the axes stay straight and unmirrored; under rotation, shear or a
    // flip the rectangle goes back unchanged. At a scale of 1.25 a left edge of 10 maps to 12.5,
    // rounds to 13 and returns as 10.4.
    const QTransform t = p->deviceTransform();
    if (t.type() > QTransform::TxScale || t.m11() <= 0 || t.m22() <= 0) return rect;
    const QRectF d = t.mapRect(rect);
    const QRectF rounded(std::round(d.left()), std::round(d.top()), std::round(d.width()), std::round(d.height()));
    return t.inverted().mapRect(rounded);
}

}  // namespace

// Splits the width in proportion to the counts; a count of zero or less keeps width 0, which
// paintBar takes as no box and no tick.
std::array<double, 4> barWidths(const std::int64_t counts[4], double width)
{
    std::array<double, 4> widths{};
    std::int64_t total = 0;
    for (int i = 0; i < 4; ++i) total += std::max<std::int64_t>(counts[i], 0);
    // Also keeps the division by the total below from meeting zero.
    if (total < 1 || width <= 0) return widths;
    double sum = 0.0;
    double above = 0.0;
    for (int i = 0; i < 4; ++i) {
        if (counts[i] <= 0) continue;
        widths[i] = std::max(static_cast<double>(counts[i]) * width / static_cast<double>(total),
                             static_cast<double>(kMinSegment));
        sum += widths[i];
        above += widths[i] - kMinSegment;
    }
    // With every piece at the minimum there is nothing to take back, so four equal pieces in a
    // width of 100 come out at 28 each, 112 together.
    if (sum <= width || above <= 0) return widths;
    // The excess is taken only from what pieces hold above the minimum, in equal proportion.
    // Counts 9 and 1 in 200 start as 180 and 28, 8 too many; 8/152 of the first one's surplus
    // brings it to 172. The cap at 1 stops pieces from falling below the minimum, even if the
    // chain then overruns the width.
    const double shrink = std::min((sum - width) / above, 1.0);
    for (double& w : widths)
        if (w > kMinSegment) w -= (w - kMinSegment) * shrink;
    return widths;
}

void drawBarBox(QPainter* painter, int kind, const QRectF& rect)
{
    const Theme::Palette& pal = Theme::instance().palette();
    const QRectF box = kind <= 1 ? deviceSnapped(painter, rect) : rect;
    if (kind <= 1) painter->fillRect(box, kind == 0 ? pal.tileLine : pal.tileMark);
    QPen pen = pixelPen(*painter, kind == 3 ? pal.muted : pal.lineInk, 1);
    // Dash lengths count in pen widths, so the pattern follows the pen.
    if (kind == 3) pen.setDashPattern({2, 2});
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(pixelRect(*painter, box, 1));
}

void EstimateSheetDelegate::paintBar(QPainter* p, const QRect& cell, const QModelIndex& index) const
{
    const Theme::Palette& pal = Theme::instance().palette();
    const Theme::Metrics& m = Theme::instance().metrics();
    const QRect rect = cell.adjusted(m.spaceS, 0, -m.spaceL, 0);
    const QVariantList bar = index.data(R::BarRole).toList();
    if (bar.size() != 4) {
        p->setFont(captionFont());
        p->setPen(pal.muted);
        drawElided(p, rect, Qt::AlignLeft, index.data(Qt::DisplayRole).toString());
        return;
    }
    const std::int64_t counts[4] = {bar[0].toLongLong(), bar[1].toLongLong(), bar[2].toLongLong(), bar[3].toLongLong()};
    // Whole tiles alone have no division to show, so counts 12, 0, 0, 0 leave the cell empty.
    if (counts[1] + counts[2] + counts[3] <= 0) return;
    const std::array<double, 4> widths = barWidths(counts, rect.width());
    const QString caption = index.data(R::DetailRole).toString();
    const bool attention = index.data(R::AttentionRole).toBool();
    const QFont numbers = Theme::instance().numberFont(12, 400);
    const int h = QFontMetrics(numbers).height();
    const int barHeight = m.sheetMarkSize;
    const double captionPart = caption.isEmpty() ? 0.0 : m.spaceXs + h;
    // Numbers, a gap of 2, bar and caption are centred as one block. The 1 makes up for
    // QRect::center rounding down: a 40-pixel cell at 0 gives 19, and a block of 26 then starts at
    // 7.
    const double numbersTop = rect.center().y() + 1 - (2 + h + barHeight + captionPart) / 2.0;
    const int barTop = static_cast<int>(std::lround(2 + h + numbersTop));
    const bool excluded = index.data(R::ExcludedRole).toBool();
    std::vector<double> ticks;
    double x = rect.left();
    p->setFont(numbers);
    for (int i = 0; i < 4; ++i) {
        if (widths[static_cast<std::size_t>(i)] <= 0) continue;
        const double w = widths[static_cast<std::size_t>(i)];
        drawBarBox(p, i, QRectF(x, barTop, w, barHeight));
        p->setPen(excluded ? pal.muted : pal.text);
        p->drawText(QRectF(x, numbersTop, w, h), Qt::AlignCenter,
                    countQ(counts[i]));
        // Each box adds its left edge and the last right end follows after the loop, so a shared
        // joint gets one tick.
        ticks.push_back(x);
        x += w;
    }
    ticks.push_back(x);
    p->setRenderHint(QPainter::Antialiasing, true);
    p->setPen(QPen(pal.lineInk, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const int half = m.sheetMarkInset;
    for (double t : ticks) p->drawLine(QPointF(t - half, barTop + barHeight + half), QPointF(t + half, barTop - half));
    if (caption.isEmpty()) return;
    QRect line(rect.left(), barTop + m.spaceXs + barHeight, rect.width(), h);
    if (attention) {
        const int icon = m.iconSmall - m.spaceXs;
        p->drawPixmap(line.left(), line.center().y() - icon / 2 + 1,
                      renderIcon(QStringLiteral("alert-triangle"), icon, pal.warning, p->device()->devicePixelRatioF()));
        line.setLeft(line.left() + m.spaceXs + icon);
    }
    p->setFont(captionFont());
    p->setPen(attention ? pal.warning : pal.muted);
    drawElided(p, line, Qt::AlignLeft, caption);
}

}  // namespace qor::ui
