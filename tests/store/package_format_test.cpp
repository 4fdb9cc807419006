#include "store/package_format.h"

#include <gtest/gtest.h>

namespace qor::store {
namespace {

TEST(NormalizeId, FoldsLatinAndRussianCapitalsAndYo)
{
    const struct {
        const char* text;
        const char* folded;
    } cases[] = {
        {"ABC xyz 12-_", "abc xyz 12-_"},
        {"АБВ ПРОСТО ЯЩИК", "абв просто ящик"},
        {"Ёлка ёж", "елка еж"},
        {"абв ёж", "абв еж"},
        {"  Ω Ü ", "  Ω Ü "},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(normalizeId(c.text), c.folded) << c.text;
}

TEST(NormalizeId, KeepsATruncatedLeadByte)
{
    const std::string text = "A\xD0";
    EXPECT_EQ(normalizeId(text), "a\xD0");
}

}  // namespace
}  // namespace qor::store
