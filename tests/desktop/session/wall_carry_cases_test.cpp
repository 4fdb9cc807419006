// The wall carry case by case: a thing placed by its own tool, one wall edit, and where the thing
// stands afterwards, measured on the room. Each row holds a case that once went wrong, found by hand
// or by the property test beside it (wall_carry_properties_test.cpp), so it stays checked whatever
// seed that test runs with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "geom/polygon.h"
#include "room/contour_walls.h"
#include "room/room_templates.h"
#include "surface/shower_geometry.h"
#include "wall_carry_runs.h"

namespace qor::desktop {
namespace {

using geom::Vec2;
using nlohmann::json;

constexpr double kCaseNear = 0.05;  // mm

/// The x and y extent of an outline.
struct CaseBox {
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
};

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

/// The outline is the rectangle, corner by corner, where its extent alone would not see one corner off.
void expectCaseCorners(const geom::Polygon& polygon, const CaseBox& want, const std::string& what)
{
    ASSERT_EQ(polygon.size(), 4u) << what;
    for (const Vec2 corner : geom::Polygon{{want.x0, want.y0}, {want.x1, want.y0}, {want.x1, want.y1}, {want.x0, want.y1}})
        EXPECT_TRUE(std::any_of(polygon.begin(), polygon.end(), [corner](Vec2 q) { return geom::distance(q, corner) <= kCaseNear; }))
            << what << ": no corner at (" << corner.x << ", " << corner.y << ")";
}

/// How far the point lies from the outline's edges.
double caseOffOutline(const geom::Polygon& outline, Vec2 p)
{
    double nearest = 1e300;
    for (std::size_t k = 0; k < outline.size(); ++k) {
        const Vec2 a = outline[k], d = outline[(k + 1) % outline.size()] - a;
        const double squared = geom::dot(d, d);
        const double t = squared > 0 ? std::clamp(geom::dot(p - a, d) / squared, 0.0, 1.0) : 0.0;
        nearest = std::min(nearest, geom::distance(p, a + d * t));
    }
    return nearest;
}

geom::Polygon casePolygon(const CaseBox& b) { return {{b.x0, b.y0}, {b.x1, b.y0}, {b.x1, b.y1}, {b.x0, b.y1}}; }

json casePoints(const geom::Polygon& outline)
{
    json points = json::array();
    for (const Vec2& p : outline) points.push_back({p.x, p.y});
    return points;
}

/// The room a case starts from: a template, or four plan walls 100 mm thick drawn counter-clockwise
/// round 0…3000 × 0…2500, which leave a room 50…2950 × 50…2450; or the same drawn clockwise (w1 the
/// top wall, drawn left to right), its right wall w2 upright or leaning right 300 mm at the top; or
/// two plan rooms side by side, the first's top wall bowed out 250 mm and the wall they share leaning
/// right 300 mm at the top, the case in the second room.
/// Or two plan rooms side by side sharing the straight wall w1 at x = 3000: 50…2950 × 50…2450
/// and 3050…5950 × 50…2450; or the same with the first room's bottom wall w0 drawn from its right
/// end, so that typing the first room's wall 0 moves its left wall. Or the template with two corners
/// cut off, 3500 × 2500: its right wall (wall 1) ends at y 2000, where the cut (wall 2) runs to
/// (3000, 2500). Or the counter-clockwise plan room with its right wall w1 leaning right 300 mm at
/// the top. Or the two rooms sharing w1 with the left wall w3 drawn upward, from (0, 0). Or the
/// two rooms sharing a wall leaning right 600 mm at the top drawn clockwise, as the property test
/// draws them: w0 the left wall from (0, 0) up, the shared wall w2 from (3000, 0) up, the second
/// room's bottom wall v0 from (6000, 0). Or the clockwise plan room, upright with its right wall w2
/// drawn upward, or leaning (w2 drawn down), with a second room beyond w2 drawn clockwise too: v0
/// along the bottom from (6000, 0), v1 up the right side, v2 along the top to (6000, 2500).
/// Or the template «Кухня-ниша», 3200 × 2800 with a niche 1800 wide and 650 deep in its top wall
/// from x 800: its wall 3 the niche's right side, from (2600, 3450) down to (2600, 2800). Or the two
/// rooms sharing w1 drawn from its top, (3000, 2500), down. Or the clockwise plan room with its bottom
/// wall w3 drawn from (0, 0) rightward, so that typing wall 0 moves its right wall. Or the
/// counter-clockwise plan room with its right wall w1 leaning right 300 mm at the top and a second
/// room beyond it, as the two plan rooms but with the top wall straight. Or the clockwise plan room
/// with its bottom wall w3 drawn from (0, 0) rightward and its top wall w1 from (3000, 2500) leftward.
/// Or the template «Совмещённый санузел», 1700 × 2200, whose installation stands against the top wall
/// (wall 2) at x 550 … 1150, 250 mm deep. Or the two rooms sharing the wall leaning right 600 mm at
/// the top drawn counter-clockwise, as the property test draws them: the shared wall w1 from (3000, 0)
/// up to (3600, 2500), the first room's top wall w2 from there leftward, the second room's top wall
/// v2 from (6000, 2500) leftward to it.
/// Or the clockwise plan room with a second room beyond its right wall w2, all drawn as the
/// property test draws them: w2 from (3000, 2500) down. Or the clockwise plan room with its right
/// wall w2 leaning right 300 mm at the top and drawn upward, from (3000, 0), its top wall w1 bowed
/// 250 mm out of the room, and a second room beyond w2 drawn clockwise. Or the same with the top wall
/// straight and drawn leftward, from (3300, 2500), as the property test draws it. Or the
/// counter-clockwise plan room, upright, its top wall bowed 250 mm out of the room, with a second room
/// beyond its right wall w1 drawn as the property test draws it: v0 from (3000, 0) to (6000, 0), v1 up
/// the right side, v2 along the top back to (3000, 2500).
/// Or the template «Туалет», 900 × 1500, its walls numbered as the rectangle's. Or the clockwise plan
/// room with its right wall w2 leaning right 300 mm at the top and its bottom wall w3 drawn from
/// (0, 0) rightward, so that typing wall 0 moves its right wall. Or the clockwise plan room with its
/// top wall w1 drawn leftward from (3000, 2500) and bowed 250 mm out of the room, its bottom wall w3
/// drawn from (0, 0) rightward, and a second room beyond its right wall w2 drawn clockwise. Or the
/// counter-clockwise plan room with its top wall w2 drawn rightward, from (0, 2500). Or the
/// template «П-образное», 4500 × 3500 with a notch 1500 wide and 1000 deep in its top wall from
/// x 1500: its wall 2 the top wall right of the notch, from (4500, 3500) to (3000, 3500), wall 3 the
/// notch's right side, wall 4 its bottom at y 2500; typing wall 2 moves the notch's right side. Or
/// the clockwise plan room with its right wall w2 drawn upward, from (3000, 0), and no room beside it.
/// Or the clockwise plan room with its left wall w0 drawn downward, from (0, 2500), and a second room
/// beyond its right wall w2 drawn clockwise, as the property test draws them.
/// Or the counter-clockwise plan room, upright, with its left wall w3 drawn upward, from (0, 0).
enum class CaseRoom {
    Rectangle, Trapezoid, BevelCorner, Plan, PlanClockwise, PlanClockwiseSlanted, TwoPlanRooms, SharedWall,
    SharedWallBottomLeftward, BevelTwo, SharedSlanted, PlanSlanted, SharedWallLeftUpward, KitchenNiche,
    SharedSlantedClockwise, PlanClockwiseBeside, PlanClockwiseSlantedBeside, SharedWallDownward,
    PlanClockwiseBottomRightward, PlanSlantedBeside, PlanClockwiseTopLeftward, BathCombined, SharedSlantedUpward,
    PlanClockwiseDownwardBeside, PlanClockwiseSlantedUpwardBeside, PlanClockwiseSlantedTopLeftwardBeside,
    PlanClockwiseSlantedBowedTop, PlanClockwiseSlantedTopLeftward, PlanClockwiseReversed, PlanBowedTopBeside,
    Wc, PlanClockwiseSlantedBottomRightward, PlanSlantedLeftUpward, PlanClockwiseBowedTopLeftwardBeside,
    PlanTopRightward, UShape, PlanClockwiseRightUpward, PlanClockwiseLeftDownwardBeside, PlanLeftUpward
};

/// One case: the room, what is placed (each call by its tool), the wall edits one after another, and
/// the check of the room after them.
struct CarryCase {
    std::string what;
    std::vector<cmd::api::Call> place;
    std::vector<cmd::api::Call> edits;
    std::function<void(const model::Room& after, const std::string& what)> check;
    CaseRoom room = CaseRoom::Rectangle;
    std::size_t roomAt = 0;  ///< the room of the plan the case is in
    /// The check of every room of the plan, where the case is in two; a call placed or an edit in room
    /// "r0" or "r1" is in the plan's first or second room.
    std::function<void(const std::vector<model::Room>& after, const std::string& what)> checkPlan = {};
    /// The check of the room with what the edits told the user (their warnings, in order), where the
    /// case leaves the room with a problem the user must be told.
    std::function<void(const model::Room& after, const std::vector<std::string>& told, const std::string& what)>
        checkTold = {};
    /// Where the last edit can't be done: the start of the message it is refused with. The project then
    /// stays as the edits before it left it.
    std::string refusedWith = {};
};

/// The zone «душ» of the room.
const model::ShowerZone& caseZone(const model::Room& room)
{
    static const model::ShowerZone none;
    for (const model::ShowerZone& z : room.showerZones)
        if (z.name == "душ") return z;
    ADD_FAILURE() << "no zone «душ»";
    return none;
}

/// The region «пояс» of the wall's finish.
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

/// The zone «душ» stands in its room: no point of it outside, no wall cutting into it.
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

/// The zone «душ» of the room stands in the room, its drain in the zone.
void expectZoneInRoom(const model::Room& room, const std::string& what)
{
    expectZoneWithinRoom(room, what);
    const model::ShowerZone& zone = caseZone(room);
    const model::ShowerDrain& d = zone.drain;
    for (const Vec2& q : d.kind == model::DrainKind::Linear ? std::vector<Vec2>{d.a, d.b} : std::vector<Vec2>{d.at})
        EXPECT_TRUE(geom::contains(zone.polygon, q) || caseOffOutline(zone.polygon, q) <= kCaseNear)
            << what << ": the drain leaves its zone at (" << q.x << ", " << q.y << ")";
}

/// The zone in its room, its point drain's grate wholly in the zone.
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

/// The zone in its room, its grate wholly in it, so that its slopes are laid.
void expectSlopesLaid(const model::Room& room, const std::string& what)
{
    expectZoneInRoom(room, what);
    EXPECT_EQ(model::showerGeometry(caseZone(room)).error, "") << what << ": the zone's slopes are not laid";
}

cmd::api::Call zoneCall(const geom::Polygon& outline, json drain = json::object())
{
    // A gentle fall, so that a zone stretched wall to wall keeps its faces within 2 % and an edit is
    // refused only for what it makes impossible.
    json args{{"room", "r"}, {"name", "душ"}, {"polygon", casePoints(outline)}, {"slope", 1.0}};
    args.update(drain);
    return {"shower.setZone", args};
}

/// The call placed in that room of a plan of two ("r0" or "r1").
cmd::api::Call withRoom(cmd::api::Call call, const std::string& room)
{
    call.params["room"] = room;
    return call;
}

/// The zone in the second room's corner of the leaning shared wall and the top wall
/// (PlanClockwiseSlantedUpwardBeside), as the property test placed it (seed 40018).
cmd::api::Call leaningCornerZone()
{
    return withRoom(zoneCall(geom::Polygon{{3302.6578727835495, 2102.4931065295773},
                                           {3652.6578727835495, 2102.4931065295773}, {3694.3587, 2450.0},
                                           {3344.3587, 2450.0}},
                             json{{"drainKind", "point"}, {"drainAt", {3400.5830795876623, 2189.369829897183}}}),
                    "r1");
}

/// The edits of the cases at the split leaning shared wall: w2 split at y 1 850, its lower part moved
/// by `by`, its upper part bowed by `sagitta` and, where `straightened`, straightened again.
std::vector<cmd::api::Call> leaningSplitEdits(Vec2 by, double sagitta, bool straightened = false)
{
    std::vector<cmd::api::Call> edits{
        {"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3222.0, 1850.0}}}},
        {"wall.moveSegment", {{"wall", "w2"}, {"segment", 0}, {"by", {by.x, by.y}}}},
        {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", sagitta}}}};
    if (straightened) edits.push_back({"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", 0}}});
    return edits;
}

/// The zone in the corner of the bottom wall and the leaning wall (PlanClockwiseSlantedBowedTop), as
/// the property test placed it (seed 80023).
cmd::api::Call leaningBottomCornerZone()
{
    return zoneCall(geom::Polygon{{2997.3421277922107, 397.50689340133147}, {2647.3421277922107, 397.50689340133147},
                                  {2605.6413, 50.0}, {2955.6413, 50.0}},
                    json{{"drainKind", "point"}, {"drainAt", {2899.416920844158, 310.6301700509986}}});
}

/// The zone placed under another name than «душ», beside the zone a case checks.
cmd::api::Call withName(cmd::api::Call call, const std::string& name)
{
    call.params["name"] = name;
    return call;
}

cmd::api::Call zoneCall(const CaseBox& b, json drain = json::object()) { return zoneCall(casePolygon(b), std::move(drain)); }

cmd::api::Call lengthCall(int wall, double length)
{
    return {"room.setWallLength", {{"room", "r"}, {"wall", wall}, {"length", length}}};
}

/// A box from wall to wall along the bottom wall of the clockwise plan room with its right wall
/// leaning (PlanClockwiseSlanted), «короб», and «на коробе» stacked on it, as the property test
/// placed them (seed 90036).
std::vector<cmd::api::Call> boxStackedOnWallToWallBox()
{
    return {{"solid.add", {{"room", "r"}, {"height", 800}, {"name", "короб"},
                           {"polygon", {{2997.6413, 400.0}, {50.0, 400.0}, {50.0, 50.0}, {2955.6413, 50.0}}}}},
            {"solid.add", {{"room", "r"}, {"elevation", 800.0}, {"height", 300}, {"name", "на коробе"},
                           {"polygon", {{2700.77717, 365.0}, {342.6641299999999, 365.0}, {342.6641299999999, 85.0}, {2667.17717, 85.0}}}}}};
}

/// The bottom wall of that room split 600 mm from its right end, the room's wall 0 typed 2 616 and
/// the split's joint dragged to (2200, -200); `back` drags it back to where it was.
std::vector<cmd::api::Call> splitJointDragged(bool back = false)
{
    std::vector<cmd::api::Call> edits{{"wall.split", {{"wall", "w3"}, {"segment", 0}, {"at", {2400, 0}}}}, lengthCall(0, 2616),
                                      {"wall.moveVertex", {{"wall", "w3"}, {"vertex", 1}, {"joined", true}, {"to", {2200, -200}}}}};
    if (back) edits.push_back({"wall.moveVertex", {{"wall", "w3"}, {"vertex", 1}, {"joined", true}, {"to", {2400, 0}}}});
    return edits;
}

/// A box from wall to wall along the bottom of the U-shaped room's notch (wall 4, from x 1 500 to
/// 3 000 at y 2 500), 350 deep, «короб», and «на коробе», 1 200 × 280, stacked on it 150 mm from
/// each end, as the property test placed them (seed 90212).
std::vector<cmd::api::Call> stackedInNotch()
{
    return {{"solid.add", {{"room", "r"}, {"height", 800}, {"name", "короб"},
                           {"polygon", {{1500, 2150}, {3000, 2150}, {3000, 2500}, {1500, 2500}}}}},
            {"solid.add", {{"room", "r"}, {"elevation", 800.0}, {"height", 300}, {"name", "на коробе"},
                           {"polygon", {{1650, 2185}, {2850, 2185}, {2850, 2465}, {1650, 2465}}}}}};
}

/// The lower and the upper box of those cases.
std::pair<const model::Solid*, const model::Solid*> stackedBoxes(const model::Room& room)
{
    if (room.solids.size() != 2u) return {nullptr, nullptr};
    const bool upperFirst = room.solids[0].name == "на коробе";
    return {&room.solids[upperFirst ? 1 : 0], &room.solids[upperFirst ? 0 : 1]};
}

/// The edits of the cases at the split leaning thick wall (PlanClockwiseSlantedBowedTop): the
/// leaning wall w2 made 220 thick and split below its top, the room's wall 0 typed 2 445, the part at
/// the bottom wall bowed `sagitta` out of the room, and straightened again where `straightened`.
std::vector<cmd::api::Call> thickLeaningSplitBowEdits(double sagitta, bool straightened = false)
{
    std::vector<cmd::api::Call> edits{{"wall.setThickness", {{"wall", "w2"}, {"thickness", 220}}},
                                      {"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3089.25, 743.7500000000002}}}},
                                      lengthCall(0, 2445),
                                      {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", sagitta}}}};
    if (straightened) edits.push_back({"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", 0}}});
    return edits;
}

/// The edits of the cases at the split shared wall of the two rooms beside each other (PlanBowedTopBeside):
/// w1 split at y `splitAt`, the first room's wall 0 typed 2 500 and 2 100 long (the shared wall 800 mm
/// left), the upper part bowed `sagitta` into the first room and straightened again.
std::vector<cmd::api::Call> typedSplitBowEdits(double splitAt, double sagitta)
{
    return {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, splitAt}}}},
            withRoom(lengthCall(0, 2500), "r0"),
            withRoom(lengthCall(0, 2100), "r0"),
            {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", sagitta}}},
            {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 0}}}};
}

/// The edits of the cases at the split shared wall beside the thick bowed top wall (PlanBowedTopBeside):
/// w1 split at `splitAt`, the first room's top wall made `thickness` thick, the upper part bowed 265 mm
/// into the first room and straightened again.
std::vector<cmd::api::Call> thickTopSplitBowEdits(double thickness, double splitAt = 1887.5)
{
    return {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, splitAt}}}},
            {"room.setWall", {{"room", "r0"}, {"wall", 2}, {"thickness", thickness}}},
            {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 265}}},
            {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 0}}}};
}

/// The edits of the cases at the split shared wall made thicker below (PlanClockwiseBeside): w2 split
/// at y 2 000, its lower part typed 1 600 long, the first room's wall 1 made `thickness` thick (which
/// takes the lower part only), the lower part bowed `sagitta` (into the second room where negative)
/// and, where `straightened`, straightened again.
std::vector<cmd::api::Call> splitSharedThickenedBowEdits(double thickness, double sagitta, bool straightened)
{
    std::vector<cmd::api::Call> edits{{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 2000}}}},
                                      {"wall.setLength", {{"wall", "w2"}, {"segment", 0}, {"length", 1600}}},
                                      {"room.setWall", {{"room", "r0"}, {"wall", 1}, {"thickness", thickness}}},
                                      {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", sagitta}}}};
    if (straightened) edits.push_back({"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", 0}}});
    return edits;
}

/// An outline 960 deep in the corner of the bottom wall and the leaning right wall of PlanSlanted, its
/// right edge along the leaning wall, as the property test placed a zone and a box there (seed 90233).
const geom::Polygon kSlantedCornerOutline{{3070.0207117936934, 1003.1617649474451},
                                         {2720.0207117936934, 1003.1617649474451},
                                         {2605.6413, 50.0},
                                         {2955.6413, 50.0}};

/// The zone of that outline, its drain as the property test placed it.
cmd::api::Call zoneInSlantedCorner()
{
    return zoneCall(kSlantedCornerOutline, json{{"drainKind", "point"}, {"drainAt", {2953.92585884527, 764.8713237105839}}});
}

/// The outline as the edits below leave it before the bow: its right edge along the upper part's
/// line, its corner on the bottom wall 2.1 mm short of the room's corner.
const geom::Polygon kSlantedCornerBeforeBow{
    {2665.3421, 934.9648}, {2312.6972, 912.9246}, {2197.2286, -49.3138}, {2549.8734, -27.2735}};

/// The edits of the cases of that outline: the room's bottom left corner dragged to (−200, −200), the
/// bottom wall typed 2 707, the leaning wall split at (2 662.76, 493.78), the left wall set to 2 757
/// long, then the bottom wall bowed `sagitta` (out of the room where negative) and, where
/// `straightened`, straightened again.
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

/// The edits of the cases at the leaning shared wall split (PlanClockwiseDownwardBeside): the first
/// room's top wall typed 2 810 long, the first room's wall 0 typed 2 496, the shared wall split at
/// y 950, the first room's bottom wall typed 2 200 long, the upper part bowed 350 mm into the second
/// room and, where `straightened`, straightened again.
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

/// The edits of the cases at the split right wall typed shorter (Plan): w1 split at y 500, the room's
/// wall 0 typed 2 650, 2 250 and 1 850 long (the lower part then stands at x 1 900, the upper part
/// leaning right from the joint at (1 900, 512.33) up to the top wall), the lower part bowed
/// `sagitta` (out of the room where negative) and, where `straightened`, straightened again.
std::vector<cmd::api::Call> typedShorterSplitBowEdits(double sagitta, bool straightened)
{
    std::vector<cmd::api::Call> edits{{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 500}}}},
                                      lengthCall(0, 2650), lengthCall(0, 2250), lengthCall(0, 1850),
                                      {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", sagitta}}}};
    if (straightened) edits.push_back({"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}});
    return edits;
}

/// The edits of the cases at the right wall split three times (Plan): split at y 500, 900 and 580,
/// the lower part moved 70 mm into the room, which leans the short part above it from (2 880, 518.79)
/// up to (2 950, 598.79), then the lower part bowed 235 mm out of the room, and straightened again.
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

/// The edits of the cases at the right wall split at y 500 and 900 with a wall drawn out of the room
/// from the joint (Plan): that wall from (3 000, 500) to (3 268.33, 365.84), the lower part moved `by`
/// mm into the room, which leans the part above it, then the lower part bowed `sagitta` mm out of the
/// room, and straightened again.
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

/// The zone of those cases: 350 wide and 500 deep in the corner of the bottom wall and the right wall,
/// its drain a quarter of the way in from the right wall and from its top edge.
cmd::api::Call drawnOutZone()
{
    return zoneCall(geom::Polygon{{2950, 550}, {2600, 550}, {2600, 50}, {2950, 50}},
                    json{{"drainKind", "point"}, {"drainAt", {2862.5, 425}}});
}

/// The edits of the cases at the right wall split at y 518.75 and 915 (Plan): the bottom wall moved
/// 350 mm down between the splits, the part between them moved 260 mm into the room, which leans the
/// lower part, then the lower part bowed 350 mm out of the room, and straightened again.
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

/// The zone of those cases: 350 wide and 930 deep in the corner of the bottom wall and the right wall.
cmd::api::Call leaningPastJointZone()
{
    return zoneCall(geom::Polygon{{2950, 980}, {2600, 980}, {2600, 50}, {2950, 50}},
                    json{{"drainKind", "point"}, {"drainAt", {2862.5, 747.5}}});
}

/// The edits of the cases at the joint of a thick bowed part (PlanClockwiseBowedTopLeftwardBeside):
/// the first room's wall 0 typed 2 900, its bottom left corner dragged to (-200, -200), its top wall
/// made `thickness` thick, split at x 2 400 and the part at the shared wall bowed 175 mm, then the
/// second room's top wall v2 moved 160 mm up.
std::vector<cmd::api::Call> thickBowedPartJointEdits(double thickness)
{
    return {withRoom(lengthCall(0, 2900), "r0"),
            {"wall.moveVertex", {{"wall", "w0"}, {"vertex", 0}, {"joined", true}, {"to", {-200, -200}}}},
            {"room.setWall", {{"room", "r0"}, {"wall", 2}, {"thickness", thickness}}},
            {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {2400, 2500}}}},
            {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 175}}},
            {"wall.moveSegment", {{"wall", "v2"}, {"segment", 0}, {"by", {0.0, 160.0}}}}};
}

/// The zone from the shared wall to the far wall along the top wall back as it stood from y `y0` up
/// after those edits, in its room, its drain at `drain`.
std::function<void(const model::Room&, const std::string&)> zoneBackAlongTop(double y0, Vec2 drain)
{
    return [y0, drain](const model::Room& room, const std::string& what) {
        expectZoneWithinRoom(room, what);
        expectCaseCorners(caseZone(room).polygon, {2250, 5950, y0, 2450}, what);
        expectCasePoint(caseZone(room).drain.at, drain, what + ": the drain");
    };
}

cmd::api::Call bandCall(int wall)
{
    return {"region.border", {{"room", "r"}, {"surface", "wall:" + std::to_string(wall)}, {"sku", "B"}, {"name", "пояс"}}};
}

/// The wall frames of the room as it stands.
model::WallFrame caseWall(const model::Room& room, int wall) { return model::contourWallFrame(geom::ccw(room.contour), wall); }

/// Each point of the outline stands as far from each wall as `depths` gives, in the outline's order.
void expectDepthsFrom(const model::Room& room, const geom::Polygon& outline,
                      const std::vector<std::pair<int, std::vector<double>>>& depths, const std::string& what)
{
    for (const auto& [wall, want] : depths) {
        ASSERT_EQ(outline.size(), want.size()) << what;
        for (std::size_t k = 0; k < want.size(); ++k)
            EXPECT_NEAR(caseWall(room, wall).depth(outline[k]), want[k], kCaseNear) << what << ": point " << k << " from wall " << wall;
    }
}

/// The room's one object stands against the wall, 12 mm off its face, turned as the wall runs; the
/// wall's frame, or an invalid one when it does not.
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
    EXPECT_NEAR(o.rot, std::atan2(face.along.y, face.along.x) * 180 / M_PI, kCaseNear) << what << ": its turn";
    return face;
}

// «Прямоугольник» 3000 × 2500: wall 0 runs along y = 0, 1 along x = 3000, 2 along y = 2500 (the
// back wall), 3 along x = 0. Typing wall 1's length moves the back wall; typing wall 0's or wall
// 2's moves wall 1 or wall 3.
const CaseBox kBackStrip{0, 3000, 1600, 2500};

// The trapezoid's strip 350 deep along its top wall, from one slanted side to the other.
const geom::Polygon kTrapezoidStrip{{441.66666666666663, 2650}, {3058.3333333333335, 2650}, {3000, 3000}, {500, 3000}};

// A zone from the left wall of the plan room to its right wall, against the top wall, with a step
// 40 % of the way across, and its drain near the left wall.
const geom::Polygon kSteppedStrip{{50, 1800}, {1210, 1800}, {1210, 2100}, {2950, 2100}, {2950, 2450}, {50, 2450}};
const Vec2 kSteppedDrain{600, 2300};

// A zone 720 mm deep in the bottom corner of the plan room's right wall leaning 300 mm, against the
// room beside it; and where it stands once the bottom wall's left end is dragged to (-400, -400).
const geom::Polygon kPastSplit{{3041.42585884527, 764.8713237105839}, {2691.42585884527, 764.8713237105839}, {2605.6413, 50.0},
                               {2955.6413, 50.0}};
const geom::Polygon kPastSplitMoved{{3042.661164, 775.165348}, {2687.649232, 733.39924}, {2600.036168, 3.290292},
                                    {2955.0481, 45.0564}};
const Vec2 kPastSplitMovedDrain{2932.004915, 582.196584};

// A box 440 × 350 in the second room of the two sharing the wall leaning 600 mm drawn upward, against
// that wall 130 mm below its top end.
const geom::Polygon kBoxOnLeaningPart{{3846.7327727822462, 1814.0587045047414}, {3949.416871871389, 2241.9091173761694},
                                      {3609.081316178208, 2323.5896507425327}, {3506.397217089065, 1895.739237871105}};

cmd::api::Call moveWallCall(const std::string& wall, double dx)
{
    return {"wall.moveSegment", {{"wall", wall}, {"segment", 0}, {"by", {dx, 0.0}}}};
}

/// The zone is the box it was drawn as, with its own four corners only, its drain where it stood.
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

/// The zone stands in its room, its drain in it, and has a point on each corner of the room's outline
/// that `picked` takes: the corners of the wall it stands along, where its parts meet and where they
/// meet the walls beside.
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

/// The zone «душ» keeps these corners among its points, and its drain stands there.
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

/// The outline from the left wall to the right one along a bottom wall in two parts out of line stands
/// in the room, and on each side wall from the face of the part there to `depth` off that face.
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

void expectDeepFromEachPart(const model::Room& room, const geom::Polygon& outline, double depth, const std::string& what)
{
    expectOutlineInRoom(room, outline, what);
    int parts = 0;
    for (int k = 0; k < static_cast<int>(room.contour.size()); ++k) {
        const model::WallFrame part = caseWall(room, k);
        if (!part.valid || part.inward.y < 0.5) continue;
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
    EXPECT_EQ(parts, 2) << what << ": the bottom wall in two parts, one at each side wall";
}

/// The zone of the room has a corner at each of these points.
void expectZoneCorners(const model::Room& room, const geom::Polygon& corners, const std::string& what)
{
    const geom::Polygon& zone = caseZone(room).polygon;
    for (const Vec2 corner : corners)
        EXPECT_TRUE(std::any_of(zone.begin(), zone.end(), [corner](Vec2 q) { return geom::distance(q, corner) <= kCaseNear; }))
            << what << ": no corner at (" << corner.x << ", " << corner.y << ")";
}

std::vector<CarryCase> carryCases()
{
    // A zone from wall to wall along the right wall of the plan room, its drain as `drain` says; the
    // linear drain the cases at the split right wall leaning out of line give it.
    const auto rightWallZone = [](const json& drain) {
        return zoneCall(geom::Polygon{{2600, 2450}, {2600, 50}, {2950, 50}, {2950, 2450}}, drain);
    };
    const json linearRightDrain{{"drainKind", "linear"}, {"drainA", {2687.5, 1991.0}}, {"drainB", {2687.5, 1291.0}}};
    // The right wall split at y 1 756.25, its joint dragged to (2 800, jointY), the bottom wall moved
    // 400 mm down and typed `length` long, which leans the parts out of line, then `bowed` bowed
    // 350 mm out of the room and straightened.
    const auto leaningSplitBowEdits = [](double jointY, double length, const char* bowed) {
        return std::vector<cmd::api::Call>{
            {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000.0, 1756.25}}}},
            {"wall.moveVertex", {{"wall", "w1"}, {"vertex", 1}, {"to", {2800.0, jointY}}, {"joined", true}}},
            {"wall.moveSegment", {{"wall", "w0"}, {"segment", 0}, {"by", {0.0, -400.0}}}},
            lengthCall(0, length),
            {"wall.setArc", {{"wall", bowed}, {"segment", 0}, {"sagitta", -350}}},
            {"wall.setArc", {{"wall", bowed}, {"segment", 0}, {"sagitta", 0}}}};
    };
    // A zone in the corner of the top wall and a split shared wall, its edge on the leaning upper
    // part's line down past the parts' joint, the part `bowed` bowed by `sagitta` and straightened.
    const auto zoneCornerPastJoint = [](double sagitta, const std::string& what, const char* bowed) {
        return CarryCase{
            what,
            {withRoom(zoneCall(geom::Polygon{{3050, 1640}, {3400, 1640}, {3400, 2450}, {3050, 2450}},
                               json{{"drainKind", "point"}, {"drainAt", {3137.5, 1842.5}}}),
                      "r1")},
            {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 1625}}}},
             {"wall.setLength", {{"wall", "v2"}, {"segment", 0}, {"length", 3010}}},
             {"wall.setThickness", {{"wall", "w1"}, {"thickness", 102.5}}},
             {"wall.setArc", {{"wall", bowed}, {"segment", 0}, {"sagitta", sagitta}}},
             {"wall.setArc", {{"wall", bowed}, {"segment", 0}, {"sagitta", 0}}}},
            [](const model::Room& room, const std::string& what) {
                EXPECT_EQ(caseZone(room).polygon.size(), 4u) << what << ": the zone's own corners only";
                zoneKeeps({{3051.081914, 1640}, {3401.104771, 1640}, {3391.847656, 2450}, {3041.8248, 2450}},
                          {3136.27335, 1842.5})(room, what);
            },
            CaseRoom::SharedWallDownward,
            1};
    };
    // The cases at the split left wall whose upper part leans off the lower part's line
    // (PlanSlantedLeftUpward): the left wall split at y 1 962.5, the right wall typed 2 068 long, the
    // top wall bowed 350 mm out of the room and, where `straightened`, straightened again; the zone
    // in the corner of the top wall and the left wall.
    const auto leaningUpperPartEdits = [](bool straightened) {
        std::vector<cmd::api::Call> edits{{"wall.split", {{"wall", "w3"}, {"segment", 0}, {"at", {0, 1962.5}}}},
                                          lengthCall(1, 2068),
                                          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", -350}}}};
        if (straightened) edits.push_back({"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", 0}}});
        return edits;
    };
    const cmd::api::Call leftCornerZone = zoneCall(geom::Polygon{{50, 1470}, {400, 1470}, {400, 2450}, {50, 2450}},
                                                   json{{"drainKind", "point"}, {"drainAt", {137.5, 1715}}});
    // The cases at the shared wall split below the second room's zone (PlanClockwiseDownwardBeside):
    // the first room's wall 0 typed 2 500 long, the shared wall split at y 1 962.5, wall 0 typed 2 100,
    // the lower part made 50 thick, the upper part bowed 235 mm into the first room and, where
    // `straightened`, straightened again; the zone in the second room's corner of the top wall and
    // the shared wall.
    const auto thinnedLowerPartEdits = [](bool straightened) {
        std::vector<cmd::api::Call> edits{withRoom(lengthCall(0, 2500), "r0"),
                                          {"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 1962.5}}}},
                                          withRoom(lengthCall(0, 2100), "r0"),
                                          {"wall.setThickness", {{"wall", "after w2"}, {"thickness", 50}}},
                                          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", -235}}}};
        if (straightened) edits.push_back({"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", 0}}});
        return edits;
    };
    const cmd::api::Call sharedCornerZone =
        withRoom(zoneCall(geom::Polygon{{3050, 2010}, {3400, 2010}, {3400, 2450}, {3050, 2450}},
                          json{{"drainKind", "point"}, {"drainAt", {3137.5, 2120}}}),
                 "r1");
    const auto zoneBox = [](CaseBox want) {
        return [want](const model::Room& room, const std::string& what) {
            expectCaseBox(caseZone(room).polygon, want, what);
        };
    };
    // Every object of the room stands on the room's only box.
    const auto onTheBox = [](const model::Room& room, const std::string& what) {
        ASSERT_EQ(room.solids.size(), 1u) << what;
        for (const model::Object& o : room.objects)
            EXPECT_TRUE(geom::contains(room.solids.front().footprint, {o.pos[0], o.pos[1]}))
                << what << ": the object at (" << o.pos[0] << ", " << o.pos[1] << ") is off its box";
    };
    // The zone «душ» has these points, in this order, and its drain stands there.
    const auto zoneAt = [](geom::Polygon want, Vec2 drain) {
        return [want, drain](const model::Room& room, const std::string& what) {
            const model::ShowerZone& zone = caseZone(room);
            ASSERT_EQ(zone.polygon.size(), want.size()) << what;
            for (std::size_t k = 0; k < want.size(); ++k) expectCasePoint(zone.polygon[k], want[k], what);
            expectCasePoint(zone.drain.at, drain, what + ", drain");
        };
    };
    // The zone stands in its room, its drain in it, and has a point on each corner of the room's
    // bottom side, where the parts of a split bottom wall meet and where they meet the side walls.
    const auto alongBothParts = zoneOnCorners([](Vec2 c) { return c.y < 50 + kCaseNear; });
    const auto drainAt = [](Vec2 want) {
        return [want](const model::Room& room, const std::string& what) {
            expectCasePoint(caseZone(room).drain.at, want, what + ", drain");
        };
    };
    const auto linearDrain = [](Vec2 a, Vec2 b) {
        return [a, b](const model::Room& room, const std::string& what) {
            expectCasePoint(caseZone(room).drain.a, a, what + ", drain start");
            expectCasePoint(caseZone(room).drain.b, b, what + ", drain end");
        };
    };
    const auto boxAt = [](CaseBox want) {
        return [want](const model::Room& room, const std::string& what) {
            ASSERT_EQ(room.solids.size(), 1u) << what;
            expectCaseBox(room.solids.front().footprint, want, what);
        };
    };
    // A box from wall to wall along the bottom wall, whose parts an edit moved out of line: in the
    // room, a point on each of the wall's corners.
    const auto boxAlongBothParts = [](const model::Room& room, const std::string& what) {
        ASSERT_EQ(room.solids.size(), 1u) << what;
        const geom::Polygon& box = room.solids.front().footprint;
        expectOutlineInRoom(room, box, what);
        for (const Vec2& c : room.contour)
            if (c.y < 50 + kCaseNear) {
                EXPECT_TRUE(
                    std::any_of(box.begin(), box.end(), [c](Vec2 q) { return geom::distance(q, c) <= kCaseNear; }))
                    << what << ": the box leaves the wall at the room's corner (" << c.x << ", " << c.y << ")";
            }
    };
    const auto boxCall = [](CaseBox b) {
        return cmd::api::Call{"solid.add", {{"room", "r"}, {"height", 800}, {"polygon", casePoints(casePolygon(b))}}};
    };
    const auto bandAcross = [](int wall, double length) {
        return [wall, length](const model::Room& room, const std::string& what) {
            const CaseBox b = caseBoxOf(caseBand(room, "wall:" + std::to_string(wall)).polygon);
            EXPECT_LE(b.x0, 0.0) << what << ": the band reaches the left end";
            EXPECT_GE(b.x1, length) << what << ": the band reaches the right end";
            EXPECT_NEAR(b.x1 - b.x0, length + 2, kCaseNear) << what << ": the band reaches 1 mm past each end";
        };
    };
    const auto onBoxAt = [](CaseBox want) {
        return [want](const model::Room& room, const std::string& what) {
            for (const model::Solid& s : room.solids)
                if (s.name == "на коробе") return expectCaseBox(s.footprint, want, what);
            ADD_FAILURE() << what << ": no box «на коробе»";
        };
    };
    // The trapezoid's top wall is wall 2, its slanted sides walls 1 and 3.
    const auto spansTrapezoid = [](const model::Room& room, const std::string& what) {
        const geom::Polygon& zone = caseZone(room).polygon;
        for (const int side : {1, 3}) {
            const model::WallFrame wall = caseWall(room, side);
            const auto on = std::count_if(zone.begin(), zone.end(),
                                          [&wall](Vec2 p) { return std::abs(wall.depth(p)) <= kCaseNear; });
            EXPECT_EQ(on, 2) << what << ": the zone reaches wall " << side + 1;
        }
        double deepest = 0;
        for (const Vec2& p : zone) deepest = std::max(deepest, caseWall(room, 2).depth(p));
        EXPECT_NEAR(deepest, 350, kCaseNear) << what << ": the zone's depth against the top wall";
    };
    const auto drainKeptInZone = [](CaseBox zoneWas, Vec2 a, Vec2 b) {
        return [zoneWas, a, b](const model::Room& room, const std::string& what) {
            const model::ShowerZone& zone = caseZone(room);
            const geom::Polygon was = casePolygon(zoneWas);
            // As far from every corner of the zone as when placed: it went whole with its zone.
            const auto distances = [](const geom::Polygon& outline, Vec2 p) {
                std::vector<double> d;
                for (const Vec2& q : outline) d.push_back(geom::distance(p, q));
                std::sort(d.begin(), d.end());
                return d;
            };
            for (const auto& [end, now] : {std::pair{a, zone.drain.a}, std::pair{b, zone.drain.b}}) {
                const std::vector<double> want = distances(was, end), got = distances(zone.polygon, now);
                for (std::size_t k = 0; k < want.size() && k < got.size(); ++k)
                    EXPECT_NEAR(got[k], want[k], kCaseNear) << what << ": the drain's end from a corner of its zone";
            }
        };
    };
    // The room's only opening runs from `start` to `end` along its wall, within the wall.
    const auto openingAlong = [](Vec2 start, Vec2 end) {
        return [start, end](const model::Room& room, const std::string& what) {
            ASSERT_EQ(room.openings.size(), 1u) << what;
            const model::Opening& o = room.openings.front();
            ASSERT_GE(o.wall, 0) << what << ": the opening is unhooked";
            const model::WallFrame wall = caseWall(room, o.wall);
            EXPECT_TRUE(o.x >= -kCaseNear && o.x + o.w <= wall.length + kCaseNear)
                << what << ": the opening runs past its wall, " << o.x << " … " << o.x + o.w << " of " << wall.length;
            expectCasePoint(wall.at(o.x, 0), start, what + ", the opening's start");
            expectCasePoint(wall.at(o.x + o.w, 0), end, what + ", the opening's end");
        };
    };
    const auto objectAt = [](Vec2 want) {
        return [want](const model::Room& room, const std::string& what) {
            ASSERT_EQ(room.objects.size(), 1u) << what;
            expectCasePoint({room.objects.front().pos[0], room.objects.front().pos[1]}, want, what);
        };
    };
    // The object of that asset stands at the point, at that lift.
    const auto assetAt = [](std::string asset, Vec2 want, double z) {
        return [asset, want, z](const model::Room& room, const std::string& what) {
            for (const model::Object& o : room.objects)
                if (o.asset == asset) {
                    expectCasePoint({o.pos[0], o.pos[1]}, want, what);
                    EXPECT_NEAR(o.pos[2], z, kCaseNear) << what << ": its lift";
                    return;
                }
            ADD_FAILURE() << what << ": no " << asset;
        };
    };
    // The box named «на коробе» stands whole on the other box's top, at the extent, on that top.
    const auto upperBoxAt = [](CaseBox want) {
        return [want](const model::Room& room, const std::string& what) {
            ASSERT_EQ(room.solids.size(), 2u) << what;
            const bool upperFirst = room.solids[0].name == "на коробе";
            const model::Solid& lower = room.solids[upperFirst ? 1 : 0];
            const model::Solid& upper = room.solids[upperFirst ? 0 : 1];
            for (const Vec2& q : upper.footprint)
                EXPECT_GE(geom::signedDistance(geom::Shape{lower.footprint, {}}, q), -kCaseNear)
                    << what << ": the corner (" << q.x << ", " << q.y << ") of the upper box is off the lower one";
            expectCaseBox(upper.footprint, want, what + ", the upper box");
            EXPECT_NEAR(upper.elevation, lower.elevation + lower.height, kCaseNear) << what << ": on the lower box's top";
        };
    };
    // The toilet hangs with its back 12 mm in front of the middle of the face of the block named so
    // that looks toward -x, the block standing against the right wall.
    const auto hungOnLeftFace = [](std::string block) {
        return [block](const model::Room& room, const std::string& what) {
            const model::Solid* host = nullptr;
            for (const model::Solid& s : room.solids)
                if (s.name == block) host = &s;
            ASSERT_NE(host, nullptr) << what;
            const CaseBox b = caseBoxOf(host->footprint);
            for (const model::Object& o : room.objects)
                if (o.asset == "toilet") {
                    expectCasePoint({o.pos[0], o.pos[1]}, {b.x0 - 12, (b.y0 + b.y1) / 2}, what + ", the WC on its block");
                    EXPECT_EQ(o.hostSolid, host->id) << what << ": the WC hangs on the block";
                    return;
                }
            ADD_FAILURE() << what << ": no toilet";
        };
    };
    const cmd::api::Call installation{"solid.addOnWall",
                                      {{"room", "r"}, {"wall", "wall:1"}, {"x", 1000}, {"w", 600}, {"depth", 200},
                                       {"h", 1200}, {"kind", "installation"}, {"name", "инсталляция"}}};
    const cmd::api::Call seatWc{"object.placeOnSolid", {{"room", "r"}, {"asset", "toilet"}, {"solid", "инсталляция"}}};
    const cmd::api::Call sideBox{"solid.add", {{"room", "r"}, {"polygon", casePoints(casePolygon({2400, 3000, 900, 1500}))}, {"height", 800}, {"name", "короб"}}};
    const cmd::api::Call vanityOnSideBox{"object.place", {{"room", "r"}, {"asset", "vanity"}, {"x", 2700}, {"y", 1200}, {"z", 800}}};
    const cmd::api::Call frontBox{"solid.add", {{"room", "r"}, {"polygon", casePoints(casePolygon({0, 3000, 0, 500}))}, {"height", 800}, {"name", "короб"}}};
    const cmd::api::Call otherBox{"solid.add", {{"room", "r"}, {"polygon", casePoints(casePolygon({1000, 1400, 1500, 1900}))}, {"height", 500}, {"name", "другой"}}};
    // The box «на коробе» lies on the other box, each corner 35 or 315 from the left wall, however
    // that wall slants.
    const auto onLowerBoxAtSlantedLeft = [](const model::Room& room, const std::string& what) {
        ASSERT_EQ(room.solids.size(), 2u) << what;
        const model::Solid& lower = room.solids[0].name == "на коробе" ? room.solids[1] : room.solids[0];
        const model::Solid& upper = room.solids[0].name == "на коробе" ? room.solids[0] : room.solids[1];
        for (const Vec2& q : upper.footprint)
            EXPECT_TRUE(geom::contains(lower.footprint, q)) << what << ": a corner of the upper box is off the lower one";
        // The left wall is the last of the contour, however many segments a bowed wall adds.
        const model::WallFrame left = caseWall(room, static_cast<int>(room.contour.size()) - 1);
        for (const Vec2& q : upper.footprint) {
            const double d = left.depth(q);
            EXPECT_TRUE(std::abs(d - 35) < kCaseNear || std::abs(d - 315) < kCaseNear)
                << what << ": a corner of the upper box " << d << " from the slanted wall, not 35 or 315";
        }
    };
    const json pointDrain150{{"drainKind", "point"}, {"drainAt", {150, 2050}}};
    const json pointDrainRight{{"drainKind", "point"}, {"drainAt", {2850, 2050}}};
    const json linear700{{"drainKind", "linear"}, {"drainA", {50, 2050}}, {"drainB", {750, 2050}}};
    const cmd::api::Call box2{"solid.add", {{"room", "r"}, {"polygon", casePoints(casePolygon({0, 3000, 0, 350}))}, {"height", 800}}};
    const cmd::api::Call onBox2{"solid.add",
                                {{"room", "r"},
                                 {"polygon", casePoints(casePolygon({300, 2700, 35, 315}))},
                                 {"elevation", 800},
                                 {"height", 300},
                                 {"name", "на коробе"}}};
    const cmd::api::Call leftBox{"solid.add", {{"room", "r"}, {"polygon", casePoints(casePolygon({50, 400, 50, 2450}))}, {"height", 800}}};
    const cmd::api::Call onLeftBox{"solid.add",
                                   {{"room", "r"},
                                    {"polygon", casePoints(casePolygon({85, 365, 290, 2210}))},
                                    {"elevation", 800},
                                    {"height", 300},
                                    {"name", "на коробе"}}};
    const cmd::api::Call box{"solid.add", {{"room", "r"}, {"polygon", casePoints(casePolygon(kBackStrip))}, {"height", 1000}}};
    // A box against the right wall, 400 high, and a vanity put beside it at the height of its top.
    const cmd::api::Call lowBox{"solid.add", {{"room", "r"}, {"polygon", casePoints(casePolygon({2600, 3000, 900, 1300}))}, {"height", 400}, {"name", "низкий"}}};
    const cmd::api::Call vanityBeside{"object.place", {{"room", "r"}, {"asset", "vanity"}, {"x", 2800}, {"y", 1700}, {"z", 400}}};
    const cmd::api::Call variantAdd{"variant.add", json::object()};
    const cmd::api::Call variantBack{"variant.switch", {{"index", 0}}};
    const auto lowBoxBy = [](double dy) {
        return cmd::api::Call{"solid.transform", {{"room", "r"}, {"solid", "низкий"}, {"dy", dy}}};
    };
    // A vanity and a mirror over it at one floor point 12 mm off the right wall, and «Подсветка
    // зеркала» put on the mirror as the light tool puts it: at the mirror's point, 60 mm over its
    // top, on the mirror it was clicked on.
    const cmd::api::Call vanityRight{"object.place", {{"room", "r"}, {"asset", "vanity"}, {"id", "vanity1"}, {"wall", 1}, {"x", 2988}, {"y", 1000}}};
    const cmd::api::Call mirrorRight{"object.place",
                                     {{"room", "r"}, {"asset", "mirror"}, {"id", "mirror1"}, {"wall", 1}, {"x", 2988}, {"y", 1000}, {"z", 1100}}};
    const cmd::api::Call mirrorLight{"light.add",
                                     {{"room", "r"}, {"preset", "mirror-600-4000"}, {"at", {2988, 1000}}, {"rotation", 0}, {"z", 1860}, {"object", "mirror1"}}};
    const auto mirrorLightAt = [](Vec2 at, double z, const std::string& host) {
        return [at, z, host](const model::Room& room, const std::string& what) {
            ASSERT_FALSE(room.lights.empty()) << what;
            const model::Light& light = room.lights.back();
            EXPECT_EQ(light.hostObject, host) << what << ": what the light hangs on";
            expectCasePoint({light.x, light.y}, at, what + ", the light");
            EXPECT_NEAR(light.z, z, kCaseNear) << what << ": the light's height";
        };
    };
    // A bath against the back wall with its screen; the screen stands 10 mm inside the bath's open
    // sides and reaches the wall.
    const cmd::api::Call bathBack{"object.place", {{"room", "r"}, {"asset", "bath"}, {"id", "bath1"}, {"wall", 2}, {"along", 1500}}};
    const cmd::api::Call bathScreen{"bath.screen", {{"room", "r"}, {"object", "bath1"}}};
    const auto screenAt = [](CaseBox want) {
        return [want](const model::Room& room, const std::string& what) {
            ASSERT_EQ(room.solids.size(), 1u) << what;
            EXPECT_EQ(room.solids.front().hostObject, "") << what << ": the screen still names its bath";
            expectCaseBox(room.solids.front().footprint, want, what);
        };
    };
    // A zone 350 deep from the bottom wall to the top one against the wall the two rooms share, on
    // each side of it, the drain 350 from the bottom wall in the first, 400 from the top one in the
    // second.
    const geom::Polygon sharedZone0 = casePolygon({2600, 2950, 50, 2450}), sharedZone1 = casePolygon({3050, 3400, 50, 2450});
    const cmd::api::Call zoneOnShared0 =
        withRoom(zoneCall(sharedZone0, json{{"drainKind", "point"}, {"drainAt", {2775, 400}}}), "r0");
    const cmd::api::Call zoneOnShared1 =
        withRoom(zoneCall(sharedZone1, json{{"drainKind", "point"}, {"drainAt", {3225, 2050}}}), "r1");
    const auto sharedArc = [](double sagitta) {
        return cmd::api::Call{"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", sagitta}}};
    };
    // A vanity on the first room's wall of a plan of two, its middle that far along the wall.
    const auto vanityAlong = [](int wall, double along) {
        return cmd::api::Call{"object.place", {{"asset", "vanity"}, {"wall", wall}, {"along", along}}};
    };
    // The first room's bottom plan wall made 400 mm shorter: its end, where the shared wall and the
    // second room's bottom wall meet it, moves and the shared wall leans from there.
    const cmd::api::Call slantShared{"wall.setLength", {{"wall", "w0"}, {"segment", 0}, {"length", 2600}}};
    const cmd::api::Call shrinkSecondRoom{"wall.moveSegment", {{"wall", "v1"}, {"segment", 0}, {"by", {-400, 0}}}};
    const cmd::api::Call removeShared{"wall.remove", {{"wall", "w1"}}};
    // The first room reaches to the second room's right wall, 400 in; its only object stands at the
    // point, against that wall (-1 none) and in that corner of it (-1 none).
    const auto vanityAfterRemoval = [](Vec2 at, int wall, int corner) {
        return [at, wall, corner](const model::Room& room, const std::string& what) {
            EXPECT_NEAR(caseBoxOf(room.contour).x1, 5550, kCaseNear) << what << ": the room takes the other's region";
            ASSERT_EQ(room.objects.size(), 1u) << what;
            const model::Object& o = room.objects.front();
            expectCasePoint({o.pos[0], o.pos[1]}, at, what);
            EXPECT_EQ(o.wall, wall) << what << ": the wall it stands against";
            EXPECT_EQ(o.wallCorner, corner) << what << ": the corner it stands in";
        };
    };
    const auto zonesByBowedSharedWall = [](const std::vector<model::Room>& rooms, const std::string& what) {
        ASSERT_EQ(rooms.size(), 2u) << what;
        for (std::size_t r = 0; r < 2; ++r) {
            const std::string which = what + ", room " + std::to_string(r + 1);
            const geom::Polygon& contour = rooms[r].contour;
            const geom::Polygon& other = rooms[1 - r].contour;
            const model::ShowerZone& zone = caseZone(rooms[r]);
            // Every point of the zone's edges lies in its room and none in the other room.
            for (std::size_t k = 0; k < zone.polygon.size(); ++k)
                for (int step = 0; step <= 20; ++step) {
                    const Vec2 a = zone.polygon[k], b = zone.polygon[(k + 1) % zone.polygon.size()];
                    const Vec2 q = a + (b - a) * (step / 20.0);
                    EXPECT_TRUE(geom::contains(contour, q) || caseOffOutline(contour, q) <= kCaseNear)
                        << which << ": the zone leaves its room at (" << q.x << ", " << q.y << "), "
                        << caseOffOutline(contour, q) << " mm";
                    EXPECT_FALSE(geom::contains(other, q) && caseOffOutline(other, q) > kCaseNear)
                        << which << ": the zone reaches into the other room at (" << q.x << ", " << q.y << ")";
                }
            EXPECT_TRUE(geom::contains(zone.polygon, zone.drain.at)) << which << ": the drain leaves its zone";
            // The ends of the curve: the room's corners on the bottom and the top wall nearest the
            // shared wall's line.
            Vec2 ends[2];
            for (const int end : {0, 1}) {
                const double y = end == 0 ? 50 : 2450;
                double nearest = 1e300;
                for (const Vec2& p : contour)
                    if (std::abs(p.y - y) < 1e-6 && std::abs(p.x - 3000) < nearest) {
                        nearest = std::abs(p.x - 3000);
                        ends[end] = p;
                    }
                EXPECT_TRUE(std::any_of(zone.polygon.begin(), zone.polygon.end(),
                                        [&](Vec2 p) { return geom::distance(p, ends[end]) <= kCaseNear; }))
                    << which << ": the zone leaves the curve's end at (" << ends[end].x << ", " << ends[end].y << ")";
                const auto on = std::count_if(zone.polygon.begin(), zone.polygon.end(),
                                              [y](Vec2 p) { return std::abs(p.y - y) <= kCaseNear; });
                EXPECT_EQ(on, 2) << which << ": the zone reaches the wall at y " << y;
            }
            double deepest = 0;
            for (const Vec2& p : zone.polygon) deepest = std::max(deepest, std::abs(p.x - ends[0].x));
            EXPECT_NEAR(ends[0].x, ends[1].x, kCaseNear) << which << ": the curve's chord";
            EXPECT_NEAR(deepest, 350, kCaseNear) << which << ": the zone's depth from the curve's chord";
        }
    };
    // The zones as placed, the second room's drain at `drain1`.
    const auto zonesPlacedWith = [sharedZone0, sharedZone1](Vec2 drain1) {
        return [sharedZone0, sharedZone1, drain1](const std::vector<model::Room>& rooms, const std::string& what) {
            ASSERT_EQ(rooms.size(), 2u) << what;
            for (std::size_t r = 0; r < 2; ++r) {
                const model::ShowerZone& zone = caseZone(rooms[r]);
                const geom::Polygon& want = r == 0 ? sharedZone0 : sharedZone1;
                const std::string which = what + ", room " + std::to_string(r + 1);
                ASSERT_EQ(zone.polygon.size(), want.size()) << which;
                for (std::size_t k = 0; k < want.size(); ++k) expectCasePoint(zone.polygon[k], want[k], which);
                expectCasePoint(zone.drain.at, r == 0 ? Vec2{2775, 400} : drain1, which + ", drain");
            }
        };
    };
    // In the second room, a zone against the shared wall with its drain 600 from the bottom wall and
    // 175 from the shared wall, where the wall bowed 300 into that room comes 230 into the zone.
    const cmd::api::Call zoneOnShared1Low =
        withRoom(zoneCall(sharedZone1, json{{"drainKind", "point"}, {"drainAt", {3225, 650}}}), "r1");
    // The zone in the first room from the left wall to the shared one along the bottom wall, 590
    // deep; with the shared wall bowed 235 into that room it follows the curve from the bottom wall
    // up to its far edge. Every corner of the curve between the zone's two points on it is a point of
    // the zone, and the zone stands in its room.
    const geom::Polygon bottomStrip0 = casePolygon({50, 2950, 50, 640});
    const auto followsTheCurve = [](const std::vector<model::Room>& rooms, const std::string& what) {
        ASSERT_EQ(rooms.size(), 2u) << what;
        const geom::Polygon& contour = rooms[0].contour;
        const model::ShowerZone& zone = caseZone(rooms[0]);
        for (const Vec2& q : zone.polygon)
            EXPECT_TRUE(geom::contains(contour, q) || caseOffOutline(contour, q) <= kCaseNear)
                << what << ": the zone leaves its room at (" << q.x << ", " << q.y << ")";
        for (const Vec2& c : contour) {
            EXPECT_FALSE(geom::contains(zone.polygon, c) && caseOffOutline(zone.polygon, c) > kCaseNear)
                << what << ": the curve cuts into the zone at (" << c.x << ", " << c.y << ")";
            const bool onCurve = c.x > 2000 && c.y > 50 + kCaseNear;
            const bool alongZone = c.y < 640 - kCaseNear;
            if (onCurve && alongZone) {
                EXPECT_TRUE(std::any_of(zone.polygon.begin(), zone.polygon.end(),
                                        [c](Vec2 p) { return geom::distance(p, c) <= kCaseNear; }))
                    << what << ": the zone leaves the curve's corner at (" << c.x << ", " << c.y << ")";
            }
        }
        EXPECT_TRUE(geom::contains(zone.polygon, zone.drain.at)) << what << ": the drain leaves its zone";
    };
    const auto zonesAsPlaced = [sharedZone0, sharedZone1](const std::vector<model::Room>& rooms, const std::string& what) {
        ASSERT_EQ(rooms.size(), 2u) << what;
        for (std::size_t r = 0; r < 2; ++r) {
            const model::ShowerZone& zone = caseZone(rooms[r]);
            const geom::Polygon& want = r == 0 ? sharedZone0 : sharedZone1;
            const std::string which = what + ", room " + std::to_string(r + 1);
            ASSERT_EQ(zone.polygon.size(), want.size()) << which;
            for (std::size_t k = 0; k < want.size(); ++k) expectCasePoint(zone.polygon[k], want[k], which);
            expectCasePoint(zone.drain.at, r == 0 ? Vec2{2775, 400} : Vec2{3225, 2050}, which + ", drain");
        }
    };
    // The clockwise plan room and the room beside it, the wall they share split 500 mm up, the first
    // room made 400 mm narrower and the lower part of the split wall removed.
    const cmd::api::Call splitZone =
        withRoom(zoneCall({2600, 2950, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {2862.5, 312.5}}}), "r0");
    const cmd::api::Call splitWall{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 500}}}};
    const cmd::api::Call narrowFirst{"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2500}}};
    const cmd::api::Call removeLowerPart{"wall.remove", {{"wall", "w2"}}};
    // The second room holds the region of both, round the part of the split wall left standing
    // straight; the first is as it was, its zone in its corner.
    const auto regionKept = [](const std::vector<model::Room>& rooms, const std::string& what) {
        ASSERT_EQ(rooms.size(), 2u) << what;
        expectCaseBox(geom::ccw(rooms[0].contour), {450, 2950, 50, 2450}, what + ", the first room as it was");
        EXPECT_EQ(rooms[0].contour.size(), 4u) << what << ": the first room as it was";
        EXPECT_EQ(rooms[1].contour.size(), 8u) << what << ": the second room round the straight part";
        expectCaseBox(geom::ccw(rooms[1].contour), {450, 5950, 50, 2450}, what + ", the second room");
        expectCaseBox(caseZone(rooms[0]).polygon, {2600, 2950, 50, 400}, what + ", the zone");
    };
    return {
        // What hangs on an object goes with it, and its removal unhooks it where it stands: a mirror
        // light then hangs on the mirror's wall, not on the vanity at the same point, and goes with
        // that wall 12 mm off it; a bath's screen stands against the walls as a box put there.
        {"mirror light, its mirror removed, the vanity at its point moved, the wall moved",
         {vanityRight, mirrorRight, mirrorLight},
         {{"object.remove", {{"room", "r"}, {"object", "mirror1"}}},
          {"object.move", {{"room", "r"}, {"object", "vanity1"}, {"x", 2988}, {"y", 1600}}},
          lengthCall(0, 3200)},
         mirrorLightAt({3188, 1000}, 1860, "")},
        {"mirror light, its mirror removed, the wall moved", {mirrorRight, mirrorLight},
         {{"object.remove", {{"room", "r"}, {"object", "mirror1"}}}, lengthCall(0, 3200)},
         mirrorLightAt({3188, 1000}, 1860, "")},
        {"mirror light, its mirror replaced by a taller one, the wall moved",
         {vanityRight, mirrorRight, mirrorLight},
         {{"object.replace", {{"room", "r"}, {"object", "mirror1"}, {"asset", "mirror-tall"}}}, lengthCall(0, 3200)},
         mirrorLightAt({3188, 1000}, 2060, "mirror1")},
        // Its own height typed 150 mm less brings the mirror's top down as much: its light stays
        // 60 mm over the top, as a taller mirror put in its place lifts it.
        {"mirror light, its mirror made lower, the wall moved", {mirrorRight, mirrorLight},
         {{"object.resize", {{"room", "r"}, {"object", "mirror1"}, {"height", 550}}}, lengthCall(0, 3200)},
         mirrorLightAt({3188, 1000}, 1710, "mirror1")},
        // A light fitted on a wall cabinet 100 mm under its top keeps that place to the top while the
        // furniture tools change the module's height: set on a plinth, its top stays at 2 000 and its
        // foot comes down to the floor; fitted to the ceiling, its top goes up to 2 700.
        {"light on a wall cabinet, the cabinet set on a plinth and fitted to the ceiling",
         {{"object.place", {{"room", "r"}, {"asset", "furniture.wall"}, {"id", "cabinet1"}, {"wall", 1}, {"x", 2988}, {"y", 1000}, {"z", 1300}}},
          {"light.add", {{"room", "r"}, {"preset", "mirror-600-4000"}, {"at", {2988, 1000}}, {"rotation", 0}, {"z", 1900}, {"object", "cabinet1"}}}},
         {{"furniture.set", {{"room", "r"}, {"object", "cabinet1"}, {"support", "plinth"}}},
          {"furniture.fit", {{"room", "r"}, {"object", "cabinet1"}, {"mode", "ceiling"}}}},
         mirrorLightAt({2988, 1000}, 2600, "cabinet1")},
        {"bath screen, its bath removed, the back wall moved", {bathBack, bathScreen},
         {{"object.remove", {{"room", "r"}, {"object", "bath1"}}}, lengthCall(1, 2700)},
         screenAt({660, 2340, 1948, 2700})},
        // A zone from wall to wall against the back wall goes whole with the back wall.
        {"zone wall to wall, back wall out 200", {zoneCall(kBackStrip)}, {lengthCall(1, 2700)},
         zoneBox({0, 3000, 1800, 2700})},
        {"zone wall to wall, back wall in 500", {zoneCall(kBackStrip)}, {lengthCall(1, 2000)},
         zoneBox({0, 3000, 1100, 2000})},
        {"zone wall to wall, back wall in 600 (once turned inside out)", {zoneCall(kBackStrip)}, {lengthCall(1, 1900)},
         zoneBox({0, 3000, 1000, 1900})},
        // When a wall it spans to moves, it reaches both walls and keeps its depth.
        // (Moved out, the zone's faces grow steeper than the room's problem allowed: refused, naming it.)
        {"zone wall to wall, right wall in 400", {zoneCall(kBackStrip)}, {lengthCall(0, 2600)},
         zoneBox({0, 2600, 1600, 2500})},
        {"zone wall to wall, left wall in 400", {zoneCall(kBackStrip)}, {lengthCall(2, 2600)},
         zoneBox({400, 3000, 1600, 2500})},
        {"box wall to wall, back wall out 200", {box}, {lengthCall(1, 2700)}, boxAt({0, 3000, 1800, 2700})},
        {"box wall to wall, back wall in 600", {box}, {lengthCall(1, 1900)}, boxAt({0, 3000, 1000, 1900})},
        {"box wall to wall, right wall in 400", {box}, {lengthCall(0, 2600)}, boxAt({0, 2600, 1600, 2500})},
        // A drain keeps its place to the nearer of the walls the zone spans between.
        {"drain 150 from the left wall, right wall in 400", {zoneCall(kBackStrip, pointDrain150)}, {lengthCall(0, 2600)},
         drainAt({150, 2050})},
        {"drain 150 from the right wall, right wall in 400", {zoneCall(kBackStrip, pointDrainRight)},
         {lengthCall(0, 2600)}, drainAt({2450, 2050})},
        {"drain 150 from the left wall, back wall out 200", {zoneCall(kBackStrip, pointDrain150)}, {lengthCall(1, 2700)},
         drainAt({150, 2250})},
        {"linear drain at the left wall, right wall out 200", {zoneCall(kBackStrip, linear700)}, {lengthCall(0, 3200)},
         linearDrain({50, 2050}, {750, 2050})},
        {"linear drain at the left wall, right wall in 400", {zoneCall(kBackStrip, linear700)}, {lengthCall(0, 2600)},
         linearDrain({50, 2050}, {750, 2050})},
        // A border across a whole wall reaches both ends of it after the wall's length changes.
        {"border on the back wall, left wall out 200", {bandCall(2)}, {lengthCall(2, 3200)}, bandAcross(2, 3200)},
        {"border on the back wall, left wall in 400", {bandCall(2)}, {lengthCall(2, 2600)}, bandAcross(2, 2600)},
        {"border on the left wall, back wall out 200", {bandCall(3)}, {lengthCall(1, 2700)}, bandAcross(3, 2700)},
        {"border on the front wall, right wall out 200", {bandCall(0)}, {lengthCall(0, 3200)}, bandAcross(0, 3200)},
        // And so does the border the stored variant keeps, typed or drawn: the user stores «Вариант A»,
        // edits the wall in «Вариант B» and goes back to A.
        {"border on the back wall in a stored variant, left wall in 400", {bandCall(2)},
         {variantAdd, lengthCall(2, 2600), variantBack}, bandAcross(2, 2600)},
        {"border on the right wall in a stored variant, back wall out 200", {bandCall(1)},
         {variantAdd, lengthCall(1, 2700), variantBack}, bandAcross(1, 2700)},
        {"border on a plan wall in a stored variant, the wall drawn 400 shorter", {bandCall(0)},
         {variantAdd, {"wall.setLength", {{"wall", "w0"}, {"segment", 0}, {"length", 2600}}}, variantBack},
         bandAcross(0, 2500), CaseRoom::Plan},
        // What stands free of the walls when placed stays free, even once a wall was brought against it.
        {"zone 10 off the right wall, right wall in 10, then out 200", {zoneCall({2390, 2990, 800, 1400})},
         {lengthCall(0, 2990), lengthCall(0, 3190)}, zoneBox({2390, 2990, 800, 1400})},
        {"box 10 off the right wall, right wall in 10, then out 200",
         {{"solid.add", {{"room", "r"}, {"polygon", casePoints(casePolygon({2390, 2990, 800, 1400}))}, {"height", 800}}}},
         {lengthCall(0, 2990), lengthCall(0, 3190)}, boxAt({2390, 2990, 800, 1400})},
        // An object goes with the box it was put on, not with one moved under it later.
        {"vanity beside a box, the box moved under it, right wall out 200", {lowBox, vanityBeside},
         {lowBoxBy(600), lengthCall(0, 3200)}, objectAt({2800, 1700})},
        // What hangs on a block or stands on it goes with the block, whichever edit moves it.
        {"WC seated on an installation, the wall behind moved out 200", {installation, seatWc}, {lengthCall(0, 3200)},
         hungOnLeftFace("инсталляция")},
        {"WC seated on an installation, the installation moved along its wall", {installation, seatWc},
         {{"solid.transform", {{"room", "r"}, {"solid", "инсталляция"}, {"dy", -300}}}}, hungOnLeftFace("инсталляция")},
        {"vanity on a box, the box moved 300", {sideBox, vanityOnSideBox},
         {{"solid.transform", {{"room", "r"}, {"solid", "короб"}, {"dy", 300}}}}, assetAt("vanity", {2700, 1500}, 800)},
        {"vanity on a box, the box turned 90 about its middle",
         {sideBox, {"object.place", {{"room", "r"}, {"asset", "vanity"}, {"x", 2700}, {"y", 1000}, {"z", 800}}}},
         {{"solid.transform", {{"room", "r"}, {"solid", "короб"}, {"rotate", 90}}}}, assetAt("vanity", {2900, 1200}, 800)},
        // A member of a group standing free goes as the member on a box goes.
        {"mirror grouped over a vanity on a box, the wall behind the box moved out 200",
         {sideBox, {"object.place", {{"room", "r"}, {"asset", "vanity"}, {"x", 2700}, {"y", 1200}, {"z", 800}, {"group", "g"}}},
          {"object.place", {{"room", "r"}, {"asset", "mirror"}, {"x", 2700}, {"y", 1200}, {"z", 1700}, {"group", "g"}}}},
         {lengthCall(0, 3200)},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.objects.size(), 2u) << what;
             for (const model::Object& o : room.objects) {
                 expectCasePoint({o.pos[0], o.pos[1]}, {2900, 1200}, what + ", " + o.asset);
                 EXPECT_EQ(o.wall, -1) << what << ": " << o.asset << " stands at no wall";
             }
         }},
        {"vanity on a box, the box raised 100", {sideBox, vanityOnSideBox},
         {{"solid.edit", {{"room", "r"}, {"solid", "короб"}, {"height", 900}}}}, assetAt("vanity", {2700, 1200}, 900)},
        // Moving one block binds nothing that stands on another one anew.
        {"vanity on a box from wall to wall, another box nudged between a wall edit and its reverse",
         {frontBox, {"object.place", {{"room", "r"}, {"asset", "vanity"}, {"x", 1000}, {"y", 250}, {"z", 800}}}, otherBox},
         {lengthCall(0, 1800), {"solid.transform", {{"room", "r"}, {"solid", "другой"}, {"dx", 100}}}, lengthCall(0, 3000)},
         assetAt("vanity", {1000, 250}, 800)},
        // A band laid over part of a wall stays a part, even once an edit brought the wall's other end
        // up to its end.
        {"band over half the back wall, the wall shortened to the band and back",
         {{"region.add", {{"room", "r"}, {"surface", "wall:2"}, {"sku", "B"}, {"name", "пояс"},
                          {"polygon", casePoints(casePolygon({1500, 3000, 1000, 1100}))}}}},
         {lengthCall(2, 1501), lengthCall(2, 3000)},
         [](const model::Room& room, const std::string& what) {
             const CaseBox b = caseBoxOf(caseBand(room, "wall:2").polygon);
             EXPECT_NEAR(b.x1 - b.x0, 1500, kCaseNear) << what << ": the band's length";
         }},
        // An object keeps the corner of its wall it stood in when placed, even once an edit shortened
        // the wall to its width, so that it stood in both corners, and the reverse edit.
        {"vanity in a corner, its wall shortened to the vanity's width and back",
         {{"object.place", {{"room", "r"}, {"asset", "vanity"}, {"wall", 1}, {"along", 262}}}},
         {lengthCall(1, 524), lengthCall(1, 2500)}, objectAt({2988, 2238})},
        {"vanity in the other corner, its wall shortened to the vanity's width and back",
         {{"object.place", {{"room", "r"}, {"asset", "vanity"}, {"wall", 1}, {"along", 2238}}}},
         {lengthCall(1, 524), lengthCall(1, 2500)}, objectAt({2988, 262})},
        // Found by the property test.
        {"box on a box from wall to wall, front wall in 30", {box2, onBox2}, {lengthCall(3, 2470)},
         onBoxAt({300, 2700, 65, 345})},
        {"vanity on a box from wall to wall, back wall in 500",
         {box, {"object.place", {{"room", "r"}, {"asset", "vanity"}, {"x", 1500}, {"y", 2050}, {"z", 1000}}}},
         {lengthCall(1, 2000)}, objectAt({1500, 1550})},
        {"zone from slanted wall to slanted wall, which lean further with each edit",
         {zoneCall(kTrapezoidStrip, json{{"drainKind", "point"}, {"drainAt", {1103.125, 2737.5}}})},
         {lengthCall(0, 3100), lengthCall(3, 2641), lengthCall(3, 2241), lengthCall(3, 1841)},
         spansTrapezoid, CaseRoom::Trapezoid},
        {"linear drain in a zone at a wall that turns",
         {zoneCall({2550, 2900, 50, 400}, json{{"drainKind", "linear"}, {"drainA", {2856.25, 137.5}}, {"drainB", {2681.25, 137.5}}})},
         {lengthCall(0, 2880), lengthCall(1, 2000),
          {"wall.moveVertex", {{"wall", "w0"}, {"vertex", 0}, {"to", {-200, -200}}, {"joined", true}}}},
         drainKeptInZone({2550, 2900, 50, 400}, {2856.25, 137.5}, {2681.25, 137.5}), CaseRoom::Plan},
        // The top wall moved off the column in the top left corner leaves the left face in two parts;
        // bowed and straightened, the left wall gives the window back to the lower part it stood on.
        {"window on a face in parts, its wall bowed and straightened",
         {{"opening.add", {{"wall", 3}, {"x", 50}, {"w", 350}, {"h", 600}, {"y", 900}, {"kind", "window"}}}},
         {{"column.add", {{"polygon", {{0, 2500}, {300, 2500}, {300, 2200}, {0, 2200}}}}},
          {"wall.moveSegment", {{"wall", "w2"}, {"segment", 0}, {"by", {0, 400}}}},
          {"wall.setArc", {{"wall", "w3"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "w3"}, {"segment", 0}, {"sagitta", 0}}}},
         openingAlong({50, 100}, {50, 450}), CaseRoom::Plan},
        // A zone in a corner is bound to every part of the bowed wall it stood against, the part at
        // the corner too, so straightened the wall gives it back its corner.
        {"zone in a corner, its wall bowed and straightened",
         {zoneCall({2600, 2950, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {2862.5, 312.5}}})},
         {{"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneBox({2600, 2950, 50, 400}), CaseRoom::Plan},
        {"zone in a corner, its wall bowed in and straightened",
         {zoneCall({2600, 2950, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {2862.5, 312.5}}})},
         {{"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneBox({2600, 2950, 50, 400}), CaseRoom::Plan},
        // A zone in a corner with a linear drain along the wall, or a point drain near it, the wall
        // bowed into the zone: the drain went by its middle's share of the way from the curve there,
        // and its grate, where the curve bows in deeper or across its width, stood under the curve,
        // out of the zone, so the zone's slopes were not laid. The grate keeps clear of the curve over
        // its whole length and width.
        {"linear drain along the wall in a corner, the wall bowed into the zone",
         {zoneCall({2600, 2950, 50, 400}, json{{"drainKind", "linear"}, {"drainA", {2900, 100}}, {"drainB", {2900, 350}}})},
         {{"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 350}}}}, expectSlopesLaid, CaseRoom::Plan},
        {"point drain in a corner zone, the wall bowed into the zone",
         {zoneCall({2600, 2950, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {2862.5, 137.5}}})},
         {{"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 350}}}}, expectSlopesLaid, CaseRoom::Plan},
        {"linear drain along the wall in a corner, the wall bowed in 200",
         {zoneCall({2600, 2950, 50, 400}, json{{"drainKind", "linear"}, {"drainA", {2900, 100}}, {"drainB", {2900, 350}}})},
         {{"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 200}}}}, expectSlopesLaid, CaseRoom::Plan},
        {"linear drain along the wall in a corner, the wall bowed into the zone and straightened",
         {zoneCall({2600, 2950, 50, 400}, json{{"drainKind", "linear"}, {"drainA", {2900, 100}}, {"drainB", {2900, 350}}})},
         {{"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             expectCasePoint(caseZone(room).drain.a, {2900, 100}, what + ", drain's end a");
             expectCasePoint(caseZone(room).drain.b, {2900, 350}, what + ", drain's end b");
             expectCaseBox(caseZone(room).polygon, {2600, 2950, 50, 400}, what);
         },
         CaseRoom::Plan},
        // A zone against a wall bowed out of the room turns with the segment of the curve at its
        // middle, and stands against the curve with its ends, in the room (it went whole with
        // that segment, its ends 6 mm beyond the curve); straightened, the wall gives it back its place.
        {"zone near a corner against a wall bowed out of the room",
         {zoneCall({2550, 2900, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {2812.5, 312.5}}})},
         {{"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", -350}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             // One end on the curve, the other within a couple of millimetres of it: the curve is
             // drawn of straight pieces the zone's edge does not follow.
             std::vector<double> off;
             for (const Vec2& q : caseZone(room).polygon) off.push_back(caseOffOutline(room.contour, q));
             std::sort(off.begin(), off.end());
             ASSERT_GE(off.size(), 2u) << what;
             EXPECT_LE(off[0], kCaseNear) << what << ": the zone stands against the curve";
             EXPECT_LE(off[1], 2.0) << what << ": the zone's other end stands against the curve";
         },
         CaseRoom::Plan},
        {"zone near a corner against a wall bowed out of the room and straightened",
         {zoneCall({2550, 2900, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {2812.5, 312.5}}})},
         {{"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAt(casePolygon({2550, 2900, 50, 400}), {2812.5, 312.5}), CaseRoom::Plan},
        {"zone near a corner against a wall bowed into the room and straightened",
         {zoneCall({2550, 2900, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {2812.5, 312.5}}})},
         {{"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAt(casePolygon({2550, 2900, 50, 400}), {2812.5, 312.5}), CaseRoom::Plan},
        // A step of a zone or a box from wall to wall 40 % of the way across went with the wall nearer
        // at each edit: the right wall moved in (short of the step or past it) left it with the left
        // wall, and moved out again it took it along, 1 000 or 1 800 mm too far.
        {"a zone from wall to wall with a step 40 % of the way across, the far wall moved in and out",
         {zoneCall(kSteppedStrip, json{{"drainKind", "point"}, {"drainAt", {kSteppedDrain.x, kSteppedDrain.y}}})},
         {moveWallCall("w1", -1000), moveWallCall("w1", 1000)}, zoneAt(kSteppedStrip, kSteppedDrain), CaseRoom::Plan},
        {"a zone from wall to wall with a step 40 % of the way across, the far wall moved in past it and out",
         {zoneCall(kSteppedStrip, json{{"drainKind", "point"}, {"drainAt", {kSteppedDrain.x, kSteppedDrain.y}}})},
         {moveWallCall("w1", -1800), moveWallCall("w1", 1800)}, zoneAt(kSteppedStrip, kSteppedDrain), CaseRoom::Plan},
        {"a box from wall to wall with a step 40 % of the way across, the far wall moved in past it and out",
         {{"solid.add", {{"room", "r"}, {"polygon", casePoints(kSteppedStrip)}, {"height", 800}}}},
         {moveWallCall("w1", -1800), moveWallCall("w1", 1800)},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             const geom::Polygon& box = room.solids.front().footprint;
             ASSERT_EQ(box.size(), kSteppedStrip.size()) << what;
             for (std::size_t k = 0; k < box.size(); ++k) expectCasePoint(box[k], kSteppedStrip[k], what);
         },
         CaseRoom::Plan},
        // So does a box there, and the vanity on it goes with it.
        {"box near a corner against a wall bowed out of the room, a vanity on it",
         {{"solid.add", {{"room", "r"}, {"polygon", casePoints(casePolygon({2550, 2900, 50, 400}))}, {"height", 800}}},
          {"object.place", {{"room", "r"}, {"asset", "vanity"}, {"x", 2725}, {"y", 225}, {"z", 800}}}},
         {{"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", -350}}}},
         [onTheBox](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             double nearest = 1e300;
             for (const Vec2& q : room.solids.front().footprint) {
                 EXPECT_TRUE(geom::contains(room.contour, q) || caseOffOutline(room.contour, q) <= kCaseNear)
                     << what << ": the box leaves its room at (" << q.x << ", " << q.y << "), "
                     << caseOffOutline(room.contour, q) << " mm";
                 nearest = std::min(nearest, caseOffOutline(room.contour, q));
             }
             EXPECT_LE(nearest, kCaseNear) << what << ": the box stands against the curve";
             onTheBox(room, what);
         },
         CaseRoom::Plan},
        {"box near a corner against a wall bowed out of the room and straightened, a vanity on it",
         {{"solid.add", {{"room", "r"}, {"polygon", casePoints(casePolygon({2550, 2900, 50, 400}))}, {"height", 800}}},
          {"object.place", {{"room", "r"}, {"asset", "vanity"}, {"x", 2725}, {"y", 225}, {"z", 800}}}},
         {{"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", 0}}}},
         [boxAt, objectAt](const model::Room& room, const std::string& what) {
             boxAt({2550, 2900, 50, 400})(room, what);
             objectAt({2725, 225})(room, what);
         },
         CaseRoom::Plan},
        // A box on a box from the bottom wall to the top one, against the left wall: bowed and
        // straightened, the bottom wall takes both back where they stood.
        {"box on a box from wall to wall, the wall it stands on bowed out and straightened",
         {leftBox, onLeftBox},
         {{"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", 0}}}},
         onBoxAt({85, 365, 290, 2210}), CaseRoom::Plan},
        {"box on a box from wall to wall, the wall it stands on bowed in and straightened",
         {leftBox, onLeftBox},
         {{"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", 0}}}},
         onBoxAt({85, 365, 290, 2210}), CaseRoom::Plan},
        {"drain in the middle of a zone from wall to wall, a wall it spans to bowed out and straightened",
         {zoneCall({50, 400, 50, 2450}, json{{"drainKind", "point"}, {"drainAt", {312.5, 1250}}})},
         {{"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", 0}}}},
         drainAt({312.5, 1250}), CaseRoom::Plan},
        // Bowed the other way, the second room's top wall is all its own: no part of it is taken for
        // the first room's arc it meets, so straightened it gives the mirror back its place.
        {"mirror at the middle of a wall that meets another arc, bowed and straightened",
         {{"object.place", {{"room", "r"}, {"asset", "mirror"}, {"wall", 2}, {"along", 1302.82065}}}},
         {{"wall.setArc", {{"wall", "v2"}, {"segment", 0}, {"sagitta", -250}}},
          {"wall.setArc", {{"wall", "v2"}, {"segment", 0}, {"sagitta", 0}}}},
         objectAt({4647.179, 2438}), CaseRoom::TwoPlanRooms, 1},
        // A column in the corner under the top wall, the wall drawn past it and bowed: the column's face
        // parts the curve, and straightened the wall gives the zone in its middle back its place.
        {"zone in the middle of a wall a column parts, bowed and straightened",
         {zoneCall({1325, 1675, 2100, 2450}, json{{"drainKind", "point"}, {"drainAt", {1412.5, 2187.5}}})},
         {{"column.add", {{"polygon", {{3000, 2500}, {2700, 2500}, {2700, 2200}, {3000, 2200}}}}},
          {"wall.setLength", {{"wall", "w1"}, {"segment", 0}, {"length", 3060}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 250}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneBox({1325, 1675, 2100, 2450}), CaseRoom::PlanClockwise},
        // A mirror placed clear of the corner keeps its distance from the end of its wall that stays,
        // even once the wall shortened at the other end reaches it: the corner it never stood in does
        // not take it along.
        {"mirror clear of a corner the wall's other end is brought past",
         {{"object.place", {{"room", "r"}, {"asset", "mirror"}, {"wall", 1}, {"along", 492}}}},
         {lengthCall(1, 1590), lengthCall(1, 1600), lengthCall(1, 1200), lengthCall(1, 1010)},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.objects.size(), 1u) << what;
             const model::Object& mirror = room.objects.front();
             ASSERT_EQ(mirror.wall, 1) << what;
             const model::WallFrame wall = caseWall(room, 1);
             EXPECT_NEAR(wall.length - wall.position({mirror.pos[0], mirror.pos[1]}), 1900 - 492, kCaseNear)
                 << what << ": the mirror from its wall's far end";
         },
         CaseRoom::BevelCorner},
        // A linear drain along the zone's own wall turns as that wall turns, so it stays in the zone,
        // along the wall and as long.
        {"linear drain along a zone's wall from wall to wall, that wall turned",
         {zoneCall({50, 2950, 50, 400}, json{{"drainKind", "linear"}, {"drainA", {2400, 312.5}}, {"drainB", {1700, 312.5}}})},
         {{"wall.moveVertex", {{"wall", "w0"}, {"vertex", 0}, {"to", {0, -400}}, {"joined", true}}}},
         [](const model::Room& room, const std::string& what) {
             const model::ShowerZone& zone = caseZone(room);
             for (const Vec2 end : {zone.drain.a, zone.drain.b})
                 EXPECT_TRUE(geom::contains(zone.polygon, end)) << what << ": a drain's end leaves the zone";
             EXPECT_NEAR(geom::distance(zone.drain.a, zone.drain.b), 700, kCaseNear) << what << ": the drain's length";
             const model::WallFrame wall = caseWall(room, 0);
             EXPECT_NEAR(wall.depth(zone.drain.a), wall.depth(zone.drain.b), kCaseNear)
                 << what << ": the drain runs along its wall";
         },
         CaseRoom::Plan},
        // A zone in a corner the edit opens (the top wall tilts as the bevel moves up whole) stays
        // against both walls, every point as far from each as before, and undone it is the square.
        {"zone in a corner the edit opens",
         {zoneCall({0, 350, 2150, 2500}, json{{"drainKind", "point"}, {"drainAt", {175, 2325}}})},
         {lengthCall(1, 2400)},
         zoneAt({{0, 2142.4852}, {350, 2215.4019}, {350, 2572.9167}, {0, 2500}}, {175, 2357.7009}),
         CaseRoom::BevelCorner},
        // Found by the property test (seed 7033): the wall a box from wall to wall stands against
        // slanted, the box on it slants with it and stays on it, whichever corner it keeps its place to.
        {"box on a box from wall to wall, the wall it stands against slanted",
         {leftBox, onLeftBox},
         {{"wall.moveVertex", {{"wall", "w3"}, {"vertex", 1}, {"to", {-300, 0}}, {"joined", true}}}},
         onLowerBoxAtSlantedLeft, CaseRoom::Plan},
        // A curved wall elsewhere in the room changes nothing of that.
        {"box on a box from wall to wall, the wall it stands against slanted, the wall across bowed",
         {leftBox, onLeftBox},
         {{"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 200}}},
          {"wall.moveVertex", {{"wall", "w3"}, {"vertex", 1}, {"to", {-300, 0}}, {"joined", true}}}},
         onLowerBoxAtSlantedLeft, CaseRoom::Plan},
        // The drain keeps its distance to the wall it stood nearer to when placed, even once another
        // edit brought the far wall nearer.
        {"drain nearer the front wall, the back wall brought in past it",
         {zoneCall({0, 350, 0, 2500}, json{{"drainKind", "point"}, {"drainAt", {262.5, 1025}}})},
         {lengthCall(3, 2100), lengthCall(3, 1700)},
         [](const model::Room& room, const std::string& what) {
             EXPECT_NEAR(caseWall(room, 0).depth(caseZone(room).drain.at), 1025, kCaseNear)
                 << what << ": the drain from the front wall";
             EXPECT_NEAR(caseWall(room, 3).depth(caseZone(room).drain.at), 262.5, kCaseNear)
                 << what << ": the drain from the zone's own wall";
         }},
        // Halfway between the walls it spans to, the drain keeps its distance to the zone's own wall
        // when that wall turns.
        {"drain halfway in a zone from wall to wall, its own wall turned",
         {zoneCall({2430, 2950, 50, 2450}, json{{"drainKind", "point"}, {"drainAt", {2570.4, 1250}}})},
         {{"wall.moveVertex", {{"wall", "w1"}, {"vertex", 1}, {"to", {2800, 2300}}, {"joined", true}}}},
         [](const model::Room& room, const std::string& what) {
             EXPECT_NEAR(caseWall(room, 1).depth(caseZone(room).drain.at), 379.6, kCaseNear)
                 << what << ": the drain from the zone's own wall";
         },
         CaseRoom::Plan},
        // Found by the property test (seed 7002).
        {"window near a corner a column stands in, the next wall bowed and straightened",
         {{"opening.add", {{"wall", 0}, {"x", 2500}, {"w", 350}, {"h", 600}, {"y", 900}, {"kind", "window"}}}},
         {lengthCall(0, 2850),
          {"column.add", {{"polygon", {{3000, 0}, {3000, 300}, {2700, 300}, {2700, 0}}}}},
          {"wall.setLength", {{"wall", "w0"}, {"segment", 0}, {"length", 2100}}},
          {"wall.moveSegment", {{"wall", "w2"}, {"segment", 0}, {"by", {160, 0}}}},
          {"wall.setArc", {{"wall", "w3"}, {"segment", 0}, {"sagitta", 265}}},
          {"wall.setArc", {{"wall", "w3"}, {"segment", 0}, {"sagitta", 0}}}},
         openingAlong({450, 50}, {100, 50}), CaseRoom::PlanClockwise},
        // A zone from the left wall to the slanted right one, against the bottom wall: bowed, that wall
        // takes the zone's two corners on it to the ends of the curve, and straightened gives them back.
        {"zone from wall to slanted wall, the wall it stands against bowed and straightened",
         {zoneCall(geom::Polygon{{2997.6413, 400}, {50, 400}, {50, 50}, {2955.6413, 50}},
                   json{{"drainKind", "point"}, {"drainAt", {2252.855975, 312.5}}})},
         {lengthCall(3, 2000), {"wall.setArc", {{"wall", "w3"}, {"segment", 0}, {"sagitta", 335}}},
          {"wall.setArc", {{"wall", "w3"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAt({{3006.6352, 400}, {50, 400}, {50, 50}, {2956.6352, 50}}, {2257.67855, 312.5}),
         CaseRoom::PlanClockwiseSlanted},
        // The same against the top wall: the curve's end segments look at the slanted wall across the
        // zone, yet the curve as a whole does not, so the zone still spans from the left wall to the
        // slanted one.
        {"zone from wall to slanted wall along the top wall, that wall bowed and straightened",
         {zoneCall(geom::Polygon{{50, 2100}, {3201.641, 2100}, {3243.641, 2450}, {50, 2450}},
                   json{{"drainKind", "point"}, {"drainAt", {905.89505, 2187.5}}})},
         {lengthCall(0, 2511), lengthCall(0, 2111), {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAt({{844.641, 2100}, {3201.641, 2100}, {3243.641, 2450}, {844.641, 2450}}, {1700.536, 2187.5}),
         CaseRoom::PlanClockwiseSlanted},
        // Bowed, a wall the zone spans to takes the zone's corner off its end to the part of the curve
        // the zone's far edge meets, and binds the zone to that part, so straightened it gives the
        // corner back.
        {"zone from wall to wall, a wall it spans to bowed and straightened",
         {zoneCall({50, 2950, 50, 450}, json{{"drainKind", "point"}, {"drainAt", {2225, 350}}})},
         {{"wall.setThickness", {{"wall", "w0"}, {"thickness", 107.5}}},
          {"wall.setThickness", {{"wall", "w3"}, {"thickness", 50}}},
          lengthCall(3, 2186),
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -250}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneBox({25, 2950, 264, 664}), CaseRoom::Plan},
        // A wall two rooms share bowed: it bows into one room and out of the other. The zone against it
        // on each side stays in its room and out of the other, against the curve's ends and reaching
        // both walls it spans between, its far edge as far from the curve's chord as it was from the
        // wall; in the room the wall bows into, the zone follows the curve. Straightened, each zone is
        // as it was.
        {"zones from wall to wall on both sides of a shared wall, the wall bowed",
         {zoneOnShared0, zoneOnShared1}, {sharedArc(200)}, {}, CaseRoom::SharedWall, 0, zonesByBowedSharedWall},
        {"zones from wall to wall on both sides of a shared wall, the wall bowed the other way",
         {zoneOnShared0, zoneOnShared1}, {sharedArc(-200)}, {}, CaseRoom::SharedWall, 0, zonesByBowedSharedWall},
        {"zones from wall to wall on both sides of a shared wall, the wall bowed and straightened",
         {zoneOnShared0, zoneOnShared1}, {sharedArc(200), sharedArc(0)}, {}, CaseRoom::SharedWall, 0, zonesAsPlaced},
        {"zones from wall to wall on both sides of a shared wall, the wall bowed, bowed the other way and straightened",
         {zoneOnShared0, zoneOnShared1}, {sharedArc(200), sharedArc(-200), sharedArc(0)}, {}, CaseRoom::SharedWall, 0,
         zonesAsPlaced},
        // Found by the property test (seed 351): a box against the cut corner, a vanity on it near one
        // end, the right wall typed in twice: the box, between the cut and the top wall, becomes the
        // parallelogram between them, and the vanity, which went whole as the box's corner went, ended
        // off the box. It keeps its distances from both walls, as every point of the box.
        {"vanity on a box against a cut corner, the right wall typed in twice",
         {{"solid.add", {{"room", "r"}, {"height", 800}, {"name", "короб"},
                         {"polygon", {{2050, 2500}, {2297.4873734152916, 2252.5126265847084},
                                      {2647.4873734152916, 2252.5126265847084}, {2400, 2500}}}}},
          {"object.place", {{"room", "r"}, {"asset", "vanity"}, {"x", 2432.4949493661165}, {"y", 2401.0050506338835}, {"z", 800}}}},
         {lengthCall(0, 2600), lengthCall(0, 2200)}, onTheBox, CaseRoom::BevelCorner},
        // Found by the property test once it bowed a shared wall (seed 71): the curve came into the
        // zone over the drain, which kept its distance from the curve's chord and so stood outside the
        // zone, beyond the wall in the other room. The drain keeps its share of the way across the
        // zone, from the curve to the zone's far side, so it stays in the zone and straightened the
        // wall gives it back its place.
        {"zones from wall to wall on both sides of a shared wall, the wall bowed over a drain",
         {zoneOnShared0, zoneOnShared1Low}, {sharedArc(-300)}, {}, CaseRoom::SharedWall, 0, zonesByBowedSharedWall},
        {"zones from wall to wall on both sides of a shared wall, the wall bowed over a drain and straightened",
         {zoneOnShared0, zoneOnShared1Low}, {sharedArc(-300), sharedArc(0)}, {}, CaseRoom::SharedWall, 0,
         zonesPlacedWith({3225, 650})},
        // Found once the property test checked zones midway through a wall bowed and straightened: a
        // zone in the corner of a wall bowed into it turned with the curve's first segment, and stood
        // 140 mm past the bottom wall; turned no more, the curve cut 130 mm into it. It goes with the
        // corner along the straight wall there, its point on the bowed wall goes along its top edge
        // onto the curve, and it follows the curve between; its drain keeps its share of the way from
        // the curve to the zone's far side.
        {"zone in a corner of a wall two rooms share, the wall bowed into it",
         {zoneCall({3050, 3400, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {3312.5, 137.5}}})},
         {sharedArc(-300)}, zoneBox({3080.2663, 3430.2663, 50, 400}), CaseRoom::SharedWall, 1},
        {"zone in a corner of a wall two rooms share, the wall bowed into it, in its room",
         {zoneCall({3050, 3400, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {3312.5, 137.5}}})},
         {sharedArc(-300)}, expectSlopesLaid, CaseRoom::SharedWall, 1},
        {"zone in a corner of a slanted wall two rooms share, the wall bowed into it over the drain",
         {zoneCall({3050, 3400, 2100, 2450}, json{{"drainKind", "point"}, {"drainAt", {3137.5, 2187.5}}})},
         {slantShared, sharedArc(-350)}, expectZoneInRoom,
         CaseRoom::SharedWall, 1},
        {"zone in a corner of a slanted wall two rooms share, the wall bowed into it over the drain and straightened",
         {zoneCall({3050, 3400, 2100, 2450}, json{{"drainKind", "point"}, {"drainAt", {3137.5, 2187.5}}})},
         {slantShared, sharedArc(-350), sharedArc(0)},
         [](const model::Room& room, const std::string& what) {
             expectCasePoint(caseZone(room).drain.at, {3089.248922, 2187.5}, what + ", drain");
             EXPECT_EQ(caseZone(room).polygon.size(), 4u) << what;
         },
         CaseRoom::SharedWall, 1},
        // The same across a zone from wall to wall along the wall two rooms share, bowed 100 mm into it:
        // the grate, 230 mm across a zone 250 mm wide at its height, stood 23 mm under the curve.
        {"linear drain across a zone from wall to wall along a wall two rooms share, the wall bowed into it",
         {zoneCall({3050, 3400, 50, 2450}, json{{"drainKind", "linear"}, {"drainA", {3060, 1250}}, {"drainB", {3290, 1250}}})},
         {sharedArc(-100)}, expectSlopesLaid, CaseRoom::SharedWall, 1},
        {"linear drain across a zone from wall to wall along a wall two rooms share, the wall bowed into it and straightened",
         {zoneCall({3050, 3400, 50, 2450}, json{{"drainKind", "linear"}, {"drainA", {3060, 1250}}, {"drainB", {3290, 1250}}})},
         {sharedArc(-100), sharedArc(0)},
         [](const model::Room& room, const std::string& what) {
             expectCasePoint(caseZone(room).drain.a, {3060, 1250}, what + ", drain's end a");
             expectCasePoint(caseZone(room).drain.b, {3290, 1250}, what + ", drain's end b");
         },
         CaseRoom::SharedWall, 1},
        // Found by the property test (seeds 2 and 32): a linear drain across a zone in the corner of a
        // wall two rooms share, the wall bowed into the zone, went whole by its middle's share of the
        // way from the curve, and its end nearer the wall stood under the curve, out of the zone. The
        // middle keeps its share of the way it has, the grate reaching across each side of it, so the
        // grate stays in the zone; straightened, the wall gives the drain back its place.
        {"linear drain in a zone in a corner of a wall two rooms share, the wall bowed into it",
         {zoneCall({3050, 3400, 2100, 2450},
                   json{{"drainKind", "linear"}, {"drainA", {3093.75, 2187.5}}, {"drainB", {3268.75, 2187.5}}})},
         {sharedArc(-350)}, expectSlopesLaid, CaseRoom::SharedWall, 1},
        {"linear drain in a zone in a corner of a slanted wall two rooms share, the wall bowed into it",
         {zoneCall({3050, 3400, 2020, 2450},
                   json{{"drainKind", "linear"}, {"drainA", {3093.75, 2127.5}}, {"drainB", {3268.75, 2127.5}}})},
         {{"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2520}}}, sharedArc(-350)}, expectSlopesLaid,
         CaseRoom::SharedWall, 1},
        {"linear drain in a zone in a corner of a wall two rooms share, the wall bowed into it and straightened",
         {zoneCall({3050, 3400, 2100, 2450},
                   json{{"drainKind", "linear"}, {"drainA", {3093.75, 2187.5}}, {"drainB", {3268.75, 2187.5}}})},
         {sharedArc(-350), sharedArc(0)},
         [](const model::Room& room, const std::string& what) {
             expectCasePoint(caseZone(room).drain.a, {3093.75, 2187.5}, what + ", drain's end a");
             expectCasePoint(caseZone(room).drain.b, {3268.75, 2187.5}, what + ", drain's end b");
             expectCaseBox(caseZone(room).polygon, {3050, 3400, 2100, 2450}, what);
         },
         CaseRoom::SharedWall, 1},
        {"zone in a corner of a wall two rooms share, the wall bowed into it and straightened",
         {zoneCall({3050, 3400, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {3312.5, 137.5}}})},
         {sharedArc(-300), sharedArc(0)}, zoneAt(casePolygon({3050, 3400, 50, 400}), {3312.5, 137.5}),
         CaseRoom::SharedWall, 1},
        // Found once the property test checked drains midway through a wall bowed and straightened: a
        // linear drain along a wall two rooms share, the wall bowed deep into its zone, stood under the
        // curve. Its middle keeps its share of the way across the zone and takes the grate along whole.
        {"linear drain along a wall two rooms share, the wall bowed deep into its zone",
         {zoneCall({3050, 3400, 50, 2450}, json{{"drainKind", "linear"}, {"drainA", {3298.5, 475}}, {"drainB", {3298.5, 1175}}})},
         {sharedArc(-350)}, expectZoneInRoom, CaseRoom::SharedWall, 1},
        // Found by the property test once it bowed a shared wall (seed 54): an edit of the room the
        // bowed wall bows into gives the curve a corner more along the zone, which the zone follows;
        // straightened, the zone is as placed.
        {"zone along a wall two rooms share, the wall bowed into it and the top wall moved",
         {withRoom(zoneCall(bottomStrip0, json{{"drainKind", "point"}, {"drainAt", {2225, 492.5}}}), "r0")},
         {sharedArc(235), {"wall.moveSegment", {{"wall", "w2"}, {"segment", 0}, {"by", {0, -160}}}}}, {},
         CaseRoom::SharedWall, 0, followsTheCurve},
        {"zone along a wall two rooms share, the wall bowed into it, the top wall moved, the wall straightened",
         {withRoom(zoneCall(bottomStrip0, json{{"drainKind", "point"}, {"drainAt", {2225, 492.5}}}), "r0")},
         {sharedArc(235), {"wall.moveSegment", {{"wall", "w2"}, {"segment", 0}, {"by", {0, -160}}}}, sharedArc(0)},
         zoneAt(bottomStrip0, {2225, 492.5}), CaseRoom::SharedWall},
        // Found by the property test (seed 69): a zone in the corner of the right wall and a cut corner
        // the first two edits turned whole with the right wall, so its side no longer runs along the
        // cut; the third edit closes the corner, and every point of the zone keeps its distances from
        // both walls. The drain keeps its place to the zone's two sides at the corner, 185.6 from the
        // right wall and 61.9 from the zone's side (as far from the cut, 209.6, its grate would stick
        // out of the zone, and the edit would be refused).
        {"zone in a cut corner, the right wall typed in three times",
         {zoneCall(geom::Polygon{{3252.5126265847084, 2247.4873734152916}, {3252.5126265847084, 1897.4873734152916},
                                 {3500, 1650}, {3500, 2000}},
                   json{{"drainKind", "point"}, {"drainAt", {3314.3844699385313, 2098.1155300614687}}})},
         {lengthCall(0, 3100), lengthCall(0, 2700), lengthCall(0, 2300)},
         drainAt({2114.3844699385313, 2094.0998486798994}), CaseRoom::BevelTwo},
        // Found by the property test (seed 777). The wall two rooms share removed, the first room takes
        // the region of both (the second, made smaller first, is left as it was): a vanity in a corner
        // of that wall stands in no corner any more and stays where it stands, against its wall now
        // 5 500 long; one in a corner of walls that stay keeps that corner, and goes with it when
        // its other wall is moved after; one against the removed wall stands free where it stood.
        {"vanity in a corner of the wall two rooms share, that wall removed",
         {withRoom(vanityAlong(0, 262), "r0")}, {shrinkSecondRoom, removeShared},
         vanityAfterRemoval({2688, 62}, 0, -1), CaseRoom::SharedWall},
        {"vanity in a corner of walls that stay, the wall two rooms share removed, then the corner's other wall moved",
         {withRoom(vanityAlong(0, 2638), "r0")},
         {shrinkSecondRoom, removeShared, {"wall.moveSegment", {{"wall", "w3"}, {"segment", 0}, {"by", {-200, 0}}}}},
         vanityAfterRemoval({112, 62}, 0, 1), CaseRoom::SharedWall},
        {"vanity against the wall two rooms share, that wall removed",
         {withRoom(vanityAlong(1, 1200), "r0")}, {shrinkSecondRoom, removeShared},
         vanityAfterRemoval({2938, 1250}, -1, -1), CaseRoom::SharedWall},
        // A zone 350 × 870 in the corner of the bottom wall and the right one, the room made 400 mm
        // narrower, the right wall split 500 mm up its axis and the part above moved 40 mm into the
        // room: the part below now slants to it. Kept in its corner, every point keeps its distances
        // from the bottom wall and from the slanting part, the right side along that part's line past
        // the split (found by the property test, seed 4242). Its point on the right wall above the split
        // went with the upper part, so that its right side ran straight from the corner to there and the
        // joint of the two parts cut 17 mm into it, out of the room.
        {"zone in a corner of a split wall, the part above the split moved in",
         {zoneCall({2600, 2950, 50, 920}, json{{"drainKind", "point"}, {"drainAt", {2862.5, 702.5}}})},
         {lengthCall(0, 2500), {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {2600, 500}}}},
          {"wall.moveSegment", {{"wall", "after w1"}, {"segment", 0}, {"by", {-40, 0}}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             const model::WallFrame bottom = caseWall(room, 0), lower = caseWall(room, 1);
             for (const Vec2& q : caseZone(room).polygon) {
                 const double fromLower = std::abs(lower.depth(q));
                 EXPECT_TRUE(std::abs(fromLower) <= kCaseNear || std::abs(fromLower - 350) <= kCaseNear)
                     << what << ": the point (" << q.x << ", " << q.y << ") is " << fromLower
                     << " mm from the slanting part, not 0 or 350";
                 const double fromBottom = std::abs(bottom.depth(q));
                 EXPECT_TRUE(std::abs(fromBottom) <= kCaseNear || std::abs(fromBottom - 870) <= kCaseNear)
                     << what << ": the point (" << q.x << ", " << q.y << ") is " << fromBottom
                     << " mm from the bottom wall, not 0 or 870";
             }
         },
         CaseRoom::Plan},
        // Found by the property test (seed 2027). The wall two rooms share removed, the left wall typed
        // shorter (which moves the top wall w2 down 60 mm, the second room's top wall v2 now slanting up
        // to it, nearly in line with it) and v2 moved 400 mm up: its joint with w2 would slide along w2
        // to where v2's line crosses it, 17 m to the left, past w2's other end, drawing w2 back through
        // it. The joint moves with v2 instead, as at a wall in line, and w2 turns up to it about its left
        // end: the vanity goes with w2, turned with it, as far from its face as before.
        {"vanity against a wall nearly in line with its neighbour, the neighbour moved away",
         {withRoom(vanityAlong(2, 312), "r0")},
         {removeShared, {"wall.setLength", {{"wall", "w3"}, {"segment", 0}, {"length", 2440}}},
          {"wall.moveVertex", {{"wall", "v0"}, {"vertex", 1}, {"to", {5800, -200}}, {"joined", true}}},
          lengthCall(4, 2552),
          {"wall.moveSegment", {{"wall", "v2"}, {"segment", 0}, {"by", {-7.998400479840057, 399.92002399200277}}}}},
         [](const model::Room& room, const std::string& what) {
             if (expectVanityAgainst(room, 2, what).valid) {
                 EXPECT_GT(room.objects.front().rot, 7) << what << ": the wall turned up to the moved joint";
             }
         },
         CaseRoom::SharedWallLeftUpward},
        {"vanity against the wall two rooms share in its corner, that wall removed",
         {withRoom(vanityAlong(1, 262), "r0")}, {shrinkSecondRoom, removeShared},
         vanityAfterRemoval({2938, 2188}, -1, -1), CaseRoom::SharedWall},
        // Found by the property test: the second room, left as it was when the wall the two rooms shared
        // was removed, lies wholly in the first room's region. A wall of the first room bowed out, that
        // room goes on taking its region and the second is still left as it was, its vanity on its wall;
        // the second room took the region before, which left its vanity on none.
        {"a room left as it was by a removed wall, a slanted wall of the room that took its region bowed",
         {withRoom(vanityAlong(2, 1200), "r1")},
         {shrinkSecondRoom, {"wall.moveVertex", {{"wall", "w0"}, {"vertex", 1}, {"to", {3000, 200}}, {"joined", true}}},
          removeShared, {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", -250}}}},
         {}, CaseRoom::SharedWall, 1,
         [](const std::vector<model::Room>& rooms, const std::string& what) {
             ASSERT_EQ(rooms.size(), 2u) << what;
             EXPECT_NEAR(caseBoxOf(rooms[0].contour).x1, 5550, kCaseNear) << what << ": the first room's right end";
             EXPECT_LT(caseBoxOf(rooms[0].contour).y0, -100) << what << ": the first room's wall bowed out";
             EXPECT_EQ(rooms[1].contour.size(), 4u) << what << ": the second room as it was";
             ASSERT_EQ(rooms[1].objects.size(), 1u) << what;
             const model::Object& vanity = rooms[1].objects.front();
             expectCasePoint({vanity.pos[0], vanity.pos[1]}, {4250, 2438}, what + ", the vanity");
             ASSERT_GE(vanity.wall, 0) << what << ": the vanity is unhooked";
             EXPECT_NEAR(caseWall(rooms[1], vanity.wall).depth({vanity.pos[0], vanity.pos[1]}), 12, kCaseNear)
                 << what << ": the vanity against the top wall";
         }},
        // Found by the property test: a band along the top wall, a column set into its corner and the left
        // wall typed out past the column, which leaves 10 mm of the top wall's face beside the column. The
        // wall two rooms share removed, the top face of the room that takes both runs along w2 and the
        // second room's v2 and names v2: the band stays on that face, across it as it was across the wall,
        // not on the 10 mm of w2 beside the column, where it was cut to nothing.
        {"band along a wall, the wall two rooms share removed, the wall's face left beside a column",
         {withRoom(bandCall(2), "r0")},
         {{"column.add", {{"polygon", {{0, 2500}, {300, 2500}, {300, 2200}, {0, 2200}}}}},
          {"room.setWallLength", {{"room", "r"}, {"wall", 0}, {"length", 2960}}}, removeShared},
         [](const model::Room& room, const std::string& what) {
             int top = -1;
             for (int w = 0; w < static_cast<int>(room.contour.size()); ++w)
                 if (caseWall(room, w).length > 3000 && std::abs(caseWall(room, w).origin.y - 2450) < kCaseNear) top = w;
             ASSERT_GE(top, 0) << what << ": no top face";
             const CaseBox b = caseBoxOf(caseBand(room, "wall:" + std::to_string(top)).polygon);
             EXPECT_NEAR(b.x0, -1, kCaseNear) << what << ": the band's start";
             EXPECT_NEAR(b.x1, caseWall(room, top).length + 1, kCaseNear) << what << ": the band's end";
         },
         CaseRoom::SharedWallBottomLeftward},
        // Found by the property (seed 379): a box in the corner of the slanted wall two rooms share,
        // a box on it, the other room's walls typed about and the shared corner moved: the corner
        // turns the lower box whole, and the box on it went only by the corner's step, unturned,
        // 5 mm off its place on the lower box.
        {"box on a box in the corner of a slanted shared wall, the corner moved",
         {{"solid.add", {{"room", "r0"}, {"polygon", {{3042.260733366363, 390.3355556931811}, {2692.260733366363, 390.3355556931811},
                                                    {2610.5802, 50.0}, {2960.5802, 50.0}}}, {"height", 800}, {"name", "короб"}}},
          {"solid.add", {{"room", "r0"}, {"elevation", 800.0}, {"height", 300}, {"name", "на коробе"},
                         {"polygon", {{2999.092680029727, 356.30200012386297}, {2719.092680029727, 356.30200012386297},
                                      {2653.748253336636, 84.03355556931811}, {2933.748253336636, 84.03355556931811}}}}}},
         {{"wall.setLength", {{"wall", "v0"}, {"segment", 0}, {"length", 2600}}},
          {"room.setWallLength", {{"room", "r1"}, {"wall", 0}, {"length", 2087}}},
          {"wall.setLength", {{"wall", "v0"}, {"segment", 0}, {"length", 1800}}},
          {"wall.moveVertex", {{"wall", "w1"}, {"vertex", 1}, {"to", {3075, 70}}, {"joined", true}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 2u) << what;
             const geom::Polygon &base = room.solids[0].footprint, &on = room.solids[1].footprint;
             const geom::Polygon baseWas{{3042.260733366363, 390.3355556931811}, {2692.260733366363, 390.3355556931811},
                                         {2610.5802, 50.0}, {2960.5802, 50.0}};
             const geom::Polygon onWas{{2999.092680029727, 356.30200012386297}, {2719.092680029727, 356.30200012386297},
                                       {2653.748253336636, 84.03355556931811}, {2933.748253336636, 84.03355556931811}};
             // The lower box went whole: the one on it keeps its distance from each of its corners.
             for (std::size_t i = 0; i < 4; ++i)
                 for (std::size_t k = 0; k < 4; ++k) {
                     ASSERT_NEAR(geom::distance(base[i], base[k]), geom::distance(baseWas[i], baseWas[k]), kCaseNear) << what;
                     EXPECT_NEAR(geom::distance(on[i], base[k]), geom::distance(onWas[i], baseWas[k]), kCaseNear)
                         << what << ": corner " << i << " of the box on it from corner " << k << " of the box under it";
                 }
         },
         CaseRoom::SharedSlanted},
        // Bowed far out, the zone's far corner comes to the segment in the curve's middle, which carries
        // no place of the straight wall; the zone is bound to it, and the curve's segments turned far
        // from its first are still the wall it spans to.
        {"zone 1 000 deep from wall to wall, a wall it spans to bowed far out and straightened",
         {zoneCall({50, 2950, 50, 1050}, json{{"drainKind", "point"}, {"drainAt", {2225, 800}}})},
         {lengthCall(0, 2500), lengthCall(3, 2000), lengthCall(0, 2100),
          {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneBox({850, 2950, 50, 1050}), CaseRoom::PlanClockwise},
        // A split wall leaves the room one wall along both parts, its source naming one of them; what
        // stands along each part goes with that part when it is edited, whichever part the source names.
        // The zone in the corner of the left wall and the part split off at the bottom wall's left:
        // that part made thinner, its face comes 25 mm nearer the wall's axis and takes the zone along.
        {"zone in a corner, the wall split and its part at the corner made thinner",
         {zoneCall({50, 400, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {312.5, 137.5}}})},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {520, 0}}}},
          {"wall.setThickness", {{"wall", "w0"}, {"thickness", 50}}}},
         zoneBox({50, 400, 25, 375}), CaseRoom::Plan},
        // A vanity on the bottom wall 262 mm from the right corner, the wall split left of it and its
        // right part moved 400 mm into the room: the vanity stays on that part's face, 262 mm from the
        // corner, while the left part now slants up to the moved one.
        {"vanity on a split wall, the part it stands on moved into the room",
         {{"object.place", {{"asset", "vanity"}, {"wall", 0}, {"along", 262}}}},
         {{"wall.split", {{"wall", "w3"}, {"segment", 0}, {"at", {2400, 0}}}},
          {"wall.moveSegment", {{"wall", "w3"}, {"segment", 0}, {"by", {0, 400}}}}},
         objectAt({2688, 462}), CaseRoom::PlanClockwise},
        // A box against the upper part of the right wall, split above the wall's middle, so the room's
        // right wall names the lower part: that part made thinner, the box goes with it.
        {"box against a split wall, the part it stands against made thinner",
         {{"solid.add", {{"room", "r"}, {"polygon", casePoints(casePolygon({2600, 2950, 2000, 2350}))}, {"height", 800}}}},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 1800}}}},
          {"wall.edit", {{"wall", "after w1"}, {"thickness", 50}}}},
         boxAt({2625, 2975, 2000, 2350}), CaseRoom::Plan},
        // A zone from wall to wall stands against both parts of the bottom wall: the shorter one made
        // thinner, it keeps against the longer one and its shape (found by the property test, seed 6).
        {"zone from wall to wall along a split wall, its shorter part made thinner",
         {zoneCall({50, 2950, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {2225, 312.5}}})},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {440, 0}}}},
          {"wall.edit", {{"wall", "w0"}, {"thickness", 50}}}},
         zoneBox({50, 2950, 50, 400}), CaseRoom::Plan},
        // A zone from wall to wall along the whole right wall, the wall split twice, 2 000 and 1 240 mm
        // up: typing the bottom wall 400 mm shorter moves the lowest part in and leans the middle one
        // to the top part. The zone goes whole with the lowest part, the one it stands along most,
        // though the middle of where it touches the wall is on the middle part; its drain with it
        // (found by the property test, seed 202).
        {"zone from wall to wall along a wall split twice, the room made narrower",
         {zoneCall(geom::Polygon{{2600, 2450}, {2600, 50}, {2950, 50}, {2950, 2450}},
                   json{{"drainKind", "point"}, {"drainAt", {2687.5, 1850}}})},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 2000}}}},
          {"wall.split", {{"wall", "after w2"}, {"segment", 0}, {"at", {3000, 1240}}}}, lengthCall(0, 2500)},
         [](const model::Room& room, const std::string& what) {
             expectCaseBox(caseZone(room).polygon, {2200, 2550, 50, 2450}, what);
             expectCasePoint(caseZone(room).drain.at, {2287.5, 1850}, what + ", drain");
             expectZoneInRoom(room, what);
         },
         CaseRoom::PlanClockwiseBottomRightward},
        // A vanity near the right end of the bottom wall, that wall justified to the face the room sees
        // and split at x 1 345: typing the right wall shorter moves only the part beyond the split, and
        // the vanity, on that part, goes up with it and stands against it, now the room's wall 1 (found
        // by the property test, seed 4105).
        {"vanity on the part of a split wall justified to its face, the right wall typed shorter",
         {{"object.place", {{"asset", "vanity"}, {"wall", 0}, {"along", 312}}}},
         {{"wall.setLength", {{"wall", "w0"}, {"segment", 0}, {"length", 2100}}}, lengthCall(0, 2590),
          {"wall.edit", {{"wall", "w3"}, {"justify", "left"}}}, lengthCall(1, 1650),
          {"wall.split", {{"wall", "w3"}, {"segment", 0}, {"at", {1345, 400}}}}, lengthCall(1, 1250)},
         [](const model::Room& room, const std::string& what) {
             expectVanityAgainst(room, 1, what);
             ASSERT_EQ(room.objects.size(), 1u) << what;
             expectCasePoint({room.objects.front().pos[0], room.objects.front().pos[1]}, {2638, 812}, what);
         },
         CaseRoom::PlanClockwiseBottomRightward},
        // A column against the left wall, a vanity below it: the left wall split behind the column
        // renames the face below the column after the new part, while the face above it keeps the old
        // wall's name; the vanity stays on the face below, where it stands (found by the property test,
        // seed 80).
        {"vanity on a wall split behind a column beside it",
         {{"object.place", {{"asset", "vanity"}, {"wall", 3}, {"along", 312}}}},
         {{"column.add", {{"polygon", {{0, 2500}, {0, 2200}, {300, 2200}, {300, 2500}}}}},
          {"wall.moveSegment", {{"wall", "w2"}, {"segment", 0}, {"by", {0, 400}}}},
          {"wall.split", {{"wall", "w3"}, {"segment", 0}, {"at", {0, 2320}}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.objects.size(), 1u) << what;
             const model::Object& o = room.objects.front();
             expectCasePoint({o.pos[0], o.pos[1]}, {62, 362}, what);
             const model::WallFrame wall = caseWall(room, o.wall);
             EXPECT_GE(wall.position({o.pos[0], o.pos[1]}), 0.0) << what << ": along its own wall";
             EXPECT_LE(wall.position({o.pos[0], o.pos[1]}), wall.length) << what << ": along its own wall";
         },
         CaseRoom::Plan},
        // Found by the property test: the wall two rooms share removed, the first room's bottom face runs
        // along w0 and the second room's v0, in line, and names only the longer, v0. v0 moved 400 mm out of
        // the room slants w0, whose end is joined to it: a zone in the corner of the left wall and w0
        // stays in that corner, against both, as the stretch along w0 goes with w0.
        {"zone in a corner of a face along two walls in line, the other wall moved out",
         {withRoom(zoneCall({50, 400, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {312.5, 137.5}}}), "r0")},
         {{"wall.moveSegment", {{"wall", "v1"}, {"segment", 0}, {"by", {-400, 0}}}},
          {"wall.remove", {{"wall", "w1"}}},
          {"room.setWallLength", {{"room", "r"}, {"wall", 0}, {"length", 5000}}},
          {"wall.moveSegment", {{"wall", "v0"}, {"segment", 0}, {"by", {0, -400}}}}},
         [](const model::Room& room, const std::string& what) {
             for (const Vec2& q : caseZone(room).polygon)
                 EXPECT_TRUE(geom::contains(room.contour, q) || caseOffOutline(room.contour, q) <= kCaseNear)
                     << what << ": the zone leaves the room at (" << q.x << ", " << q.y << ")";
             EXPECT_NEAR(caseBoxOf(caseZone(room).polygon).x0, 50, kCaseNear) << what << ": the zone against the left wall";
         },
         CaseRoom::SharedWall},
        // Skirting laid along the bottom wall runs along both its parts: the part at the corner made
        // thinner, each part's face keeps it, the short step between them gets none.
        {"skirting along a split wall, a part made thinner",
         {{"profile.set", {{"room", "r"}, {"edge", "skirting:0"}, {"sku", "P"}}}},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {520, 0}}}},
          {"wall.setThickness", {{"wall", "w0"}, {"thickness", 50}}}},
         [](const model::Room& room, const std::string& what) {
             std::vector<std::string> edges;
             for (const model::EdgeProfile& e : room.profiles) edges.push_back(e.edge);
             std::sort(edges.begin(), edges.end());
             EXPECT_EQ(edges, (std::vector<std::string>{"skirting:0", "skirting:2"})) << what;
         },
         CaseRoom::Plan},
        // Found by the property test (seed 1942472755): a band across the right wall, a column set into
        // its bottom corner, the wall split above the column and its upper part typed shorter, which
        // moves the lower part down past the column. The face above the column runs along both parts
        // and names the longer one, first the lower part and then the upper: the band stays on that
        // face, across it, and none goes to the bit of the lower part's face the edit opened below the
        // column.
        {"band across a split wall beside a column, the part that face names changed by a typed length",
         {{"region.border", {{"room", "r"}, {"surface", "wall:1"}, {"sku", "B"}, {"name", "пояс"}, {"y", 350.0}}}},
         {{"wall.add", {{"points", {{0.0, 0.0}, {-230.46638387921274, -192.05531989934397}}}, {"thickness", 100}}},
          {"column.add", {{"polygon", {{3000, 0}, {3000, 300}, {2700, 300}, {2700, 0}}}}},
          {"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 1737.5}}}},
          lengthCall(0, 2250),
          {"wall.setLength", {{"wall", "w2"}, {"segment", 0}, {"length", 1133}}}},
         [](const model::Room& room, const std::string& what) {
             int above = -1;
             for (int w = 0; w < static_cast<int>(room.contour.size()); ++w) {
                 const model::WallFrame f = caseWall(room, w);
                 if (geom::distance(f.origin, {2950, 2450}) < kCaseNear && geom::distance(f.end(), {2950, 300}) < kCaseNear)
                     above = w;
             }
             ASSERT_GE(above, 0) << what << ": no face above the column";
             const std::string key = "wall:" + std::to_string(above);
             const CaseBox b = caseBoxOf(caseBand(room, key).polygon);
             EXPECT_NEAR(b.x0, -1, kCaseNear) << what << ": the band's start";
             EXPECT_NEAR(b.x1, caseWall(room, above).length + 1, kCaseNear) << what << ": the band's end";
             EXPECT_NEAR(b.y0, 350, kCaseNear) << what << ": the band's height";
             for (const auto& [face, finish] : room.finishes) {
                 if (face == key) continue;
                 for (const model::Region& r : finish.regions) EXPECT_NE(r.name, "пояс") << what << ": a band on " << face;
             }
         },
         CaseRoom::PlanClockwise},
        // A sconce on the kitchen niche template's top wall right of the niche, 50 mm from the niche's
        // side wall, the room made 400 mm shorter and then 400 mm shorter again, which brings the
        // right wall past the niche's side: the top wall beside the niche then runs the other way,
        // its face to the room is its other side, and the sconce has no wall there any more. It stays
        // where it stood, on no wall, as what stands on a wall drawn through its far end does (found
        // by the property test, seed 3333).
        // A mirror with its light on the kitchen niche's right side, the room's right wall typed
        // longer than the niche is deep: the niche's side then runs the other way, 10 mm long, and the
        // mirror has no wall there any more. It stays where it stood, on no wall, its light on it
        // (found by the property test, seed 11).
        {"mirror on the kitchen niche's side, the room made longer than the niche is deep",
         {{"object.place", {{"room", "r"}, {"asset", "mirror"}, {"id", "mirror1"}, {"wall", 3}, {"along", 312}}},
          {"light.add", {{"room", "r"}, {"preset", "mirror-600-4000"}, {"at", {2588, 3138}}, {"rotation", -180}, {"z", 760}, {"object", "mirror1"}}}},
         {{"room.setWallLength", {{"room", "r"}, {"wall", 1}, {"length", 3460}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.objects.size(), 1u) << what;
             const model::Object& mirror = room.objects.front();
             expectCasePoint({mirror.pos[0], mirror.pos[1]}, {2588, 3138}, what);
             EXPECT_EQ(mirror.wall, -1) << what << ": the wall it stands against";
             ASSERT_FALSE(room.lights.empty()) << what;
             EXPECT_EQ(room.lights.back().hostObject, "mirror1") << what << ": what the light hangs on";
             expectCasePoint({room.lights.back().x, room.lights.back().y}, {2588, 3138}, what + ", the light");
         },
         CaseRoom::KitchenNiche},
        {"sconce on the wall beside the kitchen niche, the room made shorter past the niche",
         {{"light.add", {{"room", "r"}, {"preset", "sconce-400-2700"}, {"at", {2650, 2800}}, {"name", "бра"}}}},
         {{"room.setWallLength", {{"room", "r"}, {"wall", 0}, {"length", 2800}}},
          {"room.setWallLength", {{"room", "r"}, {"wall", 0}, {"length", 2400}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_FALSE(room.lights.empty()) << what;
             const model::Light& sconce = room.lights.back();
             expectCasePoint({sconce.x, sconce.y}, {2650, 2800}, what);
             EXPECT_EQ(sconce.wall, -1) << what << ": the wall it is on";
         },
         CaseRoom::KitchenNiche},
        // The same of a vanity on the niche's right side wall, the room made longer twice, the second
        // time past the niche's top wall: that side wall then runs the other way, and the vanity, which
        // went onto its other side, turned about, stays where it stood, on no wall (found by the
        // property test, seed 24727).
        {"vanity on the kitchen niche's side wall, the room made longer past the niche",
         {{"object.place", {{"asset", "vanity"}, {"wall", 3}, {"along", 325}}}},
         {{"room.setWallLength", {{"room", "r"}, {"wall", 1}, {"length", 3180}}},
          {"room.setWallLength", {{"room", "r"}, {"wall", 1}, {"length", 3460}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.objects.size(), 1u) << what;
             const model::Object& vanity = room.objects.front();
             expectCasePoint({vanity.pos[0], vanity.pos[1]}, {2588, 3125}, what);
             EXPECT_NEAR(vanity.rot, -90, kCaseNear) << what << ": its turn";
             EXPECT_EQ(vanity.wall, -1) << what << ": the wall it is on";
         },
         CaseRoom::KitchenNiche},
        // Found by the property test (seed 69). A vanity on the lower part of the slanted right wall,
        // split 650 mm up, the room made 10 mm longer at the bottom (which turns the lower part a little
        // off the upper one's line) and the upper part moved 400 mm out: the joint would slide along the
        // lower part's line to where it meets the moved part's, 220 m away (the two are nearly in line),
        // drawing the lower part back through its far end and the room into a sliver. The joint moves
        // with the upper part instead, as at a part in line, and the lower part turns out to it about its
        // foot: the vanity goes with it, turned with it, as far from its face as before.
        {"vanity on a split slanted wall, the other part moved out after the room was lengthened",
         {{"object.place", {{"asset", "vanity"}, {"wall", 1}, {"along", 2105.218235906721}}}},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3078, 650}}}},
          lengthCall(3, 2410),
          {"wall.moveSegment",
           {{"wall", "after w1"}, {"segment", 0}, {"by", {397.15073539476884, -47.65808824737226}}}}},
         [](const model::Room& room, const std::string& what) {
             expectVanityAgainst(room, 1, what);
             const CaseBox b = caseBoxOf(room.contour);
             EXPECT_LT(b.x1 - b.x0, 5000) << what << ": the room stays about as wide as it was";
             EXPECT_LT(b.y1 - b.y0, 5000) << what << ": the room stays about as deep as it was";
         },
         CaseRoom::PlanSlanted},
        // A zone from the wall two rooms share to the second room's right wall, 540 mm deep, the shared
        // wall split 500 mm up and its upper part bowed 350 mm into the second room (found by the property
        // test, seed 13). The zone keeps to the lower part it stands along most, but its corner on the
        // upper part goes with that part onto the curve, where the zone's top edge meets it: the curve
        // no longer cuts the corner off, and the zone is in the room. Straightened again, the wall gives
        // the zone back as it was.
        {"zone from a split shared wall to the wall facing it, the part above bowed into it",
         {withRoom(zoneCall({3050, 5950, 50, 590}, json{{"drainKind", "point"}, {"drainAt", {5225, 455}}}), "r1")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 500}}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", -350}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             const geom::Polygon& zone = caseZone(room).polygon;
             const auto holds = [&zone](Vec2 q) {
                 return std::any_of(zone.begin(), zone.end(), [q](Vec2 p) { return geom::distance(p, q) <= kCaseNear; });
             };
             for (const Vec2 q : {Vec2{3050, 50}, Vec2{5950, 50}, Vec2{5950, 590}})
                 EXPECT_TRUE(holds(q)) << what << ": the zone's corner (" << q.x << ", " << q.y << ") stays";
             EXPECT_TRUE(std::any_of(zone.begin(), zone.end(), [&room](Vec2 p) {
                 return std::abs(p.y - 590) <= kCaseNear && p.x > 3100 && caseOffOutline(room.contour, p) <= kCaseNear;
             })) << what << ": its corner on the upper part is on the curve";
         },
         CaseRoom::SharedWall, 1},
        {"zone from a split shared wall to the wall facing it, the part above bowed into it and straightened",
         {withRoom(zoneCall({3050, 5950, 50, 590}, json{{"drainKind", "point"}, {"drainAt", {5225, 455}}}), "r1")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 500}}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAsPlaced({3050, 5950, 50, 590}, {5225, 455}),
         CaseRoom::SharedWall, 1},
        // Found by the property test (seed 2290893337): a band and skirting along the second room's
        // bottom wall v0, the first room's bottom wall typed shorter (which draws the shared wall's foot
        // and v0's start left), v0 split, the part split off at the right leant 50 mm down at its far
        // end and moved 150 mm up. Its joint with v0 once slid along v0's line 10.8 m away, past the
        // part's far end, so that the room saw the part's other side; the property asked the band to
        // stay on that face, which had no place for it. The part now moves by the plain offset and v0
        // turns to the joint: the band lies across each part's face and the skirting along both.
        {"band and skirting along a split wall, its part leant and moved nearly along its line",
         {{"region.border", {{"room", "r1"}, {"surface", "wall:0"}, {"sku", "B"}, {"name", "пояс"}, {"y", 350.0}}},
          {"profile.set", {{"room", "r1"}, {"edge", "skirting:0"}, {"sku", "P"}}}},
         {{"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2500}}},
          {"wall.split", {{"wall", "v0"}, {"segment", 0}, {"at", {3280, 0}}}},
          {"wall.moveVertex", {{"wall", "after v0"}, {"vertex", 1}, {"to", {5800, -50}}, {"joined", true}}},
          {"wall.moveSegment", {{"wall", "after v0"}, {"segment", 0}, {"by", {2.975604821738921, 149.9704830156416}}}}},
         [](const model::Room& room, const std::string& what) {
             std::vector<std::string> faces, edges;
             for (int w = 0; w < static_cast<int>(room.contour.size()); ++w) {
                 const std::string& source = room.wallSources[static_cast<std::size_t>(w)].wall;
                 if (source != "v0" && source.size() != 36) continue;
                 const std::string key = "wall:" + std::to_string(w);
                 faces.push_back(key);
                 const CaseBox b = caseBoxOf(caseBand(room, key).polygon);
                 EXPECT_NEAR(b.x0, -1, kCaseNear) << what << ": the band's start on " << key;
                 EXPECT_NEAR(b.x1, caseWall(room, w).length + 1, kCaseNear) << what << ": the band's end on " << key;
                 EXPECT_NEAR(b.y0, 350, kCaseNear) << what << ": the band's height on " << key;
             }
             EXPECT_EQ(faces.size(), 2u) << what << ": the faces of both parts";
             for (const model::EdgeProfile& e : room.profiles) edges.push_back("wall:" + e.edge.substr(9));
             std::sort(edges.begin(), edges.end());
             EXPECT_EQ(edges, faces) << what << ": the skirting";
         },
         CaseRoom::SharedWall, 1},
        // Found by the property test (seed 1111): a zone in the bottom right corner reaching up past a
        // split of the right wall, the bottom wall moved 400 mm in and the upper part of the right
        // wall, which the zone stands along most, 400 mm to the left: the lower part now slants
        // between them across the room's corner, and the zone keeps to the bottom wall and the upper
        // part, as a rectangle, clear of the slanting part. Kept to the room's corner, it would cut
        // 320 mm into the upper part.
        {"zone in a corner past a split of its wall, the upper part moved in",
         {zoneCall({2600, 2950, 50, 980}, json{{"drainKind", "point"}, {"drainAt", {2862.5, 747.5}}})},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 762.5}}}},
          {"wall.moveSegment", {{"wall", "w0"}, {"segment", 0}, {"by", {0, 400}}}},
          {"wall.moveSegment", {{"wall", "after w1"}, {"segment", 0}, {"by", {-400, 0}}}}},
         [](const model::Room& room, const std::string& what) {
             expectCaseBox(caseZone(room).polygon, {2200, 2550, 450, 1380}, what);
             expectCasePoint(caseZone(room).drain.at, {2462.5, 1147.5}, what + ", drain");
             expectZoneInRoom(room, what);
         },
         CaseRoom::Plan},
        // The same with the upper part moved 360 mm: the lower part turns 45 degrees, which leaves it
        // the same wall, and the zone took the corner's turn, sheared into a parallelogram along the
        // lower part and 630 mm off the upper one at its top.
        {"zone in a corner past a split of its wall, the upper part moved in less",
         {zoneCall({2600, 2950, 50, 980}, json{{"drainKind", "point"}, {"drainAt", {2862.5, 747.5}}})},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 762.5}}}},
          {"wall.moveSegment", {{"wall", "w0"}, {"segment", 0}, {"by", {0, 400}}}},
          {"wall.moveSegment", {{"wall", "after w1"}, {"segment", 0}, {"by", {-360, 0}}}}},
         [](const model::Room& room, const std::string& what) {
             expectCaseBox(caseZone(room).polygon, {2240, 2590, 450, 1380}, what);
             expectCasePoint(caseZone(room).drain.at, {2502.5, 1147.5}, what + ", drain");
             expectZoneInRoom(room, what);
         },
         CaseRoom::Plan},
        // Found by the property test (seed 2222): a zone in the bottom corner of the slanted wall two
        // rooms share, the room beside it reshaped, the shared wall bowed 350 mm, so that the zone's
        // side runs along two points of the curve, then removed: the rooms become one, and the zone
        // stands where it stood, the curve's points kept in its outline, its drain in it (the test
        // bowed the wall, then straightened it and undid that).
        {"zone in a corner of a bowed shared wall, the wall removed",
         {zoneCall({{3042.260733366363, 390.3355556931811}, {2692.260733366363, 390.3355556931811}, {2610.5802, 50.0},
                    {2960.5802, 50.0}},
                   json{{"drainKind", "point"}, {"drainAt", {2934.3406000247724, 305.25166676988584}}})},
         {lengthCall(0, 2511),
          {"wall.moveVertex", {{"wall", "v0"}, {"vertex", 0}, {"to", {5800, -200}}, {"joined", true}}},
          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.remove", {{"wall", "w2"}}}},
         [](const model::Room& room, const std::string& what) {
             const geom::Polygon want{{2864.36289, 390.33556}, {2665.06663, 390.33556}, {2583.3861, 50},
                                      {2933.3861, 50},         {2899.1448, 188.4143},   {2872.5855, 328.5057}};
             const geom::Polygon& zone = caseZone(room).polygon;
             ASSERT_EQ(zone.size(), want.size()) << what;
             for (std::size_t k = 0; k < want.size(); ++k) expectCasePoint(zone[k], want[k], what);
             expectZoneInRoom(room, what);
         },
         CaseRoom::SharedSlantedClockwise},
        // Found by the property test (seed 667894303): a zone in the corner of the first room's bottom
        // wall and the wall the rooms share, that wall split halfway up and its lower part, at the
        // corner, removed: the rooms become one, the zone stands free of the wall stub left above it,
        // and the far wall of the second room moved 400 mm in leaves it where it stands.
        {"zone in a corner of a split shared wall, the part at the corner removed, the far wall moved",
         {withRoom(zoneCall({2600, 2950, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {2862.5, 312.5}}}), "r0")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 1250}}}},
          {"wall.remove", {{"wall", "w1"}}},
          {"room.setWallLength", {{"room", "r1"}, {"wall", 0}, {"length", 2500}}}},
         [](const model::Room& room, const std::string& what) {
             expectCaseBox(caseZone(room).polygon, {2600, 2950, 50, 400}, what);
             expectCasePoint(caseZone(room).drain.at, {2862.5, 312.5}, what + ", drain");
         },
         CaseRoom::SharedWall},
        // Found by the property test (seed 3333): a zone from the left wall to the slanted right one
        // along the top wall, its drain bound to the zone's corner at the left wall, the bottom of the
        // room moved and the slanted wall bowed into the zone: the drain lies beyond the lower end of
        // the zone's side on the curve, where a line across that side enters the zone through its
        // bottom edge, and it went as if it stood between the curve and that edge, to the room's
        // corner, out of the zone. Across no part of the curve, it keeps its place.
        {"zone from wall to slanted wall along the top wall, the slanted wall bowed into it after the bottom moved",
         {zoneCall(geom::Polygon{{50, 1620}, {3144.0413, 1620}, {3243.6413, 2450}, {50, 2450}},
                   json{{"drainKind", "point"}, {"drainAt", {903.139871, 2167.8}}})},
         {{"wall.moveVertex", {{"wall", "v0"}, {"vertex", 0}, {"to", {5800, -200}}, {"joined", true}}},
          {"wall.moveVertex", {{"wall", "w2"}, {"vertex", 1}, {"to", {2895, -200}}, {"joined", true}}},
          {"room.setWallLength", {{"room", "r1"}, {"wall", 1}, {"length", 2537}}},
          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", -160}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             expectCasePoint(caseZone(room).drain.at, {903.139871, 2167.8}, what + ", drain");
         },
         CaseRoom::PlanClockwiseSlantedBeside},
        // Found by the property test (seed 4444): the wall the rooms share split 500 mm up, the first
        // room made narrower and the lower part removed: the second room takes the region of both, and
        // the first, which names the upper part for its right wall, is left as it was. That part bowed
        // and straightened, the second room went on to the first, whose outline lay wholly in the
        // region, and the second was left with the curve that no longer stands. The room that held the
        // region keeps it; the first keeps its zone in its corner. So too when a column put in the
        // second room's corner is taken out again (the same seed, once the first was mended): the
        // second room, which named the column, was taken for one kept as it was.
        {"a room left as it was by a removed part of a split wall, the part left bowed and straightened",
         {splitZone},
         {splitWall, narrowFirst, removeLowerPart, {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 0}}}},
         {}, CaseRoom::PlanClockwiseBeside, 0, regionKept},
        {"a room left as it was by a removed part of a split wall, a column added in the other room and removed",
         {splitZone},
         {splitWall, narrowFirst, removeLowerPart,
          {"column.add", {{"name", "колонна"}, {"polygon", {{400, 0}, {400, 300}, {700, 300}, {700, 0}}}}},
          {"column.remove", {{"column", "колонна"}}}},
         {}, CaseRoom::PlanClockwiseBeside, 0, regionKept},
        // Found by the property test (seed 2290893337): a sconce on the niche's right side 50 mm below
        // its top, the room made narrower and its right wall typed longer twice, which moves the wall
        // right of the niche up, past the top of the niche's side: that side now runs 10 mm the other
        // way, the room on its other side, and keeps no place for the sconce. The sconce stays where it
        // stood, on no wall; it went 50 mm up from the side's top, out of the room.
        {"sconce on a wall its neighbour's typed length draws back through its far end",
         {{"light.add", {{"room", "r"}, {"at", {2600.0, 3400.0}}, {"name", "бра"}, {"preset", "sconce-400-2700"}}}},
         {lengthCall(0, 2800), lengthCall(1, 3130), lengthCall(1, 3460)},
         [](const model::Room& room, const std::string& what) {
             const model::Light* sconce = nullptr;
             for (const model::Light& l : room.lights)
                 if (l.name == "бра") sconce = &l;
             ASSERT_NE(sconce, nullptr) << what;
             expectCasePoint({sconce->x, sconce->y}, {2600, 3400}, what);
             EXPECT_EQ(sconce->wall, -1) << what << ": the wall it is on";
         },
         CaseRoom::KitchenNiche},
        // Found by the property test (seed 3980172827): a vanity in the middle of the left wall, the room
        // made narrower from the left, the left wall split at the vanity's middle and the bottom wall
        // typed shorter once more, which moves the lower part further in and slants the upper part. The
        // vanity stood at the joint of the parts, on both alike: it keeps to one of them, 12 mm in front
        // of its face and between its ends.
        {"vanity at the joint of a split wall, one part moved",
         {{"object.place", {{"room", "r0"}, {"asset", "vanity"}, {"wall", 3}, {"along", 1200.0}}}},
         {{"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2500}}},
          {"wall.split", {{"wall", "w3"}, {"segment", 0}, {"at", {400, 1250}}}},
          {"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2100}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.objects.size(), 1u) << what;
             const model::Object& o = room.objects.front();
             ASSERT_GE(o.wall, 0) << what << ": the vanity keeps a wall";
             const std::string& part = room.wallSources[static_cast<std::size_t>(o.wall)].wall;
             EXPECT_TRUE(part == "w3" || part.size() == 36) << what << ": on " << part << ", not on a part of w3";
             const model::WallFrame f = caseWall(room, o.wall);
             EXPECT_NEAR(f.depth({o.pos[0], o.pos[1]}), 12, kCaseNear) << what << ": in front of its part";
             EXPECT_GE(f.position({o.pos[0], o.pos[1]}), -kCaseNear) << what << ": between its part's ends";
             EXPECT_LE(f.position({o.pos[0], o.pos[1]}), f.length + kCaseNear) << what << ": between its part's ends";
         },
         CaseRoom::SharedWallBottomLeftward},
        // Found by the property test (seed 3980172827): a zone in the bottom corner of the right wall, the
        // wall split 2 000 mm up and its lower part bowed 350 mm into the room. The room's right wall ran
        // along both parts, so its face now runs along the curve and the straight upper part: the drain
        // was measured across that straight part, which it does not lie across from, and stayed 87 mm
        // from the old wall, beyond the curve; straightened again, it went on to the room beside. It
        // keeps its share of the way across the zone from the curve, and straightened it is back.
        {"zone in a corner of a split wall, the part at the corner bowed into it",
         {zoneCall({2600, 2950, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {2862.5, 312.5}}})},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 2000}}}},
          {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", -350}}}},
         expectZoneInRoom, CaseRoom::PlanClockwise},
        {"zone in a corner of a split wall, the part at the corner bowed into it and straightened",
         {zoneCall({2600, 2950, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {2862.5, 312.5}}})},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 2000}}}},
          {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             expectCaseBox(caseZone(room).polygon, {2600, 2950, 50, 400}, what);
             EXPECT_EQ(caseZone(room).polygon.size(), 4u) << what << ": the zone's points";
             expectCasePoint(caseZone(room).drain.at, {2862.5, 312.5}, what + ", drain");
         },
         CaseRoom::PlanClockwise},
        // The same by a few millimetres (found by the property test, seed 646701406): a zone from the
        // left wall to the slanted right wall, its corner on the right wall's face a few millimetres
        // above where the wall is split, the upper part bowed 350 mm into the room: the corner stayed on
        // the upper part's old line, 13 mm beyond the curve; it goes onto the curve with that part.
        {"zone from wall to wall, its corner just past a split of the wall, the part above bowed into it",
         {zoneCall(geom::Polygon{{50, 50}, {2955.6413, 50}, {3020.4413, 590}, {50, 590}},
                   json{{"drainKind", "point"}, {"drainAt", {2265.68, 455}}})},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3069.6, 580}}}},
          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", -350}}}},
         expectZoneInRoom, CaseRoom::PlanClockwiseSlanted},
        // A zone along the top wall from the left wall to the right one, the right wall split 2 100 mm
        // up, below the zone's top corner, and its lower part bowed 350 mm into the room: the zone's
        // corner on the lower part goes onto the curve, the one on the upper part stays. All of the zone
        // went with the part it stands along most, the lower, and its top corner was carried along the
        // curve past its end, 229 mm out of the room beyond the upper part, and stayed there when the
        // part was straightened (found by the property test, seed 3797054612).
        {"zone from wall to wall, the part of a split wall below its corner bowed into it",
         {zoneCall({50, 2950, 1540, 2450}, json{{"drainKind", "point"}, {"drainAt", {775, 1767.5}}})},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 2100}}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 350}}}},
         [](const model::Room& room, const std::string& what) {
             const CaseBox b = caseBoxOf(caseZone(room).polygon);
             EXPECT_NEAR(b.x1, 2950, kCaseNear) << what << ": the corner on the upper part";
             EXPECT_NEAR(b.y1, 2450, kCaseNear) << what << ": the zone's top";
             EXPECT_NEAR(b.y0, 1540, kCaseNear) << what << ": the zone's bottom";
             for (const Vec2& q : caseZone(room).polygon)
                 EXPECT_TRUE(geom::contains(room.contour, q) || caseOffOutline(room.contour, q) <= kCaseNear)
                     << what << ": the zone leaves its room at (" << q.x << ", " << q.y << ")";
         },
         CaseRoom::Plan},
        {"zone from wall to wall, the part of a split wall below its corner bowed into it and straightened",
         {zoneCall({50, 2950, 1540, 2450}, json{{"drainKind", "point"}, {"drainAt", {775, 1767.5}}})},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 2100}}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             expectCaseBox(caseZone(room).polygon, {50, 2950, 1540, 2450}, what);
         },
         CaseRoom::Plan},
        // Found by the property test (seed 5555): a zone 940 deep from the left wall to the right one,
        // the left wall split 470 mm up and the bottom wall typed shorter, which moves the part below
        // the split into the room and slants the part above: the zone keeps to that part, which it
        // stands along most, both its left corners on that part's line. The part bowed out, the corner
        // below the curve went onto the line of the curve's end segment; straightened, the wall kept
        // that corner off the line, measured from the segment the zone's other corner stood on, and
        // the zone no longer reached the left wall. It goes with the end segment and comes back.
        {"zone from wall to wall along a wall whose split neighbour is bowed out and straightened",
         {zoneCall({50, 2950, 50, 990}, json{{"drainKind", "point"}, {"drainAt", {2225, 755}}})},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {0, 518.75}}}}, lengthCall(0, 2500),
          {"wall.setArc", {{"wall", "after w0"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "after w0"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             const geom::Polygon& zone = caseZone(room).polygon;
             ASSERT_EQ(zone.size(), 4u) << what;
             // The slanted part above the split: the wall from (450, 523.7) up to the top wall.
             int upper = -1;
             for (int w = 0; w < static_cast<int>(room.contour.size()); ++w)
                 if (std::abs(caseWall(room, w).along.x) > 0.1 && std::abs(caseWall(room, w).along.y) > 0.9) upper = w;
             ASSERT_GE(upper, 0) << what << ": no slanted part above the split";
             int onUpper = 0;
             for (const Vec2& q : zone) onUpper += std::abs(caseWall(room, upper).depth(q)) <= kCaseNear ? 1 : 0;
             EXPECT_EQ(onUpper, 2) << what << ": the zone's corners on the part above the split";
             expectCaseBox(zone, {355.866888, 2950, 50, 990}, what);
             expectCasePoint(caseZone(room).drain.at, {2225, 755}, what + ", drain");
         },
         CaseRoom::PlanClockwise},
        // Found by the property test (seed 6666): a zone from wall to wall along the wall two rooms
        // share, split in its middle, so the zone stands along both parts alike; the first room's
        // bottom wall typed shorter slants the part below the split out of the zone's room. The zone
        // keeps to the first part along its wall, the lower one, turned with it, as deep off it as
        // before, from the bottom wall to the top one and in its room.
        {"zone along both parts of a wall two rooms share split in its middle, the lower part slanted out",
         {withRoom(zoneCall({3050, 3400, 50, 2450}, json{{"drainKind", "point"}, {"drainAt", {3312.5, 650}}}), "r1")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 1250}}}},
          {"wall.setLength", {{"wall", "w0"}, {"segment", 0}, {"length", 2600}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             const geom::Polygon& zone = caseZone(room).polygon;
             ASSERT_EQ(zone.size(), 4u) << what;
             int lower = -1;
             for (int w = 0; w < static_cast<int>(room.contour.size()); ++w)
                 if (std::abs(caseWall(room, w).along.x) > 0.1) lower = w;
             ASSERT_GE(lower, 0) << what << ": no slanted lower part";
             const model::WallFrame part = caseWall(room, lower);
             int on = 0, bottom = 0, top = 0;
             double deepest = 0;
             for (const Vec2& q : zone) {
                 on += std::abs(part.depth(q)) <= kCaseNear ? 1 : 0;
                 bottom += std::abs(q.y - 50) <= kCaseNear ? 1 : 0;
                 top += std::abs(q.y - 2450) <= kCaseNear ? 1 : 0;
                 deepest = std::max(deepest, part.depth(q));
             }
             EXPECT_EQ(on, 2) << what << ": against the lower part";
             EXPECT_NEAR(deepest, 350, kCaseNear) << what << ": its depth off the lower part";
             EXPECT_EQ(bottom, 2) << what << ": on the bottom wall";
             EXPECT_EQ(top, 2) << what << ": on the top wall";
             EXPECT_NEAR(part.depth(caseZone(room).drain.at), 262.5, kCaseNear) << what << ": the drain off the lower part";
         },
         CaseRoom::SharedWall, 1},
        // A zone from the bottom wall to the top one along the right wall, its corner at the bottom
        // wall 20 mm past a split of that wall, over the part left of the split; that part bowed out of
        // the room. Onto the curve, the corner would stand below the other part's face, and the
        // zone's edge from it to its corner in the room's corner would pass behind the joint of the
        // parts, out of the room (found by the property test, seed 713677719). It stays on the line of
        // the part it stands along most, in the room.
        {"zone from wall to wall along a wall, the part of a split wall it barely reaches bowed out of the room",
         {zoneCall({2380, 2950, 50, 2450}, json{{"drainKind", "point"}, {"drainAt", {2522.5, 1850}}})},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {2400, 0}}}},
          {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", -350}}}},
         [zoneBox](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             zoneBox({2380, 2950, 50, 2450})(room, what);
         },
         CaseRoom::Plan},
        // A zone against the lower part of a wall two rooms share, split 1 250 mm up, 20 mm below the
        // split; that part bowed 315 mm out of the room, then straightened. Bowed, the zone turns with
        // the segment of the curve its edge runs along and stands against the curve where the curve
        // meets the upper part, none of its points on the curve; straightened, the wall gives it back
        // its place. Bowed 200 mm, its corner also grazes the upper part's face, which it does not
        // stand against (found by the property test, seed 230935).
        {"zone against a part of a split wall two rooms share, near the split, the part bowed out of the room and straightened",
         {withRoom(zoneCall({2600, 2950, 440, 1230}, json{{"drainKind", "point"}, {"drainAt", {2687.5, 1032.5}}}), "r0")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 1250}}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -315}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAt(casePolygon({2600, 2950, 440, 1230}), {2687.5, 1032.5}), CaseRoom::SharedWall},
        {"zone against a part of a split wall two rooms share, near the split, the part bowed less out of the room and straightened",
         {withRoom(zoneCall({2600, 2950, 440, 1230}, json{{"drainKind", "point"}, {"drainAt", {2687.5, 1032.5}}}), "r0")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 1250}}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -200}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAt(casePolygon({2600, 2950, 440, 1230}), {2687.5, 1032.5}), CaseRoom::SharedWall},
        // Bowed into a zone, a part of a split wall beside a straight one. A zone along the bottom wall
        // from the left wall to the right one, 1 090 mm deep, two of the room's lengths typed, the right
        // wall split 672 mm up and its upper part bowed 350 mm into the room: the zone's top corner went
        // onto the curve and its bottom corner stayed on the lower part, and the zone's side between
        // them cut through the curve above the split (found by the property test, seeds 646701406 and
        // 3797054612). Its side now follows the wall from the lower part over the joint of the parts
        // and along the curve, as it follows a whole wall bowed into it.
        {"zone from wall to wall, the part of a split wall above its lower corner bowed into it",
         {zoneCall({50, 2950, 50, 1140}, json{{"drainKind", "point"}, {"drainAt", {2225, 867.5}}})},
         {lengthCall(3, 2000), lengthCall(0, 2500), {"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 672}}}},
          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", -350}}}},
         expectSlopesLaid, CaseRoom::PlanClockwise},
        // A zone from wall to wall along the wall two rooms share, the wall split 450 mm above the
        // zone's foot and the part above bowed 350 mm into the zone, as deep as the zone (found by the
        // property test, seed 858561460): its foot went with the part it stands along most, the bowed
        // one, off the curve's chord, which slants, 11 mm past the lower part, and the curve ran across
        // it. Its point on the lower part keeps to that part, and its side follows the joint and the
        // curve. So does a zone along a slanted shared wall whose lower part is bowed into it: its top
        // corner went along the chord 145 mm past the upper part, out of the room (seed 3148422459).
        {"zone along both parts of a split shared wall, the longer part bowed into it",
         {withRoom(zoneCall({3050, 3400, 50, 2450}, json{{"drainKind", "point"}, {"drainAt", {3312.5, 650}}}), "r1")},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 500}}}},
          {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", -350}}}},
         expectZoneInRoom, CaseRoom::PlanClockwiseBeside, 1},
        {"zone along both parts of a split slanted shared wall, the lower part bowed into it",
         {withRoom(zoneCall({3050, 3400, 50, 2450}, json{{"drainKind", "point"}, {"drainAt", {3312.5, 650}}}), "r1")},
         {{"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2500}}},
          {"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2107}}},
          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {2605.82073, 1268.75}}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -350}}}},
         expectZoneInRoom, CaseRoom::SharedWall, 1},
        // A zone 350 × 910 in the second room's top left corner, against the wall the rooms share,
        // that wall split 500 mm below the top and its lower part typed 1 600 long (the top wall then
        // slopes down to the left, the zone's corner on it at (3 050, 2 056.22)), the lower part made
        // 5 mm thicker through the first room's wall, so that its face stands 2.5 mm out of the upper
        // part's and the zone, which stands along the lower part a little further, goes 2.5 mm along
        // with it; then the lower part bowed 350 mm into the zone (found by the property test, seed
        // 90124). The zone stands in the corner that the lower part's line makes with the top wall,
        // across the upper part and the step between: it went whole with the curve's segment where it
        // stood along the lower part, turned 44 degrees, into the upper part and out of the room. It keeps its corner on
        // the top wall, which the bow leaves where it is, and its point on the lower part goes along
        // its bottom edge onto the curve, as in a corner of the room; straightened, it is as it was.
        // The curve leaves no place across the zone for the grate, and the edit tells so.
        {"zone in a corner across a step to the thicker part of a split shared wall, that part bowed into it",
         {withRoom(zoneCall(geom::Polygon{{3050, 1540}, {3400, 1540}, {3400, 2450}, {3050, 2450}},
                            json{{"drainKind", "point"}, {"drainAt", {3137.5, 1767.5}}}),
                   "r1")},
         splitSharedThickenedBowEdits(105, -350, false), {}, CaseRoom::PlanClockwiseBeside, 1, {},
         [](const model::Room& room, const std::vector<std::string>& told, const std::string& what) {
             expectZoneInRoom(room, what);
             zoneKeeps({{3052.5, 2056.557533}, {3402.5, 2103.224192}, {3402.5, 1185.17094}}, caseZone(room).drain.at)(room, what);
             const geom::Polygon& zone = caseZone(room).polygon;
             ASSERT_EQ(zone.size(), 4u) << what;
             EXPECT_TRUE(std::any_of(zone.begin(), zone.end(), [&room](Vec2 q) {
                 return q.x > 3300 && caseOffOutline(room.contour, q) <= kCaseNear;
             })) << what << ": the zone's point on the lower part is not on the curve";
             EXPECT_TRUE(std::any_of(told.begin(), told.end(), [](const std::string& m) {
                 return m.starts_with("Душевая зона «душ»: решётка трапа");
             })) << what << ": the grate reaching out of the zone is not told";
         }},
        {"zone in a corner across a step to the thicker part of a split shared wall, that part bowed into it and straightened",
         {withRoom(zoneCall(geom::Polygon{{3050, 1540}, {3400, 1540}, {3400, 2450}, {3050, 2450}},
                            json{{"drainKind", "point"}, {"drainAt", {3137.5, 1767.5}}}),
                   "r1")},
         splitSharedThickenedBowEdits(105, -350, true),
         zoneKeeps({{3052.5, 1138.504282}, {3402.5, 1185.17094}, {3402.5, 2103.224192}, {3052.5, 2056.557533}},
                   {3140, 1379.684259}),
         CaseRoom::PlanClockwiseBeside, 1},
        // The same with the lower part made 2.5 mm thicker, its face 1.25 mm out of the upper part's,
        // and bowed 350 mm away from the zone, into the first room, then straightened (found by the
        // property test, seed 90124). The curve lies behind the upper part, so the zone keeps its place, and
        // straightened it is as it was: taken out along its bottom edge onto the curve, as in a corner
        // of the room, its left edge would run through the upper part, and the curve's end at the
        // upper part, laid in as a corner of the zone, would be taken on the straightening for the
        // corner the zone stands in.
        {"zone in a corner across a step to the thicker part of a split shared wall, that part bowed away from it and straightened",
         {withRoom(zoneCall(geom::Polygon{{3050, 1540}, {3400, 1540}, {3400, 2450}, {3050, 2450}},
                            json{{"drainKind", "point"}, {"drainAt", {3137.5, 1767.5}}}),
                   "r1")},
         splitSharedThickenedBowEdits(102.5, 350, true),
         [](const model::Room& room, const std::string& what) {
             zoneKeeps({{3051.25, 1138.337615}, {3401.25, 1185.004274}, {3401.25, 2103.057525}, {3051.25, 2056.390867}},
                       {3138.75, 1379.517593})(room, what);
             EXPECT_EQ(caseZone(room).polygon.size(), 4u) << what << ": the zone's own corners only";
         },
         CaseRoom::PlanClockwiseBeside, 1},
        // A zone 480 deep in the corner of the bottom wall and the right wall, the right wall split
        // 500 mm up and the room typed narrower, which leans the upper part right from the joint, so
        // that the zone's right edge runs along the lower part and 17.7 mm on past the joint, then the
        // lower part bowed 250 mm out of the room, a half circle (found by the property test, seed
        // 90159). The curve comes back into the zone at the joint: the zone's corner past the joint,
        // on the lower part's line, goes along the zone's top edge onto the upper part's face, and the
        // curve's points are laid in between; straightened, the zone is as it was. The drain's grate
        // no longer fits under the curve, and the edit tells so.
        {"zone in a corner along a split wall past its joint, the upper part leaning, the lower part bowed out of the room",
         {zoneCall(geom::Polygon{{2950, 530}, {2600, 530}, {2600, 50}, {2950, 50}},
                   json{{"drainKind", "point"}, {"drainAt", {2862.5, 410}}})},
         typedShorterSplitBowEdits(-250, false), {}, CaseRoom::Plan, 0, {},
         [](const model::Room& room, const std::vector<std::string>& told, const std::string& what) {
             expectZoneInRoom(room, what);
             zoneKeeps({{1600, 530}, {1600, 50}, {1950, 50}}, {1862.5, 410})(room, what);
             const geom::Polygon& zone = caseZone(room).polygon;
             EXPECT_TRUE(std::any_of(zone.begin(), zone.end(), [&room](Vec2 q) {
                 return std::abs(q.y - 530) <= kCaseNear && q.x > 1900 + kCaseNear && caseOffOutline(room.contour, q) <= kCaseNear;
             })) << what << ": the zone's corner past the joint is not on the upper part's face";
             EXPECT_TRUE(std::any_of(zone.begin(), zone.end(), [&room](Vec2 q) {
                 return q.x > 2100 && caseOffOutline(room.contour, q) <= kCaseNear;
             })) << what << ": the zone does not keep to the curve";
             EXPECT_TRUE(std::any_of(told.begin(), told.end(), [](const std::string& m) {
                 return m.starts_with("Душевая зона «душ»: решётка трапа");
             })) << what << ": the grate reaching out of the zone is not told";
         }},
        {"zone in a corner along a split wall past its joint, the upper part leaning, the lower part bowed out of the room and straightened",
         {zoneCall(geom::Polygon{{2950, 530}, {2600, 530}, {2600, 50}, {2950, 50}},
                   json{{"drainKind", "point"}, {"drainAt", {2862.5, 410}}})},
         typedShorterSplitBowEdits(-250, true),
         [](const model::Room& room, const std::string& what) {
             zoneKeeps({{1900, 530}, {1550, 530}, {1550, 50}, {1900, 50}}, {1812.5, 410})(room, what);
             EXPECT_EQ(caseZone(room).polygon.size(), 4u) << what << ": the zone's own corners only";
         },
         CaseRoom::Plan},
        // The same zone, the right wall split 500 mm up, its upper part split again at y 900 and 580,
        // and the lower part moved 70 mm into the room, which leans the short part from the lower
        // part's end at (2 880, 518.79) up to (2 950, 598.79); then the lower part bowed 235 mm out of
        // the room (found by the property test, seed 90159, after its typed-length case held). The
        // curve's end meets the leaning part's face through a short joint wall from (2 871.88, 445.89)
        // to (2 825.39, 456.38), on that face's line: the joint is the end of the face beside. The
        // zone's corner past the joint goes along its top edge onto the leaning part's face at
        // (2 889.81, 530), and the curve's points and the joint's point on that face, which come into
        // the zone, are laid in between, so no wall cuts into it. Straightened, those points are the
        // wall's again: a joint wall the zone now stands along is the curved wall's end, facing as its
        // chord, not a wall across the zone from the bottom one, and the zone is as it was.
        {"zone in a corner along a split wall past its joint, the part above leaning, the lower part bowed out of the room through a joint wall",
         {zoneCall(geom::Polygon{{2950, 530}, {2600, 530}, {2600, 50}, {2950, 50}},
                   json{{"drainKind", "point"}, {"drainAt", {2862.5, 410}}})},
         splitThriceMovedBowEdits(false), {}, CaseRoom::Plan, 0, {},
         [](const model::Room& room, const std::vector<std::string>& told, const std::string& what) {
             expectZoneInRoom(room, what);
             zoneKeeps({{2578.367, 530}, {2578.367, 50}, {2928.367, 50}, {2889.812, 530}, {2871.883, 445.892},
                        {2825.395, 456.381}},
                       {2840.867, 410})(room, what);
             const geom::Polygon& zone = caseZone(room).polygon;
             EXPECT_TRUE(std::any_of(zone.begin(), zone.end(), [&room](Vec2 q) {
                 return q.x > 3100 && caseOffOutline(room.contour, q) <= kCaseNear;
             })) << what << ": the zone does not keep to the curve";
             EXPECT_TRUE(std::any_of(told.begin(), told.end(), [](const std::string& m) {
                 return m.starts_with("Душевая зона «душ»: решётка трапа");
             })) << what << ": the grate reaching out of the zone is not told";
         }},
        {"zone in a corner along a split wall past its joint, the part above leaning, the lower part bowed out of the room through a joint wall and straightened",
         {zoneCall(geom::Polygon{{2950, 530}, {2600, 530}, {2600, 50}, {2950, 50}},
                   json{{"drainKind", "point"}, {"drainAt", {2862.5, 410}}})},
         splitThriceMovedBowEdits(true),
         [](const model::Room& room, const std::string& what) {
             zoneKeeps({{2880, 530}, {2530, 530}, {2530, 50}, {2880, 50}}, {2792.5, 410})(room, what);
             EXPECT_EQ(caseZone(room).polygon.size(), 4u) << what << ": the zone's own corners only";
         },
         CaseRoom::Plan},
        // The zone 480 deep in the corner of the bottom wall and the right wall, the right wall split
        // 500 mm up, its upper part split again at y 900 and 580, the lower part moved 140 mm into the
        // room, which leans the short part above it, then the lower part typed 609 mm long (found by
        // the property test, seed 90159, once its bow through a joint wall held). The zone's top corner
        // stands 1 mm up the leaning part from its joint with the lower part, a corner that juts into
        // the room: touching the leaning part at that point only, the zone stands along the lower part
        // there, not in the joint, and stays in the corner of the two walls it was placed in, which
        // the typed length leaves where it was.
        {"zone in a corner along a split wall past its joint, the part above leaning, the lower part typed longer",
         {zoneCall(geom::Polygon{{2950, 530}, {2600, 530}, {2600, 50}, {2950, 50}},
                   json{{"drainKind", "point"}, {"drainAt", {2862.5, 410}}})},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 500}}}},
          {"wall.split", {{"wall", "after w1"}, {"segment", 0}, {"at", {3000, 900}}}},
          {"wall.split", {{"wall", "after w1"}, {"segment", 0}, {"at", {3000, 580}}}},
          {"wall.moveSegment", {{"wall", "w1"}, {"segment", 0}, {"by", {-140, 0}}}},
          lengthCall(1, 609)},
         zoneKeeps({{2810, 530}, {2460, 530}, {2460, 50}, {2810, 50}}, {2722.5, 410}), CaseRoom::Plan},
        // The same case shrunk another way (found by the property test, seed 90159): a zone 500 deep in
        // that corner, the right wall split at y 500 and 900, a wall drawn out of the room from the
        // joint at (3 000, 500) to (3 268.33, 365.84), the lower part moved 10 mm into the room, which
        // leans the part above it from (2 940, 500.62) up to (2 950, 900.62), then bowed 250 mm out of
        // the room. The curve's end meets the face of the wall drawn out through a joint wall 7 mm long,
        // and that face runs back 250 mm to the leaning part's line at (2 939.21, 468.98). The zone's
        // corner past the joint goes along its top edge onto the leaning part's face, past the joint
        // wall and the face of the wall drawn out, which the zone is not bound to: that face's end,
        // which comes into the zone, is laid in between its corners on the curve and on the leaning
        // part, so the zone keeps within the room. Moved 80 mm in and bowed 240 mm, the curve meets
        // that face without a joint wall, and its end at (2 862.71, 468.49) is laid in the same way.
        // Straightened, that point is the wall's again, and the zone is as it was.
        {"zone in a corner along a split wall past its joint, a wall drawn out from the joint, the lower part bowed out of the room",
         {drawnOutZone()}, drawnOutBowEdits(10, 250, false), expectZoneWithinRoom, CaseRoom::Plan},
        {"zone in a corner along a split wall past its joint, a wall drawn out from the joint, the lower part bowed out of the room and straightened",
         {drawnOutZone()}, drawnOutBowEdits(10, 250, true),
         [](const model::Room& room, const std::string& what) {
             zoneKeeps({{2940, 550}, {2590, 550}, {2590, 50}, {2940, 50}}, {2852.5, 425})(room, what);
             EXPECT_EQ(caseZone(room).polygon.size(), 4u) << what << ": the zone's own corners only";
         },
         CaseRoom::Plan},
        {"zone in a corner along a split wall past its joint, a wall drawn out from the joint, the lower part bowed out of the room to that wall's face",
         {drawnOutZone()}, drawnOutBowEdits(80, 240, false), expectZoneWithinRoom, CaseRoom::Plan},
        {"zone in a corner along a split wall past its joint, a wall drawn out from the joint, the lower part bowed out of the room to that wall's face and straightened",
         {drawnOutZone()}, drawnOutBowEdits(80, 240, true),
         [](const model::Room& room, const std::string& what) {
             zoneKeeps({{2870, 550}, {2520, 550}, {2520, 50}, {2870, 50}}, {2782.5, 425})(room, what);
             EXPECT_EQ(caseZone(room).polygon.size(), 4u) << what << ": the zone's own corners only";
         },
         CaseRoom::Plan},
        // The same case shrunk a third way: a zone 930 deep in the corner of the bottom wall and the
        // right wall, the right wall split at y 518.75, the bottom wall moved 350 mm down, the upper
        // part split again at y 915 and the part between moved 260 mm into the room, which leans the
        // lower part from (2 932.84, -300) up to (2 690, 511.43) and the zone with it, its top corner
        // on the lower part's line past the joint, at (2 654.51, 630); then the lower part bowed 350 mm
        // out of the room. The curve's end comes back onto the middle part's face at (2 690, 463.75),
        // below the joint. The zone's edge along the lower part starts at the room's corner, which its
        // point rounds off by a hair: that corner is no end of the lower part the edge runs past, the
        // joint is. So its corner past the joint goes along its top edge onto the middle part's face,
        // at (2 690, 630), not with the corner to (2 707.22, 630), 17 mm behind that face, and the
        // curve is laid in up to its end there. Straightened, the zone is as it was.
        {"zone in a corner along a split wall's leaning lower part past its joint, the lower part bowed out of the room back onto the part above",
         {leaningPastJointZone()}, leaningPastJointBowEdits(false),
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             zoneKeeps({{2690, 630}, {2341.881, 630}, {2620.212, -300}, {2985.55, -300}, {2690, 463.752}},
                       caseZone(room).drain.at)(room, what);
         },
         CaseRoom::Plan},
        {"zone in a corner along a split wall's leaning lower part past its joint, the lower part bowed out of the room back onto the part above and straightened",
         {leaningPastJointZone()}, leaningPastJointBowEdits(true),
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             zoneKeeps({{2654.514, 630}, {2289.175, 630}, {2567.506, -300}, {2932.845, -300}}, caseZone(room).drain.at)(room, what);
             EXPECT_EQ(caseZone(room).polygon.size(), 4u) << what << ": the zone's own corners only";
         },
         CaseRoom::Plan},
        // A zone in the corner of the bottom wall and the right wall, the right wall bowed out of the
        // room, then the bottom wall (found by the property test, seeds 77 and 4209983474): both walls
        // of the corner curved, the zone went with the bottom wall's end segment, which the edit turns
        // 25 degrees, and stood 11 mm past the curve. It goes with the wall the edit does not bow, the
        // one whose end turns less at the corner, and its point on the bowed wall goes onto the curve.
        {"zone in a corner, the other wall bowed out of the room, then its own",
         {zoneCall({2600, 2950, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {2862.5, 312.5}}})},
         {{"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", -350}}}},
         expectSlopesLaid, CaseRoom::Plan},
        {"zone in a corner, the other wall bowed out of the room, the room made narrower, then its own wall bowed out",
         {zoneCall({2600, 2950, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {2862.5, 312.5}}})},
         {{"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -350}}}, lengthCall(0, 2652), lengthCall(0, 2382),
          lengthCall(0, 2112), {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", -350}}}},
         expectSlopesLaid, CaseRoom::Plan},
        // A zone in the corner of the top wall and the right wall bowed out of the room, the room made
        // narrower and the bottom wall bowed: the corner stays, but the curve's far end moves, and the
        // zone went with the segment of the curve it touches, 1.7 mm over the top wall (found by the
        // property test, seed 4209983474). A corner that stays keeps the zone where it stands.
        {"zone in a corner of a wall bowed out of the room, the wall across the room bowed",
         {zoneCall(geom::Polygon{{2100, 2450}, {2100, 2030}, {2950, 2030}, {2950, 2450}},
                   json{{"drainKind", "point"}, {"drainAt", {2312.5, 2345}}})},
         {{"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -350}}}, lengthCall(0, 2532), lengthCall(0, 2142),
          lengthCall(0, 1752), {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", -350}}}},
         expectSlopesLaid, CaseRoom::Plan},
        // A point drain in a corner of a slanted wall two rooms share, the wall bowed into the zone: the
        // drain went across the curve's chord, which slants to the zone's edge leaving the wall, and its
        // grate stood 8 mm out of the zone. It goes across along that edge, as the zone's point on the
        // wall went onto the curve, and keeps its distance from it.
        {"zone in a corner of a slanted wall two rooms share, the wall bowed into it over the drain, its grate",
         {zoneCall({3050, 3400, 2100, 2450}, json{{"drainKind", "point"}, {"drainAt", {3137.5, 2187.5}}})},
         {{"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2500}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -350}}}},
         expectGrateInZone, CaseRoom::SharedWall, 1},
        // A wall split in two, one part bowed and straightened again: the room's wall along both parts
        // names one of them, so the curve's segments go onto the wall along their own plan wall, which
        // may name the other part; and what the bowed part pushed off without turning it comes back as
        // it stands.
        //
        // A zone in the middle of the right wall two rooms share, 970 … 1 530 mm up, the wall split at
        // 1 470 mm: the lower part runs along most of it and names the room's one right wall. The upper
        // part bowed 350 mm into the room pushes the zone 141 mm clear of the curve, which it then
        // touches with one corner only; straightened, it comes back against the wall, not turned with
        // the segment its corner touched (found by the property test, seed 2947217016).
        {"zone in the middle of a split shared wall, its upper part bowed into the room and straightened",
         {withRoom(zoneCall({2600, 2950, 970, 1530}, json{{"drainKind", "point"}, {"drainAt", {2687.5, 1390}}}), "r0")},
         {{"wall.setLength", {{"wall", "w1"}, {"segment", 0}, {"length", 2880}}},
          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 1470.4}}}},
          {"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2373}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         [zoneAt](const model::Room& room, const std::string& what) {
             zoneAt(casePolygon({2600, 2950, 970, 1530}), {2687.5, 1390})(room, what);
             expectZoneInRoom(room, what);
         },
         CaseRoom::SharedWallDownward},
        // The same zone, the part it stands on bowed: it turns with the segment of the curve at its
        // middle and stands off the upper part, which its corner touches, none of it on the curve;
        // straightened, the curve and the upper part one wall again, it turns back with that segment
        // and stands against the wall as it stood, the face it kept off being both parts' (seed
        // 2947217016 as it runs now).
        {"zone in the middle of a split shared wall, the part it stands on bowed into the room and straightened",
         {withRoom(zoneCall(geom::Polygon{{2600, 1530}, {2600, 970}, {2950, 970}, {2950, 1530}}, json{{"drainKind", "point"}, {"drainAt", {2687.5, 1390}}}), "r0")},
         {{"wall.setLength", {{"wall", "w1"}, {"segment", 0}, {"length", 2880}}},
          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 1470.3999999999999}}}},
          {"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2373}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAt(geom::Polygon{{2600, 1530}, {2600, 970}, {2950, 970}, {2950, 1530}}, {2687.5, 1390}),
         CaseRoom::SharedWallDownward},
        // The same on the second room's side of the shared wall, the first room's bottom plan wall
        // made shorter, which slants the shared wall, split just above the zone's top corner: bowed 350 mm,
        // the part above pushed the zone 58 mm off the wall into the room (found by the property test,
        // seed 4135486329).
        {"zone on a slanted shared wall split just above it, the part above bowed and straightened",
         {withRoom(zoneCall({3050, 3400, 1060, 1440}, json{{"drainKind", "point"}, {"drainAt", {3312.5, 1155}}}), "r1")},
         {slantShared,
          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {2839, 1493.75}}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             expectCaseBox(caseZone(room).polygon, {2827.98, 3233.62, 1053.07, 1483.6}, what);
         },
         CaseRoom::SharedWallDownward, 1},
        // A zone in the corner of the bottom wall and the right wall, the right wall split 500 mm up, the
        // room made narrower from the left and the lower part bowed 250 mm into the room, a half circle,
        // then straightened again: the zone, pushed off along the bottom wall and laid along the curve
        // while the wall is bowed, comes back to its corner with its own points only, instead of
        // keeping the curve's (found by the property test, seed 13; seeds 999 and 1618 with the part
        // bowed 350 mm).
        {"zone in a corner of a split wall, the part at the corner bowed into the room and straightened",
         {withRoom(zoneCall(geom::Polygon{{2950, 400}, {2600, 400}, {2600, 50}, {2950, 50}},
                            json{{"drainKind", "point"}, {"drainAt", {2862.5, 312.5}}}),
                   "r0")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 500}}}}, lengthCall(0, 2500),
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 250}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAt(geom::Polygon{{2950, 400}, {2600, 400}, {2600, 50}, {2950, 50}}, {2862.5, 312.5}),
         CaseRoom::SharedWallBottomLeftward},
        {"zone in a corner of a split wall, the part at the corner, shorter than the zone is deep, bowed and straightened",
         {withRoom(zoneCall(geom::Polygon{{2950, 400}, {2600, 400}, {2600, 50}, {2950, 50}},
                            json{{"drainKind", "point"}, {"drainAt", {2862.5, 312.5}}}),
                   "r0")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 706.25}}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAt(geom::Polygon{{2950, 400}, {2600, 400}, {2600, 50}, {2950, 50}}, {2862.5, 312.5}), CaseRoom::SharedWall},
        {"zone in a corner of a split wall, the room's walls moved, the part at the corner bowed and straightened",
         {withRoom(zoneCall(geom::Polygon{{2950, 750}, {2600, 750}, {2600, 50}, {2950, 50}},
                            json{{"drainKind", "point"}, {"drainAt", {2862.5, 575}}}),
                   "r0")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 500}}}},
          {"wall.moveSegment", {{"wall", "w0"}, {"segment", 0}, {"by", {0, -260}}}},
          {"room.setWallLength", {{"room", "r1"}, {"wall", 0}, {"length", 2511}}},
          {"wall.moveVertex", {{"wall", "w2"}, {"vertex", 1}, {"to", {-200, 2300}}, {"joined", true}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAt(geom::Polygon{{2950, 490}, {2600, 490}, {2600, -210}, {2950, -210}}, {2862.5, 315}), CaseRoom::SharedWall},
        // The room's right wall split in its middle, the part at the zone's corner bowed into it and
        // straightened: the room's wall along both parts, as long as each other, names the upper one
        // (seed 3980172827).
        {"zone in a corner of a wall split in its middle, the part at the corner bowed into it and straightened",
         {zoneCall({2600, 2950, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {2862.5, 312.5}}})},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 1250}}}},
          {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             expectCaseBox(caseZone(room).polygon, {2600, 2950, 50, 400}, what);
             EXPECT_EQ(caseZone(room).polygon.size(), 4u) << what << ": the zone's points";
             expectCasePoint(caseZone(room).drain.at, {2862.5, 312.5}, what + ", drain");
             EXPECT_EQ(caseZone(room).walls, (std::vector<int>{0, 1})) << what << ": the walls it keeps to";
         },
         CaseRoom::PlanClockwise},
        // The zone 10 mm below the split, the part above bowed into the room: the curve's face leaves
        // the wall's line 17 mm below the split, and the zone, whose corner at the room's corner stays,
        // was left as it stood, its corner 4 mm into the wall; its point there goes onto the curve
        // (found by the property test, seed 1618).
        {"zone in a corner of a split wall just below the split, the part above bowed into the room",
         {withRoom(zoneCall(geom::Polygon{{2950, 750}, {2600, 750}, {2600, 50}, {2950, 50}},
                            json{{"drainKind", "point"}, {"drainAt", {2862.5, 575}}}),
                   "r0")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 500}}}},
          {"wall.moveSegment", {{"wall", "w0"}, {"segment", 0}, {"by", {0, -260}}}},
          {"room.setWallLength", {{"room", "r1"}, {"wall", 0}, {"length", 2511}}},
          {"wall.moveVertex", {{"wall", "w2"}, {"vertex", 1}, {"to", {-200, 2300}}, {"joined", true}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 350}}}},
         expectZoneInRoom, CaseRoom::SharedWall},
        // The same on the slanted wall of a room beside another, the zone reaching 265 mm past the
        // split: bowed, the room's corner reshaped by rounding only, the corner was taken as opened and
        // the zone carried point by point, its corner past the split left 158 mm into the wall; now it
        // keeps to the curve by that corner, and straightened, the part at the corner and the curve one
        // wall again, it is back as it stood, not turned with the segment of the curve its corner
        // touched (found by the property test, seed 1618).
        {"zone in a corner of a split slanted wall past the split, the part above bowed into the room",
         {withRoom(zoneCall(kPastSplit, json{{"drainKind", "point"}, {"drainAt", {2932.479719133952, 586.1534927829379}}}),
                   "r0")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3060, 500}}}},
          {"wall.moveVertex", {{"wall", "w0"}, {"vertex", 0}, {"to", {-400, -400}}, {"joined", true}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 350}}}},
         expectZoneInRoom, CaseRoom::PlanSlantedBeside},
        {"zone in a corner of a split slanted wall past the split, the part above bowed into the room and straightened",
         {withRoom(zoneCall(kPastSplit, json{{"drainKind", "point"}, {"drainAt", {2932.479719133952, 586.1534927829379}}}),
                   "r0")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3060, 500}}}},
          {"wall.moveVertex", {{"wall", "w0"}, {"vertex", 0}, {"to", {-400, -400}}, {"joined", true}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAt(kPastSplitMoved, kPastSplitMovedDrain), CaseRoom::PlanSlantedBeside},
        // A zone 850 × 350 in the corner of the bottom wall and the right wall, the bottom wall split at
        // x 2 175 and the joint dragged to (2 070, 10), so that the zone stands wholly along the part
        // at the corner, out of line with the part on the left; then that part bowed 350 mm out of the
        // room (found by the property test, seed 90197). So deep a bow meets the left part's face
        // 40 mm on from the joint, at (2 109.71, 60.19), right of the zone's left edge: the zone went
        // with the corner 43 mm down and its point on the wall's face found no curve along its left
        // edge, and stood 44 mm into the wall below the left part. A bow that draws the face's far end
        // back along the wall beside takes the point onto that wall's face, as it does where the
        // parts are in line, and the curve is laid in from there; straightened, the zone is back.
        {"zone in a corner of a split wall wholly along the part at the corner, out of line, bowed deep out of the room",
         {zoneCall(geom::Polygon{{2950, 400}, {2100, 400}, {2100, 50}, {2950, 50}},
                   json{{"drainKind", "point"}, {"drainAt", {2737.5, 312.5}}})},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {2175, 0}}}},
          {"wall.moveVertex", {{"wall", "w0"}, {"vertex", 1}, {"joined", true}, {"to", {2070, 10}}}},
          {"wall.setArc", {{"wall", "after w0"}, {"segment", 0}, {"sagitta", -350}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             // The room's corner: where the right wall's face ends, the contour's point on it lying lowest.
             Vec2 corner{0, 1e9};
             for (const Vec2 q : room.contour)
                 if (std::abs(q.x - 2950) <= kCaseNear && q.y < corner.y) corner = q;
             const geom::Polygon& zone = caseZone(room).polygon;
             EXPECT_TRUE(std::any_of(zone.begin(), zone.end(), [corner](Vec2 p) { return geom::distance(p, corner) <= kCaseNear; }))
                 << what << ": the zone leaves the room's corner";
             // Its left edge reaches down to the left part's face.
             EXPECT_TRUE(std::any_of(zone.begin(), zone.end(), [&](Vec2 p) {
                 return std::abs(p.x - 2100) <= kCaseNear && p.y < 100 && caseOffOutline(room.contour, p) <= kCaseNear;
             })) << what << ": its left edge does not reach the wall";
         },
         CaseRoom::Plan},
        {"zone in a corner of a split wall wholly along the part at the corner, out of line, bowed deep out of the room and straightened",
         {zoneCall(geom::Polygon{{2950, 400}, {2100, 400}, {2100, 50}, {2950, 50}},
                   json{{"drainKind", "point"}, {"drainAt", {2737.5, 312.5}}})},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {2175, 0}}}},
          {"wall.moveVertex", {{"wall", "w0"}, {"vertex", 1}, {"joined", true}, {"to", {2070, 10}}}},
          {"wall.setArc", {{"wall", "after w0"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "after w0"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             // Back as it stood before the bow: 350 mm deep off the part's face, from (2 070.15, 60) to
             // (2 950, 50.54), its sides upright.
             EXPECT_EQ(caseZone(room).polygon.size(), 4u) << what << ": the zone's own corners only";
             zoneKeeps({{2950, 400.561}, {2100, 409.701}, {2100, 59.680}, {2950, 50.541}}, {2737.5, 315.341})(room, what);
         },
         CaseRoom::Plan},
        // A box against the wall two rooms share, the wall split 40 mm above the box's foot and the
        // part below bowed 350 mm into the box's room, then straightened (found by the property test,
        // seed 31337): bowed, the box went clear of the curve, 106 mm off the part above; straightened,
        // the curve's segments had no successor, for the room's one straight wall there is named after
        // the part above, and the box stayed 106 mm off the wall. It comes back against the wall, as
        // it stood before the bow, and the vanity on it goes along.
        {"box against both parts of a split shared wall, the shorter part bowed into it and straightened",
         {withRoom({"solid.add", {{"polygon", casePoints(casePolygon({3050, 3400, 1060, 1440}))}, {"height", 800}}}, "r1"),
          withRoom({"object.place", {{"asset", "vanity"}, {"x", 3365}, {"y", 1098}, {"z", 800}}}, "r1")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 1100}}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             expectCaseBox(room.solids.front().footprint, {3050, 3400, 1060, 1440}, what);
             ASSERT_EQ(room.objects.size(), 1u) << what;
             expectCasePoint({room.objects.front().pos[0], room.objects.front().pos[1]}, {3365, 1098}, what + ", the vanity");
         },
         CaseRoom::SharedWall, 1},
        // The same box, the wall split 90 mm above its foot and the part below bowed as far: the curve
        // pushes the box 152 mm off the part above, its foot then nearer to the curve than its side to
        // that part; straightened, it comes back against the wall unturned, not turned with the segment
        // of the curve its foot is nearest to.
        {"box against both parts of a split shared wall, the shorter part bowed far into it and straightened",
         {withRoom({"solid.add", {{"polygon", casePoints(casePolygon({3050, 3400, 1060, 1440}))}, {"height", 800}}}, "r1")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 1150}}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             expectCaseBox(room.solids.front().footprint, {3050, 3400, 1060, 1440}, what);
         },
         CaseRoom::SharedWall, 1},
        // The box and a zone across the wall from it, the wall split 240 mm above their foot and the
        // part below, the longer part of each, bowed 350 mm into the one or the other: straightened, each
        // went with the segment of the curve its foot was nearest to, turned with it and stood off the
        // wall. Each edge that runs along a part of the wall beside it, as the edge a thing went with
        // that part does, takes it back along that part, against the wall and unturned.
        {"box against both parts of a split shared wall, the longer part bowed into it and straightened",
         {withRoom({"solid.add", {{"polygon", casePoints(casePolygon({3050, 3400, 1060, 1440}))}, {"height", 800}}}, "r1")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 1300}}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             expectCaseBox(room.solids.front().footprint, {3050, 3400, 1060, 1440}, what);
         },
         CaseRoom::SharedWall, 1},
        {"zone against both parts of a split shared wall, the longer part bowed into it and straightened",
         {withRoom(zoneCall({2600, 2950, 1060, 1440}, json{{"drainKind", "point"}, {"drainAt", {2800, 1250}}}), "r0")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 1300}}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAt(casePolygon({2600, 2950, 1060, 1440}), {2800, 1250}), CaseRoom::SharedWall},
        // A vanity against the second room's bottom wall, that wall taken out of the plan (the room, no
        // longer closed, keeps its outline), a short wall drawn beside the lower part of the split wall
        // the rooms share and that part bowed into the second room (found by the property test, seed 5):
        // the bow closes a lens between the two, which the room takes for its outline. The vanity stood
        // against a wall the plan no longer has, so it stands where it stood, against no wall.
        {"vanity at a wall taken out of the plan, its room then rebuilt by a bow",
         {withRoom({"object.place", {{"asset", "vanity"}, {"wall", 0}, {"along", 312}}}, "r1")},
         {{"wall.remove", {{"wall", "w3"}}},
          {"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 593.75}}}},
          {"wall.remove", {{"wall", "v0"}}},
          {"wall.add", {{"points", {{3000, 593.75}, {3000, 83.75}}}, {"thickness", 100}}},
          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", -205}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.objects.size(), 1u) << what;
             const model::Object& o = room.objects.front();
             EXPECT_EQ(o.wall, -1) << what << ": it hangs on a wall";
             expectCasePoint({o.pos[0], o.pos[1]}, {5638, 62}, what);
             EXPECT_NEAR(o.rot, 180, kCaseNear) << what << ": its turn";
         },
         CaseRoom::PlanClockwiseBeside, 1},
        // A box stacked on a box in the room's corner, the corner slanted by a joined vertex moved, two
        // lengths typed and an undo between (found by the property test, seed 271828): typing the top
        // wall's length moves the left wall along it, which turns the bottom wall 0.0075 degrees, and
        // the box under, keeping its distance from both walls of the corner, changes its shape by
        // 0.05 mm; the box on it goes whole with the corner it keeps its place to, so it is 0.05 mm
        // nearer to the far corner. It stays on the box, its shape as placed.
        {"box stacked on a box in a slanted corner, lengths typed round an undo",
         {{"solid.add", {{"room", "r"}, {"polygon", {{569.9999999999999, 50}, {569.9999999999999, 480}, {50, 480}, {50, 50}}}, {"height", 800}}},
          {"solid.add", {{"room", "r"}, {"elevation", 800}, {"height", 300},
                         {"polygon", {{517.9999999999999, 93}, {517.9999999999999, 437}, {101.99999999999997, 437}, {101.99999999999997, 93}}}}}},
         {lengthCall(0, 2500), {"wall.moveVertex", {{"wall", "w0"}, {"vertex", 0}, {"joined", true}, {"to", {-185, -50}}}},
          lengthCall(0, 2282), {"undo", {}}, lengthCall(3, 2055), lengthCall(2, 2484)},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 2u) << what;
             const geom::Polygon& under = room.solids[0].footprint;
             const geom::Polygon& stacked = room.solids[1].footprint;
             ASSERT_EQ(stacked.size(), 4u) << what;
             for (std::size_t k = 0; k < 4; ++k) {
                 EXPECT_NEAR(geom::distance(stacked[k], stacked[(k + 1) % 4]), k % 2 == 0 ? 344 : 416, kCaseNear) << what;
                 EXPECT_TRUE(geom::contains(under, stacked[k])) << what << ": off the box under it";
             }
             EXPECT_NEAR(geom::distance(stacked[0], stacked[2]), std::hypot(344, 416), kCaseNear) << what;
         },
         CaseRoom::Plan},
        // A box from wall to wall along the bottom wall of the clockwise plan room with its right wall
        // leaning, a box stacked on it, the bottom wall split 600 mm from its right end, the room's wall
        // 0 typed 2 616 and the split's joint then dragged to (2200, -200) (found by the property test,
        // seed 90036, once the zone along a split shared wall bowed and straightened held). The
        // lower box goes with both parts of the bent wall, the joint lent to it as a fifth corner, its
        // far side along the left part, turned 6 degrees down. The upper box is bound to the lower
        // box's right front corner (mapped from index 3 to 4), whose longer side now runs only to the
        // lent joint, along the right part, turned 14 degrees up; turned with that side it swung its
        // left end out through the left part of the wall, 560 mm past it. It keeps its place in the
        // frame of the lower box's part under it instead, the left one, which it stands along most: as
        // far from that part's face as before, 35 mm, and 3.02 mm along it from the lower box's corner
        // at the left wall, turned as the part. Its right front corner then stands over the right part,
        // 125 mm past its face: bent so, the lower box holds no box of that size whole (turned and set
        // at its best, one corner stays 39 mm off), and the box keeps its shape.
        {"box stacked on a box from wall to wall along the bottom wall, the bottom wall split, typed, its joint dragged",
         boxStackedOnWallToWallBox(), splitJointDragged(),
         [](const model::Room& room, const std::string& what) {
             const auto [lower, upper] = stackedBoxes(room);
             ASSERT_TRUE(lower && upper) << what;
             ASSERT_EQ(room.contour.size(), 5u) << what;
             ASSERT_EQ(upper->footprint.size(), 4u) << what;
             // Wall 4 is the left part of the bottom wall, from the left wall to the joint.
             expectDepthsFrom(room, upper->footprint, {{4, {315, 315, 35, 35}}}, what);
             const model::WallFrame left = caseWall(room, 4);
             EXPECT_NEAR(std::abs(left.position(upper->footprint[2]) - left.position(room.contour[4])), 3.02283, kCaseNear)
                 << what << ": its place along the left part, from the left wall";
             EXPECT_NEAR(geom::distance(upper->footprint[0], upper->footprint[1]), 2358.11304, kCaseNear) << what << ": its shape";
             for (const Vec2& q : {upper->footprint[0], upper->footprint[1], upper->footprint[2]})
                 EXPECT_TRUE(geom::contains(lower->footprint, q))
                     << what << ": the corner (" << q.x << ", " << q.y << ") of the upper box is off the lower one";
         },
         CaseRoom::PlanClockwiseSlanted},
        // The same, the joint then dragged back into line: the lower box's side runs straight again,
        // and the upper box, kept to the part it stood along, comes back where it stood.
        {"box stacked on a box from wall to wall along the bottom wall, the bottom wall split, typed, its joint dragged and back",
         boxStackedOnWallToWallBox(), splitJointDragged(true),
         [](const model::Room& room, const std::string& what) {
             const auto [lower, upper] = stackedBoxes(room);
             ASSERT_TRUE(lower && upper) << what;
             ASSERT_EQ(upper->footprint.size(), 4u) << what;
             const geom::Polygon placed{{2700.77717, 365.0}, {342.66413, 365.0}, {342.66413, 85.0}, {2667.17717, 85.0}};
             for (std::size_t k = 0; k < 4; ++k) expectCasePoint(upper->footprint[k], placed[k], what + ": a corner of the upper box");
         },
         CaseRoom::PlanClockwiseSlanted},
        // A box 350 deep from wall to wall along the top wall, drawn rightward, and a box 2 320 × 280
        // stacked on it, as the property test placed them (seed 90193): the lower box's corner at the
        // right wall and the top wall a hair short of x 2 950, which binds the upper box to that corner.
        // The right wall justified left, which takes its face 50 mm out, and the room's wall 0 typed
        // 2 620 take both boxes with it, the upper one to 60 … 2 380; the top wall split at x 534 and
        // its part over the boxes bowed 350 mm out of the room lends the lower box the curve's end at
        // the split as a corner, and the upper box turns with the lower box's side along the bowed part,
        // which it stands along most. Straightened, that side runs straight through the joint again, as
        // long as the whole top side: the upper box keeps to the part it stood along most while it was
        // bowed, measured as far as the part ran before the edit, and comes back where it stood before
        // the bow.
        {"box stacked on a box from wall to wall along the top wall drawn rightward, the top wall split, its part over the boxes bowed and straightened",
         {{"solid.add", {{"room", "r"}, {"height", 800}, {"name", "короб"},
                         {"polygon", {{50.0, 2100.0}, {2950.0, 2100.0}, {2949.9999999999995, 2450.0}, {50.0, 2450.0}}}}},
          {"solid.add", {{"room", "r"}, {"elevation", 800.0}, {"height", 300}, {"name", "на коробе"},
                         {"polygon", {{340.0, 2135.0}, {2660.0, 2135.0}, {2660.0, 2415.0}, {340.0, 2415.0}}}}}},
         {{"wall.edit", {{"wall", "w1"}, {"justify", "left"}}},
          lengthCall(0, 2620),
          {"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {534.0, 2500.0}}}},
          {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", 0}}}},
         upperBoxAt({60, 2380, 2135, 2415}), CaseRoom::PlanTopRightward},
        // A zone 350 deep from the left wall to the right wall leaning 300 mm, along the top wall, its
        // drain a quarter of the way in from the left wall and from its far side (found by the property
        // test, seed 90193, once the box stacked above held; with the top wall drawn rightward, and so
        // with it drawn leftward): the right wall justified left, which takes its face 50 mm out, the
        // room's wall 3 typed 2 000, the top wall split at x 660 and its right part bowed 300 mm out of
        // the room, which lays the zone along the chord from the left part's end to where the curve's
        // face meets the leaning wall's, 1.94 mm below the top wall's face. That end is within touching
        // distance of the left part's line run on past the part, but the zone stands along the left
        // part itself for 621 mm only, against the chord's 2 621: straightened, its corner on the
        // leaning wall keeps its depth from the chord, 350 mm, and comes back where it stood before the
        // bow.
        {"zone from wall to wall along the top wall at a leaning wall, the top wall split, its part at the leaning wall bowed and straightened",
         {zoneCall(geom::Polygon{{50.0, 2100.0}, {3201.6413, 2100.0}, {3243.6413, 2450.0}, {50.0, 2450.0}},
                   json{{"drainKind", "point"}, {"drainAt", {840.535325, 2187.5}}})},
         {{"wall.edit", {{"wall", "w1"}, {"justify", "left"}}},
          lengthCall(3, 2000),
          {"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {660.0, 2500.0}}}},
          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", -300}}},
          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAt({{50, 2100}, {3242.857115, 2100}, {3292.8571, 2450}, {50, 2450}}, {840.535325, 2187.5}),
         CaseRoom::PlanSlanted},
        // A zone in the corner of the bottom wall and the wall two rooms share, that wall drawn from its
        // top, the second room's bottom wall moved 400 mm down, which slants the first room's bottom
        // wall, the shared wall split and its upper part taken out, the two rooms made one, and the top
        // wall typed longer, which turns the bottom wall a little (found by the property test, seed
        // 31337): the lower part, at the corner, is still there, though the room's face along both
        // parts was named after the upper one, so the zone stands in its corner, against both walls.
        {"zone in a corner of a split wall whose other part is taken out, the corner then opened a little",
         {withRoom(zoneCall(geom::Polygon{{2950, 400}, {2600, 400}, {2600, 50}, {2950, 50}},
                            json{{"drainKind", "point"}, {"drainAt", {2862.5, 312.5}}}),
                   "r0")},
         {{"wall.moveSegment", {{"wall", "v0"}, {"segment", 0}, {"by", {0, -400}}}},
          {"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2803}}},
          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 1044.9454}}}},
          {"wall.remove", {{"wall", "w1"}}},
          {"room.setWallLength", {{"room", "r0"}, {"wall", 2}, {"length", 5500}}}},
         [](const model::Room& room, const std::string& what) {
             const geom::Polygon& zone = caseZone(room).polygon;
             int against = 0;
             for (int w = 0; w < static_cast<int>(room.contour.size()); ++w) {
                 int on = 0;
                 for (const Vec2& q : zone) on += std::abs(caseWall(room, w).depth(q)) <= kCaseNear ? 1 : 0;
                 against += on >= 2 ? 1 : 0;
             }
             EXPECT_EQ(against, 2) << what << ": the walls the zone stands against";
             expectZoneInRoom(room, what);
         },
         CaseRoom::SharedWallDownward},
        // Found by the property test (seed 4135486329): a zone in the corner of the bottom wall and the
        // slanted one, its side along the slant. That wall justified to the face the room sees, the
        // room's corner moves past the bottom wall's end onto the face of the next room's bottom wall,
        // in line: the room's bottom wall runs along both plan walls, 6 mm of it along the other's at
        // the corner. The slanted plan wall made shorter turns the bottom wall and takes that sliver out
        // of the room; the zone, along the bottom wall's own part most, was taken for one in no corner
        // and went with that part as one piece, 96 mm off the slanted wall. It stays in the corner,
        // which opens: every point as far from both walls as before.
        {"zone in the corner of a slanted wall justified to its face, that wall typed shorter",
         {zoneCall(geom::Polygon{{2997.3421272164505, 397.5068934704227}, {2647.3421272164505, 397.5068934704227},
                                 {2605.6413, 50.0}, {2955.6413, 50.0}},
                   json{{"drainKind", "point"}, {"drainAt", {2899.4169204123377, 310.63017010281703}}})},
         {{"wall.edit", {{"wall", "w2"}, {"justify", "right"}}},
          {"wall.setLength", {{"wall", "w2"}, {"segment", 0}, {"length", 2117.717426496}}}},
         [zoneAt](const model::Room& room, const std::string& what) {
             zoneAt({{3096.553229, 804.610594}, {2740.990082, 758.251062}, {2698.267854, 402.232568}, {3053.831, 448.5921}},
                    {2996.981885, 704.016088})(room, what);
             expectZoneInRoom(room, what);
         },
         CaseRoom::PlanClockwiseSlantedBeside},
        // A vanity on the bottom wall of the first of two rooms beside a slanted wall drawn from its
        // top, the slanted wall split 500 mm below its top and the upper part justified to its left
        // face: the parts' bodies touch along only half a wall's thickness, the plan finds one region
        // for both rooms and the second room takes it, the first left as it was. The first room's
        // slanted plan wall made 400 mm shorter, which lifts the lower part's foot and tilts the bottom
        // wall, then the lower part bowed into the first room, which closes the rooms apart again
        // (found by the property test, seed 13): the second room, whose outline held
        // each of the two regions whole, went on with the larger, the first room's, and the first room
        // took the second's, its vanity left at the old place, far out of its room and off any wall.
        // The first room, as alike to its region again as it was, takes it back; the second its own.
        {"vanity in a room a justified part of a split wall made one with the room beside, the other part bowed",
         {withRoom({"object.place", {{"asset", "vanity"}, {"wall", 0}, {"along", 312.0}}}, "r0")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3480, 2000}}}},
          {"wall.edit", {{"wall", "w1"}, {"justify", "left"}}},
          {"wall.setLength", {{"wall", "after w1"}, {"segment", 0}, {"length", 1656.64127577}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", -350}}}},
         {}, CaseRoom::SharedSlanted, 0,
         [](const std::vector<model::Room>& rooms, const std::string& what) {
             ASSERT_EQ(rooms.size(), 2u) << what;
             const CaseBox first = caseBoxOf(rooms[0].contour), second = caseBoxOf(rooms[1].contour);
             EXPECT_NEAR(first.x0, 50, kCaseNear) << what << ": the first room keeps to the left";
             EXPECT_NEAR(second.x1, 5950, kCaseNear) << what << ": the second room keeps to the right";
             ASSERT_EQ(rooms[0].objects.size(), 1u) << what;
             const model::Object& vanity = rooms[0].objects.front();
             EXPECT_TRUE(geom::contains(rooms[0].contour, {vanity.pos[0], vanity.pos[1]})) << what << ": the vanity in its room";
             EXPECT_EQ(vanity.wall, 0) << what << ": the wall the vanity stands against";
             expectCasePoint({vanity.pos[0], vanity.pos[1]}, {2603.36, 389.954}, what + ", the vanity");
         }},
        // A point drain in a corner of a slanted wall two rooms share, the wall bowed into the zone, its
        // grate kept in the zone (a row above): it stands in the zone's corner, within a grate's reach
        // of the bottom edge and of the curve's three chords, and the slopes took every chord for a side
        // and refused the zone as «решётка трапа прижата к трём сторонам зоны». The chords of one curve
        // are one side to the grate, so it is pressed against two, as in a corner of straight walls.
        {"zone in a corner of a slanted wall two rooms share, the wall bowed into it over the drain, its slopes",
         {zoneCall({3050, 3400, 2100, 2450}, json{{"drainKind", "point"}, {"drainAt", {3137.5, 2187.5}}})},
         {{"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2500}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -350}}}},
         expectSlopesLaid, CaseRoom::SharedWall, 1},
        // A vanity against the top wall near its left end, the room narrowed, a column set against the
        // top wall at x 1990 … 2200, the top wall moved down onto the column's face and its right end
        // then raised 10 mm by a joined vertex moved (found by the property test, seed 424): the column
        // now stands 9 mm into the room and parts the top wall into a 4 mm piece right of it and the
        // long piece left of it, while its own face lies on the top wall's old line. The vanity keeps
        // its back to the long piece, turned with it, 12 mm off it.
        {"vanity against a top wall a column then parts, the wall turned off the column's face",
         {{"object.place", {{"asset", "vanity"}, {"wall", 0}, {"along", 2588}}},
          {"object.place", {{"asset", "vanity"}, {"wall", 2}, {"along", 332}}}},
         {lengthCall(0, 2500), lengthCall(0, 2100),
          {"column.add", {{"polygon", {{2200, 2500}, {1990, 2500}, {1990, 2290}, {2200, 2290}}}}},
          {"wall.moveSegment", {{"wall", "w1"}, {"segment", 0}, {"by", {0, -160}}}},
          {"wall.moveVertex", {{"wall", "w2"}, {"vertex", 0}, {"joined", true}, {"to", {2255, 2350}}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.objects.size(), 2u) << what;
             const model::Object& o = room.objects[1];
             ASSERT_GE(o.wall, 0) << what << ": it stands against no wall";
             ASSERT_LT(static_cast<std::size_t>(o.wall), room.wallSources.size()) << what;
             EXPECT_EQ(room.wallSources[static_cast<std::size_t>(o.wall)].wall, "w1") << what << ": its wall";
             const model::WallFrame wall = caseWall(room, o.wall);
             EXPECT_GT(wall.length, 1900) << what << ": not the top wall's part left of the column";
             EXPECT_NEAR(wall.depth({o.pos[0], o.pos[1]}), 12, kCaseNear) << what << ": off its wall";
             EXPECT_NEAR(wall.position({o.pos[0], o.pos[1]}), 332, 1) << what << ": along its wall";
         },
         CaseRoom::PlanClockwiseTopLeftward},
        // A box from the left wall 870 mm along the bottom wall, that wall split at x 1185, the room
        // narrowed, the left part typed shorter, the right part moved 260 mm out, which slants the left
        // part down to it, and the right wall typed longer, which moves the right part further out
        // (found by the property test, seed 60606): the box lies along the slanted part from the
        // corner with the left wall almost to the corner with the right part, which it reaches with a
        // point. It stands in the corner with the left wall, which the edit opens: it keeps its
        // distances from the left wall and from the slanted part.
        {"box along a slanted part of a split wall from corner to corner, the corner opened",
         {{"solid.add", {{"room", "r"}, {"height", 800}, {"polygon", {{920, 50}, {920, 400}, {50, 400}, {50, 50}}}}}},
         {{"wall.split", {{"wall", "w3"}, {"segment", 0}, {"at", {1185, 0}}}}, lengthCall(0, 2500),
          {"wall.setLength", {{"wall", "w3"}, {"segment", 0}, {"length", 915}}},
          {"wall.moveSegment", {{"wall", "after w3"}, {"segment", 0}, {"by", {0, -260}}}},
          {"wall.setLength", {{"wall", "w2"}, {"segment", 0}, {"length", 2806}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             const geom::Polygon& box = room.solids.front().footprint;
             ASSERT_EQ(box.size(), 4u) << what;
             for (const Vec2& q : box)
                 EXPECT_TRUE(std::abs(q.x - 50) <= kCaseNear || std::abs(q.x - 920) <= kCaseNear)
                     << what << ": (" << q.x << ", " << q.y << ") off its place from the left wall";
         },
         CaseRoom::PlanClockwiseBottomRightward},
        // A window near the origin of the bottom wall of the first of two rooms beside a slanted wall, a
        // column set into the bottom wall's far corner, the wall typed shorter and undone, the slanted
        // wall removed so the rooms make one, whose bottom wall runs along both rooms' bottom walls and
        // names the second's, then that wall typed longer (found by the property test, seed 1234567):
        // the first room's bottom plan wall slides 60 mm along its line, the left wall's foot with it,
        // and the column the long face runs into goes with them, so that face, from the room's right
        // corner to the column, reads the length typed and no sliver of the plan wall's face opens
        // between the column and the left wall. The window stays where it stood on that face.
        {"window on a bottom wall the rooms beside a removed slanted wall share, that wall typed longer past a column",
         {{"opening.add", {{"wall", 0}, {"x", 50}, {"w", 350}, {"h", 600}, {"y", 900}, {"kind", "window"}}}},
         {{"column.add", {{"polygon", {{0, 0}, {0, 300}, {300, 300}, {300, 0}}}}},
          lengthCall(0, 2256), {"undo", json::object()},
          {"wall.remove", {{"wall", "w2"}}}, lengthCall(0, 5710)},
         [openingAlong](const model::Room& room, const std::string& what) {
             openingAlong({2905.6413, 50}, {2555.6413, 50})(room, what);
             ASSERT_EQ(room.openings.size(), 1u) << what;
             EXPECT_NEAR(caseWall(room, room.openings.front().wall).length, 5710, kCaseNear)
                 << what << ": the typed face";
             for (int w = 0; w < static_cast<int>(room.contour.size()); ++w)
                 EXPECT_GT(caseWall(room, w).length, 100) << what << ": a sliver, wall " << w + 1;
         },
         CaseRoom::PlanClockwiseSlantedBeside},
        // A box in the corner of the bottom wall and the wall two rooms share, as deep along that wall
        // as both its parts: the wall split 519 mm up, nearly halfway along the box, and the part above
        // bowed 350 mm into it, then straightened (found by the property test, seed 31). The box stands a
        // little more along the part above than along the one at the corner, so it was taken as in no
        // corner and went with the segment of the curve at its middle: turned 36°, it ended 267 mm out
        // of the room through the lower part, and straightened it stayed there. Its corner stays, with
        // neither wall turned there, so it stays where it stands, bowed and straightened.
        {"box in a corner along both parts of a split shared wall, the part above bowed into it and straightened",
         {withRoom({"solid.add", {{"polygon", casePoints(casePolygon({2600, 2950, 50, 990}))}, {"height", 800}}}, "r0")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 518.75}}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             expectCaseBox(room.solids.front().footprint, {2600, 2950, 50, 990}, what);
         },
         CaseRoom::SharedWallDownward},
        // The same box in the same corner of a room whose wall beyond the corner slants 300 mm out,
        // a parallelogram along it, 960 mm deep (found by the property test, seed 31): it stood 270 mm
        // off its corner, out of the room, for the lower part's direction came back from the edit
        // turned by the rounding of the contour's points (6e-6°), and the corner counted as turned.
        {"box in a corner along both parts of a split slanted wall, the part above bowed into it and straightened",
         {withRoom({"solid.add", {{"polygon", casePoints(geom::Polygon{{3070.0207117936934, 1003.1617649474451}, {2720.0207117936934, 1003.1617649474451}, {2605.6413, 50.0}, {2955.6413, 50.0}})}, {"height", 800}}}, "r0")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3062.25, 518.75}}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             expectCasePoint(room.solids.front().footprint[0], {3070.0207117936934, 1003.1617649474451}, what);
             expectCasePoint(room.solids.front().footprint[2], {2605.6413, 50.0}, what);
         },
         CaseRoom::PlanSlantedBeside},
        // A zone 350 mm wide in the top corner of the second room at the wall two rooms share, a
        // linear drain 175 mm long across it; the shared wall bowed 350 mm into the zone (found by the
        // property test, seeds 1618 and 8675309): the zone goes with its corner along the top wall to
        // the curve's end, keeping its width, and its corner at the bottom slides along its edge onto
        // the curve, where at the drain's height the zone is 147 mm across, too narrow for the grate
        // anywhere across it. The drain keeps its place, across the zone at its height and as long.
        // A plan edit is not refused for what it leaves the room with, so the user must be told that
        // this zone's grate now reaches out of it; a drain out of its zone untold is a fault.
        {"zone in a corner of a shared wall bowed into it as deep as the zone, a linear drain across it",
         {withRoom(zoneCall(casePolygon({3050, 3400, 1810, 2450}), json{{"drainKind", "linear"}, {"drainA", {3093.75, 1970}}, {"drainB", {3268.75, 1970}}}), "r1")},
         {{"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 350}}}},
         {}, CaseRoom::SharedWallDownward, 1, {},
         [](const model::Room& room, const std::vector<std::string>& told, const std::string& what) {
             expectZoneWithinRoom(room, what);
             const model::ShowerZone& zone = caseZone(room);
             // The curve's end on the top wall's face: the room's corner on it nearest the shared wall.
             Vec2 end{1e300, 0};
             for (const Vec2& c : room.contour)
                 if (std::abs(c.y - 2450) <= kCaseNear && c.x < end.x) end = c;
             expectCaseBox(zone.polygon, {end.x, end.x + 350, 1810, 2450}, what);
             // Against the top wall and the curve with every point but its corner off both.
             for (const Vec2& q : zone.polygon)
                 if (geom::distance(q, {end.x + 350, 1810}) > kCaseNear) {
                     EXPECT_LE(caseOffOutline(room.contour, q), kCaseNear)
                         << what << ": (" << q.x << ", " << q.y << ") leaves the walls";
                 }
             const model::ShowerDrain& d = zone.drain;
             EXPECT_NEAR(geom::distance(d.a, d.b), 175, kCaseNear) << what << ": the drain's length";
             EXPECT_NEAR(d.a.y, 1970, kCaseNear) << what << ": the drain's start off its height";
             EXPECT_NEAR(d.b.y, 1970, kCaseNear) << what << ": the drain's end off its height";
             EXPECT_TRUE(geom::contains(zone.polygon, (d.a + d.b) * 0.5)) << what << ": the drain no longer lies across the zone";
             const auto inZone = [&zone](Vec2 q) { return geom::contains(zone.polygon, q) || caseOffOutline(zone.polygon, q) <= kCaseNear; };
             std::string all;
             for (const std::string& m : told) all += "\n  " + m;
             EXPECT_TRUE((inZone(d.a) && inZone(d.b)) || wall_carry_runs::toldDrainOut(told, "душ", d.kind))
                 << what << ": the drain is out of its zone and the user is not told; told:" << all;
         }},
        // A box 10 mm off the right wall whose far side meets the installation's front, a vanity set on
        // the box's top 35 mm in front of that face, the right wall typed shorter, which takes the top
        // wall and the installation 250 mm down (found by the property test, seed 16180): the vanity
        // was bound to the installation's face, which it stood in front of, and went down with it off
        // the box. It stands on the box's top, so it stays on the box, which no wall carries.
        {"vanity on a box's top in front of an installation's face, the installation's wall moved",
         {{"solid.add", {{"room", "r"}, {"height", 800}, {"name", "короб"},
                         {"polygon", casePoints(casePolygon({870, 1690, 1600, 1950}))}}},
          {"object.place", {{"asset", "vanity"}, {"x", 952}, {"y", 1915}, {"z", 800}}}},
         {lengthCall(1, 1950)},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.objects.size(), 1u) << what;
             const model::Object& o = room.objects.front();
             expectCasePoint({o.pos[0], o.pos[1]}, {952, 1915}, what);
             EXPECT_NEAR(o.pos[2], 800, kCaseNear) << what << ": its height";
             for (const model::Solid& s : room.solids)
                 if (s.name == "короб") {
                     EXPECT_EQ(o.hostSolid, s.id) << what << ": the block it stands on";
                 }
         },
         CaseRoom::BathCombined},
        // A vanity in the corner of the first room's bottom wall and the wall two rooms share, the
        // shared wall split 2 000 mm up and its lower part, at the vanity's corner, removed, so the
        // rooms make one and the bottom wall runs on into the second room's (found by the property
        // test, seed 2029): the room's right wall went on as the face of the part above, so the vanity
        // kept its corner, which the rooms' joining took away, and its page put it in the corner at the
        // joined room's far wall. The walls carrying the bottom wall and the right one on at the corner
        // no longer meet there: the vanity stands against the bottom wall only, where it stood.
        {"vanity in a corner of a split shared wall, the part at the corner removed",
         {withRoom(vanityAlong(0, 262), "r0")},
         {{"room.setWallLength", {{"room", "r1"}, {"wall", 0}, {"length", 2500}}},
          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 2000}}}},
          {"wall.setThickness", {{"wall", "w2"}, {"thickness", 50}}},
          {"wall.remove", {{"wall", "after w1"}}}},
         vanityAfterRemoval({2688, 62}, 0, -1), CaseRoom::SharedWallDownward},
        // The same in the clockwise room beside another, the shared wall w2 drawn upward and split
        // 500 mm up, its lower part, at the vanity's corner, removed after the room was typed narrower
        // and wider again and two of its walls made thinner (found by the property test, seed 90270):
        // the rooms make one, whose bottom wall runs on to the second room's right wall, and the room's
        // right face goes on as the face of the part above. The vanity stands in no corner any more and
        // stays where it stood, against the bottom wall, whose origin is now the joined room's far
        // corner.
        {"vanity in a corner of a split shared wall drawn upward, the part at the corner removed",
         {withRoom(vanityAlong(0, 262), "r0")},
         {{"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2880}}},
          {"wall.setThickness", {{"wall", "w0"}, {"thickness", 50}}},
          {"wall.setThickness", {{"wall", "v1"}, {"thickness", 90}}},
          {"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2905}}},
          {"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 500}}}},
          {"wall.remove", {{"wall", "w2"}}}},
         [](const model::Room& room, const std::string& what) {
             EXPECT_NEAR(caseBoxOf(room.contour).x1, 5955, kCaseNear) << what << ": the room takes the other's region";
             ASSERT_EQ(room.objects.size(), 1u) << what;
             const model::Object& o = room.objects.front();
             expectCasePoint({o.pos[0], o.pos[1]}, {2688, 62}, what);
             EXPECT_NEAR(o.rot, 180, kCaseNear) << what << ": its turn";
             ASSERT_EQ(o.wall, 0) << what << ": the wall it stands against";
             EXPECT_NEAR(caseWall(room, 0).depth({o.pos[0], o.pos[1]}), 12, kCaseNear) << what << ": off the bottom wall";
             EXPECT_EQ(o.wallCorner, -1) << what << ": the corner it stands in";
         },
         CaseRoom::PlanClockwiseBeside},
        // A room the plan no longer closes, its left wall removed, is kept as it was: the bottom wall
        // split at x 2 400 and its part at the corner removed after leave the vanity in the corner of
        // the left wall and the bottom one, where it stood.
        {"vanity in a corner of a room the plan no longer closes, the part of a split wall at the corner removed",
         {vanityAlong(3, 262)},
         {{"wall.remove", {{"wall", "w0"}}},
          {"wall.split", {{"wall", "w3"}, {"segment", 0}, {"at", {2400, 0}}}},
          {"wall.moveSegment", {{"wall", "w1"}, {"segment", 0}, {"by", {0, -400}}}},
          {"wall.remove", {{"wall", "after w3"}}}},
         [](const model::Room& room, const std::string& what) {
             expectCaseBox(geom::ccw(room.contour), {50, 2950, 50, 2450}, what + ", the room as it was");
             ASSERT_EQ(room.objects.size(), 1u) << what;
             const model::Object& o = room.objects.front();
             expectCasePoint({o.pos[0], o.pos[1]}, {62, 312}, what);
             EXPECT_EQ(o.wall, 3) << what << ": the wall it stands against";
             EXPECT_EQ(o.wallCorner, 0) << what << ": the corner it stands in";
         },
         CaseRoom::PlanClockwise},
        // The second room's top wall typed 400 mm shorter, its end at the wall the rooms share, where
        // the first room's top wall meets it too (found by the property test, seed 20270102, once it
        // read back every typed length): moving that end alone leaned the shared wall, and the wall
        // read 2 507 mm. The shared wall shifts whole, upright; the first room grows by what the second
        // gives, and the zone in its corner at the shared wall goes with the corner.
        {"zone in the corner at a shared wall, the room beside typed narrower at the top",
         {withRoom(zoneCall(casePolygon({2600, 2950, 50, 400}), json{{"drainKind", "point"}, {"drainAt", {2862.5, 312.5}}}), "r0")},
         {{"room.setWallLength", {{"room", "r1"}, {"wall", 2}, {"length", 2500}}}},
         zoneBox({3000, 3350, 50, 400}), CaseRoom::SharedWall, 0,
         [](const std::vector<model::Room>& rooms, const std::string& what) {
             ASSERT_EQ(rooms.size(), 2u) << what;
             expectCaseBox(rooms[0].contour, {50, 3350, 50, 2450}, what + ", the first room");
             expectCaseBox(rooms[1].contour, {3450, 5950, 50, 2450}, what + ", the second room");
         }},
        // The second room's top wall v2 moved 160 mm up (found by the property test, seed 90168), the
        // joint it shares with the wall the rooms share going with it, where the upper part of the
        // first room's bowed top wall, split, made 107.5 (or 147.5) thick and bowed 175 mm again, meets
        // them too: that part's face pokes 1.15 (or 21.3) mm past the shared wall's face into the
        // second room, and the joint's cleanup cuts the second room's corner by a sliver that wide. The zone in that corner stands where the lines of the shared wall and of v2
        // meet, against both, not at the sliver's end, off the shared wall along all its edge there.
        {"zone in the second room's corner at a shared wall, its top wall moved up with the joint of a thick bowed part",
         {withRoom(zoneCall(casePolygon({3050, 3400, 2100, 2450}), json{{"drainKind", "point"}, {"drainAt", {3137.5, 2187.5}}}), "r1")},
         thickBowedPartJointEdits(107.5),
         zoneAsPlaced({3050, 3400, 2260, 2610}, {3137.5, 2347.5}), CaseRoom::PlanClockwiseBowedTopLeftwardBeside, 1},
        {"zone in the second room's corner at a shared wall, its top wall moved up with the joint of a thicker bowed part",
         {withRoom(zoneCall(casePolygon({3050, 3400, 2100, 2450}), json{{"drainKind", "point"}, {"drainAt", {3137.5, 2187.5}}}), "r1")},
         thickBowedPartJointEdits(147.5),
         zoneAsPlaced({3050, 3400, 2260, 2610}, {3137.5, 2347.5}), CaseRoom::PlanClockwiseBowedTopLeftwardBeside, 1},
        // The left wall drawn as two walls in line, split halfway, and typed 400 mm shorter (found by
        // the property test, seed 303): the room wall runs along both parts and names the upper one,
        // whose end at the split is the end that moves, so the lower part was carried up whole and the
        // bottom wall leaned from its foot; the wall read 2 007 mm. The bottom wall shifts whole, with
        // the zone in its corner.
        {"zone in the corner of a wall drawn in two parts in line, the wall typed shorter",
         {zoneCall(casePolygon({50, 400, 50, 400}), json{{"drainKind", "point"}, {"drainAt", {137.5, 137.5}}})},
         {{"wall.split", {{"wall", "w3"}, {"segment", 0}, {"at", {0, 1250}}}}, lengthCall(3, 2000)},
         [zoneBox](const model::Room& room, const std::string& what) {
             zoneBox({50, 400, 450, 800})(room, what);
             expectCaseBox(room.contour, {50, 2950, 450, 2450}, what + ", the room");
         },
         CaseRoom::Plan},
        // The plan room with its right wall leaning and its left wall drawn up from its foot, a short
        // wall drawn on from the left wall's top out of the room, a column in the bottom left corner,
        // the top wall typed 3 680 on the plan, which leans the left wall, then the room's left wall
        // typed 2 395 (found by the property test, seed 90078). The top wall shifts whole up the left
        // wall; the short wall's end at the joint goes along and its far end stays, so it leans into
        // the room and its face cuts the corner, which then moves up by less than the shift: the wall,
        // from the column to that face, read 2 387.70 and nothing was told. The shift is corrected by
        // what the wall reads, so the wall reads as typed.
        {"left wall with a short wall drawn on from its top, the wall typed longer past a column",
         {},
         {{"wall.add", {{"points", {{0, 2500}, {-250, 2700}}}, {"thickness", 100}}},
          {"column.add", {{"polygon", {{0, 0}, {300, 0}, {300, 300}, {0, 300}}}}},
          {"wall.setLength", {{"wall", "w2"}, {"segment", 0}, {"length", 3680}}}, lengthCall(3, 2395)},
         [](const model::Room& room, const std::string& what) {
             // The left wall's face: 50 mm into the room from the plan wall's line through (0, 0)
             // and (-380, 2500), which the typed length keeps.
             const Vec2 across = Vec2{2500, 380} * (1.0 / std::hypot(2500.0, 380.0));
             const auto onFace = [across](Vec2 q) { return std::abs(geom::dot(q, across) - 50) <= kCaseNear; };
             int found = 0;
             for (std::size_t k = 0; k < room.contour.size(); ++k) {
                 const Vec2 a = room.contour[k], b = room.contour[(k + 1) % room.contour.size()];
                 if (!onFace(a) || !onFace(b)) continue;
                 ++found;
                 EXPECT_NEAR(geom::distance(a, b), 2395, kCaseNear) << what << ": the left wall reads";
             }
             EXPECT_EQ(found, 1) << what << ": one wall along the left wall's face";
         },
         CaseRoom::PlanSlantedLeftUpward},
        // The room beside a leaning shared wall split 500 mm up, a short wall drawn on from the joint
        // down into the shared wall toward the bottom wall, and its face in the room beside typed 608
        // (found by the property test, seed 90127). The short wall's end is free, so the typed length
        // lengthens it; at 446.6 mm the room's wall along it reaches the bottom wall's face, which
        // ends it from there on, and the wall read 446.6 with nothing told. No length of the short
        // wall gives 608: the edit is refused, saying the wall runs into another wall, and the plan
        // stays as it was.
        {"short wall drawn on from the joint of a split shared wall, typed longer than the room beside lets it run",
         {},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3060, 500}}}},
          {"wall.add", {{"points", {{3060, 500}, {3054.00119964012, 200.059982005998}}}, {"thickness", 100}}},
          withRoom(lengthCall(4, 608), "r1")},
         {}, CaseRoom::PlanClockwiseSlantedTopLeftwardBeside, 1, {}, {},
         "слишком длинная стена: она упирается в другую стену"},
        // The wall two rooms share removed: the plan's walls no longer bound the room beside, which is
        // kept as it was, and its bottom wall typed 110 mm longer lengthened the plan wall under it, now
        // one face with the first room's bottom wall, and leaned the first room's left wall instead; the
        // wall read 6 007.8. The edit is refused with what the plan tells of that room, and the plan
        // stays as it was.
        {"room beside a removed shared wall, its bottom wall typed longer",
         {},
         {{"wall.remove", {{"wall", "w1"}}}, withRoom(lengthCall(0, 3010), "r1")},
         {}, CaseRoom::SharedWall, 1, {}, {},
         "Помещение «Помещение 2» больше не ограничено стенами плана"},
        // The wall two rooms share typed shorter, where the first room's bowed top wall and the second
        // room's top wall meet it (found by the property test, seeds 101, 303 and 2308305011): that end
        // moved alone, the bow took a new radius on its new chord and the wall read 9 mm long. The bow
        // shifts whole along the shared wall, keeping its shape, so the wall reads as typed; the zone
        // on the bottom wall stays.
        {"zone on the bottom wall, the shared wall under a bowed top wall typed shorter",
         {withRoom(zoneCall(casePolygon({1000, 1350, 50, 400}), json{{"drainKind", "point"}, {"drainAt", {1087.5, 137.5}}}), "r0")},
         {{"room.setWallLength", {{"room", "r0"}, {"wall", 1}, {"length", 2000}}}},
         [zoneBox](const model::Room& room, const std::string& what) {
             zoneBox({1000, 1350, 50, 400})(room, what);
             EXPECT_NEAR(geom::distance(room.contour[1], room.contour[2]), 2000, kCaseNear) << what << ": the wall typed";
         },
         CaseRoom::TwoPlanRooms},
        // A zone from the left wall to the right one along the bottom wall, the wall split 600 mm from
        // the left and that part moved 400 mm out of the room, so that the longer part slants down to
        // it (found by the property test, seed 18): the zone keeps its depth against the longer part,
        // which it stands along most, but its corner on the left wall goes with the moved part, and the
        // joint of the parts is lent to it. Kept to the longer part's line, that corner stood on the
        // left wall 91 mm beyond the moved part, out of the room. Moved on, the zone follows both parts
        // again; moved back in line, the zone and its drain are as they stood.
        {"zone from wall to wall along a split wall, its shorter part moved out of the room",
         {zoneCall({50, 2950, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {2225, 312.5}}})},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {600, 0}}}},
          {"wall.moveSegment", {{"wall", "w0"}, {"segment", 0}, {"by", {0, -400}}}}},
         alongBothParts, CaseRoom::Plan},
        {"zone from wall to wall along a split wall, its shorter part moved out, the right wall moved in",
         {zoneCall({50, 2950, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {2225, 312.5}}})},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {600, 0}}}},
          {"wall.moveSegment", {{"wall", "w0"}, {"segment", 0}, {"by", {0, -400}}}}, moveWallCall("w1", -400)},
         alongBothParts, CaseRoom::Plan},
        {"zone from wall to wall along a split wall, its shorter part moved out of the room and back",
         {zoneCall({50, 2950, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {2225, 312.5}}})},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {600, 0}}}},
          {"wall.moveSegment", {{"wall", "w0"}, {"segment", 0}, {"by", {0, -400}}}},
          {"wall.moveSegment", {{"wall", "w0"}, {"segment", 0}, {"by", {0, 400}}}}},
         [](const model::Room& room, const std::string& what) {
             expectCaseBox(caseZone(room).polygon, {50, 2950, 50, 400}, what);
             expectCasePoint(caseZone(room).drain.at, {2225, 312.5}, what + ", drain");
         },
         CaseRoom::Plan},
        // A WC seated on an installation in the middle of the right wall, the wall split across the
        // installation, the room made narrower, the lower part moved 390 mm out and the top wall typed
        // longer (found by the property test, seed 22): the WC keeps hanging 12 mm in front of the
        // middle of the installation's face.
        {"WC on an installation across a split of its wall, the lower part moved out",
         {{"solid.addOnWall", {{"room", "r"}, {"wall", 1}, {"x", 900}, {"w", 600}, {"depth", 200}, {"h", 1200},
                               {"kind", "installation"}, {"name", "инсталляция"}}},
          seatWc},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 1437.5}}}}, lengthCall(0, 2500),
          moveWallCall("w2", 390), lengthCall(3, 2960)},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             ASSERT_EQ(room.objects.size(), 1u) << what;
             const model::Solid& host = room.solids.front();
             const model::Object& wc = room.objects.front();
             EXPECT_EQ(wc.hostSolid, host.id) << what << ": the WC hangs on the installation";
             // The side of the installation the WC hangs at: the one whose middle is nearest to it.
             const geom::Polygon f = geom::ccw(host.footprint);
             ASSERT_EQ(f.size(), 4u) << what;
             std::size_t face = 0;
             const auto middle = [&f](std::size_t k) { return (f[k] + f[(k + 1) % 4]) * 0.5; };
             for (std::size_t k = 1; k < 4; ++k)
                 if (geom::distance(middle(k), {wc.pos[0], wc.pos[1]}) < geom::distance(middle(face), {wc.pos[0], wc.pos[1]}))
                     face = k;
             const Vec2 a = f[face], b = f[(face + 1) % 4];
             EXPECT_NEAR(geom::distance(a, b), 600, kCaseNear) << what << ": the installation keeps its width";
             EXPECT_NEAR(geom::distance(b, f[(face + 2) % 4]), 200, kCaseNear) << what << ": the installation keeps its depth";
             const Vec2 t = (b - a) * (1.0 / geom::distance(a, b));
             expectCasePoint({wc.pos[0], wc.pos[1]}, middle(face) + Vec2{t.y, -t.x} * 12.0, what + ", the WC's back");
         },
         CaseRoom::PlanClockwise},
        // A zone from the bottom wall to the top one along the right wall, split at y 1 231, the top
        // wall's face moved up to its axis and the part above the split bowed 350 mm out of the room
        // (found by the property test, seed 33): bowed out, the curve's face meets the top wall's 54 mm
        // inside the old face, so the line between the curve's ends leans out towards the bottom. The
        // zone kept its depth from that line, and its corner on the lower part, which stays, went with
        // it past the lower part's face, 53 mm out of the room. That corner stays with the lower part,
        // the one at the top goes to the curve's end.
        {"zone from wall to wall along a split wall, the part at the top bowed out of the room",
         {zoneCall({2600, 2950, 50, 2450}, json{{"drainKind", "point"}, {"drainAt", {2687.5, 1850}}})},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 1231.25}}}},
          {"wall.edit", {{"wall", "w1"}, {"justify", "right"}}},
          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", 350}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             const geom::Polygon& zone = caseZone(room).polygon;
             EXPECT_TRUE(std::any_of(zone.begin(), zone.end(), [](Vec2 q) { return geom::distance(q, {2950, 50}) <= kCaseNear; }))
                 << what << ": its corner on the lower part moved";
         },
         CaseRoom::PlanClockwise},
        // The same along a wall split at y 725, the part above bowed 190 mm out, with a box from wall to
        // wall, and straightened again (found by the property test, seed 33, once the zone held): the
        // box's corner on the lower part went with the leaning chord to (2951.9, 50), 1.9 mm behind the
        // lower part's face, and straightened stayed there, against no wall. It stays on that face.
        {"box from wall to wall along a split wall, the part at the top bowed out of the room and straightened, its corner on the other part",
         {{"solid.add", {{"room", "r"}, {"height", 800}, {"polygon", casePoints(casePolygon({2600, 2950, 50, 2450}))}}}},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 725}}}},
          {"wall.edit", {{"wall", "w1"}, {"justify", "right"}}},
          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", 190}}},
          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             const geom::Polygon& box = room.solids.front().footprint;
             for (const Vec2 corner : {Vec2{2950, 50}, Vec2{2950, 2500}})
                 EXPECT_TRUE(std::any_of(box.begin(), box.end(), [corner](Vec2 q) { return geom::distance(q, corner) <= kCaseNear; }))
                     << what << ": no corner at (" << corner.x << ", " << corner.y << ")";
         },
         CaseRoom::PlanClockwise},
        // A zone from wall to wall along the wall two rooms share, in the second room, the wall split at
        // y 1 906 and the part at the top bowed 295 mm into the zone, then straightened (found by the
        // property test, seed 8). Straightened, the zone's far corner on the bottom wall went with the
        // curve, not with the lower part it stands beside: the line of one segment of the curve, run on
        // past the curve, passes 56 mm from that corner, so that segment was taken for the nearest wall,
        // and the corner kept its 892 mm from the curve's chord, which leans, and went to (3942.6, 50).
        // A segment of a curve is that far from a point as the curve's chord is.
        {"zone from wall to wall along a split shared wall, the part at the top bowed into it and straightened, its corner on the bottom wall",
         {withRoom(zoneCall({3050, 3400, 50, 2450}, json{{"drainKind", "point"}, {"drainAt", {3312.5, 650}}}), "r1")},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 1906.25}}}},
          {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", -295}}},
          {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             const geom::Polygon& zone = caseZone(room).polygon;
             for (const Vec2 corner : {Vec2{3050, 50}, Vec2{3400, 50}})
                 EXPECT_TRUE(std::any_of(zone.begin(), zone.end(), [corner](Vec2 q) { return geom::distance(q, corner) <= kCaseNear; }))
                     << what << ": no corner at (" << corner.x << ", " << corner.y << ")";
         },
         CaseRoom::PlanClockwiseBeside, 1},
        // The zone from wall to wall along the right wall split at y 1 231, the top wall's face moved
        // up to its axis, the part above the split bowed 350 mm out of the room and straightened again
        // (found by the property test, seed 33). Bowed, the zone's corner at the top goes to the curve's
        // end (2895.8, 2500), 54 mm inside the old face, so the curve's chord leans out past the lower
        // part's face below the joint: the zone's corner off the wall at the bottom kept its depth from
        // that chord and went to (2652.5, 50), and straightened it kept its 297.5 mm from the lower
        // part, the nearer of the two walls the zone then touched at a point each. Bowed, that corner
        // now keeps its 350 mm from the lower part it stands along, as its corner on that part keeps
        // to its face, and straightened the zone is as placed.
        {"zone from wall to wall along a split wall, the part at the top bowed out of the room and straightened",
         {zoneCall({2600, 2950, 50, 2450}, json{{"drainKind", "point"}, {"drainAt", {2687.5, 1850}}})},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 1231.25}}}},
          {"wall.edit", {{"wall", "w1"}, {"justify", "right"}}},
          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) { expectCaseCorners(caseZone(room).polygon, {2600, 2950, 50, 2500}, what); },
         CaseRoom::PlanClockwise},
        // The same with a box, the wall split at y 725 and bowed 190 mm: its corner off the wall at the
        // bottom went with the leaning chord to (2601.9, 50) and straightened stayed 1.9 mm off.
        {"box from wall to wall along a split wall, the part at the top bowed out of the room and straightened",
         {{"solid.add", {{"room", "r"}, {"height", 800}, {"polygon", casePoints(casePolygon({2600, 2950, 50, 2450}))}}}},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 725}}}},
          {"wall.edit", {{"wall", "w1"}, {"justify", "right"}}},
          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", 190}}},
          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             expectCaseCorners(room.solids.front().footprint, {2600, 2950, 50, 2500}, what);
         },
         CaseRoom::PlanClockwise},
        // A zone from the shared wall to the right wall along the second room's bottom wall, the shared
        // wall bowed 315 mm into it (straightened, the straightening undone), the bottom wall's far end
        // moved, the shared wall thinned to 90 mm and split at y 1 850, above the zone (found by the
        // property test, seed 10). The lower part of the split curve is laid out with corners of its
        // own, one of which, (3636.282, 1111.015), falls 0.01 mm from the zone's corner where its edge
        // leaves the curve, (3636.284, 1111.024): the zone keeps its corner and takes no point of the
        // curve so near it, so it has no edge a user could not see.
        {"zone from wall to wall along the second room's bottom wall, the shared wall thinned and split above it",
         {withRoom(zoneCall(geom::Polygon{{5950, 1120}, {3320.2198, 1120}, {3063.4198, 50}, {5950, 50}},
                            json{{"drainKind", "point"}, {"drainAt", {5276.50495, 852.5}}}),
                   "r1")},
         {{"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", -315}}},
          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", 0}}},
          {"undo", json::object()},
          {"wall.moveVertex", {{"wall", "v0"}, {"vertex", 0}, {"joined", true}, {"to", {5800, -40}}}},
          {"wall.setThickness", {{"wall", "w2"}, {"thickness", 90}}},
          {"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3444, 1850}}}}},
         [](const model::Room& room, const std::string& what) {
             const geom::Polygon& zone = caseZone(room).polygon;
             EXPECT_TRUE(geom::signedArea(zone) > 0) << what;
             for (std::size_t k = 0; k < zone.size(); ++k)
                 EXPECT_GT(geom::distance(zone[k], zone[(k + 1) % zone.size()]), 0.05)
                     << what << ": the zone has two points at (" << zone[k].x << ", " << zone[k].y << ")";
         },
         CaseRoom::SharedSlantedClockwise, 1},
        // A zone from the left wall to the right one along the bottom wall, the wall split 600 mm from
        // the left and its longer part moved 400 mm out of the room: the shorter part now slants
        // steeply from the left wall at y 27 down to the joint at (615, −350). The zone's corner on the
        // left wall goes with the shorter part; its corner above it, kept 350 mm off the longer part,
        // would stand below it and turn the zone's left side back, so the zone kept to the longer part
        // alone and stood 313 mm out of the room at the left wall, across the shorter part. Every point
        // of it goes with the part it stands across from: the zone keeps its 350 mm from the shorter
        // part at the left wall and from the longer part at the right one, the joint lent to it, and
        // its drain keeps its place to the corner on the nearer wall.
        {"zone from wall to wall along a split wall, its longer part moved out of the room",
         {zoneCall({50, 2950, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {2225, 312.5}}})},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {600, 0}}}},
          {"wall.moveSegment", {{"wall", "after w0"}, {"segment", 0}, {"by", {0, -400}}}}},
         [alongBothParts, drainAt](const model::Room& room, const std::string& what) {
             alongBothParts(room, what);
             expectDeepFromEachPart(room, caseZone(room).polygon, 350, what);
             drainAt({2225, -87.5})(room, what);
         },
         CaseRoom::Plan},
        // The same moved back in line: the zone's corner above the left wall's foot, 350 mm off the
        // shorter part and 797 mm off the longer part's line, went with the longer part, as every point
        // off the part beside it did, and the zone came back 797 mm deep at the left wall. Where no edge
        // of the zone off its wall runs along the longer part, as here, where each point went with the
        // part it stands across from, a point nearer the shorter part goes with that part; a zone whose
        // far side runs along the longer part keeps its depth from it.
        {"zone from wall to wall along a split wall, its longer part moved out of the room and back",
         {zoneCall({50, 2950, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {2225, 312.5}}})},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {600, 0}}}},
          {"wall.moveSegment", {{"wall", "after w0"}, {"segment", 0}, {"by", {0, -400}}}},
          {"wall.moveSegment", {{"wall", "after w0"}, {"segment", 0}, {"by", {0, 400}}}}},
         zoneAsPlaced({50, 2950, 50, 400}, {2225, 312.5}), CaseRoom::Plan},
        // Found by the property test (seed 646701406): a zone 510 along the right wall in its corner
        // with the cut, each side along one wall. The bottom wall typed 3 100 closes the corner to 11
        // degrees, too sharp for a point's distances from both walls to fix it: the zone goes with the
        // right wall it stands along longer, its side at the cut leaving the cut. Typed 3 160 the
        // corner opens to 18 degrees and the zone goes on with the right wall as one piece; keeping
        // each point's distance from the cut it only touches at the corner would pull its corner on
        // the right wall 180 mm along the wall, the zone 330 wide there.
        {"zone in a cut corner, the bottom wall typed so that the corner closes past the sharpest and opens again",
         {zoneCall(geom::Polygon{{3252.5126265847084, 2247.4873734152916}, {3252.5126265847084, 1737.4873734152916},
                                 {3500, 1490}, {3500, 2000}},
                   json{{"drainKind", "point"}, {"drainAt", {3314.3844699385313, 2058.1155300614687}}})},
         {lengthCall(0, 3100), lengthCall(0, 3160)},
         zoneAt(geom::Polygon{{2912.5126265847084, 2247.4873734152916}, {2912.5126265847084, 1737.4873734152916},
                              {3160, 1490}, {3160, 2000}},
                {2974.3844699385313, 2058.1155300614687}),
         CaseRoom::BevelTwo},
        // The same with a box 350 along the left wall and the cut at its top (seed 3797054612): the
        // right cut typed 1 043 turns the left cut and closes the corner to 17 degrees, and the box
        // turns with the left cut about the corner; the top wall typed 2 510 shifts the left cut 10 mm
        // and leans the left wall, opening the corner just past the sharpest. Its edge off the left
        // wall still runs where that wall ran as the box was placed: each point goes by its distances
        // from both walls as placed, as it would had the corner been typed so sharp at once, on both
        // walls again, 818 mm along each. (The zone above, whose point on the cut its distances as
        // placed would take past the cut's end, goes on whole with the right wall.)
        {"box in a cut corner, the cut turned so that the corner closes past the sharpest and opens again",
         {{"solid.add", {{"room", "r"}, {"height", 800},
                         {"polygon", casePoints(geom::Polygon{{0, 1650}, {247.48737341529161, 1897.4873734152916},
                                                              {247.48737341529161, 2247.4873734152916}, {0, 2000}})}}}},
         {lengthCall(0, 3420), lengthCall(2, 1043), lengthCall(3, 2510)},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             expectDepthsFrom(room, room.solids.front().footprint, {{5, {0, 247.487, 247.487, 0}}, {4, {247.487, 247.487, 0, 0}}},
                              what);
         },
         CaseRoom::BevelTwo},
        // A zone from the bottom wall to the top one along the wall two rooms share, in the second
        // room, its drain 600 mm up; the shared wall split 500 mm up and the part at the bottom bowed
        // 250 mm into the zone (found by the property test, seed 2029). The zone's corner at the bottom
        // goes with the curve's end along the bottom wall, to (3222.5, 50), and the zone follows the
        // curve up to the joint of the parts, (3050, 545.8), and the straight part above it. Its edge
        // along the wall seen without the curve, from the top corner to the curve's end, leans: the
        // drain kept its distance from that line and went 130 mm across, and the share across the
        // curve, the straight part taken for part of it, took it on to (3722.7, 670.1), out of the zone.
        // Straightened, the zone's far corner at the bottom kept its 167.6 mm from the curve's chord,
        // the nearer line, and went to (3217.7, 50). The drain, beside the straight part, keeps to it,
        // and every corner off the wall keeps its depth from the straight part's line, the line the
        // whole wall stood on, since the zone stands along that part further than the curve reaches.
        {"zone from wall to wall along a split shared wall, the part at its corner bowed into it",
         {withRoom(zoneCall({3050, 3400, 50, 2450}, json{{"drainKind", "point"}, {"drainAt", {3312.5, 650}}}), "r1")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 500}}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -250}}}},
         zoneKeeps({{3400, 50}, {3400, 2450}, {3050, 2450}}, {3312.5, 650}),
         CaseRoom::SharedWall, 1},
        {"zone from wall to wall along a split shared wall, the part at its corner bowed into it and straightened",
         {withRoom(zoneCall({3050, 3400, 50, 2450}, json{{"drainKind", "point"}, {"drainAt", {3312.5, 650}}}), "r1")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 500}}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -250}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAsPlaced({3050, 3400, 50, 2450}, {3312.5, 650}),
         CaseRoom::SharedWall, 1},
        // The same zone along the shared wall split at y 1 906, its part at the top bowed 295 mm into
        // the zone (found by the property test, seed 8): the zone's corner at the top goes with the
        // curve's end to (3241.8, 2450), its far corner there stays, 350 mm off the lower part's line.
        // The drain, 1 200 mm below the joint, was shared out across the curve measured from the
        // zone's own edge along the wall, which leans from the curve's end to (3050, 50), and went
        // 65 mm across; straightened, the far corner at the top kept its 150 mm from the curve's chord,
        // the nearer line, and went to (3200.4, 2450). Both keep to the straight lower part.
        {"zone from wall to wall along a split shared wall, the part at the top bowed into it",
         {withRoom(zoneCall({3050, 3400, 50, 2450}, json{{"drainKind", "point"}, {"drainAt", {3312.5, 650}}}), "r1")},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 1906.25}}}},
          {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", -295}}}},
         zoneKeeps({{3050, 50}, {3400, 50}, {3400, 2450}}, {3312.5, 650}),
         CaseRoom::PlanClockwiseBeside, 1},
        {"zone from wall to wall along a split shared wall, the part at the top bowed into it and straightened",
         {withRoom(zoneCall({3050, 3400, 50, 2450}, json{{"drainKind", "point"}, {"drainAt", {3312.5, 650}}}), "r1")},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 1906.25}}}},
          {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", -295}}},
          {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAsPlaced({3050, 3400, 50, 2450}, {3312.5, 650}),
         CaseRoom::PlanClockwiseBeside, 1},
        // A zone in the top corner of the left wall, reaching 14 mm past where the wall is split, the
        // bottom corner dragged out twice (found by the property test, seed 7): the first drag bends the
        // lower part a little off the upper one's line, the second bends it further and moves their
        // joint 2 mm down. The zone went with that joint, taken for a corner it stood in, and left the
        // top wall by 2 mm, though the room's corner it stands in stayed where it was. Parts of a wall
        // met nearly in line make no corner.
        {"zone in the corner at a split wall, the part below it bent twice",
         {zoneCall({50, 400, 1930, 2450}, json{{"drainKind", "point"}, {"drainAt", {137.5, 2060}}})},
         {{"wall.split", {{"wall", "w3"}, {"segment", 0}, {"at", {0, 1943.75}}}},
          {"wall.moveVertex", {{"wall", "w0"}, {"vertex", 0}, {"joined", true}, {"to", {-60, -200}}}},
          {"wall.moveVertex", {{"wall", "w0"}, {"vertex", 0}, {"joined", true}, {"to", {-260, -400}}}}},
         zoneAsPlaced({50, 400, 1930, 2450}, {137.5, 2060}), CaseRoom::Plan},
        // A zone in the middle of the second room's bottom wall, the wall split 3.3 mm right of the
        // zone, the far part's end dragged to (5 840, 60), which turns that part 3° up and brings the
        // joint's corner to 1.95 mm from the zone, then the near part typed 400 mm shorter (found by
        // the property test, seed 90144). The drag took the far part on among the zone's walls, as
        // touching it there, so the joint was a corner the zone stood in, and the typed length took the
        // zone 400 mm along with the joint. The zone was put against the near part only; an edit that
        // moves the parts out of line binds it to none it did not stand against, so it keeps its place
        // along the near part, whose end at the leaning wall stays. The near part now ends under the
        // zone and the far part's face runs 21 mm into it, which the edit tells, as it tells of any
        // zone a wall is shortened past.
        {"zone in a wall's middle beside the joint a split and a drag of the far part leave, the near part typed shorter",
         {withRoom(zoneCall(geom::Polygon{{4721.7099, 400}, {4291.7099, 400}, {4291.7099, 50}, {4721.7099, 50}},
                            json{{"drainKind", "point"}, {"drainAt", {4614.2099, 312.5}}}),
                   "r1")},
         {{"wall.split", {{"wall", "v0"}, {"segment", 0}, {"at", {4725, 0}}}},
          {"wall.moveVertex", {{"wall", "after v0"}, {"vertex", 1}, {"joined", true}, {"to", {5840, 60}}}},
          {"wall.setLength", {{"wall", "v0"}, {"segment", 0}, {"length", 1325}}}},
         zoneAsPlaced({4291.7099, 4721.7099, 50, 400}, {4614.2099, 312.5}), CaseRoom::SharedSlantedUpward, 1, {},
         [](const model::Room&, const std::vector<std::string>& told, const std::string& what) {
             EXPECT_TRUE(std::any_of(told.begin(), told.end(), [](const std::string& t) { return t.find("«душ»") != std::string::npos; }))
                 << what << ": the user is not told of the zone the far part's face runs into";
         }},
        // A zone 450 × 350 in the middle of the top wall, the room's left wall typed 400 mm shorter,
        // the top wall split right at the zone's left edge, the left wall made 50 thick, the right
        // wall typed 100 mm shorter, which lowers the right part and leans the left one down to the
        // joint, then the left wall's top dragged to (-200, 1 900), which leans the left part the other
        // way (found by the property test, seed 90216). The zone stands along the right part only: it
        // reaches the left part at the joint, no length along it. Bound to what it stands along, it
        // stays where the right part, which the drag leaves in place, holds it; bound to the left part
        // too, it stood in the joint as in a corner, and the drag took it 3.65 mm along with the joint
        // as the left part's turn moved it.
        {"zone in a wall's middle, its edge where the wall was split, the parts leaned one way then the other",
         {zoneCall({1275, 1725, 2100, 2450}, json{{"drainKind", "point"}, {"drainAt", {1387.5, 2187.5}}})},
         {lengthCall(3, 2000),
          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {1275, 2100}}}},
          {"wall.setThickness", {{"wall", "w0"}, {"thickness", 50}}},
          lengthCall(1, 1900),
          {"wall.moveVertex", {{"wall", "w0"}, {"vertex", 1}, {"joined", true}, {"to", {-200, 1900}}}}},
         zoneAsPlaced({1275, 1725, 1600, 1950}, {1387.5, 1687.5}), CaseRoom::PlanClockwiseRightUpward},
        // A zone in the top corner of the second room at the wall the rooms share, which leans 300 mm,
        // reaching below where that wall is split, its lower part justified right, wholly on the first
        // room's side of its line (found by the property test, seed 1112131): the zone stands mostly
        // along the lower part, whose face in the second room moves 50 mm towards the first, and went
        // with it as one piece, square to the leaning wall, 6 mm into the top wall. It goes with that
        // part along the top wall, into the corner where that part's face meets the top wall's. The
        // two rooms stay two: the parts' square ends on one slanting line left a sliver between them
        // that joined the rooms round the lower part.
        {"zone in the corner at a leaning split shared wall, mostly along its lower part justified otherwise",
         {withRoom(zoneCall(geom::Polygon{{3229.9792882063066, 1496.8382350525549}, {3579.9792882063066, 1496.8382350525549},
                                          {3694.3587, 2450}, {3344.3587, 2450}},
                            json{{"drainKind", "point"}, {"drainAt", {3346.07414115473, 1735.128676289416}}}),
                   "r1")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3237.75, 1981.25}}}},
          {"wall.edit", {{"wall", "w1"}, {"justify", "right"}}}},
         [](const model::Room& room, const std::string& what) {
             // Along the top wall by as far as a face moved 50 mm square to the leaning wall meets it.
             const Vec2 shift{-50 * std::hypot(300.0, 2500.0) / 2500, 0};
             const geom::Polygon placed{{3229.9792882063066, 1496.8382350525549}, {3579.9792882063066, 1496.8382350525549},
                                        {3694.3587, 2450}, {3344.3587, 2450}};
             const model::ShowerZone& zone = caseZone(room);
             ASSERT_EQ(zone.polygon.size(), placed.size()) << what;
             for (std::size_t k = 0; k < placed.size(); ++k) expectCasePoint(zone.polygon[k], placed[k] + shift, what);
             expectCasePoint(zone.drain.at, Vec2{3346.07414115473, 1735.128676289416} + shift, what + ": the drain");
         },
         CaseRoom::PlanSlantedBeside, 1,
         [](const std::vector<model::Room>& rooms, const std::string& what) {
             ASSERT_EQ(rooms.size(), 2u) << what;
             EXPECT_FALSE(geom::contains(rooms[1].contour, {1000, 1000})) << what << ": the second room reaches into the first";
             EXPECT_TRUE(geom::contains(rooms[0].contour, {1000, 1000})) << what << ": the first room";
         }},
        // The wall two rooms share split halfway, the second room's bottom wall typed 400 mm shorter
        // (found by the property test, seed 2308305011, once it read back every typed length): its
        // end, where the shared wall's lower part and the first room's bottom wall meet, moved alone
        // and leaned the lower part; the wall read 2 013 mm. The shared wall shifts whole, both parts
        // upright, and the zone in the first room's corner at it goes with the corner.
        {"zone in the corner at a shared wall drawn in two parts, the room beside typed narrower",
         {withRoom(zoneCall(casePolygon({2600, 2950, 50, 400}), json{{"drainKind", "point"}, {"drainAt", {2862.5, 137.5}}}), "r0")},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 1250}}}},
          {"room.setWallLength", {{"room", "r1"}, {"wall", 0}, {"length", 2500}}}},
         [](const model::Room& room, const std::string& what) {
             expectCaseBox(caseZone(room).polygon, {3000, 3350, 50, 400}, what);
         },
         CaseRoom::PlanClockwiseBeside, 0,
         [](const std::vector<model::Room>& rooms, const std::string& what) {
             ASSERT_EQ(rooms.size(), 2u) << what;
             expectCaseBox(rooms[0].contour, {50, 3350, 50, 2450}, what + ", the first room");
             expectCaseBox(rooms[1].contour, {3450, 5950, 50, 2450}, what + ", the second room");
         }},
        // The same with the shared wall leaning, split at y 2 000, and a zone against it near its foot
        // (found by the property test, seed 303, once the shared wall shifted whole): the room wall
        // along both parts, carried part by part, took the zone onto each part's new line square to
        // it, so that it slid 47 mm up along the wall. Both parts move by one step, as a wall moved
        // whole: the zone goes by that step, its side on the wall's face at the heights it stood.
        {"zone against a leaning shared wall drawn in two parts, the room typed narrower",
         {withRoom(zoneCall({{2655.7924947769493, 488.85156261121955}, {2614.0916675604985, 141.3446691407971},
                             {2961.5985610309212, 99.64384192434636}, {3003.299388247372, 447.15073539476884}},
                            json{{"drainKind", "point"}, {"drainAt", {2732.2440113404423, 391.54963243950124}}}),
                   "r0")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3240, 2000}}}},
          {"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2500}}}},
         [](const model::Room& room, const std::string& what) {
             const geom::Polygon& zone = caseZone(room).polygon;
             ASSERT_EQ(zone.size(), 4u) << what;
             // The face of the shared wall: the room's wall between its two corners furthest right.
             geom::Polygon corners = room.contour;
             std::sort(corners.begin(), corners.end(), [](Vec2 a, Vec2 b) { return a.x > b.x; });
             const Vec2 a = corners[0], along = (corners[1] - a) * (1.0 / geom::distance(corners[1], a));
             for (const auto& [k, y] : {std::pair{2, 99.64384192434636}, std::pair{3, 447.15073539476884}}) {
                 EXPECT_NEAR(geom::cross(along, zone[k] - a), 0, kCaseNear) << what << ": corner " << k << " on the face";
                 EXPECT_NEAR(zone[k].y, y, kCaseNear) << what << ": corner " << k << " at its height";
             }
             EXPECT_NEAR(geom::distance(zone[0], zone[2]), 350 * std::sqrt(2.0), kCaseNear) << what << ": the zone keeps its shape";
         },
         CaseRoom::PlanSlantedBeside},
        // A column set twice over in the top left corner, the top wall, which runs into it, typed 300 mm
        // longer (found by the property test, seed 101, when it read back every typed length): the
        // column the room wall names went with the wall's moved end, the other stayed, and the room
        // wall still ran into it: it kept its length. Every column with that face goes along.
        {"a column set twice over in the corner, the wall running into it typed longer",
         {zoneCall(casePolygon({2550, 2900, 60, 410}), json{{"drainKind", "point"}, {"drainAt", {2812.5, 322.5}}})},
         {{"column.add", {{"polygon", {{0, 2500}, {0, 2200}, {300, 2200}, {300, 2500}}}}},
          {"column.add", {{"polygon", {{0, 2500}, {0, 2200}, {300, 2200}, {300, 2500}}}}}, lengthCall(2, 2950)},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.contour.size(), 6u) << what;
             expectCasePoint(room.contour[2], {2950, 2450}, what + ", the wall's corner that stays");
             expectCasePoint(room.contour[3], {0, 2450}, what + ", its corner at the column");
             expectCaseBox(caseZone(room).polygon, {2550, 2900, 60, 410}, what + ", the zone");
         },
         CaseRoom::Plan},
        // The same with a column 300 mm square set into one 350 mm square there (found by the property
        // test, seed 101, once the column set twice over went along): the larger, whose face the
        // room wall runs into, went with the moved end and bared the smaller, which the wall then ran
        // into, 10 mm short. The room sees the two as one column: both go along.
        {"a column set into a larger one in the corner, the wall running into them typed longer",
         {zoneCall(casePolygon({2550, 2900, 60, 410}), json{{"drainKind", "point"}, {"drainAt", {2812.5, 322.5}}})},
         {{"column.add", {{"polygon", {{0, 2500}, {0, 2200}, {300, 2200}, {300, 2500}}}}},
          {"column.add", {{"polygon", {{0, 2500}, {0, 2150}, {350, 2150}, {350, 2500}}}}}, lengthCall(2, 2910)},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.contour.size(), 6u) << what;
             expectCasePoint(room.contour[2], {2950, 2450}, what + ", the wall's corner that stays");
             expectCasePoint(room.contour[3], {40, 2450}, what + ", its corner at the columns");
             expectCaseBox(caseZone(room).polygon, {2550, 2900, 60, 410}, what + ", the zone");
         },
         CaseRoom::Plan},
        // A box from wall to wall along the bottom wall split 600 mm from the left, its longer part
        // moved 400 mm out of the room, or its shorter part (found by the property test, seeds 18, 101
        // and 303): the box kept to the longer part and its depth from it, and its corner on the left
        // wall went 313 mm (91 mm) past the shorter part's face, out of the room, through the wall. Its
        // footprint goes as a zone's outline does, the joint of the parts lent to it: the longer part
        // moved out, each corner goes with the part it stands across from, 350 mm deep from the part
        // at each wall; the shorter part moved out, the box keeps its depth against the longer part
        // and its corner on the left wall goes with the moved part. Moved back in line, the joint is
        // dropped and the box is as placed.
        {"box from wall to wall along a split wall, its longer part moved out of the room",
         {boxCall({50, 2950, 50, 400})},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {600, 0}}}},
          {"wall.moveSegment", {{"wall", "after w0"}, {"segment", 0}, {"by", {0, -400}}}}},
         [boxAlongBothParts](const model::Room& room, const std::string& what) {
             boxAlongBothParts(room, what);
             expectDeepFromEachPart(room, room.solids.front().footprint, 350, what);
         },
         CaseRoom::Plan},
        {"box from wall to wall along a split wall, its shorter part moved out of the room",
         {boxCall({50, 2950, 50, 400})},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {600, 0}}}},
          {"wall.moveSegment", {{"wall", "w0"}, {"segment", 0}, {"by", {0, -400}}}}},
         boxAlongBothParts, CaseRoom::Plan},
        {"box from wall to wall along a split wall, its longer part moved out of the room and back",
         {boxCall({50, 2950, 50, 400})},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {600, 0}}}},
          {"wall.moveSegment", {{"wall", "after w0"}, {"segment", 0}, {"by", {0, -400}}}},
          {"wall.moveSegment", {{"wall", "after w0"}, {"segment", 0}, {"by", {0, 400}}}}},
         boxAt({50, 2950, 50, 400}), CaseRoom::Plan},
        {"box from wall to wall along a split wall, its shorter part moved out of the room and back",
         {boxCall({50, 2950, 50, 400})},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {600, 0}}}},
          {"wall.moveSegment", {{"wall", "w0"}, {"segment", 0}, {"by", {0, -400}}}},
          {"wall.moveSegment", {{"wall", "w0"}, {"segment", 0}, {"by", {0, 400}}}}},
         boxAt({50, 2950, 50, 400}), CaseRoom::Plan},
        // A zone from the left wall to the right one along the bottom wall, the right wall leaning 600 mm
        // and drawn from the top, split at y 987.5 (the room names its wall after the upper part), the
        // lower part bowed 350 mm out of the room and straightened (found by the property test, seed
        // 101, once it found the wall a thing stands against along the face of the plan wall at its
        // place). Bowed, the curve's first segment meets the bottom wall at (2996.7, 50) at 11 degrees,
        // too sharp to fix a point by its distances from both, and the zone's corner there was carried
        // by that segment alone, 8.4 mm short along its line, to (2988.4, 48.4), 1.6 mm below the
        // bottom wall's face; straightened, it kept those 1.6 mm, at (2960.2, 48.4), and the drain went
        // 1.3 mm off. A point on both walls goes to where they meet, however sharply.
        {"zone from wall to wall along the bottom wall, the lower part of the split leaning wall bowed out of the room and straightened",
         {zoneCall(geom::Polygon{{3044.5802, 400}, {50, 400}, {50, 50}, {2960.5802, 50}},
                   json{{"drainKind", "point"}, {"drainAt", {2280.18515, 312.5}}})},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3237, 987.5}}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             const geom::Polygon& zone = caseZone(room).polygon;
             for (const Vec2 corner : {Vec2{2960.5802, 50}, Vec2{3044.5802, 400}, Vec2{50, 50}, Vec2{50, 400}})
                 EXPECT_TRUE(std::any_of(zone.begin(), zone.end(), [corner](Vec2 q) { return geom::distance(q, corner) <= kCaseNear; }))
                     << what << ": no corner at (" << corner.x << ", " << corner.y << ")";
             expectCasePoint(caseZone(room).drain.at, {2280.18515, 312.5}, what + ": the drain");
         },
         CaseRoom::SharedSlanted},
        // A zone in the corner of the cut and the left wall, typed lengths turning the cut nearly in
        // line with the left wall (found by the property test, seed 31, whose last length is 600 there,
        // which the zone then refuses): the zone, along the cut with a point in the corner, was taken
        // for one standing along a wall that only reaches the other past a joint, and stayed behind,
        // off the corner. A point in the corner keeps to it, however little the walls turn there.
        {"zone in a corner of the cut that typed lengths turn nearly in line with the other wall",
         {zoneCall(geom::Polygon{{0, 1650}, {247.48737341529161, 1897.4873734152916}, {247.48737341529161, 2247.4873734152916}, {0, 2000}},
                   json{{"drainKind", "point"}, {"drainAt", {61.871843353822904, 1799.371843353823}}})},
         {lengthCall(0, 3340), lengthCall(2, 905), lengthCall(3, 2100), lengthCall(3, 1700), lengthCall(2, 945),
          lengthCall(4, 700)},
         [](const model::Room& room, const std::string& what) {
             const geom::Polygon& zone = caseZone(room).polygon;
             ASSERT_EQ(zone.size(), 4u) << what;
             EXPECT_TRUE(std::any_of(room.contour.begin(), room.contour.end(), [&zone](Vec2 q) { return geom::distance(q, zone[3]) <= kCaseNear; }))
                 << what << ": its point in the room's corner";
         },
         CaseRoom::BevelTwo},
        // A zone along the bottom wall, x 100 … 650, the wall split at x 600 (the room names its wall
        // after the longer part) and the shorter part, under the zone, bowed 290 mm out of the room and
        // straightened again (found by the property test, seed 303, once it found the wall a thing
        // stands against along the face of the plan wall at its place). Bowed, the curve is nearly a
        // half circle, and a place on the straight wall keeps its distance from the nearer end along
        // the curve: the middle of the zone's edge, 275 mm from the left end, goes onto a segment on
        // the curve's side, turned 45 degrees, and the zone, turned with it and kept as far off the
        // curve as before along that segment's normal, stands at (-8.9, -82.8), (307.7, 367.0),
        // (21.4, 568.4), (-295.1, 118.6): through the left wall, out of the room. Straightened, its edge
        // runs along no segment of the curve, so it was taken as it stood. Turned with a segment of a
        // deep bow out of the room, a thing would reach through the walls beside: it keeps its bearing
        // instead, comes out as far off the curve as it stood off the wall, and goes back straightened.
        {"zone along the shorter part of a split wall, that part bowed deep out of the room and straightened",
         {zoneCall({100, 650, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {512.5, 312.5}}})},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {600, 0}}}},
          {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", -290}}},
          {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAsPlaced({100, 650, 50, 400}, {512.5, 312.5}), CaseRoom::Plan},
        // The same along the right wall, the zone at y 170 … 700, the wall split at y 631 and its lower
        // part bowed 315 mm out of the room (found by the property test, seed 33): bowed, the zone
        // goes to (3318.8, -269.5), (3282.5, 78.6), (2755.4, 23.7), (2791.6, -324.4), below the bottom
        // wall, and straightened it stays there.
        {"zone along the lower part of a split wall, that part bowed deep out of the room and straightened",
         {zoneCall(casePolygon({2600, 2950, 170, 700}), json{{"drainKind", "point"}, {"drainAt", {2687.5, 567.5}}})},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 631.25}}}},
          lengthCall(0, 2500),
          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", -315}}},
          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAsPlaced({2600, 2950, 170, 700}, {2687.5, 567.5}), CaseRoom::PlanClockwiseBeside},
        // A box in the second room against the upper part of the shared wall leaning 600 mm, that wall
        // split at y 1 700, the second room's top wall set to the right of its line (its face 50 mm
        // lower), the first room's top wall removed and the upper part bowed 345 mm out of the second
        // room, then straightened (found by the property test, seed 60606). With no wall beyond the
        // joint, the curve's face runs on past the line across the part's end until it meets the top
        // wall's face, turning back along it. The segments of the curve were put in order by where they
        // lie along the straight wall, which mixed up those that turn back: bowed, the box turned with a
        // segment low on the curve and stood 125 mm beyond the top wall, at (4088.5, 2525.1); straightened,
        // it stayed 330 mm off its place. The curve's segments follow one another as its face runs.
        {"box against the upper part of a split leaning shared wall, bowed out of its room past its joint, and straightened",
         {{"solid.add", {{"room", "r"}, {"height", 800}, {"polygon", casePoints(kBoxOnLeaningPart)}}}},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3408, 1700}}}},
          {"wall.edit", {{"wall", "v2"}, {"justify", "right"}}},
          {"wall.remove", {{"wall", "w2"}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 345}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             const geom::Polygon& box = room.solids.front().footprint;
             ASSERT_EQ(box.size(), kBoxOnLeaningPart.size()) << what;
             for (std::size_t k = 0; k < box.size(); ++k) expectCasePoint(box[k], kBoxOnLeaningPart[k], what);
         },
         CaseRoom::SharedSlantedUpward, 1},
        {"box against the upper part of a split leaning shared wall, bowed out of its room past its joint",
         {{"solid.add", {{"room", "r"}, {"height", 800}, {"polygon", casePoints(kBoxOnLeaningPart)}}}},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3408, 1700}}}},
          {"wall.edit", {{"wall", "v2"}, {"justify", "right"}}},
          {"wall.remove", {{"wall", "w2"}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 345}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             expectOutlineInRoom(room, room.solids.front().footprint, what);
         },
         CaseRoom::SharedSlantedUpward, 1},
        // A zone from the left wall to the right one along the bottom wall, 980 mm deep, the right wall
        // split at y 1 025, 5 mm below the zone's corner on it, and the lower part bowed 350 mm into
        // the zone (the zone and the split of the property test's seed 2308305011). The curve's face
        // meets the upper part's at (2950, 1058.1), past the joint of the parts, so the stretch of the
        // upper part's line the corner stood on lies behind the curve: kept with that part, the corner
        // stayed at (2950, 1030), out of the room, the zone's edge from the curve's end at the bottom,
        // (2817.7, 50), running to it through the bulge. It goes with the curve instead: the zone keeps
        // its depth from the bottom wall and follows the curve up to its top edge, its corner on the
        // curve at (2896.9, 1030).
        {"zone from wall to wall along the bottom wall, its corner just past the split of the right wall, the lower part bowed into it",
         {zoneCall({50, 2950, 50, 1030}, json{{"drainKind", "point"}, {"drainAt", {2225, 785}}})},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 1025}}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 350}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             const geom::Polygon& zone = caseZone(room).polygon;
             EXPECT_NEAR(caseBoxOf(zone).y1, 1030, kCaseNear) << what << ": its depth from the bottom wall";
             // The right end of its top edge stands on the room's face.
             Vec2 corner{-1e300, 0};
             for (const Vec2 q : zone)
                 if (std::abs(q.y - 1030) <= kCaseNear && q.x > corner.x) corner = q;
             EXPECT_LE(caseOffOutline(room.contour, corner), kCaseNear)
                 << what << ": its corner at (" << corner.x << ", " << corner.y << ") on the curve";
         },
         CaseRoom::Plan},
        // The same straightened again: the corner that went with the curve comes back from it onto the
        // wall's line, where it stood. Carried from behind the curve, it went to (4071.7, 1030), 1.1 m
        // out of the room, and the drain to (2689.4, 785).
        {"zone from wall to wall along the bottom wall, its corner just past the split of the right wall, the lower part bowed into it and straightened",
         {zoneCall({50, 2950, 50, 1030}, json{{"drainKind", "point"}, {"drainAt", {2225, 785}}})},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 1025}}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAsPlaced({50, 2950, 50, 1030}, {2225, 785}), CaseRoom::Plan},
        // The seed's own case: the clockwise plan room with a second room beyond its right wall w2,
        // drawn down; two small zones in its bottom right corner, 10 mm off the bottom wall, and the
        // zone from wall to wall; wall 0 typed 2 500 mm, the left wall's bottom end dragged to
        // (200, -200), which slants the bottom wall and the zone's top edge; the right wall split at
        // y 1 025 and its lower part bowed 350 mm into the room and straightened. Straightened, the
        // zone's corner on the right wall, behind the curve while bowed, went 1.1 m out of the room,
        // the zone no longer reaching the right wall and the drain no longer 725 mm from it.
        {"zone from wall to wall along a slanted bottom wall, its corner just past the split of the right wall, the lower part bowed into it and straightened",
         {withName(zoneCall(casePolygon({2550, 2900, 60, 410}), json{{"drainKind", "point"}, {"drainAt", {2812.5, 322.5}}}), "zone 1"),
          withName(zoneCall(casePolygon({2550, 2900, 60, 410}), json{{"drainKind", "point"}, {"drainAt", {2812.5, 322.5}}}), "zone 2"),
          zoneCall({50, 2950, 50, 1030}, json{{"drainKind", "point"}, {"drainAt", {2225, 785}}})},
         {lengthCall(0, 2500),
          {"wall.moveVertex", {{"wall", "w0"}, {"vertex", 0}, {"to", {200, -200}}, {"joined", true}}},
          {"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 1025}}}},
          {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             const model::ShowerZone& zone = caseZone(room);
             EXPECT_EQ(zone.polygon.size(), 4u) << what << ": the zone's own corners only";
             EXPECT_EQ(std::count_if(zone.polygon.begin(), zone.polygon.end(), [](Vec2 q) { return std::abs(q.x - 2950) <= kCaseNear; }), 2)
                 << what << ": two corners on the right wall";
             EXPECT_NEAR(zone.drain.at.x, 2225, kCaseNear) << what << ": the drain 725 mm from the right wall";
         },
         CaseRoom::PlanClockwiseDownwardBeside},
        // A column set into the plan's bottom left corner, then the bottom wall drawn up past it, 50 mm
        // clear of its top, so that it stands outside the room; the left wall typed 160 mm longer
        // (found by the property test, seed 60606, when it read back every typed length, with a zone
        // that plays no part): the bottom wall shifted down with the wall's end and its face passed the
        // column's top by 10 mm, so the column stood in the room's corner and the wall read 2 150 mm,
        // untold. The column the wall would reach past its end goes along with that end, as the
        // bottom wall does: it stays 50 mm clear outside, and the room keeps its four walls with the
        // length typed.
        {"a column outside the room, a wall typed longer brings it into the room's corner",
         {},
         {lengthCall(0, 2500), {"column.add", {{"polygon", {{0, 0}, {300, 0}, {300, 300}, {0, 300}}}}},
          lengthCall(0, 1850), {"wall.setLength", {{"wall", "w3"}, {"segment", 0}, {"length", 2100}}}, lengthCall(3, 2160)},
         {}, CaseRoom::Plan, 0, {},
         [](const model::Room& room, const std::vector<std::string>& told, const std::string& what) {
             ASSERT_EQ(room.contour.size(), 4u) << what << ": the column cuts into the room";
             EXPECT_NEAR(geom::distance(room.contour[3], room.contour[0]), 2160, kCaseNear) << what << ": the wall typed";
             EXPECT_TRUE(told.empty()) << what << ": told " << (told.empty() ? "" : told.front());
         }},
        // A zone in the corner of the bottom wall and the right wall bowed 350 mm into the room, the
        // bottom wall then moved 160 mm down (found by the property test, seed 9): the curve is laid
        // out anew over a longer chord, its points carried from its top end, which stayed, so its
        // first segment went on as the third and the room's corner at the curve's foot had no
        // successor. The zone then went down with the bottom wall alone, its corner 0.1 mm past the
        // curve's new foot, out of the room, and no longer on the room's corner. The corner at a
        // curve's end goes on as the new curve's end, and the zone with it.
        {"zone in the corner of a bowed wall, the wall beside moved so that the curve is laid out anew",
         {zoneCall(casePolygon({2600, 2950, 50, 400}), json{{"drainKind", "point"}, {"drainAt", {2862.5, 312.5}}})},
         {{"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", 350}}}, lengthCall(0, 2463),
          {"wall.moveSegment", {{"wall", "w3"}, {"segment", 0}, {"by", {0, -160}}}}},
         [](const model::Room& room, const std::string& what) {
             // The room's corner at the curve's foot: the bottom wall's right end.
             Vec2 foot{-1e300, 0};
             for (const Vec2 q : room.contour)
                 if (std::abs(q.y + 110) <= kCaseNear && q.x > foot.x) foot = q;
             ASSERT_NEAR(foot.y, -110, kCaseNear) << what;
             expectZoneWithinRoom(room, what);
             zoneKeeps({foot, foot - Vec2{350, 0}, foot + Vec2{-350, 350}}, {2676.9, 152.5})(room, what);
         },
         CaseRoom::PlanClockwiseBeside},
        // A zone from the left wall to the right one along the bottom wall, the wall split at x 600, the
        // room typed 2 500 wide, the left part moved 400 mm down, so that the right part slants up to
        // the right wall, and that part then bowed 350 mm out of the room (found by the property test,
        // seed 40002). The bowed part goes on as a curve whose middle segment meets no segment the left
        // part goes on as, so the two were taken as parted by a step, and the zone's corner on the
        // left part went back onto the slanted part's line, the curve's chord: to (50, -456.9), 107 mm
        // below the left part, out of the room. Parts that still meet at a corner, one of them bowed,
        // are not parted: the corner stays on its part.
        {"zone from wall to wall along a split wall whose parts were moved out of line, the slanting part bowed out of the room",
         {zoneCall({50, 2950, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {2225, 312.5}}})},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {600, 0}}}}, lengthCall(0, 2500),
          {"wall.moveSegment", {{"wall", "w0"}, {"segment", 0}, {"by", {0, -400}}}},
          {"wall.setArc", {{"wall", "after w0"}, {"segment", 0}, {"sagitta", -350}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             const geom::Polygon& zone = caseZone(room).polygon;
             EXPECT_TRUE(std::any_of(zone.begin(), zone.end(), [](Vec2 q) { return geom::distance(q, {50, -350}) <= kCaseNear; }))
                 << what << ": its corner on the left part";
         },
         CaseRoom::Plan},
        // A zone in the second room from its bottom wall to its top one along the wall the rooms share,
        // leaning 300 mm, that wall split at y 500 and moved by the first room's typed width, the
        // second room's top wall then moved 80 mm down, which turns the upper part out of line with
        // the lower one, and the upper part bowed 350 mm into the zone (found by the property test,
        // seed 9). The zone was lent the joint of the parts; bowed, the joint is the curve's end, and
        // the edge from the curve's other end to the zone's corner on the lower part passed neither
        // the joint nor the curve, which cut 190 mm into the zone. An edge leaving a bowed part from
        // any segment of its curve passes the joint, and the curve's points are laid in up to it.
        {"zone along a split shared wall whose parts a moved wall turns out of line, the upper part bowed into it",
         {withRoom(zoneCall(geom::Polygon{{3408.8696927363967, 50}, {3696.869692736397, 2450}, {3344.3587, 2450}, {3056.3587, 50}},
                            json{{"drainKind", "point"}, {"drainAt", {3392.7419445522974, 650}}}),
                   "r1")},
         {{"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2506}}},
          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {2660.3587, 500}}}},
          {"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2106}}},
          {"wall.moveSegment", {{"wall", "v2"}, {"segment", 0}, {"by", {0, -80}}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", -350}}}},
         expectZoneInRoom, CaseRoom::PlanSlantedBeside, 1},
        // The same zone, the upper part straightened again (found by the property test, seed 9, once
        // the bowed part kept out of the zone). Bowed, the zone's far corner on the bottom wall keeps
        // its depth from the upper part's chord and goes from (2607.22, 50) to (2598.49, 50);
        // straightened, the curve's segment at the joint, shorter than the lower part, was taken as
        // the part the zone stands along less, and the far corner, nearer to the lower part, went
        // with that part, which stays, so it stayed at (2598.49, 50); and the drain, measured across
        // the curve on the way back only, went 55 mm nearer the shared wall, to (2539.41, 657.82). A
        // part bowed stands along the zone with every segment of its curve, its chord the line the
        // far side runs along, and the drain is measured across the curve both ways.
        {"zone along a split shared wall whose parts a moved wall turns out of line, the upper part bowed into it and straightened",
         {withRoom(zoneCall(geom::Polygon{{3408.8696927363967, 50}, {3696.869692736397, 2450}, {3344.3587, 2450}, {3056.3587, 50}},
                            json{{"drainKind", "point"}, {"drainAt", {3392.7419445522974, 650}}}),
                   "r1")},
         {{"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2506}}},
          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {2660.3587, 500}}}},
          {"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2106}}},
          {"wall.moveSegment", {{"wall", "v2"}, {"segment", 0}, {"by", {0, -80}}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneKeeps({{2607.22, 50}, {2897.22, 2370}, {2544.5, 2370}, {2256.72, 50}}, {2594.04, 650}),
         CaseRoom::PlanSlantedBeside, 1},
        // A zone in the bottom right corner and one from wall to wall along the top wall, 430 mm deep
        // (the property test's seed 40013); the left wall split at y 1 943.75, 76 mm below the second
        // zone, the room's bottom left corner dragged to (-200, -200), which slants the lower part, and
        // the upper part bowed 275 mm out of the room, nearly a half circle. Near its lower end the
        // curve's face runs almost level, too nearly along the top wall to meet the line 430 mm off
        // it; the zone's corner, carried there along the curve, was left on that segment at
        // (35.4, 1997.0), the zone's bottom edge passing under the joint of the parts, out of the
        // room. It goes to the segment that line crosses instead: the zone keeps its depth, its
        // corner on the curve at (-101.8, 2020).
        {"zone from wall to wall along the top wall, the left wall split below it, its corner dragged and the upper part bowed out far round",
         {withName(zoneCall(casePolygon({2550, 2900, 60, 410}), json{{"drainKind", "point"}, {"drainAt", {2812.5, 322.5}}}), "zone 1"),
          zoneCall({50, 2950, 2020, 2450}, json{{"drainKind", "point"}, {"drainAt", {775, 2127.5}}})},
         {{"wall.split", {{"wall", "w3"}, {"segment", 0}, {"at", {0, 1943.75}}}},
          {"wall.moveVertex", {{"wall", "w0"}, {"vertex", 0}, {"to", {-200, -200}}, {"joined", true}}},
          {"wall.setArc", {{"wall", "w3"}, {"segment", 0}, {"sagitta", -275}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             const geom::Polygon& zone = caseZone(room).polygon;
             EXPECT_NEAR(caseBoxOf(zone).y0, 2020, kCaseNear) << what << ": its depth from the top wall";
             for (const Vec2 q : zone)
                 if (q.x < 2900) {
                     EXPECT_LE(caseOffOutline(room.contour, q), kCaseNear) << what << ": its corner at (" << q.x << ", " << q.y << ") on the curve";
                 }
         },
         CaseRoom::Plan},
        // The same straightened again: the zone stands where it stood before the bow.
        {"zone from wall to wall along the top wall, the left wall split below it, its corner dragged and the upper part bowed out far round and straightened",
         {withName(zoneCall(casePolygon({2550, 2900, 60, 410}), json{{"drainKind", "point"}, {"drainAt", {2812.5, 322.5}}}), "zone 1"),
          zoneCall({50, 2950, 2020, 2450}, json{{"drainKind", "point"}, {"drainAt", {775, 2127.5}}})},
         {{"wall.split", {{"wall", "w3"}, {"segment", 0}, {"at", {0, 1943.75}}}},
          {"wall.moveVertex", {{"wall", "w0"}, {"vertex", 0}, {"to", {-200, -200}}, {"joined", true}}},
          {"wall.setArc", {{"wall", "w3"}, {"segment", 0}, {"sagitta", -275}}},
          {"wall.setArc", {{"wall", "w3"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAsPlaced({50, 2950, 2020, 2450}, {775, 2127.5}), CaseRoom::Plan},
        // A zone in the second room's corner of the leaning shared wall and the top wall, 350 along
        // each, the shared wall split at y 1850 and its lower part moved 397 mm right and 48 down, so
        // that the upper part leans the other way, then that part bowed 350 mm into the first room and
        // straightened (found by the property test, seed 40018). Bowed, the chord of the curve's face
        // leans so far from the top wall that a segment of the curve along the zone, away from the
        // top wall in the contour's order, was taken as a wall across from it: the zone spanned the
        // two and, straightened, its corner stayed 64 mm along the top wall from the room's corner and
        // the rest of it skewed. A curved wall meets the wall at its end with every segment, so the
        // zone stays in its corner and comes back where it stood before the bow.
        {"zone in the corner of a split leaning shared wall and the top wall, the upper part bowed away and straightened",
         {leaningCornerZone()},
         leaningSplitEdits({397.15073539476884, -47.65808824737226}, 350, true),
         zoneKeeps({{3536.83, 2102.49}, {3918.97, 2102.49}, {3760.0, 2450}, {3377.86, 2450}}, {3592.62, 2189.37}),
         CaseRoom::PlanClockwiseSlantedUpwardBeside, 1},
        // A zone from the bottom wall to the top one along the right wall, the room typed 1 700 wide, the
        // right wall split at y 1 268.75 and its upper part bowed 230 mm into the room, then
        // straightened (found by the property test, seed 40010). Bowed, the zone follows the curve; its
        // middle segment, on the wall's face itself, runs along the curve's chord and was taken for the
        // zone's far side keeping its depth from the chord, so the far corner on the bottom wall went
        // with the lower part by the chord's slant, to (2 548.1, 50), 401.9 mm off the wall. The
        // curve's own segments are not a far side: the corner stays at (2 600, 50).
        {"zone from wall to wall along a split wall, its upper part bowed into the room and straightened",
         {withRoom(zoneCall(geom::Polygon{{2600, 2450}, {2600, 50}, {2950, 50}, {2950, 2450}},
                            json{{"drainKind", "point"}, {"drainAt", {2687.5, 1850}}}),
                   "r0")},
         {{"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2500}}},
          {"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2100}}},
          {"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 1700}}},
          {"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 1268.75}}}},
          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", -230}}},
          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneKeeps({{2600, 50}, {2950, 50}, {2950, 2450}}, {2687.5, 1850}), CaseRoom::PlanClockwiseDownwardBeside},
        // A zone from wall to wall along the slanted wall two rooms share, the room typed narrower,
        // the shared wall split halfway up, the second room's right wall typed longer, which takes the
        // top wall's end at the shared wall 19.5 mm up, and the bottom wall moved 10 mm up, which turns
        // the lower part a little (found by the property test, seed 40020). The zone's far side runs
        // along the lower part, 350 mm from it; the top wall's move made the zone's stretch of the
        // upper part the longer, so the upper part was taken for the one the zone keeps its depth
        // from, and as the lower part turned the far corner on the top wall stayed, 351.1 mm from the
        // lower part and 347.8 from the upper. The part the far side runs along keeps it.
        {"zone from wall to wall along a split slanted shared wall, the second room's right wall typed longer, the bottom wall moved",
         {withRoom(zoneCall(geom::Polygon{{2891.130307263603, 2450}, {2603.130307263603, 50}, {2955.6413, 50}, {3243.6413, 2450}},
                            json{{"drainKind", "point"}, {"drainAt", {2907.258055447702, 1850}}}),
                   "r0")},
         {{"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2506}}},
          {"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2106}}},
          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {2350.3587, 1250}}}},
          {"wall.setLength", {{"wall", "v1"}, {"segment", 0}, {"length", 2520}}},
          {"wall.moveSegment", {{"wall", "w0"}, {"segment", 0}, {"by", {0, 10}}}}},
         [](const model::Room& room, const std::string& what) {
             // The far corner on the top wall keeps its 350 mm from the lower part's line, the far
             // side running along it as placed.
             const geom::Polygon& zone = caseZone(room).polygon;
             ASSERT_EQ(zone.size(), 5u) << what;
             const Vec2 from = zone[2], to = zone[3], far = zone[0];
             const Vec2 d = (to - from) * (1.0 / geom::distance(from, to));
             EXPECT_NEAR(std::abs(geom::cross(d, far - from)), 350, kCaseNear) << what << ": the far corner's depth";
         },
         CaseRoom::PlanSlantedBeside},
        // A zone against the right wall near its top, the room typed narrower and the wall 205 mm
        // thick, the wall split below the zone and its upper part bowed 305 mm out of the room, then
        // straightened (found by the property test, seed 80001). So thick a wall bowed so deep comes
        // into the room at the curve's ends, where the arc meets the next wall steeply, so the wall was
        // not taken for bowed out: the zone turned 50 degrees with the curve's segment its middle went
        // to, reaching 190 mm through the top wall, and straightened it stayed there, 330 mm off. The
        // face around the zone lies out of the room: the zone keeps its bearing, comes out to the curve
        // and straightened goes back.
        {"zone against a thick wall split below it, the upper part bowed deep out of the room",
         {zoneCall({2600, 2950, 1880, 2270}, json{{"drainKind", "point"}, {"drainAt", {2687.5, 2172.5}}})},
         {{"wall.setThickness", {{"wall", "w0"}, {"thickness", 50}}},
          {"room.setWallLength", {{"room", "r"}, {"wall", 0}, {"length", 2500}}},
          {"room.setWall", {{"room", "r"}, {"wall", 1}, {"thickness", 205}}},
          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {2600, 1700}}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", -305}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             const model::ShowerZone& zone = caseZone(room);
             const double right = caseBoxOf(zone.polygon).x1;
             expectCaseCorners(zone.polygon, {right - 350, right, 1880, 2270}, what + ": as it stood, moved out");
             EXPECT_NEAR(caseOffOutline(room.contour, {right, 1880}), 0.0, kCaseNear) << what << ": against the curve";
             expectCasePoint(zone.drain.at, {right - 262.5, 2172.5}, what + ": the drain");
         },
         CaseRoom::Plan},
        {"zone against a thick wall split below it, the upper part bowed deep out of the room and straightened",
         {zoneCall({2600, 2950, 1880, 2270}, json{{"drainKind", "point"}, {"drainAt", {2687.5, 2172.5}}})},
         {{"wall.setThickness", {{"wall", "w0"}, {"thickness", 50}}},
          {"room.setWallLength", {{"room", "r"}, {"wall", 0}, {"length", 2500}}},
          {"room.setWall", {{"room", "r"}, {"wall", 1}, {"thickness", 205}}},
          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {2600, 1700}}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", -305}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAsPlaced({2147.5, 2497.5, 1880, 2270}, {2235, 2172.5}), CaseRoom::Plan},
        // The zone along the split shared wall whose parts the moved top wall turns out of line, as
        // among the cases that hold, the top wall moved 150 mm and the upper part bowed 285 mm the
        // other way, out of the zone, then straightened (found by the property test, seed 9). Bowed,
        // the zone's far side runs along the curve's chord, which it keeps its depth from, and it
        // touches the curve at its ends only; the curve was not taken for the part the far side runs
        // along, so the lower part, which it stands along more, was taken for the main one, and
        // straightened the far corner on the top wall, nearer to the lower part's line than to the
        // chord, stayed with it 21.6 mm off, at (2875.59, 2300). The far side of a part bowed runs
        // along its chord: the curve is the main part, and the corner comes back.
        {"zone along a split shared wall whose parts a moved wall turns out of line, the upper part bowed out of it and straightened",
         {withRoom(zoneCall(geom::Polygon{{3408.8696927363967, 50}, {3696.869692736397, 2450}, {3344.3587, 2450}, {3056.3587, 50}},
                            json{{"drainKind", "point"}, {"drainAt", {3392.7419445522974, 650}}}),
                   "r1")},
         {{"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2506}}},
          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {2660.3587, 500}}}},
          {"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2106}}},
          {"wall.moveSegment", {{"wall", "v2"}, {"segment", 0}, {"by", {0, -150}}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 285}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneKeeps({{2605.33, 50}, {2897.22, 2300}, {2544.29, 2300}, {2256.72, 50}}, {2594.94, 650}),
         CaseRoom::PlanSlantedBeside, 1},
        // The zone along the right wall whose upper part is bowed into the room and straightened, as
        // among the cases that hold, the far corner on the top wall as placed too (found by the
        // property test, seed 40010). Bowed, the zone follows the curve and its far side runs along
        // the lower part, the main one; only the curve's segment at the joint was taken as beside it,
        // so straightened, the far corner on the top wall, nearer to the curve's chord than to the
        // lower part's line, went with another segment of the curve, keeping its depth from the chord's
        // slant, to (2 652.55, 2 450). A part bowed is beside the main part with every segment of its
        // curve: the corner stays with the lower part, at (2 600, 2 450).
        {"zone from wall to wall along a split wall, its upper part bowed into the room and straightened, as placed",
         {withRoom(zoneCall(geom::Polygon{{2600, 2450}, {2600, 50}, {2950, 50}, {2950, 2450}},
                            json{{"drainKind", "point"}, {"drainAt", {2687.5, 1850}}}),
                   "r0")},
         {{"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2500}}},
          {"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2100}}},
          {"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 1700}}},
          {"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 1268.75}}}},
          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", -230}}},
          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAsPlaced({2600, 2950, 50, 2450}, {2687.5, 1850}), CaseRoom::PlanClockwiseDownwardBeside},
        // Found by the property test (seed 40014): the clockwise plan room with a room beyond its right
        // wall, a zone from wall to wall along the top wall w1 (50…2950 × 2100…2450), w1 split at
        // x 1 522.5, the room's wall 1 typed 2 000 mm, the split's joint dragged to (1 322.5, 2 510),
        // which leaves the parts meeting at an angle, the zone lent the joint, its far side along the
        // left part w1 it stood along most when the parts were in line; then w1 made 50 mm thick,
        // which steps its face 25 mm back from the right part's. The parts, no longer meeting, were
        // taken as parted and lent no joint: the zone's corner on the right part went back onto w1's
        // line, 47 mm behind the right part's face, out of the room. Joined by the step, the zone
        // keeps to both faces: its corner on the right part stays there, the step's two ends are lent
        // to it as the joint was, and its far side keeps its 350 mm from w1's new face.
        {"zone from wall to wall along the top wall, its joint dragged out of line, the part it stood along most made thinner",
         {zoneCall({50, 2950, 2100, 2450}, json{{"drainKind", "point"}, {"drainAt", {775, 2187.5}}})},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {1522.5, 2500}}}},
          lengthCall(1, 2000),
          {"wall.moveVertex", {{"wall", "w1"}, {"vertex", 1}, {"to", {1322.5, 2510}}, {"joined", true}}},
          {"wall.setThickness", {{"wall", "w1"}, {"thickness", 50}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             // w1's face: from the joint to the room's top left corner, the contour's point on the left
             // wall that lies highest.
             const geom::Polygon& contour = room.contour;
             std::size_t corner = 0;
             for (std::size_t k = 0; k < contour.size(); ++k)
                 if (contour[k].x < 100 && contour[k].y > contour[corner].y) corner = k;
             const Vec2 joint = contour[(corner + contour.size() - 1) % contour.size()], end = contour[corner];
             const Vec2 along = (end - joint) * (1.0 / geom::distance(end, joint));
             const auto depth = [&](Vec2 q) { return std::abs(geom::cross(along, q - joint)); };
             const geom::Polygon& zone = caseZone(room).polygon;
             EXPECT_GE(std::count_if(zone.begin(), zone.end(), [&](Vec2 q) { return depth(q) <= kCaseNear; }), 2)
                 << what << ": two points on w1's face";
             double deepest = 0;
             for (const Vec2 q : zone) deepest = std::max(deepest, depth(q));
             EXPECT_NEAR(deepest, 350, kCaseNear) << what << ": its depth from w1";
             EXPECT_NEAR(depth(caseZone(room).drain.at), 262.5, kCaseNear) << what << ": the drain's distance from w1";
         },
         CaseRoom::PlanClockwiseDownwardBeside},
        // A box from wall to wall along the same top wall, through the same edits: its footprint keeps
        // to both faces as the zone's outline does, the step's ends lent to it.
        {"box from wall to wall along the top wall, its joint dragged out of line, the part it stood along most made thinner",
         {{"solid.add", {{"room", "r"}, {"polygon", {{50, 2100}, {2950, 2100}, {2950, 2450}, {50, 2450}}}, {"height", 800}}}},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {1522.5, 2500}}}},
          lengthCall(1, 2000),
          {"wall.moveVertex", {{"wall", "w1"}, {"vertex", 1}, {"to", {1322.5, 2510}}, {"joined", true}}},
          {"wall.setThickness", {{"wall", "w1"}, {"thickness", 50}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             const geom::Polygon& box = room.solids.front().footprint;
             for (const Vec2& q : box)
                 EXPECT_TRUE(geom::contains(room.contour, q) || caseOffOutline(room.contour, q) <= kCaseNear)
                     << what << ": the box leaves its room at (" << q.x << ", " << q.y << ")";
             for (const Vec2& c : room.contour)
                 EXPECT_FALSE(geom::contains(box, c) && caseOffOutline(box, c) > kCaseNear)
                     << what << ": the wall cuts into the box at (" << c.x << ", " << c.y << ")";
             // Every corner of the room's top wall, the step's two ends among them, is a corner of the box.
             for (const Vec2& c : room.contour)
                 if (c.y > 2400) {
                     EXPECT_TRUE(std::any_of(box.begin(), box.end(), [c](Vec2 q) { return geom::distance(q, c) <= kCaseNear; }))
                         << what << ": no corner at (" << c.x << ", " << c.y << ")";
                 }
         },
         CaseRoom::PlanClockwiseDownwardBeside},
        // The zone in the second room's corner of the leaning shared wall and the top wall, the
        // shared wall split at y 1850 and its lower part moved 10 mm left, the upper part then bowed
        // 225 mm into the first room (found by the property test, seed 40018, once the zone came back
        // from the straightening). The curve's face meets the top wall's face through a sliver 2.5 mm
        // long, (3307.56, 2450) to (3305.18, 2449.31), the end of the first room's top wall's face,
        // a segment of neither wall: the corner of the top wall and the upper part mapped to no corner
        // of the new outline, and the zone turned whole with a segment of the curve, 37°, out of the
        // room through the top wall. The sliver lies within touch of both walls' lines, so the two
        // still make the corner: the zone goes along the top wall to its end, on the curve.
        {"zone in the corner of a split leaning shared wall and the top wall, the upper part bowed away",
         {leaningCornerZone()},
         leaningSplitEdits({-9.92876838486922, 1.1914522061843067}, 225),
         zoneOnCorners([](Vec2 c) { return std::abs(c.y - 2450) <= 1e-6 && c.x < 4000; }),
         CaseRoom::PlanClockwiseSlantedUpwardBeside, 1},
        // The same, the upper part then straightened again (found by the property test, seed 40018,
        // once the zone stayed in its corner while bowed). The zone's corner is now the sliver's end
        // on the top wall, 2.5 mm from the curve's end: the corner of the top wall and the curve was
        // no corner of two walls meeting there, so the zone went whole with a segment of the curve it
        // touched, turned 17°, its corner 275 mm along the top wall from the room's corner; taken as
        // the corner of the two, it touched
        // the curve's end segment at the corner only, its edge off the corner a chord of the curve
        // bowed away from it, and its point on the curve was taken for off the face. It comes back
        // where it stood before the bow.
        {"zone in the corner of a split leaning shared wall and the top wall, the upper part bowed away and straightened, the curve's end off the corner",
         {leaningCornerZone()},
         leaningSplitEdits({-9.92876838486922, 1.1914522061843067}, 225, true),
         zoneKeeps({{3296.59, 2102.49}, {3647.27, 2102.49}, {3694.36, 2450}, {3343.68, 2450}}, {3396.03, 2189.37}),
         CaseRoom::PlanClockwiseSlantedUpwardBeside, 1},
        // A zone in the corner of the left wall and the bevel above it, 470 along the wall and 350 along
        // the bevel (found by the property test, seed 2029): the bevel at the right typed 1 077 mm
        // takes the top wall up and turns the left bevel about that corner until the two meet at 17
        // degrees, too sharp for a point's distances from both walls to fix it, and the zone turns
        // whole with the bevel, off the wall; typed 717 mm the corner opens to 44 degrees again. Turned
        // with the bevel once more, the zone came back 6.6 mm off the wall it was placed against. Its
        // edge off that wall still runs where the wall ran as it was placed: each point goes by its
        // distances from both walls as it was placed, back on both, its drain in it.
        {"zone in a corner of a bevel closed sharper than its walls place it, and opened again",
         {zoneCall(geom::Polygon{{0.0, 1530.0}, {247.48737341529161, 1777.4873734152916},
                                 {247.48737341529161, 2247.4873734152916}, {0.0, 2000.0}},
                   json{{"drainKind", "point"}, {"drainAt", {103.94469683442247, 1784.3446968344224}}})},
         {lengthCall(2, 1077), lengthCall(2, 717)},
         [](const model::Room& room, const std::string& what) {
             const model::ShowerZone& zone = caseZone(room);
             expectDepthsFrom(room, zone.polygon, {{5, {0, 247.487, 247.487, 0}}, {4, {332.340, 332.340, 0, 0}}}, what);
             EXPECT_TRUE(geom::contains(zone.polygon, zone.drain.at)) << what << ": the drain";
         },
         CaseRoom::BevelTwo},
        // The same with a box: turned whole with the bevel it left the wall, and came back 6.6 mm off
        // it; it goes as the zone does.
        {"box in a corner of a bevel closed sharper than its walls place it, and opened again",
         {{"solid.add", {{"room", "r"}, {"height", 800},
                         {"polygon", casePoints(geom::Polygon{{0.0, 1530.0}, {247.48737341529161, 1777.4873734152916},
                                                              {247.48737341529161, 2247.4873734152916}, {0.0, 2000.0}})}}}},
         {lengthCall(2, 1077), lengthCall(2, 717)},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             expectDepthsFrom(room, room.solids.front().footprint, {{5, {0, 247.487, 247.487, 0}}, {4, {332.340, 332.340, 0, 0}}},
                              what);
         },
         CaseRoom::BevelTwo},
        // A zone drawn along the left wall once the bevel above meets it at 17 degrees, reaching the
        // bevel with its corner only; the corner opened again to 44 degrees. It was never placed along
        // the bevel, so no edge of it stands for where the bevel ran: it stays as drawn, its side at the
        // corner square to the wall, not laid along the bevel.
        {"zone drawn along one wall of a corner already closed too sharply, the corner opened",
         {lengthCall(2, 1077), zoneCall(geom::Polygon{{0, 1500}, {300, 1500}, {300, 2000}, {0, 2000}},
                                        json{{"drainKind", "point"}, {"drainAt", {150, 1700}}})},
         {lengthCall(2, 717)},
         zoneAt(geom::Polygon{{0, 1500}, {300, 1500}, {300, 2000}, {0, 2000}}, {150, 1700}), CaseRoom::BevelTwo},
        // A zone from the left wall to the right one along the top wall of the clockwise plan room with
        // its right wall leaning, the left wall moved in by a typed length, the right wall split at
        // (3 177, 1 475), the top wall justified to its middle and brought down by the left wall's
        // length, which turns the upper part, and that part then bowed 315 mm into the room (found by
        // the property test, seed 80022). The zone's corner on the bottom edge stood on the upper
        // part's line 53 mm past its foot, beside the lower part; no segment of the curve reaches that
        // far down, and on the line of the curve's end segment, turned with the curve, the corner went
        // to (3 141.8, 1 430), 20 mm behind the lower part's face. It goes to that face, and the zone
        // follows the joint and the curve from there, keeping its depth from the top wall.
        {"zone from wall to wall along the top wall, the upper part of the split leaning wall turned and bowed into the room",
         {withName(zoneCall(casePolygon({2555.6413, 2905.6413, 60, 410}), json{{"drainKind", "point"}, {"drainAt", {2818.1413, 322.5}}}), "zone 1"),
          zoneCall(geom::Polygon{{50, 1830}, {3169.2413, 1830}, {3243.6413, 2450}, {50, 2450}},
                   json{{"drainKind", "point"}, {"drainAt", {834.460325, 1985}}})},
         {lengthCall(0, 2506),
          {"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3177, 1475}}}},
          {"wall.edit", {{"wall", "w1"}, {"justify", "center"}}},
          {"wall.setLength", {{"wall", "w0"}, {"segment", 0}, {"length", 2100}}},
          {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", 315}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             EXPECT_NEAR(caseBoxOf(caseZone(room).polygon).y0, 1430, kCaseNear) << what << ": its depth from the top wall";
         },
         CaseRoom::PlanClockwiseSlantedTopLeftwardBeside},
        // A box from wall to wall along the top wall, a vanity on it at its back over the right part,
        // the top wall split at x 1860 and its left part moved 340 mm out, so that the right part
        // slants down to the right wall (found by the property test, seed 80015). The box keeps its
        // depth from the left part, the part it stands along most, and its back follows the slanted
        // part, so the right of its outline narrows and it gains a corner at the joint. The vanity
        // then kept its place to the box's first corner, its front left one, as for any box reshaped to
        // another number of corners, and went 340 mm out with the front: 10 mm into the wall, off its
        // box. It keeps to the box's corner it is bound to, followed to where the joint laid in left
        // it: as far from the slanted back and from the right wall as before, turned with the back.
        {"vanity on a box from wall to wall at its back over the part of the split top wall the other part moved out",
         {boxCall({50, 2950, 2100, 2450}),
          {"object.place", {{"room", "r"}, {"asset", "vanity"}, {"x", 1964}, {"y", 2411.5}, {"z", 800}}}},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {1860, 2500}}}},
          {"wall.edit", {{"wall", "w1"}, {"justify", "left"}}},
          {"wall.moveSegment", {{"wall", "after w2"}, {"segment", 0}, {"by", {0, 340}}}}},
         [onTheBox](const model::Room& room, const std::string& what) {
             onTheBox(room, what);
             ASSERT_EQ(room.objects.size(), 1u) << what;
             const model::Object& o = room.objects.front();
             const model::WallFrame right = caseWall(room, 1), slanted = caseWall(room, 2);
             EXPECT_NEAR(right.depth({o.pos[0], o.pos[1]}), 986, kCaseNear) << what << ": off the right wall";
             EXPECT_NEAR(slanted.depth({o.pos[0], o.pos[1]}), 38.5, kCaseNear) << what << ": off the slanted back";
             // Placed square to the top wall, it runs along the slanted back.
             EXPECT_NEAR(std::remainder(o.rot - std::atan2(slanted.along.y, slanted.along.x) * 180 / M_PI, 180.0), 0, kCaseNear)
                 << what << ": turned with the back, to " << o.rot;
             EXPECT_NEAR(o.pos[2], 800, kCaseNear) << what << ": on the box's top";
         },
         CaseRoom::Plan},
        // The same with the vanity at the box's back left corner, which the joint laid in renumbers:
        // the vanity's record names that corner where it went, so the left wall moved out next takes
        // the vanity along, not the joint's corner, which stays.
        {"vanity on a box from wall to wall at its back left corner, the split top wall's left part moved out, then "
         "the left wall",
         {boxCall({50, 2950, 2100, 2450}),
          {"object.place", {{"room", "r"}, {"asset", "vanity"}, {"x", 350}, {"y", 2411.5}, {"z", 800}}}},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {1860, 2500}}}},
          {"wall.edit", {{"wall", "w1"}, {"justify", "left"}}},
          {"wall.moveSegment", {{"wall", "after w2"}, {"segment", 0}, {"by", {0, 340}}}},
          moveWallCall("w3", -200)},
         [onTheBox, assetAt](const model::Room& room, const std::string& what) {
             onTheBox(room, what);
             assetAt("vanity", {150, 2751.5}, 800)(room, what);
         },
         CaseRoom::Plan},
        // A zone 350 × 350 in the second room's corner of the shared wall and the bottom wall, the
        // shared wall made 102.5 mm thick, split 631 mm up and its lower part bowed 315 mm out of the
        // room, nearly a half circle, then straightened (found by the property test, seed 80021). So
        // thick a wall bowed so deep has its face meet the bottom wall's face nearly along it, short of
        // it: the outline joins the two through a joint 1.25 mm long that follows no plan wall, which
        // no old wall went on as and which went on as nothing. The zone turned whole with a segment of
        // the curve, 56°, 42 mm out through the bottom wall (taken for a corner through a sliver, the
        // joint's top still cut 0.7 mm into it), and straightened it did not come back. The joint is
        // the curved wall's end: bowed, the zone goes with the corner at its foot along the bottom wall,
        // its point on the wall's face along its top edge onto the curve, and the joint's top, standing
        // 1.25 mm into the room, is laid into it; straightened, it is back as placed.
        {"zone in the second room's bottom corner of a thick shared wall split above it, the part bowed deep out of the room",
         {withRoom(zoneCall({3050, 3400, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {3312.5, 137.5}}}), "r1")},
         {{"room.setWall", {{"room", "r1"}, {"wall", 3}, {"thickness", 102.5}}},
          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 631.25}}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", -315}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             // The room's corner: where the bottom wall's face ends, the contour's point on it lying
             // furthest left.
             Vec2 corner{1e9, 0};
             for (const Vec2 q : room.contour)
                 if (std::abs(q.y - 50) <= kCaseNear && q.x < corner.x) corner = q;
             const model::ShowerZone& zone = caseZone(room);
             for (const Vec2 q : {corner, corner + Vec2{350, 0}, corner + Vec2{350, 350}})
                 EXPECT_TRUE(std::any_of(zone.polygon.begin(), zone.polygon.end(),
                                         [q](Vec2 p) { return geom::distance(p, q) <= kCaseNear; }))
                     << what << ": no corner at (" << q.x << ", " << q.y << ")";
             // Its top edge reaches the curve, and it is in the corner still, the grate where it stood
             // in the zone.
             EXPECT_TRUE(std::any_of(zone.polygon.begin(), zone.polygon.end(), [&](Vec2 p) {
                 return std::abs(p.y - 400) <= kCaseNear && p.x < corner.x - 200 && caseOffOutline(room.contour, p) <= kCaseNear;
             })) << what << ": its top edge reaches the curve";
             expectCasePoint(zone.drain.at, corner + Vec2{262.5, 87.5}, what + ": the drain");
         },
         CaseRoom::SharedWallDownward, 1},
        {"zone in the second room's bottom corner of a thick shared wall split above it, the part bowed deep out of the room and straightened",
         {withRoom(zoneCall({3050, 3400, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {3312.5, 137.5}}}), "r1")},
         {{"room.setWall", {{"room", "r1"}, {"wall", 3}, {"thickness", 102.5}}},
          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 631.25}}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", -315}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAsPlaced({3051.25, 3401.25, 50, 400}, {3313.75, 137.5}), CaseRoom::SharedWallDownward, 1},
        // A zone from the bottom wall to the top one along the left wall, the room made narrower by
        // typed lengths of the bottom wall, the left wall split at y 1 887.5, its lower part's foot
        // moved to (1 000, 90) so that it slants, and that part made 227.5 mm thick (found by the
        // property test, seed 31415): the thicker part's face runs on into the room until the upper
        // part is 2 mm long, (850, 2 466) to (850, 2 468). The joint 2 mm below the zone's corner at
        // the top wall was taken for that corner, within its contact, and not lent: the zone's edge
        // passed 0.2 mm beside it and the zone stood against the upper part with one point only. An
        // end of an edge is a joint within its contact unless it stands on the corner where the row
        // of parts ends, at a wall the zone does not stand against.
        {"zone from wall to wall along a split wall, its lower part slanted and made thicker until the upper part is 2 mm long",
         {zoneCall(geom::Polygon{{400, 50}, {400, 2450}, {50, 2450}, {50, 50}},
                   json{{"drainKind", "point"}, {"drainAt", {312.5, 650}}})},
         {lengthCall(0, 2500),
          {"wall.setThickness", {{"wall", "w1"}, {"thickness", 62.5}}},
          lengthCall(0, 2100),
          {"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {800, 1887.5}}}},
          {"wall.moveVertex", {{"wall", "w0"}, {"vertex", 0}, {"to", {1000, 90}}, {"joined", true}}},
          {"wall.setThickness", {{"wall", "w0"}, {"thickness", 227.5}}}},
         zoneOnCorners([](Vec2 c) { return c.x < 1200; }),
         CaseRoom::PlanClockwise},
        // A zone from the bottom wall to the top one along the left wall, the room made narrower by
        // typed lengths, the left wall split at y 2 000 and again at y 1 015, and its upper part moved
        // 400 mm out of the room (found by the property test, seed 1): the middle part, joined to it,
        // now slants from (50, 1 024.8) to (-350, 2 009.8). The zone stood along the middle part most
        // but has no point on it, and went whole with it: a parallelogram across the room, off the
        // lower part and the upper one. Every point of it goes with the part it stands on or across
        // from, and its edge from the upper part to the lower one is lent both joints of the row. Its
        // drain keeps its place to the zone's corner on the lower part, which stays; the zone's far
        // side, leaning in from the lower part to the upper one, leaves it out there, and the user is
        // told. Moved back, the zone is as placed.
        {"zone from wall to wall along a wall split twice, its upper part moved out of the room",
         {zoneCall(geom::Polygon{{400, 50}, {400, 2450}, {50, 2450}, {50, 50}},
                   json{{"drainKind", "point"}, {"drainAt", {312.5, 650}}})},
         {lengthCall(0, 2500), lengthCall(0, 2100),
          {"wall.split", {{"wall", "w3"}, {"segment", 0}, {"at", {0, 2000}}}},
          {"wall.split", {{"wall", "after w3"}, {"segment", 0}, {"at", {0, 1015}}}},
          {"wall.moveSegment", {{"wall", "w3"}, {"segment", 0}, {"by", {-400, 0}}}}},
         {}, CaseRoom::Plan, 0, {},
         [](const model::Room& room, const std::vector<std::string>& told, const std::string& what) {
             expectZoneWithinRoom(room, what);
             const model::ShowerZone& zone = caseZone(room);
             const auto has = [&zone](Vec2 c) {
                 return std::any_of(zone.polygon.begin(), zone.polygon.end(), [c](Vec2 q) { return geom::distance(q, c) <= kCaseNear; });
             };
             for (const Vec2& c : room.contour)
                 if (c.x < 100) {
                     EXPECT_TRUE(has(c)) << what << ": the zone leaves the wall at the room's corner (" << c.x << ", " << c.y << ")";
                 }
             // Each far corner 350 mm off the part it stands across from.
             EXPECT_TRUE(has({400, 50})) << what << ": its far corner on the bottom wall";
             EXPECT_TRUE(has({0, 2450})) << what << ": its far corner on the top wall";
             EXPECT_EQ(zone.polygon.size(), 6u) << what << ": its own four points and the two joints";
             expectCasePoint(zone.drain.at, {312.5, 650}, what + ": the drain");
             const bool inZone = geom::contains(zone.polygon, zone.drain.at) || caseOffOutline(zone.polygon, zone.drain.at) <= kCaseNear;
             EXPECT_TRUE(inZone || wall_carry_runs::toldDrainOut(told, "душ", zone.drain.kind))
                 << what << ": the drain is out of its zone and the user is not told";
         }},
        {"zone from wall to wall along a wall split twice, its upper part moved out of the room and back",
         {zoneCall(geom::Polygon{{400, 50}, {400, 2450}, {50, 2450}, {50, 50}},
                   json{{"drainKind", "point"}, {"drainAt", {312.5, 650}}})},
         {lengthCall(0, 2500), lengthCall(0, 2100),
          {"wall.split", {{"wall", "w3"}, {"segment", 0}, {"at", {0, 2000}}}},
          {"wall.split", {{"wall", "after w3"}, {"segment", 0}, {"at", {0, 1015}}}},
          {"wall.moveSegment", {{"wall", "w3"}, {"segment", 0}, {"by", {-400, 0}}}},
          {"wall.moveSegment", {{"wall", "w3"}, {"segment", 0}, {"by", {400, 0}}}}},
         zoneAsPlaced({50, 400, 50, 2450}, {312.5, 650}), CaseRoom::Plan},
        // The same zone along the right wall of the first of two plan rooms, that wall bowed 350 mm out
        // of the room and split on its curve (found by the property test, seed 40001, when joints
        // were first lent along a row of parts): the two curves meet at a corner far out beyond the
        // zone's side along the chord, of segments the zone stands against with none of its points,
        // and lending it that joint gave the zone a fifth point out there. A joint is lent only
        // between two parts the zone stands against themselves, not other segments of their curves.
        {"zone from wall to wall along a wall bowed out of the room, the curve split",
         {withRoom(zoneCall(geom::Polygon{{2600, 2450}, {2600, 50}, {2950, 50}, {2950, 2450}},
                            json{{"drainKind", "point"}, {"drainAt", {2687.5, 1850}}}),
                   "r0")},
         {{"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 2000}}}}},
         [](const model::Room& room, const std::string& what) {
             zoneOnCorners([](Vec2 c) { return c.x > 2900 && (c.y < 50 + kCaseNear || c.y > 2450 - kCaseNear); })(room, what);
             EXPECT_EQ(caseZone(room).polygon.size(), 4u) << what << ": no joint of the two curves lent";
         },
         CaseRoom::PlanClockwiseDownwardBeside},
        // A zone from the left wall to the right one along the bottom wall of the first of two plan
        // rooms, the wall they share leaning right 600 mm at the top, bowed 200 mm into the room and
        // then split at (3 480, 2 000), far above the zone (found by the property test, seed 90195).
        // The split lays the curve's face out anew in two parts, its corners in other places: the zone
        // keeps its strip from the left wall to the curve's face, 350 deep, its end along the curve
        // through the curve's corners below its top edge as they now stand, its drain where it was.
        {"zone from wall to wall across to a wall bowed into the room, the curve split far from it",
         {zoneCall(geom::Polygon{{3044.5802, 400}, {50, 400}, {50, 50}, {2960.5802, 50}},
                   json{{"drainKind", "point"}, {"drainAt", {2280.18515, 312.5}}})},
         {{"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -200}}},
          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3480, 2000}}}}},
         [](const model::Room& room, const std::string& what) {
             zoneOnCorners([](Vec2 c) { return c.x > 2900 && c.y < 400; })(room, what);
             const model::ShowerZone& zone = caseZone(room);
             const CaseBox box = caseBoxOf(zone.polygon);
             EXPECT_NEAR(box.x0, 50, kCaseNear) << what << ": the zone's left side";
             EXPECT_NEAR(box.y0, 50, kCaseNear) << what << ": the zone's bottom";
             EXPECT_NEAR(box.y1, 400, kCaseNear) << what << ": the zone's top";
             for (const Vec2& q : zone.polygon)
                 EXPECT_TRUE(std::abs(q.x - 50) <= kCaseNear || caseOffOutline(room.contour, q) <= kCaseNear)
                     << what << ": the zone's point (" << q.x << ", " << q.y << ") is on neither the left wall nor the curve";
             EXPECT_NEAR(zone.drain.at.y, 312.5, kCaseNear) << what << ": the drain from the bottom wall";
         },
         CaseRoom::SharedSlanted},
        // A zone from wall to wall along the right wall, the wall split at y 500, the bottom wall moved
        // 400 mm out of the room, the room typed narrower, the upper part split again in line at
        // y 1 485 and the lower part made thinner, which steps its face 25 mm back (found by the
        // property test, seed 40020, when a zone with no point on the stretch it stands along most
        // first went with the parts its points stand on): the zone's corner on the lower part went
        // back with that part and the step cut into the zone. A part parted from the others by a step
        // lends no joint, and the zone keeps to the stretch it stands along most.
        {"zone from wall to wall along a wall split twice, the part at its foot stepped back",
         {zoneCall(geom::Polygon{{2600, 2450}, {2600, 50}, {2950, 50}, {2950, 2450}},
                   json{{"drainKind", "point"}, {"drainAt", {2687.5, 1850}}})},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 500}}}},
          {"wall.moveSegment", {{"wall", "w0"}, {"segment", 0}, {"by", {0, -400}}}},
          lengthCall(0, 2900),
          {"wall.split", {{"wall", "after w1"}, {"segment", 0}, {"at", {3000, 1485}}}},
          {"wall.setThickness", {{"wall", "w1"}, {"thickness", 50}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             zoneKeeps({{2600, 2450}, {2600, -350}, {2950, -350}, {2950, 2450}}, {2687.5, 1850})(room, what);
         },
         CaseRoom::Plan},
        // A zone 1 020 mm deep from wall to wall along the bottom wall, the left wall moved in 400 mm,
        // the right wall split at y 1 043.75, just below the zone's top corner on it (1 070), the room
        // typed 2 000 mm high, and the upper part bowed 350 mm out of the room, then straightened (the
        // property test, seed 80015). Bowed, the curve leaves the joint aslant, so its face meets the
        // lower part's face at y 1 078, above the zone's corner: the corner still stands on the lower
        // part's face and stays there with that part. Carried with the part past the split along the
        // wall's line, it went with a segment of the curve to (2 930.95, 1 070), before the segment's
        // face begins, 19 mm off the face into the room, and straightened, it stayed there.
        {"zone from wall to wall, its corner on the side wall just past the wall's split, the part beyond bowed out",
         {zoneCall(geom::Polygon{{2950, 1070}, {50, 1070}, {50, 50}, {2950, 50}},
                   json{{"drainKind", "point"}, {"drainAt", {2225, 815}}})},
         {{"wall.setLength", {{"wall", "w3"}, {"segment", 0}, {"length", 2600}}},
          {"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 1043.75}}}},
          lengthCall(1, 2000),
          {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", -350}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             expectCaseCorners(caseZone(room).polygon, {450, 2950, 50, 1070}, what);
         },
         CaseRoom::PlanClockwiseBeside},
        {"zone from wall to wall, its corner on the side wall just past the wall's split, the part beyond bowed out and "
         "straightened",
         {zoneCall(geom::Polygon{{2950, 1070}, {50, 1070}, {50, 50}, {2950, 50}},
                   json{{"drainKind", "point"}, {"drainAt", {2225, 815}}})},
         {{"wall.setLength", {{"wall", "w3"}, {"segment", 0}, {"length", 2600}}},
          {"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 1043.75}}}},
          lengthCall(1, 2000),
          {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             expectCaseCorners(caseZone(room).polygon, {450, 2950, 50, 1070}, what);
         },
         CaseRoom::PlanClockwiseBeside},
        // Found by the property test (seed 1, after 89 546 cases): the clockwise plan room, a mirror
        // with its light on the right wall, 600 wide about y 1 968; the right wall split at y 1 868.75,
        // under the mirror, the bottom wall typed 2 500 and the upper part, which holds the mirror's
        // middle, bowed 310 mm. The mirror was unhooked from every wall (its wall -1), and so went
        // with no wall any more, though its wall was bowed, not removed: the part is 631 mm long,
        // bowed nearly to a half circle, and the curve's segment the mirror's middle goes on as runs
        // against the wall's old way, which was taken for a wall drawn back through its far end.
        {"mirror with its light across the split of its wall, the part at its middle bowed",
         {{"object.place", {{"room", "r"}, {"asset", "mirror"}, {"id", "mirror1"}, {"wall", 1}, {"along", 482}}},
          {"light.add", {{"room", "r"}, {"preset", "mirror-600-4000"}, {"at", {2938, 1968}}, {"rotation", -180}, {"z", 760},
                         {"object", "mirror1"}}}},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 1868.75}}}},
          lengthCall(0, 2500),
          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", 310}}}},
         [](const model::Room& room, const std::string& what) {
             const auto mirror = std::find_if(room.objects.begin(), room.objects.end(),
                                              [](const model::Object& o) { return o.id == "mirror1"; });
             ASSERT_NE(mirror, room.objects.end()) << what;
             EXPECT_GE(mirror->wall, 0) << what << ": the mirror hangs on a wall";
         },
         CaseRoom::PlanClockwise},
        // Found by the property test (seed 90015): the clockwise plan room with its right wall leaning out
        // 300 at the top and its top wall drawn from the right, a zone from the left wall to the leaning
        // one along the top wall; the bottom wall typed 2 506, the top wall split 813 mm from the left
        // wall, the bottom wall typed 2 106, the top wall's longer part moved 400 mm out of the room, so
        // that the shorter part slants up to it from the left wall, and the bottom wall typed 1 706. The
        // zone spans from the left wall to the leaning one: its points on the left wall, which stays,
        // stay, those on the leaning wall go 400 mm left with it. The slanting part faces the leaning
        // wall more than 120 degrees apart, and the span took the two for the walls it spans between,
        // so the zone's corner on the left wall went 105 mm behind that wall, out of the room.
        {"zone from wall to wall along a split top wall, its longer part moved out so that the shorter part slants, the far wall moved",
         {zoneCall(geom::Polygon{{50, 2100}, {3201.6413, 2100}, {3243.6413, 2450}, {50, 2450}},
                   json{{"drainKind", "point"}, {"drainAt", {840.535325, 2187.5}}})},
         {lengthCall(0, 2506),
          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {862.8567132500004, 2500.0}}}},
          lengthCall(0, 2106),
          {"wall.moveSegment", {{"wall", "w1"}, {"segment", 0}, {"by", {0.0, 400.0}}}},
          lengthCall(0, 1706)},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             const geom::Polygon& zone = caseZone(room).polygon;
             EXPECT_EQ(zone.size(), 5u) << what;
             for (const Vec2 corner : geom::Polygon{{50, 2082.288}, {2050, 2500}, {2092, 2850}, {873.883, 2850}, {50, 2468.07}})
                 EXPECT_TRUE(std::any_of(zone.begin(), zone.end(), [corner](Vec2 q) { return geom::distance(q, corner) <= 0.1; }))
                     << what << ": no corner at (" << corner.x << ", " << corner.y << ")";
         },
         CaseRoom::PlanClockwiseSlantedTopLeftward},
        // Found by the property test (seed 90001): the clockwise plan room, a zone 350 × 350 in the
        // middle of the top wall, the wall split at x 1 342.5, 17.5 mm inside the zone's left edge,
        // and the shorter part bowed 230 mm out of the room: the curve's face meets the straight
        // part's at x 1 325.14, 0.14 mm off the zone's corner, which so touches the curve's end
        // segment at a point and is bound to it. Straightened, the zone went with that segment, the
        // one wall it touches whose line moves, turned 36 degrees with it, its middle 140 mm off. The
        // two parts go on as one wall: the zone goes with the part it stands along, and so does a
        // box there.
        {"zone in the middle of a wall split inside it, the shorter part bowed out and straightened",
         {zoneCall({1325, 1675, 2100, 2450}, json{{"drainKind", "point"}, {"drainAt", {1412.5, 2187.5}}})},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {1342.5, 2500}}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 230}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAsPlaced({1325, 1675, 2100, 2450}, {1412.5, 2187.5}), CaseRoom::PlanClockwise},
        {"box in the middle of a wall split inside it, the shorter part bowed out and straightened",
         {boxCall({1325, 1675, 2100, 2450})},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {1342.5, 2500}}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 230}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             expectCaseCorners(room.solids.front().footprint, {1325, 1675, 2100, 2450}, what);
         },
         CaseRoom::PlanClockwise},
        // Found by the property test (seed 646701406): a zone from the left wall to the right one along
        // the top wall, the wall split 600 mm from the right and its longer part moved 400 mm out of the
        // room, so that the shorter part slants up to it from the right wall; the shorter part split
        // again near the right wall and the bottom wall typed 110 mm shorter, which turns the piece at
        // the right wall about 49 degrees about its joint with the slanting part, to 55 mm long and
        // nearly upright. The piece is still the same plan wall, one end where it was and the other
        // taken along by the right wall: the zone's corner on the right wall goes with the piece, into
        // the room's corner, and is lent the piece's joint with the slanting part and that part's with
        // the long one; the drain keeps its place. (With a wall of the same face taken as the old one
        // only up to 45 degrees, no old wall went on as the piece and the corner went with the
        // slanting part, 6 mm out of the room.)
        {"zone from wall to wall along a split wall, its longer part moved out, the shorter part split and turned by a typed length",
         {zoneCall({50, 2950, 2100, 2450}, json{{"drainKind", "point"}, {"drainAt", {775, 2187.5}}})},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {2400, 2500}}}},
          {"wall.moveSegment", {{"wall", "after w2"}, {"segment", 0}, {"by", {0, 400}}}},
          {"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {2880, 2580}}}},
          lengthCall(0, 2790)},
         [](const model::Room& room, const std::string& what) {
             zoneOnCorners([](Vec2 c) { return c.y > 2450 + kCaseNear; })(room, what);
             expectCasePoint(caseZone(room).drain.at, {775, 2587.5}, what + ": the drain");
         },
         CaseRoom::Plan},
        // The same, the bottom wall typed 10 mm longer, as the seed had it: the piece turns 2 degrees
        // the other way. The corner of the zone on the right wall went with the slanting part, whose
        // line meets the right wall 5.5 mm short of the room's corner, in the room, so that the zone
        // kept no joint and its edge ran from there straight to the left wall (its depth from its wall
        // 804 mm where 797); a point on a piece turned about the end it kept goes with that piece,
        // whichever side of its face the slanting part would leave it.
        {"zone from wall to wall along a split wall, its longer part moved out, the shorter part split and turned a little by a typed length",
         {zoneCall({50, 2950, 2100, 2450}, json{{"drainKind", "point"}, {"drainAt", {775, 2187.5}}})},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {2400, 2500}}}},
          {"wall.moveSegment", {{"wall", "after w2"}, {"segment", 0}, {"by", {0, 400}}}},
          {"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {2880, 2580}}}},
          lengthCall(0, 2910)},
         [](const model::Room& room, const std::string& what) {
             zoneOnCorners([](Vec2 c) { return c.y > 2450 + kCaseNear; })(room, what);
             expectCasePoint(caseZone(room).drain.at, {775, 2587.5}, what + ": the drain");
         },
         CaseRoom::Plan},
        // A zone 350 × 900 in the corner of the left wall and the top wall, the left wall split where
        // the zone's side along it is halfway, and its lower part moved 400 mm into the room, which
        // leans the upper part from the corner to the moved joint (found by the property test, seed
        // 90009). The zone stands along both parts as far, so no part holds it more than the one at
        // the corner: it stays in the corner, now opened, as deep from the top wall and from the upper
        // part as placed. It went with the lower part, off the corner and the upper part, and a later
        // edit opening the corner further took it another way again.
        {"zone in a corner, halfway along each part of its split wall, the part away from the corner moved in",
         {zoneCall(CaseBox{50, 400, 1550, 2450}, json{{"drainKind", "point"}, {"drainAt", {137.5, 1775}}})},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {0, 2000}}}}, moveWallCall("w0", 400)},
         [](const model::Room& room, const std::string& what) {
             expectZoneWithinRoom(room, what);
             expectDepthsFrom(room, caseZone(room).polygon, {{2, {900, 900, 0, 0}}, {3, {0, 350, 350, 0}}}, what);
         },
         CaseRoom::PlanClockwise},
        {"zone in a corner, halfway along each part of its split wall, the part away from the corner moved in twice",
         {zoneCall(CaseBox{50, 400, 1550, 2450}, json{{"drainKind", "point"}, {"drainAt", {137.5, 1775}}})},
         {moveWallCall("w0", 400), {"wall.remove", {{"wall", "v0"}}}, lengthCall(0, 2100),
          {"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {800, 2000}}}}, moveWallCall("w0", 400),
          lengthCall(0, 1300)},
         [](const model::Room& room, const std::string& what) {
             expectDepthsFrom(room, caseZone(room).polygon, {{2, {900, 900, 0, 0}}, {3, {0, 350, 350, 0}}}, what);
         },
         CaseRoom::PlanClockwiseDownwardBeside},
        // The clockwise plan room with its right wall leaning out 300 at the top and its top wall
        // bowed out 250, a zone in the corner of the bottom wall and the leaning wall, along both; the
        // leaning wall made 220 thick and split at y 743.75, the bottom wall typed 2 445, the part at
        // the zone bowed 350 mm out of the room (found by the property test, seed 80023). Bowed so
        // deep, the curve ends nearly square to its chord, which leans: the curve's end face slants up
        // from the bottom wall's end, and the bottom wall's own end face, 50 mm, shows between the
        // two, so that the joint from the bottom wall's face to the curve's is two walls that follow
        // no plan wall. Taken for no joint, it left the room's corner going on as none: the zone
        // turned whole with a segment of the curve, and straightened it stood turned, its corners
        // 130…360 mm off. Both walls are the curved wall's end, as a joint of one is: bowed, the zone
        // goes with the corner along the bottom wall to where that wall's face ends, its point on the
        // leaning wall's face along its top edge onto the curve, the curve laid in from its end;
        // straightened, it is back as placed.
        {"zone in the corner of a split leaning thick wall, the part at it bowed deep out of the room",
         {leaningBottomCornerZone()},
         thickLeaningSplitBowEdits(350),
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             // The room's corner: where the bottom wall's face ends, the contour's point on it lying
             // furthest right.
             Vec2 corner{-1e9, 0};
             for (const Vec2 q : room.contour)
                 if (std::abs(q.y - 50) <= kCaseNear && q.x > corner.x) corner = q;
             const model::ShowerZone& zone = caseZone(room);
             for (const Vec2 q : {corner, corner + Vec2{-350, 0}, corner + Vec2{-308.299167, 347.506893}})
                 EXPECT_TRUE(std::any_of(zone.polygon.begin(), zone.polygon.end(),
                                         [q](Vec2 p) { return geom::distance(p, q) <= kCaseNear; }))
                     << what << ": no corner at (" << q.x << ", " << q.y << ")";
             // Its top edge reaches the curve, and the drain keeps its place to the corner.
             EXPECT_TRUE(std::any_of(zone.polygon.begin(), zone.polygon.end(), [&](Vec2 p) {
                 return std::abs(p.y - 397.506893) <= kCaseNear && p.x > corner.x + 200 &&
                        caseOffOutline(room.contour, p) <= kCaseNear;
             })) << what << ": its top edge reaches the curve";
             expectCasePoint(zone.drain.at, corner + Vec2{-56.22401, 260.63017}, what + ": the drain");
         },
         CaseRoom::PlanClockwiseSlantedBowedTop},
        {"zone in the corner of a split leaning thick wall, the part at it bowed deep out of the room and straightened",
         {leaningBottomCornerZone()},
         thickLeaningSplitBowEdits(350, true),
         zoneKeeps({{2936.911634, 397.506893}, {2586.911633, 397.506893}, {2545.210799, 50}, {2895.210800, 50}},
                   {2838.98679, 310.6301700509986}),
         CaseRoom::PlanClockwiseSlantedBowedTop},
        // The zone in the second room's corner of the leaning shared wall and the top wall, as in the
        // rows above, the lower part moved 20 mm left, the upper part then bowed 225 mm into the first
        // room (found by the property test, seed 40018, once the zone stayed in its corner through the
        // 2.5 mm sliver). The first room's top wall's bowed face shows between the top wall's face and
        // the curve's in two segments, (3307.56, 2450) to (3295.04, 2446.39) to (3265.55, 2437.41),
        // 43.8 mm, the line of the curve's end segment 7 mm off the top wall's end: past touch of both
        // walls' lines, so the corner of the top wall and the upper part mapped to no corner and the
        // zone turned whole with a segment of the curve, out through the top wall. The sliver is the
        // end of a third plan wall at the joint where the top wall and the upper part end too, so the
        // two still make the corner, at the top wall's end: the zone goes along the top wall to its
        // end, on the curve. (A step a split part moved in leaves is a wall of the room between walls
        // that meet at no joint of their own, "zone in a corner past a split of its wall, the upper
        // part moved in", and makes no corner.)
        {"zone in the corner of a split leaning shared wall and the top wall, the lower part moved further, the upper part bowed away",
         {leaningCornerZone()},
         leaningSplitEdits({-19.85753676973844, 2.3829044123686134}, 225),
         zoneOnCorners([](Vec2 c) { return std::abs(c.y - 2450) <= 1e-6 && c.x < 4000; }),
         CaseRoom::PlanClockwiseSlantedUpwardBeside, 1},
        // The same, the upper part then straightened again (found by the property test, seed 40018,
        // once the zone stayed in its corner while bowed). The bowed outline's sliver, past touch of
        // both walls' lines, was no corner of the two, so the zone went with a segment of the curve,
        // turned, its corners 70 to 283 mm off. The sliver is the end of the third plan wall at their
        // joint in the plan before the edit too: the zone goes with the corner and comes back where it
        // stood before the bow.
        {"zone in the corner of a split leaning shared wall and the top wall, the lower part moved further, the upper part bowed away and straightened",
         {leaningCornerZone()},
         leaningSplitEdits({-19.85753676973844, 2.3829044123686134}, 225, true),
         zoneKeeps({{3290.502694, 2102.493107}, {3641.954412, 2102.493107}, {3694.464118, 2450}, {3343.0124, 2450}},
                   {3391.49305, 2189.36983}),
         CaseRoom::PlanClockwiseSlantedUpwardBeside, 1},
        // A box in the same corner, the lower part moved 10 mm left, the upper part bowed away and
        // straightened (found by the property test, seed 40018, once the zones held). Bowed, the box
        // goes with the corner's point along the top wall to its end, through the 2.5 mm sliver, its
        // edge off the corner a chord of the curve bowed away from it. Straightened, it touched the
        // curve at the corner's point only, 2.5 mm past the curve's end segment, which was taken for
        // standing in no corner: the box stayed where the bow had taken it, 36 mm along the top wall
        // from the room's corner. It goes back with the corner, as a zone there does.
        {"box in the corner of a split leaning shared wall and the top wall, the upper part bowed away and straightened",
         {withRoom(cmd::api::Call{"solid.add", {{"height", 800}, {"name", "box 102"},
                                                {"polygon", leaningCornerZone().params["polygon"]}}},
                   "r1")},
         leaningSplitEdits({-9.92876838486922, 1.1914522061843067}, 225, true),
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             const geom::Polygon& box = room.solids.front().footprint;
             for (const Vec2 corner :
                  geom::Polygon{{3296.585581, 2102.493107}, {3647.269213, 2102.493107}, {3694.364532, 2450}, {3343.6809, 2450}})
                 EXPECT_TRUE(std::any_of(box.begin(), box.end(),
                                         [corner](Vec2 q) { return geom::distance(q, corner) <= kCaseNear; }))
                     << what << ": no corner at (" << corner.x << ", " << corner.y << ")";
         },
         CaseRoom::PlanClockwiseSlantedUpwardBeside, 1},
        // Found by the property test (seed 90004): a zone in the second room's corner of the shared wall
        // and the top wall; the shared wall split at y 1 625, the first room's bottom wall typed 2 500
        // and then 2 260, which takes the shared wall 640 mm left, and the upper part bowed 350 mm into
        // the first room. Bowed that deep, the curve bares a 63 mm stretch of the first room's top wall's
        // face between its own face and the top wall's, at the plan walls' joint: the zone keeps to the
        // corner where the top wall's face meets that stretch, its edge down to the curve, in the room.
        // Straightened again, it stands in its corner as before the bow. The stretch was taken for a
        // wall of the room, so the corner went on as none: the zone turned 49 degrees with a segment of
        // the curve, 11 mm through the top wall, and stayed turned once the wall was straight. The plan
        // sync now tells the map of walls that the stretch is the face of a plan wall's end at the joint
        // of the plan walls the corner's walls end at, so the two make the corner through it.
        {"zone in the corner of a split shared wall moved by typed lengths, the upper part bowed deep",
         {withRoom(zoneCall({3050, 3400, 2100, 2450}, json{{"drainKind", "point"}, {"drainAt", {3137.5, 2187.5}}}), "r1")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 1625}}}},
          withRoom(lengthCall(0, 2500), "r0"),
          withRoom(lengthCall(0, 2260), "r0"),
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 350}}}},
         zoneOnCorners([](Vec2 c) { return std::abs(c.y - 2450) <= 1e-6 && c.x < 5000; }),
         CaseRoom::PlanBowedTopBeside, 1},
        {"zone in the corner of a split shared wall moved by typed lengths, the upper part bowed deep and straightened",
         {withRoom(zoneCall({3050, 3400, 2100, 2450}, json{{"drainKind", "point"}, {"drainAt", {3137.5, 2187.5}}}), "r1")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 1625}}}},
          withRoom(lengthCall(0, 2500), "r0"),
          withRoom(lengthCall(0, 2260), "r0"),
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAsPlaced({2410, 2760, 2100, 2450}, {2497.5, 2187.5}),
         CaseRoom::PlanBowedTopBeside, 1},
        // The same zone in the second room's corner of the top wall and the shared wall, the shared wall
        // split at y 1 887.5, the first room's bowed top wall made 205 thick, the upper part bowed 265 mm
        // into the first room and straightened again (found by the property test, seed 90289). Bowed,
        // the room's corner is where the top wall's face meets the face of the thick wall showing at
        // the plan walls' joint; the zone keeps to that corner, its point on the shared wall going along
        // its bottom edge onto the curve, so it stands on none of the curve's first segments, nor on the
        // 1.2 mm one the thick wall's face leaves at the corner. A curved wall binds by any of its
        // segments: the zone, bound to the segments of the curve it stands on, is still bound to both
        // walls of its corner, and straightened it comes back as it stood. Taken for a zone against one
        // segment of the curve, it went with that segment's straightening, turned 19 degrees and 710 mm
        // wide.
        {"zone in the corner of a split shared wall beside a thick bowed top wall, the upper part bowed and straightened",
         {withRoom(zoneCall({3050, 3400, 2100, 2450}, json{{"drainKind", "point"}, {"drainAt", {3137.5, 2187.5}}}), "r1")},
         thickTopSplitBowEdits(205),
         zoneAsPlaced({3050, 3400, 2100, 2450}, {3137.5, 2187.5}),
         CaseRoom::PlanBowedTopBeside, 1},
        // The same with the top wall 222.5 thick (seed 90289 again): the thick wall's face then meets the
        // curve further down, and the curve's chord, from that point to the joint of the parts, leans
        // so far that it looks more than 120 degrees away from the top wall. The two make the room's
        // corner through the thick wall's face all the same, and walls of one corner face each other
        // across no span: the zone stays in its corner and straightened comes back as it stood. Taken
        // for a zone spanning from the top wall to the curve, its corners on the top wall went 139 mm
        // right along it and it lost its square.
        {"zone in the corner of a split shared wall beside a thicker bowed top wall, the upper part bowed and straightened",
         {withRoom(zoneCall({3050, 3400, 2100, 2450}, json{{"drainKind", "point"}, {"drainAt", {3137.5, 2187.5}}}), "r1")},
         thickTopSplitBowEdits(222.5),
         zoneAsPlaced({3050, 3400, 2100, 2450}, {3137.5, 2187.5}),
         CaseRoom::PlanBowedTopBeside, 1},
        // A zone from wall to wall along the shared wall in the room beside, the shared wall split 668.75
        // mm up and moved in by the first room's wall 0 typed shorter, its lower part split again, the
        // upper part then bowed 350 mm into the zone's room and straightened (found by the property test,
        // seed 90036). Bowed, the zone's corner on the bottom wall stands across from the straight lower
        // part, 800 mm off it; the line of one segment of the curve, run on past the curve, passes 1.2 mm
        // from that corner. Taken for a point on that segment, the corner kept its depth from the
        // curve's leaning chord when straightened, 818.4 mm, instead of going with the lower part.
        {"zone from wall to wall along a split shared wall in the room beside, the upper part bowed into it and straightened",
         {withRoom(zoneCall(casePolygon({3050, 3850, 50, 2450}), json{{"drainKind", "point"}, {"drainAt", {3650, 650}}}),
                   "r1")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 668.75}}}},
          {"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2500}}},
          {"wall.setLength", {{"wall", "w0"}, {"segment", 0}, {"length", 2600}}},
          {"wall.split", {{"wall", "after w1"}, {"segment", 0}, {"at", {2600, 535}}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAt(casePolygon({2650, 3450, 50, 2450}), {3250, 650}), CaseRoom::SharedWallDownward, 1},
        // Found by the property test (seed 90005): the second of two rooms sharing the straight wall
        // w1, a zone from that wall to the far one along the bottom wall; w1 bowed 350 mm into the
        // zone, straightened, the straightening undone and w1 bowed 40 mm the other way. The zone
        // followed the curve while it bowed into it, so it keeps to the curve's face bowed away too:
        // its edge on the wall runs from its own corner on the curve 400 mm up down the curve's
        // corner at y 392.59 to the curve's end on the bottom wall, which leans 3 degrees past
        // square to it, and its drain stays where it stood. That corner is the zone's own, where its
        // wall meets the wall it reaches, however the bowed wall's end leans: the property test took it
        // for a joint of the bottom wall's parts once the bowed wall had no number to be known by.
        {"zone from wall to wall along the bottom wall of the room beside, the shared wall bowed into it, straightened, "
         "the straightening undone and the wall bowed the other way",
         {withRoom(zoneCall(CaseBox{3050, 5950, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {5225, 312.5}}}), "r1")},
         {{"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}},
          {"undo", json::object()},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 40}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             EXPECT_EQ(caseZone(room).polygon.size(), 5u) << what << ": its own four corners and the curve's one";
             zoneKeeps({{5950, 400}, {3028.597135, 400}, {3028.8579, 392.5918}, {3046.9557, 50}, {5950, 50}},
                       {5225, 312.5})(room, what);
         },
         CaseRoom::SharedWall, 1},
        // A zone from the left wall to the leaning shared wall along the top wall, the leaning wall
        // split and its upper part turned by a typed length, then bowed 315 mm into the room and
        // straightened again (found by the property test, seed 80022, once the zone stayed in the room
        // while bowed). Bowed, the zone's corner (3 117.18, 1 430), on the upper part's line just past
        // the parts' joint, goes onto the lower part's face, which the zone is not bound to, and the
        // joint and the curve are laid in after it. Straightened, the joint was taken for a point of
        // the zone's own and the corner measured from a segment of the curve: five points, the corner
        // 0.3 mm off, the drain 1.5 mm off. The point the curve's end took onto a wall the zone is not
        // bound to goes with the curve's end segment again, and the joint is the curve's, lent: the
        // zone and its drain come back as they stood.
        {"zone from wall to wall along the top wall, the upper part of the split leaning wall turned and bowed into the room and straightened",
         {withName(zoneCall(casePolygon({2555.6413, 2905.6413, 60, 410}), json{{"drainKind", "point"}, {"drainAt", {2818.1413, 322.5}}}), "zone 1"),
          zoneCall(geom::Polygon{{50, 1830}, {3169.2413, 1830}, {3243.6413, 2450}, {50, 2450}},
                   json{{"drainKind", "point"}, {"drainAt", {834.460325, 1985}}})},
         {lengthCall(0, 2506),
          {"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3177, 1475}}}},
          {"wall.edit", {{"wall", "w1"}, {"justify", "center"}}},
          {"wall.setLength", {{"wall", "w0"}, {"segment", 0}, {"length", 2100}}},
          {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", 315}}},
          {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             const geom::Polygon& zone = caseZone(room).polygon;
             EXPECT_EQ(zone.size(), 4u) << what << ": the zone's own corners only";
             for (const Vec2 corner : geom::Polygon{{449.6413, 1430}, {3117.18, 1430}, {3239.2, 2050}, {449.6413, 2050}})
                 EXPECT_TRUE(std::any_of(zone.begin(), zone.end(), [corner](Vec2 q) { return geom::distance(q, corner) <= 0.1; }))
                     << what << ": no corner at (" << corner.x << ", " << corner.y << ")";
             expectCasePoint(caseZone(room).drain.at, {1234.1016, 1585}, what + ": the drain");
         },
         CaseRoom::PlanClockwiseSlantedTopLeftwardBeside},
        // Found by the property test (seed 90004, once the zone in that corner came back): a zone from the
        // shared wall to the far wall along the second room's top wall, the shared wall split at y 1 662.5,
        // the first room's bottom wall typed 2 500 and 2 100 (the shared wall 800 mm left), the upper part
        // bowed 350 mm into the first room and straightened again. It comes back as it stood, its drain
        // 725 mm from the shared wall. The bared stretch of the first room's top wall at the curve's end
        // was taken for a wall across the span, which took the corner on the top wall 275 mm along it;
        // and the drain, kept to an edge of the zone at its corner, stood 439 mm off the shared wall.
        {"zone from wall to wall along the top wall from a split shared wall moved by typed lengths, the upper part bowed deep and straightened",
         {withRoom(zoneCall({3050, 5950, 2100, 2450}, json{{"drainKind", "point"}, {"drainAt", {3775, 2187.5}}}), "r1")},
         typedSplitBowEdits(1662.5, 350),
         zoneBackAlongTop(2100, {2975, 2187.5}),
         CaseRoom::PlanBowedTopBeside, 1},
        // Found by the property test (seed 90004, once the zones above held): the same zone from wall to
        // wall along the second room's top wall, 620 deep, the shared wall split at y 1 775, moved
        // 800 mm left by the typed lengths, its upper part bowed 350 mm into the first room and
        // straightened: the zone comes back as it stood, 620 mm deep. Its far corner stands 55 mm above
        // the joint, on the upper stretch of the wall; bowed so deep, the curve's face there runs nearly along the top
        // wall, too sharply for the corner to be placed by its depth from it, so the part's own carry
        // takes the corner onto the curve's end segment, 3.1 mm deeper. Straightened, the corner goes
        // back by that carry too, since the lines it stood between met as sharply before the edit;
        // placed by its depth from the top wall, it came back 3.1 mm deeper, at (2 250, 1 826.88), its
        // far side slanting.
        {"zone 620 deep from wall to wall along the top wall from a split shared wall moved by typed lengths, the upper part bowed deep and straightened",
         {withRoom(zoneCall({3050, 5950, 1830, 2450}, json{{"drainKind", "point"}, {"drainAt", {3775, 1985}}}), "r1")},
         typedSplitBowEdits(1775, 350),
         zoneBackAlongTop(1830, {2975, 1985}),
         CaseRoom::PlanBowedTopBeside, 1},
        // The same zone 630 deep (seed 90004, once the one 620 deep held): its far corner, 45 mm above
        // the joint, stands on the stretch of the upper part's face that the lower part's face takes
        // over when the part is bowed so deep, the curve's face starting 52 mm above the joint. Bowed,
        // that corner stays on the lower part's face, which reaches it; on the line of the curve's end
        // segment it stood 7 mm off that face in the room, against no wall, and straightened, the zone
        // touched none of the walls it spans between and stayed as the bow had left it (bowed 335 mm,
        // it went whole 42 mm into the far wall). The corner on the top wall goes where the line of
        // the curve's segment at its other end meets the top wall's line, or, bowed 335 mm, to the end
        // of the top wall's face, where the joint to the curve's face starts: on none of the curve's
        // segments, it goes back with the curve's end that took it there, and the zone comes back as
        // it stood, its drain too.
        {"zone 630 deep from wall to wall along the top wall from a split shared wall moved by typed lengths, the upper part bowed deep and straightened",
         {withRoom(zoneCall({3050, 5950, 1820, 2450}, json{{"drainKind", "point"}, {"drainAt", {3775, 1977.5}}}), "r1")},
         typedSplitBowEdits(1775, 350),
         zoneBackAlongTop(1820, {2975, 1977.5}),
         CaseRoom::PlanBowedTopBeside, 1},
        {"zone 630 deep from wall to wall along the top wall from a split shared wall moved by typed lengths, the upper part bowed 335 mm and straightened",
         {withRoom(zoneCall({3050, 5950, 1820, 2450}, json{{"drainKind", "point"}, {"drainAt", {3775, 1977.5}}}), "r1")},
         typedSplitBowEdits(1775, 335),
         zoneBackAlongTop(1820, {2975, 1977.5}),
         CaseRoom::PlanBowedTopBeside, 1},
        // A zone 350 × 910 in the corner of the left wall and the top wall, the left wall split 450 mm
        // below the top, so that the zone stands along the lower part most, and that part moved 400 mm
        // into the room, which leans the upper part from the corner to the moved joint (found by the
        // property test, seed 90009). The zone goes with the lower part, as a rectangle against the top
        // wall and that part, in no corner of the room's outline: the two walls it stands against do
        // not meet there, the leaning upper part lies between them, but their lines still make the
        // corner it stands in. The lower part typed 1 568 mm long then draws the joint down, which
        // turns the top wall with it: the zone stays against both, every point and its drain as far
        // from each as before, as in a corner that opens, a parallelogram between the lower part's
        // line and the turned top wall. Turned whole with the top wall it left the lower part, 61 to
        // 224 mm off it.
        {"zone in a corner along the part of its split wall away from the corner, moved in, then that part typed shorter",
         {zoneCall(CaseBox{50, 400, 1540, 2450}, json{{"drainKind", "point"}, {"drainAt", {137.5, 1767.5}}})},
         {moveWallCall("w0", 400), {"wall.remove", {{"wall", "v0"}}}, lengthCall(0, 2100),
          {"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {800, 2000}}}}, moveWallCall("w0", 400),
          lengthCall(4, 1568)},
         [](const model::Room& room, const std::string& what) {
             expectDepthsFrom(room, caseZone(room).polygon, {{2, {910, 910, 0, 0}}, {4, {0, 350, 350, 0}}}, what);
             expectDepthsFrom(room, {caseZone(room).drain.at}, {{2, {682.5}}, {4, {87.5}}}, what + ": the drain");
         },
         CaseRoom::PlanClockwiseDownwardBeside},
        // Found by the property test (seed 90040): the clockwise plan room with every wall drawn from its
        // other end, a zone 640 × 350 in the corner of the right wall and the top wall; the right wall
        // moved 1 230 mm in by typed lengths, the top wall split 10 mm short of the right wall's face,
        // its longer part made 150 thick (its face 25 mm lower, a notch 10 mm wide left at the corner),
        // and the room's top left corner dragged to (−200, 2 400), which turns that longer stretch of
        // the top wall by 2.9 degrees about its joint. The zone stands in the corner the right wall's
        // face and the stretch's face make across the notch, and keeps to both as in a corner that
        // opens: its right edge stays on the right wall, its top edge on the turned stretch, its drain
        // as far from each as before. Turned whole with the stretch, its corner at the right wall went
        // 20 mm into that wall (the case from seed 90009 is of the same kind).
        {"zone in a corner of the right wall and a split top wall's longer part, a notch between them, the part turned about its joint",
         {zoneCall(geom::Polygon{{2310, 2450}, {2310, 2100}, {2950, 2100}, {2950, 2450}},
                   json{{"drainKind", "point"}, {"drainAt", {2470, 2362.5}}})},
         {lengthCall(0, 2500), lengthCall(0, 2100),
          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {1760.0, 2500.0}}}},
          {"wall.setLength", {{"wall", "w3"}, {"segment", 0}, {"length", 1820}}},
          {"room.setWall", {{"room", "r"}, {"wall", 2}, {"thickness", 150}}},
          {"wall.moveVertex", {{"wall", "w0"}, {"vertex", 0}, {"to", {-200.0, 2400.0}}, {"joined", true}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             expectDepthsFrom(room, caseZone(room).polygon, {{1, {640, 640, 0, 0}}, {4, {0, 350, 350, 0}}}, what);
             expectDepthsFrom(room, {caseZone(room).drain.at}, {{1, {480}}, {4, {87.5}}}, what + ": the drain");
         },
         CaseRoom::PlanClockwiseReversed},
        // Found by the property test (seed 90040, once the zone across the notch held): a zone 650 × 350
        // in the corner of the left wall and the bottom wall of the clockwise plan room, the bottom wall
        // split 550 mm from the left wall's face, the right wall's top dragged to (2 800, 2 510) and the
        // right wall typed 2 400 long, which tilts the right stretch of the bottom wall by 0.04 degrees
        // about the joint; then the left wall moved 400 mm in and the top wall typed 1 504 mm, which tilts the
        // right part further. The lines of the left wall and the right part meet within a tenth of a
        // millimetre of the zone's corner, and the zone reaches 100 mm along the right part, but it
        // stands along the left part between them, in the room's corner of the left part and the left
        // wall, which no edit turns: it stays where the left wall took it.
        {"zone in the corner of the left wall and a split bottom wall's left part, the right part tilted by a typed length",
         {zoneCall(CaseBox{50, 700, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {537.5, 137.5}}})},
         {{"wall.split", {{"wall", "w3"}, {"segment", 0}, {"at", {600.0, 0.0}}}},
          {"wall.moveVertex", {{"wall", "w1"}, {"vertex", 1}, {"to", {2800.0, 2510.0}}, {"joined", true}}},
          {"wall.setLength", {{"wall", "w1"}, {"segment", 0}, {"length", 2400}}},
          moveWallCall("w0", 400), lengthCall(1, 1504)},
         zoneAsPlaced({450, 1100, 50, 400}, {937.5, 137.5}),
         CaseRoom::PlanClockwiseBottomRightward},
        // The same room and edits as the zone in the corner of the split leaning thick wall bowed deep
        // and straightened, with a zone from the left wall to the leaning one along the bottom wall,
        // its drain a quarter of the way in from the leaning wall, and the part bowed 300 mm (found by
        // the property test, seed 80023, once that corner came back). Bowed so, the curve's end face is
        // one joint 384 mm long from the bottom wall's face at x 2 400.6, slanting up 24 degrees to the
        // curve: the zone goes with its corner there, lent the joint's top, and its drain keeps its
        // distances from the zone's edges at that corner. Straightened, the joint's foot was taken for
        // a joint of two parts of the bottom wall and left to the wall, the zone's corner with it, and
        // the drain stayed 1.1 m left, at (1 069.53, 313.74); and the edge beside the joint's top that
        // the drain keeps its distance from was told on the outline before each edit, so the bow, told
        // on the straight wall, which has no joint there, took another edge than the straightening.
        // The curve's end face is of the wall the zone spans to, as the curve is; beside a joint that
        // only the outline after an edit has, the drain keeps its distance from the edge it stands
        // beside there (bowed, it stands at (1 191.18, 312.5)), and straightened it comes back.
        {"zone from wall to wall along the bottom wall, the part of the split leaning thick wall at it bowed and straightened",
         {zoneCall(geom::Polygon{{2997.641300588241, 400.0}, {50.0, 400.0}, {50.0, 50.0}, {2955.6413, 50.0}},
                   json{{"drainKind", "point"}, {"drainAt", {2252.8559753308855, 312.5}}})},
         thickLeaningSplitBowEdits(300, true),
         zoneKeeps({{2937.210807, 400}, {450.2108, 400}, {450.2108, 50}, {2895.2108, 50}}, {2192.425479, 312.5}),
         CaseRoom::PlanClockwiseSlantedBowedTop},
        // The template «Туалет», a box 350 deep along its left wall from the bottom wall to the top one
        // and a vanity set on the box's top at (315, 645), 645 mm from the box's end at the bottom wall;
        // the right wall typed 1 150 (the top wall comes down 350 mm), then the left wall typed 820 and
        // 600, which takes the bottom wall up 330 and 220 mm more (found by the property test, seed
        // 90063). The box goes from wall to wall, 600 long in the end, from y 550 to 1 150. The vanity
        // keeps its distance from the box's end at the bottom wall and goes up with that wall, as far as
        // the box's top still holds it: once the box is shorter than that distance it stays on the top,
        // at the top's far end, y 1 150, not 45 mm past it in the air.
        {"vanity on a box from wall to wall, the box shortened by typed lengths to less than the vanity's distance from its end",
         {{"solid.add", {{"room", "r"}, {"height", 800}, {"name", "короб"}, {"polygon", {{350, 0}, {350, 1500}, {0, 1500}, {0, 0}}}}},
          {"object.place", {{"room", "r"}, {"asset", "vanity"}, {"x", 315}, {"y", 645}, {"z", 800}}}},
         {lengthCall(1, 1150), lengthCall(3, 820), lengthCall(3, 600)},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             ASSERT_EQ(room.objects.size(), 1u) << what;
             const model::Object& vanity = room.objects.front();
             const Vec2 at{vanity.pos[0], vanity.pos[1]};
             EXPECT_GE(geom::signedDistance(geom::Shape{room.solids.front().footprint, {}}, at), -kCaseNear)
                 << what << ": the vanity at (" << at.x << ", " << at.y << ") is off its box";
             expectCasePoint(at, {315, 1150}, what + ": the vanity at the box's far end");
             EXPECT_NEAR(vanity.pos[2], 800, kCaseNear) << what << ": on the box's top";
         },
         CaseRoom::Wc},
        // The same rule for the box's own edit: typed 600 long from its end at the bottom wall, the box
        // keeps the vanity on its top, at its far end.
        {"vanity on a box, the box typed shorter than the vanity's distance from its end",
         {{"solid.add", {{"room", "r"}, {"height", 800}, {"name", "короб"}, {"polygon", {{350, 0}, {350, 1500}, {0, 1500}, {0, 0}}}}},
          {"object.place", {{"room", "r"}, {"asset", "vanity"}, {"x", 315}, {"y", 645}, {"z", 800}}}},
         {{"solid.edit", {{"room", "r"}, {"solid", "короб"}, {"polygon", {{350, 0}, {350, 600}, {0, 600}, {0, 0}}}}}},
         assetAt("vanity", {315, 600}, 800), CaseRoom::Wc},
        // Both edits reversed, the lengths typed back to 820 and 1 150 or the box typed 1 500 long
        // again: the vanity's place on the box stays where the user put it while the box is too short
        // for it, only where it stands is shifted onto the top, so it comes back 645 mm from the box's
        // end at the bottom wall.
        {"vanity on a box from wall to wall, the box shortened by typed lengths below the vanity's distance from its end and typed back",
         {{"solid.add", {{"room", "r"}, {"height", 800}, {"name", "короб"}, {"polygon", {{350, 0}, {350, 1500}, {0, 1500}, {0, 0}}}}},
          {"object.place", {{"room", "r"}, {"asset", "vanity"}, {"x", 315}, {"y", 645}, {"z", 800}}}},
         {lengthCall(1, 1150), lengthCall(3, 820), lengthCall(3, 600), lengthCall(3, 820), lengthCall(3, 1150)},
         assetAt("vanity", {315, 645}, 800), CaseRoom::Wc},
        {"vanity on a box, the box typed shorter than the vanity's distance from its end and typed back",
         {{"solid.add", {{"room", "r"}, {"height", 800}, {"name", "короб"}, {"polygon", {{350, 0}, {350, 1500}, {0, 1500}, {0, 0}}}}},
          {"object.place", {{"room", "r"}, {"asset", "vanity"}, {"x", 315}, {"y", 645}, {"z", 800}}}},
         {{"solid.edit", {{"room", "r"}, {"solid", "короб"}, {"polygon", {{350, 0}, {350, 600}, {0, 600}, {0, 0}}}}},
          {"solid.edit", {{"room", "r"}, {"solid", "короб"}, {"polygon", {{350, 0}, {350, 1500}, {0, 1500}, {0, 0}}}}}},
         assetAt("vanity", {315, 645}, 800), CaseRoom::Wc},
        // The same box and edits with a box 200 long stacked on the box, as deep as it, its middle
        // 645 mm from the box's end at the bottom wall. The upper box keeps its place to the lower
        // box's corner at that wall and goes up with it, 745 mm from it, as far as the lower box's top
        // still holds it whole: once the lower box is shorter than that, it is shifted by the least
        // that keeps it on the top, its far end at the lower box's far end, from y 950 to 1 150, not
        // past it into the top wall, which would refuse the last length. Typed back, its place comes
        // back with the lower box's end, 545 mm from it, as put.
        {"box stacked on a box from wall to wall, the lower box shortened by typed lengths to less than the upper box's distance from its end",
         {{"solid.add", {{"room", "r"}, {"height", 800}, {"name", "короб"}, {"polygon", {{350, 0}, {350, 1500}, {0, 1500}, {0, 0}}}}},
          {"solid.add", {{"room", "r"}, {"elevation", 800.0}, {"height", 300}, {"name", "на коробе"},
                         {"polygon", {{0, 545}, {350, 545}, {350, 745}, {0, 745}}}}}},
         {lengthCall(1, 1150), lengthCall(3, 820), lengthCall(3, 600)}, upperBoxAt({0, 350, 950, 1150}), CaseRoom::Wc},
        {"box stacked on a box from wall to wall, the lower box shortened by typed lengths below the upper box's distance from its end and typed back",
         {{"solid.add", {{"room", "r"}, {"height", 800}, {"name", "короб"}, {"polygon", {{350, 0}, {350, 1500}, {0, 1500}, {0, 0}}}}},
          {"solid.add", {{"room", "r"}, {"elevation", 800.0}, {"height", 300}, {"name", "на коробе"},
                         {"polygon", {{0, 545}, {350, 545}, {350, 745}, {0, 745}}}}}},
         {lengthCall(1, 1150), lengthCall(3, 820), lengthCall(3, 600), lengthCall(3, 820), lengthCall(3, 1150)},
         upperBoxAt({0, 350, 545, 745}), CaseRoom::Wc},
        // A box from wall to wall along the bottom of the U-shaped room's notch, 1 500 long, and a box
        // 1 200 × 280 stacked on it, 150 mm from each end; the notch narrowed by typing the top wall
        // beside it 1 780, 2 140 and 2 260 long, which takes the lower box down to 740 (found by the
        // property test, seed 90212). While the lower box is longer than the upper one, the upper box
        // is shifted by the least that keeps it whole on the top; once it is shorter, it keeps its place
        // to the lower box's corner at the left wall of the notch as long as its middle stands on the
        // top, and is then pushed back by the least that keeps its middle there, as an object's floor
        // point: at 740 its middle on the lower box's end, x 2 240, not 10 mm past it, where it would
        // fall off. Typed back, it stands where it was put.
        {"box stacked on a box from wall to wall along the notch of the U-shaped room, the notch narrowed by typed lengths below the upper box's length",
         stackedInNotch(), {lengthCall(2, 1780), lengthCall(2, 2140), lengthCall(2, 2260)},
         [](const model::Room& room, const std::string& what) {
             const auto [lower, upper] = stackedBoxes(room);
             ASSERT_TRUE(lower && upper) << what;
             expectCaseBox(lower->footprint, {1500, 2240, 2150, 2500}, what + ", the lower box");
             expectCaseBox(upper->footprint, {1640, 2840, 2185, 2465}, what + ", the upper box");
             EXPECT_NEAR(upper->elevation, lower->elevation + lower->height, kCaseNear) << what << ": on the lower box's top";
         },
         CaseRoom::UShape},
        {"box stacked on a box from wall to wall along the notch of the U-shaped room, the notch narrowed below the upper box's length and typed back",
         stackedInNotch(),
         {lengthCall(2, 1780), lengthCall(2, 2140), lengthCall(2, 2260), lengthCall(2, 2140), lengthCall(2, 1780), lengthCall(2, 1500)},
         upperBoxAt({1650, 2850, 2185, 2465}), CaseRoom::UShape},
        // A box from wall to wall along the bottom wall up to the wall the rooms share, 1 200 deep, and
        // a box stacked on it, drawn in by a fifth, which keeps its place to the lower box's corner at
        // the left wall; the shared wall bowed 350 mm into the room, which takes the lower box's end
        // at it in, to (2 600, 1 250) at the top, past the upper box's corner (2 660, 1 130). Bowed,
        // the upper box is shifted by the least that keeps it whole on the lower box's top, its shape
        // kept, its corner there on the lower box's end; straightened, it is back where it was put.
        {"box stacked on a box from wall to wall up to the shared wall, the shared wall bowed into the room",
         {{"solid.add", {{"room", "r"}, {"height", 800}, {"name", "короб"}, {"polygon", {{50, 50}, {2950, 50}, {2950, 1250}, {50, 1250}}}}},
          {"solid.add", {{"room", "r"}, {"elevation", 800.0}, {"height", 300}, {"name", "на коробе"},
                         {"polygon", {{330, 170}, {2660, 170}, {2660, 1130}, {330, 1130}}}}}},
         {{"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 350}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 2u) << what;
             const bool upperFirst = room.solids[0].name == "на коробе";
             const geom::Shape lower{room.solids[upperFirst ? 1 : 0].footprint, {}};
             const geom::Polygon& upper = room.solids[upperFirst ? 0 : 1].footprint;
             double nearestEdge = 1e300;
             for (const Vec2& q : upper) {
                 EXPECT_GE(geom::signedDistance(lower, q), -kCaseNear)
                     << what << ": the corner (" << q.x << ", " << q.y << ") of the upper box is off the lower one";
                 nearestEdge = std::min(nearestEdge, std::abs(geom::signedDistance(lower, q)));
             }
             EXPECT_NEAR(nearestEdge, 0, kCaseNear) << what << ": no corner of the upper box on the lower box's edge";
             const CaseBox b = caseBoxOf(upper);
             EXPECT_NEAR(b.x1 - b.x0, 2330, kCaseNear) << what << ": the upper box's length";
             EXPECT_NEAR(b.y1 - b.y0, 960, kCaseNear) << what << ": the upper box's depth";
         },
         CaseRoom::SharedWall},
        {"box stacked on a box from wall to wall up to the shared wall, the shared wall bowed into the room and straightened",
         {{"solid.add", {{"room", "r"}, {"height", 800}, {"name", "короб"}, {"polygon", {{50, 50}, {2950, 50}, {2950, 1250}, {50, 1250}}}}},
          {"solid.add", {{"room", "r"}, {"elevation", 800.0}, {"height", 300}, {"name", "на коробе"},
                         {"polygon", {{330, 170}, {2660, 170}, {2660, 1130}, {330, 1130}}}}}},
         {{"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         upperBoxAt({330, 2660, 170, 1130}), CaseRoom::SharedWall},
        // A zone 350 × 810 in the second room's corner of the shared wall and the top wall, the shared
        // wall split at y 1 625 (w1 the upper part, drawn down from the top), the second room's top wall
        // drawn 3 010 long, which takes the upper part's top end 10 mm into the first room, and the
        // upper part made 102.5 thick, so that its face leans from (3 050, 1 734.67) to (3 041.82,
        // 2 450); the upper part then bowed 350 mm into the first room and straightened (found by the
        // property test, seed 90059), or 350 mm into the zone. The zone goes with the upper part it
        // stands along most, its edge on that part's line down past the joint to its corner at
        // (3 051.08, 1 640), and a user expects it back as it stood before the bow. Bowed into the first
        // room, that corner goes onto the lower part's face, at (3 050, 1 640), the curve giving no line
        // to keep to past its end; bowed into the zone, whose face then reaches down past the corner,
        // onto the curve. Straightened, the corner goes with the upper part again, the zone standing
        // along the curve further than along the lower part: onto that part's line run on past the
        // joint, 1.08 mm off the lower part's face, and the zone's edge is straight as before. So too
        // with the lower part bowed 350 mm into the first room (seed 90059 once those held): the upper
        // part's face runs on to the curve, past the corner, which stays on it; straightened, the
        // corner goes with the upper part onto its line, not onto the lower part's face.
        zoneCornerPastJoint(-350, "zone in a corner of a split shared wall and the top wall, the upper part leant by the top wall and made thicker, bowed and straightened", "w1"),
        zoneCornerPastJoint(350, "zone in a corner of a split shared wall and the top wall, the upper part leant by the top wall and made thicker, bowed into the zone and straightened", "w1"),
        zoneCornerPastJoint(-350, "zone in a corner of a split shared wall and the top wall, the upper part leant by the top wall and made thicker, the lower part bowed and straightened", "after w1"),
        // Found by the property test (seed 90196): a zone 350 wide from the bottom wall to the top one along
        // the right wall of the plan room, its point drain 262.5 mm off the right wall; the bottom wall typed
        // 2 500 and then 2 100 long, which brings the right wall in, the right wall split at y 500 and again at
        // y 100, and the joint of its lowest part with the middle one dragged to (2 190, 260), which leans both
        // out of line with the top part. The zone keeps against all three parts: its corner at the bottom goes
        // with the lowest part, which the drag turned about its foot, to the room's corner at (2 148.04, 50),
        // both joints of the parts are lent to it, and the drain keeps its place. Joined to the top part, the
        // one the zone stands along most, only through the middle one, the lowest part was taken for none
        // beside it: the corner stayed on the top part's line, 1.96 mm behind the lowest part's face, and the
        // zone's edge from the lower joint ran straight to its corner at the top, up to 9 mm off the middle
        // part.
        {"zone from wall to wall along a right wall split twice, the joint of its lowest part dragged out of line",
         {rightWallZone({{"drainKind", "point"}, {"drainAt", {2687.5, 1850.0}}})},
         {lengthCall(0, 2500), lengthCall(0, 2100),
          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {2200.0, 500.0}}}},
          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {2200.0, 100.0}}}},
          {"wall.moveVertex", {{"wall", "w1"}, {"vertex", 1}, {"to", {2190.0, 260.0}}, {"joined", true}}}},
         [](const model::Room& room, const std::string& what) {
             EXPECT_EQ(caseZone(room).polygon.size(), 6u) << what << ": the zone's four corners and the two joints of the parts";
             zoneKeeps({{1800, 2450}, {1800, 50}, {2148.04, 50}, {2139.96, 260.0801}, {2150, 501.0412}, {2150, 2450}},
                       {1887.5, 1850})(room, what);
             expectZoneInRoom(room, what);
         },
         CaseRoom::Plan},
        // Found by the property test (seed 90271): the clockwise plan room with a room beyond its right
        // wall w2, a zone 350 wide from the bottom wall to the top one along w2, its point drain 262.5 mm
        // off it; w2 split at y 931.25 and its lower part again at y 745, and the joint of the two lower
        // parts dragged 200 mm into the room, to (2 800, 895). The middle part, 186 mm long, turns nearly
        // flat: its face looks up into the room while the lowest part's looks left, the two meeting at
        // 92 degrees round a wedge of wall that juts into the zone. The zone keeps against all three
        // parts: its corner at the bottom goes with the lowest part to (2 937.59, 50), both joints are
        // lent to it, however sharply the parts meet, and the drain keeps its 262.5 mm from the top
        // part. Lent no joint where the parts met at more than a right angle, the zone's edge ran
        // straight from its corner at the bottom to the one at the top, through the wedge, and the
        // drain kept its depth from that slanted edge, 265.6 mm off the top part.
        {"zone from wall to wall along a right wall split twice, the joint of its lower parts dragged in past square",
         {withRoom(rightWallZone({{"drainKind", "point"}, {"drainAt", {2687.5, 1850.0}}}), "r0")},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000.0, 931.25}}}},
          {"wall.split", {{"wall", "after w2"}, {"segment", 0}, {"at", {3000.0, 745.0}}}},
          {"wall.moveVertex", {{"wall", "after w2"}, {"vertex", 1}, {"to", {2800.0, 895.0}}, {"joined", true}}}},
         [](const model::Room& room, const std::string& what) {
             EXPECT_EQ(caseZone(room).polygon.size(), 6u) << what << ": the zone's four corners and the two joints of the parts";
             zoneKeeps({{2600, 2450}, {2600, 50}, {2937.5936, 50}, {2739.8479, 934.9121}, {2950, 973.0022}, {2950, 2450}},
                       {2687.5, 1850})(room, what);
             expectZoneInRoom(room, what);
         },
         CaseRoom::PlanClockwiseDownwardBeside},
        // A box from wall to wall along the same wall, through the same edits: its footprint keeps to the
        // three parts as the zone's outline does, both joints lent to it.
        {"box from wall to wall along a right wall split twice, the joint of its lower parts dragged in past square",
         {{"solid.add", {{"room", "r0"}, {"polygon", {{2600, 2450}, {2600, 50}, {2950, 50}, {2950, 2450}}}, {"height", 800}}}},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000.0, 931.25}}}},
          {"wall.split", {{"wall", "after w2"}, {"segment", 0}, {"at", {3000.0, 745.0}}}},
          {"wall.moveVertex", {{"wall", "after w2"}, {"vertex", 1}, {"to", {2800.0, 895.0}}, {"joined", true}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             const geom::Polygon& box = room.solids.front().footprint;
             EXPECT_EQ(box.size(), 6u) << what << ": the box's four corners and the two joints of the parts";
             for (const Vec2 corner : geom::Polygon{{2600, 2450}, {2600, 50}, {2937.5936, 50}, {2739.8479, 934.9121},
                                                    {2950, 973.0022}, {2950, 2450}})
                 EXPECT_TRUE(std::any_of(box.begin(), box.end(), [corner](Vec2 q) { return geom::distance(q, corner) <= kCaseNear; }))
                     << what << ": no corner at (" << corner.x << ", " << corner.y << ")";
         },
         CaseRoom::PlanClockwiseDownwardBeside},
        // Found by the property test (seed 90012): a zone 350 wide from the bottom wall to the top one
        // along the right wall of the plan room, a linear drain 700 long 87.5 mm off its left side; the
        // right wall split at y 1 756, its joint dragged to (2 800, 1 556), the bottom wall moved 400 mm
        // down and typed 2 545 long, which leans both parts out of line, then the lower part bowed 350 mm
        // out of the room and straightened. The bow takes the grate 14.9 mm right and 1.5 mm down, across
        // the curve whose last point is the joint with the upper part; straightened, the drain is
        // measured back across the same face, through that joint, and stands again at
        // (2 306.40, 1 991.00)–(1 931.03, 1 400.15), where it stood before the bow. A point drain in
        // the same zone, beside the joint, comes back alike.
        {"linear drain of a zone from wall to wall along the leaning lower part of a split right wall bowed and straightened",
         {rightWallZone(linearRightDrain)},
         leaningSplitBowEdits(1556.25, 2545, "w1"),
         [](const model::Room& room, const std::string& what) {
             expectZoneCorners(room, {{1882.282, 2450}, {2242.122, -350}, {2595, -350}, {2348.535, 1567.805}, {2908.998, 2450}}, what);
             expectCasePoint(caseZone(room).drain.a, {2306.398, 1991.0}, what + ": the drain's end a");
             expectCasePoint(caseZone(room).drain.b, {1931.031, 1400.154}, what + ": the drain's end b");
         },
         CaseRoom::Plan},
        {"point drain of a zone from wall to wall beside the joint of the leaning lower part of a split right wall bowed and straightened",
         {rightWallZone({{"drainKind", "point"}, {"drainAt", {2687.5, 1641.0}}})},
         leaningSplitBowEdits(1556.25, 2545, "w1"),
         [](const model::Room& room, const std::string& what) {
             expectCasePoint(caseZone(room).drain.at, {2084.042, 1641.0}, what + ": the drain");
         },
         CaseRoom::Plan},
        // Found by the property test (seed 90012, once the lower part's case held): the same zone and
        // linear drain, the same split, drag and typed lengths, then the upper part of the right wall
        // bowed 350 mm out of the room and straightened. Bowed, the curve's face meets the lower part's
        // face 49.5 mm past the joint of the parts, at (2 342.22, 1 616.94), and the zone's corner at
        // the joint goes there: that point is the curve's end, the joint of the two parts, though the
        // curve's end segment turns across the lower part, since a bowed part faces the room as its
        // chord does. Straightened, the corner goes back with the curve's end to the joint at
        // (2 348.54, 1 567.80), and the drain to (2 306.40, 1 991.00)–(1 931.03, 1 400.15), where it
        // stood before the bow. Taken for the zone's own point along the lower part, the corner stayed
        // 49.5 mm past the joint, and the drain about 50 mm off.
        {"linear drain of a zone from wall to wall along the leaning upper part of a split right wall bowed and straightened",
         {rightWallZone(linearRightDrain)},
         leaningSplitBowEdits(1556.25, 2545, "after w1"),
         [](const model::Room& room, const std::string& what) {
             expectZoneCorners(room, {{1882.282, 2450}, {2242.122, -350}, {2595, -350}, {2348.535, 1567.805}, {2908.998, 2450}}, what);
             expectCasePoint(caseZone(room).drain.a, {2306.398, 1991.0}, what + ": the drain's end a");
             expectCasePoint(caseZone(room).drain.b, {1931.031, 1400.154}, what + ": the drain's end b");
         },
         CaseRoom::Plan},
        // Found by the property test (seed 90012, once the upper part's case held): the same zone and
        // linear drain, the same split, the joint dragged to (2 800, 1 806.25), the bottom wall moved
        // 400 mm down and typed 2 538 long, then the top wall bowed 350 mm out of the room and
        // straightened. The drain's end at the top stands 262.5 mm off the upper part and 459 mm below
        // the top wall, in front of the joint of the parts, which pokes into the zone: seen from the
        // zone's corner at the top, it stands 4.3 mm past the joint along the upper part, but not
        // beside the lower part either. It keeps its place by the upper part, the edge from its corner,
        // and the bow and the straightening give it back where it stood, at (2 146.16, 1 991)–(1 688.06,
        // 1 461.72). Taken for beside the lower part, it kept its distance from that part's line as
        // the bow tilted the zone's top edge, and came back 237 mm left, 441.9 mm off the upper part.
        {"linear drain of a zone from wall to wall along a split right wall leaning out of line, beside the joint, the top wall bowed and straightened",
         {rightWallZone(linearRightDrain)},
         leaningSplitBowEdits(1806.25, 2538, "w2"),
         [](const model::Room& room, const std::string& what) {
             expectZoneCorners(room, {{1925.826, 2450}, {2235.861, -350}, {2588, -350}, {2347.451, 1822.457}, {2890.597, 2450}}, what);
             EXPECT_NEAR(caseWall(room, 2).depth(caseZone(room).drain.a), 262.5, kCaseNear) << what << ": the drain's end a from the upper part";
             expectCasePoint(caseZone(room).drain.a, {2146.161, 1991.0}, what + ": the drain's end a");
             expectCasePoint(caseZone(room).drain.b, {1688.059, 1461.715}, what + ": the drain's end b");
         },
         CaseRoom::Plan},
        // The same room and edits as the zone along the bottom wall beside the split leaning thick
        // wall bowed and straightened, the zone 650 deep and the part bowed 350 mm, nearly into a half
        // circle (found by the property test, seed 80023, once that zone's drain came back). Bowed so,
        // the curve's face meets the upper part's face at (2 965.38, 634.75), below the parts' joint,
        // so that the zone's corner on the leaning wall at y 700, on the lower part's stretch, then
        // stands on the upper part's face. The zone stands along the lower part most, the one the edit
        // bows, whose face no longer reaches the corner: with it the corner went past the curve's end
        // along its end segment's line, to (2 900.13, 626.88), and came back 129 mm off the leaning
        // wall, the drain 108 mm left. A point of a bowed part whose own face no longer reaches it, nor
        // the face of the part the outline stands along most, goes with the part whose face reaches it
        // after the edit, here the upper part, which does not move: the corner stays at (2 973.21, 700)
        // and the zone comes back as placed, its drain at (2 212.68, 537.5).
        {"zone 650 deep from wall to wall along the bottom wall, the part of the split leaning thick wall at it bowed nearly round and straightened",
         {zoneCall(geom::Polygon{{3033.641301092448, 700.0}, {50.0, 700.0}, {50.0, 50.0}, {2955.6413, 50.0}},
                   json{{"drainKind", "point"}, {"drainAt", {2273.105975614502, 537.5}}})},
         thickLeaningSplitBowEdits(350, true),
         zoneKeeps({{2973.210808, 700}, {450.2108, 700}, {450.2108, 50}, {2895.2108, 50}}, {2212.675482, 537.5}),
         CaseRoom::PlanClockwiseSlantedBowedTop},
        // The same zone 650 deep, the part bowed 300 mm (found by the property test, seed 80023, once
        // the zone above held). Bowed so, the curve's end face is one joint from the bottom wall's face
        // at x 2 400.6 up to the curve, and the curve's face meets the upper part's face at
        // (2 967.88, 655.59), below the zone's corner at y 700, which stays on the upper part as above.
        // The curve bows away from the zone, which keeps off it: its edge runs straight from the
        // joint's foot to that corner, and the zone touches neither the curve nor the joint but at the
        // foot. The joint is the end of the bowed part of the wall the zone spans to, though the zone
        // touches that wall on its straight part only, so the corner at the foot goes with the joint:
        // straightened, the zone comes back with its four corners, its drain at (2 212.68, 537.5).
        // Taken for a wall along the bottom wall, the joint left the corner at the foot, and the
        // room's corner was laid in beside it, a fifth point on the zone's bottom edge.
        {"zone 650 deep from wall to wall along the bottom wall, the part of the split leaning thick wall at it bowed away from the zone and straightened",
         {zoneCall(geom::Polygon{{3033.641301092448, 700.0}, {50.0, 700.0}, {50.0, 50.0}, {2955.6413, 50.0}},
                   json{{"drainKind", "point"}, {"drainAt", {2273.105975614502, 537.5}}})},
         thickLeaningSplitBowEdits(300, true),
         [](const model::Room& room, const std::string& what) {
             zoneKeeps({{2973.210808, 700}, {450.2108, 700}, {450.2108, 50}, {2895.2108, 50}}, {2212.675482, 537.5})(room, what);
             EXPECT_EQ(caseZone(room).polygon.size(), 4u) << what << ": the zone's points";
         },
         CaseRoom::PlanClockwiseSlantedBowedTop},
        // A vanity 500 × 450 in the bottom right corner, 12 mm off both walls, the right wall split
        // near the corner and the part at the corner made 50 thick, so that its face steps 25 mm out
        // of the room (found by the property test, seed 90149, there with a second split). Where that
        // part is shorter than the vanity's side, 50 mm of the 462 it reaches up the wall, the vanity
        // stands along the next part, which did not move, and stays 12 mm off it; where the part
        // reaches past the vanity's side, the vanity goes with the corner, 25 mm out.
        {"vanity in a corner, a part of the corner's wall shorter than its side made thinner",
         {{"object.place", {{"room", "r"}, {"asset", "vanity"}, {"wall", 0}, {"along", 262}}}},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 100}}}},
          {"wall.setThickness", {{"wall", "after w2"}, {"thickness", 50}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.objects.size(), 1u) << what;
             expectCasePoint({room.objects.front().pos[0], room.objects.front().pos[1]}, {2688, 62}, what);
         },
         CaseRoom::PlanClockwise},
        {"vanity in a corner, a part of the corner's wall longer than its side made thinner",
         {{"object.place", {{"room", "r"}, {"asset", "vanity"}, {"wall", 0}, {"along", 262}}}},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 1000}}}},
          {"wall.setThickness", {{"wall", "after w2"}, {"thickness", 50}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.objects.size(), 1u) << what;
             expectCasePoint({room.objects.front().pos[0], room.objects.front().pos[1]}, {2713, 62}, what);
         },
         CaseRoom::PlanClockwise},
        // A window 350 wide on the second room's side of the wall the rooms share, which leans 300 mm,
        // 50 mm along that wall's face from the bottom corner; a column set into the second room's top
        // right corner and its left face, the room's wall 3, typed 600 long, which takes the room's top
        // wall 230 mm out to y 2 680 in the room's outline only (the plan wall v2 stays); the shared
        // wall w1 then bowed 350 mm and straightened (found by the property test, seed 90087, with the
        // first room's wall 0 typed 2 506 and 2 106 before, which the fault does not need). The bow lays
        // the room out from the plan again, so the top wall comes back to y 2 450 as the wall bows: the
        // window goes first onto the wall as the plan lays it, still 50 mm along it from the bottom
        // corner, and from there onto the curve, so that straightened it stands where it stood, from
        // (3 062.32, 99.64) to (3 104.02, 447.15). Taken onto the curve from the typed wall, which leans
        // otherwise, it came back 0.45 mm up the wall: the curve's end lies along the typed wall 0.45 mm
        // short of where it lies along the wall the straightening gives back.
        {"window on a leaning shared wall, a column set into the far corner and its face typed, the wall bowed and straightened",
         {withRoom({"opening.add", {{"wall", 3}, {"x", 50}, {"w", 350}, {"h", 600}, {"y", 900}, {"kind", "window"}}}, "r1")},
         {{"column.add", {{"polygon", {{6000, 2500}, {6000, 2080}, {5580, 2080}, {5580, 2500}}}}},
          {"room.setWallLength", {{"room", "r1"}, {"wall", 3}, {"length", 600}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.openings.size(), 1u) << what;
             const model::Opening& o = room.openings.front();
             ASSERT_GE(o.wall, 0) << what << ": the window is unhooked";
             const model::WallFrame wall = caseWall(room, o.wall);
             expectCasePoint(wall.at(o.x, 0), {3062.31596, 99.64384}, what + ", the window's start");
             expectCasePoint(wall.at(o.x + o.w, 0), {3104.01679, 447.15074}, what + ", the window's end");
         },
         CaseRoom::PlanSlantedBeside, 1},
        // A zone 350 × 350 in the bottom left corner of the clockwise plan room with its right wall
        // leaning, the left wall moved 400 mm in, the room's wall 0 typed 2 106 (which moves the right
        // wall), the bottom wall's right end dragged to (2 400.36, 10), so that it slopes up 1 in 200, a
        // column set into the top left corner and its bottom face, the room's wall 4, typed 600 long,
        // which takes the room's left wall 350 mm out to x 100 in the room's outline only (the plan
        // wall w0 stays at x 400) and turns the bottom wall a little about its right end; the left wall
        // then bowed 350 mm and straightened (found by the property test, seed 90052). The bow lays the
        // room out from the plan again, so the left wall comes back to x 450 as it bows and the bottom
        // wall turns back: the zone goes first into the corner as the plan lays it, each point keeping
        // its distances from both walls, and from there with the corner's point along the bottom wall.
        // Straightened, the zone is back in its corner, 350 from the left wall and from the bottom one,
        // its drain 262.5 from the left wall and 87.5 from the bottom one. Turned whole with the bottom
        // wall through both at once, its top right corner came back 0.27 mm nearer the left wall than
        // its bottom right one.
        {"zone in a corner, a column set into the other corner of its wall and the column's face typed, the wall bowed and straightened",
         {zoneCall(geom::Polygon{{400, 50}, {400, 400}, {50, 400}, {50, 50}}, json{{"drainKind", "point"}, {"drainAt", {312.5, 137.5}}})},
         {moveWallCall("w0", 400), lengthCall(0, 2106),
          {"wall.moveVertex", {{"wall", "w3"}, {"vertex", 1}, {"joined", true}, {"to", {2400.3587, 10}}}},
          {"column.add", {{"polygon", {{400, 2500}, {400, 2200}, {700, 2200}, {700, 2500}}}}},
          lengthCall(4, 600),
          {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.contour.size(), 6u) << what;
             expectDepthsFrom(room, caseZone(room).polygon, {{0, {0, 350, 350, 0}}, {5, {350, 350, 0, 0}}}, what);
             EXPECT_NEAR(caseWall(room, 5).depth(caseZone(room).drain.at), 262.5, kCaseNear) << what << ": the drain from the left wall";
             EXPECT_NEAR(caseWall(room, 0).depth(caseZone(room).drain.at), 87.5, kCaseNear) << what << ": the drain from the bottom wall";
         },
         CaseRoom::PlanClockwiseSlantedBottomRightward},
        // Found by the property test (seed 90220): a zone 350 wide and 1 010 deep in the corner of the
        // bottom wall and the right wall leaning out 300 mm at the top, the bottom wall typed 2 506 long,
        // the leaning wall split at y 537.5 and its upper part made 105 thick. The zone stands along the
        // upper part further than along the lower one and keeps to the upper part's face, in the corner
        // where that face's line meets the bottom wall's face, 2.5 mm off the lower part's face. Then the
        // bottom wall is made 50 thick, its face 25 mm lower: the zone follows that corner of the two
        // faces' lines, with the lower part and the step between them, to (2 550.48, 25), its edge on the
        // upper part's face. Moved down with the bottom wall alone, it stood 3 mm into the upper part at
        // its top corner and 0.48 mm behind the lower part's face at its foot.
        {"zone in the corner of the bottom wall and the line of a leaning wall's thicker upper part, the bottom wall made thinner",
         {zoneCall(geom::Polygon{{3075.977972824615, 1052.805606871791}, {2725.977972824615, 1052.805606871791},
                                 {2605.6413, 50.0}, {2955.6413, 50.0}},
                   json{{"drainKind", "point"}, {"drainAt", {2958.393804618461, 802.1042051538433}}})},
         {lengthCall(0, 2506),
          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {2664.8587, 537.5}}}},
          {"wall.edit", {{"wall", "after w1"}, {"thickness", 105.0}}},
          {"wall.setThickness", {{"wall", "w0"}, {"thickness", 50.0}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneCorners(room, {{2550.482, 25}, {2200.482, 25}, {2320.819, 1027.806}, {2670.819, 1027.806}}, what);
             expectZoneInRoom(room, what);
         },
         CaseRoom::PlanSlanted},
        // A zone 890 deep from the shared wall to the far wall along the second room's bottom wall, the
        // first room's top wall typed 2 810 long (the shared wall then leans from (3 000, 0) up to
        // (2 810, 2 500)), the shared wall split at y 950 and its upper part bowed 350 mm into the
        // zone's room (found by the property test, seed 90218). The zone's corner on the shared wall
        // stands 8.35 mm past the joint of the parts' faces, where the curve's face, bowed in, leaves the
        // lower part's face short of the joint on the wall's axis: it went with the lower part and stayed
        // on its line, behind the curve, out of the room. No straight part's face reaches it, so it goes
        // with the curve's segment nearest to it along the wall, onto the curve's face, 890 from the
        // bottom wall; straightened, the zone is as it was.
        {"zone from the leaning shared wall along the bottom wall, just past the split, the upper part bowed into it",
         {withRoom(zoneCall(geom::Polygon{{5950, 940}, {3050, 940}, {3050, 50}, {5950, 50}},
                            json{{"drainKind", "point"}, {"drainAt", {5225, 717.5}}}),
                   "r1")},
         sharedBowPastSplitEdits(false),
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             const geom::Polygon& zone = caseZone(room).polygon;
             EXPECT_TRUE(std::any_of(zone.begin(), zone.end(), [&room](Vec2 q) {
                 return std::abs(q.y - 940) <= kCaseNear && q.x < 3000 && caseOffOutline(room.contour, q) <= kCaseNear;
             })) << what << ": the zone's corner on the shared wall is not on the curve";
         },
         CaseRoom::PlanClockwiseDownwardBeside, 1},
        {"zone from the leaning shared wall along the bottom wall, just past the split, the upper part bowed into it and straightened",
         {withRoom(zoneCall(geom::Polygon{{5950, 940}, {3050, 940}, {3050, 50}, {5950, 50}},
                            json{{"drainKind", "point"}, {"drainAt", {5225, 717.5}}}),
                   "r1")},
         sharedBowPastSplitEdits(true),
         zoneKeeps({{5950, 940}, {2978.70377, 940}, {3046.34, 50}, {5950, 50}}, {5225, 717.5}),
         CaseRoom::PlanClockwiseDownwardBeside, 1},
        // Found by the property test (seed 90224): the clockwise plan room with every wall drawn from its
        // other end, a zone 350 × 730 in the corner of the top wall and the left wall, the left wall
        // split at y 2 000 and its upper part bowed 250 mm out of the room (a half circle), the zone's
        // edge along the curve and then 280 mm down the lower part's face; then the room typed 2 100
        // long and the top wall typed 1 800 long, which takes the corner 400 mm right and leans the
        // lower part from (400, 2 000) down to (0, 0). The zone goes with the corner, keeps to the
        // curve from the top wall to the curve's joint with the lower part, and its point on the lower
        // part's face goes along the zone's bottom edge onto that face, where it leans now: it had kept
        // 400 mm right of where it stood, 55 mm off the wall, the curve's points left out.
        {"zone in the corner of the top wall and a bowed upper part of the left wall, reaching down its straight part, the part leaned",
         {zoneCall(geom::Polygon{{50, 1720}, {400, 1720}, {400, 2450}, {50, 2450}},
                   json{{"drainKind", "point"}, {"drainAt", {137.5, 1902.5}}})},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {0.0, 2000.0}}}},
          {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", -250}}},
          {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", 0}}},
          {"undo", json::object()},
          lengthCall(0, 2500), lengthCall(0, 2100),
          {"wall.setLength", {{"wall", "w1"}, {"segment", 0}, {"length", 1800}}}},
         [](const model::Room& room, const std::string& what) {
             // The curve's face and its joint with the lower part's face, which runs from there down
             // to (60.99, 50): 50 mm off the line from (400, 2 000) to (0, 0).
             zoneOnCorners([](Vec2 c) { return c.x < 470 && c.y > 2000; })(room, what);
             zoneKeeps({{400 * 1720.0 / 2000 + 50 * std::sqrt(1.04), 1720}, {750, 1720}, {750, 2450}, {400, 2450}},
                       {487.5, 1902.5})(room, what);
         },
         CaseRoom::PlanClockwiseReversed},
        // The same case shrunk another way: the left wall split at y 1 756.25, its upper part bowed
        // 245 mm out of the room, the zone reaching 36 mm down the lower part's face; the top wall
        // typed 2 300 long takes the corner 100 mm left and leans the lower part from (−100, 1 756.25)
        // down to (0, 0), so that the zone's edge from the curve's top end to its point on the lower
        // part passes all but through the curve's joint with the lower part. The zone followed the
        // curve before the edit and keeps to it after: its points are laid in again, where they had
        // been left out for a curve that hardly bows into the zone's straight edge.
        {"zone in the corner of the top wall and a bowed upper part of the left wall, reaching just past its joint, the part leaned",
         {zoneCall(geom::Polygon{{50, 1720}, {400, 1720}, {400, 2450}, {50, 2450}},
                   json{{"drainKind", "point"}, {"drainAt", {137.5, 1902.5}}})},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {0.0, 1756.25}}}},
          {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", -245}}},
          {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", 0}}},
          {"undo", json::object()},
          lengthCall(0, 2500), lengthCall(0, 2100),
          {"wall.setLength", {{"wall", "w1"}, {"segment", 0}, {"length", 2300}}}},
         [](const model::Room& room, const std::string& what) {
             // The curve's face from the top wall's face at (−89.36, 2 450) to its joint with the lower
             // part's face at (−51.92, 1 791.43).
             zoneOnCorners([](Vec2 c) { return c.x < 0 && c.y > 1750; })(room, what);
             zoneKeeps({{-47.855, 1720}, {260.638, 1720}, {260.638, 2450}, {-89.3621, 2450}}, {-1.8621, 1902.5})(room, what);
         },
         CaseRoom::PlanClockwiseReversed},
        // A zone from wall to wall along the second room's side of the wall the two rooms share, which
        // leans right 600 mm at the top, 580 deep; the first room's bottom wall typed 2 511 and then
        // 2 200 long, which leans the shared wall further, the shared wall split at (3 000.34, 2 000),
        // its lower part bowed 350 mm into the second room, then straightened (found by the property
        // test, seed 90250). Bowed, the zone stands along the curve more than along the straight upper
        // part; its far corner on the top wall stands across from that part, off its line just past
        // its top end, where the curve's chord, leaning from the parts' joint to the curve's foot,
        // passes nearer to the corner than the part itself does. The corner goes with the part nearest
        // to it measured to the part itself, a bowed part to its face: it keeps its depth from the
        // upper part, and the straightened wall gives the zone back as the straight wall held it.
        {"zone from wall to wall along a leaning split shared wall, its lower part bowed into the zone and straightened",
         {zoneCall(geom::Polygon{{3659.8899501332658, 50}, {4235.889950133265, 2450}, {3639.4198, 2450}, {3063.4198, 50}},
                   json{{"drainKind", "point"}, {"drainAt", {3654.7724125999493, 650}}})},
         {{"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2511}}},
          {"wall.setLength", {{"wall", "w0"}, {"segment", 0}, {"length", 2200}}},
          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000.33584, 2000}}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             // The shared wall's face from (3 234.27, 2 450) down to (2 273.86, 50), the zone's far
             // side 580 off it.
             const model::ShowerZone& zone = caseZone(room);
             EXPECT_EQ(zone.polygon.size(), 4u) << what << ": the zone's own corners only";
             zoneKeeps({{2898.578, 50}, {3858.981, 2450}, {3234.266, 2450}, {2273.863, 50}}, {2982.5, 650})(room, what);
             const model::WallFrame shared = caseWall(room, 3);
             for (const Vec2& q : zone.polygon)
                 if (std::abs(shared.depth(q)) > kCaseNear) {
                     EXPECT_NEAR(shared.depth(q), 580, kCaseNear) << what << ": the far side at (" << q.x << ", " << q.y << ")";
                 }
         },
         CaseRoom::SharedSlanted, 1},
        // A zone against the left wall of the first of two plan rooms, 100 … 720 mm up: the room typed
        // 2 500 wide takes the left wall 400 mm in, the wall is split at y 612.5, the top wall moved
        // 400 mm down and the second room typed 2 500 wide, the lower part split again at y 407.31,
        // just below the zone's middle (410), and that middle part made thinner, which steps its face
        // 25 mm back (found by the property test, seed 90267). The zone stands along the lowest part
        // most (307 mm of its 620) and keeps to it, wherever its middle is, as an outline from wall to
        // wall keeps to the stretch it stands along most: it stays where it stood, not 25 mm into the
        // lowest part's wall with the middle one.
        {"zone against a wall split twice, the part at its middle made thinner",
         {withRoom(zoneCall({50, 400, 100, 720}, json{{"drainKind", "point"}, {"drainAt", {312.5, 255}}}), "r0")},
         {{"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2500}}},
          {"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {400, 612.5}}}},
          {"wall.moveSegment", {{"wall", "w1"}, {"segment", 0}, {"by", {0, -400}}}},
          {"room.setWallLength", {{"room", "r1"}, {"wall", 0}, {"length", 2500}}},
          {"wall.split", {{"wall", "after w0"}, {"segment", 0}, {"at", {400, 407.3125}}}},
          {"wall.setThickness", {{"wall", "after w0"}, {"thickness", 50}}}},
         zoneAsPlaced({450, 800, 100, 720}, {712.5, 255}), CaseRoom::PlanClockwiseLeftDownwardBeside},
        // The zone 960 deep in the corner of the bottom wall and the right wall leaning 300 mm out at
        // the top, its right edge along the leaning wall; the bottom left corner dragged out, the
        // bottom wall typed, the leaning wall split and the left wall set to a length, which turns the
        // leaning wall's lower part a little off the upper part's line: the zone, which stands along
        // the upper part a little further, keeps to that part's line, its corner on the bottom wall
        // 2.1 mm short of the room's corner, where the lower part leans off (found by the property
        // test, seed 90233). Then the bottom wall bowed 350 mm out of the room: the zone stands in the
        // corner the upper part's line makes with the bottom wall across the lower part, its point on
        // the bottom wall's face itself; it went whole with a segment of the curve near its end, turned
        // 23 degrees, 7.5 mm out of the room. Its points on the bottom wall go along their edges onto the
        // curve, the corner along the upper part's line, as in a corner of the room; bowed into the
        // room, the curve would cut into the zone unless its corner went so too; straightened again,
        // the zone is as it was.
        {"zone in the corner of the bottom wall and a leaning split wall, the bottom left corner dragged out, the bottom wall bowed out of the room",
         {zoneInSlantedCorner()}, slantedCornerBowEdits(-350, false), expectZoneWithinRoom, CaseRoom::PlanSlanted},
        {"zone in the corner of the bottom wall and a leaning split wall, the bottom left corner dragged out, the bottom wall bowed into the room",
         {zoneInSlantedCorner()}, slantedCornerBowEdits(350, false), expectZoneWithinRoom, CaseRoom::PlanSlanted},
        {"zone in the corner of the bottom wall and a leaning split wall, the bottom left corner dragged out, the bottom wall bowed and straightened",
         {zoneInSlantedCorner()}, slantedCornerBowEdits(-350, true),
         [](const model::Room& room, const std::string& what) {
             expectZoneWithinRoom(room, what);
             zoneKeeps(kSlantedCornerBeforeBow, {2548.3137, 688.8952})(room, what);
         },
         CaseRoom::PlanSlanted},
        // A box of the same outline there (the same seed) went whole with the curve's segment too, 7.5
        // mm out of the room, and straightened came back 7.5 mm into the bottom wall. It goes whole
        // with the upper part, its corner along that part's line onto the curve, and straightened it
        // is as it was.
        {"box in the corner of the bottom wall and a leaning split wall, the bottom left corner dragged out, the bottom wall bowed out of the room",
         {{"solid.add", {{"room", "r"}, {"polygon", casePoints(kSlantedCornerOutline)}, {"height", 800}}}},
         slantedCornerBowEdits(-350, false),
         [](const model::Room& room, const std::string& what) {
             const geom::Polygon& box = room.solids.front().footprint;
             expectOutlineInRoom(room, box, what);
             ASSERT_EQ(box.size(), kSlantedCornerBeforeBow.size()) << what;
             // Its corners as far apart as before: it keeps its shape.
             for (std::size_t k = 0; k < box.size(); ++k)
                 for (std::size_t j = k + 1; j < box.size(); ++j)
                     EXPECT_NEAR(geom::distance(box[k], box[j]),
                                 geom::distance(kSlantedCornerBeforeBow[k], kSlantedCornerBeforeBow[j]), kCaseNear)
                         << what << ": corners " << k << " and " << j;
         },
         CaseRoom::PlanSlanted},
        {"box in the corner of the bottom wall and a leaning split wall, the bottom left corner dragged out, the bottom wall bowed and straightened",
         {{"solid.add", {{"room", "r"}, {"polygon", casePoints(kSlantedCornerOutline)}, {"height", 800}}}},
         slantedCornerBowEdits(-350, true),
         [](const model::Room& room, const std::string& what) {
             const geom::Polygon& box = room.solids.front().footprint;
             ASSERT_EQ(box.size(), kSlantedCornerBeforeBow.size()) << what;
             for (std::size_t k = 0; k < box.size(); ++k) expectCasePoint(box[k], kSlantedCornerBeforeBow[k], what);
         },
         CaseRoom::PlanSlanted},
        // Seed 90249: in the second room a vanity in the corner of the top wall and the shared wall,
        // 12 mm off each. The shared wall split twice, its upper part from y 1 861.41 up; the room's
        // bottom right corner dragged out; then a wall added from that joint up to (3 150.86,
        // 2 442.13), whose end reaches into the top wall: it cuts the corner out of the room, the
        // upper part's face no longer bounds it, and the top wall now begins at the new wall's end
        // at (3 120.57, 2 450). The vanity stood in a corner that is gone, as if its wall were taken
        // out: it stays where it stood, along its own wall, in no corner, and the new wall drawn
        // through it is the user's to see: the room's check of its objects tells it sticks out of the walls.
        {"vanity in the corner of the top wall and the shared wall's upper part, a wall added across the corner",
         {withRoom({"object.place", {{"asset", "vanity"}, {"wall", 2}, {"along", 262}}}, "r1")},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000.0, 593.75}}}},
          {"wall.split", {{"wall", "after w2"}, {"segment", 0}, {"at", {3000.0, 1861.40625}}}},
          {"wall.moveVertex", {{"wall", "w2"}, {"vertex", 0}, {"joined", true}, {"to", {3180.0, -200.0}}}},
          {"wall.add", {{"points", {{3000.0, 1861.40625}, {3150.8591636711876, 2442.1312389030345}}}, {"thickness", 100}}}},
         [](const model::Room& room, const std::string& what) {
             EXPECT_FALSE(std::any_of(room.contour.begin(), room.contour.end(),
                                      [](Vec2 c) { return geom::distance(c, {3050, 2450}) <= kCaseNear; }))
                 << what << ": the corner is cut out of the room";
             ASSERT_EQ(room.objects.size(), 1u) << what;
             const model::Object& o = room.objects.front();
             expectCasePoint({o.pos[0], o.pos[1]}, {3312, 2438}, what + ": where it stood");
             EXPECT_NEAR(o.rot, 0, 1e-9) << what << ": its turn";
             EXPECT_EQ(o.wall, 2) << what << ": the top wall it stands against";
             EXPECT_EQ(o.wallCorner, -1) << what << ": the corner it stands in";
         },
         CaseRoom::PlanClockwiseBeside, 1},
        // Seed 90216: a vanity in the corner of the left wall and the bottom wall, 12 mm off each. The
        // room typed 2 500 wide, then 2 100 high (which takes the left wall to x 400), and the bottom
        // wall split at x 520: its side runs 58 mm along the short part at the corner and 392 along
        // the long part. The corner dragged out to (200, −200) leans the left wall and turns the short
        // part to slant across the corner, the long part left where it was: the vanity turns with the
        // left wall and keeps to the long part, 262 up the left wall's face from where that face's line
        // meets the long part's face (268.66, 50), 12 mm off the left wall, not 262 from the room's
        // new corner at (257.15, −105.32), where it would cut through both parts of the bottom wall.
        {"vanity in the corner of the left wall and a split bottom wall, the corner dragged out",
         {vanityAlong(3, 262)},
         {lengthCall(0, 2500),
          {"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {520.0, 0.0}}}},
          lengthCall(2, 2100),
          {"wall.moveVertex", {{"wall", "w0"}, {"vertex", 0}, {"joined", true}, {"to", {200.0, -200.0}}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.objects.size(), 1u) << what;
             const model::Object& o = room.objects.front();
             expectCasePoint({o.pos[0], o.pos[1]}, {299.977, 310.398}, what + ": where it stands");
             EXPECT_NEAR(o.rot, 85.7636, 1e-3) << what << ": its turn, the left wall's";
         },
         CaseRoom::Plan},
        // Seed 90295: a vanity in the corner of the left wall and the bottom wall, the bottom wall split
        // at x 600 and the left wall moved 400 mm in, so that the short part at the corner runs from
        // the left wall to x 600; that part taken out leaves the plan open there. The room the plan no
        // longer closes is kept as it was, its face along the bottom named after the long part, and the
        // vanity stays in its corner, where the left wall took it.
        {"vanity in the corner of a split bottom wall, the left wall moved in, the short part at the corner removed",
         {vanityAlong(3, 262)},
         {{"wall.split", {{"wall", "w3"}, {"segment", 0}, {"at", {600.0, 0.0}}}},
          lengthCall(0, 2500),
          {"wall.moveSegment", {{"wall", "w0"}, {"segment", 0}, {"by", {400.0, 0.0}}}},
          {"wall.remove", {{"wall", "w3"}}}},
         [](const model::Room& room, const std::string& what) {
             EXPECT_TRUE(std::any_of(room.contour.begin(), room.contour.end(),
                                     [](Vec2 c) { return geom::distance(c, {450, 50}) <= kCaseNear; }))
                 << what << ": the room keeps its corner";
             ASSERT_EQ(room.objects.size(), 1u) << what;
             const model::Object& o = room.objects.front();
             expectCasePoint({o.pos[0], o.pos[1]}, {462, 312}, what + ": where the left wall took it");
             EXPECT_EQ(o.wallCorner, 0) << what << ": the corner it stands in";
         },
         CaseRoom::PlanClockwiseBottomRightward},
        // A zone from the bottom wall to the top one along the left wall, drawn upward, a linear drain
        // near the bottom wall; the left wall split at y 537.5, a wall drawn out of the room from the
        // bottom left corner, that corner dragged to (−200, −140), which leans the lower part, and the
        // left wall justified left: the drain's lower end stands 4.75 mm above the joint of the parts,
        // 425 mm from the zone's bottom edge, the joint 432.27 mm from it. The bottom wall bowed 350 mm
        // out of the room takes the zone's corner there down along the lower part, and the drain with
        // it, past the joint seen along the lower part, the joint now 502.8 mm from the zone's bottom
        // edge, which runs from the curve's end to the zone's point on the curve (found by the
        // property test, seed 90268). The drain keeps to the upper part only
        // where it stands further from the zone's bottom edge than the joint does before the edit and
        // after it alike, else to the lower part at its corner: straightened, the wall gives it back
        // its place.
        {"linear drain just past the joint of a leaning lower part, the bottom wall bowed out of the room and straightened",
         {zoneCall(geom::Polygon{{400, 50}, {400, 2450}, {50, 2450}, {50, 50}},
                   json{{"drainKind", "linear"}, {"drainA", {312.5, 475}}, {"drainB", {312.5, 1175}}})},
         {{"wall.split", {{"wall", "w3"}, {"segment", 0}, {"at", {0.0, 537.5}}}},
          {"wall.add", {{"points", {{0.0, 0.0}, {-230.46638387921274, -192.05531989934397}}}, {"thickness", 100}}},
          {"wall.moveVertex", {{"wall", "w0"}, {"vertex", 0}, {"joined", true}, {"to", {-200, -140}}}},
          {"wall.edit", {{"wall", "w3"}, {"justify", "left"}}},
          {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             // As the justified wall left them: the zone from the bottom wall's face to the top one's,
             // its corner at the joint (50, 353.67), the drain 262.5 mm off the lower part's face (and
             // turned with that part, its upper end out of the zone, which the user is told).
             expectZoneWithinRoom(room, what);
             expectZoneCorners(room, {{400, -63.702168}, {400, 2450}, {50, 2450}, {50, 353.6731}, {-79.402, -84.676}}, what);
             expectCasePoint(caseZone(room).drain.a, {325.102422, 358.427607}, what + ": the drain's start");
             expectCasePoint(caseZone(room).drain.b, {523.289439, 1029.785862}, what + ": the drain's end");
         },
         CaseRoom::PlanLeftUpward},
        // The same case shrunk another way: the drain 129.5 mm off the left wall's face, from y 594 up;
        // the left wall split at y 650, its joint dragged to (45, 640), which leaves the lower part
        // only 58.5 mm long, leaning out to the joint, and the wall justified left; then the upper part bowed
        // 255 mm out of the room, which lengthens the lower part's face up to the curve at
        // (141.40, 585.28), and straightened. The drain's lower end, 544 mm from the zone's bottom edge,
        // stands past the joint straight and bowed alike: it keeps to the upper part's face, the
        // curve's chord while bowed, and straightened it comes back.
        {"linear drain past the joint of a short leaning lower part, the upper part bowed out of the room and straightened",
         {zoneCall(geom::Polygon{{400, 50}, {400, 2450}, {50, 2450}, {50, 50}},
                   json{{"drainKind", "linear"}, {"drainA", {179.5, 594}}, {"drainB", {179.5, 1294}}})},
         {{"wall.split", {{"wall", "w3"}, {"segment", 0}, {"at", {0.0, 650.0}}}},
          {"wall.add", {{"points", {{0.0, 0.0}, {-230.46638387921274, -192.05531989934397}}}, {"thickness", 100}}},
          {"wall.moveVertex", {{"wall", "w3"}, {"vertex", 1}, {"joined", true}, {"to", {45, 640}}}},
          {"wall.edit", {{"wall", "w3"}, {"justify", "left"}}},
          {"wall.setArc", {{"wall", "after w3"}, {"segment", 0}, {"sagitta", 255}}},
          {"wall.setArc", {{"wall", "after w3"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneWithinRoom(room, what);
             expectZoneCorners(room, {{459.391253, 50}, {401.326717, 2450}, {51.2243, 2450}, {107.8741, 108.4757}, {103.7625, 50}},
                               what);
             expectCasePoint(caseZone(room).drain.a, {271.832478, 594}, what + ": the drain's start");
             expectCasePoint(caseZone(room).drain.b, {320.930337, 1292.27602}, what + ": the drain's end");
         },
         CaseRoom::PlanLeftUpward},
        // A zone in the corner of the top wall and the left wall, which is drawn upward and split at
        // y 1 962.5 beside the zone's edge; the right wall typed 2 068 long brings the top wall down
        // to y 2 103.27 and leans the upper part of the left wall from (50, 1 967.89) up to
        // (20.47, 2 103.27), so that the zone's top corner stands on the top wall's face where the
        // lower part's line meets it past the upper part (found by the property test, seed 90255).
        // The top wall bowed 350 mm out of the room: the zone's points on its face go up their edges
        // onto the curve, the corner up the lower part's line, as in a corner of the room, instead of
        // the zone going whole with the curve's end segment, turned 18 degrees, out of the room; the
        // straightened wall gives it back its place.
        {"zone in the corner of a bowed top wall and the lower part of a split left wall, the upper part leaning off its line",
         {leftCornerZone},
         leaningUpperPartEdits(false),
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             zoneKeeps({{50, 1123.2693}, {400, 1123.2693}}, {137.5, 1368.2693})(room, what);
             const geom::Polygon& zone = caseZone(room).polygon;
             for (const double x : {50.0, 400.0})
                 EXPECT_TRUE(std::any_of(zone.begin(), zone.end(), [&room, x](Vec2 q) {
                     return std::abs(q.x - x) <= kCaseNear && q.y > 2103.2693 + 1 && caseOffOutline(room.contour, q) <= kCaseNear;
                 })) << what << ": no point on the curve above x " << x;
         },
         CaseRoom::PlanSlantedLeftUpward},
        {"zone in the corner of a top wall bowed and straightened and the lower part of a split left wall, the upper part leaning off its line",
         {leftCornerZone},
         leaningUpperPartEdits(true),
         zoneAt({{50, 1123.2693}, {400, 1123.2693}, {400, 2103.2693}, {50, 2103.2693}}, {137.5, 1368.2693}),
         CaseRoom::PlanSlantedLeftUpward},
        // A zone in the second room's corner of the top wall and the shared wall, which is drawn
        // downward and split at y 1 962.5, 47.5 mm below the zone's edge; the lower part made 50 thick,
        // its face on the second room's side steps from x 3 050 to 3 025 at the split. The upper part
        // bowed 235 mm into the first room: its curve ends on the lower part's face at (3 025, 2 010.36),
        // past the step (found by the property test, seed 90259). The zone goes with the corner along
        // the top wall to the curve's end there, and its point on the upper part's face goes along the
        // zone's edge onto the lower part's face, the face beside the curve's far end now; the
        // straightened wall gives it back its place.
        {"zone in the corner of the top wall and a split shared wall bowed out of it, the lower part made thinner",
         {sharedCornerZone},
         thinnedLowerPartEdits(false),
         [](const model::Room& room, const std::string& what) {
             zoneOnCorners([](Vec2 c) { return c.y > 2450 - kCaseNear && c.x < 3050; })(room, what);
             zoneKeeps({{3025, 2010}, {3353.5213, 2010}, {3353.5213, 2450}}, {3091.0213, 2120})(room, what);
         },
         CaseRoom::PlanClockwiseDownwardBeside, 1},
        {"zone in the corner of the top wall and a split shared wall bowed out of it and straightened, the lower part made thinner",
         {sharedCornerZone},
         thinnedLowerPartEdits(true),
         zoneAt({{3050, 2010}, {3400, 2010}, {3400, 2450}, {3050, 2450}}, {3137.5, 2120}),
         CaseRoom::PlanClockwiseDownwardBeside, 1},
        // The same case shrunk a fourth way (seed 90159 at case 39 502): the zone 930 deep in the corner
        // of the bottom wall and the right wall, the right wall split at y 518.75, the bottom wall moved
        // 20 mm down, the room's wall 0 typed 2 500 and 2 100, which leans the upper part from the joint
        // at (2 150, 528.46) up to (2 925.89, 2 450), the zone's top corner on the lower part's line past
        // the joint, at (2 150, 960); then the lower part bowed 265 mm out of the room and straightened.
        // Bowed, the corner goes along the zone's top edge onto the upper part's face at (2 324.25, 960);
        // straightened, its edge from the zone's corner in the room's corner tells that the bow slid it
        // off the lower part's line, and it goes back onto that line, the zone as it was.
        {"zone in a corner along a split wall past its joint, the part above leaning by typed lengths, the lower part bowed out of the room and straightened",
         {leaningPastJointZone()},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 518.75}}}},
          {"wall.moveSegment", {{"wall", "w0"}, {"segment", 0}, {"by", {0, -20}}}},
          lengthCall(0, 2500), lengthCall(0, 2100),
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -265}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneKeeps({{2150, 960}, {1800, 960}, {1800, 30}, {2150, 30}}, {2062.5, 727.5}), CaseRoom::Plan},
    };
}

/// Cases the carry still gets wrong, each a counterexample of the property test kept until it is
/// mended; run by the disabled test below.
std::vector<CarryCase> openCarryCases()
{
    return {
        // The same split at y 1 925 (seed 90289 at case 31 076, shrunk a third way): bowed, the room
        // reaches the zone's corner through the thick top wall's face and a straight end face 25.8 mm
        // long ahead of the curve's joint, so the old corner maps to no corner of the new room and the
        // zone goes whole with a segment of the curve, turned about 68 degrees past the top wall;
        // straightened, it stays turned. A user expects it to stay in its corner and come back as it stood.
        {"zone in the corner of a split shared wall beside a thicker bowed top wall, split higher, the upper part bowed and straightened",
         {withRoom(zoneCall({3050, 3400, 2100, 2450}, json{{"drainKind", "point"}, {"drainAt", {3137.5, 2187.5}}}), "r1")},
         thickTopSplitBowEdits(205, 1925),
         zoneAsPlaced({3050, 3400, 2100, 2450}, {3137.5, 2187.5}),
         CaseRoom::PlanBowedTopBeside, 1},
        // The zone in the corner of the top wall and the lower part of the split left wall whose upper
        // part leans off its line, as in the cases of seed 90255 above, and the same case shrunk
        // another way: the lower part bowed 350 mm out of the room instead. The curve bows away from
        // the zone, which keeps its place along the lower part's line, but the curve's face at its top
        // end, mitred with the leaning upper part's face, pokes 4 mm into the zone's edge at
        // (54.05, 1 949.32), just below the zone's corner. The zone leaves its room midway: a user
        // expects it to keep within the room.
        {"zone in the corner of the top wall and a bowed lower part of a split left wall, the upper part leaning off its line",
         {zoneCall(geom::Polygon{{50, 1470}, {400, 1470}, {400, 2450}, {50, 2450}},
                   json{{"drainKind", "point"}, {"drainAt", {137.5, 1715}}})},
         {{"wall.split", {{"wall", "w3"}, {"segment", 0}, {"at", {0, 1962.5}}}}, lengthCall(1, 2068),
          {"wall.setArc", {{"wall", "w3"}, {"segment", 0}, {"sagitta", 350}}}},
         expectZoneWithinRoom, CaseRoom::PlanSlantedLeftUpward},
    };
}

void caseWallAdd(wall_carry_runs::Editing& editing, Vec2 a, Vec2 b, const std::string& id, double bulge = 0)
{
    json args{{"points", {{a.x, a.y}, {b.x, b.y}}}, {"thickness", 100}, {"id", id}};
    if (bulge != 0) args["bulges"] = {bulge};
    EXPECT_TRUE(editing.run("wall.add", args).ok) << args.dump();
}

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
                           kind == CaseRoom::PlanClockwiseRightUpward || beside;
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
        kind == CaseRoom::PlanLeftUpward) {
        const bool slanted = kind == CaseRoom::TwoPlanRooms || kind == CaseRoom::PlanClockwiseSlanted ||
                             kind == CaseRoom::PlanSlanted || kind == CaseRoom::PlanSlantedLeftUpward ||
                             kind == CaseRoom::PlanClockwiseSlantedBeside ||
                             kind == CaseRoom::PlanSlantedBeside || kind == CaseRoom::PlanClockwiseSlantedUpwardBeside ||
                             kind == CaseRoom::PlanClockwiseSlantedTopLeftwardBeside ||
                             kind == CaseRoom::PlanClockwiseSlantedBowedTop ||
                             kind == CaseRoom::PlanClockwiseSlantedTopLeftward ||
                             kind == CaseRoom::PlanClockwiseSlantedBottomRightward;
        const double slant = slanted ? 300 : 0;
        std::vector<Vec2> corners{{0, 0}, {3000, 0}, {3000 + slant, 2500}, {0, 2500}};
        if (clockwise) std::reverse(corners.begin(), corners.end());
        if (clockwise) std::rotate(corners.begin(), corners.end() - 1, corners.end());
        for (int k = 0; k < 4; ++k) {
            const Vec2 a = corners[static_cast<std::size_t>(k)], b = corners[static_cast<std::size_t>((k + 1) % 4)];
            const bool top = (kind == CaseRoom::TwoPlanRooms || kind == CaseRoom::PlanBowedTopBeside) && k == 2;
            const bool bowedTop = (kind == CaseRoom::PlanClockwiseSlantedUpwardBeside ||
                                   kind == CaseRoom::PlanClockwiseSlantedBowedTop) && k == 1;
            // Drawn leftward, the top wall bows out of the room the other way round.
            const bool bowedLeftward = kind == CaseRoom::PlanClockwiseBowedTopLeftwardBeside && k == 1;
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
                                (kind == CaseRoom::PlanClockwiseLeftDownwardBeside && k == 0) ||
                                kind == CaseRoom::PlanClockwiseReversed;
            caseWallAdd(editing, upward ? b : a, upward ? a : b, "w" + std::to_string(k),
                        top || bowedLeftward ? -250.0 * 2 / geom::distance(a, b)
                        : bowedTop           ? 250.0 * 2 / geom::distance(a, b)
                                             : 0.0);
        }
        if (beside) {
            caseWallAdd(editing, {6000, 0}, {3000, 0}, "v0");
            caseWallAdd(editing, {6000, 2500}, {6000, 0}, "v1");
            caseWallAdd(editing, {3000 + slant, 2500}, {6000, 2500}, "v2");
        }
        if (kind == CaseRoom::TwoPlanRooms || kind == CaseRoom::PlanSlantedBeside || kind == CaseRoom::PlanBowedTopBeside) {
            caseWallAdd(editing, {3000, 0}, {6000, 0}, "v0");
            caseWallAdd(editing, {6000, 0}, {6000, 2500}, "v1");
            caseWallAdd(editing, {6000, 2500}, {3000 + slant, 2500}, "v2");
        }
        return;
    }
    std::string error;
    const char* shape = kind == CaseRoom::Rectangle   ? "rect"
                        : kind == CaseRoom::Trapezoid ? "trapezoid"
                        : kind == CaseRoom::BevelTwo  ? "bevel_two"
                        : kind == CaseRoom::KitchenNiche ? "kitchen_niche"
                        : kind == CaseRoom::BathCombined ? "bath_combined"
                        : kind == CaseRoom::Wc ? "wc"
                        : kind == CaseRoom::UShape ? "u_shape"
                                                      : "bevel_corner";
    model::Room room = model::applyTemplate(shape, {}, error);
    EXPECT_TRUE(error.empty()) << error;
    room.id = "r";
    editing.project.rooms.push_back(room);
}

/// A wall "after w1" in an edit is the wall right after w1 in the plan's list: the part a split of w1
/// made, whose id the split drew.
void caseAfterWall(const model::FloorPlan& plan, cmd::api::Call& edit)
{
    const auto it = edit.params.find("wall");
    if (it == edit.params.end() || !it->is_string() || !it->get<std::string>().starts_with("after ")) return;
    const std::string wall = it->get<std::string>();
    const std::size_t at = plan.wallIndex(wall.substr(6));
    ASSERT_LT(at + 1, plan.walls.size()) << wall;
    edit.params["wall"] = plan.walls[at + 1].id;
}

/// Places the case's things, runs its edits and checks the room (and the plan's rooms) after them.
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
                     c.room == CaseRoom::PlanClockwiseLeftDownwardBeside;
    ASSERT_EQ(editing.project.rooms.size(), two ? 2u : 1u) << c.what;
    const std::string roomId = editing.project.rooms[c.roomAt].id;
    for (cmd::api::Call call : c.place) {
        const std::string room = call.params.value("room", "r");
        call.params["room"] = two && (room == "r0" || room == "r1") ? editing.project.rooms[room == "r1" ? 1 : 0].id : roomId;
        const cmd::api::ScriptResult placed = editing.run(call.tool, call.params);
        ASSERT_TRUE(placed.ok) << c.what << ": " << call.tool << ": " << placed.error.where << " "
                               << placed.error.message;
    }
    std::vector<cmd::api::Call> edits = c.edits;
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
        caseAfterWall(editing.project.floorPlan, edit);
        if (edit.tool == "undo") {
            EXPECT_TRUE(editing.history.undo(editing.project)) << c.what << ": nothing to undo";
            continue;
        }
        if (k + 1 == edits.size() && !c.refusedWith.empty()) {
            const model::Project before = editing.project;
            const cmd::api::ScriptResult edited = editing.run(edit.tool, edit.params);
            EXPECT_FALSE(edited.ok) << c.what << ": " << edit.tool << " " << edit.params.dump() << " is done";
            EXPECT_TRUE(edited.error.message.starts_with(c.refusedWith)) << c.what << ": refused with «"
                                                                         << edited.error.message << "»";
            EXPECT_TRUE(editing.project.floorPlan == before.floorPlan && editing.project.rooms == before.rooms)
                << c.what << ": the refused edit changed the project";
            continue;
        }
        const cmd::api::ScriptResult edited = editing.run(edit.tool, edit.params);
        EXPECT_TRUE(edited.ok) << c.what << ": " << edit.tool << " " << edit.params.dump()
                               << " is refused: " << edited.error.message;
        refused = refused || !edited.ok;
        const std::vector<std::string> warnings = wall_carry_runs::toldBy(edited);
        told.insert(told.end(), warnings.begin(), warnings.end());
    }
    if (refused) return;
    if (c.check) c.check(editing.project.rooms[c.roomAt], c.what);
    if (c.checkPlan) c.checkPlan(editing.project.rooms, c.what);
    if (c.checkTold) c.checkTold(editing.project.rooms[c.roomAt], told, c.what);
}

TEST(WallCarryCases, EachThingStandsWhereItsWallsTakeIt)
{
    for (const CarryCase& c : carryCases()) runCarryCase(c);
}

// Every point of an outline from wall to wall keeps to the walls it went with when placed, whatever
// the edits bring nearer: one on either wall stays on it, one between them keeps its share of the way
// across and its distance from the wall it stands against; the edits undone one by one in reverse
// order give the outline back as it was.
TEST(WallCarryCases, APointOfAnOutlineFromWallToWallKeepsToTheWallsItWentWith)
{
    wall_carry_runs::Editing editing;
    caseStart(editing, CaseRoom::Plan);
    const std::string room = editing.project.rooms.front().id;
    ASSERT_TRUE(editing.run("shower.setZone", {{"room", room}, {"name", "душ"}, {"polygon", casePoints(kSteppedStrip)},
                                               {"slope", 1.0}, {"drainKind", "point"},
                                               {"drainAt", {kSteppedDrain.x, kSteppedDrain.y}}})
                    .ok);
    ASSERT_TRUE(editing.run("solid.add", {{"room", room}, {"polygon", casePoints(kSteppedStrip)}, {"height", 800}}).ok);
    // Each point's share of the way from the left wall to the right one, as placed.
    std::vector<double> share;
    for (const Vec2& q : kSteppedStrip) share.push_back((q.x - 50) / 2900);
    // The right wall (w1) and the left one (w3) moved in and out, past the step and back.
    const std::vector<std::pair<std::string, double>> moves{{"w1", -1000}, {"w3", 300},  {"w1", -800}, {"w3", -500},
                                                            {"w1", 2200},  {"w3", 850},  {"w1", -1900}, {"w3", -650}};
    const auto check = [&](const std::string& what) {
        const model::Room& r = editing.project.rooms.front();
        const model::WallFrame left = caseWall(r, 3), right = caseWall(r, 1), top = caseWall(r, 2);
        for (const geom::Polygon* outline : {&caseZone(r).polygon, &r.solids.front().footprint}) {
            ASSERT_EQ(outline->size(), kSteppedStrip.size()) << what;
            for (std::size_t k = 0; k < outline->size(); ++k) {
                const Vec2 q = (*outline)[k];
                const double fromLeft = left.depth(q), fromRight = right.depth(q);
                EXPECT_NEAR(fromLeft / (fromLeft + fromRight), share[k], 1e-6)
                    << what << ": point " << k << " keeps its share of the way across";
                EXPECT_NEAR(top.depth(q), 2450 - kSteppedStrip[k].y, kCaseNear)
                    << what << ": point " << k << " keeps its distance from the top wall";
                if (share[k] == 0.0 || share[k] == 1.0) {
                    EXPECT_NEAR(share[k] == 0.0 ? fromLeft : fromRight, 0.0, kCaseNear)
                        << what << ": point " << k << " stays on its wall";
                }
            }
        }
    };
    std::string what = "placed";
    for (const auto& [wall, by] : moves) {
        what += ", " + wall + " by " + std::to_string(static_cast<int>(by));
        ASSERT_TRUE(editing.run("wall.moveSegment", {{"wall", wall}, {"segment", 0}, {"by", {by, 0.0}}}).ok) << what;
        check(what);
    }
    for (auto it = moves.rbegin(); it != moves.rend(); ++it)
        ASSERT_TRUE(editing.run("wall.moveSegment", {{"wall", it->first}, {"segment", 0}, {"by", {-it->second, 0.0}}}).ok);
    const model::Room& r = editing.project.rooms.front();
    for (const geom::Polygon* outline : {&caseZone(r).polygon, &r.solids.front().footprint}) {
        ASSERT_EQ(outline->size(), kSteppedStrip.size());
        for (std::size_t k = 0; k < outline->size(); ++k)
            expectCasePoint((*outline)[k], kSteppedStrip[k], "the edits reversed");
    }
    expectCasePoint(caseZone(r).drain.at, kSteppedDrain, "the edits reversed, the drain");
}






TEST(WallCarryCases, DISABLED_StillOpen)
{
    for (const CarryCase& c : openCarryCases()) runCarryCase(c);
}



}  // namespace
}  // namespace qor::desktop
