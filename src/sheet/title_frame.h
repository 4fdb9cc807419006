#pragma once
// What the two title block forms share: their strokes, the grey of label texts, the page border and
// the block's left edge.

#include <cstdint>

#include "sheet/sheet.h"

namespace qor::sheet {

inline const Stroke kThick{0, 0.7, 0};
inline const Stroke kThin{0, 0.25, 0};
inline constexpr std::uint32_t kGrey = 0x555555;

/// The border 20 mm from the left edge of the paper (the binding margin) and 5 mm from the others.
void pageBorder(Sheet& sheet);
/// x of the block's left edge, so that its right edge lies on the page border.
double blockLeft(const Sheet& sheet);

}  // namespace qor::sheet
