/*
 * Changes where a placed product stands, by coordinates, shifts and turns or by setting it against
 * a wall. Both handlers resolve the object, work out the result on copies and capture it by value
 * in an edit for commitRoomEdit, so the project is not touched here. The transform handler
 * compares the requested placement with the present one first, then seats the product on a track
 * or in laundry furniture, and only then takes the height shift. Each edit moves the group in the
 * plan before it corrects the wall bindings. The laundry settling also serves the place and move
 * tools.
 */
#include "cmd/tools/object_transform_tools.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "base/translation.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/tools/deal_tools.h"
#include "cmd/tools/object_edit_tools.h"
#include "model/asset.h"
#include "model/catalog.h"
#include "model/object.h"
#include "model/project.h"
#include "model/room.h"
#include "room/laundry_fit.h"
#include "room/mount/placing.h"
#include "room/object_geometry.h"
#include "room/object_group.h"
#include "room/object_turns.h"

namespace qor::cmd::api::detail {
namespace {

// How near a laundry place must be to the appliance's footprint middle for it to snap there, mm.
constexpr double kLaundryCapture = 350.0;
// Changes of position and angle below this count as none.
constexpr double kNoChange = 1e-9;

// Where a transform puts the object: insertion point, height and angle.
struct Placement {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double angle = 0.0;
};

// The placement the arguments ask for: absolute values replace, shifts add, and a turn goes about the
// footprint middle (with an asset) or about the insertion point.
Placement requestedPlacement(const Args& args, const model::Object& object, const model::Asset* asset, bool turn)
{
    Placement p{object.pos[0], object.pos[1], object.pos[2], object.rot};
    double* values[] = {&p.x, &p.y, &p.z};
    const char* absolute[] = {"x", "y", "z"};
    const char* shift[] = {"dx", "dy", "dz"};
    // The absolute value goes in first and the shift is added to it, so both may be given: x =
    // 1000 with dx = 50 gives 1050, while dx alone counts from the present x.
    for (std::size_t i = 0; i < 3; ++i) {
        if (args.has(absolute[i])) *values[i] = args.getNumber(absolute[i]);
        if (args.has(shift[i])) *values[i] += args.getNumber(shift[i]);
    }
    if (!turn) return p;
    // "rotation" wins when both are given. "rotateBy" needs no test, because a turn is requested
    // only if one of the two is present. From 90, both rotation = 120 and rotateBy = 30 give a
    // target of 120.
    const double target = args.has("rotation") ? args.getNumber("rotation") : object.rot + args.getNumber("rotateBy");
    // A null asset here means a turn about the insertion point, so x and y stay and just the angle
    // changes.
    if (!asset) {
        p.angle = model::normalizeAngle(target);
        return p;
    }
    // The turn starts from the shifted position, so a shift and a turn in one call combine. The
    // function takes the difference, not the target: from 90 to 120 it gets 30. It also writes x
    // and y, since the insertion point travels when the centre stays put.
    model::Object shifted = object;
    shifted.pos[0] = p.x;
    shifted.pos[1] = p.y;
    model::rotateObjectAboutCentre(shifted, *asset, target - object.rot, p.x, p.y, p.angle);
    return p;
}

// A track light moved lands on a track; a laundry appliance moved in the plan alone settles into a
// counter or on another appliance, or drops to its own height.
void seatMovedObject(const model::Object& object, const model::Room& room, const model::Catalog& catalog,
                     bool settle, Placement& p)
{
    model::Object copy = object;
    copy.pos[0] = p.x;
    copy.pos[1] = p.y;
    copy.rot = p.angle;
    // Success replaces the whole placement, so a track light moved and lifted in one call ends at
    // the height seating gave it, not the one asked for. Otherwise p stays as requested.
    if (model::seatOnTrack(copy, room, catalog)) p = {copy.pos[0], copy.pos[1], copy.pos[2], copy.rot};
    if (settle) settleLaundryAppliance(copy, room, catalog, p.x, p.y, p.angle, p.z);
}

std::string transformLabel(const Args& args, bool moved, bool lifted, bool turned)
{
    // Goes by the arguments and not by "moved", because a turn about the centre shifts the
    // insertion point too: turned by 180, a product 600 mm deep has the middle of its back edge
    // 600 mm away, yet the step is still named a turn.
    const bool planArgs = args.has("x") || args.has("y") || args.has("dx") || args.has("dy");
    if (turned && !planArgs) return tr("Повернуть изделие");
    if (lifted && !moved && !turned) return tr("Высота изделия");
    return tr("Переместить изделие");
}

bool transformHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                      Error& error)
{
    const bool turn = args.has("rotation") || args.has("rotateBy");
    // Only a turn about the centre needs the product's size, so an unknown asset is an error just
    // for that.
    const bool aboutCentre = turn && args.getBool("aboutCenter");
    ObjectTarget target;
    if (!resolveObjectAndAsset(args, project, context, target, error, aboutCentre)) return false;
    const model::Object& object = *target.object;
    Placement p = requestedPlacement(args, object, aboutCentre ? target.asset : nullptr, turn);

    const bool moved = std::abs(p.x - object.pos[0]) > kNoChange || std::abs(p.y - object.pos[1]) > kNoChange;
    const bool lifted = std::abs(p.z - object.pos[2]) > kNoChange;
    // The difference is normalised, so a full turn such as rotateBy = 360 counts as none.
    const bool turned = std::abs(model::normalizeAngle(p.angle - object.rot)) > kNoChange;
    if (!moved && !lifted && !turned)
        return fail(error, keyPath(args, "object"), tr("изделие уже там: положение и угол не меняются"));
    const std::string label = transformLabel(args, moved, lifted, turned);

    std::vector<std::string> carried;
    if (context.catalog) {
        // A lift alone skips seating, so the asked height stands. Settling would overwrite the
        // height, so it is left out when the call changes the height itself.
        if (moved || turned) seatMovedObject(object, *target.room, *context.catalog, moved && !lifted, p);
        carried = carriedObjectIds(*target.room, *context.catalog, object);
    }
    const int wall = args.has("wall") ? args.getInt("wall") : -1;
    // A lift leaves the footprints where they stand, against their walls: the group keeps its walls.
    const bool keepWalls = !moved && !turned;
    // dz is taken after seating, which may have changed p.z. An object at 0 that settles at 850
    // gives dz = 850, and its group members rise by the same 850, keeping their height
    // differences.
    auto edit = [before = object, p, dz = p.z - object.pos[2], wall, keepWalls, carried](model::Room& room) {
        model::moveObjectGroup(room, before.id, p.x, p.y, p.angle, keepWalls);
        for (model::Object& o : room.objects) {
            // Ungrouped objects all hold an empty group; without the empty() test they would match
            // each other and be lifted together.
            if (o.id != before.id && (before.group.empty() || o.group != before.group)) continue;
            o.pos[2] += dz;
            // The order matters: the mount is decided with the new height in place, and a
            // requested wall is written last so that it stands.
            model::decideMount(room, &o);
            if (wall >= 0) o.wall = wall;
        }
        room.carryGroup(before, carried);
    };
    return commitRoomEdit(*target.room, label, std::move(edit), context, built);
}

bool toWallHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                   Error& error)
{
    ObjectTarget target;
    if (!resolveObjectAndAsset(args, project, context, target, error, true)) return false;
    const model::Room& room = *target.room;
    // A negative index leaves the choice of wall to the geometry functions below, which return the
    // one they used.
    int wall = -1;
    if (args.has("wall")) {
        wall = args.getInt("wall");
        // Indexes count from 0 but the message counts from 1: in a room with four walls, index 4
        // is refused and reported as wall 5.
        if (wall < 0 || wall >= static_cast<int>(room.contour.size()))
            return fail(error, keyPath(args, "wall"), trArgs("нет стены %1 в «%2»", wall + 1, room.name));
    }
    const bool face = args.getString("mode") == "face";
    model::Object placed = *target.object;
    wall = face ? model::turnObjectToWall(placed, room, *target.asset, wall)
                : model::snapObjectToWall(placed, room, *target.asset, wall, args.getNumber("gap"));
    if (wall < 0) return fail(error, keyPath(args, "wall"), tr("в помещении нет стен"));

    // The move keeps the old wall bindings (last argument true), because the loop reads each group
    // member's binding to choose its new one.
    auto edit = [placed, face, wall, group = target.object->group](model::Room& r) {
        model::moveObjectGroup(r, placed.id, placed.pos[0], placed.pos[1], placed.rot, true);
        for (model::Object& o : r.objects) {
            // Facing a wall does not put the product against it, so the binding becomes -1;
            // pushing binds it to the wall found. Group members follow only if they were bound
            // already: pushed to wall 2, a member at wall 0 goes to 2 and one at -1 stays at -1.
            if (o.id == placed.id) o.wall = face ? -1 : wall;
            else if (!group.empty() && o.group == group) o.wall = face || o.wall < 0 ? -1 : wall;
            else continue;
            o.wallCorner = -2;
        }
    };
    const std::string label = face ? tr("Повернуть изделие к стене") : tr("Прижать изделие к стене");
    return commitRoomEdit(room, label, std::move(edit), context, built);
}

}  // namespace

// Joins two lookups, track followers first; an id from the second that is already listed is
// skipped, so an object found by both is not carried twice.
std::vector<std::string> carriedObjectIds(const model::Room& room, const model::Catalog& catalog,
                                          const model::Object& object)
{
    std::vector<std::string> ids = model::trackFollowers(room, catalog, object);
    for (std::string& id : model::appliancesRestingOn(room, catalog, object))
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(std::move(id));
    return ids;
}

// Takes x, y, angle and z as the wanted placement and writes the settled one back. An unknown
// asset or another kind of product gives false and leaves them untouched. A laundry appliance
// gives true even when nothing fits, since its height is reset and the caller must apply it.
bool settleLaundryAppliance(const model::Object& object, const model::Room& room, const model::Catalog& catalog,
                            double& x, double& y, double& angle, double& z)
{
    const model::Asset* asset = catalog.findAsset(object.asset);
    if (!asset || !model::isLaundryAppliance(*asset)) return false;
    // The copy is needed because callers pass references to the object's own position and angle as
    // the outputs.
    model::Object moved = object;
    moved.pos = {x, y, z};
    moved.rot = angle;
    // Away from every counter and appliance top the appliance goes back to its own height.
    z = model::fitFurnitureToRoom(moved, room, catalog, kLaundryCapture) ? moved.pos[2]
                                                                         : model::assetDefaultElevation(*asset, room);
    x = moved.pos[0];
    y = moved.pos[1];
    angle = moved.rot;
    return true;
}

void addObjectTransform(Registry& registry)
{
    std::vector<Param> params{toolRoomParam(), objectParam(),
                              Param("x", ParamType::Length, tr("Точка вставки, x."), false),
                              Param("y", ParamType::Length, tr("Точка вставки, y."), false)};
    pushRanged(params, Param("z", ParamType::Length, tr("Подъём над полом."), false), -500.0, 5000.0, false);
    params.emplace_back("dx", ParamType::Length, tr("Сдвиг по x плана."), false);
    params.emplace_back("dy", ParamType::Length, tr("Сдвиг по y плана."), false);
    params.emplace_back("dz", ParamType::Length, tr("Сдвиг по высоте."), false);
    // Neither angle has a default, because the handler takes the presence of either as a request
    // to turn.
    pushRanged(params, Param("rotation", ParamType::Angle, tr("Новый угол поворота."), false), -720.0, 720.0, false);
    pushRanged(params,
               Param("rotateBy", ParamType::Angle, tr("Повернуть на угол (+ — против часовой на плане)."), false),
               -720.0, 720.0, false);
    // With the default of true, a turn needs a known asset unless the call sets this to false.
    pushWithDefault(params,
                    Param("aboutCenter", ParamType::Bool,
                          tr("Поворот вокруг центра следа (иначе — вокруг точки вставки)."), false),
                    true);
    // The edit writes this index to the product and to each member of its group.
    params.emplace_back("wall", ParamType::Integer,
                        tr("Оставить привязку к стене с этим индексом (перемещение вдоль стены)."), false);
    registry.add(Tool{"object.transform",
                      tr("Сдвинуть, поднять или повернуть изделие (с его группой). x, y, z — новое положение "
                         "точки вставки (середина задней кромки на полу; z — подъём над полом); dx, dy, dz — "
                         "сдвиг на величину; rotation — новый угол, rotateBy — повернуть на угол (по умолчанию "
                         "вокруг центра следа)."),
                      std::move(params), transformHandler});
}

void addObjectToWall(Registry& registry)
{
    std::vector<Param> params{toolRoomParam(), objectParam(),
                              Param("wall", ParamType::Wall, tr("Стена (по умолчанию — ближайшая)."), false)};
    Param gap("gap", ParamType::Length, tr("Отступ от черновой стены (плитка с клеем)."), false);
    gap.minimum = 0.0;
    gap.maximum = 500.0;
    pushWithDefault(params, std::move(gap), 12.0);
    // The handler tests for "face" alone and reads the gap only when pushing.
    pushWithDefault(params,
                    enumParam("mode", {"push", "face"}, tr("push — прижать, face — развернуть к стене."), false),
                    "push");
    registry.add(Tool{"object.toWall",
                      tr("«Прижать к стене»: изделие встаёт спиной к стене (по умолчанию — к ближайшей) с "
                         "отступом под плитку, напротив прежнего места; mode = face — только развернуть спиной "
                         "к стене, центр на месте."),
                      std::move(params), toWallHandler});
}

}  // namespace qor::cmd::api::detail
