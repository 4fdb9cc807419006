// "Помещение по замеру…": the survey dialog, then one undoable "room.fromSurvey" call.

#include "ui/window/window_survey.h"

#include <nlohmann/json.hpp>

#include "base/translation.h"
#include "desktop/session/session.h"
#include "model/project.h"
#include "room/survey.h"
#include "ui/welcome/survey_dialog.h"
#include "ui/window/main_window.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

// With two rooms named "Помещение 1" and "Помещение 3", n starts at 3, finds that name taken and
// returns "Помещение 4". The loop has no limit of its own: it ends because a finite list of rooms
// can occupy only so many names, which needs the translated text to keep its %1.
std::string surveyRoomName(const model::Project& project)
{
    for (std::size_t n = project.rooms.size() + 1;; ++n) {
        const std::string name = trArgs("Помещение %1", n);
        const bool taken = std::any_of(project.rooms.begin(), project.rooms.end(),
                                       [&](const model::Room& room) { return room.name == name; });
        if (!taken) return name;
    }
}

cmd::api::Call surveyRoomCall(const model::Project& project, const geom::Polygon& contour, double height,
                              const std::vector<double>& cornerHeights)
{
    nlohmann::json walls = nlohmann::json::array();
    const std::vector<model::SurveyWall> measured = model::surveyFromContour(contour);
    for (std::size_t i = 0; i < measured.size(); ++i) {
        nlohmann::json wall{{"length", measured[i].length}, {"angle", measured[i].angle}};
        // Wall i takes the height of corner i. For four walls and the heights {2700, 0} only the
        // first wall gets the key: the second is not above 0 and the last two have no entry.
        if (i < cornerHeights.size() && cornerHeights[i] > 0.0) wall["height"] = cornerHeights[i];
        walls.push_back(std::move(wall));
    }
    return {"room.fromSurvey",
            {{"name", surveyRoomName(project)}, {"survey", {{"walls", walls}}}, {"height", height}, {"close", true}}};
}

void MainWindow::roomFromSurvey()
{
    SurveyDialog dialog(this);
    // Any result but 1 leaves the project as it is. The room's name is picked after the dialog has
    // closed, from the rooms present then.
    if (dialog.ask() != 1) return;
    workspace->run(surveyRoomCall(session.project, dialog.contour(), dialog.roomHeight(), dialog.cornerHeights()),
                   QString(), true);
}

}  // namespace qor::ui
