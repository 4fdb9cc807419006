/*
 * Checks the totals that face_counts reads from a resolved face: whole, cut and narrow pieces and
 * tiled area, summed over the main layout, its regions and the decor panels. One test fills the
 * layouts by hand to pin the arithmetic, the other lays a real wall through resolveSurface.
 */
#include "surface/face_counts.h"

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "surface/resolve_surface.h"

using namespace qor;

namespace {

// Sets just the four values that the totals add up.
layout::LayoutResult counts(std::int32_t whole, std::int32_t cut, std::int32_t narrow, double area)
{
    layout::LayoutResult result;
    result.whole = whole;
    result.cut = cut;
    result.narrow = narrow;
    result.tiledArea = area;
    return result;
}

}  // namespace

TEST(FaceCounts, SumMainAreaRegionsAndDecorPieces)
{
    model::ResolvedSurface face;
    face.layout.main = counts(10, 4, 1, 1000.0);
    EXPECT_EQ(model::wholeCount(face), 10);
    EXPECT_EQ(model::cutCount(face), 4);
    EXPECT_EQ(model::narrowCutCount(face), 1);
    EXPECT_DOUBLE_EQ(model::tiledArea(face), 1000.0);

    // Region "b" has no whole or narrow pieces but one cut, so a total that skipped it would show.
    face.layout.regions.push_back({"a", {}, counts(3, 2, 2, 200.0)});
    face.layout.regions.push_back({"b", {}, counts(0, 1, 0, 50.0)});
    face.layout.decor.push_back({"d1", {}, 40.0});
    face.layout.decor.push_back({"d2", {}, 60.0});
    // A decor panel counts as one whole piece and adds its covered area, never a cut.
    EXPECT_EQ(model::wholeCount(face), 10 + 3 + 0 + 2);
    EXPECT_EQ(model::cutCount(face), 4 + 2 + 1);
    EXPECT_EQ(model::narrowCutCount(face), 1 + 2);
    EXPECT_DOUBLE_EQ(model::tiledArea(face), 1000.0 + 200.0 + 50.0 + 100.0);
}

TEST(FaceCounts, LaidWallOfThreeAndAThirdTilesPerRow)
{
    // A 1000 × 600 wall in 300 mm squares from the corner: two rows of three whole tiles and one
    // 100 mm cut each.
    model::Surface wall;
    wall.key = "wall:0";
    wall.outline = geom::rect(0, 0, 1000, 600);
    model::SurfaceFinish finish;
    finish.params.tileL = 300;
    finish.params.tileW = 300;
    finish.params.joint = 0;
    finish.autoStart = false;
    model::ResolvedSurface face;
    face.layout = model::resolveSurface(wall, finish, model::Catalog{}).layout;
    // Stops here on a failed layout, whose counts would say nothing about the totals.
    ASSERT_EQ(face.layout.error, "");
    EXPECT_EQ(model::wholeCount(face), 6);
    EXPECT_EQ(model::cutCount(face), 2);
    // Cut tiles count with their laid part: 6 × 90,000 + 2 × 30,000 = 600,000 mm², the full wall.
    EXPECT_NEAR(model::tiledArea(face), 1000.0 * 600.0, 1e-6);
}
