/*
 * Builds the rows of the downloads window from three sources: the catalogue mirror's index, the
 * session's package list and the jobs of the folder installer. collectRows takes them in that
 * order, and a shared set of seen ids lets the earlier source win. Index packages are grouped into
 * collections by mirrorRows and the result is cached, while updateFrom works out state, progress
 * and action on a fresh copy at each call. takeDiskSizes corrects the sizes inside that cache. The
 * small functions turn a row's state, category, size or queue place into what the window shows.
 */
#include "ui/panels/download_rows.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <unordered_map>

#include <QDir>
#include <QLocale>

#include "desktop/session/session.h"
#include "store/package_format.h"
#include "ui/catalog/catalog_install.h"
#include "ui/catalog/catalog_mirror.h"
#include "ui/panels/downloads_window.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

/// The display name the session knows for a vendor key, else the key itself.
QString vendorTitle(const desktop::Session& session, const QString& key)
{
    const desktop::VendorEntry* vendor = session.findVendor(key.toStdString());
    return vendor && !vendor->name.empty() ? QString::fromStdString(vendor->name) : key;
}

}  // namespace

// Folds the states of the row's packages into one state and a progress weighted by size. Returns
// false, leaving the row untouched, when nothing noticeable changed. The row needs at least one
// package: with none, installed == n would give OnDisk.
bool DownloadRow::updateFrom(const CatalogMirror& mirror, const QSet<QString>& queuedIds)
{
    int downloading = 0, installing = 0, queued = 0, installed = 0, failed = 0, unavailable = 0, updates = 0;
    double done = 0, total = 0;
    for (const DownloadPackage& package : packages) {
        double fraction = 0;
        const int state = mirror.collectionState(package.id, &fraction, queuedIds);
        total += double(package.size);
        // The order of the tests matters. Running work comes before the installed flag, so an
        // installed package being updated counts as downloading; failure comes after it, so a
        // failed update still counts as installed.
        if (state == CatalogMirror::kTransferring) {
            ++downloading;
            done += double(package.size) * fraction;
        } else if (state == CatalogMirror::kInstalling) {
            ++installing;
            // The transfer is over by now, so the whole size counts as done.
            done += double(package.size);
        } else if (state == CatalogMirror::kQueued) {
            ++queued;
        } else if (package.installed) {
            ++installed;
            done += double(package.size);
            if (package.hasUpdate) ++updates;
        } else if (state == CatalogMirror::kCollectionFailed) {
            ++failed;
        } else if (package.unavailable) {
            ++unavailable;
        }
    }
    const int n = int(packages.size());
    int next = Available;
    // One busy package decides for the whole row, and only then do the resting states count. Of
    // three packages, two installed and one failed give Failed; two installed and one unavailable
    // give ComingSoon, as 1 == 3 - 2; two installed and one merely available stay Available.
    if (downloading > 0) next = Downloading;
    else if (installing > 0) next = Installing;
    else if (queued > 0) next = Queued;
    else if (updates > 0) next = UpdateAvailable;
    else if (installed == n) next = OnDisk;
    else if (failed > 0) next = Failed;
    else if (unavailable == n - installed) next = ComingSoon;
    // With one 300 MB package installed and a 100 MB one half transferred, this is (300 + 50) /
    // 400 = 0.875. Packages of size zero leave the progress at 0 and avoid a division by zero.
    const double nextProgress = total > 0 ? done / total : 0;
    // The stored progress is not moved by a skipped step, so small steps add up until they pass
    // 0.002. A row fresh from mirrorRows has progress -1 and therefore always passes, which also
    // gives it its first action.
    if (next == state && std::abs(nextProgress - progress) < 0.002) return false;
    state = next;
    progress = nextProgress;
    action = downloadAction(next);
    return true;
}

int downloadAction(int state)
{
    switch (state) {
    case Available:
    case Failed:
    case UpdateAvailable: return Download;
    case Queued:
    case Downloading: return Cancel;
    case OnDisk: return Remove;
    // Installing, InstallingFromFolder and ComingSoon end here, with nothing to offer.
    default: return None;
    }
}

// The tabs overlap: a row with an update stands under both "disk" and "updates". An unknown tab
// name lets every row through.
bool rowInTab(const QString& tab, const DownloadRow& row)
{
    if (tab == QLatin1String("queue"))
        return row.state == Queued || row.state == Downloading || row.state == Installing || row.state == Failed ||
               row.state == InstallingFromFolder;
    // A partial row belongs here whatever its state, since some of its packages are installed.
    if (tab == QLatin1String("disk")) return row.state == OnDisk || row.state == UpdateAvailable || row.partial;
    if (tab == QLatin1String("updates")) return row.state == UpdateAvailable;
    return true;
}

QString kindWord(const QString& category)
{
    // Only the beginning is compared, so "tile" and "tile.wall" get the same word; a category that
    // matches nothing gets the general one.
    if (category.startsWith(QLatin1String("mosaic"))) return trq("мозаика");
    if (category.startsWith(QLatin1String("tile"))) return trq("плитка");
    if (category.startsWith(QLatin1String("grout"))) return trq("затирка");
    if (category.startsWith(QLatin1String("furniture"))) return trq("мебель");
    if (category.startsWith(QLatin1String("plumbing")) || category.startsWith(QLatin1String("bath")))
        return trq("сантехника");
    return trq("изделия");
}

// Units are decimal. Megabytes carry one digit after the point below ten million bytes: 2500000
// gives 2.5, while 12300000 gives 12.
QString byteSizeText(qint64 bytes)
{
    const QLocale locale;
    if (bytes >= 1000000000) return trq1("%1 ГБ", locale.toString(double(bytes) / 1e9, 'f', 1));
    if (bytes >= 1000000)
        return trq1("%1 МБ", locale.toString(double(bytes) / 1e6, 'f', bytes < 10000000 ? 1 : 0));
    // Whole division drops the remainder, and the lower bound of 1 keeps a size under 1000 bytes,
    // even zero, from reading as 0.
    return trq1("%1 КБ", locale.toString(std::max<qint64>(1, bytes / 1000)));
}

QString etaText(double seconds)
{
    if (seconds < 60) return trq("меньше минуты");
    // Rounded to the nearest minute: 100 seconds give 2.
    if (seconds < 3600) return trq1("около %1 мин", QLocale().toString(qint64(std::llround(seconds / 60))));
    return trq1("около %1 ч", QLocale().toString(seconds / 3600, 'f', 1));
}

// The row takes the earliest place any of its packages holds: ids at places 3 and 1 give 1. With
// none queued the result is the queue's length, which sorts after every queued row.
int queueRank(const QStringList& queue, const DownloadRow& row)
{
    int rank = int(queue.size());
    for (const QString& id : row.ids) {
        const int at = int(queue.indexOf(id));
        if (at >= 0) rank = std::min(rank, at);
    }
    return rank;
}

void DownloadsWindow::takeDiskSizes(const QHash<QString, qint64>& sizes)
{
    diskSizes = sizes;
    for (DownloadRow& row : mirrorCache) {
        // The sum starts again from zero, so repeated calls do not pile sizes up.
        row.size = 0;
        for (DownloadPackage& package : row.packages) {
            // An installed package missing from the measured sizes falls back to its index size,
            // not to an earlier measurement. Packages not installed keep the size they have.
            if (package.installed) package.size = diskSizes.value(package.id, package.indexSize);
            row.size += package.size;
        }
    }
}

std::vector<DownloadRow> DownloadsWindow::collectRows() const
{
    std::vector<DownloadRow> rows;
    QSet<QString> seen;
    if (const CatalogMirror* mirror = CatalogMirror::instance()) {
        // Grouping the index is done only while the flag is down; whatever changes the grouping
        // has to lower it.
        if (!mirrorCached) {
            mirrorCache.clear();
            mirrorSeen.clear();
            mirrorRows(*mirror, mirrorCache, mirrorSeen);
            mirrorCached = true;
        }
        // A copy, so the cached rows keep their neutral state and the updates below touch only
        // this result.
        rows = mirrorCache;
        seen = mirrorSeen;
        // Fetched once for all the rows.
        const QSet<QString> queued = mirror->queuedPackages();
        for (DownloadRow& row : rows) row.updateFrom(*mirror, queued);
    }
    const desktop::Session& session = workspace->session;
    for (const desktop::PackageRow& package : session.packageList()) {
        const QString id = QString::fromStdString(package.id);
        // Leaves the packages the mirror has already listed in their collection rows.
        if (seen.contains(id)) continue;
        DownloadRow row;
        row.id = id;
        row.vendor = package.vendor.empty() ? trq("Без фабрики") : vendorTitle(session, QString::fromStdString(package.vendor));
        row.title = QString::fromStdString(package.name);
        row.size = diskSizes.value(id, 0);
        row.state = OnDisk;
        row.detail = trQ("%1 поз. · версия %2 · поставлен вручную", package.itemCount,
                         QString::fromStdString(package.version));
        row.ids = {id};
        seen.insert(id);
        rows.push_back(std::move(row));
    }
    if (const CatalogInstall* installer = CatalogInstall::instance()) {
        for (const CatalogInstall::Job& job : installer->items()) {
            const QString id = QString::fromStdString(job.entry.id);
            // Skips jobs whose package already has a row, including one the session has listed as
            // installed.
            if (seen.contains(id)) continue;
            DownloadRow row;
            row.id = id;
            row.vendor = vendorTitle(session, QString::fromStdString(job.entry.vendor));
            row.title = QString::fromStdString(job.entry.collection.empty() ? job.entry.name : job.entry.collection);
            row.size = job.entry.size;
            // Every job that has not failed is shown as in progress, including one still waiting.
            row.state = installer->state(id) == CatalogInstall::kFailed ? Failed : InstallingFromFolder;
            row.detail = trq1("%1 · из папки каталога", kindWord(QString::fromStdString(job.entry.category)));
            row.ids = {id};
            seen.insert(id);
            rows.push_back(std::move(row));
        }
    }
    for (DownloadRow& row : rows)
        if (row.packages.empty()) row.action = downloadAction(row.state);
    return rows;
}

void DownloadsWindow::mirrorRows(const CatalogMirror& mirror, std::vector<DownloadRow>& rows,
                                 QSet<QString>& seen) const
{
    const desktop::Session& session = workspace->session;
    // Rows may already be present, so positions and versions, which hold only the new ones, are
    // indexed by slot - first.
    const std::size_t first = rows.size();
    // A collection is keyed by its vendor's title, its title and the first part of its category;
    // vendors and categories are looked up once each in the index's own text and stand in the
    // key as small numbers, so that a package costs the text of its id alone.
    struct CollectionKey {
        int vendor;
        int kind;
        std::string title;
        bool operator==(const CollectionKey&) const = default;
    };
    struct CollectionKeyHash {
        std::size_t operator()(const CollectionKey& k) const
        {
            // The multiplier spreads the vendor and kind numbers apart. Equal hashes cost only
            // time, as the comparison above decides whether two keys match.
            return std::hash<std::string>{}(k.title) ^ (std::size_t(k.vendor) * 1000003u + std::size_t(k.kind));
        }
    };
    struct CategorySlot {
        QString word;  // the kind word of the whole category
        int head;      // the slot of the category's first part
    };
    // Holds indexes into rows and not pointers, because push_back may move the rows.
    std::unordered_map<CollectionKey, std::size_t, CollectionKeyHash> byKey;
    std::vector<int> positions;
    std::vector<QString> versions;
    std::unordered_map<std::string, int> vendorSlots;
    QHash<QString, int> titleSlots;
    std::vector<QString> vendorTitles;
    std::unordered_map<std::string, CategorySlot> categories;
    QHash<QString, int> heads;
    const QDir cache(mirror.cacheDir());
    mirror.forEachIndexPackage([&](const store::CatalogIndex::Package& p, const QString& id, const QString& vendorName,
                                   const QString& installedVersion, bool unavailable) {
        auto vendorAt = vendorSlots.find(p.vendor);
        if (vendorAt == vendorSlots.end()) {
            const desktop::VendorEntry* known = session.findVendor(p.vendor);
            // The session's name for the vendor wins; the index's name serves when the session has
            // none.
            const QString vendorTitle = known && !known->name.empty() ? QString::fromStdString(known->name) : vendorName;
            // Vendors of the same title share their rows.
            auto titleAt = titleSlots.constFind(vendorTitle);
            if (titleAt == titleSlots.cend()) {
                vendorTitles.push_back(vendorTitle);
                // The title was pushed just before, so its index is the size less one: 0 for the
                // first.
                titleAt = titleSlots.insert(vendorTitle, int(vendorTitles.size()) - 1);
            }
            vendorAt = vendorSlots.emplace(p.vendor, *titleAt).first;
        }
        auto category = categories.find(p.category);
        if (category == categories.end()) {
            const QString whole = QString::fromStdString(p.category);
            const QString head = whole.section(QLatin1Char('.'), 0, 0);
            auto headAt = heads.constFind(head);
            if (headAt == heads.cend()) headAt = heads.insert(head, int(heads.size()));
            // The word comes from the whole category but grouping uses the head, so "tile.wall"
            // and "tile.floor" can share a row, which then shows the word of its first package.
            category = categories.emplace(p.category, CategorySlot{kindWord(whole), *headAt}).first;
        }
        // A package outside any collection is grouped under its own name.
        const std::string& title = p.collection.empty() ? p.name : p.collection;
        // The size is the index the new row will get. The row, its position count and its version
        // must therefore be pushed together, or the slots drift apart.
        auto [at, added] = byKey.try_emplace(CollectionKey{vendorAt->second, category->second.head, title}, rows.size());
        if (added) {
            DownloadRow row;
            row.id = id;
            row.vendor = vendorTitles[std::size_t(vendorAt->second)];
            row.title = QString::fromStdString(title);
            row.detail = category->second.word;
            rows.push_back(std::move(row));
            positions.push_back(0);
            versions.emplace_back();
        }
        const std::size_t slot = at->second;
        // Taken only after the push, which could have left an earlier reference dangling.
        DownloadRow& row = rows[slot];
        // The first package that names a preview supplies it for the collection.
        if (row.preview.isEmpty() && !p.preview.empty()) row.preview = cache.filePath(QString::fromStdString(p.preview));
        const bool installed = !installedVersion.isEmpty();
        // Only a lower installed version counts as an update; an equal or newer one does not.
        const bool update = installed && store::compareVersions(installedVersion.toStdString(), p.version) < 0;
        const qint64 size = installed ? diskSizes.value(id, p.size) : p.size;
        // The index size is kept beside the effective one for takeDiskSizes to fall back on.
        row.packages.push_back({id, size, installed, update, unavailable, p.size});
        row.ids.append(id);
        seen.insert(id);
        positions[slot - first] += p.skuCount;
        if (installed)
            versions[slot - first] =
                update ? installedVersion + QStringLiteral(" → ") + QString::fromStdString(p.version) : installedVersion;
    });
    // The texts are translated once per rebuild, not once per row.
    const QString positionsText = trq("%1 · %2 поз."), versionText = trq(" · версия %1");
    const QString partialText = trq(" · на диске частично");
    for (std::size_t i = first; i < rows.size(); ++i) {
        DownloadRow& row = rows[i];
        int installed = 0;
        for (const DownloadPackage& package : row.packages) {
            row.size += package.size;
            installed += package.installed ? 1 : 0;
        }
        // True for one package of three, false for none or all three.
        row.partial = installed > 0 && installed < int(row.packages.size());
        // QString::arg with several arguments fills them in one pass, like the translation helpers.
        row.detail = positionsText.arg(row.detail, QString::number(positions[i - first]));
        if (!versions[i - first].isEmpty()) row.detail += versionText.arg(versions[i - first]);
        if (row.partial) row.detail += partialText;
        // Placeholders until updateFrom runs; -1 lies outside the real range of progress, so its
        // first comparison always sees a change.
        row.progress = -1;
        row.state = Available;
    }
}

}  // namespace qor::ui
