#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "estimate/estimate.h"
#include "estimate/shower_materials.h"
#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/project.h"
#include "model/variant.h"
#include "surface/face_list.h"
#include "surface/resolve_surface.h"
#include "surface/room_surfaces.h"

using namespace qor::model;
using qor::geom::Vec2;
using qor::layout::LaidTile;
using qor::layout::LayoutResult;

namespace {

// A laid piece of a tileL × tileW tile whose uncut tile has its lower left corner at `at`; a cut
// keeps `length` × `width` of it.
LaidTile piece(double tileL, double tileW, Vec2 at, double length, double width, bool narrow = false)
{
    LaidTile t;
    t.outline = qor::geom::rect(at.x, at.y, tileL, tileW);
    t.fullArea = tileL * tileW;
    t.area = length * width;
    t.whole = length == tileL && width == tileW;
    t.longExtent = std::max(length, width);
    t.shortExtent = std::min(length, width);
    t.minWidth = t.shortExtent;
    t.narrow = narrow;
    t.bounds.expand(at);
    t.bounds.expand({at.x + length, at.y + width});
    return t;
}

// n whole tiles in a row from x = 0 at height y.
void addWhole(LayoutResult& r, int n, double tileL, double tileW, double y)
{
    for (int i = 0; i < n; ++i) r.pieces.push_back(piece(tileL, tileW, {i * (tileL + 2), y}, tileL, tileW));
}

Sku article(const std::string& id, const std::string& kind, double packKg, std::int64_t perPack)
{
    Sku s;
    s.id = id;
    s.name = id;
    s.kind = kind;
    s.pack.kg = packKg;
    s.price.perPack = perPack;
    return s;
}

Sku tileArticle(const std::string& id, double l, double w, int perPack)
{
    Sku s;
    s.id = id;
    s.name = id;
    s.size = {l, w};
    s.thickness = 8;
    s.pack.pcs = perPack;
    return s;
}

// A 2000 × 1500 bathroom with gypsum wall 2, a shower zone with a drain and a painted wall 3.
// The faces are laid by hand so that every count, pack and kopeck below is known:
//   wall 1: WALL 600 × 300, 10 whole, 4 cuts of 600 × 140 (two per tile) and one narrow 600 × 30 cut;
//   wall 2 (gypsum): HEAVY 600 × 300 × 12 mm, 6 whole; a decor without article and a decor DECOR-X
//     that the catalogue lacks;
//   floor: FLOOR 300 × 300, 20 whole, 2 cuts of 300 × 100, and a region "Ковёр" with one 300 × 150 cut;
//   two shower faces: one 300 × 200 FLOOR cut each, at the same place of the zone;
//   ceiling: its layout failed.
struct BathroomEstimate : ::testing::Test {
    Project project;
    Catalog catalog;
    EstimateSettings settings;
    std::vector<ResolvedSurface> faces;

    BathroomEstimate()
    {
        buildCatalog();
        Room room = rectRoom("Ванная", 2000, 1500, 2500);
        room.id = "bath";
        room.wallMaterial = {BaseMaterial::Concrete, BaseMaterial::Gypsum, BaseMaterial::Concrete,
                             BaseMaterial::Concrete};
        ShowerZone zone;
        zone.id = "z1";
        zone.polygon = qor::geom::rect(0, 0, 900, 900);
        zone.drain.at = {450, 450};
        zone.drain.asset = "DRAIN";
        room.showerZones = {zone};
        room.finishes["wall:2"].base = FinishBase::Paint;
        room.finishes["wall:2"].material = "PAINT";
        project.rooms = {room};
        layFaces(project.rooms[0]);
    }

    void buildCatalog()
    {
        Sku wall = tileArticle("WALL", 600, 300, 8);
        wall.pack.m2 = 1.44;
        wall.price.perM2 = 120000;
        Sku heavy = tileArticle("HEAVY", 600, 300, 4);
        heavy.thickness = 12;
        heavy.price.perPiece = 50000;
        Sku floor = tileArticle("FLOOR", 300, 300, 10);
        floor.pack.m2 = 0.9;
        floor.price.perM2 = 150000;
        for (const Sku& s : {wall, heavy, floor, article("GLUE", "adhesive", 25, 60000),
                             article("GROUT", "grout", 2, 45000), article("PRIMER", "primer", 10, 90000),
                             article("WP", "waterproofing", 15, 300000), article("MIX", "slope_mix", 25, 50000)})
            catalog.skus[s.id] = s;
        catalog.assets["DRAIN"].id = "DRAIN";
        catalog.assets["DRAIN"].name = "Трап";
        catalog.assets["DRAIN"].price = 500000;
        catalog.materials["PAINT"].id = "PAINT";
        catalog.materials["PAINT"].name = "Краска";
        catalog.materials["PAINT"].priceAmount = 30000;

        SalonRules& rules = settings.rules;
        rules.adhesiveSku = "GLUE";
        rules.groutSku = "GROUT";
        rules.primerSku = "PRIMER";
        rules.waterproofingSku = "WP";
        rules.slopeMixSku = "MIX";
    }

    ResolvedSurface& face(const Room& room, const std::string& key, const std::vector<std::string>& slots)
    {
        for (const Surface& s : surfacesOf(room))
            if (s.key == key) faces.emplace_back().surface = s;
        ResolvedSurface& f = faces.back();
        f.finish.skuSlots = slots;
        return f;
    }

    void layFaces(const Room& room)
    {
        LayoutResult& wall0 = face(room, "wall:0", {"WALL"}).layout.main;
        addWhole(wall0, 10, 600, 300, 0);
        for (int i = 0; i < 4; ++i) wall0.pieces.push_back(piece(600, 300, {i * 602.0, 2100}, 600, 140));
        wall0.pieces.push_back(piece(600, 300, {700, 1100}, 600, 30, true));
        wall0.narrow = 1;

        ResolvedSurface& wall1 = face(room, "wall:1", {"HEAVY"});
        addWhole(wall1.layout.main, 6, 600, 300, 0);
        Inset panel;
        panel.id = "d1";
        panel.name = "Панно";
        panel.polygon = qor::geom::rect(0, 1000, 300, 300);
        Inset decor = panel;
        decor.id = "d2";
        decor.name = "Декор";
        decor.polygon = qor::geom::rect(0, 1500, 200, 200);
        decor.sku = "DECOR-X";
        wall1.finish.insets = {panel, decor};
        wall1.layout.decor = {{.id = "d2", .polygon = qor::geom::rect(0, 1500, 200, 200), .area = 40000}};

        ResolvedSurface& floor = face(room, "floor", {"FLOOR"});
        addWhole(floor.layout.main, 20, 300, 300, 1000);
        for (int i = 0; i < 2; ++i) floor.layout.main.pieces.push_back(piece(300, 300, {i * 302.0, 1300}, 300, 100));
        Region rug;
        rug.id = "rg1";
        rug.name = "Ковёр";
        rug.skuSlots = {"FLOOR"};
        floor.finish.regions = {rug};
        floor.regionParams = {floor.params};
        floor.layout.regions.resize(1);
        floor.layout.regions[0].result.pieces = {piece(300, 300, {1200, 1200}, 300, 150)};

        for (const char* key : {"shower:z1:face:0", "shower:z1:face:1"})
            face(room, key, {"FLOOR"}).layout.main.pieces = {piece(300, 300, {100, 100}, 300, 200)};

        face(room, "ceiling", {"WALL"}).layout.main.error = "не удалось разложить";
    }

    ProjectEstimate run() const
    {
        return computeEstimate(project, catalog, settings, [this](const Room&) -> const auto& { return faces; });
    }
};

const EstimateLine* lineOf(const ProjectEstimate& e, const std::string& kind, const std::string& key)
{
    for (const EstimateLine& line : e.lines)
        if (line.kind == kind && line.key == key) return &line;
    return nullptr;
}

}  // namespace

TEST_F(BathroomEstimate, TileLinesCountPackAndPriceEveryArticleOnce)
{
    const ProjectEstimate e = run();
    struct Expected {
        std::string sku;
        std::int32_t whole, cuts, cutTiles, bought, packs;
        double m2, laidM2;
        std::int64_t sum;
    };
    // FLOOR: the second shower cut reuses the first one's tile, which is then cut from a whole
    // tile; the region cut and one floor cut share a tile. WALL: two 140 mm cuts per tile.
    const std::vector<Expected> table = {
        {"FLOOR", 20, 5, 3, 30, 3, 2.7, 2.025, 405000},
        {"HEAVY", 6, 0, 0, 8, 2, 1.44, 1.08, 400000},
        {"WALL", 10, 5, 3, 16, 2, 2.88, 2.154, 345600},
    };
    ASSERT_GE(e.lines.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Expected& x = table[i];
        const EstimateLine& line = e.lines[i];
        SCOPED_TRACE(x.sku);
        EXPECT_EQ(line.kind, "tile");
        EXPECT_EQ(line.key, x.sku);
        EXPECT_EQ(line.whole, x.whole);
        EXPECT_EQ(line.cuts, x.cuts);
        EXPECT_EQ(line.cutTiles, x.cutTiles);
        EXPECT_EQ(line.savedTiles, x.cuts - x.cutTiles);
        EXPECT_EQ(line.bought, x.bought);
        EXPECT_EQ(line.packs, x.packs);
        EXPECT_NEAR(line.m2, x.m2, 1e-9);
        EXPECT_NEAR(line.laidM2, x.laidM2, 1e-9);
        EXPECT_EQ(line.sum, x.sum);
    }
    EXPECT_EQ(lineOf(e, "tile", "DECOR-X"), nullptr);
}

TEST_F(BathroomEstimate, CutMapNumbersPiecesWithTheirTilesAndRegions)
{
    const ProjectEstimate e = run();
    ASSERT_EQ(e.cuts.size(), 10u);
    for (std::size_t i = 0; i < e.cuts.size(); ++i) EXPECT_EQ(e.cuts[i].number, static_cast<std::int32_t>(i + 1));
    // FLOOR cuts in the order laid: two floor cuts, the region cut, the two shower cuts.
    EXPECT_EQ(e.cuts[0].sku, "FLOOR");
    EXPECT_EQ(e.cuts[0].surfaceKey, "floor");
    EXPECT_EQ(e.cuts[0].region, "");
    EXPECT_EQ(e.cuts[2].region, "область «Ковёр»");
    EXPECT_EQ(e.cuts[2].roomName, "Ванная");
    EXPECT_EQ(e.cuts[3].surfaceKey, "shower:z1:face:0");
    EXPECT_EQ(e.cuts[4].tile, e.cuts[3].tile);
    EXPECT_FALSE(e.cuts[3].fromOffcut);
    EXPECT_TRUE(e.cuts[4].fromOffcut);
    // The region cut (largest packable after the shower tile) opens tile 2; a floor cut follows it.
    EXPECT_EQ(e.cuts[2].tile, 2);
    EXPECT_FALSE(e.cuts[2].fromOffcut);
    EXPECT_EQ(e.cuts[0].tile, 2);
    EXPECT_TRUE(e.cuts[0].fromOffcut);
    EXPECT_EQ(e.cuts[5].sku, "WALL");
    EXPECT_EQ(e.cuts[9].length, 600);
    EXPECT_EQ(e.cuts[9].width, 30);
}

TEST_F(BathroomEstimate, ConsumablesComeOutInKeyOrderWithTheirAmounts)
{
    const ProjectEstimate e = run();
    const std::vector<std::pair<std::string, std::string>> order = {
        {"adhesive", "GLUE"}, {"grout", "GROUT"}, {"primer", "PRIMER"}, {"slope_mix", "MIX"}, {"waterproofing", "WP"}};
    ASSERT_GE(e.lines.size(), 3 + order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(e.lines[3 + i].kind, order[i].first);
        EXPECT_EQ(e.lines[3 + i].key, order[i].second);
    }
    // Adhesive: 600 × 300 tiles take a 3.0 mm layer, 300 × 300 floor tiles 2.4 + 0.3 mm, × 1.4 kg/m²/mm.
    const double wallM2 = 2.154 + 1.08;
    const double floorM2 = 1.905 + 0.12;
    EXPECT_NEAR(e.lines[3].kg, wallM2 * 4.2 + floorM2 * 3.78, 1e-9);
    EXPECT_NEAR(e.lines[3].laidM2, wallM2 + floorM2, 1e-9);
    EXPECT_EQ(e.lines[3].packs, 1);
    EXPECT_EQ(e.lines[3].sum, 60000);
    // Grout litres per m² are (L + W) / (L·W) × depth × joint; cement grout weighs 1.6 kg/l.
    const double litres = 2.154 * 0.08 + 1.08 * 0.12 + floorM2 * (600.0 / 90000 * 16);
    EXPECT_NEAR(e.lines[4].kg, litres * 1.6, 1e-9);
    // Primer covers every tiled face once, the decor piece included.
    EXPECT_NEAR(e.lines[5].kg, (wallM2 + 0.04 + floorM2) * 0.15, 1e-9);
    EXPECT_NEAR(e.lines[5].laidM2, wallM2 + 0.04 + floorM2, 1e-9);
    // Slope mix and the zone's waterproofing come from the shower zone; the room adds its own band.
    const std::vector<ShowerMaterialLine> shower = showerZoneMaterials(project.rooms[0], settings.rules);
    double mixKg = 0;
    double zoneWpM2 = 0;
    for (const ShowerMaterialLine& m : shower) {
        if (m.kind == "slope_mix") mixKg += m.quantity;
        if (m.kind == "waterproofing") zoneWpM2 += m.area;
    }
    EXPECT_NEAR(e.lines[6].kg, mixKg, 1e-9);
    // The room's own band: the floor less the drain's 150 mm grate, and 200 mm up 7 m of walls.
    const double roomWpM2 = 3.0 - 0.15 * 0.15 + 7.0 * 0.2;
    EXPECT_NEAR(e.lines[7].laidM2, zoneWpM2 + roomWpM2, 1e-9);
    EXPECT_NEAR(e.lines[7].kg, (zoneWpM2 + roomWpM2) * 1.5, 1e-9);
}

TEST_F(BathroomEstimate, ObjectsAndFinishesFollowConsumables)
{
    const ProjectEstimate e = run();
    ASSERT_GE(e.lines.size(), 10u);
    EXPECT_EQ(e.lines[8].kind, "object");
    EXPECT_EQ(e.lines[8].key, "DRAIN");
    EXPECT_EQ(e.lines[8].bought, 1);
    EXPECT_EQ(e.lines[8].sum, 500000);
    EXPECT_EQ(e.lines[9].kind, "finish");
    EXPECT_EQ(e.lines[9].key, "PAINT");
    EXPECT_NEAR(e.lines[9].m2, 5.0, 1e-9);
    EXPECT_EQ(e.lines[9].sum, 150000);
    EXPECT_EQ(e.lines.size(), 10u);
}

TEST_F(BathroomEstimate, WarningsInTheOrderFound)
{
    const ProjectEstimate e = run();
    const std::vector<std::string> expected = {
        "Ванная, Стена 1 (2000 мм): узких подрезок 1",
        "Ванная, Стена 2 (1500 мм): для декора «Панно» не выбран артикул",
        "Ванная, Стена 2 (1500 мм) (ГКЛ/ГВЛ): плитка с клеем 32 кг/м² — больше допустимых 30 кг/м². "
        "Нужна обшивка под тяжёлую плитку или формат легче",
        "Ванная, Потолок: не удалось разложить",
        "Артикул DECOR-X не найден в каталоге",
    };
    EXPECT_EQ(e.warnings, expected);
}

TEST_F(BathroomEstimate, FailedFaceIsLeftOutOfTheTally)
{
    const ProjectEstimate e = run();
    ASSERT_EQ(e.rooms.size(), 1u);
    std::vector<std::string> keys;
    for (const FaceTally& f : e.rooms[0].faces) keys.push_back(f.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"wall:0", "wall:1", "floor", "shower:z1:face:0", "shower:z1:face:1"}));
}

TEST_F(BathroomEstimate, TotalsAddUpTheLinesWithVatContained)
{
    const ProjectEstimate e = run();
    std::int64_t sum = 0;
    for (const EstimateLine& line : e.lines) sum += line.sum;
    EXPECT_EQ(e.subtotal, sum);
    EXPECT_EQ(e.total, sum);
    EXPECT_TRUE(e.pricesIncludeVat);
    EXPECT_EQ(e.vat, std::llround(sum * 20.0 / 120.0));
}

TEST_F(BathroomEstimate, FrozenPricesAndWorksOfTheDealWin)
{
    project.deal.prices["sku:WALL"] = {.perM2 = 100000};
    WorkPrices works;
    works.enabled = true;
    works.layWallPerM2 = 50000;
    project.deal.works = works;
    catalog.skus["FLOOR"].price.perM2 = 1;  // the frozen catalogue is a copy: other prices stay current

    const ProjectEstimate e = run();
    ASSERT_NE(lineOf(e, "tile", "WALL"), nullptr);
    EXPECT_EQ(lineOf(e, "tile", "WALL")->sum, 288000);
    EXPECT_EQ(lineOf(e, "tile", "FLOOR")->sum, 3);
    EXPECT_EQ(catalog.skus.at("WALL").price.perM2, 120000);
    // Walls: 2.154 + 1.08 m² of tiles and the 0.04 m² decor, priced as 3.27 m².
    const EstimateLine* lay = lineOf(e, "work", "work:lay_wall");
    ASSERT_NE(lay, nullptr);
    EXPECT_EQ(lay->sum, 163500);
    EXPECT_EQ(lineOf(run(), "work", "work:lay_floor"), nullptr);
}

TEST_F(BathroomEstimate, SameInputsGiveTheSameEstimate)
{
    EXPECT_EQ(run(), run());
}

TEST(EstimateWithoutRooms, HoldsOnlyTheDealsOwnLines)
{
    Project project;
    CustomLine delivery;
    delivery.id = "x";
    delivery.name = "Доставка";
    delivery.qty = 1;
    delivery.price = 150000;
    project.deal.custom = {delivery};
    const ProjectEstimate e = computeEstimate(project, Catalog{}, EstimateSettings{});
    ASSERT_EQ(e.lines.size(), 1u);
    EXPECT_EQ(e.lines[0].key, "custom:x");
    EXPECT_TRUE(e.cuts.empty());
    EXPECT_TRUE(e.warnings.empty());
    EXPECT_TRUE(e.rooms.empty());
    EXPECT_EQ(e.total, 150000);
}

// The rooms laid by the estimate itself: the caller's surfaces of the same rooms give the same
// estimate, every laid piece is counted once, and a stored variant that is not current adds nothing.
TEST(EstimateLaidHere, MatchesTheCallersSurfacesAndCountsEveryPiece)
{
    Catalog catalog;
    Sku wall = tileArticle("WALL", 600, 300, 8);
    wall.price.perPiece = 9000;
    Sku floor = tileArticle("FLOOR", 300, 300, 10);
    catalog.skus = {{"WALL", wall}, {"FLOOR", floor}, {"OTHER", tileArticle("OTHER", 200, 200, 25)}};

    Project project;
    Room room = rectRoom("Ванная", 2000, 1500, 2500);
    room.id = "bath";
    for (const char* key : {"wall:0", "wall:1", "floor"}) {
        SurfaceFinish& f = room.finishes[key];
        f.skuSlots = {std::string(key) == "floor" ? "FLOOR" : "WALL"};
        f.autoStart = false;
    }
    project.rooms = {room};
    Variant other{.name = "Б", .finishes = {{"bath", room.finishes}}};
    other.finishes["bath"]["floor"].skuSlots = {"OTHER"};
    project.variants = {{.name = "А", .finishes = {{"bath", room.finishes}}}, other};

    const EstimateSettings settings;
    const ProjectEstimate own = computeEstimate(project, catalog, settings);
    std::map<std::string, std::vector<ResolvedSurface>> laid;
    for (const Room& r : project.rooms) laid[r.id] = resolvedSurfacesOf(r, catalog);
    const ProjectEstimate given = computeEstimate(
        project, catalog, settings, [&](const Room& r) -> const std::vector<ResolvedSurface>& { return laid[r.id]; });
    EXPECT_EQ(own, given);
    EXPECT_EQ(own, computeEstimate(project, catalog, settings));

    std::map<std::string, std::int32_t> pieces;
    for (const ResolvedSurface& s : laid["bath"])
        for (const LaidTile& t : s.layout.main.pieces) ++pieces[s.finish.skuSlots.at(static_cast<std::size_t>(t.slot))];
    ASSERT_EQ(pieces.size(), 2u);
    for (const auto& [sku, n] : pieces) {
        const EstimateLine* line = lineOf(own, "tile", sku);
        ASSERT_NE(line, nullptr) << sku;
        EXPECT_EQ(line->whole + line->cuts, n) << sku;
    }
    EXPECT_EQ(lineOf(own, "tile", "OTHER"), nullptr);
}
