/*
 * Keeps windows on the available part of a screen. An application-wide filter catches Show events
 * and passes dialogs, tools and plain windows to fitToScreen, which picks a screen, takes off the
 * frame and lets fitRect compute the new rectangle. Main windows are left out of that path;
 * restoreWindowGeometry places a window from saved bytes or from defaultPlacement. Rectangles are
 * compared without their frame, against an area already reduced by the frame margins.
 */
#include "ui/kit/screen_fit.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>

namespace qor::ui {
namespace {

// Used as it stands when the screen offers at least 1456 × 940, which is this size plus the
// assumed margins.
constexpr QSize kDefaultSize(1440, 900);
// The frame of a window before the system reports one; also kept free on the screen when restoring.
constexpr QMargins kAssumedMargins(8, 32, 8, 8);

// Popups, tool tips and splash screens are left out and keep the position they were given.
bool isFittedType(const QWidget* widget)
{
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
}

// A restored geometry stays when it is maximised or lies whole on the screen under its centre.
bool restoredGeometryUsable(const QWidget* window)
{
    // The system sizes a maximised window, so its rectangle is not checked.
    if (window->windowState() & Qt::WindowMaximized) return true;
    const QRect geometry = window->geometry();
    // There is no screen when the centre lies outside all of them, for example after a monitor was
    // unplugged; the geometry is then refused.
    const QScreen* screen = QGuiApplication::screenAt(geometry.center());
    return screen && screen->availableGeometry().marginsRemoved(kAssumedMargins).contains(geometry);
}

}  // namespace

bool ScreenFitFilter::eventFilter(QObject* watched, QEvent* event)
{
    // An application filter sees the events of all kinds of objects; the isWidgetType test is what
    // makes the cast below valid.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        // Child widgets receive Show events too, hence the isWindow test.
        if (widget->isWindow() && isFittedType(widget) && !qobject_cast<QMainWindow*>(widget)) fitToScreen(widget);
    }
    return QObject::eventFilter(watched, event);
}

void installScreenFitFilter()
{
    // Call this after the application object has been created, since instance() is null before
    // that.
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new ScreenFitFilter(app));
}

QRect fitRect(const QRect& geometry, const QSize& minimumSize, const QRect& area)
{
    // The minimum is applied last and so wins over the area. In an area of 1000 × 700 at (0, 0), a
    // 1200 × 600 window at (300, 100) with no minimum becomes 1000 × 600 at (0, 100).
    const QSize size = geometry.size().boundedTo(area.size()).expandedTo(minimumSize);
    // QRect::right() is left + width - 1, hence the + 1. For a window wider than the area the
    // inner maximum falls back to the left edge, which keeps its start in view.
    const int x = std::min(std::max(area.left(), area.right() + 1 - size.width()), std::max(geometry.x(), area.left()));
    const int y = std::min(std::max(area.top(), area.bottom() + 1 - size.height()), std::max(geometry.y(), area.top()));
    return QRect(QPoint(x, y), size);
}

void fitToScreen(QWidget* window)
{
    const QScreen* screen = screenFor(window);
    if (!screen) return;
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    const QMargins margins = frameMargins(window);
    const QRect area = screen->availableGeometry().marginsRemoved(margins);
    // pos() and move() place the frame; the inner rectangle is fitted into the inner area, so that
    // the frame too stays on the screen.
    const QPoint frameOffset(margins.left(), margins.top());
    // For a window pos() includes the frame but size() does not, so the offset is added here and
    // taken off again before move().
    const QRect inner(window->pos() + frameOffset, window->size());
    const QRect fitted = fitRect(inner, window->minimumSize(), area);
    if (fitted.size() != window->size()) window->resize(fitted.size());
    if (fitted.topLeft() != inner.topLeft()) window->move(fitted.topLeft() - frameOffset);
}

QMargins frameMargins(QWidget* window)
{
    // Without this exit the zero margins of a frameless window would be taken for a frame not yet
    // reported.
    if (window->windowFlags() & Qt::FramelessWindowHint) return {};
    const QRect inner = window->geometry();
    const QRect outer = window->frameGeometry();
    const QMargins margins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                           outer.bottom() - inner.bottom());
    // The top margin, where the title bar sits, decides whether the system has reported a frame.
    return margins.top() > 0 ? margins : kAssumedMargins;
}

QScreen* screenFor(QWidget* window)
{
    // A dialog is fitted to the screen its parent is on, even if its own window is still assigned
    // to another.
    if (const QWidget* parent = window->parentWidget())
        if (QScreen* screen = parent->window()->screen()) return screen;
    if (QScreen* screen = window->screen()) return screen;
    return QGuiApplication::primaryScreen();
}

WindowPlacement defaultPlacement(const QRect& availableGeometry)
{
    const QRect area = availableGeometry.marginsRemoved(kAssumedMargins);
    WindowPlacement placement;
    QSize size = kDefaultSize;
    // On 1366 × 728 available pixels the area is 1350 × 688, so the window opens maximised with a
    // normal size of 1215 × 619.
    if (area.width() < kDefaultSize.width() || area.height() < kDefaultSize.height()) {
        // Too small for the default: open maximised, restoring to nine tenths of the area.
        size = QSize(int(std::lround(area.width() * 9 / 10.0)), int(std::lround(area.height() * 9 / 10.0)));
        placement.maximized = true;
    }
    placement.geometry = QRect(QPoint(), size);
    placement.geometry.moveCenter(area.center());
    return placement;
}

void restoreWindowGeometry(QWidget* window, const QByteArray& saved)
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    // With no screen there is nothing to centre on, so just the size is set.
    if (!primary) {
        window->resize(kDefaultSize);
        return;
    }
    // The saved geometry is applied before it is judged; when it is refused, the lines below
    // overwrite it.
    if (!saved.isEmpty() && window->restoreGeometry(saved) && restoredGeometryUsable(window)) return;
    const WindowPlacement placement = defaultPlacement(primary->availableGeometry());
    // Maximised is cleared first and set again last, so that the placement becomes the normal
    // geometry the window returns to.
    window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
    window->setGeometry(placement.geometry);
    if (placement.maximized) window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

int topBarSideWidth(int windowWidth)
{
    // The limits belong to the wider step: 1339 gives 316, 1340 gives 344 and 1600 gives 368.
    if (windowWidth < 1340) return 316;
    if (windowWidth < 1600) return 344;
    return 368;
}

}  // namespace qor::ui
