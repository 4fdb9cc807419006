#include "room/opening_options.h"

#include <algorithm>

namespace qor::model {
namespace {

// Limits a value to lo..hi; a value that is not a number takes the lower bound so that it cannot
// spread into the geometry built from the options.
template <typename T>
T limit(T v, T lo, T hi)
{
    if (!(v >= lo)) return lo;
    return v > hi ? hi : v;
}

// Roughness, metallic, opacity and transmission per finish kind, in the order of the enumeration.
struct KindLook {
    float roughness;
    float metallic;
    float opacity;
    float transmission;
};
constexpr std::array<KindLook, 7> kKindLook{{
    {0.32f, 0.0f, 1.0f, 0.0f},   // enamel
    {0.55f, 0.0f, 1.0f, 0.0f},   // wood
    {0.5f, 0.0f, 1.0f, 0.0f},    // color
    {0.05f, 0.0f, 0.22f, 1.0f},  // glass
    {0.38f, 0.0f, 1.0f, 0.0f},   // pvc
    {0.35f, 0.85f, 1.0f, 0.0f},  // aluminium
    {0.35f, 0.0f, 1.0f, 0.0f},   // stone
}};

}  // namespace

double normalizeOptions(OpeningOptions& o, OpeningKind kind, DoorType doorType, double width, double height)
{
    o.panels = limit(o.panels, 1, 4);
    o.hinges = limit(o.hinges, 2, 3);
    o.sashes = limit(o.sashes, 1, 3);
    o.casingW = limit(o.casingW, 20.0, 200.0);
    o.sillOverhang = limit(o.sillOverhang, 0.0, 400.0);
    o.sillThick = limit(o.sillThick, 10.0, 80.0);
    // 0 keeps its meaning "automatic"; an explicit width may not exceed a quarter of the opening.
    o.frameW = o.frameW > 0.0 ? limit(o.frameW, 15.0, std::max(15.0, 0.25 * std::min(width, height))) : 0.0;
    o.frameD = o.frameD > 0.0 ? limit(o.frameD, 20.0, 600.0) : 0.0;
    if (!hasOpeningSash(o)) o.tilt = false;
    const double m = maxOpenAngle(kind, doorType, o);
    o.openAngle = limit(o.openAngle, 0.0, m);
    return m;
}

double maxOpenAngle(OpeningKind kind, DoorType doorType, const OpeningOptions& o)
{
    if (kind == OpeningKind::Window) return hasOpeningSash(o) ? (o.tilt ? 15.0 : 90.0) : 0.0;
    if (kind != OpeningKind::Door) return 0.0;
    switch (doorType) {
    case DoorType::Swing: return 110.0;
    case DoorType::Sliding:
    case DoorType::Folding: return 1.0;
    case DoorType::Arch: break;
    }
    return 0.0;
}

double openFraction(OpeningKind kind, DoorType doorType, const OpeningOptions& o)
{
    const double m = maxOpenAngle(kind, doorType, o);
    if (!(m > 0.0)) return 0.0;
    return limit(o.openAngle / m, 0.0, 1.0);
}

double defaultOpenAngle(OpeningKind kind, DoorType doorType, const OpeningOptions& o)
{
    const double m = maxOpenAngle(kind, doorType, o);
    // A swing door opened by the user stops square to the wall, not at its stop.
    if (kind == OpeningKind::Door && doorType == DoorType::Swing) return std::min(m, 90.0);
    return m;
}

double toggledOpenAngle(OpeningKind kind, DoorType doorType, const OpeningOptions& o)
{
    return o.openAngle > 1e-6 ? 0.0 : defaultOpenAngle(kind, doorType, o);
}

bool hasOpeningSash(const OpeningOptions& o)
{
    const int n = limit(o.sashes, 1, 3);
    return std::any_of(o.sash.begin(), o.sash.begin() + n, [](const Sash& s) { return s.kind != SashKind::Fixed; });
}

double frameWidth(OpeningKind kind, const OpeningOptions& o, double width)
{
    const double w = o.frameW > 0.0 ? o.frameW : (kind == OpeningKind::Window ? 60.0 : 35.0);
    return limit(w, 1.0, std::max(1.0, 0.25 * width));
}

LeafSize doorLeafSize(double width, double height, const OpeningOptions& o)
{
    const double f = frameWidth(OpeningKind::Door, o, width);
    return {std::max(0.0, width - 2.0 * f - 6.0), std::max(0.0, height - f - 3.0 - 8.0)};
}

std::array<float, 3> colorToRgb(std::uint32_t color)
{
    return {static_cast<float>((color >> 16) & 0xFFu) / 255.0f, static_cast<float>((color >> 8) & 0xFFu) / 255.0f,
            static_cast<float>(color & 0xFFu) / 255.0f};
}

FinishLook finishLook(const Finish& finish)
{
    const auto [r, g, b] = colorToRgb(finish.color);
    FinishLook look{.r = r, .g = g, .b = b};
    const auto k = static_cast<std::int64_t>(finish.kind);
    if (k < 0 || k >= static_cast<std::int64_t>(kKindLook.size())) return look;
    const KindLook& row = kKindLook[static_cast<std::size_t>(k)];
    look.roughness = row.roughness;
    look.metallic = row.metallic;
    look.opacity = row.opacity;
    look.transmission = row.transmission;
    return look;
}

}  // namespace qor::model
