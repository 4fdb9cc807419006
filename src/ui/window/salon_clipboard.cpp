// The showroom clipboard: Copy takes the selected product with its group, box, light, wall item or
// the regions of a face into one record of the process; Paste and Duplicate put copies of the
// records into the project by one undoable call, shifted clear of the originals where they land
// beside them. Also the window's five showroom actions.

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QAction>
#include <QKeySequence>

#include "desktop/interact/selection.h"
#include "desktop/interact/selection_helpers.h"
#include "desktop/session/session.h"
#include "model/project.h"
#include "ui/tr_qt.h"
#include "ui/window/main_window.h"
#include "ui/window/salon_clip.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

using nlohmann::json;

// The record of the list whose id is `id`, as JSON; false when the list has none.
template <typename T>
bool appendById(const std::vector<T>& list, const std::string& id, json& items)
{
    const auto found = std::find_if(list.begin(), list.end(), [&id](const T& item) { return item.id == id; });
    if (found == list.end()) return false;
    items.push_back(*found);
    return true;
}

// The selected object alone, or every object of its group in the room's order.
void appendObjectGroup(const model::Room& room, const std::string& id, json& items)
{
    const auto found =
        std::find_if(room.objects.begin(), room.objects.end(), [&id](const model::Object& o) { return o.id == id; });
    if (found == room.objects.end()) return;
    if (found->group.empty()) {
        items.push_back(*found);
        return;
    }
    for (const model::Object& object : room.objects)
        if (object.group == found->group) items.push_back(object);
}

// The shift of pasted products: their span across the direction of the last one found in the
// catalogue, plus a 50 mm gap; 600 mm when none spans anything.
geom::Vec2 objectShift(const model::Catalog& catalog, const json& items)
{
    double upper = -1e300;
    double lower = 1e300;
    double angle = 0.0;
    for (const json& record : items) {
        const auto object = record.get<model::Object>();
        const model::Asset* asset = catalog.findAsset(object.asset);
        if (!asset) continue;
        angle = object.rot * std::numbers::pi / 180.0;
        const double along = object.pos[0] * std::cos(angle) + object.pos[1] * std::sin(angle);
        upper = std::max(upper, along + asset->size[0] / 2);
        lower = std::min(lower, along - asset->size[0] / 2);
    }
    const double span = upper > lower ? upper - lower + 50.0 : 600.0;
    return {span * std::cos(angle), span * std::sin(angle)};
}

// The box over every point of the records' outlines read by `points`.
template <typename T, typename Points>
geom::Box pointsBox(const json& items, Points points)
{
    geom::Box box;
    for (const json& record : items)
        for (const geom::Vec2& p : points(record.get<T>())) box.expand(p);
    return box;
}

// What the new item is selected as: its kind, and whether the face rather than an item is meant.
std::uint32_t pastedKind(const std::string& kind)
{
    if (kind == "object") return 5;
    if (kind == "solid") return 7;
    if (kind == "light") return 11;
    if (kind == "wallItem") return 12;
    if (kind == "region") return 2;
    return 0;
}

}  // namespace

SalonClip MainWindow::copySelection(const Workspace& workspace)
{
    SalonClip clip;
    const desktop::Session& session = workspace.session;
    if (!session.projectOpen) return clip;
    const desktop::Selection& pick = workspace.selection;
    const model::Room* room = session.project.findRoom(pick.roomId.empty() ? workspace.roomId : pick.roomId);
    if (!room) return clip;
    clip.room = room->id;
    switch (pick.kind) {
    case 2: {
        const auto finish = room->finishes.find(pick.surface);
        if (finish == room->finishes.end()) return clip;
        for (const model::Region& region : finish->second.regions) clip.items.push_back(region);
        clip.kind = "region";
        clip.surface = pick.surface;
        break;
    }
    case 5:
        appendObjectGroup(*room, pick.itemId, clip.items);
        clip.kind = "object";
        break;
    case 7:
        appendById(room->solids, pick.itemId, clip.items);
        clip.kind = "solid";
        break;
    case 11:
        appendById(room->lights, pick.itemId, clip.items);
        clip.kind = "light";
        break;
    case 12:
        if (appendById(room->wallItems, pick.itemId, clip.items))
            clip.wall = clip.items.back().get<model::WallItem>().wall;
        clip.kind = "wallItem";
        break;
    default: break;
    }
    return clip;
}

geom::Vec2 MainWindow::pasteOffset(const Workspace& workspace, const SalonClip& clip)
{
    if (clip.kind == "object") return objectShift(workspace.session.catalog, clip.items);
    if (clip.kind == "solid") {
        const geom::Box box = pointsBox<model::Solid>(clip.items, [](const model::Solid& s) { return s.footprint; });
        return {box.maxX >= box.minX ? box.maxX - box.minX : 300.0, 0.0};
    }
    if (clip.kind == "wallItem") {
        double widest = 0.0;
        for (const json& record : clip.items) widest = std::max(widest, record.get<model::WallItem>().rect[2]);
        return {widest, 0.0};
    }
    if (clip.kind == "region") {
        const geom::Box box = pointsBox<model::Region>(clip.items, [](const model::Region& r) { return r.polygon; });
        return {0.0, box.maxY >= box.minY ? box.maxY - box.minY : 100.0};
    }
    return {300.0, 0.0};
}

bool MainWindow::pasteClipboard(Workspace& workspace, const SalonClip& clip, bool duplicate)
{
    if (clip.empty() || !workspace.session.projectOpen) {
        Q_EMIT workspace.message(
            trq("Буфер пуст — выберите изделие, короб, светильник, шкаф или грань с областями и нажмите Ctrl+C"), 1);
        return false;
    }
    const desktop::Selection& pick = workspace.selection;
    json args{{"kind", clip.kind}, {"data", {{"items", clip.items}}}};
    std::string room = clip.room;
    geom::Vec2 shift = duplicate ? pasteOffset(workspace, clip) : geom::Vec2{200.0, -200.0};
    std::string face = clip.surface;
    if (clip.kind == "region") {
        if (!duplicate && pick.kind == 2 && !pick.roomId.empty()) {
            face = pick.surface;
            room = pick.roomId;
        }
        shift = face == clip.surface ? pasteOffset(workspace, clip) : geom::Vec2{};
        args["surface"] = face;
    } else if (clip.kind == "wallItem") {
        int wall = clip.wall;
        // A face key without a wall number after "wall:" keeps the copied wall.
        const int picked = pick.kind == 2 ? desktop::wallIndexOfKey(pick.surface) : -1;
        if (!duplicate) {
            if (picked >= 0) {
                wall = picked;
                room = pick.roomId;
            }
            shift = picked < 0 || wall == clip.wall ? pasteOffset(workspace, clip) : geom::Vec2{};
        }
        args["wall"] = wall;
    } else if (!duplicate && !workspace.roomId.empty() && workspace.roomId != clip.room) {
        room = workspace.roomId;
        shift = {};
    }
    args["room"] = room;
    args["dx"] = shift.x;
    args["dy"] = shift.y;
    const cmd::api::ScriptResult result = workspace.run(
        cmd::api::Call{"clipboard.paste", std::move(args)}, duplicate ? trq("Дублировать") : trq("Вставить"), true);
    if (!result.ok || result.calls.empty()) return false;
    const json ids = result.calls.front().result.value("ids", json::array());
    const std::uint32_t kind = pastedKind(clip.kind);
    if (ids.empty() || !ids.front().is_string() || kind == 0) return true;
    desktop::Selection pasted;
    pasted.kind = kind;
    pasted.roomId = room;
    if (kind == 2) pasted.surface = face;
    else pasted.itemId = ids.front().get<std::string>();
    workspace.select(pasted);
    return true;
}

void MainWindow::buildSalonActions()
{
    // The one clipboard of the process; only a Copy that took something replaces it.
    static SalonClip clipboard;
    const QString edit = trq("Правка");
    const QString tiles = trq("Плитка");
    makeAction(trq("Копировать"), {}, QKeySequence(QStringLiteral("Ctrl+C")), edit, [this] {
        SalonClip clip = copySelection(*workspace);
        if (clip.empty()) {
            showStatus(trq("Нечего копировать: выберите изделие, короб, светильник, шкаф или грань с областями"), 1);
            return;
        }
        const int count = static_cast<int>(clip.items.size());
        clipboard = std::move(clip);
        showStatus(trQ("Скопировано: %1", count), 0);
    });
    makeAction(trq("Вставить"), {}, QKeySequence(QStringLiteral("Ctrl+V")), edit,
               [this] { pasteClipboard(*workspace, clipboard, false); });
    makeAction(trq("Дублировать"), {}, QKeySequence(QStringLiteral("Ctrl+D")), edit, [this] {
        const SalonClip clip = copySelection(*workspace);
        if (clip.empty()) showStatus(trq("Выберите изделие, короб, светильник, шкаф или грань с областями"), 1);
        else pasteClipboard(*workspace, clip, true);
    });
    makeAction(trq("Применить отделку к стенам…"), QStringLiteral("stack-2"), {}, tiles,
               [this] { applyFinishCommand(); });
    makeAction(trq("Заменить артикул везде…"), QStringLiteral("refresh"), {}, tiles, [this] { replaceSkuCommand(); });
}

}  // namespace qor::ui
