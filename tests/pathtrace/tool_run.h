#pragma once
// Runs a checking tool of the tests (a shader compiler, a Python script) on the tests' own files and
// gives back its exit status and output; a missing tool shows as status 127.

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace qor::pathtrace::test {

struct ToolRun {
    int status = -1;
    std::string output;
};

inline ToolRun runTool(const std::string& command)
{
    ToolRun result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.output.append(buffer, n);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace qor::pathtrace::test
