// The downloads list: rows of the tab and search grouped under vendor headers, tab captions with
// counts, the empty-list text, and the row actions download, cancel and remove from disk.

#include <algorithm>

#include <QCollator>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>

#include "desktop/session/session.h"
#include "ui/catalog/catalog_install.h"
#include "ui/catalog/catalog_mirror.h"
#include "ui/kit/chrome_dialog.h"
#include "ui/kit/form_widgets.h"
#include "ui/panels/downloads_window.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

// rebuildList pairs these keys with the counts and captions by position, so their order must match
// the captions there.
const char* const kTabs[] = {"queue", "disk", "updates", "all"};

int headerAction(const QString& tab)
{
    if (tab == QLatin1String("disk")) return Remove;
    if (tab == QLatin1String("queue")) return Cancel;
    // The updates tab shares Download with the full list; only the caption differs.
    return Download;
}

QString headerActionText(int action, const QString& tab)
{
    if (action == Remove) return trq("Удалить все");
    if (action == Cancel) return trq("Отменить");
    return tab == QLatin1String("updates") ? trq("Обновить все") : trq("Скачать все");
}

QString collectionsText(qint64 count) { return trPlural("%n коллекция|%n коллекции|%n коллекций", count); }

QString emptyText(const QString& tab, bool searching)
{
    // A search without matches comes first, because the tab's own text would wrongly say that the
    // tab is empty.
    if (searching) return trq("Ничего не найдено");
    if (tab == QLatin1String("queue")) return trq("Сейчас ничего не скачивается.\nКоллекции — на вкладке «Все коллекции».");
    if (tab == QLatin1String("updates")) return trq("Обновлений нет: на диске свежие версии");
    if (tab == QLatin1String("disk")) return trq("На диске пока нет коллекций");
    return trq("Каталог из сети ещё не получен — проверьте связь");
}

DownloadRow headerOf(const QString& vendor, const std::vector<DownloadRow>& rows, const QString& tab)
{
    DownloadRow header;
    header.header = true;
    header.id = QStringLiteral("vendor:") + vendor;
    header.title = vendor;
    qint64 size = 0;
    // The size and the collection count cover all the rows given, while the ids below come only
    // from rows that offer the tab's action.
    for (const DownloadRow& row : rows) size += row.size;
    header.detail = QStringLiteral("%1 · %2").arg(collectionsText(qint64(rows.size())), byteSizeText(size));
    const int action = headerAction(tab);
    int offering = 0;
    for (const DownloadRow& row : rows) {
        if (row.action != action) continue;
        ++offering;
        header.ids += row.ids;
    }
    // A single offering row has its own button, so the header gets one only from two up. Of three
    // rows in the disk tab, two of them removable, the header's button applies to the ids of those
    // two.
    if (offering > 1) {
        header.action = action;
        header.actionText = headerActionText(action, tab);
    }
    return header;
}

}  // namespace

// The groups are taken by value because their rows are moved out. Ranked and Group point into
// them, so the map and its vectors must not change until the flat list is built.
std::vector<DownloadRow> groupRows(VendorGroups groups, const QString& tab, const QStringList& queue,
                                   TitleSortKeys* kept)
{
    struct Ranked {
        int rank;
        QCollatorSortKey key;
        DownloadRow* row;
    };
    struct Group {
        const QString* vendor;
        std::vector<Ranked> rows;
    };
    // Sort keys of the default locale order titles as QString::localeAwareCompare does, at a
    // fraction of its cost per comparison.
    const QCollator collator;
    // Keys made in different locales cannot be compared, so a change of the default locale empties
    // the cache. The size limit keeps it from growing without end.
    if (kept && (kept->locale != collator.locale().name() || kept->keys.size() > 50000)) {
        kept->keys.clear();
        kept->locale = collator.locale().name();
    }
    const auto sortKey = [&collator, kept](const QString& title) {
        // Without a cache the key is computed anew for each row.
        if (!kept) return collator.sortKey(title);
        auto at = kept->keys.find(title);
        if (at == kept->keys.end()) at = kept->keys.emplace(title, collator.sortKey(title)).first;
        return at->second;
    };
    std::vector<Group> ordered;
    ordered.reserve(groups.size());
    // Each group must hold at least one row, since the sort of the groups reads the front one.
    // rebuildList keeps to this by creating a group only when it adds a row.
    for (auto& [vendor, rows] : groups) {
        Group group{&vendor, {}};
        group.rows.reserve(rows.size());
        for (DownloadRow& row : rows)
            group.rows.push_back({queue.isEmpty() ? 0 : queueRank(queue, row), sortKey(row.title), &row});
        // Rows with no id in the queue have the queue's size as rank and come last. Equal ranks
        // fall back to the title.
        std::sort(group.rows.begin(), group.rows.end(), [](const Ranked& a, const Ranked& b) {
            if (a.rank != b.rank) return a.rank < b.rank;
            return a.key.compare(b.key) < 0;
        });
        ordered.push_back(std::move(group));
    }
    // The rows are already sorted, so the front one has the group's lowest rank. The sort must be
    // stable: groups of equal rank keep the map's alphabetical order, and with an empty queue all
    // ranks are 0 and that order stands.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Group& a, const Group& b) { return a.rows.front().rank < b.rows.front().rank; });
    std::vector<DownloadRow> flat;
    std::size_t total = 0;
    for (const Group& group : ordered) total += 1 + group.rows.size();
    flat.reserve(total);
    for (const Group& group : ordered) {
        std::vector<DownloadRow> rows;
        rows.reserve(group.rows.size());
        // The rows go to a local vector first, because the header is computed from them but has to
        // precede them in the flat list.
        for (const Ranked& ranked : group.rows) rows.push_back(std::move(*ranked.row));
        flat.push_back(headerOf(*group.vendor, rows, tab));
        std::move(rows.begin(), rows.end(), std::back_inserter(flat));
    }
    return flat;
}

void DownloadsWindow::rebuildList()
{
    const QString tab = tabs->current();
    const QString text = search->text().trimmed();
    std::vector<DownloadRow> rows = collectRows();
    // With the id cleared, refreshActive at the end reads the current title from the index again.
    titleId.clear();
    packageRows.clear();
    packageRows.reserve(qsizetype(rows.size()) * 2);
    catalogCount = 0;
    downloadedCount = 0;
    int counts[4] = {0, 0, 0, 0};
    const QString tabKeys[4] = {QLatin1String(kTabs[0]), QLatin1String(kTabs[1]), QLatin1String(kTabs[2]),
                                QLatin1String(kTabs[3])};
    // Rows are gathered by vendor in a hash first, so the locale order is worked out once per vendor.
    QHash<QString, std::vector<DownloadRow>> byVendor;
    for (DownloadRow& row : rows) {
        // The map and the counts are filled before tab and search are applied, so they cover the
        // whole collection of rows and the captions do not change while the user types.
        for (const QString& id : row.ids) packageRows.insert(id, row.id);
        if (!row.packages.empty()) {
            ++catalogCount;
            if (row.state == OnDisk || row.state == UpdateAvailable) ++downloadedCount;
        }
        for (int t = 0; t < 4; ++t) counts[t] += rowInTab(tabKeys[t], row) ? 1 : 0;
        if (!rowInTab(tab, row)) continue;
        if (!text.isEmpty() && !row.title.contains(text, Qt::CaseInsensitive) &&
            !row.vendor.contains(text, Qt::CaseInsensitive))
            continue;
        // The row is moved away here, so nothing later in the loop may use it.
        byVendor[row.vendor].push_back(std::move(row));
    }
    VendorGroups groups;
    for (auto it = byVendor.begin(); it != byVendor.end(); ++it) groups.emplace(it.key(), std::move(it.value()));
    const char* const captions[] = {"Загрузки", "На диске", "Обновления", "Все коллекции"};
    for (int t = 0; t < 4; ++t) {
        QToolButton* button = tabButtons.value(QLatin1String(kTabs[t]));
        button->setText(counts[t] > 0 ? QStringLiteral("%1  %2").arg(trq(captions[t])).arg(counts[t]) : trq(captions[t]));
    }
    const CatalogMirror* mirror = CatalogMirror::instance();
    // The queue's order matters only in its own tab; elsewhere an empty queue leaves the rows
    // sorted by title.
    const QStringList queue = tab == QLatin1String("queue") && mirror ? mirror->queuedIds() : QStringList();
    const int scroll = list->verticalScrollBar()->value();
    model->setRows(groupRows(std::move(groups), tab, queue, &titleKeys));
    // The position is read before the rows are replaced and put back after; the scroll bar clamps
    // it when the list has become shorter.
    list->verticalScrollBar()->setValue(scroll);
    const bool empty = model->rowCount() == 0;
    list->setVisible(!empty);
    emptyLabel->setVisible(empty);
    if (empty) emptyLabel->setText(emptyText(tab, !text.isEmpty()));
    // Both calls need the state built above: refreshActive uses packageRows and the model's new
    // rows, updateDiskLabel the two counts.
    refreshActive();
    updateDiskLabel();
}

void DownloadsWindow::onRowAction(int index)
{
    const DownloadRow* row = model->row(index);
    if (!row) return;
    QStringList ids = row->ids;
    // A partial collection narrows to what is on disk: with p1 installed and p2 not, only p1 is
    // removed and counted in the freed size.
    if (!row->header && row->action == Remove && !row->packages.empty()) {
        ids.clear();
        for (const DownloadPackage& package : row->packages)
            if (package.installed) ids.append(package.id);
    }
    if (row->action == Download) {
        download(ids);
    } else if (row->action == Cancel) {
        cancel(ids);
    } else if (row->action == Remove) {
        if (!row->header) {
            removeFromDisk(ids, trq1("«%1»", row->title), 1);
            return;
        }
        // Walks the rows below the header up to the next header or the end, where row() gives
        // null. With headers at 4 and 8, rows 5 to 7 are looked at, and those that offer Remove
        // are counted for the question.
        int count = 0;
        for (const DownloadRow* next = model->row(++index); next && !next->header; next = model->row(++index))
            count += next->action == Remove ? 1 : 0;
        removeFromDisk(ids, row->title, count);
    }
}

void DownloadsWindow::download(const QStringList& ids)
{
    if (CatalogMirror* mirror = CatalogMirror::instance()) mirror->want(ids);
    // The ids go to the installer too, as a row may be a package waiting in a catalogue folder
    // instead of one from the network.
    if (CatalogInstall* installer = CatalogInstall::instance()) installer->prioritize(ids);
    rebuildTimer.start();
}

void DownloadsWindow::cancel(const QStringList& ids)
{
    if (CatalogMirror* mirror = CatalogMirror::instance()) mirror->skip(ids);
    rebuildTimer.start();
}

void DownloadsWindow::removeFromDisk(const QStringList& ids, const QString& name, int count)
{
    qint64 freed = 0;
    // The freed size comes from the last folder scan; a package that was not measured adds 0.
    for (const QString& id : ids) freed += diskSizes.value(id, 0);
    const QString what = collectionsText(count);
    const QString text = trq3("%1 — %2, освободится %3. Коллекция уйдёт из каталога, в открытых проектах плитка и "
                              "изделия останутся. Скачать заново можно здесь же.",
                              name, what, byteSizeText(freed));
    // Nothing has been changed up to this point, so declining leaves everything as it was.
    if (!ChromeDialog::confirm(this, trq("Удалить с диска?"), text, trq("Удалить"), true)) return;
    desktop::Session& session = workspace->session;
    CatalogMirror* mirror = CatalogMirror::instance();
    std::string error;
    int removed = 0;
    for (const QString& id : ids) {
        // The first failure ends the loop and leaves its reason in error. Packages removed before
        // it stay removed, and the mirror has been told of each.
        if (!session.removePackage(id.toStdString(), error)) break;
        ++removed;
        if (mirror) mirror->packageRemoved(id);
    }
    // Sent after a partial failure as well, since some packages may already be gone.
    Q_EMIT workspace->documentChanged();
    Q_EMIT workspace->catalogChanged();
    if (removed < int(ids.size()))
        Q_EMIT workspace->message(trq1("Удалено не всё: %1", QString::fromStdString(error)), 2);
    else
        Q_EMIT workspace->message(trq2("Удалено с диска: %1, освободилось %2", what, byteSizeText(freed)), 0);
    // The new scan replaces the stored sizes and rebuilds the list when its result arrives.
    scanDiskUsage();
}

}  // namespace qor::ui
