#include "estimate/estimate_inputs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "base/ids.h"
#include "estimate/estimate_custom_lines.h"
#include "surface/resolve_surface.h"
#include "surface/shower_faces.h"

namespace qor::model {
namespace {

// The first solid of the room whose faces' keys begin "solid:" + its id + ":" and that begins key.
const Solid* solidOfKey(const Room& room, std::string_view key)
{
    for (const Solid& solid : room.solids)
        if (key.starts_with("solid:" + solid.id + ":")) return &solid;
    return nullptr;
}

// The substrate of the wall or solid side that a niche or an opening's reveal is cut into. Read from
// the niche or opening itself, because a niche laid apart from its host keeps no link to it.
std::optional<BaseMaterial> recessHostSubstrate(const Room& room, std::string_view key)
{
    for (const Niche& niche : room.niches) {
        if (!key.starts_with("niche:" + niche.id + ":")) continue;
        return room.faceSubstrate(niche.solid.empty() ? wallKey(niche.wall) : "solid:" + niche.solid + ":");
    }
    for (const Opening& opening : room.openings)
        if (key.starts_with("reveal:" + opening.id + ":")) return room.faceSubstrate(wallKey(opening.wall));
    return std::nullopt;
}

// The layer of the smallest table row whose maxSide covers the size s (the first of equal rows).
double layerBySize(const std::vector<AdhesiveLayer>& rows, double s)
{
    const AdhesiveLayer* best = nullptr;
    for (const AdhesiveLayer& row : rows)
        if (row.maxSide + 1e-9 >= s && (!best || row.maxSide < best->maxSide)) best = &row;
    return best ? best->layerMm : 0.0;
}

template <typename Keep>
std::vector<const EstimateLine*> selectLines(const ProjectEstimate& estimate, Keep keep)
{
    std::vector<const EstimateLine*> out;
    for (const EstimateLine& line : estimate.lines)
        if (keep(line.kind)) out.push_back(&line);
    return out;
}

}  // namespace

BaseMaterial Room::faceSubstrate(const std::string& key) const
{
    if (const Solid* solid = solidOfKey(*this, key)) return solid->material;
    if (!key.starts_with("wall:")) return BaseMaterial::Concrete;
    // The wall index is the run of digits after "wall:"; none reads as wall 0.
    std::size_t index = 0;
    const char* digits = key.data() + 5;
    if (std::from_chars(digits, key.data() + key.size(), index).ec == std::errc::result_out_of_range)
        return BaseMaterial::Concrete;
    return index < wallMaterial.size() ? wallMaterial[index] : BaseMaterial::Concrete;
}

BaseMaterial substrateUnderFace(const Room& room, const Surface& face)
{
    BaseMaterial shower = BaseMaterial::Concrete;
    if (showerFaceSubstrate(room, face.key, shower)) return shower;
    switch (face.kind) {
    case SurfaceKind::Floor: return room.floorMaterial;
    case SurfaceKind::Wall: return room.faceSubstrate(face.key);
    case SurfaceKind::Top:
    case SurfaceKind::Side: {
        const Solid* solid = solidOfKey(room, face.key);
        return solid ? solid->material : BaseMaterial::Gypsum;
    }
    case SurfaceKind::NicheBack:
    case SurfaceKind::Reveal:
        if (const std::optional<BaseMaterial> host = recessHostSubstrate(room, face.key)) return *host;
        return face.link ? room.faceSubstrate(face.link->sourceKey) : BaseMaterial::Concrete;
    case SurfaceKind::Shelf: return BaseMaterial::Screed;
    default: return BaseMaterial::Concrete;
    }
}

BaseMaterial adhesiveClassOf(const Room& room, const ResolvedSurface& face)
{
    return substrateUnderFace(room, face.surface);
}

SubstrateRates substrateRates(BaseMaterial substrate)
{
    switch (substrate) {
    case BaseMaterial::Brick: return {1.0, 1, false};
    case BaseMaterial::AeratedConcrete: return {0.5, 2, false};
    case BaseMaterial::Gypsum: return {0.0, 1, true};
    case BaseMaterial::Plaster: return {0.0, 2, false};
    case BaseMaterial::Wood: return {0.5, 1, false};
    default: return {0.0, 1, false};
    }
}

SubstrateRates adhesiveLayer(const Sku& tile, const Surface& face, BaseMaterial substrate, const SalonRules& rules)
{
    const double longer = std::max(tile.size[0], tile.size[1]);
    const double side = std::sqrt(std::max(tile.size[0], 0.0) * std::max(tile.size[1], 0.0));
    double layer = tile.adhesiveLayerMm > 0.0 ? tile.adhesiveLayerMm : layerBySize(rules.adhesiveBySize, side);
    if (!(layer > 0.0)) return {};
    // Floors and tops are combed thicker to level them; large formats are buttered on the back too.
    if (face.kind == SurfaceKind::Floor || face.kind == SurfaceKind::Top) layer += rules.adhesiveFloorExtraMm;
    if (longer >= rules.adhesiveBackButterFromSide) layer += rules.adhesiveBackButterMm;
    SubstrateRates rates = substrateRates(substrate);
    rates.extraLayerMm += layer;
    return rates;
}

double tileWeightPerM2(const Sku& tile, const SalonRules& rules)
{
    if (tile.kgPerM2 > 0.0) return tile.kgPerM2;
    // Ceramic and porcelain weigh about 2.3 kg per m² and mm of thickness.
    return 2.3 * (tile.thickness > 0.0 ? tile.thickness : rules.defaultThickness);
}

std::vector<const EstimateLine*> tileLines(const ProjectEstimate& estimate)
{
    return selectLines(estimate, [](const std::string& kind) { return kind == "tile"; });
}

std::vector<const EstimateLine*> objectLines(const ProjectEstimate& estimate)
{
    return selectLines(estimate, [](const std::string& kind) { return kind == "object"; });
}

std::vector<const EstimateLine*> materialLines(const ProjectEstimate& estimate)
{
    return selectLines(estimate, [](const std::string& kind) { return isMaterialKind(kind); });
}

std::int64_t discountAmount(const Discount& discount, std::int64_t total)
{
    if (total < 1) return 0;
    if (discount.amount >= 1) return std::min(discount.amount, total);
    if (!(discount.pct > 0.0)) return 0;
    const double share = static_cast<double>(total) * std::min(discount.pct, 100.0) / 100.0;
    // At most the total; the test also keeps llround clear of values an int64 cannot hold.
    if (share >= static_cast<double>(total)) return total;
    return std::clamp<std::int64_t>(std::llround(share), 0, total);
}

}  // namespace qor::model
