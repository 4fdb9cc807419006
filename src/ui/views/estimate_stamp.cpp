// The totals stamp of the estimate footer, framed like a drawing's title block: labelled cells of the
// group subtotals and a separated payable block with the amount large at its foot, the note below;
// or, when the footer is narrow, one framed line with the label at the left and the amount right.
#include <algorithm>
#include <cmath>

#include <QPainter>

#include "ui/kit/pixel_lines.h"
#include "ui/kit/theme.h"
#include "ui/views/estimate_sheet.h"

namespace qor::ui {
namespace {

constexpr int kPad = 12;  // inner margin of a cell and of the payable block
constexpr int kTop = 8;   // space above and below the texts

// Measuring and painting both go through these two fonts, so the widths given to the layout match
// the text drawn later.
QFont amountFont() { return Theme::instance().numberFont(20, 500); }
QFont cellFont() { return Theme::instance().numberFont(13, 400); }
int advance(const QFont& font, const QString& text) { return QFontMetrics(font).horizontalAdvance(text); }
int line(const QFont& font) { return QFontMetrics(font).height(); }

// Margins and separator take 4 + 2 * 12 = 28 px, so a 90 px text asks for 118, unless sheetColumnS
// is larger. fullWidth and paintCells both use this result, which keeps the cells exactly within
// the space left of the payable block.
int stampCellWidth(const EstimateStamp::Cell& cell)
{
    const int text = std::max(advance(cellFont(), cell.amount), advance(captionFont(), cell.title));
    return std::max(Theme::instance().metrics().sheetColumnS, 4 + 2 * kPad + text);
}

// A pen of about one device pixel of `width` logical pixels, never thinner than one device pixel.
QPen hairPen(const QPainter& p, double width)
{
    const double s = std::abs(p.deviceTransform().m11());
    // Rounds down to whole device pixels with a little tolerance. At scale 1.5 a width of 1 gives
    // floor(1.75) = 1 device pixel, or 0.67 logical; at scale 2 it gives 2 device pixels, or 1
    // logical. A zero scale skips the division.
    const double w = s <= 0 ? width : std::max(1.0, std::floor(width * s + 0.25)) / s;
    return QPen(Theme::instance().palette().ink, w, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

}  // namespace

EstimateStamp::EstimateStamp(QWidget* parent) : QWidget(parent) { setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed); }

void EstimateStamp::setContent(std::vector<Cell> cells_, const QString& label_, const QString& amount_, const QString& note_)
{
    cells = std::move(cells_);
    label = label_;
    amount = amount_;
    note = note_;
    // The size policy is fixed, so the layout has to be told that the hint may have changed;
    // repainting alone would leave the new texts in the old size.
    updateGeometry();
    update();
}

void EstimateStamp::setCompact(bool on)
{
    // The view calls this on each resize, so an unchanged form returns before it triggers another
    // layout pass.
    if (on == compact) return;
    compact = on;
    updateGeometry();
    update();
}

// Does not depend on the current form: the view compares this width with the free space to choose
// the form, and a value that changed with it could make the stamp flip back and forth.
int EstimateStamp::fullWidth() const
{
    int width = std::max(Theme::instance().metrics().sheetColumnL, 2 * kPad + advance(amountFont(), amount));
    for (const Cell& cell : cells) width += stampCellWidth(cell);
    return width;
}

int EstimateStamp::payWidth() const
{
    const int amountWidth = advance(amountFont(), amount);
    // The compact line needs 24 px of margins and 16 px between label and amount, or the note with
    // its margins if that is wider. Label 60 and amount 120 give 220, but a note of 250 gives 274.
    if (compact)
        return std::max(16 + advance(captionFont(), label) + amountWidth + 24, 24 + advance(captionFont(), note));
    return std::max(Theme::instance().metrics().sheetColumnL, 24 + amountWidth);
}

QSize EstimateStamp::sizeHint() const
{
    int height = 2 * kTop + (compact ? line(amountFont()) : line(cellFont()) + line(captionFont()) + 2);
    // paintEvent takes the same amount off the bottom for the note strip; the two sums have to
    // stay equal or the texts above the note shift.
    if (!note.isEmpty()) height += kPad + line(captionFont());
    return {compact ? payWidth() : fullWidth(), height};
}

QSize EstimateStamp::minimumSizeHint() const { return sizeHint(); }

void EstimateStamp::paintCells(QPainter& p, int mainHeight) const
{
    const Theme::Palette& pal = Theme::instance().palette();
    int x = 0;
    for (const Cell& cell : cells) {
        const int w = stampCellWidth(cell);
        const QRect inner = QRect(x, 0, w, mainHeight).adjusted(kPad, 0, -kPad, 0);
        p.setFont(captionFont());
        p.setPen(pal.muted);
        drawElided(&p, QRect(inner.left(), kTop, inner.width(), line(captionFont())), Qt::AlignLeft, cell.title);
        p.setFont(cellFont());
        p.setPen(pal.text);
        const int numberLine = line(cellFont());
        drawElided(&p, QRect(inner.left(), mainHeight - numberLine - kTop, inner.width(), numberLine), Qt::AlignLeft,
                   cell.amount);
        p.setPen(hairPen(p, 1));
        // Half a pixel back from the cell's edge centres the line on the cell's last pixel column.
        p.drawLine(QPointF(x + w - 0.5, 0), QPointF(x + w - 0.5, mainHeight));
        x += w;
    }
}

void EstimateStamp::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const Theme::Palette& pal = Theme::instance().palette();
    const int noteHeight = note.isEmpty() ? 0 : line(captionFont()) + kPad;
    const int mainHeight = height() - noteHeight;
    const int c = payWidth();
    // In the full form the payable block runs the whole height, and the note strip lies under the
    // subtotal cells alone. In compact form the block spans the width and the strip lies below it.
    const QRect block = compact ? QRect(0, 0, width(), mainHeight) : QRect(width() - c, 0, c, height());
    const QRect inner = block.adjusted(kPad, 0, -kPad, 0);
    const QRect strip(0, mainHeight, compact ? width() : width() - c, noteHeight);
    if (!compact) {
        paintCells(p, mainHeight);
        p.setPen(hairPen(p, 1));
        p.drawLine(QPointF(width() - c - 0.5, 0), QPointF(width() - c - 0.5, height()));
    }
    const QFont big = amountFont();
    const QFontMetrics bm(big);
    const int baseline = inner.top() + (compact ? mainHeight : height()) - bm.descent() - kTop;
    p.setFont(big);
    p.setPen(pal.text);
    p.drawText(compact ? inner.right() - bm.horizontalAdvance(amount) : inner.left(), baseline, amount);
    p.setFont(captionFont());
    p.setPen(pal.muted);
    if (compact)
        p.drawText(inner.left(), baseline, label);
    else
        drawElided(&p, QRect(inner.left(), kTop, inner.width(), line(captionFont())), Qt::AlignLeft, label);
    if (!note.isEmpty()) {
        drawElided(&p, strip.adjusted(kPad, 0, -kPad, 0), Qt::AlignLeft, note);
        p.setPen(hairPen(p, 1));
        p.drawLine(QPointF(strip.left(), mainHeight - 0.5), QPointF(strip.right() + 1, mainHeight - 0.5));
    }
    // The frame comes last so that it covers the ends of the separators that run up to the edge.
    QPen frame = hairPen(p, 1.5);
    p.setPen(frame);
    p.setBrush(Qt::NoBrush);
    p.drawRect(pixelRect(p, QRectF(rect()), 1.5));
}

}  // namespace qor::ui
