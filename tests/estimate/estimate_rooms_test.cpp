// The rooms of an estimate as parts: rooms added as parts sum to what counting them one by one into
// the sums gives, and an estimate that takes the parts of unchanged rooms from earlier estimates
// equals one computed afresh, field by field, over many random one-room edits, and over edits of
// the deal and of the list of rooms that keep every room's part.
#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "estimate/estimate.h"
#include "estimate/estimate_rooms.h"
#include "estimate/estimator.h"
#include "estimate/price_snapshot.h"
#include "fixtures/estimate_rooms.h"
#include "fixtures/reference_bathroom.h"
#include "fixtures/room_edits.h"
#include "geom/polygon.h"
#include "model/project.h"
#include "layout/search_cache.h"
#include "surface/face_materials.h"
#include "surface/laid_rooms.h"

namespace {

using namespace qor::model;

/// Both fixtures' articles and a slab too large for the salon's adhesive rows.
Catalog mixedCatalog()
{
    Catalog catalog = fixtures::bathroom::bathCatalog();
    for (const auto& [id, sku] : fixtures::estimate_rooms::benchCatalog().skus) catalog.skus[id] = sku;
    Sku slab = fixtures::estimate_rooms::tile("SLAB", 1200, 600);
    catalog.skus[slab.id] = slab;
    return catalog;
}

EstimateSettings mixedSettings()
{
    EstimateSettings settings;
    settings.rules.adhesiveBySize = {{450, 3.0}};
    return settings;
}

/// The bathroom (shower zone, niches, regions, mosaic), three L-shaped rooms of which two have slab
/// floors (their adhesive warning is given once), a copy of the bathroom under another id (its
/// shower cuts share positions with the first) and one under the same id (both add to one tally).
Project mixedProject(const Catalog& catalog)
{
    Project project;
    const Room bath = fixtures::bathroom::bathRoom(catalog);
    project.rooms.push_back(bath);
    for (int i = 0; i < 3; ++i) project.rooms.push_back(fixtures::estimate_rooms::benchRoom(i));
    project.rooms[2].finishes[floorKey()].skuSlots = {"SLAB"};
    project.rooms[3].finishes[floorKey()].skuSlots = {"SLAB"};
    Room twin = bath;
    twin.id = "twin";
    twin.name = "Вторая ванная";
    project.rooms.push_back(twin);
    project.rooms.push_back(bath);
    return project;
}

void expectSameEstimate(const ProjectEstimate& kept, const ProjectEstimate& fresh, int step)
{
    EXPECT_TRUE(kept.lines == fresh.lines) << "lines, step " << step;
    EXPECT_TRUE(kept.cuts == fresh.cuts) << "cuts, step " << step;
    EXPECT_TRUE(kept.rooms == fresh.rooms) << "tallies, step " << step;
    EXPECT_EQ(kept.warnings, fresh.warnings) << "step " << step;
    EXPECT_TRUE(kept.excluded == fresh.excluded) << "excluded lines, step " << step;
    EXPECT_EQ(kept.total, fresh.total) << "step " << step;
    EXPECT_TRUE(kept == fresh) << "step " << step;
}

std::vector<std::string> cutTexts(const Estimator& e)
{
    std::vector<std::string> out;
    for (const auto& [sku, sums] : e.tiles)
        for (const CutSource& c : sums.pieces) {
            const CutPlace& place = e.cutPlaces[static_cast<std::size_t>(c.place)];
            out.push_back(sku + " " + place.roomId + " " + place.surfaceKey + " " +
                          e.regionNames[static_cast<std::size_t>(c.region)] + " " + std::to_string(c.length));
        }
    return out;
}

void expectNearSums(const std::map<std::string, double>& a, const std::map<std::string, double>& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [key, value] : a) EXPECT_NEAR(value, b.at(key), 1e-9 * (1.0 + std::abs(value))) << key;
}

TEST(EstimateRooms, RoomsAddedAsPartsSumAsRoomsCountedIntoTheSums)
{
    const Catalog catalog = mixedCatalog();
    const EstimateSettings settings = mixedSettings();
    const Project project = mixedProject(catalog);
    Estimator counted(project, catalog, settings, {});
    Estimator added(project, catalog, settings, {});
    for (const Room& room : project.rooms) {
        counted.estimateRoom(room);
        added.addRoom(room);
    }

    EXPECT_EQ(added.estimate.warnings, counted.estimate.warnings);
    int slabWarnings = 0;
    for (const std::string& w : added.estimate.warnings) slabWarnings += w.find("«SLAB»") != std::string::npos;
    EXPECT_EQ(slabWarnings, 1);
    EXPECT_EQ(cutTexts(added), cutTexts(counted));
    ASSERT_EQ(added.tiles.size(), counted.tiles.size());
    for (const auto& [sku, sums] : counted.tiles) {
        const TileSums& other = added.tiles.at(sku);
        EXPECT_EQ(other.whole, sums.whole) << sku;
        EXPECT_EQ(other.ownTileCuts, sums.ownTileCuts) << sku;
        EXPECT_TRUE(other.packable == sums.packable) << sku;
        EXPECT_EQ(other.ownTileIndices, sums.ownTileIndices) << sku;
        EXPECT_EQ(other.sameAs, sums.sameAs) << sku;
        EXPECT_EQ(other.showerCuts, sums.showerCuts) << sku;
        EXPECT_NEAR(other.area, sums.area, 1e-6) << sku;
    }
    EXPECT_FALSE(counted.tiles.at(fixtures::bathroom::kMosaic).sameAs.empty());
    expectNearSums(added.consumableKg, counted.consumableKg);
    expectNearSums(added.consumableM2, counted.consumableM2);
    expectNearSums(added.groutVolume, counted.groutVolume);
    EXPECT_EQ(added.consumableKind, counted.consumableKind);
    EXPECT_EQ(added.groutChoice, counted.groutChoice);
    ASSERT_EQ(added.estimate.rooms.size(), counted.estimate.rooms.size());
    for (std::size_t i = 0; i < counted.estimate.rooms.size(); ++i) {
        const RoomTally& a = added.estimate.rooms[i];
        const RoomTally& c = counted.estimate.rooms[i];
        EXPECT_EQ(a.roomId, c.roomId);
        EXPECT_EQ(a.faces.size(), c.faces.size());
        EXPECT_EQ(a.cuts, c.cuts);
        EXPECT_NEAR(a.laidM2, c.laidM2, 1e-9);
        EXPECT_NEAR(a.miterM, c.miterM, 1e-9);
    }
}

TEST(EstimateRooms, KeptPartsGiveTheEstimateComputedAfresh)
{
    const Catalog catalog = mixedCatalog();
    const EstimateSettings settings = mixedSettings();
    Project project = mixedProject(catalog);
    LaidRooms laid(catalog);
    const SurfacesProvider faces = [&laid](const Room& room) -> const auto& { return laid.facesOf(room); };
    EstimateRooms rooms;
    std::mt19937 random(11);
    for (int step = 0; step < 40; ++step) {
        // Each version is estimated twice with the kept parts, as a preview does for its two sides.
        Project after = project;
        fixtures::randomRoomEdit(after.rooms[random() % after.rooms.size()], random, catalog);
        if (step == 25) capturePriceSnapshot(after.deal, after, catalog, settings, "01.02.2027");
        expectSameEstimate(computeEstimate(project, catalog, settings, faces, &rooms),
                           computeEstimate(project, catalog, settings), step);
        expectSameEstimate(computeEstimate(after, catalog, settings, faces, &rooms),
                           computeEstimate(after, catalog, settings), step);
        project = std::move(after);
    }
}

TEST(EstimateRooms, KeptPartsWithoutTheCutMapGiveTheLinesComputedAfresh)
{
    // Without the cut map the pieces are only counted; shower pairs, own-tile cuts and packing
    // still number them across the rooms as the full estimate does.
    const Catalog catalog = mixedCatalog();
    const EstimateSettings full = mixedSettings();
    EstimateSettings lines = full;
    lines.cutMap = false;
    Project project = mixedProject(catalog);
    LaidRooms laid(catalog);
    const SurfacesProvider faces = [&laid](const Room& room) -> const auto& { return laid.facesOf(room); };
    EstimateRooms rooms;
    std::mt19937 random(23);
    for (int step = 0; step < 30; ++step) {
        fixtures::randomRoomEdit(project.rooms[random() % project.rooms.size()], random, catalog);
        ProjectEstimate fresh = computeEstimate(project, catalog, full);
        ASSERT_FALSE(fresh.cuts.empty());
        fresh.cuts.clear();
        expectSameEstimate(computeEstimate(project, catalog, lines, faces, &rooms), fresh, step);
    }
}

TEST(EstimateRooms, KeptPartsGiveTheFinishLinesComputedAfresh)
{
    // Painted walls of two colours and a thin panel, whose largest face alone is counted, in rooms
    // of which one is edited at a time.
    Catalog catalog = mixedCatalog();
    for (const auto& [id, unit, price] : {std::tuple{"paint", "m2", 100}, {"panel", "piece", 70000}}) {
        LibraryMaterial& m = catalog.materials[id];
        m.id = id;
        m.name = id;
        m.color = "#FFFFFF";
        m.tintable = true;
        m.priceUnit = unit;
        m.priceAmount = price;
    }
    const EstimateSettings settings = mixedSettings();
    Project project = mixedProject(catalog);
    for (std::size_t i = 1; i < 4; ++i) {
        SurfaceFinish& paint = project.rooms[i].finishes["wall:" + std::to_string(i)];
        paint.base = FinishBase::Paint;
        paint.material = "paint";
        paint.materialColor = i == 2 ? "#123456" : "";
    }
    Solid panel;
    panel.id = "panel";
    panel.footprint = qor::geom::rect(900, 900, 1000, 30);
    panel.height = 1200;
    panel.finishMaterial = "panel";
    project.rooms[1].solids.push_back(panel);
    LaidRooms laid(catalog);
    const SurfacesProvider faces = [&laid](const Room& room) -> const auto& { return laid.facesOf(room); };
    EstimateRooms rooms;
    std::mt19937 random(31);
    for (int step = 0; step < 20; ++step) {
        const ProjectEstimate fresh = computeEstimate(project, catalog, settings);
        ASSERT_EQ(finishLines(fresh).size(), 3u);
        expectSameEstimate(computeEstimate(project, catalog, settings, faces, &rooms), fresh, step);
        fixtures::randomRoomEdit(project.rooms[1 + random() % 3], random, catalog);
    }
}

}  // namespace

namespace {

TEST(EstimateRooms, WithoutTheCutMapOnlyTheCutsAreLeftOut)
{
    using namespace qor::model;
    const Catalog catalog = mixedCatalog();
    EstimateSettings settings = mixedSettings();
    const Project project = mixedProject(catalog);
    ProjectEstimate full = computeEstimate(project, catalog, settings);
    settings.cutMap = false;
    const ProjectEstimate lines = computeEstimate(project, catalog, settings);
    EXPECT_FALSE(full.cuts.empty());
    EXPECT_TRUE(lines.cuts.empty());
    full.cuts.clear();
    EXPECT_TRUE(full == lines);
}

TEST(EstimateRooms, PartsAreCountedAgainWhenWhatTheyWereCountedWithChanges)
{
    using namespace qor::model;
    const Catalog catalog = mixedCatalog();
    const EstimateSettings settings = mixedSettings();
    const Room room = fixtures::estimate_rooms::benchRoom(0);
    const Room other = fixtures::estimate_rooms::benchRoom(1);
    const Catalog copy = catalog;
    Catalog repriced = catalog;
    repriced.skus.at("WALL-A").price.perM2 += 100;
    EstimateSettings noPacking = settings;
    noPacking.packCuts = false;
    Deal frozen;
    frozen.prices["sku:WALL-A"] = {1, 0, 0};

    EstimateRooms rooms;
    int counts = 0;
    const auto count = [&counts] {
        ++counts;
        return RoomPart{};
    };
    // Each step starts an estimate with its inputs, asks for the room and says whether it was counted.
    struct Step {
        const char* what;
        const Catalog* catalog;
        const EstimateSettings* settings;
        Deal deal;
        bool counted;
    };
    const std::vector<Step> steps = {
        {"first estimate", &catalog, &settings, {}, true},
        {"same inputs", &catalog, &settings, {}, false},
        {"equal catalogue elsewhere", &copy, &settings, {}, false},
        {"another price", &repriced, &settings, {}, true},
        {"other settings", &repriced, &noPacking, {}, true},
        {"frozen prices", &repriced, &noPacking, frozen, true},
        {"unchanged again", &repriced, &noPacking, frozen, false},
    };
    for (const Step& step : steps) {
        const int before = counts;
        rooms.useFor(*step.catalog, *step.settings, step.deal);
        rooms.partOf(room, count);
        EXPECT_EQ(counts > before, step.counted) << step.what;
    }

    // New layout inputs (a search result, a pattern) may lay the room otherwise.
    qor::layout::noteLayoutInputsChanged();
    int before = counts;
    rooms.useFor(repriced, noPacking, frozen);
    rooms.partOf(room, count);
    EXPECT_GT(counts, before);

    // A room no estimate of the last three used is dropped; one used in between is kept.
    for (int i = 0; i < 3; ++i) {
        rooms.useFor(repriced, noPacking, frozen);
        rooms.partOf(other, count);
    }
    before = counts;
    rooms.useFor(repriced, noPacking, frozen);
    rooms.partOf(other, count);
    EXPECT_EQ(counts, before);
    rooms.partOf(room, count);
    EXPECT_GT(counts, before);
}

}  // namespace

namespace {

using namespace qor::model;

TEST(EstimateRooms, KeptRoomPassGivesTheEstimateComputedAfreshAfterEveryKindOfEdit)
{
    // Edits of the deal keep every room as it was, so the estimate is built on the room pass of the
    // estimate before; edits of the list of rooms keep the rooms' parts but not the pass. Each
    // version is estimated twice (the second time its rooms are the very records of the pass) and
    // the version before it once more, as an undo does.
    Catalog catalog = mixedCatalog();
    for (const char* kind : {"adhesive", "grout"}) {
        Sku& article = catalog.skus[kind];
        article.id = article.name = kind;
        article.kind = kind;
        article.pack.kg = 20;
        article.price.perPack = 70000;
    }
    struct Edit {
        const char* what;
        std::function<void(Project&)> apply;
    };
    const std::vector<Edit> edits = {
        {"quantity of a tile line", [](Project& p) { p.deal.edits["WALL-A"].qty = 40.0; }},
        {"reserve of a tile line, so its sum and shares change",
         [](Project& p) { p.deal.edits["FLOOR"].reserve = 0.25; }},
        {"price of a tile line", [](Project& p) { p.deal.edits["CEIL"].price = 99900; }},
        {"reserve of a consumable", [](Project& p) { p.deal.edits["adhesive"].reserve = 0.3; }},
        {"a tile line left out", [](Project& p) { p.deal.edits["WALL-B"].excluded = true; }},
        {"the objects group hidden", [](Project& p) { p.deal.edits["group:objects"].excluded = true; }},
        {"an own line on the tiled area",
         [](Project& p) { p.deal.custom.push_back({"c1", "Затирка", "м²", "tiled", 1.0, 5000}); }},
        {"a line discount", [](Project& p) { p.deal.lines["WALL-A"] = {10.0, 0}; }},
        {"the project discount", [](Project& p) { p.deal.total = {0.0, 100000}; }},
        {"the works group hidden", [](Project& p) { p.deal.edits["group:works"].excluded = true; }},
        {"a room edited", [](Project& p) { p.rooms[1].finishes[floorKey()].params.joint = 4.0; }},
        {"the deal edits undone", [](Project& p) { p.deal = Deal{}; }},
        {"two rooms swapped", [](Project& p) { std::swap(p.rooms[1], p.rooms[2]); }},
        {"a room removed", [](Project& p) { p.rooms.erase(p.rooms.begin() + 3); }},
        {"a room added", [](Project& p) { p.rooms.push_back(fixtures::estimate_rooms::benchRoom(7)); }},
        {"a room of a tallied id added", [](Project& p) { p.rooms.push_back(p.rooms[1]); }},
        {"a tile reserve again", [](Project& p) { p.deal.edits["WALL-B"].reserve = 0.5; }},
    };
    for (const bool cutMap : {true, false}) {
        EstimateSettings settings = mixedSettings();
        settings.cutMap = cutMap;
        settings.rules.adhesiveSku = "adhesive";
        settings.rules.groutSku = "grout";
        settings.rules.works.enabled = true;
        settings.rules.works.layWallPerM2 = 120000;
        Project project = mixedProject(catalog);
        LaidRooms laid(catalog);
        const SurfacesProvider faces = [&laid](const Room& room) -> const auto& { return laid.facesOf(room); };
        EstimateRooms rooms;
        ProjectEstimate before = computeEstimate(project, catalog, settings, faces, &rooms);
        for (const char* kind : {"tile", "adhesive", "grout", "work"})
            ASSERT_TRUE(std::any_of(before.lines.begin(), before.lines.end(),
                                    [kind](const EstimateLine& line) { return line.kind == kind; }))
                << kind;
        for (std::size_t i = 0; i < edits.size(); ++i) {
            SCOPED_TRACE(std::string(edits[i].what) + (cutMap ? ", with the cut map" : ", lines only"));
            Project after = project;
            edits[i].apply(after);
            const ProjectEstimate fresh = computeEstimate(after, catalog, settings);
            const int step = static_cast<int>(i);
            expectSameEstimate(computeEstimate(after, catalog, settings, faces, &rooms), fresh, step);
            expectSameEstimate(computeEstimate(after, catalog, settings, faces, &rooms), fresh, step);
            expectSameEstimate(computeEstimate(project, catalog, settings, faces, &rooms), before, step);
            project = std::move(after);
            before = fresh;
        }
    }
}

TEST(EstimateRooms, ChangingAnEstimateLeavesTheKeptOnesAsTheyWere)
{
    // The tallies of an estimate are shared with the kept room pass; a holder that changes its
    // estimate's tallies, warnings or lines changes only its own copy.
    const Catalog catalog = mixedCatalog();
    const EstimateSettings settings = mixedSettings();
    const Project project = mixedProject(catalog);
    EstimateRooms rooms;
    const ProjectEstimate fresh = computeEstimate(project, catalog, settings);
    ProjectEstimate changed = computeEstimate(project, catalog, settings, {}, &rooms);
    ASSERT_FALSE(changed.rooms.empty());
    ASSERT_FALSE(changed.rooms[0].faces.empty());
    ASSERT_FALSE(changed.rooms[0].faces[0].usage.empty());
    changed.rooms[0].faces[0].usage[0].share += 100;
    changed.rooms[0].tileShare = -1;
    changed.rooms.back().miterM = 99.0;
    changed.warnings.clear();
    changed.lines.clear();
    expectSameEstimate(computeEstimate(project, catalog, settings, {}, &rooms), fresh, 0);
}

TEST(EstimateRooms, AnEstimateWithoutSharesDiffersOnlyInTheTalliesShares)
{
    // The previews' summaries need no shares: without them every line, warning and total stays,
    // and the tallies are those of the full estimate with every share at zero, also when the
    // parts are kept from the estimate before.
    const Catalog catalog = mixedCatalog();
    EstimateSettings settings = mixedSettings();
    const Project project = mixedProject(catalog);
    ProjectEstimate expected = computeEstimate(project, catalog, settings);
    ASSERT_TRUE(std::any_of(expected.rooms.begin(), expected.rooms.end(),
                            [](const RoomTally& room) { return room.tileShare != 0; }));
    for (std::size_t i = 0; i < expected.rooms.size(); ++i) {
        RoomTally& room = expected.rooms.edit(i);
        room.tileShare = 0;
        for (FaceTally& face : room.faces) {
            face.tileShare = 0;
            for (SlotUsage& usage : face.usage) usage.share = 0;
        }
    }
    settings.tileShares = false;
    EstimateRooms rooms;
    expectSameEstimate(computeEstimate(project, catalog, settings), expected, 0);
    expectSameEstimate(computeEstimate(project, catalog, settings, {}, &rooms), expected, 1);
    expectSameEstimate(computeEstimate(project, catalog, settings, {}, &rooms), expected, 2);
}

}  // namespace
