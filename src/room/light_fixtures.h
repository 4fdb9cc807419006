#pragma once
// What every user of room lights shares: the display labels of the fixture kinds, the built-in
// fixture presets, the validation of a light, its effective flux, the length of a strip and editing
// a strip from one of its ends, and moving a light.

#include <string>
#include <string_view>
#include <vector>

#include "model/lighting.h"

namespace qor::model {

/// One built-in fixture offered by the interface and the light tools.
struct LightPreset {
    std::string id;     ///< stable id; a light made from a preset does not record it
    std::string label;  ///< translated display text
    Light light;        ///< named by the label, without id, at (0, 0)
};

/// The translated display label of a light kind; "Светильник" for a value outside the enumeration.
std::string lightKindLabel(LightKind kind);
/// The built-in fixture presets in display order, built and translated on first use.
const std::vector<LightPreset>& lightPresets();
/// The preset whose id equals the text exactly, or null.
const LightPreset* findLightPreset(std::string_view id);
/// The light a new one starts from: the preset of the id, else the first preset of the kind named,
/// else a light of the defaults.
Light startingLight(std::string_view presetId, std::string_view kindName);

/// Moves the point and the strip path by (dx, dy); a positive dz always raises the light.
void moveLight(Light& light, double dx, double dy, double dz);
/// A vertical strip's length, else the length of the path (with the closing segment of a loop), mm.
double stripLength(const Light& light);
/// Lengthens (delta > 0) or shortens a strip at its start or end, never below 10 mm; false when
/// nothing was changed.
bool extendStrip(Light& light, double delta, bool atStart);
/// The luminous flux a light gives, lm: 0 when off, dimmed, a strip's per-metre flux times its length.
double lightFlux(const Light& light);
/// An empty text when the light's values are usable, else the translated message of the first fault.
std::string checkLight(const Light& light);

}  // namespace qor::model
