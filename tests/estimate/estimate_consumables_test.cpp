/*
 * Checks how an estimate gathers the materials that go with tiles: adhesive, grout, cleaner and
 * waterproofing. adhesiveAndGrout collects amounts face by face, addGroutAndCleaner turns the
 * gathered grout volumes into kilograms, and addPackedMaterials makes lines and warnings of the
 * totals, so the calls follow that order. Consumable totals are keyed "kind|article". Areas go in
 * as mm² and come out as m²: 10e6 becomes 10.0.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "estimate/estimate_consumables.h"
#include "estimate/estimator.h"
#include "model/catalog.h"
#include "model/project.h"

using namespace qor::model;

namespace {

// Pack weight and price stay unset; a test that expects packs or a sum has to fill them in. The
// name is built from the id because the expected warnings quote it.
Sku article(const std::string& id, const std::string& kind)
{
    Sku sku;
    sku.id = id;
    sku.name = "Товар " + id;
    sku.kind = kind;
    return sku;
}

// Colour, material and consumption rates stay empty, so amounts come from the size formulas and
// the salon rules unless a test sets them.
Sku plainTile(const std::string& id, double length, double width, double thickness)
{
    Sku sku = article(id, "tile");
    sku.size = {length, width};
    sku.thickness = thickness;
    return sku;
}

// One estimate over a catalogue and rules set up by each test, with one wall face to lay on.
class EstimateConsumables : public ::testing::Test {
protected:
    EstimateConsumables()
    {
        surface.surface.key = "wall:0";
        surface.surface.kind = SurfaceKind::Wall;
        // The face points at the fixture's `surface`, so a test can change the finish between two
        // calls and the next call sees it.
        face.surface = &surface;
        face.label = "Ванная, Стена 1";
    }

    void add(const Sku& sku) { catalog.skus[sku.id] = sku; }
    SalonRules& rules() { return settings.rules; }
    // The estimator sees rules changed after it was made: a test below sets waste shares later and
    // expects them back.
    Estimator estimator() { return Estimator(project, catalog, settings, {}); }

    Project project;
    Catalog catalog;
    EstimateSettings settings;
    ResolvedSurface surface;
    FaceSums face;
};

const EstimateLine* lineOf(const Estimator& e, const std::string& kind)
{
    for (const EstimateLine& line : e.estimate.lines)
        if (line.kind == kind) return &line;
    return nullptr;
}

}  // namespace

TEST_F(EstimateConsumables, GroutOfAPlainTileByJointVolumeAndDensity)
{
    // Half of each tile's edge counts, since two tiles share a joint: (300 + 300) / (300 × 300) ×
    // 8 mm deep × 2 mm wide = 0.1067 litres per m².
    EXPECT_NEAR(groutVolumePerM2(300, 300, 8, 2), 600.0 / 90000.0 * 16.0, 1e-12);
    // A side of zero or less gives no volume instead of a division by zero or a negative amount.
    EXPECT_EQ(groutVolumePerM2(0, 300, 8, 2), 0.0);
    EXPECT_EQ(groutVolumePerM2(300, -1, 8, 2), 0.0);

    add(article("G-cement", "grout"));
    Sku epoxy = article("G-epoxy", "grout");
    epoxy.material = "epoxy";
    add(epoxy);
    rules().epoxyGroutCleanerSku = "CL";
    surface.finish.groutSku = "G-cement";
    Estimator e = estimator();
    e.adhesiveAndGrout(face, plainTile("T", 300, 300, 8), 10e6, 2.0);
    surface.finish.groutSku = "G-epoxy";
    e.adhesiveAndGrout(face, plainTile("T", 300, 300, 8), 10e6, 2.0);
    e.addGroutAndCleaner();
    // 10 m² × 0.1067 l × 1.6 kg/l is about 1.71 kg of cement grout; epoxy at 1.55 kg/l comes to
    // about 1.65 kg.
    EXPECT_NEAR(e.consumableKg.at("grout|G-cement"), 10 * 1.6 * 0.1066667, 1e-5);
    EXPECT_NEAR(e.consumableKg.at("grout|G-epoxy"), 10 * 1.55 * 0.1066667, 1e-5);
    EXPECT_DOUBLE_EQ(e.consumableM2.at("grout|G-epoxy"), 10.0);
    // Cleaner follows the epoxy area alone: 10 m² give 1 kg, and the 10 m² with cement grout add
    // nothing.
    EXPECT_DOUBLE_EQ(e.consumableKg.at("cleaner|CL"), 1.0);
    EXPECT_DOUBLE_EQ(e.consumableM2.at("cleaner|CL"), 10.0);
}

TEST_F(EstimateConsumables, TileGroutRateIsKeptInKilogramsPerSquareMetreOfCementGrout)
{
    Sku cement = article("G-cement", "grout");
    Sku epoxy = article("G-epoxy", "grout");
    // The material is not set here: the word in the name is enough for the epoxy density.
    epoxy.name = "Затирка эпоксидная";
    Sku dense = article("G-dense", "grout");
    dense.density = 2.0;
    for (const Sku& s : {cement, epoxy, dense}) add(s);
    Sku tile = plainTile("T", 300, 300, 8);
    // The tile's own rate replaces the size formula. It is turned into volume by the cement
    // density and back by the density of the grout used: 0.5 / 1.6 = 0.3125 l, which is 0.484 kg
    // of epoxy or 0.625 kg at density 2.0.
    tile.groutKgPerM2 = 0.5;
    Estimator e = estimator();
    for (const char* grout : {"G-cement", "G-epoxy", "G-dense"}) {
        surface.finish.groutSku = grout;
        e.adhesiveAndGrout(face, tile, 1e6, 2.0);
    }
    e.addGroutAndCleaner();
    EXPECT_NEAR(e.consumableKg.at("grout|G-cement"), 0.5, 1e-12);
    EXPECT_NEAR(e.consumableKg.at("grout|G-epoxy"), 0.5 / 1.6 * 1.55, 1e-12);
    EXPECT_NEAR(e.consumableKg.at("grout|G-dense"), 0.5 / 1.6 * 2.0, 1e-12);
}

TEST_F(EstimateConsumables, GroutChoiceIsRememberedPerFinishGroutAndTile)
{
    rules().groutSku = "RULES-G";
    Sku white = article("G-white", "grout");
    white.color = "#FFFFFF";
    add(white);
    Sku tile = plainTile("T", 300, 300, 8);
    tile.color = "#FAFAFA";
    Estimator e = estimator();
    e.adhesiveAndGrout(face, tile, 1e6, 2.0);
    e.adhesiveAndGrout(face, plainTile("U", 300, 300, 8), 1e6, 2.0);  // no colour: the rules' grout
    // The key pairs the finish's grout, empty here, with the tile. The near-white tile gets the
    // white grout; an empty choice stands for the grout of the rules, whose area is still counted
    // under its own article.
    EXPECT_EQ(e.groutChoice.at({"", "T"}), "G-white");
    EXPECT_EQ(e.groutChoice.at({"", "U"}), "");
    EXPECT_DOUBLE_EQ(e.groutArea.at("G-white"), 1.0);
    EXPECT_DOUBLE_EQ(e.groutArea.at("RULES-G"), 1.0);
}

TEST_F(EstimateConsumables, MosaicSheetsGroutByChipsAndLooseMosaicIsWarnedOnce)
{
    Sku sheet = plainTile("M-sheet", 300, 300, 4);
    sheet.chip.size = {20, 20};
    // Joints run between the chips, so the chip size counts: 40 / 400 × 8 = 0.8, where the 300 mm
    // sheet would give about 0.053.
    EXPECT_NEAR(sheet.mosaicGroutVolume(4, 2), groutVolumePerM2(20, 20, 4, 2), 1e-12);
    sheet.sheet.chips = {{{0, 0}, {20, 0}, {20, 20}, {0, 20}}};
    sheet.sheet.a = {22, 0};
    sheet.sheet.b = {0, 22};
    // Half of each chip edge per joint: 40 mm of joint per 484 mm² cell.
    EXPECT_NEAR(sheet.mosaicGroutVolume(4, 2), 40.0 / 484.0 * 8.0, 1e-12);
    // A zero step leaves the repeat cell without area, so the calculation falls back to the chip
    // size, 0.8 again, instead of dividing by zero.
    sheet.sheet.a = {0, 0};
    EXPECT_NEAR(sheet.mosaicGroutVolume(4, 2), 40.0 / 400.0 * 8.0, 1e-12);

    Sku loose = plainTile("M-loose", 20, 20, 4);
    loose.material = "mosaic";
    Estimator e = estimator();
    e.adhesiveAndGrout(face, sheet, 1e6, 2.0);
    EXPECT_NEAR(e.groutVolume.at(""), 40.0 / 400.0 * 8.0, 1e-12);
    EXPECT_TRUE(e.estimate.warnings.empty());
    e.adhesiveAndGrout(face, loose, 1e6, 2.0);
    // The same tile laid twice must not repeat its warning.
    e.adhesiveAndGrout(face, loose, 1e6, 2.0);
    ASSERT_EQ(e.estimate.warnings.size(), 1u);
    EXPECT_EQ(e.estimate.warnings[0], "Затирка для мозаики «Товар M-loose»: расход по размеру листа занижен — "
                                      "укажите кг/м² в карточке товара");
}

TEST_F(EstimateConsumables, AdhesiveFromTheTileOrTheLayerAndTheLoadOfTheFace)
{
    rules().adhesiveSku = "A-rules";
    // Tiles up to the 450 mm step get a 3 mm layer; the 1200 mm tile below lies beyond the table.
    rules().adhesiveBySize = {{450, 3.0}};
    face.substrate = BaseMaterial::Brick;
    Sku own = plainTile("T-own", 300, 300, 10);
    own.adhesiveKgPerM2 = 6.0;
    own.adhesiveSku = "A-own";
    Estimator e = estimator();
    // The tile's own article and rate bypass the table and the brick allowance: 2 m² × 6 = 12 kg.
    // The load is 10 mm of tile at 2.3 kg/m² per mm plus the adhesive, 29 in all.
    e.adhesiveAndGrout(face, own, 2e6, 2.0);
    EXPECT_DOUBLE_EQ(e.consumableKg.at("adhesive|A-own"), 12.0);
    EXPECT_DOUBLE_EQ(face.maxLoad, 23.0 + 6.0);

    // (3.0 table + 1.0 brick) mm × 1.4 kg/m²/mm
    e.adhesiveAndGrout(face, plainTile("T-300", 300, 300, 20), 1e6, 2.0);
    EXPECT_NEAR(e.consumableKg.at("adhesive|A-rules"), 5.6, 1e-12);
    // maxLoad keeps the heaviest tile of the face: 51.6 takes the place of 29.
    EXPECT_NEAR(face.maxLoad, 46.0 + 5.6, 1e-12);

    e.adhesiveAndGrout(face, plainTile("T-big", 1200.4, 600, 8), 1e6, 2.0);
    e.adhesiveAndGrout(face, plainTile("T-big", 1200.4, 600, 8), 1e6, 2.0);
    // Without a layer the kilograms stay at 5.6, while the area still grows from 1 to 3 m². The
    // two calls give one warning, with 1200.4 shown as 1200.
    EXPECT_NEAR(e.consumableKg.at("adhesive|A-rules"), 5.6, 1e-12);
    EXPECT_DOUBLE_EQ(e.consumableM2.at("adhesive|A-rules"), 3.0);
    ASSERT_EQ(e.estimate.warnings.size(), 1u);
    EXPECT_EQ(e.estimate.warnings[0], "Клей для «Товар T-big»: в правилах салона нет слоя для плитки 1200 мм — "
                                      "добавьте шаг или слой в карточку товара");
}

TEST_F(EstimateConsumables, WaterproofingOfWetRoomsOnly)
{
    Room wc = rectRoom("Туалет", 2000, 1500, 1000);
    wc.type = RoomKind::Wc;
    Room kitchen = rectRoom("Кухня", 3000, 3000, 2700);
    kitchen.type = RoomKind::Kitchen;
    project.rooms = {wc, kitchen};
    rules().waterproofingSku = "W";
    Estimator e = estimator();
    e.addWaterproofing();
    // 3 m² of floor and a 200 mm band along 7 m of walls.
    EXPECT_NEAR(e.consumableM2.at("waterproofing|W"), 4.4, 1e-6);
    EXPECT_NEAR(e.consumableKg.at("waterproofing|W"), 4.4 * 1.5, 1e-6);
    EXPECT_EQ(e.consumableKg.size(), 1u);

    rules().waterproofingWetRooms = false;
    // The first estimator already holds the toilet's amounts, so the switched-off rule needs a
    // fresh one.
    Estimator dry = estimator();
    dry.addWaterproofing();
    EXPECT_TRUE(dry.consumableKg.empty());
}

TEST_F(EstimateConsumables, PackedLinesInKeyOrderWithReserveAndWholePacks)
{
    Sku adhesive = article("A", "adhesive");
    adhesive.pack.kg = 25;
    adhesive.price.perPack = 45000;
    Sku grout = article("G", "grout");
    grout.pack.kg = 2;
    grout.price.perPack = 90000;
    Sku primer = article("P", "primer");
    for (const Sku& s : {adhesive, grout, primer}) add(s);
    rules().groutWaste = 0.1;
    rules().adhesiveWaste = 0.5;
    // The deal's own reserve of 0 beats the 0.5 of the rules: 30 + 20 = 50 kg fill two packs of
    // 25, where 75 kg would take three.
    project.deal.edits["A"].reserve = 0.0;
    Estimator e = estimator();
    e.addConsumable("primer", "P", 3.0, 20.0);
    e.addConsumable("grout", "", 3.0, 20.0);
    e.addConsumable("adhesive", "A", 30.0, 10.0);
    e.addConsumable("adhesive", "A", 20.0, 10.0);
    e.addPackedMaterials();

    // Lines follow the order of the keys, not of the calls, so the primer added first comes last.
    ASSERT_EQ(e.estimate.lines.size(), 3u);
    const EstimateLine& a = e.estimate.lines[0];
    EXPECT_EQ(a.key, "A");
    EXPECT_EQ(a.name, "Товар A");
    EXPECT_TRUE(a.reserveManual);
    EXPECT_DOUBLE_EQ(a.kg, 50.0);
    EXPECT_EQ(a.packs, 2);
    EXPECT_EQ(a.bought, 2);
    EXPECT_EQ(a.sum, 90000);
    EXPECT_DOUBLE_EQ(a.laidM2, 20.0);

    const EstimateLine& g = e.estimate.lines[1];
    EXPECT_EQ(g.key, "G");  // the empty article takes the catalogue's first grout
    EXPECT_DOUBLE_EQ(g.reserve, 0.1);
    EXPECT_FALSE(g.reserveManual);
    // 3 kg with the 0.1 reserve make 3.3 kg, rounded up to two packs of 2 kg.
    EXPECT_EQ(g.packs, 2);
    EXPECT_EQ(g.sum, 180000);

    EXPECT_EQ(e.estimate.lines[2].kind, "primer");
    // Without a pack weight nothing can be counted or priced, yet the line stays and a warning
    // explains it.
    EXPECT_EQ(e.estimate.lines[2].packs, 0);
    EXPECT_EQ(e.estimate.lines[2].sum, 0);
    EXPECT_EQ(e.estimate.warnings, (std::vector<std::string>{"Товар P: не указан вес упаковки (packKg)"}));
}

TEST_F(EstimateConsumables, MissingArticlesAreWarnedWithoutALine)
{
    Sku epoxy = article("G-epoxy", "grout");
    epoxy.material = "epoxy";
    Estimator e = estimator();
    EXPECT_DOUBLE_EQ(e.wasteOf("grout", &epoxy), 0.0);
    rules().epoxyGroutWaste = 0.2;
    rules().slopeMixWaste = 0.3;
    // The epoxy share applies only when the article passed in is epoxy; with null, grout falls
    // back to the ordinary grout share, still 0 here.
    EXPECT_DOUBLE_EQ(e.wasteOf("grout", &epoxy), 0.2);
    EXPECT_DOUBLE_EQ(e.wasteOf("grout", nullptr), 0.0);
    EXPECT_DOUBLE_EQ(e.wasteOf("slope_mix", nullptr), 0.3);
    EXPECT_DOUBLE_EQ(e.wasteOf("cleaner", nullptr), 0.0);

    // The catalogue is empty, so the empty article has no first grout to take. "DEMO-W" is
    // reported as not chosen, like the empty one, while "X-42" is named as missing. Amounts show
    // one decimal with a comma: 12.25 becomes 12,3.
    e.addConsumable("grout", "", 1.7066, 10.0);
    e.addConsumable("waterproofing", "DEMO-W", 6.6, 4.4);
    e.addConsumable("adhesive", "X-42", 12.25, 4.0);
    e.addPackedMaterials();
    EXPECT_TRUE(e.estimate.lines.empty());
    EXPECT_EQ(e.estimate.warnings,
              (std::vector<std::string>{
                  "Клей для плитки: артикул X-42 не найден в каталоге — нужно ≈ 12,3 кг; добавьте его в смету "
                  "кнопкой «Добавить строку»",
                  "Затирка: материал не выбран — нужно ≈ 1,7 кг; добавьте его в смету кнопкой «Добавить строку»",
                  "Гидроизоляция: материал не выбран — нужно ≈ 6,6 кг; добавьте его в смету кнопкой «Добавить строку»"}));
    EXPECT_EQ(lineOf(e, "grout"), nullptr);
}
