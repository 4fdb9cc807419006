#pragma once
// The longest gap between the turns of the event loop, in ms of the GUI thread's processor time: a
// loaded machine's waits for a core do not count in, what the window's thread itself does does.

#include <algorithm>

#include <time.h>

#include <QTimer>

namespace qor::gltest {

/// The processor time the calling thread has used, in ms.
inline double threadMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

/// The longest gap between the turns of the event loop while it runs, and the turns.
struct TurnGaps {
    QTimer heart;
    int turns = 0;
    double last = 0.0;
    double longest = 0.0;

    TurnGaps()
    {
        heart.setInterval(5);
        QObject::connect(&heart, &QTimer::timeout, [this] {
            const double now = threadMs();
            longest = std::max(longest, now - last);
            last = now;
            ++turns;
        });
    }
    void start()
    {
        turns = 0;
        longest = 0.0;
        last = threadMs();
        heart.start();
    }
};

}  // namespace qor::gltest
