#pragma once
// How "shower.setZone" turns its arguments into the finished zone: the zone it edits (or a new one),
// then each given field in a fixed order, so that a drain placed by a scheme can still be moved by an
// explicit point and the podium, recess and curb exclude each other as the last of them says.

#include "cmd/api/tool.h"

namespace qor::model {
struct Room;
struct ShowerZone;
}  // namespace qor::model

namespace qor::cmd::api::detail::builtin_tools {

/// Fills `zone` from the call: a copy of the last zone of the room matching "zone" by id or name, or
/// a new zone with a fresh id, changed in the given fields only. Fails at the offending argument.
bool readShowerZoneArgs(const Args& args, const model::Room& room, model::ShowerZone& zone, Error& error);

}  // namespace qor::cmd::api::detail::builtin_tools
