// The dimension line between two model points with its ticks, extension lines and a label offered
// to the label layer, and the hint bubble kept inside the part of the widget no panel covers.
#include <algorithm>
#include <cmath>

#include <QPainter>

#include "ui/kit/theme.h"
#include "ui/plan/dash_lines.h"
#include "ui/plan/halo_text.h"
#include "ui/plan/kept_drawing.h"
#include "ui/plan/plan_view.h"

namespace qor::ui {

namespace {

// What the label callback keeps of its dimension.
struct DimensionLabel {
    QString text;
    QColor textColour;
    QColor background;
    double angle = 0.0;
    double width = 0.0;
    bool editable = false;
    std::function<void(double)> onEdit;
    double value = 0.0;
    QString name;
    bool takesZero = true;
};

}  // namespace

void PlanView::paintDimension(QPainter& painter, geom::Vec2 a, geom::Vec2 b, double offsetPx, const QString& text,
                              bool editable, std::function<void(double)> onEdit, double value, const QString& name,
                              bool takesZero)
{
    const Theme& theme = Theme::instance();
    const Theme::Palette& palette = theme.palette();
    const QColor colour = editable ? palette.brand : palette.lineInk;
    const QPointF A = toScreen(a), B = toScreen(b);
    const double len = std::hypot(B.x() - A.x(), B.y() - A.y());
    if (len < 4) return;
    const QPointF d = (B - A) / len;
    const QPointF A1 = A + offsetPx * QPointF(-d.y(), d.x()), B1 = B + offsetPx * QPointF(-d.y(), d.x());
    QPointF r = d;
    if (d.x() < -1e-9 || (std::abs(d.x()) <= 1e-9 && d.y() > 0)) r = -d;
    paintDimensionLines(painter, A, B, offsetPx, colour);
    const double w = textAdvance(theme.numberFont(12, 400), text) + 8;
    if (w >= len + 40) return;

    const QPointF c = (A1 + B1) / 2 + 9 * QPointF(r.y(), -r.x());
    const double angle = editable ? 0.0 : std::atan2(r.y(), r.x()) * 180 / M_PI;
    const double rad = angle * M_PI / 180;
    const double W = std::abs(std::cos(rad)) * w + std::abs(std::sin(rad)) * 16;
    const double H = std::abs(std::sin(rad)) * w + std::abs(std::cos(rad)) * 16;
    auto box = [&](QPointF centre) { return QRectF(centre.x() - W / 2, centre.y() - H / 2, W, H); };
    std::vector<QRectF> candidates{box(c)};
    if (len > 2.6 * w) {
        candidates.push_back(box(c - len / 4 * d));
        candidates.push_back(box(c + len / 4 * d));
    }
    if (editable) {
        // A chip is shown even where every place above collides; before it is laid over another label
        // (two short distances of a drain near a corner), it may go across the line or past either end.
        const QPointF across = (A1 + B1) / 2 - 9 * QPointF(r.y(), -r.x());
        const double past = std::abs(d.x()) * W / 2 + std::abs(d.y()) * H / 2 + 4;
        candidates.push_back(box(across));
        candidates.push_back(box(B1 + past * d));
        candidates.push_back(box(A1 - past * d));
    }
    offerDimensionLabel(painter, std::move(candidates), text, w, editable, angle, std::move(onEdit), value, name,
                        takesZero);
}

void PlanView::paintDimensionLines(QPainter& painter, QPointF A, QPointF B, double offsetPx, const QColor& colour)
{
    const Theme& theme = Theme::instance();
    const double len = std::hypot(B.x() - A.x(), B.y() - A.y());
    const QPointF d = (B - A) / len;
    const QPointF n(-d.y(), d.x());
    const QPointF A1 = A + offsetPx * n, B1 = B + offsetPx * n;

    QPointF r = d;
    if (d.x() < -1e-9 || (std::abs(d.x()) <= 1e-9 && d.y() > 0)) r = -d;
    const double k = theme.metrics().dimTick, gap = theme.metrics().dimGap;
    const QPointF slash = 3 * QPointF(r.x() + r.y(), r.y() - r.x());
    const double s = offsetPx > 0 ? 1.0 : -1.0;
    const bool extensions = std::abs(offsetPx) > 0.5;
    const auto drawLines = [&](QPainter& p) {
        const QPen thin(colour, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        std::vector<QLineF> lines;
        if (extensions) {
            lines.emplace_back(A + 2 * s * n, A1 + 4 * s * n);
            lines.emplace_back(B + 2 * s * n, B1 + 4 * s * n);
        }
        lines.emplace_back(A1 - k * d, B1 + k * d);
        // While a zoom settles the lines along the pixel grid are laid as the dash lines lay theirs:
        // the engine's outline of a long thin line costs more than the rest of the dimension.
        if (keepingDrawings() || !strokeSolidLines(p, lines, thin)) {
            p.setPen(thin);
            p.drawLines(lines.data(), static_cast<int>(lines.size()));
        }
        p.setPen(QPen(colour, gap, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        p.drawLine(A1 - slash, A1 + slash);
        p.drawLine(B1 - slash, B1 + slash);
    };
    // The lines are kept as a picture: a dimension moved by whole pixels is copied.
    QPolygonF reach{A, B, A1 - k * d, B1 + k * d, A1 + slash, A1 - slash, B1 + slash, B1 - slash, A1 + 4 * s * n,
                    B1 + 4 * s * n};
    const double grow = std::max(1.0, gap) * painter.device()->devicePixelRatio() + 2;
    const QRectF bounds = painter.combinedTransform().map(reach).boundingRect().adjusted(-grow, -grow, grow, grow);
    painter.save();
    paintKept(painter, {{colourHigh(colour), colourLow(colour), k, gap, offsetPx}, {}, {}, {A, B}}, bounds, drawLines);
    painter.restore();
}

void PlanView::offerDimensionLabel(QPainter& painter, std::vector<QRectF> candidates, const QString& text, double w,
                                   bool editable, double angle, std::function<void(double)> onEdit, double value,
                                   const QString& name, bool takesZero)
{
    const Theme::Palette& palette = Theme::instance().palette();
    const QColor colour = editable ? palette.brand : palette.lineInk;
    const bool hasCommit = static_cast<bool>(onEdit);
    DimensionLabel label{text,  editable ? palette.onInverse : colour, editable ? palette.inverse : palette.canvas,
                         angle, w, editable, std::move(onEdit), value, name, takesZero};
    const int priority = editable ? 90 : hasCommit ? 40 : 30;
    addLabel(painter, priority, std::move(candidates),
             [this, label = std::move(label)](QPainter& p, const QRectF& chosen, int) {
                 p.setFont(Theme::instance().numberFont(12, 400));
                 p.translate(chosen.center());
                 p.rotate(label.angle);
                 const QRectF rect(-label.width / 2, -8, label.width, 16);
                 const int radius = Theme::instance().metrics().radiusXs;
                 const KeptDrawingKey key{{label.angle, label.width, label.editable ? 1.0 : 0.0, label.onEdit ? 1.0 : 0.0,
                                           colourHigh(label.textColour), colourLow(label.textColour),
                                           colourHigh(label.background), colourLow(label.background),
                                           static_cast<double>(radius)},
                                          label.text, p.font(), {QPointF()}};
                 const QRectF bounds = p.combinedTransform().mapRect(rect).adjusted(-2, -2, 2, 2);
                 // A label keeps its size at every scale: while a zoom settles its picture is copied to
                 // the nearest whole device pixel, and the settled paint places it exactly.
                 const auto paintPicture = repaintTimer.isActive() ? paintPlaced : paintKept;
                 paintPicture(p, key, bounds, [&](QPainter& q) {
                     q.setFont(key.font);
                     if (label.editable) {
                         q.setRenderHint(QPainter::Antialiasing, true);
                         q.setPen(Qt::NoPen);
                         q.setBrush(label.background);
                         q.drawRoundedRect(rect, radius, radius);
                     } else {
                         q.fillRect(rect, label.background);
                     }
                     q.setPen(label.textColour);
                     q.drawText(rect, Qt::AlignCenter, label.text);
                     if (!label.onEdit) return;
                     q.setPen(QPen(label.textColour, 1, Qt::DotLine));
                     q.drawLine(QPointF(rect.left() + 3, rect.bottom() - 1), QPointF(rect.right() - 3, rect.bottom() - 1));
                 });
                 if (!label.onEdit) return;
                 const QRectF area = p.transform().mapRect(rect).adjusted(-3, -3, 3, 3);
                 labelAreas.push_back({area, label.value, label.onEdit, {}, {}, true, label.name, label.takesZero});
             },
             editable, true);
}

void PlanView::paintTip(QPainter& painter, QPointF point, const QString& text, bool strong)
{
    const Theme& theme = Theme::instance();
    painter.save();
    painter.setFont(theme.numberFont(12, 400));
    QRectF bubble(point, QSizeF(painter.fontMetrics().horizontalAdvance(text) + 14, 20));
    // Whole inside the part of the view no floating panel covers: turned to the point's left before
    // the right side, and shifted in from every side.
    const double left = occlusion.left() + 6.0, right = width() - occlusion.right() - 6.0;
    const double top = occlusion.top() + 6.0, bottom = height() - occlusion.bottom() - 6.0;
    if (bubble.right() > right) bubble.moveRight(point.x() - 32);
    bubble.moveLeft(std::clamp(bubble.left(), left, std::max(left, right - bubble.width())));
    bubble.moveTop(std::clamp(bubble.top(), top, std::max(top, bottom - bubble.height())));
    // Dimension labels placed later in the same paint keep clear of the bubble.
    addLabelObstacle(bubble);
    painter.setPen(Qt::NoPen);
    painter.setBrush(strong ? theme.palette().inverse : theme.palette().tooltip);
    const int radius = theme.metrics().radiusXs;
    painter.drawRoundedRect(bubble, radius, radius);
    painter.setPen(strong ? theme.palette().onInverse : theme.palette().tooltipText);
    painter.drawText(bubble, Qt::AlignCenter, text);
    painter.restore();
}

}  // namespace qor::ui
