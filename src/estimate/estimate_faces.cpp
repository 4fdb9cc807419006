// The face pass of the estimate: each room's faces laid (or taken from the caller), each face's
// tiles counted per slot, its decor pieces, primer and load check, then its works and tally.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "base/translation.h"
#include "estimate/estimate_inputs.h"
#include "estimate/estimate_works.h"
#include "estimate/estimator.h"
#include "estimate/quantity_text.h"
#include "layout/visibility.h"
#include "model/catalog.h"
#include "model/room.h"
#include "surface/room_surfaces.h"
#include "surface/room_validation.h"
#include "room/surface_kinds.h"

namespace qor::model {

namespace {

// ", область «…»": a region named by its name, or by its id when it has none.
std::string regionLabel(const Region& region)
{
    if (region.name.empty()) return trArgs(", область «%1»", region.id);
    return titledText(region.name, tr("область"), ", область", ", область «%1»");
}

}  // namespace

void Estimator::estimateRoom(const Room& room)
{
    for (std::string& message : checkRoom(room)) estimate.warnings.push_back(std::move(message));
    for (std::string& message : checkRoomWarnings(room)) estimate.warnings.push_back(std::move(message));

    // The caller's laid faces when it has them; otherwise the room is laid here, once.
    std::vector<ResolvedSurface> laidHere;
    if (!surfaces) laidHere = resolvedSurfacesOf(room, catalog);
    const std::vector<ResolvedSurface>& faces = surfaces ? surfaces(room) : laidHere;

    for (const ResolvedSurface& face : faces) estimateSurface(room, face);
    roomWorks(estimate, room, faces);
}

void Estimator::estimateSurface(const Room& room, const ResolvedSurface& surface)
{
    FaceSums face;
    face.room = &room;
    face.surface = &surface;
    face.label = room.name + ", " + surface.surface.name;
    face.substrate = adhesiveClassOf(room, surface);

    // A face that could not be laid is reported and left out of every sum and tally.
    const layout::FaceLayout& laid = surface.layout;
    if (!laid.main.error.empty()) {
        estimate.warnings.push_back(face.label + ": " + laid.main.error);
        return;
    }

    if (const int narrow = visibleNarrowCuts(room, catalog, surface); narrow > 0)
        estimate.warnings.push_back(trArgs("%1: узких подрезок %2", face.label, narrow));

    // Tiles of the main area, then of each region with its own slots and parameters.
    const SurfaceFinish& finish = surface.finish;
    slotTiles(face, laid.main, surface.params, finish.skuSlots, std::string());
    for (std::size_t i = 0; i < finish.regions.size() && i < laid.regions.size(); ++i) {
        const layout::LayoutParams& params =
            i < surface.regionParams.size() ? surface.regionParams[i] : finish.regions[i].params;
        slotTiles(face, laid.regions[i].result, params, finish.regions[i].skuSlots, regionLabel(finish.regions[i]));
    }

    // Decor pieces count as whole tiles of their article; their area is glued and grouted but is
    // not laid area of the article.
    for (const Inset& inset : finish.insets) {
        if (inset.kind != InsetKind::Decor) continue;
        if (inset.sku.empty()) {
            estimate.warnings.push_back(trArgs("%1: для декора «%2» не выбран артикул", face.label, inset.name));
            continue;
        }
        ++tiles[inset.sku].whole;
        const double area = decorPieceArea(laid, inset.id);
        face.area += area;
        if (const Sku* tile = findSku(catalog, inset.sku)) adhesiveAndGrout(face, *tile, area, surface.params.joint);
    }

    if (face.area > 0.0) {
        const SubstrateRates rates = substrateRates(face.substrate);
        const double m2 = face.area / 1000000.0;
        addConsumable("primer", rules.primerSku, m2 * rules.primerKgPerM2 * rates.primerCoats, m2);
        if (rates.loadCheck && face.maxLoad > rules.gypsumMaxKgPerM2)
            estimate.warnings.push_back(trArgs("%1 (%2): плитка с клеем %3 кг/м² — больше допустимых %4 кг/м². "
                                               "Нужна обшивка под тяжёлую плитку или формат легче",
                                               face.label, substrateLabel(face.substrate),
                                               formatFixed(face.maxLoad, 0), formatFixed(rules.gypsumMaxKgPerM2, 0)));
    }

    faceWorks(estimate, room, surface, catalog, rules);
}

}  // namespace qor::model
