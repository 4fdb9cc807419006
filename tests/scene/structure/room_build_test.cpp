// Building a room: resolved surfaces given or computed, the ceiling flag and ceiling-side materials,
// fallback materials, cutaway groups of wall solids across rooms, and the depth of drain grates.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>

#include "fixtures/reference_bathroom.h"
#include "geom/boolean.h"
#include "scene/build/builder.h"
#include "surface/face_list.h"
#include "scene/scene_fixture.h"
#include "scene/shell_fixture.h"

namespace qor::scene::detail {
namespace {

// True once a material in the scene carries the given SKU id. Fallback materials are told apart by
// name instead, so this check shows whether a finish from the catalog was really resolved into the
// scene.
bool hasSkuMaterial(const Scene& scene, const std::string& sku)
{
    for (const Material& m : scene.materials)
        if (m.skuId == sku) return true;
    return false;
}

// Goes from a face key to its mesh through `faceParts`, whose `mesh` is an index into
// `scene.meshes`. The first part with that key decides. A missing face throws, so the test fails
// with the key in its message. The result refers into the scene, which therefore has to outlive
// it.
const Mesh& meshOfFace(const Scene& scene, const std::string& key)
{
    for (const ScenePart& part : scene.faceParts)
        if (part.id == key) return scene.meshes.at(static_cast<std::size_t>(part.mesh));
    throw std::runtime_error("no face " + key);
}

// Sets just id, kind and footprint. Elevation and height keep the model's defaults, so a test that
// needs a hanging or a flat solid sets them afterwards.
model::Solid solid(const char* id, model::SolidKind kind, geom::Polygon footprint)
{
    model::Solid s;
    s.id = id;
    s.kind = kind;
    s.footprint = std::move(footprint);
    return s;
}

// The common start is a 3000 × 2000 room "r" whose floor is finished with SKU "T". Tests about
// fallback materials or solids clear `finishes` first, since most of them build without a catalog.
struct RoomBuild : ::testing::Test {
    model::Catalog catalog;
    model::Room room = test::boxRoom("r", 3000, 2000);
    SceneOptions options;

    void SetUp() override
    {
        model::Sku tile = test::plainSku("T");
        // Enters the expected finish depth below: 7 mm of tile plus 3 mm of adhesive give 10 mm.
        tile.thickness = 7;
        catalog.skus[tile.id] = tile;
        room.finishes["floor"].skuSlots = {"T"};
    }
};

TEST_F(RoomBuild, GivenSurfacesAreNotResolvedAgain)
{
    // An empty list that is not null counts as given surfaces. The builder must take it as the
    // answer, so the floor falls back to the screed although the room asks for "T".
    options.surfaces["r"] = std::make_shared<const std::vector<model::ResolvedSurface>>();
    Builder given(&catalog, options);
    given.room(room);
    EXPECT_FALSE(hasSkuMaterial(given.scene, "T"));
    EXPECT_EQ(meshOfFace(given.scene, "floor").name, "Стяжка");
    // The id stays set after the build, unlike `hostId` and `overhead`, which other tests expect
    // to be reset.
    EXPECT_EQ(given.roomId, "r");

    // Two ways of having no given surfaces: a list filed under another room's id, and a null
    // pointer filed under this room's own id. Both must send the builder back to computing them,
    // which brings the SKU material in.
    for (const bool missing : {true, false}) {
        SceneOptions other;
        other.surfaces[missing ? "other" : "r"] = missing ? options.surfaces["r"] : nullptr;
        Builder resolved(&catalog, other);
        resolved.room(room);
        EXPECT_TRUE(hasSkuMaterial(resolved.scene, "T"));
        EXPECT_DOUBLE_EQ(resolved.floorFinish, 10.0) << "7 mm tile and 3 mm adhesive";
    }
}

TEST_F(RoomBuild, FallbackMaterialsAndTheCeilingFlag)
{
    // With a null catalog no SKU can be looked up, so the finishes go and each face must find its
    // default material.
    room.finishes.clear();
    Builder b(nullptr, options);
    b.room(room);
    EXPECT_EQ(meshOfFace(b.scene, "floor").name, "Стяжка");
    EXPECT_EQ(meshOfFace(b.scene, "wall:0").name, "Краска");
    EXPECT_EQ(test::meshNamed(b.scene, "Потолок"), nullptr);
    // Ceiling-side materials are indexed under a key ending in "@overhead". With `ceilings` off
    // neither such a key nor a material with the flag may exist.
    for (const auto& [key, index] : b.materialIndex) EXPECT_EQ(key.find("@overhead"), std::string::npos) << key;
    for (const Material& m : b.scene.materials) EXPECT_FALSE(m.overhead);

    options.ceilings = true;
    Builder withCeiling(nullptr, options);
    withCeiling.room(room);
    const Mesh& ceiling = meshOfFace(withCeiling.scene, "ceiling");
    EXPECT_EQ(ceiling.name, "Потолок");
    EXPECT_TRUE(withCeiling.scene.materials.at(static_cast<std::size_t>(ceiling.material)).overhead);
    // The suffix keeps a ceiling-side material apart from one with the same base key used lower
    // down, so the two can differ in their `overhead` flag.
    EXPECT_EQ(withCeiling.materialIndex.count("ceiling@overhead"), 1U);
    // The builder's own flag is a state held while ceiling parts are emitted. Left on, it would
    // mark later materials as overhead too, which is why the wall paint is checked next.
    EXPECT_FALSE(withCeiling.overhead);
    EXPECT_FALSE(withCeiling.scene.materials.at(withCeiling.materialIndex.at("paint")).overhead);
}

// Only a solid hung on a wall hides with it in the cutaway: one standing on the floor against the wall,
// or on such a solid, stays drawn over the floor it was cut out of.
TEST_F(RoomBuild, WallSolidsGetGroupsAcrossRooms)
{
    room.finishes.clear();
    const auto at = [](model::Solid s, double elevation) {
        s.elevation = elevation;
        return s;
    };
    // Only "box" qualifies: it hangs at 1500 and touches the wall at y = 0. "podium" and
    // "floorBox" have no elevation, "free" touches no wall, "flat" has two points and so no area,
    // and "stacked" is lifted to 1200 but its footprint lies within that of "floorBox".
    room.solids = {at(solid("box", model::SolidKind::Box, {{0, 0}, {300, 0}, {300, 300}, {0, 300}}), 1500),
                   solid("podium", model::SolidKind::Podium, {{1000, 0}, {1500, 0}, {1500, 400}, {1000, 400}}),
                   solid("free", model::SolidKind::Box, {{1000, 1000}, {1200, 1000}, {1200, 1200}, {1000, 1200}}),
                   solid("flat", model::SolidKind::Box, {{2000, 0}, {2500, 0}}),
                   solid("floorBox", model::SolidKind::Box, {{2000, 0}, {2600, 0}, {2600, 500}, {2000, 500}}),
                   at(solid("stacked", model::SolidKind::Box, {{2000, 0}, {2400, 0}, {2400, 300}, {2000, 300}}), 1200)};
    model::Room second = room;
    second.id = "second";
    // All three touch a wall, at x = 0 or x = 3000, but just "boxing" is lifted off the floor. The
    // two installations differ in elevation, which shows that the kind of solid does not decide.
    second.solids = {solid("screen", model::SolidKind::BathScreen, {{0, 500}, {50, 500}, {50, 1500}, {0, 1500}}),
                     solid("installation", model::SolidKind::Installation, {{2800, 100}, {3000, 100}, {3000, 400}, {2800, 400}}),
                     at(solid("boxing", model::SolidKind::Installation, {{2800, 500}, {3000, 500}, {3000, 900}, {2800, 900}}), 900)};
    Builder b(nullptr, options);
    b.room(room);
    EXPECT_EQ(b.solidGroups, (std::map<std::string, int>{{"box", 16777216}}));
    // The map holds the solids of the room built last, so "box" is gone, while the counter runs
    // on: 16777216, then 16777217, with 16777218 next. Restarting it for each room would let
    // solids of two rooms share a group and hide together.
    b.room(second);
    EXPECT_EQ(b.solidGroups, (std::map<std::string, int>{{"boxing", 16777217}}));
    EXPECT_EQ(b.nextSolidGroup, 16777218);

    // Without structure there are no walls to cut away, so even the hanging box gets no group.
    options.structure = false;
    Builder noWalls(nullptr, options);
    noWalls.room(room);
    EXPECT_TRUE(noWalls.solidGroups.empty());
}

TEST_F(RoomBuild, DrainGrateLiesJustAboveTheFloorTiles)
{
    // The room is reshaped to 2500 × 3000 for the shower zone taken from the reference bathroom.
    room.contour = {{0, 0}, {2500, 0}, {2500, 3000}, {0, 3000}};
    room.showerZones.push_back(fixtures::bathroom::showerZone());
    const auto grateHeight = [&](bool thick) {
        SceneOptions o = options;
        o.thickFinishes = thick;
        Builder b(&catalog, o);
        b.room(room);
        const Mesh* grate = test::meshNamed(b.scene, "Решётка трапа");
        EXPECT_NE(grate, nullptr);
        EXPECT_EQ(b.scene.materials.at(static_cast<std::size_t>(grate->material)).metallic, 1.0F);
        // The second float of the first vertex is its scene Y, the height in metres.
        return grate->positions.at(1);
    };
    // Thick finishes raise the grate by 10.2 mm: the 10 mm of tile and adhesive, and 0.2 mm more
    // that keeps it from lying in the plane of the tiles.
    EXPECT_NEAR(grateHeight(true) - grateHeight(false), 0.0102F, 1e-6F);

    model::LibraryMaterial steel;
    steel.id = "steel";
    steel.name = "Сталь";
    catalog.addMaterial(steel);
    // A library material named by the drain replaces the built-in grate. The mesh then goes by the
    // material's name, so the default name must disappear from the scene. The material has to be
    // in the catalog before the room is built.
    room.showerZones.back().drain.material = "steel";
    Builder b(&catalog, options);
    b.room(room);
    EXPECT_EQ(test::meshNamed(b.scene, "Решётка трапа"), nullptr);
    EXPECT_NE(test::meshNamed(b.scene, "Сталь"), nullptr);
}

TEST_F(RoomBuild, NicheShelvesGetTheirEdgesInTheirFaceScope)
{
    room.finishes.clear();
    model::Niche niche;
    niche.id = "N";
    niche.wall = 0;
    niche.x = 1000;
    niche.y = 1000;
    niche.w = 600;
    niche.h = 600;
    niche.depth = 80;
    niche.shelves = 1;
    room.niches.push_back(niche);
    Builder b(nullptr, options);
    b.room(room);
    const std::string key = "niche:N:shelf:1:top";
    std::size_t faceIndices = 0;
    // Computes the shelf top's own share independently of the builder: its outline is triangulated
    // and counted at three indices a triangle. The assertion after the loop catches a key that
    // matches no face, which would leave the count at 0.
    for (const model::Surface& face : model::finishableSurfaces(room, model::Catalog{}))
        if (face.key == key) faceIndices = 3 * geom::triangulate(geom::Shape{face.outline, face.holes}).size();
    ASSERT_GT(faceIndices, 0U);
    int scoped = 0;
    for (const ScenePart& part : b.scene.faceParts)
        if (part.id == key) {
            // Summed over all parts with this key, so the check holds whether the edges extend the
            // top's range or get ranges of their own.
            scoped += part.indexCount;
            EXPECT_EQ(b.scene.meshes.at(static_cast<std::size_t>(part.mesh)).name, "Краска");
        }
    // The 24 extra indices are 8 triangles, two for each of the four quads. They carry the face's
    // key, so selecting the shelf takes its edges along.
    EXPECT_EQ(scoped, static_cast<int>(faceIndices) + 24) << "underside, front edge and two ends";
}

TEST_F(RoomBuild, FacesHaveTheirHosts)
{
    model::Catalog bathCatalog = fixtures::bathroom::bathCatalog();
    const model::Room bath = fixtures::bathroom::bathRoom(bathCatalog);
    Builder b(&bathCatalog, options);
    b.room(bath);
    // A host may own several parts. The set folds them together, so the test asks which hosts
    // appear and not how often.
    std::set<std::string> hosts;
    for (const HostPart& part : b.scene.hostParts) hosts.insert(part.kind + ":" + part.id);
    EXPECT_EQ(hosts, (std::set<std::string>{"niche:N1", "niche:N2", "niche:N3", "solid:B1", "solid:B2"}));
    // The host is builder state set around a part. If it stayed set, faces emitted afterwards
    // would be credited to the wrong host.
    EXPECT_TRUE(b.hostId.empty());
    // The boxes stand on the floor against the walls: the cutaway leaves them drawn.
    for (const CutRange& range : b.scene.cutRanges) EXPECT_LT(range.group, 16777216);
}

// A niche cut into a solid hides with that solid, not with the wall behind it: its faces join a wall
// box's group and get no range in a box that stands on the floor; both are left out of the wall's
// groups. A niche in the wall keeps to the wall.
TEST_F(RoomBuild, ANicheInASolidHidesWithTheSolid)
{
    room.finishes.clear();
    model::Solid hung = solid("hung", model::SolidKind::Box, {{0, 0}, {600, 0}, {600, 300}, {0, 300}});
    hung.elevation = 1200;
    hung.height = 600;
    model::Solid standing = solid("standing", model::SolidKind::Box, {{1000, 0}, {2000, 0}, {2000, 300}, {1000, 300}});
    standing.height = 900;
    room.solids = {hung, standing};
    // The niche names its host solid and uses wall −1, so no wall claims it. Counting edges from
    // 0, edge 2 of both footprints is the one at y = 300, facing the room.
    const auto inSolid = [](const char* id, const char* host) {
        model::Niche niche = fixtures::bathroom::niche(id, -1, 100, 100, 300, 300, 100);
        niche.solid = host;
        niche.side = 2;
        return niche;
    };
    room.niches = {inSolid("inHung", "hung"), inSolid("inStanding", "standing"),
                   fixtures::bathroom::niche("inWall", 2, 500, 500, 300, 300, 100)};
    Builder b(nullptr, options);
    b.room(room);
    std::map<std::string, std::set<int>> groups;  // niche: the groups of the ranges over its faces
    std::map<std::string, bool> held;
    for (const ScenePart& part : b.scene.faceParts) {
        if (part.id.rfind("niche:", 0) != 0) continue;
        // Cuts the id out of a key such as "niche:inHung:…": the text starts at 6 and the next
        // colon is at 12, which leaves the six letters "inHung".
        const std::string niche = part.id.substr(6, part.id.find(':', 6) - 6);
        held[niche] = part.cutWithSolid;
        groups[niche];
        // A range belongs to a face when both start at the same index of the same mesh.
        for (const CutRange& range : b.scene.cutRanges)
            if (range.mesh == part.mesh && range.firstIndex == part.firstIndex) groups[niche].insert(range.group);
    }
    // The flag is set for either host, even the standing one that has no group. It is what keeps
    // these faces out of the wall's groups.
    EXPECT_EQ(held, (std::map<std::string, bool>{{"inHung", true}, {"inStanding", true}, {"inWall", false}}));
    EXPECT_EQ(groups["inHung"], (std::set<int>{b.solidGroups.at("hung")}));
    EXPECT_TRUE(groups["inStanding"].empty());
    EXPECT_TRUE(groups["inWall"].empty()) << "grouped by the cutaway index, not the builder";
}

}  // namespace
}  // namespace qor::scene::detail
