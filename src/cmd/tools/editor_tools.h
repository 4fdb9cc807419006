#pragma once
// The region and layout shift tools, and the face lookups they share with the start, grout and salon
// tools: a face named by "floor", «пол», a wall reference or a full key, and its stored finish.

#include <memory>
#include <string>

#include "cmd/api/tool.h"
#include "model/surface_finish.h"
#include "surface/surface.h"

namespace qor::cmd::api {
struct Registry;
}

namespace qor::model {
struct Room;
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

/// The room, face and finish a face tool works on.
struct FaceFinishTarget {
    const model::Room* room = nullptr;
    std::string key;
    model::Surface face;
    model::SurfaceFinish finish;
};
/// `resolveRoom`, then `requireFaceFinish` of "surface".
bool resolveFaceFinish(const Args& args, const model::Project& project, FaceFinishTarget& target, Error& error);

namespace editor_tools {

/// A room edit labelled `label` that stores `finish` under the face key, adding or replacing it.
std::unique_ptr<Command> replaceFinish(const model::Room& room, std::string label, std::string key,
                                       model::SurfaceFinish finish);

/// The handler of "region.add": a new region on a face, creating a painted finish when the face has
/// none and the call names a tile or asks for an empty region.
bool buildRegionAdd(const Args& args, const model::Project& project, const Context& context, Built& built,
                    Error& error);

/// Adds "region.add".
void addRegionAdd(Registry& registry);
/// Adds "region.edit": tile, pattern, angle, joint, start, outline and name of one region.
void addRegionEdit(Registry& registry);
/// Adds "region.remove".
void addRegionRemove(Registry& registry);
/// Adds "layout.shift": moves a face's layout from where its tiles lie and pins the start.
void addLayoutShift(Registry& registry);

}  // namespace editor_tools
}  // namespace qor::cmd::api::detail
