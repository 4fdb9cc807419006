// Regions and belts drawn across the wall strip: one "region.add" per wall a rectangle covers, in
// strip order and wall coordinates rounded to 0.1 mm, one undo step named for the gesture, "sku" on
// every call or none, a warning when nothing lands, and the wall under the shape's centre chosen.
#include "base/ids.h"
#include "input_fixture.h"

namespace qor::ui::testing {
namespace {

namespace bath = fixtures::bathroom;

TEST(RegionsByWallsCalls, OneCallPerWallInStripOrderRoundedToATenth)
{
    model::Room room;
    room.id = "r";
    room.contour = geom::rect(0, 0, 4000, 3000);
    const WallStrip strip = buildWallStrip(room, 0);  // walls 0, 3, 2, 1 at 0, 4000, 7000, 11000
    const nlohmann::json extra{{"name", "Область"}};
    const cmd::api::Script three =
        PlanView::regionAddCall(room, strip, geom::rect(3500, 100, 4000, 1000), extra, "Область по стенам");
    EXPECT_EQ(three.title, "Область по стенам");
    ASSERT_EQ(three.calls.size(), 3u);
    const char* surfaces[] = {"wall:0", "wall:3", "wall:2"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(three.calls[i].tool, "region.add");
        EXPECT_EQ(three.calls[i].params.at("surface"), surfaces[i]);
        EXPECT_EQ(three.calls[i].params.at("room"), "r");
        EXPECT_EQ(three.calls[i].params.at("name"), "Область");
        EXPECT_FALSE(three.calls[i].params.contains("sku"));
    }
    struct Case {
        geom::Polygon polygon;
        double x, y;  // a corner the call must carry
    };
    const Case cases[] = {
        {geom::rect(2.25, -2.25, 500, 500), 2.3, -2.3},  // halves away from zero
        {geom::rect(100, 0.04, 500, 500), 100, 0},
    };
    for (const Case& c : cases) {
        const cmd::api::Script one = PlanView::regionAddCall(room, strip, c.polygon, extra, "x");
        ASSERT_EQ(one.calls.size(), 1u);
        bool found = false;
        for (const auto& p : one.calls[0].params.at("polygon"))
            found = found || (p[0].get<double>() == c.x && p[1].get<double>() == c.y);
        EXPECT_TRUE(found) << one.calls[0].params.dump();
    }
    // 10 mm across the joint, 30 mm high: 300 mm² is no region for the second wall.
    EXPECT_EQ(PlanView::regionAddCall(room, strip, geom::rect(3000, 0, 1010, 30), extra, "x").calls.size(), 1u);
    EXPECT_TRUE(PlanView::regionAddCall(room, strip, geom::rect(14100, 0, 500, 500), extra, "x").calls.empty());
}

class RegionsByWallsTest : public InputFixture {
protected:
    std::vector<std::pair<std::string, int>> messages;

    RegionsByWallsTest()
    {
        openFurnished();
        QObject::connect(&ws, &Workspace::message,
                         [this](const QString& text, int level) { messages.emplace_back(text.toStdString(), level); });
        ws.select({1, "bath", "", "", -1});
        view->setWall(0);
        view->setLineMode(true);
        ws.setTool(Tool::Region);
    }
    const model::Room& room() const { return session.project.rooms.at(0); }
    /// The number of regions per face key.
    std::map<std::string, std::size_t> counts() const
    {
        std::map<std::string, std::size_t> out;
        for (const auto& [key, finish] : room().finishes) out[key] = finish.regions.size();
        return out;
    }
    /// The last region of every face that gained regions since `before`.
    std::map<std::string, const model::Region*> added(const std::map<std::string, std::size_t>& before) const
    {
        std::map<std::string, const model::Region*> out;
        for (const auto& [key, finish] : room().finishes) {
            const auto it = before.find(key);
            if (finish.regions.size() > (it == before.end() ? 0 : it->second)) out[key] = &finish.regions.back();
        }
        return out;
    }
};

TEST_F(RegionsByWallsTest, ARectangleAcrossThreeWallsAddsThreeRegionsInOneStep)
{
    EXPECT_TRUE(view->isRegionByWalls());
    const WallStrip::Entry second = view->strip.entries[1];  // a copy: the edit below rebuilds the strip
    // From 300 mm before the second wall's start to 300 mm into the third.
    const double x0 = second.start - 300, x1 = second.start + second.length + 300;
    ws.toolSettings.regionSku = QString::fromStdString(bath::kPlank);
    const auto before = counts();
    view->regionByWalls(geom::rect(x0, 200, x1 - x0, 600));
    ASSERT_EQ(undoSteps(), 1u);
    EXPECT_EQ(session.history->undoLabel(), "Область по стенам");
    const auto regions = added(before);
    ASSERT_EQ(regions.size(), 3u);
    for (const auto& [key, region] : regions) {
        EXPECT_EQ(region->name, "Область");
        EXPECT_EQ(region->skuSlots.at(0), bath::kPlank);
    }
    // The centre lies on the second wall: it is selected and shown.
    EXPECT_EQ(ws.selection, (desktop::Selection{2, "bath", model::wallKey(second.wall), {}, -1}));
    EXPECT_EQ(view->shownWall, second.wall);
    EXPECT_EQ(view->wall, second.wall);
    for (const cmd::api::Call& call :
         PlanView::regionAddCall(room(), view->strip, geom::rect(x0, 200, x1 - x0, 600), {{"name", "Область"}}, "x").calls)
        cmd::testing::recordCall(call);
}

TEST_F(RegionsByWallsTest, ABeltBandsEveryWallAndAMissOnlyWarns)
{
    ws.toolSettings.regionMode = QStringLiteral("belt");
    const double total = view->strip.totalLength();
    view->regionByWalls(geom::rect(-100, 1200, total + 200, 100));
    ASSERT_EQ(undoSteps(), 1u);
    EXPECT_EQ(session.history->undoLabel(), "Пояс по стенам");
    // Every wall banded, the sides of the curved wall on the face of its run.
    for (const WallStrip::Entry& e : view->strip.entries) {
        const auto it = room().finishes.find(model::wallKey(room().wallRunStart(e.wall)));
        ASSERT_NE(it, room().finishes.end()) << e.wall;
        ASSERT_FALSE(it->second.regions.empty()) << e.wall;
        EXPECT_EQ(it->second.regions.back().name, "Пояс");
    }
    const desktop::Selection chosen = ws.selection;
    view->regionByWalls(geom::rect(total + 10, 0, 500, 500));
    EXPECT_EQ(undoSteps(), 1u);
    EXPECT_EQ(messages.back(), (std::pair<std::string, int>{"Область не попала ни на одну стену", 1}));
    EXPECT_EQ(ws.selection, chosen);
}

}  // namespace
}  // namespace qor::ui::testing
