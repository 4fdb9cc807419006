#pragma once
// How much physical memory the machine can still hand out, for checks before large allocations.

#include <cstdint>

namespace qor::platform {

/// The available physical memory in bytes; 0 when it cannot be read.
std::uint64_t availablePhysicalMemory();
/// The machine's whole physical memory in bytes; 0 when it cannot be read.
std::uint64_t totalPhysicalMemory();

}  // namespace qor::platform
