/*
 * Feeds hand-built rooms to addRoomLights and checks the lights, meshes, materials and cut ranges
 * that come out. Each test fills a model::Room in plan millimetres with height upwards, turns it
 * into a new Scene through build(), and compares results in metres with y up and plan y running
 * along −z. Lights follow the order of room.lights, with a niche's strip after them, so the tests
 * pick them by index. A strip gives one light per usable edge, so a light's index is not always
 * its fixture's index. The tests share no state.
 */
#include "scene/light/room_lights.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "scene/light_fixture.h"
#include "room/light_fixtures.h"
#include "scene/light/color_temperature.h"
#include "scene/light/light_profile.h"
#include "scene/scene_fixture.h"

namespace qor::scene {
namespace {

using model::LightKind;
using test::fixture;
using test::lightRoom;
using test::strip;

// The defaults stand for lamps switched on, no content reader and no plan offset. The brightness
// checks on a plain build(room) depend on the default context being a lit one.
Scene build(const model::Room& room, const detail::LightContext& context = {}, geom::Vec2 offset = {})
{
    Scene scene;
    addRoomLights(room, offset, scene, context);
    return scene;
}

TEST(RoomLights, SpotLightFromTheFixture)
{
    model::Room room = lightRoom();
    model::Light spot = fixture("s1", LightKind::Spot);
    spot.dimmer = 0.5;
    spot.kelvin = 4000;
    room.lights = {spot};
    // The offset moves the lamp in plan only: x is (1000 + 100) / 1000 = 1.1 and scene z is −(500
    // + 200) / 1000 = −0.7. The height stays tied to the ceiling, 2 mm below 2700.
    const Scene scene = build(room, {}, {100, 200});
    ASSERT_EQ(scene.lights.size(), 1U);
    const Light& l = scene.lights[0];
    EXPECT_EQ(l.id, "s1");
    EXPECT_EQ(l.name, "Lamp s1");
    // In these tests kind 0 comes from spots and surface lamps, 1 from pendants and sconces, and 2
    // from mirror lamps and strip edges. The kind decides how flux turns into intensity.
    EXPECT_EQ(l.kind, 0);
    EXPECT_FLOAT_EQ(l.flux, 500);
    EXPECT_EQ(l.profile, beamProfile(36, true));
    // Dividing the flux by the profile's own flux scales the relative curve so that it emits the
    // lamp's dimmed lumens, here 1000 × 0.5 = 500.
    EXPECT_FLOAT_EQ(l.intensity, static_cast<float>(500 / profileFlux(l.profile)));
    EXPECT_EQ(l.color, kelvinToRgb(4000));
    EXPECT_FLOAT_EQ(l.kelvin, 4000);
    EXPECT_NEAR(l.position[0], 1.1, 1e-6);
    EXPECT_NEAR(l.position[1], 2.7 - 0.002, 1e-6);
    EXPECT_NEAR(l.position[2], -0.7, 1e-6);
    EXPECT_NEAR(l.radius, 0.0165, 1e-7);  // max(8, 0.55 × 30) mm
    EXPECT_TRUE(l.profileName.empty());
}

TEST(RoomLights, TiltTurnsTheSpot)
{
    model::Room room = lightRoom();
    model::Light spot = fixture("s1", LightKind::Spot);
    spot.tilt = 90;
    spot.rotation = 90;  // towards plan +y, scene −z
    room.lights = {spot};
    // The light is copied because build() returns a temporary scene; a reference into its vector
    // would dangle after this statement.
    const Light l = build(room).lights.at(0);
    EXPECT_NEAR(l.direction[0], 0, 1e-6);
    // A zero vertical component shows that a tilt of 90 lays the beam fully level, which leaves
    // the heading to the rotation alone.
    EXPECT_NEAR(l.direction[1], 0, 1e-6);
    EXPECT_NEAR(l.direction[2], -1, 1e-6);
}

TEST(RoomLights, LampsOffOrFixtureOffKeepBodiesWithoutLight)
{
    model::Room room = lightRoom();
    room.lights = {fixture("a", LightKind::Spot), fixture("b", LightKind::Pendant), fixture("c", LightKind::Mirror),
                   strip("d", {{0, 0}, {1000, 0}})};
    const Scene lit = build(room);
    detail::LightContext dark;
    dark.lampsOn = false;
    model::Room off = room;
    for (auto& l : off.lights) l.on = false;
    // The two ways to go dark, the context switch and each fixture's own flag, must give the same
    // result. Lights and meshes keep their counts, so indices into them do not shift when lamps
    // are switched.
    for (const Scene& scene : {build(room, dark), build(off)}) {
        ASSERT_EQ(scene.lights.size(), lit.lights.size());
        ASSERT_EQ(scene.meshes.size(), lit.meshes.size());
        for (const Light& l : scene.lights) {
            EXPECT_EQ(l.flux, 0.0F);
            EXPECT_EQ(l.intensity, 0.0F);
        }
        for (const Material& m : scene.materials) {
            // A negative index marks a material tied to no light, so its luminance is outside this
            // check.
            if (m.light >= 0) {
                EXPECT_EQ(m.luminance, 0.0F) << m.name;
            }
        }
    }
    // The lit scene is the control: without it, the zero checks above would also pass if luminance
    // were never set at all.
    for (const Material& m : lit.materials) {
        if (m.light >= 0) {
            EXPECT_GT(m.luminance, 0.0F) << m.name;
        }
    }
}

TEST(RoomLights, InvalidFixturesAreSkipped)
{
    model::Room room = lightRoom();
    // One dimmer lies above 1 and one below 0. Both drop the fixture instead of being clamped into
    // range.
    for (double dimmer : {1.7, -0.2}) {
        model::Light l = fixture("x", LightKind::Spot);
        l.dimmer = dimmer;
        room.lights.push_back(l);
    }
    model::Light dark = fixture("y", LightKind::Spot);
    dark.lumens = 0;
    room.lights.push_back(dark);
    const Scene scene = build(room);
    // Unlike a fixture that is switched off, an invalid one leaves no body either, so lights and
    // meshes are both empty.
    EXPECT_TRUE(scene.lights.empty());
    EXPECT_TRUE(scene.meshes.empty());
}

TEST(RoomLights, KindsGiveTheirLights)
{
    model::Room room = lightRoom();
    model::Light pendant = fixture("p", LightKind::Pendant);
    pendant.size = 200;
    pendant.z = 800;
    model::Light sconce = fixture("w", LightKind::Sconce);
    sconce.fromCeiling = false;
    sconce.z = 1800;
    sconce.size = 100;
    model::Light mirror = fixture("m", LightKind::Mirror);
    mirror.size = 800;
    model::Light surface = fixture("f", LightKind::Surface);
    surface.size = 300;
    room.lights = {pendant, sconce, mirror, surface};
    const Scene scene = build(room);
    ASSERT_EQ(scene.lights.size(), 4U);
    const double fourPi = 4 * std::numbers::pi;

    const Light& p = scene.lights[0];
    EXPECT_EQ(p.kind, 1);
    // This kind shines evenly over the full sphere, so its intensity is flux over 4π: 1000 /
    // 12.566 ≈ 79.6.
    EXPECT_FLOAT_EQ(p.intensity, static_cast<float>(1000 / fourPi));
    EXPECT_NEAR(p.radius, 0.028, 1e-7);
    // The 800 mm drop puts the pendant at 2.7 − 0.8 = 1.9 m. The light sits above that by a share
    // of the 0.2 m size: 0.45 × 0.55 × 0.2 = 0.0495, giving 1.9495.
    EXPECT_NEAR(p.position[1], 1.9 + 0.45 * 0.55 * 0.2, 1e-6);

    const Light& w = scene.lights[1];
    EXPECT_EQ(w.kind, 1);
    // The radius is 0.92 of half the 100 mm size, 46 mm. The height below is measured from the
    // floor, since fromCeiling is off.
    EXPECT_NEAR(w.radius, 0.92 * 0.05, 1e-7);
    EXPECT_NEAR(w.position[0], 1.0 + 0.095, 1e-6);  // rotation 0 faces plan +x
    EXPECT_NEAR(w.position[1], 1.8, 1e-6);

    const Light& m = scene.lights[2];
    EXPECT_EQ(m.kind, 2);
    // The lit half length is 390 mm against half the 800 mm body, so the glow stops 10 mm short of
    // each end.
    EXPECT_NEAR(m.halfLength, 0.39, 1e-6);
    EXPECT_NEAR(m.halfWidth, 0.009, 1e-7);
    // For a rectangle the flux is divided by π times its area: 0.78 × 0.018 = 0.01404 m², giving
    // about 22672. The wide tolerance suits a value of that size.
    EXPECT_NEAR(m.intensity, 1000 / (std::numbers::pi * 4 * 0.39 * 0.009), 0.1);
    // The direction is normalised, so the vertical part is −0.65 / 0.9925 ≈ −0.655: the lamp
    // shines down and away from the wall.
    EXPECT_NEAR(m.direction[1], -0.65 / std::hypot(0.75, 0.65), 1e-6);
    EXPECT_NEAR(m.axis[2], -1, 1e-6);  // along the wall: cross(up, +x) = −z

    const Light& f = scene.lights[3];
    EXPECT_EQ(f.kind, 0);
    EXPECT_NEAR(f.radius, 0.144, 1e-6);
    EXPECT_NEAR(f.position[1], 2.7 - 0.082, 1e-6);
}

TEST(RoomLights, StripEdgesAreNumberedAndCarryTheirFlux)
{
    model::Room room = lightRoom();
    model::Light closed = strip("c", {{500, 500}, {1500, 500}, {1500, 1000}, {500, 1000}}, 0, true);
    closed.dimmer = 0.5;
    // The first edge is only 0.5 mm long and gives no light, yet it still uses up its number, so
    // this strip's lights start at 2. With the four edges of the closed path that makes six
    // lights.
    model::Light open = strip("o", {{500, 500}, {500.5, 500}, {1500, 500}, {1500, 1500}});
    room.lights = {closed, open};
    const Scene scene = build(room);
    ASSERT_EQ(scene.lights.size(), 6U);
    const char* names[] = {"Lamp c · участок 1", "Lamp c · участок 2", "Lamp c · участок 3",
                           "Lamp c · участок 4", "Lamp o · участок 2", "Lamp o · участок 3"};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(scene.lights[i].name, names[i]);
        EXPECT_EQ(scene.lights[i].kind, 2);
        EXPECT_EQ(scene.lights[i].id, i < 4 ? "c" : "o");
    }
    const Light& first = scene.lights[0];
    EXPECT_FLOAT_EQ(first.flux, 500);  // 1 m × 1000 lm/m × 0.5
    EXPECT_NEAR(first.halfLength, 0.5, 1e-7);
    EXPECT_NEAR(first.halfWidth, 0.005, 1e-7);
    EXPECT_NEAR(first.intensity, 500 / (std::numbers::pi * 4 * 0.5 * 0.005), 0.01);
    EXPECT_NEAR(first.position[1], 2.7 - 0.0002, 1e-6);
    EXPECT_NEAR(first.axis[0], 1, 1e-6);
    // The second edge is half a metre long: 0.5 × 1000 × 0.5 = 250. Strip lumens count per metre,
    // so flux follows edge length.
    EXPECT_FLOAT_EQ(scene.lights[1].flux, 250);
}

TEST(RoomLights, UpwardFloorStripIsRaisedOntoItsBoard)
{
    model::Room room = lightRoom();
    model::Light bare = strip("b", {{500, 500}, {1500, 500}});
    bare.fromCeiling = false;
    bare.z = 0;
    // A tilt of 180 points the strip straight up. With z at the floor, the light has to be lifted
    // above its own body or that body would cover it.
    bare.tilt = 180;
    bare.profile = false;
    model::Light inProfile = bare;
    inProfile.profile = true;
    room.lights = {bare, inProfile};
    const Scene scene = build(room);
    // The bare strip's light lies 0.2 mm above a 1.5 mm board; inside a profile the same gap is
    // added to 8 mm.
    EXPECT_NEAR(scene.lights[0].position[1], 0.0015 + 0.0002, 1e-6);
    EXPECT_NEAR(scene.lights[1].position[1], 0.008 + 0.0002, 1e-6);
    EXPECT_NEAR(scene.lights[0].direction[1], 1, 1e-6);
}

TEST(RoomLights, VerticalStrip)
{
    model::Room room = lightRoom();
    // The path is empty on purpose: a vertical strip takes its extent from x, y, z and length
    // instead.
    model::Light v = strip("v", {});
    v.vertical = true;
    v.x = 0;
    v.y = 1000;
    v.fromCeiling = false;
    v.z = 500;
    v.length = 1200;
    v.profile = false;
    room.lights = {v};
    const Scene scene = build(room);
    ASSERT_EQ(scene.lights.size(), 1U);
    const Light& l = scene.lights[0];
    EXPECT_EQ(l.name, "Lamp v");
    EXPECT_FLOAT_EQ(l.flux, 1200);
    EXPECT_NEAR(l.position[0], 0.0017, 1e-6);
    // The strip runs from 500 to 500 + 1200 = 1700 mm, so its middle is at 1100 mm. Its 1.2 m at
    // 1000 lm/m give the 1200 lm above.
    EXPECT_NEAR(l.position[1], 1.1, 1e-6);
    EXPECT_NEAR(l.axis[1], 1, 1e-6);
    EXPECT_NEAR(l.halfLength, 0.6, 1e-6);
    EXPECT_EQ(test::meshNamed(scene, "Lamp v · трос"), nullptr);
    EXPECT_NE(test::meshNamed(scene, "Lamp v · плата"), nullptr);
}

TEST(RoomLights, CutRangesAndPickParts)
{
    model::Room room = lightRoom();
    room.lights = {fixture("s", LightKind::Spot), fixture("m", LightKind::Mirror),
                   strip("hi", {{500, 500}, {1500, 500}}, 50), strip("lo", {{500, 500}, {1500, 500}}, 150)};
    model::Niche niche;
    niche.id = "n1";
    niche.wall = 0;
    niche.x = 500;
    niche.y = 1000;
    niche.w = 600;
    niche.h = 400;
    niche.led = true;
    room.niches = {niche};
    const Scene scene = build(room);
    ASSERT_EQ(scene.cutRanges.size(), scene.meshes.size());
    ASSERT_EQ(scene.lights.size(), 5U);
    EXPECT_EQ(scene.lights[4].id, "niche:n1:led");

    // Ranges of one fixture share the group: the number of ranges before it.
    std::map<int, std::vector<const CutRange*>> groups;
    for (const CutRange& r : scene.cutRanges) {
        EXPECT_EQ(r.firstIndex, 0);
        EXPECT_EQ(r.indexCount, static_cast<int>(scene.meshes[static_cast<std::size_t>(r.mesh)].indices.size()));
        EXPECT_EQ(r.dirX, 0.0F);
        groups[r.group].push_back(&r);
    }
    // This count also guards the walk below, which indexes the five expected entries by g.
    ASSERT_EQ(groups.size(), 5U);
    // Entries follow the fixtures' order, because the map sorts by group and a group is the index
    // of its first range. The strip 50 mm below the ceiling takes the ceiling height as its limit,
    // while the one at 150 mm takes 0.
    const struct {
        float above;
        bool grouped;
    } expected[] = {{2.7F, false}, {0.0F, true}, {2.7F, true}, {0.0F, true}, {0.0F, true}};
    int g = 0;
    for (const auto& [group, ranges] : groups) {
        EXPECT_EQ(group, ranges.front() - scene.cutRanges.data());
        for (const CutRange* r : ranges) {
            EXPECT_FLOAT_EQ(r->above, expected[g].above) << g;
            EXPECT_EQ(r->grouped, expected[g].grouped) << g;
        }
        ++g;
    }

    // Every mesh but those of the niche strip is a pick part of its fixture.
    const std::size_t nicheMeshes = groups.rbegin()->second.size();
    // The niche strip is built last, so it holds the largest group key and the final map entry
    // gives its mesh count.
    ASSERT_EQ(scene.lightParts.size(), scene.meshes.size() - nicheMeshes);
    for (const ScenePart& part : scene.lightParts) {
        EXPECT_EQ(part.roomId, "r1");
        EXPECT_NE(part.id, "niche:n1:led");
        EXPECT_EQ(part.indexCount, static_cast<int>(scene.meshes[static_cast<std::size_t>(part.mesh)].indices.size()));
    }
}

TEST(RoomLights, IesProfileFromTheContentOrTheSoftBeam)
{
    const std::string ies = "TILT=NONE\n1 1000 1 2 1 1 2 0 0 0 1 1 10\n0 90\n0\n100 50\n";
    detail::LightContext context;
    context.readContent = [&](const std::string& name, std::string& bytes) {
        if (name == "good.ies") bytes = ies;
        else if (name == "bad.ies") bytes = "garbage";
        else return false;
        return true;
    };
    model::Room room = lightRoom();
    for (const char* name : {"good.ies", "bad.ies", "missing.ies"}) {
        model::Light spot = fixture(name, LightKind::Spot);
        spot.ies = name;
        room.lights.push_back(spot);
    }
    const Scene scene = build(room, context);
    ASSERT_EQ(scene.lights.size(), 3U);
    EXPECT_EQ(scene.lights[0].profileName, "good.ies");
    // The curve is scaled to its peak: 100 becomes 1 and 50 becomes 0.5 at 90 degrees, so halfway,
    // at 45, linear interpolation gives 0.75.
    EXPECT_FLOAT_EQ(scene.lights[0].profile[45], 0.75F);
    EXPECT_FLOAT_EQ(scene.lights[0].intensity, static_cast<float>(1000 / profileFlux(scene.lights[0].profile)));
    // Unreadable content and a failed read end alike: the default beam and no profile name.
    for (std::size_t i : {1U, 2U}) {
        EXPECT_TRUE(scene.lights[i].profileName.empty());
        EXPECT_EQ(scene.lights[i].profile, beamProfile(36, true));
    }
    // Without a reader the name is not even looked up.
    EXPECT_TRUE(build(room).lights[0].profileName.empty());
}

TEST(RoomLights, DefaultNameByKind)
{
    model::Light l = fixture("a", LightKind::Pendant);
    l.name.clear();
    EXPECT_EQ(lightName(l), model::lightKindLabel(LightKind::Pendant));
    // Equality alone would also hold if both strings were empty.
    EXPECT_FALSE(lightName(l).empty());
}

}  // namespace
}  // namespace qor::scene
