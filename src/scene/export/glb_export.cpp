// Writing the GLB and the Blender hand-off files.
#include "scene/export/glb_export.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "base/content_files.h"
#include "base/translation.h"
#include "base/user_file.h"
#include "scene/build/scene.h"

namespace qor::scene {

namespace {

// A scene without meshes (an empty project) gets one zero-sized triangle at the origin with a
// plain material: readers that drop the materials no mesh uses (Assimp) refuse a file that is left
// with none, and glTF allows no buffer of zero bytes, so the file needs something to hold.
Scene withStandIn(const Scene& scene)
{
    Scene copy = scene;
    const int material = static_cast<int>(copy.materials.size());
    Material plain;
    plain.name = "QORVANE 3D";
    copy.materials.push_back(plain);
    Mesh standIn;
    standIn.name = "QORVANE 3D";
    standIn.material = material;
    standIn.positions.assign(9, 0.0F);
    standIn.normals = {0.0F, 1.0F, 0.0F, 0.0F, 1.0F, 0.0F, 0.0F, 1.0F, 0.0F};
    standIn.indices = {0, 1, 2};
    copy.meshes.push_back(std::move(standIn));
    return copy;
}

}  // namespace

bool writeGlb(const Scene& scene, const std::string& path, std::string& error, const GltfCamera* camera)
{
    const std::vector<std::uint8_t> bytes =
        buildGltf(scene.meshes.empty() ? withStandIn(scene) : scene, "QORVANE 3D", camera);
    return writeUserFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

double estimatedWhiteBalance(const Scene& scene)
{
    double weighted = 0.0;
    double weight = 0.0;
    for (const Light& light : scene.lights) {
        weighted += static_cast<double>(light.kelvin) * light.flux;
        weight += light.flux;
    }
    const Environment& environment = scene.environment;
    if (environment.sun && environment.sunIlluminance > 0.0F && !environment.closedRoom) {
        weighted += 5500.0 * 3000.0;
        weight += 3000.0;
    }
    const double g = weight > 0.0 ? weighted / weight : 6500.0;
    return std::clamp(g + (6500.0 - g) * 0.15, 2500.0, 6500.0);
}

bool writeBlenderScene(const Scene& scene, const BlenderShot& shot, const std::string& glbPath,
                       std::string& scriptPath, std::string& error)
{
    const std::vector<std::uint8_t> bytes =
        buildGltf(scene.meshes.empty() ? withStandIn(scene) : scene, "QORVANE 3D", &shot.camera);
    const std::filesystem::path glb = utf8Path(glbPath);
    std::filesystem::path script = glb;
    script.replace_extension(".py");
    BlenderShot copy = shot;
    if (copy.whiteBalance <= 0.0) copy.whiteBalance = estimatedWhiteBalance(scene);
    const std::string text = blenderScript(copy, utf8Text(glb.filename()), &scene.environment);
    // The script loads the GLB beside it: the two are put in place together or not at all.
    const std::vector<UserFilePart> pair = {
        {glbPath, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())},
        {utf8Text(script), text}};
    if (!writeUserFiles(pair, error)) return false;
    scriptPath = utf8Text(script);
    return true;
}

}  // namespace qor::scene
