// The model cache's keys and freshness: backslashes and slashes name one entry, a touched file is
// read again, and every hit keeps an entry for nine more builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "scene/data_file.h"
#include "scene/model/model_cache.h"
#include "temp_folder.h"

namespace qor::scene {
namespace {

std::string backslashed(std::string path)
{
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

TEST(SceneModelCacheKeys, BackslashesAndSlashesShareOneEntry)
{
    TempFolder folder("qor_scene_cache_");
    folder.write("sub/a.bin", "abc");
    const std::vector<std::uint8_t> glb = test::dataFile("box.glb");
    folder.write("sub/box.glb", std::string(glb.begin(), glb.end()));
    const auto cache = makeModelCache();
    const auto bytes = cache->bytes(folder.file("sub/a.bin"));
    ASSERT_TRUE(bytes);
    // Pointers are compared, not contents: a second read of the file would give equal bytes in
    // another object and must fail here.
    EXPECT_EQ(cache->bytes(backslashed(folder.file("sub/a.bin"))).get(), bytes.get());
    // The model is asked for in the opposite order, backslashes first, so neither spelling depends
    // on the other having made the entry.
    const auto model = cache->model(backslashed(folder.file("sub/box.glb")));
    ASSERT_TRUE(model);
    EXPECT_EQ(cache->model(folder.file("sub/box.glb")).get(), model.get());
    // One entry is a.bin; loading box.glb as a model adds none to files.
    EXPECT_EQ(cache->files.size(), 1U);
    EXPECT_EQ(cache->models.size(), 1U);
}

TEST(SceneModelCacheKeys, TouchedFileIsReadAgain)
{
    TempFolder folder("qor_scene_cache_");
    folder.write("a.bin", "abc");
    const auto cache = makeModelCache();
    const auto first = cache->bytes(folder.file("a.bin"));
    ASSERT_TRUE(first);
    const std::filesystem::path path = folder.file("a.bin");
    // The time is moved explicitly, so the test needs no waiting and does not depend on how finely
    // the file system records times.
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(5));
    const auto second = cache->bytes(folder.file("a.bin"));
    ASSERT_TRUE(second);
    // first still holds the old bytes, so their address cannot be reused and differing pointers do
    // prove a new read.
    EXPECT_NE(second.get(), first.get()) << "same size, new write time";
    EXPECT_EQ(*second, *first);
    EXPECT_EQ(cache->bytes(folder.file("a.bin")).get(), second.get());
}

TEST(SceneModelCacheKeys, EveryHitKeepsTheEntryForNineMoreBuilds)
{
    TempFolder folder("qor_scene_cache_");
    folder.write("a.bin", "abc");
    const auto cache = makeModelCache();
    // This starts build 1, in which the entry is made. The hit in build 5 restarts its count, so
    // it goes when build 5 + 9 = 14 starts. Counted from build 1 it would be gone by build 10, and
    // the check during build 13 would fail.
    cache->nextBuild();
    const auto first = cache->bytes(folder.file("a.bin"));
    for (int build = 2; build <= 5; ++build) cache->nextBuild();
    EXPECT_EQ(cache->bytes(folder.file("a.bin")).get(), first.get()) << "a hit in build 5";
    for (int build = 6; build <= 13; ++build) cache->nextBuild();
    EXPECT_EQ(cache->files.size(), 1U) << "still cached during build 13";
    cache->nextBuild();
    EXPECT_TRUE(cache->files.empty()) << "evicted when build 14 starts";
}

}  // namespace
}  // namespace qor::scene
