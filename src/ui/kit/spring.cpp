/*
 * Integrates four independent damped springs, one each for x, y, width and height, from timer
 * ticks. `animateTo` sets the target and starts the timer, `step` advances positions and
 * velocities by the measured time, and the timer stops once the four channels have settled. Since
 * the time is measured, late ticks change the number of sub-steps and not the speed of the motion.
 */
#include "ui/kit/spring.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <QElapsedTimer>

namespace qor::ui {

namespace {

constexpr double kSliceSeconds = 0.05;
constexpr double kSubStepSeconds = 0.004;
constexpr double kSettledDistance = 0.05;
constexpr double kSettledSpeed = 1.0;

}  // namespace

SpringAnimator::SpringAnimator(QObject* parent) : SpringAnimator(parent, Params{1.0, 1400}) {}

SpringAnimator::SpringAnimator(QObject* parent, Params spring) : QObject(parent), spring_(spring)
{
    // Shared ownership keeps the timer alive in every copy of the `std::function`.
    auto elapsed = std::make_shared<QElapsedTimer>();
    elapsed->start();
    clock_ = [elapsed] { return elapsed->elapsed(); };
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(8);
    connect(&timer_, &QTimer::timeout, this, &SpringAnimator::step);
}

// `lastMs_` holds a reading of the previous clock, so swap clocks while no motion is running.
void SpringAnimator::setClock(std::function<std::int64_t()> nowMs) { clock_ = std::move(nowMs); }

void SpringAnimator::animateTo(const QRectF& target)
{
    target_ = {target.x(), target.y(), target.width(), target.height()};
    // In flight, only the target changes; velocities and `lastMs_` carry on.
    if (timer_.isActive()) return;
    // A fresh reading keeps the idle time before this call out of the first step.
    lastMs_ = clock_();
    timer_.start();
}

void SpringAnimator::jumpTo(const QRectF& r)
{
    timer_.stop();
    target_ = {r.x(), r.y(), r.width(), r.height()};
    for (std::size_t i = 0; i < 4; ++i) channels_[i] = {target_[i], 0};
    Q_EMIT valueChanged(r);
}

QRectF SpringAnimator::value() const
{
    return {channels_[0].position, channels_[1].position, channels_[2].position, channels_[3].position};
}

void SpringAnimator::step()
{
    const std::int64_t now = clock_();
    // A stalled event loop never integrates more than a second.
    double dt = std::min(static_cast<double>(now - lastMs_) / 1000.0, 1.0);
    lastMs_ = now;
    const double k = spring_.stiffness;
    // A damping ratio of 1 gives critical damping; for stiffness 1400 that makes c about 74.8.
    const double c = 2 * spring_.damping * std::sqrt(k);
    bool settled = false;
    // Settling is tested after each slice: 0.12 s is worked off as 0.05, 0.05 and 0.02. If no time
    // has passed, the loop is skipped and the motion goes on.
    while (dt > 1e-9 && !settled) {
        const double slice = std::min(kSliceSeconds, dt);
        for (std::size_t i = 0; i < 4; ++i) {
            Channel& ch = channels_[i];
            // Semi-implicit Euler in sub-steps short enough to stay stable for stiff springs.
            for (double left = slice; left > 1e-12; left -= kSubStepSeconds) {
                const double h = std::min(kSubStepSeconds, left);
                ch.velocity += ((target_[i] - ch.position) * k - c * ch.velocity) * h;
                ch.position += ch.velocity * h;
            }
        }
        settled = true;
        // Distance alone is not enough, since a channel may cross its target at speed.
        for (std::size_t i = 0; i < 4; ++i)
            settled = settled && std::abs(target_[i] - channels_[i].position) < kSettledDistance &&
                      std::abs(channels_[i].velocity) < kSettledSpeed;
        dt -= slice;
    }
    // Removes the remaining offset, so the last emitted rectangle equals the target exactly.
    if (settled)
        for (std::size_t i = 0; i < 4; ++i) channels_[i] = {target_[i], 0};
    Q_EMIT valueChanged(value());
    if (settled) {
        // Stopped before `finished`, so a handler can call `animateTo` again; with the timer
        // active that call would not restart it.
        timer_.stop();
        Q_EMIT finished();
    }
}

}  // namespace qor::ui
