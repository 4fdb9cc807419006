#pragma once
// The interface's icons: monochrome SVG drawings of the resources ":/icons/<name>.svg" painted in a
// theme colour at the exact size and pixel ratio of where they are shown, through two process-wide
// caches, and a registry of the buttons and actions whose icons follow theme changes.

#include <QByteArray>
#include <QIcon>
#include <QPixmap>

class QAbstractButton;
class QAction;
class QColor;
class QLabel;
class QString;

namespace qor::ui {

/// The icon's SVG text with the set's 2-unit strokes thinned to 1.6; empty for an unknown name.
/// Read once per name and kept for the process.
const QByteArray& iconSource(const QString& name);
/// The icon drawn in `color` (its alpha only keys the cache) on a square of `size` logical pixels.
QPixmap renderIcon(const QString& name, int size, const QColor& color, double ratio);
/// The pixmap cache's key of a rendering, such as "trash|16|#ff1c1b19|1.25".
QString iconKey(const QString& name, int size, const QColor& color, double ratio);
/// The number of renderings cached now (for tests and benchmarks).
int cachedIconCount();

/// The icon in the current theme's colours: muted, text when active, onSecondary when checked or
/// selected, faint when disabled. It does not follow later theme changes.
QIcon icon(const QString& name);
/// The icon in one colour for every mode and state.
QIcon iconColored(const QString& name, const QColor& color);
/// Sets the themed icon on the button and re-colours it on every theme change.
void setIcon(QAbstractButton* button, const QString& name);
/// Sets the themed icon on the action and re-colours it on every theme change.
void setActionIcon(QAction* action, const QString& name);
/// Shows the icon as the label's picture in the colour `colour()` gives (a theme role) at the label's
/// pixel ratio, and draws it anew on every theme change while the label lives.
void setIconPicture(QLabel* label, const QString& name, int size, QColor (*colour)());
/// Gives every live registered action, then every live button, the icon of its name anew.
void recolorIcons();

}  // namespace qor::ui
