// What the rows of the wall carry's case tables are written with, and the run of one row.
#include "wall_carry_case_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "room/room_templates.h"
#include "surface/shower_geometry.h"

namespace qor::desktop::carry_cases {

// Growing box of a polygon's points. An empty polygon returns the start values, an inverted box
// with x0 = 1e300 above x1 = -1e300, so a comparison with a real box fails instead of passing by
// chance.
CaseBox caseBoxOf(const geom::Polygon& polygon)
{
    CaseBox b{1e300, -1e300, 1e300, -1e300};
    for (const Vec2& p : polygon) {
        b.x0 = std::min(b.x0, p.x);
        b.x1 = std::max(b.x1, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

// Compares the extent side by side and then the sign of the area. A polygon whose points were
// reversed has the same box, so only the last check notices it; an outline collapsed to a line
// fails there too, its area being 0.
void expectCaseBox(const geom::Polygon& polygon, const CaseBox& want, const std::string& what)
{
    const CaseBox got = caseBoxOf(polygon);
    EXPECT_NEAR(got.x0, want.x0, kCaseNear) << what << ": left";
    EXPECT_NEAR(got.x1, want.x1, kCaseNear) << what << ": right";
    EXPECT_NEAR(got.y0, want.y0, kCaseNear) << what << ": bottom";
    EXPECT_NEAR(got.y1, want.y1, kCaseNear) << what << ": top";
    EXPECT_GT(geom::signedArea(polygon), 0.0) << what << ": the outline keeps its turn";
}

void expectCasePoint(Vec2 got, Vec2 want, const std::string& what)
{
    EXPECT_NEAR(got.x, want.x, kCaseNear) << what << ": x";
    EXPECT_NEAR(got.y, want.y, kCaseNear) << what << ": y";
}

// Looks for each corner of the wanted box among the polygon's points in whatever order they come,
// so a different starting point is accepted. With exactly four points and a box that has an
// extent, no point is left over for a fifth corner or a stray one.
void expectCaseCorners(const geom::Polygon& polygon, const CaseBox& want, const std::string& what)
{
    // A fatal check leaves this function only; the caller goes on with its remaining checks.
    ASSERT_EQ(polygon.size(), 4u) << what;
    for (const Vec2 corner : geom::Polygon{{want.x0, want.y0}, {want.x1, want.y0}, {want.x1, want.y1}, {want.x0, want.y1}})
        EXPECT_TRUE(std::any_of(polygon.begin(), polygon.end(), [corner](Vec2 q) { return geom::distance(q, corner) <= kCaseNear; }))
            << what << ": no corner at (" << corner.x << ", " << corner.y << ")";
}

// Unsigned distance from a point to the nearest edge of a closed outline: a point 3 inside and a
// point 3 outside both give 3. Callers pair it with geom::contains, whose answer for a point lying
// on the edge can hang on rounding. An empty outline gives 1e300.
double caseOffOutline(const geom::Polygon& outline, Vec2 p)
{
    double nearest = 1e300;
    for (std::size_t k = 0; k < outline.size(); ++k) {
        // The index wraps, so the last point is joined to the first and the closing edge is
        // measured too.
        const Vec2 a = outline[k], d = outline[(k + 1) % outline.size()] - a;
        const double squared = geom::dot(d, d);
        // Projects p on the edge and holds the foot between its ends. For an edge from (0, 0) to
        // (1000, 0) and p = (500, -3), t is 500000 / 1000000 = 0.5 and the distance 3; for p =
        // (1200, 0), t is held at 1 and the distance is 200. A repeated point makes an edge of no
        // length, where the division would be 0 / 0, so t is taken as 0.
        const double t = squared > 0 ? std::clamp(geom::dot(p - a, d) / squared, 0.0, 1.0) : 0.0;
        nearest = std::min(nearest, geom::distance(p, a + d * t));
    }
    return nearest;
}

// Starts at the lower left corner and goes round counterclockwise, y up, which is the turn
// expectCaseBox asks for.
geom::Polygon casePolygon(const CaseBox& b) { return {{b.x0, b.y0}, {b.x1, b.y0}, {b.x1, b.y1}, {b.x0, b.y1}}; }

json casePoints(const geom::Polygon& outline)
{
    // Made an array up front, so that an empty outline is sent as [] and not as null.
    json points = json::array();
    for (const Vec2& p : outline) points.push_back({p.x, p.y});
    return points;
}

// The first zone named «душ», the name zoneCall gives. A missing zone is reported as a failure and
// the caller still gets something to read; ASSERT cannot be used here, since the function returns
// a value.
const model::ShowerZone& caseZone(const model::Room& room)
{
    // Static, because the function hands out a reference that has to outlive the call.
    static const model::ShowerZone none;
    for (const model::ShowerZone& z : room.showerZones)
        if (z.name == "душ") return z;
    ADD_FAILURE() << "no zone «душ»";
    return none;
}

// Looks up the region that bandCall lays. A surface without finishes and a surface without that
// region end in the same reported failure and the same empty region.
const model::Region& caseBand(const model::Room& room, const std::string& key)
{
    static const model::Region none;
    const auto it = room.finishes.find(key);
    if (it != room.finishes.end())
        for (const model::Region& r : it->second.regions)
            if (r.name == "пояс") return r;
    ADD_FAILURE() << "no region «пояс» on " << key;
    return none;
}

// Tests both ways round. Zone corners lying in the room are not enough where the room has an
// inward corner: a wall's corner can poke into the middle of a zone side while all the zone's own
// corners stay inside. Points on the outline, within kCaseNear, are accepted in both directions.
void expectZoneWithinRoom(const model::Room& room, const std::string& what)
{
    const model::ShowerZone& zone = caseZone(room);
    for (const Vec2& q : zone.polygon)
        EXPECT_TRUE(geom::contains(room.contour, q) || caseOffOutline(room.contour, q) <= kCaseNear)
            << what << ": the zone leaves its room at (" << q.x << ", " << q.y << "), "
            << caseOffOutline(room.contour, q) << " mm";
    for (const Vec2& c : room.contour)
        EXPECT_FALSE(geom::contains(zone.polygon, c) && caseOffOutline(zone.polygon, c) > kCaseNear)
            << what << ": the wall cuts into the zone at (" << c.x << ", " << c.y << ")";
}

void expectZoneInRoom(const model::Room& room, const std::string& what)
{
    expectZoneWithinRoom(room, what);
    const model::ShowerZone& zone = caseZone(room);
    const model::ShowerDrain& d = zone.drain;
    // A linear drain is two ends and both have to lie in the zone; any other kind is judged by its
    // single point.
    for (const Vec2& q : d.kind == model::DrainKind::Linear ? std::vector<Vec2>{d.a, d.b} : std::vector<Vec2>{d.at})
        EXPECT_TRUE(geom::contains(zone.polygon, q) || caseOffOutline(zone.polygon, q) <= kCaseNear)
            << what << ": the drain leaves its zone at (" << q.x << ", " << q.y << ")";
}

// For a point drain: expectZoneInRoom looks at the drain's centre only, so a grate hanging over
// the zone's edge would pass it. Here the four corners of the grate are tried, its sides taken
// along the axes. A grate of 100 gives corners 50 to each side of the centre.
void expectGrateInZone(const model::Room& room, const std::string& what)
{
    expectZoneInRoom(room, what);
    const model::ShowerZone& zone = caseZone(room);
    const double half = zone.drain.grate / 2;
    for (const Vec2 corner : {Vec2{-half, -half}, Vec2{half, -half}, Vec2{half, half}, Vec2{-half, half}}) {
        const Vec2 q = zone.drain.at + corner;
        EXPECT_TRUE(geom::contains(zone.polygon, q) || caseOffOutline(zone.polygon, q) <= kCaseNear)
            << what << ": the grate leaves its zone at (" << q.x << ", " << q.y << "), "
            << caseOffOutline(zone.polygon, q) << " mm";
    }
}

void expectSlopesLaid(const model::Room& room, const std::string& what)
{
    expectZoneInRoom(room, what);
    // The geometry is worked out afresh from the zone as it stands after the edits, and an empty
    // error is what counts as laid.
    EXPECT_EQ(model::showerGeometry(caseZone(room)).error, "") << what << ": the zone's slopes are not laid";
}

// The room "r" is a placeholder that runCarryCase replaces with the id of the room under test. The
// name has to stay «душ» for caseZone to find the zone afterwards.
cmd::api::Call zoneCall(const geom::Polygon& outline, json drain)
{
    // A gentle fall, so that a zone stretched wall to wall keeps its faces within 2 % and an edit is
    // refused only for what it makes impossible.
    json args{{"room", "r"}, {"name", "душ"}, {"polygon", casePoints(outline)}, {"slope", 1.0}};
    // Merged last, so the drain's keys are added to the call and a key it shares with the
    // defaults, such as a slope, wins over them.
    args.update(drain);
    return {"shower.setZone", args};
}

// Besides a real id, the names "r0" and "r1" have a meaning here: in a layout with two rooms
// runCarryCase turns them into the first and the second room's id. The call is taken by value, so
// the one passed in stays as it was.
cmd::api::Call withRoom(cmd::api::Call call, const std::string& room)
{
    call.params["room"] = room;
    return call;
}

// A zone in the second room, in the top corner beyond a wall leaning from (3000, 0) to (3300,
// 2500). At y 2450 the wall's centreline is at x 3000 + 0.12 * 2450 = 3294, and half its thickness
// of 100, measured across the lean, is 50.3587 along x, which gives the corner 3344.3587. The
// sides are 350 along each wall, and the drain is a quarter of each side in from the lower left
// corner.
cmd::api::Call leaningCornerZone()
{
    return withRoom(zoneCall(geom::Polygon{{3302.6578727835495, 2102.4931065295773},
                                           {3652.6578727835495, 2102.4931065295773}, {3694.3587, 2450.0},
                                           {3344.3587, 2450.0}},
                             json{{"drainKind", "point"}, {"drainAt", {3400.5830795876623, 2189.369829897183}}}),
                    "r1");
}

// The split point lies on the leaning centreline: 3000 + 0.12 * 1850 = 3222. The part it makes is
// written "after w2", since its id does not exist until the split has run. Without the
// straightening the bow is the last edit, and the last edit is the one runCarryCase holds against
// refusedWith.
std::vector<cmd::api::Call> leaningSplitEdits(Vec2 by, double sagitta, bool straightened)
{
    std::vector<cmd::api::Call> edits{
        {"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3222.0, 1850.0}}}},
        {"wall.moveSegment", {{"wall", "w2"}, {"segment", 0}, {"by", {by.x, by.y}}}},
        {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", sagitta}}}};
    if (straightened) edits.push_back({"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", 0}}});
    return edits;
}

// The mirror of leaningCornerZone on the near side of the same wall, at the bottom: at y 50 the
// centreline is at x 3006 and the face at 3006 - 50.3587 = 2955.6413. The drain is again a quarter
// of each side, 87.5 along x, in from the top right corner.
cmd::api::Call leaningBottomCornerZone()
{
    return zoneCall(geom::Polygon{{2997.3421277922107, 397.50689340133147}, {2647.3421277922107, 397.50689340133147},
                                  {2605.6413, 50.0}, {2955.6413, 50.0}},
                    json{{"drainKind", "point"}, {"drainAt", {2899.416920844158, 310.6301700509986}}});
}

// A zone or region given another name is passed over by caseZone and caseBand, so a second one can
// stand beside the one a row checks.
cmd::api::Call withName(cmd::api::Call call, const std::string& name)
{
    call.params["name"] = name;
    return call;
}

cmd::api::Call zoneCall(const CaseBox& b, json drain) { return zoneCall(casePolygon(b), std::move(drain)); }

// Picks the wall by its number in the room, unlike wall.setLength, which takes a plan wall's id
// and a segment.
cmd::api::Call lengthCall(int wall, double length)
{
    return {"room.setWallLength", {{"room", "r"}, {"wall", wall}, {"length", length}}};
}

// The lower box fills the room's width between the left face at x 50 and the leaning right face
// (2955.6413 at y 50, 2997.6413 at y 400). The upper one starts at 800, the lower one's height,
// and keeps the same lean on its right side: 33.6 over a depth of 280 is 0.12. It is set in 35 at
// the front and back and about 292.66 at either end.
std::vector<cmd::api::Call> boxStackedOnWallToWallBox()
{
    return {{"solid.add", {{"room", "r"}, {"height", 800}, {"name", "короб"},
                           {"polygon", {{2997.6413, 400.0}, {50.0, 400.0}, {50.0, 50.0}, {2955.6413, 50.0}}}}},
            {"solid.add", {{"room", "r"}, {"elevation", 800.0}, {"height", 300}, {"name", "на коробе"},
                           {"polygon", {{2700.77717, 365.0}, {342.6641299999999, 365.0}, {342.6641299999999, 85.0}, {2667.17717, 85.0}}}}}};
}

// Vertex 1 of w3 is the joint the split makes at (2400, 0), so the split has to come first. With
// back set, the joint returns to where it was made while the typed length of 2616 stays, so the
// room does not return to its start.
std::vector<cmd::api::Call> splitJointDragged(bool back)
{
    std::vector<cmd::api::Call> edits{{"wall.split", {{"wall", "w3"}, {"segment", 0}, {"at", {2400, 0}}}}, lengthCall(0, 2616),
                                      {"wall.moveVertex", {{"wall", "w3"}, {"vertex", 1}, {"joined", true}, {"to", {2200, -200}}}}};
    if (back) edits.push_back({"wall.moveVertex", {{"wall", "w3"}, {"vertex", 1}, {"joined", true}, {"to", {2400, 0}}}});
    return edits;
}

// The upper box rests on the lower at 800 and is set in 150 at either end (1650 - 1500, 3000 -
// 2850) and 35 at the front and back.
std::vector<cmd::api::Call> stackedInNotch()
{
    return {{"solid.add", {{"room", "r"}, {"height", 800}, {"name", "короб"},
                           {"polygon", {{1500, 2150}, {3000, 2150}, {3000, 2500}, {1500, 2500}}}}},
            {"solid.add", {{"room", "r"}, {"elevation", 800.0}, {"height", 300}, {"name", "на коробе"},
                           {"polygon", {{1650, 2185}, {2850, 2185}, {2850, 2465}, {1650, 2465}}}}}};
}

// Gives the lower box first and the upper second, whichever way the room lists them. Both pointers
// are null unless there are exactly two solids, so callers have to test them; they point into the
// room's own list and last only as long as it is left alone.
std::pair<const model::Solid*, const model::Solid*> stackedBoxes(const model::Room& room)
{
    if (room.solids.size() != 2u) return {nullptr, nullptr};
    const bool upperFirst = room.solids[0].name == "на коробе";
    return {&room.solids[upperFirst ? 1 : 0], &room.solids[upperFirst ? 0 : 1]};
}

// The split point is on the centreline of the leaning wall, 3000 + 0.12 * 743.75 = 3089.25. The
// wall gets its thickness while it is still one piece.
std::vector<cmd::api::Call> thickLeaningSplitBowEdits(double sagitta, bool straightened)
{
    std::vector<cmd::api::Call> edits{{"wall.setThickness", {{"wall", "w2"}, {"thickness", 220}}},
                                      {"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3089.25, 743.7500000000002}}}},
                                      lengthCall(0, 2445),
                                      {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", sagitta}}}};
    if (straightened) edits.push_back({"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", 0}}});
    return edits;
}

// Types two lengths in turn, 2500 and then 2100, in the first room, so the second edit starts from
// what the first has already carried. The bow is always taken back at the end.
std::vector<cmd::api::Call> typedSplitBowEdits(double splitAt, double sagitta)
{
    return {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, splitAt}}}},
            withRoom(lengthCall(0, 2500), "r0"),
            withRoom(lengthCall(0, 2100), "r0"),
            {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", sagitta}}},
            {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 0}}}};
}

// The thickness goes to the first room's wall number 2 and the bow to the part split off w1, so
// the bow is carried past a wall thickened after the split.
std::vector<cmd::api::Call> thickTopSplitBowEdits(double thickness, double splitAt, double sagitta, bool straightened)
{
    std::vector<cmd::api::Call> edits{{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, splitAt}}}},
                                      {"room.setWall", {{"room", "r0"}, {"wall", 2}, {"thickness", thickness}}},
                                      {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", sagitta}}}};
    if (straightened) edits.push_back({"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 0}}});
    return edits;
}

// Here it is w2 itself that is bowed, not the part after it, and its length is typed after the
// split, so 1600 applies to that part alone.
std::vector<cmd::api::Call> splitSharedThickenedBowEdits(double thickness, double sagitta, bool straightened)
{
    std::vector<cmd::api::Call> edits{{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 2000}}}},
                                      {"wall.setLength", {{"wall", "w2"}, {"segment", 0}, {"length", 1600}}},
                                      {"room.setWall", {{"room", "r0"}, {"wall", 1}, {"thickness", thickness}}},
                                      {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", sagitta}}}};
    if (straightened) edits.push_back({"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", 0}}});
    return edits;
}

cmd::api::Call zoneInSlantedCorner()
{
    return zoneCall(kSlantedCornerOutline, json{{"drainKind", "point"}, {"drainAt", {2953.92585884527, 764.8713237105839}}});
}

// The order matters: at y 493.78 the right walls caseStart draws are at x 3000 or further out, so
// the split point at x 2662.76 is on the wall only once the corner has been dragged and the length
// typed.
std::vector<cmd::api::Call> slantedCornerBowEdits(double sagitta, bool straightened)
{
    std::vector<cmd::api::Call> edits{
        {"wall.moveVertex", {{"wall", "w0"}, {"vertex", 0}, {"joined", true}, {"to", {-200, -200}}}},
        lengthCall(0, 2707),
        {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {2662.758831120494, 493.781801945031}}}},
        {"wall.setLength", {{"wall", "w3"}, {"segment", 0}, {"length", 2757}}},
        {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", sagitta}}}};
    if (straightened) edits.push_back({"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", 0}}});
    return edits;
}

// The split at (2927.8, 950) counts on the typed lengths before it: at y 950 the right walls drawn
// by caseStart stand at x 3000, 3114 or 3228, none of them at 2927.8. The bow is fixed at 350;
// only its straightening is left to the row.
std::vector<cmd::api::Call> sharedBowPastSplitEdits(bool straightened)
{
    std::vector<cmd::api::Call> edits{{"wall.setLength", {{"wall", "w1"}, {"segment", 0}, {"length", 2810}}},
                                      withRoom(lengthCall(0, 2496), "r0"),
                                      {"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {2927.8, 950}}}},
                                      {"wall.setLength", {{"wall", "w3"}, {"segment", 0}, {"length", 2200}}},
                                      {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", 350}}}};
    if (straightened) edits.push_back({"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", 0}}});
    return edits;
}

// The length comes down 400 at a time, 2650, 2250, 1850, as three edits. Each one is carried from
// where the last left the room, which a single edit to 1850 would not try.
std::vector<cmd::api::Call> typedShorterSplitBowEdits(double sagitta, bool straightened)
{
    std::vector<cmd::api::Call> edits{{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 500}}}},
                                      lengthCall(0, 2650), lengthCall(0, 2250), lengthCall(0, 1850),
                                      {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", sagitta}}}};
    if (straightened) edits.push_back({"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}});
    return edits;
}

// "after w1" is looked up anew at each edit. On a w1 drawn upward the first split leaves w1 up to
// y 500; the second cuts the part from 500 to 2500 at 900; the third cuts the part that is now
// next to w1, from 500 to 900, at 580. The parts end at 500, 580, 900 and 2500.
std::vector<cmd::api::Call> splitThriceMovedBowEdits(bool straightened)
{
    std::vector<cmd::api::Call> edits{{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 500}}}},
                                      {"wall.split", {{"wall", "after w1"}, {"segment", 0}, {"at", {3000, 900}}}},
                                      {"wall.split", {{"wall", "after w1"}, {"segment", 0}, {"at", {3000, 580}}}},
                                      {"wall.moveSegment", {{"wall", "w1"}, {"segment", 0}, {"by", {-70, 0}}}},
                                      {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -235}}}};
    if (straightened) edits.push_back({"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}});
    return edits;
}

// The added wall starts at the first split joint, so three walls meet there, and runs 300 long, by
// 268.33 and -134.16, away to the lower right. Both by and sagitta are given as positive numbers
// and turned round here: by = 70 moves w1 by -70 along x, into the room on its left.
std::vector<cmd::api::Call> drawnOutBowEdits(double by, double sagitta, bool straightened)
{
    std::vector<cmd::api::Call> edits{
        {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 500}}}},
        {"wall.split", {{"wall", "after w1"}, {"segment", 0}, {"at", {3000, 900}}}},
        {"wall.add", {{"points", {{3000, 500}, {3268.328157299975, 365.83592135001265}}}, {"thickness", 100}}},
        {"wall.moveSegment", {{"wall", "w1"}, {"segment", 0}, {"by", {-by, 0}}}},
        {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -sagitta}}}};
    if (straightened) edits.push_back({"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}});
    return edits;
}

// Stands in the corner of the faces x 2950 and y 50 and reaches to y 550, 50 past the joint that
// drawnOutBowEdits makes at 500. The drain is a quarter in from the top right corner: 2950 - 350 /
// 4 = 2862.5 and 550 - 500 / 4 = 425.
cmd::api::Call drawnOutZone()
{
    return zoneCall(geom::Polygon{{2950, 550}, {2600, 550}, {2600, 50}, {2950, 50}},
                    json{{"drainKind", "point"}, {"drainAt", {2862.5, 425}}});
}

// The part moved by -260 is the one between the two splits, from 518.75 to 915: after the second
// split it is still the one next to w1. Both splits come before that move, while their points are
// on the wall at x 3000.
std::vector<cmd::api::Call> leaningPastJointBowEdits(bool straightened)
{
    std::vector<cmd::api::Call> edits{{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 518.75}}}},
                                      {"wall.moveSegment", {{"wall", "w0"}, {"segment", 0}, {"by", {0, -350}}}},
                                      {"wall.split", {{"wall", "after w1"}, {"segment", 0}, {"at", {3000, 915}}}},
                                      {"wall.moveSegment", {{"wall", "after w1"}, {"segment", 0}, {"by", {-260, 0}}}},
                                      {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -350}}}};
    if (straightened) edits.push_back({"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}});
    return edits;
}

// Reaches to y 980, past both splits of leaningPastJointBowEdits. The drain is a quarter in from
// the top right corner: 980 - 930 / 4 = 747.5.
cmd::api::Call leaningPastJointZone()
{
    return zoneCall(geom::Polygon{{2950, 980}, {2600, 980}, {2600, 50}, {2950, 50}},
                    json{{"drainKind", "point"}, {"drainAt", {2862.5, 747.5}}});
}

// Needs a layout with a second room, since the last edit moves that room's wall v2, up by 160. The
// split at (2400, 2500) is on the top wall, which is w1 where the walls are listed clockwise.
std::vector<cmd::api::Call> thickBowedPartJointEdits(double thickness)
{
    return {withRoom(lengthCall(0, 2900), "r0"),
            {"wall.moveVertex", {{"wall", "w0"}, {"vertex", 0}, {"joined", true}, {"to", {-200, -200}}}},
            {"room.setWall", {{"room", "r0"}, {"wall", 2}, {"thickness", thickness}}},
            {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {2400, 2500}}}},
            {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 175}}},
            {"wall.moveSegment", {{"wall", "v2"}, {"segment", 0}, {"by", {0.0, 160.0}}}}};
}

// Returns the check for a row to keep. The bounds are captured by value, because the check runs
// long after this call has returned.
std::function<void(const model::Room&, const std::string&)> zoneBackAlongTop(double y0, Vec2 drain)
{
    return [y0, drain](const model::Room& room, const std::string& what) {
        expectZoneWithinRoom(room, what);
        expectCaseCorners(caseZone(room).polygon, {2250, 5950, y0, 2450}, what);
        expectCasePoint(caseZone(room).drain.at, drain, what + ": the drain");
    };
}

// The surface is written as the word and the wall's number, "wall:2" for wall 2. The name «пояс»
// is the one caseBand searches for.
cmd::api::Call bandCall(int wall)
{
    return {"region.border", {{"room", "r"}, {"surface", "wall:" + std::to_string(wall)}, {"sku", "B"}, {"name", "пояс"}}};
}

// The contour is passed through geom::ccw first, so a wall's number means the same wall whichever
// way round the room's contour is stored.
model::WallFrame caseWall(const model::Room& room, int wall) { return model::contourWallFrame(geom::ccw(room.contour), wall); }

// Each row names a wall and one depth for each outline point, in the outline's own order. A count
// that does not match ends the whole check, so the remaining walls are not looked at either.
void expectDepthsFrom(const model::Room& room, const geom::Polygon& outline,
                      const std::vector<std::pair<int, std::vector<double>>>& depths, const std::string& what)
{
    for (const auto& [wall, want] : depths) {
        ASSERT_EQ(outline.size(), want.size()) << what;
        for (std::size_t k = 0; k < want.size(); ++k)
            EXPECT_NEAR(caseWall(room, wall).depth(outline[k]), want[k], kCaseNear) << what << ": point " << k << " from wall " << wall;
    }
}

// Expects a single object, standing against the given wall, 12 off its face and turned along it.
// The wall's frame is returned so that the caller can measure further; after a reported failure it
// is a default one.
model::WallFrame expectVanityAgainst(const model::Room& room, int wall, const std::string& what)
{
    if (room.objects.size() != 1u) {
        ADD_FAILURE() << what << ": " << room.objects.size() << " objects";
        return {};
    }
    const model::Object& o = room.objects.front();
    if (o.wall != wall) {
        ADD_FAILURE() << what << ": it stands against wall " << o.wall << ", not " << wall;
        return {};
    }
    const model::WallFrame face = caseWall(room, wall);
    EXPECT_NEAR(face.depth({o.pos[0], o.pos[1]}), 12, kCaseNear) << what << ": off the wall's face";
    // The turn is the wall's direction in degrees: a wall running along (0, 1) asks for 90. atan2
    // answers from -180 to 180 and the two numbers are compared as they are.
    EXPECT_NEAR(o.rot, std::atan2(face.along.y, face.along.x) * 180 / M_PI, kCaseNear) << what << ": its turn";
    return face;
}

cmd::api::Call moveWallCall(const std::string& wall, double dx)
{
    return {"wall.moveSegment", {{"wall", wall}, {"segment", 0}, {"by", {dx, 0.0}}}};
}

// For a zone that is to come out as a plain box. Three checks share the work: the count rules out
// extra points, the box check its turn, and the corner check a four-sided shape that merely
// touches the same extents.
std::function<void(const model::Room&, const std::string&)> zoneAsPlaced(CaseBox box, Vec2 drain)
{
    return [box, drain](const model::Room& room, const std::string& what) {
        const model::ShowerZone& zone = caseZone(room);
        EXPECT_EQ(zone.polygon.size(), 4u) << what << ": the zone's own corners only";
        expectCaseBox(zone.polygon, box, what);
        expectCaseCorners(zone.polygon, box, what);
        expectCasePoint(zone.drain.at, drain, what + ": the drain");
    };
}

// The row says by a predicate which of the room's corners the zone has to share. The room's
// contour is read after the edits, so the predicate sees the corners where they ended up. If it
// picks none, only the check that the zone lies in its room is left.
std::function<void(const model::Room&, const std::string&)> zoneOnCorners(std::function<bool(Vec2)> picked)
{
    return [picked](const model::Room& room, const std::string& what) {
        expectZoneInRoom(room, what);
        const geom::Polygon& zone = caseZone(room).polygon;
        for (const Vec2& c : room.contour)
            if (picked(c)) {
                EXPECT_TRUE(std::any_of(zone.begin(), zone.end(), [c](Vec2 q) { return geom::distance(q, c) <= kCaseNear; }))
                    << what << ": the zone leaves the wall at the room's corner (" << c.x << ", " << c.y << ")";
            }
    };
}

// Looser than zoneAsPlaced: the given corners have to be there, but the zone may have gained other
// points, as it can beside a bowed or split wall.
std::function<void(const model::Room&, const std::string&)> zoneKeeps(geom::Polygon corners, Vec2 drain)
{
    return [corners, drain](const model::Room& room, const std::string& what) {
        const model::ShowerZone& zone = caseZone(room);
        for (const Vec2 corner : corners)
            EXPECT_TRUE(std::any_of(zone.polygon.begin(), zone.polygon.end(),
                                    [corner](Vec2 q) { return geom::distance(q, corner) <= kCaseNear; }))
                << what << ": no corner at (" << corner.x << ", " << corner.y << ")";
        expectCasePoint(zone.drain.at, drain, what + ": the drain");
    };
}

// The same two-way test as expectZoneWithinRoom, for an outline that is not a shower zone.
void expectOutlineInRoom(const model::Room& room, const geom::Polygon& outline, const std::string& what)
{
    for (const Vec2& q : outline)
        EXPECT_TRUE(geom::contains(room.contour, q) || caseOffOutline(room.contour, q) <= kCaseNear)
            << what << ": the outline leaves its room at (" << q.x << ", " << q.y << "), "
            << caseOffOutline(room.contour, q) << " mm";
    for (const Vec2& c : room.contour)
        EXPECT_FALSE(geom::contains(outline, c) && caseOffOutline(outline, c) > kCaseNear)
            << what << ": the wall cuts into the outline at (" << c.x << ", " << c.y << ")";
}

// For a bottom wall split in two parts that no longer lie in one line. At each side wall the
// outline needs one point on the face of the part there and one point at the given depth off that
// same part, so a back edge carried from the wrong part is noticed.
void expectDeepFromEachPart(const model::Room& room, const geom::Polygon& outline, double depth, const std::string& what)
{
    expectOutlineInRoom(room, outline, what);
    int parts = 0;
    for (int k = 0; k < static_cast<int>(room.contour.size()); ++k) {
        const model::WallFrame part = caseWall(room, k);
        if (!part.valid || part.inward.y < 0.5) continue;
        // The faces of the side walls: centrelines at x 0 and 3000, half a thickness of 50 in from
        // each. A part that touches neither is passed over.
        for (const double side : {50.0, 2950.0}) {
            if (std::abs(part.origin.x - side) > kCaseNear && std::abs(part.end().x - side) > kCaseNear) continue;
            ++parts;
            bool foot = false, top = false;
            for (const Vec2& q : outline) {
                if (std::abs(q.x - side) > kCaseNear) continue;
                foot = foot || std::abs(part.depth(q)) <= kCaseNear;
                top = top || std::abs(part.depth(q) - depth) <= kCaseNear;
            }
            EXPECT_TRUE(foot && top) << what << ": at x " << side << " the outline does not reach from the face of the "
                                     << "part there to " << depth << " mm off it";
        }
    }
    // Without the count, a room in which no part reached a side wall would pass with nothing
    // looked at.
    EXPECT_EQ(parts, 2) << what << ": the bottom wall in two parts, one at each side wall";
}

void expectZoneCorners(const model::Room& room, const geom::Polygon& corners, const std::string& what)
{
    const geom::Polygon& zone = caseZone(room).polygon;
    for (const Vec2 corner : corners)
        EXPECT_TRUE(std::any_of(zone.begin(), zone.end(), [corner](Vec2 q) { return geom::distance(q, corner) <= kCaseNear; }))
            << what << ": no corner at (" << corner.x << ", " << corner.y << ")";
}

// The thickness of 100 is what puts the faces 50 in from the drawn lines, the 50 and 2950 of the
// rows' coordinates. The id is given so that later edits can name the wall.
void caseWallAdd(wall_carry_runs::Editing& editing, Vec2 a, Vec2 b, const std::string& id, double bulge = 0)
{
    json args{{"points", {{a.x, a.y}, {b.x, b.y}}}, {"thickness", 100}, {"id", id}};
    // One number for the one segment; a straight wall sends no bulges at all.
    if (bulge != 0) args["bulges"] = {bulge};
    EXPECT_TRUE(editing.run("wall.add", args).ok) << args.dump();
}

// Walls drawn in the plan give rooms whose ids are not chosen here, which is why runCarryCase
// finds them by their place in the list. The template shapes at the end add a room straight to the
// project instead. The direction a wall is drawn in varies between layouts of the same outline, so
// a carry is tried against either end of it.
void caseStart(wall_carry_runs::Editing& editing, CaseRoom kind)
{
    const bool beside = kind == CaseRoom::PlanClockwiseBeside || kind == CaseRoom::PlanClockwiseSlantedBeside ||
                        kind == CaseRoom::PlanClockwiseDownwardBeside || kind == CaseRoom::PlanClockwiseSlantedUpwardBeside ||
                        kind == CaseRoom::PlanClockwiseSlantedTopLeftwardBeside ||
                        kind == CaseRoom::PlanClockwiseBowedTopLeftwardBeside ||
                        kind == CaseRoom::PlanClockwiseLeftDownwardBeside;
    const bool clockwise = kind == CaseRoom::PlanClockwise || kind == CaseRoom::PlanClockwiseSlanted ||
                           kind == CaseRoom::PlanClockwiseSlantedBowedTop || kind == CaseRoom::PlanClockwiseBottomRightward ||
                           kind == CaseRoom::PlanClockwiseTopLeftward || kind == CaseRoom::PlanClockwiseSlantedTopLeftward ||
                           kind == CaseRoom::PlanClockwiseReversed || kind == CaseRoom::PlanClockwiseSlantedBottomRightward ||
                           kind == CaseRoom::PlanClockwiseRightUpward || kind == CaseRoom::PlanClockwiseLeftDownward ||
                           beside;
    if (kind == CaseRoom::SharedSlanted || kind == CaseRoom::SharedSlantedUpward) {
        // The right wall leans out 600 at the top and is drawn from the top down, or up; a second room
        // beyond it.
        const bool upward = kind == CaseRoom::SharedSlantedUpward;
        for (const auto& [a, b, id] : std::vector<std::tuple<Vec2, Vec2, std::string>>{
                 {{0, 0}, {3000, 0}, "w0"},
                 {upward ? Vec2{3000, 0} : Vec2{3600, 2500}, upward ? Vec2{3600, 2500} : Vec2{3000, 0}, "w1"},
                 {{3600, 2500}, {0, 2500}, "w2"},
                 {{0, 2500}, {0, 0}, "w3"},          {{3000, 0}, {6000, 0}, "v0"},    {{6000, 0}, {6000, 2500}, "v1"},
                 {{6000, 2500}, {3600, 2500}, "v2"}})
            caseWallAdd(editing, a, b, id);
        return;
    }
    // The walls run clockwise here, so the shared wall is w2, not w1; the second room closes on it
    // with v0, v1 and v2.
    if (kind == CaseRoom::SharedSlantedClockwise) {
        for (const auto& [a, b, id] : std::vector<std::tuple<Vec2, Vec2, std::string>>{
                 {{0, 0}, {0, 2500}, "w0"},          {{0, 2500}, {3600, 2500}, "w1"}, {{3000, 0}, {3600, 2500}, "w2"},
                 {{3000, 0}, {0, 0}, "w3"},          {{6000, 0}, {3000, 0}, "v0"},    {{6000, 2500}, {6000, 0}, "v1"},
                 {{3600, 2500}, {6000, 2500}, "v2"}})
            caseWallAdd(editing, a, b, id);
        return;
    }
    if (kind == CaseRoom::SharedWall || kind == CaseRoom::SharedWallBottomLeftward ||
        kind == CaseRoom::SharedWallLeftUpward || kind == CaseRoom::SharedWallDownward) {
        // Each flag swaps the ends of one wall. The outline stays the same, only the direction of
        // w0, w1 or w3 changes.
        const bool leftward = kind == CaseRoom::SharedWallBottomLeftward;
        const bool upward = kind == CaseRoom::SharedWallLeftUpward;
        const bool downward = kind == CaseRoom::SharedWallDownward;
        for (const auto& [a, b, id] : std::vector<std::tuple<Vec2, Vec2, std::string>>{
                 {leftward ? Vec2{3000, 0} : Vec2{0, 0}, leftward ? Vec2{0, 0} : Vec2{3000, 0}, "w0"},
                 {downward ? Vec2{3000, 2500} : Vec2{3000, 0}, downward ? Vec2{3000, 0} : Vec2{3000, 2500}, "w1"},
                 {{3000, 2500}, {0, 2500}, "w2"},
                 {upward ? Vec2{0, 0} : Vec2{0, 2500}, upward ? Vec2{0, 2500} : Vec2{0, 0}, "w3"},
                 {{3000, 0}, {6000, 0}, "v0"},    {{6000, 0}, {6000, 2500}, "v1"},
                 {{6000, 2500}, {3000, 2500}, "v2"}})
            caseWallAdd(editing, a, b, id);
        return;
    }
    if (kind == CaseRoom::Plan || clockwise || kind == CaseRoom::TwoPlanRooms || kind == CaseRoom::PlanSlanted ||
        kind == CaseRoom::PlanSlantedBeside || kind == CaseRoom::PlanBowedTopBeside ||
        kind == CaseRoom::PlanSlantedLeftUpward || kind == CaseRoom::PlanTopRightward ||
        kind == CaseRoom::PlanLeftUpward || kind == CaseRoom::PlanBottomLeftwardTopRightwardBeside) {
        const bool slanted = kind == CaseRoom::TwoPlanRooms || kind == CaseRoom::PlanClockwiseSlanted ||
                             kind == CaseRoom::PlanSlanted || kind == CaseRoom::PlanSlantedLeftUpward ||
                             kind == CaseRoom::PlanClockwiseSlantedBeside ||
                             kind == CaseRoom::PlanSlantedBeside || kind == CaseRoom::PlanClockwiseSlantedUpwardBeside ||
                             kind == CaseRoom::PlanClockwiseSlantedTopLeftwardBeside ||
                             kind == CaseRoom::PlanClockwiseSlantedBowedTop ||
                             kind == CaseRoom::PlanClockwiseSlantedTopLeftward ||
                             kind == CaseRoom::PlanClockwiseSlantedBottomRightward;
        // Moves the top right corner out, so the right wall leans 300 over 2500, or 0.12 along x
        // for each unit up.
        const double slant = slanted ? 300 : 0;
        std::vector<Vec2> corners{{0, 0}, {3000, 0}, {3000 + slant, 2500}, {0, 2500}};
        // Reversing alone would start at (0, 2500); the rotation brings (0, 0) back to the front.
        // Counterclockwise, walls 0 to 3 are the bottom, right, top and left; clockwise they are
        // the left, top, right and bottom. The flags below pick walls by these numbers, which is
        // why the top is k = 2 in some and k = 1 in others.
        if (clockwise) std::reverse(corners.begin(), corners.end());
        if (clockwise) std::rotate(corners.begin(), corners.end() - 1, corners.end());
        for (int k = 0; k < 4; ++k) {
            const Vec2 a = corners[static_cast<std::size_t>(k)], b = corners[static_cast<std::size_t>((k + 1) % 4)];
            const bool top = (kind == CaseRoom::TwoPlanRooms || kind == CaseRoom::PlanBowedTopBeside) && k == 2;
            const bool bowedTop = (kind == CaseRoom::PlanClockwiseSlantedUpwardBeside ||
                                   kind == CaseRoom::PlanClockwiseSlantedBowedTop) && k == 1;
            // Drawn leftward, the top wall bows out of the room the other way round.
            const bool bowedLeftward = kind == CaseRoom::PlanClockwiseBowedTopLeftwardBeside && k == 1;
            // Despite its name this only means that wall k is drawn from its end to its start; for
            // a top or bottom wall that turns it left or right. The wall keeps its id and its
            // place.
            const bool upward = ((kind == CaseRoom::PlanClockwiseBeside || kind == CaseRoom::PlanClockwiseSlantedUpwardBeside ||
                                  kind == CaseRoom::PlanClockwiseRightUpward) && k == 2) ||
                                (kind == CaseRoom::PlanClockwiseSlantedTopLeftwardBeside && (k == 1 || k == 2)) ||
                                ((kind == CaseRoom::PlanClockwiseBottomRightward ||
                                  kind == CaseRoom::PlanClockwiseSlantedBottomRightward) && k == 3) ||
                                ((kind == CaseRoom::PlanClockwiseTopLeftward ||
                                  kind == CaseRoom::PlanClockwiseSlantedTopLeftward ||
                                  kind == CaseRoom::PlanClockwiseBowedTopLeftwardBeside) && (k == 1 || k == 3)) ||
                                ((kind == CaseRoom::PlanSlantedLeftUpward || kind == CaseRoom::PlanLeftUpward) && k == 3) ||
                                (kind == CaseRoom::PlanTopRightward && k == 2) ||
                                ((kind == CaseRoom::PlanClockwiseLeftDownwardBeside ||
                                  kind == CaseRoom::PlanClockwiseLeftDownward) && k == 0) ||
                                (kind == CaseRoom::PlanBottomLeftwardTopRightwardBeside && (k == 0 || k == 2)) ||
                                kind == CaseRoom::PlanClockwiseReversed;
            // A bulge is twice the arc's rise over its chord, so a rise of 250 on a top wall 3000
            // long gives 500 / 3000 = 0.167, and on 3300 it gives 0.152. The sign goes with the
            // direction of drawing: minus for a wall drawn leftward, plus for one drawn rightward,
            // so that both bow out of the room.
            caseWallAdd(editing, upward ? b : a, upward ? a : b, "w" + std::to_string(k),
                        top || bowedLeftward ? -250.0 * 2 / geom::distance(a, b)
                        : bowedTop           ? 250.0 * 2 / geom::distance(a, b)
                                             : 0.0);
        }
        // The second room borrows the right wall, w2 here, and closes on it with three walls; v2
        // starts at the corner moved by the slant so that it meets the leaning wall's top.
        if (beside) {
            caseWallAdd(editing, {6000, 0}, {3000, 0}, "v0");
            caseWallAdd(editing, {6000, 2500}, {6000, 0}, "v1");
            caseWallAdd(editing, {3000 + slant, 2500}, {6000, 2500}, "v2");
        }
        // The same neighbour for the layouts listed counterclockwise, where the right wall is w1.
        if (kind == CaseRoom::TwoPlanRooms || kind == CaseRoom::PlanSlantedBeside || kind == CaseRoom::PlanBowedTopBeside ||
            kind == CaseRoom::PlanBottomLeftwardTopRightwardBeside) {
            caseWallAdd(editing, {3000, 0}, {6000, 0}, "v0");
            caseWallAdd(editing, {6000, 0}, {6000, 2500}, "v1");
            caseWallAdd(editing, {6000, 2500}, {3000 + slant, 2500}, "v2");
        }
        return;
    }
    std::string error;
    // Any kind not named in this chain gets "bevel_corner", so a new layout needs its own line
    // here or its own branch above.
    const char* shape = kind == CaseRoom::Rectangle   ? "rect"
                        : kind == CaseRoom::Trapezoid ? "trapezoid"
                        : kind == CaseRoom::BevelTwo  ? "bevel_two"
                        : kind == CaseRoom::KitchenNiche ? "kitchen_niche"
                        : kind == CaseRoom::BathCombined ? "bath_combined"
                        : kind == CaseRoom::Wc ? "wc"
                        : kind == CaseRoom::UShape ? "u_shape"
                        : kind == CaseRoom::Column ? "column"
                                                      : "bevel_corner";
    model::Room room = model::applyTemplate(shape, {}, error);
    EXPECT_TRUE(error.empty()) << error;
    // The same id the calls use as a placeholder.
    room.id = "r";
    editing.project.rooms.push_back(room);
}

/// A wall "after w1" in an edit is the wall right after w1 in the plan's list: the part a split of w1
/// made, whose id the split drew.
void caseAfterWall(const model::FloorPlan& plan, cmd::api::Call& edit)
{
    // Edits without a wall, or with a plain id, are left as they are.
    const auto it = edit.params.find("wall");
    if (it == edit.params.end() || !it->is_string() || !it->get<std::string>().starts_with("after ")) return;
    const std::string wall = it->get<std::string>();
    // Cuts off the six characters of "after " to get the id, so "after w1" looks up w1.
    const std::size_t at = plan.wallIndex(wall.substr(6));
    // There has to be a wall after the named one in the list. On failure only this function is
    // left, and the edit keeps its "after" name.
    ASSERT_LT(at + 1, plan.walls.size()) << wall;
    edit.params["wall"] = plan.walls[at + 1].id;
}

// Draws the layout, places what is to be carried, runs the edits in order and hands the outcome to
// the row's checks. A failure while drawing the rooms or placing ends the row at once, since
// nothing after it would mean anything.
void runCarryCase(const CarryCase& c)
{
    wall_carry_runs::Editing editing;
    caseStart(editing, c.room);
    const bool two = c.room == CaseRoom::TwoPlanRooms || c.room == CaseRoom::SharedWall ||
                     c.room == CaseRoom::SharedWallBottomLeftward || c.room == CaseRoom::SharedSlanted ||
                     c.room == CaseRoom::SharedWallLeftUpward || c.room == CaseRoom::SharedSlantedClockwise ||
                     c.room == CaseRoom::PlanClockwiseBeside || c.room == CaseRoom::PlanClockwiseSlantedBeside ||
                     c.room == CaseRoom::SharedWallDownward || c.room == CaseRoom::PlanSlantedBeside ||
                     c.room == CaseRoom::SharedSlantedUpward || c.room == CaseRoom::PlanClockwiseDownwardBeside ||
                     c.room == CaseRoom::PlanClockwiseSlantedUpwardBeside ||
                     c.room == CaseRoom::PlanClockwiseSlantedTopLeftwardBeside || c.room == CaseRoom::PlanBowedTopBeside ||
                     c.room == CaseRoom::PlanClockwiseBowedTopLeftwardBeside ||
                     c.room == CaseRoom::PlanClockwiseLeftDownwardBeside ||
                     c.room == CaseRoom::PlanBottomLeftwardTopRightwardBeside;
    // Comes before the rooms are indexed, so a layout that gave another number of rooms ends the
    // row here.
    ASSERT_EQ(editing.project.rooms.size(), two ? 2u : 1u) << c.what;
    const std::string roomId = editing.project.rooms[c.roomAt].id;
    for (cmd::api::Call call : c.place) {
        const std::string room = call.params.value("room", "r");
        // "r0" and "r1" go to the first and second room, but only in a layout with two; any other
        // name, and a call without a room, goes to the room under test.
        call.params["room"] = two && (room == "r0" || room == "r1") ? editing.project.rooms[room == "r1" ? 1 : 0].id : roomId;
        const cmd::api::ScriptResult placed = editing.run(call.tool, call.params);
        ASSERT_TRUE(placed.ok) << c.what << ": " << call.tool << ": " << placed.error.where << " "
                               << placed.error.message;
    }
    std::vector<cmd::api::Call> edits = c.edits;
    // Room names are settled for all edits before the first one runs, from the rooms as they were
    // drawn. Edits that name only a plan wall have no room and get none.
    for (cmd::api::Call& edit : edits)
        if (edit.params.contains("room")) {
            const std::string room = edit.params["room"].get<std::string>();
            edit.params["room"] =
                two && (room == "r0" || room == "r1") ? editing.project.rooms[room == "r1" ? 1 : 0].id : roomId;
        }
    bool refused = false;
    std::vector<std::string> told;
    for (std::size_t k = 0; k < edits.size(); ++k) {
        cmd::api::Call edit = edits[k];
        // Has to wait until just before its edit, because the wall it looks for may come from a
        // split earlier in the same list.
        caseAfterWall(editing.project.floorPlan, edit);
        // Not a tool to run but a step back in the history. Warnings already collected from the
        // undone edit stay in told.
        if (edit.tool == "undo") {
            EXPECT_TRUE(editing.history.undo(editing.project)) << c.what << ": nothing to undo";
            continue;
        }
        // Only the last edit of a row may be expected to be refused; those before it have to
        // succeed, as they set the scene for it.
        if (k + 1 == edits.size() && !c.refusedWith.empty()) {
            // A full copy, so that the refused edit can be shown to have left both the plan and
            // the rooms as they were.
            const model::Project before = editing.project;
            const cmd::api::ScriptResult edited = editing.run(edit.tool, edit.params);
            EXPECT_FALSE(edited.ok) << c.what << ": " << edit.tool << " " << edit.params.dump() << " is done";
            // The row gives only the beginning of the message, so details after it may differ.
            EXPECT_TRUE(edited.error.message.starts_with(c.refusedWith)) << c.what << ": refused with «"
                                                                         << edited.error.message << "»";
            EXPECT_TRUE(editing.project.floorPlan == before.floorPlan && editing.project.rooms == before.rooms)
                << c.what << ": the refused edit changed the project";
            continue;
        }
        const cmd::api::ScriptResult edited = editing.run(edit.tool, edit.params);
        EXPECT_TRUE(edited.ok) << c.what << ": " << edit.tool << " " << edit.params.dump()
                               << " is refused: " << edited.error.message;
        // The failure is already reported; the loop goes on, and the flag keeps the checks below
        // from running on a project that never reached the state they describe.
        refused = refused || !edited.ok;
        const std::vector<std::string> warnings = wall_carry_runs::toldBy(edited);
        // Gathered over all the edits in the order they ran, so checkTold sees what an earlier
        // edit warned of as well.
        told.insert(told.end(), warnings.begin(), warnings.end());
    }
    if (refused) return;
    // The room is looked up again by its place, since the edits may have rebuilt the list. A row
    // sets only the checks it needs, and an empty std::function must not be called.
    if (c.check) c.check(editing.project.rooms[c.roomAt], c.what);
    if (c.checkPlan) c.checkPlan(editing.project.rooms, c.what);
    if (c.checkTold) c.checkTold(editing.project.rooms[c.roomAt], told, c.what);
}

}  // namespace qor::desktop::carry_cases
