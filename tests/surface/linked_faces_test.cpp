/*
 * Checks how a face linked to a source surface takes over the laying of that surface.
 * followsLinkSource decides whether the face follows at all, linkedFinish derives its finish from
 * the source's layout parameters, and retryFallbackOrigin lays the face again from the link's
 * fixed origin and keeps the result only if it has fewer narrow pieces. The helpers build small
 * finishes and a wall whose pieces can be counted by hand. A successful retry overwrites both the
 * finish and the laid result passed in, so the laid result is rebuilt before every call.
 */
#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "surface/linked_faces.h"

using namespace qor;
using model::SurfaceFinish;

namespace {

SurfaceFinish tiled(const std::string& sku, const std::string& pattern, double angle)
{
    SurfaceFinish f;
    f.skuSlots = {sku};
    f.params.patternId = pattern;
    f.params.angle = angle;
    return f;
}

// A 1000 × 600 wall laid with 300 mm squares without joint: from origin x 20 it leaves a 20 mm and
// an 80 mm column (four narrow pieces), from 0 a 100 mm column (none).
model::Surface wall(bool fallbackU, bool fallbackV, double fixedU)
{
    // fixedV is 77 whether or not V may fall back. The cases with only fallbackU therefore also
    // prove that it is ignored: their origin y stays 0.
    model::Surface face;
    face.key = "niche:n:back";
    face.kind = model::SurfaceKind::NicheBack;
    face.outline = geom::rect(0, 0, 1000, 600);
    model::SurfaceLink link;
    link.sourceKey = "wall:0";
    link.fallbackU = fallbackU;
    link.fallbackV = fallbackV;
    link.fixedU = fixedU;
    link.fixedV = 77;
    face.link = link;
    return face;
}

// No SKU slot is set and the tests pass an empty catalog, so the 300 mm size has to come from
// params.
SurfaceFinish squaresFrom(double originX)
{
    SurfaceFinish f;
    f.params.tileL = f.params.tileW = 300;
    f.params.joint = 0;
    f.params.origin = {originX, 0};
    f.autoStart = false;
    return f;
}

// A laid finish whose main area holds the given number of narrow pieces.
model::LaidFinish laidWithNarrow(int narrow)
{
    // The wall really gives 10 pieces from x 20 and 8 from x 0, so a result that still has 12 was
    // left untouched. narrow must not exceed 12, since the loop indexes the pieces unchecked.
    model::LaidFinish laid;
    laid.layout.main.pieces.resize(12);
    for (int i = 0; i < narrow; ++i) laid.layout.main.pieces[static_cast<std::size_t>(i)].narrow = true;
    laid.params.origin = {20, 0};
    return laid;
}

}  // namespace

// With seams left at its default, tile slots, pattern and angle must match and the face must have
// no start settings of its own. On follows regardless of differences, Off never follows, and a
// value outside the enum behaves like the default.
TEST(LinkedFaces, FollowsSourceWhenSeamsAllowIt)
{
    const SurfaceFinish source = tiled("a", "straight", 45);
    // Starts from a finish equal to the source, so each case shows the effect of its own change
    // alone.
    const auto own = [](auto change) {
        SurfaceFinish f = tiled("a", "straight", 45);
        change(f);
        return f;
    };
    const struct {
        const char* what;
        SurfaceFinish own;
        bool follows;
    } cases[] = {
        {"same tile, pattern and angle", own([](SurfaceFinish&) {}), true},
        {"other size and joint", own([](SurfaceFinish& f) { f.params.tileL = 100, f.params.joint = 5; }), true},
        {"angle 5e-7 apart", own([](SurfaceFinish& f) { f.params.angle += 5e-7; }), true},
        {"angle 1e-5 apart", own([](SurfaceFinish& f) { f.params.angle += 1e-5; }), false},
        {"start point", own([](SurfaceFinish& f) { f.start = model::StartPoint{}; }), false},
        {"no automatic start", own([](SurfaceFinish& f) { f.autoStart = false; }), false},
        {"other tile", own([](SurfaceFinish& f) { f.skuSlots = {"b"}; }), false},
        {"extra slot", own([](SurfaceFinish& f) { f.skuSlots.push_back("a"); }), false},
        {"other pattern", own([](SurfaceFinish& f) { f.params.patternId = "herringbone"; }), false},
        {"seams on, other everything", own([](SurfaceFinish& f) {
             // Replaces the whole finish, so seams has to be set after this assignment or it would
             // be lost.
             f = tiled("b", "herringbone", 0);
             f.autoStart = false;
             f.seams = model::AutoMode::On;
         }),
         true},
        {"seams off, same everything", own([](SurfaceFinish& f) { f.seams = model::AutoMode::Off; }), false},
        {"seams out of range", own([](SurfaceFinish& f) { f.seams = static_cast<model::AutoMode>(9); }), true},
    };
    for (const auto& c : cases) EXPECT_EQ(model::followsLinkSource(c.own, source), c.follows) << c.what;
}

// A followed axis maps the source origin as (origin - offset) * scale, and an axis that is not
// followed takes its fixed value. Here U gives (137 - 100) * -1 = -37, while V is not followed and
// gives the default fixedV of 0.
TEST(LinkedFaces, LinkedFinishMapsSourceOriginThroughLink)
{
    SurfaceFinish finish = tiled("own", "straight", 0);
    finish.params.tileL = 250;
    finish.params.tileW = 125;
    finish.params.minCut = 40;
    finish.params.anchor = layout::LayoutAnchor{};
    finish.start = model::StartPoint{};
    finish.insets.push_back({"i", "", model::InsetKind::Empty, geom::rect(0, 0, 5, 5), ""});
    finish.regions.push_back(model::Region{});

    layout::LayoutParams source;
    source.patternId = "brick";
    source.joint = 3;
    source.angle = 90;
    source.origin = {137, 250};
    // Differs from the face's own 250 so that a tile size copied from the source would show up
    // below.
    source.tileL = 999;

    model::SurfaceLink link;
    link.followU = true;
    link.offsetU = 100;
    link.scaleU = -1;
    link.offsetV = 50;
    link.fixedU = 11;
    const SurfaceFinish linked = model::linkedFinish(finish, source, link);
    EXPECT_EQ(linked.params.origin, (geom::Vec2{-37, 0}));
    EXPECT_EQ(linked.params.patternId, "brick");
    EXPECT_EQ(linked.params.joint, 3);
    EXPECT_EQ(linked.params.angle, 90);
    EXPECT_FALSE(linked.jointFromSku);
    EXPECT_FALSE(linked.autoStart);
    EXPECT_FALSE(linked.start);
    EXPECT_FALSE(linked.params.anchor);
    // The face's own tile, minimal cut, regions and insets stay.
    EXPECT_EQ(linked.params.tileL, 250);
    EXPECT_EQ(linked.params.tileW, 125);
    EXPECT_EQ(linked.params.minCut, 40);
    EXPECT_EQ(linked.skuSlots, finish.skuSlots);
    EXPECT_EQ(linked.regions, finish.regions);
    EXPECT_EQ(linked.insets, finish.insets);

    // Swaps the roles of the axes: U now takes fixedU 11 and V gives (250 - 50) * 1 = 200.
    link.followU = false;
    link.followV = true;
    link.scaleV = 1;
    EXPECT_EQ(model::linkedFinish(finish, source, link).params.origin, (geom::Vec2{11, 200}));
}

// The second laying wins only with strictly fewer narrow pieces than the followed one had.
TEST(LinkedFaces, FallbackOriginReplacesOnlyWithFewerNarrowPieces)
{
    // From x 20 the columns are 20, 300, 300, 300 and 80 wide in two rows: 10 pieces, 4 of them
    // narrow. From x 0 they are 300, 300, 300 and 100: 8 pieces, none narrow. "4 after 4" pins
    // that a tie keeps the first laying.
    const struct {
        const char* what;
        bool fallbackU;
        double fixedU;
        int narrowBefore;
        bool replaced;
        std::size_t pieces;  // of the layout kept
    } cases[] = {
        {"0 after 3", true, 0, 3, true, 8},       {"4 after 5", true, 20, 5, true, 10},
        {"4 after 4", true, 20, 4, false, 12},     {"4 after 3", true, 20, 3, false, 12},
        {"no narrow before", true, 0, 0, false, 12}, {"no fallback", false, 0, 3, false, 12},
    };
    for (const auto& c : cases) {
        const model::Surface face = wall(c.fallbackU, false, c.fixedU);
        SurfaceFinish finish = squaresFrom(20);
        model::LaidFinish laid = laidWithNarrow(c.narrowBefore);
        const bool replaced = model::retryFallbackOrigin(face, finish, model::Catalog{}, laid);
        EXPECT_EQ(replaced, c.replaced) << c.what;
        if (replaced) {
            EXPECT_EQ(finish.params.origin, (geom::Vec2{c.fixedU, 0})) << c.what;
            EXPECT_EQ(laid.params.origin, finish.params.origin) << c.what;
        } else {
            EXPECT_EQ(finish.params.origin, (geom::Vec2{20, 0})) << c.what;
        }
        EXPECT_EQ(laid.layout.main.pieces.size(), c.pieces) << c.what;
    }
}

// From x 20 and y 77 the rows are 77, 300 and 223 high, which makes 15 pieces; the 9 narrow ones
// beat the 10 given, so the retry wins.
TEST(LinkedFaces, FallbackOnVSetsOnlyOriginY)
{
    model::Surface face = wall(false, true, 0);
    SurfaceFinish finish = squaresFrom(20);
    // From y 77 the layout has nine narrow pieces: the bottom row and the two outer columns.
    model::LaidFinish laid = laidWithNarrow(10);
    ASSERT_TRUE(model::retryFallbackOrigin(face, finish, model::Catalog{}, laid));
    EXPECT_EQ(finish.params.origin, (geom::Vec2{20, 77}));

    // Without a link there is no fixed origin to try, so even 10 narrow pieces lead to no second
    // laying. The laid result is rebuilt because the successful call above replaced it.
    face.link.reset();
    laid = laidWithNarrow(10);
    EXPECT_FALSE(model::retryFallbackOrigin(face, finish, model::Catalog{}, laid));
}
