/*
 * Builds undoable commands for the lights and shower zones of a room and for the project's scene
 * lighting. The room factories capture their arguments by value in a lambda and hand it to
 * editRoom, so the project stays untouched until the command is applied. Scene lighting belongs to
 * the project, not to a room, so it has its own command, which holds the new value and the one it
 * replaced.
 */
#include "cmd/lighting_commands.h"

#include <algorithm>
#include <utility>

#include "base/ids.h"
#include "base/translation.h"
#include "cmd/room_commands.h"
#include "model/project.h"

namespace qor::cmd {
namespace {

/// Replaces the project's scene lighting, putting back the one it found on revert.
class SetLighting : public Command {
public:
    explicit SetLighting(model::SceneLighting lighting) : lighting_(std::move(lighting)) {}

    std::string label() const override { return tr("Освещение сцены"); }
    void apply(model::Project& project) override
    {
        // Taken at each apply, so a redo saves the lighting it finds then; revert relies on an
        // apply having run first.
        before_ = project.lighting;
        project.lighting = lighting_;
    }
    void revert(model::Project& project) override { project.lighting = before_; }

private:
    model::SceneLighting lighting_;
    model::SceneLighting before_;
};

}  // namespace

std::unique_ptr<Command> addLight(const std::string& roomId, model::Light light)
{
    // The id is fixed before the lambda copies the light, so the edit appends the same id however
    // often it runs.
    if (light.id.empty()) light.id = model::newId();
    return editRoom(roomId, tr("Добавить светильник"),
                    [light](model::Room& room) { room.lights.push_back(light); });
}

std::unique_ptr<Command> removeLight(const std::string& roomId, const std::string& lightId)
{
    return editRoom(roomId, tr("Удалить светильник"), [lightId](model::Room& room) {
        // An id that no light has leaves the room as it was, without an error.
        std::erase_if(room.lights, [&](const model::Light& l) { return l.id == lightId; });
    });
}

std::unique_ptr<Command> setLight(const std::string& roomId, model::Light light)
{
    return editRoom(roomId, tr("Светильник"), [light](model::Room& room) {
        for (model::Light& l : room.lights)
            if (l.id == light.id) l = light;
    });
}

std::unique_ptr<Command> setShowerZone(const std::string& roomId, model::ShowerZone zone)
{
    if (zone.id.empty()) zone.id = model::newId();
    return editRoom(roomId, tr("Душевая зона"), [zone](model::Room& room) {
        // A zone given without an id has a fresh one by now and is appended; a known id is
        // overwritten in place, which keeps the order of the zones.
        auto it = std::find_if(room.showerZones.begin(), room.showerZones.end(),
                               [&](const model::ShowerZone& z) { return z.id == zone.id; });
        if (it != room.showerZones.end())
            *it = zone;
        else
            room.showerZones.push_back(zone);
    });
}

std::unique_ptr<Command> removeShowerZone(const std::string& roomId, const std::string& zoneId)
{
    return editRoom(roomId, tr("Удалить душевую зону"), [zoneId](model::Room& room) {
        std::erase_if(room.showerZones, [&](const model::ShowerZone& z) { return z.id == zoneId; });
    });
}

std::unique_ptr<Command> setLighting(model::SceneLighting lighting)
{
    return std::make_unique<SetLighting>(std::move(lighting));
}

}  // namespace qor::cmd
