// Whether anything lies near a box, asked of the grid without listing what does: the same answer as
// the list not being empty, for boxes in cells, wide boxes kept aside, edges that only touch, queries
// outside the grid and queries the grid cannot place.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "room/plan_room_index.h"

using namespace qor::model;
using qor::geom::Box;

namespace {

// Small boxes 1000 mm apart in 20 rows of 20, an empty box and a wide box across four rows, more
// cells than a box is copied into.
BoxGrid sampleGrid()
{
    std::vector<Box> boxes;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) boxes.push_back({x * 1000.0, y * 1000.0, x * 1000.0 + 50, y * 1000.0 + 50});
    boxes.push_back(Box{});
    boxes.push_back({0, 500, 19050, 3500});
    return makeBoxGrid(std::move(boxes));
}

TEST(BoxGridAnyNear, AgreesWithTheListOfBoxesNear)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::string name;
        Box query;
        bool near;
    };
    const std::vector<Case> cases = {
        {"inside one small box", {5010, 7010, 5020, 7020}, true},
        {"in the gap between boxes", {5100, 7100, 5900, 7900}, false},
        {"touching a box's corner only", {5050, 7050, 5060, 7060}, true},
        {"on the wide box alone", {500, 1500, 510, 1510}, true},
        {"beside the wide box", {500, 3600, 510, 3610}, false},
        {"outside the grid", {-500, -500, -400, -400}, false},
        {"the empty box", Box{}, false},
        {"a NaN corner", {nan, 0, 10, 10}, false},
        {"spanning every box", {-1, -1, 100000, 100000}, true},
    };
    const BoxGrid grid = sampleGrid();
    ASSERT_EQ(grid.wide, std::vector<int>{401});
    for (const Case& c : cases) {
        EXPECT_EQ(anyBoxNear(grid, c.query), c.near) << c.name;
        EXPECT_EQ(anyBoxNear(grid, c.query), !boxesNear(grid, c.query).empty()) << c.name;
    }
    const BoxGrid none = makeBoxGrid({});
    EXPECT_FALSE(anyBoxNear(none, {0, 0, 10, 10}));
}

}  // namespace
