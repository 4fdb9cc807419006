/*
 * Checks reading and writing of Block, a named container of solids, niches, objects and finishes
 * stored as JSON. Only the id is required; empty collections are left out of the output. The tests
 * move from the smallest block through a full round trip to input that must throw, where the
 * target has to stay unchanged. Items are compared with their own JSON form, so their formats are
 * not repeated here.
 */
#include <limits>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "model/block.h"

using nlohmann::json;
using namespace qor::model;

namespace {

Block blockRead(const std::string& text) { return json::parse(text).get<Block>(); }

}  // namespace

TEST(BlockJson, IdAloneReadsAsAnEmptyBlock)
{
    const Block b = blockRead(R"({"id":"b1"})");
    Block expected;
    expected.id = "b1";
    EXPECT_EQ(b, expected);
    EXPECT_EQ(json(b).dump(), R"({"id":"b1","name":"","width":0.0})");
}

TEST(BlockJson, ItemsAndFinishesRoundTrip)
{
    // The width is given as an integer but stored as a double, so it is written as 1200.0. For
    // this reason the final check compares the second dump with the first one and not with this
    // text.
    const std::string text = R"({"id":"b2","name":"Тумба с нишей","width":1200,)"
                             R"("solids":[{"id":"s1","footprint":[[0,0],[600,0],[600,450],[0,450]],"height":850}],)"
                             R"("niches":[{"id":"n1","x":700,"y":1000,"w":300,"h":400}],)"
                             R"("objects":[{"id":"o1","asset":"basin-1","pos":[100,0,850]}],)"
                             R"("finishes":{"solid:s1:side:0":{"skuSlots":["S1"]},"floor":{"autoStart":false}}})";
    const Block b = blockRead(text);
    EXPECT_EQ(b.name, "Тумба с нишей");
    EXPECT_EQ(b.width, 1200.0);
    // The assertion stops the test before an element of an empty vector is accessed.
    ASSERT_EQ(b.solids.size(), 1u);
    EXPECT_EQ(b.solids[0].height, 850.0);
    ASSERT_EQ(b.niches.size(), 1u);
    EXPECT_EQ(b.niches[0].x, 700.0);
    ASSERT_EQ(b.objects.size(), 1u);
    EXPECT_EQ(b.objects[0].id, "o1");
    ASSERT_EQ(b.finishes.size(), 2u);
    EXPECT_EQ(b.finishes.at("solid:s1:side:0").skuSlots, std::vector<std::string>{"S1"});
    EXPECT_FALSE(b.finishes.at("floor").autoStart);  // kept in the block, whatever the key

    const json written = b;
    EXPECT_EQ(written["width"].dump(), "1200.0");
    EXPECT_EQ(written["solids"][0], json(b.solids[0]));
    EXPECT_EQ(written["finishes"]["floor"], json(b.finishes.at("floor")));
    EXPECT_EQ(written.get<Block>(), b);
    EXPECT_EQ(json(written.get<Block>()).dump(), written.dump());
}

TEST(BlockJson, EmptyListsAndFinishesAreLeftOut)
{
    const Block b = blockRead(R"({"id":"b3","solids":[],"niches":[],"objects":[],"finishes":null})");
    EXPECT_TRUE(b.solids.empty());
    EXPECT_TRUE(b.finishes.empty());
    // Null and an empty array are both accepted as no finishes because neither has an element to
    // visit. A non-empty array or a bare 5 does have one, and asking it for a key throws, as the
    // failing cases below expect.
    EXPECT_TRUE(blockRead(R"({"id":"b3","finishes":[]})").finishes.empty());
    EXPECT_EQ(json(b).dump(), R"({"id":"b3","name":"","width":0.0})");
}

TEST(BlockJson, WrongTypesFailAndLeaveTheBlockUnchanged)
{
    const struct {
        const char* text;
        const char* message;  // a part of the library's message
    } cases[] = {
        {R"({"name":"x"})", "key 'id' not found"},
        {R"({"id":5})", "type must be string, but is number"},
        {R"({"id":"b","name":null})", "type must be string, but is null"},
        {R"({"id":"b","width":true})", "type must be number, but is boolean"},
        {R"({"id":"b","solids":null})", "type must be array, but is null"},
        {R"({"id":"b","niches":{}})", "type must be array, but is object"},
        {R"({"id":"b","objects":[5]})", "cannot use at() with number"},
        {R"({"id":"b","finishes":[{}]})", "cannot use key() for non-object iterators"},
        {R"({"id":"b","finishes":5})", "cannot use key() for non-object iterators"},
        {R"({"id":"b","finishes":{"floor":"tile"}})", "cannot use value() with string"},
        {"[]", "cannot use at() with array"},
    };
    // The same block goes through all cases without being reset, and its id and width differ from
    // the defaults, so partial writes and resets are both noticed.
    Block b;
    b.id = "keep";
    b.width = 600;
    const Block before = b;
    for (const auto& c : cases) {
        try {
            // Called directly on an existing block, because get<Block>() would build a new one and
            // could not show what happens to the old contents.
            from_json(json::parse(c.text), b);
            ADD_FAILURE() << c.text << " was read";
        } catch (const json::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.text << ": " << e.what();
        }
        // Runs after the catch, so the block is compared for each text whether or not it threw.
        EXPECT_EQ(b, before) << c.text;
    }
}

TEST(BlockJson, NonFiniteWidthIsWrittenAsZero)
{
    Block b;
    b.id = "b";
    // The library would dump NaN as null; the writer replaces it with 0.0, which is also the width
    // of a block read without one.
    b.width = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(json(b)["width"].dump(), "0.0");
}
