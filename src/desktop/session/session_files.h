#pragma once
// File, path and clock helpers of the session: paths under the data and user folders, whole text
// files, and local time texts. Paths are UTF-8 strings throughout the session.

#include <filesystem>
#include <string>

namespace qor::desktop {

class Session;

/// The path as UTF-8 with every backslash turned into a forward slash.
std::string utf8FromPath(const std::filesystem::path& path);
/// The data folder joined with the relative path (which may hold several components).
std::string dataPath(const Session& session, const std::string& relative);
/// The user folder joined with the relative path (which may hold several components).
std::string userPath(const Session& session, const std::string& relative);
/// Whether the path exists and is a regular file, links followed; errors give false.
bool isRegularFile(const std::string& path);
/// Reads the whole file into the text, up to `largest` bytes; false, with the text left alone and the
/// reason of readWholeFile, when it cannot be opened or is larger.
bool readTextFile(const std::string& path, std::uint64_t largest, std::string& text, std::string& error);
/// Replaces the file by the text atomically, so a crash never leaves it half written.
bool writeTextFile(const std::string& path, const std::string& text);
/// The local time now through the strftime pattern (at most 31 bytes of text).
std::string localTimeText(const char* pattern);

}  // namespace qor::desktop
