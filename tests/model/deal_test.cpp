/*
 * Pins down how a deal and its parts turn into JSON text and back: which keys are written, which
 * are left out, and how unexpected values are treated. Input mostly goes through read(), which
 * parses text and builds a fresh value; output is compared as dumped text, so key names, key order
 * and number form are all fixed. Reading and writing are deliberately not symmetric, since some
 * values are accepted in memory but dropped on the next write. fullDeal() gives the round-trip and
 * failed-read tests the same populated value.
 */
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "model/deal.h"
#include "model/deal_keys.h"

using nlohmann::json;
using namespace qor::model;

namespace {

template <typename T>
T read(const std::string& text)
{
    // Parse errors and conversion errors both leave through here as library exceptions, which the
    // EXPECT_THROW checks below rely on.
    return json::parse(text).get<T>();
}

// A deal that sets every field, with one entry of each kind that the writer keeps.
Deal fullDeal()
{
    Deal d;
    d.number = "КП-0925-01";
    d.date = "25.09.2025";
    d.validDays = 30;
    // A discount holds a percentage and then an amount. Here only the percentage is set and in the
    // next line only the amount, because a discount carrying both would lose its percentage when
    // written and break the round trip.
    d.total = {7.5, 0};
    d.lines[std::string(workLayWallKey)] = {0.0, 3000};
    d.note = "Доставка в субботу";
    d.prices["sku:A"] = {250000, 0, 1200000};
    d.prices["asset:B"] = {0, 125000, 0};
    d.pricesDate = "26.09.2025";
    WorkPrices works;
    works.enabled = true;
    works.layWallPerM2 = 180000;
    // A negative rate is included on purpose: it has to survive the round trip as -500, not be
    // clamped to zero or left out.
    works.miterPerM = -500;
    works.extra.push_back({"w1", "Грунтовка", "м²", "wall", 1.0, 9000});
    d.works = works;
    d.edits["A"] = {2.5, 99000, 10.0, false, false, 2.0};
    d.edits[std::string(groupWorksKey)].excluded = true;
    d.custom.push_back({"c1", "Демонтаж", "услуга", "", 1.0, 1500000});
    return d;
}

}  // namespace

TEST(DealJson, DefaultDealWritesOnlyValidDays)
{
    // 14 is the default validity, and it is written even when unchanged, unlike the other keys of
    // a deal.
    EXPECT_EQ(json(Deal{}).dump(), R"({"validDays":14})");
    EXPECT_EQ(read<Deal>("{}"), Deal{});

    const Deal longer = read<Deal>(R"({"validDays":30})");
    Deal expected;
    expected.validDays = 30;
    EXPECT_EQ(longer, expected);
    EXPECT_NE(longer, Deal{});
    EXPECT_EQ(json(longer).dump(), R"({"validDays":30})");
}

TEST(DealJson, FullDealHasAStableTextAndRoundTrips)
{
    // The library's default object type sorts its keys, so the expected text is alphabetical
    // whatever order the writer sets them in. Zero prices vanish from the "prices" entries, but
    // the "works" block keeps its zero rates.
    const Deal d = fullDeal();
    const std::string text = json(d).dump();
    EXPECT_EQ(text,
              R"({"custom":[{"id":"c1","name":"Демонтаж","price":1500000,"qty":1.0,"unit":"услуга"}],)"
              R"("date":"25.09.2025","edits":{"A":{"calcQty":2.0,"price":99000,"qty":2.5,"reserve":10.0},)"
              R"("group:works":{"excluded":true}},"lines":{"work:lay_wall":{"amount":3000}},)"
              R"("note":"Доставка в субботу","number":"КП-0925-01",)"
              R"("prices":{"asset:B":{"perPiece":125000},"sku:A":{"perM2":250000,"perPack":1200000}},)"
              R"("pricesDate":"26.09.2025","total":{"pct":7.5},"validDays":30,)"
              R"("works":{"cutPerPiece":0,"decorPerPiece":0,"enabled":true,)"
              R"("extra":[{"basis":"wall","id":"w1","name":"Грунтовка","price":9000,"qty":1.0,"unit":"м²"}],)"
              R"("holePerPiece":0,"layFloorPerM2":0,"layWallPerM2":180000,"miterPerM":-500}})");
    const Deal back = read<Deal>(text);
    EXPECT_EQ(back, d);
    EXPECT_EQ(json(back).dump(), text);
}

TEST(DealJson, EntriesThatCarryNothingAreLeftOut)
{
    // The zero discount stays in the map after reading and is dropped only on writing. A missing
    // "lines" key would dump as "null" here, so "{}" also shows that the key itself is still
    // written.
    const Deal zeroLine = read<Deal>(R"({"lines":{"work:lay_wall":{"pct":0}}})");
    ASSERT_EQ(zeroLine.lines.size(), 1u);
    EXPECT_EQ(zeroLine.lines.at("work:lay_wall"), Discount{});
    EXPECT_EQ(json(zeroLine)["lines"].dump(), "{}");

    Deal d;
    // A calculated quantity alone does not count as an edit, so the whole entry for "A" is left
    // out.
    d.edits["A"].calcQty = 12.5;
    EXPECT_EQ(json(d)["edits"].dump(), "{}");

    d = Deal{};
    // The prices date is written only together with prices. With an empty price map it is lost on
    // a round trip, while one entry, even an empty one, is enough to keep both.
    d.pricesDate = "01.10.2025";
    EXPECT_FALSE(json(d).contains("pricesDate"));
    EXPECT_EQ(read<Deal>(json(d).dump()).pricesDate, "");

    d.prices["sku:A"] = {};
    EXPECT_EQ(json(d)["prices"].dump(), R"({"sku:A":{}})");
    EXPECT_EQ(json(d)["pricesDate"], "01.10.2025");
}

TEST(DealJson, EmptyWorksBlockCountsAsFrozenWorks)
{
    const Deal d = read<Deal>(R"({"works":{}})");
    // Stops the test if the optional is empty, because the next lines dereference it. An empty
    // "works" object must differ from a missing key: it yields a present block with default rates.
    ASSERT_TRUE(d.works);
    EXPECT_EQ(*d.works, WorkPrices{});
    EXPECT_EQ(json(d)["works"].dump(),
              R"({"cutPerPiece":0,"decorPerPiece":0,"enabled":false,"holePerPiece":0,"layFloorPerM2":0,)"
              R"("layWallPerM2":0,"miterPerM":0})");
}

TEST(DealJson, MapsAndListsOfAnotherContainerTypeAreIgnored)
{
    // Only the container itself is forgiven. A wrong type inside an entry, or for "total" or
    // "works", raises an error instead, as the next test shows.
    EXPECT_EQ(read<Deal>(R"({"custom":{},"edits":[],"lines":5,"prices":"x"})"), Deal{});
}

TEST(DealJson, WrongTypesRaiseTheLibraryErrors)
{
    for (const char* text :
         {R"({"validDays":"14"})", R"({"number":null})", R"({"note":5})", R"({"prices":{"sku:A":{"perM2":"1"}}})",
          R"({"prices":{"sku:A":{"perM2":true}}})", R"({"total":5})", R"({"total":{"pct":true}})", R"({"works":null})",
          R"({"works":{"enabled":1}})", R"({"lines":{"A":[]}})", R"({"edits":{"A":null}})",
          R"({"edits":{"A":{"excluded":1}}})", R"({"custom":[5]})", R"({"custom":[{"qty":"2"}]})",
          R"({"works":{"extra":[5]}})", "[]", "null"})
        EXPECT_THROW(read<Deal>(text), json::type_error) << text;
    // These are numbers, so the type check passes, but they do not fit: 3e9 exceeds the 32-bit
    // maximum of 2147483647, and 1e30 and 1e19 exceed the 64-bit maximum of about 9.22e18.
    for (const char* text : {R"({"validDays":3e9})", R"({"total":{"amount":1e30}})", R"({"custom":[{"price":1e19}]})"})
        EXPECT_THROW(read<Deal>(text), json::out_of_range) << text;
}

TEST(DealJson, FailedReadLeavesTheDealUnchanged)
{
    Deal d = fullDeal();
    // Calls from_json directly because get() would build a new deal and could not show what
    // happens to an existing one. "number" is valid and only "custom" fails, so a reader that
    // assigned fields as it went would be caught.
    EXPECT_THROW(from_json(json::parse(R"({"number":"X","custom":[5]})"), d), json::type_error);
    EXPECT_EQ(d, fullDeal());
}

TEST(DealMoney, FractionsAreCutTowardZeroAndValuesKeptAsTheyAre)
{
    const Deal d = read<Deal>(R"({"total":{"amount":3000.9},"prices":{"sku:A":{"perM2":-12.9,"perPack":7}},)"
                              R"("custom":[{"price":99.99}],"works":{"cutPerPiece":5000.5,"enabled":true}})");
    EXPECT_EQ(d.total.amount, 3000);
    // -12.9 becomes -12, where rounding down would give -13. Likewise 99.99 becomes 99 below,
    // where rounding to nearest would give 100.
    EXPECT_EQ(d.prices.at("sku:A"), (FixedPrice{-12, 0, 7}));
    EXPECT_EQ(d.custom.at(0).price, 99);
    EXPECT_EQ(d.works->cutPerPiece, 5000);
    EXPECT_EQ(read<Deal>(R"({"validDays":true})").validDays, 1);
    EXPECT_EQ(read<Deal>(R"({"validDays":-3.7})").validDays, -3);
}

TEST(DealDiscountJson, WritesOneKeyAtMost)
{
    // A positive amount wins over the percentage; otherwise a positive, finite percentage is
    // written, even above 100. With neither, the object is empty.
    const struct {
        Discount d;
        const char* text;
    } cases[] = {{{5.0, 3000}, R"({"amount":3000})"},
                 {{5.0, 0}, R"({"pct":5.0})"},
                 {{150.0, -10}, R"({"pct":150.0})"},
                 {{0.0, 0}, "{}"},
                 {{-5.0, -1}, "{}"},
                 {{std::numeric_limits<double>::infinity(), 0}, "{}"}};
    for (const auto& c : cases) EXPECT_EQ(json(c.d).dump(), c.text) << c.d.pct << " " << c.d.amount;

    // The percentage hidden behind the amount is gone after one round trip: {5.0, 3000} comes back
    // as {0.0, 3000}.
    const Discount back = read<Discount>(json(Discount{5.0, 3000}).dump());
    EXPECT_EQ(back, (Discount{0.0, 3000}));
}

TEST(DealLineEditJson, OptionalNumbersDropValuesThatAreNotNumbers)
{
    const LineEdit e = read<LineEdit>(R"({"qty":null,"price":"100","reserve":7})");
    EXPECT_FALSE(e.qty);
    EXPECT_FALSE(e.price);
    EXPECT_EQ(e.reserve, 7.0);

    // An unusable price here becomes an empty optional, where a custom line's price would throw.
    // The last two rows mark the limit: the unsigned 64-bit maximum is dropped, while the signed
    // maximum is kept exactly, which a detour through double would not allow.
    const struct {
        const char* text;
        std::optional<std::int64_t> price;
    } prices[] = {{R"({"price":12.9})", 12},
                  {R"({"price":-12.9})", -12},
                  {R"({"price":true})", std::nullopt},
                  {R"({"price":[1]})", std::nullopt},
                  {R"({"price":1e30})", std::nullopt},
                  {R"({"price":18446744073709551615})", std::nullopt},
                  {R"({"price":9223372036854775807})", std::numeric_limits<std::int64_t>::max()}};
    for (const auto& c : prices) EXPECT_EQ(read<LineEdit>(c.text).price, c.price) << c.text;

    EXPECT_EQ(read<LineEdit>(R"({"qty":3,"calcQty":2})").qty, 3.0);
    EXPECT_EQ(read<LineEdit>(R"({"qty":{},"reserve":false})"), LineEdit{});
}

TEST(DealLineEditJson, WritesSetValuesAndTrueFlagsOnly)
{
    LineEdit e;
    EXPECT_EQ(json(e).dump(), "{}");
    e.excluded = true;
    EXPECT_EQ(json(e).dump(), R"({"excluded":true})");
    e = LineEdit{};
    e.calcQty = 12.5;
    // A price of 0 is a set value and must be written; only an unset optional is left out. A false
    // flag, in contrast, is the same as a missing one.
    e.price = 0;
    e.included = true;
    EXPECT_EQ(json(e).dump(), R"({"calcQty":12.5,"included":true,"price":0})");
    EXPECT_EQ(read<LineEdit>(json(e).dump()), e);
}

TEST(DealCustomLineJson, NameOnlyTakesTheDefaults)
{
    const CustomLine c = read<CustomLine>(R"({"name":"Вывоз мусора"})");
    EXPECT_EQ(c.unit, "шт");
    EXPECT_EQ(c.qty, 1.0);
    EXPECT_EQ(c.price, 0);
    EXPECT_EQ(c.id, "");
    EXPECT_EQ(c.basis, "");
    EXPECT_EQ(json(c).dump(), R"({"id":"","name":"Вывоз мусора","price":0,"qty":1.0,"unit":"шт"})");

    // JSON cannot hold NaN and the library would dump it as null, so the writer puts the default
    // quantity of 1.0 in its place.
    CustomLine odd;
    odd.qty = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(json(odd)["qty"], 1.0);
}

TEST(DealWorkPricesJson, MissingKeysTakeZeroNotTheTargetsValues)
{
    // The target starts with values that the JSON does not mention. They must be reset, including
    // the extra list, so reading replaces the block and never merges into it.
    WorkPrices w;
    w.enabled = true;
    w.layWallPerM2 = 180000;
    w.extra.push_back({});
    from_json(json::parse(R"({"layFloorPerM2":100000})"), w);
    WorkPrices expected;
    expected.layFloorPerM2 = 100000;
    EXPECT_EQ(w, expected);

    EXPECT_TRUE(read<WorkPrices>(R"({"extra":{"a":{}}})").extra.empty());
}
