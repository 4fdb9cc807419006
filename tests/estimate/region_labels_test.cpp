/*
 * Checks where regionLabels puts region captions on a resolved surface. A region's name comes from
 * the finish and its pieces come from the layout, joined by id, so each test fills both lists
 * before the call. Expected points are centres of plain rectangles, in millimetres with a
 * tolerance of 1.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "estimate/region_labels.h"
#include "geom/polygon.h"
#include "layout/regions.h"
#include "surface/resolve_surface.h"

using namespace qor::model;
using qor::geom::rect;
using qor::geom::Shape;

namespace {

Region named(const std::string& id, const std::string& name, int priority = 0)
{
    Region r;
    r.id = id;
    r.name = name;
    r.priority = priority;
    return r;
}

qor::layout::RegionLayout laid(const std::string& id, std::vector<Shape> area)
{
    qor::layout::RegionLayout r;
    r.id = id;
    r.area = std::move(area);
    return r;
}

Shape box(double x, double y, double w, double h) { return Shape{rect(x, y, w, h), {}}; }

}  // namespace

TEST(RegionLabels, LabelGoesIntoTheLargestPiece)
{
    ResolvedSurface s;
    s.finish.regions = {named("r", "Ковёр")};
    // 0.8 m² and 1.2 m²: the caption sits in the middle of the larger piece.
    s.layout.regions = {laid("r", {box(0, 0, 800, 1000), box(2000, 0, 1200, 1000)})};
    const std::vector<RegionLabel> labels = regionLabels(s);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].id, "r");
    EXPECT_EQ(labels[0].name, "Ковёр");
    EXPECT_NEAR(labels[0].at.x, 2600.0, 1.0);
    EXPECT_NEAR(labels[0].at.y, 500.0, 1.0);
    // The larger piece spans x 2000 to 3200 and y 0 to 1000, so its middle is (2600, 500) and the
    // nearest edge is half the shorter side away, 500.
    EXPECT_NEAR(labels[0].clearance, 500.0, 1.0);
}

TEST(RegionLabels, EqualPiecesKeepTheFirstAndHolesCount)
{
    ResolvedSurface s;
    s.finish.regions = {named("a", "A"), named("b", "B")};
    Shape ring = box(0, 0, 2000, 2000);
    ring.holes.push_back(rect(100, 100, 1800, 1800));
    // Turns the hole's winding opposite to the outline's, since rect gives both the same
    // direction.
    std::reverse(ring.holes[0].begin(), ring.holes[0].end());
    // Both pieces of "a" cover 1 m², so the first one keeps the caption. The ring covers 4.00 -
    // 3.24 = 0.76 m², less than the 1 m² square beside it, which moves the caption of "b" to x =
    // 5500.
    s.layout.regions = {laid("a", {box(0, 0, 1000, 1000), box(3000, 0, 1000, 1000)}),
                        // The ring's outline is larger, but what it covers is smaller than the square's.
                        laid("b", {ring, box(5000, 0, 1000, 1000)})};
    const std::vector<RegionLabel> labels = regionLabels(s);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_NEAR(labels[0].at.x, 500.0, 1.0);
    EXPECT_NEAR(labels[1].at.x, 5500.0, 1.0);
}

TEST(RegionLabels, UnnamedCoveredAndContinuingFacesGiveNone)
{
    ResolvedSurface s;
    s.finish.regions = {named("low", "Low", 0), named("none", ""), named("covered", "Covered", 1),
                        named("high", "High", 5)};
    // Layouts listed in another order than the finish's regions, and a region split over two entries.
    s.layout.regions = {laid("high", {box(0, 0, 500, 500)}), laid("covered", {}), laid("none", {box(0, 0, 900, 900)}),
                        laid("low", {box(1000, 0, 300, 300)}), laid("low", {box(2000, 0, 600, 600)})};
    // "none" has area but no name and "covered" has a name but no area, so both drop out. "low"
    // comes before "high" although the layout lists "high" first, and its caption sits in the 600
    // mm piece of its second entry: 2000 + 300 = 2300.
    const std::vector<RegionLabel> labels = regionLabels(s);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].id, "low");
    EXPECT_NEAR(labels[0].at.x, 2300.0, 1.0);
    EXPECT_EQ(labels[1].id, "high");

    // The regions are unchanged here, so the flag alone suppresses the captions.
    s.followsSource = true;
    EXPECT_TRUE(regionLabels(s).empty());
}
