#include "base/content_files.h"

#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/address_space_limit.h"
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

// The reader holds no more than its cap of any file, whatever size the file reports: one reporting
// more is refused unread (a sparse terabyte costs nothing), one reporting none (under /proc) is read
// only to one byte past the cap, a pipe is no file and never waits for its writer, and one the
// memory left cannot hold is refused by its name instead of throwing.
TEST(ContentFiles, ReadWholeFileHoldsNoMoreThanItsCap)
{
    mapLargeBlocksAlone();
    TempFolder folder;
    constexpr std::uint64_t kCap = 1000;
    folder.write("cap", std::string(kCap, 'x'));
    folder.write("past", std::string(kCap + 1, 'x'));
    folder.write("sparse", "");
    std::filesystem::resize_file(folder.file("sparse"), std::uint64_t{1} << 40);
    std::filesystem::create_symlink("/proc/self/pagemap", folder.file("no size"));
    ASSERT_EQ(::mkfifo(folder.file("pipe").c_str(), 0600), 0);
    const struct {
        const char* name;
        std::uint64_t cap;
        ReadRefusal refusal;
        const char* text;
    } cases[] = {
        {"cap", kCap, ReadRefusal::None, ""},
        {"past", kCap, ReadRefusal::TooLarge, "Файл «%1» больше допустимого (до 1 000 байт)"},
        {"sparse", kLargestContentFileBytes, ReadRefusal::TooLarge, "Файл «%1» больше допустимого (до 2 ГБ)"},
        {"no size", std::uint64_t{1} << 20, ReadRefusal::TooLarge, "Файл «%1» больше допустимого (до 1 МБ)"},
        {"pipe", kCap, ReadRefusal::Unopened, "Файл «%1» не открывается"},
    };
    const auto named = [](std::string text, const std::string& path) {
        return text.empty() ? text : text.replace(text.find("%1"), 2, path);
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> read;
        std::string error;
        ReadRefusal refusal = ReadRefusal::Unopened;
        EXPECT_EQ(readWholeFile(folder.file(c.name), c.cap, read, error, &refusal), c.refusal == ReadRefusal::None)
            << c.name;
        EXPECT_EQ(refusal, c.refusal) << c.name;
        EXPECT_EQ(error, named(c.text, folder.file(c.name))) << c.name;
        EXPECT_EQ(read.size(), c.refusal == ReadRefusal::None ? kCap : 0u) << c.name;
    }
#if !defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer ends the program on an allocation it cannot make rather than throw.
    folder.write("large", "");
    std::filesystem::resize_file(folder.file("large"), std::uint64_t{256} << 20);
    for (const char* name : {"large", "no size"})
        expectUnderMemoryLimit(
            std::uint64_t{32} << 20,
            [&] {
                std::vector<std::uint8_t> read;
                std::string error;
                return readWholeFile(folder.file(name), kLargestContentFileBytes, read, error) ? "read" : error;
            },
            "Недостаточно памяти, чтобы прочитать файл «" + folder.file(name) + "»");
#endif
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
        EXPECT_EQ(wholeFileReadable(folder.file(name)),
                  readWholeFile(folder.file(name), kLargestContentFileBytes, read, error))
            << name;
    }
    EXPECT_TRUE(wholeFileReadable(folder.file("link")));
    EXPECT_FALSE(wholeFileReadable(folder.file("dangling")));
    EXPECT_FALSE(wholeFileReadable(folder.file("папка")));
}

}  // namespace
}  // namespace qor
