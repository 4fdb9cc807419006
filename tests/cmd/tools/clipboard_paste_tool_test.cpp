/*
 * Checks the clipboard.paste tool, with one direct check of the offsetPoints helper. Each fixture
 * test hands JSON records to the tool through the paste helper or expectRefused, then reads the
 * room, the returned ids and the undo label. Accepted pastes must give fresh ids, shift positions
 * by dx and dy, and form one undoable step; refused ones must name the parameter at fault. The
 * tests share the project, history and registry of the fixture, so a later paste within a test
 * lands on top of the earlier ones.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cmd/tools/clipboard_paste_tool.h"
#include "cmd/tools/material_tools.h"
#include "cmd/tools/wall_item_fixture.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

// The y is fixed at 100 and z at 0, so a dy of -50 gives 50 in the tests. An empty group leaves
// the key out of the record altogether instead of storing an empty text.
json objectRecord(const std::string& id, const std::string& group, double x)
{
    json record = {{"id", id}, {"asset", "wc-1"}, {"pos", {x, 100, 0}}};
    if (!group.empty()) record["group"] = group;
    return record;
}

// The corners run from (x, y) along x first. The expected polygons are compared point by point in
// this order, so changing it breaks them.
json square(double x, double y, double side)
{
    return json::array({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}});
}

struct ClipboardPaste : WallItemFixture {
    /// Pastes the records of the kind with the extra arguments and returns the new ids.
    std::vector<std::string> paste(const std::string& kind, json records, json params = json::object())
    {
        // The kind and data are written after the extra arguments and replace the same keys there,
        // so a test cannot override them through params.
        params["kind"] = kind;
        params["data"] = {{"items", std::move(records)}};
        const json result = ok("clipboard.paste", std::move(params));
        // A reply without ids and a reply with an empty list both come back as an empty vector, so
        // tests that need ids check the size or use at().
        return result.value("ids", std::vector<std::string>{});
    }
};

TEST(OffsetPoints, ShiftsEveryPointOfACopy)
{
    // The second point mixes signs: 10 + 2 = 12 and -5 + 3 = -2. The empty list below must stay
    // empty and not fail.
    const geom::Polygon points{{0, 0}, {10, -5}};
    EXPECT_EQ(api::detail::offsetPoints(points, 2, 3), (geom::Polygon{{2, 3}, {12, -2}}));
    EXPECT_TRUE(api::detail::offsetPoints({}, 2, 3).empty());
}

TEST_F(ClipboardPaste, AnEmptyBufferIsRefused)
{
    // Four ways of having nothing to paste: no items key, an empty array, an object and a text
    // where the array belongs. All of them get the same refusal on data.
    for (const json& data : {json::object(), json{{"items", json::array()}}, json{{"items", json::object()}},
                             json{{"items", "o1"}}})
        expectRefused("clipboard.paste", {{"kind", "object"}, {"data", data}}, "data", "буфер пуст");
}

TEST_F(ClipboardPaste, ObjectsGetNewIdsAndAGroupStaysAGroupOfItsOwn)
{
    // The room already holds a group named g1, the very name the copied records carry. Without it,
    // a paste that kept the old group name would not be seen to merge with standing objects.
    model::Object standing;
    standing.id = "o0";
    standing.asset = "wc-1";
    standing.group = "g1";
    room().objects.push_back(standing);
    // Taken after the direct push_back, which is not a history step, so undoing the paste must
    // bring back a room with one object and not an empty one.
    const model::Project before = project;
    const std::vector<std::string> ids =
        paste("object", {objectRecord("o1", "g1", 0), objectRecord("o2", "g1", 500), objectRecord("o3", "", 900)},
              {{"dx", 100}, {"dy", -50}});
    // Three objects give the plural label; the single object pasted at the end gives the singular
    // one.
    EXPECT_EQ(history.undoLabel(), "Вставить изделия");
    // A copy: expectUndoRedo replaces the project that owns the room's list.
    const std::vector<model::Object> objects = room().objects;
    ASSERT_EQ(objects.size(), 4u);
    ASSERT_EQ(ids.size(), 3u);
    // Pasted objects are appended in record order. Index 0 is the standing object, hence the shift
    // by one between the two lists.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(objects[i + 1].id, ids[i]);
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 3u);
    EXPECT_NE(ids[0], "o1");
    // The offset is added to x and y and leaves z alone: 0 + 100 = 100, 100 - 50 = 50. The third
    // record starts at x 900 and ends at 1000.
    EXPECT_EQ(objects[1].pos, (std::array<double, 3>{100, 50, 0}));
    EXPECT_EQ(objects[3].pos, (std::array<double, 3>{1000, 50, 0}));
    // The two records that shared g1 still share a group, but a new one, while the record without
    // a group gets none.
    EXPECT_EQ(objects[1].group, objects[2].group);
    EXPECT_NE(objects[1].group, "g1");
    EXPECT_FALSE(objects[1].group.empty());
    EXPECT_TRUE(objects[3].group.empty());
    expectUndoRedo(before);

    // The same group pasted again becomes another group.
    paste("object", {objectRecord("o1", "g1", 0)});
    EXPECT_EQ(history.undoLabel(), "Вставить изделие");
    EXPECT_NE(room().objects.back().group, objects[1].group);
    EXPECT_NE(room().objects.back().id, ids[0]);
}

TEST_F(ClipboardPaste, ABadRecordRefusesTheWholePaste)
{
    // Every refusal below must start with this text; the size check further down makes sure that a
    // reason follows it.
    const char* const prefix = "в буфере не то: ";
    // Each record is malformed for its kind. The first case puts a valid object before the bad
    // one, which shows that the good record is not pasted on its own.
    const std::pair<const char*, json> cases[] = {
        {"object", json::array({objectRecord("o1", "", 0), {{"id", "o2"}, {"asset", "a"}, {"pos", "у стены"}}})},
        {"object", json::array({{{"id", "o1"}, {"pos", {0, 0}}}})},
        {"light", json::array({{{"x", "100"}}})},
        {"wallItem", json::array({5})},
        {"solid", json::array({{{"footprint", 7}}})},
        {"inset", json::array({"hole:x"})},
        {"region", json::array({{{"polygon", {1, 2}}}})},
    };
    for (const auto& [kind, records] : cases) {
        const model::Project before = project;
        // The surface is passed for all kinds so that region and inset records are not refused for
        // a missing face before their contents are looked at.
        const api::ScriptResult result =
            run("clipboard.paste", {{"kind", kind}, {"data", {{"items", records}}}, {"surface", "wall:0"}});
        EXPECT_FALSE(result.ok) << kind;
        EXPECT_EQ(result.error.where, "calls[0].params.data") << kind;
        EXPECT_TRUE(result.error.message.starts_with(prefix)) << result.error.message;
        EXPECT_GT(result.error.message.size(), std::string(prefix).size()) << kind;
        EXPECT_TRUE(project == before) << kind;
    }
}

TEST_F(ClipboardPaste, SolidsAndLightsAreShiftedOnThePlan)
{
    const std::vector<std::string> solids =
        paste("solid", {{{"id", "s1"}, {"footprint", square(0, 0, 100)}, {"height", 900}}}, {{"dx", 10}, {"dy", 20}});
    EXPECT_EQ(history.undoLabel(), "Вставить короб");
    ASSERT_EQ(room().solids.size(), 1u);
    EXPECT_EQ(room().solids[0].id, solids.at(0));
    // Each corner moves by (10, 20), so the far corner (100, 100) becomes (110, 120). The height
    // is not a plan coordinate and stays 900.
    EXPECT_EQ(room().solids[0].footprint, (geom::Polygon{{10, 20}, {110, 20}, {110, 120}, {10, 120}}));
    EXPECT_EQ(room().solids[0].height, 900);

    // A light without any key is a default light.
    const std::vector<std::string> lights =
        paste("light", {json::object(), {{"kind", "strip"}, {"x", 5}, {"path", {{0, 0}, {1000, 0}}}}}, {{"dx", -5}});
    // Two lights still give the singular label, unlike objects.
    EXPECT_EQ(history.undoLabel(), "Вставить светильник");
    ASSERT_EQ(room().lights.size(), 2u);
    // A default light that differs only in its new id and in x, which the offset takes from 0 to
    // -5. Comparing whole lights catches any other field the paste might touch.
    model::Light expected;
    expected.id = lights.at(0);
    expected.x = -5;
    EXPECT_EQ(room().lights[0], expected);
    EXPECT_EQ(room().lights[1].id, lights.at(1));
    // The position and the path are both shifted: 5 - 5 = 0 for x, while the path's ends go from 0
    // and 1000 to -5 and 995.
    EXPECT_EQ(room().lights[1].x, 0);
    EXPECT_EQ(room().lights[1].path, (geom::Polygon{{-5, 0}, {995, 0}}));
}

TEST_F(ClipboardPaste, APastedStackStandsOnItselfAndGoesWithItsLowerBlock)
{
    // A box with a shelf block on its top, copied together and pasted beside the original.
    const std::vector<std::string> ids =
        paste("solid",
              {{{"id", "low"}, {"footprint", square(500, 500, 400)}, {"height", 900}},
               {{"id", "high"}, {"footprint", square(600, 600, 200)}, {"elevation", 900}, {"height", 300},
                {"hostSolid", "low"}}},
              {{"dx", 1000}});
    ASSERT_EQ(ids.size(), 2u);
    ASSERT_EQ(room().solids.size(), 2u);
    // The record names its host by the copied id low. The paste has to translate that to the new
    // id of the lower block, or the pasted block would point at a solid that is not in the room.
    EXPECT_EQ(room().solids[1].hostSolid, ids[0]);

    // The pasted box moved by hand takes the pasted block on it along.
    api::addSolidTransform(registry);
    ok("solid.transform", {{"solid", ids[0]}, {"dx", 300}});
    // The upper block started at x 600, the paste added 1000 and the transform of the lower block
    // another 300, giving 1900. Its y stays at 600.
    EXPECT_EQ(room().solids[1].footprint, (geom::Polygon{{1900, 600}, {2100, 600}, {2100, 800}, {1900, 800}}));
}

TEST_F(ClipboardPaste, WallItemsGoOntoTheirWallOrTheOneNamedAndMustFit)
{
    const json socket = {{"id", "w1"}, {"name", "Розетка"}, {"kind", "socket"}, {"wall", 0}, {"rect", {100, 300, 80, 80}}};
    const model::Project before = project;
    const std::vector<std::string> ids = paste("wallItem", {socket}, {{"dx", 50}, {"dy", 10}});
    EXPECT_EQ(history.undoLabel(), "Вставить на стену");
    ASSERT_EQ(items().size(), 1u);
    EXPECT_EQ(items()[0].id, ids.at(0));
    // Only the first two numbers of rect are shifted, 100 + 50 and 300 + 10; the last two are the
    // size and stay 80 by 80.
    EXPECT_EQ(items()[0].rect, (std::array<double, 4>{150, 310, 80, 80}));
    EXPECT_EQ(items()[0].wall, 0);
    expectUndoRedo(before);

    // The named wall replaces the record's own wall 0, and the text counts from one, so it means
    // index 1. The item ends at 100 + 1820.5 + 80 = 2000.5 on a wall 2000 mm long, so half a
    // millimetre of overhang is still accepted.
    paste("wallItem", {socket}, {{"wall", "стена 2"}, {"dx", 1820.5}});
    EXPECT_EQ(items().back().wall, 1);
    EXPECT_EQ(items().back().rect[0], 1920.5);

    // The second record leaves its wall: nothing of the paste goes in.
    const json far = {{"name", "Дальняя"}, {"wall", 1}, {"rect", {1950, 0, 80, 80}}};
    // No wall is named, so each record keeps its own. The second would end at 1950 + 80 = 2030,
    // past the 2000 mm wall, and the refusal names that item.
    expectRefused("clipboard.paste", {{"kind", "wallItem"}, {"data", {{"items", {socket, far}}}}}, "dx",
                  "«Дальняя» не помещается на стене 2");
    // The item would start at 100 - 100.6 = -0.6, which is already too far past the wall's start.
    expectRefused("clipboard.paste", {{"kind", "wallItem"}, {"data", {{"items", {socket}}}}, {"dx", -100.6}}, "dx",
                  "«Розетка» не помещается на стене 1");
    // Index 8 is a wall the room does not have. It is reported as an item that does not fit, with
    // the wall number counted from one.
    expectRefused("clipboard.paste", {{"kind", "wallItem"}, {"data", {{"items", {socket}}}}, {"wall", 8}}, "dx",
                  "«Розетка» не помещается на стене 9");
}

TEST_F(ClipboardPaste, RegionsNeedAFaceAndSizeAFreshFinish)
{
    const json region = {{"id", "r1"}, {"polygon", square(0, 0, 300)}, {"params", {{"tileL", 200}, {"tileW", 100}}}};
    expectRefused("clipboard.paste", {{"kind", "region"}, {"data", {{"items", {region}}}}}, "surface",
                  "укажите грань, куда вставить");
    expectRefused("clipboard.paste", {{"kind", "region"}, {"data", {{"items", {region}}}}, {"surface", "стена 7"}},
                  "surface", "у помещения «Кухня» нет грани «стена 7»");

    const model::Project before = project;
    const std::vector<std::string> ids =
        paste("region", {region, region}, {{"surface", "стена 1"}, {"dx", 100}, {"dy", 200}});
    EXPECT_EQ(history.undoLabel(), "Вставить область — Стена 1 (3000 мм)");
    // The wall had no finish before, so the paste creates one: painted, with the straight pattern
    // and the tile size of the pasted region.
    const model::SurfaceFinish& finish = room().finishes.at("wall:0");
    EXPECT_EQ(finish.base, model::FinishBase::Paint);
    EXPECT_EQ(finish.params.patternId, "straight");
    EXPECT_EQ(finish.params.tileL, 200);
    EXPECT_EQ(finish.params.tileW, 100);
    ASSERT_EQ(finish.regions.size(), 2u);
    EXPECT_EQ(finish.regions[0].id, ids.at(0));
    EXPECT_EQ(finish.regions[1].id, ids.at(1));
    // The same record is pasted twice in one call, and each copy still needs an id of its own.
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_EQ(finish.regions[0].polygon, (geom::Polygon{{100, 200}, {400, 200}, {400, 500}, {100, 500}}));
    // The record gives no origin. The pasted region's origin equals the offset, in step with its
    // polygon's first corner.
    EXPECT_EQ(finish.regions[0].params.origin, (geom::Vec2{100, 200}));
    expectUndoRedo(before);

    // A face laid with tiles keeps its own tile size.
    model::SurfaceFinish tiled;
    tiled.skuSlots = {"T"};
    room().finishes["floor"] = tiled;
    paste("region", {region}, {{"surface", "пол"}});
    EXPECT_EQ(history.undoLabel(), "Вставить область — Пол");
    // The face keeps the 600 of a default finish, while the region laid on it carries its own 200
    // from the record.
    EXPECT_EQ(room().finishes.at("floor").params.tileL, 600);
    EXPECT_EQ(room().finishes.at("floor").regions.at(0).params.tileL, 200);
}

TEST_F(ClipboardPaste, InsetsSkipTheHolesOfWallItems)
{
    // Both records are cutouts. The one whose id starts with hole: stands for the hole of a wall
    // item and is left out of the paste.
    const json hole = {{"id", "hole:w1"}, {"kind", "cutout"}, {"polygon", square(0, 0, 68)}};
    const json cutout = {{"id", "i1"}, {"name", "Люк"}, {"kind", "cutout"}, {"polygon", square(0, 0, 300)}};
    // A buffer of nothing but holes is not an empty buffer: the call succeeds without ids, still
    // makes a step and leaves a finish with no insets on the wall.
    EXPECT_TRUE(paste("inset", {hole}, {{"surface", "wall:1"}}).empty());
    EXPECT_EQ(history.undoLabel(), "Вставить декор — Стена 2 (2000 мм)");
    EXPECT_TRUE(room().finishes.at("wall:1").insets.empty());

    const model::Project before = project;
    const std::vector<std::string> ids = paste("inset", {hole, cutout}, {{"surface", "wall:1"}, {"dx", 10}});
    // Two records go in and one id comes out, so callers cannot match ids to records by index when
    // holes are among them.
    ASSERT_EQ(ids.size(), 1u);
    const std::vector<model::Inset>& insets = room().finishes.at("wall:1").insets;
    ASSERT_EQ(insets.size(), 1u);
    EXPECT_EQ(insets[0].id, ids[0]);
    EXPECT_EQ(insets[0].name, "Люк");
    EXPECT_EQ(insets[0].kind, model::InsetKind::Cutout);
    EXPECT_EQ(insets[0].polygon.front(), (geom::Vec2{10, 0}));
    expectUndoRedo(before);
}

}  // namespace
}  // namespace qor::cmd::testing
