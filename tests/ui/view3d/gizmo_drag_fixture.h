/*
 * Supplies the common ground of the drag tests: builders for objects and lights, a filled project
 * and catalog, and both ends of a drag. A test describes the drag with drag(), hands it to the
 * code under test and gets a preview; commit() then runs the preview's call on the same project.
 * The project therefore changes within a test, and a later drag starts from what was committed
 * before. Each test gets a fixture of its own.
 */
#pragma once
// A bathroom of 3000 × 2000 mm, 2700 high, with a free-standing cabinet, one on wall 0 and lights of
// every shape the gizmo drags handle, and a run of a drag's call through the program's tool registry.

#include <string>

#include <gtest/gtest.h>

#include "cmd/api/registry.h"
#include "cmd/api/runner.h"
#include "cmd/history.h"
#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/project.h"
#include "ui/view3d/gizmo_drag.h"

namespace qor::ui::testing {

// Takes the plan position in millimetres and the rotation in degrees, and puts the object on the
// floor. A wall of -1 means it belongs to none.
inline model::Object cabinet(std::string id, double x, double y, double rot = 0.0, int wall = -1)
{
    model::Object o;
    o.id = std::move(id);
    o.asset = "cabinet";
    o.pos = {x, y, 0};
    o.rot = rot;
    o.wall = wall;
    return o;
}

// With fromCeiling z counts downwards from the ceiling, otherwise upwards from the floor: in a
// room 2700 high, z = 100 from the ceiling is a height of 2600.
inline model::Light light(std::string id, model::LightKind kind, double x, double y, double z, bool fromCeiling)
{
    model::Light l;
    l.id = std::move(id);
    l.kind = kind;
    l.x = x;
    l.y = y;
    l.z = z;
    l.fromCeiling = fromCeiling;
    return l;
}

struct GizmoDragFixture : ::testing::Test {
    model::Project project;
    model::Catalog catalog;

    GizmoDragFixture()
    {
        model::Asset asset;
        asset.id = "cabinet";
        asset.kind = "furniture";
        asset.size = {600, 400, 800};
        catalog.assets[asset.id] = asset;
        model::Room room;
        room.id = "bath";
        room.contour = geom::rect(0, 0, 3000, 2000);
        room.height = 2700;
        // The object tests reach "free" as objects[0], so it has to stay first.
        room.objects = {cabinet("free", 1500, 1200), cabinet("onWall", 1500, 0, 180, 0)};
        // The points give the strip its place, and its length is 1000 + 500 = 1500 mm.
        model::Light path = light("path", model::LightKind::Strip, 0, 0, 200, false);
        path.path = {{500, 500}, {1500, 500}, {1500, 1000}};
        // Hangs from 100 mm under the ceiling and is 1000 long, so it spans heights 2600 to 1600.
        model::Light vertical = light("vertical", model::LightKind::Strip, 100, 1000, 100, true);
        vertical.vertical = true;
        vertical.length = 1000;
        model::Light loop = path;
        loop.id = "loop";
        loop.closed = true;
        room.lights = {light("spot", model::LightKind::Spot, 1000, 1000, 0, true),
                       light("floorSpot", model::LightKind::Spot, 1000, 1000, 500, false), path, vertical, loop};
        project.rooms.push_back(room);
    }

    // Needs a room in the project; front() of an empty list is undefined.
    model::Room& bath() { return project.rooms.front(); }

    // Offsets are in millimetres. Turn, stretch, ring and free keep their defaults and are set by
    // the caller.
    GizmoDrag drag(std::string item, int part, double dx = 0, double dy = 0, double dz = 0) const
    {
        GizmoDrag d;
        d.roomId = "bath";
        d.itemId = std::move(item);
        d.part = part;
        d.dxMm = dx;
        d.dyMm = dy;
        d.dzMm = dz;
        return d;
    }

    /// Runs the preview's call through the program's tools on the project; false with the error shown.
    bool commit(const DragPreview& preview)
    {
        // A new history for each commit, so none carries over to the next.
        cmd::History history{200};
        cmd::api::Context context;
        context.catalog = &catalog;
        const cmd::api::ScriptResult result = cmd::api::runScript(
            project, history, cmd::api::Script{"", 7, {preview.call}}, context, cmd::api::defaultRegistry());
        EXPECT_TRUE(result.ok) << preview.call.tool << " " << preview.call.params.dump() << ": "
                               << result.error.where << " " << result.error.message;
        return result.ok;
    }
};

}  // namespace qor::ui::testing
