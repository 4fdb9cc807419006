// The context commands that need more than a fixed call: the door's mirror and flip, which report
// the door's new description, and the slope scheme and wall substrate menus.

#include <utility>

#include <nlohmann/json.hpp>

#include "desktop/interact/selection.h"
#include "desktop/session/session.h"
#include "model/catalog.h"
#include "model/project.h"
#include "room/door_swing.h"
#include "surface/slope_schemes.h"
#include "ui/tr_qt.h"
#include "ui/workspace/context_actions.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

// The menu offers the values 0 to 5 cast to SlopeScheme, so the count must match an enum numbered
// from 0 without gaps. A scheme added there stays out of the menu until this grows.
constexpr int kSchemeCount = 6;
// Bound in the same way to BaseMaterial, whose values 0 to 7 are the menu positions.
constexpr int kSubstrateCount = 8;

// A call whose success is reported with the door's description in the changed project.
std::function<void()> doorRun(Workspace* ws, const desktop::Selection& pick, const char* key, const char* label)
{
    // `key` is used up here, while `label` is kept as a bare pointer until the click, so callers
    // must pass a string literal.
    const cmd::api::Call call{"door.set", {{"room", pick.roomId}, {"opening", pick.itemId}, {key, true}}};
    // Holds ids rather than the opening, because the project can change between building the
    // command and clicking it, and the run itself changes it.
    return [ws, call, label, roomId = pick.roomId, openingId = pick.itemId] {
        // After a failed run there is no door description to report, so nothing is emitted here.
        if (!ws->run(call, trq(label), true).ok) return;
        // Looked up after the run, so that the label describes the door as changed; as_const picks
        // the read-only findRoom.
        const model::Room* room = std::as_const(ws->session.project).findRoom(roomId);
        const model::Opening* opening = room ? room->findOpening(openingId) : nullptr;
        if (opening) Q_EMIT ws->message(trq1("Дверь: %1", QString::fromStdString(model::doorLabel(*opening))), 0);
    };
}

}  // namespace

// An entry's position is also the index the menu returns, so the texts must be in the order of the
// enum they stand for. A `checked` outside the list marks no entry.
std::vector<MenuEntry> menuEntries(const QStringList& texts, int checked)
{
    std::vector<MenuEntry> entries;
    for (int i = 0; i < texts.size(); ++i) entries.push_back({texts[i], {}, i == checked});
    return entries;
}

// Reads the opening only while building; the closures keep ids, so the reference need not outlive
// the call.
void doorActions(ContextHost& host, const desktop::Selection& pick, const model::Opening& opening,
                 std::vector<ContextAction>& actions)
{
    if (opening.kind != model::OpeningKind::Door || opening.doorType == model::DoorType::Arch) return;
    Workspace* ws = &host.workspace();
    actions.push_back({trq("Отразить"), QStringLiteral("flip-horizontal"),
                       trq("Петли к другому косяку, сторона открывания та же — клавиша M на плане"), false,
                       doorRun(ws, pick, "mirror", "Отразить дверь")});
    actions.push_back({trq("Развернуть"), QStringLiteral("flip-vertical"),
                       trq("Открывание в другую сторону, петли на месте — клавиша X на плане"), false,
                       doorRun(ws, pick, "flip", "Развернуть дверь")});
}

// The title and the checked entry both come from `scheme` as passed in; the closure does not read
// the zone again when the menu opens.
ContextAction showerSchemeAction(ContextHost& host, const desktop::Selection& pick, int scheme)
{
    const auto title = [](int s) { return QString::fromStdString(model::slopeSchemeTitle(static_cast<model::SlopeScheme>(s))); };
    ContextHost* h = &host;
    return {trq1("Уклон: %1", title(scheme)), QStringLiteral("droplet"), trq("Схема уклона к трапу"), false,
            [h, title, scheme, roomId = pick.roomId, zone = pick.itemId] {
                QStringList texts;
                for (int s = 0; s < kSchemeCount; ++s) texts << title(s);
                const int chosen = h->chooseFromMenu(menuEntries(texts, scheme), {});
                // Closing the menu without a choice changes nothing. The extra entry is empty, so
                // any other result is one of the schemes.
                if (chosen < 0) return;
                // The tool takes the scheme's name, while the menu shows its title.
                const char* name = model::slopeSchemeName(static_cast<model::SlopeScheme>(chosen));
                h->workspace().run({"shower.setZone", {{"room", roomId}, {"zone", zone}, {"scheme", name}}}, {}, true);
            }};
}

// A plan wall, kind 8, is edited by its id through wall.edit; other selections address a wall of
// the room by index through room.setWall.
ContextAction wallMaterialAction(ContextHost& host, const desktop::Selection& pick)
{
    const desktop::Session& session = host.workspace().session;
    std::string tool = "room.setWall";
    nlohmann::json base = nlohmann::json::object();
    // Stays 0 when no wall or material is found, so the title then shows the first substrate.
    int current = 0;
    const model::Room* room = session.projectOpen ? session.project.findRoom(pick.roomId) : nullptr;
    if (pick.kind == 8) {
        tool = "wall.edit";
        base = {{"wall", pick.itemId}};
        if (const model::Wall* wall = session.project.floorPlan.findWall(pick.itemId)) current = static_cast<int>(wall->material);
    } else if (room) {
        // Kind 3 carries the wall index itself; for other kinds it is read from the surface key.
        int index = pick.index;
        if (pick.kind != 3) {
            // The digits right after "wall:"; 0 when none follow.
            index = 0;
            // Starts at 5, just past "wall:", so "wall:12" gives 1 and then 12.
            for (std::size_t i = 5; i < pick.surface.size() && std::isdigit(static_cast<unsigned char>(pick.surface[i])); ++i)
                index = index * 10 + (pick.surface[i] - '0');
        }
        base = {{"room", pick.roomId}, {"wall", index}};
        // The material list may be shorter than the index asks for; the title then falls back to
        // substrate 0, but the call still names the wall.
        if (index >= 0 && index < static_cast<int>(room->wallMaterial.size()))
            current = static_cast<int>(room->wallMaterial[static_cast<std::size_t>(index)]);
    }
    const auto label = [](int m) { return QString::fromStdString(model::substrateLabel(static_cast<model::BaseMaterial>(m))); };
    ContextHost* h = &host;
    return {trq1("Материал: %1", label(current)), QStringLiteral("stack-2"),
            trq("Материал стены: штриховка на плане и листах, клей и грунтовка в смете"), false,
            [h, label, tool, base, current] {
                QStringList texts;
                for (int m = 0; m < kSubstrateCount; ++m) texts << label(m);
                const int chosen = h->chooseFromMenu(menuEntries(texts, current), {});
                if (chosen < 0) return;
                // The captured base is const inside the closure and must stay unchanged for
                // another click, so the material goes into a copy.
                nlohmann::json args = base;
                args["material"] = model::substrateName(static_cast<model::BaseMaterial>(chosen));
                h->workspace().run({tool, args}, {}, true);
            }};
}

}  // namespace qor::ui
