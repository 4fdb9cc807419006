#pragma once
// Independent checks of exported files with outside tools: the reference glTF validator (Node),
// `assimp info`, pngcheck and Python's compiler. A missing tool fails the check with a message.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qor::scene::test {

/// Empty when the GLB passes the glTF validator without errors, else the errors or why it could not run.
std::string gltfValidatorErrors(const std::vector<std::uint8_t>& glb);

/// The counts `assimp info` reports for a GLB ("Meshes", "Materials", "Lights", "Cameras", …);
/// empty when it cannot load the file.
std::map<std::string, int> assimpCounts(const std::vector<std::uint8_t>& glb);

/// Whether pngcheck accepts the bytes as a PNG file.
bool pngcheckPasses(const std::vector<std::uint8_t>& png);

/// Empty when `python3 -m py_compile` accepts the script text, else its message.
std::string pythonCompileErrors(const std::string& script);

}  // namespace qor::scene::test
