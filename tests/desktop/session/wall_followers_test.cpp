// A wall whose length the user sets, or which the user drags on the plan, takes along what stands
// against it: the room ends up as the room drawn at that size in the first place, down to its faces,
// the floor's cuts, the estimate and the sheets, and undo puts everything back.

#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "base/ids.h"
#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "model/project.h"
#include "room/plan_sync.h"
#include "surface/face_list.h"
#include "surface/resolve_surface.h"
#include "temp_folder.h"

namespace qor::geom {
// Points in a failure message as numbers.
inline void PrintTo(const Vec2& p, std::ostream* out) { *out << '(' << p.x << ", " << p.y << ')'; }
}  // namespace qor::geom

namespace qor::desktop {
namespace {

using nlohmann::json;

// What a user sees of a laid face: where it is, its outline and holes, its whole and cut tiles.
using FaceDigest = std::tuple<std::string, geom::Vec3, geom::Polygon, std::vector<geom::Polygon>, int, int, int>;

// What a sheet draws, without the date of its stamp.
using SheetDigest = std::tuple<std::string, std::vector<std::vector<std::vector<geom::Vec2>>>,
                               std::vector<std::pair<std::string, geom::Vec2>>>;

/// A session with a priced 300 × 300 tile and an open project named «Квартира».
struct WallSession {
    TempFolder folder;
    Session session{testSessionConfig(folder)};

    WallSession()
    {
        model::Sku tile;
        tile.id = "T";
        tile.size = {300, 300};
        tile.price.perM2 = 150000;
        session.catalog.skus[tile.id] = tile;
    }

    /// The combined bathroom template of the given depth, every face tiled with T from a fixed start.
    void openTemplate(const std::string& depth)
    {
        std::string error;
        ASSERT_TRUE(session.newProjectFromTemplate("bath_combined", {{"D", depth}}, "Квартира", error, nullptr))
            << error;
        model::Room room = session.project.rooms[0];
        tileEveryFace(room);
        session.project.rooms = {room};
        ++session.documentVersion;
    }

    /// A project of one room enclosed by four plan walls 100 mm thick, 1700 mm clear wide and `depth`
    /// clear deep, with the installation of the template standing by hand against the back wall.
    void openPlan(double depth)
    {
        session.newProject("Квартира", 2500);
        model::FloorPlan& plan = session.project.floorPlan;
        const double back = depth + 50;
        const auto wall = [](const char* id, geom::Vec2 a, geom::Vec2 b) {
            model::Wall w;
            w.id = id;
            w.points = {a, b};
            w.thickness = 100;
            return w;
        };
        plan.walls.push_back(wall("front", {-50, -50}, {1750, -50}));
        plan.walls.push_back(wall("right", {1750, -50}, {1750, back}));
        plan.walls.push_back(wall("back", {1750, back}, {-50, back}));
        plan.walls.push_back(wall("left", {-50, back}, {-50, -50}));
        model::syncRoomsWithPlan(session.project, model::SyncOptions{});
        ASSERT_EQ(session.project.rooms.size(), 1u);
        model::Room room = session.project.rooms[0];
        room.solids.push_back(installation(depth));
        // Against the back wall, as the block tool puts it there.
        model::bindBlock(room, room.solids.back());
        tileEveryFace(room);
        session.project.rooms = {room};
        ++session.documentVersion;
    }

    static model::Solid installation(double depth)
    {
        model::Solid s;
        s.id = "installation";
        s.name = "Инсталляция";
        s.kind = model::SolidKind::Installation;
        s.footprint = installationAt(depth);
        s.height = 1200;
        return s;
    }

    static geom::Polygon installationAt(double depth)
    {
        return {{550, depth - 250}, {1150, depth - 250}, {1150, depth}, {550, depth}};
    }

    static void tileEveryFace(model::Room& room)
    {
        for (const model::Surface& face : model::surfacesOf(room)) {
            room.finishes[face.key].skuSlots = {"T"};
            room.finishes[face.key].autoStart = false;
        }
    }

    const model::Room& room() const { return session.project.rooms[0]; }

    std::vector<FaceDigest> faces()
    {
        std::vector<FaceDigest> out;
        for (const model::ResolvedSurface& f : session.surfaces(room())) {
            const layout::LayoutResult& laid = f.layout.main;
            out.emplace_back(f.surface.key, f.surface.origin, f.surface.outline, f.surface.holes, laid.whole, laid.cut,
                             laid.narrow);
        }
        return out;
    }

    std::vector<SheetDigest> sheets()
    {
        const std::string date = session.sheetOptions().title.date;
        std::vector<SheetDigest> out;
        for (const sheet::Sheet& s : session.sheets()) {
            SheetDigest d;
            std::get<0>(d) = s.title;
            for (const sheet::Path& p : s.paths) std::get<1>(d).push_back(p.rings);
            for (const sheet::Text& t : s.texts)
                if (t.text != date) std::get<2>(d).emplace_back(t.text, t.position);
            out.push_back(std::move(d));
        }
        return out;
    }
};

/// The room a fresh session makes at that size, with the ids, the name and the ceiling light of
/// the edited room: what stands free in the room keeps its place, so its ceiling light stays.
void takeIdentity(model::Room& reference, const model::Room& edited)
{
    reference.id = edited.id;
    reference.name = edited.name;
    reference.lights = edited.lights;
    ASSERT_EQ(reference.solids.size(), edited.solids.size());
    for (std::size_t i = 0; i < reference.solids.size(); ++i) reference.solids[i].id = edited.solids[i].id;
    ASSERT_EQ(reference.openings.size(), edited.openings.size());
    for (std::size_t i = 0; i < reference.openings.size(); ++i) reference.openings[i].id = edited.openings[i].id;
    // The faces of the solids are keyed by the solids' ids.
    reference.finishes.clear();
    WallSession::tileEveryFace(reference);
}

void moveRoom(model::Room& room, geom::Vec2 by)
{
    for (geom::Vec2& p : room.contour) p = p + by;
    for (model::Solid& s : room.solids)
        for (geom::Vec2& p : s.footprint) p = p + by;
}

/// Expects the edited session to show what the reference shows, and undo to bring back `before`.
void expectAsDrawnAndUndone(WallSession& edited, WallSession& reference, const model::Room& before,
                            const model::ProjectEstimate& estimateBefore, const std::string& what, bool sheets)
{
    EXPECT_EQ(edited.room(), reference.room()) << what;
    EXPECT_EQ(edited.faces(), reference.faces()) << what;
    EXPECT_TRUE(edited.session.estimate() == reference.session.estimate()) << what;
    if (sheets) {
        EXPECT_EQ(edited.sheets(), reference.sheets()) << what;
    }
    ASSERT_TRUE(edited.session.undo()) << what;
    EXPECT_EQ(edited.room(), before) << what;
    EXPECT_TRUE(edited.session.estimate() == estimateBefore) << what;
}

TEST(WallFollowersSession, TheTemplatesInstallationStaysAgainstItsWall)
{
    // The right wall (wall 1, 2 200 long) sets the depth: the back wall moves. The left wall runs
    // down to the front wall, which moves instead, with its door, and the installation stays.
    struct Case {
        const char* what;
        int wall;
        json length;
        double depth;
        const char* depthText;  ///< the same as the template's size field takes it
        double front;           ///< where the front wall ends up
    };
    const Case cases[] = {
        {"the plan's dimension typed longer", 1, 2400, 2400, "2400", 0},
        {"the panel's clear length as a sum", 1, "2200+200", 2400, "2400", 0},
        {"the context bar's length shorter", 1, 2000, 2000, "2000", 0},
        {"the left wall longer", 3, 2400, 2400, "2400", -200},
    };
    for (const Case& c : cases) {
        WallSession edited;
        edited.openTemplate("2200");
        const model::Room before = edited.room();
        const model::ProjectEstimate estimateBefore = edited.session.estimate();
        const cmd::api::ScriptResult result =
            edited.session.runTool("room.setWallLength", {{"room", before.id}, {"wall", c.wall}, {"length", c.length}}, "");
        ASSERT_TRUE(result.ok) << c.what << ": " << result.error.message;
        EXPECT_EQ(edited.session.history->undoCount(), 1u) << c.what;

        const geom::Polygon against = WallSession::installationAt(c.front < 0 ? 2200 : c.depth);
        EXPECT_EQ(edited.room().solids[0].footprint, against) << c.what;
        EXPECT_EQ(edited.room().lights, before.lights) << c.what << ": the ceiling light keeps its place";

        WallSession reference;
        reference.openTemplate(c.depthText);
        model::Room drawn = reference.room();
        moveRoom(drawn, {0, c.front});
        takeIdentity(drawn, edited.room());
        // The typed wall grows at the end its tiles are measured from: they keep their distance from
        // the end that stayed, as everything on that wall does.
        drawn.finishes[model::wallKey(c.wall)].params.origin.x += c.depth - 2200;
        reference.session.project.rooms = {drawn};
        ++reference.session.documentVersion;
        expectAsDrawnAndUndone(edited, reference, before, estimateBefore, c.what, true);
    }
}

TEST(WallFollowersSession, APlanWallTakesTheInstallationAlong)
{
    struct Case {
        const char* what;
        const char* tool;
        json params;
        double depth;
    };
    const Case cases[] = {
        {"the back wall dragged out", "wall.moveSegment", {{"wall", "back"}, {"segment", 0}, {"by", {0, 200}}}, 2400},
        {"the back wall dragged in", "wall.moveSegment", {{"wall", "back"}, {"segment", 0}, {"by", {0, -200}}}, 2000},
        {"the right plan wall's length", "wall.setLength", {{"wall", "right"}, {"segment", 0}, {"length", 2500}}, 2400},
        {"the room wall's clear length", "room.setWallLength", {{"wall", "right"}, {"length", 2400}}, 2400},
    };
    for (const Case& c : cases) {
        WallSession edited;
        edited.openPlan(2200);
        const model::Room before = edited.room();
        const model::ProjectEstimate estimateBefore = edited.session.estimate();
        json params = c.params;
        if (std::string(c.tool) == "room.setWallLength") {
            params["room"] = before.id;
            for (std::size_t i = 0; i < before.wallSources.size(); ++i)
                if (before.wallSources[i].wall == "right") params["wall"] = i;
        }
        const cmd::api::ScriptResult result = edited.session.runTool(c.tool, params, "");
        ASSERT_TRUE(result.ok) << c.what << ": " << result.error.message;
        EXPECT_EQ(edited.session.history->undoCount(), 1u) << c.what;
        EXPECT_EQ(edited.room().solids.back().footprint, WallSession::installationAt(c.depth)) << c.what;
        EXPECT_EQ(edited.room().lights, before.lights) << c.what << ": the ceiling light keeps its place";

        WallSession reference;
        reference.openPlan(c.depth);
        model::Room drawn = reference.room();
        takeIdentity(drawn, edited.room());
        // A plan wall that grows at the end its tiles are measured from keeps them where they lay.
        drawn.finishes = edited.room().finishes;
        reference.session.project.rooms = {drawn};
        ++reference.session.documentVersion;
        expectAsDrawnAndUndone(edited, reference, before, estimateBefore, c.what, false);
    }
}

}  // namespace
}  // namespace qor::desktop
