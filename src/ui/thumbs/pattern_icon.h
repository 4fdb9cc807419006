#pragma once
// The small picture of a tile pattern for pattern choices: a few repeats of its motif drawn as tile
// outlines on the joint colour.

#include <string>

class QIcon;

namespace qor::ui {

/// The pattern's icon in the current theme's tile colours; an empty icon for an unknown id.
QIcon patternIcon(const std::string& patternId);

}  // namespace qor::ui
