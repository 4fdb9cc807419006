/*
 * Builds whole projects and single rooms through buildScene and buildRoomScene, and checks what
 * the build options, the project's lighting settings and the catalogue change in the finished
 * scene. The scene tests start from the one-room project that oneRoom() returns, change a setting
 * and build again, so two results can be compared directly. The last two tests build no scene:
 * they call the content reader that detail::lightContext makes from the options, on files written
 * to a temporary folder.
 */
#include "scene/build/scene_entry.h"

#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "scene/light_fixture.h"
#include "model/catalog.h"
#include "model/project.h"
#include "scene/light/lighting_environment.h"
#include "temp_folder.h"

namespace qor::scene {
namespace {

namespace fs = std::filesystem;
using test::fixture;
using test::lightRoom;

// Compares whole names, so the Russian strings passed in must match the names given by the build
// byte for byte.
bool hasMaterialNamed(const Scene& scene, const std::string& name)
{
    return std::any_of(scene.materials.begin(), scene.materials.end(),
                       [&](const Material& m) { return m.name == name; });
}

// The caller puts it into a room's openings. One such window is enough to give the built scene a
// portal and to stop the room from counting as closed.
model::Opening window()
{
    model::Opening opening;
    opening.id = "w1";
    opening.kind = model::OpeningKind::Window;
    opening.wall = 0;
    opening.x = 1000;
    opening.y = 900;
    opening.w = 800;
    opening.h = 1200;
    return opening;
}

// Returned by value, so a test can switch lamps or add openings without touching another test. The
// lamp list is replaced, which leaves the spot "s1" as the room's single lamp.
model::Project oneRoom()
{
    model::Project project;
    project.rooms = {lightRoom()};
    project.rooms[0].lights = {fixture("s1", model::LightKind::Spot)};
    return project;
}

TEST(SceneEntry, StructureSwitchDecidesWallsSlabsAndOpenings)
{
    model::Project project = oneRoom();
    project.rooms[0].openings = {window()};
    const model::Catalog catalog;
    SceneOptions options;
    const Scene built = buildScene(project, &catalog, options);
    EXPECT_TRUE(hasMaterialNamed(built, "Стены (конструкция)"));
    EXPECT_TRUE(hasMaterialNamed(built, "Перекрытие"));
    // Proves that the window yields a portal while the switch is on, so the empty list further
    // down is the work of the switch and not of a room without openings.
    EXPECT_FALSE(built.portals.empty());

    options.structure = false;
    const Scene bare = buildScene(project, &catalog, options);
    EXPECT_FALSE(hasMaterialNamed(bare, "Стены (конструкция)"));
    EXPECT_FALSE(hasMaterialNamed(bare, "Перекрытие"));
    EXPECT_TRUE(bare.portals.empty());
}

// Leaving the hashes out must change nothing else: the meshes keep their number, order and keys,
// and asking a mesh for its hash later gives the value the other build stored.
TEST(SceneEntry, MeshHashesLeftOutOnRequestComeOutAlikeWhenAsked)
{
    model::Project project = oneRoom();
    project.rooms[0].openings = {window()};
    const model::Catalog catalog;
    SceneOptions unhashed;
    unhashed.meshHashes = false;
    const struct {
        const char* what;
        Scene hashed, bare;
    } cases[] = {{"project", buildScene(project, &catalog, {}), buildScene(project, &catalog, unhashed)},
                 {"room", buildRoomScene(project.rooms[0], &catalog, {}), buildRoomScene(project.rooms[0], &catalog, unhashed)}};
    for (const auto& c : cases) {
        ASSERT_EQ(c.bare.meshes.size(), c.hashed.meshes.size()) << c.what;
        // Without a mesh the loop below would run zero times and the test would pass without
        // having compared anything.
        ASSERT_FALSE(c.hashed.meshes.empty()) << c.what;
        for (std::size_t i = 0; i < c.hashed.meshes.size(); ++i) {
            EXPECT_NE(c.hashed.meshes[i].hash, 0U) << c.what << " " << i;
            EXPECT_EQ(c.bare.meshes[i].hash, 0U) << c.what << " " << i;
            // A stored hash of 0 means not computed, so contentHash() works it out here from the
            // mesh's lists instead of returning the field.
            EXPECT_EQ(c.bare.meshes[i].contentHash(), c.hashed.meshes[i].hash) << c.what << " " << i;
            EXPECT_EQ(c.bare.meshes[i].key, c.hashed.meshes[i].key) << c.what << " " << i;
        }
    }
}

TEST(SceneEntry, ClosedRoomLampsAndDaylight)
{
    const model::Catalog catalog;
    model::Project project = oneRoom();
    Scene scene = buildScene(project, &catalog, {});
    EXPECT_TRUE(scene.environment.closedRoom);
    EXPECT_TRUE(scene.environment.hasLamps);
    // The second argument says whether lamps are lit. It has to agree with hasLamps, because the
    // daylight level differs with it; the scene stores 20 times the level returned.
    const Daylight lit = daylightParams(scene.environment, true);
    EXPECT_FLOAT_EQ(scene.environment.daylightLevel, 20.0F * lit.level);
    EXPECT_EQ(scene.environment.daylightTint, lit.balance);

    // A sky picture opens the room just as a window does. The name is cleared again before the
    // window is added, so each of the two causes is tested alone.
    project.lighting.hdri = "sky.hdr";
    EXPECT_FALSE(buildScene(project, &catalog, {}).environment.closedRoom);
    project.lighting.hdri.clear();
    project.rooms[0].openings = {window()};
    EXPECT_FALSE(buildScene(project, &catalog, {}).environment.closedRoom);

    // Every lamp off: no lamps, and the daylight is asked without them.
    project.lighting.lampsOn = false;
    scene = buildScene(project, &catalog, {});
    EXPECT_FALSE(scene.environment.hasLamps);
    EXPECT_FLOAT_EQ(scene.environment.daylightLevel, 20.0F * daylightParams(scene.environment, false).level);
    // The build option works apart from the project's switch: the lamps are turned on again, and
    // the light list is still empty.
    SceneOptions dark;
    dark.lights = false;
    project.lighting.lampsOn = true;
    EXPECT_TRUE(buildScene(project, &catalog, dark).lights.empty());
}

// The project names a landscape by id and the build copies the paths and rotation of the matching
// catalogue entry into the environment.
TEST(SceneEntry, LandscapeComesFromTheCatalogue)
{
    model::Catalog catalog;
    model::Landscape sea;
    sea.id = "sea";
    sea.file = "/data/landscapes/sea/pano.hdr";
    sea.view = "/data/landscapes/sea/view.jpg";
    sea.rotation = 90;
    catalog.landscapes = {sea};
    model::Project project = oneRoom();
    project.lighting.landscape = "sea";
    const Environment found = buildScene(project, &catalog, {}).environment;
    EXPECT_EQ(found.landscapePanorama, sea.file);
    EXPECT_EQ(found.landscapeView, sea.view);
    EXPECT_FLOAT_EQ(found.landscapeRotation, 90.0F);

    // An id that the catalogue lacks does not fail the build; the environment comes out with an
    // empty path and a rotation of 0.
    project.lighting.landscape = "mountains";
    const Environment missing = buildScene(project, &catalog, {}).environment;
    EXPECT_EQ(missing.landscapePanorama, "");
    EXPECT_FLOAT_EQ(missing.landscapeRotation, 0.0F);
}

TEST(SceneEntry, RoomScenesAreLitWhateverTheProjectSwitch)
{
    const model::Catalog catalog;
    model::Project project = oneRoom();
    project.lighting.lampsOn = false;
    // The room is passed without its project, so the lampsOn switch set above cannot reach this
    // build, and the lamp keeps a flux above zero.
    const Scene room = buildRoomScene(project.rooms[0], &catalog, {});
    ASSERT_FALSE(room.lights.empty());
    EXPECT_GT(room.lights[0].flux, 0.0F);
    EXPECT_FALSE(room.environment.hasLamps);  // the default environment stays
}

TEST(SceneEntry, ContentIsReadFromTheNameThenTheFolders)
{
    TempFolder folder;
    folder.write("f2/ies/a.ies", "IESNA:LM-63-2002");
    folder.write("outside.ies", "outside");
    SceneOptions options;
    // Nothing is written under f1, so the lookup has to pass over a folder without the file and go
    // on to f2.
    options.contentFolders = {folder.file("f1"), folder.file("f2")};
    const detail::LightContext context = detail::lightContext(options);
    EXPECT_TRUE(context.lampsOn);
    std::string bytes = "unchanged";
    ASSERT_TRUE(context.readContent("ies/a.ies", bytes));
    EXPECT_EQ(bytes, "IESNA:LM-63-2002");

    // A name that could leave the folders is tried only as itself.
    const std::string f2 = folder.file("f2");
    // Joined to f2, the first name would reach the outside.ies written above. Failing therefore
    // shows that such a name is not joined to the folders. The bytes passed in stay as they were
    // on failure.
    for (const std::string& name : {std::string("../outside.ies"), std::string("ies\\a.ies"),
                                    std::string("C:ies/a.ies"), std::string("/ies/a.ies")}) {
        bytes = "unchanged";
        EXPECT_FALSE(context.readContent(name, bytes)) << name;
        EXPECT_EQ(bytes, "unchanged") << name;
    }
    // The same file is readable by its full path, because the name is tried as it stands before
    // the folders are.
    EXPECT_TRUE(context.readContent(folder.file("outside.ies"), bytes));
    EXPECT_EQ(bytes, "outside");
    EXPECT_FALSE(context.readContent("missing.ies", bytes));
}

// The first folder that holds the name decides. A file one byte over the limit ends the lookup as
// unreadable, and the small file of the same name in f2 is not used in its place.
TEST(SceneEntry, AnOversizedContentFileIsUnreadable)
{
    TempFolder folder;
    folder.write("f1/big.ies", "");
    folder.write("f2/big.ies", "small");
    fs::resize_file(folder.file("f1/big.ies"), detail::kMaxContentFileBytes + 1);  // sparse, nothing written
    SceneOptions options;
    options.contentFolders = {folder.file("f1"), folder.file("f2")};
    std::string bytes = "unchanged";
    EXPECT_FALSE(detail::lightContext(options).readContent("big.ies", bytes));
    EXPECT_EQ(bytes, "unchanged");
}

}  // namespace
}  // namespace qor::scene
