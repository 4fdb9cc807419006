/*
 * Scroll bar signals and the viewport's resize and show events end in scheduleScan, which starts a
 * single-shot timer whose timeout runs scan. The scan walks the rows under the view's root index
 * and hands those that are flagged and in view to the loader. The flag in the model is the only
 * record of what is still to load, so a row flagged again is loaded by a later scan.
 */
#include "ui/thumbs/lazy_thumbs.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QScrollBar>
#include <QTimer>

namespace qor::ui {

LazyThumbs::LazyThumbs(QAbstractItemView* view, int role, std::function<void(const QModelIndex&)> load)
    : QObject(view), view_(view), role_(role), load_(std::move(load)), timer_(new QTimer(this))
{
    timer_->setSingleShot(true);
    // Zero fires once control is back in the event loop, so a burst of scroll and range changes
    // costs one scan.
    timer_->setInterval(0);
    connect(timer_, &QTimer::timeout, this, &LazyThumbs::scan);
    QScrollBar* bar = view->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &LazyThumbs::scheduleScan);
    connect(bar, &QScrollBar::rangeChanged, this, &LazyThumbs::scheduleScan);
    view->viewport()->installEventFilter(this);
}

void LazyThumbs::scheduleScan()
{
    if (!timer_->isActive()) timer_->start();
}

bool LazyThumbs::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show) scheduleScan();
    return QObject::eventFilter(watched, event);
}

void LazyThumbs::scan()
{
    QAbstractItemModel* model = view_->model();
    if (!model) return;
    const QRect visible = view_->viewport()->rect();
    // The row count is read again on each pass, since the loader may change the model.
    for (int row = 0; row < model->rowCount(view_->rootIndex()); ++row) {
        const QModelIndex index = model->index(row, 0, view_->rootIndex());
        if (!index.data(role_).toBool() || !view_->visualRect(index).intersects(visible)) continue;
        // The flag goes first, so that a loader that changes the model cannot load the row twice.
        model->setData(index, false, role_);
        load_(index);
    }
}

}  // namespace qor::ui
