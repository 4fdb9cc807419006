#include <algorithm>
#include <filesystem>
#include <new>
#include <set>
#include <system_error>

#include "base/content_files.h"
#include "base/json_io.h"
#include "base/translation.h"
#include "store/catalog_index.h"
#include "store/content_files.h"
#include "store/portable_path.h"

namespace qor::store {
namespace {

namespace fs = std::filesystem;

std::string indexMemoryText(const std::string& path)
{
    return trArgs("Недостаточно памяти, чтобы прочитать индекс каталога «%1»", path);
}

std::string lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Reads the index, refused by its name when it is larger than an index may be or than the memory
// left can hold: it is read at every start, where an escaping exception would end the program each
// time until the folder is removed.
bool readIndex(const fs::path& file, std::string& text, std::string& error)
{
    const std::string path = utf8Text(file);
    std::vector<std::uint8_t> bytes;
    ReadRefusal refusal = ReadRefusal::None;
    if (!readWholeFile(path, kLargestCatalogIndexBytes, bytes, error, &refusal)) {
        if (refusal == ReadRefusal::TooLarge) error = trArgs("индекс каталога «%1» больше допустимого (до 32 МБ)", path);
        if (refusal == ReadRefusal::NoMemory) error = indexMemoryText(path);
        return false;
    }
    try {
        text.assign(bytes.begin(), bytes.end());
    } catch (const std::bad_alloc&) {
        error = indexMemoryText(path);
        return false;
    }
    return true;
}

// Reads the signature beside the index; a file that can't be read is no signature, and one too
// large to be a signature, or than the memory left can hold, gives the refusal naming it.
bool readSignature(const fs::path& file, std::string& signature, std::string& refused)
{
    std::vector<std::uint8_t> bytes;
    ReadRefusal refusal = ReadRefusal::None;
    std::string error;
    if (!readWholeFile(utf8Text(file), kLargestIndexSignatureBytes, bytes, error, &refusal)) {
        if (refusal != ReadRefusal::Unopened) refused = error;
        return false;
    }
    signature.assign(bytes.begin(), bytes.end());
    return true;
}

// Reads the index and its signature and decides whether the folder may be used.
bool acceptIndex(const fs::path& folder, const PackageStoreConfig& config, CatalogIndex& index, std::string& text,
                 std::string& error)
{
    if (!readIndex(folder / "index.json", text, error)) return false;
    std::string signature;
    std::string refused;
    const bool hasSignature = readSignature(folder / "index.json.sig", signature, refused);
    index.signatureVerified = hasSignature && verifySignature(text, signature, config.trustedKeys);
    if (index.signatureVerified) return true;
    if (!config.allowUntrusted) {
        error = hasSignature      ? tr("подпись индекса каталога неверна или ключ издателя не доверенный")
                : refused.empty() ? tr("у индекса каталога нет подписи (index.json.sig)")
                                  : refused;
        return false;
    }
    index.messages.push_back(tr("Индекс каталога без проверенной подписи"));
    if (!refused.empty()) index.messages.push_back(refused);
    return true;
}

// A listed package in a refusal: the name its index gives, else its file's name.
std::string packageLabel(const CatalogIndex::Package& package, const fs::path& file)
{
    return package.name.empty() ? utf8Text(file.filename()) : package.name;
}

bool isCurrent(const std::vector<PackageManifest>& installed, const CatalogIndex::Package& package)
{
    for (const PackageManifest& p : installed)
        if (p.id == package.id && compareVersions(p.version, package.version) >= 0) return true;
    return false;
}

}  // namespace

bool loadFactoryIndex(const std::string& folder, PackageStore& store, const PackageStoreConfig& config,
                      CatalogIndex& index, std::string& error, bool checkPresence, bool deferInstall)
{
    index = CatalogIndex{};
    const fs::path root = utf8Path(folder);
    std::string text;
    if (!acceptIndex(root, config, index, text, error)) return false;
    if (!parseCatalogIndex(text, index, error)) {
        // The parser's refusal for want of memory, named by the file as the read's is.
        if (error == trArgs("индекс каталога: %1", model::jsonMemoryText()))
            error = indexMemoryText(utf8Text(root / "index.json"));
        return false;
    }
    const std::vector<PackageManifest> installed = store.list();
    for (const CatalogIndex::Package& package : index.packages) {
        if (isCurrent(installed, package)) {
            ++index.currentCount;
            continue;
        }
        std::error_code ec;
        if (checkPresence && isPortableRelativePath(package.url) && !fs::is_regular_file(root / utf8Path(package.url), ec)) {
            ++index.missingCount;
            continue;
        }
        if (deferInstall) {
            index.pending.push_back(package);
            continue;
        }
        std::vector<std::string> warnings;
        std::string installError;
        if (installIndexedPackage(folder, package, store, config, warnings, installError)) {
            ++index.installedCount;
            for (const std::string& warning : warnings)
                index.messages.push_back(trArgs("Пакет «%1»: %2", package.name, warning));
        } else {
            index.messages.push_back(trArgs("Пакет «%1»: %2", package.name, installError));
        }
    }
    return true;
}

bool checkIndexedFile(const fs::path& folder, const CatalogIndex::Package& package, std::vector<std::uint8_t>& bytes,
                      std::string& error)
{
    if (package.url.empty() || !isPortableRelativePath(package.url)) {
        error = trArgs("недопустимый путь «%1»", package.url);
        return false;
    }
    const fs::path path = folder / utf8Path(package.url);
    // A file is read no further than its index says it is long, or than a package may be; a file
    // that reports a larger size is refused unread, so a huge or wrong file costs no memory. The
    // file is held whole for its install: a machine short of memory refuses it by its name. This
    // runs on the installer's pool thread too, where an escaping exception would end the program.
    const std::uint64_t largest =
        package.size > 0 ? std::min(static_cast<std::uint64_t>(package.size), kLargestPackageBytes) : kLargestPackageBytes;
    ReadRefusal refusal = ReadRefusal::None;
    if (!readWholeFile(utf8Text(path), largest, bytes, error, &refusal)) {
        if (refusal == ReadRefusal::TooLarge)
            error = largest < kLargestPackageBytes ? tr("размер файла не совпадает с индексом")
                                                   : tr("Пакет больше допустимого (файл до 2 ГБ, всего до 4 ГБ)");
        if (refusal == ReadRefusal::NoMemory) error = packageMemoryText(packageLabel(package, path));
        return false;
    }
    if (package.size != 0 && bytes.size() != static_cast<std::uint64_t>(package.size)) {
        error = tr("размер файла не совпадает с индексом");
        return false;
    }
    if (!package.sha256.empty() && sha256Hex(bytes) != lower(package.sha256)) {
        error = tr("контрольная сумма SHA-256 не совпадает с индексом");
        return false;
    }
    return true;
}

bool installIndexedPackage(const std::string& folder, const CatalogIndex::Package& package, PackageStore& store,
                           const PackageStoreConfig& config, std::vector<std::string>& warnings, std::string& error)
{
    std::vector<std::uint8_t> bytes;
    if (!checkIndexedFile(utf8Path(folder), package, bytes, error)) return false;
    PackageManifest manifest;
    return store.install(std::move(bytes), config, manifest, warnings, error, nullptr,
                         packageLabel(package, utf8Path(folder) / utf8Path(package.url)));
}

std::vector<std::string> findVanishedPackages(const std::vector<PackageManifest>& installed,
                                              const std::vector<CatalogIndex>& indexes)
{
    std::set<std::string> listed;
    std::set<std::string> vendors;
    std::set<std::string> publishers;
    for (const CatalogIndex& index : indexes) {
        for (const CatalogIndex::Package& package : index.packages) {
            listed.insert(package.id);
            if (!index.signatureVerified) continue;
            if (!package.vendor.empty()) vendors.insert(package.vendor);
            for (const PackageManifest& p : installed)
                if (p.id == package.id && p.isSigned && !p.publisherKey.empty())
                    publishers.insert(normalizeId(p.publisherKey));
        }
        if (index.signatureVerified)
            for (const CatalogIndex::Vendor& vendor : index.vendors) vendors.insert(vendor.id);
    }
    std::vector<std::string> vanished;
    for (const PackageManifest& p : installed) {
        if (!p.vendor.empty() && vendors.count(p.vendor) && !listed.count(p.id) && p.isSigned &&
            publishers.count(normalizeId(p.publisherKey)))
            vanished.push_back(p.id);
    }
    return vanished;
}

}  // namespace qor::store
