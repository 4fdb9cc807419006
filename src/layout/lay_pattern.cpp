// Laying a pattern on a face: the pattern and lattice of a set of parameters, the lattice loop over
// the cells that can reach the face, merging the layouts of several shapes, and the nearest node.
#include "layout/lay_pattern.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/translation.h"
#include "geom/polygon.h"
#include "layout/lay_cache.h"
#include "layout/pattern_library.h"

namespace qor::layout {
namespace {

// The inclusive range of lattice cells whose motif can reach the face.
struct CellRange {
    std::int64_t iMin = 0;
    std::int64_t iMax = -1;
    std::int64_t jMin = 0;
    std::int64_t jMax = -1;
};

// Beyond this magnitude lattice indices lose their integer precision; such input is refused.
constexpr double kIndexLimit = 1e15;

// The cells around the face box widened by the reach of the motif. False when the range is not
// finite or would make more than kMaxLaidPieces tiles.
bool cellRange(const ClipFace& clip, const Lattice& lattice, double reach, std::size_t tilesPerCell,
               CellRange& range)
{
    const geom::Box& b = clip.bounds;
    double uMin = 1e300, uMax = -1e300, vMin = 1e300, vMax = -1e300;
    for (const geom::Vec2 corner : {geom::Vec2{b.minX, b.minY}, geom::Vec2{b.maxX, b.minY},
                                    geom::Vec2{b.maxX, b.maxY}, geom::Vec2{b.minX, b.maxY}}) {
        const geom::Vec2 uv = coordsOf(lattice, corner);
        uMin = std::min(uMin, uv.x);
        uMax = std::max(uMax, uv.x);
        vMin = std::min(vMin, uv.y);
        vMax = std::max(vMax, uv.y);
    }
    const double shortest = std::min(std::hypot(lattice.a.x, lattice.a.y), std::hypot(lattice.b.x, lattice.b.y));
    const double margin = std::ceil(reach / shortest) + 1;
    const double lo[2] = {std::floor(uMin) - margin, std::floor(vMin) - margin};
    const double hi[2] = {std::ceil(uMax) + margin, std::ceil(vMax) + margin};
    for (int k = 0; k < 2; ++k)
        if (!(std::abs(lo[k]) < kIndexLimit && std::abs(hi[k]) < kIndexLimit)) return false;
    const double cells = (hi[0] - lo[0] + 1) * (hi[1] - lo[1] + 1);
    if (!(cells * static_cast<double>(std::max<std::size_t>(tilesPerCell, 1)) <= kMaxLaidPieces)) return false;
    range = {static_cast<std::int64_t>(lo[0]), static_cast<std::int64_t>(hi[0]), static_cast<std::int64_t>(lo[1]),
             static_cast<std::int64_t>(hi[1])};
    return true;
}

// About how many pieces cover the face box: enough room that the piece list rarely grows.
std::size_t expectedPieces(const ClipFace& clip, const Lattice& lattice, std::size_t tilesPerCell)
{
    const geom::Box& b = clip.bounds;
    const double cells = (b.maxX - b.minX) * (b.maxY - b.minY) / std::abs(lattice.det);
    const double pieces = std::min(cells * static_cast<double>(tilesPerCell) * 1.1 + 16, double(kMaxLaidPieces));
    return pieces > 0 ? static_cast<std::size_t>(pieces) : 0;
}

// The box of one sheet relative to its lattice node: the sheet picture's size, else the motif's box.
geom::Box motifBox(const LayoutParams& params, const std::vector<TileTemplate>& templates)
{
    const SheetShape* sheet = params.sheetShape.get();
    if (sheet && sheet->sheetL > 0 && sheet->sheetW > 0) return {0.0, 0.0, sheet->sheetL, sheet->sheetW};
    geom::Box box;
    for (const TileTemplate& t : templates) {
        box.expand({t.bounds.minX, t.bounds.minY});
        box.expand({t.bounds.maxX, t.bounds.maxY});
    }
    return box;
}

// Marks the pieces a cell of a derived pattern added as one sheet and records its outline.
void closeSheet(LayoutResult& result, std::size_t firstPiece, const ClipFace& clip, const geom::Box& box,
                geom::Vec2 t, bool withOutline)
{
    for (std::size_t k = firstPiece; k < result.pieces.size(); ++k) result.pieces[k].sheet = result.sheets;
    if (withOutline) {
        geom::Polygon outline{{box.minX, box.minY}, {box.maxX, box.minY}, {box.maxX, box.maxY}, {box.minX, box.maxY}};
        for (geom::Vec2& p : outline) p = toFace(clip.frame, p + t);
        result.sheetOutlines.push_back(std::move(outline));
    }
    ++result.sheets;
}

}  // namespace

const Pattern* resolvePattern(const LayoutParams& params, Pattern& storage)
{
    if (params.sheetShape && !params.sheetShape->chips.empty()) {
        storage = sheetPhotoPattern(*params.sheetShape, params.joint);
        return &storage;
    }
    const Pattern* pattern = findPattern(params.patternId);
    if (!pattern) return nullptr;
    const int n = params.sheetRepeatA;
    const int m = params.sheetRepeatB;
    if (n <= 0 || m <= 0 || (n == 1 && m == 1)) return pattern;
    const double moduleL = params.tileL + params.joint;
    const double moduleW = (pattern->squareOnly ? params.tileL : params.tileW) + params.joint;
    storage = patternBlock(*pattern, n, m, moduleL, moduleW, params.chipFlip);
    return &storage;
}

bool checkLayoutParams(const Pattern& pattern, const LayoutParams& params, Lattice& lattice, std::string& error)
{
    // Non-finite sizes are refused with the same message as non-positive ones.
    const bool finite = std::isfinite(params.tileL) && std::isfinite(params.tileW) && std::isfinite(params.joint);
    if (!finite || params.tileL <= 0 || params.tileW <= 0 || params.joint < 0) {
        error = tr("Размер плитки и шов должны быть положительными");
        return false;
    }
    lattice.moduleL = params.tileL + params.joint;
    lattice.moduleW = params.tileW + params.joint;
    if (pattern.ratio > 0 && std::abs(lattice.moduleL - pattern.ratio * lattice.moduleW) > 1.0) {
        error = trArgs("Схема «%1» требует длину плитки ≈ %2 × ширину (с учётом шва)", pattern.name, pattern.ratio);
        return false;
    }
    lattice.a = evalPoint(pattern.a, lattice.moduleL, lattice.moduleW);
    lattice.b = evalPoint(pattern.b, lattice.moduleL, lattice.moduleW);
    lattice.det = geom::cross(lattice.a, lattice.b);
    if (!(std::abs(lattice.det) >= 1e-6) || !std::isfinite(lattice.det)) {
        error = trArgs("Вырожденная решётка схемы %1", pattern.id);
        return false;
    }
    return checkMotifSizes(pattern, params, lattice, error);
}

void applyPatternSizes(LayoutParams& params)
{
    const Pattern* pattern = findPattern(params.patternId);
    if (!pattern || !pattern->custom || pattern->tiles.empty()) return;
    const geom::Box box = geom::bounds(pattern->tiles.front().polygon);
    const double dx = box.maxX - box.minX;
    const double dy = box.maxY - box.minY;
    params.joint = pattern->joint;
    params.tileW = std::min(dx, dy);
    params.tileL = std::max(dx, dy);
}

LayoutResult layPattern(const geom::Shape& face, const LayoutParams& params, CutMeasure measure)
{
    LayoutResult result;
    result.measured = measure;

    // Pattern and working copy of the parameters.
    Pattern storage;
    const Pattern* pattern = resolvePattern(params, storage);
    if (!pattern) {
        result.error = trArgs("Неизвестная схема: %1", params.patternId);
        return result;
    }
    const bool derived = pattern == &storage;
    LayoutParams p = params;
    if (pattern->squareOnly) p.tileW = p.tileL;
    applyPatternSizes(p);
    Lattice lattice;
    if (!checkLayoutParams(*pattern, p, lattice, result.error)) return result;
    result.minCut = p.minCut > 0 ? p.minCut : std::max(50.0, std::min(p.tileL, p.tileW) / 3);
    if (face.outer.empty()) {
        result.error = tr("Пустой контур грани");
        return result;
    }

    // Face, templates and the cells that can reach the face.
    const ClipFace clip = faceClipper(face, p);
    double reach = 0.0;
    const std::vector<TileTemplate> templates = motifTilesOf(*pattern, lattice, p, reach);
    CellRange range;
    if (!cellRange(clip, lattice, reach, templates.size(), range)) {
        result.error = trArgs("Слишком мелкая плитка для этой грани: больше %1 плиток", kMaxLaidPieces);
        return result;
    }

    // The lattice loop; a derived pattern counts every cell that placed something as one sheet.
    result.pieces.reserve(expectedPieces(clip, lattice, templates.size()));
    const geom::Box sheetBox = derived ? motifBox(p, templates) : geom::Box{};
    const bool withOutlines = derived && p.sheetShape != nullptr;
    for (std::int64_t i = range.iMin; i <= range.iMax; ++i) {
        for (std::int64_t j = range.jMin; j <= range.jMax; ++j) {
            const geom::Vec2 t = static_cast<double>(i) * lattice.a + static_cast<double>(j) * lattice.b;
            const std::size_t before = result.pieces.size();
            for (const TileTemplate& tile : templates) addClippedTile(result, clip, tile, t);
            if (derived && result.pieces.size() > before) closeSheet(result, before, clip, sheetBox, t, withOutlines);
        }
    }
    return result;
}

LayoutResult layWithPattern(const std::vector<geom::Shape>& shapes, const LayoutParams& params)
{
    LayoutResult merged;
    if (shapes.empty()) {
        Pattern storage;
        if (!resolvePattern(params, storage)) merged.error = trArgs("Неизвестная схема: %1", params.patternId);
        return merged;
    }
    for (std::size_t k = 0; k < shapes.size(); ++k) {
        LayoutResult one = layPatternCached(shapes[k], params);
        if (!one.error.empty()) {
            merged.error = std::move(one.error);
            return merged;
        }
        if (k == 0) merged.minCut = one.minCut;
        merged.whole += one.whole;
        merged.cut += one.cut;
        merged.narrow += one.narrow;
        merged.tiledArea += one.tiledArea;
        // Sheets are numbered on from the earlier shapes so that every sheet keeps its own index.
        for (LaidTile& piece : one.pieces) {
            if (piece.sheet >= 0) piece.sheet += merged.sheets;
            merged.pieces.push_back(std::move(piece));
        }
        merged.sheets += one.sheets;
        for (geom::Polygon& outline : one.sheetOutlines) merged.sheetOutlines.push_back(std::move(outline));
    }
    return merged;
}

geom::Vec2 wrapToLattice(const LayoutParams& params, geom::Vec2 point)
{
    Pattern storage;
    const Pattern* pattern = resolvePattern(params, storage);
    if (!pattern) return params.origin;
    LayoutParams p = params;
    if (pattern->squareOnly) p.tileW = p.tileL;
    Lattice lattice;
    std::string error;
    if (!checkLayoutParams(*pattern, p, lattice, error)) return params.origin;

    const LayoutFrame frame = frameOf(p);
    const geom::Vec2 uv = coordsOf(lattice, toFrame(frame, point));
    const double f = std::floor(uv.x);
    const double g = std::floor(uv.y);
    geom::Vec2 best = params.origin;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const geom::Vec2 node : {geom::Vec2{f, g}, geom::Vec2{f, g + 1}, geom::Vec2{f + 1, g}, geom::Vec2{f + 1, g + 1}}) {
        const geom::Vec2 q = toFace(frame, node.x * lattice.a + node.y * lattice.b);
        const geom::Vec2 d = q - point;
        const double distance = geom::dot(d, d);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = q;
        }
    }
    return best;
}

}  // namespace qor::layout
