#pragma once
// Runs code in a child process, for tests of what a process leaves behind as it dies, and reads the
// records of a crash report back.

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

/// Runs body in a forked child that dumps no core and returns the child's wait status; a body that
/// returns ends the child with code 0, an exception that leaves it goes to the terminate handler as
/// one that leaves main would.
inline int runInChild(const std::function<void()>& body)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_DUMPABLE, 0);
        [&]() noexcept { body(); }();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

/// One record of "crash.log" taken apart: its header line, its reason, its actions with the time of
/// day and the stack lines (both without their two leading blanks).
struct CrashRecord {
    std::string header;
    std::string reason;
    std::vector<std::string> actions;
    bool hasStack = false;
    std::vector<std::string> stack;
};

/// The records of a report text; a record starts with an empty line and the "=== Сбой" header.
inline std::vector<CrashRecord> parseCrashRecords(std::string_view text)
{
    std::vector<std::string> lines;
    for (std::size_t start = 0; start <= text.size();) {
        const auto end = std::min(text.find('\n', start), text.size());
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::vector<CrashRecord> records;
    for (std::size_t i = 0; i + 3 < lines.size(); ++i) {
        if (!lines[i].empty() || !lines[i + 1].starts_with("=== Сбой QORVANE 3D ")) continue;
        if (lines[i + 3] != "Последние действия:") continue;
        CrashRecord record;
        record.header = lines[i + 1];
        record.reason = lines[i + 2];
        std::size_t k = i + 4;
        for (; k < lines.size() && lines[k].starts_with("  "); ++k) record.actions.push_back(lines[k].substr(2));
        if (k < lines.size() && lines[k] == "Стек:") {
            record.hasStack = true;
            for (++k; k < lines.size() && lines[k].starts_with("  "); ++k) record.stack.push_back(lines[k].substr(2));
        }
        records.push_back(std::move(record));
        i = k - 1;
    }
    return records;
}
