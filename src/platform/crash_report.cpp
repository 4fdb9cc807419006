#include "platform/crash_report.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <unistd.h>

#include "platform/atomic_file.h"
#include "platform/build_info.h"
#include "platform/crash_state.h"

namespace qor::platform {
namespace detail {
namespace {

constinit CrashState state{};

}  // namespace

CrashState& crashState() { return state; }

int openCrashLog() { return ::open(state.reportPath, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644); }

}  // namespace detail

namespace {

using detail::crashState;

constexpr std::size_t kMarkerBytes = 1100;
constexpr std::size_t kReasonBytes = 600;

// Tested and set on entry of writeCrashReport; atomic so that two threads failing at once still write
// one record.
std::atomic<bool> reportWritten{false};

void localTimeText(char* out, std::size_t size, const char* format, std::time_t when = std::time(nullptr))
{
    std::tm parts{};
    if (!::localtime_r(&when, &parts) || std::strftime(out, size, format, &parts) == 0) out[0] = '\0';
}

void writeAll(int fd, const char* bytes, std::size_t count)
{
    while (count > 0) {
        const ssize_t written = ::write(fd, bytes, count);
        if (written <= 0) return;
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
}

// Formats into a stack buffer and writes the result; a text longer than the buffer is cut.
[[gnu::format(printf, 2, 3)]] void writeFormatted(int fd, const char* format, ...)
{
    char text[detail::kPathBytes + kReasonBytes + 400];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (length > 0) writeAll(fd, text, std::min(static_cast<std::size_t>(length), sizeof text - 1));
}

// The number at the start of the marker file (blanks before it skipped); 0 when there is none.
long readMarker(const char* path)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    char text[32];
    const ssize_t count = ::read(fd, text, sizeof text);
    ::close(fd);
    const char* begin = text;
    const char* end = text + std::max<ssize_t>(count, 0);
    while (begin < end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
    long value = 0;
    if (begin < end && *begin == '+') ++begin;
    return std::from_chars(begin, end, value).ec == std::errc() ? value : 0;
}

}  // namespace

std::size_t wholeUtf8Prefix(std::string_view text, std::size_t limit)
{
    if (text.size() <= limit) return text.size();
    // The byte after the cut must start a character; continuation bytes are 10xxxxxx.
    std::size_t length = limit;
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
    return length;
}

void noteAction(const std::string& text)
{
    const std::time_t now = std::time(nullptr);
    auto& state = crashState();
    const std::lock_guard guard(state.lock);
    // The clock text changes once a second, and reading the local time zone costs more than all
    // the rest of the call, so it is formatted only when the second has changed.
    if (now != state.clockSecond || state.clockText[0] == '\0') {
        localTimeText(state.clockText, sizeof state.clockText, "%H:%M:%S", now);
        state.clockSecond = now;
    }
    const std::size_t timeLength = std::strlen(state.clockText);
    // The entry is "<time> <action>" cut to the slot; copied rather than formatted, so that a long
    // action costs no more than a short one. The cut falls before a character it would split, so
    // the report stays valid UTF-8.
    const std::size_t actionLength = wholeUtf8Prefix(text, detail::kActionBytes - 2 - timeLength);
    char* entry = state.actions[state.next];
    std::memcpy(entry, state.clockText, timeLength);
    entry[timeLength] = ' ';
    std::memcpy(entry + timeLength + 1, text.data(), actionLength);
    entry[timeLength + 1 + actionLength] = '\0';
    state.next = (state.next + 1) & (detail::kActionCount - 1);
}

void writeCrashReport(const char* reason)
{
    // Set before anything else, so that a failure below never leads to a second attempt. No lock is
    // taken: a crash while another thread notes an action must not block the report.
    if (reportWritten.exchange(true)) return;
    const int fd = detail::openCrashLog();
    if (fd < 0) return;
    auto& state = crashState();
    char time[32];
    localTimeText(time, sizeof time, "%Y-%m-%d %H:%M:%S");
    writeFormatted(fd, "\n=== Сбой QORVANE 3D %s (сборка %s) %s ===\n%s\nПоследние действия:\n", buildVersion(),
                   buildId(), time, reason);
    for (std::uint64_t k = 0; k < detail::kActionCount; ++k) {
        const char* entry = state.actions[(state.next + k) & (detail::kActionCount - 1)];
        if (entry[0] != '\0') writeFormatted(fd, "  %s\n", entry);
    }
    if (state.stack[0] != '\0') {
        writeFormatted(fd, "Стек:\n");
        writeAll(fd, state.stack, ::strnlen(state.stack, detail::kStackBytes));
    }
    ::close(fd);
}

bool crashedLastTime()
{
    const int fd = detail::openCrashLog();
    if (fd < 0) return false;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    ::close(fd);
    if (size < 0) return false;

    char marker[kMarkerBytes];
    std::snprintf(marker, sizeof marker, "%.1023s.seen", crashState().reportPath);
    const long seen = readMarker(marker);
    // Replaced atomically, so that a start cut short cannot leave an empty marker that would report
    // the old record once more.
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, static_cast<long>(size)).ptr;
    replaceFileAtomically(marker, std::string_view(text, static_cast<std::size_t>(end - text)), nullptr);
    return size > seen;
}

}  // namespace qor::platform
