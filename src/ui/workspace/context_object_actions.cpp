// What an object offers for what it is: a bath's screen and its foot recess, a furniture piece's
// front material, another product of the same kind in its place, and the middle of its wall.

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "desktop/interact/selection.h"
#include "desktop/session/session.h"
#include "estimate/material_library.h"
#include "model/project.h"
#include "room/furniture.h"
#include "room/object_geometry.h"
#include "surface/bath_screen.h"
#include "ui/tr_qt.h"
#include "ui/workspace/context_actions.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

using nlohmann::json;

// Upper bound on the products listed in the replacement menu; the rest are reached through its
// last entry, which opens the catalogue.
constexpr int kReplacementEntries = 24;

// Two cases: with a screen in place the bath offers to toggle the foot recess and to select the
// screen; without one it offers to build it, provided the room allows that. The callbacks hold ids
// and arguments, not the room or object, which may have changed by the time they run.
void bathActions(Workspace* ws, const model::Room& room, const model::Object& object, const model::Asset& asset,
                 std::vector<ContextAction>& actions)
{
    const json base = {{"room", room.id}, {"object", object.id}};
    if (const model::Solid* screen = model::bathScreenOf(room, object)) {
        const bool recess = model::nicheOfSolidFace(room, *screen) != nullptr;
        // The argument is the state wanted, not a toggle: it is fixed when the list is built, so a
        // screen with a recess sends recess = false.
        json args = base;
        args["recess"] = !recess;
        actions.push_back({recess ? trq("Без выреза") : trq("Вырез для ног"), QStringLiteral("bulb"),
                           recess ? trq("Убрать вырез для ног из экрана") : trq("Вырез для ног внизу экрана, с LED-подсветкой"),
                           false, [ws, args] { ws->run({"bath.screen", args}, {}, true); }});
        // Kind 7 selects a solid by its id, so the screen then gets the same fields as a block.
        const desktop::Selection pick{7, room.id, {}, screen->id, -1};
        actions.push_back({trq("Экран"), QStringLiteral("bath"), trq("Свойства экрана ванны"), false, [ws, pick] { ws->select(pick); }});
        return;
    }
    if (!model::canHaveBathScreen(room, object, asset, model::BathScreenOptions{})) return;
    actions.push_back({trq("Экран"), QStringLiteral("bath"), trq("Экран под ванну: облицовывается плиткой, как стена"), false, [ws, base] {
                           const cmd::api::ScriptResult result = ws->run({"bath.screen", base}, {}, true);
                           // The new screen's id is known only from the tool's answer, so the
                           // selection has to follow the run. A failed run, an empty call list or
                           // an answer without a string solidId leaves the selection as it was.
                           if (!result.ok || result.calls.empty()) return;
                           const json& answer = result.calls.front().result;
                           if (answer.is_object() && answer.contains("solidId") && answer["solidId"].is_string())
                               ws->select({7, base["room"].get<std::string>(), {}, answer["solidId"].get<std::string>(), -1});
                       }});
}

// Products of the asset's kind (and category, when it has one), the asset itself among them, by name.
std::vector<const model::Asset*> replacementCandidates(const model::Catalog& catalog, const model::Asset& asset)
{
    // These pointers lead into the catalogue's own entries, so they hold only as long as those
    // entries stay in place.
    std::vector<const model::Asset*> found;
    for (const auto& [id, candidate] : catalog.assets)
        if (candidate.kind == asset.kind && (asset.category.empty() || candidate.category == asset.category))
            found.push_back(&candidate);
    // Products with equal names keep the catalogue's order, so the menu does not shuffle between
    // openings.
    std::stable_sort(found.begin(), found.end(), [](const model::Asset* a, const model::Asset* b) { return a->name < b->name; });
    return found;
}

// The action keeps ids and looks the asset up again when clicked, so it does nothing if the
// catalogue no longer has it.
ContextAction replaceAction(ContextHost& host, const desktop::Selection& pick, const std::string& assetId)
{
    ContextHost* h = &host;
    return {trq("Заменить"), QStringLiteral("refresh"), trq("Другое изделие того же вида на это место"), false,
            [h, assetId, roomId = pick.roomId, objectId = pick.itemId] {
                const model::Catalog& catalog = h->workspace().session.catalog;
                const model::Asset* asset = catalog.findAsset(assetId);
                if (!asset) return;
                std::vector<const model::Asset*> candidates = replacementCandidates(catalog, *asset);
                // The cut comes after the sort, so it keeps the first names in order. If the
                // current product falls beyond it, checked stays -1 and no entry is ticked.
                if (candidates.size() > kReplacementEntries) candidates.resize(kReplacementEntries);
                QStringList entries;
                int checked = -1;
                for (const model::Asset* c : candidates) {
                    if (c->id == assetId) checked = static_cast<int>(entries.size());
                    entries << QString::fromStdString(c->manufacturer.empty() ? c->name : c->name + " · " + c->manufacturer);
                }
                const int chosen = h->chooseFromMenu(menuEntries(entries, checked), trq("Другое в каталоге…"));
                // The catalogue entry follows the products, so its index equals their count: with
                // 24 listed, 0 to 23 are products and 24 opens the catalogue. It has to be tested
                // first, since that index lies past the end of candidates. Choosing the product
                // already in place runs nothing.
                if (chosen == static_cast<int>(entries.size())) {
                    h->openCatalogue();
                } else if (chosen >= 0 && candidates[static_cast<std::size_t>(chosen)]->id != assetId) {
                    h->workspace().run({"object.replace", {{"room", roomId}, {"object", objectId},
                                                           {"asset", candidates[static_cast<std::size_t>(chosen)]->id}}},
                                       {}, true);
                }
            }};
}

// The label is worked out now, and a front material the catalogue doesn't know reads like none at
// all. The callback passes on the stored id itself, not the label.
ContextAction facadeAction(ContextHost& host, const desktop::Selection& pick, const model::Furniture& options)
{
    const model::LibraryMaterial* material = model::findMaterial(host.workspace().session.catalog, options.frontMaterial);
    const QString label = material ? QString::fromStdString(material->name) : trq("как корпус");
    ContextHost* h = &host;
    return {trq1("Фасад: %1", label), QStringLiteral("palette"), trq("Материал фасадов мебели"), false,
            [h, front = QString::fromStdString(options.frontMaterial), roomId = pick.roomId, objectId = pick.itemId] {
                h->pickFrontMaterial(front, [h, roomId, objectId](const QString& id) {
                    // An empty id from the picker stands for no material of its own and is sent as
                    // the word none.
                    h->workspace().run({"object.setMaterial", {{"room", roomId}, {"object", objectId}, {"part", "front"},
                                                               {"material", id.isEmpty() ? std::string("none") : id.toStdString()}}},
                                       {}, true);
                });
            }};
}

double tenth(double v) { return std::round(v * 10) / 10; }

}  // namespace

// Appends to the caller's list and leaves it untouched when the room, the object or its asset
// can't be found.
void objectExtraActions(ContextHost& host, const desktop::Selection& pick, std::vector<ContextAction>& actions)
{
    const desktop::Session& session = host.workspace().session;
    const model::Room* room = session.project.findRoom(pick.roomId);
    const model::Object* object = nullptr;
    if (room)
        for (const model::Object& o : room->objects)
            if (o.id == pick.itemId) object = &o;
    const model::Asset* asset = object ? session.catalog.findAsset(object->asset) : nullptr;
    if (!asset) return;
    Workspace* ws = &host.workspace();
    if (model::isBathAsset(*asset)) bathActions(ws, *room, *object, *asset, actions);
    // Furniture gets the front material instead of a replacement. The others get the replacement
    // from two candidates up, because the asset counts itself and a single one would leave nothing
    // to change to.
    if (asset->kind == "furniture")
        actions.push_back(facadeAction(host, pick, model::effectiveFurniture(*object, *asset)));
    else if (replacementCandidates(session.catalog, *asset).size() >= 2)
        actions.push_back(replaceAction(host, pick, asset->id));

    // The middle of the object's wall, when it stands 0.5 mm or more off it.
    const int w = object->wall;
    const int n = static_cast<int>(room->contour.size());
    // An object without a wall, or with an index past the contour, ends here; this has to precede
    // the two contour reads below.
    if (w < 0 || w >= n) return;
    const geom::Vec2 a = room->contour[static_cast<std::size_t>(w)];
    const geom::Vec2 b = room->contour[static_cast<std::size_t>((w + 1) % n)];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    // Written this way round, the test also turns away a NaN length, and it guards the division
    // that follows.
    if (!(length > 0)) return;
    const geom::Vec2 u{(b.x - a.x) / length, (b.y - a.y) / length};
    // The signed distance along the wall from the object to the middle. On a wall from (0, 0) to
    // (3000, 0) an object at (1200, 300) gives 1500 − 1200 = 300 and moves to (1500, 300): the
    // shift runs along u alone, so the distance from the wall stays.
    const double d = length / 2 - ((object->pos[0] - a.x) * u.x + (object->pos[1] - a.y) * u.y);
    if (std::abs(d) < 0.5) return;
    const cmd::api::Call call{"object.transform", {{"room", room->id}, {"object", object->id}, {"x", tenth(object->pos[0] + d * u.x)},
                                                   {"y", tenth(object->pos[1] + d * u.y)}, {"wall", w}}};
    actions.push_back({trq("По центру стены"), QStringLiteral("wall-center"), trq("Поставить изделие посередине его стены"), false,
                       [ws, call] { ws->run(call, trq("По центру стены"), true); }});
}

}  // namespace qor::ui
