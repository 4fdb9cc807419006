#pragma once
// The body the face finish tools share: resolve the room and the face, edit a copy of the face's
// finish (or of a fresh default one) and build the one room edit that stores it, and the registrars
// of the layout tools that the finish tools' register function calls.

#include <functional>
#include <string>

#include "cmd/api/tool.h"

namespace qor::model {
struct Catalog;
struct Room;
struct Surface;
struct SurfaceFinish;
}  // namespace qor::model

namespace qor::cmd::api {
struct Registry;
}

namespace qor::cmd::api::detail {

/// Changes the working finish of a face; returns false after filling the error to refuse the edit.
using FinishEditor =
    std::function<bool(model::SurfaceFinish&, const model::Room&, const model::Surface&, Error&)>;

/// Runs the editor on the face's finish and builds the room edit labelled
/// "<labelText> — «<room>», <face>"; the result names the room and the face key.
bool editFinish(const Args& args, const model::Project& project, Built& built, Error& error,
                const std::string& labelText, const FinishEditor& editor);
/// The context's catalogue, or an empty one when the call has none.
const model::Catalog& catalogOrEmpty(const Context& context);

/// Adds "layout.setPattern": the pattern of a face and its angle.
void addLayoutSetPattern(Registry& registry);
/// Adds "layout.setJoint": the joint width of a face.
void addLayoutSetJoint(Registry& registry);
/// Adds "layout.setAngle": the layout angle of a face, turning about a pinned joint crossing.
void addLayoutSetAngle(Registry& registry);
/// Adds "layout.setStart": the start point of a face's layout by mode.
void addLayoutSetStart(Registry& registry);

}  // namespace qor::cmd::api::detail
