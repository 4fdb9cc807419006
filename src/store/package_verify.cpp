/*
 * Decides whether the bytes of a package file may be installed and collects what the install
 * needs. `verifyPackage` reads the archive and its manifest, then runs four checks that stop at
 * the first failure and share one `VerifiedPackage`: the signature check sets the flags that the
 * trust check reads, and the file check fills `contents`, from which the catalogue check and later
 * the install take their bytes. The manifest ties it together: its raw text is what gets signed,
 * and its digests extend that signature to the listed files.
 */
#include "store/package_verify.h"

#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "base/translation.h"
#include "store/catalog_file.h"
#include "store/content_files.h"
#include "store/portable_path.h"
#include "store/zip_archive.h"

namespace qor::store {
namespace {

using nlohmann::json;
using Bytes = std::vector<std::uint8_t>;

// 4 MiB, the limit passed to `extract` for the manifest, whose size is not yet vouched for by
// anything else.
constexpr std::uint64_t kLargestManifest = 4194304;
constexpr std::uint64_t kLargestFile = 2147483648ull;

// The result is false in every case, so a check can set its message and leave in one `return
// fail(...)`.
bool fail(std::string& error, std::string message)
{
    error = std::move(message);
    return false;
}

const ZipEntry* entryNamed(const ZipReader& reader, const std::string& name)
{
    for (const ZipEntry& entry : reader.entries())
        if (entry.name == name) return &entry;
    return nullptr;
}

// The fallback stands in for an absent member only. A member of another type, null included, makes
// `get` throw, and `readManifest` turns that into a damaged manifest.
std::string textMember(const json& j, const char* key, const std::string& fallback)
{
    const auto it = j.find(key);
    return it == j.end() ? fallback : it->get<std::string>();
}

// An integer member that must really be an integer: the JSON library would read true as 1.
std::int64_t integerMember(const json& j, const char* key)
{
    const auto it = j.find(key);
    // An absent `formatVersion` thus reads as 0 and is refused, since `readManifest` accepts only
    // 1.
    if (it == j.end()) return 0;
    if (!it->is_number_integer()) throw std::runtime_error(std::string(key) + ": ожидается целое число");
    // An unsigned value above the signed range is clamped instead of converted:
    // 9223372036854775808 would turn negative, but yields `INT64_MAX`.
    return it->is_number_unsigned() && it->get<std::uint64_t>() > INT64_MAX ? INT64_MAX : it->get<std::int64_t>();
}

ManifestFile fileEntry(const json& j)
{
    if (!j.is_object()) throw std::runtime_error("files: ожидается объект");
    ManifestFile file;
    file.path = j.at("path").get<std::string>();
    file.sha256 = j.at("sha256").get<std::string>();
    const json& size = j.at("size");
    // The parser stores 5 as unsigned, -5 as signed and 5.0 as floating point, so this one test
    // turns away negative and fractional sizes.
    if (!size.is_number_unsigned()) throw std::runtime_error("size: ожидается целое число без знака");
    file.size = size.get<std::uint64_t>();
    return file;
}

// Reads the manifest members; the format test comes first so that a foreign file says so.
bool readManifest(const Bytes& text, PackageManifest& m, std::string& error)
{
    // Parser errors, missing members, wrong types and the explicit throws below all end in the one
    // handler, which puts the same prefix before each message.
    try {
        json j;
        std::string problem;
        const std::string_view chars(reinterpret_cast<const char*>(text.data()), text.size());
        if (!model::parseJsonText(chars, j, problem)) throw std::runtime_error(problem);
        if (!j.is_object()) throw std::runtime_error("ожидается объект");
        if (textMember(j, "format", "") != "qorpk") throw std::runtime_error("format ≠ qorpk");
        const std::int64_t formatVersion = integerMember(j, "formatVersion");
        if (formatVersion != 1)
            throw std::runtime_error(trArgs("версия формата %1 новее программы — обновите QORVANE 3D", formatVersion));
        // `id` and `files` are required, because `at` throws when they are missing; the other
        // members have fallbacks, and the name falls back to the id.
        m.id = j.at("id").get<std::string>();
        m.name = textMember(j, "name", m.id);
        m.vendor = textMember(j, "vendor", "");
        m.version = textMember(j, "version", "0.0.0");
        m.created = textMember(j, "created", "");
        m.publisherKey = textMember(j, "publisherKey", "");
        const json& files = j.at("files");
        if (!files.is_array()) throw std::runtime_error("files: ожидается массив");
        for (const json& file : files) m.files.push_back(fileEntry(file));
        return true;
    } catch (const std::exception& e) {
        return fail(error, trArgs("Манифест пакета повреждён: %1", e.what()));
    }
}

// The signature decides "signed"; the trust list then decides "trusted".
bool checkSignature(const ZipReader& reader, const Bytes& manifestText, const PackageStoreConfig& config,
                    VerifiedPackage& result, std::string& error)
{
    // A package without `manifest.sig` is no error here: `isSigned` stays false and `checkTrust`
    // decides whether unsigned packages are allowed.
    if (!entryNamed(reader, "manifest.sig")) return true;
    Bytes sigBytes;
    if (!reader.find("manifest.sig", sigBytes, error)) return false;
    std::string sig(sigBytes.begin(), sigBytes.end());
    while (!sig.empty() && (sig.back() == '\n' || sig.back() == '\r' || sig.back() == ' ')) sig.pop_back();
    Bytes decodedSig;
    Bytes decodedKey;
    // The signature must be 128 hex digits (64 bytes) and the manifest's key 64 hex digits (32
    // bytes). A signed package whose manifest gives no key fails here as well.
    const bool shaped = fromHex(sig, decodedSig) && decodedSig.size() == 64 &&
                        fromHex(result.publisherKey, decodedKey) && decodedKey.size() == 32;
    // The signature is checked over the manifest bytes as extracted, not over JSON written out
    // again, which could differ in spacing. The key comes from the manifest itself, so a match
    // proves only that its holder signed this text; whether that holder is trusted is decided by
    // the list below.
    if (!shaped || !verifySignature(std::string(manifestText.begin(), manifestText.end()), sig, {result.publisherKey}))
        return fail(error, trArgs("Подпись пакета «%1» не сходится — пакет изменён после подписи, не устанавливаем",
                                  result.name));
    result.isSigned = true;
    const std::string key = normalizeId(result.publisherKey);
    for (const std::string& trusted : config.trustedKeys)
        if (normalizeId(trusted) == key) result.trusted = true;
    return true;
}

bool checkTrust(const PackageStoreConfig& config, VerifiedPackage& result, std::string& error)
{
    // `trusted` is set only after a valid signature, so this shortcut does not let an unsigned
    // package through.
    if (result.trusted) return true;
    if (!config.allowUntrusted) {
        // This is the one place that sets a refusal reason, which lets `install` tell a trust
        // refusal from other failures.
        result.refusal = result.isSigned ? TrustRefusal::UnknownPublisher : TrustRefusal::Unsigned;
        if (result.isSigned)
            return fail(error, trArgs("Пакет «%1» подписан неизвестным издателем (ключ %2…) — добавьте ключ в доверенные",
                                      result.name, result.publisherKey.substr(0, 16)));
        return fail(error, trArgs("Пакет «%1» не подписан — установка неподписанных пакетов выключена", result.name));
    }
    result.warnings.push_back(tr(result.isSigned ? "Издатель пакета не в списке доверенных" : "Пакет не подписан"));
    return true;
}

// Every listed file: a safe path, listed once, within the size limits, present, and unchanged.
bool checkFiles(const ZipReader& reader, VerifiedPackage& result, std::string& error)
{
    std::set<std::string> folded;
    std::uint64_t total = 0;
    for (const ManifestFile& file : result.files) {
        if (!isPortableRelativePath(file.path))
            return fail(error, trArgs("Недопустимый путь в манифесте: «%1»", file.path));
        // `contents` holds the exact paths accepted so far and `folded` their normalised forms, so
        // two spellings that normalise to the same text count as one file listed twice.
        if (result.contents.count(file.path) || !folded.insert(normalizeId(file.path)).second)
            return fail(error, trArgs("Файл «%1» указан в манифесте дважды", file.path));
        // The clamp keeps the sum from wrapping: a total of 100 plus a declared size of
        // 18446744073709551615 would become 99 and pass the total test, while the clamped sum
        // still exceeds the limit. The sizes are tested before this file is unpacked.
        total += std::min(file.size, kLargestPackageBytes + 1);
        if (file.size > kLargestFile || total > kLargestPackageBytes)
            return fail(error, tr("Пакет больше допустимого (файл до 2 ГБ, всего до 4 ГБ)"));
        const ZipEntry* entry = entryNamed(reader, file.path);
        if (!entry) return fail(error, trArgs("В пакете нет файла «%1» из манифеста", file.path));
        Bytes bytes;
        if (!reader.extract(*entry, bytes, error, file.size)) return false;
        // The digests are compared as text, so the manifest has to spell them exactly as
        // `sha256Hex` does.
        if (bytes.size() != file.size || sha256Hex(bytes) != file.sha256)
            return fail(error, trArgs("Файл «%1» изменён (хеш не совпадает с манифестом)", file.path));
        result.contents.emplace(file.path, std::move(bytes));
    }
    // The opposite direction: an archive entry missing from the manifest has no digest to vouch
    // for it, so it is refused. The manifest and its signature are exempt because the manifest
    // cannot hold its own digest, nor that of a signature made over it.
    for (const ZipEntry& entry : reader.entries()) {
        if (entry.name == "manifest.json" || entry.name == "manifest.sig") continue;
        if (!result.contents.count(entry.name))
            return fail(error, trArgs("В пакете лишний файл «%1», которого нет в манифесте", entry.name));
    }
    return true;
}

// The catalogue: read with its messages as warnings, not empty, every file reference inside the package.
bool checkCatalog(VerifiedPackage& result, std::string& error)
{
    const auto it = result.contents.find("catalog.json");
    if (it == result.contents.end()) return fail(error, tr("В пакете нет catalog.json"));
    std::vector<std::string> messages;
    // Messages from parsing become warnings and do not fail the package by themselves. Only a
    // catalogue left with no entries does, and then the first message is given as the reason.
    parseCatalog(std::string(it->second.begin(), it->second.end()), result.catalog, messages);
    result.warnings.insert(result.warnings.end(), messages.begin(), messages.end());
    if (result.catalog.skus.empty() && result.catalog.assets.empty())
        return fail(error, trArgs("В пакете нет ни одной карточки%1", messages.empty() ? "" : ": " + messages[0]));
    std::string dangling;
    forEachFileReference(result.catalog, [&](const std::string& label, std::string& path) {
        // The walk goes on after a bad reference, so the `empty` test keeps the first one found
        // for the message.
        if (dangling.empty() && (!isPortableRelativePath(path) || !result.contents.count(path)))
            dangling = trArgs("%1: ссылка на файл «%2», которого нет в пакете", label, path);
    });
    if (!dangling.empty()) return fail(error, dangling);
    for (auto& [id, sku] : result.catalog.skus) sku.source = result.id;
    for (auto& [id, asset] : result.catalog.assets) asset.source = result.id;
    return true;
}

}  // namespace

bool verifyPackage(std::vector<std::uint8_t> bytes, const PackageStoreConfig& config, VerifiedPackage& result,
                   std::string& error)
{
    // Clears flags, warnings and contents of an earlier use; a leftover `trusted` would pass
    // `checkTrust` at once.
    result = VerifiedPackage{};
    ZipReader reader;
    if (!reader.readDirectory(std::move(bytes), error)) return false;
    const ZipEntry* manifestEntry = entryNamed(reader, "manifest.json");
    std::string extractError;
    Bytes manifestText;
    // A missing manifest and one that cannot be unpacked get the same message; in the first case
    // `extractError` is empty.
    if (!manifestEntry || !reader.extract(*manifestEntry, manifestText, extractError, kLargestManifest))
        return fail(error, trArgs("Это не пакет каталога: %1", extractError));
    if (!readManifest(manifestText, result, error)) return false;
    // The install builds folder paths from this id, so it is tested before the package can get
    // that far.
    if (!isValidPackageId(result.id)) return fail(error, trArgs("Недопустимый id пакета «%1»", result.id));
    // The order matters: trust needs the signature's result, a package refused for trust costs no
    // unpacking of its files, and the catalogue check reads the `contents` that `checkFiles`
    // fills.
    return checkSignature(reader, manifestText, config, result, error) && checkTrust(config, result, error) &&
           checkFiles(reader, result, error) && checkCatalog(result, error);
}

}  // namespace qor::store
