/*
 * Checks how laid pieces become tile counts, purchases and a cut map, driving the Estimator
 * directly with hand-built pieces so that no layout has to be computed. Control runs in two steps
 * that must keep their order: slotTiles gathers the pieces of a face into sums per article in
 * est.tiles, then addTileLines turns one article's sums into an estimate line, cut map entries and
 * warnings. The fixture's run does both for a single face. Tests that need several faces, several
 * patterns or a look at the sums in between construct their own Estimator and call the steps
 * themselves.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "estimate/estimator.h"
#include "model/catalog.h"
#include "model/project.h"

using namespace qor::model;
using qor::geom::Vec2;
using qor::layout::LaidTile;
using qor::layout::LayoutParams;
using qor::layout::LayoutResult;

namespace {

// A whole 600 × 300 tile of the given slot.
LaidTile wholeTile(std::int32_t slot = 0, double area = 180000.0)
{
    // The extents, outline and bounds keep their defaults, since the tests read only the count and
    // the area of whole tiles. The area parameter lets the same helper make a 10 × 10 mosaic chip
    // of 100 mm².
    LaidTile t;
    t.slot = slot;
    t.whole = true;
    t.area = area;
    t.fullArea = area;
    return t;
}

// A cut piece of the given extents whose uncut tile is centred at (cx, cy).
LaidTile cutTile(double longExtent, double shortExtent, Vec2 centre = {}, std::int32_t slot = 0)
{
    // The extents are stored in the order given and not sorted, so cutTile(200, 300) yields a
    // piece 200 along x and 300 along y, and the cut map is expected to report length 200 and
    // width 300.
    LaidTile t;
    t.slot = slot;
    t.area = longExtent * shortExtent;
    t.fullArea = 180000.0;
    t.longExtent = longExtent;
    t.shortExtent = shortExtent;
    // The outline is that of the uncut 600 × 300 tile, while the bounds cover just the kept part,
    // measured from the tile's lower left corner. With centre (1000, 500) and a 500 × 300 cut the
    // outline spans x 700 to 1300 and the bounds x 700 to 1200.
    t.outline = {{centre.x - 300, centre.y - 150}, {centre.x + 300, centre.y - 150},
                 {centre.x + 300, centre.y + 150}, {centre.x - 300, centre.y + 150}};
    t.bounds.expand({centre.x - 300, centre.y - 150});
    t.bounds.expand({centre.x - 300 + longExtent, centre.y - 150 + shortExtent});
    return t;
}

LayoutResult layoutOf(std::vector<LaidTile> pieces)
{
    LayoutResult r;
    r.pieces = std::move(pieces);
    return r;
}

ResolvedSurface face(const std::string& key, const std::string& name, SurfaceKind kind = SurfaceKind::Floor)
{
    // The key matters as much as the kind: the shower test relies on keys such as
    // "shower:z1:face:0" to tell which faces belong to one zone.
    ResolvedSurface s;
    s.surface.key = key;
    s.surface.name = name;
    s.surface.kind = kind;
    s.surface.outline = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
    return s;
}

// One room, a 600 × 300 tile sold in packs of 4 at 1 500 ₽/m², and a mosaic of 200 chips per sheet.
struct TileEstimate : ::testing::Test {
    // GoogleTest builds a new fixture for every test, so a test may change the project, catalogue
    // or settings without affecting the others.
    Project project;
    Catalog catalog;
    EstimateSettings settings;
    // The room is never added to project.rooms; it reaches the estimator through the pointer in
    // FaceSums.
    Room room;
    ResolvedSurface floor = face("floor", "Пол");

    TileEstimate()
    {
        room.id = "r1";
        room.name = "Ванная";
        Sku tile;
        tile.id = "T600";
        tile.name = "Керамогранит 60×30";
        tile.size = {600, 300};
        tile.pack.pcs = 4;
        // Prices are in kopecks, so 150000 is 1 500 ₽. One tile covers 0.18 m², hence a pack of
        // four covers 0.72 m² and costs 108000.
        tile.price.perM2 = 150000;
        catalog.skus[tile.id] = tile;

        Sku mosaic;
        mosaic.id = "MOS";
        mosaic.name = "Мозаика";
        mosaic.size = {200, 100};
        // A chip size makes the article a mosaic: a 200 × 100 sheet of 10 × 10 chips holds 20 × 10
        // = 200 of them.
        mosaic.chip.size = {10, 10};
        mosaic.pack.pcs = 1;
        mosaic.price.perPiece = 50000;
        catalog.skus[mosaic.id] = mosaic;
    }

    FaceSums sumsOf(const ResolvedSurface& surface)
    {
        // FaceSums keeps pointers to the room and the surface, so both must outlive it; do not
        // pass a temporary surface. The label becomes the start of the warnings, as in "Ванная,
        // Пол: …".
        FaceSums f;
        f.room = &room;
        f.surface = &surface;
        f.label = room.name + ", " + surface.surface.name;
        return f;
    }

    // Lays the pieces on the floor with one slot and the pattern, then emits the article's line.
    ProjectEstimate run(const std::string& sku, std::vector<LaidTile> pieces, const std::string& pattern = "straight")
    {
        // A new Estimator for each run picks up the current settings and catalogue, and starts the
        // cut numbering and the sums from nothing.
        Estimator est(project, catalog, settings, {});
        FaceSums f = sumsOf(floor);
        LayoutParams params;
        params.patternId = pattern;
        est.slotTiles(f, layoutOf(std::move(pieces)), params, {sku}, "");
        for (const auto& [id, sums] : est.tiles) est.addTileLines(id, sums);
        return est.estimate;
    }
};

// Seven whole tiles and two cuts that fit one tile beside each other only with a narrow kerf.
std::vector<LaidTile> sevenWholeTwoCuts()
{
    std::vector<LaidTile> pieces(7, wholeTile());
    // Side by side the cuts need 300 + kerf + 290 mm of a 600 mm tile: a 2 mm kerf gives 592 and
    // fits, a 12 mm kerf gives 602 and does not. The laid area is 7 × 0.18 + 0.09 + 0.087 = 1.437
    // m².
    pieces.push_back(cutTile(300, 300));
    pieces.push_back(cutTile(290, 300));
    return pieces;
}

}  // namespace

TEST_F(TileEstimate, CutsShareTilesOnlyWhenPackingIsAllowedAndTheyFit)
{
    struct Case {
        const char* name;
        const char* pattern;
        bool packCuts;
        double kerf;
        std::int32_t cutTiles, bought, packs;
        double m2;
        std::int64_t sum;
        bool secondFromOffcut;
    };
    // With a shared tile the need is 7 + 1 = 8, exactly two packs: 1.44 m² at 150000 is 216000.
    // With a tile for each cut the need is 9, which rounds up to three packs, 12 tiles and 2.16
    // m². The last three rows reach that same result for different reasons.
    const Case cases[] = {
        {"packed", "straight", true, 2.0, 1, 8, 2, 1.44, 216000, true},
        {"kerf too wide", "straight", true, 12.0, 2, 12, 3, 2.16, 324000, false},
        {"packing off", "straight", false, 2.0, 2, 12, 3, 2.16, 324000, false},
        {"square-only pattern", "hexagon", true, 2.0, 2, 12, 3, 2.16, 324000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.packCuts = c.packCuts;
        settings.kerf = c.kerf;
        const ProjectEstimate e = run("T600", sevenWholeTwoCuts(), c.pattern);
        ASSERT_EQ(e.lines.size(), 1u);
        const EstimateLine& line = e.lines[0];
        EXPECT_EQ(line.key, "T600");
        EXPECT_EQ(line.name, "Керамогранит 60×30");
        EXPECT_EQ(line.kind, "tile");
        EXPECT_EQ(line.whole, 7);
        EXPECT_EQ(line.cuts, 2);
        EXPECT_EQ(line.cutTiles, c.cutTiles);
        EXPECT_EQ(line.savedTiles, 2 - c.cutTiles);
        // No reserve is set, so this is the bare need of 8 or 9 tiles, before rounding up to
        // packs.
        EXPECT_EQ(line.withReserve, 7 + c.cutTiles);
        EXPECT_EQ(line.bought, c.bought);
        EXPECT_EQ(line.packs, c.packs);
        EXPECT_NEAR(line.m2, c.m2, 1e-9);
        EXPECT_EQ(line.sum, c.sum);
        EXPECT_NEAR(line.laidM2, 1.437, 1e-9);
        EXPECT_FALSE(line.reserveManual);

        ASSERT_EQ(e.cuts.size(), 2u);
        EXPECT_EQ(e.cuts[0].tile, 1);
        EXPECT_FALSE(e.cuts[0].fromOffcut);
        EXPECT_EQ(e.cuts[1].tile, c.secondFromOffcut ? 1 : 2);
        EXPECT_EQ(e.cuts[1].fromOffcut, c.secondFromOffcut);
        // On a shared tile the second piece starts after the first one's 300 mm plus the 2 mm
        // kerf; on a tile of its own it starts at 0.
        EXPECT_EQ(e.cuts[1].x, c.secondFromOffcut ? 302.0 : 0.0);
    }
}

TEST_F(TileEstimate, OverageSplitsIntoCutWasteAndReserve)
{
    // Without packing the need is 9 tiles while whole packs give 12, so both parts of the overage
    // are above zero: about 12.7 % cut waste and 37.6 % reserve, 50.3 % together. No reserve is
    // set here, so the reserve part comes entirely from rounding up to packs.
    settings.packCuts = false;
    const EstimateLine line = run("T600", sevenWholeTwoCuts()).lines.at(0);
    // 9 tiles needed (1.62 m²) for 1.437 m² laid, bought as 12 tiles (2.16 m²).
    EXPECT_NEAR(line.overagePct, (2.16 / 1.437 - 1.0) * 100.0, 1e-9);
    EXPECT_NEAR(line.cutWastePct, (1.62 / 1.437 - 1.0) * 100.0, 1e-9);
    EXPECT_NEAR(line.reservePct, line.overagePct - line.cutWastePct, 1e-12);
}

TEST_F(TileEstimate, CutMapNumbersPiecesAcrossArticlesWithOwnTilesAfterPackedOnes)
{
    Estimator est(project, catalog, settings, {});
    FaceSums f = sumsOf(floor);
    LayoutParams straight;
    LayoutParams hexagon;
    hexagon.patternId = "hexagon";
    // The hexagon cut is laid first on purpose. It cannot be packed, so it takes a tile numbered
    // after the packed ones, yet it keeps its first place in the cut map.
    est.slotTiles(f, layoutOf({cutTile(500, 300, {1000, 500})}), hexagon, {"T600"}, "");
    est.slotTiles(f, layoutOf({cutTile(200, 300), cutTile(250, 300), wholeTile()}), straight, {"T600"},
                  ", область «Бордюр»");
    est.addTileLines("T600", est.tiles.at("T600"));
    est.estimate.cuts.insert(est.estimate.cuts.begin(), CutPiece{});  // numbers continue the map
    est.addTileLines("T600", est.tiles.at("T600"));

    const std::vector<CutPiece>& cuts = est.estimate.cuts;
    // Index 0 is the blank piece put in front, 1 to 3 come from the first pass and 4 to 6 from the
    // second.
    ASSERT_EQ(cuts.size(), 7u);
    struct Expected {
        std::int32_t tile;
        bool fromOffcut;
        double length;
        const char* region;
    };
    // The 200 and 250 mm cuts share tile 1. The longer one opens it, so the 200 mm piece counts as
    // the offcut although it was laid earlier. The region is expected without the leading ", "
    // that slotTiles was given.
    const Expected expected[] = {
        {2, false, 500, ""}, {1, true, 200, "область «Бордюр»"}, {1, false, 250, "область «Бордюр»"}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const CutPiece& c = cuts[i + 1];
        EXPECT_EQ(c.number, static_cast<std::int32_t>(i) + 1);
        EXPECT_EQ(c.tile, expected[i].tile);
        EXPECT_EQ(c.fromOffcut, expected[i].fromOffcut);
        EXPECT_EQ(c.length, expected[i].length);
        EXPECT_EQ(c.width, 300.0);
        EXPECT_EQ(c.region, expected[i].region);
        EXPECT_EQ(c.sku, "T600");
        EXPECT_EQ(c.roomId, "r1");
        EXPECT_EQ(c.roomName, "Ванная");
        EXPECT_EQ(c.surfaceKey, "floor");
        EXPECT_EQ(c.surfaceName, "Пол");
    }
    EXPECT_EQ(cuts[1].bounds.maxX - cuts[1].bounds.minX, 500.0);
    // Four entries were in the map when the second pass began, so its first number is 4 + 1.
    EXPECT_EQ(cuts[4].number, 5);  // the second pass numbers on after the piece put in front
    EXPECT_EQ(est.estimate.lines[0].cuts, 3);
    EXPECT_EQ(est.estimate.lines[0].cutTiles, 2);
    EXPECT_EQ(est.estimate.lines[0].whole, 1);
}

TEST_F(TileEstimate, ManualReserveCountsFromTheNeedWithoutFloatCreep)
{
    // Packs of one tile keep pack rounding from hiding an error in the reserve.
    catalog.skus["T600"].pack.pcs = 1;
    struct Case {
        std::int32_t whole;
        double reserve;
        std::int32_t withReserve;
    };
    // 95 tiles plus 10 % is 104.5, which rounds up to 105, whereas 10 plus 10 % is exactly 11 and
    // must not step up to 12 through a floating-point remainder. A reserve of 0.0 still counts as
    // set by hand.
    for (const Case c : {Case{95, 0.1, 105}, Case{10, 0.1, 11}, Case{10, 0.0, 10}}) {
        SCOPED_TRACE(c.whole);
        project.deal.edits["T600"].reserve = c.reserve;
        const EstimateLine line = run("T600", std::vector<LaidTile>(c.whole, wholeTile())).lines.at(0);
        EXPECT_EQ(line.withReserve, c.withReserve);
        EXPECT_EQ(line.bought, c.withReserve);
        EXPECT_EQ(line.reserve, c.reserve);
        EXPECT_TRUE(line.reserveManual);
    }
    // Resetting leaves the edit entry in place but without a reserve, which must read as not
    // manual, unlike the explicit 0.0 above.
    project.deal.edits["T600"].reserve.reset();
    const EstimateLine line = run("T600", std::vector<LaidTile>(10, wholeTile())).lines.at(0);
    EXPECT_FALSE(line.reserveManual);
    EXPECT_EQ(line.reserve, 0.0);
}

TEST_F(TileEstimate, MosaicCountsChipsAndBuysSheets)
{
    // 799 whole chips and two cut chips: each cut takes a chip of its own (a chip leaves no
    // offcut worth keeping), so 801 chips are needed, which is 5 sheets of 200.
    std::vector<LaidTile> pieces(799, wholeTile(0, 100.0));
    LaidTile half = cutTile(5, 10);
    half.area = 50.0;
    pieces.push_back(half);
    pieces.push_back(half);
    const ProjectEstimate e = run("MOS", pieces);
    const EstimateLine& line = e.lines.at(0);
    EXPECT_EQ(line.whole, 799);
    EXPECT_EQ(line.cuts, 2);
    EXPECT_EQ(line.cutTiles, 2);
    EXPECT_EQ(line.sheets, 5);
    // For a mosaic the reserve and purchase figures are in sheets, while whole, cuts and cutTiles
    // stay in chips.
    EXPECT_EQ(line.withReserve, 5);
    EXPECT_EQ(line.bought, 5);
    EXPECT_EQ(line.sum, 250000);
    // Five sheets of 0.02 m² are bought; 799 × 100 + 2 × 50 = 80000 mm² is laid.
    EXPECT_NEAR(line.m2, 0.1, 1e-12);
    EXPECT_NEAR(line.laidM2, 0.08, 1e-12);
}

TEST_F(TileEstimate, ShowerFacesShareTheTileOfAPieceAtTheSamePlace)
{
    const ResolvedSurface wall0 = face("shower:z1:face:0", "Стена душа 1", SurfaceKind::Wall);
    const ResolvedSurface wall1 = face("shower:z1:face:1", "Стена душа 2", SurfaceKind::Wall);
    const ResolvedSurface other = face("shower:z2:face:0", "Стена душа 3", SurfaceKind::Wall);
    Estimator est(project, catalog, settings, {});
    const LayoutParams params;
    const auto lay = [&](const ResolvedSurface& s, std::vector<LaidTile> pieces) {
        FaceSums f = sumsOf(s);
        est.slotTiles(f, layoutOf(std::move(pieces)), params, {"T600"}, "");
    };
    // The order of these calls fixes the piece indices used below: 0 and 1 on wall0, 2 on wall1, 3
    // in the other zone, 4 on the floor. Pieces 3 and 4 have the same centre as piece 0, so only
    // their surface keys keep them from sharing its tile.
    lay(wall0, {cutTile(300, 300, {900.2, 450}), cutTile(200, 300, {0, 0})});
    lay(wall1, {cutTile(300, 300, {900, 450.1})});  // same place to half a millimetre
    lay(other, {cutTile(100, 300, {900, 450})});    // another zone
    lay(floor, {cutTile(100, 300, {900, 450})});    // not a shower face

    const TileSums& sums = est.tiles.at("T600");
    ASSERT_EQ(sums.sameAs.size(), 1u);
    // Piece 2 takes its tile from piece 0 and is therefore not packed itself, which leaves four
    // packable entries for five cuts.
    EXPECT_EQ(sums.sameAs[0], std::make_pair(2, 0));
    EXPECT_EQ(sums.packable.size(), 4u);
    EXPECT_EQ(sums.packable[0].length, 600.0);  // the shared piece takes a whole tile
    EXPECT_EQ(sums.packable[0].width, 300.0);

    est.addTileLines("T600", sums);
    const EstimateLine& line = est.estimate.lines.at(0);
    EXPECT_EQ(line.cuts, 5);
    // The whole tile of the shared piece, plus 200 + 100 + 100 on a second tile.
    EXPECT_EQ(line.cutTiles, 2);
    EXPECT_EQ(line.savedTiles, 3);
    const std::vector<CutPiece>& cuts = est.estimate.cuts;
    ASSERT_EQ(cuts.size(), 5u);
    EXPECT_EQ(cuts[2].tile, cuts[0].tile);
    EXPECT_TRUE(cuts[2].fromOffcut);
    EXPECT_FALSE(cuts[0].fromOffcut);
    EXPECT_EQ(cuts[2].surfaceKey, "shower:z1:face:1");
    EXPECT_NE(cuts[1].tile, cuts[0].tile);
}

TEST_F(TileEstimate, PiecesWithoutArticleOrCatalogueEntryWarnAndCountOnlyTheirArea)
{
    Estimator est(project, catalog, settings, {});
    FaceSums f = sumsOf(floor);
    const LayoutParams params;
    est.slotTiles(f, layoutOf({wholeTile(1), wholeTile(1), wholeTile(-1), wholeTile(0), cutTile(200, 300)}), params,
                  {"GONE"}, ", область «Ковёр»");
    est.slotTiles(f, layoutOf({wholeTile(1)}), params, {"GONE"}, "");
    // Slots count from zero but are printed from one, so slot 1 reads as 2 and slot -1 as 0. Two
    // pieces of the same empty slot in one layout warn once; the second slotTiles call, with
    // another label, warns again.
    const std::vector<std::string> slotWarnings = {
        "Ванная, Пол, область «Ковёр»: не выбрана плитка для слота 2",
        "Ванная, Пол, область «Ковёр»: не выбрана плитка для слота 0",
        "Ванная, Пол: не выбрана плитка для слота 2",
    };
    EXPECT_EQ(est.estimate.warnings, slotWarnings);
    // Only the two slot 0 pieces count, as their slot names an article even though the catalogue
    // lacks it. Pieces whose slot has no article add nothing to the face.
    EXPECT_EQ(f.area, 180000.0 + 60000.0);
    EXPECT_EQ(est.tiles.at("GONE").whole, 1);
    EXPECT_TRUE(est.groutArea.empty());  // no adhesive or grout without the article's data

    // The missing entry shows up at this step: the article gives a warning but no line, and its
    // cut stays out of the map.
    est.addTileLines("GONE", est.tiles.at("GONE"));
    EXPECT_TRUE(est.estimate.lines.empty());
    EXPECT_TRUE(est.estimate.cuts.empty());
    EXPECT_EQ(est.estimate.warnings.back(), "Артикул GONE не найден в каталоге");
}

TEST_F(TileEstimate, DecorOnlyArticleHasNoLaidAreaAndNoPercentages)
{
    Estimator est(project, catalog, settings, {});
    TileSums decor;
    // Only the count is set. The laid area stays zero, and since the percentages are relative to
    // it, they must come out as 0 and not as a division by zero.
    decor.whole = 3;
    est.addTileLines("T600", decor);
    const EstimateLine& line = est.estimate.lines.at(0);
    EXPECT_EQ(line.whole, 3);
    EXPECT_EQ(line.laidM2, 0.0);
    EXPECT_EQ(line.bought, 4);
    EXPECT_EQ(line.overagePct + line.cutWastePct + line.reservePct, 0.0);
}

TEST_F(TileEstimate, CatalogueArticlesAddAdhesiveAndGroutForEveryLaidPieceWithTheLayoutJoint)
{
    // Returning the volume limits the lambda to EXPECT checks, because GoogleTest's ASSERT macros
    // need a function that returns void.
    const auto groutFor = [&](double joint) {
        Estimator est(project, catalog, settings, {});
        FaceSums f = sumsOf(floor);
        LayoutParams params;
        params.joint = joint;
        est.slotTiles(f, layoutOf({wholeTile(), wholeTile(), cutTile(200, 300)}), params, {"T600"}, "");
        // Two whole tiles and a 200 × 300 cut: 2 × 180000 + 60000 mm², or 0.42 m².
        EXPECT_EQ(f.area, 420000.0);
        EXPECT_EQ(est.tiles.at("T600").area, 420000.0);
        double area = 0.0;
        double volume = 0.0;
        for (const auto& [sku, m2] : est.groutArea) area += m2;
        for (const auto& [sku, litres] : est.groutVolume) volume += litres;
        EXPECT_NEAR(area, 0.42, 1e-12);
        EXPECT_NEAR(est.consumableM2.at("adhesive|"), 0.42, 1e-12);
        return volume;
    };
    const double narrow = groutFor(2.0);
    // Without this check a volume of zero would satisfy the doubling test below.
    EXPECT_GT(narrow, 0.0);
    EXPECT_NEAR(groutFor(4.0), 2.0 * narrow, 1e-12);
}
