#include "base/fnv_jump.h"

namespace qor {
namespace {

constexpr std::uint64_t kPrime = 1099511628211ull;

// The inverse of the (odd) prime modulo 2^64, by Newton's iteration: each round doubles the bits.
constexpr std::uint64_t inverse(std::uint64_t a)
{
    std::uint64_t x = a;
    for (int i = 0; i < 6; ++i) x *= 2 - a * x;
    return x;
}
constexpr std::uint64_t kPrimeInverse = inverse(kPrime);
static_assert(kPrime * kPrimeInverse == 1);

constexpr std::size_t kHalf = 128;

}  // namespace

FnvJump fnvJump(std::string_view bytes)
{
    // Lane s runs the hash from start value s: h = s * factor + offset[s] with offset starting at 0.
    // The xor of a byte into h adds (low ^ byte) - low, which needs only the lane's low byte, so the
    // offsets are carried without ever forming h.
    //
    // Lanes s and s + 128 differ in the top bit of their low byte at every step (an odd factor keeps
    // the top bit's difference), so they add the same amount for a byte below 128 and amounts 256
    // apart for one above. Only the lower half is run; the upper half's difference is summed over the
    // bytes above 127 as d_i * P^(n+1-i) = P^(n+1) * d_i * P^-i, which needs no step of its own.
    FnvJump jump;
    std::array<std::uint8_t, kHalf> low{};
    std::array<std::uint64_t, kHalf> upper{};
    for (std::size_t s = 0; s < kHalf; ++s) low[s] = static_cast<std::uint8_t>(s);
    std::uint64_t inversePower = 1;  // P^-i at the i-th byte, counted from 1
    for (const char c : bytes) {
        const auto byte = static_cast<std::uint8_t>(c);
        inversePower *= kPrimeInverse;
        if (byte >= 0x80) {
            for (std::size_t s = 0; s < kHalf; ++s)
                upper[s] += (low[s] & 0x80) ? 256 * inversePower : (0 - 256) * inversePower;
        }
        for (std::size_t s = 0; s < kHalf; ++s) {
            const std::uint8_t x = low[s] ^ byte;
            const std::uint64_t added = static_cast<std::uint64_t>(x) - low[s];
            jump.offset[s] = (jump.offset[s] + added) * kPrime;
            low[s] = static_cast<std::uint8_t>(x * static_cast<std::uint8_t>(kPrime));
        }
        jump.factor *= kPrime;
    }
    const std::uint64_t last = jump.factor * kPrime;
    for (std::size_t s = 0; s < kHalf; ++s) jump.offset[s + kHalf] = jump.offset[s] + last * upper[s];
    return jump;
}

}  // namespace qor
