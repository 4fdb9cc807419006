#include "isolated_run.h"

#include <sys/mount.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "temp_folder.h"

extern char** environ;

namespace {

// The child finds the file named here and makes it, so that the parent knows its test ran: a filter
// that names no test would pass without running anything.
constexpr const char* kRanMarker = "QOR_ISOLATED_RUN_MARKER";

std::vector<std::string> unshareArguments(Isolation isolation)
{
    // Any user id but 0 inside the namespace: a process that is not root there loses every
    // capability when it starts a program, so nothing overrides the permissions of a file.
    if (isolation == Isolation::Unprivileged) return {"unshare", "--user", "--map-user=1000", "--map-group=1000"};
    return {"unshare", "--user", "--map-root-user", "--mount"};
}

// Runs a program and waits for it; its exit code, or -1 when it could not run or was killed.
int runProgram(const std::vector<std::string>& arguments, bool quiet)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string programPath()
{
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

}  // namespace

void runIsolated(const std::string& test, Isolation isolation)
{
    std::vector<std::string> arguments = unshareArguments(isolation);
    std::vector<std::string> probe = arguments;
    probe.push_back("true");
    if (runProgram(probe, true) != 0)
        GTEST_SKIP() << "this machine allows no private namespace (" << arguments[1] << " " << arguments[2]
                     << "), in which the refusal would be real for every user";
    TempFolder folder("qor_isolated_");
    const std::string marker = folder.file("ran");
    setenv(kRanMarker, marker.c_str(), 1);
    arguments.insert(arguments.end(),
                     {programPath(), "--gtest_also_run_disabled_tests", "--gtest_filter=" + test});
    std::fflush(stdout);
    const int code = runProgram(arguments, false);
    unsetenv(kRanMarker);
    EXPECT_EQ(code, 0) << test << " failed in its isolated child";
    EXPECT_TRUE(std::filesystem::exists(marker)) << test << " did not run in its isolated child";
}

bool isolatedChild()
{
    const char* marker = std::getenv(kRanMarker);
    if (!marker) return false;
    const int fd = ::open(marker, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
    return fd >= 0;
}

bool mountReadOnly(const std::string& folder, std::string& error)
{
    if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}
