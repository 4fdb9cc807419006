// The scroll bar of a sheet-like view, standing in the page margin 4 px right of the sheet and as
// tall as it, moving together with the view's own (hidden) bar.
#include <QAbstractScrollArea>
#include <QEvent>

#include "ui/kit/theme.h"
#include "ui/views/estimate_sheet.h"

namespace qor::ui {

SheetScroll::SheetScroll(QAbstractScrollArea* area_, QWidget* parent) : QScrollBar(Qt::Vertical, parent), area(area_)
{
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QScrollBar* own = area->verticalScrollBar();
    connect(own, &QScrollBar::rangeChanged, this, [this] { sync(); });
    connect(own, &QScrollBar::valueChanged, this, &QScrollBar::setValue);
    connect(this, &QScrollBar::valueChanged, own, &QScrollBar::setValue);
    area->installEventFilter(this);
    sync();
}

void SheetScroll::sync()
{
    const QScrollBar* own = area->verticalScrollBar();
    setRange(own->minimum(), own->maximum());
    setPageStep(own->pageStep());
    setSingleStep(own->singleStep());
    setValue(own->value());
    const QPoint at = area->mapTo(parentWidget(), QPoint(area->width() + Theme::instance().metrics().spaceXs, 0));
    setGeometry(at.x(), at.y(), sizeHint().width(), area->height());
    setVisible(!area->isHidden() && minimum() < maximum());
    raise();
}

bool SheetScroll::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == area) {
        const QEvent::Type type = event->type();
        if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show || type == QEvent::Hide) sync();
    }
    return QScrollBar::eventFilter(watched, event);
}

}  // namespace qor::ui
