/*
 * Runs the package store against a real temporary folder: install, update, refusal, removal,
 * search, merging into a catalogue and clean-up of interrupted installs. An installed package is a
 * folder under packages/ plus rows in index.sqlite, while .staging and .trash beside it serve the
 * swap of folders, so the tests look at both the disk and the index. Failures are provoked by
 * blocking a folder, dropping a table or limiting memory, and then the earlier state must still be
 * there. Refusals are compared by their full text, so rewording a message means changing its test.
 */
#include "store/package_store.h"

#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "../temp_folder.h"
#include "platform/address_space_limit.h"
#include "package_fixture.h"
#include "store/content_files.h"
#include "store/package_index.h"
#include "store/package_verify.h"
#include "store/zip_archive.h"
#include "tool_runner.h"

namespace qor::store {
namespace {

using namespace testing;
namespace fs = std::filesystem;

// Gives each test an empty open store and two key pairs, both trusted by the default
// configuration. A test that needs other trust builds its own configuration or changes a copy.
class PackageStoreTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests may take the store as
    // open.
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(store.open(folder.path(), error)) << error;
    }

    // For tests that look only at the outcome and the message; the manifest and the warnings are
    // dropped.
    bool install(const Bytes& package, const PackageStoreConfig& config, std::string& error)
    {
        PackageManifest manifest;
        std::vector<std::string> warnings;
        return store.install(package, config, manifest, warnings, error);
    }

    // A refused install marks the test as failed but returns only from this helper, so the checks
    // after it in the test still run.
    void installOk(const Bytes& package, const PackageStoreConfig& config)
    {
        std::string error;
        ASSERT_TRUE(install(package, config, error)) << error;
    }

    std::string packagePath(const std::string& rest) const { return folder.file("packages/" + rest); }

    // Runs one statement on the index through a connection of the test's own.
    void sql(const std::string& statement) const
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(folder.file("index.sqlite").c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << statement;
        sqlite3_close(db);
    }

    // Returns -1 when the query gives no row, for example because the table is gone, so a broken
    // index cannot pass for a package with 0 items.
    int itemCount(const std::string& package) const
    {
        sqlite3* db = nullptr;
        sqlite3_open(folder.file("index.sqlite").c_str(), &db);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM item WHERE package=?", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, package.c_str(), -1, SQLITE_TRANSIENT);
        const int count = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return count;
    }

    // Members are destroyed in reverse order, so the store goes before the folder its index lies
    // in. Keep this one first.
    TempFolder folder;
    PackageStore store;
    KeyPair key = keyOf(1);
    KeyPair other = keyOf(2);
    // A seed gives the same pair each time, so these are the public keys of key and other.
    PackageStoreConfig config = trusting({keyOf(1), keyOf(2)});
};

TEST_F(PackageStoreTest, InstallsAndReinstallsTheSameVersion)
{
    const Bytes package = makePackage("riviro", "1.0", packageFiles({"t1", "t2"}, {"wc"}), key);
    PackageManifest manifest;
    // The old entry shows that an install empties the list instead of adding to it.
    std::vector<std::string> warnings = {"old"};
    std::string error;
    ASSERT_TRUE(store.install(package, config, manifest, warnings, error)) << error;
    EXPECT_EQ(manifest.id, "riviro");
    EXPECT_TRUE(manifest.isSigned && manifest.trusted);
    // The catalogue and two tile pictures; the product "wc" names no file.
    EXPECT_EQ(manifest.files.size(), 3u);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(TempFolder::read(packagePath("riviro/textures/t1.png")), "\x89PNG picture of t1");
    EXPECT_TRUE(fs::exists(packagePath("riviro/catalog.json")));
    // The same version may be installed again. It must replace the first one: the list still has
    // one package and the index three items, t1, t2 and wc, not six.
    ASSERT_TRUE(store.install(package, config, manifest, warnings, error)) << error;
    const auto list = store.list();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].version, "1.0");
    EXPECT_EQ(list[0].publisherKey, hexKey(key));
    // The list leaves the files out; the manifest filled by the install is the one that has them.
    EXPECT_TRUE(list[0].files.empty());
    EXPECT_EQ(itemCount("riviro"), 3);
    EXPECT_FALSE(fs::exists(packagePath(".staging/riviro")));
    EXPECT_FALSE(fs::exists(packagePath(".trash/riviro")));
}

TEST_F(PackageStoreTest, UpdateReplacesTheFolderWhole)
{
    installOk(makePackage("p", "1.0", packageFiles({"old"}), key), config);
    installOk(makePackage("p", "1.1", packageFiles({"new"}), key), config);
    // The new folder takes the place of the old one and is not merged into it, or pictures that
    // the new version dropped would pile up.
    EXPECT_FALSE(fs::exists(packagePath("p/textures/old.png")));
    EXPECT_TRUE(fs::exists(packagePath("p/textures/new.png")));
    EXPECT_EQ(store.list().at(0).version, "1.1");
    EXPECT_EQ(itemCount("p"), 1);
}

TEST_F(PackageStoreTest, RefusesADowngrade)
{
    // As text "1.9" would sort above "1.10", so this pair also shows that the store compares
    // versions by number.
    installOk(makePackage("p", "1.10", packageFiles({"t"}), key), config);
    std::string error;
    EXPECT_FALSE(install(makePackage("p", "1.9", packageFiles({"t"}), key), config, error));
    EXPECT_EQ(error, "Установлена более новая версия «Пакет p» (1.10 > 1.9)");
    PackageStoreConfig downgrade = config;
    downgrade.allowDowngrade = true;
    installOk(makePackage("p", "1.9", packageFiles({"t"}), key), downgrade);
}

TEST_F(PackageStoreTest, PublisherChange)
{
    const std::string refused = "Пакет «p» уже установлен от другого издателя — это не обновление, установка отменена";
    installOk(makePackage("p", "1", packageFiles({"t"}), key), config);
    std::string error;
    // Both keys are trusted and the version goes up, which leaves the change of key as the only
    // ground for refusal.
    EXPECT_FALSE(install(makePackage("p", "2", packageFiles({"t"}), other), config, error));
    EXPECT_EQ(error, refused);
    PackageStoreConfig change = config;
    change.allowPublisherChange = true;
    installOk(makePackage("p", "2", packageFiles({"t"}), other), change);

    // A package installed unsigned has no publisher: any publisher may replace it.
    PackageStoreConfig lenient = config;
    lenient.allowUntrusted = true;
    installOk(makePackage("q", "1", packageFiles({"t"}), std::nullopt), lenient);
    // The strict configuration is enough here, because the package that arrives is signed with a
    // trusted key; what it replaces was unsigned.
    installOk(makePackage("q", "2", packageFiles({"t"}), key), config);
}

// Writes the package of that id with `claimedKey` in its manifest but no signature.
Bytes unsignedClaiming(const std::string& id, const std::string& version, const std::string& claimedKey)
{
    const Files files = packageFiles({"t"});
    PackageManifest m;
    m.id = id;
    m.name = id;
    m.version = version;
    m.publisherKey = claimedKey;
    // Path, hash and size agree with the files added below, so the package differs from a proper
    // one in its missing signature and not in its contents.
    for (const auto& [path, bytes] : files) m.files.push_back({path, sha256Hex(bytes), bytes.size()});
    ZipWriter writer;
    writer.addFile("manifest.json", manifestToJson(m).dump(), true);
    for (const auto& [path, bytes] : files) writer.addFile(path, bytes, true);
    return writer.finish();
}

TEST_F(PackageStoreTest, AnUnsignedPackageCopyingAPublisherKeyIsNoUpdateOfItsPackage)
{
    PackageStoreConfig lenient = config;
    // Unsigned packages are let in, so the refusal below must come from comparing publishers and
    // not from the missing signature.
    lenient.allowUntrusted = true;
    installOk(makePackage("p", "1", packageFiles({"t"}), key), config);
    std::string error;
    EXPECT_FALSE(install(unsignedClaiming("p", "2", hexKey(key)), lenient, error));
    EXPECT_EQ(error, "Пакет «p» уже установлен от другого издателя — это не обновление, установка отменена");
    EXPECT_EQ(store.list().at(0).version, "1");

    // Installed unsigned with a copied key: the key does not count, so the real publisher may follow.
    installOk(unsignedClaiming("q", "1", hexKey(other)), lenient);
    // Package q claimed the key of other, yet a package signed with key replaces it. Had the
    // claimed key been recorded as the publisher, this would be refused as a change of publisher.
    installOk(makePackage("q", "2", packageFiles({"t"}), key), config);
}

TEST_F(PackageStoreTest, AnUnmovablePackageFolderKeepsTheOldVersionAndRows)
{
    installOk(makePackage("p", "1", packageFiles({"old"}), key), config);
    // The trash folder is occupied by a file, so the old folder cannot be moved away.
    fs::remove_all(packagePath(".trash"));
    folder.write("packages/.trash", "occupied");
    std::string error;
    EXPECT_FALSE(install(makePackage("p", "2", packageFiles({"new"}), key), config, error));
    // The folder is not busy: the cause is that the trash is no folder.
    EXPECT_EQ(error, "Не удалось убрать старую папку пакета «p»: Папка не найдена — «" +
                         displayPath(packagePath(".trash/p")) + "»");
    // From here on the old state is checked in full: files, version and search rows. Had the index
    // been changed without the folder, a search would offer "new" while the disk still held "old".
    EXPECT_TRUE(fs::exists(packagePath("p/textures/old.png")));
    EXPECT_FALSE(fs::exists(packagePath("p/textures/new.png")));
    EXPECT_EQ(store.list().at(0).version, "1");
    EXPECT_EQ(store.search("old", 10).size(), 1u);
    EXPECT_TRUE(store.search("new", 10).empty());
    EXPECT_FALSE(fs::exists(packagePath(".staging/p")));
}

TEST_F(PackageStoreTest, FailedFileWriteAndFailedIndexLeaveNothingBehind)
{
    // A plain file stands where the staging folder belongs, so no file can be written below it.
    // The message names catalog.json, the first file that was tried.
    folder.write("packages/.staging", "occupied");
    std::string error;
    EXPECT_FALSE(install(makePackage("p", "1", packageFiles({"t"}), key), config, error));
    EXPECT_EQ(error, "Не удалось записать «" + fs::path(packagePath(".staging/p/catalog.json")).generic_string() +
                         "» (нет места?)");
    // Clears the way for the next install, which has to get past writing its files and fail at the
    // index.
    fs::remove(packagePath(".staging"));

    // Without the item table the index rows cannot be written. The package must then vanish as a
    // whole: no entry in the list, no folder and no staging left.
    sql("DROP TABLE item");
    EXPECT_FALSE(install(makePackage("p", "1", packageFiles({"t"}), key), config, error));
    EXPECT_EQ(error, "Индекс каталога: no such table: item");
    EXPECT_TRUE(store.list().empty());
    EXPECT_FALSE(fs::exists(packagePath("p")));
    EXPECT_FALSE(fs::exists(packagePath(".staging/p")));
}

TEST_F(PackageStoreTest, ClosedStoreAndUnreadableFile)
{
    // This store was never opened. An install says so, a removal answers as for an unknown
    // package, and listing and searching give empty results.
    PackageStore closed;
    PackageManifest manifest;
    std::vector<std::string> warnings;
    std::string error;
    EXPECT_FALSE(closed.install(makePackage("p", "1", packageFiles({"t"}), key), config, manifest, warnings, error));
    EXPECT_EQ(error, "Хранилище каталога не открыто");
    EXPECT_FALSE(closed.remove("p", error));
    EXPECT_EQ(error, "Нет такого пакета");
    EXPECT_TRUE(closed.list().empty());
    EXPECT_TRUE(closed.search("", 5).empty());
    const std::string missing = folder.file("нет.qorpk");
    EXPECT_FALSE(store.installFile(missing, config, manifest, warnings, error));
    EXPECT_EQ(error, "Файл «" + missing + "» не открывается");
}

TEST_F(PackageStoreTest, InstallFileRefusesAFileAboveTheZipLimitBeforeReadingIt)
{
    // A sparse file: it takes no disk space and must never be read into memory.
    folder.write("huge.qorpk", "");
    // 4294967297 is 2^32 + 1, one byte above 4 GiB.
    fs::resize_file(folder.file("huge.qorpk"), 4294967297ull);
    PackageManifest manifest;
    std::vector<std::string> warnings;
    std::string error;
    EXPECT_FALSE(store.installFile(folder.file("huge.qorpk"), config, manifest, warnings, error));
    EXPECT_EQ(error, "Пакет больше допустимого (файл до 2 ГБ, всего до 4 ГБ)");
    // The same call with a small package succeeds, so the refusal above was about size. The lambda
    // is called on the spot to turn the bytes into the string that write takes.
    folder.write("p.qorpk", [&] {
        const Bytes b = makePackage("p", "1", packageFiles({"t"}), key);
        return std::string(b.begin(), b.end());
    }());
    EXPECT_TRUE(store.installFile(folder.file("p.qorpk"), config, manifest, warnings, error)) << error;
}

// Every file an installed package holds (its catalogue and every picture and model the catalogue
// names, found by the walk over its references), and the package file itself, is refused by its
// name when it is a huge sparse file, reports no size (a link to a file under /proc, which reads on
// far past any cap and is stopped by the memory left here) or, the catalogue, is too large for the
// memory left to parse; nothing throws, and the catalogue's other packages still merge.
TEST_F(PackageStoreTest, EveryFileOfAPackageThatIsHugeOrOfNoSizeIsRefusedByItsName)
{
    mapLargeBlocksAlone();
    Files files = packageFiles({"t"}, {"m"});
    nlohmann::json catalogue = nlohmann::json::parse(files.at("catalog.json"));
    // The fixture's catalogue names just one picture per tile. A normal map and a model are added
    // so that the walk over references meets other kinds of file too.
    catalogue["skus"][0]["faces"][0]["normal"] = {{"file", "textures/t-normal.png"}};
    catalogue["assets"][0]["model"] = "models/m.glb";
    files["catalog.json"] = bytesOf(catalogue.dump());
    files["textures/t-normal.png"] = bytesOf("\x89PNG normals");
    files["models/m.glb"] = bytesOf("glTF model");
    installOk(makePackage("p", "1", files, key), config);
    installOk(makePackage("q", "1", packageFiles({"u"}), key), config);
    model::Catalog merged;
    std::vector<std::string> messages;
    // Only p is merged: its tile and its product make 2. This keeps the files of q out of the list
    // below, since q has to stay intact while those of p are damaged.
    ASSERT_EQ(mergePackageCatalogs(store, merged, messages, std::set<std::string>{"p"}), 2);
    std::vector<std::string> held = {"packages/p/catalog.json"};
    forEachFileReference(merged, [&](const std::string&, std::string& file) { held.push_back(file); });
    // The catalogue, the face picture, the normal map and the model. The walk supplies the last
    // three, so this count also shows that it found them all.
    ASSERT_EQ(held.size(), 4u);

    // 2^40 bytes is 1 TiB, above both the 256 MB cap for a catalogue and the 2 GB cap for other
    // files. Growing the file writes no data.
    const auto huge = [](const std::string& file) { fs::resize_file(file, std::uint64_t{1} << 40); };
    const auto noSize = [](const std::string& file) {
        // The link cannot be created while a file of that name exists.
        fs::remove(file);
        fs::create_symlink("/proc/self/pagemap", file);
    };
    // What reading the file says: the catalogue as the merge reads it, the others as every reader of
    // pictures and models does.
    const auto readText = [&](const std::string& relative) {
        const std::string file = folder.file(relative);
        if (relative.ends_with("catalog.json")) {
            model::Catalog catalog;
            std::vector<std::string> said;
            // With the catalogue of p refused, q still brings in its one tile, so the expected
            // outcome is 1 taken and one message. Anything else returns "merged" and the number,
            // which then shows up in the failed comparison.
            const int taken = mergePackageCatalogs(store, catalog, said);
            return taken == 1 && said.size() == 1 ? said.front() : "merged " + std::to_string(taken);
        }
        std::vector<std::uint8_t> bytes;
        std::string error;
        return readWholeFile(file, kLargestContentFileBytes, bytes, error) ? std::string("read") : error;
    };
    // The merge puts the package before the message; readWholeFile knows only the file.
    const auto named = [](const std::string& relative, const std::string& text) {
        return relative.ends_with("catalog.json") ? "Пакет p: " + text : text;
    };
    for (const std::string& relative : held) {
        SCOPED_TRACE(relative);
        const std::string file = folder.file(relative);
        // Kept so that the file can be restored at the end of the round, as the next round needs
        // an intact package.
        const std::string original = TempFolder::read(file);
        huge(file);
        const std::string cap = relative.ends_with("catalog.json") ? "256 МБ" : "2 ГБ";
        EXPECT_EQ(readText(relative), named(relative, "Файл «" + file + "» больше допустимого (до " + cap + ")"));
#if !defined(__SANITIZE_ADDRESS__)
        // AddressSanitizer ends the program on an allocation it cannot make rather than throw.
        noSize(file);
        // 32 << 20 bytes is 32 MiB, less than either cap, so memory gives out before a cap can
        // stop the reading.
        expectUnderMemoryLimit(
            std::uint64_t{32} << 20, [&] { return readText(relative); },
            named(relative, "Недостаточно памяти, чтобы прочитать файл «" + file + "»"));
        if (relative.ends_with("catalog.json")) {
            // The path is still a link into /proc. Removing it first makes the write below create
            // a plain file instead of following the link.
            fs::remove(file);
            std::string many;
            // A million times three characters is about 3 MB of text, far below the cap and small
            // enough to read in 32 MiB. The tree of a million and one objects parsed from it is
            // not, so this reaches the parser's own message.
            for (int i = 0; i < 1000000; ++i) many += "{},";
            folder.write(relative, R"({"format":"qor-catalog","version":1,"skus":[)" + many + "{}]}");
            expectUnderMemoryLimit(
                std::uint64_t{32} << 20, [&] { return readText(relative); },
                "Пакет p: Каталог «" + file + "»: недостаточно памяти, чтобы разобрать текст");
        }
#endif
        // Drops whatever the round left here, a link or a huge file, before the original is
        // written back.
        fs::remove(file);
        folder.write(relative, original);
        // The three are the tile and the product of p and the tile of q. This proves that the
        // restored file works and that the refusals left no lasting effect.
        EXPECT_EQ(readText(relative), relative.ends_with("catalog.json") ? "merged 3" : "read");
    }
#if !defined(__SANITIZE_ADDRESS__)
    noSize(folder.file("link.qorpk"));
    expectUnderMemoryLimit(
        std::uint64_t{32} << 20,
        [&] {
            PackageManifest manifest;
            std::vector<std::string> warnings;
            std::string error;
            // The result is not used, as the message is what gets compared. It names the package
            // by file name, without the folder.
            store.installFile(folder.file("link.qorpk"), config, manifest, warnings, error);
            return error;
        },
        "Недостаточно памяти, чтобы поставить пакет «link.qorpk»");
#endif
}

// A package whose one file the ZIP directory says holds 1 GiB: its compressed data are 2 MiB of
// noise, so the archive is small and its ratio passes, and its install asks for the whole GiB when
// it unpacks the file.
Bytes packageThatUnpacksToAGibibyte()
{
    constexpr std::uint32_t kUnpacked = 1u << 30;
    Bytes noise(std::size_t{2} << 20);
    // A fixed start value makes the bytes the same on every run. The arithmetic is unsigned, so
    // overflow wraps and is well defined.
    std::uint32_t state = 1;
    for (std::uint8_t& b : noise) {
        state = state * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(state >> 26);
    }
    // The size stated here is the same 1 GiB that is written into the ZIP directory below, so
    // manifest and archive agree on it.
    const nlohmann::json manifest = {
        {"format", "qorpk"}, {"formatVersion", 1}, {"id", "big"}, {"name", "Большой пакет"}, {"version", "1.0"},
        {"files", {{{"path", "big.bin"}, {"size", kUnpacked}, {"sha256", std::string(64, '0')}}}}};
    ZipWriter zip;
    zip.addFile("manifest.json", manifest.dump(), true);
    zip.addFile("big.bin", noise, true);
    Bytes archive = zip.finish();
    // The second central directory record is big.bin's: its uncompressed size lies 24 bytes after its start.
    const std::string record = "PK\x01\x02";
    const auto first = std::search(archive.begin(), archive.end(), record.begin(), record.end());
    const auto second = std::search(first + 1, archive.end(), record.begin(), record.end());
    EXPECT_NE(second, archive.end());
    // Writes the size with its lowest byte first, as ZIP does: 1 << 30 is 0x40000000 and becomes
    // 00 00 00 40. EXPECT_NE does not stop the function, so the condition is what prevents a write
    // past the end when no second record is found.
    if (second != archive.end())
        for (int i = 0; i < 4; ++i) second[24 + i] = static_cast<std::uint8_t>(kUnpacked >> (8 * i));
    return archive;
}

// A package is held whole for its install, and a large one may not fit in the memory left: the file
// that cannot be read into memory is refused by its name, and so is the package whose file cannot be
// unpacked, by the name its manifest gives; nothing of either stays behind. The address space is
// limited while they install; the large file is sparse, so it takes no disk.
TEST_F(PackageStoreTest, APackageThatDoesNotFitInMemoryIsRefusedByName)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer ends the program on an allocation it cannot make rather than throw";
#endif
    folder.write("большой.qorpk", "");
    // 3 GiB stays below the 4 GiB limit on a package file, so the size check lets it through and
    // the reading itself has to fail.
    fs::resize_file(folder.file("большой.qorpk"), std::uint64_t{3} << 30);
    // Built before the limit is set, so that preparing the package does not use up the memory
    // meant for the installs.
    const Bytes unpacksLarge = packageThatUnpacksToAGibibyte();
    folder.write("разворачивается.qorpk", std::string(unpacksLarge.begin(), unpacksLarge.end()));
    PackageStoreConfig untrusted = config;
    untrusted.allowUntrusted = true;
    PackageManifest manifest;
    std::vector<std::string> warnings;
    std::string readError, unpackError, unpackFileError;
    {
        // 256 MiB can hold neither the 3 GiB file nor the 1 GiB one. The limit ends with this
        // block, before the results are compared.
        AddressSpaceLimit limit(std::uint64_t{256} << 20);
        EXPECT_FALSE(store.installFile(folder.file("большой.qorpk"), untrusted, manifest, warnings, readError));
        EXPECT_FALSE(store.install(unpacksLarge, untrusted, manifest, warnings, unpackError));
        EXPECT_FALSE(
            store.installFile(folder.file("разворачивается.qorpk"), untrusted, manifest, warnings, unpackFileError));
    }
    // Nothing of the manifest is known when the file cannot be read, so the file name stands in
    // the message. Once the manifest has been read, its name is used, whether the package came as
    // bytes or as a file.
    EXPECT_EQ(readError, "Недостаточно памяти, чтобы поставить пакет «большой.qorpk»");
    EXPECT_EQ(unpackError, "Недостаточно памяти, чтобы поставить пакет «Большой пакет»");
    EXPECT_EQ(unpackFileError, unpackError);
    EXPECT_TRUE(store.list().empty());
    EXPECT_FALSE(fs::exists(packagePath(".staging/big")));
}

// Moves the time of last change of a folder or file into the past. Call it after the contents are
// written, since creating a file in a folder renews the folder's time.
void age(const std::string& path, std::chrono::minutes by)
{
    fs::last_write_time(path, fs::file_time_type::clock::now() - by);
}

TEST_F(PackageStoreTest, OpenCleansUpLeftoversOfInterruptedInstalls)
{
    folder.write("packages/.trash/lost/catalog.json", "old version");   // no package folder: put back
    folder.write("packages/.trash/done/catalog.json", "old");           // package folder present: removed
    folder.write("packages/done/catalog.json", "new");
    folder.write("packages/.staging/busy/catalog.json", "writing");     // fresh swap in progress: left
    folder.write("packages/.trash/busy/catalog.json", "old");
    folder.write("packages/.staging/stale/catalog.json", "crashed");    // older than 30 minutes: removed
    // 31 and 29 minutes lie on either side of the 30-minute limit.
    age(packagePath(".staging/stale"), std::chrono::minutes(31));
    folder.write("packages/.staging/young/catalog.json", "writing");
    age(packagePath(".staging/young"), std::chrono::minutes(29));
    // The fixture's store was opened before these folders existed. The clean-up is part of open,
    // so a second open is needed to see it.
    PackageStore again;
    std::string error;
    ASSERT_TRUE(again.open(folder.path(), error)) << error;
    EXPECT_EQ(TempFolder::read(packagePath("lost/catalog.json")), "old version");
    EXPECT_FALSE(fs::exists(packagePath(".trash/lost")));
    EXPECT_FALSE(fs::exists(packagePath(".trash/done")));
    EXPECT_EQ(TempFolder::read(packagePath("done/catalog.json")), "new");
    // Its staging folder is recent, so another install may be in the middle of the swap, and the
    // old version in the trash must stay available to it.
    EXPECT_TRUE(fs::exists(packagePath(".trash/busy")));
    EXPECT_FALSE(fs::exists(packagePath(".staging/stale")));
    EXPECT_TRUE(fs::exists(packagePath(".staging/young")));

    // The same swap seen after 30 minutes is over: its trash goes.
    age(packagePath(".trash/busy"), std::chrono::minutes(31));
    ASSERT_TRUE(again.open(folder.path(), error)) << error;
    // There was no packages/busy before, so this open has put a version in place while emptying
    // the trash.
    EXPECT_TRUE(fs::exists(packagePath("busy")));
    EXPECT_FALSE(fs::exists(packagePath(".trash/busy")));
}

TEST_F(PackageStoreTest, ListsTrustedFirstThenByInstallationTimeThenId)
{
    // Only key is trusted here. The packages signed by other are let in by allowUntrusted and stay
    // signed but not trusted.
    PackageStoreConfig lenient = trusting({key});
    lenient.allowUntrusted = true;
    for (const char* id : {"c", "b", "a"}) installOk(makePackage(id, "1", packageFiles({"t"}), other), lenient);
    installOk(makePackage("z", "1", packageFiles({"t"}), key), lenient);
    // Installs in quick succession could share a time, so the times are set by hand. With c at 100
    // and a and b both at 200, c comes first and the tie is settled by id. Package z was installed
    // last and still leads, being the trusted one.
    sql("UPDATE package SET installed_at='100' WHERE id='c'; UPDATE package SET installed_at='200' WHERE id IN "
        "('a','b')");
    std::vector<std::string> ids;
    for (const PackageManifest& p : store.list()) ids.push_back(p.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"z", "c", "a", "b"}));
    EXPECT_TRUE(store.list()[0].trusted);
    EXPECT_TRUE(store.list()[1].isSigned);
    EXPECT_FALSE(store.list()[1].trusted);
}

TEST_F(PackageStoreTest, SearchFindsItemsHoldingEveryWord)
{
    const Files files = {{"catalog.json", bytesOf(catalogText({}, {"wc", "basin"}, "x"))}};
    installOk(makePackage("p", "1", files, key), config);
    Files tiles = {{"catalog.json",
                    bytesOf(R"({"format":"qor-catalog","version":1,"skus":[)"
                            R"({"id":"t1","name":"Белая плитка","collection":"Мрамор","size":[1,1]},)"
                            R"({"id":"t2","name":"Белая стена","collection":"Бетон","size":[1,1]},)"
                            R"({"id":"t3","name":"Серая плитка","collection":"Мрамор","size":[1,1]}]})")}};
    installOk(makePackage("q", "1", tiles, key), config);
    // Case and the double space do not matter. "Белая" is in t1 and t2, "мрамор" in t1 and t3, so
    // only t1 holds both, one word in its name and the other in its collection.
    const auto hits = store.search("БЕЛАЯ  МРАМОР", 10);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].package, "q");
    EXPECT_EQ(hits[0].id, "t1");
    EXPECT_EQ(hits[0].kind, "sku");
    EXPECT_EQ(hits[0].collection, "Мрамор");
    EXPECT_EQ(store.search("плитка", 10).size(), 2u);
    // A limit of 0 is raised to 1.
    EXPECT_EQ(store.search("", 0).size(), 1u);
    // A query without words matches every item: two products and three tiles.
    EXPECT_EQ(store.search("  ", 100).size(), 5u);
    EXPECT_EQ(store.search("изделие wc", 10).at(0).kind, "asset");
    // Five fields joined by four spaces. Empty fields keep their separators, so the text has the
    // same layout for every tile.
    EXPECT_EQ(searchText(model::Sku{}), "    ");
}

TEST_F(PackageStoreTest, Remove)
{
    installOk(makePackage("p", "1", packageFiles({"t"}), key), config);
    std::string error;
    EXPECT_TRUE(store.remove("p", error));
    EXPECT_TRUE(store.list().empty());
    EXPECT_EQ(itemCount("p"), 0);
    EXPECT_FALSE(fs::exists(packagePath("p")));
    // Removing a well-formed id that is not installed counts as success, so a removal can be
    // repeated.
    EXPECT_TRUE(store.remove("never.installed", error));
    // An id serves as a folder name, so "..", "a/b" or an empty one could lead to a folder other
    // than a package's. They are refused by the id rule.
    for (const char* bad : {"a/b", "Upper", "..", ""}) {
        // Without this, the message from the round before could satisfy the comparison.
        error.clear();
        EXPECT_FALSE(store.remove(bad, error)) << bad;
        EXPECT_EQ(error, "Нет такого пакета");
    }
}

TEST_F(PackageStoreTest, MergeKeepsTheFirstHolderAndPrefixesReferences)
{
    installOk(makePackage("first", "1", packageFiles({"shared", "a"}, {"wc"}), key), config);
    installOk(makePackage("second", "1", packageFiles({"shared", "b"}), key), config);
    // Sets the time far back so that first is merged first, even if both installs got the same
    // time.
    sql("UPDATE package SET installed_at='1' WHERE id='first'");
    model::Catalog catalog;
    std::vector<std::string> messages;
    // The tiles shared and a and the product wc come from first, and b from second. The other
    // "shared" is left out and reported.
    EXPECT_EQ(mergePackageCatalogs(store, catalog, messages), 4);
    EXPECT_EQ(messages, std::vector<std::string>{"Артикул shared из «Пакет second» уже есть в каталоге — оставлен прежний"});
    EXPECT_EQ(catalog.skus.at("shared").source, "first");
    // A path in a package's catalogue is relative to the package. After the merge it is relative
    // to the store's folder, so pictures of the same name in two packages stay apart.
    EXPECT_EQ(catalog.skus.at("b").faces.at(0).albedo.file, "packages/second/textures/b.png");
    EXPECT_EQ(catalog.assets.at("wc").source, "first");

    model::Catalog only;
    messages.clear();
    // With first filtered out nothing competes for "shared", so second supplies both of its tiles.
    EXPECT_EQ(mergePackageCatalogs(store, only, messages, std::set<std::string>{"second"}), 2);
    EXPECT_EQ(only.skus.at("shared").source, "second");
    // Merging the same package into the same catalogue again adds nothing and reports each of its
    // two tiles.
    EXPECT_EQ(mergePackageCatalogs(store, only, messages, std::set<std::string>{"second"}), 0);
    EXPECT_EQ(messages.size(), 2u);
}

TEST_F(PackageStoreTest, MergeReportsAnEntryAlreadyPresent)
{
    installOk(makePackage("p", "1", packageFiles({"t"}, {"wc"}), key), config);
    model::Catalog catalog;
    // An entry put in by hand, not by a package: it too wins over the package's product, and only
    // the tile is counted.
    catalog.assets["wc"].id = "wc";
    std::vector<std::string> messages;
    EXPECT_EQ(mergePackageCatalogs(store, catalog, messages), 1);
    EXPECT_EQ(messages, std::vector<std::string>{"Изделие wc из «Пакет p» уже есть в каталоге — оставлено прежнее"});
}

TEST_F(PackageStoreTest, ConcurrentInstallsOfOneIdTakeTurns)
{
    const Bytes package = makePackage("p", "1", packageFiles({"t1", "t2", "t3"}), key);
    // One slot per thread, created in advance. Each thread writes only to its own slot, so no lock
    // is needed as long as the vector keeps its size.
    std::vector<std::string> errors(4);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < errors.size(); ++i) {
        threads.emplace_back([&, i] {
            // Each thread opens a store of its own on the shared folder, so the taking of turns
            // has to work between separate stores and not just within one object.
            PackageStore own;
            std::string error;
            if (!own.open(folder.path(), error)) {
                errors[i] = error;
                return;
            }
            PackageManifest manifest;
            std::vector<std::string> warnings;
            if (!own.install(package, config, manifest, warnings, error)) errors[i] = error;
        });
    }
    // All threads must be done before errors is read; they also use the package and the
    // configuration by reference.
    for (std::thread& t : threads) t.join();
    for (const std::string& error : errors) EXPECT_EQ(error, "");
    EXPECT_EQ(store.list().size(), 1u);
    // Four installs of three tiles leave three rows, so each install replaced the rows of the one
    // before.
    EXPECT_EQ(itemCount("p"), 3);
    EXPECT_TRUE(fs::exists(packagePath("p/textures/t3.png")));
    EXPECT_FALSE(fs::exists(packagePath(".staging/p")));
    EXPECT_FALSE(fs::exists(packagePath(".trash/p")));
}

TEST_F(PackageStoreTest, TheSqliteToolSeesTheIndex)
{
    // The tool is optional on a machine, so its absence skips the test instead of failing it.
    if (!haveTool("sqlite3")) GTEST_SKIP() << "sqlite3 is not installed";
    installOk(makePackage("p", "1", packageFiles({"t1", "t2"}, {"wc"}), key), config);
    // The single quotes protect the path in the shell. Queries that contain single quotes of their
    // own are put in double quotes below.
    const std::string db = "sqlite3 '" + folder.file("index.sqlite") + "' ";
    EXPECT_EQ(runTool(db + "'PRAGMA journal_mode'").output, "wal\n");
    EXPECT_EQ(runTool(db + "'PRAGMA integrity_check'").output, "ok\n");
    std::string schema = kPackageIndexSchema;
    // SQLite keeps the text of a CREATE TABLE statement without "IF NOT EXISTS ", which is 14
    // characters long, and without the closing semicolon. Removing the one and turning the other
    // into a line break gives the text the tool prints.
    for (std::size_t at; (at = schema.find("IF NOT EXISTS ")) != std::string::npos;) schema.erase(at, 14);
    for (char& c : schema)
        if (c == ';') c = '\n';
    EXPECT_EQ(runTool(db + "\"SELECT sql FROM sqlite_master WHERE type='table' ORDER BY rowid\"").output, schema);
    EXPECT_EQ(runTool(db + "\"SELECT id, name, version, signed, trusted FROM package\"").output,
              "p|Пакет p|1|1|1\n");
    // The stored text is already folded to small letters, which is what lets a search ignore case.
    // The spaces at the end of the tile rows separate empty fields and belong to the expected
    // value.
    EXPECT_EQ(runTool(db + "\"SELECT kind, id, text FROM item ORDER BY kind, id\"").output,
              "asset|wc|wc изделие wc    other\nsku|t1|t1 плитка t1 фабрика  \nsku|t2|t2 плитка t2 фабрика  \n");
}

}  // namespace
}  // namespace qor::store
