#pragma once
// The stored rows of the stroke font: glyphs as path texts and the Latin letters that share a
// Cyrillic letter's glyph.

#include <span>

namespace qor::sheet {

/// One stored glyph: code point, advance in font units and its path text.
struct GlyphRow {
    char32_t code;
    double advance;
    const char* path;
};

/// A glyph taken over whole from another code point.
struct AliasRow {
    char32_t target;
    char32_t source;
};

std::span<const GlyphRow> glyphRows();
std::span<const AliasRow> aliasRows();

}  // namespace qor::sheet
