/*
 * Follows the path from catalogue records to tiled room faces. isFieldTile tells plain tiles from
 * decor, trims and other goods, floorScore and wallScore rate a tile for each use, and
 * collectionTiles picks a floor, a wall and an accent id from one collection. applyCollectionTiles
 * then writes those ids into the room's finishes, with the accent going to the wall that
 * busiestWall reports. An empty id stands for a pick that was not found.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/ids.h"
#include "estimate/tile_kinds.h"
#include "model/catalog.h"
#include "model/room.h"
#include "model/sku.h"
#include "model/surface_finish.h"
#include "surface/face_list.h"

using namespace qor::model;

namespace {

// Maker and collection are fixed, so the tiles of a test belong together unless it overrides one
// of them.
Sku tile(const std::string& id, const std::string& name, double length, double width, const std::string& material)
{
    Sku s;
    s.id = id;
    s.name = name;
    s.manufacturer = "Maker";
    s.collection = "Stone";
    s.size = {length, width};
    s.material = material;
    return s;
}

Catalog catalogOf(const std::vector<Sku>& skus)
{
    Catalog c;
    for (const Sku& s : skus) c.skus[s.id] = s;
    return c;
}

// A wall of -1 stands for an object that is at no wall.
Object atWall(const std::string& id, int wall)
{
    Object o;
    o.id = id;
    o.asset = "sink";
    o.wall = wall;
    return o;
}

}  // namespace

TEST(TileKinds, FieldTileByKindSizeRoleMaterialAndName)
{
    struct Case {
        std::string name;
        std::string role;
        std::string material;
        std::string kind;
        double width;
        bool field;
    };
    // The first row is the accepted baseline. The others vary the name, role, material, kind or
    // width, and one disqualifying value is enough: a zero width fails even with a plain name.
    const std::vector<Case> cases = {
        {"Grey 60x60", "", "ceramic", "tile", 600, true},
        {"DECOR Rose 20x60", "", "ceramic", "tile", 600, false},
        {"Listello oro", "", "ceramic", "tile", 600, false},
        {"Rodapié 8x60", "", "ceramic", "tile", 600, false},
        {"Mosaico blu", "", "ceramic", "tile", 600, false},
        // Only ASCII letters are lowered: the capital Ñ keeps the name from matching "peldaño".
        {"PELDAÑO 30x60", "", "ceramic", "tile", 600, true},
        {"peldaño 30x60", "", "ceramic", "tile", 600, false},
        {"Grey 60x60", "decor", "ceramic", "tile", 600, false},
        {"Декор Роза", "", "ceramic", "tile", 600, false},
        {"Grey 60x60", "", "mosaic", "tile", 600, false},
        {"Grey 60x60", "", "ceramic", "grout", 600, false},
        {"Grey 60x60", "", "ceramic", "tile", 0, false},
    };
    for (const Case& c : cases) {
        Sku s = tile("a", c.name, 600, c.width, c.material);
        s.role = c.role;
        s.kind = c.kind;
        EXPECT_EQ(isFieldTile(s), c.field) << c.name << " role=" << c.role << " material=" << c.material;
    }
}

TEST(TileKinds, ScoresSumTheirRules)
{
    Sku s = tile("a", "A", 600, 600, "porcelain");
    s.category = "porcelain stoneware";
    s.finish = "matte";
    EXPECT_EQ(floorScore(s), 10);
    s.material = "ceramic";
    s.category.clear();
    s.finish = "polished";
    EXPECT_EQ(floorScore(s), -1);
    EXPECT_EQ(wallScore(s), 4);
    s.material = "glass";
    s.category = "wall ceramic";
    // A wall score of 4 is reached in two ways: above by the ceramic material with an empty
    // category, here by the category text with a glass material.
    EXPECT_EQ(wallScore(s), 4);
    s.category = "Ceramic";  // the category test is case-sensitive
    EXPECT_EQ(wallScore(s), 0);
    EXPECT_DOUBLE_EQ(tileArea(tile("b", "B", 300, 600, "")), 180000.0);
}

TEST(TileKinds, CollectionPicksFloorWallAndAccent)
{
    const Sku a = tile("A", "Floor", 600, 600, "porcelain");
    const Sku b = tile("B", "Wall", 300, 600, "ceramic");
    const Sku c = tile("C", "Accent", 250, 400, "ceramic");
    Sku other = tile("D", "Elsewhere", 300, 900, "ceramic");
    other.collection = "Wood";
    Sku decor = tile("E", "Decor big", 600, 1200, "ceramic");

    // D (270,000 mm²) and E (720,000 mm²) are both larger than wall tile B (180,000 mm²) but stay
    // out: D is in another collection and E's name marks it as decor. The empty maker matches any
    // maker.
    const CollectionTiles all = collectionTiles(catalogOf({a, b, c, other, decor}), "", "Stone");
    EXPECT_EQ(all, (CollectionTiles{"A", "B", "C"}));
    // Without C the only other tile is the floor tile, so there is no accent.
    EXPECT_EQ(collectionTiles(catalogOf({a, b}), "Maker", "Stone"), (CollectionTiles{"A", "B", ""}));
    // A maker that matches nothing, like a collection holding only decor, gives three empty ids
    // and not a partial pick.
    EXPECT_EQ(collectionTiles(catalogOf({a, b}), "Other maker", "Stone"), CollectionTiles{});
    EXPECT_EQ(collectionTiles(catalogOf({decor}), "", "Stone"), CollectionTiles{});
}

TEST(TileKinds, CollectionTiesAndSharedNames)
{
    // Equal scores and areas: the smaller id wins both picks.
    const Sku x = tile("X2", "Same", 300, 600, "ceramic");
    const Sku y = tile("X1", "Same", 600, 300, "ceramic");
    EXPECT_EQ(collectionTiles(catalogOf({x, y}), "", "Stone"), (CollectionTiles{"X1", "X1", ""}));
    // A tile sharing the wall tile's name is no accent, even when it is not the floor tile.
    const Sku z = tile("X3", "Same", 200, 200, "porcelain");
    // X3 takes the floor although it covers 40,000 mm² against 180,000, so the porcelain score
    // outranks area. X2 is left over, but it shares its name with wall tile X1, so the accent
    // stays empty.
    EXPECT_EQ(collectionTiles(catalogOf({x, y, z}), "", "Stone"), (CollectionTiles{"X3", "X1", ""}));
}

TEST(TileKinds, BusiestWallCountsObjectsAtWalls)
{
    Room room = rectRoom("R", 3000, 2000, 2700);
    EXPECT_EQ(busiestWall(room), -1);
    room.objects = {atWall("o1", -1), atWall("o2", 2), atWall("o3", 1), atWall("o4", 2), atWall("o5", 1)};
    // Walls 1 and 2 hold two objects each, and the lower index wins the tie even though wall 2
    // comes first in the list. The object at -1 is not counted.
    EXPECT_EQ(busiestWall(room), 1);
    room.objects.push_back(atWall("o6", 2));
    EXPECT_EQ(busiestWall(room), 2);
}

TEST(TileKinds, SetFinishTileFillsSlotsAndKeepsLayout)
{
    SurfaceFinish empty;
    setFinishTile(empty, "T");
    EXPECT_EQ(empty.skuSlots, std::vector<std::string>{"T"});

    // Changing the tile has to undo the paint, both base and material, and fill every existing
    // slot, while the regions and the face seed stay as they were.
    SurfaceFinish painted;
    painted.skuSlots = {"a", "b"};
    painted.base = FinishBase::Paint;
    painted.material = "paint-white";
    painted.regions.push_back(Region{});
    painted.faceSeed = 7;
    setFinishTile(painted, "T");
    EXPECT_EQ(painted.skuSlots, (std::vector<std::string>{"T", "T"}));
    EXPECT_TRUE(painted.material.empty());
    EXPECT_EQ(painted.base, FinishBase::Tile);
    EXPECT_EQ(painted.regions.size(), 1u);
    EXPECT_EQ(painted.faceSeed, 7u);
}

TEST(TileKinds, KitchenWithoutFinishesGetsOnlyFloors)
{
    Room room = rectRoom("Kitchen", 3000, 2000, 2700);
    room.type = RoomKind::Kitchen;
    room.objects = {atWall("o", 1)};
    // The result counts the faces that were given a tile. The object at wall 1 does not bring in
    // that wall, because a kitchen's walls are left alone when they have no finish.
    EXPECT_EQ(applyCollectionTiles(room, {"F", "W", "A"}), 1);
    ASSERT_EQ(room.finishes.size(), 1u);
    EXPECT_EQ(room.finishes.at(floorKey()).skuSlots, std::vector<std::string>{"F"});
    // With no picks at all nothing is assigned, hence 0.
    EXPECT_EQ(applyCollectionTiles(room, {}), 0);
}

TEST(TileKinds, BathGetsWallsWithAccentAndFinishedFacesAnyKind)
{
    Room room = rectRoom("Bath", 3000, 2000, 2700);
    room.type = RoomKind::Bath;
    room.objects = {atWall("o1", 2), atWall("o2", 2), atWall("o3", 0)};
    SurfaceFinish paint;
    paint.base = FinishBase::Paint;
    paint.material = "paint";
    // A kitchen test above shows faces without a finish being passed over; this painted ceiling
    // gives the bathroom a face that is included because it already has one.
    room.finishes[ceilingKey()] = paint;

    // Taken from the room's own face list, so the check says that no face was missed without
    // fixing their number here.
    const int faces = static_cast<int>(surfacesOf(room).size());
    EXPECT_EQ(applyCollectionTiles(room, {"F", "W", "A"}), faces);
    EXPECT_EQ(room.finishes.at(floorKey()).skuSlots, std::vector<std::string>{"F"});
    EXPECT_EQ(room.finishes.at(wallKey(0)).skuSlots, std::vector<std::string>{"W"});
    // Wall 2 holds two objects against one at wall 0, so it takes the accent in place of the wall
    // tile.
    EXPECT_EQ(room.finishes.at(wallKey(2)).skuSlots, std::vector<std::string>{"A"});
    const SurfaceFinish& ceiling = room.finishes.at(ceilingKey());
    // The ceiling gets the wall tile, not the floor tile, and its paint is cleared.
    EXPECT_EQ(ceiling.skuSlots, std::vector<std::string>{"W"});
    EXPECT_EQ(ceiling.base, FinishBase::Tile);
    EXPECT_TRUE(ceiling.material.empty());
}

TEST(TileKinds, MissingPickFallsBackToTheOther)
{
    Room room = rectRoom("WC", 2000, 1000, 2500);
    room.type = RoomKind::Wc;
    // With no wall pick, the walls take the floor tile.
    applyCollectionTiles(room, {"F", "", ""});
    EXPECT_EQ(room.finishes.at(wallKey(1)).skuSlots, std::vector<std::string>{"F"});
    // This runs on the room already tiled with "F", so it also shows that a second call replaces
    // earlier tiles: the floor changes from "F" to the only pick left, "W".
    applyCollectionTiles(room, {"", "W", ""});
    EXPECT_EQ(room.finishes.at(floorKey()).skuSlots, std::vector<std::string>{"W"});
}
