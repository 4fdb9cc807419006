/*
 * Checks how Asset is read from JSON and written back, with most inputs built by readWith from a
 * minimal valid asset plus the members under test. The recurring subject is the mount height,
 * whose default depends on other members, so the writer must decide when leaving it out would
 * change the value on the next read. Further cases fix which members are optional, which wrong
 * types throw, and how values that JSON cannot hold are replaced. Exact dumps rely on sorted keys
 * and on doubles printed with a decimal part.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "model/asset.h"

using nlohmann::json;
using qor::model::Asset;
using qor::model::AssetTrack;

namespace {

Asset read(const std::string& text) { return json::parse(text).get<Asset>(); }

// An asset with id "A", size [600, 450, 200] and the given further members, e.g. R"("price":5)".
Asset readWith(const std::string& members)
{
    // The members come without outer braces or a leading comma; the comma is added here only when
    // there is something to separate.
    return read(R"({"id":"A","size":[600,450,200])" + (members.empty() ? "" : "," + members) + "}");
}

}  // namespace

TEST(AssetJson, IdAndSizeOnlyGiveDefaultsAndTheDefaultMountHeight)
{
    const Asset a = readWith("");
    Asset expected;
    expected.id = "A";
    expected.size = {600, 450, 200};
    EXPECT_EQ(a, expected);
    EXPECT_EQ(a.kind, "other");
    EXPECT_FALSE(a.light);
    EXPECT_FALSE(a.track);
    // The mount height is missing because it is zero and zero is also the default for this kind.
    EXPECT_EQ(json(a).dump(), R"({"id":"A","kind":"other","name":"","size":[600.0,450.0,200.0]})");

    // The kind alone raises the default to 650, and that value is then written out. With the name
    // below, the same kind gets 0, so the name takes part in the choice too.
    const Asset basin = readWith(R"("kind":"basin")");
    EXPECT_EQ(basin.mountHeight, 650.0);
    EXPECT_EQ(json(basin).dump(),
              R"({"id":"A","kind":"basin","mountHeight":650.0,"name":"","size":[600.0,450.0,200.0]})");
    EXPECT_EQ(readWith(R"("kind":"basin","name":"Раковина напольная")").mountHeight, 0.0);
    // The default is taken from the category read before it, whatever the key order of the text.
    EXPECT_EQ(read(R"({"category":"furniture.vanity","id":"A","size":[600,450,600]})").mountHeight, 250.0);
}

TEST(AssetJson, ExplicitMountHeightSurvivesWhenTheDefaultDiffers)
{
    // Zero has to be written here: if it were left out, the next read would put 650 in its place.
    const Asset zero = readWith(R"("kind":"basin","mountHeight":0)");
    EXPECT_EQ(zero.mountHeight, 0.0);
    EXPECT_EQ(json(zero)["mountHeight"], 0.0);
    EXPECT_EQ(json(zero).get<Asset>(), zero);

    // For this asset the default is zero, so dropping the key loses nothing.
    const Asset floor = readWith(R"("mountHeight":0)");
    EXPECT_FALSE(json(floor).contains("mountHeight"));
    EXPECT_EQ(json(floor).get<Asset>().mountHeight, 0.0);

    // A negative height survives for the basin, whose default is not zero, but the same -20 on a
    // plain asset is not written and comes back as 0. A positive height is kept in both
    // situations.
    EXPECT_EQ(json(readWith(R"("mountHeight":-20,"kind":"basin")")).get<Asset>().mountHeight, -20.0);
    EXPECT_EQ(json(readWith(R"("mountHeight":-20)")).get<Asset>().mountHeight, 0.0);
    EXPECT_EQ(json(readWith(R"("mountHeight":300)")).get<Asset>().mountHeight, 300.0);
}

TEST(AssetJson, PriceIsWholeKopecksWrittenOnlyWhenPositive)
{
    // The fraction is cut off, not rounded: 12.9 gives 12.
    EXPECT_EQ(readWith(R"("price":12.9)").price, 12);
    EXPECT_EQ(readWith(R"("price":1250000)").price, 1250000);
    EXPECT_FALSE(json(readWith(R"("price":0)")).contains("price"));
    // A negative price is accepted on reading and dropped on writing, so it does not survive a
    // round trip.
    EXPECT_FALSE(json(readWith(R"("price":-5)")).contains("price"));
    EXPECT_THROW(readWith(R"("price":true)"), json::type_error);
    EXPECT_THROW(readWith(R"("price":"5")"), json::type_error);
    // The value is a valid JSON number but too large for the integer price, so it is refused
    // instead of being converted with overflow.
    EXPECT_THROW(readWith(R"("price":1e30)"), json::out_of_range);
}

TEST(AssetJson, TrackBlockOnlyFromAnObject)
{
    // A track that is not an object means no track and raises no error, while a wrong type inside
    // the object does throw, as the last check of this test shows.
    EXPECT_FALSE(readWith(R"("track":true)").track);
    EXPECT_FALSE(readWith(R"("track":null)").track);

    const Asset empty = readWith(R"("track":{})");
    ASSERT_TRUE(empty.track);
    EXPECT_EQ(*empty.track, AssetTrack{});
    // An empty object still creates the block. Mount and slot are written even at their defaults;
    // suspended, slotWidth and face appear only when set.
    EXPECT_EQ(json(empty)["track"].dump(), R"({"mount":"surface","slot":0.0})");

    const Asset full = readWith(
        R"("kind":"track","track":{"mount":"recessed","suspended":true,"slot":12,"slotWidth":8,"face":24})");
    EXPECT_EQ(json(full)["track"].dump(),
              R"({"face":24.0,"mount":"recessed","slot":12.0,"slotWidth":8.0,"suspended":true})");
    EXPECT_EQ(json(full).get<Asset>(), full);
    EXPECT_THROW(readWith(R"("track":{"suspended":"yes"})"), json::type_error);
}

TEST(AssetJson, AnchorsAndClearances)
{
    // The anchor position has a fourth number, which is ignored; the dump below has three. Too few
    // numbers are an error, covered by the table of failing texts.
    const Asset a = readWith(R"("anchors":[{"name":"track","pos":[0,10,300,9]}],)"
                             R"("clearances":[{"side":"front","mm":600},{"side":"left","mm":200,"fromAxis":true,)"
                             R"("rule":"свободная зона"}])");
    ASSERT_EQ(a.anchors.size(), 1u);
    EXPECT_EQ(a.anchors[0].name, "track");
    EXPECT_EQ(a.anchors[0].pos, (std::array<double, 3>{0, 10, 300}));
    ASSERT_EQ(a.clearances.size(), 2u);
    EXPECT_EQ(a.clearances[0].rule, "");
    EXPECT_FALSE(a.clearances[0].fromAxis);
    EXPECT_TRUE(a.clearances[1].fromAxis);
    const json written = a;
    EXPECT_EQ(written["anchors"].dump(), R"([{"name":"track","pos":[0.0,10.0,300.0]}])");
    EXPECT_EQ(written["clearances"].dump(),
              R"([{"mm":600.0,"side":"front"},{"fromAxis":true,"mm":200.0,"rule":"свободная зона","side":"left"}])");

    // Null stands for an empty list for both members, although an object in place of the anchors
    // array throws.
    EXPECT_TRUE(readWith(R"("anchors":null,"clearances":null)").anchors.empty());
    EXPECT_TRUE(readWith(R"("anchors":[],"clearances":[])").clearances.empty());
}

TEST(AssetJson, MissingRequiredKeysAndWrongTypesFail)
{
    using testing::HasSubstr;
    // Each text breaks one rule of the reader. The expected message is just a part of what()
    // because the library puts its own prefix with an exception number before it. Note that light
    // refuses null, unlike track.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"size":[1,2,3]})", "key 'id' not found"},
        {R"({"id":"A"})", "key 'size' not found"},
        {R"({"id":"A","size":[1,2]})", "array index 2 is out of range"},
        {R"({"id":5,"size":[1,2,3]})", "type must be string, but is number"},
        {R"({"id":"A","size":{"x":1}})", "cannot use at() with object"},
        {R"({"id":"A","size":[1,"2",3]})", "type must be number, but is string"},
        {"[1]", "cannot use at() with array"},
        {R"({"id":"A","size":[1,2,3],"mountHeight":null})", "type must be number, but is null"},
        {R"({"id":"A","size":[1,2,3],"modelFit":1})", "type must be boolean, but is number"},
        {R"({"id":"A","size":[1,2,3],"anchors":[{"name":"a","pos":[1,2]}]})", "array index 2 is out of range"},
        {R"({"id":"A","size":[1,2,3],"anchors":[{"pos":[1,2,3]}]})", "key 'name' not found"},
        {R"({"id":"A","size":[1,2,3],"anchors":[5]})", "cannot use at() with number"},
        {R"({"id":"A","size":[1,2,3],"anchors":{"name":"a"}})", "type must be array, but is object"},
        {R"({"id":"A","size":[1,2,3],"clearances":[{"side":"left"}]})", "key 'mm' not found"},
        {R"({"id":"A","size":[1,2,3],"clearances":[{"mm":100}]})", "key 'side' not found"},
        {R"({"id":"A","size":[1,2,3],"light":null})", "cannot use value() with null"},
        {R"({"id":"A","size":[1,2,3],"light":{"lumens":"bright"}})", "type must be number, but is string"},
    };
    for (const auto& c : cases) {
        try {
            read(c.text);
            // Reached only if the read returned normally; without it a text that is wrongly
            // accepted would pass unnoticed.
            ADD_FAILURE() << c.text;
        } catch (const json::exception& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.text;
        }
    }
}

TEST(AssetJson, FullAssetRoundTripsAndAFailedReadChangesNothing)
{
    // Keys are in sorted order and numbers are spelled as the library prints doubles, so the dump
    // must equal this text character for character. A new member that is written here has to be
    // inserted at its sorted place.
    const std::string text =
        R"({"anchors":[{"name":"track","pos":[0.0,20.0,80.0]}],"article":"SP-12","category":"lighting.track",)"
        R"("clearances":[{"mm":150.0,"side":"front"}],"collection":"Line","color":"#202020","id":"spot-12",)"
        R"("kind":"other","light":{"beamDeg":24.0,"emitter":[0.0,20.0,0.0],"kelvin":4000.0,"lumens":800.0,)"
        R"("mount":"track","watts":9.0},"manufacturer":"Lux","model":"spot.glb","modelFit":true,)"
        R"("modelScale":0.001,"mountHeight":2400.0,"name":"Трековый светильник","price":450000,)"
        R"("size":[60.0,60.0,160.0],"source":"user","track":{"mount":"surface","slot":0.0}})";
    const Asset a = read(text);
    ASSERT_TRUE(a.light);
    EXPECT_EQ(a.light->mount, "track");
    EXPECT_EQ(json(a).dump(), text);
    EXPECT_EQ(json(a).get<Asset>(), a);

    // The id "B" is valid and the error lies in the size, so a reader that filled the target
    // member by member would leave a mixture behind.
    Asset kept = a;
    EXPECT_THROW(json::parse(R"({"id":"B","size":[1,2]})").get_to(kept), json::out_of_range);
    EXPECT_EQ(kept, a);
}

TEST(AssetJson, NegativeOptionalNumbersAndNonFiniteValuesComeBackAsDefaults)
{
    Asset a;
    a.id = "A";
    // The library dumps NaN and infinity as null, and the reader rejects null for a number such as
    // mountHeight. The writer therefore has to substitute values before dumping, which the search
    // for "null" below checks across all members at once.
    a.size = {std::nan(""), 450, std::numeric_limits<double>::infinity()};
    a.price = -100;
    a.modelScale = -1;
    // The NaN slot is written as a number, and the negative slotWidth and face do not come back,
    // so the block read back equals a default one.
    a.track = AssetTrack{"surface", false, std::nan(""), -3, -4};
    a.anchors.push_back({"p", {1, std::nan(""), 3}});
    a.clearances.push_back({"front", std::nan(""), false, ""});
    const std::string text = json(a).dump();
    EXPECT_EQ(text.find("null"), std::string::npos) << text;
    const Asset back = read(text);
    EXPECT_EQ(back.size, (std::array<double, 3>{0, 450, 0}));
    EXPECT_EQ(back.price, 0);
    EXPECT_EQ(back.modelScale, 0.0);
    EXPECT_EQ(*back.track, AssetTrack{});
    EXPECT_EQ(back.anchors[0].pos, (std::array<double, 3>{1, 0, 3}));
    EXPECT_EQ(back.clearances[0].mm, 0.0);

    Asset basin;
    basin.kind = "basin";
    basin.size = {600, 450, 200};
    // A NaN height is replaced by the default for the kind: 650 for the basin, and zero, hence no
    // key, once the kind is "other".
    basin.mountHeight = std::nan("");
    EXPECT_EQ(json(basin)["mountHeight"], 650.0);
    basin.kind = "other";
    EXPECT_FALSE(json(basin).contains("mountHeight"));
}
