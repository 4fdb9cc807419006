// Passes over a built scene: compaction with renumbered part lists, room origins, room boxes and the
// room behind each window, and the in-place refresh of doors and windows.
#include <gtest/gtest.h>

#include "fixtures/reference_bathroom.h"
#include "model/project.h"
#include "scene/build/builder.h"
#include "scene/view/cutaway.h"
#include "scene/structure/openings.h"
#include "scene/build/room_origin.h"
#include "scene/build/scene_passes.h"
#include "scene/shell_fixture.h"

namespace qor::scene {
namespace {

// The vertices lie in a row on the x axis, so the triangles have no area; these tests need just
// the counts. Two triangles give 6 vertices and 6 indices, and 0 triangles give an empty mesh that
// still names a material.
Mesh meshOf(int material, std::size_t triangles)
{
    Mesh mesh;
    mesh.material = material;
    mesh.name = "mesh " + std::to_string(material);
    for (std::size_t i = 0; i < 3 * triangles; ++i) {
        mesh.positions.insert(mesh.positions.end(), {static_cast<float>(i), 0.0F, 0.0F});
        mesh.indices.push_back(static_cast<std::uint32_t>(i));
    }
    return mesh;
}

// Follows one scene through compaction. Meshes 0, 2 and 3 have triangles and become 0, 1 and 2,
// and mesh 1 is dropped, so a part list that still held old numbers would point at the wrong mesh
// or past the end.
TEST(CompactScene, DropsEmptyMeshesAndUnusedMaterialsAndRenumbersEveryList)
{
    Scene scene;
    for (int i = 0; i < 6; ++i) {
        scene.materials.emplace_back();
        scene.materials.back().name = "m" + std::to_string(i);
    }
    // Material 3 is named by the empty mesh alone, so it goes together with that mesh. Materials 5
    // and 2 stay and become 0 and 1.
    scene.meshes = {meshOf(5, 1), meshOf(3, 0), meshOf(5, 2), meshOf(2, 1)};
    scene.textures.emplace_back();
    scene.lights.emplace_back();
    scene.environment.ev = 9.0F;
    scene.portals.push_back(Portal{});
    scene.openingFrames["d"] = {1.0, 2.0};
    scene.roomBoxes.push_back({});
    // Covers a kept mesh (0 and 3), the dropped one (1), a number past the end (7) and no mesh at
    // all (-1). Entries of the last three kinds must disappear instead of being renumbered.
    for (const int mesh : {0, 1, 3, 7, -1}) {
        scene.objectParts.push_back({"r", "o" + std::to_string(mesh), mesh, 0, 3});
        scene.cutRanges.push_back({mesh, 0, 3});
    }
    scene.lightParts.push_back({"r", "l", 2, 0, 3});
    scene.faceParts.push_back({"r", "wall:1", 1, 0, 3});
    scene.hostParts.push_back({"r", "solid", "s", 3, 0, 3});
    scene.openingParts.push_back({"r", "d", "", 2, 3, 3});

    compactScene(scene);
    ASSERT_EQ(scene.meshes.size(), 3U);
    // The old mesh 2, with two triangles, has moved up to place 1.
    EXPECT_EQ(scene.meshes[1].indices.size(), 6U);
    ASSERT_EQ(scene.materials.size(), 2U);
    EXPECT_EQ(scene.materials[0].name, "m5");  // order of first use by a kept mesh
    EXPECT_EQ(scene.materials[1].name, "m2");
    EXPECT_EQ(scene.meshes[0].material, 0);
    EXPECT_EQ(scene.meshes[1].material, 0);
    EXPECT_EQ(scene.meshes[2].material, 1);
    // Of the five parts just those of the old meshes 0 and 3 remain, in their old order, and 3 now
    // reads 2.
    ASSERT_EQ(scene.objectParts.size(), 2U);
    EXPECT_EQ(scene.objectParts[0].mesh, 0);
    EXPECT_EQ(scene.objectParts[1].id, "o3");
    EXPECT_EQ(scene.objectParts[1].mesh, 2);
    ASSERT_EQ(scene.cutRanges.size(), 2U);
    EXPECT_EQ(scene.cutRanges[1].mesh, 2);
    EXPECT_EQ(scene.lightParts[0].mesh, 1);
    EXPECT_TRUE(scene.faceParts.empty());
    EXPECT_EQ(scene.hostParts[0].mesh, 2);
    EXPECT_EQ(scene.openingParts[0].mesh, 1);
    EXPECT_EQ(scene.textures.size(), 1U);  // pictures stay even when unused
    EXPECT_EQ(scene.lights.size(), 1U);
    EXPECT_EQ(scene.environment.ev, 9.0F);
    EXPECT_EQ(scene.portals.size(), 1U);
    EXPECT_EQ(scene.openingFrames.size(), 1U);
    // Room boxes are not carried over, unlike portals and opening frames, so a pass that fills
    // them has to run after compaction.
    EXPECT_TRUE(scene.roomBoxes.empty());
}

// The scene has no materials at all, so number 4 points past the list. The triangles are worth
// keeping, and -1 marks them as having no material instead of leaving a bad index.
TEST(CompactScene, MeshOfAMissingMaterialIsKeptWithoutOne)
{
    Scene scene;
    scene.meshes = {meshOf(4, 1)};
    compactScene(scene);
    ASSERT_EQ(scene.meshes.size(), 1U);
    EXPECT_EQ(scene.meshes[0].material, -1);
    EXPECT_TRUE(scene.materials.empty());
}

// Moves the contour alone; the height and the rest stay as boxRoom made them. The offset may be
// negative, which puts the box's lower corner left of or below the plan's zero point.
model::Room roomAt(const std::string& id, double x, double y, double w, double d)
{
    model::Room room = test::boxRoom(id, w, d);
    for (geom::Vec2& p : room.contour) p = p + geom::Vec2{x, y};
    return room;
}

TEST(RoomOrigin, RoomsAreLaidSideBySideUnlessTheyStandApartOrThePlanHasWalls)
{
    model::Project project;
    project.rooms = {roomAt("a", 0, 0, 3000, 2000), roomAt("b", -500, 100, 2000, 800)};
    const SceneOptions options;
    EXPECT_EQ(roomOrigin(project, 0, options), (geom::Vec2{0, 0}));
    // Room a ends at x = 3000 and the default gap is 1000, so the box of b must start at 4000. Its
    // lowest x is -500, which gives 4000 + 500 = 4500, and its lowest y of 100 is taken back to 0
    // by -100.
    EXPECT_EQ(roomOrigin(project, 1, options), (geom::Vec2{4500, -100}));
    // A room number past the end gives the zero origin instead of failing.
    EXPECT_EQ(roomOrigin(project, 2, options), (geom::Vec2{0, 0}));
    SceneOptions wide;
    wide.roomGap = 250;
    // With the gap of 250 the box starts at 3250, and 3250 + 500 = 3750.
    EXPECT_EQ(roomOrigin(project, 1, wide), (geom::Vec2{3750, -100}));

    // The rooms still overlap here. A single wall in the floor plan is enough for them to keep
    // their own coordinates.
    project.floorPlan.walls.emplace_back();
    EXPECT_EQ(roomOrigin(project, 1, options), (geom::Vec2{0, 0}));
    // The wall is removed first, so that the zero origin below is due to the rooms standing apart.
    project.floorPlan.walls.clear();
    project.rooms[1] = roomAt("b", 3000, 0, 2000, 800);  // sharing an edge: apart
    EXPECT_EQ(roomOrigin(project, 1, options), (geom::Vec2{0, 0}));
    // One room alone does not count as standing apart, so it is laid too: its corner at (700,
    // -300) is moved to the zero point.
    project.rooms.resize(1);
    project.rooms[0] = roomAt("a", 700, -300, 3000, 2000);
    EXPECT_EQ(roomOrigin(project, 0, options), (geom::Vec2{-700, 300}));
}

// A window portal at plan (x, y) mm facing the plan direction (nx, ny).
Portal window(double x, double y, double nx, double ny)
{
    Portal p;
    // Plan millimetres become scene metres, and plan y becomes minus z because y points up in the
    // scene. Plan (4000, 2000) gives (4, 1.2, -2).
    p.center = {static_cast<float>(x / 1000), 1.2F, static_cast<float>(-y / 1000)};
    // The direction turns the same way but is not scaled, so plan (0, 1) becomes (0, 0, -1).
    p.normal = {static_cast<float>(nx), 0.0F, static_cast<float>(-ny)};
    return p;
}

// For each portal a point a little way along its normal is looked up in the rooms, and the box of
// the first room holding it is written to the portal.
TEST(WindowRooms, RoomBoxesAndTheFirstRoomBehindEachWindow)
{
    model::Project project;
    project.floorPlan.walls.emplace_back();  // rooms keep their own coordinates
    // Rooms a and b share the strip from x = 2000 to 3000, which makes the order of the rooms
    // decide for a window at 2500.
    project.rooms = {roomAt("a", 0, 0, 3000, 2000), roomAt("b", 2000, 0, 3000, 2000), roomAt("c", 0, 5000, 1000, 1000)};
    project.rooms[1].height = 2500;
    // Two points enclose no area, so room c gets no box and its window finds no room. That is why
    // two boxes are expected for three rooms.
    project.rooms[2].contour.resize(2);
    Scene scene;
    scene.portals = {window(2500, 0, 0, 1),      // probe in a and b: a is first
                     window(4000, 2000, 0, -1),  // probe in b only
                     window(500, 5000, 0, 1),    // probe in c, which has no area
                     window(2500, 0, 0, -1)};    // probe outside every room
    Portal tied = window(2500, 0, 0, 1);
    // A portal whose roomMax is already set counts as assigned. Its probe would land in room a, so
    // keeping the value shows that it was skipped.
    tied.roomMax = {1.0F, 1.0F, 1.0F};
    scene.portals.push_back(tied);
    assignWindowRooms(project, SceneOptions{}, scene);

    ASSERT_EQ(scene.roomBoxes.size(), 2U);
    // Plan y from 0 to 2000 becomes z from -2 to 0, so the far side of the room is in the minimum
    // corner.
    EXPECT_EQ(scene.roomBoxes[0].first, (Float3{0.0F, 0.0F, -2.0F}));
    EXPECT_EQ(scene.roomBoxes[0].second, (Float3{3.0F, 2.7F, 0.0F}));
    EXPECT_EQ(scene.roomBoxes[1].second, (Float3{5.0F, 2.5F, 0.0F}));
    EXPECT_EQ(scene.portals[0].roomMax, scene.roomBoxes[0].second);
    EXPECT_EQ(scene.portals[1].roomMin, scene.roomBoxes[1].first);
    EXPECT_EQ(scene.portals[1].roomMax, scene.roomBoxes[1].second);
    EXPECT_EQ(scene.portals[2].roomMax, (Float3{0.0F, 0.0F, 0.0F}));
    EXPECT_EQ(scene.portals[3].roomMax, (Float3{0.0F, 0.0F, 0.0F}));
    EXPECT_EQ(scene.portals[4].roomMax, (Float3{1.0F, 1.0F, 1.0F}));
}

// The two rooms overlap and the plan has no walls, so b is shifted by 4000. The window at x = 5500
// is at 1500 in b's own coordinates and inside its contour, which ends at 2000; without taking the
// shift off, the probe would miss both rooms.
TEST(WindowRooms, ProbeIsTestedInTheRoomsOwnCoordinates)
{
    model::Project project;
    project.rooms = {roomAt("a", 0, 0, 3000, 2000), roomAt("b", 0, 0, 2000, 1000)};
    Scene scene;
    scene.portals = {window(4500 + 1000, 1000, 0, -1)};  // room b is laid from x = 4000
    assignWindowRooms(project, SceneOptions{}, scene);
    ASSERT_EQ(scene.roomBoxes.size(), 2U);
    EXPECT_EQ(scene.roomBoxes[1].first, (Float3{4.0F, 0.0F, -1.0F}));
    EXPECT_EQ(scene.portals[0].roomMin, scene.roomBoxes[1].first);
}

// A scene built as the build does: a floor mesh, then the doors and windows of a room, compacted,
// indexed for the cutaway and finished.
struct OpeningRefresh : ::testing::Test {
    model::Project project;
    Scene scene;

    // The stored scene has its door and window closed, and the tests compare later refreshes with
    // it.
    OpeningRefresh()
    {
        model::Room room = test::boxRoom("r", 3000, 2000);
        room.openings.push_back(fixtures::bathroom::opening(model::OpeningKind::Door, "d1", 0, 200, 0, 800, 2100));
        room.openings.push_back(
            fixtures::bathroom::opening(model::OpeningKind::Window, "w1", 2, 1000, 900, 900, 1200));
        project.rooms.push_back(room);
        scene = build();
    }

    // Null angles leave the openings closed. The frame value is written as the roomFaceOffset of
    // door d1, which lets a test build with an offset that the project itself does not hold.
    Scene build(const std::map<std::string, double>* angles = nullptr, double frame = 0.0)
    {
        detail::Builder b(nullptr, SceneOptions{});
        b.flat("floor", "Пол", 0x808080, 0.5F);
        // The floor needs triangles of its own, or compaction would drop it as empty.
        b.scene.meshes[0] = meshOf(0, 2);
        // Stays empty on purpose, so that compaction removes it and the openings' meshes and
        // materials move up. The refresh then has to work on renumbered lists, as after a real
        // build.
        b.flat("empty", "Пусто", 0x808080, 0.5F);
        std::vector<detail::OpeningInstance> instances;
        collectRoomOpenings(project.rooms[0], {}, instances);
        for (detail::OpeningInstance& instance : instances)
            if (instance.openingId == "d1") instance.outline.roomFaceOffset = frame;
        b.openings(instances, angles);
        // Compaction comes before the hashing, so the keys and hashes are taken from the final
        // mesh list.
        compactScene(b.scene);
        indexCutaways(b.scene, false);
        finalizeScene(b.scene);
        return b.scene;
    }
};

// Reads the stored values, so finalizeScene or updateOpenings must have filled them before.
std::vector<std::uint64_t> hashes(const Scene& scene)
{
    std::vector<std::uint64_t> out;
    for (const Mesh& mesh : scene.meshes) out.push_back(mesh.hash);
    return out;
}

// The refreshed scene is checked against a scene built from the start with the door at 90 degrees.
// Positions, indices, keys and part ranges must be equal, so a refresh cannot be told from a full
// build by its geometry.
TEST_F(OpeningRefresh, OpeningAndClosingRegeneratesOnlyTheOpeningMeshes)
{
    const std::map<std::string, double> open{{"d1", 90.0}};
    const Scene closed = scene;
    const Scene reference = build(&open);
    // The meshes of doors and windows are picked out by the drawLast flag of their material; the
    // floor's material does not have it.
    std::vector<std::size_t> openingMeshes;
    for (std::size_t i = 0; i < scene.meshes.size(); ++i)
        if (scene.materials[static_cast<std::size_t>(scene.meshes[i].material)].drawLast) openingMeshes.push_back(i);
    ASSERT_FALSE(openingMeshes.empty());
    const std::size_t leaf = openingMeshes.back();
    // A marker, not real tangents: four numbers do not fit the vertex count, so their survival
    // shows that the refresh leaves this list alone.
    scene.meshes[leaf].tangents = {1.0F, 0.0F, 0.0F, 1.0F};
    ASSERT_TRUE(updateOpenings(scene, project, open, SceneOptions{}));
    EXPECT_EQ(scene.meshes.size(), reference.meshes.size());
    EXPECT_EQ(scene.materials.size(), closed.materials.size());
    for (std::size_t i = 0; i < scene.meshes.size(); ++i) {
        EXPECT_EQ(scene.meshes[i].positions, reference.meshes[i].positions) << i;
        EXPECT_EQ(scene.meshes[i].indices, reference.meshes[i].indices) << i;
        EXPECT_EQ(scene.meshes[i].key, reference.meshes[i].key) << i;
    }
    EXPECT_EQ(scene.meshes[leaf].tangents.size(), 4U) << "tangents are not touched";
    EXPECT_NE(hashes(scene), hashes(closed));
    // Mesh 0 is the floor, and its hash must stay while the hashes of the opening meshes change.
    EXPECT_EQ(scene.meshes[0].hash, closed.meshes[0].hash);
    ASSERT_EQ(scene.openingParts.size(), reference.openingParts.size());
    for (std::size_t i = 0; i < scene.openingParts.size(); ++i) {
        EXPECT_EQ(scene.openingParts[i].mesh, reference.openingParts[i].mesh);
        EXPECT_EQ(scene.openingParts[i].firstIndex, reference.openingParts[i].firstIndex);
        EXPECT_EQ(scene.openingParts[i].indexCount, reference.openingParts[i].indexCount);
    }
    EXPECT_EQ(scene.cutRanges.size(), reference.cutRanges.size());

    // And back: closing again gives the built scene's geometry and hashes (but the test tangents).
    ASSERT_TRUE(updateOpenings(scene, project, {}, SceneOptions{}));
    // The marker is removed and the hashes are taken again, so that it cannot make the closed
    // scene differ from the first build.
    scene.meshes[leaf].tangents.clear();
    finalizeScene(scene);
    EXPECT_EQ(hashes(scene), hashes(closed));
}

// The offset of 12 exists in the built scene's openingFrames and nowhere in the project. A refresh
// that worked from the project alone would put the door back at another depth, and the hashes
// would differ.
TEST_F(OpeningRefresh, RecordedFinishThicknessesAreKept)
{
    scene = build(nullptr, 12.0);
    ASSERT_EQ(scene.openingFrames.count("d1"), 1U);
    const std::vector<std::uint64_t> built = hashes(scene);
    ASSERT_TRUE(updateOpenings(scene, project, {}, SceneOptions{}));
    EXPECT_EQ(hashes(scene), built);
}

TEST_F(OpeningRefresh, OpeningAddedSinceTheBuildAsksForAFullRebuild)
{
    // The new door d2 brings a glass insert and a wood finish that the scene was not built with,
    // so it has no parts there to refresh.
    model::Opening glassDoor = fixtures::bathroom::opening(model::OpeningKind::Door, "d2", 1, 500, 0, 800, 2100);
    glassDoor.style.leaf = model::LeafStyle::GlassInsert;
    glassDoor.style.leafFinish = {model::FinishKind::Wood, 0x123456};
    project.rooms[0].openings.push_back(glassDoor);
    const Scene before = scene;
    // The call also asks for d1 at 90 degrees, which could be done. The refusal must leave even
    // that undone, so that the caller still holds a whole scene.
    EXPECT_FALSE(updateOpenings(scene, project, {{"d1", 90.0}}, SceneOptions{}));
    EXPECT_EQ(hashes(scene), hashes(before));
    EXPECT_EQ(scene.openingParts.size(), before.openingParts.size());
    EXPECT_EQ(scene.cutRanges.size(), before.cutRanges.size());
}

}  // namespace
}  // namespace qor::scene
