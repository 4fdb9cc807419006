#pragma once
// A bathroom of 3000 × 2000 mm, 2700 mm high, with the region and layout shift tools registered, a
// catalogue of two tiles and a grout, and a custom pattern of three slots in the pattern library.

#include <string>
#include <vector>

#include "cmd/tools/editor_tools.h"
#include "cmd/tools/tool_fixture.h"
#include "geom/polygon.h"
#include "layout/custom_pattern.h"
#include "layout/pattern_library.h"
#include "model/catalog.h"

namespace qor::cmd::testing {

inline model::Sku testSku(std::string id, double length, double width, std::string kind = "tile")
{
    model::Sku sku;
    sku.id = std::move(id);
    sku.size = {length, width};
    sku.kind = std::move(kind);
    return sku;
}

/// Three 200 × 100 tiles in a row, slots 0, 1 and 2, drawn with a 1.5 mm joint; slot 1 names "B".
inline const layout::Pattern& threeSlotPattern()
{
    static const layout::Pattern pattern = [] {
        const std::vector<layout::DrawnTile> tiles{{0, geom::rect(0, 0, 200, 100)},
                                                   {1, geom::rect(201.5, 0, 200, 100)},
                                                   {2, geom::rect(403, 0, 200, 100)}};
        geom::Vec2 a;
        geom::Vec2 b;
        layout::editorPiecesBounds(tiles, 1.5, 0.0, 0.0, a, b);
        layout::Pattern built = layout::buildCustomPattern("Тройка", 1.5, a, b, tiles, {}, {"", "B", ""});
        std::string error;
        EXPECT_TRUE(layout::installPattern(built, &error)) << error;
        return built;
    }();
    return pattern;
}

struct EditorToolFixture : ToolFixture {
    model::Catalog catalog;

    EditorToolFixture()
    {
        api::detail::editor_tools::addRegionAdd(registry);
        api::detail::editor_tools::addRegionEdit(registry);
        api::detail::editor_tools::addRegionRemove(registry);
        api::detail::editor_tools::addLayoutShift(registry);
        model::Room bath = contourRoom("r", "Ванная", {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}});
        bath.height = 2700;
        project.rooms.push_back(bath);
        for (model::Sku sku : {testSku("T", 600, 300), testSku("S", 400, 200), testSku("G", 0, 0, "grout")})
            catalog.skus[sku.id] = sku;
    }

    model::Room& room() { return project.rooms.front(); }
    model::SurfaceFinish& finish(const std::string& key) { return room().finishes.at(key); }
    void useCatalog() { context.catalog = &catalog; }

    /// Runs the call, expects it to succeed and returns its result.
    nlohmann::json ok(const std::string& tool, nlohmann::json params)
    {
        const api::ScriptResult result = run(tool, std::move(params));
        EXPECT_TRUE(result.ok) << tool << ": " << result.error.where << " " << result.error.message;
        return result.ok && !result.calls.empty() ? result.calls.front().result : nlohmann::json();
    }
};

}  // namespace qor::cmd::testing
