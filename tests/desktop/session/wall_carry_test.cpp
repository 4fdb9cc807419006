// Every edit that moves a wall, found by running every registered tool on sample rooms, carries
// every kind of thing a room holds: each thing keeps its distances to the end of its wall that stayed
// and to the wall, what is bound to another thing goes with it, no edit is refused for things it did
// not make impossible, and undo brings back the whole project. The kinds come from the carry's own
// lists of what a room and the plan hold, and the room's and the plan's fields are counted, so a
// kind added later fails here until it is carried.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/ids.h"
#include "cmd/api/registry.h"
#include "cmd/api/runner.h"
#include "cmd/history.h"
#include "cmd/tools/plan_opening_kept.h"
#include "cmd/tools/builtin_tools.h"
#include "geom/polygon.h"
#include "hostile_values.h"
#include "model/anchor_ref.h"
#include "model/catalog.h"
#include "model/project.h"
#include "room/contour_walls.h"
#include "room/plan_sync.h"
#include "room/plan_walls.h"
#include "room/room_templates.h"
#include "room/wall_carry.h"
#include "room/wall_fit.h"
#include "room/wall_map.h"

namespace qor::desktop {
namespace {

using geom::Vec2;
using model::HeldKind;
using nlohmann::json;

constexpr double kNear = 0.05;  // mm: what the carry may round off

// ---- counting the room's fields ---------------------------------------------------------------

/// Converts to any field type, so that brace initialisation counts an aggregate's fields.
struct AnyField {
    template <typename T>
    operator T() const;  // NOLINT: only named in unevaluated contexts
};

template <typename T, typename... Fields>
constexpr std::size_t fieldCount()
{
    if constexpr (requires { T{Fields{}..., AnyField{}}; })
        return fieldCount<T, Fields..., AnyField>();
    else
        return sizeof...(Fields);
}

/// The room's fields that hold no thing on a wall: its name, kind, heights and materials.
const std::set<std::string> kRoomScalars{"id", "name", "type", "height", "floorMaterial", "wallCorners"};

TEST(WallCarry, EveryListOfTheRoomIsCarriedOrDescribesTheWalls)
{
    std::size_t roomLists = kRoomScalars.size() + model::kWallLists.size();
    for (const model::HeldList& list : model::kHeldLists)
        if (list.key != "annotations") ++roomLists;
    EXPECT_EQ(fieldCount<model::Room>(), roomLists)
        << "the room holds a field the carry does not know: add it to kHeldLists (and carry it) or to kWallLists";

    // Every key names a list the room (or, for annotations, the project) really writes.
    model::Project project;
    model::Room room;
    room.id = "r";
    room.contour = {{0, 0}, {1000, 0}, {1000, 1000}};
    room.finishes["floor"] = {};
    room.solids.emplace_back();
    room.niches.emplace_back();
    room.objects.emplace_back();
    room.objects.back().asset = "a";
    room.showerZones.emplace_back();
    room.lights.emplace_back();
    room.wallItems.emplace_back();
    room.slopes.emplace_back();
    room.wallThickness = {100, 100, 100};
    room.wallMaterial = {model::BaseMaterial::Brick};
    room.cornerHeights = {2700, 2700, 2700};
    room.wallSources.emplace_back();
    room.profiles.push_back({"e", "p"});
    json written = room;
    project.annotations.emplace_back();
    const json whole = model::writeProjectJson(project);
    for (const model::HeldList& list : model::kHeldLists)
        EXPECT_TRUE(list.key == "annotations" ? whole.contains(list.key) : written.contains(list.key)) << list.key;
    for (const std::string_view key : model::kWallLists) EXPECT_TRUE(written.contains(key)) << key;
    for (const auto& [key, value] : written.items()) {
        if (!value.is_array() && !value.is_object()) continue;
        EXPECT_TRUE(kRoomScalars.count(key) || std::count(model::kWallLists.begin(), model::kWallLists.end(), key) ||
                        std::any_of(model::kHeldLists.begin(), model::kHeldLists.end(),
                                    [&key](const model::HeldList& l) { return l.key == key; }))
            << key;
    }
}

model::Wall planWall(const char* id, std::vector<Vec2> points, std::vector<double> bulges = {})
{
    model::Wall w;
    w.id = id;
    w.points = std::move(points);
    w.bulges = std::move(bulges);
    w.thickness = 100;
    return w;
}

/// The plan's fields that hold no thing in a wall: the storey's settings and the outlines of removed
/// rooms.
const std::set<std::string> kPlanScalars{"height", "joinTolerance", "voids"};

TEST(WallCarry, EveryListOfThePlanIsCarriedOrMakesTheWalls)
{
    EXPECT_EQ(fieldCount<model::FloorPlan>(),
              kPlanScalars.size() + model::kPlanWallLists.size() + model::kPlanHeldLists.size())
        << "the plan holds a field the carry does not know: add it to kPlanHeldLists (and carry it) or to "
           "kPlanWallLists";

    // Every key names a list the plan really writes, and the plan writes no other list.
    model::FloorPlan plan;
    plan.walls.push_back(planWall("w", {{0, 0}, {1000, 0}}));
    plan.columns.emplace_back();
    plan.openings.emplace_back();
    plan.voids.push_back({{0, 0}, {100, 0}, {0, 100}});
    plan.joinTolerance = 2;
    const json written = plan;
    for (const model::HeldList& list : model::kPlanHeldLists) EXPECT_TRUE(written.contains(list.key)) << list.key;
    for (const std::string_view key : model::kPlanWallLists) EXPECT_TRUE(written.contains(key)) << key;
    for (const auto& [key, value] : written.items())
        EXPECT_TRUE(kPlanScalars.count(key) ||
                    std::count(model::kPlanWallLists.begin(), model::kPlanWallLists.end(), key) ||
                    std::any_of(model::kPlanHeldLists.begin(), model::kPlanHeldLists.end(),
                                [&key](const model::HeldList& l) { return l.key == key; }))
            << key;
}

// ---- sample rooms ------------------------------------------------------------------------------

model::Catalog sampleCatalog()
{
    model::Catalog catalog;
    const auto asset = [&catalog](const char* id, const char* kind, std::array<double, 3> size) {
        model::Asset a;
        a.id = id;
        a.name = id;
        a.kind = kind;
        a.size = size;
        catalog.assets[a.id] = a;
    };
    asset("mirror", "mirror", {500, 30, 700});
    asset("vanity", "vanity", {500, 450, 850});
    asset("cabinet", "furniture.cabinet", {300, 300, 600});
    model::Sku tile;
    tile.id = "T";
    tile.size = {300, 300};
    catalog.skus[tile.id] = tile;
    return catalog;
}

struct SampleRoom {
    std::string what;
    model::Project project;
};

SampleRoom templateRoom(const char* id)
{
    SampleRoom s;
    std::string error;
    model::Room room = model::applyTemplate(id, {}, error);
    EXPECT_TRUE(error.empty()) << id << ": " << error;
    room.id = std::string("room-") + id;
    s.what = room.name;
    s.project.rooms.push_back(room);
    return s;
}

SampleRoom planRoom(std::string what, std::vector<model::Wall> walls)
{
    SampleRoom s;
    s.what = std::move(what);
    s.project.floorPlan.walls = std::move(walls);
    model::syncRoomsWithPlan(s.project, model::SyncOptions{});
    EXPECT_EQ(s.project.rooms.size(), 1u) << s.what;
    return s;
}

/// The rooms every edit is tried on: five templates, a plan drawn with walls both ways and one
/// slanted, and a plan with an arc wall.
const std::vector<SampleRoom>& sampleRooms()
{
    static const std::vector<SampleRoom> rooms = [] {
        std::vector<SampleRoom> out;
        for (const char* id : {"rect", "bevel_corner", "trapezoid", "l_shape", "bay"}) out.push_back(templateRoom(id));
        out.push_back(planRoom("план: стены в обе стороны, одна наклонная",
                               {planWall("bottom", {{0, 0}, {3000, 0}}), planWall("right", {{3000, 0}, {3400, 2500}}),
                                planWall("top", {{0, 2500}, {3400, 2500}}), planWall("left", {{0, 0}, {0, 2500}})}));
        out.push_back(planRoom("план с дуговой стеной",
                               {planWall("bottom", {{0, 0}, {3000, 0}}), planWall("right", {{3000, 0}, {3000, 2500}}),
                                planWall("top", {{3000, 2500}, {0, 2500}}, {0.2}), planWall("left", {{0, 2500}, {0, 0}})}));
        return out;
    }();
    return rooms;
}

// ---- what the room holds -----------------------------------------------------------------------

/// The walls the things are put on: long enough to hold them away from the corners.
std::vector<int> holdingWalls(const model::Room& room)
{
    std::vector<int> walls;
    const geom::Polygon contour = geom::ccw(room.contour);
    for (int i = 0; i < static_cast<int>(contour.size()); ++i)
        if (model::contourWallFrame(contour, i).length >= 1500) walls.push_back(i);
    return walls;
}

geom::Polygon boxAt(const model::WallFrame& f, double s, double half, double depth, double inset = 0)
{
    return geom::ccw({f.at(s - half + inset, inset), f.at(s + half - inset, inset), f.at(s + half - inset, depth - inset),
                      f.at(s - half + inset, depth - inset)});
}

/// Puts a door in every straight plan wall, near the end of its first segment, and builds the room
/// again with them. An arc takes no opening, nor does a segment holding one become an arc.
void fillPlan(model::Project& project)
{
    if (project.floorPlan.walls.empty()) return;
    for (const model::Wall& wall : std::as_const(project.floorPlan.walls)) {
        if (model::segmentBulge(wall, 0) != 0.0) continue;
        model::PlanOpening door;
        door.id = "planDoor-" + wall.id;
        door.name = door.id;
        door.wall = wall.id;
        door.along = model::wallSegment(wall, 0).length() * 0.72;
        door.w = 260;
        door.hingeAtEnd = true;
        project.floorPlan.openings.push_back(door);
    }
    model::syncRoomsWithPlan(project, model::SyncOptions{});
}

/// Puts one thing of each kind on every holding wall, at fractions of its length: a window, a niche,
/// a socket, the wall's tiles with their layout start, its skirting, a box with a box on it, a vanity and a mirror
/// grouped, a mirror light on the mirror, a sconce, a shower zone with its drain, a pinned dimension
/// on the wall's elevation, a cabinet in the square corner at the wall's origin where the wall has
/// room for it beside the vanity; a door in every plan wall; and a ceiling slope at the first
/// holding wall, and a height for every corner of the ceiling.
void fill(model::Project& project)
{
    fillPlan(project);
    model::Room& room = project.rooms.front();
    const geom::Polygon contour = geom::ccw(room.contour);
    for (const int i : holdingWalls(room)) {
        const model::WallFrame f = model::contourWallFrame(contour, i);
        const std::string n = std::to_string(i);
        const auto s = [&f](double k) { return f.length * k; };

        model::Opening window;
        window.id = "window" + n;
        window.kind = model::OpeningKind::Window;
        window.wall = i;
        window.x = s(0.25) - 100;
        window.y = 1500;
        window.w = 200;
        window.h = 400;
        room.openings.push_back(window);

        model::Niche niche;
        niche.id = "niche" + n;
        niche.wall = i;
        niche.x = s(0.5) - 75;
        niche.y = 1200;
        niche.w = 150;
        niche.h = 300;
        room.niches.push_back(niche);

        model::WallItem socket;
        socket.id = "socket" + n;
        socket.wall = i;
        socket.rect = {s(0.4) - 40, 300, 80, 80};
        room.wallItems.push_back(socket);

        model::SurfaceFinish& tiles = room.finishes[model::wallKey(i)];
        tiles.skuSlots = {"T"};
        tiles.autoStart = false;
        tiles.params.origin = {s(0.35), 0};
        tiles.start = model::StartPoint{{s(0.35), 100}};

        model::Solid box;
        box.id = "box" + n;
        box.footprint = boxAt(f, s(0.8), 80, 160);
        box.height = 400;
        box.walls = {i};
        room.solids.push_back(box);
        model::Solid onBox = box;
        onBox.id = "onbox" + n;
        onBox.footprint = boxAt(f, s(0.8), 80, 160, 20);
        onBox.elevation = 400;
        onBox.height = 200;
        onBox.hostSolid = box.id;
        onBox.walls.clear();
        room.solids.push_back(onBox);

        model::Object vanity;
        vanity.id = "vanity" + n;
        vanity.asset = "vanity";
        vanity.group = "group" + n;
        model::placeAlongWall(vanity, f, i, s(0.25), 12);
        model::Object mirror = vanity;
        mirror.id = "mirror" + n;
        mirror.asset = "mirror";
        mirror.pos[2] = 1100;
        room.objects.push_back(vanity);
        room.objects.push_back(mirror);

        const model::WallFrame next = model::contourWallFrame(contour, (i + 1) % static_cast<int>(contour.size()));
        if (f.length >= 2500 && std::abs(geom::dot(f.along, next.along)) < 1e-9 && f.depth(next.origin) > 0) {
            model::Object cabinet;
            cabinet.id = "corner" + n;
            cabinet.asset = "cabinet";
            model::placeAlongWall(cabinet, f, i, 12 + 150, 12);
            room.objects.push_back(cabinet);
        }

        model::Light mirrorLight;
        mirrorLight.id = "mirrorLight" + n;
        mirrorLight.kind = model::LightKind::Mirror;
        mirrorLight.x = mirror.pos[0];
        mirrorLight.y = mirror.pos[1];
        mirrorLight.fromCeiling = false;
        mirrorLight.z = 1850;
        mirrorLight.hostObject = mirror.id;
        room.lights.push_back(mirrorLight);
        model::Light sconce = mirrorLight;
        sconce.id = "sconce" + n;
        sconce.kind = model::LightKind::Sconce;
        sconce.hostObject.clear();
        const Vec2 onWall = f.at(s(0.6), 0);
        sconce.x = onWall.x;
        sconce.y = onWall.y;
        sconce.wall = i;
        room.lights.push_back(sconce);

        model::ShowerZone zone;
        zone.id = "zone" + n;
        zone.polygon = boxAt(f, s(0.6), 150, 400);
        zone.drain.at = f.at(s(0.6), 200);
        zone.walls = {i};
        room.showerZones.push_back(zone);

        model::Annotation dimension;
        dimension.id = "dimension" + n;
        dimension.view = model::wallAnchorRef(room.id, i);
        dimension.points = {{{s(0.3), 1000}, {}}, {{s(0.45), 1000}, {}}};
        dimension.pinned = true;
        project.annotations.push_back(dimension);
    }
    if (!holdingWalls(room).empty()) room.slopes.push_back({holdingWalls(room).front(), 1500, 800});
    // Skirting along every holding wall, and a ceiling lower at the first corner.
    for (const int i : holdingWalls(room)) room.profiles.push_back({"skirting:" + std::to_string(i), "P"});
    room.cornerHeights.assign(room.contour.size(), room.height);
    room.cornerHeights.front() = room.height - 150;
}

// ---- where a thing should go -------------------------------------------------------------------

/// Where a point of a wall should be after the edit: on the wall that carries its wall on, as far
/// from the wall and from the end of the wall that stayed (from its origin when both ends moved
/// alike or the origin stayed); on a wall split in two, on the part that holds it, measured from the
/// old wall's end the part keeps. `known` false when the wall is gone or its part moved at both ends.
struct Expected {
    bool known = false;
    int wall = -1;
    double along = 0.0;  ///< from the new wall's origin
    Vec2 at;
    double turn = 0.0;  ///< degrees
};

Expected expectedAt(const model::WallMap& map, int wall, Vec2 p)
{
    const model::WallFrame before = model::contourWallFrame(map.oldContour, wall);
    const model::WallPiece* piece = map.pieceAt(wall, before.position(p));
    if (!piece) return {};
    const int next = piece->newWall;
    const model::WallFrame after = model::contourWallFrame(map.newContour, next);
    const double s = before.position(p);
    const bool originStayed = geom::distance(before.origin, after.origin) < 1e-6;
    const bool endStayed = geom::distance(before.end(), after.end()) < 1e-6;
    const bool whole = geom::distance(after.origin - before.origin, after.end() - before.end()) < 1e-6;
    Expected e;
    e.known = true;
    e.wall = next;
    if (whole || originStayed)
        e.along = s;
    else if (endStayed)
        e.along = after.length - (before.length - s);
    else
        return {};
    e.at = after.at(e.along, before.depth(p));
    e.turn = (std::atan2(after.along.y, after.along.x) - std::atan2(before.along.y, before.along.x)) * 180.0 / M_PI;
    return e;
}

/// Where a point of a thing standing in the corner at its wall's origin should be after the edit: as
/// far from the corner and from the wall as before, wherever the corner went, along the wall that
/// carries its wall on. `known` false when the corner or the wall is gone.
Expected expectedInCorner(const model::WallMap& map, int wall, Vec2 p)
{
    const model::WallFrame before = model::contourWallFrame(map.oldContour, wall);
    const model::WallPiece* piece = map.pieceAt(wall, before.position(p));
    const std::size_t corner = static_cast<std::size_t>(wall + 1) % map.oldContour.size();
    if (!piece || corner >= map.cornerMap.size() || map.cornerMap[corner] < 0) return {};
    const model::WallFrame after = model::contourWallFrame(map.newContour, piece->newWall);
    if (geom::distance(after.origin, map.newContour[static_cast<std::size_t>(map.cornerMap[corner])]) > 1e-6) return {};
    Expected e;
    e.known = true;
    e.wall = piece->newWall;
    e.along = before.position(p);
    e.at = after.at(e.along, before.depth(p));
    e.turn = (std::atan2(after.along.y, after.along.x) - std::atan2(before.along.y, before.along.x)) * 180.0 / M_PI;
    return e;
}

Vec2 middle(const geom::Polygon& polygon)
{
    Vec2 sum{};
    for (const Vec2& p : polygon) sum = sum + p;
    return sum * (1.0 / static_cast<double>(polygon.size()));
}

template <typename List>
const auto* byId(const List& list, const std::string& id)
{
    for (const auto& item : list)
        if (item.id == id) return &item;
    return static_cast<decltype(&list.front())>(nullptr);
}

/// The wall a thing the test placed stands on, read from its id (the prefix then the wall index); -1
/// for what the room had of its own.
int placedOn(const std::string& id, const std::string& prefix)
{
    if (!id.starts_with(prefix) || id.size() == prefix.size()) return -1;
    int wall = 0;
    for (std::size_t k = prefix.size(); k < id.size(); ++k) {
        if (id[k] < '0' || id[k] > '9') return -1;
        wall = wall * 10 + (id[k] - '0');
    }
    return wall;
}

/// One edit seen from both sides.
struct Edit {
    std::string what;
    const model::Project& before;
    const model::Project& after;
    const model::WallMap& map;

    const model::Room& roomBefore() const { return before.rooms.front(); }
    const model::Room* roomAfter() const { return after.findRoom(before.rooms.front().id); }
    Vec2 wallPoint(int wall, double along) const
    {
        return model::contourWallFrame(map.oldContour, wall).at(along, 0);
    }
};

/// Expects a thing `along` its wall to be where `e` says, `now` along the wall it is on now.
void expectAlong(const Edit& edit, const std::string& thing, const Expected& e, int wallNow, double now)
{
    if (!e.known) return;
    EXPECT_EQ(wallNow, e.wall) << edit.what << ": " << thing;
    EXPECT_NEAR(now, e.along, kNear) << edit.what << ": " << thing << " along its wall";
}

void expectPoint(const Edit& edit, const std::string& thing, const Expected& e, Vec2 now)
{
    if (!e.known) return;
    EXPECT_NEAR(geom::distance(now, e.at), 0.0, kNear) << edit.what << ": " << thing << " at (" << now.x << ", "
                                                        << now.y << "), expected (" << e.at.x << ", " << e.at.y << ")";
}

/// The checks of one kind over one edit.
using KindCheck = std::function<void(const Edit&)>;

/// Every held kind's check; a kind without one fails the test.
const std::map<HeldKind, KindCheck>& kindChecks()
{
    static const std::map<HeldKind, KindCheck> checks{
        {HeldKind::Finishes,
         [](const Edit& edit) {
             const model::Room* after = edit.roomAfter();
             for (const auto& [key, finish] : edit.roomBefore().finishes) {
                 std::string prefix;
                 int wall = 0;
                 if (!model::parseWallKey(key, prefix, wall) || !finish.start) continue;
                 const Expected e = expectedAt(edit.map, wall, edit.wallPoint(wall, finish.params.origin.x));
                 if (!e.known) continue;
                 const auto it = after->finishes.find(prefix + model::wallKey(e.wall));
                 ASSERT_NE(it, after->finishes.end()) << edit.what << ": " << key;
                 const Expected start = expectedAt(edit.map, wall, edit.wallPoint(wall, finish.start->at.x));
                 expectAlong(edit, key + " layout origin", e, e.wall, it->second.params.origin.x);
                 ASSERT_TRUE(it->second.start.has_value());
                 expectAlong(edit, key + " start point", start, e.wall, it->second.start->at.x);
             }
         }},
        {HeldKind::Profiles,
         [](const Edit& edit) {
             // The wall carrying on the middle of a skirted wall has the skirting.
             for (const model::EdgeProfile& p : edit.roomBefore().profiles) {
                 const int wall = placedOn(p.edge, "skirting:");
                 if (wall < 0) continue;
                 const double middle = model::contourWallFrame(edit.map.oldContour, wall).length / 2;
                 const model::WallPiece* piece = edit.map.pieceAt(wall, middle);
                 if (!piece) continue;
                 const std::string edge = "skirting:" + std::to_string(piece->newWall);
                 const auto& now = edit.roomAfter()->profiles;
                 EXPECT_TRUE(std::any_of(now.begin(), now.end(),
                                         [&](const model::EdgeProfile& q) { return q.edge == edge && q.sku == p.sku; }))
                     << edit.what << ": " << p.edge << " became no " << edge;
             }
         }},
        {HeldKind::CornerHeights,
         [](const Edit& edit) {
             // A corner that carries on keeps its height.
             const std::vector<double>& before = edit.roomBefore().cornerHeights;
             const std::vector<double>& after = edit.roomAfter()->cornerHeights;
             if (before.empty()) return;
             ASSERT_EQ(after.size(), edit.roomAfter()->contour.size()) << edit.what;
             for (std::size_t k = 0; k < before.size() && k < edit.map.cornerMap.size(); ++k) {
                 const int j = edit.map.cornerMap[k];
                 if (j >= 0) {
                    EXPECT_EQ(after[static_cast<std::size_t>(j)], before[k]) << edit.what << ": corner " << k;
                }
             }
         }},
        {HeldKind::Openings,
         [](const Edit& edit) {
             for (const model::Opening& o : edit.roomBefore().openings) {
                 // A door of the plan stands where the plan's opening stands: checked with the plan's kinds.
                 if (!o.planOpening.empty()) continue;
                 const model::Opening* now = byId(edit.roomAfter()->openings, o.id);
                 ASSERT_NE(now, nullptr) << edit.what << ": " << o.id;
                 expectAlong(edit, o.id, expectedAt(edit.map, o.wall, edit.wallPoint(o.wall, o.x + o.w / 2)),
                             now->wall, now->x + now->w / 2);
             }
         }},
        {HeldKind::Niches,
         [](const Edit& edit) {
             for (const model::Niche& n : edit.roomBefore().niches) {
                 const model::Niche* now = byId(edit.roomAfter()->niches, n.id);
                 ASSERT_NE(now, nullptr) << edit.what << ": " << n.id;
                 expectAlong(edit, n.id, expectedAt(edit.map, n.wall, edit.wallPoint(n.wall, n.x + n.w / 2)),
                             now->wall, now->x + now->w / 2);
             }
         }},
        {HeldKind::WallItems,
         [](const Edit& edit) {
             for (const model::WallItem& w : edit.roomBefore().wallItems) {
                 const model::WallItem* now = byId(edit.roomAfter()->wallItems, w.id);
                 ASSERT_NE(now, nullptr) << edit.what << ": " << w.id;
                 const double centre = w.rect[0] + w.rect[2] / 2;
                 expectAlong(edit, w.id, expectedAt(edit.map, w.wall, edit.wallPoint(w.wall, centre)), now->wall,
                             now->rect[0] + now->rect[2] / 2);
             }
         }},
        {HeldKind::Solids,
         [](const Edit& edit) {
             const model::Room& room = edit.roomBefore();
             for (const model::Solid& s : room.solids) {
                 const model::Solid* now = byId(edit.roomAfter()->solids, s.id);
                 ASSERT_NE(now, nullptr) << edit.what << ": " << s.id;
                 if (placedOn(s.id, "onbox") >= 0) {
                     // The box on a box goes with the box under it.
                     const std::string base = s.id.substr(2);
                     const model::Solid* under = byId(room.solids, base);
                     const model::Solid* underNow = byId(edit.roomAfter()->solids, base);
                     ASSERT_TRUE(under && underNow) << s.id;
                     const Vec2 step = middle(now->footprint) - middle(s.footprint);
                     const Vec2 underStep = middle(underNow->footprint) - middle(under->footprint);
                     EXPECT_NEAR(geom::distance(step, underStep), 0.0, kNear) << edit.what << ": " << s.id;
                     continue;
                 }
                 const int wall = placedOn(s.id, "box");
                 if (wall < 0) continue;
                 expectPoint(edit, s.id, expectedAt(edit.map, wall, middle(s.footprint)), middle(now->footprint));
             }
         }},
        {HeldKind::ShowerZones,
         [](const Edit& edit) {
             for (const model::ShowerZone& z : edit.roomBefore().showerZones) {
                 const model::ShowerZone* now = byId(edit.roomAfter()->showerZones, z.id);
                 ASSERT_NE(now, nullptr) << edit.what << ": " << z.id;
                 const int wall = placedOn(z.id, "zone");
                 if (wall < 0) continue;
                 expectPoint(edit, z.id, expectedAt(edit.map, wall, middle(z.polygon)), middle(now->polygon));
                 expectPoint(edit, z.id + " drain", expectedAt(edit.map, wall, z.drain.at), now->drain.at);
             }
         }},
        {HeldKind::Objects,
         [](const Edit& edit) {
             const model::Room& room = edit.roomBefore();
             for (const model::Object& o : room.objects) {
                 const model::Object* now = byId(edit.roomAfter()->objects, o.id);
                 ASSERT_NE(now, nullptr) << edit.what << ": " << o.id;
                 // A cabinet in a corner follows the corner, along its own wall.
                 const Vec2 at{o.pos[0], o.pos[1]};
                 const Expected e = placedOn(o.id, "corner") >= 0 ? expectedInCorner(edit.map, o.wall, at)
                                                                  : expectedAt(edit.map, o.wall, at);
                 if (!e.known) continue;
                 EXPECT_EQ(now->wall, e.wall) << edit.what << ": " << o.id;
                 expectPoint(edit, o.id, e, {now->pos[0], now->pos[1]});
                 EXPECT_NEAR(now->rot - o.rot, e.turn, 1e-6) << edit.what << ": " << o.id;
                 // The members of a group keep their places to each other.
                 for (const model::Object& mate : room.objects) {
                     const model::Object* mateNow = byId(edit.roomAfter()->objects, mate.id);
                     if (o.group.empty() || mate.group != o.group || !mateNow) continue;
                     EXPECT_NEAR(geom::distance({now->pos[0], now->pos[1]}, {mateNow->pos[0], mateNow->pos[1]}),
                                 geom::distance({o.pos[0], o.pos[1]}, {mate.pos[0], mate.pos[1]}), kNear)
                         << edit.what << ": " << o.id << " with " << mate.id;
                 }
             }
         }},
        {HeldKind::Lights,
         [](const Edit& edit) {
             const model::Room& room = edit.roomBefore();
             for (const model::Light& l : room.lights) {
                 const model::Light* now = byId(edit.roomAfter()->lights, l.id);
                 ASSERT_NE(now, nullptr) << edit.what << ": " << l.id;
                 if (placedOn(l.id, "mirrorLight") >= 0) {
                     // On its mirror wherever the mirror goes.
                     const model::Object* mirror = byId(edit.roomAfter()->objects, "mirror" + l.id.substr(11));
                     ASSERT_NE(mirror, nullptr) << l.id;
                     EXPECT_NEAR(geom::distance({now->x, now->y}, {mirror->pos[0], mirror->pos[1]}), 0.0, kNear)
                         << edit.what << ": " << l.id;
                     continue;
                 }
                 const int wall = placedOn(l.id, "sconce");
                 if (wall >= 0) {
                     expectPoint(edit, l.id, expectedAt(edit.map, wall, {l.x, l.y}), {now->x, now->y});
                 } else if (!l.fromCeiling || l.kind == model::LightKind::Sconce) {
                     continue;
                 } else {
                     // A ceiling light hangs free in the room: it keeps its place.
                     EXPECT_NEAR(geom::distance({now->x, now->y}, {l.x, l.y}), 0.0, kNear) << edit.what << ": " << l.id;
                 }
             }
         }},
        {HeldKind::Slopes,
         [](const Edit& edit) {
             const model::Room& room = edit.roomBefore();
             ASSERT_EQ(edit.roomAfter()->slopes.size(), room.slopes.size()) << edit.what;
             for (std::size_t k = 0; k < room.slopes.size(); ++k) {
                 const model::WallPiece* piece = edit.map.mainPiece(room.slopes[k].wall);
                 if (!piece) continue;
                 EXPECT_EQ(edit.roomAfter()->slopes[k].wall, piece->newWall) << edit.what;
             }
         }},
        {HeldKind::Annotations,
         [](const Edit& edit) {
             const std::string& roomId = edit.roomBefore().id;
             for (const model::Annotation& a : edit.before.annotations) {
                 const model::Annotation* now = byId(edit.after.annotations, a.id);
                 ASSERT_NE(now, nullptr) << edit.what << ": " << a.id;
                 const int wall = placedOn(a.id, "dimension");
                 if (wall < 0) continue;
                 for (std::size_t k = 0; k < a.points.size(); ++k) {
                     const Expected e = expectedAt(edit.map, wall, edit.wallPoint(wall, a.points[k].at.x));
                     if (!e.known) continue;
                     EXPECT_EQ(now->view, model::wallAnchorRef(roomId, e.wall)) << edit.what << ": " << a.id;
                     EXPECT_NEAR(now->points[k].at.x, e.along, kNear) << edit.what << ": " << a.id;
                 }
             }
         }},
        {HeldKind::PlanOpenings,
         [](const Edit& edit) {
             const model::FloorPlan& plan = edit.before.floorPlan;
             for (const model::PlanOpening& o : plan.openings) {
                 const model::PlanOpening* now = byId(edit.after.floorPlan.openings, o.id);
                 ASSERT_NE(now, nullptr) << edit.what << ": " << o.id;
                 const model::Wall* wall = plan.findWall(o.wall);
                 const model::Wall* wallNow = edit.after.floorPlan.findWall(now->wall);
                 // An opening the edit placed itself, as a split does, stands where the edit put it.
                 if (!wall || !wallNow || now->wall != o.wall || now->segment != o.segment) continue;
                 test::expectKeptPlace(model::wallSegment(*wall, o.segment), o.along,
                                       model::wallSegment(*wallNow, now->segment), now->along, edit.what + ": " + o.id);
                 EXPECT_EQ(now->swingRight, o.swingRight) << edit.what << ": " << o.id << " opens to the same side";
                 EXPECT_EQ(now->hingeAtEnd, o.hingeAtEnd) << edit.what << ": " << o.id << " keeps its hinge end";
                 // The room sees the same door.
                 for (const model::Opening& seen : edit.roomBefore().openings) {
                     if (seen.planOpening != o.id) continue;
                     const model::Opening* seenNow = nullptr;
                     for (const model::Opening& each : edit.roomAfter()->openings)
                         if (each.planOpening == o.id) seenNow = &each;
                     ASSERT_NE(seenNow, nullptr) << edit.what << ": " << o.id << " in the room";
                     EXPECT_EQ(seenNow->swingOut, seen.swingOut) << edit.what << ": " << o.id;
                     EXPECT_EQ(seenNow->hingeAtEnd, seen.hingeAtEnd) << edit.what << ": " << o.id;
                 }
             }
         }},
    };
    return checks;
}

TEST(WallCarry, EveryHeldKindHasItsCheck)
{
    for (const model::HeldList& list : model::kHeldLists)
        EXPECT_TRUE(kindChecks().count(list.kind)) << list.key << " is carried but not checked here";
    for (const model::HeldList& list : model::kPlanHeldLists)
        EXPECT_TRUE(kindChecks().count(list.kind)) << "plan " << list.key << " is carried but not checked here";
}

// ---- the edits ---------------------------------------------------------------------------------

/// A plausible call of every parameter the tool needs (and, with `all`, of every one it takes).
json sampleArgs(const cmd::api::Tool& tool, const json& ids, bool all)
{
    json args = json::object();
    for (const cmd::api::Param& param : tool.params)
        if (param.required || param.name == "room" || (all && param.defaultValue.is_null()))
            args[param.name] = test::plausibleValue(param, ids);
    return args;
}

/// Whether the call changed where a wall of the room or of the plan runs.
bool movesAWall(const model::Project& before, const model::Project& after)
{
    for (const model::Room& room : before.rooms)
        if (const model::Room* now = after.findRoom(room.id); now && now->contour != room.contour) return true;
    for (const model::Wall& wall : before.floorPlan.walls)
        if (const model::Wall* now = after.floorPlan.findWall(wall.id);
            now && (now->points != wall.points || now->bulges != wall.bulges || now->thickness != wall.thickness))
            return true;
    return false;
}

struct ToolRun {
    cmd::api::ScriptResult result;
    model::Project after;
    bool undone = false;  ///< undo gave back the project as it was
};

ToolRun runOn(const model::Project& project, const std::string& tool, const json& args, const model::Catalog& catalog)
{
    static const cmd::api::Registry registry = [] {
        cmd::api::Registry r;
        cmd::api::registerBuiltinTools(r);
        return r;
    }();
    ToolRun run;
    run.after = project;
    cmd::History history{10};
    cmd::api::Context context;
    context.catalog = &catalog;
    run.result = cmd::api::runScript(run.after, history, cmd::api::Script{"", 7, {cmd::api::Call{tool, args}}},
                                     context, registry);
    if (run.result.ok) {
        model::Project undone = run.after;
        run.undone = history.undo(undone) && model::writeProjectJson(undone) == model::writeProjectJson(project);
    }
    return run;
}

/// The calls of a wall-moving tool to try on a room.
using EditCalls = std::function<std::vector<json>(const model::Project&)>;

double chord(const model::Room& room, int i)
{
    return geom::distance(room.contour[static_cast<std::size_t>(i)], room.contour[(i + 1) % room.contour.size()]);
}

/// Per plan wall of a straight first segment, the call the make gives.
std::vector<json> perPlanWall(const model::Project& project, const std::function<json(const model::Wall&)>& make)
{
    std::vector<json> calls;
    for (const model::Wall& wall : project.floorPlan.walls)
        if (wall.bulges.empty() || wall.bulges.front() == 0.0) calls.push_back(make(wall));
    return calls;
}

/// Every registry tool that moves a wall, with the calls that move each wall of the sample rooms.
const std::map<std::string, EditCalls>& wallEdits()
{
    static const std::map<std::string, EditCalls> edits{
        {"room.setWallLength",
         [](const model::Project& p) {
             std::vector<json> calls;
             const model::Room& room = p.rooms.front();
             for (int i = 0; i < static_cast<int>(room.contour.size()); ++i)
                 calls.push_back({{"room", room.id}, {"wall", i}, {"length", std::round(chord(room, i) + 200)}});
             return calls;
         }},
        {"room.setWall",
         [](const model::Project& p) {
             return std::vector<json>{{{"room", p.rooms.front().id}, {"wall", 0}, {"thickness", 250}}};
         }},
        {"wall.moveSegment",
         [](const model::Project& p) {
             return perPlanWall(p, [](const model::Wall& w) {
                 const Vec2 d = w.points[1] - w.points[0];
                 const Vec2 n = Vec2{-d.y, d.x} * (150.0 / geom::length(d));
                 return json{{"wall", w.id}, {"segment", 0}, {"by", {n.x, n.y}}};
             });
         }},
        {"wall.setLength",
         [](const model::Project& p) {
             return perPlanWall(p, [](const model::Wall& w) {
                 return json{{"wall", w.id}, {"segment", 0}, {"length", geom::distance(w.points[0], w.points[1]) + 200}};
             });
         }},
        {"wall.moveVertex",
         [](const model::Project& p) {
             return perPlanWall(p, [](const model::Wall& w) {
                 const Vec2 to = w.points[0] + Vec2{90, -60};
                 return json{{"wall", w.id}, {"vertex", 0}, {"to", {to.x, to.y}}, {"joined", true}};
             });
         }},
        {"wall.setThickness",
         [](const model::Project& p) {
             return perPlanWall(p, [](const model::Wall& w) { return json{{"wall", w.id}, {"thickness", 250}}; });
         }},
        {"wall.edit",
         [](const model::Project& p) {
             return perPlanWall(p, [](const model::Wall& w) { return json{{"wall", w.id}, {"thickness", 40}}; });
         }},
        {"wall.split",
         [](const model::Project& p) {
             return perPlanWall(p, [](const model::Wall& w) {
                 const Vec2 at = (w.points[0] + w.points[1]) * 0.5;
                 return json{{"wall", w.id}, {"segment", 0}, {"at", {at.x, at.y}}};
             });
         }},
        {"column.add",
         [](const model::Project& p) {
             // A column in every corner of the room, one at a time; not at the points an arc wall
             // is drawn through.
             const geom::Polygon contour = geom::ccw(p.rooms.front().contour);
             std::vector<json> calls;
             const std::size_t n = contour.size();
             for (std::size_t k = 0; !p.floorPlan.walls.empty() && k < n; ++k) {
                 const Vec2 c = contour[k];
                 const Vec2 a = (contour[(k + 1) % n] - c) * (1.0 / geom::distance(contour[(k + 1) % n], c));
                 const Vec2 b = (contour[(k + n - 1) % n] - c) * (1.0 / geom::distance(contour[(k + n - 1) % n], c));
                 if (geom::dot(a, b) < -std::cos(M_PI / 9)) continue;
                 const Vec2 q[4] = {c, c + a * 250, c + a * 250 + b * 250, c + b * 250};
                 calls.push_back({{"polygon", {{q[0].x, q[0].y}, {q[1].x, q[1].y}, {q[2].x, q[2].y}, {q[3].x, q[3].y}}}});
             }
             return calls;
         }},
        {"wall.add",
         [](const model::Project& p) {
             // A partition stub from near the end of every straight plan wall 500 mm into the room.
             const model::Room& room = p.rooms.front();
             Vec2 centre{};
             for (const Vec2& q : room.contour) centre = centre + q * (1.0 / static_cast<double>(room.contour.size()));
             return perPlanWall(p, [centre](const model::Wall& w) {
                 const Vec2 d = w.points[1] - w.points[0];
                 Vec2 n = Vec2{-d.y, d.x} * (1.0 / geom::length(d));
                 const Vec2 from = w.points[0] + d * 0.92;
                 if (geom::dot(centre - from, n) < 0) n = n * -1.0;
                 const Vec2 to = from + n * 550;
                 return json{{"points", {{from.x, from.y}, {to.x, to.y}}}, {"thickness", 100}};
             });
         }},
        {"wall.setArc",
         [](const model::Project& p) {
             std::vector<json> calls;
             for (const model::Wall& w : p.floorPlan.walls)
                 if (!w.bulges.empty() && w.bulges.front() != 0.0)
                     calls.push_back({{"wall", w.id}, {"segment", 0}, {"sagitta", 200}});
             return calls;
         }},
    };
    return edits;
}

TEST(WallCarry, EveryToolThatMovesAWallCarriesEverythingTheRoomHolds)
{
    const model::Catalog catalog = sampleCatalog();
    std::map<std::string, std::set<std::string>> found;  // tool → rooms where its sample call moved a wall
    for (const SampleRoom& sample : sampleRooms()) {
        model::Project filled = sample.project;
        fill(filled);
        const json ids = test::projectIds(filled);
        // Which tools move a wall: every one, with plausible arguments, on the filled room.
        static const cmd::api::Registry registry = [] {
            cmd::api::Registry r;
            cmd::api::registerBuiltinTools(r);
            return r;
        }();
        for (const cmd::api::Tool& tool : registry.tools)
            for (const bool all : {false, true}) {
                const ToolRun run = runOn(filled, tool.name, sampleArgs(tool, ids, all), catalog);
                if (run.result.ok && movesAWall(filled, run.after)) found[tool.name].insert(sample.what);
            }

        for (const auto& [tool, calls] : wallEdits())
            for (const json& args : calls(filled)) {
                const std::string what = sample.what + ", " + tool + " " + args.dump();
                const ToolRun bare = runOn(sample.project, tool, args, catalog);
                const ToolRun run = runOn(filled, tool, args, catalog);
                if (bare.result.ok) {
                    EXPECT_TRUE(run.result.ok) << what << " refused for what the room holds: " << run.result.error.message;
                }
                if (!run.result.ok) continue;
                EXPECT_TRUE(run.undone) << what << ": undo does not bring back the project";
                const model::Room* after = run.after.findRoom(filled.rooms.front().id);
                if (!after) continue;
                const model::Room& before = filled.rooms.front();
                const model::WallMap map =
                    model::mapWalls(geom::ccw(before.contour), before.wallSources, geom::ccw(after->contour), after->wallSources);
                const Edit edit{what, filled, run.after, map};
                for (const model::HeldList& list : model::kHeldLists)
                    if (kindChecks().count(list.kind)) kindChecks().at(list.kind)(edit);
                for (const model::HeldList& list : model::kPlanHeldLists)
                    if (kindChecks().count(list.kind)) kindChecks().at(list.kind)(edit);
            }
    }
    for (const auto& [tool, rooms] : found)
        EXPECT_TRUE(wallEdits().count(tool)) << tool << " moves a wall (in " << *rooms.begin()
                                             << ") but is not among the edits checked here";
}

}  // namespace
}  // namespace qor::desktop
