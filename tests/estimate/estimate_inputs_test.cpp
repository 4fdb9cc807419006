/*
 * Pins the inputs that material quantities are computed from: the substrate under a face, the
 * adhesive layer and primer coats, the tile weight, the selection of lines by kind and the
 * discount amount. A face's key and link lead to a base material, substrateRates turns that into
 * additions, and adhesiveLayer joins them with the salon's rules and the tile's size. Most tests
 * are tables in which fallbacks for missing or malformed input stand next to the normal cases.
 */
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "estimate/estimate_inputs.h"
#include "model/catalog.h"
#include "surface/face_list.h"
#include "surface/resolve_surface.h"

using namespace qor::model;

namespace {

// The link is set only when a source key is given, so a face without one really has no link to
// fall back on.
Surface face(const std::string& key, SurfaceKind kind, const std::string& linkTo = "")
{
    Surface f;
    f.key = key;
    f.kind = kind;
    if (!linkTo.empty()) f.link = SurfaceLink{.sourceKey = linkTo};
    return f;
}

// Five walls of different substrates, a wooden box, a niche in wall 1 and a window in wall 3.
Room mixedRoom()
{
    // The position in wallMaterial is the wall number used in keys such as "wall:2". The five
    // walls all differ, so reading the wrong wall shows up as a wrong material.
    Room room;
    room.wallMaterial = {BaseMaterial::Brick, BaseMaterial::Gypsum, BaseMaterial::Plaster, BaseMaterial::Wood,
                         BaseMaterial::AeratedConcrete};
    room.floorMaterial = BaseMaterial::Screed;
    Solid box;
    box.id = "b1";
    box.material = BaseMaterial::Wood;
    room.solids = {box};
    Niche niche;
    niche.id = "n1";
    niche.wall = 1;
    room.niches = {niche};
    Opening window;
    window.id = "o1";
    window.wall = 3;
    room.openings = {window};
    return room;
}

Sku tile(double length, double width)
{
    Sku sku;
    sku.size = {length, width};
    return sku;
}

}  // namespace

TEST(EstimateInputsSubstrate, FacesTakeTheSubstrateOfWhatTheyAreLaidOn)
{
    // The key outweighs the kind: "solid:b1:side:2" gives the box's wood although its kind is
    // Wall. An empty wall number reads as wall 0, while one past the last wall or too large to
    // parse gives concrete. A niche missing from the room falls back to its link, and without a
    // link to concrete.
    const Room room = mixedRoom();
    struct Case {
        Surface face;
        BaseMaterial expected;
    };
    const std::vector<Case> cases = {
        {face("floor", SurfaceKind::Floor), BaseMaterial::Screed},
        {face("wall:2", SurfaceKind::Wall), BaseMaterial::Plaster},
        {face("wall:7", SurfaceKind::Wall), BaseMaterial::Concrete},
        {face("wall:", SurfaceKind::Wall), BaseMaterial::Brick},
        {face("wall:99999999999999999999999", SurfaceKind::Wall), BaseMaterial::Concrete},
        {face("solid:b1:side:0", SurfaceKind::Side), BaseMaterial::Wood},
        {face("solid:b1:top", SurfaceKind::Top), BaseMaterial::Wood},
        {face("solid:gone:side:0", SurfaceKind::Side), BaseMaterial::Gypsum},
        {face("solid:b1:side:2", SurfaceKind::Wall), BaseMaterial::Wood},
        {face("niche:n1:back", SurfaceKind::NicheBack, "wall:1"), BaseMaterial::Gypsum},
        {face("reveal:o1:left", SurfaceKind::Reveal), BaseMaterial::Wood},
        {face("niche:other:back", SurfaceKind::NicheBack, "wall:2"), BaseMaterial::Plaster},
        {face("niche:other:back", SurfaceKind::NicheBack), BaseMaterial::Concrete},
        {face("niche:n1:shelf:1:top", SurfaceKind::Shelf), BaseMaterial::Screed},
        {face("ceiling", SurfaceKind::Ceiling), BaseMaterial::Concrete},
        {face("shower:z:curb:0:top", SurfaceKind::Top), BaseMaterial::Brick},
        {face("shower:z:wall:3", SurfaceKind::Wall), BaseMaterial::Wood},
        {face("shower:z:face:0", SurfaceKind::Floor), BaseMaterial::Screed},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(substrateUnderFace(room, c.face), c.expected) << c.face.key;
        // adhesiveClassOf takes a resolved surface and has to agree with the direct lookup for
        // each face in the table.
        ResolvedSurface resolved;
        resolved.surface = c.face;
        EXPECT_EQ(adhesiveClassOf(room, resolved), c.expected) << c.face.key;
    }
}

TEST(EstimateInputsSubstrate, NicheLaidApartInAGypsumBoxKeepsTheBoxSubstrate)
{
    Room room = rectRoom("Ванная", 3000, 2000, 2700);
    // Concrete walls around a gypsum box make the two sources distinguishable: an answer taken
    // from a wall would be concrete.
    room.wallMaterial.assign(4, BaseMaterial::Concrete);
    Solid box;
    box.id = "box";
    box.material = BaseMaterial::Gypsum;
    box.footprint = {{1000, 800}, {2000, 800}, {2000, 1200}, {1000, 1200}};
    room.solids = {box};
    Niche niche;
    niche.id = "n";
    niche.solid = "box";
    niche.side = 0;
    // No wall holds this niche; it belongs to side 0 of the box. With untiled reveals its faces
    // carry no link either, so the substrate can only be found through the niche's own record.
    niche.wall = -1;
    niche.x = 200;
    niche.y = 300;
    niche.w = 400;
    niche.h = 300;
    niche.tiledReveals = false;
    room.niches = {niche};

    int recessFaces = 0;
    for (const Surface& f : surfacesOf(room)) {
        // Shelves are left out because they don't take the substrate of what the niche is cut
        // into; in the table above, a shelf in a gypsum wall gives screed.
        if (!f.key.starts_with("niche:n:") || f.kind == SurfaceKind::Shelf) continue;
        ++recessFaces;
        EXPECT_FALSE(f.link.has_value()) << f.key;
        EXPECT_EQ(substrateUnderFace(room, f), BaseMaterial::Gypsum) << f.key;
    }
    // Without this count the test would also pass if no face matched the key prefix.
    EXPECT_EQ(recessFaces, 5);
}

TEST(EstimateInputsSubstrate, RatesBySubstrate)
{
    // The first value is the extra adhesive layer in mm and the second the number of primer coats.
    // Gypsum alone sets the flag.
    EXPECT_EQ(substrateRates(BaseMaterial::Brick), (SubstrateRates{1.0, 1, false}));
    EXPECT_EQ(substrateRates(BaseMaterial::AeratedConcrete), (SubstrateRates{0.5, 2, false}));
    EXPECT_EQ(substrateRates(BaseMaterial::Gypsum), (SubstrateRates{0.0, 1, true}));
    EXPECT_EQ(substrateRates(BaseMaterial::Plaster), (SubstrateRates{0.0, 2, false}));
    EXPECT_EQ(substrateRates(BaseMaterial::Wood), (SubstrateRates{0.5, 1, false}));
    // A value outside the enumeration gets the same rates as concrete, so a material unknown to
    // the function still has usable rates.
    for (const BaseMaterial m : {BaseMaterial::Concrete, BaseMaterial::OldTile, BaseMaterial::Screed,
                                 static_cast<BaseMaterial>(42)})
        EXPECT_EQ(substrateRates(m), (SubstrateRates{0.0, 1, false}));
}

TEST(EstimateInputsAdhesive, LayerFromTheSmallestCoveringRowPlusFloorBackButterAndSubstrate)
{
    SalonRules rules;
    // Each row pairs a tile size with a layer in mm. The rows are deliberately unsorted and 450
    // appears twice: the smallest row that covers the tile wins, not the first, and of two equal
    // rows the earlier one counts.
    rules.adhesiveBySize = {{300, 2.4}, {600, 3.3}, {450, 3.0}, {450, 9.0}};
    const Surface wall = face("wall:0", SurfaceKind::Wall);
    const Surface floor = face("floor", SurfaceKind::Floor);
    // s = √(600 × 300) ≈ 424.3 takes the first 450 row.
    EXPECT_DOUBLE_EQ(adhesiveLayer(tile(600, 300), wall, BaseMaterial::Concrete, rules).extraLayerMm, 3.0);
    const SubstrateRates onBrick = adhesiveLayer(tile(600, 300), floor, BaseMaterial::Brick, rules);
    // The parts add up: 3.0 from the table, 0.3 for a floor and 1.0 for brick make 4.3 mm.
    EXPECT_DOUBLE_EQ(onBrick.extraLayerMm, 3.0 + 0.3 + 1.0);
    EXPECT_EQ(onBrick.primerCoats, 1);

    // No row covers 424.3 now, so the whole result is the default and brick's extra millimetre is
    // dropped as well.
    rules.adhesiveBySize = {{300, 2.4}};
    EXPECT_EQ(adhesiveLayer(tile(600, 300), floor, BaseMaterial::Brick, rules), SubstrateRates{});
    Sku own = tile(600, 300);
    // The tile's own layer replaces the table value and works even though the table still has no
    // covering row.
    own.adhesiveLayerMm = 5.0;
    EXPECT_DOUBLE_EQ(adhesiveLayer(own, wall, BaseMaterial::Concrete, rules).extraLayerMm, 5.0);

    rules.adhesiveBySize = {{kEveryTileSize, 4.0}};
    // A 1200 × 600 tile reaches this limit and gets 0.7 mm of back-buttering. On a floor that
    // makes 4.0 + 0.3 + 0.7 = 5.0 mm, on a wall 4.7.
    rules.adhesiveBackButterFromSide = 600;
    EXPECT_DOUBLE_EQ(adhesiveLayer(tile(1200, 600), floor, BaseMaterial::Concrete, rules).extraLayerMm,
                     4.0 + 0.3 + 0.7);
    EXPECT_DOUBLE_EQ(adhesiveLayer(tile(1200, 600), wall, BaseMaterial::Concrete, rules).extraLayerMm, 4.0 + 0.7);
    // A matching row of 0 mm acts like a missing one: neither the floor and back-butter additions
    // nor the gypsum rates are applied.
    rules.adhesiveBySize = {{kEveryTileSize, 0.0}};
    EXPECT_EQ(adhesiveLayer(tile(1200, 600), floor, BaseMaterial::Gypsum, rules), SubstrateRates{});
}

TEST(EstimateInputsAdhesive, TileWeightFromItsOwnWeightOrThickness)
{
    SalonRules rules;
    rules.defaultThickness = 8;
    Sku sku;
    // Weight is thickness in mm × 2.3: 8 × 2.3 = 18.4 from the default, then 10 × 2.3 = 23 from
    // the tile's own thickness. A weight given on the tile overrides both, so the order of these
    // steps matters.
    EXPECT_DOUBLE_EQ(tileWeightPerM2(sku, rules), 18.4);
    sku.thickness = 10;
    EXPECT_DOUBLE_EQ(tileWeightPerM2(sku, rules), 23.0);
    sku.kgPerM2 = 15;
    EXPECT_DOUBLE_EQ(tileWeightPerM2(sku, rules), 15.0);
}

TEST(EstimateInputsLines, SelectionsKeepLineOrderAndSkipWorksFinishesProfiles)
{
    ProjectEstimate estimate;
    // The capitalised "Tile" shows that kinds are compared case-sensitively: it is no tile line
    // and lands among the materials like other unknown kinds.
    for (const char* kind : {"tile", "grout", "profile", "object", "finish", "work", "adhesive", "tile", "Tile"}) {
        EstimateLine line;
        line.kind = kind;
        estimate.lines.push_back(line);
    }
    const auto indices = [&estimate](const std::vector<const EstimateLine*>& lines) {
        std::vector<long> out;
        // Subtracting the start of the vector works only for pointers into estimate.lines, so the
        // selections must refer to the lines themselves. Adding lines later could reallocate the
        // vector and leave such pointers dangling.
        for (const EstimateLine* l : lines) out.push_back(l - estimate.lines.data());
        return out;
    };
    EXPECT_EQ(indices(tileLines(estimate)), (std::vector<long>{0, 7}));
    EXPECT_EQ(indices(objectLines(estimate)), (std::vector<long>{3}));
    EXPECT_EQ(indices(materialLines(estimate)), (std::vector<long>{1, 6, 8}));
}

TEST(EstimateInputsDiscount, AmountThenPercentageClampedToTheTotal)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    struct Case {
        Discount discount;
        std::int64_t total;
        std::int64_t expected;
    };
    // In the 35% case, 0.35 × 90 falls just under 31.5 in floating point and would round to 31.
    // The full discount on kMax has to return the total exactly, because kMax as a double rounds
    // up to 2^63, which no longer fits 64 signed bits. NaN must be turned into 0 before any
    // rounding.
    const std::vector<Case> cases = {
        {{10.0, 5000}, 3000, 3000},    // a fixed amount above the total gives the total
        {{10.0, 500}, 3000, 500},      // the fixed amount wins over the percentage
        {{150.0, 0}, 3000, 3000},      // percentages stop at 100
        {{10.0, -50}, 3000, 300},      // a negative amount leaves the percentage
        {{0.0, 0}, 3000, 0},
        {{10.0, 500}, 0, 0},
        {{10.0, 500}, -100, 0},
        {{50.0, 0}, 5, 3},             // 2.5 rounds away from zero
        {{35.0, 0}, 90, 32},           // 31.5: multiplied first, then divided
        {{-5.0, 0}, 3000, 0},
        {{std::numeric_limits<double>::quiet_NaN(), 0}, 3000, 0},
        {{100.0, 0}, kMax, kMax},
        {{99.0, 0}, kMax, std::llround(static_cast<double>(kMax) * 99.0 / 100.0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(discountAmount(c.discount, c.total), c.expected)
            << c.discount.pct << "% / " << c.discount.amount << " of " << c.total;
}
