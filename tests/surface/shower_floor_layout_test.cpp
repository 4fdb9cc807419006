/*
 * Checks how the slope faces of a shower zone come to share one tile lattice, which origin that
 * lattice takes from the drain, and how far tiles stay back from the break lines. The faces are
 * generated from a small room and passed one at a time to the sharing call, together with a map
 * that the caller keeps between calls. The first face of a zone fills its map entry; later faces
 * with an equal lattice take their parameters from it. The map must therefore outlive the loop
 * over the faces, while each face brings its own finish, which the call overwrites.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "layout/start_anchor.h"
#include "surface/shower_faces.h"
#include "surface/shower_floor_layout.h"
#include "surface/shower_geometry.h"

using namespace qor;
using geom::Vec2;
using layout::AnchorMode;
using model::ShowerZone;
using model::SurfaceFinish;

namespace {

ShowerZone pointZone(const std::string& id, const geom::Polygon& polygon, Vec2 drain)
{
    ShowerZone zone;
    zone.id = id;
    zone.polygon = polygon;
    zone.drain.at = drain;
    return zone;
}

// A room with a 1000 × 1000 zone whose centred point drain gives four envelope planes.
model::Room envelopeRoom()
{
    model::Room room;
    room.contour = geom::rect(0, 0, 3000, 2000);
    room.showerZones.push_back(pointZone("z1", geom::rect(0, 0, 1000, 1000), {500, 500}));
    return room;
}

// Keeps the generated faces whose key yields a zone id. Keys of inserts, curbs and zone walls
// yield an empty id, so what remains are the slope planes, in the order they were generated.
std::vector<model::Surface> planeFaces(const model::Room& room)
{
    std::vector<model::Surface> faces;
    model::showerZoneFaces(room, faces);
    std::vector<model::Surface> planes;
    for (const model::Surface& face : faces)
        if (!model::showerZoneIdOf(face.key).empty()) planes.push_back(face);
    return planes;
}

SurfaceFinish squares(double size, double joint)
{
    SurfaceFinish f;
    f.params.tileL = f.params.tileW = size;
    f.params.joint = joint;
    return f;
}

// A start search that counts its calls and answers the origin (7, 7).
struct CountingSearch {
    int calls = 0;
    model::AutoStartSearch fn()
    {
        // The lambda holds a pointer to this object, so the struct must outlive every use of the
        // returned function. Copies of the function all add to the same counter.
        return [this](const geom::Shape&, const layout::LayoutParams&, const layout::CostWeights&, std::int32_t,
                      double) {
            ++calls;
            layout::AutoStartCandidate c;
            c.origin = {7, 7};
            return std::vector<layout::AutoStartCandidate>{c};
        };
    }
};

// Turns an anchor point and one mode per axis into a lattice origin, which lets the tests list
// expected origins without repeating the lattice arithmetic.
Vec2 anchored(const layout::LayoutParams& params, Vec2 at, AnchorMode x, AnchorMode y)
{
    return layout::originForAnchor(params, model::StartPoint{at, x, y});
}

// Projects p onto the line and clamps the result to the segment, so a point beyond an end is
// measured to that end. It divides by the squared length, so a and b must differ.
double distanceToSegment(Vec2 p, Vec2 a, Vec2 b)
{
    const Vec2 d = b - a;
    const double t = std::clamp(geom::dot(p - a, d) / geom::dot(d, d), 0.0, 1.0);
    const Vec2 q = a + t * d;
    return std::hypot(p.x - q.x, p.y - q.y);
}

}  // namespace

TEST(ShowerFloorLayout, ZoneIdOnlyFromSlopePlaneKeys)
{
    // The id ends at the first ":face:", so "shower:a:face:b:face:1" gives "a". The key must also
    // begin with "shower:", which rules out "x:shower:z:face:1".
    const struct {
        const char* key;
        const char* id;
    } cases[] = {
        {"shower:z1:face:2", "z1"},   {"shower:z1:insert", ""},        {"shower:z1:wall:3", ""},
        {"shower:z1:curb:0:top", ""}, {"floor", ""},                    {"shower:a:face:b:face:1", "a"},
        {"x:shower:z:face:1", ""},    {"shower:z:podium:0", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(model::showerZoneIdOf(c.key), c.id) << c.key;
}

// Four plane faces with equal finishes: the first lays the whole zone floor once with the drain
// start, the others reuse its parameters, all with automatic start switched off.
TEST(ShowerFloorLayout, PlaneFacesShareOneDrainRelativeLattice)
{
    const model::Room room = envelopeRoom();
    const std::vector<model::Surface> planes = planeFaces(room);
    ASSERT_EQ(planes.size(), 4u);
    SurfaceFinish given = squares(300, 2);
    // Start and anchor are filled here only so that the checks at the end can see them cleared in
    // the laid finish.
    given.start = model::StartPoint{};
    given.params.anchor = layout::LayoutAnchor{};
    const model::ShowerGeometry geometry = model::showerGeometry(room.showerZones[0]);

    std::map<std::string, model::ZoneLayout> zones;
    CountingSearch search;
    std::vector<SurfaceFinish> finishes;
    for (const model::Surface& face : planes) {
        // Every face starts from the same untouched finish. Passing on the previous result would
        // compare an already laid finish with the map entry.
        SurfaceFinish finish = given;
        ASSERT_TRUE(model::shareShowerZoneLayout(room, face, model::Catalog{}, zones, finish, search.fn())) << face.key;
        finishes.push_back(finish);
    }
    EXPECT_EQ(search.calls, 1);
    ASSERT_EQ(zones.size(), 1u);
    // The entry keeps the finish as it was given, before laying. The next face arrives with that
    // same finish, and this is what it is compared with.
    EXPECT_EQ(zones.at("z1").finish, given);

    layout::LayoutParams laid = squares(300, 2).params;
    // The start search answers (7, 7), so the expected origin is computed from parameters that
    // already carry it. bestDrainOrigin hands back the incoming origin when no plane can be laid,
    // so a result other than (7, 7) shows that a drain candidate won.
    laid.origin = {7, 7};
    const Vec2 drainOrigin = model::bestDrainOrigin(room.showerZones[0], geometry, laid);
    EXPECT_NE(drainOrigin, (Vec2{7, 7}));
    for (const SurfaceFinish& f : finishes) {
        EXPECT_EQ(f.params.origin, drainOrigin);
        EXPECT_EQ(f.params.angle, 0);
        EXPECT_EQ(f.params.joint, 2);
        EXPECT_FALSE(f.autoStart);
        EXPECT_FALSE(f.start);
        EXPECT_FALSE(f.params.anchor);
    }
}

// Plane faces that continue the floor arrive with the floor's origin and no automatic start: the
// zone keeps that origin. A finish naming another tile recomputes and replaces the entry.
TEST(ShowerFloorLayout, FollowedOriginKeptAndOtherTileRecomputes)
{
    const model::Room room = envelopeRoom();
    const std::vector<model::Surface> planes = planeFaces(room);
    std::map<std::string, model::ZoneLayout> zones;

    SurfaceFinish followed = squares(300, 2);
    followed.autoStart = false;
    followed.params.origin = {123, 45};
    SurfaceFinish first = followed;
    ASSERT_TRUE(model::shareShowerZoneLayout(room, planes[0], model::Catalog{}, zones, first));
    EXPECT_EQ(first.params.origin, (Vec2{123, 45}));

    const std::map<std::string, model::ZoneLayout> base = zones;
    // The unary plus turns each lambda into a plain function pointer. Without it the braced list
    // would hold four different closure types and the loop would not compile. Each change touches
    // one property only: joint, tile, angle or pattern.
    for (auto change : {+[](SurfaceFinish& f) { f.params.joint = 3; }, +[](SurfaceFinish& f) { f.skuSlots = {"b"}; },
                        +[](SurfaceFinish& f) { f.params.angle = 45; },
                        +[](SurfaceFinish& f) { f.params.patternId = "brick"; }}) {
        // Going back to the first entry makes each change compare with the original finish and not
        // with the one left by the previous change.
        zones = base;
        SurfaceFinish other = followed;
        // This origin differs from the stored (123, 45), so a wrongly reused entry would show up
        // in the result.
        other.params.origin = {10, 20};
        change(other);
        SurfaceFinish laid = other;
        ASSERT_TRUE(model::shareShowerZoneLayout(room, planes[1], model::Catalog{}, zones, laid));
        EXPECT_EQ(laid.params.origin, (Vec2{10, 20}));
        EXPECT_EQ(zones.at("z1").finish, other);
    }
    // The same lattice within 1e-6 reuses the entry, whatever its own origin.
    zones = base;
    SurfaceFinish near = followed;
    near.params.origin = {999, 999};
    // The joint becomes 2.0000005, a difference of 5e-7 and so within the tolerance. The origin
    // (999, 999) takes no part in the comparison and is replaced by the stored one.
    near.params.joint += 5e-7;
    ASSERT_TRUE(model::shareShowerZoneLayout(room, planes[2], model::Catalog{}, zones, near));
    EXPECT_EQ(near.params.origin, (Vec2{123, 45}));
}

TEST(ShowerFloorLayout, FacesThatShareNothing)
{
    model::Room room = envelopeRoom();
    const std::vector<model::Surface> planes = planeFaces(room);
    // Each variant copies a valid plane face and spoils one thing: the surface kind, the key form
    // or the zone id. A refusal can then have only that cause.
    model::Surface wallKind = planes[0];
    wallKind.kind = model::SurfaceKind::Wall;
    model::Surface lid = planes[0];
    lid.key = "shower:z1:insert";
    model::Surface stranger = planes[0];
    stranger.key = "shower:z9:face:0";

    // A drain outside its zone: the geometry fails and its one flat face is laid on its own.
    model::Room failed = room;
    // The zone spans x from 0 to 1000, so x = 1500 lies outside it.
    failed.showerZones[0].drain.at = {1500, 500};
    const std::vector<model::Surface> flat = planeFaces(failed);
    ASSERT_EQ(flat.size(), 1u);

    // The cases hold references, so the rooms and faces above must stay alive and in place while
    // the loop runs.
    const struct {
        const model::Room& room;
        const model::Surface& face;
    } cases[] = {{room, wallKind}, {room, lid}, {room, stranger}, {failed, flat[0]}};
    for (const auto& c : cases) {
        std::map<std::string, model::ZoneLayout> zones;
        SurfaceFinish finish = squares(300, 2);
        EXPECT_FALSE(model::shareShowerZoneLayout(c.room, c.face, model::Catalog{}, zones, finish)) << c.face.key;
        // A refusal must leave both the finish and the map as they were, so that the caller can go
        // on and lay the face by itself.
        EXPECT_EQ(finish, squares(300, 2));
        EXPECT_TRUE(zones.empty());
        model::Surface out;
        EXPECT_FALSE(c.room.breakLineGapFace(c.face, 2, out)) << c.face.key;
    }
}

// Without planes to lay every candidate costs nothing and the first, a joint crossing on the drain,
// wins the tie; when no plane can be laid, the parameters keep their origin.
TEST(ShowerFloorLayout, DrainOriginTiesAndFailures)
{
    layout::LayoutParams params;
    params.tileL = params.tileW = 300;
    params.origin = {5, 5};
    const ShowerZone zone = pointZone("z", geom::rect(0, 0, 2400, 1600), {1200, 800});
    // A default geometry has no planes, so all candidates cost the same and the order in which
    // they are tried decides.
    const model::ShowerGeometry empty;
    EXPECT_EQ(model::bestDrainOrigin(zone, empty, params),
              anchored(params, {1200, 800}, AnchorMode::Joint, AnchorMode::Joint));

    // An unknown pattern cannot be laid on any plane, so the incoming origin (5, 5) comes back.
    layout::LayoutParams broken = params;
    broken.patternId = "no such pattern";
    EXPECT_EQ(model::bestDrainOrigin(zone, model::showerGeometry(zone), broken), (Vec2{5, 5}));
}

TEST(ShowerFloorLayout, DrainOriginAmongDrainCandidates)
{
    layout::LayoutParams params;
    params.tileL = params.tileW = 300;
    params.joint = 2;

    const ShowerZone point = pointZone("p", geom::rect(0, 0, 2400, 1600), {1200, 800});
    std::vector<Vec2> pointCandidates;
    for (AnchorMode x : {AnchorMode::Joint, AnchorMode::Center})
        for (AnchorMode y : {AnchorMode::Joint, AnchorMode::Center})
            pointCandidates.push_back(anchored(params, {1200, 800}, x, y));

    ShowerZone linear = pointZone("l", geom::rect(0, 0, 1000, 1000), {});
    linear.drain.kind = model::DrainKind::Linear;
    linear.drain.a = {100, 500};
    linear.drain.b = {900, 500};
    linear.drain.width = 70;
    // 36 mm either side of the grate axis: half the grate and half a joint.
    std::vector<Vec2> linearCandidates;
    // The grate axis lies at y = 500, so the upper side is 500 + 35 + 1 = 536 and the lower side
    // 500 - 36 = 464. Across the grate the side fixes the mode; along it joint and centre are both
    // open, which makes four candidates.
    for (AnchorMode x : {AnchorMode::Joint, AnchorMode::Center}) {
        linearCandidates.push_back(anchored(params, {500, 536}, x, AnchorMode::Min));
        linearCandidates.push_back(anchored(params, {500, 464}, x, AnchorMode::Max));
    }

    const struct {
        const ShowerZone& zone;
        const std::vector<Vec2>& candidates;
    } cases[] = {{point, pointCandidates}, {linear, linearCandidates}};
    for (const auto& c : cases) {
        const model::ShowerGeometry geometry = model::showerGeometry(c.zone);
        ASSERT_TRUE(geometry.error.empty()) << geometry.error;
        // The cheapest candidate depends on the cuts, so the test asks only that the winner is one
        // of the candidates.
        const Vec2 origin = model::bestDrainOrigin(c.zone, geometry, params);
        EXPECT_NE(std::find(c.candidates.begin(), c.candidates.end(), origin), c.candidates.end()) << c.zone.id;
    }
}

// Each plane face of a point-drain envelope is laid a joint short of the diagonals; the strips
// reach a joint beyond the line ends and the face itself keeps its outline.
TEST(ShowerFloorLayout, BreakLineGapAlongDiagonals)
{
    const model::Room room = envelopeRoom();
    const model::ShowerGeometry geometry = model::showerGeometry(room.showerZones[0]);
    ASSERT_FALSE(geometry.breakLines.empty());
    for (const model::Surface& face : planeFaces(room)) {
        model::Surface out;
        ASSERT_TRUE(room.breakLineGapFace(face, 2, out)) << face.key;
        EXPECT_EQ(out.key, face.key);
        EXPECT_EQ(out.link, face.link);
        EXPECT_EQ(out.axisU, face.axisU);
        const double cut =
            geom::area(geom::Shape{face.outline, face.holes}) - geom::area(geom::Shape{out.outline, out.holes});
        // The two slanted sides of each face are about 707 mm long. Moving both back by 1 mm
        // removes roughly 1400 mm², far above this bound.
        EXPECT_GT(cut, 100) << face.key;
        for (const Vec2 p : out.outline)
            for (const model::BreakLine& line : geometry.breakLines)
                EXPECT_GE(distanceToSegment(p, line.a, line.b), 1 - 1e-3) << face.key;

        // A zero, negligible or negative joint leaves no gap to cut, so the call answers false.
        for (double joint : {0.0, 1e-7, -2.0}) EXPECT_FALSE(room.breakLineGapFace(face, joint, out)) << joint;
    }
}
