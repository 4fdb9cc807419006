#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/translation.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/plan_commands.h"
#include "cmd/room_commands.h"
#include "cmd/tools/room_wall_tools.h"
#include "cmd/tools/tool_detail.h"
#include "geom/polygon.h"
#include "model/annotation.h"
#include "model/project.h"
#include "model/shared_list.h"
#include "room/plan_walls.h"
#include "room/wall_carry.h"
#include "surface/room_validation.h"

namespace qor::cmd::api::detail {
namespace {

// Below this a wall has no direction to stretch along; the plan refuses such a segment alike.
constexpr double kZeroLength = 1e-6;

double chordLength(const geom::Polygon& contour, int i)
{
    return geom::distance(contour[i], contour[(i + 1) % contour.size()]);
}

/// The column whose face is the room's next wall past the end of wall i that the plan segment's
/// new length moves, or empty. The plan edit moves that end and leaves columns where they stand, so a
/// wall running into a column there would keep its length and the face past the column would open.
std::string columnAtMovedEnd(const model::Room& room, int i, const model::WallSegment& segment)
{
    const int n = static_cast<int>(room.contour.size());
    const geom::Vec2 run = room.contour[(i + 1) % n] - room.contour[i];
    const int next = geom::dot(run, segment.end - segment.start) > 0 ? (i + 1) % n : (i + n - 1) % n;
    return next < static_cast<int>(room.wallSources.size()) ? room.wallSources[next].column : std::string();
}

/// The plan segment takes the new length; the column the room wall runs into at the moved end
/// shifts with that end, as the following wall does, so the room wall itself gets the change.
std::string planSegmentLength(model::FloorPlan& plan, const model::WallSource& source, double length,
                              const std::string& column)
{
    const model::Wall* wall = plan.findWall(source.wall);
    const bool found = wall && source.segment >= 0 && source.segment < model::segmentCount(*wall);
    const geom::Vec2 end = found ? model::wallSegment(*wall, source.segment).end : geom::Vec2{};
    std::string error = plan.setSegmentLength(source.wall, source.segment, length);
    if (!error.empty() || column.empty()) return error;
    const geom::Vec2 moved = model::wallSegment(*plan.findWall(source.wall), source.segment).end - end;
    if (model::Column* c = model::editFirst(plan.columns, [&column](const model::Column& k) { return k.id == column; }))
        for (geom::Vec2& p : c->polygon) p = p + moved;
    return error;
}

/// The plan segment under the room wall gets the wall's length change.
bool planWallLength(const Args& args, const model::Project& project, const Context& context,
                    const model::Room& room, int i, double change, std::string label, Built& built, Error& error)
{
    const model::WallSource& source = room.wallSources[i];
    const model::Wall* wall = project.floorPlan.findWall(source.wall);
    if (!wall || source.segment < 0 || source.segment >= model::segmentCount(*wall))
        return fail(error, keyPath(args, "wall"), trArgs("стена плана под стеной %1 не найдена", i + 1));
    const model::WallSegment segment = model::wallSegment(*wall, source.segment);
    const double length = segment.length() + change;
    if (length <= 0.0) return fail(error, keyPath(args, "length"), tr("слишком короткая стена"));
    built.sync = std::make_shared<model::SyncReport>();
    auto edit = [source, length, column = columnAtMovedEnd(room, i, segment)](model::FloorPlan& plan) {
        return planSegmentLength(plan, source, length, column);
    };
    model::SyncOptions options;
    options.catalog = context.catalog;
    built.command = planEdit(std::move(label), std::move(edit), built.sync, options);
    return true;
}

/// The contour is changed directly; only a problem the old contour did not have, or had smaller,
/// refuses it.
bool contourWallLength(const Args& args, const model::Project& project, const model::Room& room,
                       const Context& context, int i, double length, std::string label, Built& built, Error& error)
{
    if (chordLength(room.contour, i) < kZeroLength)
        return fail(error, keyPath(args, "wall"), tr("Участок стены нулевой длины"));
    geom::Polygon contour = contourWithWallLength(room.contour, i, length);
    // Everything the room holds goes with its walls, so only what the new walls themselves make
    // impossible refuses the length. The command carries the same room and annotations alike, so
    // what the carry says here, and what now stands in the way, is told with the edit; the stored
    // variants' finishes tell nothing, so the look-ahead leaves them out.
    model::Room changed = room;
    std::vector<model::Annotation> annotations = project.annotations;
    std::vector<model::Variant> noVariants;
    std::vector<std::string> messages;
    model::takeContour(changed, annotations, noVariants, contour, messages, context.catalog);
    if (std::string problem = firstNewProblem(room, changed, ProblemMatch::NoWorse); !problem.empty())
        return fail(error, keyPath(args, "length"), problem);
    built.warnings = std::move(messages);
    // The command runs at once, while the tool's catalogue is still there.
    built.command = reshapeRoom(room.id, std::move(label), std::move(contour), context.catalog);
    return true;
}

bool setWallLengthHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                          Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    int i = 0;
    if (!resolveWallIndex(args, *room, "wall", i, error)) return false;
    const double length = args.getNumber("length");
    std::string label = trArgs("Длина стены %1 «%2»", i + 1, room->name);
    const bool fromPlan = i < static_cast<int>(room->wallSources.size()) && !room->wallSources[i].wall.empty();
    const bool ok = fromPlan ? planWallLength(args, project, context, *room, i, length - chordLength(room->contour, i),
                                              std::move(label), built, error)
                             : contourWallLength(args, project, *room, context, i, length, std::move(label), built,
                                                error);
    if (!ok) return false;
    built.result["roomId"] = room->id;
    return true;
}

}  // namespace

geom::Polygon contourWithWallLength(const geom::Polygon& contour, int i, double length)
{
    geom::Polygon result = contour;
    const int n = static_cast<int>(contour.size());
    const double current = n >= 2 ? chordLength(contour, i) : 0.0;
    if (current < kZeroLength) return result;
    const geom::Vec2 d = (contour[(i + 1) % n] - contour[i]) * ((length - current) / current);
    // With four or more points the following wall shifts whole; a triangle bends its next wall.
    const int moved = n >= 4 ? 2 : 1;
    for (int k = 1; k <= moved; ++k) result[(i + k) % n] = result[(i + k) % n] + d;
    return result;
}

}  // namespace qor::cmd::api::detail

namespace qor::cmd::api {

void addRoomSetWallLength(Registry& registry)
{
    using namespace detail;
    std::vector<Param> params{roomParam(kRoomParamShortText),
                              Param("wall", ParamType::Wall, tr("Стена помещения."), true)};
    // No shorter than the shortest wall a room takes: a shorter one is refused with its smallest
    // length rather than as a stray point or an empty room.
    pushRanged(params, Param("length", ParamType::Length, tr("Новая длина стены в свету."), true),
               model::kMinWallLength, 1000000.0, false);
    registry.add(Tool{"room.setWallLength",
                      tr("Задать длину стены помещения в свету (как на размере плана): у помещения из плана "
                         "меняется стена плана, у заданного контуром — контур; следующая стена сдвигается "
                         "целиком."),
                      std::move(params), setWallLengthHandler});
}

}  // namespace qor::cmd::api
