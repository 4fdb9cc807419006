/*
 * Checks how an Object is read from and written to JSON: the required id, asset and pos, the
 * optional keys, the part finishes and the furniture options. Texts go through read or readWith,
 * and the tests then compare fields, the whole record or the exact dump. Failures are matched by
 * exception type or by a piece of the message, which ties those cases to the wording of
 * nlohmann::json. Each test builds its own records.
 */
#include <cmath>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "model/object.h"

using nlohmann::json;
using qor::model::Furniture;
using qor::model::Object;
using qor::model::PartFinish;

namespace {

Object read(const std::string& text) { return json::parse(text).get<Object>(); }

// An object with id "a", asset "b", position [1, 2] and the given further members.
Object readWith(const std::string& members) { return read(R"({"id":"a","asset":"b","pos":[1,2],)" + members + "}"); }

}  // namespace

TEST(ObjectJson, MinimalObjectStandsOnTheFloorFreeOfWalls)
{
    const Object o = read(R"({"id":"a","asset":"b","pos":[1,2]})");
    Object expected;
    expected.id = "a";
    expected.asset = "b";
    expected.pos = {1, 2, 0};
    EXPECT_EQ(o, expected);
    EXPECT_EQ(o.wall, -1);
    // Written back with what it rests on, on none, so that a reader knows it is no file older than that.
    EXPECT_EQ(json(o).dump(), R"({"asset":"b","hostSolid":"","id":"a","pos":[1.0,2.0,0.0],"rot":0.0})");
    // Elements after the third are ignored: 350 is taken as the third coordinate and 9 is dropped.
    EXPECT_EQ(read(R"({"id":"a","asset":"b","pos":[1,2,350,9]})").pos, (std::array<double, 3>{1, 2, 350}));
}

TEST(ObjectJson, RequiredKeysAndPositionErrors)
{
    using testing::HasSubstr;
    // Each text breaks one rule, and the message tells which lookup or conversion refused it. The
    // size case has three elements so that its string is reached; a size of another length is
    // ignored instead of failing.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"asset":"b","pos":[1,2]})", "key 'id' not found"},
        {R"({"id":"a","pos":[1,2]})", "key 'asset' not found"},
        {R"({"id":"a","asset":"b"})", "key 'pos' not found"},
        {R"({"id":"a","asset":"b","pos":[1]})", "array index 1 is out of range"},
        {R"({"id":"a","asset":"b","pos":"here"})", "cannot use at() with string"},
        {R"({"id":"a","asset":"b","pos":[1,null]})", "type must be number, but is null"},
        {R"({"id":"a","asset":"b","pos":[1,2],"size":[600,"450",0]})", "type must be number, but is string"},
        {R"({"id":"a","asset":"b","pos":[1,2],"rot":"90"})", "type must be number, but is string"},
        {R"({"id":"a","asset":"b","pos":[1,2],"mirrored":1})", "type must be boolean, but is number"},
        {R"({"id":"a","asset":"b","pos":[1,2],"furniture":"vanity"})", "cannot use value() with string"},
    };
    for (const auto& c : cases) {
        // The message has to be inspected, so this is a try block and not EXPECT_THROW.
        // json::exception is the common base of the out_of_range and type_error cases mixed in the
        // table.
        try {
            read(c.text);
            ADD_FAILURE() << c.text;
        } catch (const json::exception& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.text;
        }
    }
    // wall is an integer, so true and 2.7 are converted to 1 and 2 instead of being refused.
    EXPECT_EQ(readWith(R"("wall":true)").wall, 1);
    EXPECT_EQ(readWith(R"("wall":2.7)").wall, 2);
}

TEST(ObjectJson, OwnSizeOnlyFromThreeElements)
{
    // One positive element is enough for size to be kept and written, with the zeros beside it
    // left as they are.
    const Object wide = readWith(R"("size":[600,0,0])");
    EXPECT_EQ(wide.size, (std::array<double, 3>{600, 0, 0}));
    EXPECT_EQ(json(wide)["size"].dump(), "[600.0,0.0,0.0]");
    for (const char* size : {"[600,450]", "[600,450,800,1]", "600", "null", R"({"w":600})"})
        EXPECT_EQ(readWith(std::string(R"("size":)") + size).size, (std::array<double, 3>{})) << size;
    // No element of [0,-5,0] is above zero, so there is no own size to write.
    EXPECT_FALSE(json(readWith(R"("size":[0,-5,0])")).contains("size"));
}

TEST(ObjectJson, OptionalKeysAreWrittenOnlyWhenSet)
{
    // 0 is a real wall index and must be written. Negative values mean no wall, so -3 is left out
    // just like -1.
    EXPECT_EQ(json(readWith(R"("wall":0)"))["wall"], 0);
    EXPECT_FALSE(json(readWith(R"("wall":-1)")).contains("wall"));
    EXPECT_FALSE(json(readWith(R"("wall":-3)")).contains("wall"));

    // The keys stand in alphabetical order and the doubles carry ".0", because the dump must equal
    // this text exactly. A key added here has to go in at its sorted place.
    const std::string text =
        R"({"asset":"wc-1","finishColor":"RAL 9010","finishMaterial":"m1","group":"g1","hostSolid":"","id":"o1",)"
        R"("metalColor":"#B08D57","metalMaterial":"pvd","mirrored":true,"noTileUnder":true,)"
        R"("pos":[100.0,200.0,400.0],"rot":90.0,"size":[600.0,450.0,0.0],"surface":"brushed","wall":2})";
    const Object o = read(text);
    EXPECT_EQ(json(o).dump(), text);
    EXPECT_EQ(json(o).get<Object>(), o);
}

TEST(ObjectJson, PartsKeepOnlyObjectsWithAValidIndex)
{
    // Two of the five entries survive: the second has no index, the third is no object and the
    // fourth has a negative index. 3.9 is cut to 3.
    const Object o = readWith(R"("parts":[{"index":2,"color":"#FF0000"},{"material":"x"},5,{"index":-1},)"
                              R"({"index":3.9,"material":"m"}])");
    ASSERT_EQ(o.parts.size(), 2u);
    EXPECT_EQ(o.parts[0], (PartFinish{2, "", "#FF0000"}));
    EXPECT_EQ(o.parts[1], (PartFinish{3, "m", ""}));
    EXPECT_EQ(json(o)["parts"].dump(), R"([{"color":"#FF0000","index":2},{"index":3,"material":"m"}])");
    // A parts value that is not an array reads as an empty list, but a wrongly typed color inside
    // an entry with a valid index throws.
    EXPECT_TRUE(readWith(R"("parts":{"index":2})").parts.empty());
    EXPECT_TRUE(readWith(R"("parts":"none")").parts.empty());
    EXPECT_THROW(readWith(R"("parts":[{"index":1,"color":7}])"), json::type_error);
}

TEST(ObjectFurniture, ReadsAndWritesModuleOptions)
{
    const Object o = readWith(R"("furniture":{"type":"vanity","top":true,"shelves":2,"plinth":100})");
    EXPECT_EQ(o.furniture.type, "vanity");
    EXPECT_TRUE(o.furniture.top);
    EXPECT_EQ(o.furniture.shelves, 2);
    EXPECT_EQ(o.furniture.plinth, 100.0);
    EXPECT_EQ(json(o)["furniture"].dump(), R"({"plinth":100.0,"shelves":2,"top":true,"type":"vanity"})");
    EXPECT_THROW(readWith(R"("furniture":{"type":"vanity","top":1})"), json::type_error);

    const Furniture full = json::parse(
        R"({"type":"wall","fronts":"mirror","handle":"push","support":"hang","frontMaterial":"oak",)"
        R"("frontColor":"#FFFFFF","topMaterial":"stone","topColor":"RAL 7016"})").get<Furniture>();
    EXPECT_EQ(json(full).get<Furniture>(), full);
    // Furniture on its own writes even an empty type. Leaving the whole key out is the Object
    // writer's decision, as the next test shows.
    EXPECT_EQ(json(Furniture{}).dump(), R"({"type":""})");
}

TEST(ObjectFurniture, WrittenOnlyWithAType)
{
    // Without a type the options are still read, but the writer drops them all, so "doors2" is
    // gone after one trip.
    const Object o = readWith(R"("furniture":{"fronts":"doors2"})");
    EXPECT_EQ(o.furniture.fronts, "doors2");
    EXPECT_FALSE(json(o).contains("furniture"));
    EXPECT_EQ(json(o).get<Object>().furniture, Furniture{});
}

TEST(ObjectJson, FailedReadLeavesTheRecordAndNonFiniteNumbersAreNotWritten)
{
    Object o = readWith(R"("rot":45)");
    const Object before = o;
    // id, asset and pos are valid here and only group fails, so a reader that filled the record as
    // it went could leave "x" or "y" behind.
    EXPECT_THROW(json::parse(R"({"id":"x","asset":"y","pos":[1,2],"group":5})").get_to(o), json::type_error);
    EXPECT_EQ(o, before);

    // Elements are replaced one by one: the position keeps its 2 and the size its 600, while the
    // non-finite neighbours become 0.
    o.pos = {std::nan(""), 2, INFINITY};
    o.rot = std::nan("");
    o.size = {600, std::nan(""), 0};
    // Without a type the furniture would not be written, and its infinite plinth would go
    // unchecked.
    o.furniture.type = "base";
    o.furniture.plinth = INFINITY;
    const std::string text = json(o).dump();
    // json dumps a non-finite number as null, so this search finds one that slipped through in any
    // field, rot included.
    EXPECT_EQ(text.find("null"), std::string::npos) << text;
    const Object back = read(text);
    EXPECT_EQ(back.pos, (std::array<double, 3>{0, 2, 0}));
    EXPECT_EQ(back.size, (std::array<double, 3>{600, 0, 0}));
    EXPECT_EQ(back.furniture.plinth, 0.0);
}
