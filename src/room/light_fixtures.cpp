#include "room/light_fixtures.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/name_table.h"
#include "base/translation.h"

namespace qor::model {
namespace {

constexpr std::array<const char*, 6> kKindLabel{"Встраиваемый спот", "Накладной светильник",
                                                "Подвесной светильник", "Светодиодная лента",
                                                "Подсветка зеркала", "Бра"};

// The shortest strip the editing and the validation accept, mm.
constexpr double kMinStrip = 10.0;

// The values that tell one built-in fixture from another; everything else keeps the Light defaults.
struct PresetRow {
    const char* id;
    const char* label;
    LightKind kind;
    double lumens;
    double kelvin;
    double beam;
    double size;
    double z;
    bool fromCeiling;
    bool profile;
};

// Strip lumens are per metre. "strip-3000-5w" is the 4.8 W/m strip; its id is kept as stored.
constexpr std::array<PresetRow, 11> kPresets{{
    {"gu10-400-3000", "Спот GU10 400 лм 3000K", LightKind::Spot, 400, 3000, 36, 60, 0, true, true},
    {"gu10-600-4000", "Спот GU10 600 лм 4000K", LightKind::Spot, 600, 4000, 36, 60, 0, true, true},
    {"spot-350-24", "Спот узкий 350 лм 3000K 24°", LightKind::Spot, 350, 3000, 24, 50, 0, true, true},
    {"downlight-900-4000", "Накладной 900 лм 4000K", LightKind::Surface, 900, 4000, 110, 120, 0, true, true},
    {"pendant-800-2700", "Подвес 800 лм 2700K", LightKind::Pendant, 800, 2700, 120, 220, 700, true, true},
    {"strip-4000-10w", "Лента 4000K 10 Вт/м", LightKind::Strip, 900, 4000, 120, 10, 30, true, true},
    {"strip-3000-5w", "Лента 3000K 4,8 Вт/м", LightKind::Strip, 400, 3000, 120, 10, 30, true, true},
    {"strip-thin-4000", "Тонкая лента 4000K 4,8 Вт/м", LightKind::Strip, 450, 4000, 120, 5, 30, true, false},
    {"strip-thin-3000", "Тонкая лента 3000K 4,8 Вт/м", LightKind::Strip, 400, 3000, 120, 5, 30, true, false},
    {"mirror-600-4000", "Подсветка зеркала 600 лм 4000K", LightKind::Mirror, 600, 4000, 120, 600, 1950, false,
     true},
    {"sconce-400-2700", "Бра 400 лм 2700K", LightKind::Sconce, 400, 2700, 160, 150, 1700, false, true},
}};

LightPreset makePreset(const PresetRow& row)
{
    LightPreset preset;
    preset.id = row.id;
    preset.label = tr(row.label);
    Light& l = preset.light;
    l.name = preset.label;
    l.kind = row.kind;
    l.lumens = row.lumens;
    l.kelvin = row.kelvin;
    l.beam = row.beam;
    l.size = row.size;
    l.z = row.z;
    l.fromCeiling = row.fromCeiling;
    l.profile = row.profile;
    return preset;
}

// `z` holds the end nearer the floor or ceiling it is measured from; the strip runs `length` away
// from that surface. Growing the near end stops where it meets the surface.
bool extendVerticalStrip(Light& light, double delta, bool atStart)
{
    delta = std::max(kMinStrip, light.length + delta) - light.length;
    const bool farEnd = atStart == light.fromCeiling;
    if (farEnd) {
        light.length += delta;
        return true;
    }
    const double c = std::min(std::max(light.z, 0.0), delta);
    light.z -= c;
    light.length += c;
    return true;
}

// Works at the last point of the path: drops whole trailing segments that a shortening consumes,
// then moves the last point along what is left of the last segment.
bool extendPathEnd(std::vector<geom::Vec2>& path, double e)
{
    while (e < 0 && path.size() > 2) {
        const double d = distance(path[path.size() - 2], path.back()) + e;
        if (d > 1e-6) break;
        path.pop_back();
        e = d;
    }
    const geom::Vec2 a = path[path.size() - 2];
    const geom::Vec2 b = path.back();
    const double l = distance(a, b);
    if (!(l > 1e-9)) return false;
    path.back() = a + (b - a) * (std::max(0.001, l + e) / l);
    return true;
}

// A range test that a value which is not a number fails as well.
bool within(double v, double lo, double hi)
{
    return v >= lo && v <= hi;
}

}  // namespace

std::string lightKindLabel(LightKind kind)
{
    const std::size_t i = nameIndex<kKindLabel.size()>(kind);
    return tr(i < kKindLabel.size() ? kKindLabel[i] : "Светильник");
}

const std::vector<LightPreset>& lightPresets()
{
    static const std::vector<LightPreset> presets = [] {
        std::vector<LightPreset> list;
        for (const PresetRow& row : kPresets) list.push_back(makePreset(row));
        return list;
    }();
    return presets;
}

const LightPreset* findLightPreset(std::string_view id)
{
    for (const LightPreset& preset : lightPresets())
        if (preset.id == id) return &preset;
    return nullptr;
}

Light startingLight(std::string_view presetId, std::string_view kindName)
{
    if (const LightPreset* preset = findLightPreset(presetId)) return preset->light;
    Light light;
    if (lightKindFromName(kindName, light.kind)) {
        for (const LightPreset& preset : lightPresets())
            if (preset.light.kind == light.kind) return preset.light;
    }
    return light;
}

double Light::height(double ceiling) const
{
    return fromCeiling ? ceiling - z : z;
}

void moveLight(Light& light, double dx, double dy, double dz)
{
    light.x += dx;
    light.y += dy;
    for (geom::Vec2& p : light.path) p = p + geom::Vec2{dx, dy};
    light.z += light.fromCeiling ? -dz : dz;
}

double stripLength(const Light& light)
{
    if (light.vertical) return light.length;
    const auto& path = light.path;
    double total = 0.0;
    for (std::size_t i = 1; i < path.size(); ++i) total += distance(path[i - 1], path[i]);
    if (light.closed && path.size() >= 3) total += distance(path.back(), path.front());
    return total;
}

bool extendStrip(Light& light, double delta, bool atStart)
{
    // A change that is not a number would collapse the strip to its minimum or throw it to infinity.
    if (light.kind != LightKind::Strip || !std::isfinite(delta)) return false;
    if (light.vertical) return extendVerticalStrip(light, delta, atStart);
    if (light.closed || light.path.size() < 2) return false;

    const double length = stripLength(light);
    const double e = std::max(kMinStrip, length + delta) - length;
    if (atStart) std::reverse(light.path.begin(), light.path.end());
    const bool changed = extendPathEnd(light.path, e);
    if (atStart) std::reverse(light.path.begin(), light.path.end());
    return changed;
}

double lightFlux(const Light& light)
{
    if (!light.on) return 0.0;
    const double d = std::clamp(light.dimmer, 0.0, 1.0);
    if (light.kind == LightKind::Strip) return stripLength(light) / 1000.0 * light.lumens * d;
    return light.lumens * d;
}

std::string checkLight(const Light& l)
{
    // Each test is written so that a value which is not a number fails it too.
    if (!(l.lumens > 0)) return tr("Световой поток должен быть больше нуля");
    if (!(l.lumens <= 100000)) return tr("Световой поток больше 100 000 лм — проверьте число");
    if (!within(l.kelvin, 1000, 20000)) return tr("Цветовая температура — от 1000 до 20 000 К");
    if (!within(l.beam, 1, 360)) return tr("Угол луча — от 1 до 360°");
    if (!within(l.size, 0, 3000)) return tr("Размер светильника — от 0 до 3000 мм");
    if (l.kind == LightKind::Strip && l.vertical) {
        if (!(l.length >= kMinStrip)) return tr("Лента короче 10 мм");
        if (!(l.length <= 10000)) return tr("Вертикальная лента длиннее 10 м — проверьте число");
    }
    if (l.kind == LightKind::Strip && !l.vertical) {
        if (l.path.size() < 2) return tr("У ленты должно быть хотя бы две точки");
        if (!(stripLength(l) >= kMinStrip)) return tr("Лента короче 10 мм");
    }
    if (!within(l.dimmer, 0, 1)) return tr("Диммер — от 0 до 1");
    return {};
}

}  // namespace qor::model
