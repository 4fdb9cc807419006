/*
 * Finds a view into a room from its first usable door by trying standing spots and keeping the
 * best scored one. The door's wall gives an inward normal, from which spots straight ahead and
 * beside an open leaf are laid out; corner spots are added after them. Each accepted spot is
 * scored in seven directions against the same interest points and door leaves. The candidates then
 * go to pickDoorView, which turns the winner into an eye and a target. A room without a usable
 * door yields no candidates and so an invalid view.
 */
#include "viewport/door_view.h"

#include <algorithm>
#include <cmath>

#include "geom/polygon.h"
#include "model/project.h"
#include "room/door_swing.h"
#include "scene/build/room_origin.h"
#include "viewport/door_view_search.h"

namespace qor::viewport {

using detail::ViewCandidate;

namespace {

// Half of this angle has a tangent of about 0.75, so at the aspect of 1.5 used below the vertical
// half-tangent is about 0.5.
constexpr double kDoorHfov = 73.74;

// The search around one door: what it reads and the candidates it records.
struct Search {
    const model::Room& room;
    std::vector<detail::InterestPoint> points;
    std::vector<detail::Obstacle> obstacles;
    bool inwards = false;
    model::DoorSwing swing;
    std::vector<ViewCandidate> found;

    // Records the spot turned by 0, ±12, ±24 and ±36 degrees, unless it cannot be stood on.
    void tryCandidate(geom::Vec2 spot, geom::Vec2 dir, bool primary)
    {
        if (!detail::standingSpotOk(room, spot)) return;
        // Keeps the visitor out of the sweep of an inward leaf: with a leaf 800 wide, spots up to
        // 920 from the hinge are refused unless they lie 50 or more behind the hinge along the
        // normal.
        if (inwards && geom::distance(spot, swing.hinge) <= swing.width + 120.0 &&
            geom::dot(spot - swing.hinge, swing.normal) > -50.0) {
            return;
        }
        // Straight ahead comes first because pickDoorView keeps the earliest of equal scores, so a
        // turned view must score strictly higher to win.
        for (double deg : {0.0, -12.0, 12.0, -24.0, 24.0, -36.0, 36.0}) {
            const double a = deg * std::numbers::pi / 180.0, c = std::cos(a), s = std::sin(a);
            const geom::Vec2 d{c * dir.x - s * dir.y, s * dir.x + c * dir.y};
            found.push_back({spot, d, detail::viewScore(room, points, spot, d, kDoorHfov, 1.5, obstacles), primary});
        }
    }
};

// The first door on a wall of positive length; false when the room has none.
bool findDoor(const model::Room& room, bool ccwContour, const model::Opening*& door, geom::Vec2& a, geom::Vec2& b)
{
    const geom::Polygon& c = room.contour;
    const int n = static_cast<int>(c.size());
    for (const model::Opening& o : room.openings) {
        if (o.kind != model::OpeningKind::Door || o.wall < 0 || o.wall >= n) continue;
        a = c[static_cast<std::size_t>(o.wall)];
        b = c[static_cast<std::size_t>((o.wall + 1) % n)];
        // The ends are swapped for a clockwise contour, so the room always lies to the left of a→b
        // and the normal built from it points inwards.
        if (!ccwContour) std::swap(a, b);
        if (geom::distance(a, b) > 0.0) {
            door = &o;
            return true;
        }
    }
    return false;
}

}  // namespace

namespace detail {

std::vector<ViewCandidate> doorViewCandidates(const model::Room& room)
{
    const geom::Polygon& contour = room.contour;
    const model::Opening* door = nullptr;
    geom::Vec2 a, b;
    if (contour.size() < 3 || !findDoor(room, geom::signedArea(contour) > 0.0, door, a, b)) return {};
    // Offsets along a wall run from its left end seen from inside the room.
    const geom::Vec2 u = (b - a) * (1.0 / geom::distance(a, b)), nrm{-u.y, u.x};
    // The left end is b, so the offset is taken back from there: on a wall from (0, 0) to (3000,
    // 0), a door at x 500 and 900 wide has its centre at 3000 - 950 = 2050.
    const geom::Vec2 centre = b - u * (door->x + door->w / 2.0);
    // The depth is the reach of the farthest contour point along the inward normal, not the
    // distance to the wall opposite the door.
    double depth = 0.0;
    for (geom::Vec2 p : contour) depth = std::max(depth, geom::dot(p - centre, nrm));

    const model::DoorSwing swing = model::doorSwing(room, *door);
    const bool inwards = swing.valid && door->doorType == model::DoorType::Swing && !door->swingOut;
    Search search{room, viewInterestPoints(room), doorLeafSegments(room), inwards, swing, {}};
    // Spots straight in from the door, then beside the latch side of an open inward leaf, then corners.
    const double s0 = inwards ? door->w + 220.0 : 450.0;
    for (double s : {s0, s0 + 250.0}) {
        if (depth - 500.0 > s) search.tryCandidate(centre + nrm * s, nrm, true);
    }
    if (inwards) {
        const geom::Vec2 along = swing.latch - swing.hinge;
        // The unit vector runs from hinge to latch, so the spots below stand 250 past the latch,
        // away from the leaf. The lower bound avoids a division by zero when both points coincide.
        const geom::Vec2 v = along * (1.0 / std::max(geom::length(along), 1e-9));
        for (double s : {450.0, 650.0}) {
            if (depth - 400.0 > s) search.tryCandidate(swing.latch + v * 250.0 + nrm * s, nrm, true);
        }
    }
    for (const auto& [spot, dir] : cornerViewCandidates(contour)) search.tryCandidate(spot, dir, false);
    // The fallback spot skips the standing check and scores 0, which still gives the room a view:
    // a third of the depth, at most 300, so a depth of 600 puts it 200 in.
    if (search.found.empty()) search.found.push_back({centre + nrm * std::min(depth / 3.0, 300.0), nrm, 0.0, true});
    // The move is written out because a member of a local object is not moved from implicitly on
    // return.
    return std::move(search.found);
}

}  // namespace detail

DoorView roomDoorView(const model::Room& room, geom::Vec2 origin)
{
    return detail::pickDoorView(detail::doorViewCandidates(room), room.contour, kDoorHfov, origin);
}

DoorView roomDoorView(const model::Room& room) { return roomDoorView(room, {0.0, 0.0}); }

DoorView doorView(const model::Project& project, std::size_t n, double roomGap)
{
    if (n >= project.rooms.size()) return {};
    scene::SceneOptions options;
    options.roomGap = roomGap;
    return roomDoorView(project.rooms[n], scene::roomOrigin(project, n, options));
}

}  // namespace qor::viewport
