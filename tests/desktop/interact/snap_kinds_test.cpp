/*
 * Checks the object snaps: the table of kinds, the scoring that picks one candidate near the
 * cursor, and the geometry helpers beneath it. Each scene test goes through snapIn(), which first
 * narrows the scene to nearby segments and then lets objectSnap() choose among the enabled kinds.
 * Perpendicular and nearest snaps are called directly on a list of segments, since they are
 * separate functions that work on already narrowed input.
 */
#include <gtest/gtest.h>

#include "desktop/interact/snap_kinds.h"

namespace qor::desktop {
namespace {

using geom::Vec2;

// Kinds are bits of one mask, so the default set is cleared before the wanted ones are added.
SnapSettings onlyKinds(std::initializer_list<SnapKind> kinds)
{
    SnapSettings s;
    s.kinds = 0;
    for (SnapKind k : kinds) s.kinds |= static_cast<std::uint32_t>(k);
    return s;
}

// The result starts at the cursor, as the point to keep when nothing is found. The success flag
// comes back through the last parameter so that the result can be returned and inspected either
// way.
SnapResult snapIn(const SnapScene& scene, Vec2 cursor, double r, const SnapSettings& settings, bool& found)
{
    SnapResult result;
    result.point = cursor;
    found = objectSnap(scene, nearbySegments(scene, cursor, r), cursor, r, settings, result);
    return result;
}

TEST(SnapKinds, Vocabulary)
{
    ASSERT_EQ(allSnapKinds().size(), 9u);
    // The same object is returned on every call, so callers may hold a reference to it.
    EXPECT_EQ(&allSnapKinds(), &allSnapKinds());
    // The list order and the type numbers are tied together: nine kinds give the types 2 to 10 in
    // sequence. Reordering the list or inserting a kind breaks this.
    int type = 2;
    for (SnapKind k : allSnapKinds()) {
        EXPECT_EQ(snapTypeOfKind(k), type++);
        EXPECT_FALSE(snapKindName(k).empty());
    }
    EXPECT_EQ(snapKindName(SnapKind::OpeningCentre), "Центр проёма");
    EXPECT_EQ(snapKindRank(SnapKind::Midpoint), 3);
    EXPECT_EQ(snapKindRank(SnapKind::Intersection), 1);
    EXPECT_EQ(snapKindRank(SnapKind::OpeningCentre), 2);
    EXPECT_EQ(snapKindRank(SnapKind::LightCentre), 0);
    // 3 has two bits set and so is no single kind. It gets an empty name, type 0 and rank 5,
    // behind the ranks checked above.
    const auto other = static_cast<SnapKind>(3);
    EXPECT_EQ(snapKindName(other), "");
    EXPECT_EQ(snapKindRank(other), 5);
    EXPECT_EQ(snapTypeOfKind(other), 0);
    for (SnapType t : {0, 1, 12, 13, 14}) EXPECT_FALSE(isObjectSnapType(t)) << t;
    for (SnapType t : {2, 4, 9, 11}) EXPECT_TRUE(isObjectSnapType(t)) << t;
    // Rounds to six decimals, with a half going away from zero: -2.0000005 becomes -2.000001.
    EXPECT_EQ(snapRound({1.0000004, -2.0000005}), (Vec2{1.0, -2.000001}));
}

TEST(SnapKinds, RankCostsFivePercentOfTheRadius)
{
    // r = 10: an endpoint at 9 (score 9) loses to a midpoint at 7 (8.5); at 8 it wins.
    struct Case {
        double endpointDistance;
        SnapType expected;
    };
    for (const Case c : {Case{9, 3}, Case{8, 2}}) {
        SnapScene scene;
        scene.segments.push_back({{-100, 7}, {100, 7}, false, true});  // middle (0, 7)
        // The midpoint has rank 3, which costs 3 · 0.05 · 10 = 1.5 on top of its distance 7. The
        // endpoint has rank 0 and pays only its distance, 9 or 8.
        scene.points.push_back({{0, -c.endpointDistance}, SnapKind::Endpoint});
        bool found = false;
        const SnapResult r = snapIn(scene, {0, 0}, 10, SnapSettings{}, found);
        ASSERT_TRUE(found);
        EXPECT_EQ(r.type, c.expected) << c.endpointDistance;
        // An object snap also offers its own point for tracking.
        ASSERT_TRUE(r.acquire.has_value());
        EXPECT_EQ(*r.acquire, r.point);
    }
}

TEST(SnapKinds, TiesGoToTheFirstVisited)
{
    // A corner shared by two edges comes from the first edge; scene points come after segments.
    SnapScene scene;
    // Added before the segment on purpose: both candidates are 5 away at the same point, and the
    // order of visiting decides, not the order of insertion.
    scene.points.push_back({{5, 0}, SnapKind::RoomCorner});
    scene.segments.push_back({{5, 0}, {500, 0}, true, false});
    bool found = false;
    SnapResult r = snapIn(scene, {0, 0}, 10, SnapSettings{}, found);
    ASSERT_TRUE(found);
    EXPECT_EQ(r.type, 2);
    EXPECT_EQ(r.label, "Конечная точка");
    // Without the endpoint kind the corner answers.
    r = snapIn(scene, {0, 0}, 10, onlyKinds({SnapKind::RoomCorner}), found);
    EXPECT_EQ(r.type, 8);
}

TEST(SnapKinds, RadiusBoundIsInclusive)
{
    // Exactly 10 is still caught and 10 + 1e-9 is not, so the comparison has no tolerance of its
    // own.
    for (const auto& [d, expected] : {std::pair{10.0, true}, std::pair{10.0 + 1e-9, false}}) {
        SnapScene scene;
        scene.points.push_back({{d, 0}, SnapKind::LightCentre});
        bool found = false;
        snapIn(scene, {0, 0}, 10, SnapSettings{}, found);
        EXPECT_EQ(found, expected) << d;
    }
    SnapScene scene;
    scene.points.push_back({{1, 0}, SnapKind::LightCentre});
    SnapSettings off;
    // The switch wins over the mask: the kinds are all still set, yet nothing is found. The flag
    // starts as true so that the false must come from the call.
    off.osnap = false;
    bool found = true;
    snapIn(scene, {0, 0}, 10, off, found);
    EXPECT_FALSE(found);
}

TEST(SnapKinds, CrossingsOfNearbySegments)
{
    // Two sides of a corner without endpoints: their crossing is found, even just past the ends.
    for (const double gap : {0.0, 1e-4}) {
        SnapScene scene;
        scene.segments.push_back({{-1000, 0}, {-gap, 0}, false, false});
        scene.segments.push_back({{0, -1000}, {0, -gap}, false, false});
        bool found = false;
        const SnapResult r = snapIn(scene, {3, 3}, 10, SnapSettings{}, found);
        ASSERT_TRUE(found) << gap;
        EXPECT_EQ(r.type, 4);
        EXPECT_EQ(r.point, (Vec2{0, 0}));
    }
    SnapScene far;
    far.segments.push_back({{-1000, 0}, {-1, 0}, false, false});
    far.segments.push_back({{0, -1000}, {0, -1}, false, false});
    bool found = true;
    snapIn(far, {3, 3}, 10, SnapSettings{}, found);
    EXPECT_FALSE(found);
}

TEST(SnapKinds, PerpendicularFoot)
{
    const std::vector<SnapSegment> nearby{{{0, 0}, {1000, 0}}};
    SnapResult r;
    ASSERT_TRUE(perpendicularSnap({300, 500}, nearby, {305, 4}, 10, r));
    EXPECT_EQ(r.point, (Vec2{300, 0}));
    EXPECT_EQ(r.type, 5);
    EXPECT_EQ(r.label, "Перпендикуляр");
    // Unlike the object snaps above, a perpendicular foot is not offered for tracking.
    EXPECT_FALSE(r.acquire.has_value());
    // A foot within 1 mm of the from point, or beyond 4·r of the cursor, is not offered.
    SnapResult untouched;
    // The first foot is only 0.5 from the from point. In the second call the cursor is about 41.2
    // from the foot, just over 4 · 10 = 40. Neither call may write to the result.
    EXPECT_FALSE(perpendicularSnap({300, 0.5}, nearby, {305, 4}, 10, untouched));
    EXPECT_FALSE(perpendicularSnap({300, 500}, nearby, {341, 4}, 10, untouched));
    EXPECT_EQ(untouched.type, 0);
}

TEST(SnapKinds, NearestAndHelpers)
{
    const std::vector<SnapSegment> nearby{{{0, 5}, {100, 5}}, {{0, -5}, {100, -5}}};
    SnapResult r;
    ASSERT_TRUE(nearestSnap(nearby, {50, 0}, r));
    EXPECT_EQ(r.point, (Vec2{50, 5}));  // equal distances: the first wins
    EXPECT_EQ(r.type, 6);
    EXPECT_FALSE(nearestSnap({}, {50, 0}, r));

    // Each line is an origin and a direction, not two points; (1, 0) and (2, 0) are parallel, so
    // there is no crossing.
    EXPECT_FALSE(lineIntersection({0, 0}, {1, 0}, {0, 1}, {2, 0}).has_value());
    // The parameters count in lengths of the given direction: 0.5 · (2, 0) from the first origin
    // and 0.25 · (0, 4) from the second both reach (1, 0).
    const auto x = lineIntersection({0, 0}, {2, 0}, {1, -1}, {0, 4});
    ASSERT_TRUE(x.has_value());
    EXPECT_DOUBLE_EQ(x->t, 0.5);
    EXPECT_DOUBLE_EQ(x->s, 0.25);
    double t = -1;
    // The projection falls before the start, so both the point and the parameter are clamped to
    // the segment.
    EXPECT_EQ(closestOnSegment({-5, 3}, {0, 0}, {10, 0}, &t), (Vec2{0, 0}));
    EXPECT_EQ(t, 0.0);
    // A segment of zero length has no direction to project on and yields its single point. The
    // parameter output may be left out.
    EXPECT_EQ(closestOnSegment({5, 3}, {2, 2}, {2, 2}), (Vec2{2, 2}));
    // A zero vector stays zero instead of being divided by its length.
    EXPECT_EQ(normalized({0, 0}), (Vec2{0, 0}));
    EXPECT_EQ(normalized({0, -5}), (Vec2{0, -1}));
}

}  // namespace
}  // namespace qor::desktop
