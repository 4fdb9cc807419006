// The light tool's clicks and keys: lamps in rows, vertical strips on walls, strip polylines closed
// or finished, mirror and wall snaps, and the hint of each state.
#include <string>
#include <vector>

#include "room/light_fixtures.h"
#include "ui/workspace/light_tool.h"
#include "workspace_fixture.h"

namespace qor::ui::testing {
namespace {

using Json = nlohmann::json;

/// Room A (2000 × 1500, 2700 high) current, the calls the workspace runs kept.
class LightToolTest : public WorkspaceTest {
protected:
    // Calls are appended in the order they are run and never cleared by the fixture, so sizes
    // checked in a test count from its start.
    std::vector<cmd::api::Call> calls;
    // Carries the row and the strip points from one click to the next. lightClick and finishStrip
    // both change it, so the order of the calls in a test matters.
    LightDraft draft;

    LightToolTest()
    {
        ws.setRoom(roomIdOf(0));
        ws.setTool(Tool::Light);
        ws.scriptObserver = [this](const cmd::api::Script& s) { calls.insert(calls.end(), s.calls.begin(), s.calls.end()); };
    }
    const model::Room& room() const { return session.project.rooms.at(0); }
    void use(const char* preset, const char* mount = "ceiling")
    {
        ws.toolSettings.lightPreset = preset;
        ws.toolSettings.stripMount = mount;
    }
    // Gives a null value when nothing was called, so that a comparison fails instead of back()
    // being read from an empty vector.
    Json lastArgs() const { return calls.empty() ? Json() : calls.back().params; }
    void addMirror(const std::string& id, double width, geom::Vec2 at, double rot)
    {
        // The asset id is made from the width, so mirrors of equal width share one catalog entry,
        // as m3 and m4 do below. The object's z of 1100 is the lower edge, which with the height
        // of 800 puts the top at 1900.
        model::Asset mirror;
        mirror.id = "mirror-" + std::to_string(static_cast<int>(width));
        mirror.kind = "mirror";
        mirror.size = {width, 30, 800};
        session.catalog.assets[mirror.id] = mirror;
        model::Object o;
        o.id = id;
        o.asset = mirror.id;
        o.pos = {at.x, at.y, 1100};
        o.rot = rot;
        session.project.rooms.at(0).objects.push_back(o);
    }
};

TEST_F(LightToolTest, VerticalStripIsCentredOnTheWallHeight)
{
    use("strip-4000-10w", "wall");
    // The length is held between 100 and the room height less 100, and z centres it: (2700 - 1200)
    // / 2 = 750. A wish of 5000 is cut to 2600 at z 50. In a 150 mm room the upper limit would be
    // 50, but the lower one wins: length 100, z 25.
    const struct {
        double height, wanted, length, z;
    } cases[] = {{2700, 1200, 1200, 750}, {2700, 50, 100, 1300}, {2700, 5000, 2600, 50}, {150, 1200, 100, 25}};
    for (const auto& c : cases) {
        // Works on a copy, so the project's room keeps its own height from case to case.
        model::Room r = room();
        r.height = c.height;
        ws.toolSettings.stripLength = c.wanted;
        const cmd::api::Call call = lightAddCall(ws, r, ws.currentLightPreset());
        EXPECT_EQ(call.params["length"], c.length) << c.height << " " << c.wanted;
        EXPECT_EQ(call.params["z"], c.z) << c.height << " " << c.wanted;
        EXPECT_EQ(call.params["vertical"], true);
        EXPECT_EQ(call.params["fromCeiling"], false);
        EXPECT_EQ(call.params["name"], "Лента вертикальная");
    }
}

TEST_F(LightToolTest, FloorAndCeilingStripArguments)
{
    use("strip-4000-10w", "floor");
    Json floor = lightAddCall(ws, room(), ws.currentLightPreset()).params;
    // The whole object is compared, so an extra argument fails as well as a wrong one. The ceiling
    // strip below must send the room and the preset and nothing more.
    EXPECT_EQ(floor, (Json{{"room", room().id}, {"preset", "strip-4000-10w"}, {"fromCeiling", false}, {"z", 0},
                           {"tilt", 180}, {"name", "Лента на полу"}}));
    use("strip-4000-10w", "ceiling");
    EXPECT_EQ(lightAddCall(ws, room(), ws.currentLightPreset()).params,
              (Json{{"room", room().id}, {"preset", "strip-4000-10w"}}));
}

TEST_F(LightToolTest, UnknownPresetFallsBackToTheFirst)
{
    use("no-such-lamp");
    EXPECT_EQ(ws.currentLightPreset().id, model::lightPresets().front().id);
}

TEST_F(LightToolTest, LampsFormARowWithItsSpacing)
{
    use("gu10-400-3000");
    EXPECT_TRUE(ws.lightClick(room(), {500.4, 700.6}, draft));
    // A lamp's place is rounded to whole millimetres. Strip points are not: 1500.5 stays as it is
    // in the closed path tested below.
    EXPECT_EQ(lastArgs()["at"], Json::array({500, 701}));
    ASSERT_EQ(room().lights.size(), 1u);
    EXPECT_EQ(ws.selection.kind, 11u);
    EXPECT_EQ(ws.selection.itemId, room().lights.back().id);
    EXPECT_TRUE(draft.rowActive);
    EXPECT_EQ(draft.rowStep, 0);
    ws.lightClick(room(), {1700, 701}, draft);
    // The second lamp sets the spacing: 1700 - 500 = 1200.
    EXPECT_DOUBLE_EQ(draft.rowStep, 1200);
    ws.lightClick(room(), {1700.6, 701}, draft);  // 1 mm away: the spacing stays
    EXPECT_DOUBLE_EQ(draft.rowStep, 1200);
    // The click at 1700.6 still adds a lamp, and its rounded place becomes the row's last point
    // even though the spacing is kept.
    EXPECT_EQ(draft.lastAt.x, 1701);
    EXPECT_EQ(room().lights.size(), 3u);
    EXPECT_EQ(lightToolHint(ws, draft),
              "Ряд: щелчок по линии от предыдущего, число и Enter — на расстоянии, Esc — новый ряд");
    // Esc without strip points ends the row; a second Esc is left to the caller.
    EXPECT_TRUE(ws.finishStrip(room(), Qt::Key_Escape, draft));
    EXPECT_FALSE(draft.rowActive);
    EXPECT_EQ(draft.rowStep, 0);
    EXPECT_FALSE(ws.finishStrip(room(), Qt::Key_Escape, draft));
    EXPECT_FALSE(ws.finishStrip(room(), Qt::Key_Return, draft));
    EXPECT_EQ(lightToolHint(ws, draft), "Светильник «Спот GU10 400 лм 3000K»: щелчок — поставить");
}

TEST_F(LightToolTest, StripClosesOnlyFromThreePoints)
{
    use("strip-4000-10w");
    EXPECT_EQ(lightToolHint(ws, draft), "Лента: щелчок — начало, дальше точки излома; прямая полоса — две точки");
    ws.lightClick(room(), {100, 100}, draft);
    EXPECT_EQ(lightToolHint(ws, draft), "Лента: щелчок — конец полосы");
    ws.lightClick(room(), {1500.5, 100}, draft);
    ws.lightClick(room(), {130, 110}, draft);  // within 60 mm of the first but only two points: a third point
    ASSERT_EQ(draft.points.size(), 3u);
    EXPECT_TRUE(calls.empty());
    // Three points are down and this click is 20 mm from the first, so it closes the strip. The
    // click itself is not added: the path that is sent has three points.
    ws.lightClick(room(), {120, 100}, draft);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(lastArgs()["closed"], true);
    EXPECT_EQ(lastArgs()["path"], Json::parse("[[100,100],[1500.5,100],[130,110]]"));
    EXPECT_TRUE(draft.points.empty());
    EXPECT_EQ(ws.selection.kind, 11u);
    EXPECT_FALSE(draft.rowActive);
}

TEST_F(LightToolTest, StripKeys)
{
    use("strip-4000-10w");
    ws.lightClick(room(), {100, 100}, draft);
    EXPECT_TRUE(ws.finishStrip(room(), Qt::Key_Return, draft));  // one point: dropped silently
    EXPECT_TRUE(draft.points.empty());
    EXPECT_TRUE(calls.empty());
    // Backspace takes back the third point only. Enter then sends the two that are left as an open
    // strip, with no "closed" argument at all.
    for (geom::Vec2 p : {geom::Vec2{100, 100}, geom::Vec2{900, 100}, geom::Vec2{900, 800}}) ws.lightClick(room(), p, draft);
    EXPECT_TRUE(ws.finishStrip(room(), Qt::Key_Backspace, draft));
    EXPECT_EQ(draft.points.size(), 2u);
    // An unrelated key is reported as not used and leaves the points alone.
    EXPECT_FALSE(ws.finishStrip(room(), Qt::Key_A, draft));
    EXPECT_TRUE(ws.finishStrip(room(), Qt::Key_Enter, draft));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(lastArgs(), (Json{{"room", room().id}, {"preset", "strip-4000-10w"}, {"path", Json::parse("[[100,100],[900,100]]")}}));
    EXPECT_TRUE(draft.points.empty());
    ws.lightClick(room(), {100, 100}, draft);
    EXPECT_TRUE(ws.finishStrip(room(), Qt::Key_Escape, draft));
    EXPECT_TRUE(draft.points.empty());
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(LightToolTest, MirrorLightTakesTheMirrorWithinReach)
{
    use("mirror-600-4000");
    addMirror("m1", 600, {1000, 1500}, 180);  // 500 mm from the click: within the asset's 600 mm
    ws.lightClick(room(), {1000, 1000}, draft);
    EXPECT_EQ(lastArgs()["at"], Json::array({1000, 1500}));
    // The light's rotation is the mirror's less 90: 180 gives 90 here, and 170 gives 80 for m4
    // below.
    EXPECT_EQ(lastArgs()["rotation"], 90);
    EXPECT_EQ(lastArgs()["z"], 1100 + 800 + 60);
    EXPECT_EQ(lastArgs()["object"], "m1") << "the light hangs on the mirror it snapped to";
    EXPECT_EQ(lightToolHint(ws, draft), "Подсветка зеркала: щелчок у зеркала или стены");

    session.project.rooms.at(0).objects.clear();
    addMirror("m2", 200, {1000, 1500}, 180);  // reach 300 mm: the wall wins
    ws.lightClick(room(), {1000, 1000}, draft);
    // The click is 500 mm from m2, out of its reach, and the nearest wall is the one at y 1500.
    // That gives the same point as the mirror would, so only the absence of "z" and "object" shows
    // that the wall was used.
    EXPECT_EQ(lastArgs()["at"], Json::array({1000, 1500}));
    EXPECT_FALSE(lastArgs().contains("z"));
    EXPECT_FALSE(lastArgs().contains("object"));

    addMirror("m3", 600, {1200, 1500}, 180);
    // Both mirrors are about 539 mm from the click (200 across, 500 up), so distance cannot decide
    // between them; their order in the room does.
    addMirror("m4", 600, {800, 1500}, 170);  // the later mirror in reach wins
    geom::Vec2 at;
    double rotation = 0;
    double top = -1;
    std::string mirror;
    EXPECT_TRUE(snapToWall(room(), {1000, 1000}, session.catalog, at, rotation, &top, &mirror));
    EXPECT_EQ(at.x, 800);
    EXPECT_EQ(rotation, 80);
    EXPECT_EQ(top, 1900);
    EXPECT_EQ(mirror, "m4");
}

TEST_F(LightToolTest, WallSnapPicksTheNearestSideAndItsDirection)
{
    // The bottom side runs +x: rotation atan2(dx, −dy) = 90; the right side runs +y: 180.
    const struct {
        // The point at x 3000 lies outside the room and still snaps to the right side. The top
        // side runs -x, which gives atan2(-1, 0) = -90.
        geom::Vec2 p, at;
        double rotation;
    } cases[] = {{{700, 80}, {700, 0}, 90}, {{1950, 700}, {2000, 700}, 180}, {{3000, 700}, {2000, 700}, 180},
                 {{1000, 1400}, {1000, 1500}, -90}};
    for (const auto& c : cases) {
        geom::Vec2 at;
        double rotation = 0;
        EXPECT_TRUE(snapToWall(room(), c.p, session.catalog, at, rotation, nullptr));
        EXPECT_NEAR(at.x, c.at.x, 1e-9);
        EXPECT_NEAR(at.y, c.at.y, 1e-9);
        EXPECT_NEAR(rotation, c.rotation, 1e-9);
    }
    // A room without walls has nothing to snap to: the call returns false and the caller's point
    // keeps its old value.
    model::Room empty;
    geom::Vec2 at{5, 5};
    double rotation = 0;
    EXPECT_FALSE(snapToWall(empty, {1, 1}, session.catalog, at, rotation, nullptr));
    EXPECT_EQ(at.x, 5);
    use("sconce-400-2700");
    EXPECT_EQ(lightToolHint(ws, draft), "Бра: щелчок у стены");
    use("strip-4000-10w", "wall");
    EXPECT_EQ(lightToolHint(ws, draft), "Вертикальная лента: щелчок у стены");
}

}  // namespace
}  // namespace qor::ui::testing
