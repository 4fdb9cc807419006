/*
 * Joins and converts the session's UTF-8 path strings, wraps whole-file reads and writes, and
 * formats the clock, keeping no state between calls.
 */
#include "desktop/session/session_files.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iterator>

#include "base/content_files.h"
#include "desktop/session/session.h"
#include "platform/atomic_file.h"

namespace qor::desktop {

std::string utf8FromPath(const std::filesystem::path& path)
{
    std::string out = utf8Text(path);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

std::string dataPath(const Session& session, const std::string& relative)
{
    // An absolute `relative` would replace the folder instead of extending it; "data" with
    // "salon/default.json" gives "data/salon/default.json".
    return utf8FromPath(utf8Path(session.config.dataDir) / utf8Path(relative));
}

std::string userPath(const Session& session, const std::string& relative)
{
    return utf8FromPath(utf8Path(session.config.userDir) / utf8Path(relative));
}

bool isRegularFile(const std::string& path)
{
    // The error_code overload turns a failed lookup into false instead of an exception.
    std::error_code ec;
    return std::filesystem::is_regular_file(utf8Path(path), ec);
}

bool readTextFile(const std::string& path, std::uint64_t largest, std::string& text, std::string& error)
{
    std::vector<std::uint8_t> bytes;
    if (!readWholeFile(path, largest, bytes, error)) return false;
    // Bytes are copied unchanged, with no encoding check or line-ending conversion.
    text.assign(bytes.begin(), bytes.end());
    return true;
}

bool writeTextFile(const std::string& path, const std::string& text)
{
    return platform::replaceFileAtomically(path, text, nullptr);
}

std::string localTimeText(const char* pattern)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills the local struct, whereas localtime would share one static buffer between threads.
    localtime_r(&now, &local);
    char text[32];
    // Returns 0 when text plus terminator exceeds 32 bytes, giving an empty string; "%Y-%m-%d"
    // normally yields 10.
    const std::size_t length = std::strftime(text, sizeof text, pattern, &local);
    return std::string(text, length);
}

}  // namespace qor::desktop
