// Resizing doors, windows and objects on a wall elevation: which keys each call carries, a door's
// bottom kept, an opening of a plan wall measured along that wall, an object following its resized
// edge along the wall or keeping its width when turned.
#include <cmath>

#include "desktop/interact/block_calls.h"
#include "input_fixture.h"

namespace qor::ui::testing {
namespace {

class PlanResizeTest : public InputFixture {
protected:
    const model::Room& room() const { return session.project.rooms[0]; }
    PlanView::BlockTarget targetOf(const char* planWall, desktop::Selection pick)
    {
        view->setWall(fixtures::bathroom::segmentOf(session.project.rooms[0], planWall));
        view->fitView();
        view->rebuildGeometry();
        ws.select(pick);
        return view->blockEditTarget();
    }
    /// One handle step from a fresh state.
    void step(const PlanView::BlockTarget& target, PlanView::BlockHandle kind, int index, geom::Vec2 pointer)
    {
        view->blockCall = {};
        view->blockExtraCalls.clear();
        view->blockHandleKind = static_cast<int>(kind);
        view->blockHandleIndex = index;
        view->dragElevationItem(target, room(), pointer);
    }
};

TEST_F(PlanResizeTest, ADoorKeepsItsBottomAndAWindowSendsItsSill)
{
    openFurnished();
    const PlanView::BlockTarget door = targetOf("w1", {4, "bath", "", "door", -1});
    ASSERT_TRUE(door.valid && door.bottomFixed);
    step(door, PlanView::BlockHandle::Edge, 2, {0, 2200});
    const nlohmann::json& a = view->blockCall.params;
    EXPECT_EQ(view->blockCall.tool, "opening.edit");
    EXPECT_DOUBLE_EQ(a.at("h").get<double>(), 2200);
    EXPECT_DOUBLE_EQ(a.at("w").get<double>(), 800);
    EXPECT_FALSE(a.contains("y"));
    EXPECT_EQ(view->blockLabel, QString::fromUtf8("800 × 2\u2009200"));
    step(door, PlanView::BlockHandle::Edge, 0, {0, 300});  // the bottom stays on the floor
    EXPECT_TRUE(view->blockCall.tool.empty());
    cmd::testing::recordCall({"opening.edit", a});

    const PlanView::BlockTarget window = targetOf("w3", {4, "bath", "", "window", -1});
    step(window, PlanView::BlockHandle::Edge, 0, {0, 1200});
    const nlohmann::json& b = view->blockCall.params;
    EXPECT_DOUBLE_EQ(b.at("y").get<double>(), 1200);
    EXPECT_DOUBLE_EQ(b.at("h").get<double>(), 1000);
    EXPECT_DOUBLE_EQ(b.at("x").get<double>(), 1200);
    // Never lower than 20 mm.
    step(window, PlanView::BlockHandle::Edge, 0, {0, 5000});
    EXPECT_DOUBLE_EQ(view->blockCall.params.at("h").get<double>(), 20);
    cmd::testing::recordCall(view->blockCall);
}

TEST_F(PlanResizeTest, APlanOpeningIsMeasuredAlongItsPlanWall)
{
    openFurnished();
    ASSERT_TRUE(ws.run({"wall.addOpening",
                        {{"wall", "w1"}, {"segment", 0}, {"along", 1300}, {"kind", "window"}, {"w", 600}, {"h", 900}, {"y", 900}}},
                       "", true)
                    .ok);
    const model::Opening* linked = nullptr;
    for (const model::Opening& o : room().openings)
        if (!o.planOpening.empty()) linked = &o;
    ASSERT_TRUE(linked);
    const desktop::WallFrame f = desktop::wallFrameInside(room(), linked->wall);
    const cmd::api::Call call = openingResizeCall(session.project, room(), *linked, {500, 900, 1300, 1800});
    EXPECT_EQ(call.tool, "planOpening.edit");
    EXPECT_FALSE(call.params.contains("room"));
    const geom::Vec2 centre = f.origin + f.along * 900.0;
    EXPECT_NEAR(call.params.at("along").get<double>(), centre.x + 50, 0.05);
    EXPECT_DOUBLE_EQ(call.params.at("w").get<double>(), 800);
    // A centre beyond the wall's end is taken at that end.
    EXPECT_NEAR(*planOpeningAlong(session.project, room(), *linked, -400), f.origin.x + 50, 1e-6);
    cmd::testing::recordCall(call);
}

TEST_F(PlanResizeTest, AnObjectFollowsItsResizedEdgeOrKeepsItsWidthWhenTurned)
{
    openFurnished();
    const int top = fixtures::bathroom::segmentOf(room(), "w3");
    const desktop::WallFrame f = desktop::wallFrameInside(room(), top);
    model::Object o = cabinet();
    const geom::Vec2 at = f.origin + f.along * 1000.0;
    o.pos = {at.x, at.y, 0};
    o.rot = std::atan2(f.along.y, f.along.x) * 180.0 / M_PI;
    o.wall = top;
    const model::Asset& asset = session.catalog.assets.at("cab");
    // Resized from its left edge: 100 mm wider, moved by half of that.
    std::vector<cmd::api::Call> calls = objectResizeCalls(room(), top, o, asset, {600, 0, 1300, 800});
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_DOUBLE_EQ(calls[0].params.at("width").get<double>(), 700);
    EXPECT_DOUBLE_EQ(calls[0].params.at("height").get<double>(), 800);
    EXPECT_NEAR(calls[1].params.at("x").get<double>(), at.x - 50 * f.along.x, 1e-6);
    EXPECT_EQ(calls[1].params.at("wall"), top);
    for (const cmd::api::Call& call : calls) cmd::testing::recordCall(call);
    // Only the height of a floor-standing object centred on its place: the resize alone.
    calls = objectResizeCalls(room(), top, o, asset, {700, 0, 1300, 900});
    ASSERT_EQ(calls.size(), 1u);
    // Turned 30° against the wall: the height only.
    o.rot += 30;
    calls = objectResizeCalls(room(), top, o, asset, {700, 0, 1300, 900});
    EXPECT_FALSE(calls[0].params.contains("width"));
    EXPECT_FALSE(calls[0].params.contains("depth"));
    EXPECT_TRUE(calls[0].params.contains("height"));
}

}  // namespace
}  // namespace qor::ui::testing
