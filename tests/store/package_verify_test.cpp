/*
 * Drives verifyPackage and writePackage with small packages built in memory and compares the
 * outcome with exact user-facing messages. Well-formed packages come from makePackage. Defective
 * ones are put together entry by entry, so a test can start from a manifest that matches its files
 * and spoil a single thing. The trust settings passed along decide which check is reached: a
 * config that admits untrusted packages lets an unsigned one through to the checks of manifest,
 * files and catalogue. The writer tests cover refused input, the limit on the entry count, and a
 * signature check by an independent implementation.
 */
#include "store/package_verify.h"

#include <cctype>

#include <gtest/gtest.h>
#include <sodium.h>

#include "../temp_folder.h"
#include "package_fixture.h"
#include "store/zip_archive.h"
#include "tool_runner.h"

namespace qor::store {
namespace {

using namespace testing;
using nlohmann::json;

// A package made by hand: the manifest JSON as given, an optional signature text and the files.
Bytes crafted(const json& manifest, const Files& files, const std::optional<std::string>& sig = std::nullopt,
              const Files& extra = {})
{
    // Nothing is compared here, so manifest and files may disagree. Entries in `extra` reach the
    // archive without being listed in the manifest, unless the caller listed them itself. The
    // manifest is written as dump() gives it, the same text the tests pass to signText; any other
    // formatting would break the signature.
    ZipWriter writer;
    writer.addFile("manifest.json", manifest.dump(), true);
    if (sig) writer.addFile("manifest.sig", *sig, false);
    for (const auto& [path, bytes] : files) writer.addFile(path, bytes, true);
    for (const auto& [path, bytes] : extra) writer.addFile(path, bytes, true);
    return writer.finish();
}

// Takes hashes and sizes from the real bytes, so the result agrees with `files` until a test
// changes it. It sets no publisher key; a test that signs has to add one before it dumps the text.
json manifestOf(const std::string& id, const Files& files)
{
    PackageManifest m;
    m.id = id;
    m.name = "Пакет";
    for (const auto& [path, bytes] : files) m.files.push_back({path, sha256Hex(bytes), bytes.size()});
    return manifestToJson(m);
}

// Makes a detached Ed25519 signature over the text as given and returns it in hex: 64 bytes become
// 128 characters. The length pointer may be null because such a signature has a fixed size.
std::string signText(const KeyPair& key, const std::string& text)
{
    unsigned char sig[crypto_sign_BYTES];
    crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                         key.secretKey.data());
    return toHex(sig, sizeof sig);
}

// Returns an empty string when the package is accepted, so a comparison with "" expects success.
// The verified result is dropped; tests that look at trust, warnings or the refusal type call
// verifyPackage themselves.
std::string verifyError(const Bytes& package, const PackageStoreConfig& config = {})
{
    VerifiedPackage result;
    std::string error;
    return verifyPackage(package, config, result, error) ? "" : error;
}

// Has no trusted keys but allows untrusted packages, so unsigned hand-made packages get past the
// trust rules and fail, if at all, on the defect under test.
PackageStoreConfig lenient()
{
    PackageStoreConfig config;
    config.allowUntrusted = true;
    return config;
}

TEST(VerifyPackage, WrittenWithATrustedKeyVerifiesAsTrusted)
{
    const KeyPair key = keyOf(1);
    const Bytes package = makePackage("riviro.2026", "1.2.0", packageFiles({"t1", "t2"}, {"wc"}), key);
    VerifiedPackage result;
    std::string error;
    ASSERT_TRUE(verifyPackage(package, trusting({key}), result, error)) << error;
    EXPECT_TRUE(result.isSigned);
    EXPECT_TRUE(result.trusted);
    EXPECT_EQ(result.id, "riviro.2026");
    EXPECT_EQ(result.version, "1.2.0");
    EXPECT_EQ(result.publisherKey, hexKey(key));
    EXPECT_TRUE(result.warnings.empty());
    EXPECT_EQ(result.contents.size(), 3u);
    EXPECT_EQ(result.catalog.skus.size(), 2u);
    // Cards and assets alike are stamped with the id of the package they came from.
    for (const auto& [id, sku] : result.catalog.skus) EXPECT_EQ(sku.source, "riviro.2026");
    EXPECT_EQ(result.catalog.assets.at("wc").source, "riviro.2026");

    // Trusted keys match whatever the case of their hex digits. The cast to unsigned char is
    // needed because toupper is undefined for negative char values.
    std::string upper = hexKey(key);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    ASSERT_TRUE(verifyPackage(package, {{upper}}, result, error)) << error;
    EXPECT_TRUE(result.trusted);
}

TEST(VerifyPackage, TrustPolicy)
{
    const KeyPair key = keyOf(1);
    const KeyPair stranger = keyOf(2);
    const Files files = packageFiles({"t"});
    const Bytes unsigned_ = makePackage("p", "1", files, std::nullopt);
    const Bytes foreign = makePackage("p", "1", files, stranger);
    // With a trusted list and no leniency, an unsigned package and one from an unlisted key are
    // refused with different messages. The second shows just the first 16 hex digits of the key.
    EXPECT_EQ(verifyError(unsigned_, trusting({key})),
              "Пакет «Пакет p» не подписан — установка неподписанных пакетов выключена");
    EXPECT_EQ(verifyError(foreign, trusting({key})),
              "Пакет «Пакет p» подписан неизвестным издателем (ключ " + hexKey(stranger).substr(0, 16) +
                  "…) — добавьте ключ в доверенные");
    // The same two packages are accepted under the lenient config, but stay untrusted and carry
    // exactly one warning each, which names the reason.
    for (const auto& [package, warning] :
         {std::pair{unsigned_, "Пакет не подписан"}, std::pair{foreign, "Издатель пакета не в списке доверенных"}}) {
        VerifiedPackage result;
        std::string error;
        ASSERT_TRUE(verifyPackage(package, lenient(), result, error)) << error;
        EXPECT_FALSE(result.trusted);
        EXPECT_EQ(result.warnings, std::vector<std::string>{warning});
    }
}

TEST(VerifyPackage, SignatureTextForms)
{
    const KeyPair key = keyOf(3);
    const Files files = packageFiles({"t"});
    json manifest = manifestOf("p", files);
    // The key goes in before the dump, since the signature covers the whole manifest text
    // including this field.
    manifest["publisherKey"] = hexKey(key);
    const std::string sig = signText(key, manifest.dump());
    std::string upper = sig;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Line ends or spaces after the signature and upper-case hex digits are accepted. A space in
    // the middle, between digits 64 and 65, is not.
    EXPECT_EQ(verifyError(crafted(manifest, files, sig + "\r\n"), trusting({key})), "");
    EXPECT_EQ(verifyError(crafted(manifest, files, upper + " \n"), trusting({key})), "");
    const std::string broken = "Подпись пакета «Пакет» не сходится — пакет изменён после подписи, не устанавливаем";
    EXPECT_EQ(verifyError(crafted(manifest, files, sig.substr(0, 64) + " " + sig.substr(64)), lenient()), broken);
    json tampered = manifest;
    tampered["version"] = "9";
    EXPECT_EQ(verifyError(crafted(tampered, files, sig), lenient()), broken);
    // The signature is correct for this text, but the manifest names no key to check it against.
    // That counts as a broken signature, not as an unsigned package.
    json keyless = manifestOf("p", files);
    EXPECT_EQ(verifyError(crafted(keyless, files, signText(key, keyless.dump())), lenient()), broken);

    // A publisher key without a signature leaves the package unsigned.
    VerifiedPackage result;
    std::string error;
    ASSERT_TRUE(verifyPackage(crafted(manifest, files), lenient(), result, error)) << error;
    EXPECT_FALSE(result.isSigned);
    EXPECT_EQ(verifyError(crafted(manifest, files), trusting({key})),
              "Пакет «Пакет» не подписан — установка неподписанных пакетов выключена");
}

// Only the trust rules give a typed refusal the user may override: a signature that does not
// verify is refused whatever allowUntrusted says, and never as a trust refusal.
TEST(VerifyPackage, OnlyTheTrustRulesRefuseWithATrustRefusal)
{
    const KeyPair key = keyOf(1);
    const KeyPair stranger = keyOf(2);
    const Files files = packageFiles({"t"});
    json manifest = manifestOf("p", files);
    manifest["publisherKey"] = hexKey(stranger);
    const std::string sig = signText(stranger, manifest.dump());
    json tampered = manifest;
    tampered["version"] = "9";
    struct Case {
        Bytes package;
        PackageStoreConfig config;
        TrustRefusal refusal;
    };
    // The tampered manifest names the stranger's key, so under trusting({key}) it has both an
    // unknown publisher and a bad signature. Expecting None there shows that the bad signature
    // wins, and a caller cannot mistake it for a refusal the user may override.
    for (const Case& c : {Case{makePackage("p", "1", files, std::nullopt), trusting({key}), TrustRefusal::Unsigned},
                          Case{makePackage("p", "1", files, stranger), trusting({key}), TrustRefusal::UnknownPublisher},
                          Case{crafted(tampered, files, sig), trusting({key}), TrustRefusal::None},
                          Case{crafted(tampered, files, sig), lenient(), TrustRefusal::None}}) {
        VerifiedPackage result;
        std::string error;
        EXPECT_FALSE(verifyPackage(c.package, c.config, result, error));
        EXPECT_EQ(result.refusal, c.refusal) << error;
    }
}

TEST(VerifyPackage, ArchiveAndManifestRefusals)
{
    const Files files = packageFiles({"t"});
    ZipWriter noManifest;
    noManifest.addFile("catalog.json", std::string_view("{}"), true);
    // Uses the default config, which allows nothing untrusted: an unreadable archive or an absent
    // manifest is reported before trust is considered.
    EXPECT_EQ(verifyError(bytesOf("not a zip archive at all, long enough")),
              "Это не ZIP-архив (нет центрального каталога)");
    EXPECT_EQ(verifyError(noManifest.finish()), "Это не пакет каталога: ");
    ZipWriter broken;
    broken.addFile("manifest.json", std::string_view("{not json"), false);
    // rfind(prefix, 0) == 0 tests for a leading prefix. Just the beginning is compared because the
    // rest of the message is detail about the parse failure.
    EXPECT_EQ(verifyError(broken.finish(), lenient()).rfind("Манифест пакета повреждён: ", 0), 0u);

    json manifest = manifestOf("p", files);
    json wrongFormat = manifest;
    wrongFormat["format"] = "zip";
    EXPECT_EQ(verifyError(crafted(wrongFormat, files), lenient()), "Манифест пакета повреждён: format ≠ qorpk");
    json noVersion = manifest;
    // An absent formatVersion is treated as version 0 and refused as an unsupported one.
    noVersion.erase("formatVersion");
    EXPECT_EQ(verifyError(crafted(noVersion, files), lenient()),
              "Манифест пакета повреждён: версия формата 0 новее программы — обновите QORVANE 3D");
    json boolVersion = manifest;
    // nlohmann::json turns true into 1 when asked for an int, so without a look at the value's
    // type this manifest could pass as version 1.
    boolVersion["formatVersion"] = true;
    EXPECT_EQ(verifyError(crafted(boolVersion, files), lenient()).rfind("Манифест пакета повреждён: ", 0), 0u);
    json noFiles = manifest;
    noFiles.erase("files");
    EXPECT_EQ(verifyError(crafted(noFiles, files), lenient()).rfind("Манифест пакета повреждён: ", 0), 0u);
    json badId = manifest;
    badId["id"] = "Riviro";
    EXPECT_EQ(verifyError(crafted(badId, files), lenient()), "Недопустимый id пакета «Riviro»");
}

TEST(VerifyPackage, FileRefusalsInPrecedenceOrder)
{
    const Files files = packageFiles({"t"});
    const json manifest = manifestOf("p", files);
    // Appends one entry to a copy of the valid manifest. The archive's files stay as they are, so
    // a listed file exists only if the test also passes it as `extra`.
    const auto withFile = [&](const json& entry) {
        json m = manifest;
        m["files"].push_back(entry);
        return m;
    };
    const std::string sha = sha256Hex(std::string("x"));
    // No such file is in the archive either, yet the path is what gets reported: paths are checked
    // before presence.
    EXPECT_EQ(verifyError(crafted(withFile({{"path", "../x"}, {"sha256", sha}, {"size", 1}}), files), lenient()),
              "Недопустимый путь в манифесте: «../x»");
    // Differs from the listed "textures/t.png" in case alone, so duplicates are found without
    // regard to case.
    EXPECT_EQ(verifyError(crafted(withFile({{"path", "Textures/t.png"}, {"sha256", sha}, {"size", 1}}), files),
                          lenient()),
              "Файл «Textures/t.png» указан в манифесте дважды");
    // 2147483649 is 2 GiB plus one byte. The archive holds no "big", so the limit is applied to
    // the declared size before the file is looked for.
    EXPECT_EQ(verifyError(crafted(withFile({{"path", "big"}, {"sha256", sha}, {"size", 2147483649ull}}), files),
                          lenient()),
              "Пакет больше допустимого (файл до 2 ГБ, всего до 4 ГБ)");
    // Exactly 2 GiB passes the limit and is caught by the check of the content instead.
    EXPECT_EQ(verifyError(crafted(withFile({{"path", "big"}, {"sha256", sha}, {"size", 2147483648ull}}), files,
                                  std::nullopt, {{"big", bytesOf("x")}}),
                          lenient()),
              "Файл «big» изменён (хеш не совпадает с манифестом)");
    EXPECT_EQ(verifyError(crafted(withFile({{"path", "gone"}, {"sha256", sha}, {"size", 1}}), files), lenient()),
              "В пакете нет файла «gone» из манифеста");
    // Here the size of 1 is right and just the content differs, "y" instead of "x".
    EXPECT_EQ(verifyError(crafted(withFile({{"path", "x"}, {"sha256", sha}, {"size", 1}}), files, std::nullopt,
                                  {{"x", bytesOf("y")}}),
                          lenient()),
              "Файл «x» изменён (хеш не совпадает с манифестом)");
    EXPECT_EQ(verifyError(crafted(manifest, files, std::nullopt, {{"extra.txt", bytesOf("y")}}), lenient()),
              "В пакете лишний файл «extra.txt», которого нет в манифесте");
    // The content is right, but the hash is written in upper case. Unlike keys and signatures,
    // file hashes have to be in lower-case hex.
    json upperSha = withFile({{"path", "x"}, {"sha256", sha}, {"size", 1}});
    std::string shaUpper = sha;
    for (char& c : shaUpper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    upperSha["files"].back()["sha256"] = shaUpper;
    EXPECT_EQ(verifyError(crafted(upperSha, files, std::nullopt, {{"x", bytesOf("x")}}), lenient()),
              "Файл «x» изменён (хеш не совпадает с манифестом)");
}

TEST(VerifyPackage, CatalogueRefusals)
{
    const Files pictures = {{"textures/t.png", bytesOf("png")}};
    EXPECT_EQ(verifyError(crafted(manifestOf("p", pictures), pictures), lenient()), "В пакете нет catalog.json");

    // A catalogue without records gets the bare message; when a record was rejected, as in the
    // next case, its reason is appended.
    const Files empty = {{"catalog.json", bytesOf(R"({"format":"qor-catalog","version":1})")}};
    EXPECT_EQ(verifyError(crafted(manifestOf("p", empty), empty), lenient()), "В пакете нет ни одной карточки");
    const Files bad = {{"catalog.json", bytesOf(R"({"format":"qor-catalog","version":1,"skus":[{"id":""}]})")}};
    EXPECT_EQ(verifyError(crafted(manifestOf("p", bad), bad), lenient()),
              "В пакете нет ни одной карточки: Каталог, запись 1: пустой id");

    // The picture is removed before the manifest is made, so manifest and archive agree and what
    // is left to refuse is the catalogue's link to it.
    Files dangling = packageFiles({"t"});
    dangling.erase("textures/t.png");
    EXPECT_EQ(verifyError(crafted(manifestOf("p", dangling), dangling), lenient()),
              "«Плитка t», A: ссылка на файл «textures/t.png», которого нет в пакете");
    // A face with no picture at all is reported as a link to an empty path.
    const Files noAlbedo = {{"catalog.json",
                             bytesOf(R"({"format":"qor-catalog","version":1,"skus":[{"id":"t","name":"Т",)"
                                     R"("size":[1,1],"faces":[{"name":"Лицо"}]}]})")}};
    EXPECT_EQ(verifyError(crafted(manifestOf("p", noAlbedo), noAlbedo), lenient()),
              "«Т», Лицо: ссылка на файл «», которого нет в пакете");

    // Products without a single tile are enough: the rule about having at least one card is met by
    // either kind.
    const Files productsOnly = {{"catalog.json", bytesOf(catalogText({}, {"wc"}))}};
    EXPECT_EQ(verifyError(crafted(manifestOf("p", productsOnly), productsOnly), lenient()), "");
}

TEST(WritePackage, Refusals)
{
    Bytes out;
    std::string error;
    PackageManifest manifest;
    // The files are valid here, so the id alone causes the refusal. Each later step repairs the
    // previous defect and brings in the next.
    manifest.id = "Bad Id";
    EXPECT_FALSE(writePackage(manifest, packageFiles({"t"}), std::nullopt, out, error));
    EXPECT_EQ(error, "id пакета: только латиница в нижнем регистре, цифры, «.», «_», «-» (например, riviro.2026)");
    manifest.id = "good";
    EXPECT_FALSE(writePackage(manifest, {{"a.png", {}}}, std::nullopt, out, error));
    EXPECT_EQ(error, "В пакете нет catalog.json");
    Files files = packageFiles({"t"});
    // The writer makes this entry itself for signed packages, so the name is refused even when no
    // key is given.
    files["manifest.sig"] = bytesOf("x");
    EXPECT_FALSE(writePackage(manifest, files, std::nullopt, out, error));
    EXPECT_EQ(error, "Недопустимый путь в пакете: «manifest.sig»");
}

// An archive without ZIP64 counts its entries in 16 bits, and 0xFFFF announces ZIP64: with the manifest
// and the signature, a signed package holds at most 65,532 files of its own.
TEST(WritePackage, RefusesMoreEntriesThanTheArchiveCountHolds)
{
    PackageManifest manifest;
    manifest.id = "many";
    Files files = packageFiles({});
    // Adds 65,531 files to the one from packageFiles({}), 65,532 in all. With the manifest and the
    // signature the archive has 65,534 entries, the highest count allowed.
    for (int i = 1; i < 65532; ++i) files["f/" + std::to_string(i)] = {};
    Bytes out;
    std::string error;
    ASSERT_TRUE(writePackage(manifest, files, keyOf(1), out, error)) << error;
    ZipReader reader;
    ASSERT_TRUE(reader.readDirectory(out, error)) << error;
    EXPECT_EQ(reader.entries().size(), 65534U);

    files["f/65532"] = {};
    // Emptied so that the check below shows the refused call left no partial archive in it.
    out = {};
    EXPECT_FALSE(writePackage(manifest, files, keyOf(1), out, error));
    EXPECT_EQ(error, "В пакете 65 535 записей, а ZIP-архив без ZIP64 вмещает не больше 65 534");
    EXPECT_TRUE(out.empty());
    // Without a signature there is one entry fewer: 65,533 files and the manifest make 65,534,
    // which fits again.
    EXPECT_TRUE(writePackage(manifest, files, std::nullopt, out, error)) << error;
}

TEST(WritePackage, PicturesAreStoredAndTheSignatureVerifiesWithPythonCryptography)
{
    const KeyPair key = keyOf(5);
    Files files = packageFiles({"t"});
    // 4000 equal bytes shrink well, so this entry shows that compression is really used for files
    // other than pictures.
    files["models/a.glb"] = Bytes(4000, 'g');
    const Bytes package = makePackage("p", "1", files, key);
    ZipReader reader;
    std::string error;
    ASSERT_TRUE(reader.readDirectory(package, error));
    for (const ZipEntry& entry : reader.entries()) {
        const bool stored = entry.name == "textures/t.png" || entry.name == "manifest.sig";
        const bool deflated = entry.name == "models/a.glb";
        if (stored || deflated) {
            // Method 0 is stored and 8 is deflate. Other entries, such as the manifest, are left
            // unchecked.
            EXPECT_EQ(entry.method, stored ? 0 : 8) << entry.name;
        }
    }
    TempFolder folder;
    folder.write("p.qorpk", std::string(package.begin(), package.end()));
    // verify() raises an exception on a mismatch, so "ok" is printed only if the signature fits
    // the raw manifest bytes in the archive. testzip() returns None when every entry's CRC is
    // right, hence the expected "ok None".
    const std::string script =
        "import zipfile\n"
        "from cryptography.hazmat.primitives.asymmetric.ed25519 import Ed25519PublicKey\n"
        "z = zipfile.ZipFile('" + folder.file("p.qorpk") + "')\n"
        "Ed25519PublicKey.from_public_bytes(bytes.fromhex('" + hexKey(key) + "'))"
        ".verify(bytes.fromhex(z.read('manifest.sig').decode()), z.read('manifest.json'))\n"
        "print('ok', z.testzip())\n";
    // Comes after the checks of the compression methods, so those still run on a machine where the
    // Python part is skipped.
    if (!runPython("import cryptography.hazmat\n").ran) GTEST_SKIP() << "python3 with cryptography is not available";
    EXPECT_EQ(runPython(script).output, "ok None\n");
}

}  // namespace
}  // namespace qor::store
