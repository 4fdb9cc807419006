// The cutaway: triangle frames, wall planes and the plane search, grouping of builder ranges, room
// faces, doors and windows, wall runs, reindexing, and applying it for cameras inside, outside and
// above a built room.
#include <gtest/gtest.h>

#include "room/room_templates.h"
#include "room/wall_fit.h"
#include "scene/cutaway_fixture.h"
#include "scene/view/mesh_picker.h"
#include "scene/light/room_lights.h"
#include "scene/light_fixture.h"

namespace qor::scene {
namespace {

using test::addRectX;
using test::addRectZ;
using test::cutRange;
using test::fields;

// The second argument of triangleFrame is an offset into the index list, not a triangle number: 3
// is the second triangle and 6 lies just past the six indices. The second triangle's corners lie
// on one line, so it has no area and no normal to give. The first has legs of 2, hence area 2 and
// its centre at 2/3.
TEST(CutawayFrames, CentreNormalAreaAndDegenerateTriangles)
{
    Mesh mesh;
    test::addTriangle(mesh, {Float3{0, 0, 0}, Float3{2, 0, 0}, Float3{0, 2, 0}});
    test::addTriangle(mesh, {Float3{0, 0, 0}, Float3{1, 1, 1}, Float3{2, 2, 2}});
    TriangleFrame frame;
    ASSERT_TRUE(triangleFrame(mesh, 0, frame));
    EXPECT_FLOAT_EQ(frame.area, 2.0F);
    EXPECT_FLOAT_EQ(frame.centre[0], 2.0F / 3.0F);
    EXPECT_EQ(frame.normal, (Float3{0, 0, 1}));
    EXPECT_FALSE(triangleFrame(mesh, 3, frame)) << "no area";
    EXPECT_FALSE(triangleFrame(mesh, 6, frame)) << "past the indices";
    // This spoils the mesh, so it comes after the checks that need the first triangle whole. No
    // vertex 99 exists, and the call must refuse it rather than read past the positions.
    mesh.indices[0] = 99;
    EXPECT_FALSE(triangleFrame(mesh, 0, frame)) << "a missing vertex";
}

// The uv pair of a wall shell vertex holds the wall's outward direction as (x, z). A triangle
// founds a plane when its own normal agrees with that pair, which is why the inner face, with uv
// (0, 1) but facing −z, adds nothing.
TEST(CutawayPlanes, OuterFacesOnlyWithTheirExtents)
{
    Scene scene = test::wallScene();
    addRectZ(scene.meshes[0], 0.0F, 3.0F, 0.0F, 2.7F, 0.0F, false, 0.0F, 1.0F);  // inner face: no plane
    addRectX(scene.meshes[0], -0.1F, 0.1F, 0.0F, 2.7F, 3.0F, 1.0F, 0.0F);       // the wall's end
    // The merged plane keeps the offset of the face that came first, 0.1 and not 0.1015, while its
    // extent grows to take in the new face.
    addRectZ(scene.meshes[0], 3.0F, 4.0F, 0.0F, 2.7F, 0.1015F, true, 0.0F, 1.0F);  // within 2 mm: same plane
    const std::vector<WallPlane> planes = collectWallPlanes(scene);
    ASSERT_EQ(planes.size(), 2U);
    EXPECT_FLOAT_EQ(planes[0].offset, 0.1F);
    // For a plane facing +z the position along the wall is −x, so faces over x 0..3 and 3..4
    // together span −4..0.
    EXPECT_FLOAT_EQ(planes[0].minAlong, -4.0F);
    EXPECT_FLOAT_EQ(planes[0].maxAlong, 0.0F);
    EXPECT_FLOAT_EQ(planes[0].maxY, 2.7F);
    EXPECT_FLOAT_EQ(planes[1].normalX, 1.0F);
    EXPECT_FLOAT_EQ(planes[1].offset, 3.0F);
    // One float less leaves the last vertex with half a pair. The mesh is then passed over as a
    // whole, and as it held both planes the result is empty.
    scene.meshes[0].uvs.pop_back();
    EXPECT_TRUE(collectWallPlanes(scene).empty()) << "not one uv pair per vertex";
}

TEST(CutawayPlanes, NearestPlaneBehindWithinExtentAndOrientation)
{
    // Two planes facing +z: the wall at z = 0.1 and a box face in front of it at z = −0.2.
    std::vector<WallPlane> planes(2);
    // Both planes cover x 0..3, written as −3..0 because the position along them is −x, and
    // heights 0..2.7. They differ in their offset alone, so the depth cases below turn on
    // distance.
    for (WallPlane& p : planes) {
        p.normalZ = 1.0F;
        p.minAlong = -3.0F;
        p.maxAlong = 0.0F;
        p.minY = 0.0F;
        p.maxY = 2.7F;
    }
    planes[0].offset = 0.1F;
    planes[1].offset = -0.2F;
    struct Case {
        Float3 centre;
        Float3 normal;
        int mode;
        int plane;
    };
    const Float3 in{0, 0, -1}, out{0, 0, 1}, side{1, 0, 0}, up{0, 1, 0};
    // A plane counts when the face lies behind it, and the nearest one wins. At z = 0 the face is
    // 0.1 behind plane 0 but in front of plane 1, so it gets 0. At z = −0.3 it is 0.4 behind plane
    // 0 and 0.1 behind plane 1, so it gets 1. At −0.6 plane 1 is still in reach at 0.4, at −1.0 it
    // is not at 0.8. The next two cases miss the extent, at x = 4 and y = 3.
    for (const Case& c : {Case{{1.5F, 1.0F, 0.0F}, in, 0, 0}, Case{{1.5F, 1.0F, -0.3F}, in, 0, 1},
                          Case{{1.5F, 1.0F, -0.6F}, in, 0, 1}, Case{{1.5F, 1.0F, -1.0F}, in, 0, -1},
                          Case{{4.0F, 1.0F, 0.0F}, in, 0, -1}, Case{{1.5F, 3.0F, 0.0F}, in, 0, -1},
                          Case{{1.5F, 1.0F, 0.0F}, out, 0, -1}, Case{{1.5F, 1.0F, 0.0F}, out, 1, 0},
                          Case{{1.5F, 1.0F, 0.0F}, side, 1, -1}, Case{{1.5F, 1.0F, 0.0F}, side, 2, 0},
                          Case{{1.5F, 0.01F, 0.0F}, up, 2, -1}, Case{{1.5F, 0.5F, 0.0F}, up, 2, 0}}) {
        TriangleFrame frame;
        frame.centre = c.centre;
        frame.normal = c.normal;
        // The mode sets how strict the facing is: 0 takes a face looking against the plane's
        // normal, 1 also one looking along it, 2 also one at right angles to it. Even in mode 2
        // the face at height 0.01, just over the plane's foot, finds no wall, while the one at 0.5
        // does.
        EXPECT_EQ(findWallPlane(planes, frame, c.mode), c.plane)
            << c.centre[0] << " " << c.centre[1] << " " << c.centre[2] << " mode " << c.mode;
    }
}

TEST(CutawayIndex, GroupsTakeTheirWallPlaneOrDropOut)
{
    Scene scene = test::wallScene();
    Mesh& faces = scene.meshes[1];
    addRectZ(faces, 1.0F, 1.2F, 1.0F, 1.2F, 0.0F, false);   // triangles 0, 1: against the wall
    addRectZ(faces, 1.0F, 1.2F, 1.0F, 1.2F, -1.0F, false);  // 2, 3: in the middle of the room
    // The helper takes the mesh, the first triangle, the number of triangles, the group, whether
    // the range is grouped and a height; the CutRange itself stores indices, three per triangle.
    // Group −1 marks a range that stands alone.
    scene.cutRanges = {cutRange(1, 0, 1, 6, true), cutRange(1, 2, 1, 5, true), cutRange(1, 3, 1, 7, true, 2.0F),
                       cutRange(1, 1, 1, 0, false, 2.5F), cutRange(1, 0, 2, -1, true), cutRange(1, 2, 2, -1, true),
                       cutRange(1, 2, 1, 6, true), cutRange(9, 0, 1, 6, true)};
    indexCutaways(scene, false);
    // From here on the expected result is built by hand. The lone range on triangles 2 and 3 has
    // no wall in reach and vanishes, as does the one naming mesh 9, which the scene does not have.
    CutRange wall = cutRange(1, 0, 2, -1, true);
    wall.dirZ = 1.0F;
    wall.offset = 0.1F;
    CutRange joined = cutRange(1, 0, 1, 6, true);
    joined.dirZ = 1.0F;
    joined.offset = 0.1F;
    // Triangle 2 is too far from the wall to find a plane by itself. It shares group 6 with
    // triangle 0, so it takes that member's plane and hides with it; its first index is 2 × 3 = 6.
    CutRange joinedFree = joined;
    joinedFree.firstIndex = 6;
    CutRange run = cutRange(0, 0, 2, -1, true);
    run.dirZ = 1.0F;
    run.offset = 0.1F;
    // Fixed and lone ranges in their order, then groups by key ("c|5" found no wall), then the runs.
    const std::vector<CutRange> expected{cutRange(1, 1, 1, 0, false, 2.5F), wall, joined, joinedFree,
                                         cutRange(1, 3, 1, 7, true, 2.0F), run};
    ASSERT_EQ(scene.cutRanges.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(fields(scene.cutRanges[i]), fields(expected[i])) << i;
}

TEST(CutawayIndex, NicheFacesHideTogetherRevealsApart)
{
    Scene scene = test::wallScene();
    addRectZ(scene.meshes[1], 1.0F, 1.2F, 1.0F, 1.2F, 0.0F, false);   // near the wall
    addRectZ(scene.meshes[1], 1.0F, 1.2F, 1.0F, 1.2F, -1.0F, false);  // far from it
    // The two niche parts form one group, so the far side face borrows the plane found by the
    // back. Each reveal is a group of its own and has to find a wall by itself. The floor part
    // gets no range.
    scene.faceParts = {{"r", "niche:N1:back", 1, 0, 6}, {"r", "niche:N1:side:0", 1, 6, 6},
                       {"r", "reveal:w:0", 1, 0, 6}, {"r", "reveal:w:1", 1, 6, 6}, {"r", "floor", 1, 0, 12}};
    indexCutaways(scene, false);
    // Keeping mesh 1 alone leaves out the run that indexing adds for the shell, mesh 0.
    std::vector<std::pair<int, float>> planar;
    for (const CutRange& r : scene.cutRanges)
        if (r.mesh == 1) planar.emplace_back(r.firstIndex, r.dirZ);
    // Groups in key order: both niche faces, then the reveal near the wall; the far reveal dropped out.
    EXPECT_EQ(planar, (std::vector<std::pair<int, float>>{{0, 1.0F}, {6, 1.0F}, {0, 1.0F}}));
}

// A run is an unbroken stretch of triangles that belong to the same plane. The two triangles
// without a direction end the first run, so the inner face gets a run of its own at index 18
// although its plane is that of the first.
TEST(CutawayIndex, WallRunsFollowThePlaneOfEachTriangle)
{
    Scene scene = test::wallScene();
    Mesh& shell = scene.meshes[0];
    addRectZ(shell, 0.0F, 3.0F, 2.7F, 2.8F, 0.0F, true);       // triangles 2, 3: no direction
    addRectX(shell, -0.1F, 0.1F, 0.0F, 2.7F, 3.0F, 1.0F, 0.0F);  // 4, 5: the end, facing +x
    addRectZ(shell, 0.0F, 3.0F, 0.0F, 2.7F, 0.0F, false, 0.0F, 1.0F);  // 6, 7: inner face, same plane as 0, 1
    std::vector<CutRange> runs;
    addWallRuns(scene, collectWallPlanes(scene), runs);
    ASSERT_EQ(runs.size(), 3U);
    EXPECT_EQ(std::tuple(runs[0].firstIndex, runs[0].indexCount, runs[0].dirZ), std::tuple(0, 6, 1.0F));
    EXPECT_EQ(std::tuple(runs[1].firstIndex, runs[1].indexCount, runs[1].dirX, runs[1].offset),
              std::tuple(12, 6, 1.0F, 3.0F));
    // The inner face lies at z = 0 but carries the outer face's offset, 0.1. Both sides of the
    // wall thus hide at the same camera position, and no half of it is left standing.
    EXPECT_EQ(std::tuple(runs[2].firstIndex, runs[2].indexCount, runs[2].offset), std::tuple(18, 6, 0.1F));
    EXPECT_EQ(runs[2].group, -1);
    EXPECT_TRUE(runs[2].grouped);
}

TEST(CutawayApply, KeepsOrDropsTheRemovedFaces)
{
    Scene scene;
    scene.materials.resize(1);
    scene.meshes.resize(2);
    for (Mesh& mesh : scene.meshes) {
        mesh.material = 0;
        // Any value but 0 will do here: it lets the checks below tell a hash that was reset from
        // one left alone.
        mesh.hash = 7;
        addRectZ(mesh, 0.0F, 1.0F, 0.0F, 1.0F, 0.0F, true);
    }
    scene.meshes[0].key = "m#0";
    scene.meshes[1].key = "m#1";
    // The plane is z = 0 facing +z, so a camera at z = 2 is outside and hides the range, and one
    // at z = −2 does not. It covers the first of the mesh's two triangles.
    CutRange hides = cutRange(0, 0, 1, -1, false);
    hides.dirZ = 1.0F;
    CutRange second = hides;
    second.mesh = 1;
    CutRange stays = cutRange(1, 1, 5, -1, false);  // reaches past the mesh: cut short
    // The last range names mesh 5 of a scene with two; applying the cutaway has to pass over it.
    scene.cutRanges = {hides, second, stays, cutRange(5, 0, 1, -1, false)};

    Scene dropped = scene;
    applyCutaway(dropped, 0.0, 0.5, 2.0, false);
    EXPECT_EQ(dropped.meshes.size(), 2U);
    EXPECT_EQ(dropped.materials.size(), 1U);
    // The first triangle's indices are gone and the second's have moved to the front.
    EXPECT_EQ(dropped.meshes[0].indices, (std::vector<std::uint32_t>{3, 4, 5}));
    EXPECT_EQ(dropped.meshes[0].hash, 0U) << "the cached hash is dropped with the triangles";
    // The ranges are offsets into the old index lists. Once triangles are taken out they would
    // point at the wrong ones, so a cut scene must not keep them.
    EXPECT_TRUE(dropped.cutRanges.empty());

    Scene kept = scene;
    applyCutaway(kept, 0.0, 0.5, 2.0, true);
    ASSERT_EQ(kept.meshes.size(), 4U);
    // Both meshes use material 0, so their copies share one cut material instead of getting one
    // each.
    ASSERT_EQ(kept.materials.size(), 2U);
    EXPECT_TRUE(kept.materials[1].cut);
    EXPECT_FALSE(kept.materials[0].cut);
    EXPECT_EQ(kept.meshes[2].key, "m#0@cut");
    EXPECT_EQ(kept.meshes[3].key, "m#1@cut");
    EXPECT_EQ(kept.meshes[3].material, 1);
    EXPECT_EQ(kept.meshes[3].indices, (std::vector<std::uint32_t>{0, 1, 2}));
    // The copy takes over the full vertex list, so the hidden triangles keep their index values
    // and need no renumbering.
    EXPECT_EQ(kept.meshes[3].positions, scene.meshes[1].positions);

    Scene inside = scene;
    applyCutaway(inside, 0.0, 0.5, -2.0, true);
    EXPECT_EQ(inside.meshes.size(), 2U) << "nothing hides: no copies";
    EXPECT_EQ(inside.meshes[0].hash, 7U);
}

TEST(CutawayRoom, CameraInsideHidesNothing)
{
    Scene scene = test::cutawayScene();
    // Without ranges the comparison below would hold for a scene that was never indexed.
    ASSERT_FALSE(scene.cutRanges.empty());
    const Scene before = scene;
    applyCutaway(scene, 1.5, 1.5, -1.0, false);
    for (std::size_t m = 0; m < before.meshes.size(); ++m)
        EXPECT_EQ(scene.meshes[m].indices.size(), before.meshes[m].indices.size()) << before.meshes[m].key;
}

// With start position 0, rfind can match at the very beginning only, so this tests for a prefix
// without searching the rest of the text.
bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The share of each outer shell face hidden, by outward direction (u, v).
std::map<std::pair<int, int>, double> shellShares(const Scene& before, const Scene& after)
{
    // Per direction, the first number adds up the hidden shares and the second counts triangles.
    // Each triangle weighs the same whatever its area. An entry is made only when a triangle is
    // counted into it, so the division at the end never meets a zero.
    std::map<std::pair<int, int>, std::pair<double, double>> sums;
    for (std::size_t m = 0; m < before.meshes.size(); ++m) {
        const Mesh& mesh = before.meshes[m];
        if (!before.materials[static_cast<std::size_t>(mesh.material)].wallShell) continue;
        TriangleFrame frame;
        for (std::size_t at = 0; at + 2 < mesh.indices.size(); at += 3) {
            const float u = mesh.uvs[2 * mesh.indices[at]];
            const float v = mesh.uvs[2 * mesh.indices[at] + 1];
            // The call to triangleFrame must stand first, since it fills the frame whose normal
            // the second half reads. For uv (0, 1) an outer face with normal +z gives 1 and is
            // counted, an inner face gives −1 and a wall top 0, and both are skipped.
            if (!triangleFrame(mesh, at, frame) || u * frame.normal[0] + v * frame.normal[2] < 0.99F) continue;
            // Rounding to whole numbers gives exact map keys, so tiny differences in the uv floats
            // do not split one side into several entries.
            auto& [hidden, all] = sums[{static_cast<int>(std::lround(u)), static_cast<int>(std::lround(v))}];
            hidden += test::cutShare(before, after, static_cast<int>(m), static_cast<int>(at), 3);
            all += 1.0;
        }
    }
    std::map<std::pair<int, int>, double> shares;
    for (const auto& [direction, sum] : sums) shares[direction] = sum.first / sum.second;
    return shares;
}

TEST(CutawayRoom, CameraOutsideOneWallHidesThatWallAndWhatIsInIt)
{
    const Scene scene = test::cutawayScene();
    // The camera stands at z = 3, beyond wall 0, whose outer face is at z = 0.1 and looks to +z.
    // It stays on the inner side of the other three walls.
    const Scene after = test::cutFrom(scene, 1.5, 1.5, 3.0);
    int checked = 0;
    for (const ScenePart& part : scene.faceParts) {
        const bool wall0 = part.id == "wall:0" || startsWith(part.id, "niche:N1") || startsWith(part.id, "reveal:");
        if (!wall0 && !startsWith(part.id, "wall:")) continue;
        EXPECT_DOUBLE_EQ(test::cutShare(scene, after, part.mesh, part.firstIndex, part.indexCount), wall0 ? 1.0 : 0.0)
            << part.id;
        ++checked;
    }
    // Guards against a loop that passes because it matched too few parts, for example after a
    // change of the part ids.
    EXPECT_GE(checked, 8);
    for (const OpeningPart& part : scene.openingParts)
        EXPECT_DOUBLE_EQ(test::cutShare(scene, after, part.mesh, part.firstIndex, part.indexCount),
                         part.openingId == "win" ? 1.0 : 0.0)
            << part.openingId;
    const auto shares = shellShares(scene, after);
    ASSERT_EQ(shares.size(), 4U);
    for (const auto& [direction, share] : shares)
        EXPECT_DOUBLE_EQ(share, direction == std::pair(0, 1) ? 1.0 : 0.0) << direction.first << " " << direction.second;
}

TEST(CutawayRoom, CameraAboveHidesCeilingsAndLowLampsButNoWall)
{
    Scene scene = test::cutawayScene();
    // Gives back a copy of the part, or an empty one when the id is not found.
    const auto wallPart = [&](const char* key) {
        for (const ScenePart& part : scene.faceParts)
            if (part.id == key) return part;
        return ScenePart{};
    };
    const ScenePart lowLamp = wallPart("wall:1");
    const ScenePart highLamp = wallPart("wall:3");
    // The faces of walls 1 and 3 play the lamps. These ranges have a height and no direction, so
    // only the camera's height decides: 5.0 is over 2.6 and hides the first, but under 6.0 and
    // leaves the second.
    CutRange low{lowLamp.mesh, lowLamp.firstIndex, lowLamp.indexCount};
    low.above = 2.6F;
    CutRange high{highLamp.mesh, highLamp.firstIndex, highLamp.indexCount};
    high.above = 6.0F;
    scene.cutRanges.push_back(low);
    scene.cutRanges.push_back(high);
    const Scene after = test::cutFrom(scene, 1.5, 5.0, -1.0);
    for (const char* key : {"wall:0", "wall:1", "wall:2", "wall:3"}) {
        const ScenePart part = wallPart(key);
        EXPECT_DOUBLE_EQ(test::cutShare(scene, after, part.mesh, part.firstIndex, part.indexCount),
                         std::string(key) == "wall:1" ? 1.0 : 0.0)
            << key;
    }
    int overheadMeshes = 0;
    for (std::size_t m = 0; m < scene.meshes.size(); ++m) {
        if (!scene.materials[static_cast<std::size_t>(scene.meshes[m].material)].overhead) continue;
        ++overheadMeshes;
        // Copies of hidden faces are added behind the existing meshes, and an emptied mesh keeps
        // its place, so the same number finds the same mesh in both scenes.
        EXPECT_EQ(after.meshes[m].indices.size(), 0U) << scene.meshes[m].key;
    }
    EXPECT_GE(overheadMeshes, 2) << "ceiling face and ceiling slab";
    for (const auto& [direction, share] : shellShares(scene, after)) EXPECT_DOUBLE_EQ(share, 0.0);
    // The room's ceiling stays for light and shadow; the slab over it and over the wall tops goes,
    // or it would shade the tops the cut lays open.
    int slabs = 0, ceilingCopies = 0;
    for (const Material& material : scene.materials) slabs += material.ceilingSlab ? 1 : 0;
    for (const Mesh& mesh : after.meshes) {
        if (!mesh.key.ends_with("@cut")) continue;
        const Material& material = after.materials[static_cast<std::size_t>(mesh.material)];
        EXPECT_FALSE(material.ceilingSlab) << mesh.key << " keeps the slab over the wall tops";
        ceilingCopies += material.overhead ? 1 : 0;
    }
    EXPECT_EQ(slabs, 1);
    EXPECT_EQ(ceilingCopies, 1) << "the room's ceiling";
}

// A lamp hidden with the ceiling takes its light out of the camera's sight (the photo would show its
// back as a dark disc floating over the room); the light still lights the room, and a lamp that
// stays in view keeps its light seen.
TEST(CutawayRoom, ALampHiddenWithTheCeilingHidesItsLightFromTheCamera)
{
    model::Room room = test::lightRoom();
    model::Light sconce = test::fixture("w", model::LightKind::Sconce, 1500, 0);
    // Fixed to the wall and not the ceiling, so it stays in view although the camera at 5 m is
    // well above its 1.6 m.
    sconce.fromCeiling = false;
    sconce.z = 1600;
    room.lights = {test::fixture("s", model::LightKind::Spot), test::fixture("p", model::LightKind::Pendant, 2000),
                   test::fixture("f", model::LightKind::Surface, 2500), sconce};
    Scene scene;
    addRoomLights(room, {}, scene, {});
    // The expected flags are matched by position, so the scene must hold exactly these four
    // lights, in the room's order.
    ASSERT_EQ(scene.lights.size(), 4U);
    struct Case {
        double y;
        std::vector<bool> cut;  ///< per light: spot, pendant, surface, sconce
    };
    for (const Case& c : {Case{5.0, {true, true, true, false}}, Case{1.5, {false, false, false, false}}})
        for (const bool keepCut : {true, false}) {
            Scene after = scene;
            applyCutaway(after, 1.5, c.y, -1.0, keepCut);
            for (std::size_t i = 0; i < after.lights.size(); ++i) {
                EXPECT_EQ(after.lights[i].cut, c.cut[i]) << after.lights[i].id << " from " << c.y << " m";
                EXPECT_EQ(after.lights[i].flux, scene.lights[i].flux) << after.lights[i].id;
            }
        }
}

TEST(CutawayRoom, ReindexRebuildsOnlyDoorsAndWindows)
{
    Scene scene = test::cutawayScene();
    const std::vector<CutRange> first = scene.cutRanges;
    indexCutaways(scene, true);
    std::vector<CutRange> kept;
    std::size_t openings = 0;
    for (const CutRange& r : first) {
        if (isOpeningPartMesh(scene, r.mesh))
            ++openings;
        else
            kept.push_back(r);
    }
    ASSERT_GT(openings, 0U);
    // The rebuilt door and window ranges replace the old ones. Were they added to them, or the
    // shell walked again, the count would grow with each call.
    ASSERT_EQ(scene.cutRanges.size(), kept.size() + openings) << "no wall runs added again";
    for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(fields(scene.cutRanges[i]), fields(kept[i])) << i;
    for (std::size_t i = kept.size(); i < scene.cutRanges.size(); ++i) {
        EXPECT_TRUE(isOpeningPartMesh(scene, scene.cutRanges[i].mesh));
        // The squared length of the direction is near 1 when a wall was found and 0 when not, so
        // each rebuilt range must have its wall.
        EXPECT_GT(scene.cutRanges[i].dirX * scene.cutRanges[i].dirX + scene.cutRanges[i].dirZ * scene.cutRanges[i].dirZ,
                  0.9F);
    }
    // The first reindex may move door and window ranges to the end; a second one must change
    // nothing, order included.
    const std::vector<CutRange> again = scene.cutRanges;
    indexCutaways(scene, true);
    ASSERT_EQ(scene.cutRanges.size(), again.size());
    for (std::size_t i = 0; i < again.size(); ++i) EXPECT_EQ(fields(scene.cutRanges[i]), fields(again[i])) << i;
}

}  // namespace
}  // namespace qor::scene

namespace qor::scene {
namespace {

// A box standing on the floor against a wall stays drawn when the cutaway hides that wall: a ray cast
// down through its footprint meets the box's top, never the background through a hole in the floor
// (the floor is cut out under the box). Each room of a template with the box against each of its walls,
// the camera 3 m outside that wall's middle at eye height, no ceiling.
TEST(CutawayRoom, ABoxOnTheFloorStaysWhenItsWallIsCutAway)
{
    for (const char* id : {"rect", "bevel_corner"}) {
        std::string error;
        const model::Room shape = model::applyTemplate(id, {}, error);
        ASSERT_TRUE(error.empty()) << error;
        for (int wall = 0; wall < static_cast<int>(shape.contour.size()); ++wall) {
            model::Room room = shape;
            const model::WallFrame frame = model::wallFrameOf(room, wall);
            // The box is 600 mm wide and centred on the wall, so a wall of 800 mm leaves 100 mm
            // free on either side. Shorter walls are left out.
            if (!frame.valid || frame.length < 800.0) continue;
            model::Solid box;
            box.id = "box";
            // The frame takes a distance along the wall and a depth into the room, in millimetres.
            // On a wall of 3000 the box runs from 1200 to 1800 along it and 400 deep.
            box.footprint = {frame.at(frame.length / 2 - 300, 0), frame.at(frame.length / 2 + 300, 0),
                             frame.at(frame.length / 2 + 300, 400), frame.at(frame.length / 2 - 300, 400)};
            box.height = 900;
            room.solids = {box};
            SceneOptions options;
            options.ceilings = false;
            Scene scene = test::builtRoomScene(room, test::cutawayCatalog(), options);
            const geom::Vec2 eye = frame.at(frame.length / 2, -3000);
            // The model is in millimetres with y across the floor, the scene in metres with y up,
            // so model y becomes −z. The hidden triangles are thrown away here, which lets the
            // picker below work without its own cutaway.
            applyCutaway(scene, eye.x / 1000.0, 1.5, -eye.y / 1000.0, false);
            MeshPicker picker;
            picker.setScene(scene);
            const geom::Vec2 middle = frame.at(frame.length / 2, 200);
            // The ray starts 2.5 m up, over the middle of the footprint's 400 mm depth. Back faces
            // count as hits too, so a miss means there is truly nothing below.
            const RayHit hit = picker.raycastMeshes({{middle.x / 1000.0, 2.5, -middle.y / 1000.0}, {0, -1, 0}}, false, false);
            const std::string where = std::string(id) + ", wall " + std::to_string(wall);
            ASSERT_GE(hit.mesh, 0) << where << ": the ray meets nothing";
            // The box is 900 mm high, so its top is at 0.9 m; a hit on a floor would come out near
            // 0 and fail.
            EXPECT_NEAR(hit.point[1], 0.9, 0.05) << where << ": the box's top";
        }
    }
}

}  // namespace
}  // namespace qor::scene
