/*
 * Builds the demo project from catalogues of different content and checks the two rooms that come
 * out: a tiled and furnished bathroom and a hall beyond its door. The helpers fill a catalogue,
 * put it into a short-lived session and return the project, so a test varies just the articles on
 * offer. One test edits the finished demo with the wall length command and measures where the WC
 * ends up. The last group calls the function that moves the hall and adds the passage directly,
 * with rooms the demo does not produce. Lengths are in millimetres, and walls are numbered from 0.
 */
#include <gtest/gtest.h>

#include "base/ids.h"
#include "desktop/session/demo_project.h"
#include "geom/polygon.h"
#include "desktop/session_fixture.h"
#include "wall_carry_runs.h"

namespace qor::desktop {
namespace {

// Indexing the map creates the entry, and a repeated id overwrites it. The kind can be changed to
// add an article that must not be laid as a tile.
void addTile(model::Catalog& catalog, const std::string& id, double length, double width, std::string kind = "tile")
{
    model::Sku& sku = catalog.skus[id];
    sku.id = id;
    sku.size = {length, width};
    sku.kind = std::move(kind);
}

// The mounting height is what the tests expect back as the third coordinate of the placed object;
// the size is the same for every product.
void addAsset(model::Catalog& catalog, const std::string& id, double mountHeight)
{
    model::Asset& asset = catalog.assets[id];
    asset.id = id;
    asset.size = {600.0, 450.0, 500.0};
    asset.mountHeight = mountHeight;
}

/// Every article and product the demo asks for, apart from the own tiles.
model::Catalog demoCatalog()
{
    model::Catalog catalog;
    addTile(catalog, "DEMO-W3060-WG", 600, 300);
    addTile(catalog, "DEMO-F6060-GM", 600, 600);
    addTile(catalog, "DEMO-HB6015", 600, 150);
    addTile(catalog, "DEMO-F3030", 300, 300);
    addAsset(catalog, "DS-WC-01", 400);
    addAsset(catalog, "DS-VAN-60", 850);
    addAsset(catalog, "DS-MIR-60", 1200);
    return catalog;
}

// The session's catalogue is replaced before the demo is built, so nothing the fixture loaded
// takes part. The folder is declared first and therefore outlives the session that uses it, and
// the project is returned by value.
model::Project demoWith(model::Catalog catalog)
{
    TempFolder folder;
    Session session{testSessionConfig(folder)};
    session.catalog = std::move(catalog);
    return demoProject(session);
}

// Throws for a key without a finish, so a missing surface fails the test. The reference points
// into the room, which must outlive it.
const model::SurfaceFinish& finishOf(const model::Room& room, const std::string& key) { return room.finishes.at(key); }

// Expects exactly one slot and a joint of 2 mm. The sizes are compared exactly, since they are
// taken over from the article and not calculated.
void expectTile(const model::SurfaceFinish& finish, const std::string& sku, double length, double width)
{
    EXPECT_EQ(finish.skuSlots, std::vector<std::string>{sku});
    EXPECT_EQ(finish.params.tileL, length);
    EXPECT_EQ(finish.params.tileW, width);
    EXPECT_EQ(finish.params.joint, 2.0);
}

TEST(DemoProject, TheBathroomIsBuiltTiledAndFurnishedFromTheCatalogue)
{
    const model::Project project = demoWith(demoCatalog());
    EXPECT_EQ(project.name, "Санузел клиента (демо)");
    // The project has no id, although its rooms and objects already have theirs.
    EXPECT_TRUE(project.id.empty());
    EXPECT_FALSE(project.client.name.empty());
    EXPECT_FALSE(project.client.manager.empty());
    // The rooms are indexed below and in other tests: the bathroom is 0, the hall 1. ASSERT stops
    // the test before a missing one is read.
    ASSERT_EQ(project.rooms.size(), 2u);

    const model::Room& bath = project.rooms[0];
    EXPECT_EQ(bath.name, "Санузел");
    EXPECT_FALSE(bath.id.empty());
    EXPECT_EQ(geom::bounds(bath.contour).maxX, 2200);
    EXPECT_EQ(geom::bounds(bath.contour).maxY, 1700);
    EXPECT_EQ(bath.height, 2500);
    EXPECT_EQ(bath.wallThickness, (std::vector<double>{120, 120, 120, 120}));
    EXPECT_EQ(bath.wallMaterial,
              (std::vector<model::BaseMaterial>{model::BaseMaterial::AeratedConcrete,
                                                model::BaseMaterial::AeratedConcrete, model::BaseMaterial::Brick,
                                                model::BaseMaterial::Gypsum}));
    ASSERT_FALSE(bath.openings.empty());
    // The same 120 mm as the wall thickness: the reveal goes through the whole wall.
    EXPECT_EQ(bath.openings[0].revealDepth, 120);
    EXPECT_TRUE(bath.openings[0].tiledReveals);

    ASSERT_EQ(bath.niches.size(), 1u);
    const model::Niche& niche = bath.niches[0];
    EXPECT_EQ(niche.name, "Душ");
    EXPECT_EQ(niche.wall, 1);
    // The five numbers are compared as one array, so a failure prints the whole niche.
    EXPECT_EQ((std::array{niche.x, niche.y, niche.w, niche.h, niche.depth}),
              (std::array{500.0, 1100.0, 600.0, 400.0, 100.0}));
    EXPECT_TRUE(niche.solid.empty());

    for (int wall = 0; wall < 4; ++wall) {
        expectTile(finishOf(bath, model::wallKey(wall)), "DEMO-W3060-WG", 600, 300);
        EXPECT_EQ(finishOf(bath, model::wallKey(wall)).params.patternId, "bond_1_2");
    }
    expectTile(finishOf(bath, model::floorKey()), "DEMO-F6060-GM", 600, 600);
    EXPECT_EQ(finishOf(bath, model::floorKey()).params.patternId, "straight");

    ASSERT_EQ(bath.showerZones.size(), 1u);
    const model::ShowerZone& zone = bath.showerZones[0];
    EXPECT_EQ(zone.name, "Душ");
    EXPECT_EQ(geom::bounds(zone.polygon).minX, 1400);
    EXPECT_EQ(geom::bounds(zone.polygon).maxY, 1700);
    EXPECT_EQ(zone.drain.kind, model::DrainKind::Point);
    EXPECT_EQ(zone.drain.at.x, 1800);
    EXPECT_EQ(zone.drain.at.y, 1250);
    EXPECT_EQ(zone.slopePct, 1.5);
    EXPECT_EQ(zone.curb.height, 0.0);

    // The WC stands in front of the installation's free long side, the vanity and mirror on wall 3.
    ASSERT_EQ(bath.objects.size(), 3u);
    const model::Object& wc = bath.objects[0];
    EXPECT_EQ(wc.asset, "DS-WC-01");
    // -1 marks an object that belongs to no wall; the WC is placed relative to the installation.
    EXPECT_EQ(wc.wall, -1);
    EXPECT_NEAR(wc.pos[0], 1100, 1e-9);
    // Gives 1438: 1700 is the far side of the room, 12 the gap in front of the installation, which
    // leaves 250 for the installation itself.
    EXPECT_NEAR(wc.pos[1], 1700 - 250 - 12, 1e-9);
    EXPECT_EQ(wc.pos[2], 400);
    // Vanity and mirror share the wall, the group and the position on the plan; only the heights
    // checked below, 850 and 1200 from the catalogue, set them apart.
    for (std::size_t k = 1; k < 3; ++k) {
        const model::Object& o = bath.objects[k];
        EXPECT_EQ(o.wall, 3);
        EXPECT_EQ(o.group, "washbasin");
        EXPECT_NEAR(o.pos[0], 12, 1e-9);
        EXPECT_NEAR(o.pos[1], 400, 1e-9);
        EXPECT_FALSE(o.id.empty());
    }
    EXPECT_EQ(bath.objects[1].asset, "DS-VAN-60");
    EXPECT_EQ(bath.objects[1].pos[2], 850);
    EXPECT_EQ(bath.objects[2].asset, "DS-MIR-60");
    EXPECT_EQ(bath.objects[2].pos[2], 1200);
}

// The demo's WC hangs on the front of its installation: each wall typed 200 mm longer, the WC stays
// with its back 12 mm in front of the middle of that face, wherever the wall took the installation.
TEST(DemoProject, TheWcStaysOnItsInstallationWhicheverWallIsTypedLonger)
{
    const model::Project demo = demoWith(demoCatalog());
    // Shortest distance from the WC's position to any side of the installation's outline; the
    // modulo adds the side from the last point back to the first. The room must have at least one
    // object and one solid, because the first of each is taken without a check.
    const auto wcGap = [](const model::Room& bath) {
        const model::Object& wc = bath.objects.front();
        const geom::Polygon& f = bath.solids.front().footprint;
        double gap = 1e300;
        for (std::size_t k = 0; k < f.size(); ++k)
            gap = std::min(gap, geom::segmentDistance({wc.pos[0], wc.pos[1]}, f[k], f[(k + 1) % f.size()]));
        return gap;
    };
    for (int wall = 0; wall < 4; ++wall) {
        // Each wall starts from a fresh copy of the demo, so the added lengths do not pile up.
        wall_carry_runs::Editing editing;
        editing.project = demo;
        const model::Room& bath = editing.project.rooms[0];
        ASSERT_EQ(bath.objects.front().asset, "DS-WC-01");
        ASSERT_NEAR(wcGap(bath), 12, 1e-6);
        // Wall k runs from point k to point k + 1 of the counter-clockwise outline, and the modulo
        // leads wall 3 back to point 0.
        const geom::Polygon contour = geom::ccw(bath.contour);
        const double length = geom::distance(contour[static_cast<std::size_t>(wall)], contour[(static_cast<std::size_t>(wall) + 1) % 4]);
        // A copy, because the command below changes the project that "bath" refers to. For the
        // same reason the room is fetched again after the run.
        const model::Solid installationWas = bath.solids.front();
        // Types the present length plus 200, for example 2400 for the 2200 wall.
        const cmd::api::ScriptResult typed =
            editing.run("room.setWallLength", {{"room", bath.id}, {"wall", wall}, {"length", length + 200}});
        ASSERT_TRUE(typed.ok) << wall << ": " << typed.error.message;
        const model::Room& after = editing.project.rooms[0];
        EXPECT_NEAR(wcGap(after), 12, 1e-6) << "wall " << wall + 1 << " typed longer";
        // Where the edit moved or reshaped the installation, the WC must also name it as its host.
        // For the other walls only the gap is checked.
        if (after.solids.front().footprint != installationWas.footprint) {
            const model::Object& wc = after.objects.front();
            EXPECT_EQ(wc.hostSolid, after.solids.front().id) << wall;
        }
    }
}

// The hall is placed in the bathroom's coordinates, so both rooms can be compared directly: the
// passage has to cover the same x range as the door.
TEST(DemoProject, TheHallLiesBeyondTheDoorWallWithAPassageOverTheDoor)
{
    const model::Project project = demoWith(demoCatalog());
    const model::Room& bath = project.rooms[0];
    const model::Room& hall = project.rooms[1];
    EXPECT_EQ(hall.name, "Холл");
    EXPECT_EQ(hall.type, model::RoomKind::Hall);
    EXPECT_EQ(hall.height, 2700);
    expectTile(finishOf(hall, model::floorKey()), "DEMO-HB6015", 600, 150);
    EXPECT_EQ(finishOf(hall, model::floorKey()).params.patternId, "bond_1_3");
    EXPECT_EQ(hall.wallThickness, std::vector<double>(4, 120.0));

    // The door on wall 0, which runs in +x at y 0: the hall's far wall is 120 + 120 below it.
    const model::Opening& door = bath.openings[0];
    ASSERT_EQ(door.wall, 0);
    // Door positions are counted from the wall's end at x 2200, so the door's left edge in room
    // coordinates is 2200 minus the far side of the door.
    const double doorLeft = 2200 - (door.x + door.w);
    const geom::Box box = geom::bounds(hall.contour);
    EXPECT_NEAR(box.maxY, -240, 1e-9);
    EXPECT_NEAR(box.maxX - box.minX, 3600, 1e-9);
    EXPECT_NEAR(box.maxY - box.minY, 2800, 1e-9);
    // The hall is centred on the middle of the door and not on the bathroom.
    EXPECT_NEAR((box.minX + box.maxX) / 2, doorLeft + door.w / 2, 1e-9);

    ASSERT_EQ(hall.openings.size(), 1u);
    const model::Opening& passage = hall.openings[0];
    EXPECT_EQ(passage.name, "Проход в санузел");
    EXPECT_EQ(passage.kind, model::OpeningKind::Door);
    EXPECT_EQ(passage.doorType, model::DoorType::Arch);
    EXPECT_EQ(passage.threshold, model::Threshold::Leaf);
    // The reveals belong to the bathroom's door, which has tiled ones 120 deep. The passage takes
    // over that door's width and height but adds no second set of reveals.
    EXPECT_EQ(passage.revealDepth, 0);
    EXPECT_FALSE(passage.tiledReveals);
    EXPECT_EQ(passage.w, door.w);
    EXPECT_EQ(passage.h, door.h);
    // The passage's wall runs in -x; its positions run from the wall's end, so it covers the door's x range.
    const geom::Polygon outline = geom::ccw(hall.contour);
    const geom::Vec2 from = outline[passage.wall];
    const geom::Vec2 to = outline[(passage.wall + 1) % outline.size()];
    EXPECT_NEAR(from.y, -240, 1e-9);
    EXPECT_LT(to.x, from.x);
    // The wall runs towards smaller x, so its end has the smallest x, and adding a position to
    // that end gives the room coordinate.
    EXPECT_NEAR(to.x + passage.x, doorLeft, 1e-9);
    EXPECT_NEAR(to.x + passage.x + passage.w, 2200 - door.x, 1e-9);
}

// The demo articles are in the catalogue too, so this shows precedence: the two USR- tiles replace
// them on the bathroom floor and the hall floor. The walls are not checked.
TEST(DemoProject, OwnTilesComeFirst)
{
    model::Catalog catalog = demoCatalog();
    addTile(catalog, "USR-MARBLE", 1200, 600);
    addTile(catalog, "USR-OAK", 900, 150);
    const model::Project project = demoWith(std::move(catalog));
    expectTile(finishOf(project.rooms[0], model::floorKey()), "USR-MARBLE", 1200, 600);
    expectTile(finishOf(project.rooms[1], model::floorKey()), "USR-OAK", 900, 150);
}

// The tiles are added in reverse order to show that the id decides and not the order of adding.
// "A-GROUT" would sort first but is skipped, since its kind is not a tile.
TEST(DemoProject, WithoutDemoArticlesTheFirstTileByIdServesEveryFinish)
{
    model::Catalog catalog;
    addTile(catalog, "Z-TILE", 400, 400);
    addTile(catalog, "B-TILE", 200, 100);
    addTile(catalog, "A-GROUT", 0, 0, "grout");
    const model::Project project = demoWith(std::move(catalog));
    for (const model::Room& room : project.rooms)
        for (const auto& [key, finish] : room.finishes) {
            SCOPED_TRACE(key);
            expectTile(finish, "B-TILE", 200, 100);
        }
    // Four walls and the floor; the ceiling has no finish.
    EXPECT_EQ(project.rooms[0].finishes.size(), 5u);
    EXPECT_TRUE(project.rooms[0].objects.empty());
}

// The expected slot list holds one empty string and is not an empty list, so code that reads the
// first slot still finds an element.
TEST(DemoProject, WithoutTilesTheFinishesHaveAnEmptySlotAndTheDefaultSize)
{
    const model::Project project = demoWith({});
    for (const model::Room& room : project.rooms)
        for (const auto& [key, finish] : room.finishes) {
            SCOPED_TRACE(key);
            expectTile(finish, "", 600, 300);
        }
    EXPECT_TRUE(project.rooms[0].objects.empty());
    EXPECT_EQ(project.rooms[1].openings.size(), 1u);  // the passage needs no catalogue
}

// A mirror alone is left out, a vanity alone is placed, and with both the vanity comes first. The
// catalogue has no WC here, so the object list holds nothing else.
TEST(DemoProject, TheMirrorComesOnlyWithTheVanity)
{
    struct Case {
        bool vanity;
        bool mirror;
        std::vector<std::string> assets;
    };
    const std::vector<Case> cases = {
        {false, true, {}}, {true, false, {"DS-VAN-60"}}, {true, true, {"DS-VAN-60", "DS-MIR-60"}}};
    for (const Case& c : cases) {
        model::Catalog catalog;
        if (c.vanity) addAsset(catalog, "DS-VAN-60", 850);
        if (c.mirror) addAsset(catalog, "DS-MIR-60", 1200);
        const model::Project project = demoWith(std::move(catalog));
        std::vector<std::string> placed;
        for (const model::Object& o : project.rooms[0].objects) placed.push_back(o.asset);
        EXPECT_EQ(placed, c.assets) << c.vanity << c.mirror;
    }
}

/// A 2000 × 1500 bathroom with a 700 mm door 300 from the end of the wall.
model::Room bathWithDoorOn(int wall)
{
    // The thickness of the walls stays unset, which the tests of the passage rely on.
    model::Room bath = model::rectRoom("Санузел", 2000, 1500, 2500);
    model::Opening door;
    door.kind = model::OpeningKind::Door;
    door.wall = wall;
    door.x = 300;
    door.w = 700;
    door.h = 2000;
    bath.openings.push_back(door);
    return bath;
}

// Wall 0 is the one that runs in +x. Doors on walls 1 to 3, a window on wall 0 and a wall number
// beyond the four walls must all leave the hall exactly as it was.
TEST(DemoPassage, OnlyADoorWallRunningInPlusXMovesTheHall)
{
    const model::Room untouched = model::rectRoom("Холл", 3600, 2800, 2700);
    model::Room noDoor = bathWithDoorOn(0);
    noDoor.openings[0].kind = model::OpeningKind::Window;
    model::Room badWall = bathWithDoorOn(7);
    // Every bathroom gets its own copy of the hall, so a wrong change in one case cannot hide in
    // the next.
    for (const model::Room& bath : {bathWithDoorOn(1), bathWithDoorOn(2), bathWithDoorOn(3), noDoor, badWall}) {
        model::Room hall = untouched;
        addPassageOpening(bath, hall);
        EXPECT_EQ(hall, untouched);
        EXPECT_TRUE(hall.wallThickness.empty());
    }
}

TEST(DemoPassage, AnUnsetWallThicknessCountsAs100)
{
    model::Room hall = model::rectRoom("Холл", 3000, 2000, 2700);
    addPassageOpening(bathWithDoorOn(0), hall);
    const geom::Box box = geom::bounds(hall.contour);
    // 100 for the bathroom's unset wall plus 120 for the hall's wall puts the hall's near side at
    // -220.
    EXPECT_NEAR(box.maxY, -220, 1e-9);
    // The door covers 300 to 1000 from the wall's end at x 2000, so its middle is at 1350. The
    // hall is 3000 wide and therefore starts at -150.
    EXPECT_NEAR((box.minX + box.maxX) / 2, 2000 - 300 - 350, 1e-9);
    ASSERT_EQ(hall.openings.size(), 1u);
    // The door's left edge is at 1000 and the hall starts at -150, so the passage begins 1150 from
    // the end of its wall.
    EXPECT_NEAR(hall.openings[0].x, 2000 - 1000 - box.minX, 1e-9);
}

// Moving the hall and cutting the passage are separate steps: the first still happens when no wall
// fits the second.
TEST(DemoPassage, AHallWithoutAWallRunningInMinusXIsMovedWithoutAPassage)
{
    model::Room hall = model::rectRoom("Холл", 1000, 1000, 2700);
    hall.contour = {{0, 0}, {1000, 0}, {0, 1000}};  // the slanted side replaces the -x wall
    addPassageOpening(bathWithDoorOn(0), hall);
    EXPECT_NEAR(geom::bounds(hall.contour).maxY, -220, 1e-9);
    // One thickness per side of the outline, so the triangle gets three.
    EXPECT_EQ(hall.wallThickness, std::vector<double>(3, 120.0));
    EXPECT_TRUE(hall.openings.empty());
}

}  // namespace
}  // namespace qor::desktop
