/*
 * Runs the tools that add, edit and remove wall items on the fixture's kitchen and checks the
 * stored item, the history label, and the argument and message of a refusal. Placements go through
 * `add`, which sends the call with `ok` and returns the last item of the room's list. Items pile
 * up within a test, so the numbers in names and the places of cabinets depend on the calls above
 * them. Only the table test clears the list between cases. Lengths are in millimetres, and a rect
 * holds x, y, width and height, with x measured along the wall.
 */
#include <array>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cmd/tools/wall_item_fixture.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

struct WallItemTools : WallItemFixture {
    /// Adds an item through the tool and returns it as stored.
    model::WallItem add(json params)
    {
        const std::string id = ok("wallItem.add", std::move(params)).value("itemId", std::string());
        EXPECT_FALSE(items().empty());
        // EXPECT does not end the function, so without this return `back()` would be called on an
        // empty list.
        if (items().empty()) return {};
        // A new item must go to the end of the list: `add` returns the last one, and later tests
        // find items by position.
        EXPECT_EQ(items().back().id, id);
        return items().back();
    }
};

// Each case gives no x, so the item is centred: an 80 mm socket on the 3000 mm wall starts at
// (3000 − 80) / 2 = 1460, and a switch on the 2000 mm wall at 960.
TEST_F(WallItemTools, AddStartsFromTheKindOrTheFixtureOutlet)
{
    // `params` is the whole call, and the rest is what the stored item must hold. `wall` is the
    // index counted from 0, however the call names the wall.
    struct Case {
        json params;
        std::string name;
        std::array<double, 4> rect;
        double holeD;
        model::OutletLine line;
        int wall;
    };
    // The wall is given in three forms: a number from 0, "стена 2" counted from 1 (index 1), and
    // "wall:2" counted from 0 (index 2).
    const Case cases[] = {
        // Centred on the 3000 mm wall at the kind's height.
        {{{"wall", 0}, {"kind", "socket"}}, "Розетка", {1460, 1060, 80, 80}, 0, model::OutletLine::None, 0},
        {{{"wall", "стена 2"}, {"kind", "switch"}}, "Выключатель", {960, 860, 80, 80}, 0, model::OutletLine::None, 1},
        {{{"wall", "wall:2"}, {"kind", "water"}}, "Вывод воды", {1470, 470, 60, 60}, 0, model::OutletLine::None, 2},
        // A sewer outlet without a fixture takes the standard pipe.
        {{{"wall", 0}, {"kind", "water"}, {"line", "sewer"}}, "Канализация", {1465, 415, 70, 70}, 60,
         model::OutletLine::Sewer, 0},
        {{{"wall", 0}, {"kind", "water"}, {"line", "hot"}, {"fixture", "washbasin"}}, "ГВС: Раковина",
         {1470, 520, 60, 60}, 0, model::OutletLine::Hot, 0},
        {{{"wall", 0}, {"kind", "water"}, {"fixture", "bidet"}}, "Вывод воды: Биде", {1470, 220, 60, 60}, 0,
         model::OutletLine::None, 0},
        // Fixture and line mean nothing to other kinds.
        {{{"wall", 0}, {"kind", "socket"}, {"line", "cold"}, {"fixture", "toilet"}}, "Розетка", {1460, 1060, 80, 80},
         0, model::OutletLine::None, 0},
    };
    for (const Case& c : cases) {
        // An item left from the case before would count towards the name, and the second socket
        // would become "Розетка 2".
        items().clear();
        const model::WallItem item = add(c.params);
        EXPECT_EQ(item.name, c.name) << c.params.dump();
        EXPECT_EQ(item.rect, c.rect) << c.params.dump();
        EXPECT_EQ(item.holeD, c.holeD) << c.params.dump();
        EXPECT_EQ(item.line, c.line) << c.params.dump();
        EXPECT_EQ(item.wall, c.wall) << c.params.dump();
        EXPECT_EQ(item.id.size(), 36u);
    }
}

TEST_F(WallItemTools, AddIsOneUndoableStepLabelledWithTheName)
{
    // Copied before the call, because the undo check at the end needs the project as it stood
    // without the cabinet.
    const model::Project before = project;
    const model::WallItem item =
        add({{"wall", 1}, {"kind", "wallCabinet"}, {"x", 100}, {"y", 1400}, {"w", 400}, {"h", 700}, {"depth", 350}});
    EXPECT_EQ(history.undoLabel(), "Добавить: Шкаф верхний");
    EXPECT_EQ(item.kind, model::WallItemKind::WallCabinet);
    EXPECT_EQ(item.rect, (std::array<double, 4>{100, 1400, 400, 700}));
    EXPECT_EQ(item.depth, 350);
    expectUndoRedo(before);
}

// The next cabinet starts at the furthest right edge among those of its kind on the wall, or at 0
// when there are none.
TEST_F(WallItemTools, CabinetsWithoutXGoRightOfTheLastOfTheirKindOnTheWall)
{
    EXPECT_EQ(add({{"wall", 0}, {"kind", "baseCabinet"}}).rect[0], 0);
    // The first cabinet gave no width and took 600 mm, so this one starts at 600 and ends at 600 +
    // 450 = 1050.
    EXPECT_EQ(add({{"wall", 0}, {"kind", "baseCabinet"}, {"w", 450}}).rect[0], 600);
    // Upper cabinets and other walls count apart.
    EXPECT_EQ(add({{"wall", 0}, {"kind", "wallCabinet"}}).rect[0], 0);
    // This call also shows that the row on wall 0 does not push a cabinet on wall 1.
    EXPECT_EQ(add({{"wall", 1}, {"kind", "baseCabinet"}}).rect[0], 0);
    EXPECT_EQ(add({{"wall", 0}, {"kind", "baseCabinet"}}).rect[0], 1050);
    // A cabinet placed left of the others does not pull the next one back.
    add({{"wall", 0}, {"kind", "baseCabinet"}, {"x", -300}, {"w", 300}});
    // The cabinet at −300 ends at 0, while the furthest edge is still 1050 + 600 = 1650. This one
    // takes 1650 to 1950.
    EXPECT_EQ(add({{"wall", 0}, {"kind", "baseCabinet"}, {"w", 300}}).rect[0], 1650);
    // A row that fills the wall leaves no room: blamed on the width.
    add({{"wall", 0}, {"kind", "baseCabinet"}, {"w", 1050}});
    // The 1050 mm cabinet filled 1950 to 3000, so a default one would run from 3000 to 3600. No x
    // was given, so the refusal names "w".
    expectRefused("wallItem.add", {{"wall", 0}, {"kind", "baseCabinet"}}, "w",
                  "«Шкаф нижний» не помещается на стене 1 (3000 мм)");
}

// The number is the count of the kind in the room, the new item included, and the first one goes
// without a number. Walls are not counted apart.
TEST_F(WallItemTools, NamesAreNumberedByTheKindsCountInTheRoom)
{
    EXPECT_EQ(add({{"wall", 0}, {"kind", "socket"}}).name, "Розетка");
    EXPECT_EQ(add({{"wall", 1}, {"kind", "socket"}}).name, "Розетка 2");
    EXPECT_EQ(add({{"wall", 1}, {"kind", "switch"}}).name, "Выключатель");
    EXPECT_EQ(add({{"wall", 2}, {"kind", "socket"}, {"name", "У плиты"}}).name, "У плиты");
    // The socket named "У плиты" counts too, so this one is the fourth although no "Розетка 3"
    // exists.
    EXPECT_EQ(add({{"wall", 2}, {"kind", "socket"}}).name, "Розетка 4");
    // Numbers follow the count, so after a removal one can repeat.
    ok("wallItem.remove", {{"item", "Розетка"}});
    // Three sockets remain after the removal, so the new one is again the fourth and shares its
    // name with the one above.
    EXPECT_EQ(add({{"wall", 0}, {"kind", "socket"}}).name, "Розетка 4");
    EXPECT_EQ(add({{"wall", 0}, {"kind", "water"}, {"line", "hot"}, {"fixture", "kitchenSink"}}).name, "ГВС: Мойка");
    // The count is by kind, not by name: this is the second water item, so it gets a 2 although no
    // other is called "ХВС: Мойка".
    EXPECT_EQ(add({{"wall", 0}, {"kind", "water"}, {"line", "cold"}, {"fixture", "kitchenSink"}}).name,
              "ХВС: Мойка 2");
}

TEST_F(WallItemTools, AddFitsWithinHalfAMillimetreAndChecksNothingElse)
{
    // The right edge is 2920.5 + 80 = 3000.5, just within the allowance. In the next call it is
    // 3000.6 and is refused, blamed on the x that was given.
    EXPECT_EQ(add({{"wall", 0}, {"kind", "socket"}, {"x", 2920.5}}).rect[0], 2920.5);
    expectRefused("wallItem.add", {{"wall", 0}, {"kind", "socket"}, {"x", 2920.6}}, "x",
                  "«Розетка» не помещается на стене 1 (3000 мм)");
    // Centred without x: a width of 3001 stands 0.5 past each end.
    EXPECT_EQ(add({{"wall", 0}, {"kind", "switch"}, {"w", 3001}}).rect[0], -0.5);
    // Centred on 2000 mm, the switch would start at −0.6 and end at 2000.6, which is 0.1 past the
    // allowance.
    expectRefused("wallItem.add", {{"wall", 1}, {"kind", "switch"}, {"w", 2001.2}}, "w",
                  "«Выключатель» не помещается на стене 2 (2000 мм)");
    // Left of the corner, below the floor and above the ceiling are the caller's business.
    const model::WallItem odd = add({{"wall", 0}, {"kind", "socket"}, {"x", -50}, {"y", 2690}});
    // Only the right edge is checked when adding: −50 + 80 = 30 is well inside the wall. Editing
    // is stricter and checks the other sides too.
    EXPECT_EQ(odd.rect[0], -50);
    EXPECT_EQ(odd.rect[1], 2690);
    EXPECT_EQ(add({{"wall", 0}, {"kind", "socket"}, {"y", -40}}).rect[1], -40);
}

TEST_F(WallItemTools, AddRefusesAWallOrRoomTheProjectDoesNotHave)
{
    // Messages count walls from 1, so index 4 is reported as wall 5, while "стена 9" keeps its own
    // number.
    expectRefused("wallItem.add", {{"wall", 4}, {"kind", "socket"}}, "wall", "у помещения «Кухня» нет стены 5");
    expectRefused("wallItem.add", {{"wall", "стена 9"}, {"kind", "socket"}}, "wall",
                  "у помещения «Кухня» нет стены 9");
    // The largest 32-bit index is reported as 2147483648, so adding one for the message must not
    // overflow an int.
    expectRefused("wallItem.add", {{"wall", 2147483647}, {"kind", "socket"}}, "wall",
                  "у помещения «Кухня» нет стены 2147483648");
    expectRefused("wallItem.add", {{"room", "Ванная"}, {"wall", 0}, {"kind", "socket"}}, "room",
                  "помещение «Ванная» не найдено; есть: «Кухня»");
}

TEST_F(WallItemTools, EditChangesTheGivenFieldsOfTheFoundItem)
{
    const model::WallItem socket = add({{"wall", 0}, {"kind", "socket"}});
    const model::WallItem water = add({{"wall", 0}, {"kind", "water"}, {"line", "cold"}});
    // Taken after both items were added, so the undo below has to bring back the two items and not
    // an empty wall.
    const model::Project before = project;
    ok("wallItem.edit", {{"item", socket.id}, {"wall", "стена 2"}, {"x", 100}, {"y", 300}, {"w", 90}, {"h", 70},
                         {"name", "Над столом"}, {"line", "hot"}});
    // The label is the name the item has after the edit, not the "Розетка" it had before.
    EXPECT_EQ(history.undoLabel(), "Над столом");
    // Built from the stored socket with only the edited fields replaced, so any other field the
    // edit touched would fail the comparison.
    model::WallItem expected = socket;
    expected.wall = 1;
    expected.rect = {100, 300, 90, 70};
    expected.name = "Над столом";
    EXPECT_EQ(items().at(0), expected);  // the line means nothing to a socket; id, kind and hole stay
    EXPECT_EQ(items().at(1), water);
    expectUndoRedo(before);

    // Found by name this time. A changed line does not rename the item: it carries hot water and
    // is still called "ХВС".
    ok("wallItem.edit", {{"item", "ХВС"}, {"line", "hot"}, {"depth", 20}});
    EXPECT_EQ(items().at(1).line, model::OutletLine::Hot);
    EXPECT_EQ(items().at(1).depth, 20);
    EXPECT_EQ(items().at(1).name, "ХВС");
    EXPECT_EQ(history.undoLabel(), "ХВС");
}

TEST_F(WallItemTools, EditKeepsTheItemOnItsWallAndUnderTheCeiling)
{
    // The socket stands at 1460, 1060 and measures 80 × 80. The refusals below rely on this, since
    // fields left out of a call keep their values.
    const model::WallItem socket = add({{"wall", 0}, {"kind", "socket"}});
    const std::string message = "«Розетка» выходит за стену (3000 × 2700 мм)";
    // The argument blamed: x when given, else y when given, else w.
    expectRefused("wallItem.edit", {{"item", socket.id}, {"x", -0.6}, {"y", 5000}}, "x", message);
    // The top would be at 2620.6 + 80 = 2700.6, over the 2700 mm ceiling by more than the half
    // millimetre allowed.
    expectRefused("wallItem.edit", {{"item", socket.id}, {"y", 2620.6}}, "y", message);
    // The stored y counts: 1060 + 1700 = 2760 is above the ceiling. The blame falls on "w" even
    // though only the height was given.
    expectRefused("wallItem.edit", {{"item", socket.id}, {"h", 1700}}, "w", message);
    // The check uses the edited values: 1460 + 600 = 2060 does not fit the 2000 mm of the new
    // wall, and the message has the new name and the new wall's length.
    expectRefused("wallItem.edit", {{"item", socket.id}, {"wall", 1}, {"name", "Длинная"}, {"w", 600}}, "w",
                  "«Длинная» выходит за стену (2000 × 2700 мм)");
    expectRefused("wallItem.edit", {{"item", socket.id}, {"wall", 5}}, "wall", "нет стены 6");
    expectRefused("wallItem.edit", {{"item", "нет такой"}}, "item", "изделие «нет такой» не найдено на стенах");
    // Half a millimetre over either end or the ceiling still fits.
    ok("wallItem.edit", {{"item", socket.id}, {"x", -0.5}, {"y", 2620.5}});
    EXPECT_EQ(items().front().rect, (std::array<double, 4>{-0.5, 2620.5, 80, 80}));
}

TEST_F(WallItemTools, RemoveTakesOutTheFirstItemNamedByIdOrName)
{
    add({{"wall", 0}, {"kind", "socket"}});
    const model::WallItem second = add({{"wall", 1}, {"kind", "socket"}});
    // The first item bears the second one's id as its name: the first in the list wins.
    items().front().name = second.id;
    const model::Project before = project;
    ok("wallItem.remove", {{"item", second.id}});
    // The label shows the removed item's name, which is here the other item's id.
    EXPECT_EQ(history.undoLabel(), "Удалить: " + second.id);
    ASSERT_EQ(items().size(), 1u);
    EXPECT_EQ(items().front(), second);
    expectUndoRedo(before);

    // The undo check has to leave the first removal redone, or the list could not be empty after
    // this call.
    ok("wallItem.remove", {{"item", "Розетка 2"}});
    EXPECT_EQ(history.undoLabel(), "Удалить: Розетка 2");
    EXPECT_TRUE(items().empty());
    expectRefused("wallItem.remove", {{"item", "Розетка 2"}}, "item", "изделие «Розетка 2» не найдено");
}

}  // namespace
}  // namespace qor::cmd::testing
