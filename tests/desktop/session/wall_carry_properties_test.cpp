// What a user sees of the things in a room while its walls move, over generated cases: a room (a
// template, or a plan room drawn wall by wall either way round, with a slanted and an arc wall, and
// another plan room beside it sharing a wall),
// things placed by their own tools near either end of a wall, in a corner, from wall to wall and
// stacked, an object anywhere on a box's top, a WC seated on an installation, a mirror with its
// light, a light on a wall, a plan dimension from face to face and skirting, then a sequence of wall
// edits with undo and redo. The edits draw every registry tool that moves a wall (kWallTools, held
// against the registry by a test: a tool not drawn says why), a straight wall bowed and straightened
// again among them, a column set into a corner of the plan and taken out, a wall split, drawn on or
// removed; an edit that renumbers the walls or changes the rooms leaves the things whose walls can
// no longer be told unchecked, counted. After every step the things are measured on the rooms before
// and after: each keeps its distances to its wall's end that stayed and to its wall, what spans the room reaches
// both walls and keeps its depth, drains stay in their zones (or the edit tells the user of a drain
// its squeezed zone no longer holds, counted), a mirror's light stays on the mirror,
// a dimension's ends stay on their faces and read the width between them, skirting stays on the
// faces along its wall and no other face gets it, a bowed wall gives back what stood on it when
// straightened (a wall two rooms share bowed into either; midway, every drain is in its zone and a
// zone from wall to wall or in a corner against the bowed wall is in its room), a WC stays 12 mm in front of its installation's middle, a refusal names a thing,
// undo and redo give back the very project, and the project written and read back is the same. The
// run fails when a kind or a drawn tool is reached by no case; the counts are printed after it.
// A shrunk counterexample goes into the tables of cases, wall_carry_cases_*_test.cpp.
//
// A further kind is one more PlacedKind, its placing in placeThing and its check in checkThing; a
// further wall tool one more row of kWallTools and its call in editCall.
#include <gtest/gtest.h>
#include <rapidcheck.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <iostream>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/ids.h"
#include "geom/boolean.h"
#include "geom/polygon.h"
#include "model/project.h"
#include "room/contour_walls.h"
#include "room/room_templates.h"
#include "wall_carry_runs.h"

namespace qor::desktop::wall_carry_properties {
namespace {

using geom::Vec2;
using nlohmann::json;
using wall_carry_runs::Editing;

constexpr double kSeen = 0.05;  // mm: what a user could not see, and the carry may round off

/// A whole number in lo … hi − 1, drawn from the whole range whatever size the case has reached
/// (RapidCheck narrows its ranges for small sizes), shrinking toward lo.
int drawIn(int lo, int hi) { return *rc::gen::resize(100, rc::gen::inRange(lo, hi)); }

bool drawBool() { return drawIn(0, 2) == 1; }

// ---- rooms -------------------------------------------------------------------------------------

/// How the room of a case is made.
struct RoomRecipe {
    int templateIndex = -1;  ///< into roomTemplates(), or -1 for a plan room
    bool clockwise = false;  ///< the plan's walls drawn round the other way
    int reversed = 0;        ///< bit k: plan wall k drawn from its other end
    double slant = 0;        ///< how far the plan room's right wall leans out at the top, mm
    double sagitta = 0;      ///< the plan room's top wall bowed out by this much, mm; 0 straight
    bool shared = false;     ///< a second plan room beside the first, beyond its right wall
};

std::string describe(const RoomRecipe& r)
{
    std::ostringstream out;
    if (r.templateIndex >= 0)
        out << "template " << model::roomTemplates()[static_cast<std::size_t>(r.templateIndex)].id;
    else
        out << "plan room " << (r.clockwise ? "clockwise" : "counter-clockwise") << ", reversed walls " << r.reversed
            << ", slant " << r.slant << ", sagitta " << r.sagitta << (r.shared ? ", a room beside it" : "");
    return out.str();
}

RoomRecipe drawRoomRecipe()
{
    RoomRecipe r;
    const int templates = static_cast<int>(model::roomTemplates().size());
    // Two cases in five a plan room; a case shrinks toward the first template, the rectangle.
    r.templateIndex = drawIn(0, 5) >= 3 ? -1 : drawIn(0, templates);
    if (r.templateIndex < 0) {
        r.clockwise = drawBool();
        r.reversed = drawIn(0, 16);
        r.slant = 300.0 * drawIn(0, 3);
        r.sagitta = drawBool() ? 250.0 : 0.0;
        r.shared = drawBool();
    }
    return r;
}

/// Builds the room: a template as the project's only room, or four plan walls drawn by wall.add.
bool buildRoom(const RoomRecipe& r, Editing& editing, std::string& why)
{
    if (r.templateIndex >= 0) {
        std::string error;
        model::Room room =
            model::applyTemplate(model::roomTemplates()[static_cast<std::size_t>(r.templateIndex)].id, {}, error);
        if (!error.empty()) {
            why = error;
            return false;
        }
        room.id = "r";
        editing.project.rooms = {room};
        return true;
    }
    // Corners counter-clockwise: bottom left, bottom right, top right (leaning out), top left.
    const std::vector<Vec2> corners{{0, 0}, {3000, 0}, {3000 + r.slant, 2500}, {0, 2500}};
    for (int k = 0; k < 4; ++k) {
        const int from = r.clockwise ? (4 - k) % 4 : k;
        const int to = r.clockwise ? (4 - k - 1 + 4) % 4 : (k + 1) % 4;
        Vec2 a = corners[static_cast<std::size_t>(from)], b = corners[static_cast<std::size_t>(to)];
        const bool top = (from == 2 && to == 3) || (from == 3 && to == 2);
        const bool back = (r.reversed >> k) & 1;
        if (back) std::swap(a, b);
        json args{{"points", {{a.x, a.y}, {b.x, b.y}}}, {"thickness", 100}, {"id", "w" + std::to_string(k)}};
        // The top wall bows out of the room, whichever way it is drawn.
        if (top && r.sagitta > 0) {
            const bool leftward = b.x < a.x;
            args["bulges"] = {(leftward ? -1.0 : 1.0) * r.sagitta * 2 / geom::distance(a, b)};
        }
        const cmd::api::ScriptResult run = editing.run("wall.add", args);
        if (!run.ok) {
            why = "wall.add " + args.dump() + ": " + run.error.message;
            return false;
        }
    }
    // The second room shares the first one's right wall: three walls more round 3000 … 6000.
    if (r.shared) {
        const std::vector<std::pair<Vec2, Vec2>> more{
            {{3000, 0}, {6000, 0}}, {{6000, 0}, {6000, 2500}}, {{6000, 2500}, {3000 + r.slant, 2500}}};
        for (std::size_t k = 0; k < more.size(); ++k) {
            auto [a, b] = more[k];
            if (r.clockwise) std::swap(a, b);
            const json args{{"points", {{a.x, a.y}, {b.x, b.y}}}, {"thickness", 100}, {"id", "v" + std::to_string(k)}};
            const cmd::api::ScriptResult run = editing.run("wall.add", args);
            if (!run.ok) {
                why = "wall.add " + args.dump() + ": " + run.error.message;
                return false;
            }
        }
    }
    const std::size_t rooms = r.shared ? 2 : 1;
    if (editing.project.rooms.size() != rooms) {
        why = "the plan makes " + std::to_string(editing.project.rooms.size()) + " rooms";
        return false;
    }
    return true;
}

// ---- walls seen on a room ------------------------------------------------------------------------

geom::Polygon contourOf(const model::Room& room) { return geom::ccw(room.contour); }

model::WallFrame frameOf(const model::Room& room, int wall) { return model::contourWallFrame(contourOf(room), wall); }

int wallCount(const model::Room& room) { return static_cast<int>(room.contour.size()); }

/// The face of the plan wall's segment that wall `wall` of the room runs along (the wall, its segment
/// and side), as frameOf numbers the walls; empty for a wall of no plan wall.
std::string planFaceOf(const model::Room& room, int wall)
{
    if (wall < 0 || static_cast<std::size_t>(wall) >= room.wallSources.size() || geom::signedArea(room.contour) <= 0)
        return {};
    const model::WallSource& s = room.wallSources[static_cast<std::size_t>(wall)];
    return s.wall.empty() ? std::string() : s.wall + "/" + std::to_string(s.segment) + "/" + std::to_string(s.side);
}

/// Which wall of the room after an edit each wall before it is: the same index when the walls keep
/// their sources (or the room has none), else the turn of the numbering that matches them; empty
/// when the walls were renumbered otherwise.
std::vector<int> sameWalls(const model::Room& before, const model::Room& after)
{
    const int n = wallCount(before);
    if (n != wallCount(after)) return {};
    const auto source = [](const model::Room& r, int i) {
        if (static_cast<std::size_t>(i) >= r.wallSources.size()) return std::string();
        const model::WallSource& s = r.wallSources[static_cast<std::size_t>(i)];
        return s.wall + "/" + std::to_string(s.side) + "/" + s.column;
    };
    for (int turn = 0; turn < n; ++turn) {
        bool all = true;
        for (int i = 0; i < n && all; ++i) all = source(before, i) == source(after, (i + turn) % n);
        if (!all) continue;
        std::vector<int> map(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) map[static_cast<std::size_t>(i)] = (i + turn) % n;
        return map;
    }
    return {};
}

/// Where a place `s` along a wall goes when the wall moves: kept from the wall's origin when the
/// origin stayed or the wall moved whole, from its far end when that stayed; none when both moved.
std::optional<double> keptAlong(const model::WallFrame& before, const model::WallFrame& after, double s)
{
    const bool originStayed = geom::distance(before.origin, after.origin) < 1e-6;
    const bool endStayed = geom::distance(before.end(), after.end()) < 1e-6;
    const bool whole = geom::distance(after.origin - before.origin, after.end() - before.end()) < 1e-6;
    if (whole || originStayed) return s;
    if (endStayed) return after.length - (before.length - s);
    return std::nullopt;
}

bool sameDirection(const model::WallFrame& a, const model::WallFrame& b)
{
    return geom::distance(a.along, b.along) < 1e-9;
}

// ---- things --------------------------------------------------------------------------------------

enum class PlacedKind {
    Zone, Box, StackedBox, Object, Opening, Niche, Band, ObjectOnBox, MirrorLight, WallLight, Dimension, Skirting,
    WcOnInstallation
};
enum class PlacedAt { NearOrigin, NearEnd, Middle, Corner, Span };

constexpr const char* kKindNames[] = {"zone",       "box",        "stacked box",     "object",
                                      "opening",    "niche",      "band",            "object on a box",
                                      "mirror light", "wall light", "dimension",     "skirting",
                                      "WC on an installation"};
constexpr int kKinds = static_cast<int>(std::size(kKindNames));
constexpr const char* kAtNames[] = {"near the wall's origin", "near the wall's far end", "in the wall's middle",
                                    "in the corner at the wall's origin", "from wall to wall along the wall"};

/// What to place: drawn before the room is known, fitted to it when placed.
struct ThingRecipe {
    PlacedKind kind = PlacedKind::Zone;
    PlacedAt at = PlacedAt::Middle;
    int wallPick = 0;
    int roomPick = 0;
    double width = 600;   ///< along the wall, mm
    double depth = 600;   ///< into the room, mm
    double gap = 100;     ///< from the wall's end, mm, for a thing near an end
    double drainU = 0.5;  ///< the drain's place in the zone: across and along, 0 … 1
    double drainV = 0.5;
    double onTopU = 0.5;  ///< an object on a box: its place on the box's top, across and along, 0 … 1
    double onTopV = 0.5;
    bool linearDrain = false;
    bool grouped = false;  ///< a mirror grouped with a vanity under it
    double standOff = 0;   ///< a zone or box near a wall's end or in its middle: this far off the wall, free
};

std::string describe(const ThingRecipe& t)
{
    std::ostringstream out;
    out << kKindNames[static_cast<int>(t.kind)] << " " << kAtNames[static_cast<int>(t.at)] << " (room pick "
        << t.roomPick << ", wall pick " << t.wallPick << ", width " << t.width << ", depth " << t.depth << ", gap " << t.gap << ")";
    if (t.kind == PlacedKind::Zone)
        out << ", " << (t.linearDrain ? "linear" : "point") << " drain at " << t.drainU << " / " << t.drainV;
    if (t.kind == PlacedKind::ObjectOnBox) out << ", at " << t.onTopU << " / " << t.onTopV << " of the box's top";
    if (t.kind == PlacedKind::MirrorLight && t.grouped) out << ", grouped with a vanity under it";
    if (t.standOff > 0) out << ", " << t.standOff << " mm off the wall";
    return out.str();
}

/// A zone or a box drawn free of its wall, one in three, 10 to 100 mm off it, in the steps the
/// edits move walls by, so that an edit may bring a wall against it: it stays where it is whichever
/// wall moves, also after a wall was brought against it.
void drawStandOff(ThingRecipe& t)
{
    const bool free = (t.kind == PlacedKind::Zone || t.kind == PlacedKind::Box) && t.at != PlacedAt::Corner &&
                      t.at != PlacedAt::Span && drawIn(0, 3) == 0;
    t.standOff = free ? 10.0 * drawIn(1, 11) : 0.0;
}

ThingRecipe drawThingRecipe()
{
    ThingRecipe t;
    t.kind = static_cast<PlacedKind>(drawIn(0, kKinds));
    t.at = static_cast<PlacedAt>(drawIn(0, 5));
    t.wallPick = drawIn(0, 12);
    t.roomPick = drawIn(0, 2);
    t.width = 10.0 * drawIn(35, 90);
    t.depth = 10.0 * drawIn(35, 110);
    t.gap = 10.0 * drawIn(5, 40);
    t.drainU = drawIn(25, 76) / 100.0;
    t.drainV = drawIn(25, 76) / 100.0;
    t.onTopU = drawIn(10, 91) / 100.0;
    t.onTopV = drawIn(10, 91) / 100.0;
    t.linearDrain = drawBool();
    t.grouped = drawBool();
    drawStandOff(t);
    return t;
}

/// A thing placed, with the walls it was placed against, renumbered as the walls are.
struct Placed {
    PlacedKind kind = PlacedKind::Zone;
    PlacedAt at = PlacedAt::Middle;
    std::string id;
    std::string name;
    std::string room;  ///< the id of the room it stands in
    int wall = -1;
    int facing = -1;   ///< for a thing from wall to wall: the other wall it reaches (wall + 1)
    int facing2 = -1;  ///< and the first (wall − 1)
    int corner = -1;   ///< for a zone or a box in a corner: the corner's other wall (wall + 1 as placed)
    /// For a thing from wall to wall: the faces of the plan walls it reaches (reachedWalls), which
    /// keep their names where a wall's number is lost, as when it is bowed into a curve of many walls,
    /// and those of the part a split draws of such a wall (facesCarriedOn).
    std::vector<std::string> reachedFaces;
    std::string under;    ///< a stacked box, an object on a box or a WC: the box it stands or hangs on
    int face = -1;        ///< a WC: the side of its installation's outline it hangs in front of
    std::string light;    ///< a mirror light: the light, whose mirror is `id`
    std::string partner;  ///< a grouped mirror: the vanity under it
    bool free = false;    ///< a zone or box placed off every wall
    /// A drain in a zone from wall to wall, as it stood when placed: 0 nearer `facing`, 1 nearer
    /// `facing2`, 2 halfway between them; it keeps that place whatever later edits make nearer.
    int drainKeeps = -1;
    /// A zone an edit told the user reaches out through the room's walls, not wholly back in the room
    /// since: the room's check tells a problem once, when it comes, and not again while it stands.
    bool toldOut = false;
    std::string what;   ///< the recipe, for messages
};

/// The other wall of the corner the thing stands in, of a room of `walls` walls: of a zone or a box,
/// the wall the corner's other wall went on as, which along a wall split in parts is the part it
/// stood along most, not always the wall after its own; of an object, the wall after its own.
int cornerWall(const Placed& p, int walls)
{
    const bool outline = p.kind == PlacedKind::Zone || p.kind == PlacedKind::Box;
    return outline && p.wall >= 0 && p.corner >= 0 ? p.corner : (p.wall + 1) % walls;
}

/// The point on the line through a and b at depth `d` from the wall.
std::optional<Vec2> atDepth(const model::WallFrame& wall, Vec2 a, Vec2 b, double d)
{
    const double da = wall.depth(a), db = wall.depth(b);
    if (std::abs(db - da) < 1e-6) return std::nullopt;
    return a + (b - a) * ((d - da) / (db - da));
}

/// A strip along wall i, `depth` deep, from its neighbour before to its neighbour after, when
/// those face each other and the strip fits between them; empty otherwise.
geom::Polygon stripAlong(const model::Room& room, int i, double depth)
{
    const geom::Polygon c = contourOf(room);
    const int n = static_cast<int>(c.size());
    if (n < 4) return {};
    const model::WallFrame wall = model::contourWallFrame(c, i);
    const model::WallFrame prev = model::contourWallFrame(c, (i + n - 1) % n);
    const model::WallFrame next = model::contourWallFrame(c, (i + 1) % n);
    if (!wall.valid || !prev.valid || !next.valid || geom::dot(prev.inward, next.inward) > -0.9) return {};
    if (depth > 0.8 * std::min(prev.length, next.length)) return {};
    const Vec2 endCorner = wall.end(), originCorner = wall.origin;
    const std::optional<Vec2> onPrev = atDepth(wall, prev.origin, prev.end(), depth);
    const std::optional<Vec2> onNext = atDepth(wall, next.origin, next.end(), depth);
    if (!onPrev || !onNext) return {};
    geom::Polygon strip = geom::ccw({originCorner, endCorner, *onPrev, *onNext});
    // No corner of the room may reach into it.
    for (const Vec2& p : c)
        if (geom::contains(strip, p) && geom::distance(p, endCorner) > 1 && geom::distance(p, originCorner) > 1)
            return {};
    return strip;
}

/// The outline of a zone or box of the recipe on wall i; empty when it does not fit.
geom::Polygon outlineFor(const model::Room& room, const ThingRecipe& t, int i)
{
    const geom::Polygon c = contourOf(room);
    const int n = static_cast<int>(c.size());
    const model::WallFrame wall = model::contourWallFrame(c, i);
    if (t.at == PlacedAt::Span) return stripAlong(room, i, t.depth);
    if (t.at == PlacedAt::Corner) {
        // A parallelogram in the corner at the wall's origin, its sides along both walls.
        const model::WallFrame next = model::contourWallFrame(c, (i + 1) % n);
        if (geom::cross(wall.along * -1.0, next.along * -1.0) <= 0) return {};  // no corner to stand in
        const Vec2 o = wall.origin, side = next.along * -1.0;
        if (t.depth > 0.8 * next.length || t.width > 0.8 * wall.length) return {};
        geom::Polygon quad = geom::ccw({o, o + wall.along * t.width, o + wall.along * t.width + side * t.depth, o + side * t.depth});
        for (const Vec2& p : quad)
            if (!geom::contains(c, p) && model::contourWallFrame(c, i).depth(p) > 0.5 &&
                model::contourWallFrame(c, (i + 1) % n).depth(p) > 0.5)
                return {};
        return quad;
    }
    double s0 = 0;
    if (t.at == PlacedAt::NearOrigin) s0 = t.gap;
    if (t.at == PlacedAt::NearEnd) s0 = wall.length - t.gap - t.width;
    if (t.at == PlacedAt::Middle) s0 = (wall.length - t.width) / 2;
    if (s0 < 0 || s0 + t.width > wall.length) return {};
    const double off = t.standOff, deep = off + t.depth;
    geom::Polygon box = geom::ccw({wall.at(s0, off), wall.at(s0 + t.width, off), wall.at(s0 + t.width, deep), wall.at(s0, deep)});
    // Wholly inside the room, touching only its own wall.
    const geom::Polygon inner = geom::ccw({wall.at(s0, off + 1), wall.at(s0 + t.width, off + 1), wall.at(s0 + t.width, deep),
                                           wall.at(s0, deep)});
    for (const Vec2& p : inner)
        if (!geom::contains(c, p)) return {};
    for (int k = 0; k < n; ++k) {
        if (k == i) continue;
        const model::WallFrame other = model::contourWallFrame(c, k);
        for (const Vec2& p : box) {
            const double s = other.position(p);
            if (std::abs(other.depth(p)) < 30 && s > -30 && s < other.length + 30) return {};
        }
    }
    return box;
}

/// The outline of the sample vanity, 500 × 450, whose back's middle is at `at`, against the wall.
geom::Polygon vanityFootprint(const model::WallFrame& wall, Vec2 at)
{
    const double s = wall.position(at), t = wall.depth(at);
    return {wall.at(s - 250, t), wall.at(s + 250, t), wall.at(s + 250, t + 450), wall.at(s - 250, t + 450)};
}

json jsonPolygon(const geom::Polygon& p)
{
    json out = json::array();
    for (const Vec2& q : p) out.push_back({q.x, q.y});
    return out;
}

/// The point u, v of a four-cornered outline: u along its first side, v toward its third corner.
Vec2 inQuad(const geom::Polygon& q, double u, double v)
{
    const Vec2 near = q[0] + (q[1] - q[0]) * u, far = q[3] + (q[2] - q[3]) * u;
    return near + (far - near) * v;
}

/// The drain of a zone of this outline at the recipe's place in it: a point, or a linear drain
/// along the outline's first side, up to 700 mm long and half the side at most.
json drainFor(const ThingRecipe& t, const geom::Polygon& outline)
{
    if (!t.linearDrain) {
        const Vec2 at = inQuad(outline, t.drainU, t.drainV);
        return {{"drainKind", "point"}, {"drainAt", {at.x, at.y}}};
    }
    const double share = std::min(0.5, 700.0 / geom::distance(outline[0], outline[1]));
    const double start = (1.0 - share) * t.drainU;
    const Vec2 a = inQuad(outline, start, t.drainV), b = inQuad(outline, start + share, t.drainV);
    return {{"drainKind", "linear"}, {"drainA", {a.x, a.y}}, {"drainB", {b.x, b.y}}};
}

/// Whether the outline overlaps a box of the room: a user sets no box or zone into another box.
bool overlapsABox(const model::Room& room, const geom::Polygon& outline)
{
    const auto inside = [](const geom::Polygon& a, const geom::Polygon& b) {
        Vec2 mid{};
        for (const Vec2& q : a) mid = mid + q * (1.0 / static_cast<double>(a.size()));
        if (geom::contains(b, mid)) return true;
        for (const Vec2& q : a)
            if (geom::contains(b, mid + (q - mid) * 0.99)) return true;
        return false;
    };
    for (const model::Solid& s : room.solids)
        if (s.footprint.size() >= 3 && (inside(outline, s.footprint) || inside(s.footprint, outline))) return true;
    return false;
}

template <typename List>
const auto* findById(const List& list, const std::string& id)
{
    for (const auto& item : list)
        if (item.id == id) return &item;
    return static_cast<decltype(&list.front())>(nullptr);
}

// ---- things fitted on the walls: lights, dimensions, skirting --------------------------------------

/// Whether a point of the plan stands clear of every wall but wall i by `by` mm: away from the corners.
bool clearOfOtherWalls(const model::Room& room, int i, Vec2 q, double by)
{
    for (int k = 0; k < wallCount(room); ++k) {
        const model::WallFrame other = frameOf(room, k);
        if (k != i && std::abs(other.depth(q)) < by && other.position(q) > -by && other.position(q) < other.length + by)
            return false;
    }
    return true;
}

/// Whether an object of the room stands within `by` mm of the point: a light put there would be
/// fitted on that object.
bool nearAnObject(const model::Room& room, Vec2 q, double by)
{
    return std::any_of(room.objects.begin(), room.objects.end(),
                       [q, by](const model::Object& o) { return geom::distance({o.pos[0], o.pos[1]}, q) < by; });
}

/// Where along its wall a fitting of the recipe goes: near either end, or the wall's middle.
double fittingAlong(const ThingRecipe& t, const model::WallFrame& wall, double half)
{
    if (t.at == PlacedAt::NearOrigin || t.at == PlacedAt::Corner) return half + t.gap;
    if (t.at == PlacedAt::NearEnd) return wall.length - half - t.gap;
    return wall.length / 2;
}

/// «Зеркало» hung on wall i by object.place, and a mirror light put on it by light.add as the light
/// tool sends it: at the mirror's point, turned as its wall, 60 mm over its top, on that mirror. Grouped, a vanity
/// is placed after it at the same point, in its group.
bool placeMirrorLight(Editing& editing, const ThingRecipe& t, Placed& p, std::vector<Placed>& placed)
{
    const model::Room& room = *editing.project.findRoom(p.room);
    const model::WallFrame wall = frameOf(room, p.wall);
    const double along = fittingAlong(t, wall, 250 + 12);
    if (along < 262 || along > wall.length - 262) return false;
    const geom::Polygon footprint = vanityFootprint(wall, wall.at(along, 12));
    for (const Vec2& q : footprint)
        if (!clearOfOtherWalls(room, p.wall, q, 30)) return false;
    if (nearAnObject(room, wall.at(along, 0), 300)) return false;
    json mirror{{"room", p.room}, {"asset", "mirror"}, {"wall", p.wall}, {"along", along}};
    if (t.grouped) mirror["group"] = "washstand " + p.name;
    const cmd::api::ScriptResult hung = editing.run("object.place", mirror);
    if (!hung.ok || hung.calls.empty() || !hung.calls.front().result.contains("objectId")) return false;
    p.id = hung.calls.front().result["objectId"].get<std::string>();
    const model::Object* m = nullptr;
    for (const model::Object& o : editing.project.findRoom(p.room)->objects)
        if (o.id == p.id) m = &o;
    if (!m) return false;
    const json light{{"room", p.room},
                     {"preset", "mirror-600-4000"},
                     {"name", p.name},
                     {"at", {std::round(m->pos[0]), std::round(m->pos[1])}},
                     {"rotation", m->rot - 90},
                     {"z", m->pos[2] + 700 + 60},
                     {"object", p.id}};
    const cmd::api::ScriptResult lit = editing.run("light.add", light);
    if (!lit.ok || lit.calls.empty() || !lit.calls.front().result.contains("lightId")) return false;
    p.light = lit.calls.front().result["lightId"].get<std::string>();
    if (t.grouped) {
        json vanity = mirror;
        vanity["asset"] = "vanity";
        const cmd::api::ScriptResult stood = editing.run("object.place", vanity);
        if (stood.ok && !stood.calls.empty() && stood.calls.front().result.contains("objectId"))
            p.partner = stood.calls.front().result["objectId"].get<std::string>();
    }
    placed.push_back(p);
    RC_LOG() << "placed " << p.name << ": object.place " << mirror.dump() << ", light.add " << light.dump() << "\n";
    return true;
}

/// A sconce put on wall i by light.add, on the wall's line, away from its ends and from any object.
bool placeWallLight(Editing& editing, const ThingRecipe& t, Placed& p, std::vector<Placed>& placed)
{
    const model::Room& room = *editing.project.findRoom(p.room);
    const model::WallFrame wall = frameOf(room, p.wall);
    const double along = fittingAlong(t, wall, 0);
    if (along < 50 || along > wall.length - 50) return false;
    const Vec2 at = wall.at(along, 0);
    if (!clearOfOtherWalls(room, p.wall, at, 50) || nearAnObject(room, at, 100)) return false;
    const json args{{"room", p.room}, {"preset", "sconce-400-2700"}, {"name", p.name}, {"at", {at.x, at.y}}};
    const cmd::api::ScriptResult run = editing.run("light.add", args);
    if (!run.ok || run.calls.empty() || !run.calls.front().result.contains("lightId")) return false;
    p.id = p.light = run.calls.front().result["lightId"].get<std::string>();
    placed.push_back(p);
    RC_LOG() << "placed " << p.name << ": light.add " << args.dump() << "\n";
    return true;
}

/// The wall of the room whose face looks back at wall i across the room, -1 when none does.
int facingWall(const model::Room& room, int i)
{
    const model::WallFrame wall = frameOf(room, i);
    for (int k = 0; k < wallCount(room); ++k)
        if (k != i && geom::dot(frameOf(room, k).inward, wall.inward) < -0.999999) return k;
    return -1;
}

/// A plan dimension from wall i's face straight across to the face opposite, both ends snapped on
/// the faces, added by annotation.add.
bool placeFaceDimension(Editing& editing, const ThingRecipe& t, Placed& p, std::vector<Placed>& placed)
{
    const model::Room& room = *editing.project.findRoom(p.room);
    const model::WallFrame wall = frameOf(room, p.wall);
    const int j = facingWall(room, p.wall);
    if (j < 0) return false;
    const model::WallFrame other = frameOf(room, j);
    const Vec2 a = wall.at(fittingAlong(t, wall, 0), 0);
    const Vec2 b = a + wall.inward * other.depth(a);
    const double sb = other.position(b);
    if (other.depth(a) < 100 || sb < 50 || sb > other.length - 50 || !clearOfOtherWalls(room, p.wall, a, 50))
        return false;
    // Straight across the room, through no other wall.
    for (int k = 1; k < 20; ++k)
        if (!geom::contains(contourOf(room), a + (b - a) * (k / 20.0))) return false;
    p.facing = j;
    const json args{{"annotation",
                     {{"kind", "linear"},
                      {"view", "plan:" + p.room},
                      {"offsetModel", 300},
                      {"points", {{{"at", {a.x, a.y}}}, {{"at", {b.x, b.y}}}}}}}};
    const cmd::api::ScriptResult run = editing.run("annotation.add", args);
    if (!run.ok || run.calls.empty() || !run.calls.front().result.contains("annotationId")) return false;
    p.id = run.calls.front().result["annotationId"].get<std::string>();
    placed.push_back(p);
    RC_LOG() << "placed " << p.name << ": annotation.add " << args.dump() << "\n";
    return true;
}

/// Skirting laid along wall i by profile.set.
bool placeSkirting(Editing& editing, Placed& p, std::vector<Placed>& placed)
{
    const json args{{"room", p.room}, {"edge", "skirting:" + std::to_string(p.wall)}, {"sku", "P"}};
    if (!editing.run("profile.set", args).ok) return false;
    p.id = "skirting";
    placed.push_back(p);
    RC_LOG() << "placed " << p.name << ": profile.set " << args.dump() << "\n";
    return true;
}

/// Places a thing fitted on wall i by its tool.
bool placeFitting(Editing& editing, const ThingRecipe& t, Placed& p, std::vector<Placed>& placed)
{
    p.facing = p.facing2 = -1;
    p.reachedFaces.clear();
    if (p.at == PlacedAt::Span || p.at == PlacedAt::Corner) p.at = PlacedAt::NearOrigin;
    switch (t.kind) {
    case PlacedKind::MirrorLight: return placeMirrorLight(editing, t, p, placed);
    case PlacedKind::WallLight: return placeWallLight(editing, t, p, placed);
    case PlacedKind::Dimension: return placeFaceDimension(editing, t, p, placed);
    case PlacedKind::Skirting: return placeSkirting(editing, p, placed);
    default: return false;
    }
}

/// A vanity put on the top of the last box placed (or stacked) in the room, at the recipe's place
/// on it: the call's arguments, false when the room has no such box.
bool objectOnBoxCall(const model::Room& room, const ThingRecipe& t, const std::vector<Placed>& placed, Placed& p,
                     json& args)
{
    const Placed* base = nullptr;
    for (const Placed& q : placed)
        if ((q.kind == PlacedKind::Box || q.kind == PlacedKind::StackedBox) && q.room == room.id) base = &q;
    const model::Solid* under = nullptr;
    for (const model::Solid& s : room.solids)
        if (base && s.id == base->id) under = &s;
    if (!under || under->footprint.size() != 4) return false;
    const Vec2 at = inQuad(geom::ccw(under->footprint), t.onTopU, t.onTopV);
    args.update({{"asset", "vanity"}, {"x", at.x}, {"y", at.y}, {"z", under->elevation + under->height}});
    p.under = base->id;
    p.wall = -1;
    return true;
}

/// The side of the outline a point stands in front of, `by` mm out of its middle; -1 when none.
int faceInFrontOf(const geom::Polygon& outline, Vec2 q, double by)
{
    const geom::Polygon f = geom::ccw(outline);
    for (std::size_t k = 0; k < f.size(); ++k) {
        const Vec2 a = f[k], b = f[(k + 1) % f.size()];
        const Vec2 t = (b - a) * (1.0 / geom::distance(a, b));
        if (geom::distance((a + b) * 0.5 + Vec2{t.y, -t.x} * by, q) <= kSeen) return static_cast<int>(k);
    }
    return -1;
}

/// An installation set against wall i by solid.addOnWall, and a WC seated on it by
/// object.placeOnSolid, as «Изделие на инсталляцию» does.
bool placeWcOnInstallation(Editing& editing, const ThingRecipe& t, Placed& p, std::vector<Placed>& placed)
{
    const model::Room& room = *editing.project.findRoom(p.room);
    const model::WallFrame wall = frameOf(room, p.wall);
    const double w = 600, depth = 200;
    double x = (wall.length - w) / 2;
    if (t.at == PlacedAt::NearOrigin) x = t.gap;
    if (t.at == PlacedAt::NearEnd) x = wall.length - t.gap - w;
    if (x < 0 || x + w > wall.length) return false;
    p.at = t.at == PlacedAt::NearOrigin || t.at == PlacedAt::NearEnd ? t.at : PlacedAt::Middle;
    // The installation and the WC in front of it clear of every other wall and of every box.
    const geom::Polygon reach{wall.at(x, 0), wall.at(x + w, 0), wall.at(x + w, depth + 12 + 600), wall.at(x, depth + 12 + 600)};
    for (const Vec2& q : reach)
        if (!geom::contains(contourOf(room), wall.at(wall.position(q), std::max(1.0, wall.depth(q)))) ||
            !clearOfOtherWalls(room, p.wall, q, 30))
            return false;
    if (overlapsABox(room, reach) || nearAnObject(room, wall.at(x + w / 2, depth), 700)) return false;
    const json installation{{"room", p.room}, {"wall", p.wall}, {"x", x},  {"w", w}, {"depth", depth},
                            {"h", 1200},     {"kind", "installation"}, {"name", p.name}};
    const cmd::api::ScriptResult set = editing.run("solid.addOnWall", installation);
    if (!set.ok || set.calls.empty() || !set.calls.front().result.contains("solidId")) return false;
    p.under = set.calls.front().result["solidId"].get<std::string>();
    const json wc{{"room", p.room}, {"asset", "toilet"}, {"solid", p.under}};
    const cmd::api::ScriptResult seated = editing.run("object.placeOnSolid", wc);
    if (!seated.ok || seated.calls.empty() || !seated.calls.front().result.contains("objectId")) return false;
    p.id = seated.calls.front().result["objectId"].get<std::string>();
    const model::Room& now = *editing.project.findRoom(p.room);
    const model::Solid* host = findById(now.solids, p.under);
    const model::Object* seat = findById(now.objects, p.id);
    if (!host || !seat) return false;
    p.face = faceInFrontOf(host->footprint, {seat->pos[0], seat->pos[1]}, 12);
    RC_ASSERT(p.face >= 0);
    placed.push_back(p);
    RC_LOG() << "placed " << p.name << ": solid.addOnWall " << installation.dump() << ", object.placeOnSolid " << wc.dump()
             << "\n";
    return true;
}

int drainPlaceAtStart(const Editing& editing, const Placed& p);

bool placeThing(Editing& editing, const ThingRecipe& t, int number, std::vector<Placed>& placed)
{
    // What stands on a box is set on the last box placed in the room, or on one placed for it first.
    if (t.kind == PlacedKind::ObjectOnBox || t.kind == PlacedKind::StackedBox) {
        const std::string id = editing.project.rooms[static_cast<std::size_t>(t.roomPick) % editing.project.rooms.size()].id;
        const bool boxed = std::any_of(placed.begin(), placed.end(), [&id](const Placed& q) {
            return (q.kind == PlacedKind::Box || q.kind == PlacedKind::StackedBox) && q.room == id;
        });
        ThingRecipe base = t;
        base.kind = PlacedKind::Box;
        if (!boxed && !placeThing(editing, base, number + 100, placed)) return false;
    }
    const std::vector<model::Room>& rooms = editing.project.rooms;
    const model::Room& room = rooms[static_cast<std::size_t>(t.roomPick) % rooms.size()];
    const int n = wallCount(room);
    const int i = t.wallPick % n;
    const model::WallFrame wall = frameOf(room, i);
    if (!wall.valid || wall.length < 600) return false;
    Placed p;
    p.kind = t.kind;
    p.at = t.at;
    p.wall = i;
    p.room = room.id;
    p.name = std::string(kKindNames[static_cast<int>(t.kind)]) + " " + std::to_string(number);
    p.what = describe(t);
    if (t.at == PlacedAt::Span) {
        p.facing = (i + 1) % n;
        p.facing2 = (i + n - 1) % n;
        for (const int k : {p.facing, p.facing2})
            if (const std::string face = planFaceOf(room, k); !face.empty()) p.reachedFaces.push_back(face);
    }
    if (t.at == PlacedAt::Corner) p.corner = (i + 1) % n;
    p.free = t.standOff > 0;
    if (t.kind == PlacedKind::WcOnInstallation) {
        p.facing = p.facing2 = -1;
        p.reachedFaces.clear();
        return placeWcOnInstallation(editing, t, p, placed);
    }
    if (t.kind >= PlacedKind::MirrorLight) return placeFitting(editing, t, p, placed);
    std::string tool;
    json args{{"room", room.id}};
    std::string idKey;
    switch (t.kind) {
    case PlacedKind::Zone:
    case PlacedKind::Box: {
        const geom::Polygon outline = outlineFor(room, t, i);
        if (outline.empty() || overlapsABox(room, outline)) return false;
        args["polygon"] = jsonPolygon(outline);
        args["name"] = p.name;
        if (t.kind == PlacedKind::Zone) {
            tool = "shower.setZone";
            idKey = "zoneId";
            args.update(drainFor(t, outline));
        } else {
            tool = "solid.add";
            idKey = "solidId";
            args["height"] = 800;
        }
        break;
    }
    case PlacedKind::StackedBox: {
        // On the last box placed (or stacked), its outline drawn in by a fifth toward its middle.
        const Placed* base = nullptr;
        for (const Placed& q : placed)
            if ((q.kind == PlacedKind::Box || q.kind == PlacedKind::StackedBox) && q.room == room.id) base = &q;
        if (!base) return false;
        const model::Solid* under = nullptr;
        for (const model::Solid& s : room.solids)
            if (s.id == base->id) under = &s;
        if (!under) return false;
        Vec2 mid{};
        for (const Vec2& q : under->footprint) mid = mid + q * (1.0 / static_cast<double>(under->footprint.size()));
        geom::Polygon top;
        for (const Vec2& q : under->footprint) top.push_back(mid + (q - mid) * 0.8);
        tool = "solid.add";
        idKey = "solidId";
        args["polygon"] = jsonPolygon(top);
        args["elevation"] = under->elevation + under->height;
        args["height"] = 300;
        args["name"] = p.name;
        p.under = base->id;
        p.wall = -1;
        break;
    }
    case PlacedKind::Object: {
        // A vanity with its back 12 mm off the wall; in the corner, 12 mm off the other wall too.
        const double half = 250;
        double along = wall.length / 2;
        if (t.at == PlacedAt::NearOrigin) along = half + 12 + t.gap;
        if (t.at == PlacedAt::NearEnd) along = wall.length - half - 12 - t.gap;
        if (t.at == PlacedAt::Corner) {
            // A square corner inside the room only.
            const model::WallFrame next = frameOf(room, (i + 1) % n);
            if (std::abs(geom::dot(next.along, wall.along)) > 1e-9 || geom::cross(wall.along, next.along) <= 0)
                return false;
            along = half + 12;
        }
        if (t.at == PlacedAt::Span || along < half + 12 || along > wall.length - half - 12) return false;
        // Away from a corner, clear of every other wall.
        const geom::Polygon footprint = vanityFootprint(wall, wall.at(along, 12));
        for (int k = 0; k < n && t.at != PlacedAt::Corner; ++k) {
            const model::WallFrame other = frameOf(room, k);
            for (const Vec2& q : footprint)
                if (k != i && std::abs(other.depth(q)) < 30 && other.position(q) > -30 &&
                    other.position(q) < other.length + 30)
                    return false;
        }
        tool = "object.place";
        idKey = "objectId";
        args.update({{"asset", "vanity"}, {"wall", i}, {"along", along}});
        break;
    }
    case PlacedKind::Opening:
    case PlacedKind::Niche: {
        const double w = std::min(t.width, wall.length - 2 * t.gap);
        double x = (wall.length - w) / 2;
        // An opening or a niche is bound to its wall alone: one at the corner is one near the origin.
        if (t.at == PlacedAt::NearOrigin || t.at == PlacedAt::Corner) {
            x = t.gap;
            p.at = PlacedAt::NearOrigin;
        }
        if (t.at == PlacedAt::NearEnd) x = wall.length - t.gap - w;
        if (w < 100 || x < 0) return false;
        const bool opening = t.kind == PlacedKind::Opening;
        tool = opening ? "opening.add" : "niche.add";
        idKey = opening ? "openingId" : "nicheId";
        args.update({{"wall", i}, {"x", x}, {"w", w}, {"h", opening ? 600 : 300}, {"y", opening ? 900 : 1300},
                     {"name", p.name}});
        if (opening) args["kind"] = "window";
        break;
    }
    case PlacedKind::ObjectOnBox:
        if (!objectOnBoxCall(room, t, placed, p, args)) return false;
        tool = "object.place";
        idKey = "objectId";
        break;
    case PlacedKind::MirrorLight:
    case PlacedKind::WallLight:
    case PlacedKind::Dimension:
    case PlacedKind::Skirting:
    case PlacedKind::WcOnInstallation:
        return false;
    case PlacedKind::Band:
        tool = "region.border";
        idKey = "regionId";
        args.update({{"surface", "wall:" + std::to_string(i)}, {"sku", "B"}, {"name", p.name}, {"y", 300 + t.gap}});
        break;
    }
    const cmd::api::ScriptResult run = editing.run(tool, args);
    if (!run.ok || run.calls.empty() || !run.calls.front().result.contains(idKey)) return false;
    p.id = run.calls.front().result[idKey].get<std::string>();
    if (p.kind == PlacedKind::Zone && p.at == PlacedAt::Span) p.drainKeeps = drainPlaceAtStart(editing, p);
    placed.push_back(p);
    RC_LOG() << "placed " << p.name << ": " << tool << " " << args.dump() << "\n";
    return true;
}

// ---- checks --------------------------------------------------------------------------------------

Vec2 middleOf(const geom::Polygon& p)
{
    Vec2 sum{};
    for (const Vec2& q : p) sum = sum + q;
    return sum * (1.0 / static_cast<double>(p.size()));
}

/// How much the distance between two points of the outline changed at most, as b is to a; infinite
/// for outlines of different numbers of points.
double shapeChange(const geom::Polygon& a, const geom::Polygon& b)
{
    if (a.size() != b.size()) return HUGE_VAL;
    double most = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = i + 1; j < a.size(); ++j)
            most = std::max(most, std::abs(geom::distance(a[i], a[j]) - geom::distance(b[i], b[j])));
    return most;
}

/// Whether the outline has the same sides and diagonals: it went whole, not stretched.
bool congruent(const geom::Polygon& a, const geom::Polygon& b) { return shapeChange(a, b) <= kSeen; }

/// Whether the point lies in the outline or on its edge, `by` mm off it at most.
bool within(const geom::Polygon& outline, Vec2 p, double by = kSeen)
{
    if (geom::contains(outline, p)) return true;
    for (std::size_t k = 0; k < outline.size(); ++k)
        if (geom::segmentDistance(p, outline[k], outline[(k + 1) % outline.size()]) <= by) return true;
    return false;
}

/// Whether the point lies in the outline more than `by` mm off its edges.
bool wellInside(const geom::Polygon& outline, Vec2 p, double by)
{
    if (!geom::contains(outline, p)) return false;
    for (std::size_t k = 0; k < outline.size(); ++k)
        if (geom::segmentDistance(p, outline[k], outline[(k + 1) % outline.size()]) <= by) return false;
    return true;
}

/// How far the outline reaches from the wall into the room.
double deepest(const model::WallFrame& wall, const geom::Polygon& outline)
{
    double d = -1e300;
    for (const Vec2& p : outline) d = std::max(d, wall.depth(p));
    return d;
}

/// Whether the outline stands along the wall: it reaches further along the wall than from it.
bool standsAlong(const model::WallFrame& wall, const geom::Polygon& outline)
{
    double lo = 1e300, hi = -1e300;
    for (const Vec2& q : outline) {
        lo = std::min(lo, wall.position(q));
        hi = std::max(hi, wall.position(q));
    }
    return hi - lo > deepest(wall, outline);
}

/// Whether the outline stands along `part`, one of two parts of a wall out of line (the other
/// `other`): as a whole, or with its points nearer to that part than to the other. An outline that
/// keeps its depth from each part stands far off a short part's line where the long part leaves it
/// at a steep angle, yet runs along the short part with the points nearest to it.
bool alongPart(const model::WallFrame& part, const model::WallFrame& other, const geom::Polygon& outline)
{
    if (standsAlong(part, outline)) return true;
    geom::Polygon nearer;
    for (const Vec2& q : outline)
        if (geom::segmentDistance(q, part.origin, part.end()) + kSeen <
            geom::segmentDistance(q, other.origin, other.end()))
            nearer.push_back(q);
    // A single point (the outline's corner on the part, the other wall of its corner reached across
    // the room) stands along nothing; the joint itself is as near to both.
    return nearer.size() >= 2 && standsAlong(part, nearer);
}

/// The corners of the room (of its counter-clockwise outline) where a zone from wall to wall follows
/// the wall it stands against from one part to another, which an edit moved out of line: the zone
/// has a point on the corner and a neighbour on each of its two walls, off the corner, both walls
/// face the room alike and the zone stands along both. Where one wall between the two parts steps
/// from one face to the other (a part made thicker or thinner), the zone follows the step: it has a
/// point on each of the step's ends in a row, the neighbours of the two on the parts, and both ends
/// are joints. A corner of a wall the zone reaches across the room (`reached`) is the zone's own
/// corner, where its wall meets that one, however steeply that wall leans: never a joint of its wall.
std::vector<std::size_t> jointsFollowed(const model::Room& room, const geom::Polygon& outline,
                                        const std::vector<int>& reached = {})
{
    std::vector<std::size_t> joints;
    const geom::Polygon c = contourOf(room);
    const std::size_t n = c.size(), m = outline.size();
    const auto on = [&c, n](std::size_t wall, Vec2 q) {
        return geom::segmentDistance(q, c[wall], c[(wall + 1) % n]) <= kSeen;
    };
    const auto isReached = [&reached](std::size_t wall) {
        return std::find(reached.begin(), reached.end(), static_cast<int>(wall)) != reached.end();
    };
    // The parts `before` and `after` of the zone's wall, joined at corner k or, one wall on, by the
    // step from corner k: whether the zone follows them there.
    const auto follows = [&](std::size_t before, std::size_t after) {
        if (isReached(before) || isReached(after)) return false;
        const model::WallFrame fb = frameOf(room, static_cast<int>(before)), fa = frameOf(room, static_cast<int>(after));
        return fb.valid && fa.valid && geom::dot(fb.inward, fa.inward) > 0 && alongPart(fb, fa, outline) &&
               alongPart(fa, fb, outline);
    };
    for (std::size_t k = 0; n >= 3 && m >= 3 && k < n; ++k) {
        const std::size_t before = (k + n - 1) % n;
        if (!follows(before, k)) continue;
        for (std::size_t j = 0; j < m; ++j) {
            const Vec2 prev = outline[(j + m - 1) % m], next = outline[(j + 1) % m];
            if (geom::distance(outline[j], c[k]) > kSeen || geom::distance(prev, c[k]) <= kSeen ||
                geom::distance(next, c[k]) <= kSeen)
                continue;
            if ((on(before, prev) && on(k, next)) || (on(k, prev) && on(before, next))) joints.push_back(k);
        }
    }
    // The step: wall k, from corner k to corner k + 1, between the part before it and the part after.
    for (std::size_t k = 0; n >= 4 && m >= 4 && k < n; ++k) {
        const std::size_t before = (k + n - 1) % n, after = (k + 1) % n;
        if (!follows(before, after)) continue;
        for (std::size_t j = 0; j < m; ++j) {
            const std::size_t j1 = (j + 1) % m;
            const Vec2 prev = outline[(j + m - 1) % m], next = outline[(j + 2) % m];
            const bool forward = geom::distance(outline[j], c[k]) <= kSeen && geom::distance(outline[j1], c[after]) <= kSeen &&
                                 on(before, prev) && on(after, next);
            const bool backward = geom::distance(outline[j], c[after]) <= kSeen && geom::distance(outline[j1], c[k]) <= kSeen &&
                                  on(after, prev) && on(before, next);
            if ((forward || backward) && geom::distance(prev, outline[j]) > kSeen && geom::distance(next, outline[j1]) > kSeen) {
                joints.push_back(k);
                joints.push_back(after);
            }
        }
    }
    return joints;
}

/// The outline's points less those a curved wall of the room lends it: the points on the room's
/// corners inside a curved wall, between two segments of one arc, where the outline runs along the
/// curve through the corner, a neighbour on each of the two segments, off the corner. An outline that
/// follows a curve has as many points along it as the curve has corners there, which its length and
/// sagitta decide; its own corner where it leaves the curve is its own, on a corner of the curve or
/// not. A zone or a box from wall to wall (`spanning`) has the joints it follows lent it too, its corners on
/// the walls it reaches (`reached`) not.
std::vector<Vec2> ownPoints(const model::Room& room, const geom::Polygon& outline, bool spanning = false,
                            const std::vector<int>& reached = {})
{
    const geom::Polygon& c = room.contour;
    const std::size_t n = c.size(), m = outline.size();
    const auto on = [&c, n](std::size_t wall, Vec2 q) {
        return geom::segmentDistance(q, c[wall], c[(wall + 1) % n]) <= kSeen;
    };
    std::vector<char> lent(m, 0);
    for (std::size_t k = 0; n >= 3 && room.wallSources.size() == n && k < n; ++k) {
        const std::size_t before = (k + n - 1) % n;
        const std::string& arc = room.wallSources[before].arc;
        if (arc.empty() || arc != room.wallSources[k].arc) continue;
        for (std::size_t j = 0; j < m; ++j) {
            const Vec2 prev = outline[(j + m - 1) % m], next = outline[(j + 1) % m];
            if (geom::distance(outline[j], c[k]) > kSeen || geom::distance(prev, c[k]) <= kSeen ||
                geom::distance(next, c[k]) <= kSeen)
                continue;
            if ((on(before, prev) && on(k, next)) || (on(k, prev) && on(before, next))) lent[j] = 1;
        }
    }
    std::vector<Vec2> joints;
    if (spanning)
        for (const std::size_t k : jointsFollowed(room, outline, reached)) joints.push_back(contourOf(room)[k]);
    std::vector<Vec2> own;
    for (std::size_t j = 0; j < m; ++j)
        if (!lent[j] && std::none_of(joints.begin(), joints.end(),
                                     [&](Vec2 v) { return geom::distance(outline[j], v) <= kSeen; }))
            own.push_back(outline[j]);
    return own;
}

/// Whether a zone stands in its room: every point of it in the room or on a wall, and no corner of
/// the room (a curve's included) inside it.
bool zoneInRoom(const model::Room& room, const geom::Polygon& zone)
{
    const geom::Polygon c = contourOf(room);
    return std::all_of(zone.begin(), zone.end(), [&c](Vec2 q) { return within(c, q, 0.5); }) &&
           std::none_of(c.begin(), c.end(), [&zone](Vec2 q) { return wellInside(zone, q, 0.5); });
}

std::map<std::string, int>& reached();

/// Whether the zone's drain stands outside it: a point drain's point, or either end of a linear one.
bool drainOutOfZone(const model::ShowerZone& zone)
{
    return zone.drain.kind == model::DrainKind::Linear ? !(within(zone.polygon, zone.drain.a) && within(zone.polygon, zone.drain.b))
                                                       : !within(zone.polygon, zone.drain.at);
}

/// Whether a drain out of its zone after an edit is what the user was told of. A zone that goes with
/// its walls may be squeezed until no place in it holds the grate, and a plan edit is never refused
/// for what it leaves a room with: the user sees the drain out of the zone and the edit's message
/// naming the zone and that drain's problem, which is right; the zone itself must still be where its
/// walls take it (checked with the zone) and in its room. A drain already out before the edit was
/// told of when it left, and the room's check is not repeated for a problem that got no worse.
bool drainOutTold(const model::Room& after, const model::ShowerZone* was, const model::ShowerZone& is,
                  const std::vector<std::string>* told)
{
    const bool toldOf = zoneInRoom(after, is.polygon) &&
                        ((was && drainOutOfZone(*was)) || (told && wall_carry_runs::toldDrainOut(*told, is.name, is.drain.kind)));
    if (toldOf) ++reached()["a drain out of its zone, told"];
    return toldOf;
}

/// Whether the thing still stands wholly in the room. An edit may leave a thing crossing a wall
/// (it tells so among its warnings); such a thing has no place to keep, so later edits leave it
/// unchecked.
bool standsInRoom(const model::Room& room, const Placed& p)
{
    const geom::Polygon c = contourOf(room);
    const auto inside = [&c](const geom::Polygon& outline) {
        return std::all_of(outline.begin(), outline.end(), [&c](Vec2 q) { return within(c, q, 0.5); });
    };
    switch (p.kind) {
    case PlacedKind::Zone:
        for (const model::ShowerZone& z : room.showerZones)
            if (z.id == p.id) return inside(z.polygon);
        return false;
    case PlacedKind::Box:
    case PlacedKind::StackedBox:
        for (const model::Solid& s : room.solids)
            if (s.id == p.id) return inside(s.footprint);
        return false;
    case PlacedKind::Object:
    case PlacedKind::ObjectOnBox:
    case PlacedKind::WcOnInstallation:
        for (const model::Object& o : room.objects)
            if (o.id == p.id) return geom::contains(c, {o.pos[0], o.pos[1]});
        return false;
    case PlacedKind::Opening:
        for (const model::Opening& o : room.openings)
            if (o.id == p.id) return o.wall >= 0 && o.x >= -0.5 && o.x + o.w <= frameOf(room, o.wall).length + 0.5;
        return false;
    case PlacedKind::Niche:
        for (const model::Niche& n : room.niches)
            if (n.id == p.id) return n.wall >= 0 && n.x >= -0.5 && n.x + n.w <= frameOf(room, n.wall).length + 0.5;
        return false;
    case PlacedKind::Band:
        return true;
    case PlacedKind::MirrorLight:
        for (const model::Object& o : room.objects)
            if (o.id == p.id) return geom::contains(c, {o.pos[0], o.pos[1]});
        return false;
    case PlacedKind::WallLight:
        // A wall shortened past the light leaves it beyond the wall's end, out of the room.
        for (const model::Light& l : room.lights)
            if (l.id == p.light) {
                if (p.wall < 0) return true;
                const model::WallFrame w = frameOf(room, p.wall);
                return w.position({l.x, l.y}) >= -0.5 && w.position({l.x, l.y}) <= w.length + 0.5;
            }
        return false;
    case PlacedKind::Dimension:
    case PlacedKind::Skirting:
        return true;
    }
    return false;
}

/// Whether a zone or a box no longer stands along its wall: the wall got shorter past it, so that
/// it stands beyond the wall's end, on its line.
bool offItsWall(const model::Room& room, const Placed& p)
{
    if (p.wall < 0 || (p.kind != PlacedKind::Zone && p.kind != PlacedKind::Box)) return false;
    const model::WallFrame w = frameOf(room, p.wall);
    const auto off = [&w](const geom::Polygon& outline) {
        int on = 0;
        for (const Vec2& q : outline)
            on += std::abs(w.depth(q)) <= 0.5 && w.position(q) >= -0.5 && w.position(q) <= w.length + 0.5 ? 1 : 0;
        return on < 2;
    };
    for (const model::ShowerZone& z : room.showerZones)
        if (z.id == p.id) return off(z.polygon);
    for (const model::Solid& s : room.solids)
        if (s.id == p.id) return off(s.footprint);
    return false;
}

/// Whether an object set into a square corner no longer stands in one: an edit turned the corner's
/// other wall, so the object stands against its own wall alone.
bool outOfItsCorner(const model::Room& room, const Placed& p)
{
    if (p.kind != PlacedKind::Object || p.at != PlacedAt::Corner || p.wall < 0) return false;
    const model::WallFrame own = frameOf(room, p.wall), next = frameOf(room, (p.wall + 1) % wallCount(room));
    return std::abs(geom::dot(own.along, next.along)) > 1e-6 || geom::cross(own.along, next.along) <= 0;
}

/// Whether an edit brought another wall against a light on a wall: the carry then takes it with the
/// wall it stands nearest.
template <typename Touches>
bool touchesAnotherWallWithAFitting(const model::Room& room, const Placed& p, const Touches& touches)
{
    if (p.kind == PlacedKind::WallLight)
        for (const model::Light& l : room.lights)
            if (l.id == p.light) return touches(geom::Polygon{{l.x, l.y}}, 30);
    return false;
}

/// Whether an edit brought another wall against an object, one it was not placed against. A zone
/// and a box keep the walls they were placed against and go with those alone, but what corner an
/// object stands in is read from the walls it touches at each edit, so such an object follows the
/// new corner from then on, and the case no longer knows where it should stand.
bool touchesAnotherWall(const model::Room& room, const Placed& p)
{
    const int n = wallCount(room);
    const auto own = [&p, n](int k) {
        return k == p.wall || k == p.facing || k == p.facing2 || (p.at == PlacedAt::Corner && k == cornerWall(p, n));
    };
    const auto touches = [&](const geom::Polygon& outline, double reach) {
        for (int k = 0; k < n; ++k) {
            if (own(k)) continue;
            const model::WallFrame w = frameOf(room, k);
            for (const Vec2& q : outline) {
                const double s = w.position(q);
                if (std::abs(w.depth(q)) <= reach && s >= -reach && s <= w.length + reach) return true;
            }
        }
        return false;
    };
    if ((p.kind == PlacedKind::Object || p.kind == PlacedKind::MirrorLight) && p.wall >= 0)
        for (const model::Object& o : room.objects)
            if (o.id == p.id) return touches(vanityFootprint(frameOf(room, p.wall), {o.pos[0], o.pos[1]}), 30);
    return touchesAnotherWallWithAFitting(room, p, touches);
}

/// How many points of the outline lie on the wall's line.
int pointsOn(const model::WallFrame& wall, const geom::Polygon& outline)
{
    int count = 0;
    for (const Vec2& p : outline) count += std::abs(wall.depth(p)) <= kSeen ? 1 : 0;
    return count;
}

/// One edit seen on the room before and after it, with the walls matched.
struct Step {
    const model::Room& before;
    const model::Room& after;
    std::vector<int> walls;  ///< per wall before, the same wall after; empty when renumbered
    std::vector<std::string>& problems;
    const model::Project* projectBefore = nullptr;  ///< the whole project, for what it holds beside its rooms
    const model::Project* projectAfter = nullptr;
    const std::vector<std::string>* told = nullptr;  ///< what the edit told the user, its warnings

    int now(int wall) const
    {
        return wall >= 0 && static_cast<std::size_t>(wall) < walls.size() ? walls[static_cast<std::size_t>(wall)] : -1;
    }
    void fail(const Placed& p, const std::string& text) const { problems.push_back(p.name + " (" + p.what + "): " + text); }
    /// Within kSeen, and `slack` more where what it is measured from changed its own shape by that.
    void near(const Placed& p, const std::string& text, double got, double want, double slack = 0.0) const
    {
        if (std::abs(got - want) > kSeen + slack)
            fail(p, text + ": " + std::to_string(got) + " where " + std::to_string(want) + " was expected");
    }
    void nearPoint(const Placed& p, const std::string& text, Vec2 got, Vec2 want) const
    {
        if (geom::distance(got, want) > kSeen)
            fail(p, text + ": (" + std::to_string(got.x) + ", " + std::to_string(got.y) + ") where (" +
                        std::to_string(want.x) + ", " + std::to_string(want.y) + ") was expected");
    }
};

/// Whether the plan no longer holds the plan wall or column whose face is wall `wall` of the room.
bool sourceGone(const model::FloorPlan& plan, const model::Room& room, int wall)
{
    if (wall < 0 || static_cast<std::size_t>(wall) >= room.wallSources.size()) return false;
    const model::WallSource& s = room.wallSources[static_cast<std::size_t>(wall)];
    const bool column = std::any_of(plan.columns.begin(), plan.columns.end(), [&s](const model::Column& c) { return c.id == s.column; });
    return (!s.wall.empty() && !plan.hasWall(s.wall)) || (!s.column.empty() && !column);
}

/// Whether the edit took out of the plan the wall or column whose face was wall `wall` of the room
/// before it, and the room now has no face of it: a room the plan no longer closes is kept as it was.
bool faceRemoved(const Step& step, int wall)
{
    if (!step.projectAfter || !sourceGone(step.projectAfter->floorPlan, step.before, wall)) return false;
    const model::WallSource& s = step.before.wallSources[static_cast<std::size_t>(wall)];
    return std::none_of(step.after.wallSources.begin(), step.after.wallSources.end(), [&s](const model::WallSource& t) {
               return (!s.wall.empty() && t.wall == s.wall) || (!s.column.empty() && t.column == s.column);
           });
}

bool cornerPartKept(const Step& step, const Placed& p);
bool cornerCutOff(const Step& step, const Placed& p);
bool cornerPartRemoved(const Step& step, const Placed& p);

/// Whether the edit took out the other wall of the corner the thing stands in, or cut the corner out
/// of the room (cornerCutOff): it then stands in no corner, along its own wall. Of walls drawn in
/// line, the room's face names one: taking out another than the one at the corner leaves the corner,
/// and taking out the one at the corner takes it away though the face goes on along the others.
bool cornerRemoved(const Step& step, const Placed& p)
{
    if (p.wall < 0 || p.at != PlacedAt::Corner) return false;
    return (faceRemoved(step, cornerWall(p, wallCount(step.before))) && !cornerPartKept(step, p)) ||
           cornerPartRemoved(step, p) || cornerCutOff(step, p);
}

/// Whether the edit drew the thing's wall back through its far end: a neighbour's joint slid along
/// the wall's line past that end, and the room's face along the wall now runs the other way, on the
/// wall's other side. The wall was shortened past everything on it, which keeps no place on it.
bool faceTurnedOver(const Step& step, const Placed& p)
{
    const int w = step.now(p.wall);
    if (w < 0) return false;
    const model::WallFrame fb = frameOf(step.before, p.wall), fa = frameOf(step.after, w);
    return fb.valid && fa.valid && geom::dot(fb.along, fa.along) < 0;
}

/// Whether the edit took out the other wall of the corner the object stands in, or the object's own
/// wall, or drew that wall through its far end: it then stands in no corner, or against no wall, and
/// stays where it stands.
bool cornerOrWallRemoved(const Step& step, const Placed& p)
{
    if (p.wall < 0 || (p.kind != PlacedKind::Object && p.kind != PlacedKind::MirrorLight)) return false;
    return faceRemoved(step, p.wall) || cornerRemoved(step, p) || faceTurnedOver(step, p);
}

/// An object whose corner or wall the edit removed stands where it stood, turned as it was, and the
/// page names no corner of it any more.
void checkStaysWhereItStands(const Step& step, const Placed& p, const model::Object& was, const model::Object& is)
{
    step.nearPoint(p, "where it stood, its corner or its wall removed", {is.pos[0], is.pos[1]}, {was.pos[0], was.pos[1]});
    step.near(p, "its turn, its corner or its wall removed", is.rot, was.rot);
    if (is.wallCorner >= 0) step.fail(p, "still stands in corner " + std::to_string(is.wallCorner) + " of its wall, that corner removed");
}

/// Where the lines of wall `a` and the wall `b` of the corner it begins at meet: the corner a thing
/// against both stands in. That is a's origin, the room's corner, unless an edit left another wall
/// between them: b the part of a split wall the thing stands along most, moved, which turns the part
/// between it and wall a to slant across the room's corner.
Vec2 linesMeet(const model::WallFrame& a, const model::WallFrame& b)
{
    const double across = geom::dot(a.along, b.inward);
    return std::abs(across) < 1e-9 ? a.origin : a.origin + a.along * (-b.depth(a.origin) / across);
}

/// The corner at the origin of wall `wall` that the sample vanity whose back's middle is at `at`
/// stands beside: where the wall's line meets the line of the wall that runs along the vanity's side
/// there most, of those no farther from it than the corner's other wall. That is the wall's origin,
/// unless the corner's other wall is a part shorter than the vanity's side, beside a part out of line
/// with it nearer the vanity: a part of a split wall made thinner, the vanity standing along the next
/// part. A corner's other wall that does not run along the side leaves the wall's origin. `beside`
/// gets the wall whose line makes the corner, -1 for the wall's origin so left.
Vec2 cornerBeside(const model::Room& room, int wall, Vec2 at, int* beside = nullptr)
{
    if (beside) *beside = -1;
    const model::WallFrame f = frameOf(room, wall);
    const geom::Polygon footprint = vanityFootprint(f, at);
    const Vec2 s0 = footprint[0], s1 = footprint[3];  // its side towards the wall's origin
    const double side = geom::distance(s0, s1);
    const Vec2 dir = (s1 - s0) * (1.0 / side);
    const auto alongSide = [&dir](const model::WallFrame& g) { return std::abs(geom::cross(g.along, dir)) <= 1e-9; };
    const model::WallFrame other = frameOf(room, (wall + 1) % wallCount(room));
    if (!alongSide(other)) return f.origin;
    double most = 0.0;
    Vec2 corner = f.origin;
    for (int j = 0; j < wallCount(room); ++j) {
        const model::WallFrame g = frameOf(room, j);
        const double at = f.position(g.origin);
        if (j == wall || !alongSide(g) || at > f.position(s0) || at < f.position(other.origin) - 1e-9) continue;
        const double a = geom::dot(g.origin - s0, dir), b = geom::dot(g.at(g.length, 0) - s0, dir);
        const double overlap = std::min(std::max(a, b), side) - std::max(std::min(a, b), 0.0);
        if (overlap <= most) continue;
        most = overlap;
        corner = linesMeet(f, g);
        if (beside) *beside = j;
    }
    return corner;
}

/// How many of the outline's own points after the edit a curved wall the edit took out of the plan
/// had lent it, kept where they stood: what stood against that wall stays where it stands, those
/// points with it, and they are the outline's own from then on.
std::size_t keptFromARemovedCurve(const Step& step, const std::vector<Vec2>& is)
{
    const model::Room& room = step.before;
    const std::size_t n = room.contour.size();
    std::size_t kept = 0;
    for (std::size_t k = 0; n >= 3 && room.wallSources.size() == n && k < n; ++k) {
        const std::string& arc = room.wallSources[(k + n - 1) % n].arc;
        if (arc.empty() || arc != room.wallSources[k].arc || !faceRemoved(step, static_cast<int>(k))) continue;
        const Vec2 v = room.contour[k];
        kept += std::any_of(is.begin(), is.end(), [v](Vec2 q) { return geom::distance(q, v) <= kSeen; }) ? 1 : 0;
    }
    return kept;
}

/// The zone's wall `wall` of the room and, where the zone follows it from one part to another, those
/// parts, each with the face of the plan wall it runs along.
std::vector<std::pair<std::string, model::WallFrame>> zoneWallParts(const model::Room& room, const geom::Polygon& zone,
                                                                    int wall, const std::vector<int>& reached)
{
    const auto face = [&room](int i) {
        if (i < 0 || static_cast<std::size_t>(i) >= room.wallSources.size()) return std::string();
        const model::WallSource& s = room.wallSources[static_cast<std::size_t>(i)];
        return s.wall.empty() ? std::string() : s.wall + "/" + std::to_string(s.side);
    };
    std::vector<std::pair<std::string, model::WallFrame>> parts{{face(wall), frameOf(room, wall)}};
    const int n = wallCount(room);
    for (const std::size_t k : jointsFollowed(room, zone, reached))
        for (const int part : {static_cast<int>((k + n - 1) % n), static_cast<int>(k)})
            parts.emplace_back(face(part), frameOf(room, part));
    return parts;
}

/// How far the outline reaches into the room from each part of its wall `wall` (zoneWallParts), each
/// of its own points measured from the part nearest to it: one depth per part some point is nearest,
/// with the face of the plan wall the part runs along.
std::vector<std::pair<std::string, double>> deepestByPart(const model::Room& room, const geom::Polygon& outline,
                                                          int wall, const std::vector<int>& reached)
{
    const auto parts = zoneWallParts(room, outline, wall, reached);
    std::vector<double> deepestOf(parts.size(), -1e300);
    std::vector<char> nearestTo(parts.size(), 0);
    for (const Vec2& q : ownPoints(room, outline, true, reached)) {
        std::size_t nearest = parts.size();
        double off = 1e300;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const model::WallFrame& f = parts[i].second;
            if (!f.valid) continue;
            const double d = geom::segmentDistance(q, f.origin, f.end());
            if (d < off) {
                off = d;
                nearest = i;
            }
        }
        if (nearest == parts.size()) continue;
        nearestTo[nearest] = 1;
        deepestOf[nearest] = std::max(deepestOf[nearest], parts[nearest].second.depth(q));
    }
    std::vector<std::pair<std::string, double>> depths;
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (nearestTo[i]) depths.emplace_back(parts[i].first, deepestOf[i]);
    return depths;
}

/// What `measure` gives after and before the edit for the zone's wall (`before` before, `after`
/// after), or, where the zone follows its wall from one part to another, for the part along the same
/// face of the same plan wall that keeps it best: the part the zone keeps to, however the joint moves.
template <typename Measure>
std::pair<double, double> keptByAPart(const Step& step, const Placed& p, const geom::Polygon& was,
                                      const geom::Polygon& is, const Measure& measure)
{
    const int before = p.wall, after = step.now(p.wall);
    std::pair<double, double> best{measure(frameOf(step.after, after), true), measure(frameOf(step.before, before), false)};
    for (const auto& [face0, f0] : zoneWallParts(step.before, was, before, {p.facing, p.facing2}))
        for (const auto& [face1, f1] : zoneWallParts(step.after, is, after, {step.now(p.facing), step.now(p.facing2)}))
            if (!face0.empty() && face0 == face1 &&
                std::abs(measure(f1, true) - measure(f0, false)) < std::abs(best.first - best.second))
                best = {measure(f1, true), measure(f0, false)};
    return best;
}

/// The walls of the room a thing from wall to wall reaches across it: `walls`, those its record
/// numbers, and every wall that is a face of a plan wall it reached when placed, or of a part a split
/// drew of one. A corner of those is its own corner, never a joint of its wall (jointsFollowed), though
/// the edits bowed the wall it reaches into a curve, whose walls no number names, its end leaning past
/// square to the thing's wall.
std::vector<int> reachedWalls(const model::Room& room, const Placed& p, std::vector<int> walls)
{
    for (int k = 0; k < wallCount(room); ++k) {
        const std::string face = planFaceOf(room, k);
        if (!face.empty() && std::find(p.reachedFaces.begin(), p.reachedFaces.end(), face) != p.reachedFaces.end())
            walls.push_back(k);
    }
    return walls;
}

/// An outline that went with its one wall, or the corner it stands in, or that spans the room.
void checkOutline(const Step& step, const Placed& p, const geom::Polygon& was, const geom::Polygon& is)
{
    // A zone or a box from wall to wall follows the joints of the parts of its wall.
    const bool spanning = (p.kind == PlacedKind::Zone || p.kind == PlacedKind::Box) && p.at == PlacedAt::Span;
    const std::vector<Vec2> ownAfter =
        ownPoints(step.after, is, spanning, reachedWalls(step.after, p, {step.now(p.facing), step.now(p.facing2)}));
    const std::size_t own = ownAfter.size() - keptFromARemovedCurve(step, ownAfter);
    if (own != ownPoints(step.before, was, spanning, reachedWalls(step.before, p, {p.facing, p.facing2})).size() ||
        geom::signedArea(is) <= 0) {
        step.fail(p, "the outline changed its points or turned inside out");
        return;
    }
    const int w = step.now(p.wall);
    if (w < 0) return;
    const model::WallFrame fb = frameOf(step.before, p.wall), fa = frameOf(step.after, w);
    if (p.at == PlacedAt::Span) {
        const int a = step.now(p.facing), b = step.now(p.facing2);
        if (a < 0 || b < 0) return;
        const model::WallFrame fA = frameOf(step.after, a), fB = frameOf(step.after, b);
        // A room grown too shallow for it leaves it no place: the edit may then do what it can.
        if (std::min(fA.length, fB.length) < deepest(fb, was) + 50) return;
        if (pointsOn(fA, is) < 2) step.fail(p, "no longer reaches the wall it spanned to after its wall");
        if (pointsOn(fB, is) < 2) step.fail(p, "no longer reaches the wall it spanned to before its wall");
        if (pointsOn(fa, is) < 2) step.fail(p, "no longer stands against its wall");
        const auto [depthIs, depthWas] = keptByAPart(step, p, was, is, [&](const model::WallFrame& f, bool after) {
            return deepest(f, after ? is : was);
        });
        if (std::abs(depthIs - depthWas) > kSeen && !jointsFollowed(step.after, is, {a, b}).empty()) {
            // Along two parts of its wall out of line, the outline may keep its depth from each part,
            // each point from the part nearest to it, not from one part for all of it: that one
            // part's depth at the other part's end of the wall may lie past the other part, out of
            // the room. A part keeps the depth the outline had from the same face of the same plan
            // wall, which parts out of line before the edit may have left other than the other part's;
            // a part of a face the outline stood along no part of, the depth it had from every part.
            const auto wasByPart = deepestByPart(step.before, was, p.wall, {p.facing, p.facing2});
            const auto isByPart = deepestByPart(step.after, is, w, {a, b});
            const auto keeps = [&wasByPart](const std::pair<std::string, double>& part) {
                const auto same = std::find_if(wasByPart.begin(), wasByPart.end(), [&part](const auto& e) {
                    return !part.first.empty() && e.first == part.first;
                });
                if (same != wasByPart.end()) return std::abs(part.second - same->second) <= kSeen;
                return std::all_of(wasByPart.begin(), wasByPart.end(),
                                   [&part](const auto& e) { return std::abs(part.second - e.second) <= kSeen; });
            };
            if (!isByPart.empty() && std::all_of(isByPart.begin(), isByPart.end(), keeps)) return;
        }
        step.near(p, "depth against its wall", depthIs, depthWas);
        return;
    }
    if (p.at == PlacedAt::Corner) {
        const int nextBefore = cornerWall(p, wallCount(step.before));
        const int next = step.now(nextBefore);
        if (next < 0) return;
        const model::WallFrame gb = frameOf(step.before, nextBefore), ga = frameOf(step.after, next);
        if (sameDirection(fb, fa) && sameDirection(gb, ga)) {
            const Vec2 moved = linesMeet(fa, ga) - linesMeet(fb, gb);
            for (std::size_t k = 0; k < was.size(); ++k)
                step.nearPoint(p, "a corner in the room's corner", is[k], was[k] + moved);
            return;
        }
        // The corner opened or closed: it still stands against both walls, every point as far from
        // each as before. (A wall bowed or straightened changes the number of walls: not here. A
        // corner sharper than about 17 degrees, or opened past a straight line, no longer fixes a
        // point by its two distances: after the edit, or before it, where an earlier edit closed the
        // corner that far and the outline went on with one of its walls, only touching the other.
        // Its distances from the wall it only touches kept would pull its points along the other: a
        // zone 510 wide along its wall, in a corner closed to 11 degrees and opened to 18, would
        // shrink to 330.)
        const auto sharp = [](const model::WallFrame& a, const model::WallFrame& b) {
            return std::abs(geom::cross(a.along, b.along)) <= 0.3;
        };
        if (wallCount(step.before) != wallCount(step.after) || sharp(fa, ga) || sharp(fb, gb) ||
            geom::cross(fa.along, ga.along) * geom::cross(fb.along, gb.along) <= 0)
            return;
        for (std::size_t k = 0; k < was.size(); ++k) {
            step.near(p, "a point from its wall", fa.depth(is[k]), fb.depth(was[k]));
            step.near(p, "a point from the corner's other wall", ga.depth(is[k]), gb.depth(was[k]));
        }
        return;
    }
    if (!congruent(was, is)) step.fail(p, "the outline changed its shape");
    const Vec2 m = middleOf(was);
    const std::optional<double> along = keptAlong(fb, fa, fb.position(m));
    if (along) step.nearPoint(p, "middle", middleOf(is), fa.at(*along, fb.depth(m)));
}

/// The point of the drain that keeps its place in a zone from wall to wall: a point drain's, a linear
/// drain's end nearer to the wall it keeps its place to (`keeps` 0 a, 1 b), else to either.
Vec2 drainPoint(const model::ShowerZone& zone, const model::WallFrame& a, const model::WallFrame& b, int keeps = -1)
{
    if (zone.drain.kind != model::DrainKind::Linear) return zone.drain.at;
    const auto off = [&](Vec2 q) {
        return keeps == 0 ? std::abs(a.depth(q)) : keeps == 1 ? std::abs(b.depth(q))
                                                              : std::min(std::abs(a.depth(q)), std::abs(b.depth(q)));
    };
    return off(zone.drain.a) <= off(zone.drain.b) ? zone.drain.a : zone.drain.b;
}

/// Where the drain of a zone from wall to wall stands just placed: nearer `facing` (0), nearer
/// `facing2` (1) or halfway between them (2).
int drainPlaceAtStart(const Editing& editing, const Placed& p)
{
    for (const model::Room& room : editing.project.rooms) {
        if (room.id != p.room) continue;
        const model::ShowerZone* zone = findById(room.showerZones, p.id);
        if (!zone) return -1;
        const model::WallFrame a = frameOf(room, p.facing), b = frameOf(room, p.facing2);
        const Vec2 d = drainPoint(*zone, a, b);
        const double offA = std::abs(a.depth(d)), offB = std::abs(b.depth(d));
        return std::abs(offA - offB) <= kSeen ? 2 : offA < offB ? 0 : 1;
    }
    return -1;
}

/// The drain keeps its place in the zone: with the zone as one piece, or, in a zone from wall to
/// wall, as far from the wall of those two it stood nearer to when placed (halfway between them,
/// halfway) and from the zone's own wall; always inside the zone.
void checkDrain(const Step& step, const Placed& p, const model::ShowerZone& was, const model::ShowerZone& is)
{
    const bool linear = is.drain.kind == model::DrainKind::Linear;
    if (drainOutOfZone(is) && !drainOutTold(step.after, &was, is, step.told))
        step.fail(p, "the drain is outside its zone, untold");
    if (linear)
        step.near(p, "the linear drain's length", geom::distance(is.drain.a, is.drain.b),
                  geom::distance(was.drain.a, was.drain.b));
    const int w = step.now(p.wall);
    if (w < 0 || is.polygon.size() != was.polygon.size()) return;
    if (p.at == PlacedAt::Corner) {
        // In a corner the edit opened or closed: as far from both its walls as before (a linear
        // drain's end nearer the corner), as the zone is.
        const int nextBefore = cornerWall(p, wallCount(step.before));
        const int next = step.now(nextBefore);
        const model::WallFrame fb = frameOf(step.before, p.wall), fa = frameOf(step.after, w);
        const model::WallFrame gb = next < 0 ? model::WallFrame{} : frameOf(step.before, nextBefore);
        const model::WallFrame ga = next < 0 ? model::WallFrame{} : frameOf(step.after, next);
        if (next >= 0 && !(sameDirection(fb, fa) && sameDirection(gb, ga))) {
            if (wallCount(step.before) != wallCount(step.after) || std::abs(geom::cross(fa.along, ga.along)) <= 0.3 ||
                geom::cross(fa.along, ga.along) * geom::cross(fb.along, gb.along) <= 0)
                return;
            // The corner is where the zone's wall begins. The drain keeps its place to the zone's two
            // sides that meet there: along both walls as placed, but an earlier edit that turned the
            // zone whole with one wall leaves its other side off the other wall.
            const bool fromA = !linear || geom::distance(was.drain.a, fb.origin) <= geom::distance(was.drain.b, fb.origin);
            const Vec2 d0 = !linear ? was.drain.at : fromA ? was.drain.a : was.drain.b;
            const Vec2 d1 = !linear ? is.drain.at : fromA ? is.drain.a : is.drain.b;
            std::size_t k = 0;
            for (std::size_t j = 1; j < was.polygon.size(); ++j)
                if (geom::distance(was.polygon[j], fb.origin) < geom::distance(was.polygon[k], fb.origin)) k = j;
            const std::size_t m = was.polygon.size(), before = (k + m - 1) % m, after = (k + 1) % m;
            const auto off = [](const geom::Polygon& z, std::size_t a, std::size_t b, Vec2 q) {
                const Vec2 t = (z[b] - z[a]) * (1.0 / geom::distance(z[a], z[b]));
                return geom::cross(t, q - z[a]);
            };
            step.near(p, "the drain from its zone's side before its corner", off(is.polygon, k, before, d1),
                      off(was.polygon, k, before, d0));
            step.near(p, "the drain from its zone's side after its corner", off(is.polygon, k, after, d1),
                      off(was.polygon, k, after, d0));
            return;
        }
    }
    if (p.at != PlacedAt::Span) {
        // As one piece with the zone: as far from every corner of it as before.
        const auto keeps = [&](Vec2 d0, Vec2 d1, const char* which) {
            for (std::size_t k = 0; k < was.polygon.size(); ++k)
                step.near(p, std::string(which) + " from a corner of its zone", geom::distance(d1, is.polygon[k]),
                          geom::distance(d0, was.polygon[k]));
        };
        if (congruent(was.polygon, is.polygon)) {
            if (linear) {
                keeps(was.drain.a, is.drain.a, "the drain's start");
                keeps(was.drain.b, is.drain.b, "the drain's end");
            } else {
                keeps(was.drain.at, is.drain.at, "the drain");
            }
        }
        return;
    }
    const int a = step.now(p.facing), b = step.now(p.facing2);
    if (a < 0 || b < 0) return;
    const model::WallFrame fA0 = frameOf(step.before, p.facing), fB0 = frameOf(step.before, p.facing2);
    const model::WallFrame fA1 = frameOf(step.after, a), fB1 = frameOf(step.after, b);
    const model::WallFrame fC0 = frameOf(step.before, p.wall);
    if (std::min(fA1.length, fB1.length) < deepest(fC0, was.polygon) + 50) return;
    const Vec2 d0 = drainPoint(was, fA0, fB0, p.drainKeeps);
    const Vec2 d1 = linear ? (d0 == was.drain.a ? is.drain.a : is.drain.b) : is.drain.at;
    // A drain halfway between them stays between them, the zone's middle in a room of parallel
    // walls: it has no nearer wall to keep its place to.
    if (p.drainKeeps == 0 || p.drainKeeps == 1) {
        const bool kept = p.drainKeeps == 0 ? std::abs(fA1.depth(d1) - fA0.depth(d0)) <= kSeen
                                            : std::abs(fB1.depth(d1) - fB0.depth(d0)) <= kSeen;
        if (!kept) step.fail(p, "the drain does not keep its distance from the wall it stood nearer to");
    } else if (sameDirection(fA0, fA1) && sameDirection(fB0, fB1) && geom::dot(fA0.along, fB0.along) < -0.999999) {
        step.near(p, "the drain halfway between the walls it spans to", std::abs(fA1.depth(d1)), std::abs(fB1.depth(d1)));
    }
    const auto [fromWallIs, fromWallWas] = keptByAPart(step, p, was.polygon, is.polygon, [&](const model::WallFrame& f, bool after) {
        return f.depth(after ? d1 : d0);
    });
    step.near(p, "the drain from its zone's wall", fromWallIs, fromWallWas);
}

/// A place along the wall of an opening, a niche or an object.
void checkAlong(const Step& step, const Placed& p, int wallNow, double was, double is, double depthWas = 0,
                double depthIs = 0)
{
    const int w = step.now(p.wall);
    if (w < 0) return;
    // No place on its wall when the edit drew that wall through its far end (an object or a light
    // stays where it stood, checked by the caller).
    if (faceTurnedOver(step, p)) return;
    if (wallNow != w) {
        step.fail(p, "is on wall " + std::to_string(wallNow) + ", not on its wall's successor " + std::to_string(w));
        return;
    }
    const model::WallFrame fb = frameOf(step.before, p.wall), fa = frameOf(step.after, w);
    // What stands in the corner at the wall's origin keeps its distance from that corner; that corner
    // removed, it stays where it stands (checked by the caller).
    if (cornerOrWallRemoved(step, p)) return;
    const std::optional<double> along = p.at == PlacedAt::Corner ? std::optional<double>(was) : keptAlong(fb, fa, was);
    // A wall shortened past the thing leaves it no place on the wall: the edit tells so.
    if (along && *along >= 0 && *along <= fa.length) step.near(p, "its place along its wall", is, *along);
    step.near(p, "its distance from its wall", depthIs, depthWas);
}

/// Where a light sits on the mirror it is fitted on: in the mirror's own frame, above the mirror's
/// underside, and turned from it.
struct LightOnMirror {
    Vec2 local;
    double lift = 0;
    double turn = 0;
};

LightOnMirror lightOnMirror(const model::Object& mirror, const model::Light& light)
{
    const double a = mirror.rot * M_PI / 180.0;
    const Vec2 axis{std::cos(a), std::sin(a)};
    const Vec2 d = Vec2{light.x, light.y} - Vec2{mirror.pos[0], mirror.pos[1]};
    return {{geom::dot(d, axis), geom::cross(axis, d)}, light.z - mirror.pos[2],
            std::remainder(light.rotation - mirror.rot, 360.0)};
}

/// The mirror keeps its place on its wall, and its light its place on the mirror.
void checkMirrorLight(const Step& step, const Placed& p)
{
    const model::Object* was = findById(step.before.objects, p.id);
    const model::Object* is = findById(step.after.objects, p.id);
    const model::Light* lightWas = findById(step.before.lights, p.light);
    const model::Light* lightIs = findById(step.after.lights, p.light);
    if (!was || !is || !lightWas || !lightIs) return step.fail(p, "is gone, or its mirror");
    const LightOnMirror before = lightOnMirror(*was, *lightWas), after = lightOnMirror(*is, *lightIs);
    step.nearPoint(p, "its place on its mirror", after.local, before.local);
    step.near(p, "its height over its mirror", after.lift, before.lift);
    step.near(p, "its turn on its mirror", after.turn, before.turn);
    const model::Object* under0 = p.partner.empty() ? nullptr : findById(step.before.objects, p.partner);
    const model::Object* under1 = p.partner.empty() ? nullptr : findById(step.after.objects, p.partner);
    if (cornerOrWallRemoved(step, p)) {
        checkStaysWhereItStands(step, p, *was, *is);
        if (under0 && under1) checkStaysWhereItStands(step, p, *under0, *under1);
    }
    const int w = step.now(p.wall);
    if (w < 0) return;
    const model::WallFrame fb = frameOf(step.before, p.wall), fa = frameOf(step.after, w);
    const Vec2 at0{was->pos[0], was->pos[1]}, at1{is->pos[0], is->pos[1]};
    checkAlong(step, p, is->wall, fb.position(at0), fa.position(at1), fb.depth(at0), fa.depth(at1));
    if (p.partner.empty()) return;
    // The vanity of its group keeps its own place on the same wall.
    if (!under0 || !under1) return step.fail(p, "its vanity is gone");
    const Vec2 u0{under0->pos[0], under0->pos[1]}, u1{under1->pos[0], under1->pos[1]};
    checkAlong(step, p, under1->wall, fb.position(u0), fa.position(u1), fb.depth(u0), fa.depth(u1));
}

/// A light on a wall keeps its place along the wall and its distance from the wall's face.
void checkWallLight(const Step& step, const Placed& p)
{
    const model::Light* was = findById(step.before.lights, p.light);
    const model::Light* is = findById(step.after.lights, p.light);
    if (!was || !is) return step.fail(p, "is gone");
    const int w = step.now(p.wall);
    if (w < 0) return;
    const model::WallFrame fb = frameOf(step.before, p.wall), fa = frameOf(step.after, w);
    const Vec2 at0{was->x, was->y}, at1{is->x, is->y};
    if (faceTurnedOver(step, p)) step.nearPoint(p, "where it stood, its wall drawn through its far end", at1, at0);
    checkAlong(step, p, w, fb.position(at0), fa.position(at1), fb.depth(at0), fa.depth(at1));
}

const model::Annotation* findAnnotation(const model::Project* project, const std::string& id)
{
    if (!project) return nullptr;
    for (const model::Annotation& a : project->annotations)
        if (a.id == id) return &a;
    return nullptr;
}

/// A dimension drawn from one face to the face opposite: each end stays on its face, as far from the
/// face's end that stayed, and while it still runs straight across it reads the room's new width.
void checkFaceDimension(const Step& step, const Placed& p)
{
    const model::Annotation* was = findAnnotation(step.projectBefore, p.id);
    const model::Annotation* is = findAnnotation(step.projectAfter, p.id);
    if (!was || !is || was->points.size() != 2 || is->points.size() != 2) return step.fail(p, "is gone");
    const int walls[2] = {p.wall, p.facing};
    // An end an edit brought into a corner has two faces to go with: it is no longer told apart.
    for (int k = 0; k < 2; ++k)
        if (walls[k] < 0 || !clearOfOtherWalls(step.before, walls[k], was->points[static_cast<std::size_t>(k)].at, 30))
            return;
    for (int k = 0; k < 2; ++k) {
        const int w = step.now(walls[k]);
        if (w < 0) return;
        const model::WallFrame fb = frameOf(step.before, walls[k]), fa = frameOf(step.after, w);
        const Vec2 at0 = was->points[static_cast<std::size_t>(k)].at, at1 = is->points[static_cast<std::size_t>(k)].at;
        const std::optional<double> along = keptAlong(fb, fa, fb.position(at0));
        // A face shortened past the end leaves it no place on the face.
        if (!along || *along < 1 || *along > fa.length - 1) return;
        step.near(p, k == 0 ? "its start along its face" : "its end along its face", fa.position(at1), *along);
        step.near(p, k == 0 ? "its start off its face" : "its end off its face", fa.depth(at1), fb.depth(at0));
    }
    const model::WallFrame from = frameOf(step.after, step.now(p.wall)), to = frameOf(step.after, step.now(p.facing));
    const Vec2 a = is->points[0].at, b = is->points[1].at;
    if (geom::dot(from.inward, to.inward) < -0.999999 && std::abs(geom::cross(from.inward, b - a)) < kSeen)
        step.near(p, "its reading across the room", geom::distance(a, b), to.depth(a));
}

/// Skirting laid along a wall stays on the faces along that wall.
void checkSkirting(const Step& step, const Placed& p)
{
    const int w = step.now(p.wall);
    // A face the edit drew back through its far end is the wall's other side: no place for skirting.
    if (w < 0 || faceTurnedOver(step, p)) return;
    const std::string edge = "skirting:" + std::to_string(w);
    if (std::none_of(step.after.profiles.begin(), step.after.profiles.end(),
                     [&edge](const model::EdgeProfile& e) { return e.edge == edge && e.sku == "P"; }))
        step.fail(p, "its wall, now wall " + std::to_string(w) + ", has lost its skirting");
}

/// A plan wall's face that a wall of a room runs along, over the stretch of that wall the plan
/// wall's axis spans.
struct FacePart {
    std::string wall;
    int side = 0;  ///< 1 the face left of the plan wall's axis, -1 the right one
    double from = 0, to = 0;
};

/// The faces of the plan's straight full-height walls that a wall of a room runs along: more than one
/// plan wall where walls drawn in line (a wall split in two) make one wall of the room.
std::vector<FacePart> facePartsOf(const model::FloorPlan& plan, const model::WallFrame& f)
{
    std::vector<FacePart> parts;
    for (const model::Wall& w : plan.walls) {
        if (!w.isFullHeight(plan)) continue;
        for (std::size_t k = 0; k + 1 < w.points.size(); ++k) {
            if (k < w.bulges.size() && w.bulges[k] != 0) continue;
            const Vec2 a = w.points[k], b = w.points[k + 1];
            const double length = geom::distance(a, b);
            if (!(length > 0)) continue;
            const Vec2 d = (b - a) * (1.0 / length), left{-d.y, d.x};
            // Along the wall's line, its axis behind the room's face or on it (a wall justified to
            // the face the room sees); its face on the room's face from end to end, as far as a user
            // could see, however little the two lines differ in direction.
            if (std::abs(geom::dot(d, f.along)) < 0.5 || f.depth(a) > kSeen) continue;
            for (const int side : {1, -1}) {
                const Vec2 face = left * (side * (side > 0 ? w.justifyOffset() : w.innerOffset()));
                if (std::abs(f.depth(a + face)) > kSeen || std::abs(f.depth(b + face)) > kSeen) continue;
                const double from = std::max(0.0, std::min(f.position(a), f.position(b)));
                const double to = std::min(f.length, std::max(f.position(a), f.position(b)));
                if (to - from > kSeen) parts.push_back({w.id, side, from, to});
            }
        }
    }
    return parts;
}

/// Where along a wall a thing stands: from `lo` to `hi` where its outline touches the wall, else
/// at one place.
struct Along {
    double lo = 0, hi = 0;
};

/// The point of wall `wall` before the edit at the middle of the place `along` it.
Vec2 placePoint(const Step& step, int wall, Along along)
{
    const model::WallFrame f = frameOf(step.before, wall);
    return f.origin + f.along * ((along.lo + along.hi) / 2);
}

bool columnFace(const model::Room& room, int wall);

/// Whether a column's face lies after the edit on the line of wall `wall` before it: the wall, moved
/// or turned off the column's face, goes on as the walls each side of the column.
bool columnFaceOnTheLine(const Step& step, int wall)
{
    const model::WallFrame f = frameOf(step.before, wall);
    for (int k = 0; k < wallCount(step.after); ++k) {
        const model::WallFrame g = frameOf(step.after, k);
        if (columnFace(step.after, k) && g.valid && sameDirection(f, g) && std::abs(f.depth(g.origin)) <= 1e-6)
            return true;
    }
    return false;
}

/// Whether walls a and b of the room are two walls a column parts: only the column's faces lie
/// between them, one way round the room or the other.
bool partedByAColumn(const model::Room& room, int a, int b)
{
    const int n = wallCount(room);
    if (a == b || n < 3) return false;
    for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
        bool column = (from + 1) % n != to;
        for (int k = (from + 1) % n; k != to && column; k = (k + 1) % n) column = columnFace(room, k);
        if (column) return true;
    }
    return false;
}

/// The one wall after the edit that runs along face `side` of plan wall `planWall` where it passes the
/// point, seen along that wall; -1 when none or several do. A room wall along plan walls drawn in line
/// names only one of them, and a column can part one plan wall's face into walls each side of it: the
/// wall a thing stands against is the one along the face at its place.
int wallAlongTheFaceAt(const Step& step, const std::string& planWall, int side, Vec2 point)
{
    if (!step.projectAfter) return -1;
    int found = -1;
    for (int k = 0; k < wallCount(step.after); ++k) {
        const model::WallFrame g = frameOf(step.after, k);
        if (!g.valid) continue;
        const double at = g.position(point);
        const std::vector<FacePart> parts = facePartsOf(step.projectAfter->floorPlan, g);
        if (std::none_of(parts.begin(), parts.end(), [&](const FacePart& q) {
                return q.wall == planWall && q.side == side && at >= q.from - kSeen && at <= q.to + kSeen;
            }))
            continue;
        if (found >= 0) return -1;
        found = k;
    }
    return found;
}

/// The wall after the edit that wall `wall` before it is at the place `along` it: where plan walls
/// drawn in line made that one wall, the one wall after it along the face of the plan wall under
/// that place, or for an outline along several of them the one it runs along most (-1 when there is
/// not one, or when the place is the joint of two of them, or the outline runs along two as far,
/// which a user cannot tell which of the two holds), found by its name or, where the room names
/// that wall after another plan wall in line with it, by the plan wall's face at the place; else
/// the wall the step tells.
int partNow(const Step& step, int wall, Along along)
{
    if (!step.projectBefore || wall < 0 || wall >= wallCount(step.before)) return step.now(wall);
    const std::vector<FacePart> parts = facePartsOf(step.projectBefore->floorPlan, frameOf(step.before, wall));
    if (std::all_of(parts.begin(), parts.end(), [&parts](const FacePart& q) { return q.wall == parts.front().wall; }))
        return step.now(wall) >= 0 || parts.empty() || !columnFaceOnTheLine(step, wall)
                   ? step.now(wall)
                   : wallAlongTheFaceAt(step, parts.front().wall, parts.front().side, placePoint(step, wall, along));
    const FacePart* under = nullptr;
    double off = 1e300;
    // How far the place is off the part: less the farther an outline runs along it.
    const auto offPart = [along](const FacePart& q) {
        const double overlap = std::min(along.hi, q.to) - std::max(along.lo, q.from);
        if (overlap > kSeen) return -overlap;
        const double at = (along.lo + along.hi) / 2;
        return at < q.from ? q.from - at : at > q.to ? at - q.to : 0.0;
    };
    for (const FacePart& q : parts) {
        if (offPart(q) < off) {
            off = offPart(q);
            under = &q;
        }
    }
    for (const FacePart& q : parts)
        if (q.wall != under->wall && offPart(q) <= off + kSeen) {
            ++reached()["at the joint of two parts of a wall"];
            return -1;
        }
    int found = -1;
    for (int k = 0; k < wallCount(step.after); ++k) {
        if (static_cast<std::size_t>(k) >= step.after.wallSources.size()) break;
        const model::WallSource& source = step.after.wallSources[static_cast<std::size_t>(k)];
        if (source.wall != under->wall || source.side != under->side) continue;
        if (found >= 0) return -1;
        found = k;
    }
    // The wall named after that plan wall may be a piece of its face a column parted off, the thing's
    // place on a wall named after the plan wall drawn in line with it.
    const int there = wallAlongTheFaceAt(step, under->wall, under->side, placePoint(step, wall, along));
    // A wall along plan walls drawn in line is named after one of them only: where no wall after the
    // edit is named after the plan wall at the place, the wall the thing stands against is the one
    // that runs along that plan wall's face there.
    if (found < 0) return there;
    return there >= 0 && partedByAColumn(step.after, found, there) ? there : found;
}

/// The face of the plan wall along the part of the corner's other wall at the corner the thing stands
/// in; none where no plan wall's face reaches the corner.
std::optional<FacePart> cornerFace(const Step& step, const Placed& p)
{
    if (!step.projectBefore || p.wall < 0 || p.at != PlacedAt::Corner) return std::nullopt;
    const int next = cornerWall(p, wallCount(step.before));
    // The corner is the far end of the corner's other wall.
    const model::WallFrame f = frameOf(step.before, next);
    const std::vector<FacePart> parts = facePartsOf(step.projectBefore->floorPlan, f);
    const auto atCorner = std::find_if(parts.begin(), parts.end(), [&f](const FacePart& q) {
        return std::abs(q.to - f.length) <= kSeen;
    });
    return atCorner == parts.end() ? std::nullopt : std::optional<FacePart>(*atCorner);
}

/// The plan wall along the part of the corner's other wall at the corner a thing stands in, where
/// that wall ran along split parts of plan walls; empty otherwise.
std::string cornerPart(const Step& step, const Placed& p)
{
    const std::optional<FacePart> face = cornerFace(step, p);
    return face ? face->wall : std::string();
}

/// Whether the room still has a corner point where the corner the thing stands in was: at its own
/// wall's origin before the edit.
bool cornerPointKept(const Step& step, const Placed& p)
{
    const Vec2 corner = frameOf(step.before, p.wall).origin;
    const geom::Polygon contour = contourOf(step.after);
    return std::any_of(contour.begin(), contour.end(), [corner](Vec2 q) { return geom::distance(q, corner) <= kSeen; });
}

/// Whether the edit took out of the plan the part of a split wall at the corner a thing stands in, the
/// corner's other wall running along it and another part: the room's face there is gone, and the
/// thing stands in no corner from then on, along its own wall, though the face along the other part
/// is still there (an object where it stood). A room the plan no longer closes is kept as it was, its
/// corners with it: a face of it names a wall or column the plan has lost.
bool cornerPartRemoved(const Step& step, const Placed& p)
{
    const std::string part = cornerPart(step, p);
    if (!step.projectAfter || part.empty() || step.projectAfter->floorPlan.hasWall(part)) return false;
    for (int k = 0; k < wallCount(step.after); ++k)
        if (sourceGone(step.projectAfter->floorPlan, step.after, k)) return false;
    // Its face named after another part, a room the plan no longer closes still has the corner.
    if (cornerPointKept(step, p)) return false;
    return std::none_of(step.after.wallSources.begin(), step.after.wallSources.end(),
                        [&part](const model::WallSource& t) { return t.wall == part; });
}

/// Whether the plan still holds the plan wall along the part of the corner's other wall at the corner.
bool cornerPartKept(const Step& step, const Placed& p)
{
    const std::string part = cornerPart(step, p);
    return step.projectAfter && !part.empty() && step.projectAfter->floorPlan.hasWall(part);
}

/// Whether the edit cut the corner an object stands in out of its room: the plan still holds the wall
/// whose face ran along the corner's other wall at the corner, but the room has no corner there any
/// more and no wall of it runs along that face, straight or bowed, as where a wall added across the
/// corner parts it off. The corner is gone as if that wall were taken out: the object stands where it
/// stood, along its own wall. A room the plan no longer closes, kept as it was, keeps its corners. A
/// zone or a box keeps to the walls it was placed against, which this leaves alone.
bool cornerCutOff(const Step& step, const Placed& p)
{
    if (p.kind != PlacedKind::Object && p.kind != PlacedKind::MirrorLight) return false;
    const std::optional<FacePart> face = cornerFace(step, p);
    if (!face || !cornerPartKept(step, p) || cornerPointKept(step, p)) return false;
    const auto same = [&face](const std::string& wall, int side) { return wall == face->wall && side == face->side; };
    if (std::any_of(step.after.wallSources.begin(), step.after.wallSources.end(),
                    [&same](const model::WallSource& s) { return same(s.wall, s.side); }))
        return false;
    for (int k = 0; k < wallCount(step.after); ++k)
        for (const FacePart& q : facePartsOf(step.projectAfter->floorPlan, frameOf(step.after, k)))
            if (same(q.wall, q.side)) return false;
    return true;
}

/// Where along wall `wall` of the room before the edit the thing stands: where its outline touches
/// the wall (else its middle), its place, its middle; none for what runs along the whole wall.
std::optional<Along> placeAlong(const Step& step, const Placed& p, int wall)
{
    const model::Room& room = step.before;
    const model::WallFrame f = frameOf(room, wall);
    const auto outlinePlace = [&f](const geom::Polygon& outline) -> std::optional<Along> {
        double lo = 1e300, hi = -1e300, all = 0;
        for (const Vec2& q : outline) {
            all += f.position(q) / static_cast<double>(outline.size());
            if (std::abs(f.depth(q)) > kSeen) continue;
            lo = std::min(lo, f.position(q));
            hi = std::max(hi, f.position(q));
        }
        return lo <= hi ? Along{lo, hi} : Along{all, all};
    };
    const auto pointPlace = [&f](Vec2 q) -> std::optional<Along> { return Along{f.position(q), f.position(q)}; };
    switch (p.kind) {
    case PlacedKind::Zone:
        if (const model::ShowerZone* z = findById(room.showerZones, p.id)) return outlinePlace(z->polygon);
        return std::nullopt;
    case PlacedKind::Box:
        if (const model::Solid* s = findById(room.solids, p.id)) return outlinePlace(s->footprint);
        return std::nullopt;
    case PlacedKind::Object:
    case PlacedKind::MirrorLight:
        if (const model::Object* o = findById(room.objects, p.id)) return pointPlace({o->pos[0], o->pos[1]});
        return std::nullopt;
    case PlacedKind::WallLight:
        if (const model::Light* l = findById(room.lights, p.light)) return pointPlace({l->x, l->y});
        return std::nullopt;
    case PlacedKind::Opening:
        if (const model::Opening* o = findById(room.openings, p.id)) return Along{o->x + o->w / 2, o->x + o->w / 2};
        return std::nullopt;
    case PlacedKind::Niche:
        if (const model::Niche* n = findById(room.niches, p.id)) return Along{n->x + n->w / 2, n->x + n->w / 2};
        return std::nullopt;
    case PlacedKind::Dimension:
        if (const model::Annotation* a = findAnnotation(step.projectBefore, p.id); a && a->points.size() == 2)
            return pointPlace(a->points[wall == p.wall ? 0 : 1].at);
        return std::nullopt;
    default: return std::nullopt;
    }
}

/// The step as one thing sees it: each wall it keeps to (in a corner, the corner's other wall too)
/// is, where plan walls drawn in line made that one wall, the wall after the edit of the plan wall it
/// stood along.
std::vector<int> wallsFor(const Step& step, const Placed& p)
{
    std::vector<int> walls = step.walls;
    const int count = wallCount(step.before);
    if (static_cast<int>(walls.size()) != count) return walls;
    const int corner = p.at == PlacedAt::Corner && p.wall >= 0 ? cornerWall(p, count) : -1;
    for (const int wall : {p.wall, p.facing, p.facing2, corner}) {
        if (wall < 0 || wall >= wallCount(step.before)) continue;
        if (const std::optional<Along> along = placeAlong(step, p, wall))
            walls[static_cast<std::size_t>(wall)] = partNow(step, wall, *along);
    }
    return walls;
}

/// Whether a wall of the room ran along plan walls drawn in line: what stood along it goes to several
/// walls, and a wall laid with skirting gives it to each.
bool alongWallsInLine(const Step& step)
{
    if (!step.projectBefore) return false;
    for (int i = 0; i < wallCount(step.before); ++i) {
        const std::vector<FacePart> parts = facePartsOf(step.projectBefore->floorPlan, frameOf(step.before, i));
        if (std::any_of(parts.begin(), parts.end(), [&parts](const FacePart& q) { return q.wall != parts.front().wall; }))
            return true;
    }
    return false;
}

/// Whether two walls of the room are parts of one plan wall's face (a column stands against it): a
/// wall bowed makes them one face, which cannot give back skirting to one part only.
bool faceInParts(const model::Room& room)
{
    for (std::size_t i = 0; i < room.wallSources.size(); ++i)
        for (std::size_t j = i + 1; j < room.wallSources.size(); ++j)
            if (!room.wallSources[i].wall.empty() && room.wallSources[i].wall == room.wallSources[j].wall &&
                room.wallSources[i].side == room.wallSources[j].side)
                return true;
    return false;
}

/// No face the edit made, nor a face that had none, gets skirting. Told only when every wall before
/// the edit is found after it: a face no wall before became is then one the edit made.
void checkSkirtedFaces(const Step& step)
{
    if (step.walls.empty() || std::find(step.walls.begin(), step.walls.end(), -1) != step.walls.end()) return;
    if (faceInParts(step.before) || alongWallsInLine(step)) return;
    for (const model::EdgeProfile& e : step.after.profiles) {
        if (!e.edge.starts_with("skirting:")) continue;
        const int k = std::stoi(e.edge.substr(9));
        bool had = false;
        for (const model::EdgeProfile& b : step.before.profiles)
            if (b.edge.starts_with("skirting:") && step.now(std::stoi(b.edge.substr(9))) == k) had = true;
        if (!had)
            step.problems.push_back("skirting on wall " + std::to_string(k) +
                                    ", along no wall that had skirting before the edit");
    }
}

/// A zone or a box placed off every wall stays where it was, whichever wall moves, even one a
/// wall was brought against by an earlier edit.
void checkFreeOutline(const Step& step, const Placed& p, const geom::Polygon& was, const geom::Polygon& is)
{
    if (was.size() != is.size()) return step.fail(p, "the outline changed its points");
    for (std::size_t k = 0; k < was.size(); ++k) step.nearPoint(p, "a free outline's point", is[k], was[k]);
}

/// An object put on a box stays on its box, at the box's top, and where the box goes whole it goes
/// with it, keeping its distance from the box's corners.
void checkObjectOnBox(const Step& step, const Placed& p)
{
    const model::Object* was = findById(step.before.objects, p.id);
    const model::Object* is = findById(step.after.objects, p.id);
    const model::Solid* underWas = findById(step.before.solids, p.under);
    const model::Solid* underIs = findById(step.after.solids, p.under);
    if (!was || !is || !underWas || !underIs) return step.fail(p, "is gone, or the box under it");
    const Vec2 at0{was->pos[0], was->pos[1]}, at1{is->pos[0], is->pos[1]};
    if (!within(underIs->footprint, at1)) step.fail(p, "no longer stands on its box");
    step.near(p, "its height over the box's top", is->pos[2] - (underIs->elevation + underIs->height),
              was->pos[2] - (underWas->elevation + underWas->height));
    // A box that went whole within what a user could see may still have changed its shape by as
    // much: what stands on it keeps its place to the box as closely as the box kept its own.
    if (congruent(underWas->footprint, underIs->footprint))
        for (std::size_t k = 0; k < underWas->footprint.size() && k < underIs->footprint.size(); ++k)
            step.near(p, "its distance from a corner of its box", geom::distance(at1, underIs->footprint[k]),
                      geom::distance(at0, underWas->footprint[k]), shapeChange(underWas->footprint, underIs->footprint));
}

/// A WC seated on an installation still hangs on it, its back 12 mm in front of the middle of the
/// installation's side it was seated at, facing away from it, as high over the installation's foot
/// as before.
void checkWcOnInstallation(const Step& step, const Placed& p)
{
    const model::Object* was = findById(step.before.objects, p.id);
    const model::Object* is = findById(step.after.objects, p.id);
    const model::Solid* hostWas = findById(step.before.solids, p.under);
    const model::Solid* hostIs = findById(step.after.solids, p.under);
    if (!was || !is || !hostWas || !hostIs) return step.fail(p, "is gone, or its installation");
    if (is->hostSolid != p.under) step.fail(p, "no longer hangs on its installation");
    step.near(p, "its height over its installation's foot", is->pos[2] - hostIs->elevation, was->pos[2] - hostWas->elevation);
    const geom::Polygon f = geom::ccw(hostIs->footprint);
    if (p.face < 0 || static_cast<std::size_t>(p.face) >= f.size() || f.size() != hostWas->footprint.size()) return;
    const Vec2 a = f[static_cast<std::size_t>(p.face)], b = f[(static_cast<std::size_t>(p.face) + 1) % f.size()];
    const Vec2 t = (b - a) * (1.0 / geom::distance(a, b));
    step.nearPoint(p, "its back 12 mm in front of its installation's middle", {is->pos[0], is->pos[1]},
                   (a + b) * 0.5 + Vec2{t.y, -t.x} * 12.0);
    const double facing = std::atan2(t.y, t.x) * 180 / M_PI;
    if (std::abs(std::remainder(is->rot - facing, 360.0)) > 1e-3)
        step.fail(p, "turned to " + std::to_string(is->rot) + " degrees, its installation's side to " + std::to_string(facing));
}

/// The face of the plan wall that the side of the sample vanity whose back's middle is at `at` runs
/// along most, of those along wall `beside` of the room; none where it runs along no such face.
std::optional<FacePart> sideFace(const model::FloorPlan& plan, const model::Room& room, int wall, int beside, Vec2 at)
{
    const model::WallFrame g = frameOf(room, beside);
    const geom::Polygon footprint = vanityFootprint(frameOf(room, wall), at);
    const double a = g.position(footprint[0]), b = g.position(footprint[3]);
    std::optional<FacePart> face;
    double most = kSeen;
    for (const FacePart& q : facePartsOf(plan, g)) {
        const double overlap = std::min(std::max(a, b), q.to) - std::max(std::min(a, b), q.from);
        if (overlap <= most) continue;
        most = overlap;
        face = q;
    }
    return face;
}

/// The corner at the origin of wall `w` after the edit that the sample vanity, its back's middle at
/// `at0` before it and at `at1` after it, stands beside (cornerBeside). An edit that turns the vanity
/// with its own wall leaves no wall along its side, but the face of the plan wall its side ran along
/// most before, where the edit moved it without turning it, is still the wall it stands beside: a
/// part of a split wall away from the corner, the part at the corner turned to slant across it. The
/// corner is then where the lines of its own wall and that wall meet, as the edit leaves them, a
/// point of its own wall. Where they meet before its wall's origin, out in the room, a wall comes
/// between the two (the part of its own wall at the corner, when the edit turned the part it stands
/// along most away from the corner): it stands beside no corner, against its own wall alone, and
/// none is given.
std::optional<Vec2> cornerBesideAfter(const Step& step, const Placed& p, int w, Vec2 at0, Vec2 at1)
{
    int besideBefore = -1, besideAfter = -1;
    cornerBeside(step.before, p.wall, at0, &besideBefore);
    const Vec2 corner = cornerBeside(step.after, w, at1, &besideAfter);
    if (besideAfter >= 0 || besideBefore < 0 || !step.projectBefore || !step.projectAfter) return corner;
    const std::optional<FacePart> face =
        sideFace(step.projectBefore->floorPlan, step.before, p.wall, besideBefore, at0);
    if (!face) return corner;
    const model::WallFrame was = frameOf(step.before, besideBefore), fa = frameOf(step.after, w);
    const Vec2 near = vanityFootprint(fa, at1)[0];
    double nearest = 1e300;
    Vec2 kept = corner;
    for (int k = 0; k < wallCount(step.after); ++k) {
        const model::WallFrame g = frameOf(step.after, k);
        if (k == w || !g.valid || !sameDirection(was, g)) continue;
        const std::vector<FacePart> parts = facePartsOf(step.projectAfter->floorPlan, g);
        if (std::none_of(parts.begin(), parts.end(),
                         [&face](const FacePart& q) { return q.wall == face->wall && q.side == face->side; }))
            continue;
        const double off = geom::segmentDistance(near, g.origin, g.end());
        if (off >= nearest) continue;
        nearest = off;
        kept = linesMeet(fa, g);
    }
    if (nearest < 1e300 && fa.position(kept) < -kSeen) return std::nullopt;
    return kept;
}

/// Whether the part of the zone outside its room holds a disc `across` wide somewhere: a corner of
/// the zone poking through a wall's face as a splinter, or an edge lying along a wall's face to the
/// width of a rounding, is narrower than that everywhere, however far its tip goes, and is not a part
/// a user could see on the plan, while a strip along a wall holds one as wide as it reaches out.
bool outOfRoomBy(const model::Room& room, const geom::Polygon& zone, double across)
{
    const std::vector<geom::Shape> out = geom::subtract({geom::Shape{zone, {}}}, {geom::Shape{contourOf(room), {}}});
    return !out.empty() && !geom::offset(out, -across / 2).empty();
}

/// A zone that goes with its walls and stood in its room stands in it after the edit, or the edit
/// told the user it reaches out through the walls. A zone whose wall, wall across or corner the edit
/// took out, or whose wall it drew back through its far end, has lost what it kept to: not here.
void checkZoneKeepsInRoom(const Step& step, const Placed& p, const model::ShowerZone& was, const model::ShowerZone& is)
{
    if (p.free || p.wall < 0 || !zoneInRoom(step.before, was.polygon)) return;
    if (faceRemoved(step, p.wall) || faceRemoved(step, p.facing) || faceRemoved(step, p.facing2) ||
        cornerRemoved(step, p) || faceTurnedOver(step, p))
        return;
    ++reached()["a zone in its room before the edit"];
    // Lengths are shown to the whole millimetre: a part of the zone outside the room narrower than that
    // everywhere is out by nothing a user could read off the plan.
    if (!outOfRoomBy(step.after, is.polygon, 1.0)) return;
    if (step.told && wall_carry_runs::toldZoneOut(*step.told, is.name)) {
        ++reached()["a zone out of its room, told"];
        return;
    }
    // Out by a sliver an earlier edit told of, the zone still stands out of the room when this edit
    // takes it further: the user was told, and is not told the same again.
    if (p.toldOut) {
        ++reached()["a zone out of its room, told at an earlier edit"];
        return;
    }
    step.fail(p, "stood in its room and now stands out of it by a piece 1 mm across or more, untold");
}

void checkThing(const Step& step, const Placed& p)
{
    const model::Room& b = step.before;
    const model::Room& a = step.after;
    switch (p.kind) {
    case PlacedKind::Zone: {
        const model::ShowerZone* was = findById(b.showerZones, p.id);
        const model::ShowerZone* is = findById(a.showerZones, p.id);
        if (!was || !is) return step.fail(p, "is gone");
        if (p.free) return checkFreeOutline(step, p, was->polygon, is->polygon);
        checkOutline(step, p, was->polygon, is->polygon);
        checkDrain(step, p, *was, *is);
        checkZoneKeepsInRoom(step, p, *was, *is);
        return;
    }
    case PlacedKind::Box: {
        const model::Solid* was = findById(b.solids, p.id);
        const model::Solid* is = findById(a.solids, p.id);
        if (!was || !is) return step.fail(p, "is gone");
        if (p.free) return checkFreeOutline(step, p, was->footprint, is->footprint);
        return checkOutline(step, p, was->footprint, is->footprint);
    }
    case PlacedKind::ObjectOnBox:
        return checkObjectOnBox(step, p);
    case PlacedKind::StackedBox: {
        const model::Solid* was = findById(b.solids, p.id);
        const model::Solid* is = findById(a.solids, p.id);
        const model::Solid* underWas = findById(b.solids, p.under);
        const model::Solid* underIs = findById(a.solids, p.under);
        if (!was || !is || !underWas || !underIs) return step.fail(p, "is gone, or the box under it");
        if (!within(underIs->footprint, middleOf(is->footprint))) step.fail(p, "no longer stands on its box");
        // Clear of the walls, it goes whole, even on a box that takes the room's new size.
        if (!congruent(was->footprint, is->footprint)) step.fail(p, "changed its shape");
        // On a box that went whole it goes with it, as closely as that box kept its own shape.
        if (congruent(underWas->footprint, underIs->footprint))
            for (std::size_t k = 0; k < was->footprint.size() && k < is->footprint.size(); ++k)
                step.near(p, "its distance from the box under it", geom::distance(is->footprint[k], underIs->footprint[0]),
                          geom::distance(was->footprint[k], underWas->footprint[0]),
                          shapeChange(underWas->footprint, underIs->footprint));
        return;
    }
    case PlacedKind::Object: {
        const model::Object* was = findById(b.objects, p.id);
        const model::Object* is = findById(a.objects, p.id);
        if (!was || !is) return step.fail(p, "is gone");
        if (cornerOrWallRemoved(step, p)) checkStaysWhereItStands(step, p, *was, *is);
        const int w = step.now(p.wall);
        if (w < 0) return;
        const model::WallFrame fb = frameOf(b, p.wall), fa = frameOf(a, w);
        const Vec2 at0{was->pos[0], was->pos[1]}, at1{is->pos[0], is->pos[1]};
        // In a corner it keeps its distance from the corner it stands beside; where the edit leaves it
        // beside none, it stands along its wall as anywhere else on it.
        double from0 = 0.0, from1 = 0.0;
        Placed along = p;
        if (p.at == PlacedAt::Corner) {
            if (const std::optional<Vec2> corner = cornerBesideAfter(step, p, w, at0, at1)) {
                from0 = fb.position(cornerBeside(b, p.wall, at0));
                from1 = fa.position(*corner);
            } else if (!cornerOrWallRemoved(step, p)) {
                along.at = PlacedAt::Middle;
            }
        }
        return checkAlong(step, along, is->wall, fb.position(at0) - from0, fa.position(at1) - from1, fb.depth(at0),
                          fa.depth(at1));
    }
    case PlacedKind::Opening: {
        const model::Opening* was = findById(b.openings, p.id);
        const model::Opening* is = findById(a.openings, p.id);
        if (!was || !is) return step.fail(p, "is gone");
        step.near(p, "its width", is->w, was->w);
        return checkAlong(step, p, is->wall, was->x + was->w / 2, is->x + is->w / 2);
    }
    case PlacedKind::Niche: {
        const model::Niche* was = findById(b.niches, p.id);
        const model::Niche* is = findById(a.niches, p.id);
        if (!was || !is) return step.fail(p, "is gone");
        step.near(p, "its width", is->w, was->w);
        return checkAlong(step, p, is->wall, was->x + was->w / 2, is->x + is->w / 2);
    }
    case PlacedKind::Band: {
        const int w = step.now(p.wall);
        // A face the edit drew back through its far end is the wall's other side: no place for the band.
        if (w < 0 || faceTurnedOver(step, p)) return;
        const auto finish = a.finishes.find(model::wallKey(w));
        if (finish == a.finishes.end()) return step.fail(p, "its wall's finish is gone");
        const model::Region* band = findById(finish->second.regions, p.id);
        if (!band) return step.fail(p, "is gone");
        double lo = 1e300, hi = -1e300;
        for (const Vec2& q : band->polygon) {
            lo = std::min(lo, q.x);
            hi = std::max(hi, q.x);
        }
        const double length = frameOf(a, w).length;
        if (lo > kSeen || hi < length - kSeen)
            step.fail(p, "reaches " + std::to_string(lo) + " … " + std::to_string(hi) + " of a wall " +
                             std::to_string(length) + " long");
        return;
    }
    case PlacedKind::MirrorLight: return checkMirrorLight(step, p);
    case PlacedKind::WallLight: return checkWallLight(step, p);
    case PlacedKind::Dimension: return checkFaceDimension(step, p);
    case PlacedKind::Skirting: return checkSkirting(step, p);
    case PlacedKind::WcOnInstallation: return checkWcOnInstallation(step, p);
    }
}

// ---- edits ---------------------------------------------------------------------------------------

/// The registry's tools that move or may move a wall, each drawn by the edits, or with the reason
/// it is not. A test holds it against the registry: every tool named "wall.…", "column.…" or
/// "room.set…" is in it.
struct WallTool {
    const char* name;
    const char* notDrawn;  ///< empty for a tool the edits draw
};
constexpr WallTool kWallTools[] = {
    {"room.setWallLength", ""},
    {"room.setWall", ""},
    {"room.setCorners", "sets how the faces meet at an outer corner; moves no wall"},
    {"room.setCornerHeights", "sets the heights of the room's corners; moves nothing on the plan"},
    {"room.edit", "sets a room's name, kind or height; moves no wall"},
    {"wall.moveSegment", ""},
    {"wall.setLength", ""},
    {"wall.moveVertex", ""},
    {"wall.setThickness", ""},
    {"wall.setArc", ""},
    {"wall.edit", ""},
    {"wall.split", ""},
    {"wall.add", ""},
    {"wall.remove", ""},
    {"wall.setHeight", "sets a plan wall's height; moves nothing on the plan"},
    {"wall.addOpening", "sets an opening into a plan wall; moves no wall"},
    {"column.add", ""},
    {"column.remove", ""},
    {"plan.syncRooms", ""},
    {"plan.setHeight", "sets the storey's height; moves nothing on the plan"},
};

/// One step of a case: a wall edit by one of the wall-moving tools, or undo, or redo.
struct EditRecipe {
    int kind = 0;  ///< 0 room.setWallLength, 1 wall.moveSegment, 2 wall.setLength, 3 wall.moveVertex,
                   ///< 4 wall.setThickness, 5 wall.setArc, 6 undo, 7 redo, 8 a straight wall bowed
                   ///< and straightened again by wall.setArc, 9 column.add in a corner of the plan,
                   ///< 10 room.setWall, 11 wall.edit, 12 wall.split, 13 wall.add, 14 wall.remove,
                   ///< 15 column.remove (a column set in a corner and taken out again when the plan
                   ///< has none), 16 plan.syncRooms
    int pick = 0;
    double amount = 0;
    double other = 0;
};

EditRecipe drawEditRecipe()
{
    EditRecipe e;
    e.kind = drawIn(0, 17);
    e.pick = drawIn(0, 12);
    e.amount = 10.0 * drawIn(-40, 41);
    e.other = 10.0 * drawIn(-20, 21);
    return e;
}

/// The call of the recipe on the project, or none when it has nothing to edit.
std::optional<cmd::api::Call> editCall(const EditRecipe& e, const model::Project& project)
{
    if (project.rooms.empty()) return std::nullopt;
    const model::Room& room = project.rooms[static_cast<std::size_t>(std::abs(e.other) / 10) % project.rooms.size()];
    const std::vector<model::Wall>& walls = project.floorPlan.walls;
    if (e.kind == 10)
        return cmd::api::Call{"room.setWall", {{"room", room.id}, {"wall", e.pick % wallCount(room)}, {"thickness", 150 + e.amount / 4}}};
    // A room without a plan has its walls' lengths to type, no plan walls to drag.
    if (e.kind == 0 || (walls.empty() && (e.kind <= 5 || e.kind >= 11))) {
        const int i = e.pick % wallCount(room);
        const double length =
            std::round(geom::distance(room.contour[static_cast<std::size_t>(i)],
                                      room.contour[static_cast<std::size_t>((i + 1) % wallCount(room))]) +
                       e.amount);
        if (length < 600) return std::nullopt;
        return cmd::api::Call{"room.setWallLength", {{"room", room.id}, {"wall", i}, {"length", length}}};
    }
    if (walls.empty() || (e.kind > 5 && e.kind < 11)) return std::nullopt;
    if (e.kind == 16) return cmd::api::Call{"plan.syncRooms", json::object()};
    const model::Wall& w = walls[static_cast<std::size_t>(e.pick) % walls.size()];
    if (w.points.size() < 2) return std::nullopt;
    const bool arc = !w.bulges.empty() && w.bulges.front() != 0.0;
    const Vec2 a = w.points[0], b = w.points[1];
    const Vec2 d = (b - a) * (1.0 / geom::distance(a, b));
    switch (e.kind) {
    case 1:
        if (arc) return std::nullopt;
        return cmd::api::Call{"wall.moveSegment",
                              {{"wall", w.id}, {"segment", 0}, {"by", {-d.y * e.amount, d.x * e.amount}}}};
    case 2: {
        const double length = std::round(geom::distance(a, b) + e.amount);
        if (arc || length < 600) return std::nullopt;
        return cmd::api::Call{"wall.setLength", {{"wall", w.id}, {"segment", 0}, {"length", length}}};
    }
    case 3: {
        const Vec2 to = (e.pick % 2 ? b : a) + Vec2{e.amount * 0.5, e.other};
        return cmd::api::Call{"wall.moveVertex",
                              {{"wall", w.id}, {"vertex", e.pick % 2}, {"to", {to.x, to.y}}, {"joined", true}}};
    }
    case 4:
        return cmd::api::Call{"wall.setThickness", {{"wall", w.id}, {"thickness", 150 + e.amount / 4}}};
    case 5:
        if (!arc) return std::nullopt;
        return cmd::api::Call{"wall.setArc", {{"wall", w.id}, {"segment", 0}, {"sagitta", 200 + e.amount / 2}}};
    case 11: {
        // Thicker or thinner, or its axis justified to a face or back to the middle.
        if (e.pick % 2 == 0) return cmd::api::Call{"wall.edit", {{"wall", w.id}, {"thickness", 150 + e.amount / 4}}};
        static const char* const justify[] = {"left", "right", "center"};
        return cmd::api::Call{"wall.edit", {{"wall", w.id}, {"justify", justify[static_cast<int>(std::abs(e.other) / 10) % 3]}}};
    }
    case 12: {
        // Cut at a point of its first segment, a fifth to four fifths along.
        const Vec2 at = a + (b - a) * (0.2 + 0.6 * (e.amount + 400) / 800);
        return cmd::api::Call{"wall.split", {{"wall", w.id}, {"segment", 0}, {"at", {at.x, at.y}}}};
    }
    case 13: {
        // A wall drawn on from an end of this one, out of the rooms, 300 … 1100 mm long, the plan's
        // rooms closed as before.
        const Vec2 from = e.pick % 4 < 2 ? a : b;
        Vec2 middle{};
        for (const model::Room& r : project.rooms) middle = middle + middleOf(r.contour) * (1.0 / static_cast<double>(project.rooms.size()));
        const double reach = geom::distance(from, middle);
        if (reach < 1) return std::nullopt;
        const Vec2 to = from + (from - middle) * ((700 + e.amount) / reach);
        return cmd::api::Call{"wall.add", {{"points", {{from.x, from.y}, {to.x, to.y}}}, {"thickness", 100}}};
    }
    case 14:
        return cmd::api::Call{"wall.remove", {{"wall", w.id}}};
    default:
        return std::nullopt;
    }
}

/// Whether a room of the project lies on the wall's left and on its right, 150 mm off its middle.
std::pair<bool, bool> roomsBeside(const model::Project& project, const model::Wall& w)
{
    const Vec2 a = w.points[0], b = w.points[1];
    const Vec2 d = (b - a) * (1.0 / geom::distance(a, b)), left{-d.y, d.x}, middle = (a + b) * 0.5;
    const auto roomAt = [&project](Vec2 q) {
        return std::any_of(project.rooms.begin(), project.rooms.end(),
                           [q](const model::Room& r) { return geom::contains(contourOf(r), q); });
    };
    return {roomAt(middle + left * 150), roomAt(middle - left * 150)};
}

bool straightPlanWall(const model::Wall& w) { return w.points.size() == 2 && (w.bulges.empty() || w.bulges.front() == 0.0); }

/// A straight plan wall bowed out of its room by wall.setArc, and straightened again; one with a room
/// on both sides bows into either, and is counted; none when the wall is bowed already or has no room
/// beside it. Two times in three, a wall two rooms share is taken when the plan has one.
std::vector<cmd::api::Call> arcRoundTrip(const EditRecipe& e, const model::Project& project)
{
    const std::vector<model::Wall>& walls = project.floorPlan.walls;
    if (walls.empty()) return {};
    std::vector<const model::Wall*> shared;
    for (const model::Wall& v : walls)
        if (straightPlanWall(v) && roomsBeside(project, v) == std::pair{true, true}) shared.push_back(&v);
    const model::Wall& w = e.pick % 3 != 2 && !shared.empty()
                               ? *shared[static_cast<std::size_t>(e.pick / 3) % shared.size()]
                               : walls[static_cast<std::size_t>(e.pick) % walls.size()];
    if (!straightPlanWall(w)) return {};
    const auto [onLeft, onRight] = roomsBeside(project, w);
    if (!onLeft && !onRight) return {};
    // A positive sagitta bows the wall to its left.
    if (onLeft && onRight) ++reached()["a wall two rooms share bowed"];
    const bool toLeft = onLeft && onRight ? e.other >= 0 : !onLeft;
    const double sagitta = (toLeft ? 1.0 : -1.0) * (150 + std::abs(e.amount) / 2);
    return {cmd::api::Call{"wall.setArc", {{"wall", w.id}, {"segment", 0}, {"sagitta", sagitta}}},
            cmd::api::Call{"wall.setArc", {{"wall", w.id}, {"segment", 0}, {"sagitta", 0}}}};
}

/// Whether anything the rooms hold stands within `by` mm of the square from `corner` along d1 and d2.
bool clearOfTheSquare(const model::Project& project, Vec2 corner, Vec2 d1, Vec2 d2, double side, double by)
{
    const auto inSquare = [&](Vec2 q, double margin) {
        const double u = geom::dot(q - corner, d1), v = geom::dot(q - corner, d2);
        return u > -margin && u < side + margin && v > -margin && v < side + margin;
    };
    for (const model::Room& room : project.rooms) {
        for (const model::ShowerZone& z : room.showerZones)
            for (const Vec2& q : z.polygon)
                if (inSquare(q, by)) return false;
        for (const model::Solid& solid : room.solids)
            for (const Vec2& q : solid.footprint)
                if (inSquare(q, by)) return false;
        for (const model::Object& o : room.objects)
            if (inSquare({o.pos[0], o.pos[1]}, by + 500)) return false;
        for (const model::Light& l : room.lights)
            if (inSquare({l.x, l.y}, by)) return false;
        const auto onWall = [&](int wall, double x, double w) {
            if (wall < 0 || wall >= wallCount(room)) return false;
            const model::WallFrame f = frameOf(room, wall);
            return inSquare(f.at(x, 0), by) || inSquare(f.at(x + w, 0), by);
        };
        for (const model::Opening& o : room.openings)
            if (onWall(o.wall, o.x, o.w)) return false;
        for (const model::Niche& n : room.niches)
            if (onWall(n.wall, n.x, n.w)) return false;
    }
    for (const model::Annotation& a : project.annotations)
        for (const model::AnnotationPoint& q : a.points)
            if (inSquare(q.at, by)) return false;
    return true;
}

/// A square column set by column.add into a corner where two straight plan walls meet square, clear
/// of everything the rooms hold; none when the plan has no such corner.
std::vector<cmd::api::Call> columnInCorner(const EditRecipe& e, const model::Project& project)
{
    const std::vector<model::Wall>& walls = project.floorPlan.walls;
    std::vector<std::pair<Vec2, std::pair<Vec2, Vec2>>> corners;
    for (const model::Wall& w : walls)
        for (const Vec2& c : {w.points.front(), w.points.back()}) {
            std::vector<Vec2> ways;
            for (const model::Wall& v : walls) {
                if (v.points.size() != 2) continue;
                const bool straight = v.bulges.empty() || v.bulges.front() == 0.0;
                for (int end = 0; end < 2; ++end)
                    if (geom::distance(v.points[static_cast<std::size_t>(end)], c) < 1e-6) {
                        const Vec2 other = v.points[static_cast<std::size_t>(1 - end)];
                        ways.push_back(straight ? (other - c) * (1.0 / geom::distance(other, c)) : Vec2{});
                    }
            }
            if (ways.size() != 2 || geom::length(ways[0]) < 0.5 || geom::length(ways[1]) < 0.5 ||
                std::abs(geom::dot(ways[0], ways[1])) > 1e-9)
                continue;
            if (std::none_of(corners.begin(), corners.end(), [&c](const auto& k) { return geom::distance(k.first, c) < 1e-6; }))
                corners.push_back({c, {ways[0], ways[1]}});
        }
    if (corners.empty()) return {};
    const auto& [c, ways] = corners[static_cast<std::size_t>(e.pick) % corners.size()];
    const Vec2 d1 = ways.first, d2 = ways.second;
    const double side = 200 + 10 * (static_cast<int>(std::abs(e.amount) / 10) % 30);
    if (!clearOfTheSquare(project, c, d1, d2, side, 150)) return {};
    const Vec2 p1 = c + d1 * side, p2 = c + d1 * side + d2 * side, p3 = c + d2 * side;
    return {cmd::api::Call{"column.add", {{"polygon", {{c.x, c.y}, {p1.x, p1.y}, {p2.x, p2.y}, {p3.x, p3.y}}}}}};
}

/// The calls of one generated edit, one step each.
std::vector<cmd::api::Call> editCalls(const EditRecipe& e, const model::Project& project)
{
    if (e.kind == 8) return arcRoundTrip(e, project);
    if (e.kind == 9) return columnInCorner(e, project);
    if (e.kind == 15) {
        const std::vector<model::Column>& columns = project.floorPlan.columns;
        if (!columns.empty())
            return {cmd::api::Call{"column.remove", {{"column", columns[static_cast<std::size_t>(e.pick) % columns.size()].id}}}};
        std::vector<cmd::api::Call> calls = columnInCorner(e, project);
        // The column the first call sets is the one the second takes out: named so that it can be.
        if (calls.empty()) return {};
        calls.front().params["name"] = "колонна";
        calls.push_back(cmd::api::Call{"column.remove", {{"column", "колонна"}}});
        return calls;
    }
    const std::optional<cmd::api::Call> call = editCall(e, project);
    if (!call) return {};
    return {*call};
}

/// The project without the things the case placed, to tell a refusal for them from one for the
/// walls alone.
model::Project withoutThings(model::Project project, const std::vector<Placed>& placed)
{
    for (model::Room& room : project.rooms)
        for (const Placed& p : placed) {
            std::erase_if(room.showerZones, [&p](const model::ShowerZone& z) { return z.id == p.id; });
            std::erase_if(room.solids, [&p](const model::Solid& s) {
                return s.id == p.id || (p.kind == PlacedKind::WcOnInstallation && s.id == p.under);
            });
            std::erase_if(room.objects, [&p](const model::Object& o) { return o.id == p.id || (!p.partner.empty() && o.id == p.partner); });
            std::erase_if(room.openings, [&p](const model::Opening& o) { return o.id == p.id; });
            std::erase_if(room.niches, [&p](const model::Niche& n) { return n.id == p.id; });
            for (auto& [key, finish] : room.finishes)
                std::erase_if(finish.regions, [&p](const model::Region& r) { return r.id == p.id; });
            std::erase_if(room.lights, [&p](const model::Light& l) { return !p.light.empty() && l.id == p.light; });
            if (p.kind == PlacedKind::Skirting)
                std::erase_if(room.profiles, [](const model::EdgeProfile& e) { return e.edge.starts_with("skirting:"); });
        }
    for (const Placed& p : placed)
        std::erase_if(project.annotations, [&p](const model::Annotation& a) { return a.id == p.id; });
    return project;
}

std::string written(const model::Project& project) { return model::writeProjectJson(project).dump(); }

/// The things with their walls renumbered as the edit renumbered the walls; a thing whose walls
/// cannot be told any more is no longer checked against them.
std::vector<Placed> renumbered(std::vector<Placed> placed, const std::vector<int>& walls)
{
    const auto now = [&walls](int wall) {
        return wall >= 0 && static_cast<std::size_t>(wall) < walls.size() ? walls[static_cast<std::size_t>(wall)] : -1;
    };
    for (Placed& p : placed) {
        p.wall = now(p.wall);
        p.facing = now(p.facing);
        p.facing2 = now(p.facing2);
        p.corner = now(p.corner);
    }
    return placed;
}

/// Whether wall `wall` of the room is a column's face.
bool columnFace(const model::Room& room, int wall)
{
    return static_cast<std::size_t>(wall) < room.wallSources.size() &&
           !room.wallSources[static_cast<std::size_t>(wall)].column.empty();
}

/// Which wall of the room after an edit each wall before it is, by the walls' lines: the wall after
/// that lies along the same line, looks the same way and overlaps it most; -1 for a wall that has
/// none. For an edit that renumbers the walls (a column set into a corner).
std::vector<int> wallsOnTheSameLines(const model::Room& before, const model::Room& after)
{
    std::vector<int> map(static_cast<std::size_t>(wallCount(before)), -1);
    for (int i = 0; i < wallCount(before); ++i) {
        const model::WallFrame f = frameOf(before, i);
        double most = 1;
        for (int k = 0; k < wallCount(after); ++k) {
            const model::WallFrame g = frameOf(after, k);
            if (!g.valid || !sameDirection(f, g) || std::abs(f.depth(g.origin)) > 1e-6) continue;
            // A column's face left on the line of a plan wall's face (that wall moved or turned off it)
            // is not that wall, nor the other way round.
            if (columnFace(before, i) != columnFace(after, k)) continue;
            const double overlap = std::min(f.length, f.position(g.end())) - std::max(0.0, f.position(g.origin));
            if (overlap > most) {
                most = overlap;
                map[static_cast<std::size_t>(i)] = k;
            }
        }
    }
    return map;
}

/// The one wall of the room after the edit that runs along the most of the plan walls' faces wall
/// `wall` before it ran along, where it ran along several drawn in line (a wall split in two) and one
/// wall after still runs along at least two of them; -1 else. Such a wall names only one of those
/// plan walls, whichever runs along more of it, and an edit of one part can make it name the other.
int wallAlongTheSameParts(const model::Room& before, const model::Room& after, const model::FloorPlan& planBefore,
                          const model::FloorPlan& planAfter, int wall)
{
    const std::vector<FacePart> was = facePartsOf(planBefore, frameOf(before, wall));
    if (std::all_of(was.begin(), was.end(), [&was](const FacePart& q) { return q.wall == was.front().wall; })) return -1;
    int best = -1, most = 1;
    bool tie = false;
    for (int k = 0; k < wallCount(after); ++k) {
        const model::WallFrame f = frameOf(after, k);
        if (!f.valid) continue;
        int shared = 0;
        for (const FacePart& q : facePartsOf(planAfter, f))
            shared += static_cast<int>(std::any_of(was.begin(), was.end(), [&q](const FacePart& r) {
                return r.wall == q.wall && r.side == q.side;
            }));
        if (shared > most) {
            best = k;
            most = shared;
            tie = false;
        } else if (shared == most && best >= 0) {
            tie = true;
        }
    }
    return tie ? -1 : best;
}

/// Which wall of the room after an edit each wall before it is, for an edit that changes how many
/// walls there are: the one wall along the same faces of plan walls drawn in line; else the one wall
/// along the same face of the same plan wall, when there is one on either side, or the one at the
/// same place along that face when columns part it into as many walls on either side; else the wall on the
/// same line (so a wall moved off a column's face is still itself, not the column's face left on its
/// old line).
std::vector<int> wallsOfTheSameFaces(const model::Room& before, const model::Room& after,
                                     const model::FloorPlan* planBefore, const model::FloorPlan* planAfter)
{
    std::vector<int> map = wallsOnTheSameLines(before, after);
    const auto face = [](const model::Room& r, int i) {
        if (static_cast<std::size_t>(i) >= r.wallSources.size()) return std::string();
        const model::WallSource& s = r.wallSources[static_cast<std::size_t>(i)];
        return s.wall.empty() ? std::string() : s.wall + "/" + std::to_string(s.side) + "/" + s.arc;
    };
    // How many walls of the same face come before the wall along it, and how many the face has.
    const auto rankAlong = [&face](const model::Room& r, int i) {
        const model::WallFrame f = frameOf(r, i);
        int before = 0, count = 0;
        for (int k = 0; k < wallCount(r); ++k) {
            if (face(r, k) != face(r, i)) continue;
            ++count;
            if (k != i && f.position(frameOf(r, k).origin) < 0) ++before;
        }
        return std::pair<int, int>(before, count);
    };
    const auto only = [&face](const model::Room& r, const std::string& key) {
        int found = -1;
        for (int k = 0; k < wallCount(r); ++k) {
            if (face(r, k) != key) continue;
            if (found >= 0) return -1;
            found = k;
        }
        return found;
    };
    for (int i = 0; i < wallCount(before); ++i) {
        if (planBefore && planAfter) {
            if (const int k = wallAlongTheSameParts(before, after, *planBefore, *planAfter, i); k >= 0) {
                map[static_cast<std::size_t>(i)] = k;
                continue;
            }
        }
        const std::string key = face(before, i);
        if (key.empty()) continue;
        if (only(before, key) == i) {
            if (const int k = only(after, key); k >= 0) map[static_cast<std::size_t>(i)] = k;
            continue;
        }
        // A face parted into several walls (a column stands against it) keeps their order along it.
        const std::pair<int, int> place = rankAlong(before, i);
        for (int k = 0; k < wallCount(after); ++k)
            if (face(after, k) == key && rankAlong(after, k) == place) map[static_cast<std::size_t>(i)] = k;
    }
    return map;
}

/// How many cases reached each kind, each tool and each way of leaving a thing unchecked, over a run.
std::map<std::string, int>& reached()
{
    static std::map<std::string, int> counts;
    return counts;
}

/// Where the point lies along segment k of the plan wall's axis, straight or an arc, from 0 at its
/// start to 1 at its end; none where it lies off that segment by more than a user could see.
std::optional<double> alongAxis(const model::Wall& w, std::size_t k, Vec2 p)
{
    if (k + 1 >= w.points.size()) return std::nullopt;
    const Vec2 a = w.points[k], b = w.points[k + 1];
    const double chord = geom::distance(a, b);
    if (!(chord > 0)) return std::nullopt;
    const Vec2 d = (b - a) * (1.0 / chord);
    const double bulge = k < w.bulges.size() ? w.bulges[k] : 0.0;
    double t = geom::dot(p - a, d) / chord, off = std::abs(geom::cross(d, p - a)), slack = kSeen / chord;
    if (bulge != 0.0) {
        // The arc turns by four times atan(bulge) about its centre, counter-clockwise for a positive
        // bulge; the centre lies on the chord's perpendicular through its middle.
        const double sweep = 4 * std::atan(bulge);
        const double radius = chord / (2 * std::sin(std::abs(sweep) / 2));
        const Vec2 centre = (a + b) * 0.5 + Vec2{-d.y, d.x} * (chord / 2 / std::tan(sweep / 2));
        const Vec2 from = a - centre, to = p - centre;
        double turn = std::atan2(geom::cross(from, to), geom::dot(from, to)) * (sweep > 0 ? 1 : -1);
        if (turn * radius < -kSeen) turn += 2 * std::numbers::pi;
        t = turn / std::abs(sweep);
        off = std::abs(geom::length(to) - radius);
        slack = kSeen / (radius * std::abs(sweep));
    }
    if (off > kSeen || t < -slack || t > 1 + slack) return std::nullopt;
    return t;
}

/// The faces of plan walls a thing reached (`faces`, each its wall, segment and side), with those of
/// every plan wall the edit drew along one of them: a wall split in two is still the wall the thing
/// reached, the part the split drew as much as the part that keeps the wall's name. A segment of the
/// new wall is along one reached when its ends and its middle lie on that segment's axis.
std::vector<std::string> facesCarriedOn(const model::FloorPlan& before, const model::FloorPlan& after,
                                        std::vector<std::string> faces)
{
    const std::size_t reached = faces.size();
    for (std::size_t f = 0; f < reached; ++f) {
        const std::string face = faces[f];
        const std::size_t side = face.rfind('/'), segment = face.rfind('/', side - 1);
        if (side == std::string::npos || segment == std::string::npos || segment == 0) continue;
        const model::Wall* wall = before.findWall(face.substr(0, segment));
        if (!wall) continue;
        const model::Wall& was = *wall;
        const std::size_t k = static_cast<std::size_t>(std::stoi(face.substr(segment + 1, side - segment - 1)));
        const int sideWas = std::stoi(face.substr(side + 1));
        for (const model::Wall& w : after.walls) {
            if (before.hasWall(w.id)) continue;
            for (std::size_t j = 0; j + 1 < w.points.size(); ++j) {
                const Vec2 a = w.points[j], b = w.points[j + 1];
                const double chord = geom::distance(a, b), bulge = j < w.bulges.size() ? w.bulges[j] : 0.0;
                if (!(chord > 0)) continue;
                // The middle of the segment's axis: its sagitta off the chord's middle, to the right
                // of the chord for a positive bulge.
                const Vec2 d = (b - a) * (1.0 / chord), middle = (a + b) * 0.5 + Vec2{d.y, -d.x} * (bulge * chord / 2);
                const std::optional<double> ta = alongAxis(was, k, a), tb = alongAxis(was, k, b);
                if (!ta || !tb || !alongAxis(was, k, middle)) continue;
                faces.push_back(w.id + "/" + std::to_string(j) + "/" + std::to_string(*tb > *ta ? sideWas : -sideWas));
            }
        }
    }
    return faces;
}

/// The things checked on the rooms before and after an edit; those still to be checked after it are
/// given back, their walls renumbered.
std::vector<Placed> checkedThings(const model::Project& before, const model::Project& after,
                                  const std::vector<Placed>& placed, const std::vector<std::string>& told,
                                  std::vector<std::string>& problems)
{
    std::vector<Placed> kept;
    for (const model::Room& roomBefore : before.rooms) {
        std::vector<Placed> here;
        for (const Placed& p : placed)
            if (p.room == roomBefore.id) {
                here.push_back(p);
                here.back().reachedFaces = facesCarriedOn(before.floorPlan, after.floorPlan, p.reachedFaces);
            }
        const model::Room* roomAfter = after.findRoom(roomBefore.id);
        // A room the edit removed or split leaves its things without walls to keep to.
        if (!roomAfter || after.rooms.size() != before.rooms.size()) {
            reached()["things dropped with their room"] += static_cast<int>(here.size());
            continue;
        }
        std::vector<int> walls = sameWalls(roomBefore, *roomAfter);
        if (walls.empty()) walls = wallsOfTheSameFaces(roomBefore, *roomAfter, &before.floorPlan, &after.floorPlan);
        const Step step{roomBefore, *roomAfter, walls, problems, &before, &after, &told};
        // Each thing sees the walls it keeps to as wallsFor tells.
        std::vector<std::vector<int>> wallsOf;
        for (const Placed& p : here) {
            wallsOf.push_back(wallsFor(step, p));
            checkThing(Step{roomBefore, *roomAfter, wallsOf.back(), problems, &before, &after, &told}, p);
        }
        checkSkirtedFaces(step);
        // A thing whose wall the edit removed stands against none; one whose corner it removed stands
        // along its wall, in no corner.
        for (std::size_t k = 0; k < here.size(); ++k) {
            Placed& p = here[k];
            const model::ShowerZone* zone = p.kind == PlacedKind::Zone ? findById(roomAfter->showerZones, p.id) : nullptr;
            if (zone && wall_carry_runs::toldZoneOut(told, zone->name)) {
                p.toldOut = true;
            } else if (zone && !outOfRoomBy(*roomAfter, zone->polygon, kSeen)) {
                p.toldOut = false;
            }
            if (faceRemoved(step, p.wall) || faceTurnedOver(step, p)) p.wall = -1;
            else if (cornerRemoved(step, p)) p.at = PlacedAt::Middle;
            p = renumbered({p}, wallsOf[k]).front();
        }
        const std::size_t checked = here.size();
        std::erase_if(here, [&step](const Placed& p) {
            return !standsInRoom(step.after, p) || touchesAnotherWall(step.after, p) ||
                   offItsWall(step.after, p) || outOfItsCorner(step.after, p);
        });
        reached()["things no longer told"] += static_cast<int>(checked - here.size());
        kept.insert(kept.end(), here.begin(), here.end());
    }
    return kept;
}

/// Whether wall `wall` of the room is a face of the plan wall `planWall`.
bool faceOf(const model::Room& room, int wall, const std::string& planWall)
{
    return !planWall.empty() && wall >= 0 && static_cast<std::size_t>(wall) < room.wallSources.size() &&
           room.wallSources[static_cast<std::size_t>(wall)].wall == planWall;
}

/// Midway through an edit of two calls (a wall bowed, to be straightened again): every thing is
/// still there, and what hangs on a wall still hangs on one, unless an earlier edit took that wall
/// out of the plan (its room, no longer closed, kept it until then); a zone's drain is in the zone, or
/// out of it and the user told (`told`, the call's warnings), and a zone from wall to wall against the
/// plan wall `bowed`, or across to it, or in a corner of it, is in its room.
void checkMidway(const model::Project& before, const model::Project& midway, const std::vector<Placed>& placed,
                 const std::string& bowed, const std::vector<std::string>& told, std::vector<std::string>& problems)
{
    for (const Placed& p : placed) {
        const model::Room* room = midway.findRoom(p.room);
        if (!room || midway.rooms.size() != before.rooms.size()) return;
        const model::Room* was = before.findRoom(p.room);
        if (p.kind == PlacedKind::Zone)
            if (const model::ShowerZone* z = findById(room->showerZones, p.id)) {
                if (drainOutOfZone(*z) && !drainOutTold(*room, was ? findById(was->showerZones, p.id) : nullptr, *z, &told))
                    problems.push_back(p.name + " (" + p.what + "): the drain is outside its zone midway, untold");
                const int next = was ? cornerWall(p, wallCount(*was)) : -1;
                const bool against =
                    was && !p.free &&
                    ((p.at == PlacedAt::Span && (faceOf(*was, p.wall, bowed) || faceOf(*was, p.facing, bowed) ||
                                                 faceOf(*was, p.facing2, bowed))) ||
                     (p.at == PlacedAt::Corner && (faceOf(*was, p.wall, bowed) || faceOf(*was, next, bowed))));
                if (against && !zoneInRoom(*room, z->polygon))
                    problems.push_back(p.name + " (" + p.what + "): leaves its room midway");
            }
        int wall = 0;
        bool found = true;
        switch (p.kind) {
        case PlacedKind::WcOnInstallation: found = findById(room->objects, p.id) != nullptr; break;
        case PlacedKind::Object:
        case PlacedKind::MirrorLight: {
            const model::Object* o = findById(room->objects, p.id);
            found = o != nullptr;
            wall = o ? o->wall : -1;
            break;
        }
        case PlacedKind::Opening: {
            const model::Opening* o = findById(room->openings, p.id);
            found = o != nullptr;
            wall = o ? o->wall : -1;
            break;
        }
        case PlacedKind::Niche: {
            const model::Niche* n = findById(room->niches, p.id);
            found = n != nullptr;
            wall = n ? n->wall : -1;
            break;
        }
        case PlacedKind::Zone: found = findById(room->showerZones, p.id) != nullptr; break;
        case PlacedKind::Box:
        case PlacedKind::StackedBox: found = findById(room->solids, p.id) != nullptr; break;
        default: break;
        }
        if (!found) problems.push_back(p.name + " (" + p.what + "): is gone midway");
        else if (p.wall >= 0 && wall < 0 && !(was && sourceGone(midway.floorPlan, *was, p.wall)))
            problems.push_back(p.name + " (" + p.what + "): is unhooked from its wall midway");
    }
}

// ---- the property ----------------------------------------------------------------------------

/// A length typed on a room wall reads back from the room's contour as typed, unless the edit told
/// something: the chord between the wall's points, the wall found after the edit as the things find it.
void checkTypedLength(const cmd::api::Call& call, const std::vector<std::string>& told, const model::Project& before,
                      const model::Project& after, std::vector<std::string>& problems)
{
    if (call.tool != "room.setWallLength" || !told.empty()) return;
    const model::Room* roomBefore = before.findRoom(call.params.value("room", ""));
    const model::Room* roomAfter = after.findRoom(call.params.value("room", ""));
    if (!roomBefore || !roomAfter) return;
    std::vector<int> walls = sameWalls(*roomBefore, *roomAfter);
    if (walls.empty()) walls = wallsOfTheSameFaces(*roomBefore, *roomAfter, &before.floorPlan, &after.floorPlan);
    const int typed = call.params.value("wall", -1);
    const double length = call.params.value("length", 0.0);
    const int k = typed >= 0 && static_cast<std::size_t>(typed) < walls.size() ? walls[static_cast<std::size_t>(typed)] : -1;
    if (k < 0) {
        problems.push_back("the wall typed is not found in the room after the edit, and nothing was told");
        return;
    }
    ++reached()["a typed length read back"];
    const double read = geom::distance(roomAfter->contour[static_cast<std::size_t>(k)],
                                       roomAfter->contour[static_cast<std::size_t>((k + 1) % wallCount(*roomAfter))]);
    if (std::abs(read - length) > 0.1)
        problems.push_back("the wall typed " + std::to_string(length) + " long reads " + std::to_string(read) +
                           ", and nothing was told");
}

void oneCase()
{
    const RoomRecipe roomRecipe = drawRoomRecipe();
    RC_LOG() << describe(roomRecipe) << "\n";
    Editing editing;
    std::string why;
    RC_PRE(buildRoom(roomRecipe, editing, why));
    const std::vector<ThingRecipe> things = *rc::gen::container<std::vector<ThingRecipe>>(
        drawIn(1, 5), rc::gen::exec(drawThingRecipe));
    std::vector<Placed> placed;
    for (std::size_t k = 0; k < things.size(); ++k) {
        RC_LOG() << "thing: " << describe(things[k]) << "\n";
        placeThing(editing, things[k], static_cast<int>(k + 1), placed);
    }
    RC_PRE(!placed.empty());
    // Every thing the case placed: one an edit left unchecked still stands in the room, and a
    // refusal may name it.
    const std::vector<Placed> everyThing = placed;
    // The case is tagged by its room; what it reached, kind by kind and tool by tool, is counted
    // over the run (a tag a kind or tool would make nearly every case a combination of its own).
    RC_TAG(std::string(roomRecipe.templateIndex >= 0 ? "template room" : roomRecipe.shared ? "two plan rooms" : "plan room"));
    for (const Placed& p : placed) ++reached()[kKindNames[static_cast<int>(p.kind)]];
    const int droppedBefore = reached()["things dropped with their room"] + reached()["things no longer told"];
    bool refused = false;
    const std::vector<EditRecipe> edits =
        *rc::gen::container<std::vector<EditRecipe>>(drawIn(1, 7), rc::gen::exec(drawEditRecipe));

    // The projects undo walks back through, and those redo walks forward through again, each with
    // the things' walls as they were numbered then.
    std::vector<std::pair<std::string, std::vector<Placed>>> done{{written(editing.project), placed}};
    std::vector<std::pair<std::string, std::vector<Placed>>> undone;
    for (const EditRecipe& e : edits) {
        if (e.kind == 6 || e.kind == 7) {
            const bool undo = e.kind == 6;
            if (undo ? done.size() < 2 : undone.empty()) continue;
            RC_LOG() << (undo ? "undo" : "redo") << "\n";
            const bool ran = undo ? editing.history.undo(editing.project) : editing.history.redo(editing.project);
            RC_ASSERT(ran);
            ++reached()[undo ? "undo" : "redo"];
            if (undo) {
                undone.push_back(done.back());
                done.pop_back();
            } else {
                done.push_back(undone.back());
                undone.pop_back();
            }
            if (written(editing.project) != done.back().first)
                RC_FAIL(std::string(undo ? "undo" : "redo") + " is not exact");
            placed = done.back().second;
            continue;
        }
        const std::vector<cmd::api::Call> calls = editCalls(e, editing.project);
        // The project before the edit's first call: its last call is checked against it.
        const model::Project start = editing.project;
        // What the edit's calls told the user, all of them by its last.
        std::vector<std::string> told;
        for (std::size_t k = 0; k < calls.size(); ++k) {
            const cmd::api::Call& call = calls[k];
            RC_LOG() << "edit: " << call.tool << " " << call.params.dump() << "\n";
            const model::Project before = editing.project;
            const cmd::api::ScriptResult run = editing.run(call.tool, call.params);
            ++reached()[run.ok ? call.tool : call.tool + " refused"];
            refused = refused || !run.ok;
            if (!run.ok) {
                RC_LOG() << "refused: " << run.error.message << "\n";
                // What a call made, the next call takes back: the room had it before.
                if (k > 0) RC_FAIL(call.tool + " " + call.params.dump() + ": refused taking back the call before it: " +
                                   run.error.message);
                // A refusal names a thing the edit made impossible, or the walls alone refuse it.
                bool named = false;
                for (const Placed& p : everyThing) named = named || run.error.message.find(p.name) != std::string::npos;
                Editing bare;
                bare.project = withoutThings(before, everyThing);
                if (!named && bare.run(call.tool, call.params).ok)
                    RC_FAIL("refused for what the room holds, naming none of it: " + run.error.message);
                break;
            }
            undone.clear();
            const std::vector<std::string> toldNow = wall_carry_runs::toldBy(run);
            told.insert(told.end(), toldNow.begin(), toldNow.end());
            if (written(model::readProjectJson(model::writeProjectJson(editing.project))) != written(editing.project))
                RC_FAIL(call.tool + " " + call.params.dump() + ": the project written and read back is another");
            std::vector<std::string> problems;
            checkTypedLength(call, toldNow, before, editing.project, problems);
            if (k + 1 < calls.size()) {
                // Midway, the walls are renumbered as the next call will number them no more.
                checkMidway(start, editing.project, placed, call.tool == "wall.setArc" ? call.params.value("wall", "") : "",
                            toldNow, problems);
                std::vector<Placed> midway = placed;
                for (Placed& p : midway) p.wall = p.facing = p.facing2 = -1;
                done.push_back({written(editing.project), midway});
            } else {
                placed = checkedThings(start, editing.project, placed, told, problems);
                done.push_back({written(editing.project), placed});
            }
            if (!problems.empty()) {
                std::string all;
                for (const std::string& text : problems) all += text + "\n";
                RC_FAIL(call.tool + " " + call.params.dump() + ":\n" + all);
            }
        }
    }
    RC_CLASSIFY(refused, "an edit refused");
    RC_CLASSIFY(reached()["things dropped with their room"] + reached()["things no longer told"] > droppedBefore,
                "things left unchecked");
}

TEST(WallCarryProperties, EveryToolThatMovesAWallIsDrawnOrSaysWhyNot)
{
    const auto listed = [](const std::string& name) {
        return std::any_of(std::begin(kWallTools), std::end(kWallTools), [&name](const WallTool& t) { return name == t.name; });
    };
    for (const cmd::api::Tool& tool : wall_carry_runs::registry().tools)
        if (tool.name.starts_with("wall.") || tool.name.starts_with("column.") || tool.name.starts_with("room.set")) {
            EXPECT_TRUE(listed(tool.name)) << tool.name << " moves walls or may: draw it, or say why it is not drawn";
        }
    for (const WallTool& t : kWallTools)
        EXPECT_NE(wall_carry_runs::registry().find(t.name), nullptr) << t.name << " is not a tool of the registry";
}

TEST(WallCarryProperties, WhatStandsOnTheWallsGoesWhereAUserExpects)
{
    reached().clear();
    EXPECT_TRUE(rc::check("what stands on the walls goes where a user expects", oneCase));
    // Every kind is placed and every drawn tool runs in some case, so that none is left out unseen.
    for (const char* kind : kKindNames) EXPECT_GT(reached()[kind], 0) << "no case placed: " << kind;
    EXPECT_GT(reached()["a wall two rooms share bowed"], 0) << "no case bowed a wall two rooms share";
    EXPECT_GT(reached()["a typed length read back"], 0) << "no case read back a typed length";
    EXPECT_GT(reached()["a zone in its room before the edit"], 0) << "no case kept a zone in its room";
    for (const WallTool& t : kWallTools)
        if (std::string(t.notDrawn).empty()) {
            EXPECT_GT(reached()[t.name], 0) << "no case ran " << t.name;
        }
    std::string counts;
    for (const auto& [what, count] : reached()) counts += (counts.empty() ? "" : ", ") + what + " " + std::to_string(count);
    std::cout << "reached: " << counts << "\n";
}

}  // namespace
}  // namespace qor::desktop::wall_carry_properties
