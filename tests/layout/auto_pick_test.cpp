/*
 * Checks the search for a pattern origin on a face: the single best pick, the list of variants
 * kept apart from each other, and the start variants that a room's wall gets from them. Results
 * are remembered in a process-wide cache, so the fresh helpers empty it before they search, while
 * the cache test calls autoPick directly to reach a stored entry. Most expectations follow from
 * the default tile of 600 × 300 with a 2 mm joint, which repeats every 602 × 302 mm.
 */
#include <mutex>
#include <vector>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "layout/auto_pick.h"
#include "layout/lay_pattern.h"
#include "layout/parallel_map.h"
#include "layout/search_cache.h"
#include "model/catalog.h"
#include "model/room.h"

using namespace qor;
using geom::Vec2;
using layout::AutoPick;
using layout::AutoSearch;
using layout::AutoWeights;
using layout::LayoutParams;
using layout::Visibility;

namespace {

// Searches along both axes, so the origin may move anywhere in a lattice cell.
constexpr AutoSearch kCell{true, true};

geom::Shape face(double w, double h)
{
    geom::Shape s;
    s.outer = geom::rect(0, 0, w, h);
    return s;
}

// Empties both halves of the cache under one lock, so that no search on another thread finds the
// index and the recency list out of step.
void clearPickCache()
{
    auto& cache = layout::pickCache();
    std::lock_guard lock(cache.mutex);
    cache.index.clear();
    cache.recency.clear();
}

AutoPick freshPick(const geom::Shape& shape, const LayoutParams& params, AutoSearch search)
{
    clearPickCache();
    return layout::autoPick(shape, params, Visibility{}, {}, AutoWeights{}, search);
}

// Runs the variant search from an empty cache, so that a second run cannot reuse what the first
// one stored. With serial set, the flag tells the search that it already runs inside a parallel
// worker, and it starts no threads of its own. The flag outlives the call and is put back to false
// for the tests that follow.
std::vector<AutoPick> freshVariants(const geom::Shape& shape, const LayoutParams& params, int count, bool serial)
{
    clearPickCache();
    detail::inParallelWorker<AutoPick> = serial;
    auto result = layout::autoVariants(shape, params, Visibility{}, {}, AutoWeights{}, kCell, count, 0);
    detail::inParallelWorker<AutoPick> = false;
    return result;
}

TEST(AutoPick, FaceOfWholeTilesIsLaidWithoutCuts)
{
    // Two by two tiles 600 × 300 with 2 mm joints fill the face exactly when the half joint around
    // each tile lies outside the face: origin (−1, −1).
    const AutoPick pick = freshPick(face(1202, 602), LayoutParams{}, kCell);
    // Two steps of 602 and of 302 span 1204 × 604, which is 2 mm more than the face each way: 1 mm
    // of joint falls outside on every side.
    ASSERT_TRUE(pick.valid);
    EXPECT_EQ(pick.origin.x, -1.0);
    EXPECT_EQ(pick.origin.y, -1.0);
    EXPECT_EQ(pick.score.cuts, 0);
    // Laying the pattern at the picked origin confirms the score by another route: four whole
    // tiles.
    LayoutParams laid;
    laid.origin = pick.origin;
    EXPECT_EQ(layout::layPattern(face(1202, 602), laid).whole, 4);
}

TEST(AutoPick, LineSearchMovesAlongItsAxisOnly)
{
    LayoutParams params;
    // The two coordinates differ and neither is 0, so a swapped or reset one would show.
    params.origin = {37, 91};
    for (const AutoSearch search : {AutoSearch{true, false}, AutoSearch{false, true}}) {
        const AutoPick pick = freshPick(face(1500, 1100), params, search);
        ASSERT_TRUE(pick.valid);
        // A line search along one axis leaves the other coordinate where it started.
        EXPECT_EQ(search.alongX ? pick.origin.y : pick.origin.x, search.alongX ? 91.0 : 37.0);
    }
}

TEST(AutoPick, NoSearchOrNoPatternGivesTheInvalidStartPick)
{
    LayoutParams unknown;
    unknown.patternId = "no-such-pattern";
    unknown.origin = {5, 7};
    LayoutParams params;
    params.origin = {5, 7};
    // Two ways to have nothing to search: a search along neither axis, and a pattern id that the
    // library does not know.
    const struct {
        LayoutParams params;
        AutoSearch search;
    } cases[] = {{params, AutoSearch{}}, {unknown, kCell}};
    for (const auto& c : cases) {
        const AutoPick pick = freshPick(face(1500, 1100), c.params, c.search);
        EXPECT_FALSE(pick.valid);
        // An invalid pick still carries the caller's origin and a cost of 0, which would look like
        // a perfect score; valid has to be read first.
        EXPECT_EQ(pick.origin.x, 5.0);
        EXPECT_EQ(pick.origin.y, 7.0);
        EXPECT_EQ(pick.score.cost, 0.0);
        EXPECT_TRUE(layout::autoVariants(face(1500, 1100), c.params, Visibility{}, {}, AutoWeights{}, c.search, 3, 0)
                        .empty());
    }
}

TEST(AutoPick, RepeatedPickIsServedFromTheCache)
{
    freshPick(face(1500, 1100), LayoutParams{}, kCell);
    auto& cache = layout::pickCache();
    {
        // The lock ends with this block, before autoPick uses the same cache again.
        std::lock_guard lock(cache.mutex);
        ASSERT_EQ(cache.recency.size(), 1u);
        cache.recency.front().second.score.cost = -1;  // marks the stored value
    }
    // The marked cost comes back only if the stored entry is used. freshPick would empty the cache
    // and lose the mark.
    EXPECT_EQ(layout::autoPick(face(1500, 1100), LayoutParams{}, Visibility{}, {}, AutoWeights{}, kCell).score.cost,
              -1);
    // Linked faces are part of the key: the same face and parameters with one neighbour added must
    // miss the marked entry.
    const std::vector<layout::LinkedFace> linked{{face(300, 300), {1500, 0}, Visibility{}}};
    EXPECT_NE(layout::autoPick(face(1500, 1100), LayoutParams{}, Visibility{}, linked, AutoWeights{}, kCell).score.cost,
              -1);
}

// The last argument of autoVariants is the least distance between origins, where 0 asks for the
// default. On a 602 × 302 lattice no two origins are further apart than half the cell's diagonal,
// √(301² + 151²) ≈ 337 mm, so a separation of 1000 leaves just the best pick.
TEST(AutoPickVariants, FirstIsTheBestPickAndOthersStayApart)
{
    const geom::Shape shape = face(2100, 1350);
    const AutoPick best = freshPick(shape, LayoutParams{}, kCell);
    const auto one = layout::autoVariants(shape, LayoutParams{}, Visibility{}, {}, AutoWeights{}, kCell, 1, 0);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].origin.x, best.origin.x);
    EXPECT_EQ(one[0].origin.y, best.origin.y);

    const auto variants = freshVariants(shape, LayoutParams{}, 3, false);
    ASSERT_GE(variants.size(), 2u);
    ASSERT_LE(variants.size(), 3u);
    Vec2 a, b;
    // Fills a and b with the lattice's two steps. Origins that differ by whole steps lay the same
    // pattern, so distances are taken modulo them.
    ASSERT_TRUE(layout::latticeOf(LayoutParams{}, a, b));
    // The default separation of 600 × 300 tiles is 37.5 mm modulo the lattice.
    for (std::size_t i = 1; i < variants.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GE(layout::latticeDistance(variants[i].origin - variants[j].origin, a, b), 37.5);
    // No origin lies a lattice cell's width from the best one modulo the lattice.
    EXPECT_EQ(layout::autoVariants(shape, LayoutParams{}, Visibility{}, {}, AutoWeights{}, kCell, 3, 1000).size(), 1u);
}

// Compares the doubles exactly, so neither the choice nor the order of variants may depend on
// which thread finishes first.
TEST(AutoPickVariants, SameResultSeriallyAndOnWorkerThreads)
{
    LayoutParams params;
    params.angle = 30;
    const auto serial = freshVariants(face(1900, 1300), params, 3, true);
    const auto parallel = freshVariants(face(1900, 1300), params, 3, false);
    ASSERT_EQ(serial.size(), parallel.size());
    for (std::size_t i = 0; i < serial.size(); ++i) {
        EXPECT_EQ(serial[i].origin.x, parallel[i].origin.x);
        EXPECT_EQ(serial[i].origin.y, parallel[i].origin.y);
        EXPECT_EQ(serial[i].score.cost, parallel[i].score.cost);
    }
}

}  // namespace

namespace {

// A room of 3 × 2 m in which only wall:0 has a finish, and that finish has no regions.
qor::model::Room bathroom()
{
    qor::model::Room r;
    r.contour = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
    r.finishes["wall:0"] = qor::model::SurfaceFinish{};
    return r;
}

TEST(AutoPickStartVariants, VariantsOfAPlainWallCarryTheirCounts)
{
    const auto variants = qor::model::startVariants(bathroom(), qor::model::Catalog{}, "wall:0", 3);
    ASSERT_FALSE(variants.empty());
    ASSERT_LE(variants.size(), 3u);
    for (const auto& v : variants) {
        // A variant that lays no tile at all would be useless as a start, so the counts must not
        // both be 0.
        EXPECT_GT(v.whole + v.cuts, 0);
        EXPECT_EQ(v.minVisibleCut, v.score.minVisibleCut);
    }
}

TEST(AutoPickStartVariants, NoVariantsWithoutAPlainFinishedFace)
{
    // One default region is enough to make the wall no longer plain.
    qor::model::Room withRegion = bathroom();
    withRegion.finishes["wall:0"].regions.emplace_back();
    // The contour has four corners and so no wall 99: a finish under that key belongs to no face.
    qor::model::Room strayFinish = bathroom();
    strayFinish.finishes["wall:99"] = qor::model::SurfaceFinish{};
    const struct {
        qor::model::Room room;
        const char* key;
    } cases[] = {{withRegion, "wall:0"}, {bathroom(), "wall:1"}, {strayFinish, "wall:99"}};
    for (const auto& c : cases)
        EXPECT_TRUE(qor::model::startVariants(c.room, qor::model::Catalog{}, c.key, 3).empty()) << c.key;
}

}  // namespace
