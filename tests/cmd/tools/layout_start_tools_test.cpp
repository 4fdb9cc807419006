#include "cmd/tools/layout_start_tools.h"

#include <gtest/gtest.h>

#include "cmd/tools/layout_start_fixture.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

const std::string kWall = "Стена 1 (3000 мм)";

/// A 3000 × 2000 room, 2700 high, with the floor and wall 0 tiled under an automatic start.
struct StartPointTools : LayoutStartTools {
    void SetUp() override
    {
        useRoom(3000, 2000);
        lay("floor");
        lay("wall:0");
    }
};

TEST_F(StartPointTools, SetStartPointStoresThePointAndItsModes)
{
    expectPinned("layout.setStartPoint", {{"surface", "стена 1"}, {"x", 100.04}, {"y", 1250}}, "wall:0",
                 {{100.04, 1250}, AnchorMode::Joint, AnchorMode::Joint},
                 "Точка начала раскладки 100; 1250 мм — " + kWall);
    expectPinned("layout.setStartPoint",
                 {{"surface", "floor"}, {"x", "12.25"}, {"y", -3}, {"alignX", "min"}, {"alignY", "center"}}, "floor",
                 {{12.3, -3}, AnchorMode::Min, AnchorMode::Center}, "Точка начала раскладки 12,3; -3 мм — Пол");
    expectPinned("layout.setStartPoint", {{"surface", "wall:0"}, {"x", 0}, {"y", 0}, {"alignX", "max"}, {"alignY", "joint"}},
                 "wall:0", {{0, 0}, AnchorMode::Max, AnchorMode::Joint}, "Точка начала раскладки 0; 0 мм — " + kWall);
}

TEST_F(StartPointTools, SetStartPointReachesTwentyMetresBeyondTheFace)
{
    // The wall's outline spans x 0 … 3000 and y 0 … 2700.
    const std::pair<double, double> accepted[] = {{23000, 0}, {-20000, 0}, {0, -20000}, {0, 22700}};
    for (const auto& [x, y] : accepted) {
        EXPECT_TRUE(run("layout.setStartPoint", {{"surface", "wall:0"}, {"x", x}, {"y", y}}).ok) << x << ", " << y;
        ASSERT_TRUE(history.undo(project));
    }
    const std::pair<double, double> refused[] = {{23000.5, 0}, {-20000.5, 0}, {0, -20001}, {0, 22700.5}};
    for (const auto& [x, y] : refused)
        expectRefused("layout.setStartPoint", {{"surface", "wall:0"}, {"x", x}, {"y", y}}, "x",
                      "точка начала слишком далеко от грани (больше 20 м)");
}

TEST_F(StartPointTools, FaceErrorsComeFirst)
{
    room().finishes.erase("wall:0");
    const std::vector<json> calls{
        {{"tool", "layout.setStartPoint"}, {"params", {{"x", 0}, {"y", 0}}}},
        {{"tool", "layout.startFrom"}, {"params", {{"from", "center"}}}},
        {{"tool", "layout.optimize"}, {"params", json::object()}},
        {{"tool", "layout.pickStart"}, {"params", json::object()}},
    };
    for (const json& call : calls) {
        const std::string tool = call["tool"];
        json params = call["params"];
        params["surface"] = "wall:7";
        expectRefused(tool, params, "surface", "у помещения «Ванная» нет грани «wall:7»");
        params["surface"] = "стена 1";
        expectRefused(tool, params, "surface", "на грани «" + kWall + "» нет плитки — сначала положите плитку");
        params["room"] = "Кухня";
        expectRefused(tool, params, "room", "помещение «Кухня» не найдено; есть: «Ванная»");
    }
}

TEST_F(StartPointTools, CornersOfTheFloorAndTheWall)
{
    expectPinned("layout.startFrom", {{"surface", "floor"}, {"from", "leftCorner"}}, "floor",
                 {{0, 0}, AnchorMode::Min, AnchorMode::Min}, "Целая плитка от левого угла — Пол");
    expectPinned("layout.startFrom", {{"surface", "floor"}, {"from", "rightCorner"}}, "floor",
                 {{3000, 0}, AnchorMode::Max, AnchorMode::Min}, "Целая плитка от правого угла — Пол");
    expectPinned("layout.startFrom", {{"surface", "wall:0"}, {"from", "rightCorner"}}, "wall:0",
                 {{3000, 0}, AnchorMode::Max, AnchorMode::Min}, "Целая плитка от правого угла — " + kWall);
}

/// An 1850 × 2000 room: a tile centred on the middle of 1850 leaves 21 mm cuts at both ends, a joint
/// there leaves 322 mm; a tile centred on the middle of 2000 leaves 244 mm, a joint 93 mm.
struct CentreTools : LayoutStartTools {
    void SetUp() override
    {
        useRoom(1850, 2000);
        lay("floor");
        lay("wall:0");
    }
};

TEST_F(CentreTools, CentreChoosesWhatCutsWider)
{
    // The floor weighs four pairs at the centre of its box.
    expectPinned("layout.startFrom", {{"surface", "пол"}, {"from", "center"}}, "floor",
                 {{925, 1000}, AnchorMode::Joint, AnchorMode::Center}, "Старт от центра (шов по оси) — Пол");
    // A wall keeps its bottom row whole.
    expectPinned("layout.startFrom", {{"surface", "wall:0"}, {"from", "center"}}, "wall:0",
                 {{925, 0}, AnchorMode::Joint, AnchorMode::Min}, "Старт от центра (шов по оси) — Стена 1 (1850 мм)");
    // 3000 wide: a centred tile leaves 596 mm at both ends, a joint 295 mm.
    useRoom(3000, 2000);
    lay("wall:0");
    expectPinned("layout.startFrom", {{"surface", "wall:0"}, {"from", "center"}}, "wall:0",
                 {{1500, 0}, AnchorMode::Center, AnchorMode::Min},
                 "Старт от центра (центр плитки по оси) — Стена 1 (3000 мм)");
}

TEST_F(CentreTools, SymmetricKeepsTheRowLines)
{
    // The rows start at a joint 12 mm above the floor.
    layFrom("wall:0", {{400, 12}, AnchorMode::Joint, AnchorMode::Joint});
    expectPinned("layout.startFrom", {{"surface", "wall:0"}, {"from", "symmetric"}}, "wall:0",
                 {{925, 12}, AnchorMode::Joint, AnchorMode::Joint},
                 "Симметрично по ширине (шов по центру) — Стена 1 (1850 мм)");
    // A tile's lower edge on the floor: the nearest joint line is 1 mm below it. Both x modes leave
    // 284 mm at the top as the narrowest cut, and the tie keeps the tile centre.
    useRoom(3000, 2000);
    layFrom("wall:0", {{7, 0}, AnchorMode::Min, AnchorMode::Min});
    expectPinned("layout.startFrom", {{"surface", "wall:0"}, {"from", "symmetric"}}, "wall:0",
                 {{1500, -1}, AnchorMode::Center, AnchorMode::Joint},
                 "Симметрично по ширине (центр плитки по центру) — Стена 1 (3000 мм)");
}

TEST_F(CentreTools, OpeningAxisOnAWall)
{
    // Axis at 900: a centred tile leaves 46 mm at the far end, a joint 347 mm.
    addOpening("d", model::OpeningKind::Door, 0, 500, 800).name = "Дверь";
    addOpening("w", model::OpeningKind::Window, 1, 500, 600).name = "Окно";
    const std::string wall = "Стена 1 (1850 мм)";
    expectPinned("layout.startFrom", {{"surface", "wall:0"}, {"from", "opening"}}, "wall:0",
                 {{900, 0}, AnchorMode::Joint, AnchorMode::Min}, "Старт от оси двери — " + wall);
    expectPinned("layout.startFrom", {{"surface", "wall:0"}, {"from", "opening"}, {"opening", "Дверь"}}, "wall:0",
                 {{900, 0}, AnchorMode::Joint, AnchorMode::Min}, "Старт от оси двери — " + wall);
    // The window stands on another wall; wall 2 has no opening.
    expectRefused("layout.startFrom", {{"surface", "wall:0"}, {"from", "opening"}, {"opening", "w"}}, "opening",
                  "на этой стене нет проёма");
    lay("wall:2");
    expectRefused("layout.startFrom", {{"surface", "wall:2"}, {"from", "opening"}}, "from", "на этой стене нет проёма");
    // On wall 1 the window is the first opening of any kind.
    lay("wall:1");
    const json params{{"surface", "wall:1"}, {"from", "opening"}};
    const api::ScriptResult result = run("layout.startFrom", params);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.calls[0].label, "Старт от оси проёма — Стена 2 (2000 мм)");
    EXPECT_EQ(room().finishes.at("wall:1").start->at.x, 800.0);
}

TEST_F(CentreTools, OpeningThresholdOnTheFloor)
{
    // Door axes 900 mm from each wall's end b, counted back toward its start a.
    addOpening("bottom", model::OpeningKind::Door, 0, 500, 800);  // a (0, 0), b (1850, 0): room above
    addOpening("right", model::OpeningKind::Door, 1, 500, 800);   // a (1850, 0), b (1850, 2000): room left
    addOpening("top", model::OpeningKind::Door, 2, 500, 800);     // a (1850, 2000), b (0, 2000): room below
    addOpening("left", model::OpeningKind::Door, 3, 500, 800);    // a (0, 2000), b (0, 0): room right
    struct Case {
        const char* opening;
        model::StartPoint start;
    };
    const Case cases[] = {
        {"bottom", {{950, 0}, AnchorMode::Center, AnchorMode::Min}},
        {"right", {{1850, 1100}, AnchorMode::Max, AnchorMode::Center}},
        {"top", {{900, 2000}, AnchorMode::Center, AnchorMode::Max}},
        {"left", {{0, 900}, AnchorMode::Min, AnchorMode::Center}},
    };
    for (const Case& c : cases)
        expectPinned("layout.startFrom", {{"surface", "floor"}, {"from", "opening"}, {"opening", c.opening}}, "floor",
                     c.start, "Старт от оси двери — Пол");
    // Without a name: the first door. At 90° the layout's axes swap.
    expectPinned("layout.startFrom", {{"surface", "floor"}, {"from", "opening"}}, "floor",
                 {{950, 0}, AnchorMode::Center, AnchorMode::Min}, "Старт от оси двери — Пол");
    room().finishes["floor"].params.angle = 90;
    expectPinned("layout.startFrom", {{"surface", "floor"}, {"from", "opening"}}, "floor",
                 {{950, 0}, AnchorMode::Min, AnchorMode::Center}, "Старт от оси двери — Пол");
    // Turned against the wall: a tile centred max(600, 300) / 2 + 2 / 2 mm inside the room.
    room().finishes["floor"].params.angle = 45;
    expectPinned("layout.startFrom", {{"surface", "floor"}, {"from", "opening"}, {"opening", "right"}}, "floor",
                 {{1850 - 301, 1100}, AnchorMode::Center, AnchorMode::Center}, "Старт от оси двери — Пол");
}

TEST_F(CentreTools, OpeningOnTheFloorNeedsADoorOrAName)
{
    addOpening("w", model::OpeningKind::Window, 0, 500, 800).name = "Окно";
    expectRefused("layout.startFrom", {{"surface", "floor"}, {"from", "opening"}}, "from", "в помещении нет двери");
    expectRefused("layout.startFrom", {{"surface", "floor"}, {"from", "opening"}, {"opening", "нет"}}, "opening",
                  "в помещении нет двери");
    expectPinned("layout.startFrom", {{"surface", "floor"}, {"from", "opening"}, {"opening", "Окно"}}, "floor",
                 {{950, 0}, AnchorMode::Center, AnchorMode::Min}, "Старт от оси проёма — Пол");
}

TEST_F(CentreTools, AThresholdNeedsAWallWithALength)
{
    // A wall index read from a file may be out of the contour either way.
    for (const int wall : {4, 7, -1}) {
        room().openings.clear();
        addOpening("d", model::OpeningKind::Door, wall, 500, 800);
        expectRefused("layout.startFrom", {{"surface", "floor"}, {"from", "opening"}}, "opening",
                      "проём на несуществующей стене");
    }
    // Two equal contour points make a wall of no length.
    room().contour.insert(room().contour.begin() + 1, geom::Vec2{1850, 0});
    room().openings.clear();
    addOpening("d", model::OpeningKind::Door, 1, 0, 0);
    expectRefused("layout.startFrom", {{"surface", "floor"}, {"from", "opening"}, {"opening", "d"}}, "opening",
                  "проём на несуществующей стене");
}

}  // namespace
}  // namespace qor::cmd::testing
