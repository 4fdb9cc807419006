/*
 * Checks adding, editing and removing rooms: the values stored, the defaults, the ids, the order
 * in which faults are reported and the labels. The tests start from the fixture's one room, "r1"
 * named "Ванная", which lets a call leave out the room until a second one exists. Expected
 * contours and messages are taken from the room template and the room check where possible, so the
 * tools are held to the same rules as those.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cmd/tools/room_surface_fixture.h"
#include "room/room_templates.h"
#include "surface/room_validation.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

struct RoomTools : RoomSurfaceFixture {};

TEST_F(RoomTools, AddWithOnlyANameBuildsTheDefaultRectangle)
{
    const json result = runOk("room.add", {{"name", "Кухня"}});
    ASSERT_EQ(project.rooms.size(), 2u);
    const model::Room& added = project.rooms.back();
    EXPECT_EQ(result, (json{{"roomId", added.id}}));
    EXPECT_EQ(added.id.size(), 36u);
    EXPECT_EQ(added.name, "Кухня");
    std::string error;
    // The expected room comes from the template with no parameters, so a change of the template's
    // defaults needs no change here.
    const model::Room rect = model::applyTemplate("rect", {}, error);
    ASSERT_TRUE(error.empty()) << error;
    EXPECT_EQ(added.contour, rect.contour);
    EXPECT_EQ(added.type, rect.type);
    EXPECT_EQ(added.height, rect.height);
}

TEST_F(RoomTools, AddTakesSizesKindAndIdAndParamsWin)
{
    // The width is given twice, and `W` in `params` wins over `width`: 2000, not 3000. The depth
    // is text with a decimal comma and a unit, "2,5 м", and is read as 2500 mm.
    runOk("room.add", {{"name", "Холл"},
                       {"width", 3000},
                       {"depth", "2,5 м"},
                       {"height", 2600},
                       {"params", {{"W", 2000}}},
                       {"type", "hall"},
                       {"id", "h1"}});
    const model::Room* added = project.findRoom("h1");
    ASSERT_NE(added, nullptr);
    const geom::Box box = geom::bounds(added->contour);
    EXPECT_DOUBLE_EQ(box.maxX - box.minX, 2000.0);
    EXPECT_DOUBLE_EQ(box.maxY - box.minY, 2500.0);
    EXPECT_EQ(added->height, 2600.0);
    EXPECT_EQ(added->type, model::RoomKind::Hall);
}

// An empty id counts as none: the room gets a fresh id and the result names it.
TEST_F(RoomTools, AddWithAnEmptyIdReportsTheIdTheRoomGets)
{
    const json result = runOk("room.add", {{"name", "Кухня"}, {"id", ""}});
    const model::Room& added = project.rooms.back();
    EXPECT_EQ(added.id.size(), 36u);
    EXPECT_EQ(result, (json{{"roomId", added.id}}));
}

// Scripts run with the same seed draw the same ids; a drawn id already in use is not refused.
TEST_F(RoomTools, AddDrawsAnotherIdWhenTheDrawnOneIsTaken)
{
    // Two separate runs are needed, as it is the start of a new run that makes the ids repeat.
    const json first = runOk("room.add", {{"name", "Кухня"}});
    const json second = runOk("room.add", {{"name", "Холл"}});
    ASSERT_EQ(project.rooms.size(), 3u);
    EXPECT_NE(first["roomId"], second["roomId"]);
    EXPECT_EQ(second, (json{{"roomId", project.rooms.back().id}}));
    EXPECT_EQ(project.rooms.back().id.size(), 36u);
}

TEST_F(RoomTools, AddRefusalsInTheirOrder)
{
    // These calls fix which fault is named when several are present: a bad value first, then the
    // template, the name and the id. A caller sees one at a time.
    expectRefused("room.add", {{"name", "Кухня"}, {"width", 50}}, "width", "значение 50 мм должно быть не меньше 100 мм");
    // Three faults at once: `W` is not a length, the template refuses the bevel, and the name is
    // taken. The value's type is reported first.
    expectRefused("room.add", {{"name", "Ванная"}, {"params", {{"bevel", 600}, {"W", true}}}}, "params.W",
                  "ожидается длина в мм");
    std::string templateError;
    model::applyTemplate("rect", {{"bevel", 600}}, templateError);
    ASSERT_FALSE(templateError.empty());
    // With `W` gone, the template's own message comes before the clash of names.
    expectRefused("room.add", {{"name", "Ванная"}, {"params", {{"bevel", 600}}}}, "template", templateError);
    // Both the name and the id are taken, and the name is reported. The id gets its turn in the
    // next call, where the name is free.
    expectRefused("room.add", {{"name", "Ванная"}, {"id", "r1"}}, "name",
                  "помещение «Ванная» уже есть — выберите другое название");
    expectRefused("room.add", {{"name", "Кухня"}, {"id", "r1"}}, "id", "id «r1» уже занят");
    // Names are compared exactly.
    runOk("room.add", {{"name", "ванная"}});
    // The trailing space is enough to make this a different name, just as the lower case letter is
    // above.
    runOk("room.add", {{"name", "Ванная "}});
}

TEST_F(RoomTools, EditChangesTheGivenFields)
{
    // No room is named, which is allowed while the project has just one.
    const api::ScriptResult result = run("room.edit", {{"name", "Санузел"}, {"type", "wc"}});
    ASSERT_TRUE(result.ok) << result.error.message;
    EXPECT_EQ(result.calls[0].label, "Свойства помещения «Санузел»");
    EXPECT_TRUE(result.calls[0].result.empty());
    EXPECT_EQ(room().name, "Санузел");
    EXPECT_EQ(room().type, model::RoomKind::Wc);
    EXPECT_EQ(room().height, 2700.0);
    runOk("room.edit", {{"room", "r1"}, {"height", 3000}});
    EXPECT_EQ(room().height, 3000.0);
    EXPECT_EQ(room().name, "Санузел");
    // Its own name again is no clash.
    EXPECT_EQ(run("room.edit", {{"name", "Санузел"}}).calls[0].label, "Свойства помещения «Санузел»");
}

TEST_F(RoomTools, EditRefusals)
{
    expectRefused("room.edit", json::object(), "name", "нечего менять: задайте name, type или height");
    // From here on the project has two rooms, so a call has to say which one it means.
    project.rooms.push_back(contourRoom("r2", "Кухня", geom::rect(0, 0, 3000, 3000)));
    expectRefused("room.edit", {{"room", "r1"}, {"name", "Кухня"}}, "name", "помещение «Кухня» уже есть");
    // The name would clash as well, but the missing room is reported first, with the names to
    // choose from.
    expectRefused("room.edit", {{"name", "Кухня"}}, "room",
                  "укажите помещение (в проекте их несколько): «Ванная», «Кухня»");
}

TEST_F(RoomTools, EditRefusesALowerCeilingThanAnOpeningNeedsUnlessTheProblemWasThere)
{
    // The window's top edge is at 900 + 1500 = 2400, under the ceiling of 2700. At 2000 it stands
    // 400 mm too high.
    model::Opening window;
    window.id = "w1";
    window.name = "Окно";
    window.kind = model::OpeningKind::Window;
    window.x = 500;
    window.y = 900;
    window.w = 1000;
    window.h = 1500;
    room().openings.push_back(window);
    // The lower height is tried on a copy, which yields the expected message and leaves the real
    // room valid before the call.
    model::Room lowered = room();
    lowered.height = 2000;
    const std::vector<std::string> problems = model::checkRoom(lowered);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("выше потолка на 400 мм"), std::string::npos) << problems[0];
    expectRefused("room.edit", {{"height", 2000}, {"name", "Другая"}}, "height", problems[0]);

    // The same text was reported before: no new problem. Another number is another problem.
    room().height = 2000;
    runOk("room.edit", {{"height", 2000}});
    lowered.height = 1900;
    // At 1900 the window is 2400 - 1900 = 500 mm too high. The text differs from the one for 400
    // mm, so it counts as a new problem and the edit is refused.
    expectRefused("room.edit", {{"height", 1900}}, "height", model::checkRoom(lowered)[0]);
}

TEST_F(RoomTools, RemoveTakesTheOnlyRoom)
{
    const api::ScriptResult result = run("room.remove", json::object());
    ASSERT_TRUE(result.ok) << result.error.message;
    EXPECT_EQ(result.calls[0].label, "Удалить помещение «Ванная»");
    EXPECT_TRUE(project.rooms.empty());
    // The same call without arguments now has no room to fall back on, and says so instead of
    // asking for a choice.
    expectRefused("room.remove", json::object(), "room", "в проекте нет помещений");
}

}  // namespace
}  // namespace qor::cmd::testing
