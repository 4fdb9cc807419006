// The GLB file and the Blender hand-off: files and paths, messages, white balance, exposure, the
// level camera and the sun, each script also checked by Python's compiler.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "base/content_files.h"
#include "scene/export/export_checks.h"
#include "scene/export/glb_export.h"
#include "scene/build/scene.h"
#include "temp_folder.h"

namespace qor::scene {
namespace {

// Formats as the script's numbers are expected to look, whatever the locale: fixed(1.5, 5) gives
// "1.50000". to_chars writes no terminating zero, so the string is built from the range up to the
// returned end.
std::string fixed(double value, int decimals)
{
    char buffer[64];
    return {buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals).ptr};
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Sets just the two values the white balance test varies: the colour temperature and the flux that
// weights it.
Light lamp(float kelvin, float flux)
{
    Light l;
    l.kelvin = kelvin;
    l.flux = flux;
    return l;
}

// The smallest scene with geometry: one right triangle in the plane z = 0, wound counter-clockwise
// to match its +z normals. The mesh refers to material 0, so that material has to exist. The sun
// is switched off explicitly, so no test using this scene depends on the default.
Scene sceneWithMesh()
{
    Scene s;
    s.materials.resize(1);
    Mesh m;
    m.material = 0;
    m.positions = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    m.normals = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    m.indices = {0, 1, 2};
    s.meshes = {m};
    s.environment.sun = false;
    return s;
}

TEST(GlbExport, WritesTheFileAndReportsFailures)
{
    TempFolder folder;
    const Scene s = sceneWithMesh();
    std::string error;
    const std::string path = folder.path() + "/сцена.glb";
    ASSERT_TRUE(writeGlb(s, path, error, nullptr));
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(readWholeFile(path, kLargestContentFileBytes, bytes, error));
    // Holds the file to the in-memory build byte for byte, which also requires two builds of the
    // same scene to give identical bytes.
    EXPECT_EQ(bytes, buildGltf(s, "QORVANE 3D", nullptr));
    EXPECT_EQ(test::gltfValidatorErrors(bytes), "");

    // The subfolder is never created, so the message has to name the full path asked for.
    const std::string missing = folder.path() + "/нет/a.glb";
    EXPECT_FALSE(writeGlb(s, missing, error, nullptr));
    EXPECT_EQ(error, "Папка не найдена — «" + missing + "»");

    // A full disk: the link to /dev/full opens but every write fails; the link stays as it was.
    const std::string full = folder.path() + "/full.glb";
    std::filesystem::create_symlink("/dev/full", full);
    EXPECT_FALSE(writeGlb(s, full, error, nullptr));
    EXPECT_EQ(error, "Нет места на диске — «" + full + "»");
    EXPECT_TRUE(std::filesystem::is_symlink(full));
    EXPECT_TRUE(std::filesystem::exists("/dev/full"));
}

// The file of an empty project opens in the reference validator and in Assimp, which refuses a
// file without a material that some mesh uses.
TEST(GlbExport, AnEmptyProjectsFileOpensInTheValidatorAndInAssimp)
{
    TempFolder folder;
    std::string error;
    const std::string path = folder.path() + "/пусто.glb";
    ASSERT_TRUE(writeGlb(Scene{}, path, error, nullptr)) << error;
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(readWholeFile(path, kLargestContentFileBytes, bytes, error));
    EXPECT_EQ(test::gltfValidatorErrors(bytes), "");
    const auto counts = test::assimpCounts(bytes);
    ASSERT_FALSE(counts.empty()) << "assimp info cannot load the file";
    EXPECT_EQ(counts.at("Materials"), 1);
}

TEST(GlbExport, BlenderHandOffWritesTheScriptBesideTheFile)
{
    TempFolder folder;
    const Scene s = sceneWithMesh();
    BlenderShot shot;
    // Camera and target share the height 1.6, so the view runs level along −z.
    shot.camera = {{0.0, 1.6, 3.0}, {0.0, 1.6, 0.0}, 50.0, 1.5};
    struct Case {
        std::string glb;
        std::string script;
    };
    // An extension is replaced, a.glb giving a.py, while a name without one keeps its GLB name as
    // given and only the script gains ".py".
    for (const Case& c : {Case{"a.glb", "a.py"}, Case{"кадр", "кадр.py"}}) {
        std::string scriptPath;
        std::string error;
        ASSERT_TRUE(writeBlenderScene(s, shot, folder.path() + "/" + c.glb, scriptPath, error)) << error;
        EXPECT_EQ(scriptPath, folder.path() + "/" + c.script);
        std::vector<std::uint8_t> glb;
        ASSERT_TRUE(readWholeFile(folder.path() + "/" + c.glb, kLargestContentFileBytes, glb, error));
        EXPECT_EQ(test::gltfValidatorErrors(glb), "");
        const auto counts = test::assimpCounts(glb);
        ASSERT_FALSE(counts.empty());
        EXPECT_EQ(counts.at("Cameras"), 1);
        std::vector<std::uint8_t> script;
        ASSERT_TRUE(readWholeFile(scriptPath, kLargestContentFileBytes, script, error));
        const std::string text(script.begin(), script.end());
        EXPECT_EQ(test::pythonCompileErrors(text), "");
        // The script must name the GLB by its bare file name joined to a folder, not by the full
        // path it was written to.
        EXPECT_TRUE(contains(text, "os.path.join(folder, \"" + c.glb + "\")"));
    }
}

// The GLB and its script are one hand-off: when either cannot be put in place, both files stay as
// they were (none where there was none) and the message names the file and the cause.
TEST(GlbExport, TheHandOffPairIsWrittenWholeOrNotAtAll)
{
    TempFolder folder;
    const std::string glb = folder.path() + "/a.glb";
    const std::string script = folder.path() + "/a.py";
    // A folder with something in it occupies the script's path. A file cannot be renamed over it,
    // so the script fails while the GLB's own path is still free.
    std::filesystem::create_directories(script + "/inside");
    std::string scriptPath = "unchanged";
    std::string error;
    EXPECT_FALSE(writeBlenderScene(sceneWithMesh(), BlenderShot{}, glb, scriptPath, error));
    EXPECT_EQ(error, "Это папка — «" + script + "»");
    // The output path is set only on success; after a failure the caller keeps its old value.
    EXPECT_EQ(scriptPath, "unchanged");
    EXPECT_FALSE(std::filesystem::exists(glb));
    // The one entry left is the a.py folder, so no temporary file of the failed attempt remains.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);

    // Over an earlier GLB: it is put back byte for byte when its script cannot follow it.
    std::filesystem::remove_all(script);
    // The earlier GLB comes from an empty scene, so its bytes differ from those of the scene tried
    // next. Without that difference the comparison below could not tell a restored file from an
    // overwritten one.
    ASSERT_TRUE(writeBlenderScene(Scene{}, BlenderShot{}, glb, scriptPath, error)) << error;
    const std::string oldGlb = TempFolder::read(glb);
    std::filesystem::remove(script);
    std::filesystem::create_directories(script + "/inside");
    EXPECT_FALSE(writeBlenderScene(sceneWithMesh(), BlenderShot{}, glb, scriptPath, error));
    EXPECT_EQ(TempFolder::read(glb), oldGlb);
    // Two entries, a.glb and the a.py folder: no backup or temporary file is left beside them.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);
}

// The estimate is the flux-weighted mean colour temperature, moved 15 % of the way towards 6500 K
// and held at 2500 K or above. One lamp of 3000 K gives 3000 + 3500 × 0.15 = 3525; with no lamps
// the result is 6500.
TEST(GlbExport, WhiteBalanceFromLampsAndSun)
{
    Scene dark;
    EXPECT_DOUBLE_EQ(estimatedWhiteBalance(dark), 6500.0);
    Scene one;
    one.environment.sun = false;
    one.lights = {lamp(3000.0F, 800.0F)};
    EXPECT_DOUBLE_EQ(estimatedWhiteBalance(one), 3525.0);
    Scene sunny = one;
    sunny.lights.push_back(lamp(4000.0F, 400.0F));
    sunny.environment.sun = true;
    sunny.environment.sunIlluminance = 80000.0F;
    // The sun joins as 5500 K with weight 3000 beside lamps of 800 and 400, hence the divisor
    // 4200. The mean is about 4880.95 and the result about 5123.81, which the script rounds to
    // 5124.
    const double g = (3000.0 * 800 + 4000.0 * 400 + 5500.0 * 3000) / 4200.0;
    EXPECT_NEAR(estimatedWhiteBalance(sunny), g + (6500.0 - g) * 0.15, 1e-9);
    BlenderShot shot;
    shot.whiteBalance = estimatedWhiteBalance(sunny);
    EXPECT_TRUE(contains(blenderScript(shot, "a.glb", nullptr), "white_balance_temperature = 5124\n"));
    // A closed room keeps the sun out of the balance.
    sunny.environment.closedRoom = true;
    // Without the sun's share the divisor falls to 1200: the mean is about 3333.3 K and the result
    // about 3808.3 K.
    const double lamps = (3000.0 * 800 + 4000.0 * 400) / 1200.0;
    EXPECT_NEAR(estimatedWhiteBalance(sunny), lamps + (6500.0 - lamps) * 0.15, 1e-9);
    // Very warm lamps stop at 2500 K.
    one.lights = {lamp(1000.0F, 800.0F)};
    // Unclamped, this lamp would give 1000 + 5500 × 0.15 = 1825.
    EXPECT_DOUBLE_EQ(estimatedWhiteBalance(one), 2500.0);
}

TEST(GlbExport, ScriptSettingsAndNumbers)
{
    BlenderShot shot;
    shot.width = 1600;
    shot.height = 900;
    shot.samples = 128;
    shot.ev = 7.0;
    shot.whiteBalance = 4000.0;
    shot.camera = {{1.0, 1.6, 3.0}, {1.0, 1.6, 0.0}, 45.0, 1.7};
    // The quotes in the name check escaping: left bare, they would end the Python string early.
    const std::string text = blenderScript(shot, "сцена \"1\".glb", nullptr);
    EXPECT_EQ(test::pythonCompileErrors(text), "");
    // Searching backwards from position 0 can match only at the very start, so these two lines
    // must open the script.
    EXPECT_EQ(text.rfind("# QORVANE 3D: кадр для Blender 4–5 — Cycles, AgX, шумоподавление, камера кадра «Фото».\n"
                         "# Запуск: blender --python <этот файл>, или в Blender: Scripting → Open → Run Script.\n",
                         0),
              0U);
    // The scene's y axis points up and Blender's z does, so (x, y, z) is written as (x, −z, y):
    // the camera at (1, 1.6, 3) becomes (1, −3, 1.6). Both view transforms must occur in the text,
    // and the equal heights of camera and target leave the lens shift at zero.
    for (const char* part :
         {"bpy.ops.wm.read_factory_settings(use_empty=True)\n",
          "bpy.ops.import_scene.gltf(filepath=os.path.join(folder, \"сцена \\\"1\\\".glb\"))\n",
          "sc.cycles.samples = 128\n", "sc.cycles.use_denoising = True\n", "sc.render.resolution_x = 1600\n",
          "sc.render.resolution_y = 900\n", "sc.render.resolution_percentage = 100\n",
          "sc.view_settings.view_transform = \"AgX\"\n", "sc.view_settings.view_transform = \"Filmic\"\n",
          "world = bpy.data.worlds.new(\"QORVANE\")\n", "cam.data.angle_y = math.radians(45.0000)\n",
          "cam.data.shift_y = 0.00000\n", "cam.location = mathutils.Vector((1.00000, -3.00000, 1.60000))\n",
          "target = mathutils.Vector((1.00000, 0.00000, 1.60000))\n", "sc.view_settings.exposure = 0.853\n",
          "sc.view_settings.white_balance_temperature = 4000\n"})
        EXPECT_TRUE(contains(text, part)) << part;
    EXPECT_FALSE(contains(text, "Солнце"));
    // Zero means that no balance was chosen, and the script falls back to 6500.
    shot.whiteBalance = 0.0;
    EXPECT_TRUE(contains(blenderScript(shot, "a.glb", nullptr), "white_balance_temperature = 6500\n"));
}

TEST(GlbExport, LevelCameraShiftsTheLensInsteadOfPitching)
{
    const double fovY = 50.0;
    struct Case {
        double pitchDegrees;
        bool level;
        bool levelled;
    };
    // The three cases are a small pitch that is levelled, a pitch too steep to level, and the
    // small pitch with levelling off. The last two must keep the real target and only the shot's
    // own shift.
    for (const Case& c : {Case{-10.0, true, true}, Case{40.0, true, false}, Case{-10.0, false, false}}) {
        BlenderShot shot;
        shot.level = c.level;
        shot.shift = 0.1;
        const double a = c.pitchDegrees * std::numbers::pi / 180.0;
        // Puts the target 2 units away at the given pitch: at −10° it lies about 0.35 below the
        // camera.
        shot.camera = {{0.0, 1.5, 0.0}, {0.0, 1.5 + 2.0 * std::sin(a), -2.0 * std::cos(a)}, fovY, 1.5};
        const std::string text = blenderScript(shot, "a.glb", nullptr);
        // The shot's shift of 0.1 arrives as 0.05. Levelling adds half the ratio of the pitch's
        // tangent to that of half the field of view: for −10° and 50° this is about −0.189, so the
        // script holds −0.13907.
        const double shift = c.levelled ? 0.05 + std::tan(a) / std::tan(fovY * std::numbers::pi / 360.0) / 2.0 : 0.05;
        EXPECT_TRUE(contains(text, "cam.data.shift_y = " + fixed(shift, 5) + "\n")) << c.pitchDegrees;
        const double targetHeight = c.levelled ? 1.5 : shot.camera.target[1];
        // Height is the last component in Blender's axes. Matching through to the rotation line
        // ties the number to the target and not to the camera's position.
        EXPECT_TRUE(contains(text, ", " + fixed(targetHeight, 5) + "))\n    cam.rotation_mode")) << c.pitchDegrees;
    }
}

TEST(GlbExport, SunOnlyForAnOpenRoom)
{
    Environment e;
    e.sun = true;
    e.sunIlluminance = 68300.0F;
    e.sunRadius = 0.27F;
    e.sunColor = {1.0F, 0.9F, 0.8F};
    e.sunDirection = {0.0F, 0.6F, -0.8F};
    e.skyIntensity = 1.0F;
    const std::string text = blenderScript(BlenderShot{}, "a.glb", &e);
    EXPECT_EQ(test::pythonCompileErrors(text), "");
    // At 683 lumens per watt, 68300 lux becomes an energy of 100. The radius 0.27 is doubled to
    // the angle 0.540, and the direction (0, 0.6, −0.8) turns into (0, 0.8, 0.6) by the same axis
    // change as the camera.
    for (const char* part : {"bpy.data.lights.new(\"Солнце\", type=\"SUN\")", "sun.data.energy = 100.0000\n",
                             "sun.data.angle = math.radians(0.540)\n", "sun.data.color = (1.0000, 0.9000, 0.8000)\n",
                             "mathutils.Vector((0.00000, 0.80000, 0.60000)).to_track_quat(\"Z\", \"Y\")",
                             "background.inputs[\"Strength\"].default_value = 7.3206\n"})
        EXPECT_TRUE(contains(text, part)) << part;
    // Either condition alone must drop the sun: first a closed room with the sun on, then an open
    // room with it off.
    e.closedRoom = true;
    EXPECT_FALSE(contains(blenderScript(BlenderShot{}, "a.glb", &e), "Солнце"));
    e.closedRoom = false;
    e.sun = false;
    EXPECT_FALSE(contains(blenderScript(BlenderShot{}, "a.glb", &e), "Солнце"));
}

}  // namespace
}  // namespace qor::scene
