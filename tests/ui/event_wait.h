#pragma once
// Runs the Qt event loop in a test until a condition holds or a time limit passes.

#include <functional>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "time_scale.h"

namespace qor::ui::testing {

/// Processes events until `done` holds; false when `limitMs` (stretched in sanitizer builds) passed first.
inline bool waitUntil(const std::function<bool()>& done, int limitMs = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > limitMs * kTestTimeScale) return false;
        QEventLoop loop;
        QTimer::singleShot(2, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

/// Processes events for the given time.
inline void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace qor::ui::testing
