#include "ui/kit/lazy_rows.h"

#include <algorithm>
#include <utility>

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

ViewFill::ViewFill(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    watchScrollArea();
}

void ViewFill::fillIn(QWidget* page)
{
    for (ViewFill* rows : page->findChildren<ViewFill*>()) rows->fillVisible();
}

void ViewFill::buildAllIn(QWidget* page)
{
    for (ViewFill* rows : page->findChildren<ViewFill*>()) rows->buildAll();
}

QWidget* ViewFill::shownView() const
{
    if (!area_ || !isVisible()) return nullptr;
    QWidget* view = area_->viewport();
    return view->isAncestorOf(this) ? view : nullptr;
}

void ViewFill::watchScrollArea()
{
    if (area_) return;
    area_ = scrollAreaAround(this);
    if (!area_) return;
    connect(area_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { fillVisible(); });
    area_->viewport()->installEventFilter(this);
}

bool ViewFill::event(QEvent* event)
{
    if (event->type() == QEvent::Show) {
        watchScrollArea();  // the list may have been put in one since
        postFill();
    }
    return QWidget::event(event);
}

bool ViewFill::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) postFill();
    return QWidget::eventFilter(watched, event);
}

void ViewFill::postFill()
{
    if (fillPosted_) return;
    fillPosted_ = true;
    QTimer::singleShot(0, this, [this] {
        fillPosted_ = false;
        fillVisible();
    });
}

LazyRows::LazyRows(QBoxLayout* layout, int first, int end, int pitch, Maker make)
    : ViewFill(layout->parentWidget()), layout_(layout), make_(std::move(make)), next_(first), end_(end),
      pitch_(std::max(1, pitch))
{
    setStandInHeight();
    layout_->addWidget(this);
    if (next_ >= end_) hide();
}

void LazyRows::buildUpTo(int index)
{
    index = std::min(index, end_);
    if (index <= next_) return;
    const bool shown = isVisible();
    int at = layout_->indexOf(this);
    const int from = next_;
    std::vector<QWidget*> rows;
    while (next_ < index) rows.push_back(make_(next_++, layout_->parentWidget()));
    // A row added to a shown layout would be shown on the next turn, after the paint it belongs in.
    // Shown before it joins the layout: showing a row of a layout lays the layouts around it out
    // again, at once, and would do so once per row.
    // Given the list's width first, a row lays itself out once, at the width it keeps.
    if (shown)
        for (QWidget* row : rows) {
            row->resize(width(), row->height());
            row->show();
        }
    for (QWidget* row : rows) layout_->insertWidget(at++, row);
    shift_ += (next_ - from) * pitch_;
    if (next_ < end_) setStandInHeight();
    else hide();  // kept, out of the layout's count, to tell how many rows it built
    // Placed now, not on the next turn: the paint due may come first and show the new rows piled
    // at the list's top.
    if (shown) layout_->activate();
}

void LazyRows::fillVisible()
{
    QWidget* view = shownView();
    if (!view || next_ >= end_) return;
    const int top = mapTo(view, QPoint(0, 0)).y() + shift_;
    const int reach = 2 * view->height();
    if (top >= reach) return;
    buildUpTo(next_ + (reach - top + pitch_ - 1) / pitch_);
}

bool LazyRows::event(QEvent* event)
{
    if (event->type() == QEvent::Move) {
        shift_ = 0;  // placed by the layout, the rows built included
        postFill();
    }
    return ViewFill::event(event);
}

void LazyRows::setStandInHeight()
{
    setFixedHeight(std::max(0, (end_ - next_) * pitch_ - std::max(0, layout_->spacing())));
}

RowWindow::RowWindow(QBoxLayout* layout, int first, int end, int height, int spacing, Maker make)
    : ViewFill(layout->parentWidget()), make_(std::move(make)), first_(first), height_(height),
      pitch_(std::max(1, height + spacing)), rows_(std::size_t(std::max(0, end - first)))
{
    setFixedHeight(std::max(0, int(rows_.size()) * pitch_ - spacing));
    layout->addWidget(this);
}

void RowWindow::fillVisible()
{
    QWidget* view = shownView();
    if (!view || built_ == int(rows_.size())) return;
    // The view in the stand-in's own coordinates, and a screen above and below it.
    const int top = -mapTo(view, QPoint(0, 0)).y() - view->height();
    const int bottom = top + 3 * view->height();
    const int from = std::max(0, top / pitch_);
    const int to = std::min(int(rows_.size()), bottom / pitch_ + 1);
    for (int k = from; k < to; ++k) build(k);
}

void RowWindow::buildAll()
{
    for (int k = 0; k < int(rows_.size()); ++k) build(k);
}

QWidget* RowWindow::row(int index) const
{
    const int k = index - first_;
    return k >= 0 && k < int(rows_.size()) ? own(k) : nullptr;
}

QWidget* RowWindow::own(int k) const
{
    QWidget* made = rows_[std::size_t(k)];
    return made && made->parentWidget() == this ? made : nullptr;
}

void RowWindow::build(int k)
{
    if (rows_[std::size_t(k)]) return;
    QWidget* made = make_(first_ + k, this);
    rows_[std::size_t(k)] = made;
    ++built_;
    made->setGeometry(0, k * pitch_, width(), height_);
    // Made in any order, the rows are put in the tab order by their index: after the nearest row
    // built before them, else after the last stop before the stand-in.
    QWidget* before = nullptr;
    for (int j = k - 1; j >= 0 && !before; --j) before = own(j);
    for (QWidget* w = previousInFocusChain(); !before && w && w != this && w != window(); w = w->previousInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && !isAncestorOf(w)) before = w;
    if (before && (made->focusPolicy() & Qt::TabFocus)) QWidget::setTabOrder(before, made);
    // A child made in a shown widget waits for its own show; in a hidden one it comes with it.
    if (isVisible()) made->show();
}

void RowWindow::resizeEvent(QResizeEvent* event)
{
    for (int k = 0; k < int(rows_.size()); ++k)
        if (QWidget* made = own(k)) made->resize(width(), height_);
    ViewFill::resizeEvent(event);
}

}  // namespace qor::ui
