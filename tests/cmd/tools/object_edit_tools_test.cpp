/*
 * Checks the object editing commands for transform, push to wall, mirror, resize and replace by
 * running them through the tool registry against a small room. A test writes its objects straight
 * into the first room, runs a call through ok() or expectRefused(), then reads the same room back
 * along with warnings and undo labels. Calls inside one test build on each other: the position,
 * angle, binding or size left by one call is the starting point of the next, so reordering them
 * changes the expected numbers. The expected positions follow from a product's insertion point
 * lying at the middle of its back edge, with the body extending towards negative y at angle 0.
 */
#include "cmd/tools/object_edit_tools.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cmd/tools/tool_fixture.h"
#include "model/lighting.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

// Builds the products the tests refer to by id. The three sizes are width, depth and height; the
// optional last number is the card's mounting height, such as 800 for the basin. The id "unknown"
// must stay absent, because several tests use it for an object whose size can't be found.
model::Catalog catalog()
{
    model::Catalog c;
    model::Asset track = product("track", "track", {2000, 30, 40});
    track.manufacturer = "Arlight";
    model::Asset spot = product("spot", "light", {60, 60, 150});
    spot.manufacturer = "Arlight";
    spot.light = model::LightEmitter{};
    // The "track" mount, together with the maker shared with the track, lets the spot count as
    // that track's light, which the carrying test depends on.
    spot.light->mount = "track";
    for (const model::Asset& a :
         {product("vanity", "vanity", {600, 450, 500}, 300), product("basin", "basin", {600, 450, 200}, 800),
          product("mirror", "mirror", {600, 30, 800}, 1200), product("bath", "bath", {1700, 750, 600}),
          product("washer", "washer", {600, 600, 850}), product("lamp", "other", {100, 100, 100}),
          product("cab", "cabinet", {600, 480, 800}), track, spot})
        c.assets[a.id] = a;
    return c;
}

// Compares with a tolerance because turns go through sine and cosine. The angle is compared as a
// plain number, so 180 and -180 are different here, and tests using it also pin down which form
// the tool stores.
void expectPos(const model::Object& o, double x, double y, double z, double rot)
{
    EXPECT_NEAR(o.pos[0], x, 1e-9);
    EXPECT_NEAR(o.pos[1], y, 1e-9);
    EXPECT_NEAR(o.pos[2], z, 1e-9);
    EXPECT_NEAR(o.rot, rot, 1e-9);
}

/// A 3000 × 2000 room "Комната" with the catalogue: wall 0 along y = 0, 1 along x = 3000, 2 along
/// y = 2000, 3 along x = 0.
struct ObjectEditTools : ToolFixture {
    // The context keeps only a pointer to this catalogue, so it has to live as long as the
    // fixture. A test that sets the pointer to null leaves the catalogue itself untouched.
    model::Catalog products = catalog();

    ObjectEditTools()
    {
        api::detail::registerObjectEditTools(registry);
        project.rooms.push_back(contourRoom("r", "Комната", {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}}));
        context.catalog = &products;
    }

    std::vector<model::Object>& objects() { return project.rooms[0].objects; }

    /// Runs the call, expects it to succeed and returns its warnings.
    std::vector<std::string> ok(const std::string& tool, json params)
    {
        const api::ScriptResult result = run(tool, std::move(params));
        EXPECT_TRUE(result.ok) << result.error.where << ": " << result.error.message;
        // The first call is read only after success; a failed run has already been reported by the
        // expectation above and yields an empty list instead.
        return result.ok ? result.calls[0].warnings : std::vector<std::string>{};
    }
};

TEST_F(ObjectEditTools, TransformLabelsTellTurnLiftAndMove)
{
    const struct {
        json params;
        const char* label;
    } cases[] = {
        {{{"rotateBy", 90}}, "Повернуть изделие"},
        {{{"z", 400}}, "Высота изделия"},
        {{{"dz", -100}, {"rotation", 0}}, "Высота изделия"},      // the angle it has: no turn
        {{{"x", 1000}, {"rotation", 90}}, "Переместить изделие"},  // the same x given with a turn
        {{{"dx", 50}}, "Переместить изделие"},
        {{{"dy", 10}, {"dz", 10}}, "Переместить изделие"},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh object at angle 0 and height 300. Otherwise the turn and
        // lift of earlier cases would pile up, and "rotation": 0 would no longer mean the angle it
        // already has.
        objects() = {placed("v", "vanity", 1000, 1000, 300)};
        json params = c.params;
        params["object"] = "v";
        ok("object.transform", params);
        EXPECT_EQ(history.undoLabel(), c.label) << c.params;
    }
    expectRefused("object.transform", {{"object", "v"}, {"rotateBy", 0}}, "object",
                  "изделие уже там: положение и угол не меняются");
    // Giving the x it already has is no change when it comes alone, whereas the same x given with
    // a turn earlier still chose the move label.
    expectRefused("object.transform", {{"object", "v"}, {"x", objects()[0].pos[0]}}, "object",
                  "изделие уже там: положение и угол не меняются");
}

TEST_F(ObjectEditTools, TurnGoesAboutTheFootprintMiddleAndAnglesAreNormalised)
{
    objects() = {placed("v", "vanity", 1000, 1000, 300)};
    // The footprint middle (1000, 775) stays; the insertion point swings round it.
    ok("object.transform", {{"object", "v"}, {"rotateBy", 90}});
    // At angle 0 the middle lies 225 (half the 450 depth) below the insertion point: 1000 - 225 =
    // 775. At 90 degrees it lies 225 to the right of it, so keeping the middle at (1000, 775) puts
    // the insertion point at x = 1000 - 225 = 775.
    expectPos(objects()[0], 775, 775, 300, 90);
    // With aboutCenter off the insertion point is the pivot, so only the angle changes: 370
    // becomes 10, and in the next call -180 becomes 180.
    ok("object.transform", {{"object", "v"}, {"rotation", 370}, {"aboutCenter", false}});
    expectPos(objects()[0], 775, 775, 300, 10);
    ok("object.transform", {{"object", "v"}, {"rotation", -180}, {"rotateBy", 45}, {"aboutCenter", false}});
    expectPos(objects()[0], 775, 775, 300, 180);  // rotation wins over rotateBy
    // A move and a turn together: the turn goes about the middle at the new place.
    ok("object.transform", {{"object", "v"}, {"x", 1000}, {"y", 1000}, {"rotation", 90}});
    // At the new place and the old angle of 180 the middle is (1000, 1225). Turning to 90 about it
    // gives x = 1000 - 225 = 775 and y = 1225. Turning before moving would have left the object at
    // (1000, 1000).
    expectPos(objects()[0], 775, 1225, 300, 90);
}

TEST_F(ObjectEditTools, TurnAboutTheMiddleNeedsTheProductSize)
{
    objects() = {placed("x", "unknown", 1000, 1000)};
    expectRefused("object.transform", {{"object", "x"}, {"rotateBy", 30}}, "object",
                  "изделия «unknown» нет в каталоге — габарит неизвестен");
    ok("object.transform", {{"object", "x"}, {"rotateBy", 30}, {"aboutCenter", false}});
    expectPos(objects()[0], 1000, 1000, 0, 30);
    ok("object.transform", {{"object", "x"}, {"dx", 10}});  // a move needs no size
    context.catalog = nullptr;
    // The object stands at 30 degrees by now, so angle 0 is a real turn and needs the middle. With
    // no catalogue at all the message differs from the one for a product the catalogue lacks.
    expectRefused("object.transform", {{"object", "x"}, {"rotation", 0}}, "object",
                  "нужен каталог с габаритами изделия");
    // The object is looked up even without a catalogue, so a wrong name is reported as such.
    expectRefused("object.transform", {{"object", "nothing"}, {"dx", 1}}, "object",
                  "изделие «nothing» не найдено в «Комната»");
    // A second object of the same asset makes the asset name ambiguous; the calls above avoided
    // that by giving the id "x".
    objects().push_back(placed("y", "unknown", 0, 0));
    expectRefused("object.transform", {{"object", "unknown"}, {"dx", 1}}, "object",
                  "изделий «unknown» в помещении несколько — укажите id");
}

TEST_F(ObjectEditTools, GroupLiftsAndSlidesTogetherAndTakesOrLosesTheWallBinding)
{
    model::Object basin = placed("b", "basin", 1000, 2000, 800, 180);
    model::Object vanity = placed("v", "vanity", 1000, 2000, 300, 180);
    // Bound to the same wall but outside the group, and standing well away from that wall. It
    // shows that an edit leaves the binding of other objects alone, even where it doesn't match
    // their position.
    model::Object lamp = placed("l", "lamp", 2500, 500);
    basin.group = vanity.group = "g";
    basin.wall = vanity.wall = lamp.wall = 2;
    objects() = {basin, vanity, lamp};

    // The height change is applied as a difference to each group member: 800 becomes 900 and 300
    // becomes 400. The later absolute z of 950 works the same way, lifting the basin by 50 and so
    // the vanity from 400 to 450.
    ok("object.transform", {{"object", "b"}, {"dz", 100}, {"wall", 2}});
    expectPos(objects()[0], 1000, 2000, 900, 180);
    expectPos(objects()[1], 1000, 2000, 400, 180);
    EXPECT_EQ(objects()[0].wall, 2);
    EXPECT_EQ(objects()[1].wall, 2);
    // Raised only, as the height field or the plan's «От пола» raises it: still against its wall.
    ok("object.transform", {{"object", "b"}, {"z", 950}});
    expectPos(objects()[1], 1000, 2000, 450, 180);
    EXPECT_EQ(objects()[0].wall, 2);
    EXPECT_EQ(objects()[1].wall, 2);
    // Slid along its wall, as a typed X slides it: still against it.
    ok("object.transform", {{"object", "b"}, {"dx", -200}});
    expectPos(objects()[1], 800, 2000, 450, 180);
    EXPECT_EQ(objects()[0].wall, 2);
    EXPECT_EQ(objects()[1].wall, 2);
    // Taken off the wall: free-standing.
    ok("object.transform", {{"object", "b"}, {"dy", -200}});
    expectPos(objects()[1], 800, 1800, 450, 180);
    EXPECT_EQ(objects()[0].wall, -1);
    EXPECT_EQ(objects()[1].wall, -1);
    EXPECT_EQ(objects()[2].wall, 2);  // not of the group
    // An explicit wall replaces the one worked out from the position and goes to the whole group.
    // The index is not checked against the room, which has only walls 0 to 3.
    ok("object.transform", {{"object", "b"}, {"dx", 10}, {"wall", 7}});  // kept as given
    EXPECT_EQ(objects()[1].wall, 7);
}

TEST_F(ObjectEditTools, AttachedSolidsFollowTheirHost)
{
    objects() = {placed("bath", "bath", 1000, 2000, 0, 180)};
    model::Solid screen;
    screen.id = "s";
    screen.name = "Экран ванны";
    // This link is what makes the solid follow the bath. Its outline is stored in room
    // coordinates, so each point has to be shifted: x goes from 150 to 250 while y stays.
    screen.hostObject = "bath";
    screen.footprint = {{150, 1250}, {1850, 1250}, {1850, 1300}, {150, 1300}};
    project.rooms[0].solids = {screen};
    ok("object.transform", {{"object", "bath"}, {"dx", 100}});
    EXPECT_NEAR(project.rooms[0].solids[0].footprint[0].x, 250, 1e-9);
    EXPECT_NEAR(project.rooms[0].solids[0].footprint[2].x, 1950, 1e-9);
    EXPECT_NEAR(project.rooms[0].solids[0].footprint[2].y, 1300, 1e-9);
}

TEST_F(ObjectEditTools, TransformCarriesTrackLightsAndLaundryAppliances)
{
    // The spot is seated on the track: the track's axis is at 1000 - 15 = 985, which is also the
    // spot's middle, 1015 - 30, and its height is 2660 - 150 = 2510. The counter's asset isn't in
    // catalog(), yet it is accepted, unlike "unknown".
    objects() = {placed("tr", "track", 1500, 1000, 2660), placed("s", "spot", 1200, 1015, 2510),
                 placed("counter", "furniture.laundry_counter", 1500, 2000), placed("w", "washer", 1500, 1900)};
    ok("object.transform", {{"object", "tr"}, {"dy", -100}});
    expectPos(objects()[1], 1200, 915, 2510, 0);
    ok("object.transform", {{"object", "tr"}, {"rotateBy", 180}, {"aboutCenter", false}});
    // The track's insertion point is now (1500, 900), and the spot sits at an offset of (-300, 15)
    // from it. Half a turn flips that to (300, -15), giving (1800, 885), and the spot turns with
    // the track.
    expectPos(objects()[1], 1800, 885, 2510, 180);
    ok("object.transform", {{"object", "counter"}, {"dx", -500}});
    expectPos(objects()[3], 1000, 1900, 0, 0);

    // "object.toWall" moves neither the track's light nor the counter's washer.
    const model::Object light = objects()[1], washer = objects()[3];
    ok("object.toWall", {{"object", "tr"}, {"mode", "face"}, {"wall", 1}});
    ok("object.toWall", {{"object", "counter"}, {"wall", 1}});
    EXPECT_EQ(objects()[1], light);
    EXPECT_EQ(objects()[3], washer);
}

TEST_F(ObjectEditTools, WasherMovedOffItsCounterDropsToItsOwnHeight)
{
    objects() = {placed("counter", "furniture.laundry_counter", 1500, 2000), placed("w", "washer", 1500, 1900)};
    // A height that isn't the washer's own, so that the drop to 0 after the move can be seen.
    objects()[1].pos[2] = 100;
    ok("object.transform", {{"object", "w"}, {"x", 2500}, {"y", 1000}});
    expectPos(objects()[1], 2500, 1000, 0, 0);
    // Lifted while moving: no settling, the height is the one asked for.
    ok("object.transform", {{"object", "w"}, {"x", 1600}, {"y", 1800}, {"dz", 40}});
    expectPos(objects()[1], 1600, 1800, 40, 0);
    // Moved near the counter, it snaps into the niche.
    ok("object.transform", {{"object", "w"}, {"x", 1550}, {"z", 0}});
    ok("object.transform", {{"object", "w"}, {"dx", 10}});
    expectPos(objects()[1], 1500, 1900, 0, 0);
}

TEST_F(ObjectEditTools, ToWallPushesOppositeTheMiddleAndBindsTheGroup)
{
    model::Object vanity = placed("v", "vanity", 1000, 1000, 300);
    model::Object basin = placed("b", "basin", 1000, 1000, 800);
    model::Object mirror = placed("m", "mirror", 1000, 1000, 1200);
    vanity.group = basin.group = mirror.group = "g";
    // Bound to a wall other than the one it will be pushed to, so the test can tell taking the new
    // wall from merely keeping the old one.
    basin.wall = 3;
    objects() = {vanity, basin, mirror, placed("l", "lamp", 20, 1900)};

    // Footprint middle (1000, 775): nearest is wall 0; the back goes 12 mm off it, facing the room.
    ok("object.toWall", {{"object", "v"}});
    EXPECT_EQ(history.undoLabel(), "Прижать изделие к стене");
    expectPos(objects()[0], 1000, 12, 300, 180);
    expectPos(objects()[1], 1000, 12, 800, 180);
    EXPECT_EQ(objects()[0].wall, 0);
    EXPECT_EQ(objects()[1].wall, 0);   // was bound: takes the wall
    EXPECT_EQ(objects()[2].wall, -1);  // was free: stays free

    // Near a wall end it keeps half its width from the corner; "стена 3" is wall 2 (y = 2000).
    ok("object.toWall", {{"object", "l"}, {"wall", "стена 3"}, {"gap", 0}});
    // The lamp's middle is at x = 20, but half its 100 width must fit before the corner, so x
    // becomes 50. With no gap its back lies exactly on y = 2000.
    expectPos(objects()[3], 50, 2000, 0, 0);
    ok("object.toWall", {{"object", "v"}, {"wall", "wall:3"}, {"gap", 20}});
    // The middle was at y = 12 + 225 = 237, closer to the corner than half the 600 width, so y is
    // raised to 300. The gap of 20 is measured from x = 0, and 90 degrees turns the front into the
    // room.
    expectPos(objects()[0], 20, 300, 300, 90);
    EXPECT_EQ(objects()[1].wall, 3);

    // Numbers and "wall:3" count walls from zero, while "стена 3" and this message count from one,
    // so index 4 is reported as wall 5.
    expectRefused("object.toWall", {{"object", "v"}, {"wall", 4}}, "wall", "нет стены 5 в «Комната»");
}

TEST_F(ObjectEditTools, ToWallCentresOnAShortWall)
{
    project.rooms[0].contour = {{0, 0}, {500, 0}, {500, 2000}, {0, 2000}};
    objects() = {placed("v", "vanity", 450, 800)};
    ok("object.toWall", {{"object", "v"}, {"wall", 0}});
    // A 600 wide product can't keep 300 from both ends of a 500 long wall, so it goes to the
    // middle at 250 instead of its own x of 450.
    expectPos(objects()[0], 250, 12, 0, 180);
    // Two points enclose no room, so there are no walls to pick from. An explicit index gets the
    // same message as an omitted one rather than a complaint about the number.
    project.rooms[0].contour = {{0, 0}, {500, 0}};
    expectRefused("object.toWall", {{"object", "v"}}, "wall", "в помещении нет стен");
    expectRefused("object.toWall", {{"object", "v"}, {"wall", 1}}, "wall", "в помещении нет стен");
}

TEST_F(ObjectEditTools, ToWallFaceKeepsTheMiddleAndClearsTheBindings)
{
    model::Object vanity = placed("v", "vanity", 1000, 1000, 300, 45);
    model::Object basin = placed("b", "basin", 1000, 1000, 800, 45);
    vanity.group = basin.group = "g";
    vanity.wall = basin.wall = 1;
    objects() = {vanity, basin};
    // The vanity's middle at 45 degrees, about (1159.1, 840.9). Facing wall 2 means angle 0, where
    // the insertion point is 225 above the middle, so it ends at about (1159.1, 1065.9). The group
    // turns with it and nothing is brought up to the wall, which is why the bindings are cleared.
    const geom::Vec2 middle{1000 + 225 * std::sin(45 * geom::kDegree), 1000 - 225 * std::cos(45 * geom::kDegree)};
    ok("object.toWall", {{"object", "v"}, {"mode", "face"}, {"wall", 2}});
    EXPECT_EQ(history.undoLabel(), "Повернуть изделие к стене");
    expectPos(objects()[0], middle.x, middle.y + 225, 300, 0);
    expectPos(objects()[1], middle.x, middle.y + 225, 800, 0);
    EXPECT_EQ(objects()[0].wall, -1);
    EXPECT_EQ(objects()[1].wall, -1);
    context.catalog = nullptr;
    expectRefused("object.toWall", {{"object", "v"}}, "object", "нужен каталог с габаритами изделия");
}

TEST_F(ObjectEditTools, OnlyConflictsAnEditAddsAreWarned)
{
    // Two overlapping pairs: the same text twice before any edit.
    objects() = {placed("a", "lamp", 500, 500), placed("b", "lamp", 520, 500), placed("c", "lamp", 2000, 500),
                 placed("d", "lamp", 2020, 500), placed("e", "lamp", 1200, 1500)};
    EXPECT_TRUE(ok("object.transform", {{"object", "e"}, {"dx", 10}}).empty());
    // Onto lamp d: the same text once more, a new occurrence.
    EXPECT_EQ(ok("object.transform", {{"object", "e"}, {"x", 2110}, {"y", 500}}),
              (std::vector<std::string>{"lamp пересекается с «lamp»"}));
}

TEST_F(ObjectEditTools, MirrorTogglesOrSetsTheFlagOfAnyObject)
{
    // The first object has no card in the catalogue: mirroring needs no size, so it must work
    // there too.
    objects() = {placed("x", "unknown", 0, 0), placed("v", "vanity", 1000, 1000)};
    ok("object.mirror", {{"object", "x"}});
    EXPECT_TRUE(objects()[0].mirrored);
    EXPECT_EQ(history.undoLabel(), "Отразить изделие");
    ok("object.mirror", {{"object", "x"}});
    EXPECT_FALSE(objects()[0].mirrored);
    EXPECT_EQ(history.undoLabel(), "Изделие как в каталоге");
    ok("object.mirror", {{"object", "v"}, {"mirrored", false}});  // the value it has still makes a step
    EXPECT_EQ(history.undoLabel(), "Изделие как в каталоге");
    ASSERT_TRUE(history.undo(project));
    ASSERT_TRUE(history.undo(project));
    // Three calls were made and two undone, leaving the state after the first. Had the call that
    // changed nothing made no step, two undos would have gone back to the unmirrored start.
    EXPECT_TRUE(objects()[0].mirrored);
}

TEST_F(ObjectEditTools, ResizeStoresOwnSizesAndZeroForTheCards)
{
    objects() = {placed("c", "cab", 1000, 1000), placed("x", "unknown", 0, 0)};
    objects()[0].size = {500, 400, 0};  // effective 500 × 400 × 800; the card is 600 × 480 × 800
    ok("object.resize", {{"object", "c"}, {"width", 600}, {"height", 100}, {"proportional", true}});
    // Width leads and the given height of 100 is ignored: the factor is 600 / 500 = 1.2, so depth
    // is 400 × 1.2 = 480 and height 800 × 1.2 = 960. Width and depth now equal the card's and are
    // stored as 0, which means the size is taken from the card.
    EXPECT_EQ(objects()[0].size, (std::array<double, 3>{0, 0, 960}));
    EXPECT_EQ(history.undoLabel(), "Габарит изделия");
    // A depth 0.04 away from the card's 480 still counts as the card's and is stored as 0. The
    // width isn't given and keeps its stored 0.
    ok("object.resize", {{"object", "c"}, {"depth", 480.04}, {"height", 700}});
    EXPECT_EQ(objects()[0].size, (std::array<double, 3>{0, 0, 700}));
    ok("object.resize", {{"object", "c"}, {"width", 610}});
    EXPECT_EQ(objects()[0].size, (std::array<double, 3>{610, 0, 700}));
    // Reset wins over the sizes given with it: the width of 900 is ignored.
    ok("object.resize", {{"object", "c"}, {"reset", true}, {"width", 900}, {"proportional", true}});
    EXPECT_EQ(objects()[0].size, (std::array<double, 3>{0, 0, 0}));
    EXPECT_EQ(history.undoLabel(), "Габарит изделия из каталога");

    expectRefused("object.resize", {{"object", "c"}, {"proportional", true}}, "width",
                  "задайте ширину, глубину или высоту");
    expectRefused("object.resize", {{"object", "x"}, {"width", 100}}, "object",
                  "изделия «unknown» нет в каталоге — габарит неизвестен");
    ASSERT_TRUE(history.undo(project));
    // The refused calls left no step behind, so a single undo takes back the reset.
    EXPECT_EQ(objects()[0].size, (std::array<double, 3>{610, 0, 700}));
}

TEST_F(ObjectEditTools, ReplaceKeepsThePlaceAndMovesACardHeightToTheNewCard)
{
    // The height is 0.3 off the card's 800 and still counts as the card height, so the replacement
    // moves it to the vanity's 300 instead of keeping it as the user's own.
    model::Object basin = placed("b", "basin", 1000, 2000, 800.3, 180);
    basin.group = "g";
    basin.wall = 2;
    basin.mirrored = true;
    basin.noTileUnder = true;
    basin.size = {700, 0, 0};
    basin.finishColor = "#ffffff";
    objects() = {basin, placed("v", "vanity", 1000, 2000, 650, 180), placed("x", "unknown", 0, 0, 55)};

    ok("object.replace", {{"object", "b"}, {"asset", "vanity"}});
    EXPECT_EQ(history.undoLabel(), "Заменить на «vanity»");
    // Built from scratch so that full equality also proves what is dropped: the basin's own width
    // of 700 and its finish colour don't pass to the new product.
    model::Object expected = placed("b", "vanity", 1000, 2000, 300, 180);
    expected.group = "g";
    expected.wall = 2;
    expected.mirrored = true;
    expected.noTileUnder = true;
    expected.wallCorner = -1;  // decided where it stands: in no corner of its wall
    EXPECT_EQ(objects()[0], expected);
    // A height of the user's own stays; an object whose card is unknown takes the new card's.
    ok("object.replace", {{"object", "v"}, {"asset", "basin"}});
    // 650 differs from the vanity card's 300, so it is kept and the basin's 800 is not applied.
    EXPECT_EQ(objects()[1].pos[2], 650);
    ok("object.replace", {{"object", "x"}, {"asset", "mirror"}});
    EXPECT_EQ(objects()[2].pos[2], 1200);

    expectRefused("object.replace", {{"object", "b"}, {"asset", "vanity"}}, "asset", "это изделие уже стоит");
    // Object and request now name the same missing asset. The catalogue is consulted first, so the
    // answer is "not found" rather than "already there".
    objects()[2].asset = "gone";
    expectRefused("object.replace", {{"object", "x"}, {"asset", "gone"}}, "asset",
                  "изделие «gone» не найдено в каталоге");
    context.catalog = nullptr;
    expectRefused("object.replace", {{"object", "b"}, {"asset", "basin"}}, "asset",
                  "изделие «basin» не найдено в каталоге");
    ASSERT_TRUE(history.undo(project));
    ASSERT_TRUE(history.undo(project));
    ASSERT_TRUE(history.undo(project));
    // Three successful replacements take three undos. Full equality shows that the dropped size
    // and colour and the exact height of 800.3 come back too.
    EXPECT_EQ(objects()[0], basin);
}

}  // namespace
}  // namespace qor::cmd::testing
