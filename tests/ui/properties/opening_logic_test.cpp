/*
 * Checks the panel's calculations for doors and windows on plain values, with no widget built: the
 * small front view and its opening marks, the door icon, the slider, the sash edits and the
 * direction of an opening on a plan wall. The mapping made by previewMapping is handed to
 * openingMarks, so the marks are compared with points sent through that same mapping. Several
 * tests change one style or wall step by step, so the order of their lines matters.
 */
#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/floor_plan.h"
#include "room/opening_outline.h"
#include "ui/properties/panel_logic.h"

#include <nlohmann/json.hpp>

namespace qor::ui::detail {
namespace {

using K = model::OpeningPartKind;

// Corners go in the order x0, z0, x1, z1, in the opening's own millimetres, with the leaf standing
// at height 0.
model::ElevationRect leaf(double x0, double x1, double h) { return {K::Leaf, x0, 0, x1, h}; }

TEST(OpeningPreview, MappingCentresTheOpeningAboveItsSill)
{
    // The height decides the scale here: 1400 * 0.035 = 49 pixels, from y 5 down to y 54. The
    // width then takes 42 pixels, which leaves (64 - 42) / 2 = 11 on either side.
    const PreviewMapping window = previewMapping(1200, 1400, true, 64, 64);
    EXPECT_NEAR(window.scale, 0.035, 1e-12);
    EXPECT_NEAR(window.map(0, 0).x(), 11, 1e-9);
    EXPECT_NEAR(window.map(1200, 0).x(), 53, 1e-9);
    EXPECT_NEAR(window.map(0, 0).y(), 54, 1e-9);
    EXPECT_NEAR(window.map(0, 1400).y(), 5, 1e-9);
    // The band under a window reaches 40 mm past each side and must still fit in the 64 pixels.
    EXPECT_NEAR(window.left - 40 * window.scale, 9.6, 1e-9);
    EXPECT_NEAR(window.left + 1240 * window.scale, 54.4, 1e-9);
    // Without a sill the base drops to 59, so the height has 54 pixels: 54 / 2000 = 0.027.
    const PreviewMapping door = previewMapping(800, 2000, false, 64, 64);
    EXPECT_NEAR(door.scale, 0.027, 1e-12);
    EXPECT_NEAR(door.left, 21.2, 1e-9);
    EXPECT_NEAR(door.base, 59, 1e-9);
    EXPECT_EQ(previewMapping(800, 0, true, 64, 64).scale, 0);  // nothing to draw but the band
}

TEST(OpeningPreview, MarksShowHowEachLeafOrSashOpens)
{
    const PreviewMapping m = previewMapping(1200, 1400, true, 64, 64);
    model::OpeningOptions style;
    std::vector<OpeningMark> marks = openingMarks(model::OpeningKind::Window, {}, style, 1200, {leaf(60, 1140, 1340)}, m);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_FALSE(marks[0].dashed);
    EXPECT_EQ(marks[0].points[1], m.map(60, 670));  // apex in the middle of the hinge side, left
    // A tilt-and-turn sash gets two marks, the turn first and then a dashed tilt whose apex is the
    // middle of the top edge: (60 + 1140) / 2 = 600.
    style.sash[0].kind = model::SashKind::TiltTurn;
    marks = openingMarks(model::OpeningKind::Window, {}, style, 1200, {leaf(60, 1140, 1340)}, m);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_TRUE(marks[1].dashed);
    EXPECT_EQ(marks[1].points[1], m.map(600, 1340));

    // Three sashes, the middle one fixed, read from the model's own front view.
    model::Room room = model::rectRoom("A", 3000, 2000, 2700);
    model::Opening window;
    window.kind = model::OpeningKind::Window;
    window.x = 500;
    window.y = 900;
    window.w = 1800;
    window.h = 1400;
    window.style.sashes = 3;
    window.style.sash[1].kind = model::SashKind::Fixed;
    window.style.sash[2].hingeRight = true;
    std::vector<model::ElevationRect> parts = model::openingElevation(room, window);
    // The elevation is placed on the wall, while openingMarks is given coordinates from the
    // opening's lower left corner, so x 500 and sill 900 are taken off.
    for (model::ElevationRect& r : parts) r = {r.kind, r.x0 - 500, r.z0 - 900, r.x1 - 500, r.z1 - 900};
    marks = openingMarks(model::OpeningKind::Window, {}, window.style, 1800, parts, previewMapping(1800, 1400, true, 64, 64));
    // The fixed sash gives no mark, so marks[1] belongs to the third sash.
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_LT(marks[0].points[1].x(), marks[0].points[0].x());  // hinged left
    EXPECT_GT(marks[1].points[1].x(), marks[1].points[0].x());  // hinged right

    const PreviewMapping d = previewMapping(1600, 2000, false, 64, 64);
    style = {};
    style.leaves = model::LeafCount::Double;
    // Double leaves hinge at their outer edges, 35 and 1565, and meet at 800.
    marks = openingMarks(model::OpeningKind::Door, model::DoorType::Swing, style, 1600, {leaf(35, 800, 1990), leaf(800, 1565, 1990)}, d);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].points[1].x(), d.map(35, 0).x());
    EXPECT_EQ(marks[1].points[1].x(), d.map(1565, 0).x());
    style.leaves = model::LeafCount::Single;
    marks = openingMarks(model::OpeningKind::Door, model::DoorType::Swing, style, 1600, {leaf(35, 1565, 1990)}, d);
    EXPECT_EQ(marks.at(0).points[1].x(), d.map(35, 0).x());
    for (model::DoorType t : {model::DoorType::Sliding, model::DoorType::Arch})
        EXPECT_TRUE(openingMarks(model::OpeningKind::Door, t, style, 1600, {leaf(35, 1565, 1990)}, d).empty());
}

TEST(DoorIcon, BandAndLeafBySide)
{
    // The hinge is at x 22 when the two flags differ and at 62 when they are equal; the first flag
    // alone turns the direction.
    const DoorIconGeometry in = doorIconGeometry(false, true);
    EXPECT_EQ(in.bandTop, 22);
    EXPECT_EQ(in.hingeY, 30);
    EXPECT_EQ(in.direction, 1);
    EXPECT_EQ(in.hingeX, 22);  // seen from the room it opens into, hinges left
    const DoorIconGeometry out = doorIconGeometry(true, true);
    EXPECT_EQ(out.bandTop, 34);
    EXPECT_EQ(out.hingeY, 34);
    EXPECT_EQ(out.direction, -1);
    EXPECT_EQ(out.hingeX, 62);
    EXPECT_EQ(doorIconGeometry(false, false).hingeX, 62);
}

TEST(OpeningSlider, PositionsValuesAndTexts)
{
    // Positions are whole percents of the maximum: 90 / 110 is 81.8, rounded to 82.
    EXPECT_EQ(sliderPosition(90, 110), 82);
    EXPECT_DOUBLE_EQ(sliderValue(50, 110), 55);
    EXPECT_DOUBLE_EQ(sliderValue(75, 1), 0.75);
    EXPECT_EQ(sliderPosition(15, 15), 100);
    EXPECT_EQ(openingValueText(90, false), "90°");
    EXPECT_EQ(openingValueText(75, true), "75 %");
}

TEST(WindowSashes, EditsSendAllThreeAndClearAHiddenTilt)
{
    model::OpeningOptions style;
    style.sashes = 3;
    style.sash[1].kind = model::SashKind::Fixed;
    // Only the third sash changes, yet the edit carries the whole array, so the other two are sent
    // as they stand.
    nlohmann::json edit = sashEdit(style, 2, std::nullopt, true);
    EXPECT_EQ(edit, nlohmann::json::parse(R"({"sash": [{"kind": "turn", "hingeRight": false},
        {"kind": "fixed", "hingeRight": false}, {"kind": "turn", "hingeRight": true}]})"));
    style.sashes = 1;
    style.sash[0].kind = model::SashKind::TiltTurn;
    style.sash[2].kind = model::SashKind::TiltTurn;  // stored, not shown
    EXPECT_EQ(sashEdit(style, 0, model::SashKind::Turn, std::nullopt).at("sash").size(), 3u);
    EXPECT_FALSE(sashEdit(style, 0, model::SashKind::Turn, std::nullopt).contains("tilt"));  // tilt is off
    style.tilt = true;
    // The only tilt-and-turn sash on show becomes fixed, so the tilt is switched off; the hidden
    // third one does not keep it on.
    EXPECT_EQ(sashEdit(style, 0, model::SashKind::Fixed, std::nullopt).at("tilt"), false);
    EXPECT_FALSE(sashEdit(style, 0, std::nullopt, true).contains("tilt"));  // still tilt-and-turn
    style.sashes = 3;
    style.sash[0].kind = model::SashKind::Turn;
    // Going down to two sashes hides the third, now the only tilt-and-turn one, so the open tilt
    // is cleared with it.
    EXPECT_EQ(sashCountEdit(style, 2), nlohmann::json({{"sashes", 2}, {"tilt", false}}));
    EXPECT_EQ(sashCountEdit(style, 3), nlohmann::json({{"sashes", 3}}));
}

TEST(PlanOpeningPosition, DirectionFollowsTheRoomWall)
{
    const model::Room room = model::rectRoom("A", 3000, 2000, 2700);
    model::Opening opening;
    opening.wall = 0;
    model::PlanOpening plan;
    model::Wall wall;
    wall.points = {{3000, 0}, {0, 0}};
    EXPECT_EQ(planOpeningDirection(room, opening, plan, &wall), 1);
    wall.points = {{0, 0}, {3000, 0}};
    EXPECT_EQ(planOpeningDirection(room, opening, plan, &wall), -1);
    EXPECT_EQ(planOpeningDirection(room, opening, plan, nullptr), 1);
    // The wall still runs the way that gave -1, so the 1 shows the fallback for a segment the
    // two-point wall does not have.
    plan.segment = 1;
    EXPECT_EQ(planOpeningDirection(room, opening, plan, &wall), 1);
    plan.segment = 0;
    // Walls count from 0, so 4 is one past the last of a rectangular room and falls back to 1 too.
    opening.wall = 4;
    EXPECT_EQ(planOpeningDirection(room, opening, plan, &wall), 1);
}

}  // namespace
}  // namespace qor::ui::detail
