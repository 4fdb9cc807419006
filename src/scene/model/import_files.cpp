// The file side of model import: supported extensions, the advice for formats that are not, whole
// file reads and the picture types a GLB can carry.
#include <algorithm>

#include "base/content_files.h"
#include "base/translation.h"
#include "scene/model/model_import.h"

namespace qor::scene {

// Entries are lower case with the leading dot, the form lowerExtension returns, so
// unsupportedFormatMessage can match them by plain equality.
const std::vector<std::string>& supportedModelExtensions()
{
    static const std::vector<std::string> extensions{".obj", ".fbx", ".3ds", ".dae", ".stl", ".ply", ".gltf", ".glb"};
    return extensions;
}

// The dot must come after the first character of the file name: "a.b/model" and ".obj" both give
// an empty string, while "dir\Model.FBX" gives ".fbx". Both slash kinds end a folder.
std::string lowerExtension(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot <= nameStart) return {};
    std::string extension = path.substr(dot);
    // Only A to Z change, whatever the locale, so the bytes of UTF-8 letters pass through
    // untouched.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return extension;
}

// An empty result means the extension is supported; the file itself is not opened.
std::string unsupportedFormatMessage(const std::string& path)
{
    const std::string extension = lowerExtension(path);
    const auto& supported = supportedModelExtensions();
    if (std::find(supported.begin(), supported.end(), extension) != supported.end()) return {};
    if (extension == ".skp")
        return tr("SketchUp (.skp) не открывается напрямую — в SketchUp: Файл → Экспорт → 3D-модель → FBX или OBJ");
    if (extension == ".3dm") return tr("Rhino (.3dm) не открывается напрямую — в Rhino: Файл → Экспорт → FBX или OBJ");
    if (extension == ".max") return tr("3ds Max (.max) не открывается напрямую — в 3ds Max: Экспорт → FBX или OBJ");
    if (extension == ".blend")
        return tr("Blender (.blend) не открывается напрямую — в Blender: Файл → Экспорт → FBX, OBJ или glTF");
    // A path without an extension also ends here, with nothing between the quotes.
    return trArgs("формат «%1» не поддерживается — сохраните модель в FBX, OBJ, 3DS, DAE, STL, PLY или glTF", extension);
}

// The reason for a failed read is dropped; callers learn only that it failed.
bool readFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes)
{
    std::string ignored;
    return readWholeFile(path, kLargestContentFileBytes, bytes, ignored);
}

}  // namespace qor::scene
