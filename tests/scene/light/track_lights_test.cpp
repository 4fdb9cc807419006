// Track lights: slot widths and the ceiling cut, hangers under flat and sloped ceilings, cup colours
// and the cylinders they are made of.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "geom/polygon.h"
#include "room/room_walls.h"
#include "scene/build/builder.h"
#include "scene/light/track_lights.h"
#include "scene/scene_fixture.h"
#include "scene/shell_fixture.h"

namespace qor::scene::detail {
namespace {

// Holds one room and the catalog its tracks refer to. Each test gets a fresh instance, so object
// and asset numbering restarts at 0. Tracks go in through addTrack() before a cut or a hanger is
// asked for.
struct TrackLights : ::testing::Test {
    model::Catalog catalog;
    model::Room room = test::boxRoom("r", 3000, 2000);

    // A 1200 × 40 × 50 track with the given mount and face width, its rail along x at y = 980.
    void addTrack(const std::string& mount, double face, double elevation, const std::string& article = "TR-1")
    {
        model::Asset asset;
        // The id joins the mount and the current object count, such as "track-recessed0". After
        // room.objects is cleared the same id returns, and the assignment into the catalog
        // replaces the old asset.
        asset.id = "track-" + mount + std::to_string(room.objects.size());
        asset.kind = "track";
        asset.article = article;
        asset.size = {1200, 40, 50};
        asset.track = model::AssetTrack{};
        asset.track->mount = mount;
        asset.track->face = face;
        catalog.assets[asset.id] = asset;
        model::Object object;
        object.id = "o" + std::to_string(room.objects.size());
        object.asset = asset.id;
        object.pos = {1500, 1000, elevation};
        room.objects.push_back(object);
    }

    // Returns a new level face at 2700 mm on each call, so a hole cut in one copy never shows in
    // the next.
    model::Surface ceiling() const
    {
        model::Surface face = test::floorFace("ceiling", 3000, 2000);
        face.kind = model::SurfaceKind::Ceiling;
        face.origin = {0, 0, 2700};
        return face;
    }

    // The slot's width (across the rail) cut out of the ceiling; 0 when nothing is cut.
    double slotWidth()
    {
        // Only the first hole is measured, so the room should hold a single slot track. The checks
        // below expect the 1200 mm length and the y position that addTrack() gives. They are
        // EXPECTs because an ASSERT cannot be used in a function that returns a value.
        std::vector<model::Surface> faces{ceiling()};
        cutTrackSlots(room, &catalog, faces);
        if (faces[0].holes.empty()) return 0.0;
        const geom::Box box = geom::bounds(faces[0].holes[0]);
        EXPECT_NEAR(box.maxX - box.minX, 1200, 1e-6);
        EXPECT_NEAR((box.minY + box.maxY) / 2, 980, 1e-6) << "centred on the rail";
        return box.maxY - box.minY;
    }
};

TEST_F(TrackLights, SlotWidthRules)
{
    struct Case {
        double face;
        double width;
    };
    // The slot follows the face width within limits: 20 stays 20, an unset 0 takes the track's 40
    // mm depth, 60 is capped to that depth, and 2 is raised to 4.
    for (const Case& c : {Case{20, 20}, Case{0, 40}, Case{60, 40}, Case{2, 4}}) {
        room.objects.clear();
        addTrack("recessed", c.face, 2700);
        EXPECT_NEAR(slotWidth(), c.width, 1e-6) << c.face;
    }
    room.objects.clear();
    // A stretch mount cuts as well, and half a millimetre below the ceiling still counts as being
    // at it.
    addTrack("stretch", 20, 2699.5);
    EXPECT_NEAR(slotWidth(), 20, 1e-6);
}

TEST_F(TrackLights, LowerOrSurfaceTracksCutNothing)
{
    // Each track fails for one reason alone: the first has the right mount but lies 5 mm too low,
    // the second is at ceiling height but has the wrong mount.
    addTrack("recessed", 20, 2695);
    addTrack("surface", 20, 2700);
    EXPECT_EQ(slotWidth(), 0.0);
    EXPECT_FALSE(isCeilingSlotTrack(room, room.objects[0], catalog.findAsset(room.objects[0].asset)));
    // A track whose asset cannot be found is no slot track; likewise, a null catalog below leaves
    // the ceiling whole.
    EXPECT_FALSE(isCeilingSlotTrack(room, room.objects[0], nullptr));
    std::vector<model::Surface> faces{ceiling()};
    cutTrackSlots(room, nullptr, faces);
    EXPECT_TRUE(faces[0].holes.empty());

    // A recessed track below the ceiling gets no hangers either.
    Builder b(&catalog, SceneOptions{});
    b.trackHangers(room, room.objects[0]);
    EXPECT_TRUE(b.scene.meshes.empty());
}

TEST_F(TrackLights, WallToWallSlotKeepsTheLargerPart)
{
    addTrack("recessed", 20, 2700);
    // The track now spans the full 3000 mm, so its slot splits the ceiling in two, which a hole
    // inside one outline cannot express.
    catalog.assets["track-recessed0"].size = {3000, 40, 50};
    room.objects[0].pos = {1500, 800, 2700};
    std::vector<model::Surface> faces{ceiling()};
    // The wall copies the ceiling's geometry, so its kind alone keeps it from being cut. The
    // sloped face stays a ceiling and is spared by its tilted axis.
    model::Surface wall = faces[0];
    wall.kind = model::SurfaceKind::Wall;
    model::Surface sloped = faces[0];
    sloped.axisV = {0, 0.8, 0.6};
    faces.push_back(wall);
    faces.push_back(sloped);
    cutTrackSlots(room, &catalog, faces);
    const geom::Box box = geom::bounds(faces[0].outline);
    // The rail lies 20 mm below the position, at 780, and the 20 mm slot covers 770 to 790. That
    // leaves strips of 770 and 1210 mm; the larger replaces the outline, with no hole.
    EXPECT_NEAR(box.minY, 790, 1e-6);
    EXPECT_NEAR(box.maxY, 2000, 1e-6);
    EXPECT_TRUE(faces[0].holes.empty());
    EXPECT_EQ(faces[1].outline, faces[2].outline) << "walls and sloped parts stay whole";
    EXPECT_EQ(faces[2].outline.size(), 4U);
}

TEST_F(TrackLights, HungTrackGetsTwoCablesInsetFromItsEnds)
{
    addTrack("surface", 0, 2650);  // top at the ceiling: fixed to it
    // Its top is at 2350 + 50 = 2400, which leaves 300 mm to the ceiling for the cables to bridge.
    addTrack("surface", 0, 2350, "TR-2W");
    Builder b(&catalog, SceneOptions{});
    b.trackHangers(room, room.objects[0]);
    // The cable mesh already exists though nothing is drawn: a track fixed to the ceiling
    // registers its materials but adds no geometry. One index serves both the material and its
    // mesh.
    EXPECT_TRUE(b.scene.meshes.at(static_cast<std::size_t>(b.materialIndex.at("track:cable"))).indices.empty());
    b.trackHangers(room, room.objects[1]);
    // The reference is taken after the last trackHangers() call, since a new material can grow the
    // mesh vector and move its elements.
    const Mesh& cable = b.scene.meshes.at(static_cast<std::size_t>(b.materialIndex.at("track:cable")));
    // Two cables of 80 vertices each, the count TrackCylinder checks for eight sides.
    ASSERT_EQ(cable.positions.size() / 3, 160U);
    std::set<long> xs;
    // Upward normals pick out the top caps. Rounding x to 10 mm merges a thin cap's rim with its
    // centre. The track spans 900 to 2100, so 150 mm in gives 1050 and 1950.
    for (std::size_t i = 0; i < cable.positions.size(); i += 3)
        if (cable.normals[i + 1] > 0.5F) xs.insert(std::lround(cable.positions[i] * 100.0F) * 10);
    EXPECT_EQ(xs, (std::set<long>{1050, 1950})) << "cap centres 150 mm in from each end";
    EXPECT_EQ(b.materialIndex.count("track:cup:white"), 1U);
    const Material& white = b.scene.materials.at(static_cast<std::size_t>(b.materialIndex.at("track:cup:white")));
    EXPECT_NEAR(white.color[0], 240.0F / 255.0F, 1e-6F);
    EXPECT_EQ(white.name, "Чашка подвеса");
    EXPECT_EQ(b.materialIndex.count("track:cup:black"), 1U) << "the first track's article has no W";
    const Material& cableMaterial = b.scene.materials.at(static_cast<std::size_t>(b.materialIndex.at("track:cable")));
    EXPECT_EQ(cableMaterial.metallic, 1.0F);
    EXPECT_EQ(cableMaterial.roughness, 0.3F);
}

TEST_F(TrackLights, SlopedCeilingGivesEachCableItsOwnLength)
{
    room.slopes.push_back({1, 1800, 2000});  // falling towards the wall at x = 3000
    addTrack("surface", 0, 1500);
    Builder b(&catalog, SceneOptions{});
    b.trackHangers(room, room.objects[0]);
    const Mesh& cable = b.scene.meshes.at(static_cast<std::size_t>(b.materialIndex.at("track:cable")));
    // The cable's top caps, one per hanger: 12 mm below the ceiling over each hanger.
    std::map<long, float> tops;
    // A cap is level, so its vertices share one height and overwriting the entry under the same
    // key loses nothing.
    for (std::size_t i = 0; i < cable.positions.size(); i += 3)
        if (cable.normals[i + 1] > 0.5F) tops[std::lround(cable.positions[i] * 100.0F) * 10] = cable.positions[i + 1];
    ASSERT_EQ(tops.size(), 2U);
    EXPECT_NEAR(tops.at(1050) * 1000.0, model::ceilingHeightAt(room, {1050, 980}) - 12, 1e-3);
    EXPECT_NEAR(tops.at(1950) * 1000.0, model::ceilingHeightAt(room, {1950, 980}) - 12, 1e-3);
    // The two heights must clearly differ; otherwise the checks above could also pass under a flat
    // ceiling.
    EXPECT_GT(tops.at(1050) - tops.at(1950), 0.3F);
}

TEST(TrackCylinder, CountsAndNormals)
{
    Builder b(nullptr, SceneOptions{});
    const int m = b.flat("m", "M", 0xFFFFFF, 0.5F);
    b.addCylinder(m, {100, 200}, 0, 10, 5, 8);
    // This reference is used again after the later addCylinder() calls, which therefore must not
    // add meshes.
    const Mesh& mesh = b.scene.meshes[static_cast<std::size_t>(m)];
    EXPECT_EQ(mesh.positions.size() / 3, 80U);
    // Eight sides make 16 triangles around the wall and 8 in each cap, 32 in all.
    EXPECT_EQ(mesh.indices.size() / 3, 32U);
    for (const std::uint32_t index : mesh.indices) EXPECT_LT(index, 80U);
    for (std::size_t v = 0; v < 80; ++v) {
        // Every normal points away from the axis or out of its cap.
        const float nx = mesh.normals[3 * v];
        const float ny = mesh.normals[3 * v + 1];
        const float nz = mesh.normals[3 * v + 2];
        EXPECT_NEAR(nx * nx + ny * ny + nz * nz, 1.0F, 1e-5F);
        // The offsets run from the cylinder's middle: plan (100, 200) is x 0.1 and z −0.2, and
        // heights 0 to 10 mm centre on 0.005.
        const float dx = mesh.positions[3 * v] - 0.1F;
        const float dz = mesh.positions[3 * v + 2] + 0.2F;
        const float dy = mesh.positions[3 * v + 1] - 0.005F;
        // An outward normal gives a dot product of about 0.005 here, and an inverted one about
        // −0.005, far beyond the tolerance.
        EXPECT_GE(nx * dx + ny * dy + nz * dz, -1e-6F);
    }
    // A cylinder of no height and one of no sides are both ignored, so the triangle count stays at
    // 32.
    b.addCylinder(m, {0, 0}, 10, 10, 5, 8);
    b.addCylinder(m, {0, 0}, 0, 10, 5, 0);
    EXPECT_EQ(mesh.indices.size() / 3, 32U);
}

}  // namespace
}  // namespace qor::scene::detail
