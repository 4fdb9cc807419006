#pragma once
// The content generation: a counter that moves whenever the catalogue content reader drops what it
// had cached, so that every picture cache keyed by it stops finding pictures of the old content.

#include <cstdint>

namespace qor {

/// The current content generation; any thread, without a lock.
std::uint64_t contentGeneration();
/// Moves the content generation on by one; called by the content reader after it dropped its state.
void raiseContentGeneration();

}  // namespace qor
