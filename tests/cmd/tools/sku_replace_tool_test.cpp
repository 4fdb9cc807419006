/*
 * Runs sku.replace on a project with two rooms and compares the finishes, the reported count and
 * the refusals. The bathroom comes from DealFileFixture, and the constructor adds the hall, whose
 * floor uses one article in several places. A call picks its rooms by scope, swaps the article
 * wherever a tile is laid and returns how many places changed.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cmd/tools/deal_file_fixture.h"
#include "geom/polygon.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

/// The bathroom holds "T" in the main layout of the floor and the first wall; a second room holds
/// an article "old", long gone from the catalogue, in slots, a region and an inset.
struct SkuReplace : DealFileFixture {
    SkuReplace()
    {
        // Given a name of its own, so the history label can be seen to use the name and not the
        // id.
        catalog.skus.at("S").name = "Белая 40×20";
        model::Room hall = contourRoom("h", "Холл", {{0, 0}, {2000, 0}, {2000, 2000}, {0, 2000}});
        model::SurfaceFinish& floor = hall.finishes["floor"];
        floor.skuSlots = {"old", "T", "old"};
        // Grout and material carry the same text as the article on purpose: a replacement that
        // went by text alone would change them too.
        floor.groutSku = "old";
        floor.material = "old";
        model::Region region;
        region.polygon = geom::rect(0, 0, 500, 500);
        region.skuSlots = {"old"};
        region.params.angle = 45;
        floor.regions.push_back(region);
        model::Inset inset;
        inset.sku = "old";
        floor.insets.push_back(inset);
        project.rooms.push_back(hall);
    }

    // The hall is pushed after the fixture's bathroom, hence index 1.
    model::SurfaceFinish& hallFloor() { return project.rooms.at(1).finishes.at("floor"); }
};

TEST_F(SkuReplace, EverySlotRegionAndInsetIsCountedAndReplaced)
{
    useCatalog();
    const model::Project before = project;
    const api::ScriptResult result = run("sku.replace", {{"from", "old"}, {"to", "S"}});
    ASSERT_TRUE(result.ok) << result.error.message;
    // Two of the three slots, one region and one inset make 4; an article repeated in one list
    // counts each time.
    EXPECT_EQ(result.calls.front().result, (json{{"replaced", 4}}));
    EXPECT_EQ(result.calls.front().label, "Заменить артикул на «Белая 40×20»");

    // Built from the copy taken before the run, so any change beyond these three assignments makes
    // the comparison fail.
    model::SurfaceFinish expected = before.rooms.at(1).finishes.at("floor");
    expected.skuSlots = {"S", "T", "S"};
    expected.regions.front().skuSlots = {"S"};
    expected.insets.front().sku = "S";
    EXPECT_EQ(hallFloor(), expected);  // grout, material, angles and shapes stay
    EXPECT_TRUE(project.rooms.front() == before.rooms.front());
    expectUndoRedo(before);
}

TEST_F(SkuReplace, TheScopeDecidesWhichRoomsCount)
{
    useCatalog();
    EXPECT_EQ(ok("sku.replace", {{"from", "T"}, {"to", "S"}, {"scope", "room"}, {"room", "Ванная"}}),
              (json{{"replaced", 2}}));
    // The two places counted above are the floor and the first wall of the bathroom; the hall's
    // slot is left for the next call, which therefore counts 1.
    EXPECT_EQ(hallFloor().skuSlots[1], "T");
    EXPECT_EQ(finish("floor").skuSlots, std::vector<std::string>{"S"});
    // The whole project ignores a room argument, even one naming no room.
    EXPECT_EQ(ok("sku.replace", {{"from", "T"}, {"to", "S"}, {"room", "нет такого"}}), (json{{"replaced", 1}}));
    EXPECT_EQ(hallFloor().skuSlots[1], "S");
}

TEST_F(SkuReplace, RefusalsComeInTheOrderOfTheChecks)
{
    struct Case {
        json params;
        std::string key;
        std::string message;
    };
    // "S" does have a card, but the context has no catalogue yet, so the target is refused before
    // the use of "old" is looked at.
    const Case withoutCatalogue{{{"from", "old"}, {"to", "S"}}, "to", "плитка «S» не найдена в каталоге"};
    expectRefused("sku.replace", withoutCatalogue.params, withoutCatalogue.key, withoutCatalogue.message);
    useCatalog();
    // Several rows break two rules at once, and the expected message shows which is checked first.
    // An unknown target equal to the source is reported as unknown, and "S" for "S" as the same
    // article although nothing uses it. The last row names the bathroom by its id, and "old" is
    // laid only in the hall.
    const Case cases[] = {
        {{{"from", "G"}, {"to", "G"}}, "to", "плитка «G» не найдена в каталоге"},  // a grout, not a tile
        {{{"from", "нет"}, {"to", "нет"}}, "to", "плитка «нет» не найдена в каталоге"},
        {{{"from", "S"}, {"to", "S"}}, "to", "это тот же артикул"},
        {{{"from", "S"}, {"to", "T"}}, "from", "артикул «S» не используется в проекте"},
        {{{"from", "old"}, {"to", "S"}, {"scope", "room"}}, "room",
         "укажите помещение (в проекте их несколько): «Ванная», «Холл»"},
        {{{"from", "old"}, {"to", "S"}, {"scope", "room"}, {"room", "нет такого"}}, "room",
         "помещение «нет такого» не найдено; есть: «Ванная», «Холл»"},
        {{{"from", "old"}, {"to", "S"}, {"scope", "room"}, {"room", "r"}}, "from",
         "артикул «old» не используется в помещении"},
    };
    // A refused call must leave the project unchanged, so the rows do not affect one another.
    for (const Case& c : cases) expectRefused("sku.replace", c.params, c.key, c.message);
}

}  // namespace
}  // namespace qor::cmd::testing
