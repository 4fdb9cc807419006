#pragma once
// The test that a path named by an archive or a catalogue index is a safe relative path on every
// system: no absolute path, no climbing out, no device names, nothing Windows refuses.

#include <string_view>

namespace qor::store {

/// Whether the path is 1 to 400 bytes of strict UTF-8, relative, "/"-separated, and each component
/// is non-empty, not "." or "..", ends in neither a dot nor a blank and names no device.
bool isPortableRelativePath(std::string_view path);

}  // namespace qor::store
