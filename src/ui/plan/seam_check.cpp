// The seam check of the face shown: joint lines reaching an edge shared with a neighbouring face,
// green in line, red with a fixable offset, amber without a match; the offset labels explain
// themselves on hover and shift the layout onto the neighbour's joints with a click.
#include <QPainter>

#include "desktop/present/grouped_number.h"
#include "desktop/session/session.h"
#include "geom/geometry.h"
#include "layout/seam_check.h"
#include "surface/resolve_surface.h"
#include "ui/kit/theme.h"
#include "ui/plan/plan_view.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

void PlanView::setShowSeamCheck(bool on)
{
    showSeamCheck = on;
    update();
}

// Keeps the marks of each room until the stamp of its surfaces changes, so that repainting does
// not repeat the check. The returned reference points into the cache, and a later call for the
// same room may overwrite what it shows.
const std::vector<model::SeamMark>& PlanView::seamMarksOf(const model::Room& room)
{
    const std::vector<model::ResolvedSurface>& faces = surfacesFor(room);
    const std::uint64_t stamp = faces.empty() ? 0 : workspace->session.surfaceStamp(faces.data());
    SeamCache& cached = seamCache[room.id];
    // A stamp of 0, as for a room without faces, never counts as a valid cache entry and forces a
    // new check.
    if (stamp == 0 || cached.stamp != stamp) {
        cached.marks = model::seamMisalignments(faces, 0.5);
        cached.stamp = stamp;
    }
    return cached.marks;
}

// Draws a line and a dot for every mark on the shown face, and a figure for the shifted ones.
// Clickable figures are entered in actionLabels as they are drawn, and pressActionLabel looks them
// up there.
void PlanView::paintSeamCheck(QPainter& painter, const model::Room& room, const std::string& surfaceKey)
{
    if (!showSeamCheck || previewProject) return;
    const std::vector<model::ResolvedSurface>& faces = surfacesFor(room);
    const model::ResolvedSurface* shown = nullptr;
    for (const model::ResolvedSurface& f : faces)
        if (f.surface.key == surfaceKey) shown = &f;
    // A face that follows another one's layout gets figures without an action, and so does any
    // face during a drag.
    const bool clickable = shown && !shown->followsSource && dragKind == None;
    const Theme& theme = Theme::instance();
    const Theme::Palette& palette = theme.palette();
    const int w = theme.metrics().seamMarkWidth;
    const QFont font = theme.numberFont(12, 400);
    const QFontMetricsF metrics(font);
    const desktop::PlanGeometry* g = geometryFor(room.id);
    // Points that already have a figure. Marks at (1200, 0) and (1200.4, 0) are 0.4 apart, under
    // the limit of 1, so both get lines but share one figure.
    std::vector<geom::Vec2> labelled;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const model::SeamMark& mark : seamMarksOf(room)) {
        if (mark.face != surfaceKey) continue;
        const QColor colour = mark.state == model::SeamState::Aligned   ? palette.success
                              : mark.state == model::SeamState::Shifted ? palette.danger
                                                                        : palette.warning;
        const QPointF a = toScreen(shown ? facePointInView(*shown, mark.at) : mark.at);
        // The far end is found in the face's coordinates and only then converted, so that both
        // ends go through the same mapping to the view.
        const geom::Vec2 endFace = mark.at + mark.direction * mark.length;
        const QPointF b = toScreen(shown ? facePointInView(*shown, endFace) : endFace);
        painter.setPen(QPen(colour, w, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
        painter.drawLine(a, b);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(a, 1.5 * w, 1.5 * w);
        if (mark.state != model::SeamState::Shifted) continue;
        if (std::any_of(labelled.begin(), labelled.end(), [&](geom::Vec2 p) { return geom::length(p - mark.at) < 1.0; }))
            continue;
        labelled.push_back(mark.at);
        const QString text = QString::fromStdString(desktop::groupedNumber(mark.shift));
        const QSizeF size(metrics.horizontalAdvance(text) + 2 * theme.metrics().spaceS, metrics.height());
        const QPointF d = b - a;
        const double length = std::hypot(d.x(), d.y());
        // Moves the figure along the joint until it clears the dot: a text box 40 wide with a line
        // width of 2 gives 40 / 2 + 3 * 2 = 26 pixels, and the second candidate lies at 52. A mark
        // of zero length on screen has no direction, and the division is avoided.
        const QPointF step = length > 0 ? d * ((size.width() / 2 + 3 * w) / length) : QPointF();
        auto around = [&](QPointF centre) { return QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size); };
        QString tip;
        std::function<void()> action;
        if (clickable) {
            const model::ResolvedSurface* other = nullptr;
            for (const model::ResolvedSurface& f : faces)
                if (f.surface.key == mark.other) other = &f;
            // Without the neighbouring face or the plan geometry the tooltip falls back on the
            // face's key.
            const std::string otherName = other && g ? g->faceName(other->surface) : mark.other;
            // The name is escaped because a tooltip can be read as rich text, where a "<" in a
            // name would be taken for a tag.
            tip = trq2("Шов не в створ с «%1» на %2 мм. Щелчок — сдвинуть раскладку",
                       QString::fromStdString(otherName).toHtmlEscaped(), text);
            // The action runs on a later click, when the mark may already have been replaced in
            // the cache, so it holds copies of all it needs.
            const std::string roomId = room.id;
            const geom::Vec2 shift = mark.correction;
            action = [this, roomId, surfaceKey, shift] {
                workspace->run({"layout.shift", {{"room", roomId}, {"surface", surfaceKey}, {"dx", shift.x}, {"dy", shift.y}}},
                               {}, true);
            };
        }
        addLabel(
            painter, 9, {around(a + step), around(a + 2 * step)},
            [this, font, text, tip, action](QPainter& p, const QRectF& at, int) {
                const Theme& t = Theme::instance();
                // Registered here because only now is the final position known. The rectangle goes
                // through the painter's transform, to be in the coordinates in which the press is
                // tested.
                if (action) actionLabels.push_back({p.transform().mapRect(at), tip, action});
                p.save();
                p.setRenderHint(QPainter::Antialiasing, true);
                p.setPen(Qt::NoPen);
                p.setBrush(t.palette().dangerSoft);
                p.drawRoundedRect(at, t.metrics().radiusXs, t.metrics().radiusXs);
                p.setFont(font);
                p.setPen(t.palette().danger);
                p.drawText(at, Qt::AlignCenter, text);
                p.restore();
            },
            false, true);
    }
    painter.restore();
}

// Runs the action of the first label under the point and reports whether there was one, so that
// the caller can otherwise treat the press as usual.
bool PlanView::pressActionLabel(QPointF point)
{
    for (const ActionLabel& label : actionLabels)
        if (label.rect.contains(point)) {
            // The copy keeps the function alive while it runs: its command can lead to a repaint
            // that rebuilds actionLabels. For the same reason the loop is left straight
            // afterwards.
            const std::function<void()> action = label.action;
            action();
            return true;
        }
    return false;
}

}  // namespace qor::ui
