// The texture table: lookup in the content folders, unsafe names, remembered failures, recolour and
// derived keys, picture recognition and the portrait test on pictures made by ImageMagick.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scene/build/builder.h"
#include "scene/build/textures.h"
#include "temp_folder.h"
#include "test_data.h"

namespace qor::scene::detail {
namespace {

// Reads one of the pictures kept with the tests; these are real files, since the texture table
// inspects their leading bytes.
std::string fixture(const std::string& name)
{
    return TempFolder::read(testDataFolder() + "/scene/" + name);
}

std::vector<std::uint8_t> fixtureBytes(const std::string& name)
{
    const std::string text = fixture(name);
    return {text.begin(), text.end()};
}

// Names a file and leaves the other members of the reference at their empty values.
model::TextureRef ref(const std::string& file) { return model::TextureRef{file, {}, {}, {}}; }

// Two temporary content folders are searched in the order given. A test writes its pictures first
// and then makes a Builder, which takes the options along.
struct TextureTable : ::testing::Test {
    TempFolder first{"qor_scene_a_"};
    TempFolder second{"qor_scene_b_"};
    SceneOptions options;

    TextureTable() { options.contentFolders = {first.path(), second.path()}; }
};

TEST_F(TextureTable, FirstFolderWinsAndSecondIsSearched)
{
    // The same name holds a different picture in each folder, and the path that comes back shows
    // which folder was used.
    first.write("t/both.png", fixture("square.png"));
    second.write("t/both.png", fixture("portrait.png"));
    second.write("t/only.png", fixture("landscape.png"));
    Builder b(nullptr, options);
    std::filesystem::path path;
    ASSERT_TRUE(b.texturePath(ref("t/both.png"), path));
    EXPECT_EQ(path, std::filesystem::path(first.file("t/both.png")));
    ASSERT_TRUE(b.texturePath(ref("t/only.png"), path));
    EXPECT_EQ(path, std::filesystem::path(second.file("t/only.png")));
    EXPECT_FALSE(b.texturePath(ref("t/none.png"), path));
}

TEST_F(TextureTable, UnsafeNamesAreNeverOpened)
{
    first.write("in/a.png", fixture("square.png"));
    Builder b(nullptr, options);
    // Climbs out of the first folder and straight back in, so the name leads to a picture that
    // exists. If it fails to load, the name itself was refused and the file was not merely
    // missing; the full path in the list works the same way.
    const std::string outside = "../" + std::filesystem::path(first.path()).filename().string() + "/in/a.png";
    for (const std::string& name : {outside, first.file("in/a.png"), std::string("in\\a.png"), std::string("c:a.png")})
        EXPECT_EQ(b.texture(ref(name), -1), -1) << name;
    EXPECT_TRUE(b.scene.textures.empty());
}

// An empty name stands for no picture. It must not take a place in the index, as a failed file
// does.
TEST_F(TextureTable, EmptyNameIsNotStored)
{
    Builder b(nullptr, options);
    EXPECT_EQ(b.texture(ref(""), -1), -1);
    EXPECT_TRUE(b.textureIndex.empty());
}

TEST_F(TextureTable, FailureIsRememberedForTheBuild)
{
    first.write("bad.png", "not a picture");
    Builder b(nullptr, options);
    EXPECT_EQ(b.texture(ref("bad.png"), -1), -1);
    // The file is now a good picture, yet the same Builder keeps to its first answer. A material
    // asking twice thus gets one result within a build, and the next Builder reads the file
    // afresh.
    first.write("bad.png", fixture("square.png"));
    EXPECT_EQ(b.texture(ref("bad.png"), -1), -1) << "read once per build";
    Builder next(nullptr, options);
    EXPECT_EQ(next.texture(ref("bad.png"), -1), 0);
}

// An entry is told apart by its file, its recolour and the kind of derived map. Entries made from
// one file still point at the same bytes, so a picture is held in memory once.
TEST_F(TextureTable, RecolourAndDerivedMapsShareOnePicture)
{
    first.write("m.jpg", fixture("baseline_exif.jpg"));
    Builder b(nullptr, options);
    // A colour of -1 means no recolouring. Asking again gives the same index, while the tint
    // 0x102030 adds a second entry split into the bytes 0x10, 0x20 and 0x30.
    const int plain = b.texture(ref("m.jpg"), -1);
    const int tinted = b.texture(ref("m.jpg"), 0x102030);
    EXPECT_EQ(b.texture(ref("m.jpg"), -1), plain);
    ASSERT_EQ(b.scene.textures.size(), 2U);
    const Texture& t = b.scene.textures[static_cast<std::size_t>(tinted)];
    EXPECT_EQ(t.name, "m.jpg");
    EXPECT_TRUE(t.recolor);
    EXPECT_EQ(t.recolorRgb, (std::array<std::uint8_t, 3>{0x10, 0x20, 0x30}));
    EXPECT_FALSE(b.scene.textures[static_cast<std::size_t>(plain)].recolor);
    EXPECT_EQ(t.mime, "image/jpeg");

    const DerivedMapParams params = derivedMapParams("structured");
    // Kind 1 is the normal map, named with "|n", and kind 2 the roughness map, named with "|r".
    // The parameters travel with the entry, and the bytes stay those of the source picture.
    const int normal = b.derivedTexture(ref("m.jpg"), 1, params);
    const int rough = b.derivedTexture(ref("m.jpg"), 2, params);
    EXPECT_EQ(b.scene.textures[static_cast<std::size_t>(normal)].name, "m.jpg|n");
    EXPECT_EQ(b.scene.textures[static_cast<std::size_t>(rough)].name, "m.jpg|r");
    EXPECT_EQ(b.scene.textures[static_cast<std::size_t>(rough)].derived, 2);
    EXPECT_FLOAT_EQ(b.scene.textures[static_cast<std::size_t>(normal)].derivedParams[0], 0.3F);
    EXPECT_EQ(b.scene.textures[static_cast<std::size_t>(normal)].bytes.get(),
              b.scene.textures[static_cast<std::size_t>(plain)].bytes.get());
}

// The finish name is compared exactly, so a capital letter is enough to leave the derived maps
// off.
TEST(SceneDerivedMaps, OnlyStructuredFinishes)
{
    const DerivedMapParams structured = derivedMapParams("structured");
    EXPECT_TRUE(structured.enabled);
    EXPECT_DOUBLE_EQ(structured.roughRaised, 0.68);
    EXPECT_DOUBLE_EQ(structured.roughRecessed, 0.92);
    EXPECT_FALSE(derivedMapParams("Structured").enabled);
    EXPECT_FALSE(derivedMapParams("matte").enabled);
}

TEST(ScenePictures, MimeOfMadePictures)
{
    struct Case {
        const char* file;
        const char* mime;
    };
    for (const Case& c : {Case{"baseline_exif.jpg", "image/jpeg"}, Case{"progressive.jpg", "image/jpeg"},
                          Case{"portrait.png", "image/png"}, Case{"square.png", "image/png"}}) {
        std::string mime;
        EXPECT_TRUE(imageMime(fixtureBytes(c.file), mime)) << c.file;
        EXPECT_EQ(mime, c.mime) << c.file;
    }
    // The type comes from the leading bytes alone, whether or not a size can be read after them.
    using Bytes = std::vector<std::uint8_t>;
    // The eight-byte PNG signature. By itself it is refused, and with one more byte it is
    // accepted.
    const Bytes png{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes cutJpeg = fixtureBytes("baseline_exif.jpg");
    // 40 bytes keep the start of the JPEG but end before the header that holds its size, so the
    // type can be told and the shape cannot.
    cutJpeg.resize(40);
    Bytes pngAndOne = png;
    pngAndOne.push_back(0);
    // With its third byte changed the file no longer starts as a JPEG does, though the rest of it
    // is untouched.
    Bytes notFrame = fixtureBytes("baseline_exif.jpg");
    notFrame[2] = 0x00;
    // A null pointer marks bytes that must not be recognised. Three bytes FF D8 FF are too few for
    // a JPEG, and a fourth makes it one.
    const std::pair<Bytes, const char*> cases[] = {
        {{0xFF, 0xD8, 0xFF, 0xE0}, "image/jpeg"}, {cutJpeg, "image/jpeg"},
        {{0xFF, 0xD8, 0xFF}, nullptr},            {notFrame, nullptr},
        {pngAndOne, "image/png"},     {png, nullptr},
        {{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}, nullptr}, {{}, nullptr},
    };
    for (const auto& [bytes, expected] : cases) {
        // Preset so that a failed call can be seen to leave the output alone.
        std::string mime = "kept";
        EXPECT_EQ(imageMime(bytes, mime), expected != nullptr) << bytes.size();
        EXPECT_EQ(mime, expected ? expected : "kept") << bytes.size();
    }
    // The portrait test needs the size: a JPEG cut before its frame header has none.
    EXPECT_FALSE(isPortraitPicture(cutJpeg));
}

TEST_F(TextureTable, PortraitTestOnMaterialPictures)
{
    struct Case {
        const char* file;
        bool portrait;
    };
    for (const Case& c : {Case{"baseline_exif.jpg", true}, Case{"progressive.jpg", false},
                          Case{"portrait.png", true}, Case{"landscape.png", false}, Case{"square.png", false}})
        first.write(c.file, fixture(c.file));
    Builder b(nullptr, options);
    for (const Case& c : {Case{"baseline_exif.jpg", true}, Case{"progressive.jpg", false},
                          Case{"portrait.png", true}, Case{"landscape.png", false}, Case{"square.png", false}}) {
        const int tex = b.texture(ref(c.file), -1);
        ASSERT_GE(tex, 0) << c.file;
        // The portrait test takes a material number, not a texture number, so each picture is
        // wrapped in a material of its own. A square picture does not count as portrait.
        const int m = b.material(c.file, [&] {
            Material material;
            material.tex = tex;
            return material;
        });
        EXPECT_EQ(b.isPortraitTexture(m), c.portrait) << c.file;
    }
    // Neither a material without a picture nor a number past the list is an error; both answer
    // false.
    EXPECT_FALSE(b.isPortraitTexture(b.flat("plain", "P", 0, 0.5F)));
    EXPECT_FALSE(b.isPortraitTexture(99));
}

// The cache hands out shared pointers, so equal addresses prove that the file was not loaded a
// second time.
TEST(SceneModelCache, SameFileSharedUntilItChanges)
{
    TempFolder folder("qor_scene_cache_");
    folder.write("a.bin", "abc");
    const auto cache = makeModelCache();
    const auto one = cache->bytes(folder.file("a.bin"));
    ASSERT_TRUE(one);
    EXPECT_EQ(cache->bytes(folder.file("a.bin")).get(), one.get());
    EXPECT_EQ(cache->bytes(folder.path() + "//a.bin").get(), one.get()) << "repeated separators, same entry";
    // The file grows from 3 bytes to 4. The cache must notice and load a new buffer, leaving the
    // old one to whoever still holds it.
    folder.write("a.bin", "abcd");
    const auto two = cache->bytes(folder.file("a.bin"));
    ASSERT_TRUE(two);
    EXPECT_EQ(two->size(), 4U);
    EXPECT_EQ(one->size(), 3U) << "bytes handed out stay as they were";
    EXPECT_EQ(cache->bytes(folder.file("missing.bin")), nullptr);
    // A missing file is not remembered: once written, it is found by the same cache, in contrast
    // to the Builder, which keeps its failures.
    folder.write("missing.bin", "x");
    EXPECT_TRUE(cache->bytes(folder.file("missing.bin")));
}

TEST(SceneModelCache, UnusedEntriesGoAfterNineBuilds)
{
    TempFolder folder("qor_scene_cache_");
    folder.write("a.bin", "abc");
    const auto cache = makeModelCache();
    // Starts build 1, in which the file is used for the only time.
    cache->nextBuild();
    const auto first = cache->bytes(folder.file("a.bin"));
    // Eight more starts lead to build 9 without touching the file; the next one drops the entry.
    for (int build = 2; build <= 9; ++build) cache->nextBuild();
    EXPECT_EQ(cache->files.size(), 1U) << "still cached during build 9";
    cache->nextBuild();
    EXPECT_TRUE(cache->files.empty()) << "evicted when build 10 starts";
    // Eviction gives up the cache's own pointer, and the bytes live on as long as this one does.
    EXPECT_EQ(first->size(), 3U);
}

TEST(SceneAssetBytes, ReadsWholeFilesAndReportsMissingOnes)
{
    TempFolder folder("qor_scene_read_");
    // The length is given because the content has a zero byte in the middle; taken as a plain C
    // string it would end after "a". The file name also checks that letters outside ASCII reach
    // the file system.
    folder.write("ё.bin", std::string("a\0b", 3));
    ByteList bytes;
    std::string error;
    ASSERT_TRUE(readAssetBytes(folder.file("ё.bin"), bytes, error));
    EXPECT_EQ(bytes, (ByteList{'a', 0, 'b'}));
    // A missing file gives false and a message, so the caller has something to report.
    EXPECT_FALSE(readAssetBytes(folder.file("none.bin"), bytes, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace qor::scene::detail
