// Network collections for the catalogue panel: gathered from the mirror and the installer, their
// state and size texts, and the timer that keeps those texts fresh while transfers move.

#include "ui/catalog/net_entries.h"

#include <QTimer>

#include "store/portable_path.h"
#include "ui/catalog/catalog_install.h"
#include "ui/catalog/catalog_panel.h"
#include "ui/tr_qt.h"

namespace qor::ui {

namespace {

// A collection made from an installer job; its preview stays inside the job's folder.
NetCollection collectionOfJob(const CatalogInstall::Job& job)
{
    const store::CatalogIndex::Package& entry = job.entry;
    NetCollection c;
    c.id = qs(entry.id);
    c.name = qs(entry.name);
    c.vendor = qs(entry.vendor);
    c.category = qs(entry.category);
    c.collection = qs(entry.collection);
    // A preview path that fails the check leaves `previewPath` empty, so the collection is still
    // listed, only without a picture.
    if (!entry.preview.empty() && store::isPortableRelativePath(entry.preview))
        c.previewPath = job.folder + QLatin1Char('/') + qs(entry.preview);
    c.size = entry.size;
    c.skuCount = entry.skuCount;
    return c;
}

}  // namespace

bool isNetId(std::string_view id) { return id.starts_with("net:"); }

// The mirror's collections come first and win: a job whose id the mirror already lists is skipped.
// With a and b in the mirror and jobs b, c, c the result is a, b, c.
std::vector<NetCollection> listNetCollections(QHash<QString, NetCollection>* mirrored)
{
    std::vector<NetCollection> out;
    // Cleared even when there is no mirror, so a hash the caller reuses never keeps entries of an
    // earlier call.
    if (mirrored) mirrored->clear();
    if (const CatalogMirror* mirror = CatalogMirror::instance())
        for (const NetCollection& c : mirror->collections()) {
            out.push_back(c);
            if (mirrored) mirrored->insert(c.id, c);
        }
    if (const CatalogInstall* installer = CatalogInstall::instance()) {
        QSet<QString> listed;
        for (const NetCollection& c : out) listed.insert(c.id);
        for (const CatalogInstall::Job& job : installer->items()) {
            const QString id = qs(job.entry.id);
            if (listed.contains(id)) continue;
            // Ids of jobs join the set too, which keeps a second job with the same id out of the
            // list.
            listed.insert(id);
            out.push_back(collectionOfJob(job));
        }
    }
    return out;
}

// One id the installer does not know empties the whole answer, and `netItemState` then turns to
// the mirror. Otherwise installing outranks failed, and failed outranks queued: a queued and a
// failed collection together read as failed.
QString installStateText(const QStringList& ids)
{
    const CatalogInstall* installer = CatalogInstall::instance();
    if (!installer || ids.isEmpty()) return {};
    bool installing = false, failed = false;
    for (const QString& id : ids) {
        const int state = installer->state(id);
        if (state == CatalogInstall::kNone) return {};
        installing = installing || state == CatalogInstall::kInstalling;
        failed = failed || state == CatalogInstall::kFailed;
    }
    if (installing) return trq("Ставится…");
    return failed ? trq("Не поставилась — щёлкните ещё раз") : trq("В очереди на установку");
}

// Builds a new hash on every call; a caller with many rows takes it once and passes it to the
// second `netItemState`.
QHash<QString, NetCollection> mirroredCollections()
{
    QHash<QString, NetCollection> byId;
    if (const CatalogMirror* mirror = CatalogMirror::instance())
        for (const NetCollection& c : mirror->collections()) byId.insert(c.id, c);
    return byId;
}

QString netItemState(const QStringList& ids)
{
    return CatalogMirror::instance() ? netItemState(ids, mirroredCollections()) : installStateText(ids);
}

// The installer's text comes first; the mirror is asked only when that is empty. Ids absent from
// `mirrored` add nothing to the sums or the states.
QString netItemState(const QStringList& ids, const QHash<QString, NetCollection>& mirrored)
{
    if (const QString installer = installStateText(ids); !installer.isEmpty()) return installer;
    const CatalogMirror* mirror = CatalogMirror::instance();
    if (!mirror) return {};
    qint64 total = 0, fetched = 0;
    bool seen[5] = {};
    bool unavailable = false;
    // Each listed collection counts once, however often the list names it.
    QSet<QString> counted;
    for (const QString& id : ids) {
        const auto found = mirrored.constFind(id);
        if (found == mirrored.constEnd() || counted.contains(id)) continue;
        counted.insert(id);
        const NetCollection& c = *found;
        if (c.unavailable) {
            // Skipped before the sums, so its size is neither offered for download nor counted in
            // the percentage.
            unavailable = true;
            continue;
        }
        double fraction = 0.0;
        const int state = mirror->collectionState(c.id, &fraction);
        // Every available collection adds its full size, whatever its state, so the percentage
        // covers the whole row. With 600 MB half transferred, 200 MB installing and 200 MB queued,
        // fetched is 300 + 200 of 1000, which shows 50 %.
        total += c.size;
        if (state == CatalogMirror::kTransferring) fetched += static_cast<qint64>(static_cast<double>(c.size) * fraction);
        if (state == CatalogMirror::kInstalling) fetched += c.size;
        // The range check keeps a state outside 0 to 4 from writing past `seen`.
        if (state >= 0 && state < 5) seen[state] = true;
    }
    // The order of these tests is the priority: one transferring collection decides the text even
    // if another has failed. The zero test guards the division when no size is known.
    if (seen[CatalogMirror::kTransferring]) return trQ("Скачивается %1 %", total == 0 ? qint64(0) : fetched * 100 / total);
    if (seen[CatalogMirror::kInstalling]) return trq("Ставится…");
    if (seen[CatalogMirror::kQueued]) return trq("В очереди на скачивание");
    if (seen[CatalogMirror::kCollectionFailed]) return trq("Не скачалось — щёлкните ещё раз");
    // Shown only when nothing else has a size to fetch; one available collection of 300 MB beside
    // an unavailable one still offers the 300 MB.
    if (unavailable && total == 0) return trq("Скоро в каталоге");
    return trq1("Скачать · %1", sizeText(total));
}

// Units are decimal and megabytes are cut, not rounded: 999 999 999 bytes give 999 МБ, and 400 000
// bytes give 0, raised to 1.
QString sizeText(qint64 bytes)
{
    if (bytes < 1000000000) return trQ("%1 МБ", std::max<qint64>(bytes / 1000000, 1));
    return trq1("%1 ГБ", decimalQ(static_cast<double>(bytes) / 1e9, 1));
}

// Looks the two instances up once, so one created after this call is not connected.
void connectNetRefresh(CatalogPanel* panel)
{
    CatalogMirror* mirror = CatalogMirror::instance();
    CatalogInstall* installer = CatalogInstall::instance();
    if (!mirror && !installer) return;
    auto* timer = new QTimer(panel);
    timer->setSingleShot(true);
    timer->setInterval(250);
    panel->netRefreshTimer = timer;
    // A different number of collections means rows must be added or removed, which takes a full
    // reload; with the same number only the texts are renewed.
    QObject::connect(timer, &QTimer::timeout, panel, [panel] {
        if (static_cast<qint64>(listNetCollections().size()) == panel->netCollectionCount)
            panel->refreshNetStates();
        else
            panel->reload();
    });
    // Leaves a running timer alone. Progress signals that restarted it could keep pushing the
    // timeout away during a transfer, and the texts would stand still.
    const auto startIdle = [timer] {
        if (!timer->isActive()) timer->start();
    };
    if (mirror) {
        // This signal restarts the timer, so a burst of package changes ends in one refresh 250 ms
        // after the last.
        QObject::connect(mirror, &CatalogMirror::packagesChanged, timer, qOverload<>(&QTimer::start));
        QObject::connect(mirror, &CatalogMirror::progress, timer, startIdle);
    }
    if (installer) QObject::connect(installer, &CatalogInstall::progress, timer, startIdle);
}

}  // namespace qor::ui
