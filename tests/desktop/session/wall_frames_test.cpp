// Every wall frame the program builds (for tile layouts, drawing tools, niche faces, elevations,
// objects set against a wall, points along a wall, blocks, a block the tool sets on a wall and a bath
// side's wall gap) is the room's one wall frame, and that frame is what the room's outline says: it
// runs from point i + 1 toward point i of the counter-clockwise outline, its normal points into the
// room.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cmd/api/registry.h"
#include "cmd/api/runner.h"
#include "cmd/history.h"
#include "cmd/tools/builtin_tools.h"
#include "desktop/interact/block_calls.h"
#include "geom/polygon.h"
#include "layout/joint_continuation.h"
#include "model/asset.h"
#include "model/niche.h"
#include "model/object.h"
#include "model/project.h"
#include "room/block_placement.h"
#include "room/object_geometry.h"
#include "room/plan_sync.h"
#include "room/room_templates.h"
#include "room/wall_fit.h"
#include "room/wall_runs.h"
#include "surface/annotation_anchors.h"
#include "surface/bath_screen.h"
#include "surface/niche_faces.h"

namespace qor::desktop {
namespace {

using geom::Polygon;
using geom::Vec2;

struct FramedRoom {
    std::string name;
    model::Room room;
};

model::Wall framedPlanWall(const std::string& id, Vec2 a, Vec2 b)
{
    model::Wall w;
    w.id = id;
    w.points = {a, b};
    return w;
}

// A plan room with a slanted wall, its walls drawn round it one way or the other, as the plan makes it.
model::Room framedPlanRoom(bool counterClockwise)
{
    std::vector<Vec2> corners{{0, 0}, {4200, 0}, {4200, 2400}, {3000, 3300}, {0, 3300}};
    if (!counterClockwise) corners = {corners.rbegin(), corners.rend()};
    model::Project project;
    for (std::size_t i = 0; i < corners.size(); ++i)
        project.floorPlan.walls.push_back(
            framedPlanWall("w" + std::to_string(i), corners[i], corners[(i + 1) % corners.size()]));
    model::syncRoomsWithPlan(project, {});
    EXPECT_EQ(project.rooms.size(), 1u);
    return project.rooms.empty() ? model::Room{} : project.rooms.front();
}

std::vector<FramedRoom> framedRooms()
{
    std::vector<FramedRoom> rooms;
    for (const model::RoomTemplate& shape : model::roomTemplates()) {
        std::string error;
        rooms.push_back({shape.id, model::applyTemplate(shape.id, {}, error)});
        EXPECT_TRUE(error.empty()) << shape.id << ": " << error;
    }
    rooms.push_back({"plan drawn counter-clockwise", framedPlanRoom(true)});
    rooms.push_back({"plan drawn clockwise", framedPlanRoom(false)});
    // A room whose outline is stored clockwise: every frame reads it counter-clockwise.
    model::Room stored = rooms.back().room;
    stored.contour = {stored.contour.rbegin(), stored.contour.rend()};
    rooms.push_back({"outline stored clockwise", stored});
    return rooms;
}

// The outline counter-clockwise by its own signed area.
Polygon framedOutline(const Polygon& contour)
{
    double twiceArea = 0.0;
    for (std::size_t i = 0; i < contour.size(); ++i) {
        const Vec2 a = contour[i];
        const Vec2 b = contour[(i + 1) % contour.size()];
        twiceArea += a.x * b.y - b.x * a.y;
    }
    return twiceArea >= 0.0 ? contour : Polygon(contour.rbegin(), contour.rend());
}

void expectSameFramePoint(Vec2 actual, Vec2 expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-6) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-6) << what;
}

/// The footprint of the block solid.addOnWall puts on the wall from `x`, `w` wide and 250 deep; empty
/// when the tool refuses it.
Polygon framedBlockOnWall(const model::Room& room, int wall, double x, double w)
{
    static const cmd::api::Registry registry = [] {
        cmd::api::Registry r;
        cmd::api::registerBuiltinTools(r);
        return r;
    }();
    model::Project project;
    project.rooms = {room};
    project.rooms.front().id = "framed";
    cmd::History history{4};
    const cmd::api::Call call{
        "solid.addOnWall", {{"room", "framed"}, {"wall", wall}, {"x", x}, {"w", w}, {"depth", 250}, {"h", 400}}};
    const cmd::api::ScriptResult run =
        cmd::api::runScript(project, history, cmd::api::Script{"", 0, {call}}, cmd::api::Context{}, registry);
    EXPECT_TRUE(run.ok) << run.error.message;
    if (!run.ok || project.rooms.front().solids.empty()) return {};
    return project.rooms.front().solids.back().footprint;
}

TEST(WallFrames, EveryFrameIsTheRoomsWallFrameOnEveryWall)
{
    model::Asset asset;
    asset.id = "frame-probe";
    for (const FramedRoom& framed : framedRooms()) {
        const model::Room& room = framed.room;
        const Polygon outline = framedOutline(room.contour);
        const int n = static_cast<int>(outline.size());
        ASSERT_GE(n, 3) << framed.name;
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE(framed.name + ", wall " + std::to_string(i));
            const Vec2 pointI = outline[i];
            const Vec2 pointNext = outline[(i + 1) % n];
            const double length = geom::distance(pointI, pointNext);
            const model::WallFrame f = model::wallFrameOf(room, i);

            // The room's frame, from the outline alone: from point i + 1 toward point i, normal inward.
            ASSERT_TRUE(f.valid);
            expectSameFramePoint(f.origin, pointNext, "origin");
            expectSameFramePoint(f.end(), pointI, "end");
            EXPECT_NEAR(f.length, length, 1e-9);
            EXPECT_NEAR(geom::length(f.along), 1.0, 1e-12);
            EXPECT_NEAR(geom::length(f.inward), 1.0, 1e-12);
            EXPECT_NEAR(geom::dot(f.along, f.inward), 0.0, 1e-12);
            EXPECT_TRUE(geom::contains(outline, f.at(length / 2.0, 10.0))) << "10 mm inward";
            EXPECT_FALSE(geom::contains(outline, f.at(length / 2.0, -10.0))) << "10 mm outward";

            const layout::WallFrame tiles = layout::wallFrame(room, i);
            expectSameFramePoint(tiles.origin, f.origin, "layout origin");
            expectSameFramePoint(tiles.direction, f.along, "layout direction");
            EXPECT_NEAR(tiles.length, f.length, 1e-9);

            const desktop::WallFrame tool = wallFrameInside(room, i);
            EXPECT_TRUE(tool.valid);
            EXPECT_EQ(tool.index, i);
            expectSameFramePoint(tool.origin, f.origin, "tool origin");
            expectSameFramePoint(tool.along, f.along, "tool direction");
            expectSameFramePoint(tool.inward, f.inward, "tool inward");

            const model::WallFrame elevation = model::wallElevationAxis(room, i);
            expectSameFramePoint(elevation.origin, f.origin, "elevation origin");
            expectSameFramePoint(elevation.along, f.along, "elevation direction");
            expectSameFramePoint(elevation.inward, f.inward, "elevation inward");

            const model::WallFrame block = model::blockWallFrame(room, i);
            expectSameFramePoint(block.origin, f.origin, "block origin");
            expectSameFramePoint(block.along, f.along, "block direction");
            expectSameFramePoint(block.inward, f.inward, "block inward");

            model::Niche niche;
            niche.wall = i;
            const model::FaceFrame face = model::nicheHostFrame(room, niche);
            EXPECT_EQ(face.valid, length >= 1.0);
            expectSameFramePoint(face.origin, f.origin, "niche face origin");
            expectSameFramePoint(face.axis, f.along, "niche face direction");
            expectSameFramePoint(face.normal, f.inward, "niche face normal");

            const double s = length / 3.0;
            const model::WallPoint onWall = model::segmentPoint(outline, i, s);
            EXPECT_TRUE(onWall.valid);
            expectSameFramePoint(onWall.point, f.at(s, 0.0), "point along the wall");
            expectSameFramePoint(onWall.along, f.along, "direction at the point");
            expectSameFramePoint(onWall.normal, f.inward, "normal at the point");

            // A block set on the wall from s to 2s: its back on the wall there, its front inside.
            const Polygon placed = framedBlockOnWall(room, i, s, s);
            ASSERT_FALSE(placed.empty());
            for (const Vec2& corner : {f.at(s, 0.0), f.at(2.0 * s, 0.0)})
                EXPECT_TRUE(std::any_of(placed.begin(), placed.end(),
                                        [&corner](Vec2 q) { return geom::distance(q, corner) < 1e-6; }))
                    << "block's back corner at (" << corner.x << ", " << corner.y << ")";
            for (const Vec2& q : placed) {
                EXPECT_GE(f.depth(q), -1e-6) << "block's corner behind the wall";
                EXPECT_LE(f.depth(q), 250.0 + 1e-6) << "block's corner deeper than its depth";
            }

            const model::Object object = model::objectOnWall(room, i, s, asset, 250.0);
            expectSameFramePoint({object.pos[0], object.pos[1]}, f.at(s, 250.0), "object against the wall");
            const double turn = object.rot * std::numbers::pi / 180.0;
            expectSameFramePoint({std::cos(turn), std::sin(turn)}, f.along, "object's width along the wall");

            // A bath side 30 mm in front of the wall, running the outline's way (from point i), measures
            // its gap from the frame's far end.
            const std::optional<double> gap =
                model::edgeWallGap(outline, f.at(2.0 * s, 30.0), f.at(s, 30.0), model::BathScreenOptions{});
            ASSERT_TRUE(gap.has_value());
            EXPECT_NEAR(*gap, 30.0, 1e-6);
        }
    }
}

}  // namespace
}  // namespace qor::desktop
