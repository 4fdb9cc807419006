/*
 * Runs the estimate and price-freezing tools by name and checks what they write into project.deal:
 * frozen prices, line edits stored by key, and the customer's own lines. Calls expected to succeed
 * go through expectDone, which also demands an empty result and no warnings. The tools see the
 * catalogue only after useCatalog, so a test can try the same call first without it and then with
 * it. Calls within a test build on the state left by earlier ones, and several tests compare the
 * project with a saved copy after undoing or reversing their steps.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cmd/tools/estimate_line_tools.h"
#include "cmd/tools/script_fixture.h"
#include "estimate/estimate.h"
#include "model/catalog.h"
#include "model/project.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

// The id is what matters to the numbering test; the name is only a filler.
model::CustomLine ownLine(std::string id)
{
    model::CustomLine line;
    line.id = std::move(id);
    line.name = "x";
    return line;
}

/// A bathroom with a tiled floor of the priced article "T1", the estimate line tools and, when a test
/// asks for it, a catalogue holding the article.
struct EstimateLineTools : ScriptFixture {
    // Filled by the constructor, but the tools see it only once useCatalog points the context at
    // it; calcQtyOf reads it directly either way.
    model::Catalog catalog;

    EstimateLineTools()
    {
        api::detail::registerEstimateTools(registry);
        model::Room room = model::rectRoom("Ванная", 2000, 1500, 2500);
        room.id = "r1";
        model::SurfaceFinish floor;
        floor.skuSlots = {"T1"};
        floor.params.tileL = 300;
        floor.params.tileW = 300;
        room.finishes["floor"] = floor;
        project.rooms.push_back(std::move(room));
        model::Sku tile;
        tile.id = "T1";
        tile.name = "Плитка";
        tile.size = {300, 300};
        // With ten pieces in a pack, the limit test expects 1e9 packs to give 1e10 pieces.
        tile.pack.pcs = 10;
        tile.price.perM2 = 150000;
        catalog.skus[tile.id] = tile;
        // The date a price freeze falls back to when the call gives none.
        project.deal.date = "01.03.2026";
    }

    void useCatalog() { context.catalog = &catalog; }

    /// Runs the call and expects it to succeed with the label, no result and no warnings.
    void expectDone(const std::string& tool, json params, const std::string& label)
    {
        // This method hides the base's one of the same name, so the qualified name is needed;
        // without it the call would recurse.
        const api::ScriptResult result = ScriptFixture::expectDone(tool, std::move(params), label);
        // Stops before at(0), which would throw if a failed run left no calls. The assertion
        // leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(result.ok);
        EXPECT_TRUE(result.calls.at(0).result.empty());
        EXPECT_TRUE(result.calls.at(0).warnings.empty());
    }

    /// The calculated quantity of the estimate line with the key, with the catalogue in use.
    double calcQtyOf(const std::string& key) const
    {
        // The salon's rules come from the context, where a test may have changed them, so the
        // quantity is computed under the rules in force.
        model::EstimateSettings settings;
        settings.rules = context.salonRules;
        for (const model::EstimateLine& line : model::computeEstimate(project, catalog, settings).lines)
            if (line.key == key) return line.calcQty;
        // A missing key fails the test by name; the 0 returned then also trips the caller's check
        // for a positive quantity.
        ADD_FAILURE() << key;
        return 0;
    }
};

TEST_F(EstimateLineTools, FixReplacesTheSnapshotAndReleaseDropsIt)
{
    expectRefused("deal.fixPrices", {{"mode", "fix"}}, "mode", "нет каталога — цены зафиксировать нечем");
    useCatalog();
    // Taken after the refusal, so the comparison at the end covers the two freezes and the
    // release.
    const model::Project before = project;
    expectDone("deal.fixPrices", {{"mode", "fix"}}, "Цены КП зафиксированы на 01.03.2026");
    EXPECT_EQ(project.deal.pricesDate, "01.03.2026");
    ASSERT_TRUE(project.deal.prices.contains("sku:T1"));
    EXPECT_EQ(project.deal.prices.at("sku:T1").perM2, 150000);
    EXPECT_TRUE(project.deal.works.has_value());

    // A second freeze takes the prices of now.
    catalog.skus["T1"].price.perM2 = 200000;
    // The date in the call wins over the deal's own 01.03.2026.
    expectDone("deal.fixPrices", {{"mode", "fix"}, {"date", "05.03.2026"}}, "Цены КП зафиксированы на 05.03.2026");
    EXPECT_EQ(project.deal.prices.at("sku:T1").perM2, 200000);
    EXPECT_EQ(project.deal.pricesDate, "05.03.2026");

    // Release clears the prices, their date and the works together, which is why a second release
    // finds nothing to drop and is refused.
    expectDone("deal.fixPrices", {{"mode", "release"}}, "Цены КП по каталогу");
    EXPECT_TRUE(project.deal.prices.empty());
    EXPECT_TRUE(project.deal.pricesDate.empty());
    EXPECT_FALSE(project.deal.works.has_value());
    expectRefused("deal.fixPrices", {{"mode", "release"}}, "mode", "цены КП и так считаются по каталогу");

    while (history.canUndo()) history.undo(project);
    // The raised price of T1 lives in the catalogue, outside the project, so undoing does not
    // touch it and equality still holds.
    EXPECT_TRUE(project == before);
}

TEST_F(EstimateLineTools, FixWithoutAnyDateStoresAnEmptyDate)
{
    useCatalog();
    // With neither a date argument nor a deal date the freeze still happens and the label loses
    // its "на …" part. An empty pricesDate therefore does not mean that prices are not frozen; the
    // filled price list shows that they are.
    project.deal.date.clear();
    expectDone("deal.fixPrices", {{"mode", "fix"}}, "Цены КП зафиксированы");
    EXPECT_TRUE(project.deal.pricesDate.empty());
    EXPECT_FALSE(project.deal.prices.empty());
}

TEST_F(EstimateLineTools, EditLineNeedsSomethingToDo)
{
    // "calc" only accompanies a manual quantity, so alone it counts as no change.
    expectRefused("estimate.editLine", {{"line", "T1"}, {"calc", 3}}, "line",
                  "укажите количество, цену, «не включать» или «вернуть расчёт»");
    expectRefused("estimate.editLine", {{"line", "group:tiles"}, {"qty", 3}}, "line",
                  "у группы можно только скрыть или показать позиции");
    useCatalog();
    // An unknown key can be refused only with the catalogue in use; without it any key is
    // accepted, as a later test shows.
    expectRefused("estimate.editLine", {{"line", "NOPE"}, {"qty", 3}}, "line", "позиции «NOPE» нет в смете");
}

TEST_F(EstimateLineTools, ManualQuantityKeepsTheCalculatedOneAndResetRemovesTheEdit)
{
    useCatalog();
    // Read before the edit, to be compared with the calculated quantity the tool stores beside the
    // manual 12.
    const double calculated = calcQtyOf("T1");
    ASSERT_GT(calculated, 0);
    const model::Project before = project;
    expectDone("estimate.editLine", {{"line", "T1"}, {"qty", 12}}, "Смета: количество");
    // This reference points into the stored edits and must not be read after the reset below,
    // which erases the entry.
    const model::LineEdit& edit = project.deal.edits.at("T1");
    EXPECT_EQ(edit.qty, 12.0);
    EXPECT_EQ(edit.calcQty, calculated);

    expectDone("estimate.editLine", {{"line", "T1"}, {"reset", "qty"}}, "Смета: вернуть расчёт");
    // The edit held nothing but the quantity, so the reset removes the whole entry instead of
    // leaving an empty one.
    EXPECT_FALSE(project.deal.edits.contains("T1"));
    expectRefused("estimate.editLine", {{"line", "T1"}, {"reset", "qty"}}, "line", "позиция и так в расчётном виде");

    // Two undos match the two successful calls; had the refusal recorded a step, they would not
    // reach the saved state.
    history.undo(project);
    history.undo(project);
    EXPECT_TRUE(project == before);
}

// One limit for every line, named in the line's unit; at the limit the pieces, past 32 bits, are
// counted in full.
TEST_F(EstimateLineTools, AHandQuantityBeyondTheLimitIsRefusedNamingItInTheLinesUnit)
{
    // Without the catalogue the unit of T1 is unknown and the message ends at the number; with it
    // "уп." follows. An own line carries its unit itself, so "рейс" is named even without a
    // catalogue.
    expectRefused("estimate.editLine", {{"line", "T1"}, {"qty", 1e20}}, "qty", "не больше 1 000 000 000");
    expectDone("estimate.addLine", {{"name", "Доставка"}, {"unit", "рейс"}, {"qty", 1}}, "Смета: добавить строку");
    expectRefused("estimate.editLine", {{"line", "custom:c1"}, {"qty", 2e9}}, "qty", "не больше 1 000 000 000 рейс");
    useCatalog();
    const std::string refusal = "не больше 1 000 000 000 уп.";
    expectRefused("estimate.editLine", {{"line", "T1"}, {"qty", 1e20}}, "qty", refusal);
    // The limit is inclusive: 1 000 000 001 is refused, while 1e9 is accepted next.
    expectRefused("estimate.editLine", {{"line", "T1"}, {"qty", 1000000001}}, "qty", refusal);
    expectDone("estimate.editLine", {{"line", "T1"}, {"qty", 1e9}}, "Смета: количество");
    model::EstimateSettings settings;
    settings.rules = context.salonRules;
    // Without this flag the test would pass unchecked if the estimate had no line T1.
    bool found = false;
    for (const model::EstimateLine& line : model::computeEstimate(project, catalog, settings).lines) {
        if (line.key != "T1") continue;
        found = true;
        EXPECT_EQ(line.packs, 1'000'000'000);
        // 1e9 packs × 10 pieces = 1e10, more than the 4 294 967 295 an unsigned 32-bit number can
        // hold.
        EXPECT_EQ(line.bought, 10'000'000'000);
    }
    EXPECT_TRUE(found);
}

TEST_F(EstimateLineTools, StepsApplyInOrderAndTheLabelNamesTheLast)
{
    useCatalog();
    // The reserve is given in percent and stored as a fraction, 10 becoming 0.1. The label names
    // the reserve although "calc" is also given, because "calc" is not a step of its own.
    expectDone("estimate.editLine", {{"line", "T1"}, {"price", 12.5}, {"reserve", 10}, {"calc", 7}},
               "Смета: запас");
    // Prices are kept whole: 12.5 becomes 13 here and 12.4 becomes 12 further down.
    EXPECT_EQ(project.deal.edits.at("T1").price, 13);
    EXPECT_DOUBLE_EQ(*project.deal.edits.at("T1").reserve, 0.1);

    // A reset with a new value clears first and then sets: only the quantity stays.
    expectDone("estimate.editLine", {{"line", "T1"}, {"reset", "all"}, {"qty", 5}, {"calc", 7}}, "Смета: количество");
    // Comparing with a fresh edit that has only these two fields set proves that the earlier price
    // and reserve are gone.
    model::LineEdit expected;
    expected.qty = 5;
    expected.calcQty = 7;
    EXPECT_EQ(project.deal.edits.at("T1"), expected);

    expectDone("estimate.editLine", {{"line", "T1"}, {"price", 12.4}, {"excluded", true}}, "Смета: не включать позицию");
    EXPECT_EQ(project.deal.edits.at("T1").price, 12);
    EXPECT_TRUE(project.deal.edits.at("T1").excluded);
}

TEST_F(EstimateLineTools, WithoutCatalogueAnyLineIsTakenWithTheGivenCalculation)
{
    expectDone("estimate.editLine", {{"line", "unknown"}, {"qty", 2}}, "Смета: количество");
    // With no catalogue to compute from and no "calc" given, the calculated quantity is stored as
    // 0; the next call shows a given 4.5 stored as is.
    EXPECT_EQ(project.deal.edits.at("unknown").calcQty, 0.0);
    expectDone("estimate.editLine", {{"line", "other"}, {"qty", 2}, {"calc", 4.5}}, "Смета: количество");
    EXPECT_EQ(project.deal.edits.at("other").calcQty, 4.5);
}

TEST_F(EstimateLineTools, HidingAndShowingAGroup)
{
    const model::Project before = project;
    expectDone("estimate.editLine", {{"line", "group:works"}, {"excluded", true}}, "Смета: скрыть «Работы и услуги»");
    EXPECT_TRUE(project.deal.edits.at("group:works").excluded);
    expectDone("estimate.editLine", {{"line", "group:works"}, {"excluded", false}},
               "Смета: показать «Работы и услуги»");
    // Showing the group erases its entry instead of storing excluded = false, so the project
    // equals the copy without any undo.
    EXPECT_TRUE(project == before);

    // A group the salon hides keeps a "shown" mark.
    context.salonRules.hidden = {"group:works"};
    expectDone("estimate.editLine", {{"line", "group:works"}, {"excluded", false}},
               "Смета: показать «Работы и услуги»");
    const model::LineEdit& edit = project.deal.edits.at("group:works");
    // Clearing "excluded" alone would leave the salon's rule in force; "included" is the mark that
    // overrides it.
    EXPECT_FALSE(edit.excluded);
    EXPECT_TRUE(edit.included);
}

TEST_F(EstimateLineTools, ShowingALineOfAHiddenGroupMarksItShownOnlyWithACatalogue)
{
    context.salonRules.hidden = {"group:tiles"};
    // Without a catalogue the line's group is unknown, so nothing hides it and nothing changes.
    expectRefused("estimate.editLine", {{"line", "T1"}, {"excluded", false}}, "line", "позиция и так в расчётном виде");
    useCatalog();
    expectDone("estimate.editLine", {{"line", "T1"}, {"excluded", false}}, "Смета: включить позицию");
    const model::LineEdit& edit = project.deal.edits.at("T1");
    EXPECT_FALSE(edit.excluded);
    EXPECT_TRUE(edit.included);
    // Hiding it again drops the mark.
    expectDone("estimate.editLine", {{"line", "T1"}, {"excluded", true}}, "Смета: не включать позицию");
    EXPECT_FALSE(project.deal.edits.at("T1").included);
}

TEST_F(EstimateLineTools, OwnLinesAreAddedEditedAndRemoved)
{
    const model::Project before = project;
    expectDone("estimate.addLine", {{"name", "Демонтаж"}, {"price", 12.5}}, "Смета: добавить строку");
    expectDone("estimate.addLine", {{"name", "Грунтовка"}, {"basis", "wall"}, {"unit", "шт"}, {"price", 12.4}},
               "Смета: добавить строку");
    ASSERT_EQ(project.deal.custom.size(), 2u);
    // References into the vector are read only before the next call, which may replace or move its
    // elements.
    const model::CustomLine& first = project.deal.custom[0];
    EXPECT_EQ(first.id, "c1");
    // Unit and quantity were not given, so these are the defaults; the price 12.5 is rounded to
    // 13.
    EXPECT_EQ(first.unit, "шт");
    EXPECT_EQ(first.qty, 1.0);
    EXPECT_EQ(first.price, 13);
    const model::CustomLine& second = project.deal.custom[1];
    EXPECT_EQ(second.id, "c2");
    EXPECT_EQ(second.basis, "wall");
    // A line measured by a surface takes square metres, whatever unit the call gives; "шт" is
    // dropped.
    EXPECT_EQ(second.unit, "м²");
    EXPECT_EQ(second.price, 12);

    // An id turns adding into editing that line in place. The basis "none" is stored as empty
    // text, and the given unit then counts again.
    expectDone("estimate.addLine", {{"id", "c2"}, {"name", "Грунт"}, {"basis", "none"}, {"unit", "л"}},
               "Смета: своя строка");
    EXPECT_EQ(project.deal.custom[1].name, "Грунт");
    EXPECT_TRUE(project.deal.custom[1].basis.empty());
    EXPECT_EQ(project.deal.custom[1].unit, "л");
    expectRefused("estimate.addLine", {{"id", "c9"}, {"name", "x"}}, "id", "своей строки «c9» нет");

    // A quantity through the line editor makes it manual.
    expectDone("estimate.addLine", {{"id", "c2"}, {"name", "Грунт"}, {"basis", "floor"}}, "Смета: своя строка");
    // For an own line the quantity and price go into the line itself, and the label names the
    // price as the later step.
    expectDone("estimate.editLine", {{"line", "custom:c2"}, {"qty", 4}, {"price", 100}}, "Смета: цена");
    EXPECT_TRUE(project.deal.custom[1].basis.empty());
    EXPECT_EQ(project.deal.custom[1].qty, 4.0);
    EXPECT_EQ(project.deal.custom[1].price, 100);

    // An own line's key never reaches the estimate lookup, and excluding it deletes it with its edit.
    useCatalog();
    // Planted by hand, to show that deleting the line also removes an edit stored under its key.
    project.deal.edits["custom:c1"].excluded = true;
    expectDone("estimate.editLine", {{"line", "custom:c1"}, {"excluded", true}}, "Смета: строка удалена");
    ASSERT_EQ(project.deal.custom.size(), 1u);
    EXPECT_EQ(project.deal.custom[0].id, "c2");
    EXPECT_FALSE(project.deal.edits.contains("custom:c1"));

    expectRefused("estimate.removeLine", {{"id", "c1"}}, "id", "своей строки «c1» нет");
    project.deal.edits["custom:c2"].price = 5;
    expectDone("estimate.removeLine", {{"id", "c2"}}, "Смета: строка удалена");
    EXPECT_TRUE(project.deal.custom.empty());
    EXPECT_TRUE(project.deal.edits.empty());
}

// On a catalogue line a reset with nothing to reset is refused; on an own line it succeeds under a
// general label and leaves the deal as it was.
TEST_F(EstimateLineTools, AnOwnLineEditThatChangesNothingIsStillAStep)
{
    expectDone("estimate.addLine", {{"name", "Доставка"}}, "Смета: добавить строку");
    const model::Deal deal = project.deal;
    expectDone("estimate.editLine", {{"line", "custom:c1"}, {"reset", "all"}}, "Смета: правка позиции");
    EXPECT_EQ(project.deal, deal);
}

TEST_F(EstimateLineTools, NewOwnLineIdsFollowTheLargestNumber)
{
    // The number is read after a leading "c", past a blank or a plus sign, and text behind it is
    // ignored: "c 7" and "c+2" give 7 and 2, so the next id is c8, and "c12abc" gives 12. "x9",
    // "c", "cc5" and "c-4" give no number, so numbering starts at c1.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{}, "c1"},
        {{"c1", "c3"}, "c4"},
        {{"c 7", "c+2"}, "c8"},
        {{"x9", "c", "cc5", "c-4"}, "c1"},
        {{"c12abc"}, "c13"},
        // Numbers past 64 bits, and the largest whose successor would not fit, are skipped.
        {{"c99999999999999999999", "c9223372036854775807", "c5"}, "c6"},
        {{"c9223372036854775806"}, "c9223372036854775807"},
    };
    for (const auto& [ids, next] : cases) {
        // Numbering looks at the lines present, so each case starts from an empty list.
        project.deal.custom.clear();
        for (const std::string& id : ids) project.deal.custom.push_back(ownLine(id));
        expectDone("estimate.addLine", {{"name", "Новая"}}, "Смета: добавить строку");
        EXPECT_EQ(project.deal.custom.back().id, next) << ids.size();
    }
    // After deleting c2 of c1, c2, c3 the next one is c4.
    project.deal.custom = {ownLine("c1"), ownLine("c2"), ownLine("c3")};
    expectDone("estimate.removeLine", {{"id", "c2"}}, "Смета: строка удалена");
    expectDone("estimate.addLine", {{"name", "Новая"}}, "Смета: добавить строку");
    EXPECT_EQ(project.deal.custom.back().id, "c4");
}

}  // namespace
}  // namespace qor::cmd::testing
