// Adhesive and grout of every laid piece, collected per face and per article over the project.

#include "estimate/estimate_consumables.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "base/translation.h"
#include "estimate/estimate_inputs.h"
#include "estimate/estimator.h"
#include "estimate/grout_choice.h"
#include "estimate/quantity_text.h"
#include "geom/polygon.h"
#include "model/catalog.h"
#include "surface/sku_layout.h"

namespace qor::model {
namespace {

// Litres of grout per m² of this tile laid with this joint.
double groutPerM2(const Sku& tile, const SalonRules& rules, double joint)
{
    const double depth = tile.thickness > 0.0 ? tile.thickness : rules.defaultThickness;
    if (tile.groutKgPerM2 > 0.0) return tile.groutKgPerM2 / rules.groutDensity;
    if (skuHasSheet(tile)) return tile.mosaicGroutVolume(depth, joint);
    return groutVolumePerM2(tile.size[0], tile.size[1], depth, joint);
}

// The grout of this tile on this face's finish, chosen once per (finish grout, tile) pair.
std::string groutOf(Estimator& e, const FaceSums& face, const Sku& tile)
{
    const SurfaceFinish& finish = face.surface->finish;
    auto key = std::make_pair(finish.groutSku, tile.id);
    auto it = e.groutChoice.find(key);
    if (it == e.groutChoice.end())
        it = e.groutChoice.emplace(std::move(key), groutSkuFor(e.catalog, finish, tile)).first;
    return it->second.empty() ? e.rules.groutSku : it->second;
}

void addGrout(Estimator& e, const FaceSums& face, const Sku& tile, double m2, double joint)
{
    const std::string grout = groutOf(e, face, tile);
    e.groutVolume[grout] += m2 * groutPerM2(tile, e.rules, joint);
    e.groutArea[grout] += m2;
    // A mosaic sold by the piece gives no chip grid, so its grout would be counted by the piece size.
    const bool mosaicByPiece = !skuHasSheet(tile) && tile.material == "mosaic" && !(tile.groutKgPerM2 > 0.0);
    if (mosaicByPiece && e.mosaicGroutWarned.insert(tile.id).second) {
        e.warnedOnce.push_back({e.estimate.warnings.size(), false, tile.id});
        e.estimate.warnings.push_back(trArgs(
            "Затирка для мозаики «%1»: расход по размеру листа занижен — укажите кг/м² в карточке товара", tile.name));
    }
}

// Adds the adhesive and returns its rate in kg/m².
double addAdhesive(Estimator& e, const FaceSums& face, const Sku& tile, double m2)
{
    double rate = tile.adhesiveKgPerM2;
    if (!(rate > 0.0)) {
        const double layer = adhesiveLayer(tile, face.surface->surface, face.substrate, e.rules).extraLayerMm;
        if (!(layer > 0.0) && e.adhesiveWarned.insert(tile.id).second) {
            const std::string side = formatFixed(std::max(tile.size[0], tile.size[1]), 0);
            e.warnedOnce.push_back({e.estimate.warnings.size(), true, tile.id});
            e.estimate.warnings.push_back(trArgs("Клей для «%1»: в правилах салона нет слоя для плитки %2 мм — "
                                                 "добавьте шаг или слой в карточку товара",
                                                 tile.name, side));
        }
        rate = layer * e.rules.adhesiveKgPerM2PerMm;
    }
    e.addConsumable("adhesive", tile.adhesiveSku.empty() ? e.rules.adhesiveSku : tile.adhesiveSku, m2 * rate, m2);
    return rate;
}

// The first piece of this article and joint on the face: its adhesive and grout added the full way
// (choices made, warnings given) and where later pieces add theirs, the same sums by the same rates.
ConsumableSlots firstAdhesiveAndGrout(Estimator& e, FaceSums& face, const Sku& tile, double m2, double joint)
{
    addGrout(e, face, tile, m2, joint);
    const double rate = addAdhesive(e, face, tile, m2);
    face.maxLoad = std::max(face.maxLoad, tileWeightPerM2(tile, e.rules) + rate);
    const std::string grout = groutOf(e, face, tile);
    const std::string adhesive = "adhesive|" + (tile.adhesiveSku.empty() ? e.rules.adhesiveSku : tile.adhesiveSku);
    ConsumableSlots slots;
    slots.tile = tile.id;
    slots.finishGrout = face.surface->finish.groutSku;
    slots.joint = joint;
    slots.groutPerM2 = groutPerM2(tile, e.rules, joint);
    slots.adhesiveRate = rate;
    slots.groutVolume = &e.groutVolume[grout];
    slots.groutArea = &e.groutArea[grout];
    slots.adhesiveKg = &e.consumableKg[adhesive];
    slots.adhesiveM2 = &e.consumableM2[adhesive];
    return slots;
}

}  // namespace

double groutVolumePerM2(double length, double width, double depth, double joint)
{
    if (length <= 0.0 || width <= 0.0) return 0.0;
    return (length + width) / (length * width) * depth * joint;
}

double Sku::mosaicGroutVolume(double depth, double joint) const
{
    if (sheet.chips.empty()) return groutVolumePerM2(chip.size[0], chip.size[1], depth, joint);
    // Each joint lies between two chips, so every chip edge counts half.
    double halfPerimeter = 0.0;
    double chipArea = 0.0;
    for (const geom::Polygon& outline : sheet.chips) {
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const geom::Vec2 d = outline[(i + 1) % outline.size()] - outline[i];
            halfPerimeter += 0.5 * std::hypot(d.x, d.y);
        }
        chipArea += geom::absArea(outline);
    }
    const double cell = std::max(std::fabs(geom::cross(sheet.a, sheet.b)), chipArea);
    return cell > 0.0 ? halfPerimeter / cell * depth * joint : 0.0;
}

void Estimator::adhesiveAndGrout(FaceSums& face, const Sku& tile, double areaMm2, double jointMm)
{
    const double m2 = areaMm2 / 1000000.0;
    for (const ConsumableSlots& slots : face.consumables) {
        if (slots.joint != jointMm || slots.tile != tile.id || slots.finishGrout != face.surface->finish.groutSku)
            continue;
        *slots.groutVolume += m2 * slots.groutPerM2;
        *slots.groutArea += m2;
        *slots.adhesiveKg += m2 * slots.adhesiveRate;
        *slots.adhesiveM2 += m2;
        return;
    }
    face.consumables.push_back(firstAdhesiveAndGrout(*this, face, tile, m2, jointMm));
}

}  // namespace qor::model
