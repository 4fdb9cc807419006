// What the 3D view highlights without a new scene: outlines and a label painted over the picture,
// pick ids the renderer draws as selected or hovered, seam and highlight lines merged into the
// renderer's one overlay line list, and the placement tool's question what lies under a pixel.

#include <algorithm>

#include <QPainter>
#include <QPainterPath>

#include "ui/view3d/viewport_widget.h"
#include "viewport/face_outline.h"

namespace qor::viewport {

// Places labels inside the view and feeds highlights to the two ways they are shown. Outlines and
// the label are painted over the picture by paintHighlight, while seam and highlight lines are
// kept as separate lists and joined by overlayLines each time pushOverlayLines hands them to the
// backend. Picked ids travel in viewOptions_ and need only a repaint. In keptInView the upper
// bound never drops below the margin, as std::clamp requires: a box 120 wide in a view 100 wide
// goes to left 6 and runs over on the right.
QRectF keptInView(QRectF box, QSize widget)
{
    constexpr double margin = 6;
    box.moveLeft(std::clamp(box.left(), margin, std::max(margin, widget.width() - margin - box.width())));
    box.moveTop(std::clamp(box.top(), margin, std::max(margin, widget.height() - margin - box.height())));
    return box;
}

// Moves a box only if it comes within 4 pixels of the card. A card from y 10 to 70 puts the box at
// 74, and a box 20 high then needs a view at least 100 high; in a lower one it goes to the right
// of the card.
QRectF clearOfCard(QRectF box, const QRect& card, QSize widget)
{
    constexpr double gap = 4;
    const QRectF around = QRectF(card).adjusted(-gap, -gap, gap, gap);
    if (card.isEmpty() || !box.intersects(around)) return box;
    // Below the card where the view is tall enough, else beside it.
    if (around.bottom() + box.height() <= widget.height() - 6) box.moveTop(around.bottom());
    else box.moveLeft(around.right());
    return keptInView(box, widget);
}

// The box sits right of and below the pointer and flips to the left when it would leave the view.
// With the pointer at 780, text 100 wide and a view of 800, the right edge would be 912, so it
// becomes 766. At the bottom the box only slides up.
QRectF highlightLabelBox(QPoint hover, double textWidth, QSize widget)
{
    QRectF box(hover.x() + 16, hover.y() + 20, textWidth + 16, 22);
    if (box.right() > widget.width() - 6) box.moveRight(hover.x() - 14);
    if (box.bottom() > widget.height() - 6) box.moveBottom(widget.height() - 6);
    return keptInView(box, widget);
}

void ViewportWidget::setHighlight(std::vector<std::vector<Vec3>> outlines, const QString& label)
{
    highlightOutlines_ = std::move(outlines);
    highlightLabel_ = label;
    update();
}

void ViewportWidget::paintHighlight()
{
    // A negative hover x means there is no pointer position to hang the label on; outlines are
    // still painted.
    const bool anchored = hoverPos_.x() >= 0 && !highlightLabel_.isEmpty();
    if (highlightOutlines_.empty() && !anchored) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // With the odd-even rule a loop inside another one becomes a hole in the fill.
    path.setFillRule(Qt::OddEvenFill);
    for (const std::vector<Vec3>& loop : highlightOutlines_) {
        // Clipped and projected as the picture on the view was drawn, then stretched as it is.
        const bool own = picture_.width <= 0 || picture_.height <= 0;
        const OrbitCamera& camera = pictureCamera();
        const double w = own ? width() : picture_.width, h = own ? height() : picture_.height;
        const std::vector<ScreenPoint> points = projectPolyline(camera, loop, w, h, 0.02);
        // Clipping can leave two points or fewer, which enclose no area.
        if (points.size() <= 2) continue;
        // Brings picture pixels to widget pixels: a picture 400 wide on a view 800 wide gives a
        // factor of 2. Without a picture the factor is 1.
        const double sx = width() / w, sy = height() / h;
        path.moveTo(points[0].x * sx, points[0].y * sy);
        for (std::size_t i = 1; i < points.size(); ++i) path.lineTo(points[i].x * sx, points[i].y * sy);
        path.closeSubpath();
    }
    if (!path.isEmpty()) {
        QColor fill = accent_;
        fill.setAlphaF(0.16F);
        painter.fillPath(path, fill);
        painter.strokePath(path, QPen(accent_, 1.5, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    }
    if (!anchored) return;
    QFont font = painter.font();
    font.setPointSizeF(9.5);
    painter.setFont(font);
    const QRectF box = highlightLabelBox(hoverPos_, painter.fontMetrics().horizontalAdvance(highlightLabel_), size());
    painter.setPen(Qt::NoPen);
    painter.setBrush(accent_);
    painter.drawRoundedRect(box, 4, 4);
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, highlightLabel_);
}

void ViewportWidget::setSelectedIds(std::vector<std::uint32_t> ids)
{
    // Equal ids cause no repaint. The comparison includes the order, so the same ids in another
    // order count as a change.
    if (ids == viewOptions_.selectedIds) return;
    viewOptions_.selectedIds = std::move(ids);
    update();
}

void ViewportWidget::setHoveredIds(std::vector<std::uint32_t> ids)
{
    if (ids == viewOptions_.hoveredIds) return;
    viewOptions_.hoveredIds = std::move(ids);
    update();
}

void ViewportWidget::setHighlightLines(std::vector<Vec3> pairs, const QColor& colour)
{
    highlightLines_ = std::move(pairs);
    highlightColors_.clear();
    // One RGBA colour per segment, not per point: 4 points make 2 segments and 8 floats.
    for (std::size_t i = 0; i < highlightLines_.size() / 2; ++i)
        highlightColors_.insert(highlightColors_.end(), {static_cast<float>(colour.redF()),
                                                          static_cast<float>(colour.greenF()),
                                                          static_cast<float>(colour.blueF()),
                                                          static_cast<float>(colour.alphaF())});
    pushOverlayLines();
}

// Colours are expected as four floats and normals as three floats per segment, the layout
// overlayLines counts on.
void ViewportWidget::setSeamLines(std::vector<Vec3> pairs, std::vector<float> colours, std::vector<float> normals)
{
    seamLines_ = std::move(pairs);
    seamColors_ = std::move(colours);
    seamNormals_ = std::move(normals);
    pushOverlayLines();
}

void ViewportWidget::overlayLines(std::vector<std::array<double, 3>>& points, std::vector<float>& colours,
                                  std::vector<float>& normals) const
{
    points.clear();
    points.reserve(seamLines_.size() + highlightLines_.size());
    // Seams go first, then highlights. The colours below are joined in the same order, otherwise
    // segments would take each other's colours.
    for (const auto* list : {&seamLines_, &highlightLines_})
        for (const Vec3& p : *list) points.push_back({p.x, p.y, p.z});
    colours = seamColors_;
    colours.insert(colours.end(), highlightColors_.begin(), highlightColors_.end());
    // Highlight segments get zero normals: they are never faded.
    normals = seamNormals_;
    // Four colour floats stand for one segment, which needs three normal floats. Two seams and one
    // highlight give 12 colour floats and so 9 normal floats, the last three being zero.
    normals.resize(3 * (colours.size() / 4), 0.0F);
}

void ViewportWidget::pushOverlayLines()
{
    // Before the backend is ready nothing is sent, but the lists stay in the members, so a later
    // push includes them.
    if (!glReady_) return;
    std::vector<std::array<double, 3>> points;
    std::vector<float> colours;
    std::vector<float> normals;
    overlayLines(points, colours, normals);
    // The backend call has to stand between making its context current and releasing it.
    makeBackendCurrent();
    backend_->setOverlayLines(points, colours, normals);
    doneBackendCurrent();
    update();
}

// Returns false and leaves the outputs untouched when no mesh lies under the pixel. On a hit that
// is not a surface the point and room are still filled in, and the key is empty.
bool ViewportWidget::placeTarget(QPoint pixel, Vec3& hit, QString& roomId, QString& key) const
{
    const scene::RayHit found = hitAtPixel(pixel);
    if (found.mesh < 0) return false;
    hit = Vec3{found.point[0], found.point[1], found.point[2]};
    const PickEntry& entry = pickIndex_.entry(pickIndex_.idAt(found.mesh, static_cast<std::uint32_t>(found.triangle)));
    roomId = QString::fromStdString(entry.roomId);
    key = entry.kind == PickKind::Surface ? QString::fromStdString(entry.key) : QString();
    return true;
}

void ViewportWidget::setPlacing(bool on)
{
    // A repeated call with the same value must not set the surface mode and cursor again.
    if (on == placingMode_) return;
    placingMode_ = on;
    setSurfaceMode(on, Qt::CrossCursor);
}

}  // namespace qor::viewport
