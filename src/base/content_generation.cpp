/*
 * Keeps one process-wide atomic counter that starts at 0.
 */
#include "base/content_generation.h"

#include <atomic>

namespace qor {
namespace {

std::atomic<std::uint64_t>& counter()
{
    static std::atomic<std::uint64_t> value{0};
    return value;
}

}  // namespace

std::uint64_t contentGeneration() { return counter().load(std::memory_order_acquire); }

// A reader that sees the new number also sees the writes made before the raise.
void raiseContentGeneration() { counter().fetch_add(1, std::memory_order_acq_rel); }

}  // namespace qor
