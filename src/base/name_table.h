#pragma once
// Lookup of enumeration names in a table indexed by value, shared by the model's name functions.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qor::model {

/// Index of a value in a table of N entries, or N when the value lies outside the enumeration.
template <std::size_t N, typename E>
std::size_t nameIndex(E v)
{
    const auto i = static_cast<std::int64_t>(v);
    return i >= 0 && i < static_cast<std::int64_t>(N) ? static_cast<std::size_t>(i) : N;
}

/// The name of a value; a value outside the table gives the fallback's name.
template <typename E, std::size_t N>
const char* nameOf(const std::array<const char*, N>& names, E v, E fallback)
{
    const std::size_t i = nameIndex<N>(v);
    return i < N ? names[i] : names[static_cast<std::size_t>(fallback)];
}

/// The value of a name by exact, case-sensitive comparison in value order; no match gives the fallback.
template <typename E, std::size_t N>
E valueOf(const std::array<const char*, N>& names, std::string_view name, E fallback)
{
    for (std::size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<E>(i);
    return fallback;
}

}  // namespace qor::model
