// Pacing rules of the 3D view's frames.
#include "viewport/frame_pace.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qor::viewport {
namespace {

int partOf(int row, int height)
{
    return std::clamp(int(std::int64_t(row) * BandCosts::kParts / std::max(height, 1)), 0, BandCosts::kParts - 1);
}

}  // namespace

bool isSoftwareRenderer(const std::string& deviceInfo)
{
    for (const char* name : {"llvmpipe", "softpipe", "swrast"})
        if (deviceInfo.find(name) != std::string::npos) return true;
    return false;
}

double BandCosts::rowMs(int row, int rowsInAll, int rowWidth) const
{
    // Rows cost much as their neighbours do: a part not yet measured costs as the nearest one
    // measured, the one below first (the bands go up the picture).
    const auto partMs = [&](int part) {
        const std::size_t p = std::size_t(part);
        return current[p] ? pixelMs[p] : pixelMs[p] * drift;
    };
    const int part = partOf(row, rowsInAll);
    for (int d = 0; d < kParts; ++d)
        for (const int near : {part - d, part + d})
            if (near >= 0 && near < kParts && pixelMs[std::size_t(near)] > 0.0) return partMs(near) * rowWidth;
    return 0.0;
}

double BandCosts::cost(int row, int rows, int rowsInAll, int rowWidth) const
{
    if (rowWidth != width || rowsInAll != height) return 0.0;
    double ms = 0.0;
    for (int r = row; r < std::min(row + rows, rowsInAll); ++r) ms += rowMs(r, rowsInAll, rowWidth);
    return ms;
}

int BandCosts::fit(int row, int rowsInAll, int rowWidth, double budgetMs, int lastRows, int minRows) const
{
    const int left = rowsInAll - row;
    if (left <= 0) return 0;
    const int least = std::min(minRows, left);
    const bool anyMeasured = *std::max_element(pixelMs.begin(), pixelMs.end()) > 0.0;
    // The first band at another size finds out how its cost compares.
    if (anyMeasured && (rowWidth != width || rowsInAll != height)) return least;
    const int cap = std::max(minRows, lastRows > 0 ? 2 * lastRows : rowsInAll / 16);
    double ms = 0.0;
    int rows = 0;
    while (rows < std::min(cap, left)) {
        ms += rowMs(row + rows, rowsInAll, rowWidth);
        if (ms > budgetMs && rows >= minRows) break;
        ++rows;
    }
    return std::max(rows, least);
}

void BandCosts::record(int row, int rows, int rowsInAll, int rowWidth, double ms)
{
    if (rows <= 0 || rowWidth <= 0) return;
    if (rowWidth != width || rowsInAll != height) {
        width = rowWidth;
        height = rowsInAll;
        current.fill(false);
        drift = 0.0;
    }
    const double perPixel = ms / (double(rows) * rowWidth);
    for (int part = partOf(row, rowsInAll); part <= partOf(row + rows - 1, rowsInAll); ++part) {
        const std::size_t p = std::size_t(part);
        if (!current[p] && pixelMs[p] > 0.0) drift = std::max(drift, perPixel / pixelMs[p]);
        pixelMs[p] = perPixel;
        current[p] = true;
    }
    // Before any part of the size before was met again, its parts count as they were.
    if (drift == 0.0) drift = 1.0;
}

double movingScale(double fullFrameMs, double budgetMs)
{
    // An unmeasured renderer that counts as slow starts from the smallest scale.
    if (fullFrameMs <= 0.0) return kMinRenderScale;
    return std::clamp(std::sqrt(budgetMs / fullFrameMs), kMinRenderScale, 1.0);
}

}  // namespace qor::viewport
