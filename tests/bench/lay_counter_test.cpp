// The lay counter of the benchmarks, linked as they link it: every lay the library makes is counted,
// whichever source file of the library calls layPattern.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/lay_faces.h"
#include "geom/polygon.h"
#include "lay_counter.h"
#include "layout/lay_cache.h"
#include "layout/lay_pattern.h"

using namespace qor;
using geom::Shape;

namespace {

Shape box(double w, double h) { return {geom::rect(0, 0, w, h), {}}; }

layout::LayoutParams straight() { return fixtures::lay_faces::params("straight", 600, 300, 2); }

}  // namespace

TEST(LayCounter, CountsTheLaysOfTheLayCacheAndOfLayingSeveralShapes)
{
    struct Step {
        std::string what;
        std::function<void()> call;
        std::int64_t lays;
    };
    // In order: the lay cache starts empty and keeps what the earlier steps laid.
    const std::vector<Step> steps = {
        {"a new face through the lay cache", [] { layout::layPatternCached(box(1200, 600), straight()); }, 1},
        {"the same face again, from the cache", [] { layout::layPatternCached(box(1200, 600), straight()); }, 0},
        {"two new shapes with one pattern",
         [] { layout::layWithPattern({box(900, 600), box(600, 300)}, straight()); }, 2},
        {"the cached face and a new one", [] { layout::layWithPattern({box(1200, 600), box(300, 300)}, straight()); },
         1},
    };
    layout::clearLayCache();
    for (const Step& step : steps) {
        const std::int64_t before = bench::lays.load();
        step.call();
        EXPECT_EQ(bench::lays.load() - before, step.lays) << step.what;
    }
}
