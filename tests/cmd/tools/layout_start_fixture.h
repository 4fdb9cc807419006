#pragma once
// A one-room project with the layout start tools registered, builders of the room, its finishes and
// openings, and the check every pinning call shares: the face's finish changes only in its start,
// and the call undoes and redoes as one step.

#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cmd/tools/layout_start_tools.h"
#include "cmd/tools/tool_fixture.h"

namespace qor::cmd::testing {

using layout::AnchorMode;

struct LayoutStartTools : ToolFixture {
    LayoutStartTools() { api::registerLayoutStartTools(registry); }

    /// Makes the project's only room a width × depth rectangle of the given height, counter-clockwise
    /// from (0, 0): wall 0 runs along the x axis, wall 1 up the right side.
    model::Room& useRoom(double width, double depth, double height = 2700)
    {
        project.rooms = {contourRoom("r", "Ванная", {{0, 0}, {width, 0}, {width, depth}, {0, depth}})};
        room().height = height;
        return room();
    }
    model::Room& room() { return project.rooms.front(); }

    /// Tiles the face straight with the tile size and a 2 mm joint, automatic start.
    model::SurfaceFinish& lay(const std::string& key, double tileL = 600, double tileW = 300)
    {
        model::SurfaceFinish& finish = room().finishes[key];
        finish.params.tileL = tileL;
        finish.params.tileW = tileW;
        return finish;
    }
    /// Tiles the face and pins its start.
    model::SurfaceFinish& layFrom(const std::string& key, model::StartPoint start, double tileL = 600,
                                  double tileW = 300)
    {
        model::SurfaceFinish& finish = lay(key, tileL, tileW);
        finish.autoStart = false;
        finish.start = start;
        return finish;
    }
    model::Opening& addOpening(std::string id, model::OpeningKind kind, int wall, double x, double w)
    {
        model::Opening opening;
        opening.id = std::move(id);
        opening.kind = kind;
        opening.wall = wall;
        opening.x = x;
        opening.w = w;
        opening.h = kind == model::OpeningKind::Door ? 2100 : 1200;
        opening.y = kind == model::OpeningKind::Door ? 0 : 900;
        room().openings.push_back(opening);
        return room().openings.back();
    }

    /// Runs the call, expects it to pin `start` (to 1e-6 mm) with the label and to change nothing
    /// else, then undoes and redoes it. Returns the call's result.
    nlohmann::json expectPinned(const std::string& tool, const nlohmann::json& params, const std::string& key,
                                const model::StartPoint& start, const std::string& label)
    {
        const model::Project before = project;
        model::SurfaceFinish expected = room().finishes.at(key);
        const api::ScriptResult result = run(tool, params);
        EXPECT_TRUE(result.ok) << result.error.where << ": " << result.error.message;
        if (!result.ok) return nullptr;
        EXPECT_EQ(result.calls[0].label, label);
        EXPECT_EQ(result.calls[0].result.value("surface", ""), key);

        const model::SurfaceFinish& stored = room().finishes.at(key);
        EXPECT_FALSE(stored.autoStart);
        EXPECT_TRUE(stored.start.has_value());
        if (!stored.start) return result.calls[0].result;
        EXPECT_NEAR(stored.start->at.x, start.at.x, 1e-6) << tool << " " << params.dump();
        EXPECT_NEAR(stored.start->at.y, start.at.y, 1e-6) << tool << " " << params.dump();
        EXPECT_EQ(stored.start->x, start.x) << params.dump();
        EXPECT_EQ(stored.start->y, start.y) << params.dump();
        expected.autoStart = false;
        expected.start = stored.start;
        EXPECT_TRUE(stored == expected) << "only the start may change";

        const model::Project after = project;
        EXPECT_TRUE(history.undo(project));
        EXPECT_TRUE(project == before);
        EXPECT_TRUE(history.redo(project));
        EXPECT_TRUE(project == after);
        return result.calls[0].result;
    }
};

}  // namespace qor::cmd::testing
