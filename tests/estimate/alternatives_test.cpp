/*
 * Checks what swapping the tile of one face does to the price of its room. Expected sums come from
 * computeEstimate run over a project cut down to that room and changed by hand, so the tests hold
 * the functions to agreement with the full estimate rather than to fixed amounts. The tests of
 * prices share the project, catalogue and rules of Priced; those of the room cut and the tile swap
 * build their own rooms.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "estimate/alternatives.h"
#include "estimate/estimate.h"
#include "estimate/tiled_room.h"
#include "model/catalog.h"
#include "model/library_material.h"
#include "model/project.h"

using namespace qor::model;

namespace {

using fixtures::room;
using fixtures::tiled;

Sku tile(const std::string& id, double length, double width, std::int64_t perM2)
{
    Sku sku;
    sku.id = id;
    sku.name = "Плитка " + id;
    sku.size = {length, width};
    sku.price.perM2 = perM2;
    return sku;
}

// Two rooms on "T1"; "T2" dearer and larger (more adhesive per m²), "T0" cheaper; adhesive is
// priced, floor laying is a work, and the whole project has a discount.
struct Priced {
    Project project;
    Catalog catalog;
    EstimateSettings settings;

    Priced()
    {
        project.rooms = {room("r1", "T1"), room("r2", "T1")};
        // Ten percent off the whole deal: a tile line dearer by 1000 moves the total by 900 when
        // nothing else changes, so a line difference is not a total difference.
        project.deal.total.pct = 10.0;
        Sku adhesive;
        adhesive.id = "A";
        adhesive.kind = "adhesive";
        // Packs of 1 kg keep the rounding to whole packs small, so a changed need for adhesive
        // shows in its line; a large pack could hide it.
        adhesive.pack.kg = 1.0;
        adhesive.price.perPack = 5000;
        catalog.skus = {{"T0", tile("T0", 600, 300, 90000)},
                        {"T1", tile("T1", 600, 300, 150000)},
                        {"T2", tile("T2", 1200, 600, 250000)},
                        {"A", adhesive}};
        settings.rules.adhesiveSku = "A";
        settings.rules.works.enabled = true;
        settings.rules.works.layFloorPerM2 = 80000;
    }
};

std::int64_t lineSum(const ProjectEstimate& e, const std::string& key)
{
    // Adds up every line of the key. A missing key gives 0, so a check for more than 0 also proves
    // that the line exists.
    std::int64_t sum = 0;
    for (const EstimateLine& line : e.lines)
        if (line.key == key) sum += line.sum;
    return sum;
}

}  // namespace

TEST(Alternatives, ReducedProjectKeepsEveryRoomOfTheIdAndNoVariants)
{
    Project p;
    // Two rooms share the id "r1", and both must stay, in their order. The active variant starts
    // at 1 to show that it returns to 0 once the variants are gone.
    p.rooms = {room("r1", "T1"), room("r2", "T1"), room("r1", "T2")};
    p.variants = {{"Вариант A", {}}, {"Вариант B", {}}};
    p.activeVariant = 1;

    const Project reduced = projectWithRoomOnly(p, "r1");
    ASSERT_EQ(reduced.rooms.size(), 2u);
    EXPECT_EQ(reduced.rooms[0], p.rooms[0]);
    EXPECT_EQ(reduced.rooms[1], p.rooms[2]);
    EXPECT_TRUE(reduced.variants.empty());
    EXPECT_EQ(reduced.activeVariant, 0);
    // An unknown id gives a project without rooms, not a failure.
    EXPECT_TRUE(projectWithRoomOnly(p, "none").rooms.empty());
}

TEST(Alternatives, ReplaceFaceTileSetsTheMainSlotOnly)
{
    Room r = room("r1", "T1");
    // The second slot and the joint width are set so that the swap below can be seen to leave them
    // alone.
    r.finishes["floor"].skuSlots.push_back("D1");
    r.finishes["floor"].params.joint = 3.0;

    // Already laid with the article: nothing to do.
    const Room before = r;
    EXPECT_FALSE(replaceFaceTile(r, "floor", "T1"));
    EXPECT_EQ(r, before);

    ASSERT_TRUE(replaceFaceTile(r, "floor", "T2"));
    EXPECT_EQ(r.finishes["floor"].skuSlots, (std::vector<std::string>{"T2", "D1"}));
    EXPECT_EQ(r.finishes["floor"].params.joint, 3.0);

    // A face without a finish gets the default finish with the article as its only slot.
    ASSERT_TRUE(replaceFaceTile(r, "wall:1", "T2"));
    SurfaceFinish expected;
    expected.skuSlots = {"T2"};
    EXPECT_EQ(r.finishes["wall:1"], expected);

    // A painted face with the article still in slot 0 turns to tile.
    SurfaceFinish& painted = r.finishes["wall:0"];
    // Slot 0 already holds "T2", so comparing articles alone would report nothing to do, as in the
    // first case. The paint base makes it a change: the result is true and the material is
    // emptied.
    painted.skuSlots = {"T2"};
    painted.base = FinishBase::Paint;
    painted.material = "paint-white";
    ASSERT_TRUE(replaceFaceTile(r, "wall:0", "T2"));
    EXPECT_EQ(r.finishes["wall:0"].base, FinishBase::Tile);
    EXPECT_TRUE(r.finishes["wall:0"].material.empty());
}

TEST(Alternatives, RoomTotalIsTheTotalOfTheRoomAlone)
{
    const Priced f;
    const std::int64_t total = roomTotal(f.project, f.catalog, f.settings, "r2");
    // The room is priced as a project of its own, with packs rounded up for it alone, so the
    // totals of the rooms need not add up to the project's total.
    EXPECT_EQ(total, computeEstimate(projectWithRoomOnly(f.project, "r2"), f.catalog, f.settings).total);
    EXPECT_GT(total, 0);
    EXPECT_LT(total, computeEstimate(f.project, f.catalog, f.settings).total);
}

TEST(Alternatives, DifferenceFollowsTheWholeEstimate)
{
    const Priced f;
    const std::int64_t base = roomTotal(f.project, f.catalog, f.settings, "r1");

    Project changed = projectWithRoomOnly(f.project, "r1");
    changed.rooms[0].finishes["floor"].skuSlots[0] = "T2";
    const ProjectEstimate before = computeEstimate(projectWithRoomOnly(f.project, "r1"), f.catalog, f.settings);
    const ProjectEstimate after = computeEstimate(changed, f.catalog, f.settings);

    // Despite its name the function returns a difference: the room's total with the new tile minus
    // `base`, which the caller works out beforehand with roomTotal.
    const std::int64_t dearer = totalWithReplacement(f.project, f.catalog, f.settings, "r1", "floor", "T2", base);
    EXPECT_EQ(dearer, after.total - base);
    EXPECT_GT(dearer, 0);
    // Not the tile line alone: adhesive and the project discount move with it.
    EXPECT_NE(lineSum(after, "A"), lineSum(before, "A"));
    EXPECT_NE(dearer, lineSum(after, "T2") - lineSum(before, "T1"));

    EXPECT_LT(totalWithReplacement(f.project, f.catalog, f.settings, "r1", "floor", "T0", base), 0);
    // The article already laid gives 0, and so does an unknown room below, so a 0 does not tell
    // the two apart.
    EXPECT_EQ(totalWithReplacement(f.project, f.catalog, f.settings, "r1", "floor", "T1", base), 0);
    EXPECT_EQ(totalWithReplacement(f.project, f.catalog, f.settings, "nope", "floor", "T2", base), 0);
}

TEST(Alternatives, PaintedWallBecomesTiled)
{
    Priced f;
    SurfaceFinish paint;
    paint.base = FinishBase::Paint;
    paint.material = "paint-white";
    f.project.rooms[0].finishes["wall:0"] = paint;
    LibraryMaterial white;
    white.id = "paint-white";
    white.name = "Краска белая";
    white.priceAmount = 40000;
    // Paint is looked up among the catalogue's materials, apart from the tile articles in `skus`.
    f.catalog.materials[white.id] = white;

    Project changed = projectWithRoomOnly(f.project, "r1");
    ASSERT_TRUE(replaceFaceTile(changed.rooms[0], "wall:0", "T0"));
    const ProjectEstimate before = computeEstimate(projectWithRoomOnly(f.project, "r1"), f.catalog, f.settings);
    const ProjectEstimate after = computeEstimate(changed, f.catalog, f.settings);

    EXPECT_GT(lineSum(before, "paint-white"), 0);
    // No finish line may remain, so the paint is replaced and not charged beside the tile.
    EXPECT_EQ(std::count_if(after.lines.begin(), after.lines.end(), [](const EstimateLine& l) { return l.kind == "finish"; }), 0);
    EXPECT_EQ(std::count_if(before.lines.begin(), before.lines.end(), [](const EstimateLine& l) { return l.key == "paint-white"; }), 1);
    // The room was built with "T1", so a sum on "T0" can come only from the wall.
    EXPECT_GT(lineSum(after, "T0"), 0);

    const std::int64_t base = before.total;
    EXPECT_EQ(totalWithReplacement(f.project, f.catalog, f.settings, "r1", "wall:0", "T0", base), after.total - base);
}
