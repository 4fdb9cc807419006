#pragma once
// The tool window "Загрузки коллекций": the network catalogue's collections by tab (queue, on disk,
// updates, everything) and vendor with a search, one action per row, the card of what is fetched
// now with speed and time left, and how much disk the collections take; its list model and row
// delegate; and the top bar's button that shows the overall progress as a ring.

#include <functional>
#include <vector>

#include <QAbstractListModel>
#include <QHash>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include "ui/panels/download_rows.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

namespace qor::ui {

class Segmented;
class Workspace;

/// The rows of the downloads list.
class DownloadsModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit DownloadsModel(QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    /// Replaces every row (a model reset).
    void setRows(std::vector<DownloadRow> rows);
    /// The row, or null outside the list; valid until the next `setRows`.
    const DownloadRow* row(int i) const;
    /// Lets the predicate change each collection row in place; repaints those it answers true for.
    void updateRows(const std::function<bool(DownloadRow&)>& changed);

private:
    std::vector<DownloadRow> rows_;
};

/// Paints vendor headers and collection rows and reports clicks on a row's button.
class DownloadsDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    DownloadsDelegate(QListView* view, DownloadsModel* model);
    ~DownloadsDelegate() override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    /// Where the row's button lies in its item rectangle; empty without an action.
    QRect buttonRect(const QRect& rowRect, const DownloadRow& row) const;
    /// Forgets the thumbnails (the theme changed).
    void clearThumbnails() { thumbs_.clear(); }

    QPoint hoverPos{-1, -1};  ///< the last mouse position over the viewport

Q_SIGNALS:
    /// The action button of the row was clicked.
    void triggered(int row);

private:
    void paintHeader(QPainter* p, const QRect& r, const DownloadRow& row) const;
    void paintRow(QPainter* p, const QRect& r, const DownloadRow& row, bool hovered) const;
    void paintButton(QPainter* p, const QRect& button, const DownloadRow& row) const;
    QPixmap thumbnail(const DownloadRow& row) const;

    QListView* view_;
    DownloadsModel* model_;
    mutable QHash<QString, QPixmap> thumbs_;
};

/// The top bar's downloads button: a ring of the overall progress, a dot when paused or failing.
class DownloadsButton : public QToolButton {
    Q_OBJECT
public:
    explicit DownloadsButton(QWidget* parent = nullptr);
    /// Reads the mirror's queue, progress, pause and phase again.
    void refresh();

    double progress = -1;  ///< −1 while nothing downloads
    bool paused = false;
    bool attention = false;  ///< the mirror failed

protected:
    void paintEvent(QPaintEvent* event) override;
};

/// The downloads window.
class DownloadsWindow : public QWidget {
    Q_OBJECT
public:
    DownloadsWindow(Workspace* workspace, QWidget* parent);
    /// Opens on the tab ("queue", "disk", "updates", "all"; empty: the queue while anything is
    /// queued or installing, else everything).
    void showTab(const QString& key);

    // The list (downloads_list.cpp).
    void rebuildList();
    void onRowAction(int row);
    void download(const QStringList& ids);
    void cancel(const QStringList& ids);
    void removeFromDisk(const QStringList& ids, const QString& name, int count);
    // The rows (download_rows.cpp).
    std::vector<DownloadRow> collectRows() const;
    /// The network index's rows without their states, grouped and counted.
    void mirrorRows(const CatalogMirror& mirror, std::vector<DownloadRow>& rows, QSet<QString>& seen) const;
    /// Drops the kept index rows: the index or the installed packages changed.
    void forgetMirrorRows() { mirrorCached = false; }
    /// Takes measured package sizes, into the kept index rows too.
    void takeDiskSizes(const QHash<QString, qint64>& sizes);
    // The card and the disk (downloads_active.cpp).
    void refreshActive();
    void tick();
    void scanDiskUsage();
    static void applyDiskUsage(QPointer<DownloadsWindow> window, const QHash<QString, qint64>& sizes, qint64 total);
    void updateDiskLabel();

    Workspace* workspace;
    Segmented* tabs = nullptr;
    QHash<QString, QToolButton*> tabButtons;
    QLineEdit* search = nullptr;
    QListView* list = nullptr;
    DownloadsModel* model = nullptr;
    DownloadsDelegate* delegate = nullptr;
    QLabel* hint = nullptr;
    QLabel* emptyLabel = nullptr;
    QFrame* card = nullptr;
    QLabel* statusLabel = nullptr;
    QLabel* detailLabel = nullptr;
    QLabel* remainingLabel = nullptr;
    QWidget* bar = nullptr;
    QPushButton* pauseButton = nullptr;
    QPushButton* cancelAllButton = nullptr;
    QCheckBox* downloadAll = nullptr;
    QPushButton* checkUpdates = nullptr;
    QTimer rebuildTimer;
    QTimer tickTimer;
    QTimer refreshTimer;

    QHash<QString, qint64> diskSizes;
    // The index rows kept between rebuilds of the same data (a tab switch, a search keystroke):
    // only their states are taken anew from the mirror each time.
    mutable std::vector<DownloadRow> mirrorCache;
    mutable QSet<QString> mirrorSeen;
    mutable bool mirrorCached = false;
    QHash<QString, QString> packageRows;  ///< package id → row id
    TitleSortKeys titleKeys;  ///< the collation keys of the titles listed so far
    int catalogCount = 0;
    int downloadedCount = 0;
    qint64 diskTotal = 0;
    qint64 lastBytes = -1;
    double speed = 0;
    bool scanRunning = false;
    bool scanAgain = false;
    QString titleId;  ///< the card's current item, whose title is `currentTitle`
    QString currentTitle;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildActiveCard();
    QLayout* buildTabsRow();
    QWidget* buildOptionsRow();
    void connectSignals();
    void setBarFraction(double fraction);
};

/// Walks the packages folder on a worker and hands the sizes per package id and the total back to
/// the window on the GUI thread.
void scanPackagesFolder(QPointer<DownloadsWindow> window, const QString& root);
/// The sizes per package id (the first path part) and the total of the files under the root,
/// leaving out paths that begin with a dot.
QHash<QString, qint64> packagesFolderSizes(const QString& root, qint64& total);

}  // namespace qor::ui
