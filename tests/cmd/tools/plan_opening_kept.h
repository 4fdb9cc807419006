#pragma once
// Where a plan opening should stand after an edit moved its wall: the rule both the plan openings'
// own table and the carry of every held kind hold the plan's openings to.

#include <string>

#include <gtest/gtest.h>

#include "geom/geometry.h"
#include "room/plan_walls.h"

namespace qor::test {

/// Expects the opening `alongBefore` on the segment `was` to stand `alongAfter` on `now`: at its
/// distance from the end of the segment that stayed; between ends that both stayed, at its old
/// point as near as the new shape allows; on a segment moved whole, at its distances to both ends;
/// between ends that moved unlike each other, at its place along the wall's line. In every case its
/// middle stays on the wall.
inline void expectKeptPlace(const model::WallSegment& was, double alongBefore, const model::WallSegment& now,
                            double alongAfter, const std::string& what)
{
    const auto still = [](geom::Vec2 a, geom::Vec2 b) { return geom::distance(a, b) < 1e-6; };
    const geom::Vec2 before = was.pointAt(alongBefore);
    const geom::Vec2 after = now.pointAt(alongAfter);
    const bool startStill = still(was.start, now.start);
    const bool endStill = still(was.end, now.end);
    if (startStill && !endStill) {
        EXPECT_NEAR(alongAfter, alongBefore, 1e-6) << what << ": from the start that stayed";
    } else if (endStill && !startStill) {
        EXPECT_NEAR(now.length() - alongAfter, was.length() - alongBefore, 1e-6) << what << ": from the end that stayed";
    } else if (startStill) {
        EXPECT_LT(geom::distance(after, now.pointAt(now.project(before))), 1e-6) << what;
    } else if (still(now.start - was.start, now.end - was.end) && now.arc == was.arc) {
        EXPECT_NEAR(alongAfter, alongBefore, 1e-6) << what << ": on the segment moved whole";
    } else {
        ASSERT_FALSE(now.arc) << what;
        const geom::Vec2 u = model::unitOrZero(now.end - now.start);
        EXPECT_NEAR(geom::dot(after - before, u), 0.0, 1e-6) << what << ": along the wall's line";
    }
    EXPECT_GE(alongAfter, -1e-6) << what << ": on its wall";
    EXPECT_LE(alongAfter, now.length() + 1e-6) << what << ": on its wall";
}

}  // namespace qor::test
