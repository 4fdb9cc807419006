#pragma once
// The longest gap between the turns of the event loop, in ms of wall time, as a heartbeat timer sees
// it: whatever keeps the window's thread from its events counts in, its own work as well as a wait
// on a lock, a join or a sleep, which a designer sees as a window that does not answer.

#include <algorithm>
#include <chrono>

#include <QTimer>

namespace qor::gltest {

/// The wall time now, in ms.
inline double wallMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// The longest gap between the turns of the event loop while it runs, and the turns.
struct TurnGaps {
    QTimer heart;
    int turns = 0;
    double last = 0.0;
    double longest = 0.0;

    TurnGaps()
    {
        heart.setTimerType(Qt::PreciseTimer);
        heart.setInterval(5);
        QObject::connect(&heart, &QTimer::timeout, [this] {
            const double now = wallMs();
            longest = std::max(longest, now - last);
            last = now;
            ++turns;
        });
    }
    void start()
    {
        turns = 0;
        longest = 0.0;
        last = wallMs();
        heart.start();
    }
};

}  // namespace qor::gltest
