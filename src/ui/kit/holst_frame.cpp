/*
 * Keeps the wishes for each side (open, pinned, expanded, width) and turns every accepted change
 * into a new layout pass. Whether a panel docks is not stored but computed from the frame's
 * current width, so a resize alone can make it float. An event filter on the whole application
 * closes a left panel that is open but not docked.
 */
#include "ui/kit/holst_frame.h"

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>

#include "ui/kit/theme.h"

namespace qor::ui {

HolstFrame::HolstFrame(QWidget* canvas, QWidget* parent) : QWidget(parent), canvas_(canvas)
{
    canvas->setParent(this);
    left_.rail = new SideRail(this);
    right_.rail = new SideRail(this);
    // The frame sees every event of the process: panels' layout requests, and the Escape and
    // canvas clicks that close a floating left panel wherever the focus is.
    qApp->installEventFilter(this);
}

void HolstFrame::setPanel(Side side, QWidget* panel)
{
    state(side).panel = panel;
    panel->setParent(this);
    panel->hide();
    relayout();
}

void HolstFrame::setOpen(Side side, bool open)
{
    SideState& s = state(side);
    if (!s.panel || s.open == open) return;
    // All state is settled before the first signal, so a listener to expandedChanged already sees
    // the side closed. Closing also drops the expansion, and the panel reopens at its normal
    // width.
    s.open = open;
    const bool unexpand = !open && s.expanded;
    if (unexpand) s.expanded = false;
    if (unexpand) Q_EMIT expandedChanged(side, false);
    relayout();
    Q_EMIT openChanged(side, open);
}

void HolstFrame::setExpanded(Side side, bool on)
{
    SideState& s = state(side);
    if (s.expanded == on) return;
    s.expanded = on;
    // Expanding opens the side without openChanged; ending the expansion leaves it open.
    if (on) s.open = true;
    relayout();
    Q_EMIT expandedChanged(side, on);
}

void HolstFrame::setPinned(Side side, bool on)
{
    state(side).pinned = on;
    relayout();
}

void HolstFrame::setActiveId(Side side, const QString& id)
{
    state(side).activeId = id;
    relayout();
}

void HolstFrame::setDocumentMode(bool on)
{
    if (documentMode_ == on) return;
    documentMode_ = on;
    relayout();
}

void HolstFrame::setPanelWidth(Side side, int px)
{
    state(side).width = px;
    relayout();
}

void HolstFrame::setRailVisible(Side side, bool on)
{
    if (state(side).railVisible == on) return;
    state(side).railVisible = on;
    relayout();
}

int HolstFrame::panelWidth(Side side) const
{
    const Theme::Metrics& m = Theme::instance().metrics();
    const int stored = state(side).width;
    return stored > 0 ? stored : side == Side::Left ? m.panelWidth : m.panelWidthS;
}

bool HolstFrame::isDocked(Side side) const
{
    // Ignores whether this side is open, so callers test that themselves. Example: frame 1050,
    // rails 50 each, home width 600, left panel 200, open pinned right panel 400. Free is 950 -
    // 400 = 550, so the right one floats; the left gets the 400 back and docks, as 950 - 200 =
    // 750.
    const SideState& s = state(side);
    if (!s.pinned || s.expanded) return false;
    const Theme::Metrics& m = Theme::instance().metrics();
    int free = width() - (left_.railVisible ? m.railWidth : 0) - (right_.railVisible ? m.railWidth : 0);
    const bool rightTakes = right_.pinned && right_.open;
    if (rightTakes) free -= panelWidth(Side::Right);
    if (side == Side::Right) return free >= m.homeWidth;
    // A right panel that cannot dock floats and leaves its width to the canvas.
    if (rightTakes && free < m.homeWidth) free += panelWidth(Side::Right);
    return free - panelWidth(Side::Left) >= m.homeWidth;
}

bool HolstFrame::isLeftFloating() const { return left_.open && !isDocked(Side::Left); }

void HolstFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

bool HolstFrame::eventFilter(QObject* watched, QEvent* event)
{
    // A panel's layout request can mean a new minimum width, which the layout pass reads.
    if (event->type() == QEvent::LayoutRequest && watched && (watched == left_.panel || watched == right_.panel)) {
        relayout();
        return false;
    }
    return closesLeftPanel(watched, event);
}

bool HolstFrame::closesLeftPanel(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The cheap type test comes first: this filter sees every event of the program.
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::MouseButtonPress) return false;
    // An expanded left panel is never docked, so it counts as floating and closes here too.
    if (!isVisible() || !isLeftFloating() || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    // An open popup or modal dialog keeps its own Escape.
    if (widget->window() != window() || QApplication::activePopupWidget() || QApplication::activeModalWidget())
        return false;
    if (type == QEvent::MouseButtonPress) {
        if (widget == canvas_ || canvas_->isAncestorOf(widget)) setOpen(Side::Left, false);
        // The press is not consumed, so the canvas still receives it.
        return false;
    }
    if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) return false;
    // Accepting the override makes Qt deliver Escape as a key press instead of a shortcut; that
    // press then closes the panel.
    if (type == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    setOpen(Side::Left, false);
    return true;
}

}  // namespace qor::ui
