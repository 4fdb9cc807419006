#include "surface/sku_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "layout/pattern_library.h"

namespace qor::model {
namespace {

// The most tile outlines one candidate block of the sheet fit may hold. Real sheets hold at most a
// few thousand chips; the cap keeps a hostile article size from making blocks without end.
constexpr double kMaxBlockTiles = 20000.0;

// Chips along one side of a sheet: the sheet side over the chip side, both with one joint, rounded
// half away from zero and at least 1. Kept in int range so absurd sizes cannot overflow.
double gridCount(double side, double chip, double joint)
{
    const double n = std::round((joint + side) / (joint + chip));
    if (!(n >= 1.0)) return 1.0;
    return std::min(n, static_cast<double>(std::numeric_limits<int>::max()));
}

// A sheet article: the chips are the tiles, and the sheet is either its listed chip outlines or a
// block of repeats of the layout's pattern.
void applySheet(layout::LayoutParams& p, const Sku& s)
{
    p.tileL = s.chip.size[0] > 0.0 ? s.chip.size[0] : s.size[0];
    p.tileW = s.chip.size[1] > 0.0 ? s.chip.size[1] : s.size[1];
    if (s.chip.joint > 0.0) p.joint = s.chip.joint;
    p.chipFlip = s.chip.flip;
    p.sheetShape.reset();
    if (s.sheet.chips.empty()) {
        fitSheetRepeats(p, s);
        return;
    }
    p.sheetShape = std::make_shared<const layout::SheetShape>(
        layout::SheetShape{s.sheet.chips, s.sheet.a, s.sheet.b, s.size[0], s.size[1]});
    p.sheetRepeatA = 0;
    p.sheetRepeatB = 0;
}

// A single-tile article; `named` is the pattern the article itself names, if the library knows it.
void applySingle(layout::LayoutParams& p, const Sku& s, bool jointFromSku, const layout::Pattern* named,
                 const Sku* second)
{
    p.sheetRepeatA = 0;
    p.sheetRepeatB = 0;
    p.chipFlip = false;
    p.sheetShape.reset();
    p.tileL = s.size[0];
    p.tileW = s.size[1];
    // In a pattern of several formats the second slot's tile sets the width of the module.
    if (named && named->slotCount > 1 && second && second->size[0] > 0.0)
        p.tileW = std::min(second->size[0], second->size[1]);
    if (jointFromSku && s.recommendedJoint > 0.0) p.joint = s.recommendedJoint;
}

// |box width − sheet length| + |box height − sheet width| of an n × m block of the pattern.
double blockMismatch(const layout::Pattern& pattern, int n, int m, double c, double d, bool flip,
                     double sheetL, double sheetW)
{
    const layout::Pattern block = layout::patternBlock(pattern, n, m, c, d, flip);
    geom::Box box;
    for (const layout::MotifTile& tile : block.motif)
        for (const layout::ExprPoint& v : tile.polygon) box.expand(layout::evalPoint(v, c, d));
    return std::abs(box.maxX - box.minX - sheetL) + std::abs(box.maxY - box.minY - sheetW);
}

}  // namespace

double pieceAreaMm2(const Sku& sku)
{
    const double length = sku.size[0];
    const double width = sku.size[1];
    if (sku.pieceM2 > 0.0) return sku.pieceM2 * 1'000'000.0;
    if (sku.shape == "hexagon") return std::sqrt(3.0) / 2.0 * length * length;
    if (sku.shape == "hexagon_long") return 0.75 * length * width;
    return length * width;
}

bool skuHasSheet(const Sku& sku)
{
    if (!sku.sheet.chips.empty()) return true;
    const double chipL = sku.chip.size[0];
    const double chipW = sku.chip.size[1];
    return chipL > 0.0 && chipW > 0.0 && (chipL < sku.size[0] - 0.5 || chipW < sku.size[1] - 0.5);
}

int chipsPerSheet(const Sku& sku)
{
    if (!skuHasSheet(sku)) return 1;
    if (!sku.sheet.chips.empty())
        return static_cast<int>(std::min<std::size_t>(sku.sheet.chips.size(), std::numeric_limits<int>::max()));
    const double joint = std::max(sku.chip.joint, 0.0);
    const double count = gridCount(sku.size[0], sku.chip.size[0], joint) * gridCount(sku.size[1], sku.chip.size[1], joint);
    return static_cast<int>(std::min(count, static_cast<double>(std::numeric_limits<int>::max())));
}

void applySkuToLayout(layout::LayoutParams& params, const Sku& sku, bool jointFromSku, const Sku* second)
{
    const layout::Pattern* named = sku.pattern.empty() ? nullptr : layout::findPattern(sku.pattern);
    const bool sheet = skuHasSheet(sku);
    if (named)
        params.patternId = sku.pattern;
    else if (sheet)
        params.patternId = "straight";
    if (sheet)
        applySheet(params, sku);
    else
        applySingle(params, sku, jointFromSku, named, second);
}

void fitSheetRepeats(layout::LayoutParams& params, const Sku& sku)
{
    params.sheetRepeatA = 0;
    params.sheetRepeatB = 0;
    const layout::Pattern* pattern = layout::findPattern(params.patternId);
    if (!pattern || pattern->motif.empty()) return;

    // Module sizes and the lattice with its row height.
    const double c = params.tileL + params.joint;
    const double d = (pattern->squareOnly ? params.tileL : params.tileW) + params.joint;
    const geom::Vec2 a = layout::evalPoint(pattern->a, c, d);
    const geom::Vec2 b = layout::evalPoint(pattern->b, c, d);
    const double lenA = std::hypot(a.x, a.y);
    const double rowH = lenA > 0.0 ? std::abs(geom::cross(a, b)) / lenA : 0.0;
    if (!(lenA > 0.0) || !(rowH > 0.0)) return;

    // The sheet with one joint, and first estimates of the repeats from the lattice.
    const double sheetL = params.joint + sku.size[0];
    const double sheetW = params.joint + sku.size[1];
    const double estN = std::max(1.0, std::round((std::abs(a.x) * sheetL + std::abs(a.y) * sheetW) / (lenA * lenA)));
    const double estM = std::max(1.0, std::round((std::abs(a.y) * sheetL + std::abs(a.x) * sheetW) / (lenA * rowH)));
    const double largest = (estN + 2.0) * (estM + 2.0) * static_cast<double>(pattern->motif.size());
    if (!(largest <= kMaxBlockTiles)) return;

    // Try the blocks around the estimates; ties keep the smaller n, then the smaller m.
    const int N = static_cast<int>(estN);
    const int M = static_cast<int>(estM);
    double best = 1e300;
    for (int n = std::max(1, N - 2); n <= N + 2; ++n) {
        for (int m = std::max(1, M - 2); m <= M + 2; ++m) {
            const double mismatch = blockMismatch(*pattern, n, m, c, d, sku.chip.flip, sheetL, sheetW);
            if (mismatch < best - 1e-6) {
                best = mismatch;
                params.sheetRepeatA = n;
                params.sheetRepeatB = m;
            }
        }
    }
}

}  // namespace qor::model
