#pragma once
// A folder only the current user may use, for files other local users must not plant or replace.

#include <string>

namespace qor::platform {

/// Makes the folder (UTF-8 path; its parents as needed), owner-only when it is new, and checks that
/// it is a real folder of the current user rather than a link or someone else's; false when it is not.
bool ensurePrivateFolder(const std::string& path);

}  // namespace qor::platform
