#include "unprivileged_run.h"

#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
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
constexpr const char* kRanMarker = "QOR_UNPRIVILEGED_RUN_MARKER";

// Any user id but 0 inside the namespace: a process that is not root there loses every capability
// when it starts a program, so nothing overrides the permissions of a file.
const std::vector<std::string> kUnprivileged = {"unshare", "--user", "--map-user=1000", "--map-group=1000"};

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

void runUnprivileged(const std::string& test)
{
    std::vector<std::string> arguments = kUnprivileged;
    std::vector<std::string> probe = arguments;
    probe.push_back("true");
    if (runProgram(probe, true) != 0)
        GTEST_SKIP() << "this machine allows no user namespace (unshare --user), in which the refusal "
                        "would be real for every user";
    TempFolder folder("qor_unprivileged_");
    const std::string marker = folder.file("ran");
    setenv(kRanMarker, marker.c_str(), 1);
    arguments.insert(arguments.end(),
                     {programPath(), "--gtest_also_run_disabled_tests", "--gtest_filter=" + test});
    std::fflush(stdout);
    const int code = runProgram(arguments, false);
    unsetenv(kRanMarker);
    EXPECT_EQ(code, 0) << test << " failed in its unprivileged child";
    EXPECT_TRUE(std::filesystem::exists(marker)) << test << " did not run in its unprivileged child";
}

bool unprivilegedChild()
{
    const char* marker = std::getenv(kRanMarker);
    if (!marker) return false;
    const int fd = ::open(marker, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
    return fd >= 0;
}
