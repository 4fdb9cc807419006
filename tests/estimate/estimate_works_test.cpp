/*
 * Checks how laid faces become priced work: layouts built by hand, or by layRegions for decor, go
 * through faceWorks into face and room tallies, and roomWorks adds the corner metres. Later tests
 * skip that stage and fill the tallies directly, so that work lines, closing, tile shares and
 * totals can each be checked with round numbers. Control runs in that order in production terms
 * too: faceWorks creates the room tally, roomWorks only extends it, and the closing step prices
 * what it finds there. Geometry is in millimetres, tallies are in square metres and metres, and
 * money is in whole kopecks.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/translation.h"
#include "estimate/estimate_works.h"
#include "estimate/estimator.h"
#include "geom/polygon.h"
#include "layout/regions.h"
#include "model/catalog.h"
#include "model/project.h"
#include "surface/wall_items.h"

using namespace qor::model;
using qor::tr;
using qor::trArgs;
using qor::geom::Polygon;
using qor::geom::rect;
using qor::geom::Vec3;
using qor::layout::LaidTile;
using qor::layout::LayoutResult;

namespace {

// `area` is in mm² and is independent of `outline`: a test may pass 50000 with the default 600 ×
// 300 outline. Usage sums read the area, while hole counting reads the outline, so a case has to
// set whichever of the two it checks.
LaidTile piece(std::int32_t slot, bool whole, double area, Polygon outline = rect(0, 0, 600, 300))
{
    LaidTile t;
    t.slot = slot;
    t.whole = whole;
    t.area = area;
    t.outline = std::move(outline);
    return t;
}

// Fills in the pieces alone; every other field of the result keeps its default.
LayoutResult laid(std::vector<LaidTile> pieces)
{
    LayoutResult r;
    r.pieces = std::move(pieces);
    return r;
}

// Gives the face two article slots, so slots 0 and 1 are the valid ones for its main pieces. The
// layout stays empty, which means a face used as it comes adds a tally entry but no area.
ResolvedSurface face(const std::string& key, SurfaceKind kind = SurfaceKind::Wall, FinishBase base = FinishBase::Tile)
{
    ResolvedSurface s;
    s.surface.key = key;
    s.surface.name = "Стена " + key;
    s.surface.kind = kind;
    s.surface.outline = rect(0, 0, 3000, 2000);
    s.finish.base = base;
    s.finish.skuSlots = {"A", "B"};
    return s;
}

Region region(const std::string& name, std::vector<std::string> slots)
{
    Region r;
    r.name = name;
    r.skuSlots = std::move(slots);
    return r;
}

// Leaving `sku` out makes an inset without an article, which matters for decor: such an inset
// takes its place on the face but is not counted as work.
Inset inset(const std::string& id, InsetKind kind, Polygon polygon, const std::string& sku = {})
{
    Inset i;
    i.id = id;
    i.kind = kind;
    i.polygon = std::move(polygon);
    i.sku = sku;
    return i;
}

// The fixed id lets repeated calls stand for the same room, so faces passed with separate copies
// would still belong to "r1".
Room bathroom()
{
    Room room;
    room.id = "r1";
    room.name = "Ванная";
    return room;
}

}  // namespace

TEST(EstimateFaceWorks, CountsPiecesPerArticleAndPlaceIntoTheRoomTally)
{
    ProjectEstimate e;
    const Room room = bathroom();
    ResolvedSurface wall = face("wall:0");
    // The third region was never laid, so it is not counted.
    wall.finish.regions = {region("Фартук", {"C"}), region("", {"A"}), region("Лишняя", {"D"})};
    // Slot 0 gets 180000 + 50000 mm² = 0.23 m² from one whole and one cut piece, slot 1 gets 0.02
    // m². Slots 5 and -1 name no article of this face; their pieces of 1 m² each are large so that
    // counting either one would be obvious in the sums.
    wall.layout.main = laid({piece(0, true, 180000), piece(0, false, 50000), piece(1, true, 20000),
                             piece(5, true, 1000000), piece(-1, false, 1000000)});
    // Two results for three regions: usage has to stop at the shorter of the two lists, or article
    // "D" would appear or a missing result would be read.
    wall.layout.regions.resize(2);
    wall.layout.regions[0].result = laid({piece(0, false, 30000)});
    // This region has a single slot, so its second piece is dropped and 0.04 m² remains, not 0.08.
    wall.layout.regions[1].result = laid({piece(0, true, 40000), piece(1, true, 40000)});
    faceWorks(e, room, wall, Catalog{}, SalonRules{});
    // A second face of the same room must join the existing room tally instead of opening another.
    faceWorks(e, room, face("floor", SurfaceKind::Floor), Catalog{}, SalonRules{});

    ASSERT_EQ(e.rooms.size(), 1u);
    const RoomTally& tally = e.rooms[0];
    EXPECT_EQ(tally.roomId, "r1");
    EXPECT_EQ(tally.roomName, "Ванная");
    ASSERT_EQ(tally.faces.size(), 2u);
    const FaceTally& f = tally.faces[0];
    EXPECT_EQ(f.key, "wall:0");
    EXPECT_EQ(f.base, "tile");
    // Article "A" is listed twice because usage is kept apart by place as well as by article. A
    // region with no name is labelled by its position counted from one, hence 2 for index 1.
    const std::vector<SlotUsage> expected = {{"A", "", 0.23, 1, 1, 0},
                                             {"B", "", 0.02, 1, 0, 0},
                                             {"C", "Фартук", 0.03, 0, 1, 0},
                                             {"A", trArgs("Область %1", 2), 0.04, 1, 0, 0}};
    // Stops the test on a size mismatch, since the loop indexes both lists with the same k.
    ASSERT_EQ(f.usage.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(f.usage[k].sku, expected[k].sku) << k;
        EXPECT_EQ(f.usage[k].label, expected[k].label) << k;
        EXPECT_NEAR(f.usage[k].m2, expected[k].m2, 1e-12) << k;
        EXPECT_EQ(f.usage[k].whole, expected[k].whole) << k;
        EXPECT_EQ(f.usage[k].cut, expected[k].cut) << k;
    }
    // 0.23 + 0.02 + 0.03 + 0.04; the pieces with invalid slots are missing here as well as in the
    // usage rows.
    EXPECT_NEAR(f.laidM2, 0.32, 1e-12);
    // One cut piece comes from the main area and one from the first region.
    EXPECT_EQ(f.cuts, 2);
    // The floor was passed without any pieces, so the room's sums equal those of the first face.
    EXPECT_NEAR(tally.laidM2, 0.32, 1e-12);
    EXPECT_EQ(tally.cuts, 2);
    EXPECT_EQ(tally.faces[1].key, "floor");
}

// The flag decides the price later: horizontal faces go into the floor laying line, the others
// into the wall line. A ceiling is therefore laid at the wall price, although it lies flat.
TEST(EstimateFaceWorks, FloorsAndTopsAreHorizontalEverythingElseIsWall)
{
    const struct {
        SurfaceKind kind;
        bool horizontal;
    } cases[] = {{SurfaceKind::Floor, true},   {SurfaceKind::Top, true},       {SurfaceKind::Wall, false},
                 {SurfaceKind::Ceiling, false}, {SurfaceKind::Side, false},    {SurfaceKind::Shelf, false},
                 {SurfaceKind::Reveal, false},  {SurfaceKind::NicheBack, false}};
    for (const auto& c : cases) {
        ProjectEstimate e;
        faceWorks(e, bathroom(), face("f", c.kind), Catalog{}, SalonRules{});
        EXPECT_EQ(e.rooms.at(0).faces.at(0).horizontal, c.horizontal) << static_cast<int>(c.kind);
    }
}

TEST(EstimateFaceWorks, PaintedFaceCountsItsRegionsAndDecorButNotItsMainArea)
{
    ProjectEstimate e;
    ResolvedSurface wall = face("wall:1", SurfaceKind::Wall, FinishBase::Paint);
    // The main area is an outline with a hole: 2000 × 1000 - 1000 × 500 = 1500000 mm², the 1.5 m²
    // expected as otherM2 below.
    wall.layout.mainArea = {{rect(0, 0, 2000, 1000), {rect(100, 100, 1000, 500)}}};
    wall.layout.main = laid({piece(0, true, 180000)});  // ignored: the main area is painted
    wall.finish.regions = {region("Пояс", {"C"})};
    wall.layout.regions.resize(1);
    wall.layout.regions[0].result = laid({piece(0, true, 60000, rect(0, 1500, 300, 200))});
    // The first hole lies over the ignored main piece, whose default outline covers (0, 0)–(600,
    // 300). It would raise the count to 2 if painted areas still offered their pieces to the hole
    // check. The second hole falls inside the region's piece, which spans y from 1500 to 1700.
    wall.finish.insets = {inset("hole:s1", InsetKind::Cutout, rect(10, 10, 50, 50)),
                          inset("hole:s2", InsetKind::Cutout, rect(10, 1550, 50, 50)),
                          inset("d1", InsetKind::Decor, rect(2000, 0, 100, 100), "DEC")};
    wall.layout.decor = {{"d1", wall.finish.insets[2].polygon, 10000.0}};
    faceWorks(e, bathroom(), wall, Catalog{}, SalonRules{});

    const FaceTally& f = e.rooms.at(0).faces.at(0);
    EXPECT_EQ(f.base, "paint");
    EXPECT_NEAR(f.otherM2, 1.5, 1e-12);
    EXPECT_EQ(f.holes, 1);  // only the hole through the region's tile
    EXPECT_EQ(f.decor, 1);
    // Region rows come first and decor rows after them; the checks below depend on that order.
    ASSERT_EQ(f.usage.size(), 2u);
    EXPECT_EQ(f.usage[0].label, "Пояс");
    EXPECT_EQ(f.usage[1].sku, "DEC");
    EXPECT_EQ(f.usage[1].label, tr("Декор"));
    // A decor inset counts as a whole piece, so it adds nothing to the cuts.
    EXPECT_EQ(f.usage[1].whole, 1);
    // 60000 mm² of the region plus 10000 mm² of decor; the painted 1.5 m² stays out of the laid
    // area.
    EXPECT_NEAR(f.laidM2, 0.07, 1e-12);
    EXPECT_NEAR(e.rooms[0].otherM2, 1.5, 1e-12);
}

TEST(EstimateFaceWorks, HoleIsCountedOnlyWhereItCutsMoreThanOneSquareMillimetreOfTile)
{
    // The tile lies at (0, 0)–(600, 300).
    const struct {
        const char* id;
        InsetKind kind;
        Polygon polygon;
        int holes;
    } cases[] = {
        {"hole:in", InsetKind::Cutout, rect(100, 100, 60, 60), 1},
        {"hole:edge2", InsetKind::Cutout, rect(598, 100, 10, 1), 1},      // 2 mm² on the tile
        {"hole:edge", InsetKind::Cutout, rect(599.5, 100, 10, 1), 0},     // half a mm²
        {"hole:touch", InsetKind::Cutout, rect(600, 100, 10, 10), 0},     // touches the tile's side
        {"hole:away", InsetKind::Cutout, rect(1000, 1000, 60, 60), 0},
        {"niche:n1", InsetKind::Cutout, rect(100, 100, 60, 60), 0},       // not a wall item's hole
        {"hole:empty", InsetKind::Empty, rect(100, 100, 60, 60), 0},
    };
    // "hole:in", "niche:n1" and "hole:empty" share one rectangle, so the differing counts come
    // from the id prefix and the inset kind alone: both must match. The edge cases then vary only
    // the overlap, 2 mm × 1 mm = 2 mm² against 0.5 mm × 1 mm = 0.5 mm².
    for (const auto& c : cases) {
        ProjectEstimate e;
        ResolvedSurface wall = face("wall:0");
        // The piece keeps the default outline; its area of 100000 does not affect the hole count.
        wall.layout.main = laid({piece(0, false, 100000)});
        wall.finish.insets = {inset(c.id, c.kind, c.polygon)};
        faceWorks(e, bathroom(), wall, Catalog{}, SalonRules{});
        EXPECT_EQ(e.rooms.at(0).faces.at(0).holes, c.holes) << c.id;
        EXPECT_EQ(e.rooms.at(0).holes, c.holes) << c.id;
    }
}

// The laying works of a decor inset are priced by what it covers on the face: an inset hanging over
// the face's edge or lying partly under an earlier decor inset lays less than its polygon's area.
TEST(EstimateFaceWorks, DecorWorkAreaIsTheAreaThePieceCoversOnTheFace)
{
    ResolvedSurface wall = face("wall:0");
    wall.surface.outline = rect(0, 0, 1000, 1000);
    wall.finish.skuSlots = {"A"};
    wall.finish.insets = {inset("d1", InsetKind::Decor, rect(800, 0, 400, 400), "DEC"),   // half beyond the edge
                          inset("d2", InsetKind::Decor, rect(800, 200, 200, 400), "DEC"), // half under d1
                          inset("d3", InsetKind::Decor, {{0, 0}, {10, 10}}, "DEC"),        // no piece laid
                          inset("d4", InsetKind::Decor, rect(0, 0, 100, 100))};            // no article
    std::vector<qor::layout::InsetSpec> specs;
    // The layout receives no article, so it also cuts the place of d4 out of the tiling. Leaving
    // d4 out of the decor count is up to faceWorks.
    for (const Inset& i : wall.finish.insets) specs.push_back({i.id, i.kind, i.polygon});
    qor::layout::LayoutParams params;
    // Tiles of 200 mm without a joint fill the 1000 mm face exactly, so no area is lost to joints
    // and the covered area can be compared with 1 m² below.
    params.tileL = 200;
    params.tileW = 200;
    params.joint = 0;
    wall.layout = qor::layout::layRegions({wall.surface.outline, {}}, params, {}, specs);
    // A failed layout would make every area check below meaningless, so the test ends here.
    ASSERT_EQ(wall.layout.error, "");

    ProjectEstimate e;
    faceWorks(e, bathroom(), wall, Catalog{}, SalonRules{});
    const FaceTally& f = e.rooms.at(0).faces.at(0);
    ASSERT_EQ(f.usage.size(), 2u);
    const SlotUsage& decor = f.usage[1];
    EXPECT_EQ(decor.sku, "DEC");
    // Pieces are counted per inset with an article: d1, d2 and d3. d3 counts although its
    // two-point polygon gives no area, so the number of pieces and the area must not be derived
    // from one another.
    EXPECT_EQ(decor.whole, 3);
    // d1 spans x from 800 to 1200 and is clipped at 1000, leaving 200 × 400 = 0.08 m². d2 spans y
    // from 200 to 600, of which d1 already covers up to 400, leaving 200 × 200 = 0.04 m².
    EXPECT_NEAR(decor.m2, 0.08 + 0.04, 1e-9);  // the polygons alone would give 0.24
    EXPECT_EQ(f.decor, 3);
    // Tiles and decor together cover the face once, less the decor without article, which is not laid.
    EXPECT_NEAR(f.laidM2, 0.99, 1e-9);

    // The result is in mm², before the conversion used by the tally, and an inset that has no
    // piece yields zero, not an error.
    EXPECT_DOUBLE_EQ(decorPieceArea(wall.layout, "d1"), 80000.0);
    EXPECT_DOUBLE_EQ(decorPieceArea(wall.layout, "d3"), 0.0);
}

// The tally names the grout the consumables count for the face's first tile.
TEST(EstimateFaceWorks, GroutNamedIsTheGroutCountedForTheFirstTile)
{
    Catalog catalog;
    const auto add = [&catalog](const std::string& id, const std::string& kind, const std::string& color,
                                const std::string& grout) {
        Sku sku;
        sku.id = id;
        sku.kind = kind;
        sku.color = color;
        sku.groutSku = grout;
        sku.size = {300, 300};
        sku.adhesiveKgPerM2 = 4.0;
        catalog.skus[id] = sku;
    };
    add("T", "tile", "#FFFFFF", "");
    // "TG" is white but its companion grout is black. Colour matching would pick "G-white", so
    // getting "G-tile" shows that the companion is asked before the colour.
    add("TG", "tile", "#FFFFFF", "G-tile");
    // Without a colour and without a companion this tile leaves the choice to the salon's rules.
    add("TX", "tile", "", "");
    // Close to white but not equal to it, so a match by exact colour would not find this grout.
    add("G-white", "grout", "#FEFEFE", "");
    add("G-tile", "grout", "#000000", "");
    EstimateSettings settings;
    // This article is deliberately absent from the catalogue entries above: the id from the rules
    // is reported even though no such article can be looked up.
    settings.rules.groutSku = "G-rules";
    const Project project;

    const struct {
        const char* name;
        FinishBase base;
        std::vector<std::string> slots;
        std::vector<Region> regions;
        const char* finishGrout;
        const char* expected;
    } cases[] = {
        {"finish grout wins over the tile's", FinishBase::Tile, {"TG"}, {}, "G-own", "G-own"},
        {"tile's companion grout", FinishBase::Tile, {"TG"}, {}, "", "G-tile"},
        {"nearest colour", FinishBase::Tile, {"T"}, {}, "", "G-white"},
        {"rules' grout when nothing chooses", FinishBase::Tile, {"TX"}, {}, "", "G-rules"},
        {"painted face: first region with tiles", FinishBase::Paint, {"TG"}, {region("", {}), region("", {"T"})}, "",
         "G-white"},
        {"empty main slot: first region", FinishBase::Tile, {""}, {region("", {"TX"})}, "", "G-rules"},
        {"tile not in the catalogue", FinishBase::Tile, {"missing"}, {}, "G-own", ""},
    };
    for (const auto& c : cases) {
        ResolvedSurface wall = face("wall:0", SurfaceKind::Wall, c.base);
        wall.finish.skuSlots = c.slots;
        wall.finish.regions = c.regions;
        wall.finish.groutSku = c.finishGrout;
        ProjectEstimate e;
        faceWorks(e, bathroom(), wall, catalog, settings.rules);
        // With a tile missing from the catalogue the name stays empty even when the finish sets
        // its own grout, because no tile remains to be grouted.
        const std::string named = e.rooms.at(0).faces.at(0).groutSku;
        EXPECT_EQ(named, c.expected) << c.name;
        // Has to come before the second half: the lookup result is dereferenced there, and the
        // skipped case is the one whose tile is not in the catalogue.
        if (named.empty()) continue;

        // The consumables step counts that very grout for the tile.
        const std::string first = c.base == FinishBase::Tile && !c.slots.front().empty() ? c.slots.front()
                                                                                         : c.regions.back().skuSlots[0];
        Estimator estimator(project, catalog, settings, {});
        FaceSums sums;
        // Holds a pointer to the local face, which must outlive the call below.
        sums.surface = &wall;
        estimator.adhesiveAndGrout(sums, *findSku(catalog, first), 1000000.0, 2.0);
        // Exactly one grout may be counted; the assertion also protects the read of the first map
        // entry.
        ASSERT_EQ(estimator.groutArea.size(), 1u) << c.name;
        EXPECT_EQ(estimator.groutArea.begin()->first, named) << c.name;
    }
}

namespace {

// An upright tiled face 2700 mm high running `length` mm from `origin` along `along`; its front
// side is along × up.
ResolvedSurface upright(const std::string& key, Vec3 origin, Vec3 along, Polygon outline = rect(0, 0, 1000, 2700))
{
    // The vertical axis is fixed, so the outline's height is the length of the upright edge, and
    // turning `along` around turns the front side around too. The piece of 1 mm² is there just to
    // make the face count as laid.
    ResolvedSurface s = face(key);
    s.surface.origin = origin;
    s.surface.axisU = along;
    s.surface.axisV = {0, 0, 1};
    s.surface.outline = std::move(outline);
    s.layout.main = laid({piece(0, true, 1.0)});
    return s;
}

}  // namespace

TEST(EstimateMiter, OnlyMitredOuterCornersBetweenLaidFlatFacesCount)
{
    // Face A runs along x and faces −y; an outer corner is a face at its right end facing +x.
    const ResolvedSurface a = upright("wall:0", {0, 0, 0}, {1, 0, 0});
    // Starts where the first face ends and runs along y, so its front is y × z = +x and the corner
    // is an outer one. The inner case runs along -y instead, which turns the front to -x.
    const ResolvedSurface outer = upright("wall:1", {1000, 0, 0}, {0, 1, 0});
    // Differs from the outer neighbour only in having segments, so a zero result can come from
    // nothing else.
    ResolvedSurface arc = outer;
    arc.surface.segments.resize(2);
    ResolvedSurface bare = outer;
    bare.layout.main.pieces.clear();
    const struct {
        const char* name;
        ResolvedSurface b;
        EdgeJoint join;
        double mm;
    } cases[] = {
        {"outer mitred corner", outer, EdgeJoint::Miter, 2700.0},
        {"outer corner, butt join", outer, EdgeJoint::Butt, 0.0},
        {"inner corner", upright("wall:1", {1000, 0, 0}, {0, -1, 0}), EdgeJoint::Miter, 0.0},
        {"shorter neighbour", upright("wall:1", {1000, 0, 0}, {0, 1, 0}, rect(0, 0, 1000, 1200)), EdgeJoint::Miter,
         1200.0},
        {"0.4 mm off the line", upright("wall:1", {1000.4, 0, 0}, {0, 1, 0}), EdgeJoint::Miter, 2700.0},
        {"0.6 mm off the line", upright("wall:1", {1000.6, 0, 0}, {0, 1, 0}), EdgeJoint::Miter, 0.0},
        {"edge under 1 mm", upright("wall:1", {1000, 0, 0}, {0, 1, 0}, rect(0, 0, 1000, 0.8)), EdgeJoint::Miter, 0.0},
        {"arc wall of facets", arc, EdgeJoint::Miter, 0.0},
        {"neighbour without tiles", bare, EdgeJoint::Miter, 0.0},
    };
    // The mitred length is the height the two edges share: min(2700, 2700) = 2700 for equal faces
    // and min(2700, 1200) = 1200 for the shorter one. The pairs at 0.4 and 0.6 mm enclose the
    // tolerance for edges that miss each other, and an edge of 0.8 mm is too short to count.
    for (const auto& c : cases) {
        Room room = bathroom();
        room.wallCorners = c.join;
        EXPECT_NEAR(miterLength(room, {a, c.b}), c.mm, 1e-6) << c.name;
    }
    // A flipped face turns its front side inward, so the same corner becomes an inner one.
    ResolvedSurface flipped = outer;
    flipped.surface.backFacing = true;
    // This room keeps its default corner join, which has to be a mitre for the zero to mean
    // anything. The next test gets 2.7 m from the same default.
    EXPECT_NEAR(miterLength(bathroom(), {a, flipped}), 0.0, 1e-9);
}

TEST(EstimateMiter, RoomWorksAddsMetresToTheRoomTallyOnly)
{
    const Room room = bathroom();
    const std::vector<ResolvedSurface> faces = {upright("wall:0", {0, 0, 0}, {1, 0, 0}),
                                                upright("wall:1", {1000, 0, 0}, {0, 1, 0})};
    ProjectEstimate tallied;
    // One tallied face is enough: it creates the room entry, while the corner itself is found from
    // the list of faces given to roomWorks.
    faceWorks(tallied, room, faces[0], Catalog{}, SalonRules{});
    roomWorks(tallied, room, faces);
    // 2700 mm of shared edge, converted to metres.
    EXPECT_NEAR(tallied.rooms.at(0).miterM, 2.7, 1e-9);

    // A room none of whose faces was tallied (all failed) keeps no corners.
    ProjectEstimate untallied;
    roomWorks(untallied, room, faces);
    EXPECT_TRUE(untallied.rooms.empty());
}

namespace {

// Sets only what laying work is priced by, leaving the usage rows empty.
FaceTally tallyOf(const std::string& key, bool horizontal, double m2)
{
    FaceTally f;
    f.key = key;
    f.horizontal = horizontal;
    f.laidM2 = m2;
    return f;
}

// Two rooms: 12.345 m² of walls (one a ceiling), 3 m² of floor, 5 cuts, 2 holes, 1 decor, 2.004 m of miter.
ProjectEstimate talliedRooms()
{
    ProjectEstimate e;
    e.rooms.resize(2);
    // Laying areas are read from the faces, while cuts, holes, decor and mitres are read from the
    // room. The two levels are filled separately here and need not agree with each other.
    e.rooms[0].faces = {tallyOf("wall:0", false, 10.0), tallyOf("floor", true, 3.0)};
    e.rooms[0].cuts = 3;
    e.rooms[0].holes = 2;
    e.rooms[0].miterM = 2.004;
    e.rooms[1].faces = {tallyOf("ceiling", false, 2.345)};
    e.rooms[1].cuts = 2;
    e.rooms[1].decor = 1;
    return e;
}

// Prices are in kopecks, so 150000 is 1500 ₽ per m². Each kind of work has a different price,
// which makes a line that takes the wrong one show up in its sum.
WorkPrices allPrices()
{
    WorkPrices w;
    w.enabled = true;
    w.layWallPerM2 = 150000;
    w.layFloorPerM2 = 120000;
    w.cutPerPiece = 5000;
    w.holePerPiece = 30000;
    w.decorPerPiece = 100000;
    w.miterPerM = 80000;
    return w;
}

}  // namespace

TEST(EstimateWorkLines, SixLinesInOrderWithRoundedQuantities)
{
    // Rounding comes before pricing, so the printed quantity times the price equals the sum: 12.35
    // × 150000 = 1852500, whereas the exact 12.345 would give 1851750.
    ProjectEstimate e = talliedRooms();
    addWorkLines(e, allPrices());
    const struct {
        const char* key;
        double m2;
        std::int32_t bought;
        double qty;
        std::int64_t sum;
    } expected[] = {
        {"work:lay_wall", 12.35, 0, 0.0, 1852500},  // 12.345 m² priced as 12.35
        {"work:lay_floor", 3.0, 0, 0.0, 360000},
        {"work:cuts", 0.0, 5, 0.0, 25000},
        {"work:holes", 0.0, 2, 0.0, 60000},
        {"work:decor", 0.0, 1, 0.0, 100000},
        {"work:miter", 0.0, 0, 2.0, 160000},  // 2.004 m priced as 2.00
    };
    ASSERT_EQ(e.lines.size(), std::size(expected));
    // Each line fills one quantity only: laying uses m2, counted work uses bought and mitres use
    // qty. The other two must stay zero.
    for (std::size_t k = 0; k < e.lines.size(); ++k) {
        const EstimateLine& line = e.lines[k];
        EXPECT_EQ(line.key, expected[k].key);
        EXPECT_EQ(line.kind, "work");
        EXPECT_DOUBLE_EQ(line.m2, expected[k].m2) << line.key;
        // Work has no waste, so the charged area and the laid area are the same number.
        EXPECT_DOUBLE_EQ(line.laidM2, expected[k].m2) << line.key;
        EXPECT_EQ(line.bought, expected[k].bought) << line.key;
        EXPECT_DOUBLE_EQ(line.qty, expected[k].qty) << line.key;
        EXPECT_EQ(line.sum, expected[k].sum) << line.key;
    }
    EXPECT_EQ(e.lines[0].name, tr("Укладка плитки на стены"));
    EXPECT_EQ(e.lines[5].unit, tr("пог. м"));
    EXPECT_EQ(e.workLines().size(), 6u);
}

TEST(EstimateWorkLines, LineWithoutPriceOrQuantityIsLeftOut)
{
    ProjectEstimate e = talliedRooms();
    // Each omitted line has its own cause: decor has no quantity, mitres have a zero price and
    // floor laying a negative one. The remaining lines keep their order.
    e.rooms[1].decor = 0;
    WorkPrices works = allPrices();
    works.miterPerM = 0;
    works.layFloorPerM2 = -5;
    addWorkLines(e, works);
    std::vector<std::string> keys;
    for (const EstimateLine* line : e.workLines()) keys.push_back(line->key);
    EXPECT_EQ(keys, (std::vector<std::string>{"work:lay_wall", "work:cuts", "work:holes"}));
    // Dropping the line leaves the tally untouched, so the measured metres can still be shown.
    EXPECT_NEAR(e.rooms[0].miterM, 2.004, 1e-12);
}

namespace {

// The sum is given outright, with no quantity or unit price behind it, so tests of shares and
// totals can choose round values.
EstimateLine lineOf(const std::string& kind, const std::string& key, std::int64_t sum)
{
    EstimateLine line;
    line.kind = kind;
    line.key = key;
    line.name = "Строка " + key;
    line.sum = sum;
    return line;
}

SlotUsage usage(const std::string& sku, const std::string& label, double m2, std::int32_t whole = 0)
{
    SlotUsage u;
    u.sku = sku;
    u.label = label;
    u.m2 = m2;
    u.whole = whole;
    return u;
}

// A room with a wall item on a wall it does not have, one tiled wall of 2 m² with 3 cuts, a tile
// line of 1 000 ₽, the salon's extra work and the deal's own line; the deal leaves the cuts out.
struct ClosingStep : ::testing::Test {
    Project project;
    Catalog catalog;
    SalonRules rules;
    ProjectEstimate estimate;

    ClosingStep()
    {
        Room room = bathroom();
        // A default item is enough to make checkWallItems report a problem, which the closing step
        // has to turn into a warning.
        room.wallItems.emplace_back();
        project.rooms.push_back(room);
        project.deal.custom = {{"d1", "Доставка", "шт", "", 1.0, 50000}};
        // Edits are stored by line key and may be set before the line exists. This one takes
        // effect once the cuts line has been added.
        project.deal.edits["work:cuts"].excluded = true;
        rules.works = allPrices();
        // Extra work belongs to the work prices, so it goes away when works are disabled, unlike
        // the deal's own line.
        rules.works.extra = {{"x1", "Вывоз мусора", "шт", "", 1.0, 30000}};
        estimate.lines = {lineOf("tile", "T", 100000)};
        estimate.rooms.resize(1);
        estimate.rooms[0].roomId = "r1";
        FaceTally wall = tallyOf("wall:0", false, 2.0);
        wall.usage = {usage("T", "", 2.0)};
        estimate.rooms[0].faces = {wall};
        estimate.rooms[0].cuts = 3;
    }

    std::vector<std::string> keys(const std::vector<EstimateLine>& lines) const
    {
        std::vector<std::string> out;
        for (const EstimateLine& line : lines) out.push_back(line.key);
        return out;
    }
};

}  // namespace

TEST_F(ClosingStep, WorksHandMadeLinesEditsSharesAndTotalsInOrder)
{
    // Order matters inside this call: work lines must exist before the deal's edits can exclude
    // one, and the subtotal must be taken after that.
    closeEstimate(estimate, project, catalog, rules);

    const std::vector<std::string> problems = checkWallItems(project.rooms[0]);
    // Guards the index below, and makes sure the fixture really contains a faulty wall item.
    ASSERT_FALSE(problems.empty());
    ASSERT_EQ(estimate.warnings.size(), problems.size());
    EXPECT_EQ(estimate.warnings[0], "Ванная: " + problems[0]);

    EXPECT_EQ(keys(estimate.lines), (std::vector<std::string>{"T", "work:lay_wall", "custom:x1", "custom:d1"}));
    // The excluded line is moved to its own list, not deleted, so it can still be shown or brought
    // back.
    EXPECT_EQ(keys(estimate.excluded), (std::vector<std::string>{"work:cuts"}));
    const EstimateLine& lay = estimate.lines[1];
    EXPECT_EQ(lay.unit, tr("м²"));
    EXPECT_EQ(lay.unitPrice, 150000);
    // 2 m² × 150000.
    EXPECT_EQ(lay.calcSum, 300000);
    // The wall is the only user of tile "T" and so carries the whole sum of its line.
    EXPECT_EQ(estimate.rooms[0].faces[0].usage[0].share, 100000);
    EXPECT_EQ(estimate.rooms[0].tileShare, 100000);
    // 100000 + 300000 + 30000 + 50000. Three cuts at 5000 would have added 15000.
    EXPECT_EQ(estimate.subtotal, 480000);  // the excluded cuts do not count
    // The tax is contained in the prices by default: 480000 × 20 / 120 = 80000, so the total
    // equals the subtotal.
    EXPECT_EQ(estimate.vat, 80000);
    EXPECT_EQ(estimate.total, 480000);
}

TEST_F(ClosingStep, DisabledWorksDropWorkLinesButKeepTheRest)
{
    rules.works.enabled = false;
    closeEstimate(estimate, project, catalog, rules);
    EXPECT_EQ(keys(estimate.lines), (std::vector<std::string>{"T", "custom:d1"}));
    // With no cuts line produced, the deal's exclusion finds nothing to act on and is no error.
    EXPECT_TRUE(estimate.excluded.empty());
    EXPECT_EQ(estimate.lines[1].unitPrice, 50000);
    EXPECT_EQ(estimate.rooms[0].tileShare, 100000);
    // 100000 for the tile and 50000 for the delivery; the salon's extra work is gone along with
    // the laying.
    EXPECT_EQ(estimate.subtotal, 150000);
    EXPECT_EQ(estimate.total, 150000);
}

TEST(EstimateTileShares, SumsSplitExactlyByLaidAreaAndDecorPieces)
{
    Catalog catalog;
    Sku dec;
    dec.id = "DEC";
    dec.pieceM2 = 0.3;
    catalog.skus["DEC"] = dec;

    ProjectEstimate e;
    // Two lines share the key "T", one line is negative and one is work. Together they cover which
    // lines may be shared out among the faces at all.
    e.lines = {lineOf("tile", "T", 999), lineOf("tile", "DEC", 1000), lineOf("tile", "LOST", 10),
               lineOf("tile", "NEG", -50), lineOf("tile", "T", 100), lineOf("work", "W", 500)};
    e.rooms.resize(2);
    FaceTally a = tallyOf("wall:0", false, 0);
    a.usage = {usage("T", "", 1.0), usage("DEC", tr("Декор"), 0.01, 1), usage("LOST", tr("Декор"), 0.0, 2)};
    FaceTally b = tallyOf("wall:1", false, 0);
    b.usage = {usage("T", "", 1.0), usage("DEC", "", 0.1), usage("W", "", 5.0), usage("LOST", "", 2.0)};
    b.usage[2].share = 99;  // a stale share of an article without a tile line is cleared
    FaceTally c = tallyOf("floor", true, 0);
    c.usage = {usage("T", "", 1.0), usage("NEG", "", 1.0)};
    e.rooms[0].faces = {a, b};
    e.rooms[1].faces = {c};
    e.shareTileSums(catalog);

    // Reads the shares by room, face and usage row, in the order the rows were filled in above.
    const auto share = [&e](int room, int face, int k) { return e.rooms[room].faces[face].usage[k].share; };
    // The later "T" line counts: 100 kopecks over three equal areas, the first face takes the extra one.
    EXPECT_EQ(share(0, 0, 0), 34);
    EXPECT_EQ(share(0, 1, 0), 33);
    EXPECT_EQ(share(1, 0, 0), 33);
    // The decor piece weighs its article's 0.3 m², not its laid area.
    EXPECT_EQ(share(0, 0, 1), 750);
    // The labelled decor row weighs 1 × 0.3 and this plain row its 0.1 m², so 1000 splits into 750
    // and 250.
    EXPECT_EQ(share(0, 1, 1), 250);
    // A decor article missing from the catalogue weighs 1 per piece.
    EXPECT_EQ(share(0, 0, 2), 5);
    // Two pieces at weight 1 stand against 2.0 m², so the sum of 10 is halved.
    EXPECT_EQ(share(0, 1, 3), 5);
    EXPECT_EQ(share(0, 1, 2), 0);
    // A line with a negative sum is not shared out at all.
    EXPECT_EQ(share(1, 0, 1), 0);
    // 34 + 750 + 5; the other face gets 33 + 250 + 0 + 5 = 288, and the room adds both to 1077.
    EXPECT_EQ(e.rooms[0].faces[0].tileShare, 789);
    EXPECT_EQ(e.rooms[0].faces[1].tileShare, 288);
    EXPECT_EQ(e.rooms[0].tileShare, 1077);
    EXPECT_EQ(e.rooms[1].tileShare, 33);
}

TEST(EstimateTotals, LineDiscountsFromTheDealElseTheSalon)
{
    const struct {
        const char* name;
        Discount deal;
        double salonPct;
        std::int64_t discount;
        double shownPct;
    } cases[] = {
        {"deal 150 % takes the whole line", {150.0, 0}, 0.0, 10000, 100.0},
        {"deal amount above the sum", {0.0, 20000}, 0.0, 10000, 100.0},
        {"deal amount", {5.0, 2500}, 0.0, 2500, 25.0},
        {"deal 12.345 %", {12.345, 0}, 0.0, 1235, 12.345},
        {"empty deal discount falls back to the salon's", {0.0, 0}, 10.0, 1000, 10.0},
        {"no discount", {0.0, 0}, -1.0, 0, 0.0},
    };
    // An amount in the deal beats its percent: {5.0, 2500} takes 2500, not 500, and shows 2500 /
    // 10000 = 25 %. Discounts stop at the line's sum, and fractions are rounded to whole kopecks:
    // 12.345 % of 10000 is 1234.5, which becomes 1235.
    for (const auto& c : cases) {
        ProjectEstimate e;
        e.lines = {lineOf("tile", "T", 10000)};
        e.lines[0].discount = 7;  // a stale value is replaced
        Deal deal;
        // The deal has an entry in every case, so a zero discount must count as none for the
        // salon's percent to apply.
        deal.lines["T"] = c.deal;
        SalonRules rules;
        // A negative percent in the table means that the salon has no entry for this article.
        if (c.salonPct >= 0.0) rules.skuDiscountPct["T"] = c.salonPct;
        e.computeTotals(deal, rules);
        EXPECT_EQ(e.lines[0].discount, c.discount) << c.name;
        EXPECT_DOUBLE_EQ(e.lines[0].discountPct, c.shownPct) << c.name;
        EXPECT_EQ(e.lineDiscounts, c.discount) << c.name;
        // The subtotal is taken before discounts; the reductions are reported beside it.
        EXPECT_EQ(e.subtotal, 10000) << c.name;
    }
}

TEST(EstimateTotals, ProjectDiscountAndTax)
{
    const struct {
        const char* name;
        Discount dealTotal;
        double salonPct;
        bool includeVat;
        std::int64_t projectDiscount;
        double shownPct;
        std::int64_t vat;
        std::int64_t total;
    } cases[] = {
        {"tax inside", {}, 0.0, true, 0, 0.0, 2000, 12000},
        {"tax added", {}, 0.0, false, 0, 0.0, 2400, 14400},
        {"salon's project discount", {}, 10.0, true, 1200, 10.0, 1800, 10800},
        {"deal's percent wins", {25.0, 0}, 10.0, true, 3000, 25.0, 1500, 9000},
        {"deal's amount", {0.0, 3000}, 10.0, false, 3000, 25.0, 1800, 10800},
    };
    // The project discount applies after line discounts: 13000 - 1000 = 12000, and 10 % of that is
    // 1200. Tax follows on the remaining 10800, which contains 10800 × 20 / 120 = 1800 when prices
    // include it. With tax added, a discount of 3000 leaves 9000, plus 1800, giving 10800.
    for (const auto& c : cases) {
        ProjectEstimate e;
        e.lines = {lineOf("tile", "T", 10000), lineOf("work", "W", 3000)};
        Deal deal;
        deal.total = c.dealTotal;
        // A discount by amount on the second line, so the project discount has a base that differs
        // from the subtotal.
        deal.lines["W"] = {0.0, 1000};
        SalonRules rules;
        rules.vatPct = 20.0;
        rules.pricesIncludeVat = c.includeVat;
        rules.projectDiscountPct = c.salonPct;
        e.computeTotals(deal, rules);
        EXPECT_EQ(e.subtotal, 13000) << c.name;
        EXPECT_EQ(e.lineDiscounts, 1000) << c.name;
        EXPECT_EQ(e.projectDiscount, c.projectDiscount) << c.name;
        EXPECT_DOUBLE_EQ(e.projectDiscountPct, c.shownPct) << c.name;
        EXPECT_EQ(e.pricesIncludeVat, c.includeVat) << c.name;
        EXPECT_DOUBLE_EQ(e.vatPct, 20.0) << c.name;
        EXPECT_EQ(e.vat, c.vat) << c.name;
        EXPECT_EQ(e.total, c.total) << c.name;
    }
}
