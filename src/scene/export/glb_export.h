#pragma once
// File exports of a built scene: the GLB file, and the GLB with a Blender script beside it that
// sets up a photo frame (renderer, view transform, camera, exposure, white balance, sun).

#include <cstdint>
#include <string>

#include "scene/export/gltf_writer.h"

namespace qor::scene {

struct Environment;
struct Scene;

/// The photo handed to Blender.
struct BlenderShot {
    GltfCamera camera;
    std::int32_t width = 1920;
    std::int32_t height = 1080;
    bool level = false;          ///< keep verticals: a level camera with lens shift instead of pitch
    double shift = 0.0;          ///< vertical lens shift in half picture heights
    double shiftX = 0.0;         ///< horizontal lens shift in half picture widths
    std::int32_t samples = 256;  ///< Cycles sample count
    double ev = 7.0;             ///< exposure value of the photo
    double whiteBalance = 0.0;   ///< kelvin; 0 or less: estimated from the scene's lights and sun
};

/// Writes the GLB of the scene to a UTF-8 path; false with a user message when it cannot.
bool writeGlb(const Scene& scene, const std::string& path, std::string& error, const GltfCamera* camera);

/// Writes the GLB with the shot's camera and the Blender script beside it (same name, ".py"), both
/// or neither: a failure leaves the earlier pair as it was and says which file and why.
/// `scriptPath` receives the script's UTF-8 path on success.
bool writeBlenderScene(const Scene& scene, const BlenderShot& shot, const std::string& glbPath,
                       std::string& scriptPath, std::string& error);

/// The Blender script for a GLB file name (no folder, UTF-8); a null environment leaves the sun out.
std::string blenderScript(const BlenderShot& shot, const std::string& glbFileName, const Environment* environment);

/// The white balance of a scene in kelvin: the lamps' colour temperature weighted by their flux (the
/// sun of an open room joins as 5500 K), pulled 15 % towards 6500 K and clamped to 2500 … 6500.
double estimatedWhiteBalance(const Scene& scene);

}  // namespace qor::scene
