#pragma once
// A rectangle moved toward a target by a damped spring rather than a fixed-time easing curve: a new
// target given mid-flight is taken over with the current velocity kept, so quick clicks bend the
// motion instead of restarting it. The owner applies the emitted rectangle.

#include <array>
#include <cstdint>
#include <functional>

#include <QObject>
#include <QRectF>
#include <QTimer>

namespace qor::ui {

/// Springs x, y, width and height toward a target on an 8 ms timer.
class SpringAnimator : public QObject {
    Q_OBJECT
public:
    /// The damping ratio ζ and the stiffness k (1/s²) of the spring.
    struct Params {
        double damping = 1.0;
        double stiffness = 1400;
    };
    /// One channel's position and velocity.
    struct Channel {
        double position = 0;
        double velocity = 0;
    };

    /// A critically damped spring of stiffness 1400.
    explicit SpringAnimator(QObject* parent = nullptr);
    SpringAnimator(QObject* parent, Params spring);

    /// Moves toward `target`, from the current motion when one runs.
    void animateTo(const QRectF& target);
    /// Stops at `r` at once, without `finished`.
    void jumpTo(const QRectF& r);
    /// The current rectangle.
    QRectF value() const;
    bool isRunning() const { return timer_.isActive(); }
    /// Replaces the monotonic clock in milliseconds (the default reads a QElapsedTimer).
    void setClock(std::function<std::int64_t()> nowMs);
    /// One timer step: integrates the time since the previous step (at most one second).
    void step();

Q_SIGNALS:
    /// The current rectangle, after every step and after `jumpTo`.
    void valueChanged(const QRectF& r);
    /// The motion has settled.
    void finished();

private:
    Params spring_;
    std::array<Channel, 4> channels_{};
    std::array<double, 4> target_{};
    QTimer timer_;
    std::function<std::int64_t()> clock_;
    std::int64_t lastMs_ = 0;
};

}  // namespace qor::ui
