/*
 * Finds the face a tool call names, with its stored finish, and builds the command that stores a
 * changed finish. The lookups build on each other: the face, then its finish, then both with the
 * room resolved first. Callers get a copy of the finish, so their changes reach the room only
 * through a command.
 */
#include "cmd/tools/editor_tools.h"

#include <utility>

#include "base/translation.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/room_commands.h"
#include "cmd/tools/deal_tools.h"
#include "model/room.h"
#include "surface/face_list.h"

namespace qor::cmd::api::detail {

bool resolveFace(const Args& args, const model::Room& room, const std::string& key, std::string& faceKey,
                 model::Surface& face, Error& error)
{
    const std::string text = args.getString(key);
    // Only the search uses the converted key, «пол» becoming "floor"; the error quotes the text as
    // the user wrote it.
    const std::string wanted = surfaceKeyText(text);
    for (model::Surface& candidate : model::surfacesOf(room)) {
        if (candidate.key != wanted) continue;
        faceKey = wanted;
        face = std::move(candidate);
        return true;
    }
    return fail(error, keyPath(args, key), trArgs("у помещения «%1» нет грани «%2»", room.name, text));
}

bool requireFaceFinish(const Args& args, const model::Room& room, std::string& faceKey,
                       model::Surface& face, model::SurfaceFinish& finish, Error& error)
{
    if (!resolveFace(args, room, "surface", faceKey, face, error)) return false;
    // If this lookup fails, faceKey and face are already filled but finish is untouched.
    const auto found = room.finishes.find(faceKey);
    if (found == room.finishes.end())
        return fail(error, keyPath(args, "surface"),
                    trArgs("на грани «%1» нет плитки — сначала положите плитку", face.name));
    finish = found->second;
    return true;
}

bool resolveFaceFinish(const Args& args, const model::Project& project, FaceFinishTarget& target, Error& error)
{
    target.room = resolveRoom(args, project, error);
    // The room is tested first because the call after it dereferences the pointer.
    return target.room && requireFaceFinish(args, *target.room, target.key, target.face, target.finish, error);
}

namespace editor_tools {

std::unique_ptr<Command> replaceFinish(const model::Room& room, std::string label, std::string key,
                                       model::SurfaceFinish finish)
{
    return editRoom(room.id, std::move(label),
                    [key = std::move(key), finish = std::move(finish)](model::Room& target) {
                        // Copied, not moved, as the captures are const here; running the edit
                        // again stores the same finish.
                        target.finishes[key] = finish;
                    });
}

}  // namespace editor_tools

}  // namespace qor::cmd::api::detail
