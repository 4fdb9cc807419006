#pragma once
// The one rule for the texts of a sheet: a text a builder placed (a caption, a label, a mark, a cut
// number) keeps clear of every other text and of every line a reader follows (dimension lines,
// outlines, arrows, leaders); where its place is taken it moves to the nearest clear spot, or is led
// out on a leader, and a white ground under a text hides the tile joints it stands on.

#include <cstddef>

#include "geom/geometry.h"
#include "sheet/sheet.h"

namespace qor::sheet {

/// Whether a stroked path is ground that a text may stand on under its white ground (tile joints
/// and piece outlines, 0.15 mm and thinner, and the grey seams of a shower zone's sloped faces)
/// rather than a line that texts keep off.
bool isGroundLine(const Path& path);
/// Marks the sheet's last text as placed, telling of `home`, the paths from `firstPath` on as drawn
/// for it, `leaderPath` (when not -1) as the leader already drawn to it from its home.
void notePlacedText(Sheet& sheet, std::size_t firstPath, const geom::Box& home, bool leader, int leaderPath = -1);
void notePlacedText(Sheet& sheet, std::size_t firstPath, geom::Vec2 anchor, bool leader, int leaderPath = -1);
/// Settles the finished sheet: every placed text, the last placed first, that touches another
/// text or a line moves (with its paths) to the nearest clear spot, on a leader from its home where
/// it moves away from it; then every text that a ground line runs through gets a white ground.
void settleTexts(Sheet& sheet);

}  // namespace qor::sheet
