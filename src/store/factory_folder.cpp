#include <filesystem>
#include <new>
#include <set>
#include <system_error>

#include "base/content_files.h"
#include "base/translation.h"
#include "store/catalog_index.h"
#include "store/content_files.h"
#include "store/portable_path.h"

namespace qor::store {
namespace {

namespace fs = std::filesystem;

std::string lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Reads the index, refused by its name when it is larger than an index may be (its size is tested
// before it is read) or than the memory left can hold: it is read at every start, where an escaping
// exception would end the program each time until the folder is removed.
bool readIndex(const fs::path& file, std::string& text, std::string& error)
{
    const std::string path = utf8Text(file);
    const std::string tooLarge = trArgs("индекс каталога «%1» больше допустимого (до 32 МБ)", path);
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (!ec && size > kLargestCatalogIndexBytes) {
        error = tooLarge;
        return false;
    }
    try {
        std::vector<std::uint8_t> bytes;
        if (!readWholeFile(path, bytes, error)) return false;
        // A file that grew after its size was taken.
        if (bytes.size() > kLargestCatalogIndexBytes) {
            error = tooLarge;
            return false;
        }
        text.assign(bytes.begin(), bytes.end());
    } catch (const std::bad_alloc&) {
        error = trArgs("Недостаточно памяти, чтобы прочитать индекс каталога «%1»", path);
        return false;
    }
    return true;
}

// Reads the index and its signature and decides whether the folder may be used.
bool acceptIndex(const fs::path& folder, const PackageStoreConfig& config, CatalogIndex& index, std::string& text,
                 std::string& error)
{
    if (!readIndex(folder / "index.json", text, error)) return false;
    std::vector<std::uint8_t> signature;
    std::string ignored;
    const bool hasSignature = readWholeFile(utf8Text(folder / "index.json.sig"), signature, ignored);
    index.signatureVerified =
        hasSignature && verifySignature(text, std::string(signature.begin(), signature.end()), config.trustedKeys);
    if (index.signatureVerified) return true;
    if (!config.allowUntrusted) {
        error = hasSignature ? tr("подпись индекса каталога неверна или ключ издателя не доверенный")
                             : tr("у индекса каталога нет подписи (index.json.sig)");
        return false;
    }
    index.messages.push_back(tr("Индекс каталога без проверенной подписи"));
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
    if (!parseCatalogIndex(text, index, error)) return false;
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
    // The size on disk is tested before the file is read, so a huge or wrong file costs no memory.
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (!ec && package.size != 0 && size != static_cast<std::uintmax_t>(package.size)) {
        error = tr("размер файла не совпадает с индексом");
        return false;
    }
    if (!ec && size > kLargestPackageBytes) {
        error = tr("Пакет больше допустимого (файл до 2 ГБ, всего до 4 ГБ)");
        return false;
    }
    // The file is held whole for its install: a machine short of memory refuses it by its name. This
    // runs on the installer's pool thread too, where an escaping exception would end the program.
    try {
        if (!readWholeFile(utf8Text(path), bytes, error)) return false;
    } catch (const std::bad_alloc&) {
        error = packageMemoryText(packageLabel(package, path));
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
