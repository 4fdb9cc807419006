// The workspace tabs: the tab bar's own painting replaced by pills and centred texts, the current
// tab's pill springing to it whenever a visible bar changes tabs.

#include <QEvent>
#include <QHoverEvent>
#include <QPainter>

#include "ui/kit/spring.h"
#include "ui/kit/theme.h"
#include "ui/kit/top_bar_chrome.h"

namespace qor::ui {

// Springs a highlight rectangle between tabs and draws it beneath the texts. A change of the
// current tab sends that tab's rectangle to the spring, whose values land in `indicator_`, which
// painting reads. Resizing and `settle` jump there instead, and hover keeps its own tab index.
WorkspaceTabs::WorkspaceTabs(QWidget* parent) : QTabBar(parent), spring_(new SpringAnimator(this, {1.0, 1400}))
{
    setDrawBase(false);
    setExpanding(false);
    setDocumentMode(true);
    setUsesScrollButtons(false);
    setAttribute(Qt::WA_Hover);
    setAttribute(Qt::WA_MouseTracking);
    setCursor(Qt::PointingHandCursor);
    connect(spring_, &SpringAnimator::valueChanged, this, [this](const QRectF& r) {
        indicator_ = r;
        update();
    });
    connect(this, &QTabBar::currentChanged, this, [this](int index) {
        const QRectF target = indicatorRect(index);
        // An empty indicator has no place to start from and a hidden bar has no viewer, so both
        // skip the animation.
        if (indicator_.isEmpty() || !isVisible())
            spring_->jumpTo(target);
        else
            spring_->animateTo(target);
    });
}

QRectF WorkspaceTabs::indicatorRect(int index) const
{
    if (index < 0) return {};
    const QRect r = tabRect(index);
    // A tab 100 wide and 48 high at the origin gives x 2 to 98 and y 8.5 to 40.5.
    return {r.left() + 2.0, QRectF(r).center().y() - 15.5, r.width() - 4.0, 32.0};
}

void WorkspaceTabs::settle()
{
    spring_->jumpTo(indicatorRect(currentIndex()));
    update();
}

QSize WorkspaceTabs::tabSizeHint(int index) const
{
    // Measured at weight 500, the current tab's, though the others are painted at 400: switching
    // tabs therefore never changes widths.
    const QFontMetrics metrics(Theme::instance().font(13, 500));
    return {metrics.horizontalAdvance(tabText(index)) + 32, Theme::instance().metrics().topBarHeight};
}

QSize WorkspaceTabs::minimumTabSizeHint(int index) const { return tabSizeHint(index); }

void WorkspaceTabs::setHovered(int index)
{
    if (index == hovered_) return;
    hovered_ = index;
    update();
}

bool WorkspaceTabs::event(QEvent* event)
{
    // `tabAt` gives -1 between or beyond tabs, which clears the hover just as leaving does.
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverMove)
        setHovered(tabAt(static_cast<QHoverEvent*>(event)->position().toPoint()));
    else if (event->type() == QEvent::HoverLeave)
        setHovered(-1);
    return QTabBar::event(event);
}

void WorkspaceTabs::resizeEvent(QResizeEvent* event)
{
    // The base class lays out the tabs here, so `tabRect` is right only afterwards.
    QTabBar::resizeEvent(event);
    spring_->jumpTo(indicatorRect(currentIndex()));
}

void WorkspaceTabs::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::instance();
    const Theme::Palette& p = theme.palette();
    if (indicator_.isEmpty()) indicator_ = indicatorRect(currentIndex());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Painted before the indicator, so a pill springing past covers the hover pill.
    if (hovered_ >= 0 && hovered_ != currentIndex() && isTabEnabled(hovered_)) {
        const QRectF pill = indicatorRect(hovered_);
        painter.setBrush(Theme::mix(p.shell, p.text, 0.08));
        painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    }
    if (!indicator_.isEmpty()) {
        painter.setBrush(p.secondary);
        painter.drawRoundedRect(indicator_, indicator_.height() / 2, indicator_.height() / 2);
    }
    for (int i = 0; i < count(); ++i) {
        const bool current = i == currentIndex();
        painter.setFont(theme.font(13, current ? 500 : 400));
        // Disabled is tested first and wins even for the current tab.
        painter.setPen(!isTabEnabled(i) ? p.faint : current ? p.onSecondary : i == hovered_ ? p.text : p.muted);
        painter.drawText(tabRect(i), Qt::AlignCenter, tabText(i));
    }
}

}  // namespace qor::ui
