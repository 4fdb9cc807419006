#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/length_format.h"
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
#include "room/plan_rooms.h"
#include "room/plan_sync.h"
#include "room/plan_walls.h"
#include "room/wall_carry.h"
#include "surface/room_validation.h"

namespace qor::cmd::api::detail {
namespace {

// Below this a wall has no direction to stretch along; the plan refuses such a segment alike.
constexpr double kZeroLength = 1e-6;

// Plan points this close are one joint, as the plan's own segment edits take them.
double joinTolerance(const model::FloorPlan& plan) { return std::max(1e-6, plan.joinTolerance); }

double chordLength(const geom::Polygon& contour, int i)
{
    return geom::distance(contour[i], contour[(i + 1) % contour.size()]);
}

/// The room wall past the end of wall i that the plan segment's new length moves.
int wallPastMovedEnd(const model::Room& room, int i, const model::WallSegment& segment)
{
    const int n = static_cast<int>(room.contour.size());
    const geom::Vec2 run = room.contour[(i + 1) % n] - room.contour[i];
    return geom::dot(run, segment.end - segment.start) > 0 ? (i + 1) % n : (i + n - 1) % n;
}

/// Whether the point lies on the outline's edges, `t` off them at most.
bool onOutline(const geom::Polygon& outline, geom::Vec2 p, double t)
{
    for (std::size_t k = 0; k < outline.size(); ++k)
        if (geom::segmentDistance(p, outline[k], outline[(k + 1) % outline.size()]) <= t) return true;
    return false;
}

/// Whether the outlines share area: a corner of one inside the other, or their edges crossing.
bool overlap(const geom::Polygon& a, const geom::Polygon& b)
{
    const auto cornerIn = [](const geom::Polygon& p, const geom::Polygon& q) {
        return std::any_of(p.begin(), p.end(), [&q](geom::Vec2 v) { return geom::contains(q, v); });
    };
    if (cornerIn(a, b) || cornerIn(b, a)) return true;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (geom::segmentCrossesPolygon(a[k], a[(k + 1) % a.size()], b)) return true;
    return false;
}

/// Whether the straight stretch from a to b runs through the outline: across an edge or inside it.
bool runsInto(const geom::Polygon& outline, geom::Vec2 a, geom::Vec2 b)
{
    return geom::segmentCrossesPolygon(a, b, outline) || geom::contains(outline, (a + b) * 0.5);
}

/// The columns the room wall runs into at the end of wall i that the plan segment's new length
/// (`change` longer) moves: those whose face is the room's next wall past that end (the one the
/// wall names and any other with that face along its own outline, a column set twice over), those
/// standing past that end where the lengthened wall would reach, and those set into any of them,
/// which the room sees as one column. The plan edit moves that end and leaves columns where they
/// stand, so a wall running into a column there would keep its length and the face past the column
/// would open; one standing past the end would stop the wall short of the length typed.
std::vector<std::string> columnsAtMovedEnd(const model::FloorPlan& plan, const model::Room& room, int i,
                                           const model::WallSegment& segment, double change)
{
    const int n = static_cast<int>(room.contour.size());
    const int next = wallPastMovedEnd(room, i, segment);
    const bool columnFace = next < static_cast<int>(room.wallSources.size()) && !room.wallSources[next].column.empty();
    const double t = joinTolerance(plan);
    // Where the moved end of the room wall goes: along the segment by the change. A segment with no
    // length has no way along; the plan edit refuses it.
    const geom::Vec2 end = room.contour[next == (i + 1) % n ? next : i];
    const bool longer = change > 0.0 && segment.length() >= kZeroLength;
    const geom::Vec2 reach = longer ? end + (segment.end - segment.start) * (change / segment.length()) : end;
    std::vector<const model::Column*> taken;
    for (const model::Column& c : plan.columns)
        if ((columnFace && (c.id == room.wallSources[next].column ||
                            (onOutline(c.polygon, room.contour[next], t) &&
                             onOutline(c.polygon, room.contour[(next + 1) % n], t)))) ||
            (longer && runsInto(c.polygon, end, reach)))
            taken.push_back(&c);
    for (std::size_t k = 0; k < taken.size(); ++k)
        for (const model::Column& c : plan.columns)
            if (std::find(taken.begin(), taken.end(), &c) == taken.end() && overlap(c.polygon, taken[k]->polygon))
                taken.push_back(&c);
    std::vector<std::string> ids;
    for (const model::Column* c : taken) ids.push_back(c->id);
    return ids;
}

/// The plan wall the room wall runs into at its end toward the segment's moved end, where the plan
/// edit alone would not shift it whole: a wall parting two rooms that stands on the segment short of
/// its end, or past it on a wall drawn on in line (lengthening the segment would move the far room's
/// wall, or the wrong one); or one meeting the segment's end together with other walls there (moving
/// that end alone would lean it). It shifts whole along the segment instead, and the room beside gives
/// way.
struct DividingWall {
    geom::Vec2 foot;     ///< its end on the segment's line
    geom::Vec2 top;      ///< its other end
    std::vector<geom::Vec2> joints;  ///< from the foot up, where it is drawn as plan walls in line
    bool atEnd = false;  ///< its foot is at or past the segment's end, joined to walls there

    /// The first point up from the foot: the joint of its lowest part, or its top.
    geom::Vec2 aboveFoot() const { return joints.empty() ? top : joints.front(); }
};

/// The plan segment whose inside the point stands against, away from its ends, or none.
std::optional<model::WallSegment> segmentUnder(const model::FloorPlan& plan, geom::Vec2 p, double t)
{
    for (const model::Wall& wall : plan.walls)
        for (int k = 0; k < model::segmentCount(wall); ++k) {
            const model::WallSegment host = model::wallSegment(wall, k);
            const double along = host.project(p);
            if (geom::distance(host.pointAt(along), p) <= t && along > t && along < host.length() - t) return host;
        }
    return std::nullopt;
}

/// The end of the next plan wall drawn on in line from `from` along `way`, or none.
std::optional<geom::Vec2> inLineFrom(const model::FloorPlan& plan, geom::Vec2 from, geom::Vec2 way, double t)
{
    for (const geom::Vec2 far : plan.jointNeighbours(from, t, {}, -1)) {
        const geom::Vec2 d = far - from;
        if (geom::dot(d, way) > t && std::fabs(geom::cross(way, d)) <= t) return far;
    }
    return std::nullopt;
}

std::optional<DividingWall> dividingWallAtMovedEnd(const model::FloorPlan& plan, const model::Room& room, int i,
                                                   const model::WallSource& source,
                                                   const model::WallSegment& segment)
{
    const int n = static_cast<int>(room.contour.size());
    const int next = wallPastMovedEnd(room, i, segment);
    if (next >= static_cast<int>(room.wallSources.size())) return std::nullopt;
    const model::WallSource& past = room.wallSources[next];
    if (past.wall.empty() || (past.wall == source.wall && past.segment == source.segment)) return std::nullopt;
    const model::Wall* wall = plan.findWall(past.wall);
    if (!wall || past.segment < 0 || past.segment >= model::segmentCount(*wall)) return std::nullopt;
    const model::WallSegment other = model::wallSegment(*wall, past.segment);
    if (other.length() < kZeroLength) return std::nullopt;
    const double t = joinTolerance(plan);
    const double length = segment.length();
    const geom::Vec2 u = (segment.end - segment.start) * (1.0 / length);
    const auto onLine = [&](geom::Vec2 p) { return std::fabs(geom::cross(u, p - segment.start)) <= t; };
    const auto lineDistance = [&](geom::Vec2 p) { return std::fabs(geom::cross(u, p - segment.start)); };
    // Its foot is the end nearer the segment's line, and lies on it.
    DividingWall d;
    geom::Vec2 low = lineDistance(other.start) <= lineDistance(other.end) ? other.start : other.end;
    geom::Vec2 high = low == other.start ? other.end : other.start;
    const geom::Vec2 up = (high - low) * (1.0 / other.length());
    // A wall along the segment's line is no wall the room wall runs into.
    if (std::fabs(geom::cross(u, up)) < 1e-9) return std::nullopt;
    // A next wall drawn as several plan walls in line shifts with all its parts, their joints going
    // along, so that no part of it leans: down to the segment's line, and up as far as the room
    // wall runs along it.
    if (!other.arc) {
        while (!onLine(low)) {
            const std::optional<geom::Vec2> below = inLineFrom(plan, low, up * -1.0, t);
            if (!below) break;
            d.joints.insert(d.joints.begin(), low);
            low = *below;
        }
    }
    if (!onLine(low)) return std::nullopt;
    const geom::Vec2 c0 = room.contour[next], c1 = room.contour[(next + 1) % n];
    const double reach = std::max(geom::dot(c0 - low, up), geom::dot(c1 - low, up));
    if (!other.arc) {
        while (geom::dot(high - low, up) < reach - t) {
            const std::optional<geom::Vec2> above = inLineFrom(plan, high, up, t);
            if (!above) break;
            d.joints.push_back(high);
            high = *above;
        }
    }
    // A curved wall keeps its shape only moved whole, so its other end must be free to go along.
    if (other.arc && segmentUnder(plan, high, t)) return std::nullopt;
    d.foot = low;
    d.top = high;
    // Its foot on the segment clear of both its ends; at the moved end where more walls than it meet
    // (a single one there the plan edit carries itself); or past the end, at the end of a plan wall
    // drawn on in line, which the room wall runs along too.
    const double along = geom::dot(d.foot - segment.start, u);
    if (along <= t) return std::nullopt;
    d.atEnd = along >= length - t;
    if (std::fabs(along - length) <= t &&
        plan.jointNeighbours(segment.end, t, source.wall, source.segment).size() < 2)
        return std::nullopt;
    return d;
}

/// Where the dividing wall's other end goes when its foot moves by `by`: along the wall's own line
/// onto the plan wall it stands against there, so the wall keeps its direction; by `by` when it stands
/// against none (it is free or ends at a joint). Empty when the wall it stands against leaves it no
/// place there.
std::optional<geom::Vec2> topMovedBy(const model::FloorPlan& plan, const DividingWall& d, geom::Vec2 by)
{
    const double t = joinTolerance(plan);
    const std::optional<model::WallSegment> host = segmentUnder(plan, d.top, t);
    if (!host) return d.top + by;
    // How far along its own line the moved end goes to meet the host's line or circle again.
    const geom::Vec2 up = (d.top - d.foot) * (1.0 / geom::distance(d.top, d.foot));
    const geom::Vec2 moved = d.top + by;
    double slide = 0.0;
    if (host->arc) {
        const geom::Vec2 q = moved - host->center;
        const double b = geom::dot(q, up);
        const double disc = b * b - geom::dot(q, q) + host->radius * host->radius;
        if (disc < 0) return std::nullopt;
        const double root = std::sqrt(disc);
        slide = std::fabs(-b - root) < std::fabs(-b + root) ? -b - root : -b + root;
    } else {
        const geom::Vec2 h = host->end - host->start;
        const double turn = geom::cross(h, up);
        if (std::fabs(turn) <= geom::length(h) * 1e-9) return std::nullopt;
        slide = -geom::cross(h, by) / turn;
    }
    const geom::Vec2 to = moved + up * slide;
    const double now = host->project(to);
    if (geom::distance(host->pointAt(now), to) > t || now <= t || now >= host->length() - t) return std::nullopt;
    return to;
}

/// The ends of plan walls that stand on the inside of the straight segment from a to b.
std::vector<geom::Vec2> feetOn(const model::FloorPlan& plan, geom::Vec2 a, geom::Vec2 b, double t)
{
    std::vector<geom::Vec2> feet;
    const double length = geom::distance(a, b);
    if (length < kZeroLength) return feet;
    const geom::Vec2 u = (b - a) * (1.0 / length);
    for (const model::Wall& wall : plan.walls)
        for (const geom::Vec2 p : {wall.points.front(), wall.points.back()}) {
            const double along = geom::dot(p - a, u);
            if (std::fabs(geom::cross(u, p - a)) <= t && along > t && along < length - t) feet.push_back(p);
        }
    return feet;
}

/// The plan segment takes the new length; the columns the room wall runs into at the moved end
/// shift with that end, as the following wall does, so the room wall itself gets the change. The
/// walls standing on a following wall that shifts whole keep standing on it: their feet go along.
std::string planSegmentLength(model::FloorPlan& plan, const model::WallSource& source, double length,
                              const std::vector<std::string>& columns)
{
    const model::Wall* wall = plan.findWall(source.wall);
    const bool found = wall && source.segment >= 0 && source.segment < model::segmentCount(*wall);
    const model::WallSegment before = found ? model::wallSegment(*wall, source.segment) : model::WallSegment{};
    const double t = joinTolerance(plan);
    const std::vector<geom::Vec2> far = plan.jointNeighbours(before.end, t, source.wall, source.segment);
    const bool carried = found && far.size() == 1 && geom::distance(far[0], before.start) > t &&
                         geom::distance(far[0], before.end) > t;
    const std::vector<geom::Vec2> feet = carried ? feetOn(plan, before.end, far[0], t) : std::vector<geom::Vec2>{};
    std::string error = plan.setSegmentLength(source.wall, source.segment, length);
    if (!error.empty()) return error;
    const geom::Vec2 moved = model::wallSegment(*plan.findWall(source.wall), source.segment).end - before.end;
    if (!feet.empty()) {
        const auto foot = [&](geom::Vec2 p) {
            return std::any_of(feet.begin(), feet.end(), [&](geom::Vec2 f) { return geom::distance(p, f) <= t; });
        };
        model::editEach(
            plan.walls, [&](const model::Wall& w) { return std::any_of(w.points.begin(), w.points.end(), foot); },
            [&](model::Wall& w) {
                for (geom::Vec2& p : w.points)
                    if (foot(p)) p = p + moved;
            });
    }
    const auto atEnd = [&columns](const model::Column& k) {
        return std::find(columns.begin(), columns.end(), k.id) != columns.end();
    };
    if (!columns.empty())
        model::editEach(plan.columns, atEnd, [&moved](model::Column& c) {
            for (geom::Vec2& p : c.polygon) p = p + moved;
        });
    return error;
}

/// The dividing wall's foot, the joints of its parts and its other end move, each with the plan
/// points joined to it.
void shiftDividingWall(model::FloorPlan& plan, const DividingWall& d, geom::Vec2 by, geom::Vec2 top)
{
    const double t = joinTolerance(plan);
    const auto movedTo = [&](geom::Vec2 p) -> std::optional<geom::Vec2> {
        if (geom::distance(p, d.foot) <= t) return d.foot + by;
        if (geom::distance(p, d.top) <= t) return top;
        for (const geom::Vec2 joint : d.joints)
            if (geom::distance(p, joint) <= t) return joint + by;
        return std::nullopt;
    };
    const auto moves = [&](geom::Vec2 p) { return movedTo(p).has_value(); };
    model::editEach(
        plan.walls, [&](const model::Wall& w) { return std::any_of(w.points.begin(), w.points.end(), moves); },
        [&](model::Wall& w) {
            for (geom::Vec2& p : w.points)
                if (const std::optional<geom::Vec2> to = movedTo(p)) p = *to;
        });
}

/// The length room wall i reads in the rooms the edited plan makes: that of the wall on the same plan
/// segment, running the same way, the one whose ends lie nearest the wall's. None when no room has
/// such a wall.
std::optional<double> roomWallLengthIn(const model::FloorPlan& edited, const model::Room& room, int i,
                                       const model::WallSource& source)
{
    const int n = static_cast<int>(room.contour.size());
    const geom::Vec2 a = room.contour[i], b = room.contour[(i + 1) % n];
    std::optional<double> read;
    double nearest = std::numeric_limits<double>::infinity();
    for (const model::PlanRoom& region : model::roomsFromPlan(edited).rooms) {
        const std::size_t m = region.contour.size();
        for (std::size_t k = 0; k < m && k < region.wallSources.size(); ++k) {
            if (region.wallSources[k].wall != source.wall || region.wallSources[k].segment != source.segment) continue;
            const geom::Vec2 p = region.contour[k], q = region.contour[(k + 1) % m];
            if (geom::dot(q - p, b - a) <= 0.0) continue;
            // One end of the wall stays where it was; the other moves with the segment's end.
            const double off = std::min(geom::distance(p, a), geom::distance(q, b));
            if (off < nearest) {
                nearest = off;
                read = geom::distance(p, q);
            }
        }
    }
    return read;
}

/// The length room wall i reads once the plan segment under it takes `length`; none when the edit is
/// refused or no room has such a wall.
std::optional<double> roomWallLengthWith(const model::FloorPlan& plan, const model::Room& room, int i,
                                         const model::WallSource& source, double length,
                                         const std::vector<std::string>& columns)
{
    model::FloorPlan edited = plan;
    if (!planSegmentLength(edited, source, length, columns).empty()) return std::nullopt;
    return roomWallLengthIn(edited, room, i, source);
}

/// The measure of a plan edit found for a typed length and what the wall reads with it; no read where
/// the edit has no such wall at the first measure tried.
struct TypedMeasure {
    double measure = 0.0;
    std::optional<double> read;
};

/// The measure of a plan edit (a segment's length, a dividing wall's shift) that gives the room wall
/// the length typed, from `start`; `read` is what the wall reads with a measure, none where the edit
/// has no such wall. The edit moves the wall's end along it by as much as its measure changes, but the
/// room's corner there lies where the wall's face meets the faces of the walls joined at that end, and
/// a wall that leans as the end moves (one whose far end stays, or one leaving the joint at an angle)
/// moves that corner by other than the change. So the measure is corrected by what the wall reads, a
/// few times over, each time at the rate the last two reads changed (one for one at first); the
/// closest found is kept, with what the wall reads with it.
TypedMeasure measureForTyped(double start, double typed, const std::function<std::optional<double>(double)>& read)
{
    // Well under the tenth of a millimetre the lengths are shown to.
    constexpr double kReadTolerance = 1e-7;
    constexpr int kRounds = 6;
    double measure = start;
    TypedMeasure best{start, std::nullopt};
    std::optional<std::pair<double, double>> last;  // the measure and the read of the round before
    for (int round = 0; round < kRounds; ++round) {
        const std::optional<double> now = read(measure);
        if (!now) break;
        const double miss = typed - *now;
        if (!best.read || std::fabs(miss) < std::fabs(typed - *best.read)) best = {measure, now};
        if (std::fabs(miss) <= kReadTolerance) break;
        // The read grows with the measure; where the last two rounds say otherwise, one for one.
        double rate = last ? (*now - last->second) / (measure - last->first) : 1.0;
        if (!(rate > 0.0) || !std::isfinite(rate)) rate = 1.0;
        last = std::pair{measure, *now};
        measure += miss / rate;
    }
    return best;
}

/// Whether the plan's walls, after the plan edit, enclose no new room. An edit that would make them
/// enclose one (a wall the moved end carries along comes to touch another wall and closes part of a
/// room off) is refused: a typed length only reshapes the rooms, and the part closed off could go on
/// as the room while the wall typed went on in a new one.
bool enclosesNoNewRoom(const Args& args, const model::Project& project, const PlanEditFunction& edit,
                       model::SyncOptions options, Error& error)
{
    model::Project edited = project;
    if (!edit(edited.floorPlan).empty()) return true;
    options.planBefore = &project.floorPlan;
    if (model::syncRoomsWithPlan(edited, options).created.empty()) return true;
    return fail(error, keyPath(args, "length"), tr("при такой длине стены плана отгораживают новое помещение"));
}

/// Whether the plan's walls, as they stand, no longer bound the room.
bool roomUnbound(const model::Project& project, const model::Room& room, const model::SyncOptions& options)
{
    const std::vector<std::string> unbound = model::previewSync(project, options).unbound;
    return std::find(unbound.begin(), unbound.end(), room.id) != unbound.end();
}

/// Whether the closest the plan edit gives the wall shows as the length typed; if not, the length is
/// refused: the wall can't be made that short, or its end runs into another wall before it reaches
/// the length.
bool readsAsTyped(const Args& args, const TypedMeasure& found, double typed, Error& error)
{
    // Half the tenth of a millimetre the lengths are shown to: a closer read shows as typed.
    constexpr double kShownTolerance = 0.05;
    if (!found.read || std::fabs(*found.read - typed) <= kShownTolerance) return true;
    if (*found.read > typed) return fail(error, keyPath(args, "length"), tr("слишком короткая стена"));
    return fail(error, keyPath(args, "length"),
                trArgs("слишком длинная стена: она упирается в другую стену (получается %1 мм)",
                       model::formatTenths(*found.read)));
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
    model::SyncOptions options;
    options.catalog = context.catalog;
    // A room its plan walls no longer bound is kept as it was, and no plan edit reshapes it: typing
    // its wall would move the plan walls under it, and with them the rooms they still bound, while it
    // stays put. So it is refused, with what the plan edit that left the room so told.
    if (roomUnbound(project, room, options)) return fail(error, keyPath(args, "room"), model::unboundRoomText(room.name));
    const std::optional<DividingWall> d =
        segment.arc ? std::nullopt : dividingWallAtMovedEnd(project.floorPlan, room, i, source, segment);
    if (d) {
        // The room's walls can differ from what the plan makes of them (a column's face typed changes
        // the room's outline alone) and the plan edit lays the room out anew, so the wall parting the
        // rooms moves by what gives the wall, as the plan makes it, the length typed; a wall joined at
        // its foot whose far end stays leans as the foot moves and takes the corner by other than that.
        const geom::Vec2 way = (segment.end - segment.start) * (1.0 / segment.length());
        const auto readShifted = [&](double shift) -> std::optional<double> {
            const std::optional<geom::Vec2> top = topMovedBy(project.floorPlan, *d, way * shift);
            if (!top) return std::nullopt;
            model::FloorPlan edited = project.floorPlan;
            shiftDividingWall(edited, *d, way * shift, *top);
            return roomWallLengthIn(edited, room, i, source);
        };
        const double typed = chordLength(room.contour, i) + change;
        const TypedMeasure found = measureForTyped(change, typed, readShifted);
        change = found.measure;
        // The wall parting the rooms moves by the change. Past the segment's end, past the far end
        // of a wall joined at its foot, or where the wall its other end stands against leaves it
        // no place, the room beside has no wall left.
        const double t = joinTolerance(project.floorPlan);
        const geom::Vec2 by = way * change;
        const double along =
            geom::dot(d->foot - segment.start, segment.end - segment.start) / segment.length() + change;
        // Past the moved end the foot keeps ahead of the segment's end, so the wall drawn on in
        // line keeps a length.
        const bool past = d->atEnd && geom::distance(d->foot, segment.end) > t;
        bool fits = along > t && (d->atEnd || along < segment.length() - t) &&
                    (!past || along > segment.length() + t);
        if (d->atEnd)
            for (const geom::Vec2 far : project.floorPlan.jointNeighbours(d->foot, t, source.wall, source.segment))
                if (geom::distance(far, d->aboveFoot()) > t)
                    fits = fits && geom::dot(far - d->foot - by, far - d->foot) > t * geom::distance(far, d->foot);
        const std::optional<geom::Vec2> top = topMovedBy(project.floorPlan, *d, by);
        if (!fits || !top) return fail(error, keyPath(args, "length"), tr("слишком короткая стена"));
        if (!readsAsTyped(args, found, typed, error)) return false;
        auto edit = [d = *d, by, top = *top](model::FloorPlan& plan) {
            shiftDividingWall(plan, d, by, top);
            return std::string();
        };
        if (!enclosesNoNewRoom(args, project, edit, options, error)) return false;
        built.sync = std::make_shared<model::SyncReport>();
        built.command = planEdit(std::move(label), std::move(edit), built.sync, options);
        return true;
    }
    double length = segment.length() + change;
    if (length <= 0.0) return fail(error, keyPath(args, "length"), tr("слишком короткая стена"));
    std::vector<std::string> columns = columnsAtMovedEnd(project.floorPlan, room, i, segment, change);
    const auto readLength = [&](double l) {
        return l > 0.0 ? roomWallLengthWith(project.floorPlan, room, i, source, l, columns) : std::nullopt;
    };
    const double typed = chordLength(room.contour, i) + change;
    const TypedMeasure found = measureForTyped(length, typed, readLength);
    if (!readsAsTyped(args, found, typed, error)) return false;
    length = found.measure;
    auto edit = [source, length, columns = std::move(columns)](model::FloorPlan& plan) {
        return planSegmentLength(plan, source, length, columns);
    };
    if (!enclosesNoNewRoom(args, project, edit, options, error)) return false;
    built.sync = std::make_shared<model::SyncReport>();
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
