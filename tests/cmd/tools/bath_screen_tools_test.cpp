/*
 * Exercises the bath.screen tool, which builds, refits and removes the solid that closes a bath's
 * open sides, with an optional toe recess kept as a niche in that solid. Tests mostly call it
 * through `ok`, which aims at object "b", then read the result back through `screen()` and the
 * finish keys by prefix. Finishes are tied to faces by keys that hold the solid's or niche's id,
 * so a refit has to keep the ids, and a removal has to take the matching keys along.
 */
#include "cmd/tools/bath_screen_tools.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cmd/tools/tool_fixture.h"
#include "geom/polygon.h"
#include "model/catalog.h"
#include "surface/bath_screen.h"
#include "surface/face_list.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

/// A bathroom of 3000 × 2000 mm with a 1700 × 700 × 600 bath in the corner of wall 0 (along y = 0)
/// and wall 3 (along x = 0), the bath screen tool registered and a catalogue with the bath and two
/// tiles; wall 0 is tiled.
struct BathScreenTool : ToolFixture {
    model::Catalog catalog;

    BathScreenTool()
    {
        api::detail::registerBathScreenTools(registry);
        model::Room bath = contourRoom("r", "Ванная", {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}});
        bath.height = 2700;
        model::Object tub;
        tub.id = "b";
        tub.asset = "tub";
        // `pos` is the middle of the back edge: half of 1700 puts the bath from x = 0 to 1700,
        // with its back on wall 0.
        tub.pos = {850, 0, 0};
        tub.rot = 180;
        bath.objects.push_back(tub);
        model::SurfaceFinish wall;
        wall.skuSlots = {"T"};
        wall.params.tileL = 300;
        wall.params.tileW = 200;
        // Origin, anchor, pinned start and region are set to things a new face must not inherit,
        // so a plain copy of the wall's finish would fail the comparison with `freshFrom`.
        wall.params.origin = {55, 77};
        wall.params.anchor = layout::LayoutAnchor{};
        wall.autoStart = false;
        wall.regions.emplace_back().id = "g";
        bath.finishes["wall:0"] = wall;
        project.rooms.push_back(bath);
        catalog.assets["tub"] = kindAsset("tub", "bath", {1700, 700, 600});
        catalog.assets["wc"] = kindAsset("wc", "toilet", {380, 600, 400});
        catalog.skus["S"].id = "S";
        catalog.skus["S"].size = {400, 200};
        context.catalog = &catalog;
    }

    model::Room& room() { return project.rooms.front(); }
    // Looks at the first object, so the bath has to stay at the front of the list; null while it
    // has no screen.
    const model::Solid* screen() { return model::bathScreenOf(room(), room().objects.front()); }
    /// Runs the call, expects success and returns its record.
    api::CallResult ok(json params)
    {
        params["object"] = "b";
        const api::ScriptResult result = run("bath.screen", std::move(params));
        EXPECT_TRUE(result.ok) << result.error.where << " " << result.error.message;
        return result.ok ? result.calls.front() : api::CallResult{};
    }
    /// The finish keys of the room beginning with the prefix.
    std::vector<std::string> keysWith(const std::string& prefix)
    {
        std::vector<std::string> keys;
        for (const auto& [key, finish] : room().finishes)
            if (key.starts_with(prefix)) keys.push_back(key);
        return keys;
    }
    /// The keys of the faces of the room beginning with the prefix, sorted.
    std::vector<std::string> facesWith(const std::string& prefix)
    {
        std::vector<std::string> keys;
        for (const model::Surface& face : model::surfacesOf(room()))
            if (face.key.starts_with(prefix)) keys.push_back(face.key);
        // Sorted so that it can be compared with `keysWith`, which follows the key order of the
        // finishes.
        std::sort(keys.begin(), keys.end());
        return keys;
    }
};

/// The wall's finish as a new face takes it: the same tiles and layout, laid afresh.
model::SurfaceFinish freshFrom(const model::SurfaceFinish& wall)
{
    // Regions and `autoStart` keep their defaults, because the wall's own regions and pinned start
    // belong to that wall alone.
    model::SurfaceFinish finish;
    finish.skuSlots = wall.skuSlots;
    finish.params = wall.params;
    finish.params.origin = {0, 0};
    finish.params.anchor.reset();
    return finish;
}

TEST_F(BathScreenTool, ANewScreenFollowsTheBathAndTakesTheFinishOfTheWallBehind)
{
    const model::Project before = project;
    const api::CallResult call = ok(json::object());
    EXPECT_EQ(call.label, "Экран под ванну");
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(call.result, json({{"solidId", screen()->id}}));
    // Sides at the walls run out to them; the open sides stand 10 mm under the rim; 20 mm below its top.
    const geom::Box box = geom::bounds(screen()->footprint);
    EXPECT_NEAR(box.minX, 0, 1e-9);
    EXPECT_NEAR(box.minY, 0, 1e-9);
    EXPECT_NEAR(box.maxX, 1690, 1e-9);
    EXPECT_NEAR(box.maxY, 690, 1e-9);
    EXPECT_EQ(screen()->height, 580.0);
    // The front continues the tiled wall 0; the end side continues the bare wall 3 and takes the same.
    const std::vector<std::string> faces = facesWith("solid:" + screen()->id + ":");
    // Two faces, because the sides at the walls give none: what remains is the side at y = 690 and
    // the one at x = 1690.
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(keysWith("solid:"), faces);
    for (const std::string& key : faces) EXPECT_EQ(room().finishes.at(key), freshFrom(room().finishes.at("wall:0")));
    expectUndoRedo(before);
}

TEST_F(BathScreenTool, ARefitKeepsTheScreenAndTheFinishesItHas)
{
    ok(json::object());
    const std::string id = screen()->id;
    const std::string front = facesWith("solid:" + id + ":").front();
    // A refit that rebuilt the solid or its finishes from scratch would lose these two direct
    // edits. They come before the project is copied, since undoing the tool call must not revert
    // them.
    room().finishes.at(front).skuSlots = {"own"};
    room().solids.front().material = model::BaseMaterial::Gypsum;
    const model::Project before = project;
    const api::CallResult call = ok({{"setback", 30}, {"rimGap", 50}});
    EXPECT_EQ(call.label, "Экран ванны");
    EXPECT_EQ(call.result, json({{"solidId", id}}));
    ASSERT_EQ(room().solids.size(), 1u);
    EXPECT_EQ(screen()->id, id);
    EXPECT_EQ(screen()->material, model::BaseMaterial::Gypsum);
    // 700 − 30 here and 600 − 50 below: both are counted afresh from the bath, not from the
    // earlier 690 and 580.
    EXPECT_NEAR(geom::bounds(screen()->footprint).maxY, 670, 1e-9);
    EXPECT_EQ(screen()->height, 550.0);
    EXPECT_EQ(room().finishes.at(front).skuSlots, std::vector<std::string>{"own"});
    expectUndoRedo(before);
}

TEST_F(BathScreenTool, AToeRecessIsMadeRefitAndRemovedWithItsFinishes)
{
    ok(json::object());
    const api::CallResult made = ok({{"recess", true}});
    ASSERT_EQ(room().niches.size(), 1u);
    // Copied, since later calls change and then remove the niche while its id is still needed.
    const model::Niche recess = room().niches.front();
    EXPECT_EQ(made.result, json({{"solidId", screen()->id}, {"nicheId", recess.id}}));
    EXPECT_EQ(recess.name, "Вырез для ног");
    EXPECT_EQ(recess.solid, screen()->id);
    EXPECT_EQ(recess.h, 120.0);
    EXPECT_EQ(recess.depth, 100.0);
    EXPECT_TRUE(recess.led);
    EXPECT_EQ(recess.kelvin, 3000.0);
    const std::string prefix = "niche:" + recess.id + ":";
    EXPECT_FALSE(keysWith(prefix).empty());
    EXPECT_EQ(keysWith(prefix), facesWith(prefix));

    // A later call keeps the recess and fits it under a lower screen.
    room().objects.front().size = {0, 0, 300};
    const api::CallResult refit = ok({{"rimGap", 180}, {"recessDepth", 80}, {"ledKelvin", 4000}, {"led", false}});
    EXPECT_EQ(refit.result["nicheId"], recess.id);
    ASSERT_EQ(room().niches.size(), 1u);
    EXPECT_EQ(room().niches.front().h, 70.0);  // the screen is 120 mm high now
    EXPECT_EQ(room().niches.front().depth, 80.0);
    EXPECT_FALSE(room().niches.front().led);
    EXPECT_EQ(room().niches.front().kelvin, 4000.0);
    EXPECT_EQ(room().niches.front().lumens, 400.0);

    const model::Project before = project;
    const api::CallResult removed = ok({{"recess", false}});
    EXPECT_EQ(removed.result, json({{"solidId", screen()->id}}));
    EXPECT_TRUE(room().niches.empty());
    EXPECT_TRUE(keysWith(prefix).empty());
    EXPECT_FALSE(keysWith("solid:").empty());
    expectUndoRedo(before);
}

TEST_F(BathScreenTool, OffRemovesTheScreenItsRecessAndAllTheirFinishes)
{
    // There is nothing to remove yet, and switching off is then refused rather than accepted as a
    // call that changes nothing.
    expectRefused("bath.screen", {{"object", "b"}, {"on", false}}, "on", "у ванны нет экрана");
    ok({{"recess", true}});
    const model::Project before = project;
    EXPECT_EQ(ok({{"on", false}}).label, "Убрать экран ванны");
    EXPECT_TRUE(room().solids.empty());
    EXPECT_TRUE(room().niches.empty());
    EXPECT_EQ(room().finishes.size(), 1u);  // wall 0's
    expectUndoRedo(before);
}

TEST_F(BathScreenTool, AChosenTileDressesTheNewFacesAnUnknownOneFallsBackToTheWall)
{
    ok({{"sku", "S"}});
    for (const std::string& key : keysWith("solid:")) {
        const model::SurfaceFinish& finish = room().finishes.at(key);
        EXPECT_EQ(finish.skuSlots, std::vector<std::string>{"S"});
        EXPECT_EQ(finish.params.tileL, 400.0);
        EXPECT_EQ(finish.params.tileW, 200.0);
        EXPECT_TRUE(finish.autoStart);
    }
    // A refit keeps the finishes it finds, so the screen must go first for the second tile to be
    // tried on new faces.
    ok({{"on", false}});
    ok({{"sku", "missing"}});
    for (const std::string& key : keysWith("solid:"))
        EXPECT_EQ(room().finishes.at(key).skuSlots, std::vector<std::string>{"T"});
}

TEST_F(BathScreenTool, WithoutAFinishedWallBehindTheNewFacesStayUnfinished)
{
    // Wall 0 held the room's one finish, so neither the front nor the end side has a wall to copy
    // from.
    room().finishes.clear();
    ok(json::object());
    EXPECT_TRUE(room().finishes.empty());
}

TEST_F(BathScreenTool, OnlyACatalogueBathAtAWallGetsAScreen)
{
    room().objects.emplace_back().id = "w";
    room().objects.back().asset = "wc";
    expectRefused("bath.screen", {{"object", "w"}}, "object", "ванна «w» не найдена в помещении");
    expectRefused("bath.screen", {{"object", "nope"}}, "object",
                  "изделие «nope» не найдено в «Ванная»; есть: «b (tub)», «w (wc)»");
    // The object is still found by its asset name, but without a catalogue its kind can't be read,
    // so it doesn't count as a bath.
    context.catalog = nullptr;
    expectRefused("bath.screen", {{"object", "tub"}}, "object", "ванна «tub» не найдена в помещении");
    context.catalog = &catalog;
    room().objects.front().pos = {1500, 1500, 0};
    expectRefused("bath.screen", {{"object", "b"}}, "object",
                  "Ванна не стоит у стены: отдельностоящей ванне экран не нужен");
}

TEST_F(BathScreenTool, AnEditThatAddsARoomProblemIsRefused)
{
    // A bath only 250 mm deep leaves a screen too shallow for a deep recess.
    room().objects.front().size = {0, 250, 0};
    // The screen is 250 − 10 = 240 deep and 10 must remain, so a recess may take 230: the default
    // 100 goes in, 300 doesn't. The refusal is reported at `object`, though `recessDepth` brings
    // it about.
    ok({{"recess", true}});
    expectRefused("bath.screen", {{"object", "b"}, {"recessDepth", 300}}, "object",
                  "Ниша «Вырез для ног» глубже короба (240 мм): оставьте хотя бы 10 мм — уменьшите глубину");
    // A recess the front face cannot take fails at "recess".
    room().niches.clear();
    room().objects.front().size = {150, 150, 0};
    // 150 wide around x = 2925, the bath spans 2850 to 3000 and reaches the corner with wall 1.
    // One end is open, so the setback leaves a front of 140. Niche and solid are cleared so that
    // the call builds a new screen.
    room().objects.front().pos = {2925, 0, 0};
    room().solids.clear();
    expectRefused("bath.screen", {{"object", "b"}, {"recess", true}}, "recess",
                  "лицевая грань экрана слишком короткая для выреза для ног");
}

}  // namespace
}  // namespace qor::cmd::testing
