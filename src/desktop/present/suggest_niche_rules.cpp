// Suggestions about new niches and shower zones: shelves, a row of niches and fitting to the tile
// joints for a niche; a glass partition along the open side of a shower zone.

#include <algorithm>
#include <cmath>

#include "base/translation.h"
#include "desktop/present/suggest_rules.h"
#include "estimate/material_library.h"
#include "model/catalog.h"
#include "model/project.h"
#include "surface/niche_fitting.h"
#include "surface/room_layout.h"

namespace qor::desktop {
namespace {

// The shelf material is named only when the catalogue holds it; otherwise the key is left out of
// the call and the button is still offered.
SuggestAction shelvesAction(const SuggestContext& context, const model::Room& room, const model::Niche& niche)
{
    nlohmann::json params = {
        {"room", room.id}, {"niche", niche.id}, {"shelves", nicheShelfCount(niche)}, {"shelfThickness", 8}};
    if (catalogHasMaterial(context, "glass_clear")) params["shelfMaterial"] = "glass_clear";
    return callAction(tr("Добавить полки"), {"niche.edit", std::move(params)}, tr("Полки в нише"), true);
}

/// Up to three niches in a row along the wall, 150 mm apart rounded up to 50 mm steps.
std::optional<SuggestAction> rowAction(const model::Room& room, const model::Niche& niche)
{
    const double length = model::wallLength(room, niche.wall);
    // The step runs from the start of one niche to the start of the next. A width of 300 gives 450
    // / 50 = 9, a step of 450; a width of 320 gives 9.4, rounded up to 10, a step of 500.
    const double step = std::ceil((niche.w + 150.0) / 50.0) * 50.0;
    // Counts this niche plus the whole steps that fit between its far edge and the wall's end.
    // With x = 200, w = 300 and step 450, a 3000 mm wall gives floor(2500 / 450) + 1 = 6, while a
    // 900 mm wall gives floor(400 / 450) + 1 = 1, which makes no row.
    const double count = step > 0.0 ? std::floor((length - niche.x - niche.w) / step) + 1.0 : 1.0;
    if (!(count >= 2.0)) return std::nullopt;
    // Capping before the cast keeps a huge quotient within the range of int.
    const int shown = static_cast<int>(std::min(count, 3.0));
    return callAction(trArgs("Ряд из %1 ниш", shown),
                      {"niche.row", {{"room", room.id}, {"niche", niche.id}, {"count", shown}, {"step", step}}},
                      tr("Ряд ниш"), false);
}

// Goes by the category of the finish material, so a solid of any kind counts as glass; a material
// the catalogue does not know is ignored.
bool roomHasGlass(const model::Room& room, const model::Catalog& catalog)
{
    return std::any_of(room.solids.begin(), room.solids.end(), [&](const model::Solid& solid) {
        const model::LibraryMaterial* material = model::findMaterial(catalog, solid.finishMaterial);
        return material && material->category == "glass";
    });
}

// The height follows a low room: 2700 mm gives a 2000 mm partition, 1900 mm gives 1900.
cmd::api::Call partitionCall(const model::Room& room, const geom::Polygon& strip, const char* material)
{
    return {"solid.add",
            {{"room", room.id},
             {"polygon", pointListJson(strip)},
             {"kind", "box"},
             {"height", std::min(room.height, 2000.0)},
             {"name", tr("Стеклянная перегородка")},
             {"finishMaterial", material}}};
}

void addGlassCandidate(const SuggestContext& context, const model::Room& room, const model::ShowerZone& zone,
                       std::vector<SuggestCandidate>& out)
{
    const std::optional<OpenSide> side = openSide(room, zone.polygon);
    if (!side) return;
    // The normal points out of the zone, so the strip takes its 8 mm from the zone's own side and
    // its outer face stays on the edge. For the edge (0, 0) to (900, 0) with normal (0, -1), it
    // covers y from 0 to 8.
    const geom::Vec2 inward = -8.0 * side->normal;
    const geom::Polygon strip = {side->a, side->b, side->b + inward, side->a + inward};
    // A zone may reach past the contour; no partition is proposed if a corner of the strip would
    // land outside the room.
    if (!insideRoom(room, strip)) return;
    SuggestCandidate candidate{"shower.glass", zone.id, tr("Душевая зона открыта"), room.id, {}};
    candidate.actions.push_back(callAction(tr("Стеклянная перегородка"), partitionCall(room, strip, "glass_clear"),
                                           tr("Стеклянная перегородка"), true));
    // Clear glass was already checked by ruleShowerGlass before this call, so only the frosted
    // variant needs its own check.
    if (catalogHasMaterial(context, "glass_frosted"))
        candidate.actions.push_back(callAction(tr("Матовое стекло"), partitionCall(room, strip, "glass_frosted"),
                                               tr("Матовая перегородка"), false));
    out.push_back(std::move(candidate));
}

}  // namespace

int nicheShelfCount(const model::Niche& niche)
{
    // The clamp covers both extremes: a height of 300 truncates to 0 and becomes 1, 1200 gives 3,
    // and 2100 gives 6 and becomes 5.
    return static_cast<int>(std::clamp(std::trunc(niche.h / 350.0), 1.0, 5.0));
}

void ruleNicheShelves(const SuggestContext& context, std::vector<SuggestCandidate>& out, const IdSet& known)
{
    for (const model::Room& room : context.project->rooms) {
        for (const model::Niche& niche : room.niches) {
            if (known.contains(niche.id) || niche.shelves >= 1) continue;
            SuggestCandidate candidate{"niche.shelves", niche.id,
                                       trArgs("Ниша %1 × %2 мм", wholeMm(niche.w), wholeMm(niche.h)), room.id, {}};
            // Shelves come first as the primary action. With the row and the seam fitting there
            // are at most three, so toSuggestion cuts none of them.
            candidate.actions.push_back(shelvesAction(context, room, niche));
            if (auto row = rowAction(room, niche)) candidate.actions.push_back(std::move(*row));
            if (context.catalog) {
                const model::NicheFit fit = model::fitNicheToSeams(room, *context.catalog, niche);
                // A niche that already sits on the joints reports no change and gets no button.
                if (fit.ok && fit.changed)
                    candidate.actions.push_back(callAction(tr("Подогнать под швы"),
                                                           {"niche.fitSeams", {{"room", room.id}, {"niche", niche.id}}},
                                                           tr("Ниша по швам"), false));
            }
            out.push_back(std::move(candidate));
        }
    }
}

void ruleShowerGlass(const SuggestContext& context, std::vector<SuggestCandidate>& out, const IdSet& known)
{
    for (const model::Room& room : context.project->rooms) {
        // One glass solid silences the whole room, including its other shower zones. Without a
        // catalogue this check is skipped, but catalogHasMaterial then rejects the zones below.
        if (context.catalog && roomHasGlass(room, *context.catalog)) continue;
        for (const model::ShowerZone& zone : room.showerZones)
            if (!known.contains(zone.id) && catalogHasMaterial(context, "glass_clear"))
                addGlassCandidate(context, room, zone, out);
    }
}

}  // namespace qor::desktop
