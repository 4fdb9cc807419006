#pragma once
// The relative luminance of a colour and the contrast ratio of two (sRGB, as the accessibility
// guidelines define them): how far a drawing stands out from what it is drawn on.

#include <algorithm>
#include <cmath>

#include <QColor>

namespace qor::ui {

/// The colour's relative luminance: 0 for black, 1 for white.
inline double relativeLuminance(const QColor& c)
{
    const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

/// The contrast ratio of two colours, from 1 (the same luminance) to 21 (black on white).
inline double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace qor::ui
