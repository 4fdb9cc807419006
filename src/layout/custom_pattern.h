#pragma once
// Custom patterns: tiles drawn in millimetres in the pattern editor, turned into a pattern with a
// content-derived id, written and read as version 2 of the "qor-pattern" file, checked for
// overlaps and gaps, and the editor's default repeat and snapping.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "geom/geometry.h"
#include "layout/pattern.h"

namespace qor::layout {

/// The result of checking a drawing: uncovered places, overlapping places and the message.
struct CustomCheck {
    std::vector<geom::Shape> gaps;
    std::vector<geom::Shape> overlaps;
    std::string error;  ///< empty when the drawing is valid
};

/// One way to snap a dragged tile against one side of another tile.
struct SnapCandidate {
    geom::Vec2 normal;      ///< unit outward normal of the dragged tile's side
    double offset = 0.0;    ///< how far to move along the normal, mm
    bool jointGap = false;  ///< leave one joint between facing sides (else make sides flush)
};

/// The custom pattern of a drawing; its id is derived from its content.
Pattern buildCustomPattern(std::string name, double joint, geom::Vec2 a, geom::Vec2 b,
                           std::vector<DrawnTile> tiles, std::vector<std::string> slotNames,
                           std::vector<std::string> slotSkus);
/// The version 2 file object of a custom pattern, without "id", numbers rounded to 0.001 mm.
nlohmann::json customPatternJson(const Pattern& pattern);
/// The file text of a custom pattern with its "id", indented by two spaces.
std::string customPatternText(const Pattern& pattern);
/// "my-" and twelve hexadecimal digits of a hash of the compact object text.
std::string customPatternId(const nlohmann::json& object);
/// Reads a version 2 pattern file; on failure sets *error and leaves `pattern` unchanged.
bool parseCustomPattern(std::string_view text, Pattern& pattern, std::string* error);
/// Checks a drawing for tiles, convexity, a usable repeat, overlaps and gaps.
CustomCheck checkCustomPattern(const Pattern& pattern);
/// The default repeat of a drawing: its bounds plus one joint, with the two shifts.
void editorPiecesBounds(const std::vector<DrawnTile>& tiles, double joint, double rowShift, double colShift,
                        geom::Vec2& a, geom::Vec2& b);
/// The shift that snaps a dragged tile onto the sides of the other tiles; (0, 0) when none snaps.
geom::Vec2 snapEditorPiece(const geom::Polygon& dragged, const std::vector<geom::Polygon>& others, double joint,
                           double tolerance);

}  // namespace qor::layout
