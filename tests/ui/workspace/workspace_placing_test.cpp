/*
 * Checks placing a product from the catalogue: starting it ends the brush and the drawing tool,
 * and each placed object is selected while placing goes on. The helper puts an asset against wall
 * 0 and reads the tools the workspace ran from the crash report's ring. From these the last test
 * tells whether furniture was sent a second call, furniture.fit, and in which mode.
 */
#include <string>
#include <vector>

#include "desktop/interact/object_placement.h"
#include "geom/polygon.h"
#include "workspace_fixture.h"

namespace qor::ui::testing {
namespace {

/// A catalogue with a plain cabinet "cab" beside the built-in furniture presets.
class PlacingTest : public WorkspaceTest {
protected:
    PlacingTest()
    {
        session.catalog.assets["cab"] = cabinetAsset();
        ws.setRoom(roomIdOf(0));
        log.take();
    }
    /// Makes room A `length` mm along wall 0 and places the asset against the middle of that wall,
    /// `width` mm wide; the tools of the last two calls sent.
    std::vector<std::string> placeOnWall0(const std::string& assetId, double length, double width)
    {
        model::Room& room = session.project.rooms.at(0);
        room.contour = geom::rect(0, 0, length, 1500);
        const model::Asset& asset = *session.catalog.findAsset(assetId);
        // The contour is replaced before this call, because the placement is worked out from the
        // wall as it is then; half the length is the middle of the wall.
        desktop::Placement placement = desktop::placeAtWall(room, session.catalog, asset, 0, length / 2, 0);
        // The width is overwritten after the placement is computed, so a case can ask for a
        // cabinet wider than its wall.
        placement.object.size[0] = width;
        EXPECT_TRUE(ws.placeObject(room, placement));
        std::vector<std::string> tools;
        for (const std::string& line : lastActions(2)) tools.push_back(line.substr(0, line.find(' ')));
        return tools;
    }
};

TEST_F(PlacingTest, StartPlacingEndsBrushAndDrawingToolInOrder)
{
    // An id the catalogue lacks and an empty one both leave the state alone and send no signal.
    ws.startPlacing("nosuch");
    ws.startPlacing("");
    EXPECT_TRUE(log.take().empty());
    ws.setBrush("material:paint");
    ws.setTool(Tool::Select);
    log.take();
    // The field is written directly, since setTool(Wall) would clear the brush that startPlacing
    // is meant to end here.
    ws.tool = Tool::Wall;
    ws.startPlacing("cab");
    EXPECT_EQ(log.take(), (std::vector<std::string>{"brush", "tool", "placing"}));
    EXPECT_EQ(ws.tool, 0);
    EXPECT_EQ(ws.placing, "cab");
    ws.startPlacing("cab");
    EXPECT_TRUE(log.take().empty());
}

TEST_F(PlacingTest, PlacedObjectIsSelectedAndPlacingGoesOn)
{
    ws.startPlacing("cab");
    const std::vector<std::string> tools = placeOnWall0("cab", 2000, 0);
    EXPECT_EQ(tools.back(), "object.place");
    const model::Room& room = session.project.rooms.at(0);
    ASSERT_EQ(room.objects.size(), 1u);
    EXPECT_EQ(ws.selection, (desktop::Selection{5, room.id, {}, room.objects.front().id, -1}));
    EXPECT_EQ(ws.placing, "cab");
    // A default placement names no asset from the catalogue, and placeObject refuses it.
    EXPECT_FALSE(ws.placeObject(room, desktop::Placement{}));
}

TEST_F(PlacingTest, FurnitureFitsToItsWallRunOrItsInstallation)
{
    struct Case {
        std::string asset;
        double length;
        double width;
        bool installation;
        std::string fitCall;  ///< empty: no fit was sent
    };
    // The wall run is the wall less 12 mm at either end.
    for (const Case& c : std::vector<Case>{{"furniture.base", 724, 900, false, "width"},
                                           {"furniture.base", 74, 900, false, ""},
                                           {"furniture.base", 2000, 900, false, ""},
                                           {"furniture.box", 724, 900, true, "solid"},
                                           {"furniture.box", 724, 900, false, "width"},
                                           {"cab", 724, 900, false, ""}}) {
        model::Room& room = session.project.rooms.at(0);
        // The cases share one room, so the objects and solids of the case before must go first.
        room.objects.clear();
        room.solids.clear();
        if (c.installation) {
            model::Solid block;
            block.id = "inst";
            block.kind = model::SolidKind::Installation;
            block.footprint = geom::rect(100, 0, 600, 200);
            block.height = 1200;
            room.solids.push_back(block);
        }
        const std::vector<std::string> tools = placeOnWall0(c.asset, c.length, c.width);
        const std::string last = lastActions(1).front();
        if (c.fitCall.empty()) {
            // Only the last entry is compared. When no fit was sent, the entry before it belongs
            // to an earlier call, possibly of another case.
            EXPECT_EQ(tools.back(), "object.place") << c.asset << " " << c.length << " " << last;
        } else {
            EXPECT_EQ(tools, (std::vector<std::string>{"object.place", "furniture.fit"})) << c.asset;
            EXPECT_NE(last.find("\"mode\":\"" + c.fitCall + "\""), std::string::npos) << c.asset << " " << last;
        }
    }
}

}  // namespace
}  // namespace qor::ui::testing
