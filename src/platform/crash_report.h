#pragma once
// The crash report: a ring of the user's last actions and, when the process dies of a fault, an abort
// or an unhandled exception, one record appended to "crash.log" in the user folder. The next start
// learns from the report's size whether a record was added since it last looked.

#include <cstddef>
#include <string>
#include <string_view>

namespace qor::platform {

/// Sets the report file to "<userDir>/crash.log" and installs the terminate handler and the handlers
/// of the fatal signals (SIGSEGV, SIGABRT, SIGBUS, SIGILL, SIGFPE) on an alternate signal stack of
/// the calling thread. Called once, right after the user folder exists.
void installCrashHandler(const std::string& userDir);

/// Adds an action, prefixed with the time of day and cut to 159 bytes (back to its last whole UTF-8
/// character), to the ring of the last 32; allocates nothing. Any thread may call it, also before the handler is installed.
void noteAction(const std::string& text);

/// The length of the longest start of `text` of at most `limit` bytes that does not split a UTF-8
/// character, so that a cut text stays valid UTF-8.
std::size_t wholeUtf8Prefix(std::string_view text, std::size_t limit);

/// Appends one record with the reason, the ring oldest first and the captured stack to the report
/// file. Only the first call in a process does anything, even when that call could not open the file.
void writeCrashReport(const char* reason);

/// Whether the report file has grown since the previous call (in this run or an earlier one); each call
/// creates the report file when missing and records its size in the marker "crash.log.seen".
bool crashedLastTime();

}  // namespace qor::platform
