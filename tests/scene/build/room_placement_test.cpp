// Whether the rooms of a project already stand apart or must be laid side by side.
#include <gtest/gtest.h>

#include "model/project.h"
#include "scene/build/room_placement.h"
#include "scene/scene_fixture.h"

namespace qor::scene {
namespace {

// Tested with pairs that differ in one respect, so that a failing row points at one rule. A
// project with fewer than two rooms does not count as standing apart.
TEST(RoomPlacement, RoomsStandApartUnlessTheirBoxesOverlapInBothAxes)
{
    struct Case {
        const char* what;
        std::vector<geom::Polygon> contours;
        bool apart;
    };
    using test::rectangle;
    // Two rooms may overlap by 1 mm in one axis and still be apart. In the x case the ranges
    // 0..3000 and 2999..4999 share 1 mm while the y ranges share 1500 mm, so the tolerance in x
    // alone decides. With 2 mm shared in both axes the answer turns to false. The two-point
    // contour lies clear of the other room, so its false comes from having too few points,
    // whichever room is listed first.
    const Case cases[] = {
        {"no room", {}, false},
        {"one room", {rectangle(0, 0, 3000, 2000)}, false},
        {"sharing an edge", {rectangle(0, 0, 3000, 2000), rectangle(3000, 0, 2000, 2000)}, true},
        {"1 mm overlap in x", {rectangle(0, 0, 3000, 2000), rectangle(2999, 500, 2000, 2000)}, true},
        {"1 mm overlap in y", {rectangle(0, 0, 3000, 2000), rectangle(500, 1999, 2000, 2000)}, true},
        {"2 mm overlap in both", {rectangle(0, 0, 3000, 2000), rectangle(2998, 1998, 2000, 2000)}, false},
        {"both drawn at the origin", {rectangle(0, 0, 3000, 2000), rectangle(0, 0, 2000, 1500)}, false},
        {"overlapping in x only", {rectangle(0, 0, 3000, 2000), rectangle(0, 2500, 3000, 2000)}, true},
        {"the third overlaps the first",
         {rectangle(0, 0, 3000, 2000), rectangle(5000, 0, 1000, 1000), rectangle(100, 100, 500, 500)},
         false},
        {"a contour of two points", {rectangle(0, 0, 3000, 2000), {{5000, 0}, {6000, 0}}}, false},
        {"a contour of two points first", {{{5000, 0}, {6000, 0}}, rectangle(0, 0, 3000, 2000)}, false},
    };
    for (const Case& c : cases) {
        model::Project project;
        for (const geom::Polygon& contour : c.contours) {
            model::Room room;
            room.contour = contour;
            project.rooms.push_back(room);
        }
        EXPECT_EQ(roomsStandApart(project), c.apart) << c.what;
    }
}

}  // namespace
}  // namespace qor::scene
