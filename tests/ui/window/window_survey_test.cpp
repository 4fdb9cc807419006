/*
 * Checks the way from a surveyed contour to a new room. The first two tests call the naming and
 * call-building functions on plain projects, without a window. The last runs the window's command
 * with a scripted dialog answer and reads the result from the session's project.
 */
#include <QLineEdit>

#include <nlohmann/json.hpp>

#include "ui/welcome/survey_dialog.h"
#include "ui/window/window_survey.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

TEST(SurveyRoomCall, NamesTakeTheFirstFreeNumberAboveTheRoomCount)
{
    model::Project project;
    EXPECT_EQ(surveyRoomName(project), "Помещение 1");
    project.rooms = {model::rectRoom("Кухня", 2000, 1500, 2700), model::rectRoom("Ванная", 2000, 1500, 2700)};
    EXPECT_EQ(surveyRoomName(project), "Помещение 3");
    // With two rooms the first candidate is number 3; that name is now taken, so the result moves
    // on to 4.
    project.rooms[1].name = "Помещение 3";
    EXPECT_EQ(surveyRoomName(project), "Помещение 4");
}

TEST(SurveyRoomCall, WallsFollowTheContourWithHeightsOnlyWhereTyped)
{
    const model::Project project;
    const geom::Polygon rect{{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
    // The heights go by wall index, and zero means none typed. The list may be shorter than the
    // contour: the fourth wall has no entry and gets no height.
    const cmd::api::Call call = surveyRoomCall(project, rect, 2650, {0, 2710, 0});
    EXPECT_EQ(call.tool, "room.fromSurvey");
    EXPECT_EQ(call.params["close"], true);
    EXPECT_EQ(call.params["height"], 2650.0);
    const nlohmann::json& walls = call.params["survey"]["walls"];
    ASSERT_EQ(walls.size(), 4u);
    const double lengths[] = {3000, 2000, 3000, 2000};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(walls[i]["length"].get<double>(), lengths[i], 1e-9);
        EXPECT_NEAR(walls[i]["angle"].get<double>(), 90.0, 1e-9);
        EXPECT_EQ(walls[i].contains("height"), i == 1) << i;
    }
    EXPECT_EQ(walls[1]["height"], 2710.0);
    // An L: one corner juts in.
    const geom::Polygon ell{{0, 0}, {3000, 0}, {3000, 1000}, {1500, 1000}, {1500, 2000}, {0, 2000}};
    // Angles are interior: the corner at (1500, 1000) gives 270 and the other five 90, which sum
    // to the 720 degrees of a hexagon.
    int jutting = 0;
    const cmd::api::Call lCall = surveyRoomCall(project, ell, 2700, {});
    for (const auto& wall : lCall.params["survey"]["walls"])
        jutting += std::abs(wall["angle"].get<double>() - 270.0) < 1e-9;
    EXPECT_EQ(jutting, 1);
}

class WindowSurveyTest : public WindowTest {
protected:
    // The answer is static and outlives the test; clearing it here also covers a test that a
    // failed ASSERT ends early.
    ~WindowSurveyTest() override { SurveyDialog::answer = {}; }
};

TEST_F(WindowSurveyTest, AcceptedDialogAddsOneUndoableRoomAndCancelChangesNothing)
{
    MainWindow& w = make();
    openRoom();
    SurveyDialog::answer = [](SurveyDialog&) { return 0; };
    w.roomFromSurvey();
    EXPECT_EQ(session.project.rooms.size(), 1u);
    SurveyDialog::answer = [](SurveyDialog& dialog) {
        dialog.rows[1].height->setText(QStringLiteral("2720"));
        return 1;
    };
    w.roomFromSurvey();
    ASSERT_EQ(session.project.rooms.size(), 2u);
    const model::Room& added = session.project.rooms[1];
    EXPECT_EQ(added.name, "Помещение 2");
    EXPECT_EQ(added.contour.size(), 4u);
    ASSERT_EQ(added.cornerHeights.size(), 4u);
    // The height typed in row 1 lands at corner 1, while untouched rows stay 0.
    EXPECT_EQ(added.cornerHeights[1], 2720.0);
    EXPECT_EQ(added.cornerHeights[0], 0.0);
    // A single undo must remove the whole room, heights included.
    w.workspace->undo();
    EXPECT_EQ(session.project.rooms.size(), 1u);
}

}  // namespace
}  // namespace qor::ui::testing
