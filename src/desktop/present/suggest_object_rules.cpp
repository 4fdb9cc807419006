// Suggestions about placed objects: a tiled screen for a new bath at a wall, and moving a new or
// moved object to the nearest position that meets its clearance norms.

#include <algorithm>
#include <cmath>

#include "base/translation.h"
#include "desktop/present/suggest_rules.h"
#include "model/catalog.h"
#include "model/project.h"
#include "room/clearance.h"
#include "room/object_geometry.h"
#include "surface/bath_screen.h"

namespace qor::desktop {
namespace {

/// The index of the last object with the id; -1 when there is none.
int objectIndex(const model::Room& room, const std::string& id)
{
    // The index is signed so that the countdown can pass 0 and end the loop, also for a room
    // without objects.
    for (int i = static_cast<int>(room.objects.size()) - 1; i >= 0; --i)
        if (room.objects[static_cast<std::size_t>(i)].id == id) return i;
    return -1;
}

/// Whether the object of the copy, moved to the position, is named by no problem.
bool clearAt(model::Room& copy, int index, const model::Catalog& catalog, geom::Vec2 position)
{
    // The copy stays at the tested position afterwards. Both coordinates are overwritten on the
    // next call, so trials do not add up and one copy can be reused.
    model::Object& object = copy.objects[static_cast<std::size_t>(index)];
    object.pos[0] = position.x;
    object.pos[1] = position.y;
    const std::vector<model::ObjectIssue> issues = model::checkClearances(copy, catalog);
    // Problems of any kind count here, not just clearance ones as in clearanceIssue, so a move
    // that cures a clearance breach is not accepted if it causes another problem for the object.
    return std::none_of(issues.begin(), issues.end(),
                        [&](const model::ObjectIssue& issue) { return issue.objectId == object.id; });
}

bool movedOrNew(const model::Object& object, const Placements& known)
{
    const auto it = known.find(object.id);
    if (it == known.end()) return true;
    const ObjectPlacement& p = it->second;
    // Each value may drift by up to 0.5 without counting as a move, which keeps rounding noise
    // from triggering a suggestion.
    return std::fabs(object.pos[0] - p.x) > 0.5 || std::fabs(object.pos[1] - p.y) > 0.5 || std::fabs(object.rot - p.rot) > 0.5;
}

// The result points into the given vector, which must outlive it and stay unchanged.
const model::ObjectIssue* clearanceIssue(const std::vector<model::ObjectIssue>& issues, const std::string& id)
{
    const auto it = std::find_if(issues.begin(), issues.end(),
                                 [&](const model::ObjectIssue& issue) { return issue.objectId == id && issue.clearance; });
    return it == issues.end() ? nullptr : &*it;
}

void addClearanceCandidates(const model::Room& room, const model::Catalog& catalog, const std::vector<const model::Object*>& changed,
                            std::vector<SuggestCandidate>& out)
{
    // One check of the room serves all changed objects. Each is then solved with the others at
    // their present places, so the proposed moves are independent alternatives.
    const std::vector<model::ObjectIssue> issues = model::checkClearances(room, catalog);
    for (const model::Object* object : changed) {
        const model::ObjectIssue* issue = clearanceIssue(issues, object->id);
        if (!issue) continue;
        const std::optional<geom::Vec2> to = clearPosition(room, catalog, object->id);
        if (!to) continue;
        // Measured to the rounded target, so the label matches the actual move: 50 mm along a
        // diagonal from (0, 0) ends at (35, 35) and reads "49".
        const double moved = geom::length(*to - geom::Vec2{object->pos[0], object->pos[1]});
        out.push_back({"object.clearance", object->id, issue->text, room.id,
                       {callAction(trArgs("Сдвинуть на норму (%1 мм)", wholeMm(moved)),
                                   {"object.move", {{"room", room.id}, {"object", object->id}, {"x", to->x}, {"y", to->y}}},
                                   tr("Сдвинуть на норму"), true)}});
    }
}

}  // namespace

std::optional<geom::Vec2> clearPosition(const model::Room& room, const model::Catalog& catalog, const std::string& objectId)
{
    // The diagonals are scaled to about unit length so that all eight trials at one distance lie
    // equally far away. The straight directions stand first and win over diagonals at the same
    // distance.
    static constexpr geom::Vec2 directions[] = {{1, 0},           {-1, 0},          {0, 1},           {0, -1},
                                                {0.7071, 0.7071}, {-0.7071, 0.7071}, {0.7071, -0.7071}, {-0.7071, -0.7071}};
    const int index = objectIndex(room, objectId);
    if (index < 0) return std::nullopt;
    const geom::Vec2 from{room.objects[static_cast<std::size_t>(index)].pos[0], room.objects[static_cast<std::size_t>(index)].pos[1]};
    // One copy serves every candidate: only the object's position changes between them.
    model::Room copy = room;
    // The distance grows in the outer loop, so the first hit is the nearest one tried. The present
    // position is not tried, so callers should ask only for an object that has a problem. A failed
    // search costs 60 × 8 = 480 checks of the room.
    for (int distance = 10; distance <= 600; distance += 10) {
        for (geom::Vec2 direction : directions) {
            const geom::Vec2 candidate = from + static_cast<double>(distance) * direction;
            if (clearAt(copy, index, catalog, candidate))
                return geom::Vec2{std::round(candidate.x), std::round(candidate.y)};
        }
    }
    return std::nullopt;
}

bool positionClear(const model::Room& room, const model::Catalog& catalog, const std::string& objectId, geom::Vec2 position)
{
    const int index = objectIndex(room, objectId);
    // An unknown object counts as not clear.
    if (index < 0) return false;
    model::Room copy = room;
    return clearAt(copy, index, catalog, position);
}

void ruleBathScreen(const SuggestContext& context, std::vector<SuggestCandidate>& out, const Placements& known)
{
    if (!context.catalog) return;
    for (const model::Room& room : context.project->rooms) {
        // One bath screen silences the room, even for a second bath.
        if (std::any_of(room.solids.begin(), room.solids.end(),
                        [](const model::Solid& s) { return s.kind == model::SolidKind::BathScreen; }))
            continue;
        for (const model::Object& object : room.objects) {
            const model::Asset* asset = context.catalog->findAsset(object.asset);
            // The null test must stay first, since isBathAsset takes the asset by reference.
            if (!asset || !model::isBathAsset(*asset) || known.contains(object.id)) continue;
            if (!model::canHaveBathScreen(room, object, *asset, model::BathScreenOptions{10.0, 20.0, 60.0}) ||
                !openSide(room, model::objectFootprint(object, *asset)))
                continue;
            nlohmann::json params = {{"room", room.id}, {"object", object.id}};
            // Without a suitable tile the key is left out, and the screen is still proposed.
            if (const std::string sku = roomTileSku(room, *context.catalog, false); !sku.empty()) params["sku"] = sku;
            out.push_back({"bath.screen", object.id, tr("Ванна стоит открытой стороной"), room.id,
                           {callAction(tr("Экран ванны из плитки"), {"bath.screen", std::move(params)}, tr("Экран ванны"), true)}});
        }
    }
}

void ruleObjectClearance(const SuggestContext& context, std::vector<SuggestCandidate>& out, const Placements& known)
{
    if (!context.catalog) return;
    for (const model::Room& room : context.project->rooms) {
        // The pointers refer to the project's own objects and are used only within this pass,
        // while the project is read as const.
        std::vector<const model::Object*> changed;
        for (const model::Object& object : room.objects)
            if (movedOrNew(object, known)) changed.push_back(&object);
        // Rooms where nothing moved are skipped before the costly clearance check, so an old
        // breach in them is not raised again.
        if (!changed.empty()) addClearanceCandidates(room, *context.catalog, changed, out);
    }
}

}  // namespace qor::desktop
