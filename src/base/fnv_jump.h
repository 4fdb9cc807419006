#pragma once
// FNV-1a over fixed bytes as a function of the value it starts from. Each step xors a byte into the
// low eight bits of the state and multiplies by the prime, and the low eight bits of a product depend
// only on the low eight bits of its factors; so the low byte runs through the bytes on its own, and
// fnv1a(h, bytes) == h * factor + offset[h & 255] (mod 2^64) for every h. With the 256 offsets of a
// text, continuing a hash over it from any start costs one multiply instead of a pass over its bytes,
// and gives the same value.

#include <array>
#include <cstdint>
#include <string_view>

namespace qor {

/// fnv1a over one byte string from any start value.
struct FnvJump {
    std::uint64_t factor = 1;                  ///< the prime to the power of the byte count
    std::array<std::uint64_t, 256> offset{};   ///< by the low byte of the start value

    /// fnv1a(h, bytes) of the bytes this was built from.
    std::uint64_t from(std::uint64_t h) const { return h * factor + offset[h & 0xff]; }
};

/// The jump over the bytes: one pass per possible low byte, run side by side.
FnvJump fnvJump(std::string_view bytes);

}  // namespace qor
