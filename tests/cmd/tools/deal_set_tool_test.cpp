/*
 * Checks deal.set, which writes the offer's heading, the order discount, line discounts and the
 * client block in one step. Each test calls the tool through the set helper or run, then compares
 * the deal, the client and the label. The label follows what was given: a discount outranks the
 * client, and a heading or an empty call gets the general text. The fixture fills the deal and
 * client beforehand, so that values lost by accident show up.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cmd/tools/deal_file_fixture.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

struct DealSet : DealFileFixture {
    DealSet()
    {
        // A discount holds a percentage first and an amount second. This one is an amount of 1500
        // with no percentage.
        project.deal.lines["T"] = {0.0, 1500};
        project.deal.note = "старый";
        project.client = {"Иван", "+7 900", "i@x.ru", "Тверская 1", "Квартира", "Ольга"};
    }

    /// Runs "deal.set", expects it to succeed and returns its label.
    std::string set(json params)
    {
        const api::ScriptResult result = run("deal.set", std::move(params));
        EXPECT_TRUE(result.ok) << result.error.where << " " << result.error.message;
        // A failed call has already been reported by the expectation above. The empty text avoids
        // reading the label of a call that may not be there.
        return result.ok ? result.calls.front().label : std::string();
    }
};

TEST_F(DealSet, WithoutArgumentsTheStepChangesNothing)
{
    const model::Project before = project;
    EXPECT_EQ(set(json::object()), "Коммерческое предложение");
    // The step is recorded even though the project stays equal, so a caller cannot tell from the
    // history alone that something changed.
    EXPECT_EQ(history.undoLabel(), "Коммерческое предложение");
    EXPECT_TRUE(project == before);
}

TEST_F(DealSet, TheHeadingIsStoredAndUndone)
{
    const model::Project before = project;
    EXPECT_EQ(set({{"number", "КП-0925-01"}, {"date", "01.09.2025"}, {"validDays", 0}, {"note", ""}}),
              "Коммерческое предложение");
    EXPECT_EQ(project.deal.number, "КП-0925-01");
    EXPECT_EQ(project.deal.date, "01.09.2025");
    // Zero days is a value of its own and is stored, not taken as a missing argument.
    EXPECT_EQ(project.deal.validDays, 0);
    EXPECT_EQ(project.deal.note, "");  // an empty text counts as given
    EXPECT_EQ(project.deal.lines, before.deal.lines);
    EXPECT_EQ(project.client, before.client);
    expectUndoRedo(before);
}

TEST_F(DealSet, TheOrderDiscountIsAPercentageOrARoundedAmountAndTheAmountWins)
{
    struct Case {
        json params;
        model::Discount total;
    };
    // When both are given the percentage is dropped to 0. Amounts are rounded to whole units, 99.5
    // to 100 and 99.4 to 99, and 1e13 is the largest one accepted.
    const Case cases[] = {
        {{{"discountPct", 10}}, {10.0, 0}},
        {{{"discountPct", 10}, {"discountAmount", 50000}}, {0.0, 50000}},
        {{{"discountPct", 0}}, {0.0, 0}},
        {{{"discountAmount", 99.5}}, {0.0, 100}},
        {{{"discountAmount", 99.4}}, {0.0, 99}},
        {{{"discountAmount", 1e13}}, {0.0, 10'000'000'000'000}},
    };
    for (const Case& c : cases) {
        // Each case starts from a 7 percent discount, so a zero percentage has something to clear
        // and an amount has a percentage to displace.
        project.deal.total = {7.0, 0};
        EXPECT_EQ(set(c.params), "Скидка на заказ") << c.params;
        EXPECT_EQ(project.deal.total, c.total) << c.params;
    }
}

TEST_F(DealSet, ALineDiscountReplacesOrRemovesTheLinesEntry)
{
    // The amount wins over the percentage here as well, which leaves 300 and no 5 percent.
    EXPECT_EQ(set({{"line", "work:lay_wall"}, {"linePct", 5}, {"lineAmount", 300}}), "Скидка по позиции");
    EXPECT_EQ(project.deal.lines.at("work:lay_wall"), (model::Discount{0.0, 300}));
    // T began with an amount of 1500. The new percentage replaces the whole entry, so the amount
    // falls to 0 and is not kept beside it.
    EXPECT_EQ(set({{"line", "T"}, {"linePct", 12.5}}), "Скидка по позиции");
    EXPECT_EQ(project.deal.lines.at("T"), (model::Discount{12.5, 0}));
    EXPECT_EQ(set({{"line", "work:lay_wall"}, {"lineAmount", 0.4}}), "Скидка по позиции");
    EXPECT_FALSE(project.deal.lines.contains("work:lay_wall"));  // 0.4 kopecks round to none
    // A zero discount erases the entry from the map instead of storing a zero one. T was the last
    // entry, so the map ends up empty.
    EXPECT_EQ(set({{"line", "T"}, {"linePct", 0}}), "Скидка по позиции");
    EXPECT_TRUE(project.deal.lines.empty());

    // Removing a discount the line never had still makes a step.
    const model::Project before = project;
    EXPECT_EQ(set({{"line", "нет"}, {"lineAmount", 0}}), "Скидка по позиции");
    EXPECT_TRUE(project == before);
    // A line alone is no discount.
    EXPECT_EQ(set({{"line", "T"}}), "Коммерческое предложение");
    EXPECT_TRUE(project.deal.lines.empty());
}

TEST_F(DealSet, ALineDiscountNeedsItsLine)
{
    expectRefused("deal.set", {{"linePct", 5}, {"number", "1"}}, "line", "укажите позицию для скидки");
    // A zero amount would remove a discount, yet it still counts as given and needs a line to act
    // on.
    expectRefused("deal.set", {{"lineAmount", 0}}, "line", "укажите позицию для скидки");
}

TEST_F(DealSet, TheClientBlockIsWrittenWheneverAContactFieldIsGiven)
{
    model::Project before = project;
    // An empty name is written as given. The fields not passed, such as the phone and the object
    // name, keep their values.
    EXPECT_EQ(set({{"client", ""}}), "Клиент");
    EXPECT_EQ(project.client.name, "");
    EXPECT_EQ(project.client.objectName, "Квартира");
    EXPECT_EQ(project.client.phone, "+7 900");
    expectUndoRedo(before);

    EXPECT_EQ(set({{"client", "Пётр"}, {"phone", "1"}, {"email", "p@x.ru"}, {"address", "Арбат 2"},
                   {"manager", "Анна"}, {"discountPct", 3}}),
              "Скидка на заказ");
    // In order: name, phone, email, address, object name, manager. The object name is not passed
    // and stays as the fixture set it.
    const model::ClientInfo expected{"Пётр", "1", "p@x.ru", "Арбат 2", "Квартира", "Анна"};
    EXPECT_EQ(project.client, expected);
    EXPECT_EQ(project.deal.total, (model::Discount{3.0, 0}));

    // The same manager again still replaces the block; undo brings back what the step found.
    before = project;
    EXPECT_EQ(set({{"manager", "Анна"}}), "Клиент");
    // Changed directly, past the history. If the step had been treated as no change, undo would
    // leave this value in place; instead it puts the saved client block back.
    project.client.manager = "после";
    ASSERT_TRUE(history.undo(project));
    EXPECT_TRUE(project == before);
}

TEST_F(DealSet, OutOfRangeValuesNeverReachTheDeal)
{
    const model::Project before = project;
    // Each set of arguments has a single key, so the first key names the parameter that must be
    // refused. A linePct of -1 is refused for its range, not for the missing line.
    for (const json& params : {json{{"validDays", 366}}, json{{"discountPct", 101}}, json{{"linePct", -1}},
                               json{{"discountAmount", 1e13 + 1}}, json{{"validDays", 1.5}}, json{{"line", 5}}}) {
        const api::ScriptResult result = run("deal.set", params);
        EXPECT_FALSE(result.ok) << params;
        EXPECT_EQ(result.error.where, "calls[0].params." + params.begin().key());
        EXPECT_TRUE(project == before);
    }
}

}  // namespace
}  // namespace qor::cmd::testing
