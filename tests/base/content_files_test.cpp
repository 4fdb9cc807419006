#include "base/content_files.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace qor {
namespace {

TEST(ContentFiles, Sha256HexKnownAnswers)
{
    EXPECT_EQ(sha256Hex(std::string()), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256Hex(std::string("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(sha256Hex(std::vector<std::uint8_t>{'a', 'b', 'c'}), sha256Hex(std::string("abc")));
}

TEST(ContentFiles, ReadWholeFile)
{
    TempFolder folder;
    const std::string bytes("\0\x01\xffплитка", 10);
    folder.write("папка/t.png", bytes);
    std::vector<std::uint8_t> read{1, 2, 3};
    std::string error;
    ASSERT_TRUE(readWholeFile(folder.file("папка/t.png"), kLargestContentFileBytes, read, error));
    EXPECT_EQ(std::string(read.begin(), read.end()), bytes);
    EXPECT_EQ(error, "");
    folder.write("empty", "");
    ASSERT_TRUE(readWholeFile(folder.file("empty"), kLargestContentFileBytes, read, error));
    EXPECT_TRUE(read.empty());
    const std::string missing = folder.file("missing");
    EXPECT_FALSE(readWholeFile(missing, kLargestContentFileBytes, read, error));
    EXPECT_EQ(error, "Файл «" + missing + "» не открывается");
    // A folder is no file, though it opens as a stream.
    EXPECT_FALSE(readWholeFile(folder.file("папка"), kLargestContentFileBytes, read, error));
    EXPECT_EQ(error, "Файл «" + folder.file("папка") + "» не открывается");
}

TEST(ContentFiles, ReadableExactlyWhenTheWholeReadSucceeds)
{
    TempFolder folder;
    folder.write("папка/t.png", "png");
    folder.write("empty", "");
    folder.write("locked", "x");
    std::filesystem::permissions(folder.file("locked"), std::filesystem::perms::none);
    std::filesystem::create_symlink(folder.file("папка/t.png"), folder.file("link"));
    std::filesystem::create_symlink(folder.file("missing"), folder.file("dangling"));
    // Whoever runs the test (a root user reads the locked file), the two answers agree.
    for (const char* name : {"папка/t.png", "empty", "locked", "link", "dangling", "missing", "папка"}) {
        std::vector<std::uint8_t> read;
        std::string error;
        EXPECT_EQ(wholeFileReadable(folder.file(name)), readWholeFile(folder.file(name), kLargestContentFileBytes, read, error)) << name;
    }
    EXPECT_TRUE(wholeFileReadable(folder.file("link")));
    EXPECT_FALSE(wholeFileReadable(folder.file("dangling")));
    EXPECT_FALSE(wholeFileReadable(folder.file("папка")));
}

}  // namespace
}  // namespace qor
