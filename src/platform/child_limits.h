#pragma once
// Limits on a child process that runs a large third-party parser over a user's file: memory,
// processor time and no core file, set in the child before it runs the program, and the child's
// resident memory and processor time for the parent that watches it.

#include <cstdint>

namespace qor::platform {

/// What a child process may use.
struct ChildLimits {
    std::uint64_t memoryBytes = 0;  ///< address space (or, under a sanitizer, none: the parent watches)
    int cpuSeconds = 0;             ///< processor time before the system stops it
};

/// Sets the limits on the calling process, with async-signal-safe calls only, so that it may run in
/// a child between fork and exec (POSIX systems). No core file is written either way.
void limitThisProcess(const ChildLimits& limits) noexcept;
/// The resident memory of a process in bytes; 0 when it cannot be read.
std::uint64_t residentMemory(std::int64_t pid);
/// The processor time a process has used so far (user and system) in milliseconds; 0 when it
/// cannot be read.
std::int64_t processorTimeMs(std::int64_t pid);

}  // namespace qor::platform
