// The ordered commands of each kind of selection: rooms, faces and their zones, room walls,
// openings, objects, shower zones, plan walls and niches; each a tool call or a host command.

#include <nlohmann/json.hpp>

#include "desktop/interact/selection.h"
#include "desktop/interact/selection_helpers.h"
#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "model/project.h"
#include "room/plan_walls.h"
#include "room/surface_kinds.h"
#include "surface/niche_faces.h"
#include "surface/slope_schemes.h"
#include "ui/tr_qt.h"
#include "ui/workspace/context_actions.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

using nlohmann::json;

// Appends to the caller's list, so the order of the calls is the order of the commands. It lives
// only while the list is built; the closures run later and therefore hold the workspace or host
// pointer, never the Maker itself.
struct Maker {
    ContextHost& host;
    std::vector<ContextAction>& list;

    void add(const char* text, const char* icon, const char* tooltip, std::function<void()> run, bool danger = false)
    {
        list.push_back({trq(text), QLatin1String(icon), trq(tooltip), danger, std::move(run)});
    }
    void call(const char* text, const char* icon, const char* tooltip, cmd::api::Call c)
    {
        Workspace* ws = &host.workspace();
        // The call moves into the closure complete, so a click sends the arguments as they were
        // when the command was built.
        add(text, icon, tooltip, [ws, c = std::move(c)] { ws->run(c, {}, true); });
    }
    void remove(const char* tooltip)
    {
        ContextHost* h = &host;
        // Deletes what is selected at the time of the click; the pick that the list was built from
        // is not passed on.
        add("Удалить", "trash", tooltip, [h] { h->deleteSelection(); }, true);
    }
    void catalogue(const char* tooltip)
    {
        ContextHost* h = &host;
        add("Плитка…", "layout-grid", tooltip, [h] { h->openCatalogue(); });
    }
    void elevation(const char* tooltip, int wall)
    {
        ContextHost* h = &host;
        add("Развёртка", "wall", tooltip, [h, wall] {
            // A negative index still leaves the command in the list, but clicking it does nothing.
            // Kind 3 passes its index here unchecked.
            if (wall >= 0) h->selectWall(wall);
        });
    }
};

// The wall index written after "wall:", -1 for another key.
int wallOfKey(const std::string& key)
{
    // "wall:12" gives 12 and "wall:3/a" gives 3, since reading stops at the first character that
    // is not a digit. A bare "wall:" gives 0, not -1.
    if (!key.starts_with("wall:")) return -1;
    int index = 0;
    for (std::size_t i = 5; i < key.size() && std::isdigit(static_cast<unsigned char>(key[i])); ++i)
        index = index * 10 + (key[i] - '0');
    return index;
}

// A selected zone takes over: its commands replace those of the face, and the function returns
// before the face key is read.
void surfaceActions(Maker& m, const model::Room* room, const desktop::Selection& pick)
{
    if (room) {
        if (const model::Region* region = desktop::selectedRegion(*room, pick)) {
            m.catalogue("Плитка зоны из каталога");
            // The new angle is worked out here from the present one, 30 giving 120, with no wrap
            // at 360 on this side.
            if (desktop::regionHasTile(*region))
                m.call("Повернуть", "rotate", "Повернуть плитку зоны на 90° (R)",
                       desktop::regionAngleCall(pick, region->params.angle + 90));
            m.add("Удалить зону", "trash", "Удалить зону (Delete)", [h = &m.host] { h->deleteSelection(); }, true);
            return;
        }
    }
    std::string roomId;
    std::string key;
    if (!pick.surfaceKey(roomId, key) || key.empty()) return;
    const int wall = wallOfKey(key);
    // False without a room, so the uses of room->finishes.at(key) below need no null check and
    // find their key.
    const bool tiled = room && room->finishes.contains(key);
    // An untiled wall offers its elevation on every tab, a tiled one only on the plan tab, 0.
    if (wall >= 0 && (!tiled || m.host.currentTab() == 0)) m.elevation("Развёртка этой стены", wall);
    m.catalogue(tiled ? "Заменить плитку грани из каталога" : "Выбрать плитку в каталоге");
    if (tiled)
        for (ContextAction& action : surfaceLayoutActions(m.host, pick, room->finishes.at(key))) m.list.push_back(std::move(action));
    if (tiled)
        m.call("Выровнять подрезки", "arrow-autofit-content", "Подобрать сдвиг без узких подрезок",
               desktop::surfaceCall(pick, "layout.optimize", {{"keepY", false}}));
    // Keys that are not walls gave -1 above and get no material menu.
    if (wall >= 0) m.list.push_back(wallMaterialAction(m.host, pick));
}

// Needs no room: the calls built here name the object by its ids alone.
void objectActions(Maker& m, const desktop::Selection& pick)
{
    const json base = {{"room", pick.roomId}, {"object", pick.itemId}};
    // A copy, because rotateBy belongs to object.transform only, while the mirror and wall calls
    // below take the plain base.
    json turn = base;
    turn["rotateBy"] = -90;
    // Pushed directly, since add() would pass the "90°" text through trq.
    m.list.push_back({QStringLiteral("90°"), QStringLiteral("rotate-clockwise"), trq("Повернуть на 90° по часовой (R)"),
                      false, [ws = &m.host.workspace(), turn] { ws->run({"object.transform", turn}, {}, true); }});
    m.call("Отразить", "flip-horizontal", "Отразить слева направо (Ctrl+R)", {"object.mirror", base});
    m.call("Прижать к стене", "arrow-bar-to-up", "Спиной к ближайшей стене, с отступом под плитку", {"object.toWall", base});
    objectExtraActions(m.host, pick, m.list);
    m.remove("Удалить изделие (Delete)");
}

// Moves the drain to the middle of the zone's bounding box, which for an L-shaped zone is not its
// centre of area. A box from 0 to 900 by 0 to 1200 gives the point 450, 600.
json drainArguments(const desktop::Selection& pick, const model::ShowerZone& zone)
{
    const geom::Box box = geom::bounds(zone.polygon);
    const geom::Vec2 c{(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2};
    json args = {{"room", pick.roomId}, {"zone", zone.id}};
    if (zone.drain.kind == model::DrainKind::Linear) {
        // Both ends shift by the same vector, so a linear drain keeps its length and direction.
        // With the centre at 450, 600, ends 100, 50 and 800, 50 have their middle at 450, 50; they
        // move by 0, 550 to 100, 600 and 800, 600.
        const geom::Vec2 d{c.x - (zone.drain.a.x + zone.drain.b.x) / 2, c.y - (zone.drain.a.y + zone.drain.b.y) / 2};
        args["drainA"] = {zone.drain.a.x + d.x, zone.drain.a.y + d.y};
        args["drainB"] = {zone.drain.b.x + d.x, zone.drain.b.y + d.y};
    } else {
        args["drainAt"] = {c.x, c.y};
    }
    return args;
}

// With no room or no zone of that id only the removal is offered.
void showerActions(Maker& m, const model::Room* room, const desktop::Selection& pick)
{
    if (room)
        for (const model::ShowerZone& zone : room->showerZones) {
            if (zone.id != pick.itemId) continue;
            // Passes the effective scheme, so the title and the checked menu entry show the one in
            // force.
            m.list.push_back(showerSchemeAction(m.host, pick, static_cast<int>(model::effectiveSlopeScheme(zone))));
            m.call("Трап по центру", "focus-2", "Поставить трап в центр зоны", {"shower.setZone", drainArguments(pick, zone)});
        }
    m.remove("Удалить душевую зону (Delete)");
}

void planWallActions(Maker& m, const desktop::Selection& pick)
{
    if (pick.index >= 0) m.elevation("Развёртка этой стороны стены", pick.index);
    if (const model::Wall* wall = m.host.workspace().session.project.floorPlan.findWall(pick.itemId)) {
        // The longest segment, the first of equal lengths, split at half its length.
        int best = 0;
        double longest = -1;
        for (int i = 0; i < model::segmentCount(*wall); ++i)
            if (const double length = model::wallSegment(*wall, i).length(); length > longest) {
                longest = length;
                best = i;
            }
        const model::WallSegment segment = model::wallSegment(*wall, best);
        // For segments of 1200, 3000 and 3000 the second is chosen and split at 1500. The index
        // and the point are fixed now, not at the click.
        const geom::Vec2 at = segment.pointAt(segment.length() / 2);
        m.call("Разделить", "unlink", "Разделить длинный участок пополам",
               {"wall.split", {{"wall", wall->id}, {"segment", best}, {"at", {at.x, at.y}}}});
    }
    m.list.push_back(wallMaterialAction(m.host, pick));
    m.remove("Удалить стену (Delete)");
}

void nicheActions(Maker& m, const model::Room* room, const desktop::Selection& pick)
{
    if (room)
        for (const model::Niche& niche : room->niches) {
            if (niche.id != pick.itemId) continue;
            int wall = niche.wall;
            // A niche in a solid is matched against each side of the room's contour. The loop does
            // not stop at a match, so the last matching side wins; with none, the niche's own wall
            // index stays.
            if (!niche.solid.empty())
                for (int i = 0; i < static_cast<int>(room->contour.size()); ++i)
                    if (model::nicheOffsetOnWall(*room, niche, i)) wall = i;
            if (wall >= 0) m.elevation("Открыть стену с нишей", wall);
            if (const model::Solid* box = model::nicheCoveringSolid(*room, niche)) {
                Workspace* ws = &m.host.workspace();
                const cmd::api::Call call{"niche.edit", {{"room", pick.roomId}, {"niche", niche.id}, {"solid", box->id}}};
                // Uses add() instead of call() because the run gets a label of its own, where
                // call() passes an empty one.
                m.add("В короб", "box", "Ниша закрыта коробом — перенести её в его фронт",
                      [ws, call] { ws->run(call, trq("Ниша в короб"), true); });
            }
        }
    m.remove("Удалить нишу (Delete)");
}

}  // namespace

// Without an open project the list is empty. The room may be null from here on: a plan wall does
// not need one, and the other builders check for it where they read it.
std::vector<ContextAction> contextActions(ContextHost& host, const desktop::Selection& pick)
{
    std::vector<ContextAction> list;
    const desktop::Session& session = host.workspace().session;
    if (!session.projectOpen) return list;
    const model::Room* room = session.project.findRoom(pick.roomId);
    Maker m{host, list};
    switch (pick.kind) {
    case 1: m.remove("Удалить помещение вместе с его стенами (Delete)"); break;
    case 2: surfaceActions(m, room, pick); break;
    case 3:
        m.elevation("Развёртка стены", pick.index);
        m.catalogue("Выбрать плитку в каталоге");
        list.push_back(wallMaterialAction(host, pick));
        break;
    case 4:
        // The removal below stays available even when the opening is not found.
        if (const model::Opening* opening = room ? room->findOpening(pick.itemId) : nullptr) {
            doorActions(host, pick, *opening, list);
            m.elevation("Открыть стену с этим проёмом", opening->wall);
        }
        m.remove("Удалить проём (Delete)");
        break;
    case 5: objectActions(m, pick); break;
    case 6: showerActions(m, room, pick); break;
    case 8: planWallActions(m, pick); break;
    case 9: nicheActions(m, room, pick); break;
    // Kinds without a case, such as 7, get an empty list.
    default: break;
    }
    return list;
}

}  // namespace qor::ui
