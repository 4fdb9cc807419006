// The consumables of the whole project: waterproofing of wet rooms, grout and epoxy cleaner from the
// collected grout volumes, and one line sold in packs per consumable kind and article.

#include <cmath>
#include <string>
#include <string_view>

#include "base/translation.h"
#include "estimate/estimate_custom_lines_rounding.h"
#include "estimate/estimator.h"
#include "estimate/grout_choice.h"
#include "estimate/quantity_text.h"
#include "geom/boolean.h"
#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/project.h"
#include "surface/face_list.h"

namespace qor::model {
namespace {

// Source titles of the consumables a missing article is reported for.
struct MaterialTitle {
    std::string_view kind;
    std::string_view title;
};

constexpr MaterialTitle kMaterialTitles[] = {
    {"grout", "Затирка"},          {"adhesive", "Клей для плитки"},  {"waterproofing", "Гидроизоляция"},
    {"primer", "Грунтовка"},       {"slope_mix", "Смесь для уклона"},
    {"cleaner", "Очиститель эпоксидной затирки"},
};

std::string materialTitle(std::string_view kind)
{
    for (const MaterialTitle& t : kMaterialTitles)
        if (t.kind == kind) return tr(t.title);
    return std::string(kind);
}

// mm² waterproofed on a face: the whole floor, and a band of the given height at the foot of a wall.
double waterproofedArea(const Surface& face, double bandHeight)
{
    if (face.outline.size() < 3) return 0.0;
    const geom::Shape shape{face.outline, face.holes};
    if (face.kind == SurfaceKind::Floor) return geom::area(shape);
    if (face.kind != SurfaceKind::Wall) return 0.0;
    const geom::Box box = geom::bounds(face.outline);
    return geom::overlapArea(shape, geom::rect(0.0, 0.0, box.maxX - box.minX, bandHeight));
}

// The first catalogue article, in id order, of this kind; null when there is none.
const Sku* firstOfKind(const Catalog& catalog, const std::string& kind)
{
    for (const auto& [id, sku] : catalog.skus)
        if (sku.kind == kind) return &sku;
    return nullptr;
}

// Packs times the price of a pack; exact in the usual range, held within int64 for absurd prices.
std::int64_t packsSum(std::int64_t packs, std::int64_t perPack)
{
    const double approx = static_cast<double>(packs) * static_cast<double>(perPack);
    return std::fabs(approx) < 0x1p62 ? packs * perPack : roundKopecks(approx);
}

}  // namespace

double Estimator::waterproofedM2(const Room& room) const
{
    if (!rules.waterproofingWetRooms || (room.type != RoomKind::Bath && room.type != RoomKind::Wc)) return 0.0;
    double m2 = 0.0;
    for (const Surface& face : surfacesOf(room)) m2 += waterproofedArea(face, rules.waterproofingWallHeight);
    return m2 / 1000000.0;
}

void Estimator::addWaterproofing()
{
    if (!rules.waterproofingWetRooms) return;
    for (std::size_t i = 0; i < project.rooms.size(); ++i) {
        const Room& room = project.rooms[i];
        if (room.type != RoomKind::Bath && room.type != RoomKind::Wc) continue;
        const double m2 = i < roomParts.size() ? roomParts[i]->waterproofedM2 : waterproofedM2(room);
        addConsumable("waterproofing", rules.waterproofingSku, m2 * rules.waterproofingKgPerM2, m2);
    }
}

void Estimator::addGroutAndCleaner()
{
    double epoxyArea = 0.0;
    for (const auto& [grout, litres] : groutVolume) {
        const Sku* sku = grout.empty() ? nullptr : findSku(catalog, grout);
        const bool epoxy = sku && isEpoxyGrout(*sku);
        const double density =
            sku && sku->density > 0.0 ? sku->density : (epoxy ? rules.epoxyGroutDensity : rules.groutDensity);
        const double area = groutArea[grout];
        addConsumable("grout", grout, density * litres, area);
        if (epoxy) epoxyArea += area;
    }
    if (epoxyArea > 0.0)
        addConsumable("cleaner", rules.epoxyGroutCleanerSku, epoxyArea * rules.epoxyGroutCleanerKgPerM2, epoxyArea);
}

void Estimator::addPackedMaterials()
{
    for (const auto& [key, amount] : consumableKg) {
        EstimateLine line;
        line.kind = consumableKind[key];
        const std::string sku = key.substr(key.find('|') + 1);
        line.key = sku;
        line.laidM2 = consumableM2[key];
        // Without an article the catalogue's first article of the kind stands in; a named but
        // unknown article is reported, not replaced.
        const Sku* article = sku.empty() ? firstOfKind(catalog, line.kind) : findSku(catalog, sku);
        if (sku.empty() && article) line.key = article->id;
        const auto edit = project.deal.edits.find(line.key);
        line.reserveManual = edit != project.deal.edits.end() && edit->second.reserve.has_value();
        line.reserve = line.reserveManual ? *edit->second.reserve : wasteOf(line.kind, article);
        line.kg = (1.0 + line.reserve) * amount;
        if (!article) {
            warnMissingMaterial(line.kind, sku, line.kg);
            continue;
        }
        line.name = article->name;
        if (article->pack.kg > 0.0) {
            // The 1e-9 keeps an exact multiple of the pack from rounding up to one pack more.
            line.packs = line.bought = roundCount(std::ceil(line.kg / article->pack.kg - 1e-9));
            line.sum = packsSum(line.packs, article->price.perPack);
        } else {
            estimate.warnings.push_back(trArgs("%1: не указан вес упаковки (packKg)", article->name));
        }
        estimate.lines.push_back(std::move(line));
    }
}

double Estimator::wasteOf(const std::string& kind, const Sku* sku) const
{
    if (kind == "grout") return sku && isEpoxyGrout(*sku) ? rules.epoxyGroutWaste : rules.groutWaste;
    if (kind == "adhesive") return rules.adhesiveWaste;
    if (kind == "primer") return rules.primerWaste;
    if (kind == "slope_mix") return rules.slopeMixWaste;
    return 0.0;
}

void Estimator::warnMissingMaterial(const std::string& kind, const std::string& sku, double kg)
{
    const std::string reason = !sku.empty() && !sku.starts_with("DEMO-")
                                   ? trArgs("артикул %1 не найден в каталоге", sku)
                                   : tr("материал не выбран");
    // The estimate's own line is what the user can add for it here; nothing in the program edits the
    // salon's choice of materials.
    estimate.warnings.push_back(trArgs("%1: %2 — нужно ≈ %3 кг; добавьте его в смету кнопкой «Добавить строку»",
                                       materialTitle(kind), reason, formatFixed(kg, 1)));
}

}  // namespace qor::model
