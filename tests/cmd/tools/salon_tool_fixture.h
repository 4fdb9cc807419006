#pragma once
// The bathroom of the editor tool tests with the inset tools registered, a decor and an upright tile in
// the catalogue, and a floor laid straight from a pinned origin.

#include <optional>
#include <string>

#include "cmd/tools/editor_tool_fixture.h"
#include "cmd/tools/salon_tools.h"

namespace qor::cmd::testing {

struct SalonToolFixture : EditorToolFixture {
    SalonToolFixture()
    {
        namespace salon = api::detail::salon_tools;
        salon::addInsetDecorAt(registry);
        salon::addInsetAdd(registry);
        salon::addInsetEdit(registry);
        salon::addInsetRemove(registry);
        model::Sku rose = testSku("D", 600, 300);
        rose.name = "Роза";
        rose.recommendedJoint = 1.5;
        model::Sku tall = testSku("V", 300, 600);
        tall.name = "Стебель";
        model::Sku border = testSku("B", 200, 100);
        border.name = "Бордюр";
        for (const model::Sku& sku : {rose, tall, border}) catalog.skus[sku.id] = sku;
    }

    /// Lays `sku` on the floor straight at `angle`, from origin 0, 0 with the start pinned.
    void layFloor(const std::string& sku, double angle = 0.0)
    {
        model::SurfaceFinish laid;
        laid.skuSlots = {sku};
        laid.params.angle = angle;
        laid.autoStart = false;
        room().finishes["floor"] = laid;
    }

    /// The floor as it is laid now, with the catalogue.
    model::ResolvedSurface laidFloor()
    {
        api::Context withCatalog;
        withCatalog.catalog = &catalog;
        std::optional<model::ResolvedSurface> laid =
            api::detail::salon_tools::resolvedFaceOf(room(), withCatalog, "floor");
        EXPECT_TRUE(laid.has_value());
        return laid ? *laid : model::ResolvedSurface{};
    }
};

}  // namespace qor::cmd::testing
