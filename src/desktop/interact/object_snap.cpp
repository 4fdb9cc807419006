// The object snap searches: the best candidate near the cursor, the perpendicular foot from the
// previous point and the nearest point of an edge.
#include "base/translation.h"
#include "desktop/interact/snap_kinds.h"
#include "geom/polygon.h"

namespace qor::desktop {

using geom::Vec2;

namespace {

// The best candidate so far; a candidate beats it only with a strictly lower rank-penalised distance.
struct Best {
    // The score field means nothing until found is set; the first candidate within the radius is
    // taken whatever its score.
    Best(Vec2 c, double r) : cursor(c), radius(r) {}

    Vec2 cursor;
    double radius = 0.0;
    bool found = false;
    Vec2 point;
    SnapKind kind = SnapKind::Endpoint;
    double score = 0.0;

    void offer(Vec2 p, SnapKind k)
    {
        // Most candidates lie far away: a squared test with a margin turns them away before the
        // exact distance decides.
        const Vec2 v = p - cursor;
        if (geom::dot(v, v) > radius * radius * 1.000001) return;
        const double d = geom::distance(p, cursor);
        if (d > radius) return;
        // Rank trades against distance: with a radius of 10 each rank costs 0.5, so rank 0 at
        // distance 4 (score 4) beats rank 2 at 3.5 (score 4.5). The radius limits the true
        // distance, not this score.
        const double score2 = snapKindRank(k) * 0.05 * radius + d;
        // Equal scores keep the earlier candidate, so the order of the offers settles ties.
        if (found && score2 >= score) return;
        found = true;
        point = p;
        kind = k;
        score = score2;
    }
};

void offerCrossings(const std::vector<SnapSegment>& nearby, Best& best)
{
    for (std::size_t j = 0; j < nearby.size(); ++j)
        for (std::size_t i = j + 1; i < nearby.size(); ++i) {
            const SnapSegment& p = nearby[j];
            const SnapSegment& q = nearby[i];
            const auto x = lineIntersection(p.a, p.b - p.a, q.a, q.b - q.a);
            // Both directions span their whole segment, so t and s are fractions of it and 0 to 1
            // is on the segment. The small slack keeps crossings where segments just touch at
            // their ends.
            if (!x || x->t < -1e-6 || x->t > 1.000001 || x->s < -1e-6 || x->s > 1.000001) continue;
            best.offer(x->point, SnapKind::Intersection);
        }
}

}  // namespace

// A crossing within the radius lies on both of its segments, so this filter keeps the pairwise
// search in offerCrossings short without losing one.
std::vector<SnapSegment> nearbySegments(const SnapScene& scene, Vec2 cursor, double radius)
{
    std::vector<SnapSegment> nearby;
    for (const SnapSegment& s : scene.segments)
        if (geom::segmentDistance(cursor, s.a, s.b) <= radius) nearby.push_back(s);
    return nearby;
}

// On false the result is left untouched. Endpoints and midpoints come from the whole scene,
// crossings only from the nearby segments.
bool objectSnap(const SnapScene& scene, const std::vector<SnapSegment>& nearby, Vec2 cursor, double radius,
                const SnapSettings& settings, SnapResult& result)
{
    Best best{cursor, radius};
    const bool ends = settings.enabled(SnapKind::Endpoint);
    const bool middles = settings.enabled(SnapKind::Midpoint);
    for (const SnapSegment& s : scene.segments) {
        if (s.endpoints && ends) {
            best.offer(s.a, SnapKind::Endpoint);
            best.offer(s.b, SnapKind::Endpoint);
        }
        if (s.midpoint && middles) best.offer((s.a + s.b) * 0.5, SnapKind::Midpoint);
    }
    for (const SnapPoint& p : scene.points)
        if (settings.enabled(p.kind)) best.offer(p.point, p.kind);
    if (settings.enabled(SnapKind::Intersection)) offerCrossings(nearby, best);
    if (!best.found) return false;
    // Rounding waits until the choice is made, so candidates compete at their exact distances.
    result.point = snapRound(best.point);
    result.type = snapTypeOfKind(best.kind);
    result.label = snapKindName(best.kind);
    result.acquire = result.point;
    return true;
}

bool perpendicularSnap(Vec2 from, const std::vector<SnapSegment>& nearby, Vec2 cursor, double radius,
                       SnapResult& result)
{
    // The foot may lie well away from the cursor along the segment: with a radius of 10 it must be
    // under 40 away.
    double best = 4.0 * radius;
    std::optional<Vec2> foot;
    for (const SnapSegment& s : nearby) {
        const Vec2 v = s.b - s.a;
        const double len2 = geom::dot(v, v);
        // A segment of almost no length has no direction, and the division below would blow up.
        if (len2 < 1e-9) continue;
        const double t = geom::dot(from - s.a, v) / len2;
        // A foot beyond an end is dropped, not clamped, since the line to an end would not be
        // perpendicular. From (30, 40) to the segment (0, 0)-(100, 0), t is 3000 / 10000 = 0.3 and
        // the foot is (30, 0).
        if (t < 0.0 || t > 1.0) continue;
        const Vec2 q = s.a + t * v;
        // Here the previous point practically lies on the segment, and a perpendicular from it
        // would have no length.
        if (geom::distance(q, from) < 1.0) continue;
        if (const double d = geom::distance(q, cursor); d < best) {
            foot = q;
            best = d;
        }
    }
    if (!foot) return false;
    result.point = snapRound(*foot);
    result.type = kSnapPerpendicular;
    result.label = tr("Перпендикуляр");
    result.acquire.reset();
    return true;
}

// No radius is tested here: the reach is whatever limit the nearby list was built with.
bool nearestSnap(const std::vector<SnapSegment>& nearby, Vec2 cursor, SnapResult& result)
{
    if (nearby.empty()) return false;
    Vec2 best = closestOnSegment(cursor, nearby.front().a, nearby.front().b);
    double bestDistance = geom::distance(best, cursor);
    for (const SnapSegment& s : nearby) {
        const Vec2 p = closestOnSegment(cursor, s.a, s.b);
        if (const double d = geom::distance(p, cursor); d < bestDistance) {
            best = p;
            bestDistance = d;
        }
    }
    result.point = snapRound(best);
    result.type = kSnapNearest;
    result.label = tr("Ближайшая на объекте");
    result.acquire.reset();
    return true;
}

}  // namespace qor::desktop
