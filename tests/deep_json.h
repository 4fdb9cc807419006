#pragma once
// JSON text nested far deeper than any document the program writes, for the tests of readers of
// outside JSON.

#include <string>

namespace qor::test {

/// Nesting that used to exhaust the stack of a reader that copies or converts what it parsed.
inline constexpr int kDeepJson = 100000;

/// `depth` arrays, or objects under the key "a", nested in each other around a 0.
inline std::string nestedJson(int depth = kDeepJson, bool objects = false)
{
    std::string text;
    text.reserve(static_cast<std::size_t>(depth) * 6 + 8);
    for (int i = 0; i < depth; ++i) text += objects ? R"({"a":)" : "[";
    text += "0";
    for (int i = 0; i < depth; ++i) text += objects ? "}" : "]";
    return text;
}

}  // namespace qor::test
