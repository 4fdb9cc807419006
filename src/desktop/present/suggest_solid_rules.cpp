// Suggestions about new blocks: tiling the free faces of a box or installation at a wall with a
// shelf on top, and a material for a new countertop or shelf.

#include "base/number_format.h"
#include "base/translation.h"
#include "desktop/present/suggest_rules.h"
#include "model/catalog.h"
#include "model/project.h"
#include "room/surface_kinds.h"

namespace qor::desktop {
namespace {

// Both the side and top keys and the test for existing finishes are built on this prefix. The
// closing colon matters: without it a search for the prefix of "b1" would also match the keys of
// "b10".
std::string solidFacePrefix(const model::Solid& solid) { return "solid:" + solid.id + ":"; }

/// Tiles every side of the block that is not against a wall, and its top when it is below the ceiling.
std::optional<SuggestAction> boxTileAction(const model::Room& room, const model::Solid& solid, const std::string& sku)
{
    SuggestAction action{tr("Облицевать плиткой"), {trArgs("Облицевать «%1»", solid.name), 0, {}}, {}, true};
    const auto setTile = [&](const std::string& surface) {
        action.script.calls.push_back({"surface.setTile", {{"room", room.id}, {"surface", surface}, {"sku", sku}}});
    };
    // Side numbers follow the counter-clockwise footprint, not the stored point order: "side:i" is
    // the edge from corner i to the next one in this form. Numbering the raw footprint could put
    // the tile on another face.
    const geom::Polygon footprint = geom::ccw(solid.footprint);
    // The modulo closes the outline: for a four-corner block, side 3 runs from corner 3 back to
    // corner 0.
    for (std::size_t i = 0; i < footprint.size(); ++i)
        if (!segmentAlongContour(room, footprint[i], footprint[(i + 1) % footprint.size()]))
            setTile(solidFacePrefix(solid) + "side:" + integerText(static_cast<std::int64_t>(i)));
    // The margin of 1.0 treats a top that almost touches the ceiling as hidden. In a room 2700
    // high, a block ending at 2699.5 gets no top tile, while one ending at 2600 does.
    if (solid.elevation + solid.height < room.height - 1.0) setTile(solidFacePrefix(solid) + "top");
    // Nothing is left to tile when each side runs along the contour and the top reaches the
    // ceiling, so no action is offered rather than one with an empty script.
    if (action.script.calls.empty()) return std::nullopt;
    return action;
}

SuggestAction shelfOnTopAction(const SuggestContext& context, const model::Room& room, const model::Solid& solid,
                               bool primary)
{
    // The shelf takes the block's own footprint and starts exactly where the block ends, so the
    // two share a face.
    nlohmann::json params = {{"room", room.id},
                             {"polygon", pointListJson(solid.footprint)},
                             {"kind", "shelf"},
                             {"height", 40},
                             {"elevation", solid.elevation + solid.height},
                             {"name", tr("Полка")}};
    // The finish is added only when the catalogue holds that material; otherwise the parameter is
    // left out and the shelf is created without naming one.
    if (catalogHasMaterial(context, "quartz_white")) params["finishMaterial"] = "quartz_white";
    return callAction(tr("Полка сверху"), {"solid.add", std::move(params)}, tr("Полка на коробе"), primary);
}

// Collects up to two actions, tile first and shelf second. The order matters, because the shelf
// becomes the primary action only if no tile action was added before it.
void addBoxCandidate(const SuggestContext& context, const model::Room& room, const model::Solid& solid,
                     std::vector<SuggestCandidate>& out)
{
    SuggestCandidate candidate{"box.atWall", solid.id, trArgs("%1 у стены", model::solidKindTitle(solid.kind)), room.id, {}};
    // Without a catalogue the article id stays empty, which skips the tile action but still lets
    // the shelf be offered.
    const std::string sku = context.catalog ? roomTileSku(room, *context.catalog, false) : std::string();
    if (!sku.empty())
        if (auto tile = boxTileAction(room, solid, sku)) candidate.actions.push_back(std::move(*tile));
    // The shelf is 40 high, so asking for more than 60 leaves over 20 of free space above it. In a
    // room 2700 high, a block ending at 2640 gets no shelf, and one ending at 2639 does.
    if (solid.elevation + solid.height + 60.0 < room.height)
        candidate.actions.push_back(shelfOnTopAction(context, room, solid, candidate.actions.empty()));
    if (!candidate.actions.empty()) out.push_back(std::move(candidate));
}

struct MaterialOption {
    const char* material;
    const char* label;
};

void addMaterialCandidate(const SuggestContext& context, const model::Room& room, const model::Solid& solid,
                          std::vector<SuggestCandidate>& out)
{
    static constexpr MaterialOption countertop[] = {{"wood_oak", "Дуб"}, {"quartz_white", "Кварц"}, {"wood_walnut", "Орех"}};
    static constexpr MaterialOption shelf[] = {{"glass_clear", "Стекло"}, {"wood_oak", "Дуб"}, {"metal_brass", "Латунь"}};
    const bool isCountertop = solid.kind == model::SolidKind::Countertop;
    SuggestCandidate candidate{"solid.material", solid.id,
                               trArgs("%1: из какого материала?", tr(isCountertop ? "Столешница" : "Полка")), room.id, {}};
    // Both arrays must keep the same length: the conditional then yields an array the loop can
    // walk. With different lengths they would decay to pointers and the loop would not compile.
    // Array order is the order of the offers, and the first material found in the catalogue
    // becomes primary, so without "wood_oak" a countertop leads with "quartz_white".
    for (const MaterialOption& option : isCountertop ? countertop : shelf) {
        if (!catalogHasMaterial(context, option.material)) continue;
        const std::string label = tr(option.label);
        candidate.actions.push_back(
            callAction(label, {"solid.setMaterial", {{"room", room.id}, {"solid", solid.id}, {"material", option.material}}},
                       trArgs("Материал: %1", label), candidate.actions.empty()));
    }
    if (!candidate.actions.empty()) out.push_back(std::move(candidate));
}

/// A new block with no material of its own and no finished face.
bool bareNewSolid(const model::Room& room, const model::Solid& solid, const IdSet& known)
{
    return !known.contains(solid.id) && solid.finishMaterial.empty() && !hasFinishPrefix(room, solidFacePrefix(solid));
}

}  // namespace

// Needs a project in the context, as it is read without a test. The candidate's subject is the
// block itself, so a room with two matching boxes can yield two candidates.
void ruleBoxAtWall(const SuggestContext& context, std::vector<SuggestCandidate>& out, const IdSet& known)
{
    for (const model::Room& room : context.project->rooms)
        for (const model::Solid& solid : room.solids)
            if ((solid.kind == model::SolidKind::Box || solid.kind == model::SolidKind::Installation) &&
                bareNewSolid(room, solid, known) && hasEdgeAlongContour(room, solid.footprint))
                addBoxCandidate(context, room, solid, out);
}

// Unlike the box rule, this asks for no wall contact. The two rules test different kinds, so one
// block cannot get a candidate from both.
void ruleSolidMaterial(const SuggestContext& context, std::vector<SuggestCandidate>& out, const IdSet& known)
{
    for (const model::Room& room : context.project->rooms)
        for (const model::Solid& solid : room.solids)
            if ((solid.kind == model::SolidKind::Countertop || solid.kind == model::SolidKind::Shelf) &&
                bareNewSolid(room, solid, known))
                addMaterialCandidate(context, room, solid, out);
}

}  // namespace qor::desktop
