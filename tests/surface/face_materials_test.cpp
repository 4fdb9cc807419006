/*
 * Checks how a face's material is resolved from its key, how corner joins are chosen, and how
 * finished areas become priced estimate lines. Small builders make rooms, blocks and a catalogue;
 * two fixtures hold them as state that a test edits before it calls the code. Lookup goes from the
 * face's own finish to its block or niche, then to the catalogue for colour and price. The
 * estimate side groups areas by material and colour, rounds them and adds lines to an estimate
 * that starts empty.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "estimate/estimate_model.h"
#include "model/catalog.h"
#include "model/project.h"
#include "surface/face_list.h"
#include "surface/face_materials.h"

using namespace qor::model;
using qor::geom::Polygon;

namespace {

// Corners run counter-clockwise from (x0, y0), so in a room contour the bottom edge is wall 0 and
// the right edge is wall 1.
Polygon box(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

Surface faceKeyed(const std::string& key)
{
    Surface face;
    face.key = key;
    return face;
}

LibraryMaterial material(const std::string& id, const std::string& name, const std::string& color, bool tintable,
                         const std::string& unit, std::int64_t price)
{
    LibraryMaterial m;
    m.id = id;
    m.name = name;
    m.color = color;
    m.tintable = tintable;
    m.priceUnit = unit;
    m.priceAmount = price;
    return m;
}

// The entries differ in what the estimate branches on: paint takes a tint and is priced by area,
// glass ignores tints, panel is counted by the piece, and free has a price of 0, which raises a
// warning.
Catalog materialCatalog()
{
    Catalog catalog;
    for (const LibraryMaterial& m : {material("paint", "Краска", "#FFFFFF", true, "m2", 100),
                                     material("glass", "Стекло", "#AABBCC", false, "m2", 5000),
                                     material("panel", "Панель", "#FFFFFF", true, "piece", 70000),
                                     material("free", "Бесплатно", "#FFFFFF", false, "m2", 0)})
        catalog.materials[m.id] = m;
    return catalog;
}

// An empty colour leaves the choice to the library material.
SurfaceFinish paintFinish(const std::string& id, const std::string& color = {})
{
    SurfaceFinish finish;
    finish.base = FinishBase::Paint;
    finish.material = id;
    finish.materialColor = color;
    return finish;
}

Solid block(const std::string& id, const Polygon& footprint, const std::string& materialId)
{
    Solid solid;
    solid.id = id;
    solid.footprint = footprint;
    solid.finishMaterial = materialId;
    return solid;
}

Room roomOf(const std::string& id, const Polygon& contour)
{
    Room room;
    room.id = id;
    room.contour = contour;
    return room;
}

}  // namespace

// The id ends at the next colon or at the end of the key. A wrong prefix and an empty id both give
// an empty string, so a caller can't tell the two apart.
TEST(KeyIdAfter, IdBetweenPrefixAndNextColon)
{
    EXPECT_EQ(keyIdAfter("solid:abc:side:2", "solid:"), "abc");
    EXPECT_EQ(keyIdAfter("solid:abc", "solid:"), "abc");
    EXPECT_EQ(keyIdAfter("wall:3", "solid:"), "");
    EXPECT_EQ(keyIdAfter("solid::top", "solid:"), "");
    EXPECT_EQ(keyIdAfter("reveal:o1:left", "reveal:"), "o1");
}

// The room starts without finishes, so a face gets a material only from what the test adds or from
// its host, the glass block or the niche.
class FaceMaterialOf : public ::testing::Test {
protected:
    void SetUp() override
    {
        room.solids = {block("s1", box(100, 100, 700, 400), "glass")};
        Niche niche;
        niche.id = "n1";
        niche.shelfMaterial = "panel";
        niche.shelfColor = "#112233";
        room.niches = {niche};
    }

    // A null cat stands for the fixture's catalogue and is never passed on, so the case without a
    // catalogue has to call faceMaterial directly.
    std::optional<FaceMaterial> of(const std::string& key, const Catalog* cat = nullptr)
    {
        return faceMaterial(room, faceKeyed(key), cat ? cat : &catalog);
    }

    Room room;
    Catalog catalog = materialCatalog();
};

TEST_F(FaceMaterialOf, OwnMaterialBeatsTilesAndTilesShutOutTheHost)
{
    SurfaceFinish tiledPaint = paintFinish("paint", "#123456");
    tiledPaint.skuSlots = {"tile"};
    room.finishes["wall:0"] = tiledPaint;
    SurfaceFinish tiled;
    // One filled slot is enough, even behind an empty one. The face then counts as tiled, and the
    // glass of block s1 must not show through.
    tiled.skuSlots = {"", "tile"};
    room.finishes["solid:s1:top"] = tiled;

    const std::optional<FaceMaterial> wall = of("wall:0");
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall->material, "paint");
    EXPECT_EQ(wall->color, "#123456");
    EXPECT_FALSE(wall->fromSolid);
    EXPECT_FALSE(of("solid:s1:top"));
    EXPECT_FALSE(of("floor"));
}

TEST_F(FaceMaterialOf, BlockFacesInheritUnlessTheyHaveTheirOwn)
{
    // An entry in finishes isn't an override by itself: with nothing in it the side still
    // inherits, as side 0 does without an entry.
    room.finishes["solid:s1:side:1"] = SurfaceFinish{};  // neither tiles nor a material
    room.finishes["solid:s1:top"] = paintFinish("paint");
    for (const std::string key : {"solid:s1:side:0", "solid:s1:side:1"}) {
        const std::optional<FaceMaterial> m = of(key);
        ASSERT_TRUE(m) << key;
        EXPECT_EQ(m->material, "glass");
        EXPECT_TRUE(m->fromSolid);
        EXPECT_EQ(m->color, "#AABBCC");
        // Compares addresses, not content: the result points into the catalogue, which must
        // therefore outlive it.
        EXPECT_EQ(m->library, &catalog.materials.at("glass"));
    }
    const std::optional<FaceMaterial> own = of("solid:s1:top");
    ASSERT_TRUE(own);
    EXPECT_EQ(own->material, "paint");
    EXPECT_FALSE(own->fromSolid);
    EXPECT_FALSE(of("solid:s2:top"));
}

// The back and side stay bare although the niche has a shelf material. On the shelf, the niche's
// #112233 also wins over the panel's library colour #FFFFFF.
TEST_F(FaceMaterialOf, OnlyNicheShelvesTakeTheNichesMaterial)
{
    EXPECT_FALSE(of("niche:n1:back"));
    EXPECT_FALSE(of("niche:n1:left"));
    const std::optional<FaceMaterial> shelf = of("niche:n1:shelf:0:top");
    ASSERT_TRUE(shelf);
    EXPECT_EQ(shelf->material, "panel");
    EXPECT_EQ(shelf->color, "#112233");
}

TEST_F(FaceMaterialOf, WithoutCatalogueOrWithNoneNothingIsLookedUp)
{
    // The id comes from the block, so it survives without a catalogue; the library pointer and the
    // colour, which would come from there, stay empty.
    const std::optional<FaceMaterial> m = faceMaterial(room, faceKeyed("solid:s1:top"), nullptr);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->library, nullptr);
    EXPECT_EQ(m->color, "");

    // "none" is how a document marks a tiled block or shelf.
    room.solids[0].finishMaterial = "none";
    room.niches[0].shelfMaterial = "none";
    EXPECT_FALSE(of("solid:s1:top"));
    EXPECT_FALSE(of("niche:n1:shelf:0:top"));
}

TEST(CornerTreatment, ExplicitJoinsThenWallDefault)
{
    Room room;
    room.wallCorners = EdgeJoint::Profile;
    Solid butt = block("sb", box(0, 0, 100, 100), "");
    butt.edgeJoint = EdgeJoint::Butt;
    Solid profile = block("sp", box(0, 0, 100, 100), "");
    profile.edgeJoint = EdgeJoint::Profile;
    room.solids = {butt, profile};
    Niche niche;
    niche.id = "n1";
    niche.edgeJoint = EdgeJoint::Miter;
    room.niches = {niche};
    Opening door;
    door.id = "d1";
    door.edgeJoint = EdgeJoint::Profile;
    room.openings = {door};

    struct Case {
        std::string a;
        std::string b;
        EdgeJoint expected;
    };
    // A join set on a block, niche or opening decides before the wall default, which serves a pair
    // of walls but not a wall and the floor. Where both faces carry a join, the niche's Miter wins
    // over the block's Profile. reveal:d9 names an opening that isn't in the room, so that pair
    // ends at Butt.
    const std::vector<Case> cases{
        {"wall:0", "wall:1", EdgeJoint::Profile},       {"wall:0", "floor", EdgeJoint::Butt},
        {"solid:sb:side:0", "wall:1", EdgeJoint::Butt}, {"solid:sp:side:0", "niche:n1:left", EdgeJoint::Miter},
        {"wall:2", "reveal:d1:left", EdgeJoint::Profile}, {"reveal:d9:left", "floor", EdgeJoint::Butt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cornerTreatment(room, faceKeyed(c.a), faceKeyed(c.b)), c.expected) << c.a << " / " << c.b;
    EXPECT_EQ(faceCornerJoin(room, faceKeyed("solid:sb:top")), EdgeJoint::Butt);
    // nullopt means the face has no join of its own, which differs from an explicit Butt.
    EXPECT_EQ(faceCornerJoin(room, faceKeyed("wall:0")), std::nullopt);
}

TEST(FaceAreaM2, NetOfHolesNeverNegative)
{
    Surface face = faceKeyed("wall:0");
    face.outline = box(0, 0, 1000, 1000);
    face.holes = {box(100, 100, 300, 300)};
    EXPECT_NEAR(faceAreaM2(face), 0.96, 1e-12);
    // The hole covers 4.41 m² of a 1 m² face; the difference of -3.41 is held at exactly 0, so it
    // can't lower a total.
    face.holes = {box(-100, -100, 2000, 2000)};
    EXPECT_EQ(faceAreaM2(face), 0.0);
}

class FinishLines : public ::testing::Test {
protected:
    // Adds a room 3000 × 2000 mm, 2700 mm high (wall 0 is 8.1 m², wall 1 is 5.4 m²).
    Room& addRoom(const std::string& id)
    {
        // The returned reference points into the vector and may dangle once another room is added,
        // so finish with one room before adding the next.
        project.rooms.push_back(roomOf(id, box(0, 0, 3000, 2000)));
        return project.rooms.back();
    }

    const EstimateLine& onlyLine()
    {
        // ASSERT macros need a void function, so the count is only an EXPECT here, and at(0)
        // throws instead of reading past the end when no line was made.
        addFinishLines(project, catalog, estimate);
        EXPECT_EQ(estimate.lines.size(), 1u);
        return estimate.lines.at(0);
    }

    Project project;
    Catalog catalog = materialCatalog();
    ProjectEstimate estimate;
};

TEST_F(FinishLines, SameMaterialAndColourAcrossRoomsMakeOneLine)
{
    addRoom("a").finishes["wall:0"] = paintFinish("panel", "#123456");
    Room& b = addRoom("b");
    b.finishes["wall:0"] = paintFinish("panel", "#123456");
    b.finishes["wall:1"] = paintFinish("panel", "#123456");
    const EstimateLine& line = onlyLine();
    EXPECT_EQ(line.kind, "finish");
    EXPECT_EQ(line.key, "panel");
    EXPECT_EQ(line.name, "Панель · #123456");
    EXPECT_NEAR(line.laidM2, 8.1 + 8.1 + 5.4, 1e-9);
    // Panel is priced by the piece, so faces are counted, not metres: one wall in a and two in b
    // make 3. For the same reason m2 stays 0 while laidM2 reports 21.6.
    EXPECT_EQ(line.bought, 3);
    EXPECT_EQ(line.sum, 3 * 70000);
    EXPECT_EQ(line.m2, 0.0);
    EXPECT_TRUE(estimate.warnings.empty());
}

TEST_F(FinishLines, ColoursSplitOnlyTintableMaterials)
{
    Room& room = addRoom("a");
    room.finishes["wall:0"] = paintFinish("paint", "#F7F9EF");
    // Without a colour, paint takes its library white, so wall 1 merges with wall 2, which names
    // #FFFFFF: 5.4 + 8.1 = 13.5 m².
    room.finishes["wall:1"] = paintFinish("paint");
    room.finishes["wall:2"] = paintFinish("paint", "#FFFFFF");
    room.finishes["wall:3"] = paintFinish("glass", "#111111");
    room.finishes["floor"] = paintFinish("glass", "#222222");
    addFinishLines(project, catalog, estimate);
    ASSERT_EQ(estimate.lines.size(), 3u);
    // Glass comes before paint, so the order follows the material id and not the displayed name,
    // by which Краска would be first.
    EXPECT_EQ(estimate.lines[0].name, "Стекло");
    EXPECT_NEAR(estimate.lines[0].laidM2, 5.4 + 6.0, 1e-9);
    EXPECT_EQ(estimate.lines[1].name, "Краска");
    EXPECT_NEAR(estimate.lines[1].laidM2, 5.4 + 8.1, 1e-9);
    // A tint that matches a RAL shade is shown by its name, while #123456 in the test above stays
    // as hex.
    EXPECT_EQ(estimate.lines[2].name, "Краска · RAL 9010 Чистый белый");
    EXPECT_NEAR(estimate.lines[2].laidM2, 8.1, 1e-9);
    EXPECT_EQ(estimate.lines[2].sum, 810);
}

TEST_F(FinishLines, AreasRoundToHundredthsAndSumsHalfAwayFromZero)
{
    // 3750 × 2700 mm is 10.125 m²; 3750 × 2800 mm is 10.5 m².
    project.rooms.push_back(roomOf("a", box(0, 0, 3750, 2000)));
    project.rooms[0].finishes["wall:0"] = paintFinish("paint");
    catalog.materials["paint"].priceAmount = 1;
    addFinishLines(project, catalog, estimate);
    ASSERT_EQ(estimate.lines.size(), 1u);
    EXPECT_DOUBLE_EQ(estimate.lines[0].laidM2, 10.13);
    EXPECT_DOUBLE_EQ(estimate.lines[0].m2, 10.13);

    project.rooms[0].height = 2800;
    // Cleared so that the size check counts the lines of this pass alone.
    estimate = {};
    addFinishLines(project, catalog, estimate);
    ASSERT_EQ(estimate.lines.size(), 1u);
    EXPECT_DOUBLE_EQ(estimate.lines[0].m2, 10.5);
    // 10.5 m² at a price of 1 goes up to 11; rounding halves to even would give 10.
    EXPECT_EQ(estimate.lines[0].sum, 11);
}

TEST_F(FinishLines, ThinBlocksCountTheirLargestFaceOnly)
{
    struct Case {
        double depth;
        double laid;
    };
    // A free-standing block 1200 mm long and 1200 mm high: sides of 1.44 m².
    for (const Case c : {Case{8, 1.44}, Case{40, 1.44}, Case{41, 3.03}}) {
        // Up to 40 mm deep, just one 1.44 m² side is laid. At 41 mm the faces add up: two sides
        // 2.88, two ends 0.0984 and the top 0.0492 make 3.0276, rounded to 3.03. The underside
        // isn't counted.
        project.rooms = {roomOf("a", box(0, 0, 3000, 2000))};
        Solid solid = block("s1", box(900, 900, 2100, 900 + c.depth), "glass");
        solid.height = 1200;
        project.rooms[0].solids = {solid};
        estimate = {};
        EXPECT_NEAR(onlyLine().laidM2, c.laid, 1e-9) << c.depth;
    }
}

TEST_F(FinishLines, ABlockFaceWithItsOwnMaterialIsItsOwnGroup)
{
    Room& room = addRoom("a");
    Solid solid = block("s1", box(900, 900, 2100, 1000), "panel");
    solid.height = 1200;
    room.solids = {solid};
    // Names the block's own material, yet leaves the block's group because the finish is set on
    // the face. Both groups still share one line.
    room.finishes["solid:s1:top"] = paintFinish("panel");
    addFinishLines(project, catalog, estimate);
    ASSERT_EQ(estimate.lines.size(), 1u);
    // The block's sides are one group, its top another.
    EXPECT_EQ(estimate.lines[0].bought, 2);
}

TEST_F(FinishLines, MissingAndUnpricedMaterialsWarn)
{
    Room& room = addRoom("a");
    // An id missing from the catalogue isn't split by colour, so three colours give one line and
    // one warning. The line keeps the area, 21.6 m², at a sum of 0.
    room.finishes["wall:0"] = paintFinish("ghost", "#111111");
    room.finishes["wall:1"] = paintFinish("ghost", "#222222");
    room.finishes["wall:2"] = paintFinish("ghost", "#333333");
    room.finishes["wall:3"] = paintFinish("free");
    addFinishLines(project, catalog, estimate);
    ASSERT_EQ(estimate.lines.size(), 2u);
    EXPECT_EQ(estimate.lines[0].name, "Бесплатно");
    EXPECT_EQ(estimate.lines[0].sum, 0);
    EXPECT_EQ(estimate.lines[1].name, "ghost (нет в библиотеке материалов)");
    EXPECT_NEAR(estimate.lines[1].m2, 8.1 + 5.4 + 8.1, 1e-9);
    EXPECT_EQ(estimate.lines[1].sum, 0);
    EXPECT_EQ(estimate.warnings, (std::vector<std::string>{"Бесплатно: нет цены — в смете 0",
                                                           "Материал ghost не найден в библиотеке — в смете без цены"}));
}

TEST(FinishLinesOf, PicksFinishLinesInOrder)
{
    ProjectEstimate estimate;
    for (const std::string kind : {"tile", "finish", "work", "finish", "Finish"}) {
        EstimateLine line;
        line.kind = kind;
        estimate.lines.push_back(line);
    }
    // The result points into estimate.lines, so it is taken after the last push_back; a line added
    // later could leave the pointers dangling. Matching is case-sensitive, which leaves out
    // "Finish".
    const std::vector<const EstimateLine*> lines = finishLines(estimate);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], &estimate.lines[1]);
    EXPECT_EQ(lines[1], &estimate.lines[3]);
}
