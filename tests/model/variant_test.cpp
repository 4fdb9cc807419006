/*
 * Checks the JSON form of Variant, which maps a room id to a map from surface key to
 * SurfaceFinish. The read helper builds a new Variant from text, and most cases compare the
 * result, or its dump, as a whole. Only the last case calls from_json directly, because it needs a
 * target that already has content.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "model/variant.h"

using nlohmann::json;
using namespace qor::model;

namespace {

Variant read(const std::string& text) { return json::parse(text).get<Variant>(); }

}  // namespace

TEST(VariantJson, EmptyObjectReadsAsAnEmptyVariant)
{
    EXPECT_EQ(read("{}"), Variant{});
    EXPECT_EQ(json(Variant{}).dump(), R"({"finishes":{},"name":""})");
    // A null "finishes" counts as empty, but a null "name" or a null document throws.
    EXPECT_EQ(read(R"({"name":"Вариант A","finishes":null})"), (Variant{"Вариант A", {}}));
}

TEST(VariantJson, RoomWithoutFinishesStaysAnEmptyObject)
{
    // The room entry itself is kept, so a room without finishes differs from a room that is
    // absent.
    const Variant v = read(R"({"finishes":{"r1":{}}})");
    ASSERT_EQ(v.finishes.size(), 1u);
    EXPECT_TRUE(v.finishes.at("r1").empty());
    EXPECT_EQ(json(v).dump(), R"({"finishes":{"r1":{}},"name":""})");
}

TEST(VariantJson, FinishesRoundTripWithTheirDefaults)
{
    const Variant v = read(R"({"name":"Вариант B","finishes":{"r2":{"wall:0":{"skuSlots":["S1"],"autoStart":false},)"
                           R"("floor":{}},"r1":{"ceiling":{"base":"paint"}}}})");
    SurfaceFinish wall;
    wall.skuSlots = {"S1"};
    wall.autoStart = false;
    SurfaceFinish ceiling;
    ceiling.base = FinishBase::Paint;
    // The text lists r2 first; the order of keys does not affect equality.
    const Variant expected{"Вариант B", {{"r1", {{"ceiling", ceiling}}}, {"r2", {{"floor", {}}, {"wall:0", wall}}}}};
    EXPECT_EQ(v, expected);

    const std::string text = json(v).dump();
    EXPECT_EQ(read(text), v);
    EXPECT_EQ(json(read(text)).dump(), text);
    EXPECT_EQ(json(v)["finishes"]["r1"]["ceiling"], json(ceiling));
}

TEST(VariantJson, MembersAreWalkedWhateverTheirContainerType)
{
    // The library numbers array elements when it walks them as items, so the first element of an
    // array becomes room "0" and the second finish gets key "1".
    const struct {
        const char* text;
        const char* room;
        const char* key;
    } cases[] = {{R"({"finishes":[{"floor":{}}]})", "0", "floor"},
                 {R"({"finishes":{"r1":[{},{"autoStart":false}]}})", "r1", "1"}};
    for (const auto& c : cases) {
        const Variant v = read(c.text);
        ASSERT_TRUE(v.finishes.contains(c.room)) << c.text;
        EXPECT_TRUE(v.finishes.at(c.room).contains(c.key)) << c.text;
    }
    EXPECT_TRUE(read(R"({"finishes":{"r1":null}})").finishes.at("r1").empty());
}

TEST(VariantJson, WrongTypesRaiseAndLeaveTheTargetUnchanged)
{
    for (const char* text : {R"({"name":null})", R"({"name":5})", "[]", "null", R"({"finishes":5})",
                             R"({"finishes":{"r1":{"floor":"tile"}}})", R"({"finishes":{"r1":{"floor":{"autoStart":1}}}})"})
        EXPECT_THROW(read(text), json::type_error) << text;

    Variant v{"Вариант A", {{"r1", {}}}};
    const Variant before = v;
    // The name "X" is valid and only the inner "floor" fails, so the reader must finish parsing
    // before it assigns anything to v.
    EXPECT_THROW(from_json(json::parse(R"({"name":"X","finishes":{"r2":{"floor":[]}}})"), v), json::type_error);
    EXPECT_EQ(v, before);
}
