// Plan edits that turn a wall into an arc and back, or renumber the room's walls (a column in a
// corner, a partition meeting a wall), keep what the user put on the walls: the tiles, a niche, a
// vanity, the skirting and the ceiling's corner heights. Each case is built and edited through the
// registry's tools and measured as the user sees it: the estimate, where a thing stands, which
// faces carry skirting, how high the ceiling is.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/ids.h"
#include "cmd/api/registry.h"
#include "cmd/api/runner.h"
#include "cmd/history.h"
#include "cmd/tools/builtin_tools.h"
#include "estimate/estimate.h"
#include "geom/polygon.h"
#include "model/anchor_ref.h"
#include "model/catalog.h"
#include "model/project.h"
#include "room/contour_walls.h"
#include "room/room_walls.h"
#include "room/wall_runs.h"

namespace qor::desktop {
namespace {

using geom::Vec2;
using nlohmann::json;

/// A project edited through the registry with one undo history, priced against a small catalogue:
/// a tile, a skirting bar and a vanity.
struct CarryWallsDesk {
    model::Project project;
    model::Catalog catalog;
    cmd::History history{50};
    cmd::api::Registry registry;
    std::uint64_t seed = 11;  ///< one per call, so that the ids each call draws differ

    CarryWallsDesk()
    {
        cmd::api::registerBuiltinTools(registry);
        model::Sku tile;
        tile.id = "T";
        tile.size = {300, 300};
        tile.price.perM2 = 150000;
        catalog.skus[tile.id] = tile;
        model::Sku bar;
        bar.id = "P";
        bar.name = "Плинтус";
        bar.kind = "profile";
        bar.role = "skirting";
        bar.size = {2500, 10};
        bar.price.perPiece = 50000;
        catalog.skus[bar.id] = bar;
        model::Asset vanity;
        vanity.id = "vanity";
        vanity.name = "vanity";
        vanity.kind = "vanity";
        vanity.size = {600, 450, 850};
        vanity.price = 1200000;
        catalog.assets[vanity.id] = vanity;
    }

    void run(const std::string& tool, const json& args)
    {
        cmd::api::Context context;
        context.catalog = &catalog;
        const cmd::api::ScriptResult result =
            cmd::api::runScript(project, history, cmd::api::Script{"", ++seed, {cmd::api::Call{tool, args}}}, context, registry);
        ASSERT_TRUE(result.ok) << tool << " " << args.dump() << ": " << result.error.message;
    }

    /// The plan room 3000 × 2500 between wall axes, its walls 100 thick, drawn as four plan walls.
    void drawRoom()
    {
        const std::vector<std::vector<Vec2>> walls{{{0, 0}, {3000, 0}},
                                                   {{3000, 0}, {3000, 2500}},
                                                   {{3000, 2500}, {0, 2500}},
                                                   {{0, 2500}, {0, 0}}};
        for (const std::vector<Vec2>& w : walls)
            run("wall.add", {{"points", {{w[0].x, w[0].y}, {w[1].x, w[1].y}}}, {"thickness", 100}});
        ASSERT_EQ(project.rooms.size(), 1u);
    }

    const model::Room& room() const { return project.rooms.front(); }
    std::string planWallId(std::size_t k) const { return project.floorPlan.walls[k].id; }

    model::ProjectEstimate estimate() const { return model::computeEstimate(project, catalog, {}); }
};

/// The room wall whose straight face runs through the point, -1 when none does.
int roomWallAlong(const model::Room& room, Vec2 p)
{
    const geom::Polygon contour = geom::ccw(room.contour);
    for (int i = 0; i < static_cast<int>(contour.size()); ++i) {
        const model::WallFrame f = model::contourWallFrame(contour, i);
        const double s = f.position(p);
        if (f.length > 0 && std::abs(f.depth(p)) < 0.5 && s > -0.5 && s < f.length + 0.5) return i;
    }
    return -1;
}

/// The tiled area of the face in the estimate, m².
double laidOn(const model::ProjectEstimate& estimate, const std::string& key)
{
    for (const model::RoomTally& room : estimate.rooms)
        for (const model::FaceTally& face : room.faces)
            if (face.key == key) return face.laidM2;
    return 0.0;
}

/// Skirting bars the estimate buys.
std::int64_t skirtingBars(const model::ProjectEstimate& estimate)
{
    for (const model::EstimateLine& line : estimate.lines)
        if (line.key == "P") return line.bought;
    return 0;
}

/// The ends of the room's wall faces that carry skirting.
std::vector<std::pair<Vec2, Vec2>> skirtedFaces(const model::Room& room)
{
    const geom::Polygon contour = geom::ccw(room.contour);
    std::vector<std::pair<Vec2, Vec2>> faces;
    for (const model::EdgeProfile& p : room.profiles) {
        if (!p.edge.starts_with("skirting:")) continue;
        int i = -1;
        std::from_chars(p.edge.data() + 9, p.edge.data() + p.edge.size(), i);
        const model::WallFrame f = model::contourWallFrame(contour, i);
        faces.emplace_back(f.origin, f.end());
    }
    return faces;
}

/// The inner faces of the drawn room: y 50, x 2950, y 2450, x 50.
bool onOuterFace(Vec2 p)
{
    return std::abs(p.y - 50) < 0.5 || std::abs(p.x - 2950) < 0.5 || std::abs(p.y - 2450) < 0.5 ||
           std::abs(p.x - 50) < 0.5;
}

// ---- a straight wall turned into an arc and straightened again ---------------------------------

TEST(WallCarryWalls, AnArcKeepsTheTilesNicheAndVanityOfTheStraightWallAndStraighteningBringsThemBack)
{
    CarryWallsDesk desk;
    desk.drawRoom();
    const std::string roomId = desk.room().id;
    const int top = roomWallAlong(desk.room(), {1500, 2450});
    ASSERT_GE(top, 0);
    const std::string topKey = "wall:" + std::to_string(top);
    desk.run("surface.setTile", {{"room", roomId}, {"surface", topKey}, {"sku", "T"}});
    desk.run("niche.add", {{"room", roomId}, {"wall", top}, {"x", 1000}, {"w", 300}, {"h", 400}, {"y", 1200}});
    desk.run("object.place", {{"room", roomId}, {"asset", "vanity"}, {"wall", top}, {"along", 1900}, {"gap", 12}});
    const std::string elevation = model::wallAnchorRef(roomId, top);
    desk.run("annotation.add", {{"annotation",
                                 {{"kind", "linear"}, {"view", elevation}, {"points", {{{"at", {2000, 1000}}}, {{"at", {2600, 1000}}}}}}}});
    const model::Room straight = desk.room();
    const model::Annotation dimension = desk.project.annotations.front();
    const std::int64_t straightTotal = desk.estimate().total;
    const double straightLaid = laidOn(desk.estimate(), topKey);
    ASSERT_GT(straightLaid, 7.0);
    ASSERT_EQ(straight.niches.size(), 1u);
    ASSERT_EQ(straight.objects.size(), 1u);

    // The top plan wall bows out of the room.
    desk.run("wall.setArc", {{"wall", desk.planWallId(2)}, {"segment", 0}, {"sagitta", -250}});
    const model::Room& arc = desk.room();
    const std::vector<model::WallRun> runs = model::wallRuns(arc);
    ASSERT_EQ(runs.size(), 1u) << "the top wall is one curved wall";
    const model::WallRun& run = runs.front();
    // Its tiles: the curved face, longer than the straight one, is laid over more area.
    EXPECT_GE(laidOn(desk.estimate(), model::wallKey(run.first)), straightLaid) << "the curved wall lost its tiles";
    // The niche sits on the curved wall as far from its left end as it sat on the straight one.
    ASSERT_EQ(arc.niches.size(), 1u);
    const model::Niche& niche = arc.niches.front();
    EXPECT_EQ(niche.wall, run.first) << "the niche is unhooked or on another wall";
    EXPECT_NEAR(niche.x, straight.niches.front().x, 1e-6) << "the niche left its distance from the left end";
    // The vanity stands with its back to the arc, on the segment under it, and faces the room.
    const model::Object& vanity = arc.objects.front();
    ASSERT_GE(vanity.wall, 0) << "the vanity no longer stands at a wall";
    const model::WallFrame under = model::contourWallFrame(geom::ccw(arc.contour), vanity.wall);
    const Vec2 at{vanity.pos[0], vanity.pos[1]};
    EXPECT_NEAR(under.depth(at), 12.0, 1.0) << "the vanity is off its wall";
    EXPECT_TRUE(under.position(at) >= 0 && under.position(at) <= under.length) << "the vanity is beside its segment";
    // It stood nearer the right end, and stays as far from it, measured along the curve.
    const auto segment = std::find(run.segments.begin(), run.segments.end(), vanity.wall);
    ASSERT_NE(segment, run.segments.end());
    const double alongCurve = run.offsets[static_cast<std::size_t>(segment - run.segments.begin())] + under.position(at);
    const model::WallFrame straightTop = model::contourWallFrame(geom::ccw(straight.contour), top);
    const double straightFromRight =
        straightTop.length - straightTop.position({straight.objects.front().pos[0], straight.objects.front().pos[1]});
    EXPECT_LT(straightFromRight, straightTop.length / 2);
    EXPECT_NEAR(run.length - alongCurve, straightFromRight, 1e-6);

    // A dimension drawn on the wall's elevation is on the curve's elevation, as far from its right end.
    const model::Annotation& onCurve = desk.project.annotations.front();
    EXPECT_EQ(onCurve.view, model::wallAnchorRef(roomId, run.first));
    ASSERT_EQ(onCurve.points.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k)
        EXPECT_NEAR(run.length - onCurve.points[k].at.x, straightTop.length - dimension.points[k].at.x, 1e-6) << k;

    // Straightened, the room holds what it held.
    desk.run("wall.setArc", {{"wall", desk.planWallId(2)}, {"segment", 0}, {"sagitta", 0}});
    const model::Room& back = desk.room();
    EXPECT_EQ(desk.estimate().total, straightTotal);
    ASSERT_TRUE(back.finishes.count(topKey));
    EXPECT_EQ(back.finishes.at(topKey).skuSlots, straight.finishes.at(topKey).skuSlots);
    ASSERT_EQ(back.niches.size(), 1u);
    EXPECT_EQ(back.niches.front().wall, top);
    EXPECT_NEAR(back.niches.front().x, straight.niches.front().x, 1e-6);
    ASSERT_EQ(back.objects.size(), 1u);
    EXPECT_EQ(back.objects.front().wall, top);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(back.objects.front().pos[k], straight.objects.front().pos[k], 1e-6) << k;
    EXPECT_NEAR(back.objects.front().rot, straight.objects.front().rot, 1e-6);
    EXPECT_EQ(desk.project.annotations.front().view, elevation);
    for (std::size_t k = 0; k < 2; ++k)
        EXPECT_NEAR(desk.project.annotations.front().points[k].at.x, dimension.points[k].at.x, 1e-6) << k;

    // Undo and redo go back and forth through the same rooms.
    const json straightAgain = model::writeProjectJson(desk.project);
    ASSERT_TRUE(desk.history.undo(desk.project));
    ASSERT_TRUE(desk.history.redo(desk.project));
    EXPECT_EQ(model::writeProjectJson(desk.project), straightAgain);
}

// ---- edits that renumber the walls --------------------------------------------------------------

/// A plan edit that gives the drawn room more walls than its four.
struct RenumberingEdit {
    const char* what;
    const char* tool;
    json args;
    std::int64_t bars;  ///< skirting bars bought after the edit
};

const std::vector<RenumberingEdit>& renumberingEdits()
{
    static const std::vector<RenumberingEdit> edits{
        // 2900 + 2400 + 2650 + 2150 mm of skirting: 10 100 mm, five bars as before.
        {"«Колонна» в левом верхнем углу", "column.add",
         {{"polygon", {{0, 2200}, {300, 2200}, {300, 2500}, {0, 2500}}}}, 5},
        // The top wall in two parts beside the partition: 2900 + 2400 + 2400 + 1450 + 1350 mm.
        {"перегородка от верхней стены", "wall.add", {{"points", {{1500, 2500}, {1500, 1900}}}, {"thickness", 100}}, 5},
    };
    return edits;
}

TEST(WallCarryWalls, SkirtingStaysOnTheWallsItWasLaidAlongWhenAnEditRenumbersThem)
{
    for (const RenumberingEdit& edit : renumberingEdits()) {
        SCOPED_TRACE(edit.what);
        CarryWallsDesk desk;
        desk.drawRoom();
        desk.run("profile.auto", {{"room", desk.room().id}, {"skirting", "P"}});
        ASSERT_EQ(skirtedFaces(desk.room()).size(), 4u);
        EXPECT_EQ(skirtingBars(desk.estimate()), 5);

        desk.run(edit.tool, edit.args);
        ASSERT_GT(desk.room().contour.size(), 4u);
        // Every face along the four walls keeps its skirting; the new faces get none.
        const geom::Polygon contour = geom::ccw(desk.room().contour);
        const std::vector<std::pair<Vec2, Vec2>> skirted = skirtedFaces(desk.room());
        for (int i = 0; i < static_cast<int>(contour.size()); ++i) {
            const model::WallFrame f = model::contourWallFrame(contour, i);
            const bool outer = onOuterFace(f.origin) && onOuterFace(f.end()) && onOuterFace(f.at(f.length / 2, 0));
            const bool has = std::any_of(skirted.begin(), skirted.end(), [&f](const std::pair<Vec2, Vec2>& s) {
                return geom::distance(s.first, f.origin) < 1e-6 && geom::distance(s.second, f.end()) < 1e-6;
            });
            EXPECT_EQ(has, outer) << "face from (" << f.origin.x << ", " << f.origin.y << ") to (" << f.end().x << ", "
                                  << f.end().y << ")";
        }
        EXPECT_EQ(skirtingBars(desk.estimate()), edit.bars);
    }
}

TEST(WallCarryWalls, AStoredVariantKeepsItsWallTilesOnTheirWallsWhenAnEditRenumbersThem)
{
    for (const RenumberingEdit& edit : renumberingEdits()) {
        SCOPED_TRACE(edit.what);
        CarryWallsDesk desk;
        desk.drawRoom();
        // Variant B tiles the top wall; A, the plain room, is active while the plan changes.
        desk.run("variant.add", json::object());
        const int top = roomWallAlong(desk.room(), {1500, 2450});
        desk.run("surface.setTile", {{"room", desk.room().id}, {"surface", model::wallKey(top)}, {"sku", "T"}});
        desk.run("variant.switch", {{"index", 0}});
        desk.run(edit.tool, edit.args);
        desk.run("variant.switch", {{"index", 1}});

        // Tiled are the faces along the top wall, and only those.
        const geom::Polygon contour = geom::ccw(desk.room().contour);
        for (int i = 0; i < static_cast<int>(contour.size()); ++i) {
            const model::WallFrame f = model::contourWallFrame(contour, i);
            const auto it = desk.room().finishes.find(model::wallKey(i));
            const bool tiled = it != desk.room().finishes.end() && !it->second.skuSlots.empty() && it->second.skuSlots[0] == "T";
            const bool alongTop = std::abs(f.origin.y - 2450) < 0.5 && std::abs(f.end().y - 2450) < 0.5;
            EXPECT_EQ(tiled, alongTop) << "face from (" << f.origin.x << ", " << f.origin.y << ") to (" << f.end().x
                                       << ", " << f.end().y << ")";
        }
    }
}

TEST(WallCarryWalls, TheCeilingKeepsItsCornerHeightsWhenAnEditRenumbersTheCorners)
{
    for (const RenumberingEdit& edit : renumberingEdits()) {
        SCOPED_TRACE(edit.what);
        CarryWallsDesk desk;
        desk.drawRoom();
        // The ceiling falls from 2700 at the bottom wall to 2400 at the top one.
        const model::Room& before = desk.room();
        std::string heights;
        for (const Vec2& p : before.contour) heights += (heights.empty() ? "" : ";") + std::string(p.y < 1000 ? "2700" : "2400");
        desk.run("room.setCornerHeights", {{"room", before.id}, {"heights", heights}});
        const model::Room ceiled = desk.room();
        const std::vector<Vec2> probes{{500, 500}, {2500, 400}, {1000, 1800}, {2600, 2300}, {1500, 1200}};

        desk.run(edit.tool, edit.args);
        for (const Vec2& p : probes)
            EXPECT_NEAR(model::ceilingHeightAt(desk.room(), p), model::ceilingHeightAt(ceiled, p), 1e-6)
                << "at (" << p.x << ", " << p.y << ")";
        ASSERT_TRUE(desk.history.undo(desk.project));
        EXPECT_EQ(desk.room(), ceiled);
    }
}

// ---- a box along a split wall whose part moves out of line ------------------------------------

/// The side of the box from its corner nearest to `from` to the one nearest to `to`, -1 when none.
int boxSide(const geom::Polygon& footprint, Vec2 from, Vec2 to)
{
    const std::size_t m = footprint.size();
    for (std::size_t k = 0; k < m; ++k)
        if (geom::distance(footprint[k], from) < 1.0 && geom::distance(footprint[(k + 1) % m], to) < 1.0)
            return static_cast<int>(k);
    return -1;
}

TEST(WallCarryWalls, ABoxAlongASplitWallKeepsItsFrontTiledWhenAPartMovesOutOfLineAndBack)
{
    // For each part moved out of the room: the part's plan wall, and where the box's front then runs.
    const struct {
        const char* what;
        std::size_t wall;
        Vec2 frontFrom, frontTo;
    } parts[] = {{"the longer part", 1, {2950, 0}, {50, 447.4}}, {"the shorter part", 0, {2950, 397.2}, {50, -86.1}}};
    for (const auto& part : parts) {
        SCOPED_TRACE(part.what);
        CarryWallsDesk desk;
        desk.drawRoom();
        desk.run("solid.add", {{"room", desk.room().id},
                               {"height", 800},
                               {"polygon", {{50, 50}, {2950, 50}, {2950, 400}, {50, 400}}}});
        ASSERT_EQ(desk.room().solids.size(), 1u);
        const model::Solid placed = desk.room().solids.front();
        const std::string side = "solid:" + placed.id + ":side:";
        const int front = boxSide(placed.footprint, {2950, 400}, {50, 400});
        ASSERT_GE(front, 0);
        const std::string frontKey = side + std::to_string(front);
        desk.run("surface.setTile", {{"room", desk.room().id}, {"surface", frontKey}, {"sku", "T"}});
        const model::Room tiled = desk.room();
        const double laid = laidOn(desk.estimate(), frontKey);
        ASSERT_GT(laid, 2.0);

        desk.run("wall.split", {{"wall", desk.planWallId(0)}, {"segment", 0}, {"at", {600, 0}}});
        desk.run("wall.moveSegment", {{"wall", desk.planWallId(part.wall)}, {"segment", 0}, {"by", {0, -400}}});
        // The box takes the joint of the parts as a corner of its own; its front, slanting now, is
        // the face that keeps the tiles, 800 mm high along its new length.
        const model::Solid& moved = desk.room().solids.front();
        ASSERT_EQ(moved.footprint.size(), 5u);
        const int slanted = boxSide(moved.footprint, part.frontFrom, part.frontTo);
        ASSERT_GE(slanted, 0);
        const double length = geom::distance(part.frontFrom, part.frontTo);
        EXPECT_NEAR(laidOn(desk.estimate(), side + std::to_string(slanted)), laid * length / 2900, 0.02);
        for (const auto& [key, finish] : desk.room().finishes)
            if (key.starts_with(side)) {
                EXPECT_EQ(key, side + std::to_string(slanted)) << "tiles on another side";
            }

        // Moved back in line, the box is as placed, its front tiled as before.
        desk.run("wall.moveSegment", {{"wall", desk.planWallId(part.wall)}, {"segment", 0}, {"by", {0, 400}}});
        const geom::Polygon& back = desk.room().solids.front().footprint;
        ASSERT_EQ(back.size(), placed.footprint.size());
        for (std::size_t k = 0; k < back.size(); ++k)
            EXPECT_LT(geom::distance(back[k], placed.footprint[k]), 1e-6) << "corner " << k;
        EXPECT_NEAR(laidOn(desk.estimate(), frontKey), laid, 1e-6);
        ASSERT_TRUE(desk.history.undo(desk.project));
        ASSERT_TRUE(desk.history.undo(desk.project));
        ASSERT_TRUE(desk.history.undo(desk.project));
        EXPECT_EQ(desk.room(), tiled);
    }
}

}  // namespace
}  // namespace qor::desktop
