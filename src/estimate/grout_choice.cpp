/*
 * Chooses a grout article for a tile in a fixed order of preference: the grout named by the
 * finish, then the one named by the tile, then the cement grout nearest in colour. Nearness is the
 * straight-line distance in L*a*b*, so hex colours pass through rgbToLab before they are compared.
 * The candidate list points into the catalogue passed in and is valid only while that catalogue's
 * entries live.
 */
#include "estimate/grout_choice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include "estimate/material_library.h"

namespace qor::model {
namespace {


// Only the exact "#RRGGBB" form counts; names, RAL numbers and "#RGB" give no colour.
std::optional<LabColor> labOf(std::string_view color)
{
    // parseHexColor also takes six digits without the hash, so the form is checked before it is
    // called.
    if (color.size() != 7 || color.front() != '#') return std::nullopt;
    const std::uint32_t rgb = parseHexColor(color, kNoColor);
    if (rgb == kNoColor) return std::nullopt;
    const auto channel = [rgb](int shift) { return static_cast<double>(rgb >> shift & 0xFFu) / 255.0; };
    return rgbToLab(channel(16), channel(8), channel(0));
}

// Undoes the sRGB transfer curve, which is a straight line near black and a power above it.
double linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// The cube root is too steep near zero, so a line replaces it there; both give about 0.2069 at
// 0.008856.
double labF(double u) { return u > 0.008856 ? std::cbrt(u) : 7.787 * u + 16.0 / 116.0; }

double distance(const LabColor& p, const LabColor& q)
{
    return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b);
}

}  // namespace

bool isEpoxyGrout(const Sku& sku)
{
    // A material that is given settles it, even when the name says otherwise.
    if (!sku.material.empty()) return sku.material == "epoxy";
    // The search compares bytes, so each letter case needs its own stem.
    static constexpr std::array<std::string_view, 6> stems = {"эпокс", "Эпокс", "ЭПОКС", "epox", "Epox", "EPOX"};
    return std::any_of(stems.begin(), stems.end(),
                       [&sku](std::string_view stem) { return sku.name.find(stem) != std::string::npos; });
}

std::vector<const Sku*> groutCandidates(const Catalog& catalog, const Sku& tile, GroutKind kind, int n)
{
    const std::optional<LabColor> target = labOf(tile.color);
    // A negative n must stop here, because the cast to size_t below would turn it into a huge
    // limit.
    if (!target || n <= 0) return {};
    const bool epoxy = kind == GroutKind::Epoxy;
    // The catalogue is in id order and the sort is stable, so equal distances stay in id order.
    std::vector<std::pair<double, const Sku*>> found;
    for (const auto& [id, sku] : catalog.skus) {
        if (sku.kind != "grout" || isEpoxyGrout(sku) != epoxy) continue;
        if (const std::optional<LabColor> lab = labOf(sku.color)) found.emplace_back(distance(*target, *lab), &sku);
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& p, const auto& q) { return p.first < q.first; });
    std::vector<const Sku*> out;
    for (std::size_t i = 0; i < found.size() && out.size() < static_cast<std::size_t>(n); ++i)
        out.push_back(found[i].second);
    return out;
}

std::string groutSkuFor(const Catalog& catalog, const SurfaceFinish& finish, const Sku& tile)
{
    if (!finish.groutSku.empty()) return finish.groutSku;
    if (!tile.groutSku.empty()) return tile.groutSku;
    // Epoxy is never picked by colour alone; it has to be named by the finish or the tile.
    const std::vector<const Sku*> nearest = groutCandidates(catalog, tile, GroutKind::Cement, 1);
    return nearest.empty() ? std::string() : nearest.front()->id;
}

std::string finishGroutSku(const Catalog& catalog, const SurfaceFinish& finish)
{
    // Checked before the tile is looked up, so a finish without tiles still gets its own grout.
    if (!finish.groutSku.empty()) return finish.groutSku;
    if (finish.skuSlots.empty()) return {};
    const Sku* tile = findSku(catalog, finish.skuSlots.front());
    return tile ? groutSkuFor(catalog, finish, *tile) : std::string();
}

LabColor rgbToLab(double r, double g, double b)
{
    const double lr = linear(r);
    const double lg = linear(g);
    const double lb = linear(b);
    // Dividing by the white point brings white to about 1 on each axis, hence L near 100 with a
    // and b near 0.
    const double x = (0.4124 * lr + 0.3576 * lg + 0.1805 * lb) / 0.95047;
    const double y = 0.2126 * lr + 0.7152 * lg + 0.0722 * lb;
    const double z = (0.0193 * lr + 0.1192 * lg + 0.9505 * lb) / 1.08883;
    return {116.0 * labF(y) - 16.0, 500.0 * (labF(x) - labF(y)), 200.0 * (labF(y) - labF(z))};
}

}  // namespace qor::model
