// The one place that uses Assimp: reads a model file into our ImportedModel and copies everything
// out before the importer and its scene go.
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <initializer_list>
#include <string_view>

#include <assimp/BaseImporter.h>
#include <assimp/Importer.hpp>
#include <assimp/importerdesc.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include "base/content_files.h"
#include "base/translation.h"
#include "scene/build/colour.h"
#include "scene/model/import_precheck.h"
#include "scene/model/model_import.h"
#include "scene/model/node_graph.h"
#include "scene/build/textures.h"

namespace qor::scene {
namespace {

// Joined identical vertices, triangles, smooth normals where missing, world-space vertices without
// the node tree, redundant materials merged, meshes split by primitive type, degenerates found. The
// data are validated first: without it a face index past the vertices (a malformed file) makes the
// other steps read outside the mesh.
constexpr unsigned importFlags = aiProcess_ValidateDataStructure | aiProcess_JoinIdenticalVertices |
                                 aiProcess_Triangulate | aiProcess_GenSmoothNormals | aiProcess_PreTransformVertices |
                                 aiProcess_RemoveRedundantMaterials | aiProcess_SortByPType | aiProcess_FindDegenerates;
static_assert(importFlags == (0x1914A | 0x400));

// Whether a mesh has a face without vertices. The library's validation lets such faces through, and
// its triangulation then stops the whole process on an assertion.
bool hasEmptyFace(const aiScene& scene)
{
    for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
        const aiMesh& mesh = *scene.mMeshes[m];
        if (mesh.mNumFaces > 0 && mesh.mFaces == nullptr) return true;
        for (unsigned f = 0; f < mesh.mNumFaces; ++f)
            if (mesh.mFaces[f].mNumIndices == 0) return true;
    }
    return false;
}

// The refusal of a file that holds no triangle, by the file's name.
std::string noTrianglesText(const std::string& name)
{
    return trArgs("модель не прочитана: в файле «%1» нет треугольников (только линии или точки?) — экспортируйте "
                  "модель с сетками",
                  name);
}

// The causes the library's failure texts name, as the user is told them; `unknown` for a text that
// names none of them.
enum class ImporterFailure {
    unknown, damaged, missingFile, noMesh, nodeInItself, faceCorners, indexOutside, notRecognised
};

// Whether the text holds the fragment, ASCII letters compared in either case.
bool holdsFolded(std::string_view text, std::string_view fragment)
{
    const auto folded = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c; };
    const auto same = [&](char a, char b) { return folded(a) == folded(b); };
    return std::search(text.begin(), text.end(), fragment.begin(), fragment.end(), same) != text.end();
}

bool holdsAnyFolded(std::string_view text, std::initializer_list<std::string_view> fragments)
{
    return std::any_of(fragments.begin(), fragments.end(), [&](std::string_view f) { return holdsFolded(text, f); });
}

// The file beside the model that the model names and a reader could not open (a glTF buffer), as
// the library quotes it; empty when the text names no such file.
std::string missingFileName(std::string_view text)
{
    constexpr std::string_view fragment = "could not open referenced file \"";
    const std::size_t at = text.find(fragment);
    if (at == std::string_view::npos) return {};
    const std::string_view rest = text.substr(at + fragment.size());
    return std::string(rest.substr(0, rest.find('"')));
}

// The cause a failure text of the library names; a text it does not know names no cause. A text
// reader that refuses the file's first line has found nothing of its format in it.
ImporterFailure importerFailureCause(std::string_view text)
{
    if (!missingFileName(text).empty()) return ImporterFailure::missingFile;
    if (holdsFolded(text, "mNumMeshes is 0")) return ImporterFailure::noMesh;
    if (holdsAnyFolded(text, {"recursive reference", "references itself", "cycle"}))
        return ImporterFailure::nodeInItself;
    if (holdsAnyFolded(text, {"too many faces", "too many indices"})) return ImporterFailure::faceCorners;
    if (holdsFolded(text, "index") && holdsAnyFolded(text, {"out of range", "out of bounds"}))
        return ImporterFailure::indexOutside;
    if (holdsAnyFolded(text, {"references vertex", "references a vertex"}) && holdsFolded(text, "range"))
        return ImporterFailure::indexOutside;
    if (holdsAnyFolded(text, {"no suitable reader", "failed to determine", "line 1,"}))
        return ImporterFailure::notRecognised;
    // Data that end early, counts that do not fit their lists, a text that breaks its syntax.
    if (holdsAnyFolded(text, {"end of file", "index count", "has no faces", "chunk is too large", "malformed",
                              "FBX-Tokenize", "unexpected token"}))
        return ImporterFailure::damaged;
    return ImporterFailure::unknown;
}

// The name of a model format in a sentence: glTF as it is written, the others as their extension.
std::string formatName(const std::string& extension)
{
    if (extension == ".gltf" || extension == ".glb") return "glTF";
    std::string name = extension.empty() ? extension : extension.substr(1);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return name;
}

// Whether a list of extensions separated by blanks ("gltf glb") names this one, in any letter case.
bool listsExtension(std::string_view list, std::string_view extension)
{
    for (std::size_t pos = 0; pos <= list.size();) {
        const std::size_t end = std::min(list.find(' ', pos), list.size());
        const std::string_view entry = list.substr(pos, end - pos);
        if (std::equal(entry.begin(), entry.end(), extension.begin(), extension.end(),
                       [](char a, char b) { return (a | 0x20) == (b | 0x20); }))
            return true;
        pos = end + 1;
    }
    return false;
}

// Leaves the importer only the readers of the file's extension. Otherwise a file that those readers
// refuse goes to whichever of the library's other readers finds its mark in the first bytes, and
// several of them crash on such input.
void keepOnlyReadersOf(Assimp::Importer& importer, const std::string& extension)
{
    for (std::size_t i = importer.GetImporterCount(); i-- > 0;) {
        const aiImporterDesc* info = importer.GetImporterInfo(i);
        if (info != nullptr && listsExtension(info->mFileExtensions, std::string_view(extension).substr(1))) continue;
        Assimp::BaseImporter* reader = importer.GetImporter(i);
        // The importer gives up its ownership of a reader it unregisters.
        if (importer.UnregisterLoader(reader) == AI_SUCCESS) delete reader;
    }
}

std::string fileNamePart(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Reads the file as it is, validated, checks what the processing steps cannot take, then processes
// it; null with the error text set when the model cannot be used, and the library's own text with it.
const aiScene* readScene(Assimp::Importer& importer, const std::string& path, const std::vector<std::uint8_t>& bytes,
                         const std::string& extension, std::string& error, std::string& libraryText)
{
    constexpr unsigned validate = aiProcess_ValidateDataStructure;
    keepOnlyReadersOf(importer, extension);
    // OBJ and glTF text files name companion files that Assimp must find beside the model.
    const aiScene* scene = extension == ".obj" || extension == ".gltf"
                               ? importer.ReadFile(path.c_str(), validate)
                               : importer.ReadFileFromMemory(bytes.data(), bytes.size(), validate,
                                                             extension.substr(1).c_str());
    if (scene != nullptr && scene->mRootNode != nullptr && hasEmptyFace(*scene)) {
        error = trArgs("модель не прочитана: в файле «%1» есть грань без вершин", fileNamePart(path));
        return nullptr;
    }
    if (scene != nullptr) scene = importer.ApplyPostProcessing(importFlags & ~validate);
    if (scene == nullptr || scene->mRootNode == nullptr) {
        libraryText = importer.GetErrorString();
        error = importerFailureText(libraryText.c_str(), path);
        return nullptr;
    }
    return scene;
}

// An embedded texture named by "*N" or by its file name; null when there is none.
const aiTexture* embeddedTexture(const aiScene& scene, const std::string& path)
{
    if (!path.empty() && path[0] == '*') {
        unsigned index = 0;
        const auto [end, ec] = std::from_chars(path.data() + 1, path.data() + path.size(), index);
        if (ec == std::errc() && end == path.data() + path.size() && index < scene.mNumTextures)
            return scene.mTextures[index];
        return nullptr;
    }
    const std::string name = fileNamePart(path);
    for (unsigned i = 0; i < scene.mNumTextures; ++i)
        if (fileNamePart(scene.mTextures[i]->mFilename.C_Str()) == name) return scene.mTextures[i];
    return nullptr;
}

void loadEmbedded(const aiTexture& texture, const std::string& path, ImportedMaterial& material,
                  std::vector<std::string>& warnings)
{
    if (texture.mHeight != 0) return;  // raw texels: not a picture a GLB can carry
    const auto* data = reinterpret_cast<const std::uint8_t*>(texture.pcData);
    material.textureBytes.assign(data, data + texture.mWidth);
    if (!detail::imageMime(material.textureBytes, material.textureMime)) {
        material.textureBytes.clear();
        warnings.push_back(trArgs("встроенная текстура «%1» не PNG/JPEG — материал будет цветом", path));
    }
}

// Whether a path named by a model file stays inside the model's folder: relative, without "..".
bool staysInside(const std::filesystem::path& path)
{
    return path.is_relative() && !path.has_root_name() &&
           std::none_of(path.begin(), path.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

// Whether the file, links resolved, lies under the model's folder, links resolved too: a link beside
// the model must not lead out of its folder.
bool resolvesInside(const std::filesystem::path& file, const std::filesystem::path& folder)
{
    std::error_code ec;
    const std::filesystem::path root = std::filesystem::canonical(folder, ec);
    if (ec) return false;
    const std::filesystem::path real = std::filesystem::canonical(file, ec);
    if (ec) return false;
    auto part = real.begin();
    for (const std::filesystem::path& step : root) {
        if (part == real.end() || *part != step) return false;
        ++part;
    }
    return true;
}

void loadFile(std::string path, const std::filesystem::path& folder, ImportedMaterial& material,
              std::vector<std::string>& warnings)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    const std::string name = fileNamePart(path);
    std::vector<std::filesystem::path> candidates;
    if (staysInside(utf8Path(path))) candidates.push_back(folder / utf8Path(path));
    candidates.push_back(folder / utf8Path(name));
    for (const std::filesystem::path& candidate : candidates) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(candidate, ec) || !resolvesInside(candidate, folder)) continue;
        std::vector<std::uint8_t> bytes;
        std::string refused;
        ReadRefusal refusal = ReadRefusal::None;
        if (!readWholeFile(utf8Text(candidate), kLargestContentFileBytes, bytes, refused, &refusal)) {
            if (refusal == ReadRefusal::Unopened) continue;
            // A picture too large for the memory or the cap is there: it is told as it is.
            warnings.push_back(trArgs("текстура «%1» не прочитана: %2 — материал будет цветом",
                                      utf8Text(candidate.filename()), refused));
            return;
        }
        if (detail::imageMime(bytes, material.textureMime)) {
            material.textureBytes = std::move(bytes);
        } else {
            warnings.push_back(trArgs("текстура «%1» не PNG/JPEG — сохраните её в PNG или JPEG",
                                      utf8Text(candidate.filename())));
        }
        return;
    }
    warnings.push_back(trArgs("текстура «%1» не найдена рядом с моделью — материал будет цветом", name));
}

void loadMaterialTexture(const aiScene& scene, const aiMaterial& source, const std::filesystem::path& folder,
                         ImportedMaterial& material, std::vector<std::string>& warnings)
{
    aiString texturePath;
    if (source.GetTexture(aiTextureType_BASE_COLOR, 0, &texturePath) != AI_SUCCESS &&
        source.GetTexture(aiTextureType_DIFFUSE, 0, &texturePath) != AI_SUCCESS)
        return;
    const std::string path = texturePath.C_Str();
    if (path.empty()) return;
    if (const aiTexture* embedded = embeddedTexture(scene, path))
        loadEmbedded(*embedded, path, material, warnings);
    else
        loadFile(path, folder, material, warnings);
}

ImportedMaterial importMaterial(const aiScene& scene, const aiMaterial& source, const std::filesystem::path& folder,
                                bool gltf, std::vector<std::string>& warnings)
{
    ImportedMaterial material;
    aiString name;
    if (source.Get(AI_MATKEY_NAME, name) == AI_SUCCESS) material.name = name.C_Str();
    aiColor4D color;
    if (source.Get("$clr.base", 0, 0, color) == AI_SUCCESS || source.Get(AI_MATKEY_COLOR_DIFFUSE, color) == AI_SUCCESS) {
        // glTF factors are linear; other formats state their colours as they look.
        const auto encoded = [gltf](float c) { return gltf ? linearToSrgb(c) : c; };
        material.color = {encoded(color.r), encoded(color.g), encoded(color.b), color.a > 0.0F ? color.a : 1.0F};
    }
    float value = 0.0F;
    if (source.Get(AI_MATKEY_OPACITY, value) == AI_SUCCESS && value > 0.0F && value < 1.0F) material.color[3] = value;
    if (source.Get("$mat.roughnessFactor", 0, 0, value) == AI_SUCCESS) material.roughness = std::clamp(value, 0.0F, 1.0F);
    if (source.Get("$mat.metallicFactor", 0, 0, value) == AI_SUCCESS) material.metallic = std::clamp(value, 0.0F, 1.0F);
    loadMaterialTexture(scene, source, folder, material, warnings);
    return material;
}

// Copies a triangle mesh; a face with an index past the vertices (a malformed file) is dropped.
void importMesh(const aiMesh& source, ImportedModel& model)
{
    if ((source.mPrimitiveTypes & aiPrimitiveType_TRIANGLE) == 0) return;
    ImportedMesh mesh;
    mesh.material = static_cast<int>(source.mMaterialIndex);
    for (unsigned i = 0; i < source.mNumVertices; ++i) {
        const aiVector3D& p = source.mVertices[i];
        mesh.positions.insert(mesh.positions.end(), {p.x, p.y, p.z});
        if (source.HasNormals())
            mesh.normals.insert(mesh.normals.end(), {source.mNormals[i].x, source.mNormals[i].y, source.mNormals[i].z});
        if (source.HasTextureCoords(0))
            mesh.uvs.insert(mesh.uvs.end(), {source.mTextureCoords[0][i].x, 1.0F - source.mTextureCoords[0][i].y});
    }
    for (unsigned f = 0; f < source.mNumFaces; ++f) {
        const aiFace& face = source.mFaces[f];
        if (face.mNumIndices != 3) continue;
        if (std::any_of(face.mIndices, face.mIndices + 3, [&](unsigned i) { return i >= source.mNumVertices; }))
            continue;
        mesh.indices.insert(mesh.indices.end(), face.mIndices, face.mIndices + 3);
    }
    if (!mesh.indices.empty()) model.meshes.push_back(std::move(mesh));
}

void readUnitMetadata(const aiScene& scene, ImportedModel& model)
{
    const aiMetadata* meta = scene.mMetaData;
    if (meta == nullptr) return;
    bool scaleSeen = false;
    bool upSeen = false;
    for (unsigned i = 0; i < meta->mNumProperties; ++i) {
        const std::string key = meta->mKeys[i].C_Str();
        const aiMetadataEntry& entry = meta->mValues[i];
        if (key == "UnitScaleFactor" && !scaleSeen) {
            scaleSeen = true;
            double value = 0.0;
            if (entry.mType == AI_DOUBLE) value = *static_cast<const double*>(entry.mData);
            if (entry.mType == AI_FLOAT) value = *static_cast<const float*>(entry.mData);
            if (value > 0.0) model.unitScale = value / 100.0;  // the file states centimetres per unit
        } else if (key == "UpAxis" && !upSeen) {
            upSeen = true;
            if (entry.mType == AI_INT32) {
                const std::int32_t value = *static_cast<const std::int32_t*>(entry.mData);
                if (value == 1 || value == 2) model.upAxis = value;
            }
        }
    }
}

int defaultUpAxis(const std::string& extension)
{
    if (extension == ".stl" || extension == ".ply") return 2;
    if (extension == ".gltf" || extension == ".glb" || extension == ".dae") return 1;
    return 0;
}

}  // namespace

std::string importerFailureText(const char* libraryText, const std::string& path)
{
    const std::string_view text = libraryText != nullptr ? libraryText : "";
    const std::string name = fileNamePart(path);
    if (text.find("bad_alloc") != std::string_view::npos)
        return trArgs("модель не прочитана: файл «%1» просит больше памяти, чем есть у компьютера — возможно, он "
                      "повреждён",
                      name);
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return trArgs("модель не прочитана: файл «%1» повреждён или сохранён в неподдерживаемом варианте формата",
                      name);
    switch (importerFailureCause(text)) {
    case ImporterFailure::missingFile:
        return trArgs("модель не прочитана: нет файла «%1», на который ссылается «%2», — положите его рядом с моделью",
                      missingFileName(text), name);
    case ImporterFailure::noMesh: return noTrianglesText(name);
    case ImporterFailure::nodeInItself: return nodeInItselfText(name);
    case ImporterFailure::faceCorners:
        return trArgs("модель не прочитана: в файле «%1» у грани больше углов, чем допустимо", name);
    case ImporterFailure::indexOutside:
        return trArgs("модель не прочитана: в файле «%1» индекс указывает за пределы своих данных", name);
    case ImporterFailure::notRecognised:
        return trArgs("модель не прочитана: файл «%1» не распознан как %2", name, formatName(lowerExtension(path)));
    case ImporterFailure::damaged:
        return trArgs("модель не прочитана: данные файла «%1» повреждены или обрезаны", name);
    case ImporterFailure::unknown: break;
    }
    return trArgs("модель не прочитана: файл «%1» не удалось прочитать", name);
}

bool importModelInProcess(const std::string& path, ImportedModel& model, std::string& error, std::string* libraryText)
{
    model = ImportedModel{};
    error = unsupportedFormatMessage(path);
    if (!error.empty()) return false;
    std::vector<std::uint8_t> bytes;
    ReadRefusal refusal = ReadRefusal::None;
    if (!readWholeFile(path, kLargestContentFileBytes, bytes, error, &refusal)) {
        // A file too large, or larger than the memory left, is told by its name.
        if (refusal == ReadRefusal::Unopened) error = tr("не удалось прочитать файл");
        return false;
    }
    if (bytes.empty()) {
        error = trArgs("модель не прочитана: файл «%1» пуст", fileNamePart(path));
        return false;
    }
    const std::string extension = lowerExtension(path);
    error = refusedBeforeImport(extension, bytes, path);
    // Nodes that hold themselves or nest too deep would run the library off its stack.
    if (error.empty()) error = modelNodesRefused(extension, bytes, fileNamePart(path));
    if (!error.empty()) return false;
    Assimp::Importer importer;
    std::string ownText;
    const aiScene* scene = readScene(importer, path, bytes, extension, error, libraryText ? *libraryText : ownText);
    if (scene == nullptr) return false;
    model.format = extension.substr(1);
    std::transform(model.format.begin(), model.format.end(), model.format.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    const std::filesystem::path folder = utf8Path(path).parent_path();
    const bool gltf = extension == ".gltf" || extension == ".glb";
    for (unsigned i = 0; i < scene->mNumMaterials; ++i)
        model.materials.push_back(importMaterial(*scene, *scene->mMaterials[i], folder, gltf, model.warnings));
    for (unsigned i = 0; i < scene->mNumMeshes; ++i) importMesh(*scene->mMeshes[i], model);
    if (model.meshes.empty()) {
        error = noTrianglesText(fileNamePart(path));
        return false;
    }
    readUnitMetadata(*scene, model);
    if (model.upAxis == 0) model.upAxis = defaultUpAxis(extension);
    return true;
}

}  // namespace qor::scene
