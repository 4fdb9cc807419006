// The ready-made ways into a project besides new, template and file: the demo project and a room
// measured on site.
#include "base/ids.h"
#include "base/translation.h"
#include "desktop/session/demo_project.h"
#include "desktop/session/session.h"

namespace qor::desktop {

void Session::openDemoProject() { setProject(demoProject(*this), nullptr, {}); }

void Session::newProjectFromSurvey(const std::vector<geom::Vec2>& contour, double height, const std::string& name)
{
    // The survey dialog has validated the measurements; they are taken as they stand.
    model::Room room;
    room.id = model::newId();
    room.name = tr("Помещение по замеру");
    room.contour = contour;
    room.height = height;

    model::Project fresh;
    fresh.id = model::newId();
    fresh.name = name.empty() ? tr("Новый проект — по замеру") : name;
    fresh.rooms.push_back(std::move(room));
    setProject(std::move(fresh), nullptr, {});
}

}  // namespace qor::desktop
