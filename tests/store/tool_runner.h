#pragma once
// Runs an outside program (sha256sum, unzip, python3, sqlite3, file) for the checks that compare our
// files with independent tools; a test skips when the tool is missing.

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include <unistd.h>

namespace qor::store {

/// What a tool printed and whether it ran and exited with 0.
struct ToolResult {
    bool ran = false;
    std::string output;
};

/// Runs a shell command and collects its standard output; `ran` is false on a non-zero exit.
inline ToolResult runTool(const std::string& command)
{
    ToolResult result;
    FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), n);
    result.ran = ::pclose(pipe) == 0;
    return result;
}

/// Whether a program of that name is on the search path.
inline bool haveTool(const std::string& name) { return runTool("command -v " + name).ran; }

/// Runs a Python script given as text with python3; `ran` is false when python3 or a module it
/// imports is missing.
inline ToolResult runPython(const std::string& script)
{
    const std::string path = "/tmp/qor_store_check_" + std::to_string(::getpid()) + ".py";
    std::ofstream(path, std::ios::binary) << script;
    ToolResult result = runTool("python3 " + path);
    std::remove(path.c_str());
    return result;
}

}  // namespace qor::store
