// Door and window materials (keys, names, looks), their meshes grouped by key with a range per
// opening and open-angle overrides, and the doors-and-windows step: finish thicknesses, portals, doorways and
// opening parts.
#include <gtest/gtest.h>

#include <cmath>

#include "fixtures/reference_bathroom.h"
#include "scene/build/builder.h"
#include "scene/structure/openings.h"
#include "scene/scene_fixture.h"
#include "scene/shell_fixture.h"

namespace qor::scene::detail {
namespace {

using model::FinishKind;

// Follows a door or window from its finish to the finished scene. pieceMaterial turns a piece type
// and style into a key, name and look, and materialOfPiece makes the scene material from them.
// buildOpeningMeshes gathers triangles in a map by that key and records which index range belongs
// to which opening; Builder::openings carries the result into the scene along with frames, portals
// and doorways. The closing test works on a hand-made doorway and needs no meshes.
TEST(OpeningMaterials, KeysNamesAndLooks)
{
    model::OpeningOptions style;
    style.frame = {FinishKind::Wood, 0xB88A5A};
    style.leafFinish = {FinishKind::Wood, 0xB88A5A};
    // A finish kind outside the enum reaches type 7 below: the key falls back to enamel but keeps
    // the colour, padded to six digits as 00ABCD, and the label is empty, so the name ends right
    // after its separator.
    style.sillFinish = {static_cast<FinishKind>(9), 0x00ABCD};
    struct Case {
        int type;
        const char* key;
        const char* name;
    };
    // Types 4, 5 and 6 keep their own material although the style asks for wood. Type 8 and the
    // negative type fall through to the default enamel.
    for (const Case& c : {Case{0, "opening:fin:wood:B88A5A", "Двери и окна · дерево"},
                          Case{1, "opening:fin:wood:B88A5A", "Двери и окна · дерево"},
                          Case{2, "opening:fin:wood:B88A5A", "Двери и окна · дерево"},
                          Case{4, "opening:fin:glass:D6EBEF", "Двери и окна · стекло"},
                          Case{5, "opening:metal:aluminium:C4C8CC", "Фурнитура · хром"},
                          Case{6, "opening:fin:aluminium:3A3D40", "Двери и окна · алюминий"},
                          Case{7, "opening:fin:enamel:00ABCD", "Двери и окна · "},
                          Case{8, "opening:fin:enamel:F4F2EE", "Двери и окна · эмаль"},
                          Case{-1, "opening:fin:enamel:F4F2EE", "Двери и окна · эмаль"}}) {
        const PieceMaterial piece = pieceMaterial(c.type, style);
        EXPECT_EQ(piece.key, c.key) << c.type;
        EXPECT_EQ(piece.name, c.name) << c.type;
    }
    const PieceMaterial fitting = pieceMaterial(5, style);
    EXPECT_EQ(fitting.look.metallic, 1.0F);
    EXPECT_EQ(fitting.look.roughness, 0.28F);
    const PieceMaterial rail = pieceMaterial(6, style);
    EXPECT_EQ(rail.look.metallic, 0.85F);
    EXPECT_EQ(rail.look.roughness, 0.35F);
    // A colour channel is its byte divided by 255: 0x3A is 58, so about 0.227.
    EXPECT_NEAR(rail.look.r, 0x3A / 255.0F, 1e-6F);
    EXPECT_EQ(finishKindLabel(4), "ПВХ");
    // The label lookup must hold at both ends: past the last kind and below zero it gives an empty
    // string instead of reading out of range.
    EXPECT_EQ(finishKindLabel(7), "");
    EXPECT_EQ(finishKindLabel(-1), "");
}

TEST(OpeningMaterials, SceneMaterialOfAPiece)
{
    // The default style is enough here, since glass takes nothing from it. The key travels on as
    // sourceKey, which ties the material to its mesh group.
    const Material glass = materialOfPiece(pieceMaterial(4, {}));
    EXPECT_FLOAT_EQ(glass.color[3], 0.22F);
    EXPECT_EQ(glass.transmission, 1.0F);
    EXPECT_TRUE(glass.glass);
    EXPECT_TRUE(glass.doubleSided);
    EXPECT_TRUE(glass.drawLast);
    EXPECT_EQ(glass.sourceKey, "opening:fin:glass:D6EBEF");
    EXPECT_EQ(glass.name, "Двери и окна · стекло");
    for (const int type : {0, 2, 5, 6, 7}) {
        const Material m = materialOfPiece(pieceMaterial(type, {}));
        EXPECT_FALSE(m.doubleSided) << type;
        // Opaque pieces are drawn last too, so drawLast can't be used to tell glass from the rest;
        // the glass flag and doubleSided can.
        EXPECT_TRUE(m.drawLast);
        EXPECT_EQ(m.tex, -1);
        EXPECT_EQ(m.aniso, 0.0F);
    }
}

// Doors and windows of a 3000 × 2000 room.
struct OpeningMeshesTest : ::testing::Test {
    model::Room room = test::boxRoom("r", 3000, 2000);

    // The outline comes from openingPlacement on the fixture's room, so these tests use real
    // placements. Plan id, style and build origin keep their defaults, and the finish offsets are
    // not bound; a test sets what it needs.
    OpeningInstance instance(const char* id, model::OpeningKind kind, int wall, double x, double y, double w, double h)
    {
        const model::Opening o = fixtures::bathroom::opening(kind, id, wall, x, y, w, h);
        OpeningInstance out;
        out.roomId = room.id;
        out.openingId = id;
        out.outline = model::openingPlacement(room, o);
        out.kind = kind;
        return out;
    }

    OpeningInstance door(const char* id, double x) { return instance(id, model::OpeningKind::Door, 0, x, 0, 800, 2100); }
};

TEST_F(OpeningMeshesTest, RangesPerKeyInKeyOrder)
{
    OpeningMeshes out;
    // No openings must give no meshes and no ranges, rather than empty entries.
    buildOpeningMeshes({}, nullptr, out);
    EXPECT_TRUE(out.meshes.empty());
    EXPECT_TRUE(out.parts.empty());

    OpeningInstance glassDoor = door("d1", 200);
    // The glass insert gives d1 a second key, so the order of its ranges can be checked.
    glassDoor.style.leaf = model::LeafStyle::GlassInsert;
    buildOpeningMeshes({glassDoor, door("d2", 1500)}, nullptr, out);
    std::vector<std::string> firstKeys;
    for (const OpeningRange& range : out.parts)
        if (range.openingId == "d1") firstKeys.push_back(range.materialKey);
    EXPECT_TRUE(std::is_sorted(firstKeys.begin(), firstKeys.end()));
    EXPECT_NE(std::find(firstKeys.begin(), firstKeys.end(), "opening:fin:glass:D6EBEF"), firstKeys.end());
    // Both doors' frames share one mesh; the second range starts where the first ended.
    std::vector<const OpeningRange*> frames;
    // Exactly two ranges are expected, one per door, so the pieces of a door that share a finish
    // are merged into one range. The pointers stay valid because out.parts no longer changes.
    for (const OpeningRange& range : out.parts)
        if (range.materialKey == "opening:fin:enamel:F4F2EE") frames.push_back(&range);
    ASSERT_EQ(frames.size(), 2U);
    EXPECT_EQ(frames[0]->firstIndex, 0);
    EXPECT_EQ(frames[1]->firstIndex, frames[0]->indexCount);
    // The last range ends where the index list ends, so no triangle is left without an opening.
    EXPECT_EQ(frames[1]->firstIndex + frames[1]->indexCount,
              static_cast<int>(out.meshes.at("opening:fin:enamel:F4F2EE").second.indices.size()));
    for (const auto& [key, entry] : out.meshes) {
        const Mesh& mesh = entry.second;
        EXPECT_EQ(entry.first.sourceKey, key);
        // Vertices are not shared: index i is vertex i. A range of indices is therefore also a
        // range of vertices, which planTriangles relies on as well.
        for (std::size_t i = 0; i < mesh.indices.size(); ++i) EXPECT_EQ(mesh.indices[i], i);
        for (std::size_t i = 0; i < mesh.normals.size(); i += 3)
            EXPECT_NEAR(std::hypot(mesh.normals[i], mesh.normals[i + 1], mesh.normals[i + 2]), 1.0, 1e-6);
        EXPECT_TRUE(mesh.tangents.empty());
    }
}

TEST_F(OpeningMeshesTest, OpenAnglesByKey)
{
    const auto leafMesh = [&](const std::map<std::string, double>* angles) {
        OpeningInstance d = door("d1", 200);
        d.planOpeningId = "p1";
        // A colour of its own puts the leaf in a separate mesh, so the comparison sees the leaf's
        // positions and not the frame's.
        d.style.leafFinish = {FinishKind::Wood, 0x123456};
        OpeningMeshes out;
        buildOpeningMeshes({d}, angles, out);
        return out.meshes.at("opening:fin:wood:123456").second.positions;
    };
    const std::map<std::string, double> open{{"p1", 90.0}};
    // The door's own id is in this map on purpose. As the door has a plan id, that entry must be
    // ignored and the leaf must stay as it is without overrides.
    const std::map<std::string, double> other{{"d1", 90.0}, {"p9", 45.0}};
    EXPECT_NE(leafMesh(&open), leafMesh(nullptr));
    EXPECT_EQ(leafMesh(&other), leafMesh(nullptr)) << "the key is the plan opening id";
}

TEST_F(OpeningMeshesTest, NarrowWindowAndFlatBoxes)
{
    OpeningMeshes out;
    // At 80 mm wide the window yields no pieces at all, and it must not leave an empty mesh or
    // range behind.
    buildOpeningMeshes({instance("w", model::OpeningKind::Window, 2, 1000, 900, 80, 1200)}, nullptr, out);
    EXPECT_TRUE(out.meshes.empty());
    EXPECT_TRUE(out.parts.empty());

    model::OpeningPart piece;
    // The bits of k choose the corner: bit 0 is x, bit 1 is y, bit 2 is z. Corner 5 (binary 101)
    // is (100, 0, 30).
    for (std::size_t k = 0; k < 8; ++k) piece.corners[k] = {(k & 1) ? 100.0 : 0.0, (k & 2) ? 50.0 : 0.0, (k & 4) ? 30.0 : 0.0};
    // Merging these corners collapses the edge shared by two faces. A full box has 6 faces of 6
    // indices, 36 in all; dropping two leaves 24.
    piece.corners[1] = piece.corners[0];
    const OpeningInstance d = door("d", 200);
    Mesh mesh;
    appendPieceBox(mesh, {}, d.outline, piece);
    EXPECT_EQ(mesh.indices.size(), 24U) << "the two faces through corners 0 and 1 are left out";
}

TEST_F(OpeningMeshesTest, OpeningsStepFramesPortalsAndParts)
{
    Builder b(nullptr, SceneOptions{});
    b.openings({}, nullptr);
    EXPECT_TRUE(b.scene.meshes.empty());

    OpeningInstance window = instance("w", model::OpeningKind::Window, 2, 1000, 850, 900, 1200);
    // The build origin shifts the window 1000 mm along x, which has to show in the portal's centre
    // below.
    window.origin = {1000, 0};
    OpeningInstance linked = door("d", 200);
    linked.planOpeningId = "p";
    linked.outline.roomFaceOffset = 10;
    // This copy has the same plan id as the linked door but other offsets, and no room or opening
    // id, as if collected from the plan. Both share the key "p", so one frame entry must survive:
    // (0, 13), not (10, 0).
    OpeningInstance plan = linked;
    plan.roomId.clear();
    plan.openingId.clear();
    plan.outline.roomFaceOffset = 0;
    plan.outline.farFaceOffset = 13;
    b.openings({window, linked, plan}, nullptr);
    EXPECT_EQ(b.scene.openingFrames, (std::map<std::string, std::pair<double, double>>{{"p", {0.0, 13.0}}}))
        << "the window has no finish; the plan opening replaces the linked room opening";
    ASSERT_EQ(b.scene.portals.size(), 1U);
    const Portal& portal = b.scene.portals[0];
    // Plan millimetres become metres, with height as y and plan y negated as z. Across: 1000
    // origin + 1000 + 900 / 2 = 2450; up: 850 + 1200 / 2 = 1450; the wall y = 2000 gives z = -2.
    // The vectors u and v are half the width and half the height.
    EXPECT_FLOAT_EQ(portal.center[0], 2.45F);
    EXPECT_FLOAT_EQ(portal.center[1], 1.45F);
    EXPECT_FLOAT_EQ(portal.center[2], -2.0F);
    EXPECT_EQ(portal.u, (Float3{0.45F, 0.0F, -0.0F}));
    EXPECT_EQ(portal.v, (Float3{0.0F, 0.6F, 0.0F}));
    EXPECT_EQ(portal.normal, (Float3{0.0F, 0.0F, 1.0F}));
    EXPECT_EQ(portal.roomMax, (Float3{0.0F, 0.0F, 0.0F}));
    // Each door is closed to the sun across its whole opening at the wall's face away from the sun:
    // the face opposite the side it opens to with the sun on that side, its own face with the sun
    // behind the wall.
    ASSERT_EQ(b.scene.doorways.size(), 2U);
    const model::OpeningPlacement& o = linked.outline;
    ASSERT_GT(o.wallThickness, 0.0);
    const Doorway& doorway = b.scene.doorways[0];
    // Half of the 800 mm width along the wall gives the middle of the opening on its own face.
    const geom::Vec2 opensTo = o.origin + o.direction * 400.0;
    for (const double sunSide : {1.0, -1.0}) {
        // A unit vector towards the sun: 0.8 along the wall's normal and 0.6 up. The plan's y
        // changes sign on its way to the scene's z.
        const Float3 sun{float(sunSide * o.normal.x * 0.8), 0.6F, float(-sunSide * o.normal.y * 0.8)};
        const geom::Vec2 face = sunSide > 0.0 ? opensTo - o.normal * o.wallThickness : opensTo;
        const Float3 closed = doorwayFaceAwayFromSun(doorway, sun);
        EXPECT_NEAR(closed[0], face.x / 1000.0, 1e-6) << sunSide;
        EXPECT_NEAR(closed[1], 1.05, 1e-6) << sunSide;
        EXPECT_NEAR(closed[2], -face.y / 1000.0, 1e-6) << sunSide;
    }
    // The horizontal length is measured, so the check doesn't depend on which way the wall runs:
    // 0.4 is half of 800 mm.
    EXPECT_NEAR(std::hypot(doorway.u[0], doorway.u[2]), 0.4, 1e-6);
    EXPECT_EQ(doorway.v, (Float3{0.0F, 1.05F, 0.0F}));

    // A second call appends behind the first: the parts point past what the meshes held.
    const std::size_t before = b.scene.openingParts.size();
    b.openings({door("d2", 1500)}, nullptr);
    std::map<int, std::vector<std::pair<int, int>>> ranges;
    // Grouping by mesh keeps the order in which the parts were added, which the checks below need:
    // ranges of one mesh must not overlap, and the last must end at the mesh's last index.
    for (const OpeningPart& part : b.scene.openingParts) ranges[part.mesh].push_back({part.firstIndex, part.indexCount});
    for (const auto& [mesh, list] : ranges) {
        // Meshes and materials are parallel lists here: a part's mesh number also finds its
        // material.
        EXPECT_TRUE(b.scene.materials.at(static_cast<std::size_t>(mesh)).drawLast);
        for (std::size_t i = 1; i < list.size(); ++i) EXPECT_GE(list[i].first, list[i - 1].first + list[i - 1].second);
        EXPECT_EQ(list.back().first + list.back().second,
                  static_cast<int>(b.scene.meshes.at(static_cast<std::size_t>(mesh)).indices.size()));
    }
    EXPECT_GT(b.scene.openingParts.size(), before);
    EXPECT_EQ(b.scene.openingParts.back().openingId, "d2");
}

}  // namespace
}  // namespace qor::scene::detail

namespace qor::scene::detail {
namespace {

// Where a doorway closes to the sun, the sun on either side of its wall: a lone room's door at its outer
// face always; a door between two rooms at the face away from the sun. A door 800 mm wide in the wall
// y = 0 of the room y 0…2000, 200 mm thick (the scene's z is the plan's −y).
TEST(DoorwaySides, ALoneRoomsDoorIsShutOutsideAndOneBetweenRoomsAwayFromTheSun)
{
    const geom::Polygon room{{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
    const geom::Polygon beyond{{0, -3000}, {3000, -3000}, {3000, -200}, {0, -200}};
    Doorway door;
    door.center = {1.4F, 1.05F, 0.1F};
    door.u = {0.4F, 0.0F, 0.0F};
    door.v = {0.0F, 1.05F, 0.0F};
    door.across = {0.0F, 0.0F, -0.1F};  // towards the room
    const Float3 sunInside{0.0F, 0.5F, -0.87F}, sunOutside{0.0F, 0.5F, 0.87F};
    struct Case {
        const char* name;
        std::vector<geom::Polygon> rooms;
        Float3 sun;
        float shutZ;
    };
    // The second and fourth cases have the same sun and door and differ only in the room beyond.
    // With it the door shuts at the room's face, 0; without it markOuterDoorways must hold the
    // door at the outer face, 0.1 + 0.1 = 0.2.
    for (const Case& c : {Case{"lone room, sun inside", {room}, sunInside, 0.2F},
                          Case{"lone room, sun outside", {room}, sunOutside, 0.2F},
                          Case{"two rooms, sun on the room's side", {room, beyond}, sunInside, 0.2F},
                          Case{"two rooms, sun on the other room's side", {room, beyond}, sunOutside, 0.0F}}) {
        // Each case starts from a fresh copy, because markOuterDoorways changes the doorways in
        // place and a mark would carry over to the next case.
        std::vector<Doorway> doorways{door};
        markOuterDoorways(doorways, c.rooms);
        EXPECT_NEAR(doorwayFaceAwayFromSun(doorways[0], c.sun)[2], c.shutZ, 1e-6) << c.name;
    }
}

}  // namespace
}  // namespace qor::scene::detail
