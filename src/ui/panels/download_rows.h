#pragma once
// The rows of the downloads window: one per collection of the network catalogue, per package put
// in by hand and per package waiting to be installed from a catalogue folder, with the state that
// follows from the mirror, the tab each row shows in, and the small texts the window writes.

#include <map>
#include <unordered_map>
#include <vector>

#include <QCollator>
#include <QSet>
#include <QString>
#include <QStringList>

namespace qor::ui {

class CatalogMirror;

/// One package of a catalogue row.
struct DownloadPackage {
    QString id;
    qint64 size = 0;       ///< on disk when installed and measured, else the index's size
    bool installed = false;
    bool hasUpdate = false;    ///< the index offers a newer version than the installed one
    bool unavailable = false;  ///< the index entry has no usable download link yet
    qint64 indexSize = 0;      ///< the size the index gives
};

/// What a row shows: a vendor header or a collection with its state and action.
struct DownloadRow {
    bool header = false;
    QString id;      ///< the first package's id; "vendor:" + the vendor title in a header
    QString vendor;  ///< the vendor the row is grouped under (empty in a header)
    QString title;
    QString detail;
    QString preview;  ///< local picture file; empty when there is none
    QStringList ids;  ///< the packages the row's action applies to
    std::vector<DownloadPackage> packages;  ///< only in rows of the network index
    bool partial = false;  ///< some, not all, packages are on disk
    qint64 size = 0;
    int state = 0;  ///< a `DownloadState`
    double progress = 0;
    int action = 0;  ///< a `DownloadAction`
    QString actionText;  ///< a header's button caption

    /// Recomputes state, progress and action from the mirror; true when something changed (a
    /// progress step under 0.002 in the same state is no change). `queuedIds` is the mirror's
    /// `queuedPackages`, taken once for many rows.
    bool updateFrom(const CatalogMirror& mirror, const QSet<QString>& queuedIds);
};

/// The states of a row.
enum DownloadState : int {
    Available = 0,
    ComingSoon = 1,
    Queued = 2,
    Downloading = 3,
    Installing = 4,
    Failed = 5,
    OnDisk = 6,
    UpdateAvailable = 7,
    InstallingFromFolder = 8,
};

/// What a row's button does.
enum DownloadAction : int { None = 0, Download = 1, Cancel = 2, Remove = 3 };

/// The action of a state.
int downloadAction(int state);
/// Whether the row belongs in the tab "queue", "disk", "updates" or any other ("all").
bool rowInTab(const QString& tab, const DownloadRow& row);
/// The word for a package category ("мозаика", "плитка", …).
QString kindWord(const QString& category);
/// A byte count in decimal units with the locale's decimal sign: "1,5 ГБ", "10 МБ", "1 КБ".
QString byteSizeText(qint64 bytes);
/// The time left in words: "меньше минуты", "около 2 мин", "около 1,5 ч".
QString etaText(double seconds);
/// The first position in the queue of any of the row's ids; the queue's size when none is there.
int queueRank(const QStringList& queue, const DownloadRow& row);

/// Collection rows by vendor title in locale order of the titles.
struct LocaleLess {
    bool operator()(const QString& a, const QString& b) const { return QString::localeAwareCompare(a, b) < 0; }
};
using VendorGroups = std::map<QString, std::vector<DownloadRow>, LocaleLess>;

/// The collation keys of titles in the default locale, kept between rebuilds of a list.
struct TitleSortKeys {
    QString locale;  ///< the default locale's name the keys were made in
    std::unordered_map<QString, QCollatorSortKey> keys;
};

/// The flat list of a tab: each group's header followed by its rows in queue, then title order;
/// groups ordered by their first row's queue rank, else alphabetically. The titles' collation
/// keys are taken from and added to `kept` when given.
std::vector<DownloadRow> groupRows(VendorGroups groups, const QString& tab, const QStringList& queue,
                                   TitleSortKeys* kept = nullptr);

}  // namespace qor::ui
