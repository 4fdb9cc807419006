#pragma once
// 64-bit FNV-1a: a short, stable fingerprint of bytes for keys, ids and seeds.

#include <cstdint>
#include <string_view>

namespace qor {

/// The usual 64-bit FNV-1a offset basis.
inline constexpr std::uint64_t kFnvOffsetBasis = 14695981039346656037ull;

/// Continues the FNV-1a hash `h` over the bytes.
inline std::uint64_t fnv1a(std::uint64_t h, std::string_view bytes)
{
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace qor
