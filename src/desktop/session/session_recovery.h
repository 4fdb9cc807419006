#pragma once
// Pieces of the recovery draft and the session state file shared by the session's source files.

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace qor::desktop {

class Session;

/// Whether the id has the form of a UUID (hexadecimal digits in groups 8-4-4-4-12): only such an id
/// names a draft file of its own, so nothing taken from a project file can steer the draft's path.
bool isUuidShaped(std::string_view id);

/// The string member of a state record, empty when it is missing or no string.
std::string recordString(const nlohmann::json& record, const char* key);

/// Whether the two paths name the same file, compared as written (folders not resolved).
bool samePath(const std::string& a, const std::string& b);

/// The session's state record now, as "session.json" holds it without "pending".
nlohmann::json sessionStateRecord(const Session& session, bool clean);

/// Ends the open project's draft when the project is closed: the journal is flushed and the file
/// closed; a project with unsaved changes keeps its draft on offer for the next start, any other
/// draft is deleted; then the session state file is written as a clean end.
void endRecoveryDraft(Session& session);

}  // namespace qor::desktop
