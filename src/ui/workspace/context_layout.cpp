// A tiled face's layout commands: the scheme menu, the start menu, and the seam shift that waits
// for a click on the same face and lays a joint through the clicked point.

#include <cmath>

#include <nlohmann/json.hpp>

#include "desktop/interact/selection.h"
#include "layout/pattern_library.h"
#include "model/surface_finish.h"
#include "ui/thumbs/pattern_icon.h"
#include "ui/tr_qt.h"
#include "ui/workspace/context_actions.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

// One row of the start menu: its label and the tool call it makes, given as a tool name and a
// single argument. A null label marks the row whose wording depends on the face and is picked when
// the menu opens.
struct StartEntry {
    const char* text;
    const char* tool;
    const char* key;
    const char* value;
};

// The order here is the menu order: the chosen index reads straight back into this array, so
// choosing the fourth row gives index 3 and runs layout.startFrom with from = center. The
// automatic start has to stay first, because the tick goes to the first entry.
constexpr StartEntry kStarts[] = {
    {"Авто — без узких подрезок", "layout.setStart", "mode", "auto"},
    {"Симметрично", "layout.startFrom", "from", "symmetric"},
    {nullptr, "layout.startFrom", "from", "opening"},  // the opening's axis on a wall, the door elsewhere
    {"От центра", "layout.startFrom", "from", "center"},
    {"Целая от левого угла", "layout.startFrom", "from", "leftCorner"},
    {"Целая от правого угла", "layout.startFrom", "from", "rightCorner"},
};

void runOnFace(ContextHost* host, const desktop::Selection& pick, const std::string& tool, nlohmann::json args)
{
    host->workspace().run(desktop::surfaceCall(pick, tool, std::move(args)), {}, true);
}

}  // namespace

// Both actions hold the host as a pointer and the rest as copies, so the host must outlive them,
// while pick and finish may go once the list is returned. Labels and ticks show the finish as it
// was when the list was built.
std::vector<ContextAction> surfaceLayoutActions(ContextHost& host, const desktop::Selection& pick,
                                                const model::SurfaceFinish& finish)
{
    ContextHost* h = &host;
    const std::string current = finish.params.patternId;
    const layout::Pattern* pattern = layout::findPattern(current);
    const bool wall = pick.surface.size() > 4 && pick.surface.starts_with("wall:");
    const bool automatic = finish.autoStart;
    std::vector<ContextAction> actions;
    actions.push_back({trq1("Схема: %1", pattern ? QString::fromStdString(pattern->name) : QStringLiteral("—")),
                       QStringLiteral("grid-pattern"), trq("Схема укладки: прямая, разбежка, ёлочка…"), false, [h, pick, current] {
                           const std::vector<const layout::Pattern*> patterns = layout::allPatterns();
                           std::vector<MenuEntry> entries;
                           for (const layout::Pattern* p : patterns)
                               entries.push_back({QString::fromStdString(p->name), patternIcon(p->id), p->id == current});
                           const int chosen = h->chooseFromMenu(entries, {});
                           // Entries and patterns are filled in the same order, so one index
                           // serves both; a result outside the list ends without a call.
                           if (chosen < 0 || chosen >= static_cast<int>(patterns.size())) return;
                           runOnFace(h, pick, "layout.setPattern", {{"pattern", patterns[static_cast<std::size_t>(chosen)]->id}});
                       }});
    actions.push_back({automatic ? trq("Старт: авто") : trq("Старт: свой"), QStringLiteral("focus-2"),
                       trq("Откуда начать раскладку; маркер на чертеже тянется мышью"), false, [h, pick, wall, automatic] {
                           std::vector<MenuEntry> entries;
                           // The list is still empty just while the first entry is being built,
                           // which is how the automatic row alone gets the tick; with a start of
                           // one's own no row has it.
                           for (const StartEntry& e : kStarts)
                               entries.push_back({e.text ? trq(e.text) : wall ? trq("От оси проёма") : trq("От двери"), {},
                                                  automatic && entries.empty()});
                           const int chosen = h->chooseFromMenu(entries, {});
                           if (chosen < 0 || chosen >= static_cast<int>(std::size(kStarts))) return;
                           const StartEntry& e = kStarts[chosen];
                           runOnFace(h, pick, e.tool, {{e.key, e.value}});
                       }});
    return actions;
}

void armSeamShift(ContextHost& host, const desktop::Selection& pick)
{
    ContextHost* h = &host;
    Workspace& ws = host.workspace();
    const QString prompt = trq("Щёлкните туда, где должен пройти шов. Esc — отмена");
    ws.toolSettings.pickPrompt = prompt;
    // The handler outlives this function, so it takes the pick by copy and goes through the host
    // pointer, not the local reference.
    ws.toolSettings.pickHandler = [h, pick](const std::string& roomId, const std::string& surfaceKey, geom::Vec2 point) {
        std::string room;
        std::string key;
        if (pick.surfaceKey(room, key) && room == roomId && key == surfaceKey) {
            // The point goes to the tool in tenths: 1234.56 is sent as 1234.6.
            const double x = std::round(point.x * 10) / 10;
            const double y = std::round(point.y * 10) / 10;
            runOnFace(h, pick, "layout.setStartPoint", {{"x", x}, {"y", y}, {"alignX", "joint"}, {"alignY", "joint"}});
            return false;
        }
        // A miss runs no tool and returns true, where a hit returns false.
        Q_EMIT h->workspace().message(trq("Щёлкните по той же грани — пол на плане, стена на развёртке"), 1);
        return true;
    };
    host.hideContextBar();
    Q_EMIT ws.message(prompt, 0);
}

}  // namespace qor::ui
