// The hatch geometry held against an independent geometry library: shapely's containment of every
// element in the rings it was clipped to (checks/hatch_within_rings.py).
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "geom/polygon.h"
#include "sheet/hatches.h"
#include "store/tool_runner.h"
#include "temp_folder.h"

using namespace qor;
using namespace qor::sheet;

// Every kind's hatch of an outline with two holes (one square, one turned) lies within the outline
// and keeps out of the holes, as shapely (python3-shapely) sees it.
TEST(SheetHatches, ShapelyFindsEveryElementWithinTheRings)
{
    const std::vector<geom::Polygon> rings{
        {{0, 0}, {40, 0}, {40, 25}, {20, 32}, {0, 25}},
        geom::rect(5, 5, 8, 8),
        geom::rotated(geom::rect(-4, -3, 8, 6), 30, {28, 14}),
    };
    nlohmann::json cases = nlohmann::json::array();
    const auto points = [](const std::vector<geom::Vec2>& line) {
        nlohmann::json out = nlohmann::json::array();
        for (const geom::Vec2 p : line) out.push_back({p.x, p.y});
        return out;
    };
    for (int kind = 1; kind <= 6; ++kind) {
        const HatchGeometry h = hatchGeometry(rings, kind, 1.5);
        nlohmann::json c;
        for (const geom::Polygon& ring : rings) c["rings"].push_back(points(ring));
        c["lines"] = nlohmann::json::array();
        c["polygons"] = nlohmann::json::array();
        for (const auto& line : h.lines) c["lines"].push_back(points(line));
        for (const auto& polygon : h.polygons) c["polygons"].push_back(points(polygon));
        c["dots"] = points(h.dots);
        cases.push_back(c);
    }
    TempFolder folder("qor_hatch_");
    folder.write("hatches.json", cases.dump());
    // Built by appending: GCC 12 warns falsely on chained string additions.
    std::string command = QOR_PYTHON3;
    command += " '" QOR_SHEET_CHECKS "/hatch_within_rings.py' '";
    command += folder.file("hatches.json");
    command += "' 2>&1";
    const store::ToolResult result = store::runTool(command);
    EXPECT_TRUE(result.ran) << result.output;
    EXPECT_EQ(result.output, "ok\n");
}
