// The joint search over row and column mean brightness, and the smooth recolouring along the axis
// from the body colour to the joint colour.
#include "scene/tiles/two_tone.h"

#include <algorithm>
#include <cmath>

namespace qor::scene {
namespace {

using Rgb = std::array<std::uint8_t, 3>;

// A view of pixels owned by the caller, four bytes each. Nothing checks coordinates, so they must
// lie inside the picture.
struct Picture {
    const std::uint8_t* pixels;
    int width;
    int height;
    int stride;

    const std::uint8_t* at(int x, int y) const
    {
        return pixels + static_cast<std::ptrdiff_t>(y) * stride + static_cast<std::ptrdiff_t>(x) * 4;
    }
};

// The fraction is cut off, not rounded: 95.8 becomes 95.
std::uint8_t toByte(double value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0)); }

// The mean luma of every row and of every column.
void lineMeans(const Picture& p, std::vector<double>& rows, std::vector<double>& columns)
{
    rows.assign(static_cast<std::size_t>(p.height), 0.0);
    columns.assign(static_cast<std::size_t>(p.width), 0.0);
    for (int y = 0; y < p.height; ++y) {
        const std::uint8_t* px = p.at(0, y);
        double sum = 0.0;
        for (int x = 0; x < p.width; ++x, px += 4) {
            const double l = luma709(px[0], px[1], px[2]);
            sum += l;
            columns[static_cast<std::size_t>(x)] += l;
        }
        rows[static_cast<std::size_t>(y)] = sum / p.width;
    }
    // Column sums are complete only after the last row, so they are divided here, while each row's
    // mean is finished within its own pass.
    for (double& c : columns) c /= p.height;
}

// The mean colour of the joint rows (or columns).
Rgb meanColor(const Picture& p, const std::vector<int>& lines, bool useRows)
{
    double sum[3] = {0.0, 0.0, 0.0};
    double count = 0.0;
    const int across = useRows ? p.width : p.height;
    for (const int line : lines)
        for (int i = 0; i < across; ++i) {
            const std::uint8_t* px = useRows ? p.at(i, line) : p.at(line, i);
            for (int c = 0; c < 3; ++c) sum[c] += px[c];
            count += 1.0;
        }
    // An empty list of lines gives black instead of a division by zero.
    const double n = std::max(1.0, count);
    return {toByte(sum[0] / n), toByte(sum[1] / n), toByte(sum[2] / n)};
}

// The value at index n / 2 of the sorted samples counted in the histogram.
std::uint8_t histogramMedian(const std::array<std::size_t, 256>& counts, std::size_t n)
{
    std::size_t seen = 0;
    for (std::size_t v = 0; v < 256; ++v) {
        seen += counts[v];
        // For the samples 10, 20, 30 and 40, n / 2 is 2 and the running count first exceeds it at
        // 30. With n = 0 it never does, and the result is 0.
        if (seen > n / 2) return static_cast<std::uint8_t>(v);
    }
    return 0;
}

// The per-channel median of every second pixel of every second row, without the joint rows.
Rgb bodyColor(const Picture& p, const std::vector<int>& jointRows)
{
    std::array<std::array<std::size_t, 256>, 3> counts{};
    std::size_t n = 0;
    // The iterator only moves forward along with y, which requires the joint rows in ascending
    // order, as outlierLines returns them.
    auto joint = jointRows.begin();
    for (int y = 0; y < p.height; y += 2) {
        while (joint != jointRows.end() && *joint < y) ++joint;
        if (joint != jointRows.end() && *joint == y) continue;
        for (int x = 0; x < p.width; x += 2, ++n) {
            const std::uint8_t* px = p.at(x, y);
            for (int c = 0; c < 3; ++c) ++counts[static_cast<std::size_t>(c)][px[c]];
        }
    }
    return {histogramMedian(counts[0], n), histogramMedian(counts[1], n), histogramMedian(counts[2], n)};
}

double lumaOf(const Rgb& c) { return luma709(c[0], c[1], c[2]); }

}  // namespace

// The weights add up to 1, so grey keeps its value and the brightness limits in this search are on
// the 0 to 255 scale.
double luma709(double r, double g, double b) { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }

// Taken by value because nth_element reorders its input, while outlierLines still needs its means
// in line order.
double medianOf(std::vector<double> values)
{
    if (values.empty()) return 0.0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

std::vector<int> outlierLines(const std::vector<double>& means)
{
    const double m = medianOf(means);
    std::vector<double> deviations;
    deviations.reserve(means.size());
    for (const double v : means) deviations.push_back(std::abs(v - m));
    // Four times the median deviation, but at least 4, so an even picture does not turn slight
    // noise into outliers. With a median of 200 and a deviation of 0.5 the threshold is 4: a line
    // at 150 counts as darker, while one at 195 passes the threshold but fails the separate limit
    // of 6.
    const double threshold = 4.0 * std::max(1.0, medianOf(std::move(deviations)));
    std::vector<int> brighter, darker;
    for (std::size_t i = 0; i < means.size(); ++i) {
        if (means[i] - m > threshold && means[i] - m > 6.0) brighter.push_back(static_cast<int>(i));
        if (m - means[i] > threshold && m - means[i] > 6.0) darker.push_back(static_cast<int>(i));
    }
    return darker.size() > brighter.size() ? darker : brighter;
}

// Expects ascending indices: 3, 4, 10 make two runs. The search uses this to tell repeated joints
// from one band.
int runCount(const std::vector<int>& indices)
{
    int runs = 0;
    for (std::size_t i = 0; i < indices.size(); ++i)
        if (i == 0 || indices[i] != indices[i - 1] + 1) ++runs;
    return runs;
}

TwoTone findTwoTone(const std::uint8_t* pixels, int width, int height, int stride)
{
    TwoTone result;
    if (!pixels || width < 16 || height < 16) return result;
    const Picture picture{pixels, width, height, stride};
    std::vector<double> rowMeans, columnMeans;
    lineMeans(picture, rowMeans, columnMeans);
    // Joints run along rows or along columns: several separate thin lines, not a band.
    const std::vector<int> rows = outlierLines(rowMeans);
    const std::vector<int> columns = outlierLines(columnMeans);
    bool useRows = true;
    // At height 64 the limit is 12, so at most 11 rows may stand out, in two or more runs. Rows
    // are tested first and win when both directions qualify.
    if (runCount(rows) > 1 && rows.size() < static_cast<std::size_t>(height / 5))
        useRows = true;
    else if (runCount(columns) > 1 && columns.size() < static_cast<std::size_t>(width / 5))
        useRows = false;
    else
        return result;
    result.lineColor = meanColor(picture, useRows ? rows : columns, useRows);
    // Joint columns are not left out of the sample. Being fewer than a fifth of the width, they
    // make up less than two fifths of the sampled columns, so each channel's median still falls
    // within the range of the body pixels.
    result.bodyColor = bodyColor(picture, useRows ? rows : std::vector<int>{});
    // Both colours are filled in even when the contrast is too low, so callers must check found
    // first.
    result.found = std::abs(lumaOf(result.lineColor) - lumaOf(result.bodyColor)) >= 12.0;
    return result;
}

bool tintTwoTone(std::uint8_t* pixels, int width, int height, int stride, const std::uint8_t target[3])
{
    const TwoTone tone = findTwoTone(pixels, width, height, stride);
    if (!tone.found) return false;
    double d[3], shift[3];
    for (int c = 0; c < 3; ++c) {
        d[c] = static_cast<double>(tone.lineColor[c]) - tone.bodyColor[c];
        shift[c] = static_cast<double>(target[c]) - tone.lineColor[c];
    }
    // Cannot be zero here: found requires a luma difference of at least 12, so the two colours
    // differ.
    const double axis = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    for (int y = 0; y < height; ++y) {
        std::uint8_t* px = pixels + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < width; ++x, px += 4) {
            // Position on the axis from body (0) to joint (1): up to 0.45 unchanged, from 0.85 fully moved.
            const double along = ((px[0] - tone.bodyColor[0]) * d[0] + (px[1] - tone.bodyColor[1]) * d[1] +
                                   (px[2] - tone.bodyColor[2]) * d[2]) / axis;
            const double t = std::clamp((along - 0.45) / 0.4, 0.0, 1.0);
            if (t <= 0.0) continue;
            const double s = t * t * (3.0 - 2.0 * t);
            // The shift is added and does not replace the colour, so shading within a joint
            // survives. With grey body 200, joint 100 and target 50, a pixel of 100 becomes 50;
            // one of 130 has along 0.7, t 0.625 and s about 0.68, and ends at 95. Every pixel is
            // tested by colour alone, wherever it lies.
            for (int c = 0; c < 3; ++c) px[c] = toByte(px[c] + shift[c] * s);
        }
    }
    return true;
}

}  // namespace qor::scene
