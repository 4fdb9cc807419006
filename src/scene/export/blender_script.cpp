// The Blender script of a photo frame. Numbers are written with std::to_chars, so a user's locale
// can never put a decimal comma into the Python text.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "scene/export/glb_export.h"
#include "scene/build/scene.h"

namespace qor::scene {
namespace {

// std::to_chars writes no terminating zero, so the string is built from the range up to end. The
// largest double has 309 digits before the point, which leaves ample room in 400 characters for a
// sign and the few decimals used here.
std::string fixed(double value, int decimals)
{
    char buffer[400];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals).ptr;
    return {buffer, end};
}

// A point of glTF (y up) in Blender's z-up frame.
std::string blenderVector(double x, double y, double z)
{
    // Adding zero turns −0 into 0, which prints without a sign.
    return "mathutils.Vector((" + fixed(x, 5) + ", " + fixed(-z + 0.0, 5) + ", " + fixed(y, 5) + "))";
}

// Resetting to an empty file must precede the import: the camera search in cameraSettings takes
// the first camera it meets, which must not be one of a default scene. The folder falls back to
// the working directory when Python defines no __file__.
const char* const header = R"(# QORVANE 3D: кадр для Blender 4–5 — Cycles, AgX, шумоподавление, камера кадра «Фото».
# Запуск: blender --python <этот файл>, или в Blender: Scripting → Open → Run Script.
import bpy
import math
import mathutils
import os

try:
    folder = os.path.dirname(os.path.abspath(__file__))
except NameError:
    folder = os.getcwd()

bpy.ops.wm.read_factory_settings(use_empty=True)
)";

// Defines the Python names sc and world that the later sections use, so this text has to come
// before them.
std::string renderSettings(const BlenderShot& shot)
{
    // Blender raises TypeError when a view transform is unknown to it, which selects Filmic where
    // AgX is absent.
    return "sc = bpy.context.scene\n"
           "sc.render.engine = \"CYCLES\"\n"
           "# Without a suitable graphics card Blender renders on the processor.\n"
           "sc.cycles.device = \"GPU\"\n"
           "sc.cycles.samples = " + std::to_string(shot.samples) + "\n"
           "sc.cycles.use_denoising = True\n"
           "sc.render.resolution_x = " + std::to_string(shot.width) + "\n"
           "sc.render.resolution_y = " + std::to_string(shot.height) + "\n"
           "sc.render.resolution_percentage = 100\n"
           "try:\n"
           "    sc.view_settings.view_transform = \"AgX\"\n"
           "except TypeError:\n"
           "    sc.view_settings.view_transform = \"Filmic\"\n"
           "# A closed room: only the lamps and the windows light it.\n"
           "world = bpy.data.worlds.new(\"QORVANE\")\n"
           "world.color = (0.0, 0.0, 0.0)\n"
           "sc.world = world\n";
}

std::string cameraSettings(const BlenderShot& shot)
{
    const GltfCamera& c = shot.camera;
    std::array<double, 3> target = c.target;
    // Blender's shifts are fractions of the sensor side it fits, here the picture's height.
    const double aspect = static_cast<double>(shot.width) / std::max(shot.height, 1);
    // Both shifts arrive in halves of the picture side, hence the 0.5; the horizontal one is also
    // rescaled from width to height. At 1920 × 1080 a shiftX of 0.2 becomes 0.2·0.5·1.778 =
    // 0.1778.
    const double shiftX = shot.shiftX * 0.5 * aspect;
    double shiftY = shot.shift * 0.5;
    if (shot.level) {
        const double dx = target[0] - c.eye[0], dy = target[1] - c.eye[1], dz = target[2] - c.eye[2];
        const double distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        const double pitch = distance > 0.0 ? std::asin(std::clamp(dy / distance, -1.0, 1.0)) : 0.0;
        // A steep view keeps its pitch: the lens shift needed to level it would be too large.
        if (std::abs(pitch) < 0.6108652381980153) {
            // Levelling replaces the tilt by a lens shift that keeps the target at the same height
            // in the frame, while verticals stay parallel. A target 0.4 below the eye and 2 away
            // horizontally with fovY 50 gives −0.2 / tan 25° · 0.5 ≈ −0.214. Dividing by 360
            // rather than 180 halves the angle.
            shiftY += std::tan(pitch) / std::tan(c.fovY * std::numbers::pi / 360.0) * 0.5;
            // With the target at eye height the view direction is horizontal; shift and target
            // have to change together, or the framing moves.
            target[1] = c.eye[1];
        }
    }
    // The camera comes from the imported GLB, and the block is skipped if there is none. The
    // vertical sensor fit makes angle_y and both shifts refer to the picture's height. A Blender
    // camera looks along its −Z axis, so Z is tracked from the target back to the eye.
    return "cam = next((o for o in sc.objects if o.type == \"CAMERA\"), None)\n"
           "if cam is not None:\n"
           "    sc.camera = cam\n"
           "    cam.data.sensor_fit = \"VERTICAL\"\n"
           "    cam.data.angle_y = math.radians(" + fixed(c.fovY, 4) + ")\n"
           "    cam.data.shift_x = " + fixed(shiftX + 0.0, 5) + "\n"
           "    cam.data.shift_y = " + fixed(shiftY, 5) + "\n"
           "    cam.location = " + blenderVector(c.eye[0], c.eye[1], c.eye[2]) + "\n"
           "    target = " + blenderVector(target[0], target[1], target[2]) + "\n"
           "    cam.rotation_mode = \"QUATERNION\"\n"
           "    cam.rotation_quaternion = (cam.location - target).to_track_quat(\"Z\", \"Y\")\n";
}

std::string exposureSettings(const BlenderShot& shot)
{
    // writeBlenderScene fills in an estimate beforehand; 6500 serves callers that leave the value
    // at zero or below.
    const double kelvin = shot.whiteBalance > 0.0 ? shot.whiteBalance : 6500.0;
    // One more ev lowers the exposure by one stop: ev 8 gives 9.153 − 8 − 1.3 = −0.147, ev 9 gives
    // −1.147.
    return "sc.view_settings.exposure = " + fixed(std::log2(569.1666666666667) - shot.ev - 1.3, 3) + "\n"
           "# White balance exists from Blender 4.3 on.\n"
           "try:\n"
           "    sc.view_settings.use_white_balance = True\n"
           "    sc.view_settings.white_balance_temperature = " + fixed(kelvin, 0) + "\n"
           "except AttributeError:\n"
           "    pass\n";
}

// Overrides the black world of renderSettings, so it must follow that section. Dividing by 683
// lm/W turns photometric values into Blender's radiometric ones: an illuminance of 100000 gives
// 146.4129. A sun lamp shines along −Z, so its Z axis is turned towards sunDirection.
std::string sunSettings(const Environment& e)
{
    const Float3& d = e.sunDirection;
    const Float3& c = e.sunColor;
    return "sun = bpy.data.objects.new(\"Солнце\", bpy.data.lights.new(\"Солнце\", type=\"SUN\"))\n"
           "sun.data.energy = " + fixed(e.sunIlluminance / 683.0, 4) + "\n"
           "sun.data.angle = math.radians(" + fixed(2.0 * e.sunRadius, 3) + ")\n"
           "sun.data.color = (" + fixed(c[0], 4) + ", " + fixed(c[1], 4) + ", " + fixed(c[2], 4) + ")\n"
           "sun.rotation_mode = \"QUATERNION\"\n"
           "sun.rotation_quaternion = " + blenderVector(d[0], d[1], d[2]) + ".to_track_quat(\"Z\", \"Y\")\n"
           "sc.collection.objects.link(sun)\n"
           "world.color = (0.45, 0.6, 0.9)\n"
           "world.use_nodes = True\n"
           "background = world.node_tree.nodes[\"Background\"]\n"
           "background.inputs[\"Color\"].default_value = (0.45, 0.6, 0.9, 1.0)\n"
           "background.inputs[\"Strength\"].default_value = " + fixed(e.skyIntensity * 5000.0 / 683.0, 4) + "\n";
}

}  // namespace

std::string blenderScript(const BlenderShot& shot, const std::string& glbFileName, const Environment* environment)
{
    // A JSON string literal is also a valid Python string literal.
    const std::string name = nlohmann::json(glbFileName).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The import follows the reset and precedes the camera section, which needs the imported
    // camera to exist.
    std::string text = header;
    text += "bpy.ops.import_scene.gltf(filepath=os.path.join(folder, " + name + "))\n";
    text += renderSettings(shot) + cameraSettings(shot) + exposureSettings(shot);
    // The same test decides in estimatedWhiteBalance whether the sun counts. Without an
    // environment, or in a closed room, the world stays black.
    if (environment != nullptr && environment->sun && environment->sunIlluminance > 0.0F && !environment->closedRoom)
        text += sunSettings(*environment);
    return text;
}

}  // namespace qor::scene
