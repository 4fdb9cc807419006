/*
 * Checks how SuggestEngine picks at most one suggestion per call of next(), whose first argument
 * is 0 for a start, 1 for a document change and 2 for an offer event. The engine compares the
 * project with its snapshot of known ids, skips muted kinds and keys in `shown`, and updates both
 * as it goes. Calls therefore depend on the earlier ones, and the tests first make a baseline call
 * with 0. revalidate() instead looks up one given suggestion again in the current project.
 */
#include "desktop/present/suggest_engine.h"

#include <gtest/gtest.h>

#include "fixtures/reference_bathroom.h"
#include "desktop/suggest_fixture.h"

namespace qor::desktop {
namespace {

using namespace test;

// Same form as the keys in `shown`, so one text shows both the kind and the thing it is about.
std::string idOf(const std::optional<Suggestion>& s) { return s ? s->id + "|" + s->anchor : "none"; }

model::Project projectWithRoom()
{
    model::Project p;
    p.rooms.push_back(suggestRoom());
    return p;
}

// Touches the wall at x = 0 along 600 of its length, which is what box.atWall needs.
model::Solid boxAtLeftWall(const char* id, double height = 1000)
{
    return fixtures::bathroom::box(id, {{0, 500}, {300, 500}, {300, 1100}, {0, 1100}}, height);
}

TEST(SuggestEngine, BaselineRecordsWhatIsThereAndOffersNothing)
{
    model::Project p = projectWithRoom();
    p.rooms[0].solids.push_back(boxAtLeftWall("b"));
    p.rooms[0].niches.push_back(fixtures::bathroom::niche("n", 1, 500, 1000, 300, 600, 100));
    p.rooms[0].objects.push_back(placedObject("o", "bath", 850, 2000, 0));
    const model::Catalog catalog = suggestCatalog();
    SuggestEngine engine;
    // The room holds a box, a niche and a bath that would give suggestions if they were new. The
    // first call only records them, and the second finds no difference.
    EXPECT_EQ(idOf(engine.next(0, contextOf(p, &catalog))), "none");
    EXPECT_EQ(idOf(engine.next(1, contextOf(p, &catalog))), "none");
    EXPECT_TRUE(engine.snapshot.primed);
    EXPECT_EQ(engine.snapshot.solids, (std::set<std::string>{"b"}));
    // For objects the snapshot keeps the position as well as the id.
    EXPECT_EQ(engine.snapshot.objects.at("o").x, 850);
}

TEST(SuggestEngine, EmptyProjectIsOfferedOncePerReset)
{
    const model::Project p;
    SuggestEngine engine;
    const auto first = engine.next(0, contextOf(p, nullptr));
    // An empty project is the exception: it is offered even by the baseline call.
    ASSERT_EQ(idOf(first), "project.empty|project");
    EXPECT_EQ(first->text, "Проект пуст");
    ASSERT_EQ(first->actions.size(), 2u);
    EXPECT_EQ(first->actions[0].command, "wizard:template");
    EXPECT_TRUE(first->actions[0].primary);
    EXPECT_EQ(first->actions[1].label, "Нарисовать стены");
    EXPECT_EQ(first->actions[1].command, "tool:wall");
    // These actions run a command of the application, so their script has no calls.
    EXPECT_TRUE(first->actions[1].script.calls.empty());
    EXPECT_EQ(idOf(engine.next(1, contextOf(p, nullptr))), "none");
    // Clears both the shown keys and the snapshot; with only one of them cleared, the checks that
    // follow would not hold.
    engine.reset();
    EXPECT_TRUE(engine.shown.empty());
    EXPECT_FALSE(engine.snapshot.primed);
    EXPECT_EQ(idOf(engine.next(1, contextOf(p, nullptr))), "project.empty|project");  // unprimed: a baseline
    // A context without a project gives nothing and is not taken for an empty one.
    EXPECT_EQ(idOf(engine.next(1, SuggestContext{})), "none");
}

TEST(SuggestEngine, ANewThingCountsForExactlyOneDocumentChange)
{
    model::Project p = projectWithRoom();
    SuggestEngine engine;
    engine.next(0, contextOf(p, nullptr));
    p.rooms[0].solids.push_back(boxAtLeftWall("b"));
    EXPECT_EQ(idOf(engine.next(1, contextOf(p, nullptr))), "box.atWall|b");
    // With the shown keys gone, only the snapshot can keep box "b" quiet, and that is what the
    // next line proves.
    engine.shown.clear();
    EXPECT_EQ(idOf(engine.next(1, contextOf(p, nullptr))), "none");

    // Dismissed for one box, offered again for a second one.
    p.rooms[0].solids.push_back(boxAtLeftWall("c"));
    // Marks "c" as shown before the engine has seen it. The key includes the anchor, so box "d" is
    // still offered.
    engine.shown.insert(shownKey("box.atWall", "c"));
    EXPECT_EQ(idOf(engine.next(1, contextOf(p, nullptr))), "none");
    p.rooms[0].solids.push_back(boxAtLeftWall("d"));
    EXPECT_EQ(idOf(engine.next(1, contextOf(p, nullptr))), "box.atWall|d");
    // The engine adds the key itself when it offers something; the caller does not have to.
    EXPECT_TRUE(engine.shown.contains("box.atWall|d"));
}

TEST(SuggestEngine, WhatAppearedWhileDisabledIsNotNewAfterwards)
{
    model::Project p = projectWithRoom();
    SuggestEngine engine;
    engine.next(0, contextOf(p, nullptr));
    // A disabled engine stays silent but still updates its snapshot, so "r2" is already known when
    // it is enabled again.
    engine.enabled = false;
    p.rooms.push_back(suggestRoom("r2"));
    EXPECT_EQ(idOf(engine.next(1, contextOf(p, nullptr))), "none");
    EXPECT_TRUE(engine.snapshot.rooms.contains("r2"));
    engine.enabled = true;
    p.rooms[0].solids.push_back(boxAtLeftWall("b"));
    // Only the box is new by now; a snapshot left behind would have brought up the second room as
    // well.
    EXPECT_EQ(idOf(engine.next(1, contextOf(p, nullptr))), "box.atWall|b");
}

TEST(SuggestEngine, MutedKindsAreSkippedOthersStay)
{
    model::Project p;
    SuggestEngine engine;
    // Muting works by kind, without an anchor, so it covers all rooms at once.
    engine.muted = {"room.tile"};
    engine.next(0, contextOf(p, nullptr));
    engine.shown.clear();
    p = projectWithRoom();
    // Room and niche appear in the same change. With the room's suggestion muted, the engine goes
    // on to the niche instead of stopping.
    p.rooms[0].niches.push_back(fixtures::bathroom::niche("n", 1, 500, 1000, 300, 600, 100));
    EXPECT_EQ(idOf(engine.next(1, contextOf(p, nullptr))), "niche.shelves|n");
}

TEST(SuggestEngine, OfferEventsAskForAShotOncePerReset)
{
    model::Project p;
    // A wall on the plan keeps the project from being empty, although it has no room yet.
    p.floorPlan.walls.push_back(fixtures::bathroom::planWall("w", {{0, 0}, {3000, 0}}));
    SuggestEngine engine;
    engine.next(0, contextOf(p, nullptr));
    EXPECT_EQ(idOf(engine.next(2, contextOf(p, nullptr))), "none");  // no room yet
    p.rooms.push_back(suggestRoom());
    SuggestContext context = contextOf(p, nullptr);
    // One shot in the offer is enough to need no reminder. This silent call leaves no shown key,
    // so the next one can still suggest it.
    context.offerShots = 1;
    EXPECT_EQ(idOf(engine.next(2, context)), "none");
    context.offerShots = 0;
    const auto offer = engine.next(2, context);
    ASSERT_EQ(idOf(offer), "offer.noShot|offer");
    EXPECT_EQ(offer->text, "В коммерческом предложении нет кадра 3D");
    EXPECT_EQ(offer->actions[0].command, "photo");
    EXPECT_EQ(offer->actions[1].command, "shot3d");
    // Nothing has changed since, but the key is now in `shown` and the reminder stays away until a
    // reset.
    EXPECT_EQ(idOf(engine.next(2, context)), "none");
    // The room made before the offer event is known at the next document change.
    EXPECT_EQ(idOf(engine.next(1, context)), "none");
}

TEST(SuggestEngine, SuggestionsCarryAtMostThreeActions)
{
    // The fields are kind, anchor, text, room and actions. Suggestion has the actions before the
    // room, as the revalidate test shows, so the initialisers are not interchangeable.
    SuggestCandidate candidate{"x", "a", "t", "r", {}};
    for (const char* label : {"1", "2", "3", "4"}) candidate.actions.push_back(commandAction(label, "catalog", false));
    const Suggestion s = toSuggestion(candidate);
    // The fourth action is cut off and the first three keep their order, so a rule should put what
    // matters most in front.
    ASSERT_EQ(s.actions.size(), 3u);
    EXPECT_EQ(s.actions[2].label, "3");
    EXPECT_EQ(s.room, "r");
    const SuggestAction call = callAction("L", {"layout.optimize", {{"room", "r"}}}, "T", true);
    EXPECT_EQ(call.script.title, "T");
    EXPECT_EQ(call.script.seed, 0u);
    ASSERT_EQ(call.script.calls.size(), 1u);
    EXPECT_EQ(call.script.calls[0].tool, "layout.optimize");
}

TEST(SuggestEngine, RevalidateFollowsTheProject)
{
    model::Project p = projectWithRoom();
    p.rooms[0].solids.push_back(boxAtLeftWall("b"));
    // A const engine that has had no baseline call: revalidate() neither needs the snapshot nor
    // changes it.
    const SuggestEngine engine;
    const model::Catalog catalog = suggestCatalog();
    // Text and actions are left empty because kind, anchor and room are enough; the current ones
    // are worked out afresh.
    const Suggestion box{"box.atWall", "b", "", {}, "r"};
    const auto current = engine.revalidate(box, contextOf(p, &catalog));
    ASSERT_TRUE(current);
    EXPECT_EQ(current->actions.size(), 2u);
    EXPECT_EQ(current->actions[1].script.calls[0].params["elevation"], 1000.0);

    p.rooms[0].solids[0].height = 1500;
    // The shelf follows the box, now 1500 high, so an action kept from before would have put it at
    // 1000.
    EXPECT_EQ(engine.revalidate(box, contextOf(p, &catalog))->actions[1].script.calls[0].params["elevation"], 1500.0);
    p.rooms[0].solids[0].finishMaterial = "quartz_white";
    // A box with a material no longer meets the rule, and the suggestion lapses.
    EXPECT_FALSE(engine.revalidate(box, contextOf(p, &catalog)));

    const Suggestion empty{"project.empty", "project", "", {}, ""};
    // The project has a room and so is not empty; the next line asks the same of one that is.
    EXPECT_FALSE(engine.revalidate(empty, contextOf(p, &catalog)));
    EXPECT_TRUE(engine.revalidate(empty, contextOf(model::Project{}, &catalog)));
    EXPECT_TRUE(engine.revalidate({"offer.noShot", "offer", "", {}, ""}, contextOf(p, &catalog)));
    // An unknown kind, like the missing project on the next line, gives no suggestion rather than
    // an error.
    EXPECT_FALSE(engine.revalidate({"no.such", "b", "", {}, ""}, contextOf(p, &catalog)));
    EXPECT_FALSE(engine.revalidate(box, SuggestContext{}));
}

TEST(SuggestEngine, KindsAreListedWithDescriptions)
{
    const auto kinds = suggestionKinds();
    // A new kind changes this count, and one added at either end changes the pairs below.
    ASSERT_EQ(kinds.size(), 11u);
    EXPECT_EQ(kinds.front(), (std::pair<std::string, std::string>{"wall.first", "Замкнуть контур после первой стены"}));
    EXPECT_EQ(kinds.back(), (std::pair<std::string, std::string>{"solid.material", "Материал столешницы и полки"}));
}

}  // namespace
}  // namespace qor::desktop
