#pragma once
// The wall carry case by case: a room of a kind, things placed by their own tools, wall edits one after
// another, and a check of where the things stand afterwards, measured on the room. The rows are kept
// in the wall_carry_cases_*_test.cpp files by the kind of room they start from; each holds a case that
// once went wrong, found by hand or by the property test (wall_carry_properties_test.cpp), so it stays
// checked whatever seed that test runs with. This file declares what the rows are written with.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "geom/polygon.h"
#include "room/contour_walls.h"
#include "wall_carry_runs.h"

namespace qor::desktop::carry_cases {

using geom::Vec2;
using nlohmann::json;

constexpr double kCaseNear = 0.05;  // mm

/// The x and y extent of an outline.
struct CaseBox {
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
};

/// The extent of an outline.
CaseBox caseBoxOf(const geom::Polygon& polygon);

/// The outline has the extent, to within kCaseNear, and turns counter-clockwise.
void expectCaseBox(const geom::Polygon& polygon, const CaseBox& want, const std::string& what);

/// The point is where it is wanted, to within kCaseNear.
void expectCasePoint(Vec2 got, Vec2 want, const std::string& what);

/// The outline is the rectangle, corner by corner, where its extent alone would not see one corner off.
void expectCaseCorners(const geom::Polygon& polygon, const CaseBox& want, const std::string& what);

/// How far the point lies from the outline's edges.
double caseOffOutline(const geom::Polygon& outline, Vec2 p);

/// The rectangle of an extent, counter-clockwise from its lower left corner.
geom::Polygon casePolygon(const CaseBox& b);

/// An outline as the tools take it: a list of [x, y].
json casePoints(const geom::Polygon& outline);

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
/// Or the counter-clockwise plan room, upright, with its left wall w3 drawn upward, from (0, 0). Or the
/// clockwise plan room with its left wall w0 drawn downward, from (0, 2500), and no room beside it.
/// Or the template «С колонной у стены», 4000 × 3000 with a column 400 wide standing 300 into the
/// room at its bottom wall from x 1500: wall 0 runs from (0, 0) to the column, walls 1 to 3 are the
/// column's sides, wall 4 the bottom wall right of it, from (1900, 0) to (4000, 0).
/// Or the counter-clockwise plan room, upright, with its bottom wall w0 drawn leftward, from (3000, 0),
/// its top wall w2 rightward, from (0, 2500), and a second room beyond its right wall w1 drawn as the
/// property test draws it: v0 from (3000, 0) to (6000, 0), v1 up the right side, v2 along the top back.
enum class CaseRoom {
    Rectangle, Trapezoid, BevelCorner, Plan, PlanClockwise, PlanClockwiseSlanted, TwoPlanRooms, SharedWall,
    SharedWallBottomLeftward, BevelTwo, SharedSlanted, PlanSlanted, SharedWallLeftUpward, KitchenNiche,
    SharedSlantedClockwise, PlanClockwiseBeside, PlanClockwiseSlantedBeside, SharedWallDownward,
    PlanClockwiseBottomRightward, PlanSlantedBeside, PlanClockwiseTopLeftward, BathCombined, SharedSlantedUpward,
    PlanClockwiseDownwardBeside, PlanClockwiseSlantedUpwardBeside, PlanClockwiseSlantedTopLeftwardBeside,
    PlanClockwiseSlantedBowedTop, PlanClockwiseSlantedTopLeftward, PlanClockwiseReversed, PlanBowedTopBeside,
    Wc, PlanClockwiseSlantedBottomRightward, PlanSlantedLeftUpward, PlanClockwiseBowedTopLeftwardBeside,
    PlanTopRightward, UShape, PlanClockwiseRightUpward, PlanClockwiseLeftDownwardBeside, PlanLeftUpward,
    PlanClockwiseLeftDownward, Column, PlanBottomLeftwardTopRightwardBeside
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
const model::ShowerZone& caseZone(const model::Room& room);

/// The region «пояс» of the wall's finish.
const model::Region& caseBand(const model::Room& room, const std::string& key);

/// The zone «душ» stands in its room: no point of it outside, no wall cutting into it.
void expectZoneWithinRoom(const model::Room& room, const std::string& what);

/// The zone «душ» of the room stands in the room, its drain in the zone.
void expectZoneInRoom(const model::Room& room, const std::string& what);

/// The zone in its room, its point drain's grate wholly in the zone.
void expectGrateInZone(const model::Room& room, const std::string& what);

/// The zone in its room, its grate wholly in it, so that its slopes are laid.
void expectSlopesLaid(const model::Room& room, const std::string& what);

/// The shower zone «душ» with the outline and the drain's arguments.
cmd::api::Call zoneCall(const geom::Polygon& outline, json drain = json::object());

/// The call placed in that room of a plan of two ("r0" or "r1").
cmd::api::Call withRoom(cmd::api::Call call, const std::string& room);

/// The zone in the second room's corner of the leaning shared wall and the top wall
/// (PlanClockwiseSlantedUpwardBeside), as the property test placed it (seed 40018).
cmd::api::Call leaningCornerZone();

/// The edits of the cases at the split leaning shared wall: w2 split at y 1 850, its lower part moved
/// by `by`, its upper part bowed by `sagitta` and, where `straightened`, straightened again.
std::vector<cmd::api::Call> leaningSplitEdits(Vec2 by, double sagitta, bool straightened = false);

/// The zone in the corner of the bottom wall and the leaning wall (PlanClockwiseSlantedBowedTop), as
/// the property test placed it (seed 80023).
cmd::api::Call leaningBottomCornerZone();

/// The zone placed under another name than «душ», beside the zone a case checks.
cmd::api::Call withName(cmd::api::Call call, const std::string& name);

cmd::api::Call zoneCall(const CaseBox& b, json drain = json::object());

/// Typing a template room's wall length.
cmd::api::Call lengthCall(int wall, double length);

/// A box from wall to wall along the bottom wall of the clockwise plan room with its right wall
/// leaning (PlanClockwiseSlanted), «короб», and «на коробе» stacked on it, as the property test
/// placed them (seed 90036).
std::vector<cmd::api::Call> boxStackedOnWallToWallBox();

/// The bottom wall of that room split 600 mm from its right end, the room's wall 0 typed 2 616 and
/// the split's joint dragged to (2200, -200); `back` drags it back to where it was.
std::vector<cmd::api::Call> splitJointDragged(bool back = false);

/// A box from wall to wall along the bottom of the U-shaped room's notch (wall 4, from x 1 500 to
/// 3 000 at y 2 500), 350 deep, «короб», and «на коробе», 1 200 × 280, stacked on it 150 mm from
/// each end, as the property test placed them (seed 90212).
std::vector<cmd::api::Call> stackedInNotch();

/// The lower and the upper box of those cases.
std::pair<const model::Solid*, const model::Solid*> stackedBoxes(const model::Room& room);

/// The edits of the cases at the split leaning thick wall (PlanClockwiseSlantedBowedTop): the
/// leaning wall w2 made 220 thick and split below its top, the room's wall 0 typed 2 445, the part at
/// the bottom wall bowed `sagitta` out of the room, and straightened again where `straightened`.
std::vector<cmd::api::Call> thickLeaningSplitBowEdits(double sagitta, bool straightened = false);

/// The edits of the cases at the split shared wall of the two rooms beside each other (PlanBowedTopBeside):
/// w1 split at y `splitAt`, the first room's wall 0 typed 2 500 and 2 100 long (the shared wall 800 mm
/// left), the upper part bowed `sagitta` into the first room and straightened again.
std::vector<cmd::api::Call> typedSplitBowEdits(double splitAt, double sagitta);

/// The edits of the cases at the split shared wall beside the bowed top wall (PlanBowedTopBeside):
/// w1 split at `splitAt`, the first room's top wall made `thickness` thick, the upper part bowed
/// `sagitta` into the first room and, where `straightened`, straightened again.
std::vector<cmd::api::Call> thickTopSplitBowEdits(double thickness, double splitAt = 1887.5, double sagitta = 265,
                                                  bool straightened = true);

/// The edits of the cases at the split shared wall made thicker below (PlanClockwiseBeside): w2 split
/// at y 2 000, its lower part typed 1 600 long, the first room's wall 1 made `thickness` thick (which
/// takes the lower part only), the lower part bowed `sagitta` (into the second room where negative)
/// and, where `straightened`, straightened again.
std::vector<cmd::api::Call> splitSharedThickenedBowEdits(double thickness, double sagitta, bool straightened);

/// An outline 960 deep in the corner of the bottom wall and the leaning right wall of PlanSlanted, its
/// right edge along the leaning wall, as the property test placed a zone and a box there (seed 90233).
inline const geom::Polygon kSlantedCornerOutline{{3070.0207117936934, 1003.1617649474451},
                                         {2720.0207117936934, 1003.1617649474451},
                                         {2605.6413, 50.0},
                                         {2955.6413, 50.0}};

/// The zone of that outline, its drain as the property test placed it.
cmd::api::Call zoneInSlantedCorner();

/// The outline as the edits below leave it before the bow: its right edge along the upper part's
/// line, its corner on the bottom wall 2.1 mm short of the room's corner.
inline const geom::Polygon kSlantedCornerBeforeBow{
    {2665.3421, 934.9648}, {2312.6972, 912.9246}, {2197.2286, -49.3138}, {2549.8734, -27.2735}};

/// The edits of the cases of that outline: the room's bottom left corner dragged to (−200, −200), the
/// bottom wall typed 2 707, the leaning wall split at (2 662.76, 493.78), the left wall set to 2 757
/// long, then the bottom wall bowed `sagitta` (out of the room where negative) and, where
/// `straightened`, straightened again.
std::vector<cmd::api::Call> slantedCornerBowEdits(double sagitta, bool straightened);

/// The edits of the cases at the leaning shared wall split (PlanClockwiseDownwardBeside): the first
/// room's top wall typed 2 810 long, the first room's wall 0 typed 2 496, the shared wall split at
/// y 950, the first room's bottom wall typed 2 200 long, the upper part bowed 350 mm into the second
/// room and, where `straightened`, straightened again.
std::vector<cmd::api::Call> sharedBowPastSplitEdits(bool straightened);

/// The edits of the cases at the split right wall typed shorter (Plan): w1 split at y 500, the room's
/// wall 0 typed 2 650, 2 250 and 1 850 long (the lower part then stands at x 1 900, the upper part
/// leaning right from the joint at (1 900, 512.33) up to the top wall), the lower part bowed
/// `sagitta` (out of the room where negative) and, where `straightened`, straightened again.
std::vector<cmd::api::Call> typedShorterSplitBowEdits(double sagitta, bool straightened);

/// The edits of the cases at the right wall split three times (Plan): split at y 500, 900 and 580,
/// the lower part moved 70 mm into the room, which leans the short part above it from (2 880, 518.79)
/// up to (2 950, 598.79), then the lower part bowed 235 mm out of the room, and straightened again.
std::vector<cmd::api::Call> splitThriceMovedBowEdits(bool straightened);

/// The edits of the cases at the right wall split at y 500 and 900 with a wall drawn out of the room
/// from the joint (Plan): that wall from (3 000, 500) to (3 268.33, 365.84), the lower part moved `by`
/// mm into the room, which leans the part above it, then the lower part bowed `sagitta` mm out of the
/// room, and straightened again.
std::vector<cmd::api::Call> drawnOutBowEdits(double by, double sagitta, bool straightened);

/// The zone of those cases: 350 wide and 500 deep in the corner of the bottom wall and the right wall,
/// its drain a quarter of the way in from the right wall and from its top edge.
cmd::api::Call drawnOutZone();

/// The edits of the cases at the right wall split at y 518.75 and 915 (Plan): the bottom wall moved
/// 350 mm down between the splits, the part between them moved 260 mm into the room, which leans the
/// lower part, then the lower part bowed 350 mm out of the room, and straightened again.
std::vector<cmd::api::Call> leaningPastJointBowEdits(bool straightened);

/// The zone of those cases: 350 wide and 930 deep in the corner of the bottom wall and the right wall.
cmd::api::Call leaningPastJointZone();

/// The edits of the cases at the joint of a thick bowed part (PlanClockwiseBowedTopLeftwardBeside):
/// the first room's wall 0 typed 2 900, its bottom left corner dragged to (-200, -200), its top wall
/// made `thickness` thick, split at x 2 400 and the part at the shared wall bowed 175 mm, then the
/// second room's top wall v2 moved 160 mm up.
std::vector<cmd::api::Call> thickBowedPartJointEdits(double thickness);

/// The zone from the shared wall to the far wall along the top wall back as it stood from y `y0` up
/// after those edits, in its room, its drain at `drain`.
std::function<void(const model::Room&, const std::string&)> zoneBackAlongTop(double y0, Vec2 drain);

/// The border band «пояс» of tile B on a template room's wall.
cmd::api::Call bandCall(int wall);

/// The wall frames of the room as it stands.
model::WallFrame caseWall(const model::Room& room, int wall);

/// Each point of the outline stands as far from each wall as `depths` gives, in the outline's order.
void expectDepthsFrom(const model::Room& room, const geom::Polygon& outline,
                      const std::vector<std::pair<int, std::vector<double>>>& depths, const std::string& what);

/// The room's one object stands against the wall, 12 mm off its face, turned as the wall runs; the
/// wall's frame, or an invalid one when it does not.
model::WallFrame expectVanityAgainst(const model::Room& room, int wall, const std::string& what);

// «Прямоугольник» 3000 × 2500: wall 0 runs along y = 0, 1 along x = 3000, 2 along y = 2500 (the
// back wall), 3 along x = 0. Typing wall 1's length moves the back wall; typing wall 0's or wall
// 2's moves wall 1 or wall 3.
inline const CaseBox kBackStrip{0, 3000, 1600, 2500};

// The trapezoid's strip 350 deep along its top wall, from one slanted side to the other.
inline const geom::Polygon kTrapezoidStrip{{441.66666666666663, 2650}, {3058.3333333333335, 2650}, {3000, 3000}, {500, 3000}};

// A zone from the left wall of the plan room to its right wall, against the top wall, with a step
// 40 % of the way across, and its drain near the left wall.
inline const geom::Polygon kSteppedStrip{{50, 1800}, {1210, 1800}, {1210, 2100}, {2950, 2100}, {2950, 2450}, {50, 2450}};

inline const Vec2 kSteppedDrain{600, 2300};

// A zone 720 mm deep in the bottom corner of the plan room's right wall leaning 300 mm, against the
// room beside it; and where it stands once the bottom wall's left end is dragged to (-400, -400).
inline const geom::Polygon kPastSplit{{3041.42585884527, 764.8713237105839}, {2691.42585884527, 764.8713237105839}, {2605.6413, 50.0},
                               {2955.6413, 50.0}};

inline const geom::Polygon kPastSplitMoved{{3042.661164, 775.165348}, {2687.649232, 733.39924}, {2600.036168, 3.290292},
                                    {2955.0481, 45.0564}};

inline const Vec2 kPastSplitMovedDrain{2932.004915, 582.196584};

// A box 440 × 350 in the second room of the two sharing the wall leaning 600 mm drawn upward, against
// that wall 130 mm below its top end.
inline const geom::Polygon kBoxOnLeaningPart{{3846.7327727822462, 1814.0587045047414}, {3949.416871871389, 2241.9091173761694},
                                      {3609.081316178208, 2323.5896507425327}, {3506.397217089065, 1895.739237871105}};

/// A plan wall moved across by dx.
cmd::api::Call moveWallCall(const std::string& wall, double dx);

/// The zone is the box it was drawn as, with its own four corners only, its drain where it stood.
std::function<void(const model::Room&, const std::string&)> zoneAsPlaced(CaseBox box, Vec2 drain);

/// The zone stands in its room, its drain in it, and has a point on each corner of the room's outline
/// that `picked` takes: the corners of the wall it stands along, where its parts meet and where they
/// meet the walls beside.
std::function<void(const model::Room&, const std::string&)> zoneOnCorners(std::function<bool(Vec2)> picked);

/// The zone «душ» keeps these corners among its points, and its drain stands there.
std::function<void(const model::Room&, const std::string&)> zoneKeeps(geom::Polygon corners, Vec2 drain);

/// The outline from the left wall to the right one along a bottom wall in two parts out of line stands
/// in the room, and on each side wall from the face of the part there to `depth` off that face.
void expectOutlineInRoom(const model::Room& room, const geom::Polygon& outline, const std::string& what);

void expectDeepFromEachPart(const model::Room& room, const geom::Polygon& outline, double depth, const std::string& what);

/// The zone of the room has a corner at each of these points.
void expectZoneCorners(const model::Room& room, const geom::Polygon& corners, const std::string& what);

// What the rows of several tables are written with.

// A zone from wall to wall along the right wall of the plan room, its drain as `drain` says; the
// linear drain the cases at the split right wall leaning out of line give it.
inline const auto rightWallZone = [](const json& drain) {
    return zoneCall(geom::Polygon{{2600, 2450}, {2600, 50}, {2950, 50}, {2950, 2450}}, drain);
};

inline const auto zoneBox = [](CaseBox want) {
    return [want](const model::Room& room, const std::string& what) {
        expectCaseBox(caseZone(room).polygon, want, what);
    };
};

// Every object of the room stands on the room's only box.
inline const auto onTheBox = [](const model::Room& room, const std::string& what) {
    ASSERT_EQ(room.solids.size(), 1u) << what;
    for (const model::Object& o : room.objects)
        EXPECT_TRUE(geom::contains(room.solids.front().footprint, {o.pos[0], o.pos[1]}))
            << what << ": the object at (" << o.pos[0] << ", " << o.pos[1] << ") is off its box";
};

// The zone «душ» has these points, in this order, and its drain stands there.
inline const auto zoneAt = [](geom::Polygon want, Vec2 drain) {
    return [want, drain](const model::Room& room, const std::string& what) {
        const model::ShowerZone& zone = caseZone(room);
        ASSERT_EQ(zone.polygon.size(), want.size()) << what;
        for (std::size_t k = 0; k < want.size(); ++k) expectCasePoint(zone.polygon[k], want[k], what);
        expectCasePoint(zone.drain.at, drain, what + ", drain");
    };
};

inline const auto drainAt = [](Vec2 want) {
    return [want](const model::Room& room, const std::string& what) {
        expectCasePoint(caseZone(room).drain.at, want, what + ", drain");
    };
};

inline const auto boxAt = [](CaseBox want) {
    return [want](const model::Room& room, const std::string& what) {
        ASSERT_EQ(room.solids.size(), 1u) << what;
        expectCaseBox(room.solids.front().footprint, want, what);
    };
};

inline const auto boxCall = [](CaseBox b) {
    return cmd::api::Call{"solid.add", {{"room", "r"}, {"height", 800}, {"polygon", casePoints(casePolygon(b))}}};
};

inline const auto bandAcross = [](int wall, double length) {
    return [wall, length](const model::Room& room, const std::string& what) {
        const CaseBox b = caseBoxOf(caseBand(room, "wall:" + std::to_string(wall)).polygon);
        EXPECT_LE(b.x0, 0.0) << what << ": the band reaches the left end";
        EXPECT_GE(b.x1, length) << what << ": the band reaches the right end";
        EXPECT_NEAR(b.x1 - b.x0, length + 2, kCaseNear) << what << ": the band reaches 1 mm past each end";
    };
};

inline const auto onBoxAt = [](CaseBox want) {
    return [want](const model::Room& room, const std::string& what) {
        for (const model::Solid& s : room.solids)
            if (s.name == "на коробе") return expectCaseBox(s.footprint, want, what);
        ADD_FAILURE() << what << ": no box «на коробе»";
    };
};

// The room's only opening runs from `start` to `end` along its wall, within the wall.
inline const auto openingAlong = [](Vec2 start, Vec2 end) {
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

inline const auto objectAt = [](Vec2 want) {
    return [want](const model::Room& room, const std::string& what) {
        ASSERT_EQ(room.objects.size(), 1u) << what;
        expectCasePoint({room.objects.front().pos[0], room.objects.front().pos[1]}, want, what);
    };
};

// The object of that asset stands at the point, at that lift.
inline const auto assetAt = [](std::string asset, Vec2 want, double z) {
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
inline const auto upperBoxAt = [](CaseBox want) {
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

inline const cmd::api::Call seatWc{"object.placeOnSolid", {{"room", "r"}, {"asset", "toilet"}, {"solid", "инсталляция"}}};

inline const cmd::api::Call box{"solid.add", {{"room", "r"}, {"polygon", casePoints(casePolygon(kBackStrip))}, {"height", 1000}}};

inline const cmd::api::Call variantAdd{"variant.add", json::object()};

inline const cmd::api::Call variantBack{"variant.switch", {{"index", 0}}};

// A vanity on the first room's wall of a plan of two, its middle that far along the wall.
inline const auto vanityAlong = [](int wall, double along) {
    return cmd::api::Call{"object.place", {{"asset", "vanity"}, {"wall", wall}, {"along", along}}};
};

/// Builds the room of a case's kind in the editing's project.
void caseStart(wall_carry_runs::Editing& editing, CaseRoom kind);

/// Places the case's things, runs its edits and checks the room (and the plan's rooms) after them.
void runCarryCase(const CarryCase& c);

}  // namespace qor::desktop::carry_cases
