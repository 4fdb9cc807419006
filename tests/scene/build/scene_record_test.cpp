// The scene record's defaults, the byte hash and mesh content hash, and the options' path check and
// content folder lookup.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "scene/build/scene.h"
#include "scene/build/scene_options.h"
#include "temp_folder.h"

namespace qor::scene {
namespace {

// These defaults are what a caller gets by setting nothing. A tex of -1 means no picture, since 0
// is a valid place in the texture list.
TEST(SceneRecord, DefaultSceneIsEmptyWithDaylightDefaults)
{
    const Scene scene;
    EXPECT_TRUE(scene.materials.empty());
    EXPECT_TRUE(scene.meshes.empty());
    EXPECT_TRUE(scene.environment.sun);
    EXPECT_TRUE(scene.environment.sky);
    EXPECT_FLOAT_EQ(scene.environment.ev, 7.0F);
    EXPECT_EQ(scene.environment.sunDirection, (Float3{0.0F, 1.0F, 0.0F}));
    const Material material;
    EXPECT_EQ(material.tex, -1);
    EXPECT_FLOAT_EQ(material.ior, 1.5F);
    EXPECT_FLOAT_EQ(material.reliefScale, 2.0F);
}

TEST(SceneRecord, CopySharesPictureBytesButNotMaterials)
{
    Scene first;
    first.materials.push_back(Material{});
    // The bytes sit behind a shared pointer to constant data, so copying a scene copies the
    // pointer and neither copy can change the picture under the other.
    first.textures.push_back(Texture{"a.png", "image/png", std::make_shared<const std::vector<std::uint8_t>>(3, 1)});
    Scene copy = first;
    // Materials are held by value: the copy becomes 0.9 and the first scene keeps the default of
    // 0.5.
    copy.materials[0].roughness = 0.9F;
    EXPECT_FLOAT_EQ(first.materials[0].roughness, 0.5F);
    EXPECT_EQ(copy.textures[0].bytes.get(), first.textures[0].bytes.get());
}

// Pins the output of the hash, so a change to the algorithm shows up here even if it is consistent
// with itself. A null pointer is accepted when the length is 0.
TEST(SceneHash, KnownValues)
{
    EXPECT_EQ(hashBytes(nullptr, 0, 0), 0xE174FE5C1999436AULL);
    EXPECT_EQ(hashBytes("abc", 3, 0), 0x4B7127CEB797E3BAULL);
}

TEST(SceneHash, WholeBlocksAndTailBothCount)
{
    std::vector<std::uint8_t> bytes(70, 7);
    const std::uint64_t base = hashBytes(bytes.data(), bytes.size(), 5);
    // One bit is flipped near the start, in the middle and in the very last byte. The length stays
    // 70, so a differing result can come from the content alone.
    for (std::size_t at : {std::size_t{0}, std::size_t{31}, std::size_t{40}, std::size_t{69}}) {
        std::vector<std::uint8_t> changed = bytes;
        changed[at] ^= 1;
        EXPECT_NE(hashBytes(changed.data(), changed.size(), 5), base) << at;
    }
    // The seed counts as well: the same bytes with 6 in place of 5 give another value.
    EXPECT_NE(hashBytes(bytes.data(), bytes.size(), 6), base);
}

TEST(SceneHash, ContentHashKeepsACachedValue)
{
    Mesh mesh;
    mesh.positions = {0.0F, 1.0F, 2.0F};
    const std::uint64_t computed = mesh.contentHash();
    EXPECT_NE(computed, 0U);
    // A stored value other than 0 is returned as it is, even this wrong one. Code that changes a
    // mesh after hashing must therefore reset the field or run finalizeScene again.
    mesh.hash = 42;
    EXPECT_EQ(mesh.contentHash(), 42U);
    // The same three numbers, now as normals, must hash differently, so it matters which list the
    // values are in.
    Mesh moved;
    moved.normals = {0.0F, 1.0F, 2.0F};
    EXPECT_NE(moved.contentHash(), computed);
}

// A path is refused for a ".." that forms a whole component, so "a..b/c.png" passes while "a/.."
// does not. Backslashes and colons are refused on every platform, and so is the empty path.
TEST(SceneOptionsPath, SafeRelativePaths)
{
    struct Case {
        const char* path;
        bool safe;
    };
    for (const Case& c : {Case{"tiles/a.png", true}, Case{"a.png", true}, Case{"./a//b.png", true},
                          Case{"a..b/c.png", true}, Case{"", false}, Case{"/etc/passwd", false},
                          Case{"../a.png", false}, Case{"a/../b.png", false}, Case{"a/..", false},
                          Case{"a\\b.png", false}, Case{"C:x.png", false}})
        EXPECT_EQ(isSafeRelativePath(c.path), c.safe) << c.path;
}

TEST(SceneOptionsPath, ContentFilesAreFoundInTheFirstFolderHoldingThemNeverInTheWorkingFolder)
{
    TempFolder work;
    TempFolder first;
    TempFolder second;
    // The working folder gets an a.png of its own as bait: an empty folder name joined with
    // "a.png" would give a relative path that finds it.
    for (const std::string& file : {work.file("a.png"), second.file("a.png"), second.file("b.png"), first.file("b.png")})
        std::ofstream(file) << "x";
    // A folder with the name of the wanted file, so that a lookup testing for mere existence would
    // stop here and not reach the second folder.
    std::filesystem::create_directories(first.file("c.png"));
    std::ofstream(second.file("c.png")) << "x";

    const std::filesystem::path before = std::filesystem::current_path();
    // The working folder belongs to the whole process. It is put back at the end of the test,
    // before the temporary folders are destroyed, or later tests would resolve relative paths
    // against a folder that is gone.
    std::filesystem::current_path(work.path());
    struct Case {
        std::vector<std::string> folders;
        const char* name;
        std::string found;  ///< empty: not found
    };
    const std::vector<Case> cases = {
        {{"", second.path()}, "a.png", second.file("a.png")},  // an absent source is skipped
        {{""}, "a.png", ""},
        {{first.path(), second.path()}, "b.png", first.file("b.png")},
        {{first.path(), second.path()}, "c.png", second.file("c.png")},  // a folder is no file
        {{first.path()}, "d.png", ""},
    };
    for (const Case& c : cases) {
        std::filesystem::path path;
        EXPECT_EQ(findContentFile(c.folders, c.name, path), !c.found.empty()) << c.name;
        if (!c.found.empty()) {
            EXPECT_EQ(path, std::filesystem::path(c.found)) << c.name;
        }
    }
    std::filesystem::current_path(before);
}

// Other tests rely on these values without naming them; the origin of 4500 expected for a second
// room, for example, contains the gap of 1000.
TEST(SceneOptionsDefaults, ValuesOfAPlainBuild)
{
    const SceneOptions options;
    EXPECT_DOUBLE_EQ(options.finishDepth, 1.5);
    EXPECT_TRUE(options.thickFinishes);
    EXPECT_FALSE(options.ceilings);
    EXPECT_TRUE(options.structure);
    EXPECT_DOUBLE_EQ(options.jointDepth, 0.0);
    EXPECT_DOUBLE_EQ(options.slabThickness, 200.0);
    EXPECT_DOUBLE_EQ(options.roomGap, 1000.0);
    EXPECT_FALSE(options.modelCache);
}

}  // namespace
}  // namespace qor::scene
