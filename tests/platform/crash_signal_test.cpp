#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>

#include <gtest/gtest.h>

#include "crash_child.h"
#include "platform/crash_report.h"
#include "temp_folder.h"

namespace qor::platform {

// An address no program maps; read at run time so that the compiler cannot see the fault coming.
volatile std::uintptr_t unmappedAddress = 16;
volatile int dividend = 7;
volatile int zeroDivisor = 0;
volatile int recursionStop = -1;

// A function that faults on its own instruction, so that the first stack line of the report names it.
[[gnu::noinline]] void faultInKnownFunction() { *reinterpret_cast<volatile int*>(unmappedAddress) = 1; }

// The processor's own division trap: exempt from the undefined-behaviour check of sanitizer builds,
// which would otherwise stop the program before the signal this test is about.
[[gnu::noinline, gnu::no_sanitize("integer-divide-by-zero")]] int divideByZero() { return dividend / zeroDivisor; }

namespace {

[[gnu::noinline]] int recurseWithoutEnd(int depth)
{
    volatile char frame[512];
    frame[0] = static_cast<char>(depth);
    if (depth == recursionStop) return 0;
    return recurseWithoutEnd(depth + 1) + frame[0];
}

// Reads a page of a mapped empty file, which lies beyond the file's end.
void readPastMappedFile(const std::string& folder)
{
    const int fd = ::open((folder + "/empty").c_str(), O_RDWR | O_CREAT, 0600);
    const auto* page = static_cast<volatile const char*>(::mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fd, 0));
    std::printf("%d", page[0]);
}

void illegalInstruction()
{
#if defined(__x86_64__)
    __builtin_trap();
#else
    std::raise(SIGILL);
#endif
}

struct DeathCase {
    const char* name;
    std::function<void(const std::string& folder)> die;
    int signal;
    std::string reasonStart;
    bool stack;
};

TEST(CrashHandler, EachWayOfDyingLeavesOneRecordWithItsReason)
{
    const std::vector<DeathCase> cases{
        {"fault", [](const std::string&) { faultInKnownFunction(); }, SIGSEGV,
         "Обращение к недопустимой памяти (SIGSEGV).", true},
        {"fault on another thread", [](const std::string&) { std::thread(faultInKnownFunction).join(); }, SIGSEGV,
         "Обращение к недопустимой памяти (SIGSEGV).", true},
        {"stack overflow", [](const std::string&) { recurseWithoutEnd(0); }, SIGSEGV,
         "Обращение к недопустимой памяти (SIGSEGV).", true},
        {"abort", [](const std::string&) { std::abort(); }, SIGABRT, "Аварийное завершение (SIGABRT).", false},
        {"division by zero", [](const std::string&) { std::printf("%d", divideByZero()); }, SIGFPE,
         "Сигнал SIGFPE по адресу 0x", true},
        {"illegal instruction", [](const std::string&) { illegalInstruction(); }, SIGILL,
         "Сигнал SIGILL по адресу 0x", true},
        {"bus error", readPastMappedFile, SIGBUS, "Сигнал SIGBUS по адресу 0x", true},
        {"exception", [](const std::string&) { throw std::runtime_error("нет места на диске"); }, SIGABRT,
         "Необработанное исключение: нет места на диске", false},
        {"exception of another type", [](const std::string&) { throw 42; }, SIGABRT,
         "Необработанное исключение неизвестного типа.", false},
        {"terminate", [](const std::string&) { std::terminate(); }, SIGABRT, "Необработанное исключение.", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const int status = runInChild([&] {
            installCrashHandler(folder.path());
            noteAction("Последнее действие");
            c.die(folder.path());
        });
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), c.signal);
        const auto records = parseCrashRecords(TempFolder::read(folder.file("crash.log")));
        ASSERT_EQ(records.size(), 1u);
        EXPECT_TRUE(records[0].reason.starts_with(c.reasonStart)) << records[0].reason;
        ASSERT_EQ(records[0].actions.size(), 1u);
        EXPECT_TRUE(records[0].actions[0].ends_with(" Последнее действие"));
        EXPECT_EQ(records[0].hasStack, c.stack);
        EXPECT_EQ(!records[0].stack.empty(), c.stack);
    }
}

// Runs a shell command and returns what it printed.
std::string outputOf(const std::string& command)
{
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (const std::size_t count = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, count);
        ::pclose(pipe);
    }
    return out;
}

bool isStackLine(const std::string& line)
{
    const auto plus = line.rfind("+0x");
    if (plus == 0 || plus == std::string::npos || plus + 3 == line.size()) return false;
    return line.find_first_not_of("0123456789abcdef", plus + 3) == std::string::npos;
}

// binutils' addr2line, which knows nothing of the reporter, reads the module offset of the report's
// first stack line back to the function that faulted.
TEST(CrashHandler, FirstStackLineLeadsAddr2lineToTheFaultingFunction)
{
    if (std::system("command -v addr2line >/dev/null 2>&1") != 0) GTEST_SKIP() << "addr2line is not installed";
    TempFolder folder;
    runInChild([&] {
        installCrashHandler(folder.path());
        faultInKnownFunction();
    });
    const auto records = parseCrashRecords(TempFolder::read(folder.file("crash.log")));
    ASSERT_EQ(records.size(), 1u);
    const auto& stack = records[0].stack;
    ASSERT_GE(stack.size(), 2u);
    for (const auto& line : stack) EXPECT_TRUE(isStackLine(line)) << line;

    const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    const auto plus = stack[0].rfind("+0x");
    EXPECT_EQ(stack[0].substr(0, plus), std::filesystem::path(program).filename().string());
    const std::string named = outputOf("addr2line -f -e '" + program + "' " + stack[0].substr(plus + 1));
    EXPECT_NE(named.find("faultInKnownFunction"), std::string::npos) << named;
}

}  // namespace
}  // namespace qor::platform
