#pragma once
// Commands that change the lights and shower zones of a room, as room edits restoring the whole room,
// and the command that replaces the project's scene lighting.

#include <memory>
#include <string>

#include "cmd/command.h"
#include "model/lighting.h"
#include "model/room.h"
#include "model/shower_zone.h"

namespace qor::cmd {

/// Appends a light to the room; an empty id gets a new one now.
std::unique_ptr<Command> addLight(const std::string& roomId, model::Light light);
/// Removes every light of the room with this id.
std::unique_ptr<Command> removeLight(const std::string& roomId, const std::string& lightId);
/// Gives every light of the room with the light's id all its fields; adds none.
std::unique_ptr<Command> setLight(const std::string& roomId, model::Light light);
/// Replaces the first zone of the room with the zone's id, or appends the zone; an empty id gets a new one now.
std::unique_ptr<Command> setShowerZone(const std::string& roomId, model::ShowerZone zone);
/// Removes every shower zone of the room with this id.
std::unique_ptr<Command> removeShowerZone(const std::string& roomId, const std::string& zoneId);
/// Replaces the project's scene lighting.
std::unique_ptr<Command> setLighting(model::SceneLighting lighting);

}  // namespace qor::cmd
