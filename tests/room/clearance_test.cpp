/*
 * Runs checkClearances over small rectangular rooms and holds the issues it returns against the
 * expected Russian texts and their order. Helpers build the catalogue, the room, the objects and
 * the boxes; a test puts these into the room and often changes a single value between two calls.
 * Several limits are tested in pairs, just inside and just outside, so the coordinates are chosen
 * to the millimetre and moving one may change which rule a case meets. In the expected issues the
 * last flag is true for a clearance zone and false for a collision, a wall or a missing product.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "model/asset.h"
#include "model/catalog.h"
#include "model/niche.h"
#include "model/object.h"
#include "model/room.h"
#include "room/clearance.h"

using namespace qor::model;
using qor::geom::Polygon;

namespace {

// Clearances default to none: such a product has no zone of its own and serves as an obstacle or a
// colliding body.
Asset product(const std::string& id, const std::string& name, double w, double d, double h,
              std::vector<Clearance> clearances = {})
{
    Asset a;
    a.id = id;
    a.name = name;
    a.size = {w, d, h};
    a.clearances = std::move(clearances);
    return a;
}

// The catalogue of these tests; every product is given as width × depth × height.
Catalog clearanceCatalog()
{
    Catalog c;
    // The values are the side, the depth in mm, whether the depth counts from the axis, and a
    // note. The note closes the message in brackets; an empty one leaves the brackets out.
    const Clearance front{"front", 600, false, "свободная зона перед изделием"};
    // The two bidets share a name and differ in the axis flag; the washers share one and differ by
    // 1 mm, on either side of what the 614 mm niche accepts. Messages carry the name, so a failing
    // text does not tell which of a pair was placed.
    for (const Asset& a : {product("toilet", "Унитаз", 400, 600, 400, {front}),
                           product("bath", "Ванна", 1700, 300, 600),
                           product("basin", "Раковина", 600, 450, 200),
                           product("cabinet", "Шкаф", 600, 200, 700),
                           product("bidet", "Биде", 400, 600, 400, {{"left", 250, false, ""}}),
                           product("bidetAxis", "Биде", 400, 600, 400, {{"left", 250, true, ""}}),
                           product("washer", "Стиральная машина", 615, 600, 850),
                           product("washerWide", "Стиральная машина", 616, 600, 850)})
        c.assets[a.id] = a;
    return c;
}

// The object's back edge is centred on (x, y); unturned, it extends from y - depth to y.
Object clearancePlaced(const std::string& id, const std::string& asset, double x, double y, double z = 0.0)
{
    Object o;
    o.id = id;
    o.asset = asset;
    // z is the underside. The object's own size stays unset, so the size in the catalogue counts.
    o.pos = {x, y, z};
    return o;
}

Room room(double width, double depth)
{
    Room r;
    r.name = "Ванная";
    // Counter-clockwise from the origin, so wall 0 is y = 0, which the door test relies on. An
    // object placed at y = depth has its back on the opposite wall.
    r.contour = {{0, 0}, {width, 0}, {width, depth}, {0, depth}};
    return r;
}

Solid box(const std::string& id, const std::string& name, Polygon footprint, double elevation = 0.0)
{
    // The height stays at Solid's default, and the cases with constructions lean on it: from 0 the
    // box must reach above 650, from -550 it must not, so the default has to be over 650 and at
    // most 1200.
    Solid s;
    s.id = id;
    s.name = name;
    s.footprint = std::move(footprint);
    s.elevation = elevation;
    return s;
}

// Keeps the order but drops the object's id and the flag, so tests comparing through this check
// the wording and sequence alone.
std::vector<std::string> texts(const std::vector<ObjectIssue>& issues)
{
    std::vector<std::string> out;
    for (const ObjectIssue& i : issues) out.push_back(i.text);
    return out;
}

}  // namespace

TEST(ClearanceCatalogue, EmptyRoomAndMissingProducts)
{
    Room r = room(3000, 2000);
    EXPECT_TRUE(checkClearances(r, clearanceCatalog()).empty());

    // Missing products are reported once each and take part in nothing else, even stacked together.
    r.objects = {clearancePlaced("a", "ghost", 1500, 2000), clearancePlaced("b", "lost", 1500, 2000)};
    // One issue per object, in the order of the room's list. There is no product to take a name
    // from, so the text shows the asset id.
    EXPECT_EQ(checkClearances(r, clearanceCatalog()),
              (std::vector<ObjectIssue>{{"a", "Изделие ghost не найдено в каталоге (пакет удалён?)", false},
                                        {"b", "Изделие lost не найдено в каталоге (пакет удалён?)", false}}));
}

TEST(ClearanceWalls, OutsideByMoreThanOneSquareMillimetre)
{
    // The basin is 600 wide, so 0.001 mm past the wall leaves 0.6 mm² outside, which is let pass,
    // and 0.002 mm leaves 1.2 mm², which is reported.
    const struct {
        double y;
        bool outside;
    } cases[] = {{2000, false}, {2000.001, false}, {2000.002, true}, {2100, true}};
    for (const auto& c : cases) {
        Room r = room(3000, 2000);
        r.objects = {clearancePlaced("b", "basin", 1500, c.y)};
        const std::vector<ObjectIssue> want =
            c.outside ? std::vector<ObjectIssue>{{"b", "Раковина: выходит за стены помещения", false}}
                      : std::vector<ObjectIssue>{};
        EXPECT_EQ(checkClearances(r, clearanceCatalog()), want) << c.y;
    }
}

TEST(ClearanceCollisions, BetweenObjects)
{
    Room r = room(3000, 2000);
    r.objects = {clearancePlaced("b1", "basin", 1500, 2000), clearancePlaced("b2", "basin", 1500, 2000)};
    // A pair is reported once, under the object that comes first in the list.
    EXPECT_EQ(checkClearances(r, clearanceCatalog()),
              (std::vector<ObjectIssue>{{"b1", "Раковина пересекается с «Раковина»", false}}));

    // Side by side along an edge: no collision.
    r.objects = {clearancePlaced("b1", "basin", 1500, 2000), clearancePlaced("b2", "basin", 2100, 2000)};
    // b1 covers x 1200..1800 and b2 1800..2400: they share an edge but no area.
    EXPECT_TRUE(checkClearances(r, clearanceCatalog()).empty());

    // A wall cabinet whose underside is exactly at the basin's top does not collide; 1 mm lower it does.
    r.objects = {clearancePlaced("b", "basin", 1500, 2000, 650), clearancePlaced("c", "cabinet", 1500, 2000, 850)};
    EXPECT_TRUE(checkClearances(r, clearanceCatalog()).empty());
    // The basin fills 650..850 in height, so a cabinet from 849 shares 1 mm with it; in plan they
    // overlap in both cases.
    r.objects[1].pos[2] = 849;
    EXPECT_EQ(checkClearances(r, clearanceCatalog()),
              (std::vector<ObjectIssue>{{"b", "Раковина пересекается с «Шкаф»", false}}));
}

TEST(ClearanceCollisions, WithConstructions)
{
    Room r = room(3000, 2000);
    r.objects = {clearancePlaced("b", "basin", 1500, 2000, 650)};
    // The basin takes x 1200..1800, y 1550..2000 and z 650..850. This footprint lies wholly within
    // it, so the first three cases differ in height alone; the fourth box only meets the edge x =
    // 1800.
    const Polygon behind = qor::geom::rect(1400, 1800, 200, 200);
    const struct {
        const char* what;
        Solid solid;
        std::vector<std::string> texts;
    } cases[] = {
        {"box in the way", box("s", "Короб", behind), {"Раковина пересекается с конструкцией «Короб»"}},
        {"box under the basin", box("s", "Короб", behind, -550), {}},
        {"box above the basin", box("s", "Короб", behind, 850), {}},
        {"box beside it", box("s", "Короб", qor::geom::rect(1800, 1800, 200, 200)), {}},
    };
    for (const auto& c : cases) {
        r.solids = {c.solid};
        EXPECT_EQ(texts(checkClearances(r, clearanceCatalog())), c.texts) << c.what;
    }
    // A box that belongs to the object never collides with it.
    r.solids = {box("s", "Короб", behind)};
    r.solids[0].hostObject = "b";
    EXPECT_TRUE(checkClearances(r, clearanceCatalog()).empty());
}

TEST(ClearanceZones, BlockerIsTheLastHitWallThenObjectsThenConstructions)
{
    // The toilet stands at the back wall of a room 1000 deep; its front zone reaches y = -200.
    Room r = room(3000, 1000);
    r.objects = {clearancePlaced("t", "toilet", 1500, 1000)};
    const std::string wall = "Унитаз: спереди нужно 600 мм, мешает стена (свободная зона перед изделием)";
    EXPECT_EQ(checkClearances(r, clearanceCatalog()), (std::vector<ObjectIssue>{{"t", wall, true}}));

    // A bath across the zone beats the wall.
    r.objects.push_back(clearancePlaced("b", "bath", 1500, 300));
    // The bath covers y 0..300 and stays clear of the toilet, whose front is at y = 400, so no
    // collision is added. The zone still crosses the wall, yet a single blocker is named: a later
    // hit replaces an earlier one.
    const std::string bath = "Унитаз: спереди нужно 600 мм, мешает «Ванна» (свободная зона перед изделием)";
    EXPECT_EQ(checkClearances(r, clearanceCatalog()), (std::vector<ObjectIssue>{{"t", bath, true}}));

    // A box in the zone beats both, unless it belongs to the toilet.
    r.solids = {box("s", "Короб", qor::geom::rect(1400, 320, 200, 50))};
    // The box at y 320..370 fits between the bath, which ends at 300, and the toilet, which begins
    // at 400, so it too adds no collision.
    EXPECT_EQ(texts(checkClearances(r, clearanceCatalog())),
              (std::vector<std::string>{
                  "Унитаз: спереди нужно 600 мм, мешает «Короб» (свободная зона перед изделием)"}));
    // Being the toilet's own only takes the box out as a blocker; the bath is still in the zone
    // and is named again.
    r.solids[0].hostObject = "t";
    EXPECT_EQ(texts(checkClearances(r, clearanceCatalog())), (std::vector<std::string>{bath}));
}

TEST(ClearanceZones, OnlyTheBlockersUndersideCounts)
{
    Room r = room(3000, 2000);
    // The toilet fills y 1400..2000 and is 400 high; its zone is y 800..1400. The cabinet hangs
    // over y 1100..1300, inside the zone. With its underside level with the toilet's top it leaves
    // the zone free; at 399 it blocks it, although nearly all of it is higher.
    r.objects = {clearancePlaced("t", "toilet", 1500, 2000), clearancePlaced("c", "cabinet", 1500, 1300, 400)};
    EXPECT_TRUE(checkClearances(r, clearanceCatalog()).empty());
    r.objects[1].pos[2] = 399;
    EXPECT_EQ(texts(checkClearances(r, clearanceCatalog())),
              (std::vector<std::string>{
                  "Унитаз: спереди нужно 600 мм, мешает «Шкаф» (свободная зона перед изделием)"}));
}

TEST(ClearanceZones, SidesAxisMirrorAndDepth)
{
    // The bidet is 400 wide, so at x = 2700 it spans 2500..2900. A side zone starts at its edge,
    // an axis zone at x itself, which needs 200 mm less room. At x = 200 the bidet just touches
    // the wall and the axis zone runs from -50 to 200, through it.
    const struct {
        const char* what;
        const char* asset;
        double x;
        bool mirrored;
        std::vector<std::string> texts;
    } cases[] = {
        // Zone x 2250..2500, free; mirrored it lies on +x at 2900..3150, through the wall.
        {"left side, free", "bidet", 2700, false, {}},
        {"mirrored, right side", "bidet", 2700, true, {"Биде: справа нужно 250 мм, мешает стена"}},
        // At x = 300 the side zone is -150..100, the zone from the axis 50..300.
        {"left from the side", "bidet", 300, false, {"Биде: слева нужно 250 мм, мешает стена"}},
        {"left from the axis", "bidetAxis", 300, false, {}},
        {"left from the axis", "bidetAxis", 200, false, {"Биде: слева нужно 250 мм от оси, мешает стена"}},
    };
    for (const auto& c : cases) {
        Room r = room(3000, 1000);
        r.objects = {clearancePlaced("o", c.asset, c.x, 1000)};
        // Mirroring changes the word as well as the zone: the record says left, the message says
        // right.
        r.objects[0].mirrored = c.mirrored;
        EXPECT_EQ(texts(checkClearances(r, clearanceCatalog())), c.texts) << c.what;
    }
}

TEST(ClearanceZones, DepthRoundingAndIgnoredRecords)
{
    // With the front at y = 400 the first zone reaches y = -199.5, and the text rounds 599.5 to
    // 600. In the second case the zone cannot begin at mid-depth, y = 700: it would end at y = 100
    // and meet no wall. For the front, then, the axis flag shows in the wording.
    const struct {
        Clearance clearance;
        std::vector<std::string> texts;
    } cases[] = {
        {{"front", 599.5, false, ""}, {"Биде: спереди нужно 600 мм, мешает стена"}},
        {{"front", 600, true, "норма"}, {"Биде: спереди нужно 600 мм от оси, мешает стена (норма)"}},
        {{"front", 0.0, false, ""}, {}},
        {{"front", -0.0, false, ""}, {}},
        {{"back", 600, false, ""}, {}},
    };
    // The last three records give no zone: a depth of zero of either sign, and the side "back",
    // although 600 mm behind the bidet lies beyond the wall.
    for (const auto& c : cases) {
        Catalog cat = clearanceCatalog();
        cat.assets["bidet"].clearances = {c.clearance};
        Room r = room(3000, 1000);
        r.objects = {clearancePlaced("o", "bidet", 1500, 1000)};
        EXPECT_EQ(texts(checkClearances(r, cat)), c.texts) << c.clearance.side << " " << c.clearance.mm;
    }
}

TEST(ClearanceNiches, ApplianceInALaundryCounterNiche)
{
    // The built-in counter 650 wide has one niche 614 wide and 862 high, centred.
    Catalog cat = clearanceCatalog();
    // clearanceCatalog does not add the counter; findAsset supplies it by this id. Its result is
    // dereferenced below, so the id must stay a known one.
    Room r = room(3000, 2000);
    r.objects = {clearancePlaced("counter", "furniture.laundry_counter", 1500, 2000), clearancePlaced("w", "washer", 1500, 2000)};
    EXPECT_TRUE(checkClearances(r, cat).empty());
    // Asked in both orders, since the washer may stand before or after the counter in a room's
    // list. At 615 × 850 it passes although it is 1 mm wider than the niche.
    EXPECT_TRUE(nicheExempt(r.objects[0], *cat.findAsset("furniture.laundry_counter"), r.objects[1],
                            *cat.findAsset("washer")));
    EXPECT_TRUE(nicheExempt(r.objects[1], *cat.findAsset("washer"), r.objects[0],
                            *cat.findAsset("furniture.laundry_counter")));

    r.objects[1].asset = "washerWide";
    EXPECT_EQ(checkClearances(r, cat),
              (std::vector<ObjectIssue>{
                  {"counter", "Столешница над стиральной машиной пересекается с «Стиральная машина»", false}}));

    // Raised 30 mm above the niche's floor it is no longer in the niche.
    r.objects[1].asset = "washer";
    // The washer's top is then at 880, above the niche's 862.
    r.objects[1].pos[2] = 30;
    EXPECT_EQ(checkClearances(r, cat).size(), 1u);
}

TEST(ClearanceDoors, DoorCollisionsComeLast)
{
    Room r = room(3000, 2000);
    Opening door;
    door.wall = 0;
    // Wall 0 is counted from (3000, 0), so the door spans x 2000..1200, and its leaf sweeps a
    // quarter disc of 800 mm into the room.
    door.x = 1000;
    door.w = 800;
    door.h = 2100;
    r.openings = {door};
    // b covers x 1300..1900, y 150..600, within the sweep, and o reaches 100 mm past the back
    // wall. b is first in the room yet last among the issues, because doors are checked after
    // products and walls.
    r.objects = {clearancePlaced("b", "basin", 1600, 600), clearancePlaced("g", "ghost", 0, 0), clearancePlaced("o", "basin", 1500, 2100)};
    EXPECT_EQ(checkClearances(r, clearanceCatalog()),
              (std::vector<ObjectIssue>{
                  {"g", "Изделие ghost не найдено в каталоге (пакет удалён?)", false},
                  {"o", "Раковина: выходит за стены помещения", false},
                  {"b", "Дверь при открывании задевает «Раковина» — разверните дверь или сдвиньте изделие", false}}));
}

TEST(ClearanceHelpers, OverlapAreaAndSideWords)
{
    // Half of each square is shared here, 5 × 10; squares that only touch share nothing. In the
    // clockwise case below the common part is 5 × 5.
    EXPECT_DOUBLE_EQ(overlapArea(qor::geom::rect(0, 0, 10, 10), qor::geom::rect(5, 0, 10, 10)), 50);
    EXPECT_DOUBLE_EQ(overlapArea(qor::geom::rect(0, 0, 10, 10), qor::geom::rect(10, 0, 10, 10)), 0);
    // A clockwise polygon counts the same.
    EXPECT_DOUBLE_EQ(overlapArea({{0, 0}, {0, 10}, {10, 10}, {10, 0}}, qor::geom::rect(-5, -5, 10, 10)), 25);
    EXPECT_DOUBLE_EQ(overlapArea({}, qor::geom::rect(0, 0, 10, 10)), 0);

    EXPECT_EQ(sideWord("left"), "слева");
    EXPECT_EQ(sideWord("right"), "справа");
    EXPECT_EQ(sideWord("front"), "спереди");
    // The match is case-sensitive, and an unknown word gives an empty string rather than an error.
    EXPECT_EQ(sideWord("Left"), "");
}
