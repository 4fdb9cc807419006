#include "unprivileged_run.h"

#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sched.h>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace {

// The child finds the file named here and makes it, so that the parent knows its test ran: a filter
// that names no test would pass without running anything.
constexpr const char* kRanMarker = "QOR_UNPRIVILEGED_RUN_MARKER";

// Any user id but 0 inside the namespace: a process that is not root there loses every capability
// when it starts a program, so nothing overrides the permissions of a file.
constexpr unsigned kInsideId = 1000;

// What the child reports through its pipe when it could not become the ordinary user and start the
// program: the step that failed and its errno. An exec that succeeds closes the pipe unwritten.
struct ChildFailure {
    int step = 0;
    int error = 0;
};

constexpr const char* kSteps[] = {"unshare(CLONE_NEWUSER)", "/proc/self/setgroups", "/proc/self/uid_map",
                                  "/proc/self/gid_map", "mount(MS_PRIVATE)", "execv"};
constexpr int kExecStep = 5;

// Writes the whole text to a file of /proc; false with errno set when it cannot.
bool writeProcFile(const char* path, const std::string& text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return written;
}

// In the forked child: a user namespace of its own with the maps, written by the process itself as
// `unshare -r` does (any util-linux, or none), and with `ownMounts` a mount namespace whose mounts
// reach no other, then the program; without a program the child ends there, having shown that it
// can be the user of the maps. Only calls that are safe after a fork of a process with threads.
[[noreturn]] void becomeUserAndRun(int report, const IdMaps& maps, bool ownMounts, const std::vector<char*>& argv)
{
    ChildFailure failure;
    if (::unshare(CLONE_NEWUSER | (ownMounts ? CLONE_NEWNS : 0)) != 0) failure = {0, errno};
    // Without setgroups denied, an unprivileged process may not write its group map; kernels before
    // 3.19 have no such file and need nothing.
    else if (!writeProcFile("/proc/self/setgroups", "deny") && errno != ENOENT) failure = {1, errno};
    else if (!writeProcFile("/proc/self/uid_map", maps.users)) failure = {2, errno};
    else if (!writeProcFile("/proc/self/gid_map", maps.groups)) failure = {3, errno};
    else if (ownMounts && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) failure = {4, errno};
    else if (argv.front() == nullptr) ::_exit(0);
    else {
        ::execv(argv[0], argv.data());
        failure = {kExecStep, errno};
    }
    (void)!::write(report, &failure, sizeof failure);
    ::_exit(127);
}

// How the run of the child went.
struct ChildRun {
    int code = -1;             ///< its exit code; -1 when it was killed or did not run
    std::string noNamespace;   ///< why the system gave it no namespace as an ordinary user
    std::string notStarted;    ///< why the program did not start in it
};

// Runs the program (none: only the namespace) as the user of the maps in a user namespace of its
// own (with `ownMounts` a mount namespace too) and waits for it.
ChildRun runInUserNamespace(const std::vector<std::string>& arguments, const IdMaps& maps, bool ownMounts = false)
{
    ChildRun run;
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) {
        run.notStarted = std::string("pipe: ") + std::strerror(errno);
        return run;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = ::fork();
    if (pid == 0) becomeUserAndRun(pipe[1], maps, ownMounts, argv);
    ::close(pipe[1]);
    ChildFailure failure;
    ssize_t got = -1;
    if (pid > 0)
        do got = ::read(pipe[0], &failure, sizeof failure);
        while (got < 0 && errno == EINTR);
    ::close(pipe[0]);
    if (pid < 0) {
        run.notStarted = std::string("fork: ") + std::strerror(errno);
        return run;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return run;
    if (got == static_cast<ssize_t>(sizeof failure)) {
        const std::string why = std::string(kSteps[failure.step]) + ": " + std::strerror(failure.error);
        (failure.step == kExecStep ? run.notStarted : run.noNamespace) = why;
        return run;
    }
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string programPath()
{
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

}  // namespace

IdMaps ordinaryUserMaps()
{
    return {std::to_string(kInsideId) + " " + std::to_string(::geteuid()) + " 1",
            std::to_string(kInsideId) + " " + std::to_string(::getegid()) + " 1"};
}

std::string userNamespaceRefusal(const IdMaps& maps) { return runInUserNamespace({}, maps).noNamespace; }

namespace {

// Runs the disabled test in a child of its own namespaces and fails or skips the calling test as
// runUnprivileged says; `what` names the namespace in the skip.
void runTestInChild(const std::string& test, const IdMaps& maps, bool ownMounts, const char* what)
{
    TempFolder folder("qor_unprivileged_");
    const std::string marker = folder.file("ran");
    setenv(kRanMarker, marker.c_str(), 1);
    const ChildRun run = runInUserNamespace(
        {programPath(), "--gtest_also_run_disabled_tests", "--gtest_filter=" + test}, maps, ownMounts);
    unsetenv(kRanMarker);
    if (!run.noNamespace.empty())
        GTEST_SKIP() << "this machine gives this process no " << what << " (" << run.noNamespace
                     << "), in which the refusal would be real for every user";
    ASSERT_TRUE(run.notStarted.empty()) << test << " did not start in its child: " << run.notStarted;
    EXPECT_EQ(run.code, 0) << test << " failed in its child";
    EXPECT_TRUE(std::filesystem::exists(marker)) << test << " did not run in its child";
}

}  // namespace

void runUnprivileged(const std::string& test, const IdMaps& maps)
{
    runTestInChild(test, maps, false, "user namespace in which it is an ordinary user");
}

void runWithOwnMounts(const std::string& test)
{
    const IdMaps root{"0 " + std::to_string(::geteuid()) + " 1", "0 " + std::to_string(::getegid()) + " 1"};
    runTestInChild(test, root, true, "user namespace with a mount namespace of its own");
}

bool unprivilegedChild()
{
    const char* marker = std::getenv(kRanMarker);
    if (!marker) return false;
    const int fd = ::open(marker, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
    return fd >= 0;
}
