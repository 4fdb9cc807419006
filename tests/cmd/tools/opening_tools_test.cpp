/*
 * Checks opening.add and opening.move by running them as script calls on the fixture's room and
 * reading the openings, results, labels and refusals that come back. Accepted calls are checked
 * field by field; refused ones by the parameter blamed and the exact message. Where the refusal
 * comes from the room check, the expected text is produced by model::checkRoom on an edited copy,
 * so those tests follow its wording instead of repeating it. Several cases sit right on a limit,
 * and they depend on wall 0 being 4000 mm long and wall 1 being 3000 mm.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cmd/tools/room_surface_fixture.h"
#include "surface/room_validation.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

struct OpeningTools : RoomSurfaceFixture {
    /// The room's problems when `edit` is applied to a copy of it.
    template <typename Edit>
    std::vector<std::string> problemsAfter(Edit edit)
    {
        // Works on a copy so that predicting the problems leaves the room under test untouched.
        // The edit must take its argument by reference, or the check would see an unchanged room.
        model::Room copy = room();
        edit(copy);
        return model::checkRoom(copy);
    }
};

TEST_F(OpeningTools, AddPutsADoorOnTheFloorWithoutReveals)
{
    // The spoken wall name counts from one, so "стена 1" is index 0. A width of 4000 from x = 0
    // fills that wall exactly and is accepted; index 1, at 3000 mm, could not hold it.
    const api::ScriptResult result =
        run("opening.add", {{"wall", "стена 1"}, {"x", 0}, {"w", 4000}, {"h", 2100}});
    ASSERT_TRUE(result.ok) << result.error.message;
    EXPECT_EQ(result.calls[0].label, "Добавить проём");
    EXPECT_TRUE(result.calls[0].warnings.empty());
    ASSERT_EQ(room().openings.size(), 1u);
    const model::Opening& door = room().openings[0];
    EXPECT_EQ(result.calls[0].result, (json{{"openingId", door.id}}));
    EXPECT_EQ(door.id.size(), 36u);
    // Starts from the defaults and sets just the id and the size, so a field the tool fills in
    // unasked shows up as a difference.
    model::Opening expected;
    expected.id = door.id;
    expected.w = 4000;
    expected.h = 2100;
    EXPECT_EQ(door, expected);
    // The comparison above proves only that the kind is the default one; this pins which kind that
    // is.
    EXPECT_EQ(door.kind, model::OpeningKind::Door);
}

TEST_F(OpeningTools, AddSetsEveryGivenField)
{
    runOk("opening.add", {{"wall", "wall:1"},
                          {"kind", "window"},
                          {"x", "1 м"},
                          {"y", 900},
                          {"w", 1200},
                          {"h", 1400},
                          {"name", "Окно"},
                          {"revealDepth", 250},
                          {"tiledReveals", true}});
    const model::Opening& window = room().openings.at(0);
    EXPECT_EQ(window.kind, model::OpeningKind::Window);
    EXPECT_EQ(window.wall, 1);
    // Text with a unit is converted to millimetres: "1 м" becomes 1000.
    EXPECT_EQ(window.x, 1000.0);
    EXPECT_EQ(window.y, 900.0);
    EXPECT_EQ(window.w, 1200.0);
    EXPECT_EQ(window.h, 1400.0);
    EXPECT_EQ(window.name, "Окно");
    EXPECT_EQ(window.revealDepth, 250.0);
    EXPECT_TRUE(window.tiledReveals);
}

TEST_F(OpeningTools, AddRefusesAnOpeningPastTheWallAtW)
{
    // An excess of 0.001 mm is enough to refuse, although the message prints the rounded sum 4000.
    // The next case gives 2500.5 + 600 = 3100.5, printed with a decimal comma.
    expectRefused("opening.add", {{"wall", 0}, {"x", 0}, {"w", 4000.001}, {"h", 2100}}, "w",
                  "проём выходит за стену: x + w = 4000 мм, длина стены 4000 мм");
    expectRefused("opening.add", {{"wall", 1}, {"x", 2500.5}, {"w", 600}, {"h", 2100}}, "w",
                  "проём выходит за стену: x + w = 3100,5 мм, длина стены 3000 мм");
    // With four walls the last valid index is 3, so 4 is the first one refused, and the blame
    // falls on the wall before any width matters.
    expectRefused("opening.add", {{"wall", 4}, {"x", 0}, {"w", 800}, {"h", 2100}}, "wall",
                  "у помещения «Ванная» нет стены с номером 4 (с нуля); стен 4");
    expectRefused("opening.add", {{"wall", 0}, {"x", 0}, {"w", 0}, {"h", 2100}}, "w", "значение 0 мм должно быть больше 0 мм");
}

TEST_F(OpeningTools, ADoorOrWindowLeavesRoomForItsFrame)
{
    // The frame is 35 mm at a door's jambs and 60 mm at a window's unless the opening names its own.
    struct Case {
        const char* kind;
        // Sizes are json so that a row can pass either a number or text, such as "0,5" with its
        // decimal comma.
        json w;
        json h;
        const char* at;
        const char* message;
    };
    // The limit is twice the frame and must be exceeded: 2 × 35 = 70 for a door and 2 × 60 = 120
    // for a window, so a size of exactly 70 or 120 is still refused. Height follows the same rule
    // as width.
    const Case cases[] = {
        {"door", "0,5", 2000, "w", "значение 0,5 мм должно быть больше 70 мм: коробке нужно 35 мм с каждой стороны"},
        {"door", 70, 2000, "w", "значение 70 мм должно быть больше 70 мм: коробке нужно 35 мм с каждой стороны"},
        {"door", 800, "1", "h", "значение 1 мм должно быть больше 70 мм: коробке нужно 35 мм с каждой стороны"},
        {"window", 100, 1400, "w", "значение 100 мм должно быть больше 120 мм: коробке нужно 60 мм с каждой стороны"},
        {"window", 600, 120, "h", "значение 120 мм должно быть больше 120 мм: коробке нужно 60 мм с каждой стороны"},
        // The wall binds a width, not a fixed largest: the refusal names its length.
        {"window", "100000000000000000000", 1400, "w",
         "проём выходит за стену: x + w = 100000000000000000000 мм, длина стены 4000 мм"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        expectRefused("opening.add", {{"wall", 0}, {"kind", c.kind}, {"x", 0}, {"w", c.w}, {"h", c.h}}, c.at, c.message);
    }
    // One millimetre over the door's limit passes in both directions. The 10 × 10 vent passes too,
    // so the frame limit does not apply to that kind.
    runOk("opening.add", {{"wall", 0}, {"kind", "door"}, {"x", 0}, {"w", 71}, {"h", 71}});
    runOk("opening.add", {{"wall", 1}, {"kind", "vent"}, {"x", 0}, {"y", 2000}, {"w", 10}, {"h", 10}});
}

TEST_F(OpeningTools, AddRefusesNewRoomProblemsAtX)
{
    // Mirrors the arguments of the calls below, since the message predicted from it must equal the
    // tool's refusal word for word. Change both together.
    model::Opening window;
    window.kind = model::OpeningKind::Window;
    window.wall = 0;
    window.y = 1500;
    window.w = 1000;
    window.h = 1500;
    // Over the ceiling is refused in the room check's words at the height that is too large, not at x.
    const std::vector<std::string> tooHigh = problemsAfter([&](model::Room& r) { r.openings.push_back(window); });
    // Exactly one problem is required before it is indexed, so the predicted text can only be
    // about the height: 1500 + 1500 = 3000 is too tall, while 900 + 1500 = 2400 further down is
    // not.
    ASSERT_EQ(tooHigh.size(), 1u);
    expectRefused("opening.add", {{"wall", 0}, {"kind", "window"}, {"x", 0}, {"y", 1500}, {"w", 1000}, {"h", 1500}},
                  "h", tooHigh[0]);

    // The door must be in the room before the prediction, because the copy is taken from the
    // current room. It spans 500 to 1400 along the wall and the window 1000 to 2000, so they share
    // 1000 to 1400; in height they share 900 to 2000.
    runOk("opening.add", {{"wall", 0}, {"x", 500}, {"w", 900}, {"h", 2000}});
    window.y = 900;
    window.x = 1000;
    const std::vector<std::string> overlap = problemsAfter([&](model::Room& r) { r.openings.push_back(window); });
    ASSERT_EQ(overlap.size(), 1u);
    EXPECT_NE(overlap[0].find("пересекаются — разведите их"), std::string::npos) << overlap[0];
    expectRefused("opening.add", {{"wall", 0}, {"kind", "window"}, {"x", 1000}, {"y", 900}, {"w", 1000}, {"h", 1500}},
                  "x", overlap[0]);
}

TEST_F(OpeningTools, AddedOpeningIsMovedByItsIdLaterInTheScript)
{
    // Both calls go in one script because "$0.openingId" stands for the openingId in the result of
    // call 0, an id not known until that call has run.
    api::Script script{"", 7,
                       {api::Call{"opening.add", {{"wall", 0}, {"x", 100}, {"w", 800}, {"h", 2000}}},
                        api::Call{"opening.move", {{"opening", "$0.openingId"}, {"x", 300}}}}};
    const api::ScriptResult result = runRecorded(project, history, script, context, registry);
    ASSERT_TRUE(result.ok) << result.error.where << ": " << result.error.message;
    ASSERT_EQ(room().openings.size(), 1u);
    EXPECT_EQ(room().openings[0].x, 300.0);
    EXPECT_EQ(result.calls[1].label, "Сдвинуть проём");
}

TEST_F(OpeningTools, MoveKeepsWhatIsNotGiven)
{
    runOk("opening.add", {{"wall", 0}, {"x", 100}, {"y", 10}, {"w", 800}, {"h", 2000}, {"name", "Дверь"}});
    const model::Room before = room();
    // With neither x nor y the move still succeeds, returns an empty result and leaves the room
    // equal to what it was.
    const api::ScriptResult still = run("opening.move", {{"opening", "Дверь"}});
    ASSERT_TRUE(still.ok) << still.error.message;
    EXPECT_TRUE(still.calls[0].result.empty());
    EXPECT_TRUE(room() == before);
    runOk("opening.move", {{"opening", "Дверь"}, {"y", 0}});
    EXPECT_EQ(room().openings[0].x, 100.0);
    EXPECT_EQ(room().openings[0].y, 0.0);
    // 3200 + 800 = 4000 ends exactly at the wall's end, which is allowed.
    runOk("opening.move", {{"opening", "Дверь"}, {"x", 3200}});
    EXPECT_EQ(room().openings[0].x, 3200.0);
    EXPECT_EQ(room().openings[0].y, 0.0);
}

TEST_F(OpeningTools, MovePastTheWallEndIsRefusedByTheRoomCheckAtX)
{
    runOk("opening.add", {{"wall", 0}, {"x", 100}, {"w", 800}, {"h", 2000}, {"name", "Дверь"}});
    // 3500 + 800 = 4300 runs 300 mm past the end of the wall.
    const std::vector<std::string> past = problemsAfter([](model::Room& r) { r.openings[0].x = 3500; });
    ASSERT_EQ(past.size(), 1u);
    EXPECT_NE(past[0].find("выходит за конец"), std::string::npos) << past[0];
    expectRefused("opening.move", {{"opening", "Дверь"}, {"x", 3500}}, "x", past[0]);

    // The room already reports exactly that: the move brings nothing new.
    room().openings[0].x = 3500;
    runOk("opening.move", {{"opening", "Дверь"}, {"y", 0}});
    // Being past the end already is no licence to go further: x = 3600 yields a problem the room
    // did not have before, so it is refused.
    expectRefused("opening.move", {{"opening", "Дверь"}, {"x", 3600}}, "x",
                  problemsAfter([](model::Room& r) { r.openings[0].x = 3600; })[0]);
}

}  // namespace
}  // namespace qor::cmd::testing
