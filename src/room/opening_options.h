#pragma once
// The rules that keep a door's or window's construction options within their ranges, the sizes that
// every drawing of an opening derives from them (jamb width, leaf size, how far it stands open) and
// the shading of the seven finish kinds. All functions are pure and may run on any thread.

#include <array>
#include <cstdint>

#include "model/enums.h"
#include "model/opening.h"

namespace qor::model {

/// Surface shading of a finish: colour channels 0..1 and the material's properties.
struct FinishLook {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float roughness = 0.5f;
    float metallic = 0.0f;
    float opacity = 1.0f;
    float transmission = 0.0f;
};

/// Width and height of a door leaf, mm.
struct LeafSize {
    double width = 0.0;
    double height = 0.0;
};

/// Limits the options to their ranges for an opening of the given size; returns the maximal open angle.
double normalizeOptions(OpeningOptions& options, OpeningKind kind, DoorType doorType, double width, double height);
/// How far the opening can open: degrees for swing doors and windows, 1 for sliding and folding doors.
double maxOpenAngle(OpeningKind kind, DoorType doorType, const OpeningOptions& options);
/// How far the opening stands open as a share of its maximum, 0..1.
double openFraction(OpeningKind kind, DoorType doorType, const OpeningOptions& options);
/// The open angle an opening takes when it is opened: the maximum, but 90 for a swing door.
double defaultOpenAngle(OpeningKind kind, DoorType doorType, const OpeningOptions& options);
/// The open angle after an open-close toggle: 0 for an open opening, else the default open angle.
double toggledOpenAngle(OpeningKind kind, DoorType doorType, const OpeningOptions& options);
/// Whether any sash in use (the first `sashes`, 1..3) is not fixed.
bool hasOpeningSash(const OpeningOptions& options);
/// Jamb width: `frameW` or the kind's default (60 window, 35 otherwise), within 1..max(1, width / 4).
double frameWidth(OpeningKind kind, const OpeningOptions& options, double width);
/// The leaf of a door: 3 mm gaps at the jambs and under the head, 8 mm above the floor.
LeafSize doorLeafSize(double width, double height, const OpeningOptions& options);

/// Colour bytes (bits 16-23, 8-15, 0-7) of 0xRRGGBB divided by 255.
std::array<float, 3> colorToRgb(std::uint32_t color);
/// The shading of a finish: its colour with its kind's roughness, metalness, opacity and transmission.
FinishLook finishLook(const Finish& finish);

}  // namespace qor::model
