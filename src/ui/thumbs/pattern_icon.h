#pragma once
// The small picture of a layout scheme in menus: its tiles' outlines repeated over a square.

#include <QIcon>

namespace qor::layout {
struct Pattern;
}

namespace qor::ui {

/// The scheme's motif laid on its lattice and drawn as tile outlines in the theme's colours.
QIcon patternIcon(const layout::Pattern& pattern);

}  // namespace qor::ui
