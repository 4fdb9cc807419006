#pragma once
// One running copy of the program per user folder: the lock on "instance.lock" and what the user is
// told when the lock cannot be had.

#include <functional>

#include <QString>

class QLockFile;

namespace qor::app {

/// How the attempt to lock the user folder ended.
enum class LockResult {
    Locked,             ///< this copy runs
    RunningElsewhere,   ///< another copy holds the lock
    FolderNotWritable,  ///< the lock file cannot be created: the user folder cannot be written
};

/// The lock file of a user folder.
QString instanceLockPath(const QString& userDir);

/// Tries to lock for up to timeoutMs, keeping Qt's handling of locks left by a copy that ended.
LockResult lockInstance(QLockFile& lock, int timeoutMs = 5000);

/// Runs the program's locked part, lets go of the lock once it has returned (its window, session and
/// the session's warm-up gone with it) and only then calls `after`, the restart: the new copy finds
/// the lock free. The run's exit code.
int runLockedThen(QLockFile& lock, const std::function<int()>& run, const std::function<void()>& after);

/// What the user is told when the lock was not obtained, and the code the program ends with.
struct LockNotice {
    QString title;
    QString text;
    int exitCode = 0;
};

/// The notice for a result other than Locked: another copy runs (code 0), or the user folder, named
/// in the text, cannot be written (code 1).
LockNotice lockNotice(LockResult result, const QString& userDir);

}  // namespace qor::app
