// The pieces of the binary keys of the search caches: every input that changes a search result is
// written in full, as little-endian numbers, so two keys are equal only for equal inputs.

#include <bit>
#include <cstdint>

#include "base/fnv_hash.h"
#include "layout/pattern_library.h"
#include "layout/search_cache.h"

namespace qor::layout {
namespace {

// Written before each variable-length list, as the key has no separators. Without it, an item
// moved from the end of one list to the start of the next would give the same bytes.
std::string& appendCount(std::string& key, std::size_t count)
{
    return appendKeyInt(key, static_cast<std::int32_t>(static_cast<std::uint32_t>(count)));
}

std::string& appendBool(std::string& key, bool value) { return appendKeyInt(key, value ? 1 : 0); }

std::string& appendPoint(std::string& key, geom::Vec2 p) { return appendKeyDouble(appendKeyDouble(key, p.x), p.y); }

// The length comes first, so "ab" then "c" gives 2 ab 1 c, while "a" then "bc" gives 1 a 2 bc. The
// text may hold any byte, as nothing in it is read as an end mark.
std::string& appendText(std::string& key, const std::string& text)
{
    return appendCount(key, text.size()).append(text);
}

// The flag keeps a missing value apart from a stored 0.0; when the value is missing, only the flag
// is written.
std::string& appendOptional(std::string& key, const std::optional<double>& value)
{
    appendBool(key, value.has_value());
    return value ? appendKeyDouble(key, *value) : key;
}

// Writes the parts of the expression unevaluated. The tile size they are applied to enters the key
// separately, in appendKeyParams.
void appendExpr(std::string& out, const SizeExpr& e)
{
    appendKeyDouble(out, e.l);
    appendKeyDouble(out, e.w);
    appendKeyDouble(out, e.mm);
}

void appendExprPoint(std::string& out, const ExprPoint& p)
{
    appendExpr(out, p.x);
    appendExpr(out, p.y);
}

// Everything of a pattern that shapes a layout, leaving out only its display texts and list order.
std::string patternContent(const Pattern& pattern)
{
    std::string out;
    appendExprPoint(out, pattern.a);
    appendExprPoint(out, pattern.b);
    appendCount(out, pattern.motif.size());
    // Tiles go in as listed, so the same motif in another order gets another fingerprint. That
    // costs a repeated search but never a wrong hit.
    for (const auto& tile : pattern.motif) {
        appendKeyInt(out, tile.slot);
        appendCount(out, tile.polygon.size());
        for (const auto& p : tile.polygon) appendExprPoint(out, p);
    }
    appendKeyInt(out, pattern.slotCount);
    appendKeyInt(out, pattern.ratio);
    appendBool(out, pattern.squareOnly);
    appendKeyDouble(out, pattern.defaultAngle);
    appendBool(out, pattern.custom);
    appendKeyDouble(out, pattern.joint);
    appendCount(out, pattern.slotSkus.size());
    for (const auto& sku : pattern.slotSkus) appendText(out, sku);
    appendCount(out, pattern.tiles.size());
    for (const auto& tile : pattern.tiles) {
        appendKeyInt(out, tile.slot);
        appendKeyPolygon(out, tile.polygon);
    }
    return out;
}

// 64-bit FNV-1a: a compact fingerprint of a pattern, so that keys stay short while a pattern
// redefined under the same id (a pattern folder edited between runs) gives other keys.
std::uint64_t fingerprint(const std::string& bytes) { return fnv1a(kFnvOffsetBasis, bytes); }

// An unknown id writes only a false flag, so a result stored while the pattern was missing is not
// reused once one is loaded under that id. The hash is passed as a double just to fit the
// eight-byte writer; its numeric value means nothing.
void appendPattern(std::string& key, const std::string& id)
{
    const Pattern* pattern = findPattern(id);
    appendBool(key, pattern != nullptr);
    if (pattern) appendKeyDouble(key, std::bit_cast<double>(fingerprint(patternContent(*pattern))));
}

// Writes the contents of the sheet and not its address, so equal sheets held by different pointers
// share a key, and a key saved to disk still matches in a later run.
void appendSheet(std::string& key, const std::shared_ptr<const SheetShape>& sheet)
{
    appendBool(key, sheet != nullptr);
    if (!sheet) return;
    appendPoint(key, sheet->latticeA);
    appendPoint(key, sheet->latticeB);
    appendKeyDouble(key, sheet->sheetL);
    appendKeyDouble(key, sheet->sheetW);
    appendCount(key, sheet->chips.size());
    for (const auto& chip : sheet->chips) appendKeyPolygon(key, chip);
}

}  // namespace

// Corners are written in stored order, so the same outline started from another corner is a
// different key.
std::string& appendKeyPolygon(std::string& key, const geom::Polygon& polygon)
{
    appendCount(key, polygon.size());
    for (const auto& p : polygon) appendPoint(key, p);
    return key;
}

std::string& appendKeyShape(std::string& key, const geom::Shape& shape)
{
    appendKeyPolygon(key, shape.outer);
    appendCount(key, shape.holes.size());
    for (const auto& hole : shape.holes) appendKeyPolygon(key, hole);
    return key;
}

std::string& appendKeyShapes(std::string& key, const std::vector<geom::Shape>& shapes)
{
    appendCount(key, shapes.size());
    for (const auto& shape : shapes) appendKeyShape(key, shape);
    return key;
}

// A new parameter that affects a layout must be added here too, or a search would be answered with
// the result cached for its old value.
std::string& appendKeyParams(std::string& key, const LayoutParams& params)
{
    appendText(key, params.patternId);
    appendPattern(key, params.patternId);
    for (const double v : {params.tileL, params.tileW, params.joint, params.angle}) appendKeyDouble(key, v);
    appendPoint(key, params.origin);
    appendKeyDouble(key, params.minCut);
    appendKeyInt(key, params.sheetRepeatA);
    appendKeyInt(key, params.sheetRepeatB);
    appendBool(key, params.chipFlip);
    appendSheet(key, params.sheetShape);
    // The flag tells a missing anchor from one at point 0, 0.
    appendBool(key, params.anchor.has_value());
    if (params.anchor) {
        appendPoint(key, params.anchor->point);
        appendKeyInt(key, static_cast<std::int32_t>(params.anchor->mode));
    }
    return key;
}

// Covers what the scoring is told about the face's surroundings. The hidden and dimmed areas are
// counted lists, each followed by its weight, so moving a shape from one to the other changes the
// key.
std::string& appendKeyVisibility(std::string& key, const Visibility& visibility)
{
    appendKeyShapes(key, visibility.hidden);
    appendKeyDouble(key, visibility.hiddenWeight);
    appendKeyShapes(key, visibility.dimmed);
    appendKeyDouble(key, visibility.dimmedWeight);
    appendBool(key, visibility.eye.has_value());
    if (visibility.eye) appendPoint(key, *visibility.eye);
    for (const double v : {visibility.nearWeight, visibility.farWeight, visibility.farDistance, visibility.faceWeight})
        appendKeyDouble(key, v);
    appendCount(key, visibility.edges.size());
    for (const auto& edge : visibility.edges) {
        appendPoint(key, edge.from);
        appendPoint(key, edge.to);
        appendPoint(key, edge.normal);
    }
    appendCount(key, visibility.jointLines.size());
    for (const auto& line : visibility.jointLines) {
        appendBool(key, line.vertical);
        for (const double v : {line.at, line.from, line.to}) appendKeyDouble(key, v);
    }
    // The flags keep the two axes apart: 150 on X alone gives 1, 150, 0, and on Y alone 0, 1, 150.
    appendOptional(key, visibility.axisX);
    appendOptional(key, visibility.axisY);
    return appendOptional(key, visibility.baseLine);
}

// The eight weights are a fixed set, so they need no count, but their order must stay the same for
// keys to match.
std::string& appendKeyWeights(std::string& key, const AutoWeights& weights)
{
    for (const double v : {weights.narrow, weights.cut, weights.shortCut, weights.waste, weights.edgeCrossing,
                           weights.axisOffset, weights.baseLineDepth, weights.jointLineOffset})
        appendKeyDouble(key, v);
    return key;
}

}  // namespace qor::layout
