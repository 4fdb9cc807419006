#pragma once
// Limits on a child process that runs a large third-party parser over a user's file: memory,
// processor time, its stack and no core file, set in the child before it runs the program, and the
// child's resident memory (now and at its peak) and processor time and the system's out-of-memory
// kills for the parent that watches it.

#include <cstdint>

namespace qor::platform {

/// What a child process may use.
struct ChildLimits {
    std::uint64_t memoryBytes = 0;  ///< resident memory, which the parent watches
    int cpuSeconds = 0;             ///< processor time before the system stops it
    std::uint64_t stackBytes = 0;   ///< its main thread's stack; 0 leaves the inherited limit
};

/// How many times its resident memory a child may map: an allocator reserves about twice what it
/// fills (a growing array holds its old and its new block, each only partly written), so the address
/// space, which the system limits, stops only a child that maps past any use while the parent is
/// slow to see its resident memory.
inline constexpr std::uint64_t kChildAddressSpacePerResidentByte = 3;

/// Sets the limits on the calling process, with async-signal-safe calls only, so that it may run in
/// a child between fork and exec (POSIX systems): the processor time, and the address space at
/// kChildAddressSpacePerResidentByte times the memory (none under a sanitizer, whose shadow memory
/// needs a vast one), and the stack, so that what the parser survives on it does not hang on the
/// limit the parent was started with (up to the system's hard limit). No core file is written
/// either way.
void limitThisProcess(const ChildLimits& limits) noexcept;
/// The resident memory of a process in bytes; 0 when it cannot be read.
std::uint64_t residentMemory(std::int64_t pid);
/// The most resident memory a process has held since it started, in bytes; 0 when it cannot be read.
std::uint64_t peakResidentMemory(std::int64_t pid);
/// The processor time a process has used so far (user and system) in milliseconds; 0 when it
/// cannot be read.
std::int64_t processorTimeMs(std::int64_t pid);
/// The time a process has waited for a processor while it was ready to run, in milliseconds; 0 when
/// it cannot be read. On a loaded machine this is the part of its run the load, not its work, took.
std::int64_t processorWaitMs(std::int64_t pid);
/// How many processes the system's out-of-memory killer has ended since the system started; 0 when
/// that cannot be read. The count is the whole system's (a container's host's), so a rise while a
/// child was killed says only that the computer ran out of memory meanwhile, not whose process the
/// killer ended.
std::uint64_t outOfMemoryKills();

}  // namespace qor::platform
