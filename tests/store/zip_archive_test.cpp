/*
 * Checks that ZipWriter and ZipReader agree with each other, with outside tools and with exact
 * refusal messages. Little-endian put and set helpers build an archive byte by byte or patch one
 * field in a copy of a good one, so a failing case points at a single header value. Reading runs
 * in two stages: readDirectory takes the bytes and fills entries, then find or extract unpacks a
 * member, and damage is tested at the stage that notices it. Tests that need zip, unzip or python3
 * skip or shorten themselves when the tool is absent. The closing table pins which relative paths
 * count as portable.
 */
#include "store/zip_archive.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "../temp_folder.h"
#include "store/portable_path.h"
#include "tool_runner.h"

namespace qor::store {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies bytes, not characters, so a Cyrillic letter in the UTF-8 literals below contributes two
// elements.
Bytes bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// ZIP stores numbers low byte first. Bits above the sixteenth are dropped by the casts, so put16
// of 0x12345 appends 45 23.
void put16(Bytes& b, std::uint32_t v)
{
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Low half first, so the signature 0x04034b50 comes out as the bytes 50 4b 03 04, which begin with
// "PK".
void put32(Bytes& b, std::uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// Overwrites in place and leaves the size alone, so offsets worked out before the patch still hold
// after it. There is no bounds check: at + 1 must lie inside the vector.
void set16(Bytes& b, std::size_t at, std::uint32_t v)
{
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void set32(Bytes& b, std::size_t at, std::uint32_t v)
{
    set16(b, at, v & 0xFFFF);
    set16(b, at + 2, v >> 16);
}

// The offset of the first central directory record of a written archive.
std::size_t centralOffset(const Bytes& archive)
{
    // An end record without a comment is 22 bytes long, so this finds its start only for archives
    // that carry no comment, as those from ZipWriter here do.
    const std::size_t end = archive.size() - 22;
    // The cast must come before the last shift: a uint8_t promotes to int, and a top byte of 0x80
    // or more shifted by 24 would reach the sign bit and spoil the widened offset.
    return archive[end + 16] | archive[end + 17] << 8 | archive[end + 18] << 16 | std::size_t(archive[end + 19]) << 24;
}

Bytes emptyArchive()
{
    ZipWriter writer;
    return writer.finish();
}

// The message is compared here and the refusal is returned, so a caller needs EXPECT_TRUE around
// the call to check both. The archive is taken by value because readDirectory is given it by move,
// which leaves the caller's copy free for further patches.
bool readFails(Bytes archive, const std::string& expected)
{
    ZipReader reader;
    std::string error;
    const bool ok = reader.readDirectory(std::move(archive), error);
    EXPECT_EQ(error, expected);
    return !ok;
}

TEST(ZipWriter, EmptyArchiveIsOneEndRecord)
{
    const Bytes archive = emptyArchive();
    ASSERT_EQ(archive.size(), 22u);
    ZipReader reader;
    std::string error;
    EXPECT_TRUE(reader.readDirectory(archive, error));
    EXPECT_TRUE(reader.entries().empty());
    // One byte short of an end record, so the size check must answer before any search for a
    // signature.
    EXPECT_TRUE(readFails(Bytes(archive.begin(), archive.begin() + 21), "Файл слишком мал для архива"));
}

TEST(ZipWriter, StoresWhatDeflateCannotShortenAndRoundTrips)
{
    std::string text;
    // The phrase is 38 bytes in UTF-8, so the text reaches 76000 bytes and the bound on the
    // compressed size below is 7600.
    for (int i = 0; i < 2000; ++i) text += "плитка керамическая ";
    ZipWriter writer;
    writer.addFile("abc.txt", std::string_view("abc"), true);
    writer.addFile("папка/long.txt", text, true);
    writer.addFile("raw.bin", bytesOf(text), false);
    writer.addFile("empty", std::string_view(), true);
    ZipReader reader;
    std::string error;
    ASSERT_TRUE(reader.readDirectory(writer.finish(), error)) << error;
    ASSERT_EQ(reader.entries().size(), 4u);
    // Method 0 is stored and 8 is deflated. "abc" was offered for compression but three bytes gain
    // nothing from it, while raw.bin, which would shrink well, stays stored because its flag is
    // false.
    EXPECT_EQ(reader.entries()[0].method, 0);
    EXPECT_EQ(reader.entries()[1].method, 8);
    EXPECT_LT(reader.entries()[1].compressedSize, text.size() / 10);
    EXPECT_EQ(reader.entries()[2].method, 0);
    Bytes out;
    ASSERT_TRUE(reader.find("папка/long.txt", out, error)) << error;
    EXPECT_EQ(out, bytesOf(text));
    ASSERT_TRUE(reader.find("abc.txt", out, error));
    EXPECT_EQ(out, bytesOf("abc"));
    ASSERT_TRUE(reader.find("empty", out, error));
    EXPECT_TRUE(out.empty());
    // Member names are matched with case, and the message repeats the name as it was asked for.
    EXPECT_FALSE(reader.find("ABC.txt", out, error));
    EXPECT_EQ(error, "В архиве нет «ABC.txt»");
    // The size limit is inclusive: a limit one byte below the real size refuses the member, and a
    // limit equal to it, in the last line of this test, lets it through.
    EXPECT_FALSE(reader.extract(reader.entries()[1], out, error, text.size() - 1));
    EXPECT_EQ(error, "«папка/long.txt»: файл больше допустимого");
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(reader.extract(reader.entries()[1], out, error, text.size()));
}

// The comment length is a 16-bit field, so 65535 is the longest comment a reader has to search
// back across. In the third case the end record starts 22 + 65536 = 65558 bytes before the end,
// one byte out of reach, and the archive is no longer recognised.
TEST(ZipReader, EndRecordWithinTheLongestComment)
{
    for (const std::size_t comment : {std::size_t(0), std::size_t(65535), std::size_t(65536)}) {
        Bytes archive = emptyArchive();
        // An empty archive is nothing but its end record, so offset 20 in the file is also the
        // record's comment length field. The length is capped because 65536 would wrap to 0 in 16
        // bits.
        set16(archive, 20, comment > 65535 ? 65535 : static_cast<std::uint32_t>(comment));
        archive.resize(archive.size() + comment, 'c');
        ZipReader reader;
        std::string error;
        EXPECT_EQ(reader.readDirectory(archive, error), comment <= 65535) << comment;
        if (comment > 65535) {
            EXPECT_EQ(error, "Это не ZIP-архив (нет центрального каталога)");
        }
    }
}

TEST(ZipReader, RefusesBrokenDirectories)
{
    ZipWriter writer;
    // Both names are five bytes long, which makes each directory record 46 + 5 = 51 bytes. The
    // offsets central + 46 + 5 below rely on that to reach the second record, so a renamed member
    // means changing them too.
    writer.addFile("a.txt", std::string_view("hello"), false);
    writer.addFile("b.txt", std::string_view("world"), false);
    const Bytes good = writer.finish();
    const std::size_t end = good.size() - 22;
    const std::size_t central = centralOffset(good);

    Bytes zip64 = good;
    // The total entry count is at offset 10 of the end record and the directory offset at 16. The
    // all-ones value in either one is how ZIP says that the real number is in a ZIP64 record.
    set16(zip64, end + 10, 0xFFFF);
    EXPECT_TRUE(readFails(zip64, "ZIP64 не поддерживается"));
    zip64 = good;
    set32(zip64, end + 16, 0xFFFFFFFFu);
    EXPECT_TRUE(readFails(zip64, "ZIP64 не поддерживается"));

    Bytes outside = good;
    // The true directory size is end - central. One more makes the directory run into the end
    // record, the smallest overrun that must be caught.
    set32(outside, end + 12, static_cast<std::uint32_t>(end - central + 1));
    EXPECT_TRUE(readFails(outside, "Архив повреждён: центральный каталог вне файла"));

    Bytes badSecond = good;
    // Breaks the signature of the second record while the first stays good. The message counts
    // records from 1, hence 2.
    set32(badSecond, central + 46 + 5, 0x12345678);
    EXPECT_TRUE(readFails(badSecond, "Архив повреждён: запись каталога 2"));

    Bytes tooMany = good;
    // Claims three records where two exist, so the reader gets through both good ones and fails on
    // looking for the third.
    set16(tooMany, end + 10, 3);
    EXPECT_TRUE(readFails(tooMany, "Архив повреждён: запись каталога 3"));

    Bytes longName = good;
    // Offset 28 of a record holds the name length. Only five bytes are left in the directory after
    // the fixed part, so a name of 200 would be read from beyond it.
    set16(longName, central + 46 + 5 + 28, 200);
    EXPECT_TRUE(readFails(longName, "Архив повреждён: имя файла вне каталога"));

    Bytes encrypted = good;
    // Offset 8 holds the flags. Bit 0 marks encryption; bit 11, also set here, marks UTF-8 names
    // and is no ground for refusal.
    set16(encrypted, central + 46 + 5 + 8, 0x0801);
    EXPECT_TRUE(readFails(encrypted, "Зашифрованные архивы не поддерживаются"));
}

// An archive of one member whose directory values and data the test chooses.
Bytes oneMember(const Bytes& data, std::uint16_t method, std::uint32_t crc, std::uint32_t compressed,
                std::uint32_t uncompressed, const std::string& name = "m")
{
    Bytes b;
    // The signature and the 26 zero bytes after it form the 30-byte fixed local header. With no
    // name or extra field there, the data starts at offset 30.
    put32(b, 0x04034b50);
    for (int i = 0; i < 13; ++i) put16(b, 0);  // the local copies are ignored; name and extra length 0
    b.insert(b.end(), data.begin(), data.end());
    const std::size_t central = b.size();
    put32(b, 0x02014b50);
    put16(b, 20);
    put16(b, 20);
    put16(b, 0);
    put16(b, method);
    put32(b, 0);
    put32(b, crc);
    put32(b, compressed);
    put32(b, uncompressed);
    put16(b, static_cast<std::uint32_t>(name.size()));
    // Extra length, comment length, disk number and internal attributes. Counting them and the two
    // 32-bit zeros that follow, the fixed part comes to the 46 bytes a reader expects before the
    // name.
    for (int i = 0; i < 4; ++i) put16(b, 0);
    put32(b, 0);
    // The offset of the local header, zero because the member opens the archive.
    put32(b, 0);
    b.insert(b.end(), name.begin(), name.end());
    // Must be taken before the end record is appended, or the directory size would include that
    // record.
    const std::size_t size = b.size() - central;
    put32(b, 0x06054b50);
    put32(b, 0);
    put16(b, 1);
    put16(b, 1);
    put32(b, static_cast<std::uint32_t>(size));
    put32(b, static_cast<std::uint32_t>(central));
    put16(b, 0);
    return b;
}

// Returns an empty string on success and the reader's message on failure, so one EXPECT_EQ covers
// both outcomes. The directory itself has to be readable: these cases are about damage that shows
// up only on extraction.
std::string extractError(const Bytes& archive, std::uint64_t largest = 1u << 31)
{
    ZipReader reader;
    std::string error;
    EXPECT_TRUE(reader.readDirectory(archive, error)) << error;
    if (reader.entries().empty()) return "no entry";
    // The leftover byte makes the check after a failure meaningful: extract has to clear the
    // output, not just leave it untouched.
    Bytes out = {1};
    const bool ok = reader.extract(reader.entries()[0], out, error, largest);
    if (!ok) {
        EXPECT_TRUE(out.empty());
    }
    return ok ? "" : error;
}

Bytes deflated(const Bytes& data)
{
    z_stream s{};
    // Negative window bits ask zlib for a raw deflate stream. ZIP method 8 holds exactly that,
    // without the zlib header and trailing checksum.
    deflateInit2(&s, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives room for the worst case, which lets a single call with Z_FINISH write the
    // whole stream; the vector is cut to total_out afterwards.
    Bytes out(deflateBound(&s, data.size()));
    s.next_in = const_cast<Bytef*>(data.data());
    s.avail_in = static_cast<uInt>(data.size());
    s.next_out = out.data();
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

TEST(ZipReader, ExtractionFailures)
{
    const Bytes hello = bytesOf("hello");
    const std::uint32_t crc = zipCrc32(hello.data(), hello.size());
    EXPECT_EQ(extractError(oneMember(hello, 0, crc, 5, 5)), "");
    // Five stored bytes against a declared size of four. For a stored member this is a size
    // mismatch, while the same disagreement in a deflated one, further down, is reported as failed
    // unpacking.
    EXPECT_EQ(extractError(oneMember(hello, 0, crc, 5, 4)), "«m»: размер не совпадает");
    EXPECT_EQ(extractError(oneMember(hello, 0, crc + 1, 5, 5)), "«m»: контрольная сумма не совпадает");
    EXPECT_EQ(extractError(oneMember(hello, 12, crc, 5, 5)), "«m»: метод сжатия 12 не поддерживается");
    // The whole archive is 30 + 5 + 47 + 22 = 104 bytes, so 500 bytes of data cannot fit in it.
    EXPECT_EQ(extractError(oneMember(hello, 0, crc, 500, 500)), "«m»: данные вне архива");
    // No compressed bytes at all is accepted for an empty member, although a real deflate stream
    // is never zero bytes long. The checksum is still compared, as the next case shows.
    EXPECT_EQ(extractError(oneMember({}, 8, 0, 0, 0)), "");
    EXPECT_EQ(extractError(oneMember({}, 8, 7, 0, 0)), "«m»: контрольная сумма не совпадает");
    // Read as deflate, the "h" (0x68) announces a stored block, and the four bytes after it fail
    // the check of the block length against its complement.
    EXPECT_EQ(extractError(oneMember(hello, 8, crc, 5, 5)), "«m»: данные повреждены (распаковка)");
    const Bytes packed = deflated(hello);
    EXPECT_EQ(extractError(oneMember(packed, 8, crc, static_cast<std::uint32_t>(packed.size()), 6)),
              "«m»: данные повреждены (распаковка)");
    Bytes local = oneMember(hello, 0, crc, 5, 5);
    // Spoils the signature of the local header. extractError still expects readDirectory to
    // succeed, so it is extract that must look at this header.
    local[0] = 'X';
    EXPECT_EQ(extractError(local), "«m»: повреждён локальный заголовок");
}

// The ratio may reach 1000 but not pass it: 2000000 / 1999 is about 1000.5 and is refused, 2000000
// / 2000 is exactly 1000 and is unpacked.
TEST(ZipReader, CompressionRatioLimit)
{
    const Bytes zeros(2000000, 0);
    const std::uint32_t crc = zipCrc32(zeros.data(), zeros.size());
    Bytes packed = deflated(zeros);
    // Guards the padding below: were the stream longer than 1999 bytes, resize would cut it
    // instead of extending it.
    ASSERT_LT(packed.size(), 1999u);
    // Pad the deflate stream with trailing bytes to reach the sizes at the limit; inflate stops at the
    // stream's end and does not read them.
    Bytes at1999 = packed;
    at1999.resize(1999, 0);
    EXPECT_EQ(extractError(oneMember(at1999, 8, crc, 1999, 2000000)),
              "«m»: подозрительная степень сжатия — файл отклонён");
    Bytes at2000 = packed;
    at2000.resize(2000, 0);
    EXPECT_EQ(extractError(oneMember(at2000, 8, crc, 2000, 2000000)), "");
}

// A trailing slash in the name marks a folder. The directory still reads successfully; the record
// is just not listed, so an archive of folders alone looks empty.
TEST(ZipReader, FolderMembersAreLeftOut)
{
    const Bytes archive = oneMember({}, 0, 0, 0, 0, "textures/");
    ZipReader reader;
    std::string error;
    ASSERT_TRUE(reader.readDirectory(archive, error));
    EXPECT_TRUE(reader.entries().empty());
}

// Holds for text without a single quote, which would end the quoting early. The result also serves
// as a Python string literal in the next test.
std::string shellQuote(const std::string& s) { return "'" + s + "'"; }

TEST(ZipWriter, ArchivesPassUnzipAndPython)
{
    std::string text;
    for (int i = 0; i < 500; ++i) text += "строка " + std::to_string(i) + "\n";
    ZipWriter writer;
    writer.addFile("catalog.json", text, true);
    // The explicit length keeps the eight bytes independent of any terminator, and the space in
    // the name checks that it survives the trip to other tools.
    writer.addFile("textures/a b.png", std::string_view("\x89PNG....", 8), false);
    writer.addFile("tiny", std::string_view("ab"), true);
    const Bytes archive = writer.finish();
    TempFolder folder;
    folder.write("t.zip", std::string(archive.begin(), archive.end()));
    const std::string path = folder.file("t.zip");
    if (haveTool("unzip")) {
        const ToolResult run = runTool("unzip -t " + shellQuote(path));
        EXPECT_TRUE(run.ran) << run.output;
        EXPECT_NE(run.output.find("No errors detected"), std::string::npos) << run.output;
    }
    // testzip returns None when each member's checksum matches, so the expected output is "None"
    // and the count of three members.
    const ToolResult py = runPython("import zipfile\nz = zipfile.ZipFile(" + shellQuote(path) +
                                    ")\nprint(z.testzip(), len(z.namelist()))\n");
    if (py.ran) {
        EXPECT_EQ(py.output, "None 3\n");
    }
    if (!haveTool("unzip") && !py.ran) GTEST_SKIP() << "neither unzip nor python3 is available";
}

TEST(ZipReader, ReadsArchivesOfTheZipTool)
{
    if (!haveTool("zip")) GTEST_SKIP() << "zip is not installed";
    TempFolder folder;
    std::string text;
    for (int i = 0; i < 300; ++i) text += "повтор " + std::to_string(i % 7) + "\n";
    folder.write("src/dir/a.txt", text);
    folder.write("src/b.bin", "binary\x01\x02");
    const std::string src = shellQuote(folder.file("src"));
    const struct {
        const char* name;
        std::string options;
    } cases[] = {{"stored.zip", "-0 -r"}, {"deflated.zip", "-9 -r"}};
    for (const auto& c : cases) {
        const std::string zip = shellQuote(folder.file(c.name));
        ASSERT_TRUE(runTool("cd " + src + " && zip -q " + c.options + " " + zip + " dir b.bin").ran);
        // zip -z reads an archive comment from standard input. With it the end record is no longer
        // the last 22 bytes, so the reader has to search backwards for it.
        ASSERT_TRUE(runTool("echo 'архивный комментарий' | zip -q -z " + zip).ran);
        std::vector<std::uint8_t> bytes = bytesOf(TempFolder::read(folder.file(c.name)));
        ZipReader reader;
        std::string error;
        ASSERT_TRUE(reader.readDirectory(bytes, error)) << c.name << ": " << error;
        ASSERT_EQ(reader.entries().size(), 2u) << c.name;  // the folder member "dir/" is left out
        Bytes out;
        ASSERT_TRUE(reader.find("dir/a.txt", out, error)) << error;
        EXPECT_EQ(out, bytesOf(text));
        ASSERT_TRUE(reader.find("b.bin", out, error)) << error;
        EXPECT_EQ(out, bytesOf("binary\x01\x02"));
    }
    const std::string secret = shellQuote(folder.file("secret.zip"));
    // The -P option encrypts the member. The refusal must come from readDirectory, before anything
    // is extracted.
    ASSERT_TRUE(runTool("cd " + src + " && zip -q -P word " + secret + " b.bin").ran);
    ZipReader reader;
    std::string error;
    EXPECT_FALSE(reader.readDirectory(bytesOf(TempFolder::read(folder.file("secret.zip"))), error));
    EXPECT_EQ(error, "Зашифрованные архивы не поддерживаются");
}

// Rows come in pairs around a rule where they can. 400 letters pass and 401 do not; "com10" and
// "conx" pass because a reserved device name must match the whole stem, while "con.txt" and
// "Lpt7.dat" fail since neither case nor an extension frees the name. Empty, "." and ".." segments
// are refused, as are segments ending in a dot or a space, control characters and malformed UTF-8.
TEST(PortablePath, Table)
{
    const struct {
        std::string path;
        bool portable;
    } cases[] = {
        {"textures/oak 1.png", true},
        {"catalog.json", true},
        {"com10", true},
        {"conx", true},
        {"текстуры/дуб.png", true},
        {std::string(400, 'a'), true},
        {std::string(401, 'a'), false},
        {"", false},
        {"/etc/passwd", false},
        {"a//b", false},
        {"a/", false},
        {"./a", false},
        {"a/../b", false},
        {"..", false},
        {"a./b", false},
        {"a /b", false},
        {"a\\b", false},
        {"C:x", false},
        {"CON", false},
        {"con.txt", false},
        {"dir/Lpt7.dat", false},
        {"COM1", false},
        {"conout$.log", false},
        {"a\tb", false},
        {"a\x7f", false},
        {"what?", false},
        {"\xC0\xAF", false},          // overlong "/"
        {"\xED\xA0\x80", false},      // surrogate
        {"\xF4\x90\x80\x80", false},  // above U+10FFFF
        {"\xE0\x80\x80", false},      // overlong
        {"\xD0", false},              // cut off
        {"\xF0\x9F\x98\x80.png", true},
    };
    for (const auto& c : cases) EXPECT_EQ(isPortableRelativePath(c.path), c.portable) << c.path;
}

}  // namespace
}  // namespace qor::store
