// The session state file "session.json": the record of the open project and its recovery draft,
// rewritten on every change, save and close, which tells the next start whether a draft is to be
// offered after a crash; and where the draft of the open project lies.
#include <filesystem>

#include "base/content_files.h"
#include "base/json_io.h"
#include "desktop/session/session.h"
#include "desktop/session/session_files.h"
#include "desktop/session/session_recovery.h"

namespace qor::desktop {
namespace {

using nlohmann::json;

/// "session.json" is a handful of short texts; anything larger is not ours.
constexpr std::uintmax_t kLongestStateFile = 1 << 20;

/// Whether the path may name a draft: the user folder's "recovery.qor" or a ".qor" file directly in
/// its "drafts" folder. Anything else in "session.json" is never opened, replaced or deleted.
bool isDraftPath(const Session& session, const std::string& path)
{
    if (samePath(path, userPath(session, "recovery.qor"))) return true;
    const std::filesystem::path normal = utf8Path(path).lexically_normal();
    const std::filesystem::path drafts = utf8Path(userPath(session, "drafts")).lexically_normal();
    return normal.extension() == ".qor" && normal.parent_path() == drafts;
}

}  // namespace

bool isUuidShaped(std::string_view id)
{
    if (id.size() != 36) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        const char c = id[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (dash ? c != '-' : !hex) return false;
    }
    return true;
}

std::string recordString(const json& object, const char* key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool samePath(const std::string& a, const std::string& b)
{
    return utf8Path(a).lexically_normal() == utf8Path(b).lexically_normal();
}

json sessionStateRecord(const Session& session, bool clean)
{
    return {{"changedAt", localTimeText("%d.%m %H:%M")},
            {"changedTime", localTimeText("%H:%M")},
            {"clean", clean},
            {"file", session.filePath},
            {"name", session.projectOpen ? session.project.name : std::string()},
            {"recovery", session.recoveryPath()}};
}

std::string Session::recoveryPath() const
{
    if (projectOpen && !project.id.empty())
        return isUuidShaped(project.id) ? userPath(*this, "drafts/" + project.id + ".qor")
                                        : userPath(*this, "recovery.qor");
    if (pendingRecovery) {
        const std::string path = recordString(*pendingRecovery, "recovery");
        return path.empty() ? userPath(*this, "recovery.qor") : path;
    }
    return userPath(*this, "recovery.qor");
}

void Session::writeSessionState(bool clean)
{
    if (!config.recoveryEnabled) return;
    json state = sessionStateRecord(*this, clean);
    if (pendingRecovery) state["pending"] = *pendingRecovery;
    // The times have minutes only: edits within a minute mostly give the same text, and rewriting
    // it unchanged would only cost a flush to disk on every edit.
    std::string text = state.dump(2, ' ', false, json::error_handler_t::replace);
    if (text == writtenSessionState) return;
    if (writeTextFile(userPath(*this, "session.json"), text)) writtenSessionState = std::move(text);
}

void Session::restoreSessionState()
{
    pendingRecovery.reset();
    if (!config.recoveryEnabled) return;
    const std::string statePath = userPath(*this, "session.json");
    std::string text;
    std::string refused;  // a state file of another kind is only not recovered
    if (!readTextFile(statePath, kLongestStateFile, text, refused)) return;
    json state;
    std::string ignored;
    if (!model::parseJsonText(text, state, ignored) || !state.is_object()) return;
    const auto cleanIt = state.find("clean");
    if (cleanIt != state.end() && !cleanIt->is_boolean()) return;
    json record;
    if (cleanIt == state.end() || cleanIt->get<bool>()) {
        const auto pending = state.find("pending");
        if (pending == state.end() || !pending->is_object()) return;
        record = *pending;
    } else {
        record = std::move(state);
    }
    record.erase("pending");
    const auto recoveryIt = record.find("recovery");
    if (recoveryIt != record.end() && !recoveryIt->is_string()) return;
    const std::string path = recoveryIt != record.end() ? recoveryIt->get<std::string>() : userPath(*this, "recovery.qor");
    if (!isDraftPath(*this, path) || !isRegularFile(path)) return;
    record["recovery"] = path;
    pendingRecovery = std::move(record);
}

}  // namespace qor::desktop
