#pragma once
// The crash reporter's one record for the process, shared by the report writer and the signal
// handlers. It is zero at load and lives in static storage, so that a dying process needs no heap.

#include <cstddef>
#include <cstdint>
#include <mutex>

namespace qor::platform::detail {

inline constexpr std::size_t kActionCount = 32;
inline constexpr std::size_t kActionBytes = 160;
inline constexpr std::size_t kPathBytes = 1024;
inline constexpr std::size_t kStackBytes = 4096;

/// The report path, the ring of the last actions and the stack text captured at the first fault.
struct CrashState {
    char reportPath[kPathBytes];
    char actions[kActionCount][kActionBytes];
    std::uint64_t next;  ///< the ring entry the next action overwrites
    std::mutex lock;     ///< guards actions, next and the clock text against concurrent noteAction calls
    char clockText[16];  ///< "HH:MM:SS" of clockSecond, the time stamp of the actions noted in it
    std::int64_t clockSecond;
    char stack[kStackBytes];
};

/// The process's crash state.
CrashState& crashState();

/// Opens the report file for appending, creating it when missing; -1 when it cannot be opened.
int openCrashLog();

}  // namespace qor::platform::detail
