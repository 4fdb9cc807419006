#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <new>
#include <set>
#include <system_error>

#include <sqlite3.h>

#include "base/content_files.h"
#include "base/number_format.h"
#include "base/translation.h"
#include "base/user_file.h"
#include "store/content_files.h"
#include "store/package_index.h"
#include "store/package_store.h"
#include "store/package_verify.h"

namespace qor::store {
namespace {

namespace fs = std::filesystem;

// Installs of one id share its staging and trash folders, so inside the process they take turns; the
// database's write lock and the instance lock keep other processes out.
class IdLock {
public:
    explicit IdLock(std::string id) : id_(std::move(id))
    {
        std::unique_lock lock(mutex());
        released().wait(lock, [&] { return !busy().count(id_); });
        busy().insert(id_);
    }
    ~IdLock()
    {
        {
            std::lock_guard lock(mutex());
            busy().erase(id_);
        }
        released().notify_all();
    }
    IdLock(const IdLock&) = delete;
    IdLock& operator=(const IdLock&) = delete;

private:
    static std::mutex& mutex()
    {
        static std::mutex m;
        return m;
    }
    static std::condition_variable& released()
    {
        static std::condition_variable c;
        return c;
    }
    static std::set<std::string>& busy()
    {
        static std::set<std::string> ids;
        return ids;
    }

    std::string id_;
};

// The installed row of an id: its version, name and the publisher key that counts, which is empty
// unless the package was installed signed.
struct InstalledRow {
    bool found = false;
    std::string name;
    std::string version;
    std::string publisher;
};

InstalledRow installedRow(const std::vector<PackageManifest>& installed, const std::string& id)
{
    for (const PackageManifest& p : installed)
        if (p.id == id) return {true, p.name, p.version, p.isSigned ? p.publisherKey : std::string()};
    return {};
}

bool writeFiles(const fs::path& staging, const VerifiedPackage& package, std::string& error)
{
    for (const auto& [path, bytes] : package.contents) {
        const fs::path target = staging / utf8Path(path);
        std::error_code ignored;
        fs::create_directories(target.parent_path(), ignored);
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            error = trArgs("Не удалось записать «%1» (нет места?)", displayPath(target));
            return false;
        }
    }
    return true;
}

// Why an install stopped at an exception: a memory that could not hold the package by the package's
// name, anything else in its own words.
std::string interruptedText(const std::exception& e, const std::string& name)
{
    if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr) return packageMemoryText(name);
    return trArgs("Установка пакета прервана: %1", e.what());
}

std::string nowSeconds()
{
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    return integerText(static_cast<std::int64_t>(seconds));
}

}  // namespace

std::string packageMemoryText(const std::string& name)
{
    return trArgs("Недостаточно памяти, чтобы поставить пакет «%1»", name);
}

bool PackageStore::install(std::vector<std::uint8_t> bytes, const PackageStoreConfig& config,
                           PackageManifest& manifest, std::vector<std::string>& warnings, std::string& error,
                           TrustRefusal* refusal, const std::string& name)
{
    if (refusal) *refusal = TrustRefusal::None;
    if (!db_) {
        error = tr("Хранилище каталога не открыто");
        return false;
    }
    // The manifest's name, once it is read, names the package in a refusal.
    VerifiedPackage package;
    try {
        if (!verifyPackage(std::move(bytes), config, package, error)) {
            if (refusal) *refusal = package.refusal;
            return false;
        }
        if (!installVerified(package, config, error)) return false;
        manifest = static_cast<const PackageManifest&>(package);
        warnings = std::move(package.warnings);
        return true;
    } catch (const std::exception& e) {
        error = interruptedText(e, package.name.empty() ? name : package.name);
        return false;
    }
}

bool PackageStore::installFile(const std::string& path, const PackageStoreConfig& config, PackageManifest& manifest,
                               std::vector<std::string>& warnings, std::string& error, TrustRefusal* refusal)
{
    if (refusal) *refusal = TrustRefusal::None;
    // A file too large to be a package is refused unread, so it costs no memory; the file is held
    // whole for its install, and a machine short of memory refuses it by its name.
    const std::string name = utf8Text(utf8Path(path).filename());
    std::vector<std::uint8_t> bytes;
    ReadRefusal failure = ReadRefusal::None;
    if (!readWholeFile(path, kLargestPackageBytes, bytes, error, &failure)) {
        if (failure == ReadRefusal::TooLarge) error = tr("Пакет больше допустимого (файл до 2 ГБ, всего до 4 ГБ)");
        if (failure == ReadRefusal::NoMemory) error = packageMemoryText(name);
        return false;
    }
    return install(std::move(bytes), config, manifest, warnings, error, refusal, name);
}

// Steps after verification: the version and publisher tests, the staging folder, the index rows in
// one transaction, and the swap of the package folder that the commit makes final.
bool PackageStore::installVerified(VerifiedPackage& package, const PackageStoreConfig& config, std::string& error)
{
    const InstalledRow row = installedRow(list(), package.id);
    if (row.found && compareVersions(package.version, row.version) < 0 && !config.allowDowngrade) {
        error = trArgs("Установлена более новая версия «%1» (%2 > %3)", row.name, row.version, package.version);
        return false;
    }
    // A key counts only when its package was signed: an unsigned package that copies a publisher's
    // key is no update of that publisher's package.
    const std::string newPublisher = package.isSigned ? package.publisherKey : std::string();
    if (row.found && !row.publisher.empty() && normalizeId(row.publisher) != normalizeId(newPublisher) &&
        !config.allowPublisherChange) {
        error = trArgs("Пакет «%1» уже установлен от другого издателя — это не обновление, установка отменена",
                       package.id);
        return false;
    }

    const IdLock lock(package.id);
    const fs::path packages = utf8Path(root_) / "packages";
    const fs::path staging = packages / ".staging" / package.id;
    const fs::path trash = packages / ".trash" / package.id;
    const fs::path folder = packages / package.id;
    std::error_code ignored;
    fs::remove_all(staging, ignored);
    fs::remove_all(trash, ignored);
    bool began = false;
    bool movedAway = false;
    // Every failure from here on leaves no staging folder and, once the transaction began, rolls back.
    const auto failWith = [&](std::string message) {
        std::string dbError;
        if (began) runIndexScript(db_, "ROLLBACK", dbError);
        std::error_code ec;
        fs::remove_all(staging, ec);
        error = std::move(message);
        return false;
    };
    try {
        if (!writeFiles(staging, package, error)) return failWith(error);
        std::string dbError;
        began = runIndexScript(db_, "BEGIN IMMEDIATE", dbError);
        if (!began || !writePackageRows(db_, package, nowSeconds(), dbError))
            return failWith(trArgs("Индекс каталога: %1", dbError));
        fs::create_directories(packages / ".trash", ignored);
        if (fs::exists(folder, ignored)) {
            std::error_code ec;
            fs::rename(folder, trash, ec);
            if (ec == std::errc::device_or_resource_busy || ec == std::errc::text_file_busy)
                return failWith(trArgs("Папка пакета «%1» занята (открыта в другой программе?)", package.id));
            if (ec)
                return failWith(trArgs("Не удалось убрать старую папку пакета «%1»: %2", package.id,
                                       writeFailureText(displayPath(trash), ec.value())));
            movedAway = true;
            fs::last_write_time(trash, fs::file_time_type::clock::now(), ignored);
        }
        std::error_code ec;
        fs::rename(staging, folder, ec);
        if (ec) {
            if (movedAway) fs::rename(trash, folder, ignored);
            return failWith(trArgs("Не удалось заменить папку пакета «%1»: %2", package.id,
                                   writeFailureText(displayPath(folder), ec.value())));
        }
        if (!runIndexScript(db_, "COMMIT", dbError)) {
            fs::remove_all(folder, ignored);
            if (movedAway) fs::rename(trash, folder, ignored);
            return failWith(trArgs("Индекс каталога: %1", dbError));
        }
        began = false;
    } catch (const std::exception& e) {
        if (movedAway && !fs::exists(folder, ignored)) fs::rename(trash, folder, ignored);
        return failWith(interruptedText(e, package.name));
    }
    fs::remove_all(trash, ignored);
    return true;
}

}  // namespace qor::store
