// The editable values of a face or its zone (joint, angle), an opening, an object, a shower zone, a
// plan wall (thickness, height, arc radius) and a niche, each a chip committing one tool call.

#include <charconv>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/number_format.h"
#include "desktop/interact/selection.h"
#include "desktop/interact/selection_helpers.h"
#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "model/project.h"
#include "room/object_geometry.h"
#include "room/plan_walls.h"
#include "surface/resolve_surface.h"
#include "ui/tr_qt.h"
#include "ui/workspace/context_fields.h"
#include "ui/workspace/field_makers.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

using nlohmann::json;

// Adds `extra` to a copy of the base arguments and runs the tool.
std::function<void(double)> commitWith(Workspace* ws, std::string tool, json base, std::string key)
{
    // The captures stay as they are, so one field can commit many times. With base {"wall": id}
    // and key "thickness", typing 120 sends both entries; a key already in the base would be
    // overwritten.
    return [ws, tool = std::move(tool), base = std::move(base), key = std::move(key)](double v) {
        json args = base;
        args[key] = v;
        runFieldTool(*ws, tool, args);
    };
}

// For calls put together by the selection helpers, where the value is not simply one more argument
// beside a fixed base. `build` runs at each commit with the typed value.
std::function<void(double)> runCall(Workspace* ws, std::function<cmd::api::Call(double)> build)
{
    return [ws, build = std::move(build)](double v) { ws->run(build(v), {}, true); };
}

// A face without a finish gets no fields, and neither does a zone on it, because this check comes
// before the zone is looked up.
void surfaceFields(Workspace* ws, const model::Room& room, const desktop::Selection& pick, std::vector<ContextField>& fields)
{
    std::string roomId;
    std::string key;
    if (!pick.surfaceKey(roomId, key) || key.empty() || !room.finishes.contains(key)) return;
    if (const model::Region* region = desktop::selectedRegion(room, pick)) {
        // Selects the whole face without the zone, which region.edit is told through its own
        // argument instead.
        const desktop::Selection face{2, pick.roomId, key, {}, -1};
        // Copied because the region pointer leads into the project, which may have changed by the
        // time a value is committed.
        const std::string id = region->id;
        fields.push_back(lengthField(trq("Шов"), region->params.joint, trq("Ширина шва зоны"), runCall(ws, [face, id](double v) {
            return desktop::surfaceCall(face, "region.edit", {{"region", id}, {"joint", v}});
        })));
        // Takes the full pick, not `face`: this helper gets no zone id, so the zone has to come
        // from the selection.
        fields.push_back(angleField(trq("Угол"), region->params.angle, trq("Поворот плитки зоны"),
                                    runCall(ws, [pick](double v) { return desktop::regionAngleCall(pick, v); })));
        // A zone's fields replace those of its face.
        return;
    }
    layout::LayoutParams params = room.finishes.at(key).params;
    // The stored parameters are only the fallback. When the session has a resolved surface with
    // this key, its joint and angle are shown.
    for (const model::ResolvedSurface& resolved : ws->session.surfaces(room))
        if (resolved.surface.key == key) params = resolved.params;
    fields.push_back(lengthField(trq("Шов"), params.joint, trq("Ширина шва"), runCall(ws, [pick](double v) {
        return desktop::surfaceCall(pick, "layout.setJoint", {{"joint", v}});
    })));
    fields.push_back(angleField(trq("Угол"), params.angle, trq("Поворот раскладки: 0 — по осям, 45 — диагональ"),
                                runCall(ws, [pick](double v) { return desktop::surfaceCall(pick, "layout.setAngle", {{"angle", v}}); })));
}

void openingFields(Workspace* ws, const model::Room& room, const desktop::Selection& pick, std::vector<ContextField>& fields)
{
    const model::Opening* opening = room.findOpening(pick.itemId);
    if (!opening) return;
    // An opening that comes from the plan is edited through its plan opening, so its base names
    // that id and no room.
    const bool fromPlan = !opening->planOpening.empty();
    const std::string tool = fromPlan ? "planOpening.edit" : "opening.edit";
    const json base = fromPlan ? json{{"opening", opening->planOpening}} : json{{"room", pick.roomId}, {"opening", opening->id}};
    // The frame's room binds first: a size of 0 or less is told the frame's limit, as 0,5 is.
    const auto side = [ws, shown = *opening](std::function<void(double)> commit) {
        // The opening is captured by value, so the check at commit uses the size and place it had
        // when the field was built.
        return [ws, shown, commit = std::move(commit)](double v) {
            // A refused side never reaches the tool; only a value that passes goes on to the
            // commit.
            if (!refusedOpeningSide(*ws, shown, v)) commit(v);
        };
    };
    fields.push_back(toolLengthField(trq("Ш"), opening->w, trq("Ширина проёма"), tool, "w", side(commitWith(ws, tool, base, "w"))));
    fields.push_back(toolLengthField(trq("В"), opening->h, trq("Высота проёма"), tool, "h", side(commitWith(ws, tool, base, "h"))));
    // Windows and other openings always show their height above the floor, even 0. A door shows it
    // only when raised by more than 1: at 0 there is no field, at 50 there is.
    if (opening->kind != model::OpeningKind::Door || opening->y > 1.0)
        fields.push_back(toolLengthField(trq("От пола"), opening->y, trq("Низ проёма от чистого пола"), tool, "y", commitWith(ws, tool, base, "y")));
}

void objectFields(Workspace* ws, const model::Room& room, const desktop::Selection& pick, std::vector<ContextField>& fields)
{
    const model::Object* object = nullptr;
    // The pointer is only used while the fields are built; the closures keep the ids.
    for (const model::Object& o : room.objects)
        if (o.id == pick.itemId) object = &o;
    // Without a catalogue asset the size cannot be worked out, so the object gets no fields at
    // all, not even the mounting height.
    const model::Asset* asset = object ? ws->session.catalog.findAsset(object->asset) : nullptr;
    if (!asset) return;
    const std::array<double, 3> size = model::objectSize(*object, *asset);
    // Width and depth are sent with proportional off. The mounting height below has arguments of
    // its own, because it goes to object.transform.
    const json base = {{"room", pick.roomId}, {"object", pick.itemId}, {"proportional", false}};
    fields.push_back(toolLengthField(trq("Ш"), size[0], trq("Ширина изделия"), "object.resize", "width", commitWith(ws, "object.resize", base, "width")));
    fields.push_back(toolLengthField(trq("Г"), size[1], trq("Глубина изделия"), "object.resize", "depth", commitWith(ws, "object.resize", base, "depth")));
    fields.push_back(lengthField(trq("От пола"), object->pos[2], trq("Высота установки: от чистого пола до низа изделия"),
                                 commitWith(ws, "object.transform", {{"room", pick.roomId}, {"object", pick.itemId}}, "z")));
}

// A slope with at most three significant digits in its shortest form, the interface's separator.
QString slopeText(double pct)
{
    // With general format and precision 3, 1.5 stays 1.5, 1.6667 becomes 1.67 and 2 stays 2
    // without zeros. The buffer has ample room for a sign, three digits, a point and an exponent.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, pct, std::chars_format::general, 3).ptr;
    std::string text(buffer, end);
    // to_chars ignores the locale and writes a point, so the separator is replaced by hand.
    for (char& c : text)
        if (c == '.') c = decimalSeparator();
    return QString::fromStdString(text);
}

void showerFields(Workspace* ws, const model::Room& room, const desktop::Selection& pick, std::vector<ContextField>& fields)
{
    for (const model::ShowerZone& zone : room.showerZones) {
        if (zone.id != pick.itemId) continue;
        // The fields show the extent of the polygon along the axes: corners from 100 to 1000 in x
        // give a width of 900, whatever the shape between them.
        const geom::Box box = geom::bounds(zone.polygon);
        const json base = {{"room", pick.roomId}, {"zone", pick.itemId}};
        // The zone keeps no 0 (it is more than 300 mm a side): one that rounds to 0 is told that limit.
        fields.push_back(toolLengthField(trq("Ш"), box.maxX - box.minX, trq("Ширина зоны; сторона у стены остаётся"),
                                         "shower.setZone", "width", commitWith(ws, "shower.setZone", base, "width")));
        fields.push_back(toolLengthField(trq("Г"), box.maxY - box.minY, trq("Глубина зоны; сторона у стены остаётся"),
                                         "shower.setZone", "depth", commitWith(ws, "shower.setZone", base, "depth")));
        // Built by hand because the slope is a percentage, not a length: it has its own unit and
        // the decimal kind.
        fields.push_back({trq("Уклон"), slopeText(zone.slopePct), QStringLiteral("%"), trq("Уклон к трапу, % (норма 1–2 %)"),
                          DecimalKind, commitWith(ws, "shower.setZone", base, "slope"), {}});
    }
}

// Each field sends only its own dimension beside the room and niche ids. An id that is not found
// adds no fields.
void nicheFields(Workspace* ws, const model::Room& room, const desktop::Selection& pick, std::vector<ContextField>& fields)
{
    for (const model::Niche& niche : room.niches) {
        if (niche.id != pick.itemId) continue;
        const json base = {{"room", pick.roomId}, {"niche", pick.itemId}};
        fields.push_back(toolLengthField(trq("Ш"), niche.w, trq("Ширина ниши"), "niche.edit", "w", commitWith(ws, "niche.edit", base, "w")));
        fields.push_back(toolLengthField(trq("В"), niche.h, trq("Высота ниши"), "niche.edit", "h", commitWith(ws, "niche.edit", base, "h")));
        fields.push_back(toolLengthField(trq("Гл"), niche.depth, trq("Глубина ниши"), "niche.edit", "depth", commitWith(ws, "niche.edit", base, "depth")));
    }
}

// The segment whose radius the wall offers: the only one, or its only arc; -1 for none.
int arcSegmentIndex(const model::Wall& wall)
{
    const int count = model::segmentCount(wall);
    // A single segment is offered even when straight, so that a radius can be typed to bend it.
    if (count == 1) return 0;
    int found = -1;
    for (int i = 0; i < count; ++i) {
        if (!model::wallSegment(wall, i).arc) continue;
        // A second arc makes the choice ambiguous, as one field cannot say which it means.
        // Straight, arc, straight gives 1; two arcs or two straight segments give -1.
        if (found >= 0) return -1;
        found = i;
    }
    return found;
}

// +1 or -1: the side a radius typed for the segment bends it to.
int arcSide(const model::FloorPlan& plan, const model::Wall& wall, int segment)
{
    // An existing arc keeps its side; a straight segment bends away from the middle of the plan.
    const double sag = model::segmentSag(wall, segment);
    // A sag of 0.5 or less counts as straight, so rounding noise does not decide the side.
    if (std::abs(sag) > 0.5) return sag > 0 ? 1 : -1;
    geom::Vec2 mean;
    int count = 0;
    // The middle is the mean of all wall points, not of an outline; a corner stored in two walls
    // counts twice.
    for (const model::Wall& w : plan.walls)
        for (geom::Vec2 p : w.points) {
            mean.x += p.x;
            mean.y += p.y;
            ++count;
        }
    // The lower bound of 1 avoids dividing by zero in a plan without points.
    mean.x /= std::max(count, 1);
    mean.y /= std::max(count, 1);
    const model::WallSegment s = model::wallSegment(wall, segment);
    const geom::Vec2 mid{(s.start.x + s.end.x) / 2, (s.start.y + s.end.y) / 2};
    // The cross product of the segment's direction with the vector from the plan's middle to the
    // segment's. From 0, 0 to 4000, 0 with the middle at 2000, 1500 it is -1500 * 4000, so the
    // side is -1; the same wall drawn backwards gives +1, which is the same side in space.
    const double c = (mid.y - mean.y) * (s.end.x - s.start.x) - (mid.x - mean.x) * (s.end.y - s.start.y);
    // A segment in line with the middle gives 0 and bends to -1.
    return c > 0 ? 1 : -1;
}

void planWallSizeFields(Workspace& workspace, const desktop::Selection& pick, std::vector<ContextField>& fields)
{
    const model::FloorPlan& plan = workspace.session.project.floorPlan;
    const model::Wall* wall = plan.findWall(pick.itemId);
    if (!wall) return;
    Workspace* ws = &workspace;
    const std::string id = wall->id;
    fields.push_back(toolLengthField(trq("Толщина"), wall->thickness, trq("Толщина стены"), "wall.setThickness", "thickness", commitWith(ws, "wall.setThickness", {{"wall", id}}, "thickness")));
    const double storey = plan.height;
    // A stored height of 0 means the wall follows the storey, so the storey height is shown in its
    // place. With a storey of 2700, typing 2700.3 sends 0 and typing 2500 sends 2500.
    fields.push_back(lengthField(trq("В"), wall->height > 0 ? wall->height : storey, trq("Высота стены; высота этажа — стена до потолка"),
                                 [ws, id, storey](double v) {
                                     // The storey height makes the wall follow the storey again.
                                     const double height = std::abs(v - storey) < 0.5 ? 0.0 : v;
                                     runFieldTool(*ws, "wall.setHeight", {{"wall", id}, {"height", height}});
                                 }));
    const int segment = arcSegmentIndex(*wall);
    // Without one clear segment to bend, the wall has thickness and height only.
    if (segment < 0) return;
    const model::WallSegment s = model::wallSegment(*wall, segment);
    // Worked out once, so the commit bends to the side found when the field was built.
    const int side = arcSide(plan, *wall, segment);
    ContextField radius = lengthField(trq("R"), s.radius, trq("Радиус дуги; 0 — прямая. Выгнуть можно и мышью за круглую ручку на середине стены"),
                                      [ws, id, segment, side](double v) {
                                          // Below 0.5, negative input included, the wall is made
                                          // straight by a sagitta of 0 instead of a radius.
                                          // Otherwise the sign carries the side: 800 with side -1
                                          // sends -800.
                                          if (v < 0.5)
                                              runFieldTool(*ws, "wall.setArc", {{"wall", id}, {"segment", segment}, {"sagitta", 0}});
                                          else
                                              runFieldTool(*ws, "wall.setArc", {{"wall", id}, {"segment", segment}, {"radius", v * side}});
                                      });
    // A straight segment shows an empty field instead of a number that is not its radius.
    if (!s.arc) radius.value.clear();
    fields.push_back(std::move(radius));
}

}  // namespace

// The fields keep a pointer to the workspace for their commits, so it must outlive them.
std::vector<ContextField> contextFields(Workspace& workspace, const desktop::Selection& pick)
{
    std::vector<ContextField> fields;
    if (!workspace.session.projectOpen) return fields;
    // May be null, which leaves the room-bound kinds without fields; plan walls and the default
    // case do not use it.
    const model::Room* room = std::as_const(workspace.session.project).findRoom(pick.roomId);
    Workspace* ws = &workspace;
    switch (pick.kind) {
    case 2: if (room) surfaceFields(ws, *room, pick, fields); break;
    case 4: if (room) openingFields(ws, *room, pick, fields); break;
    case 5: if (room) objectFields(ws, *room, pick, fields); break;
    case 6: if (room) showerFields(ws, *room, pick, fields); break;
    case 8:
        // The shape fields come first, so thickness, height and radius follow them in the bar.
        shapeFields(workspace, pick, fields);
        planWallSizeFields(workspace, pick, fields);
        break;
    case 9: if (room) nicheFields(ws, *room, pick, fields); break;
    // Kinds without a case of their own, such as 1 and 3, get just the shape fields.
    default: shapeFields(workspace, pick, fields); break;
    }
    return fields;
}

}  // namespace qor::ui
