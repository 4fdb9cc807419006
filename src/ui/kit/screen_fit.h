#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>

class QByteArray;
class QScreen;
class QWidget;

namespace qor::ui {

/// Application-wide filter that keeps every shown dialog, tool and plain window (not the main
/// window) inside its screen's available area.
class ScreenFitFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

/// Installs one ScreenFitFilter, owned by the application object, on the application.
void installScreenFitFilter();
/// Shrinks and moves a window that is neither maximised nor full screen into its screen's area.
void fitToScreen(QWidget* window);
/// The window's frame, or the assumed frame (8, 32, 8, 8) while the system reports none.
QMargins frameMargins(QWidget* window);
/// The screen of the parent's window, else the window's own, else the primary screen.
QScreen* screenFor(QWidget* window);
/// Restores the main window's saved geometry when it is still usable, else a centred default.
void restoreWindowGeometry(QWidget* window, const QByteArray& saved);
/// The width kept free at each side of the top bar for a window this wide.
int topBarSideWidth(int windowWidth);

/// `geometry` (position and size of a window) fitted into `area`: the size bounded to the area but
/// never below `minimumSize`, the position clamped in with the area's left and top edges winning.
QRect fitRect(const QRect& geometry, const QSize& minimumSize, const QRect& area);

/// Where the main window opens without a usable saved geometry.
struct WindowPlacement {
    QRect geometry;          ///< the normal (not maximised) geometry
    bool maximized = false;  ///< opens maximised, returning to `geometry` when restored
};
/// The default placement on a screen with this available geometry.
WindowPlacement defaultPlacement(const QRect& availableGeometry);

}  // namespace qor::ui
