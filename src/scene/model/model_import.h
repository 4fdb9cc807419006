#pragma once
// Users' own model files (OBJ, FBX, 3DS, DAE, STL, PLY, glTF) read into triangle meshes with simple
// materials, turned into plan-space preview triangles and into the GLB a catalogue product stores.

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "geom/vec3.h"

namespace qor::scene {

/// A triangle mesh in the file's units and world space.
struct ImportedMesh {
    int material = 0;
    std::vector<float> positions;  ///< x, y, z per vertex
    std::vector<float> normals;    ///< x, y, z per vertex; empty when the file has none
    std::vector<float> uvs;        ///< u, 1 − v per vertex; empty when there are none
    std::vector<std::uint32_t> indices;
};

/// A material with at most one base colour picture.
struct ImportedMaterial {
    std::string name;
    std::array<float, 4> color{0.9F, 0.9F, 0.9F, 1.0F};  ///< sRGB and alpha
    float roughness = 0.5F;
    float metallic = 0.0F;
    std::vector<std::uint8_t> textureBytes;  ///< encoded PNG or JPEG
    std::string textureMime;
};

/// The result of one import.
struct ImportedModel {
    std::string format;  ///< the extension upper-cased, without the dot
    std::vector<ImportedMesh> meshes;
    std::vector<ImportedMaterial> materials;
    double unitScale = 0.0;  ///< metres per file unit as the file states it; 0 not stated
    int upAxis = 0;          ///< 0 unknown, 1 Y up, 2 Z up
    std::vector<std::string> warnings;

    /// The number of triangles of all meshes.
    std::int64_t triangleCount() const;
};

/// How a model is placed: its unit, up axis, front side and insertion point.
struct ImportTransform {
    double scale = 1.0;  ///< metres per file unit
    int up = 0;          ///< 0 the file's Y is up, 1 its Z
    int front = 0;       ///< front after `up`: 0 +Z, 1 −Z, 2 +X, 3 −X
    int anchor = 0;      ///< 0 middle of the back on the floor, 1 the file's origin
};

/// A preview triangle in plan millimetres.
struct ImportedTriangle {
    std::array<geom::Vec3, 3> points;
    int material = 0;
};

/// A plan-space box; the default one is empty.
struct ImportBox {
    geom::Vec3 min{1e300, 1e300, 1e300};
    geom::Vec3 max{-1e300, -1e300, -1e300};
};

/// Reads a model file (UTF-8 path) through the import program in a child process with limits;
/// false with a user message when it cannot. A set `cancelled` stops the read.
bool importModelFile(const std::string& path, ImportedModel& model, std::string& error,
                     const std::atomic<bool>* cancelled = nullptr);
/// Reads a model file with the import library in this process: the import program's own work. A
/// given `libraryText` receives the library's own failure text, for the log.
bool importModelInProcess(const std::string& path, ImportedModel& model, std::string& error,
                          std::string* libraryText = nullptr);
/// The user's text of the import library's failure on the file at `path`: the cause its text
/// (technical English, possibly empty) names, in Russian words of our own with the file's name; a
/// missing file the model names by that file's name, and a text that names no known cause as a file
/// that could not be read.
std::string importerFailureText(const char* libraryText, const std::string& path);
/// Empty when the file's extension is supported, else the advice to show.
std::string unsupportedFormatMessage(const std::string& path);
/// The supported extensions, lower-case with their dot.
const std::vector<std::string>& supportedModelExtensions();
/// The file name's extension from its last dot, lower-cased; none when that dot starts the name.
std::string lowerExtension(const std::string& path);
/// The whole file, up to kLargestContentFileBytes; false when it cannot be opened, is larger or does
/// not fit in memory.
bool readFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes);

/// A file-space vector turned to Y up and the front along +Z.
geom::Vec3 orientImported(geom::Vec3 v, const ImportTransform& transform);
/// An oriented vector in plan millimetres.
geom::Vec3 toPlanMillimetres(geom::Vec3 oriented, double scale);
/// The plan-space box of every vertex, without the anchor offset.
ImportBox importedBounds(const ImportedModel& model, const ImportTransform& transform);
/// The plan-space translation of the insertion point.
geom::Vec3 anchorOffset(const ImportBox& box, const ImportTransform& transform);
/// The model's triangles in plan millimetres, for the preview.
std::vector<ImportedTriangle> importedTriangles(const ImportedModel& model, const ImportTransform& transform);
/// The GLB of the product: one double-sided material and one merged mesh per imported material.
std::vector<std::uint8_t> importToGltf(const ImportedModel& model, const ImportTransform& transform);

}  // namespace qor::scene
