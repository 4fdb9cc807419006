// The wall carry's cases still open, and the rule a point of an outline from wall to wall keeps. The
// rows that hold are in wall_carry_cases_*_test.cpp, by the kind of room they start from.
#include "wall_carry_case_table.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace qor::desktop {
namespace {

using namespace carry_cases;

/// Cases the carry still gets wrong, each a counterexample of the property test kept until it is
/// mended; run by the disabled test below.
std::vector<CarryCase> openCarryCases()
{
    return {
        // A zone from wall to wall along the top wall of the second room, the shared wall split at y
        // 1 943.75, the first room's bowed top wall made 50 thick, the upper part bowed 260 mm into the
        // first room and straightened again (seed 90289 at case 31 076, shrunk a seventh way). Bowed,
        // the top wall's face ends at (2 928.94, 2 450) on the thin wall's bowed face, which the room
        // follows to the curved part's end face and the curve; the top wall's line meets no segment of
        // the curve, nor the end face within its ends, and the zone's corner on the top wall and the
        // shared wall stays on the line of the curve's end segment at (2 858.87, 2 450), in the thin
        // wall. Straightened, it stays there, 191 mm off the shared wall. A user expects the zone back
        // as placed.
        {"zone from wall to wall along the top wall from a split shared wall beside a thin bowed top wall, the upper part bowed and straightened",
         {withRoom(zoneCall({3050, 5950, 1990, 2450}, json{{"drainKind", "point"}, {"drainAt", {3775, 2105}}}), "r1")},
         thickTopSplitBowEdits(50, 1943.75, 260),
         zoneAsPlaced({3050, 5950, 1990, 2450}, {3775, 2105}), CaseRoom::PlanBowedTopBeside, 1},
        // A zone 630 long in the middle of the wall the rooms share, in the second room; that wall split
        // at y 1 587.5, 22.5 mm above the zone; the first room's bottom wall typed 2 500, which takes
        // the shared wall and the zone 400 mm left; the upper part bowed 225 mm and straightened again
        // (seed 90472, found at the end of session 14). Straightened, the zone stands 1.63 mm off the
        // place it had before the bow, its middle at (2 826.63, 1 250). A user expects it back as it stood.
        {"zone in the middle of a split shared wall, the room typed narrower, the upper part bowed and straightened",
         {withRoom(zoneCall({3050, 3400, 935, 1565}, json{{"drainKind", "point"}, {"drainAt", {3312.5, 1092.5}}}), "r1")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 1587.5}}}},
          withRoom(lengthCall(0, 2500), "r0"),
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", -225}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAsPlaced({2650, 3000, 935, 1565}, {2912.5, 1092.5}), CaseRoom::SharedWall, 1},
    };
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
