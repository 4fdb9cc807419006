// The wall strip's cut pieces held against an independent geometry library: shapely's intersection
// of each drawn rectangle with every wall's column (checks/strip_cut_areas.py).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "geom/polygon.h"
#include "model/room.h"
#include "store/tool_runner.h"
#include "temp_folder.h"
#include "ui/plan/wall_strip.h"

namespace qor::ui {
namespace {

// Writes one two-number array per vertex in contour order and adds no repeated first point to
// close the ring.
nlohmann::json pointsJson(const geom::Polygon& polygon)
{
    // Starting from an explicit array keeps an empty polygon as [] in the file; a default json
    // value would be written as null.
    nlohmann::json out = nlohmann::json::array();
    for (geom::Vec2 p : polygon) out.push_back({p.x, p.y});
    return out;
}

TEST(WallStrip, ShapelyFindsEachPieceTheRectanglesShareOfItsWall)
{
    model::Room room;
    // From (3200, 1800) to (2000, 3400) is 1200 across and 1600 down, hence exactly 2000 and strip
    // positions free of rounding.
    room.contour = {{0, 0}, {3200, 0}, {3200, 1800}, {2000, 3400}, {0, 3400}};  // the slanted wall is 2000
    const WallStrip strip = buildWallStrip(room, 0);
    nlohmann::json data{{"minArea", 400.0}, {"columns", nlohmann::json::array()}, {"cases", nlohmann::json::array()}};
    for (const WallStrip::Entry& e : strip.entries)
        data["columns"].push_back({{"wall", e.wall}, {"start", e.start}, {"length", e.length}});
    const std::vector<geom::Polygon> rects{
        geom::rect(3000, 0, 800, 2000),   geom::rect(-300, 500, 12000, 100), geom::rect(3190.5, 10, 20, 30),
        geom::rect(3195, 0, 30, 19.9),    geom::rect(6000.4, 2500, 5.5, 90), geom::rect(100, 100, 200, 200),
    };
    for (const geom::Polygon& rect : rects) {
        nlohmann::json c{{"rect", pointsJson(rect)}, {"pieces", nlohmann::json::array()}};
        for (const WallStrip::Piece& piece : strip.clipByWalls(rect, 400.0)) {
            geom::Polygon back = piece.outline;
            // Pieces come back in their wall's own coordinates, while the checker compares in
            // strip coordinates, so the wall's start is added again. The entry is present because
            // the wall number came from this same strip.
            for (geom::Vec2& p : back) p.x += strip.entryOf(piece.wall)->start;
            c["pieces"].push_back({{"wall", piece.wall}, {"outline", pointsJson(back)}});
        }
        data["cases"].push_back(c);
    }
    TempFolder folder("qor_strip_");
    folder.write("pieces.json", data.dump());
    std::string command = QOR_PYTHON3;
    command += " '" QOR_PLAN_CHECKS "/strip_cut_areas.py' '";
    command += folder.file("pieces.json");
    // Folding stderr into the output makes a Python traceback part of the failure message, and a
    // stray warning breaks the exact match with "ok".
    command += "' 2>&1";
    const store::ToolResult result = store::runTool(command);
    EXPECT_TRUE(result.ran) << result.output;
    EXPECT_EQ(result.output, "ok\n");
}

}  // namespace
}  // namespace qor::ui
