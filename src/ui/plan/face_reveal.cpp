// The reveal of a moved layout start: the new tiles grow out of the start point as a widening circle
// while the rest of the face shows the flat colour of its tile. A face's state is keyed by its room,
// its surface key and its first outline point, so faces of two rooms never share one.
#include <cmath>
#include <cstring>

#include <QApplication>
#include <QEasingCurve>
#include <QPainter>

#include "desktop/session/session.h"
#include "surface/resolve_surface.h"
#include "ui/kit/theme.h"
#include "ui/plan/plan_view.h"
#include "ui/plan/shape_path.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

// Hashes the eight bytes of the value with FNV-1a, then folds the result into the seed. The fold
// depends on order, so swapping two values gives another signature.
void combine(std::uint64_t& seed, double v)
{
    // Negative zero compares equal to zero but has other bytes, and without this line it would
    // hash differently.
    if (v == 0.0) v = 0.0;
    unsigned char bytes[8];
    std::memcpy(bytes, &v, 8);
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (unsigned char byte : bytes) h = (h ^ byte) * 0x100000001b3ULL;
    seed ^= h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

}  // namespace

std::string faceRevealKey(const std::string& roomId, const model::ResolvedSurface& face)
{
    const geom::Polygon& outline = face.surface.outline;
    std::string key = roomId + "|" + face.surface.key;
    if (outline.empty()) return key;
    // Rounding lets tiny shifts keep the key: 1200.4 and 1199.8 both give 1200. A larger move of
    // the first point makes a new key, whose fresh state starts no reveal.
    return key + "|" + std::to_string(std::llround(outline[0].x)) + "," + std::to_string(std::llround(outline[0].y));
}

std::uint64_t layoutSignature(const model::ResolvedSurface& face)
{
    std::uint64_t seed = face.finish.autoStart ? 1 : 2;
    combine(seed, face.params.origin.x);
    combine(seed, face.params.origin.y);
    if (const auto& start = face.finish.start) {
        combine(seed, start->at.x);
        combine(seed, start->at.y);
        // Packs both values into one number, so 1 and 2 give 5.
        combine(seed, static_cast<double>(static_cast<int>(start->x) * 3 + static_cast<int>(start->y)));
    }
    return seed;
}

geom::Vec2 revealCentre(const model::ResolvedSurface& face)
{
    return face.finish.start ? face.finish.start->at : face.params.origin;
}

QColor skuColor(const model::ResolvedSurface& face, const model::Catalog& catalog, const QColor& fallback)
{
    if (face.finish.skuSlots.empty()) return fallback;
    const model::Sku* sku = model::findSku(catalog, face.finish.skuSlots.front());
    // QColor also accepts colour names and other lengths; only the seven-character # form passes
    // here, and isValid then rejects bad digits.
    if (!sku || sku->color.size() != 7 || sku->color[0] != '#') return fallback;
    const QColor colour(QString::fromStdString(sku->color));
    return colour.isValid() ? colour : fallback;
}

double PlanView::revealProgress(const std::string& roomId, const model::ResolvedSurface& face)
{
    if (!animationClock.isValid()) animationClock.start();
    const std::uint64_t version = workspace->session.documentVersion;
    const std::uint64_t signature = layoutSignature(face);
    // A face seen for the first time gets startMs -1 and so shows whole at once.
    auto [it, fresh] = reveals.try_emplace(faceRevealKey(roomId, face), RevealState{signature, version, -1});
    RevealState& state = it->second;
    if (!fresh && signature != state.signature && version != state.documentVersion &&
        QApplication::mouseButtons() == Qt::NoButton && Theme::instance().motion())
        state.startMs = animationClock.elapsed();
    // Stored even when no reveal starts, so a change made while a mouse button is held is not
    // replayed on release.
    state.signature = signature;
    state.documentVersion = version;
    if (state.startMs < 0) return 1.0;
    const double p = static_cast<double>(animationClock.elapsed() - state.startMs) /
                     std::max(1, Theme::instance().metrics().planAnimMs);
    if (p >= 1.0) {
        state.startMs = -1;
        return 1.0;
    }
    // Each unfinished step asks for the next repaint, which keeps the animation running until
    // progress reaches 1.
    QTimer::singleShot(16, this, qOverload<>(&QWidget::update));
    return p;
}

// Returns with the painter saved and clipped to the circle; the caller draws the tiles and then
// restores it.
void PlanView::beginReveal(QPainter& painter, const model::ResolvedSurface& face, double progress)
{
    const geom::Vec2 c = revealCentre(face);
    double radius = 0.0;
    // The farthest outline point sets the full radius, so the finished circle reaches every corner
    // even from a start outside the face.
    for (geom::Vec2 p : face.surface.outline) radius = std::max(radius, std::hypot(p.x - c.x, p.y - c.y));
    const double r = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(progress) * radius;
    QPainterPath circle;
    circle.addEllipse(QPointF(c.x, c.y), r, r);
    // Cancels the transform already on the painter, which would otherwise be applied on top of the
    // view's.
    const QTransform M = viewTransform() * painter.transform().inverted();
    const QColor fallback = Theme::instance().palette().tileFill;
    const QColor colour = tileView != 2 ? skuColor(face, workspace->session.catalog, fallback) : fallback;
    painter.save();
    geom::Shape shape{face.surface.outline, face.surface.holes};
    painter.fillPath(M.map(shapePath(shape).subtracted(circle)), colour);
    painter.setClipPath(M.map(circle), Qt::IntersectClip);
}

}  // namespace qor::ui
