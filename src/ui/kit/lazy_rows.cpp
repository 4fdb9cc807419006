#include "ui/kit/lazy_rows.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QAbstractScrollArea>
#include <QBoxLayout>
#include <QEvent>
#include <QScrollBar>
#include <QTimer>

namespace qor::ui {
namespace {

QAbstractScrollArea* scrollAreaAround(QWidget* widget)
{
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) return area;
    return nullptr;
}

}  // namespace

LazyRows::LazyRows(QBoxLayout* layout, int first, int end, int pitch, Maker make)
    : QWidget(layout->parentWidget()), layout_(layout), make_(std::move(make)), next_(first), end_(end),
      pitch_(std::max(1, pitch))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setStandInHeight();
    layout_->addWidget(this);
    watchScrollArea();
}

void LazyRows::watchScrollArea()
{
    if (area_) return;
    area_ = scrollAreaAround(this);
    if (!area_) return;
    connect(area_->verticalScrollBar(), &QScrollBar::valueChanged, this, &LazyRows::fillVisible);
    area_->viewport()->installEventFilter(this);
}

void LazyRows::buildUpTo(int index)
{
    index = std::min(index, end_);
    if (index <= next_) return;
    const bool shown = isVisible();
    int at = layout_->indexOf(this);
    const int from = next_;
    std::vector<QWidget*> rows;
    while (next_ < index) rows.push_back(make_(next_++));
    // A row added to a shown layout would be shown on the next turn, after the paint it belongs in.
    // Shown before it joins the layout: showing a row of a layout lays the layouts around it out
    // again, at once, and would do so once per row.
    if (shown)
        for (QWidget* row : rows) row->show();
    for (QWidget* row : rows) layout_->insertWidget(at++, row);
    shift_ += (next_ - from) * pitch_;
    if (next_ < end_) {
        setStandInHeight();
    } else {
        layout_->removeWidget(this);
        hide();
        deleteLater();
    }
    // Placed now, not on the next turn: the paint due may come first and show the new rows piled
    // at the list's top. The rows take the stand-in's height, so the list keeps its size.
    if (shown) layout_->activate();
}

void LazyRows::fillVisible()
{
    if (!area_ || !isVisible() || next_ >= end_) return;
    QWidget* view = area_->viewport();
    if (!view->isAncestorOf(this)) return;
    const int top = mapTo(view, QPoint(0, 0)).y() + shift_;
    const int reach = 2 * view->height();
    if (top >= reach) return;
    buildUpTo(next_ + (reach - top + pitch_ - 1) / pitch_);
}

void LazyRows::fillIn(QWidget* page)
{
    for (LazyRows* rows : page->findChildren<LazyRows*>()) rows->fillVisible();
}

void LazyRows::buildAllIn(QWidget* page)
{
    for (LazyRows* rows : page->findChildren<LazyRows*>()) rows->buildUpTo(rows->end_);
}

bool LazyRows::event(QEvent* event)
{
    if (event->type() == QEvent::Move) shift_ = 0;  // placed by the layout, the rows built included
    if (event->type() == QEvent::Show) watchScrollArea();  // the list may have been put in one since
    if (event->type() == QEvent::Move || event->type() == QEvent::Show) postFill();
    return QWidget::event(event);
}

bool LazyRows::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) postFill();
    return QWidget::eventFilter(watched, event);
}

void LazyRows::postFill()
{
    if (fillPosted_ || next_ >= end_) return;
    fillPosted_ = true;
    QTimer::singleShot(0, this, [this] {
        fillPosted_ = false;
        fillVisible();
    });
}

void LazyRows::setStandInHeight()
{
    setFixedHeight(std::max(0, (end_ - next_) * pitch_ - std::max(0, layout_->spacing())));
}

}  // namespace qor::ui
