#pragma once
// Pictures for the visible rows only: a watcher of a list view that, after scrolling, resizing or
// showing, walks the rows still marked as waiting for their picture and loads those in view.

#include <functional>

#include <QObject>
#include <QModelIndex>

class QAbstractItemView;
class QTimer;

namespace qor::ui {

/// Loads the pictures of visible rows whose value under `role` is true, once each.
class LazyThumbs : public QObject {
    Q_OBJECT
public:
    /// A child of the view; `load` gets the index of each row as it comes into view.
    LazyThumbs(QAbstractItemView* view, int role, std::function<void(const QModelIndex&)> load);
    /// Schedules one scan; requests before it runs are merged.
    void scheduleScan();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scan();

    QAbstractItemView* view_;
    int role_;
    std::function<void(const QModelIndex&)> load_;
    QTimer* timer_;
};

}  // namespace qor::ui
