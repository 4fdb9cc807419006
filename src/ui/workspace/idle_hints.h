#pragma once
// The two resting texts of the status line, which the plan view shows as its own hints as well.

#include <QString>

namespace qor::ui {

/// While a tile or material is on the brush.
QString decorPickHint();
/// While a catalogue object is being placed.
QString placeHint();

}  // namespace qor::ui
