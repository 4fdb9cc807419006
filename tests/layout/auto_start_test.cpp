#include <cmath>
#include <mutex>
#include <vector>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "layout/auto_start.h"
#include "layout/parallel_map.h"
#include "layout/search_cache.h"

using namespace qor;
using geom::Vec2;
using layout::AutoStartCandidate;
using layout::CostWeights;
using layout::LayoutParams;

namespace {

// The weights surface resolution gives a wall.
constexpr CostWeights kWall{10, 0.05, 0.2, 1.0, 0, 0.05};

geom::Shape wall(double w, double h)
{
    geom::Shape s;
    s.outer = geom::rect(0, 0, w, h);
    return s;
}

void clearStartCache()
{
    auto& cache = layout::startCache();
    std::lock_guard lock(cache.mutex);
    cache.index.clear();
    cache.recency.clear();
}

// The search with the cache emptied first, serially or on the usual worker threads.
std::vector<AutoStartCandidate> freshSearch(const geom::Shape& face, const LayoutParams& params, int count,
                                            bool serial)
{
    clearStartCache();
    detail::inParallelWorker<AutoStartCandidate> = serial;
    auto result = layout::autoStart(face, params, kWall, count, 20);
    detail::inParallelWorker<AutoStartCandidate> = false;
    return result;
}

TEST(AutoStart, EqualCostsKeepTheEarliestGridPoint)
{
    // Two by two tiles 600 × 300 with 2 mm joints cover the wall from every origin near its corner
    // with four pieces and nothing else to pay for, so the first grid point (0, 0) stays the start.
    const auto result = freshSearch(wall(1202, 602), LayoutParams{}, 1, false);
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0].origin.x, 0.0);
    EXPECT_EQ(result[0].origin.y, 0.0);
    EXPECT_EQ(result[0].pieces, 4);
    EXPECT_EQ(result[0].narrow, 0);
}

TEST(AutoStart, CandidatesAreDistinctAndCheapestFirst)
{
    const auto result = freshSearch(wall(2500, 1730), LayoutParams{}, 3, false);
    ASSERT_FALSE(result.empty());
    ASSERT_LE(result.size(), 3u);
    for (std::size_t i = 1; i < result.size(); ++i) {
        EXPECT_FALSE(layout::candidateBefore(result[i], result[i - 1]));
        for (std::size_t j = 0; j < i; ++j) {
            // Distinct modulo the 602 × 302 lattice by at least 20 mm.
            const double dx = std::remainder(result[i].origin.x - result[j].origin.x, 602.0);
            const double dy = std::remainder(result[i].origin.y - result[j].origin.y, 302.0);
            EXPECT_GE(std::hypot(dx, dy), 20.0);
        }
    }
}

TEST(AutoStart, EmptyResults)
{
    LayoutParams unknown;
    unknown.patternId = "no-such-pattern";
    LayoutParams zeroTile;
    zeroTile.tileL = 0;
    const struct {
        LayoutParams params;
        int count;
    } cases[] = {{LayoutParams{}, 0}, {LayoutParams{}, -3}, {unknown, 1}, {zeroTile, 1}};
    for (const auto& c : cases) EXPECT_TRUE(freshSearch(wall(2500, 1730), c.params, c.count, false).empty());
}

TEST(AutoStart, RepeatedCallIsServedFromTheCache)
{
    const auto first = freshSearch(wall(1900, 1400), LayoutParams{}, 2, false);
    ASSERT_FALSE(first.empty());
    auto& cache = layout::startCache();
    {
        std::lock_guard lock(cache.mutex);
        ASSERT_EQ(cache.recency.size(), 1u);
        cache.recency.front().second[0].cost = -1;  // marks the stored value
    }
    EXPECT_EQ(layout::autoStart(wall(1900, 1400), LayoutParams{}, kWall, 2, 20)[0].cost, -1);
    // Any change of input is a new key.
    LayoutParams moved;
    moved.origin = {1, 0};
    EXPECT_NE(layout::autoStart(wall(1900, 1400), moved, kWall, 2, 20)[0].cost, -1);
    EXPECT_NE(layout::autoStart(wall(1900, 1400), LayoutParams{}, kWall, 2, 21)[0].cost, -1);
}

TEST(AutoStart, SameResultSeriallyAndOnWorkerThreads)
{
    LayoutParams params;
    params.angle = 45;
    const auto serial = freshSearch(wall(2300, 1700), params, 3, true);
    const auto parallel = freshSearch(wall(2300, 1700), params, 3, false);
    ASSERT_EQ(serial.size(), parallel.size());
    for (std::size_t i = 0; i < serial.size(); ++i) {
        EXPECT_EQ(serial[i].origin.x, parallel[i].origin.x);
        EXPECT_EQ(serial[i].origin.y, parallel[i].origin.y);
        EXPECT_EQ(serial[i].cost, parallel[i].cost);
    }
}

}  // namespace
