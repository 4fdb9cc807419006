#include "base/fnv_jump.h"

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/fnv_hash.h"

using namespace qor;

namespace {

std::string everyByte()
{
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
    return bytes;
}

std::string randomBytes(std::size_t size, std::uint8_t top)
{
    std::mt19937 random(7);
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i) bytes.push_back(static_cast<char>(random() % (top + 1u)));
    return bytes;
}

}  // namespace

// The jump of a text gives the pass over it from every low byte of the start, whatever the high
// bits: texts without and with bytes above 127 (which the upper half of the offsets depends on),
// and the empty text.
TEST(FnvJump, ContinuesLikeAPassFromEveryStart)
{
    const std::vector<std::pair<const char*, std::string>> texts = {
        {"empty", ""},
        {"one byte", "a"},
        {"one high byte", "\xff"},
        {"json", R"({"id":"r-1","name":"room","contour":[[0,0],[4000,0]]})"},
        {"utf-8", R"({"name":"Ванная комната","height":2700.5})"},
        {"every byte", everyByte()},
        {"random ascii", randomBytes(3000, 127)},
        {"random bytes", randomBytes(3000, 255)},
    };
    std::mt19937_64 random(11);
    for (const auto& [label, text] : texts) {
        const FnvJump jump = fnvJump(text);
        for (std::uint64_t low = 0; low < 256; ++low) {
            const std::uint64_t start = (random() & ~0xffull) | low;
            ASSERT_EQ(jump.from(start), fnv1a(start, text)) << label << " from " << start;
        }
        EXPECT_EQ(jump.from(0), fnv1a(0, text)) << label;
        EXPECT_EQ(jump.from(~0ull), fnv1a(~0ull, text)) << label;
        EXPECT_EQ(jump.from(kFnvOffsetBasis), fnv1a(kFnvOffsetBasis, text)) << label;
    }
}
