/*
 * Drives shower.setZone and shower.removeZone as recorded scripts on a one-room project, then
 * reads the zone back from that room. A call without a zone argument adds a zone at the end of the
 * list; one with an id or a name edits an existing zone. The tests follow the drain, slope,
 * podium, recess, curb and size through such edits, along with the warnings, the refusals and the
 * undo steps. Zones pile up within a test, so the index passed to zone() is the order of creation.
 */
#include "cmd/tools/shower_tools.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cmd/tools/tool_fixture.h"
#include "geom/polygon.h"
#include "surface/shower_geometry.h"
#include "surface/slope_schemes.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

/// A 3000 × 2000 generic room "r" named «Душевая» with the shower tools registered.
struct ShowerTools : ToolFixture {
    ShowerTools()
    {
        api::detail::builtin_tools::registerShowerTools(registry);
        // Pushed straight into the project, so the room is no history step and undo cannot take it
        // away.
        project.rooms.push_back(contourRoom("r", "Душевая", geom::rect(0, 0, 3000, 2000)));
    }

    /// Runs one call with a seed of its own, so that every run draws different new ids.
    api::ScriptResult call(const std::string& tool, json params)
    {
        // Raised before use: the first call runs with seed 101, the next with 102.
        return runSeeded(++callSeed, tool, std::move(params));
    }
    std::uint64_t callSeed = 100;

    const model::Room& room() const { return project.rooms.front(); }
    // Uses at(), so a zone that was not created ends the test with an exception instead of a read
    // past the end.
    const model::ShowerZone& zone(std::size_t i = 0) const { return room().showerZones.at(i); }

    /// Runs "shower.setZone" and expects it to succeed.
    api::CallResult set(json params)
    {
        const api::ScriptResult result = call("shower.setZone", std::move(params));
        EXPECT_TRUE(result.ok) << result.error.where << ": " << result.error.message;
        // A failed run may hold no call results, so an empty one is returned rather than the front
        // of an empty list.
        return result.calls.empty() ? api::CallResult{} : result.calls.front();
    }

    /// A zone with this outline, named when a name is given; returns its id.
    std::string addZone(geom::Polygon outline, const std::string& name = {})
    {
        json params = {{"polygon", json::array()}};
        // Each corner becomes an array of two numbers, such as [1000, 900], which is the form the
        // tool reads.
        for (const geom::Vec2& p : outline) params["polygon"].push_back({p.x, p.y});
        if (!name.empty()) params["name"] = name;
        return set(params).result.value("zoneId", "");
    }
};

TEST_F(ShowerTools, NewZoneNeedsAnOutlineOfAtLeastAHundredthSquareMetre)
{
    expectRefused("shower.setZone", {{"name", "Душ"}}, "polygon", "для новой зоны нужен контур");
    // 90 × 100 = 9000 mm², just under the limit of 10000 mm².
    expectRefused("shower.setZone", {{"polygon", {{0, 0}, {90, 0}, {90, 100}, {0, 100}}}}, "polygon",
                  "контур зоны слишком мал или вырожден");
    // Three points pass the count, but they lie on one line and enclose no area, so the outline is
    // refused as degenerate.
    expectRefused("shower.setZone", {{"polygon", {{0, 0}, {100, 0}, {200, 0}}}}, "polygon",
                  "контур зоны слишком мал или вырожден");
    // 100 × 100 = 10000 mm² is exactly the limit and is accepted.
    const std::string id = addZone(geom::rect(0, 0, 100, 100));
    EXPECT_EQ(zone().id, id);
    // Too few points are reported with their number, not as a small area, so the count is checked
    // before the area.
    expectRefused("shower.setZone", {{"polygon", {{0, 0}, {100, 0}}}}, "polygon", "нужно не меньше 3 точек, задано 2");
}

TEST_F(ShowerTools, NewZoneWithOnlyAnOutlineTakesTheDefaultsAndUndoes)
{
    const api::CallResult call = set({{"polygon", {{0, 0}, {1000, 0}, {1000, 900}, {0, 900}}}});
    ASSERT_EQ(room().showerZones.size(), 1u);
    const model::ShowerZone& z = zone();
    EXPECT_EQ(call.result["zoneId"], z.id);
    EXPECT_EQ(z.id.size(), 36u);
    EXPECT_EQ(z.drain.kind, model::DrainKind::Point);
    // The middle of the 1000 × 900 outline: 1000 / 2 = 500 and 900 / 2 = 450.
    EXPECT_EQ(z.drain.at, (geom::Vec2{500, 450}));
    EXPECT_EQ(z.slopePct, 1.5);
    EXPECT_EQ(z.drain.grate, 150.0);
    EXPECT_EQ(z.curb.width, 60.0);
    EXPECT_TRUE(z.curb.tiled);
    EXPECT_EQ(z.drain.cover, model::DrainCover::Grate);
    EXPECT_TRUE(call.warnings.empty()) << call.warnings.front();
    EXPECT_EQ(history.undoLabel(), "Душевая зона");
    // Copied before the undo, so that the redo can be compared with the whole project, the zone's
    // id included.
    const model::Project after = project;
    ASSERT_TRUE(history.undo(project));
    EXPECT_TRUE(room().showerZones.empty());
    ASSERT_TRUE(history.redo(project));
    EXPECT_TRUE(project == after);
}

TEST_F(ShowerTools, LinearDrainOfANewZoneNeedsBothEndsUnlessASideOrSchemePlacesIt)
{
    const json outline = {{0, 0}, {1000, 0}, {1000, 900}, {0, 900}};
    // Naming the linear kind outright asks for both ends even though a side is given. The side
    // places the drain when no kind is named, as in the accepted call further down.
    expectRefused("shower.setZone", {{"polygon", outline}, {"drainKind", "linear"}, {"drainSide", 0}}, "drainA",
                  "для линейного трапа нужны drainA и drainB");
    // With one end present the refusal points at the missing one; the message is the same.
    expectRefused("shower.setZone", {{"polygon", outline}, {"drainKind", "linear"}, {"drainA", {100, 100}}}, "drainB",
                  "для линейного трапа нужны drainA и drainB");
    set({{"polygon", outline}, {"drainSide", 0}});
    // The side alone is enough to make the drain linear.
    EXPECT_EQ(zone().drain.kind, model::DrainKind::Linear);
    set({{"polygon", outline}, {"drainKind", "linear"}, {"scheme", "twoSlope"}});
    // The second accepted call made a second zone over the same outline, so its drain is read at
    // index 1.
    EXPECT_EQ(zone(1).drain.kind, model::DrainKind::Linear);
    set({{"polygon", outline}, {"drainKind", "linear"}, {"drainA", {100, 100}}, {"drainB", {900, 100}}});
    EXPECT_EQ(zone(2).drain.a, (geom::Vec2{100, 100}));
    EXPECT_EQ(zone(2).drain.b, (geom::Vec2{900, 100}));
}

TEST_F(ShowerTools, SchemePlacesTheDrainAndAnExplicitPointStillMovesIt)
{
    const std::string id = addZone(geom::rect(0, 0, 1000, 900));
    set({{"zone", id}, {"scheme", "oneSlope"}});
    EXPECT_EQ(zone().drain.kind, model::DrainKind::Linear);
    // oneSlope and linearEnvelope are told apart by this flag: off here, on after the next call.
    EXPECT_FALSE(zone().drain.envelope);
    set({{"zone", id}, {"scheme", "linearEnvelope"}});
    EXPECT_TRUE(zone().drain.envelope);
    set({{"zone", id}, {"scheme", "envelope"}, {"drainAt", {300, 300}}});
    EXPECT_EQ(zone().drain.kind, model::DrainKind::Point);
    // The scheme is applied first and the point after it, so the drain ends at 300, 300 and not
    // where the scheme put it.
    EXPECT_EQ(zone().drain.at, (geom::Vec2{300, 300}));
    expectRefused("shower.setZone", {{"zone", id}, {"scheme", "spiral"}}, "scheme",
                  "«spiral» — недопустимое значение; допустимо: «envelope», «wall», «corner», «linearEnvelope», "
                  "«twoSlope», «oneSlope»");
}

TEST_F(ShowerTools, SlopeOutsideTheNormWarnsWhetherGivenNowOrKept)
{
    const std::string id = addZone(geom::rect(0, 0, 1000, 900), "Душ");
    const std::string warning = "уклон 2,5 % вне нормы 1–2 %";
    // The first edit also brings the zone check's own slope problems, which the second does not repeat.
    const std::vector<std::string> first = set({{"zone", id}, {"slope", 2.5}}).warnings;
    // Stops the test before front() is read from a list that might be empty. The warning about the
    // norm comes ahead of those from the zone check.
    ASSERT_GE(first.size(), 2u);
    EXPECT_EQ(first.front(), warning);
    EXPECT_EQ(zone().slopePct, 2.5);
    // This edit does not touch the slope, yet the kept 2.5 is above 2 and is reported again. The
    // zone is found by its name here, by its id above.
    EXPECT_EQ(set({{"zone", "Душ"}, {"curbTiled", false}}).warnings, std::vector<std::string>{warning});
    EXPECT_FALSE(zone().curb.tiled);
}

TEST_F(ShowerTools, MovingTheDrainLowersTheSlopeUnlessASlopeIsGiven)
{
    const std::string id = addZone(geom::rect(0, 0, 1000, 1000));
    set({{"zone", id}, {"slope", 2}});
    set({{"zone", id}, {"drainAt", {150, 150}}, {"slope", 2}});
    // The slope came in the same call as the new drain position, so it is stored as given and not
    // lowered.
    EXPECT_EQ(zone().slopePct, 2.0);
    set({{"zone", id}, {"drainAt", {120, 120}}});
    // Now only the drain moves, and the kept slope of 2 is lowered, though not below 1.
    EXPECT_LT(zone().slopePct, 2.0);
    EXPECT_GE(zone().slopePct, 1.0);
    // limitZoneSlope changes its argument, so it works on a copy. Limiting once more must change
    // nothing, which shows that the tool had already lowered the slope as far as this function
    // does.
    model::ShowerZone limited = zone();
    model::limitZoneSlope(limited);
    EXPECT_EQ(limited.slopePct, zone().slopePct);
}

TEST_F(ShowerTools, PodiumRecessAndCurbExcludeEachOther)
{
    struct Case {
        json given;
        double podium, recess, curb;
    };
    // Each row starts from podium 70, recess 30 and curb 40. A podium of 100 clears the other two
    // and beats a recess given with it. A curb height given with a podium wins over it, but the
    // recess is gone too, because the podium had cleared it. A podium of 0 clears nothing else,
    // and a recess of 20 removes the podium and leaves the curb at 40.
    const std::vector<Case> cases{
        {{{"podium", 100}, {"recess", 50}}, 100, 0, 0},
        {{{"podium", 100}, {"curbHeight", 50}}, 0, 0, 50},
        {{{"podium", 0}}, 0, 30, 40},
        {{{"recess", 20}}, 0, 20, 40},
    };
    for (const Case& c : cases) {
        // Leaves the zone added next as the only one, so that zone() and front() mean the same
        // zone.
        project.rooms.front().showerZones.clear();
        const std::string id = addZone(geom::rect(0, 0, 1000, 900));
        // Written directly into the project, because the tool would not leave a podium standing
        // beside a recess and a curb.
        project.rooms.front().showerZones.front().recess = 30;
        project.rooms.front().showerZones.front().curb.height = 40;
        project.rooms.front().showerZones.front().podium = 70;
        json params = c.given;
        params["zone"] = id;
        set(params);
        EXPECT_EQ(zone().podium, c.podium) << c.given.dump();
        EXPECT_EQ(zone().recess, c.recess) << c.given.dump();
        EXPECT_EQ(zone().curb.height, c.curb) << c.given.dump();
    }
}

TEST_F(ShowerTools, EnvelopeOnAPointDrainChangesNothing)
{
    const std::string id = addZone(geom::rect(0, 0, 1000, 900));
    // A copy, not a reference: zone() refers to the live zone, and comparing that with itself
    // would prove nothing.
    const model::ShowerZone before = zone();
    set({{"zone", id}, {"envelope", true}});
    EXPECT_EQ(zone(), before);
}

TEST_F(ShowerTools, DrainSideMustExistAndHoldTheGrate)
{
    const std::string triangle = addZone({{0, 0}, {1000, 0}, {0, 1000}});
    // A triangle has sides 0 to 2, so side 3 does not exist.
    expectRefused("shower.setZone", {{"zone", triangle}, {"drainSide", 3}}, "drainSide",
                  "у зоны нет такой стороны или она короче решётки");
    const std::string narrow = addZone(geom::rect(0, 0, 1000, 150));
    // Side 3 exists here but is only 150 long, the same as the default grate, and that is not
    // enough.
    expectRefused("shower.setZone", {{"zone", narrow}, {"drainSide", 3}}, "drainSide",
                  "у зоны нет такой стороны или она короче решётки");
    const std::string fits = addZone(geom::rect(0, 0, 1000, 200));
    set({{"zone", fits}, {"drainSide", 3}});
    // The triangle and the narrow zone are still in the room, so this one has index 2.
    const model::ShowerDrain& drain = zone(2).drain;
    EXPECT_EQ(drain.kind, model::DrainKind::Linear);
    // On a side of 200 the drain is 100 long, so it does not reach from corner to corner.
    EXPECT_NEAR(geom::distance(drain.a, drain.b), 100.0, 1e-9);
    // Above 64 the range check on the argument answers, with its own message, before the zone's
    // sides are looked at.
    expectRefused("shower.setZone", {{"zone", fits}, {"drainSide", 65}}, "drainSide",
                  "значение 65 должно быть не больше 64");
}

TEST_F(ShowerTools, WidthAloneKeepsTheSideAtTheRightWall)
{
    // Spans x from 2000 to 3000, so its right side lies on the room's wall.
    const std::string id = addZone(geom::rect(2000, 0, 1000, 1000));
    set({{"zone", id}, {"width", 800}});
    const geom::Box box = geom::bounds(zone().polygon);
    // The new width is taken from the free side: 3000 - 800 = 2200, while the side on the wall and
    // the depth stay.
    EXPECT_NEAR(box.minX, 2200.0, 1e-9);
    EXPECT_NEAR(box.maxX, 3000.0, 1e-9);
    EXPECT_NEAR(box.minY, 0.0, 1e-9);
    EXPECT_NEAR(box.maxY, 1000.0, 1e-9);
    // The lower limit is exclusive: exactly 300 is refused.
    expectRefused("shower.setZone", {{"zone", id}, {"depth", 300}}, "depth",
                  "значение 300 мм должно быть больше 300 мм");
}

TEST_F(ShowerTools, SetZoneEditsTheLastOfANameAndRemoveZoneTheFirst)
{
    const std::string first = addZone(geom::rect(0, 0, 1000, 900), "Душ");
    // Names need not be unique: the same one is accepted for a second zone.
    const std::string second = addZone(geom::rect(1500, 0, 1000, 900), "Душ");
    set({{"zone", "Душ"}, {"grateSize", 200}});
    // The edit by name went to the later zone, so the first keeps the default grate of 150.
    EXPECT_EQ(zone(0).drain.grate, 150.0);
    EXPECT_EQ(zone(1).drain.grate, 200.0);
    ASSERT_TRUE(call("shower.removeZone", {{"zone", "Душ"}}).ok);
    ASSERT_EQ(room().showerZones.size(), 1u);
    // Removal by the same name took the first zone, so the second moves up to index 0.
    EXPECT_EQ(zone().id, second);
    EXPECT_EQ(history.undoLabel(), "Удалить душевую зону");
    ASSERT_TRUE(history.undo(project));
    // Undo puts the removed zone back at the front, not at the end of the list.
    EXPECT_EQ(zone().id, first);
    ASSERT_TRUE(history.redo(project));
    EXPECT_EQ(zone().id, second);
}

TEST_F(ShowerTools, UnknownZoneOrRoomIsRefused)
{
    addZone(geom::rect(0, 0, 1000, 900), "Душ");
    for (const char* tool : {"shower.setZone", "shower.removeZone"}) {
        expectRefused(tool, {{"zone", "Ниша"}}, "zone", "душевая зона «Ниша» не найдена в «Душевая»");
        // The zone name is valid in this call, so the refusal can only come from the room, and the
        // message lists the rooms there are.
        expectRefused(tool, {{"zone", "Душ"}, {"room", "Кухня"}}, "room",
                      "помещение «Кухня» не найдено; есть: «Душевая»");
    }
}

TEST_F(ShowerTools, DrainMaterialIsCheckedOnlyAgainstAMaterialLibrary)
{
    const std::string id = addZone(geom::rect(0, 0, 1000, 900));
    set({{"zone", id}, {"drainMaterial", "pvd_graphite"}});
    // With no catalogue in the context any material id is stored as given.
    EXPECT_EQ(zone().drain.material, "pvd_graphite");
    model::Catalog catalog;
    // A catalogue whose material list is empty does not restrict the id either; the next call is
    // accepted.
    context.catalog = &catalog;
    set({{"zone", id}, {"drainMaterial", "metal_brass"}});
    catalog.materials["metal_chrome"].id = "metal_chrome";
    set({{"zone", id}, {"drainMaterial", ""}});
    EXPECT_EQ(zone().drain.material, "");
    // The same id was accepted two calls earlier. What has changed is that the library now holds
    // an entry to check against.
    expectRefused("shower.setZone", {{"zone", id}, {"drainMaterial", "metal_brass"}}, "drainMaterial",
                  "материала «metal_brass» нет в библиотеке");
    set({{"zone", id}, {"drainMaterial", "metal_chrome"}, {"drainCover", "tile"}, {"drainAsset", "drain.1"}});
    EXPECT_EQ(zone().drain.material, "metal_chrome");
    EXPECT_EQ(zone().drain.cover, model::DrainCover::Tile);
    EXPECT_EQ(zone().drain.asset, "drain.1");
}

TEST_F(ShowerTools, WarnsOnlyOfShowerProblemsTheEditAdds)
{
    // Half of this zone lies outside the room, which had no problem before.
    const api::CallResult added = set({{"polygon", {{2500, 0}, {3500, 0}, {3500, 900}, {2500, 900}}}});
    const std::vector<std::string> problems = model::checkShowerZones(room());
    // Guards the next comparison, which two empty lists would also satisfy.
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(added.warnings, problems);
    // The same problems again are not new.
    EXPECT_TRUE(set({{"zone", zone().id}, {"curbWidth", 80}}).warnings.empty());
    // A second unnamed zone outside repeats the text once more: that one occurrence is new.
    const std::string outside = "Душевая зона выходит за стены помещения — сдвиньте её внутрь";
    // The full list now holds this text once. After a second such zone it holds it twice, and 2 -
    // 1 = 1 is what the edit has to report.
    ASSERT_EQ(std::count(problems.begin(), problems.end(), outside), 1);
    const std::vector<std::string> second =
        set({{"polygon", {{2500, 1000}, {3500, 1000}, {3500, 1900}, {2500, 1900}}}}).warnings;
    // Known problems are subtracted by occurrence; dropping every text seen before would give 0
    // here.
    EXPECT_EQ(std::count(second.begin(), second.end(), outside), 1);
}

TEST_F(ShowerTools, AZoneMakesAGenericRoomABathroomWhenACatalogueIsPassed)
{
    model::Catalog catalog;
    // The catalogue may be empty: passing one is enough for the zone to change the room's type.
    context.catalog = &catalog;
    const api::CallResult call = set({{"polygon", {{0, 0}, {1000, 0}, {1000, 900}, {0, 900}}}});
    EXPECT_EQ(call.result["roomType"], "Ванная");
    EXPECT_EQ(room().type, model::RoomKind::Bath);
    // The change of type is added to the label, and the single undo below takes back both the zone
    // and the type.
    EXPECT_EQ(history.undoLabel(), "Душевая зона · тип «Ванная»");
    ASSERT_TRUE(history.undo(project));
    EXPECT_EQ(room().type, model::RoomKind::Room);
    EXPECT_TRUE(room().showerZones.empty());
    ASSERT_TRUE(history.redo(project));
    EXPECT_EQ(room().type, model::RoomKind::Bath);
    EXPECT_EQ(room().showerZones.size(), 1u);
}

}  // namespace
}  // namespace qor::cmd::testing
