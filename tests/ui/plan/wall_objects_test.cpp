// Which objects stand at a wall and where they lie on its elevation.
#include <gtest/gtest.h>

#include "model/catalog.h"
#include "model/room.h"
#include "room/object_kinds.h"
#include "ui/plan/wall_objects.h"

namespace qor::ui {
namespace {

// A 3000 × 2000 room; wall 0 runs along y = 0, seen from inside from x = 3000 (along 0) to x = 0.
struct WallObjectsTest : ::testing::Test {
    model::Room room;
    model::Catalog catalog;

    WallObjectsTest()
    {
        room.id = "r";
        // The footprint's distance along wall 0 is 3000 − x, which makes an object at negative x
        // lie past the wall's far end.
        room.contour = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
        model::Asset cabinet;
        cabinet.id = "cab";
        cabinet.name = "Тумба";
        cabinet.kind = "cabinet";
        cabinet.size = {600, 300, 800};
        catalog.assets[cabinet.id] = cabinet;
        // Copied from the cabinet, so the width and depth stay the same and the empty name, the
        // kind and the zero height are what set it apart.
        model::Asset flat = cabinet;
        flat.id = "flat";
        flat.name.clear();
        flat.kind = "mirror";
        flat.size = {600, 300, 0};
        catalog.assets[flat.id] = flat;
    }
    // At rotation 0 the footprint spans x ± 300 and y − 300 … y, so its depth from the wall is y − 300.
    void add(const std::string& id, double x, double y, int wall = -1, const std::string& asset = "cab")
    {
        model::Object o;
        o.id = id;
        o.asset = asset;
        o.pos = {x, y, 150};
        // An index of −1 leaves the object unbound, so its distance decides whether it is listed.
        o.wall = wall;
        room.objects.push_back(o);
    }
    const WallObject* find(const std::vector<WallObject>& list, const std::string& id)
    {
        // The result points into the list, which must outlive it. A missing id gives null, so
        // tests assert on the pointer before reading through it where an object is expected.
        for (const WallObject& w : list)
            if (w.selection.itemId == id) return &w;
        return nullptr;
    }
};

TEST_F(WallObjectsTest, DistanceBindingAndBehindTheWall)
{
    add("boundFar", 1500, 800, 0);  // 500 mm away but bound
    add("freeFar", 1500, 800);
    add("free100", 1500, 400);
    add("behind60", 1500, 240);
    add("behind40", 1500, 260);
    add("near20", 800, 320);
    // With the limit at 300, the depths y − 300 are 500 for both far ones, then 100, −60, −40 and
    // 20. Binding alone keeps boundFar in, while 40 mm behind the wall is still accepted and 60 mm
    // is not.
    const std::vector<WallObject> list = wallObjects(room, 0, catalog, 300);
    ASSERT_NE(find(list, "boundFar"), nullptr);
    EXPECT_TRUE(find(list, "boundFar")->near);
    EXPECT_EQ(find(list, "freeFar"), nullptr);
    ASSERT_NE(find(list, "free100"), nullptr);
    EXPECT_FALSE(find(list, "free100")->near);
    EXPECT_DOUBLE_EQ(find(list, "free100")->distance, 100);
    EXPECT_EQ(find(list, "behind60"), nullptr);
    ASSERT_NE(find(list, "behind40"), nullptr);
    // The 40 mm behind the wall are reported as 0, not as a negative distance.
    EXPECT_DOUBLE_EQ(find(list, "behind40")->distance, 0);
    EXPECT_TRUE(find(list, "near20")->near);
    // Farthest first, so the nearest is painted last.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list.front().selection.itemId, "boundFar");
    // The expected distances run 500, 100, 20, 0; equal neighbours would pass as well.
    for (std::size_t i = 1; i < list.size(); ++i) EXPECT_GE(list[i - 1].distance, list[i].distance);
    const WallObject& w = *find(list, "free100");
    EXPECT_EQ(w.selection.kind, 5);
    EXPECT_EQ(w.selection.roomId, "r");
    EXPECT_EQ(w.selection.index, -1);
    EXPECT_EQ(w.name, "Тумба");
    EXPECT_EQ(w.kind, "cabinet");
    // x 1200 … 1800 seen from the wall's far end: along 1200 … 1800; from z 150 up 800.
    EXPECT_DOUBLE_EQ(w.box.minX, 1200);
    EXPECT_DOUBLE_EQ(w.box.maxX, 1800);
    EXPECT_DOUBLE_EQ(w.box.minY, 150);
    EXPECT_DOUBLE_EQ(w.box.maxY, 950);
    // x 1500 is the middle of the wall, so box and anchor read the same from either end; the test
    // below, with objects off the middle, pins the direction.
    EXPECT_DOUBLE_EQ(w.anchor, 1500);
}

TEST_F(WallObjectsTest, EndsClipAndAnchorStaysInside)
{
    // Both objects stand 100 mm from the wall, well within the limit, so their place along it is
    // what tells them apart.
    add("beyond", -400, 400);   // along 3100 … 3700
    add("overhang", -100, 400);  // along 2800 … 3400, insertion point at 3100
    const std::vector<WallObject> list = wallObjects(room, 0, catalog, 300);
    EXPECT_EQ(find(list, "beyond"), nullptr);
    const WallObject* w = find(list, "overhang");
    ASSERT_NE(w, nullptr);
    EXPECT_DOUBLE_EQ(w->box.minX, 2800);
    // The part from 3000 to 3400 is cut off, and the anchor at 3100 is pulled back to the wall's
    // end.
    EXPECT_DOUBLE_EQ(w->box.maxX, 3000);
    EXPECT_DOUBLE_EQ(w->anchor, 3000);
}

TEST_F(WallObjectsTest, HeightlessAssetIsDrawn400TallAndNamedByKind)
{
    add("m", 1500, 400, -1, "flat");
    const std::vector<WallObject> list = wallObjects(room, 0, catalog, 300);
    ASSERT_EQ(list.size(), 1u);
    // The bottom is at z 150 and a height of 0 is replaced by 400, giving 550.
    EXPECT_DOUBLE_EQ(list[0].box.maxY, 550);
    EXPECT_EQ(list[0].name, model::objectDisplayName("mirror"));
}

TEST_F(WallObjectsTest, NoWallNoList)
{
    // This object would be listed at wall 0, as free100 is above, so each empty result below comes
    // from the one thing changed.
    add("a", 1500, 400);
    EXPECT_TRUE(wallObjects(room, 4, catalog, 300).empty());
    // The object's own wall is −1 too, and that must not count as a match.
    EXPECT_TRUE(wallObjects(room, -1, catalog, 300).empty());
    // The first two corners coincide, so wall 0 has no length and no direction to measure along.
    room.contour = {{0, 0}, {0, 0}, {3000, 2000}, {0, 2000}};
    EXPECT_TRUE(wallObjects(room, 0, catalog, 300).empty());
    // The good contour is put back so that the unknown asset is the sole reason for the last empty
    // list.
    room.contour = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
    room.objects[0].asset = "gone";
    EXPECT_TRUE(wallObjects(room, 0, catalog, 300).empty());
}

}  // namespace
}  // namespace qor::ui
