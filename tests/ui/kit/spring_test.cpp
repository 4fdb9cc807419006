/*
 * Drives the spring animator by hand on a simulated clock, so the results depend on no real time
 * or event loop. Each test sets a target, moves the clock and steps, then looks at the values and
 * finish signals that were recorded.
 */
#include "ui/kit/spring.h"

#include <vector>

#include <gtest/gtest.h>

namespace qor::ui {
namespace {

// An animator on a clock the test moves; steps are run by hand.
struct Driven {
    std::int64_t now = 1000;
    SpringAnimator spring;
    std::vector<QRectF> values;
    int finished = 0;

    // The clock and both connections capture this, so a Driven has to stay where it was built.
    explicit Driven(double stiffness) : spring(nullptr, {1.0, stiffness})
    {
        spring.setClock([this] { return now; });
        QObject::connect(&spring, &SpringAnimator::valueChanged, [this](const QRectF& r) { values.push_back(r); });
        QObject::connect(&spring, &SpringAnimator::finished, [this] { ++finished; });
    }
    void stepAfter(int ms)
    {
        now += ms;
        spring.step();
    }
    // Steps of 8 ms until the motion settles; the number of steps.
    int settle()
    {
        // The cap of 1000 steps, 8 s of simulated time, keeps a motion that never settles from
        // hanging the test.
        int steps = 0;
        while (spring.isRunning() && steps < 1000) {
            stepAfter(8);
            ++steps;
        }
        return steps;
    }
};

TEST(Spring, SettlesWithoutOvershootInTheStatedSteps)
{
    struct Case {
        double stiffness;
        int steps;
    };
    // At 8 ms a step, 30 steps are 240 ms and 45 are 360 ms: the stiffer spring arrives sooner.
    for (const Case c : {Case{3800, 30}, Case{1400, 45}}) {
        Driven d(c.stiffness);
        d.spring.animateTo(QRectF(300, 0, 0, 0));
        EXPECT_EQ(d.settle(), c.steps) << c.stiffness;
        EXPECT_EQ(d.finished, 1);
        for (const QRectF& r : d.values) EXPECT_LE(r.x(), 300.0);
        EXPECT_EQ(d.values.back(), QRectF(300, 0, 0, 0));
    }
}

TEST(Spring, TowardTheCurrentPositionSettlesOnTheFirstStep)
{
    Driven d(1400);
    d.spring.jumpTo(QRectF(5, 6, 7, 8));
    // A jump reports its value too, so it is cleared to leave just what the step emits.
    d.values.clear();
    d.spring.animateTo(QRectF(5, 6, 7, 8));
    d.stepAfter(8);
    EXPECT_EQ(d.values, (std::vector<QRectF>{QRectF(5, 6, 7, 8)}));
    EXPECT_EQ(d.finished, 1);
    EXPECT_FALSE(d.spring.isRunning());
}

TEST(Spring, AStallIntegratesAtMostOneSecond)
{
    Driven stalled(1400);
    Driven second(1400);
    for (Driven* d : {&stalled, &second}) d->spring.animateTo(QRectF(0, 0, 1e6, 0));
    stalled.stepAfter(3000);
    second.stepAfter(1000);
    EXPECT_EQ(stalled.values.back(), second.values.back());
}

TEST(Spring, RetargetingKeepsTheVelocity)
{
    Driven d(1400);
    d.spring.animateTo(QRectF(300, 0, 0, 0));
    for (int i = 0; i < 5; ++i) d.stepAfter(8);
    const double before = d.values[d.values.size() - 2].x();
    const double at = d.values.back().x();
    d.spring.animateTo(QRectF(0, 0, 0, 0));
    // Had retargeting reset the velocity, this step would already head back toward 0 and land
    // below the last position.
    d.stepAfter(8);
    // Still moving on toward the old target for a moment, no jump back.
    EXPECT_GT(d.values.back().x(), at);
    EXPECT_LT(d.values.back().x() - at, (at - before) * 1.5);
    d.settle();
    EXPECT_EQ(d.values.back(), QRectF());
}

TEST(Spring, JumpStopsTheMotionWithoutFinishing)
{
    Driven d(1400);
    d.spring.animateTo(QRectF(300, 0, 0, 0));
    d.stepAfter(8);
    d.spring.jumpTo(QRectF(10, 0, 0, 0));
    EXPECT_FALSE(d.spring.isRunning());
    EXPECT_EQ(d.values.back(), QRectF(10, 0, 0, 0));
    EXPECT_EQ(d.finished, 0);
}

}  // namespace
}  // namespace qor::ui
