#include "store/catalog_index.h"

#include <malloc.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <iostream>
#include <set>

#include <gtest/gtest.h>
#include <sodium.h>

#include "../temp_folder.h"
#include "package_fixture.h"
#include "store/zip_archive.h"
#include "platform/address_space_limit.h"

namespace qor::store {
namespace {

using namespace testing;
using nlohmann::json;
namespace fs = std::filesystem;

std::string indexText(const json& packages, const json& vendors = json::array())
{
    return json{{"format", "qor-catalog-index"}, {"version", 1}, {"generated", "2026-05-01"}, {"vendors", vendors},
                {"packages", packages}}
        .dump();
}

std::string parseError(const std::string& text)
{
    CatalogIndex index;
    std::string error;
    return parseCatalogIndex(text, index, error) ? "" : error;
}

TEST(ParseCatalogIndex, HeaderAndStructureErrors)
{
    EXPECT_EQ(parseError(R"({"format":"qor-catalog","version":1,"packages":[]})"), "не индекс каталога (format)");
    EXPECT_EQ(parseError(R"({"version":1,"packages":[]})"), "не индекс каталога (format)");
    EXPECT_EQ(parseError(R"({"format":"qor-catalog-index","version":2,"packages":[]})"),
              "версия индекса 2 не поддерживается");
    EXPECT_EQ(parseError(R"({"format":"qor-catalog-index","packages":[]})"), "версия индекса 0 не поддерживается");
    const std::string prefix = "индекс каталога: ";
    for (const char* text : {R"({"format":"qor-catalog-index","version":1})",
                             R"({"format":"qor-catalog-index","version":1,"packages":[{"url":"a"}]})",
                             R"({"format":"qor-catalog-index","version":1,"packages":[{"id":"a"}]})",
                             R"({"format":"qor-catalog-index","version":1,"packages":[7]})",
                             R"({"format":"qor-catalog-index","version":1,"packages":[],"vendors":[{"name":"x"}]})",
                             R"({"format":"qor-catalog-index","version":1,"packages":[{"id":"a","url":"a","size":"1"}]})",
                             R"({"format":"qor-catalog-index", // comment
                                 "version":1,"packages":[]})"})
        EXPECT_EQ(parseError(text).rfind(prefix, 0), 0u) << text;
    EXPECT_EQ(parseError(R"({"format":"qor-catalog-index","version":1,"packages":[]})"), "");
}

TEST(ParseCatalogIndex, DefaultsAndTypes)
{
    const json packages = json::array(
        {json{{"id", "a"}, {"url", "a.qorpk"}},
         json{{"id", "b"}, {"url", "b.qorpk"}, {"name", "Бэ"}, {"version", "2.1"}, {"size", 5000000000ll},
              {"skuCount", 12}, {"types", {{"tile", 12}, {"grout", 0}, {"x", "3"}, {"y", 2.5}}}}});
    const json vendors = json::array({json{{"id", "f"}, {"name", "Фабрика"}, {"awaitingConsent", true}}});
    CatalogIndex index;
    std::string error;
    ASSERT_TRUE(parseCatalogIndex(indexText(packages, vendors), index, error)) << error;
    EXPECT_EQ(index.generated, "2026-05-01");
    ASSERT_EQ(index.vendors.size(), 1u);
    EXPECT_TRUE(index.vendors[0].awaitingConsent);
    ASSERT_EQ(index.packages.size(), 2u);
    EXPECT_EQ(index.packages[0].name, "a");
    EXPECT_EQ(index.packages[0].version, "0.0.0");
    EXPECT_EQ(index.packages[1].size, 5000000000ll);
    EXPECT_EQ(index.packages[1].skuCount, 12);
    using Types = std::vector<std::pair<std::string, std::int32_t>>;
    EXPECT_EQ(index.packages[1].types, (Types{{"tile", 12}}));
}

// A factory folder with its index, signature and package files, and a store to install into.
class FactoryFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(store.open(storeFolder.path(), error)) << error;
    }

    // Writes a package file and returns its index entry.
    json addPackage(const std::string& id, const std::string& version, const std::optional<KeyPair>& signer,
                    const std::string& vendor = "factory")
    {
        const Bytes package = makePackage(id, version, packageFiles({id + "-tile"}), signer, vendor);
        factory.write("packages/" + id + ".qorpk", std::string(package.begin(), package.end()));
        return {{"id", id},
                {"url", "packages/" + id + ".qorpk"},
                {"version", version},
                {"vendor", vendor},
                {"size", package.size()},
                {"sha256", sha256Hex(package)}};
    }

    void writeIndex(const json& packages, const std::optional<KeyPair>& signer,
                    const json& vendors = json::array({json{{"id", "factory"}}}))
    {
        const std::string text = indexText(packages, vendors);
        factory.write("index.json", text);
        if (!signer) return;
        unsigned char sig[crypto_sign_BYTES];
        crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                             signer->secretKey.data());
        factory.write("index.json.sig", toHex(sig, sizeof sig) + "\n");
    }

    bool load(CatalogIndex& index, std::string& error, bool checkPresence = false, bool deferInstall = false)
    {
        return loadFactoryIndex(factory.path(), store, config, index, error, checkPresence, deferInstall);
    }

    TempFolder factory;
    TempFolder storeFolder;
    PackageStore store;
    KeyPair key = keyOf(1);
    PackageStoreConfig config = trusting({keyOf(1)});
};

TEST_F(FactoryFolderTest, SignedFolderInstallsItsPackages)
{
    writeIndex(json::array({addPackage("a", "1.0", key), addPackage("b", "1.0", key)}), key);
    CatalogIndex index;
    std::string error;
    ASSERT_TRUE(load(index, error)) << error;
    EXPECT_TRUE(index.signatureVerified);
    EXPECT_EQ(index.installedCount, 2);
    EXPECT_TRUE(index.messages.empty());
    EXPECT_EQ(store.list().size(), 2u);
    ASSERT_TRUE(load(index, error)) << error;
    EXPECT_EQ(index.installedCount, 0);
    EXPECT_EQ(index.currentCount, 2);
}

TEST_F(FactoryFolderTest, SignatureRules)
{
    writeIndex(json::array({addPackage("a", "1", key)}), std::nullopt);
    CatalogIndex index;
    std::string error;
    EXPECT_FALSE(load(index, error));
    EXPECT_EQ(error, "у индекса каталога нет подписи (index.json.sig)");
    writeIndex(json::array({addPackage("a", "1", key)}), keyOf(9));
    EXPECT_FALSE(load(index, error));
    EXPECT_EQ(error, "подпись индекса каталога неверна или ключ издателя не доверенный");

    config.allowUntrusted = true;
    ASSERT_TRUE(load(index, error)) << error;
    EXPECT_FALSE(index.signatureVerified);
    EXPECT_EQ(index.messages, std::vector<std::string>{"Индекс каталога без проверенной подписи"});
    EXPECT_EQ(index.installedCount, 1);

    fs::remove(factory.file("index.json"));
    EXPECT_FALSE(load(index, error));
    EXPECT_EQ(error, "Файл «" + (fs::path(factory.path()) / "index.json").string() + "» не открывается");
}

TEST_F(FactoryFolderTest, VersionsDecideWhatIsCurrent)
{
    const KeyPair signer = key;
    std::string error;
    CatalogIndex index;
    writeIndex(json::array({addPackage("p", "1.2.0", signer)}), key);
    ASSERT_TRUE(load(index, error));
    for (const auto& [version, current] : {std::pair{"1.2.0", true}, std::pair{"1.1.9", true}, std::pair{"1.10.0", false}}) {
        writeIndex(json::array({addPackage("p", version, signer)}), key);
        ASSERT_TRUE(load(index, error)) << error;
        EXPECT_EQ(index.currentCount, current ? 1 : 0) << version;
        EXPECT_EQ(index.installedCount, current ? 0 : 1) << version;
    }
    EXPECT_EQ(store.list().at(0).version, "1.10.0");
}

TEST_F(FactoryFolderTest, PresenceDeferralAndPackageErrors)
{
    json missing = addPackage("gone", "1", key);
    fs::remove(factory.file("packages/gone.qorpk"));
    json climbing = addPackage("up", "1", key);
    climbing["url"] = "../x.qorpk";
    json drive = addPackage("drive", "1", key);
    drive["url"] = "C:\\x.qorpk";
    json wrongDigest = addPackage("sha", "1", key);
    wrongDigest["sha256"] = std::string(64, '0');
    json ok = addPackage("ok", "1", key);
    writeIndex(json::array({missing, climbing, drive, wrongDigest, ok}), key);

    CatalogIndex index;
    std::string error;
    ASSERT_TRUE(load(index, error, true, true)) << error;
    EXPECT_EQ(index.missingCount, 1);
    ASSERT_EQ(index.pending.size(), 4u);
    EXPECT_EQ(index.pending[0].id, "up");
    EXPECT_TRUE(store.list().empty());

    ASSERT_TRUE(load(index, error, true, false)) << error;
    EXPECT_EQ(index.missingCount, 1);
    EXPECT_EQ(index.installedCount, 1);
    const std::vector<std::string> messages = {
        "Пакет «up»: недопустимый путь «../x.qorpk»",
        "Пакет «drive»: недопустимый путь «C:\\x.qorpk»",
        "Пакет «sha»: контрольная сумма SHA-256 не совпадает с индексом",
    };
    EXPECT_EQ(index.messages, messages);
}

TEST_F(FactoryFolderTest, CheckIndexedFileSizeAndDigest)
{
    json entry = addPackage("p", "1", key);
    CatalogIndex index;
    std::string error;
    ASSERT_TRUE(parseCatalogIndex(indexText(json::array({entry})), index, error));
    CatalogIndex::Package package = index.packages[0];
    std::vector<std::uint8_t> bytes;
    std::string upper = package.sha256;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    package.sha256 = upper;
    EXPECT_TRUE(checkIndexedFile(factory.path(), package, bytes, error)) << error;
    EXPECT_FALSE(bytes.empty());

    CatalogIndex::Package unchecked = package;
    unchecked.size = 0;
    unchecked.sha256.clear();
    EXPECT_TRUE(checkIndexedFile(factory.path(), unchecked, bytes, error)) << error;

    CatalogIndex::Package wrongSize = package;
    wrongSize.size += 1;
    bytes = {1, 2, 3};
    EXPECT_FALSE(checkIndexedFile(factory.path(), wrongSize, bytes, error));
    EXPECT_EQ(error, "размер файла не совпадает с индексом");

    CatalogIndex::Package empty = package;
    empty.url.clear();
    EXPECT_FALSE(checkIndexedFile(factory.path(), empty, bytes, error));
    EXPECT_EQ(error, "недопустимый путь «»");
}

TEST_F(FactoryFolderTest, AHugeFileIsRefusedBeforeItIsRead)
{
    // Sparse files: they take no disk space and must never be read into memory.
    factory.write("big.qorpk", "");
    fs::resize_file(factory.file("big.qorpk"), 3000000000ull);
    factory.write("huge.qorpk", "");
    fs::resize_file(factory.file("huge.qorpk"), 4294967297ull);
    CatalogIndex::Package package;
    package.id = "p";
    package.url = "big.qorpk";
    package.size = 1000;
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(checkIndexedFile(factory.path(), package, bytes, error));
    EXPECT_EQ(error, "размер файла не совпадает с индексом");
    package.url = "huge.qorpk";
    package.size = 0;
    EXPECT_FALSE(checkIndexedFile(factory.path(), package, bytes, error));
    EXPECT_EQ(error, "Пакет больше допустимого (файл до 2 ГБ, всего до 4 ГБ)");
    package.size = 4294967297ll;
    EXPECT_FALSE(checkIndexedFile(factory.path(), package, bytes, error));
    EXPECT_EQ(error, "Пакет больше допустимого (файл до 2 ГБ, всего до 4 ГБ)");
}

// A listed package is held whole for its install, on the installer's pool thread too, and a large
// one may not fit in the memory left: it is refused by the name its index gives, and the folder's
// other packages go on. The address space is limited while they load; the file is sparse, so it
// takes no disk.
TEST_F(FactoryFolderTest, APackageThatDoesNotFitInMemoryIsRefusedByName)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer ends the program on an allocation it cannot make rather than throw";
#endif
    constexpr std::uint64_t kSize = std::uint64_t{3} << 30;
    factory.write("packages/big.qorpk", "");
    fs::resize_file(factory.file("packages/big.qorpk"), kSize);
    const json big = {{"id", "big"}, {"url", "packages/big.qorpk"}, {"name", "Большой пакет"}, {"size", kSize}};
    writeIndex(json::array({big, addPackage("small", "1", key)}), key);
    CatalogIndex index;
    std::string error, installError;
    std::vector<std::string> warnings;
    {
        AddressSpaceLimit limit(std::uint64_t{256} << 20);
        ASSERT_TRUE(load(index, error)) << error;
        EXPECT_FALSE(installIndexedPackage(factory.path(), index.packages[0], store, config, warnings, installError));
    }
    const std::string refused = "Недостаточно памяти, чтобы поставить пакет «Большой пакет»";
    EXPECT_EQ(index.messages, std::vector<std::string>{"Пакет «Большой пакет»: " + refused});
    EXPECT_EQ(installError, refused);
    EXPECT_EQ(index.installedCount, 1);
    ASSERT_EQ(store.list().size(), 1u);
    EXPECT_EQ(store.list()[0].id, "small");
}

// An index larger than an index may be is refused by its name before it is read, at the cap and
// past it alike (the files are sparse, so they take no disk); one within the cap that the memory left
// cannot hold is refused by its name too, and the program goes on. The folder is read at every start.
TEST_F(FactoryFolderTest, AnIndexTooLargeOrTooLargeForTheMemoryLeftIsRefusedByName)
{
    mapLargeBlocksAlone();
    const std::string path = (fs::path(factory.path()) / "index.json").string();
    CatalogIndex index;
    std::string error;
    for (const std::uint64_t size : {(std::uint64_t{32} << 20) + 1, std::uint64_t{1} << 40}) {
        factory.write("index.json", "");
        fs::resize_file(factory.file("index.json"), size);
        EXPECT_FALSE(load(index, error)) << size;
        EXPECT_EQ(error, "индекс каталога «" + path + "» больше допустимого (до 32 МБ)") << size;
    }
#if !defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer ends the program on an allocation it cannot make rather than throw.
    fs::resize_file(factory.file("index.json"), std::uint64_t{32} << 20);
    expectUnderMemoryLimit(
        std::uint64_t{8} << 20, [&] { return load(index, error) ? std::string("read") : error; },
        "Недостаточно памяти, чтобы прочитать индекс каталога «" + path + "»");
    // An index read whole whose document needs far more memory than its text (an empty object takes
    // two bytes to write and a node and a tree to hold) is refused by its name too.
    std::string many;
    for (int i = 0; i < 1000000; ++i) many += "{},";
    factory.write("index.json", R"({"format":"qor-catalog-index","version":1,"packages":[)" + many + "{}]}");
    config.allowUntrusted = true;
    expectUnderMemoryLimit(
        std::uint64_t{24} << 20, [&] { return load(index, error) ? std::string("read") : error; },
        "Недостаточно памяти, чтобы прочитать индекс каталога «" + path + "»");
#endif
}

// Every file a factory folder holds (its index, the index's signature, a listed package) that is a
// huge sparse file or reports no size (a link to a file under /proc, which reads on far past any
// cap) is refused by its name, and the start goes on: the folder is read at every start, where an
// escaping exception or an endless read would end or hang the program each time. A signature or a
// package so refused leaves the folder's other packages installed when unsigned folders are allowed.
TEST_F(FactoryFolderTest, EveryFileOfTheFolderThatIsHugeOrOfNoSizeIsRefusedByItsName)
{
    const std::string root = factory.path();
    const struct {
        const char* file;
        bool folderRead;  ///< whether the folder is used, its other package installed
        std::string refusal;  ///< the error or the message naming the file
    } files[] = {
        {"index.json", false, "индекс каталога «" + root + "/index.json» больше допустимого (до 32 МБ)"},
        {"index.json.sig", true, "Файл «" + root + "/index.json.sig» больше допустимого (до 64 КБ)"},
        {"packages/a.qorpk", true, "Пакет «a»: размер файла не совпадает с индексом"},
    };
    const std::vector<std::function<void(const std::string&)>> makers = {
        [](const std::string& file) { fs::resize_file(file, std::uint64_t{1} << 40); },
        [](const std::string& file) {
            fs::remove(file);
            fs::create_symlink("/proc/self/pagemap", file);
        },
    };
    for (const bool allowUntrusted : {false, true}) {
        config.allowUntrusted = allowUntrusted;
        for (const auto& f : files) {
            for (std::size_t m = 0; m < makers.size(); ++m) {
                SCOPED_TRACE(std::string(f.file) + " #" + std::to_string(m) + (allowUntrusted ? " untrusted" : ""));
                fs::remove_all(storeFolder.path());
                std::string error;
                store.open(storeFolder.path(), error);
                // A link left by the previous case would take the new file's bytes to /proc.
                for (const auto& other : files) fs::remove(factory.file(other.file));
                writeIndex(json::array({addPackage("a", "1", key), addPackage("b", "1", key)}), key);
                makers[m](factory.file(f.file));
                CatalogIndex index;
                // A refused signature refuses the folder unless unsigned folders are allowed.
                const bool used = f.folderRead && (allowUntrusted || std::string(f.file) != "index.json.sig");
                ASSERT_EQ(load(index, error), used) << error;
                if (!used) {
                    EXPECT_EQ(error, f.refusal);
                    continue;
                }
                EXPECT_NE(std::find(index.messages.begin(), index.messages.end(), f.refusal), index.messages.end())
                    << ::testing::PrintToString(index.messages);
                std::set<std::string> installed;
                for (const PackageManifest& p : store.list()) installed.insert(p.id);
                EXPECT_TRUE(installed.count("b"));
            }
        }
    }
}

// A listed package read whole may still leave too little memory to unpack its manifest: it is refused
// by the name its index gives, as one too large to read is, and nothing is installed. The manifest
// packs a hundredfold (blanks in a pattern), so the file is read in a little memory and its manifest
// needs far more.
TEST_F(FactoryFolderTest, APackageWhoseManifestDoesNotFitInMemoryIsRefusedByName)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer ends the program on an allocation it cannot make rather than throw";
#endif
    mapLargeBlocksAlone();
    std::string pattern;
    for (std::uint32_t state = 1; pattern.size() < 97; state = state * 1103515245u + 12345u)
        pattern += " \t\r\n"[(state >> 16) % 4];
    std::string manifest = R"({"format": "qorpk", "id": "m")";
    while (manifest.size() + pattern.size() < (std::size_t{4} << 20) - 1) manifest += pattern;
    ZipWriter zip;
    zip.addFile("manifest.json", manifest + "}", true);
    const Bytes archive = zip.finish();
    factory.write("packages/m.qorpk", std::string(archive.begin(), archive.end()));
    writeIndex(json::array({{{"id", "m"}, {"url", "packages/m.qorpk"}, {"name", "Пакет с манифестом"}}}), key);
    CatalogIndex index;
    std::string error;
    ASSERT_TRUE(load(index, error, false, true)) << error;
    expectUnderMemoryLimit(
        std::uint64_t{1} << 20,
        [&] {
            std::vector<std::string> warnings;
            installIndexedPackage(factory.path(), index.pending.at(0), store, config, warnings, error);
            return error;
        },
        "Недостаточно памяти, чтобы поставить пакет «Пакет с манифестом»");
    EXPECT_TRUE(store.list().empty());
}

PackageManifest installed(const std::string& id, const std::string& vendor, bool isSigned, const std::string& key)
{
    PackageManifest p;
    p.id = id;
    p.vendor = vendor;
    p.isSigned = isSigned;
    p.publisherKey = key;
    return p;
}

TEST(FindVanishedPackages, OnlySignedPackagesOfKnownFactoriesAndPublishers)
{
    const std::string pub(64, 'a');
    const std::string stranger(64, 'b');
    CatalogIndex verified;
    verified.signatureVerified = true;
    verified.vendors.push_back({"factory", "", "", false});
    CatalogIndex::Package listed;
    listed.id = "still";
    listed.vendor = "factory";
    verified.packages.push_back(listed);
    CatalogIndex unverified;
    CatalogIndex::Package other;
    other.id = "elsewhere";
    other.vendor = "other";
    unverified.packages.push_back(other);

    std::string upperPub = pub;
    for (char& c : upperPub) c = 'A';
    const std::vector<PackageManifest> packages = {
        installed("still", "factory", true, upperPub),  // listed; its publisher becomes known
        installed("gone", "factory", true, pub),        // vanished
        installed("unsigned", "factory", false, pub),   // never removed this way
        installed("foreign", "factory", true, stranger),
        installed("novendor", "", true, pub),
        installed("elsewhere", "factory", true, pub),  // listed by another index
        installed("other-gone", "other", true, pub),   // its factory has no verified index
    };
    EXPECT_EQ(findVanishedPackages(packages, {verified, unverified}), std::vector<std::string>{"gone"});

    // Without a listed package of that publisher nothing is vanished.
    std::vector<PackageManifest> withoutPublisher = packages;
    withoutPublisher[0].publisherKey = stranger + "x";
    EXPECT_TRUE(findVanishedPackages(withoutPublisher, {verified, unverified}).empty());
}

}  // namespace
}  // namespace qor::store
