#pragma once

#include <QStyle>

class QColor;
class QIcon;
class QPainter;
class QPointF;
class QRectF;
class QSize;
class QWidget;

// Small pieces shared by the painting code of the proxy style: the widget properties it reads, the
// interaction states it distinguishes and the shapes several controls draw.
namespace qor::ui::style_draw {

/// Object name of the context tool bar whose tool buttons and separators the style sizes apart.
inline constexpr char kToolbarContext[] = "toolbarContext";

/// The look of a push button chosen by its "variant" property.
enum class Variant { Plain, Primary, Client, Soft, Warn, Ghost, Danger, Search, Selected };

/// The "variant" property of `widget`; an empty, unknown or missing value is the plain button.
Variant buttonVariant(const QWidget* widget);
/// The boolean dynamic property `name` of `widget`; false without a widget.
bool flag(const QWidget* widget, const char* name);
/// The boolean dynamic property `name` of the parent of `widget`.
bool parentFlag(const QWidget* widget, const char* name);
/// Whether the parent of `widget` has the object name `name`.
bool parentNamed(const QWidget* widget, const char* name);

/// The interaction state of a control as the style paints it.
struct Interaction {
    bool enabled = false;
    bool hover = false;    ///< enabled and under the mouse
    bool pressed = false;  ///< enabled and sunken
    bool checked = false;  ///< on
};

/// The interaction state read from style option flags.
Interaction interaction(QStyle::State state);

/// `color` with the alpha `alpha` (0…1).
QColor withAlpha(const QColor& color, double alpha);

/// A rounded rectangle filled antialiased in `color`, without an outline; the painter is left as it was.
void fillRounded(QPainter* painter, const QRectF& rect, const QColor& color, double radius);

/// An open three-point chevron with round caps and joins centred on `centre`, pointing along `arrow`.
void drawChevron(QPainter* painter, const QPointF& centre, double halfSize, double penWidth,
                 Qt::ArrowType arrow, const QColor& color);

/// `icon` at `size` and the widget's device pixel ratio, its alpha shape filled with one colour.
QIcon tintedIcon(const QIcon& icon, const QSize& size, const QWidget* widget, const QColor& color);

}  // namespace qor::ui::style_draw
