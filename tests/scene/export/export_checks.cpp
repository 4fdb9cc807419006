/*
 * Each check writes its bytes into a temporary folder of its own, runs one outside program on that
 * file through the shell, and turns the exit status and printed text into its result. `saved`
 * supplies the path and `run` the outcome; the folder object stays in scope until the program has
 * ended.
 */
#include "export_checks.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

#include "temp_folder.h"

namespace qor::scene::test {
namespace {

struct Run {
    // Stays -1 when the pipe does not open or a signal ends the program; a program the shell
    // cannot find gives 127.
    int status = -1;
    std::string output;
};

// Runs a command line built from the test's own temporary paths, output and errors together.
Run run(const std::string& command)
{
    Run result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[4096];
    // Reads to the end before pclose, since closing a half-read pipe could kill the program with
    // SIGPIPE and lose its exit code.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.output.append(buffer, n);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string saved(const TempFolder& folder, const std::string& name, const void* data, std::size_t size)
{
    const std::string path = folder.path() + "/" + name;
    // The unnamed stream closes at the end of this statement, so the bytes are flushed before a
    // program opens the path.
    std::ofstream(path, std::ios::binary).write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

}  // namespace

std::string gltfValidatorErrors(const std::vector<std::uint8_t>& glb)
{
    const std::string modules = QOR_NODE_MODULES;
    if (!std::filesystem::exists(modules + "/gltf-validator/package.json"))
        return "the glTF validator is missing from " + modules + ": run scripts/install-deps <build folder>";
    TempFolder folder;
    const std::string file = saved(folder, "check.glb", glb.data(), glb.size());
    const Run result = run("node '" + std::string(QOR_GLTF_VALIDATE_SCRIPT) + "' '" + modules + "' '" + file + "'");
    return result.status == 0 ? std::string() : "validator (" + std::to_string(result.status) + "): " + result.output;
}

std::map<std::string, int> assimpCounts(const std::vector<std::uint8_t>& glb)
{
    TempFolder folder;
    const Run result = run("assimp info '" + saved(folder, "check.glb", glb.data(), glb.size()) + "'");
    std::map<std::string, int> counts;
    if (result.status != 0) return counts;
    for (const char* key : {"Nodes", "Meshes", "Materials", "Lights", "Cameras", "Vertices", "Faces"}) {
        // The newline ties the label to a line start. For "Meshes", 6 + 2 steps over newline,
        // label and colon. A label not found gets no entry.
        const std::size_t at = result.output.find(std::string("\n") + key + ":");
        if (at == std::string::npos) continue;
        std::size_t digits = result.output.find_first_not_of(' ', at + std::string(key).size() + 2);
        int value = 0;
        std::from_chars(result.output.data() + digits, result.output.data() + result.output.size(), value);
        counts[key] = value;
    }
    return counts;
}

bool pngcheckPasses(const std::vector<std::uint8_t>& png)
{
    TempFolder folder;
    return run("pngcheck -q '" + saved(folder, "check.png", png.data(), png.size()) + "'").status == 0;
}

std::string pythonCompileErrors(const std::string& script)
{
    TempFolder folder;
    // Compiling does not run the script, so Blender's own modules need not be installed.
    const Run result = run("python3 -m py_compile '" + saved(folder, "check.py", script.data(), script.size()) + "'");
    return result.status == 0 ? std::string() : result.output;
}

}  // namespace qor::scene::test
