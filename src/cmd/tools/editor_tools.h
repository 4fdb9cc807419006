#pragma once
// The region and layout shift tools, and the face lookups they share with the start, grout and salon
// tools: a face named by "floor", «пол», a wall reference or a full key, and its stored finish.

#include <string>

#include "cmd/api/tool.h"

namespace qor::model {
struct Room;
struct Surface;
struct SurfaceFinish;
}  // namespace qor::model

namespace qor::cmd::api::detail {

/// Finds the face the argument `key` names among the room's faces; fails at the argument with
/// "у помещения «…» нет грани «…»".
bool resolveFace(const Args& args, const model::Room& room, const std::string& key, std::string& faceKey,
                 model::Surface& face, Error& error);
/// `resolveFace` of "surface", then a copy of the face's finish; fails at "surface" when the face has
/// no finish yet.
bool requireFaceFinish(const Args& args, const model::Room& room, std::string& faceKey,
                       model::Surface& face, model::SurfaceFinish& finish, Error& error);

}  // namespace qor::cmd::api::detail
