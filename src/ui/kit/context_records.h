#pragma once
// The commands and editable values offered for the selection, as every producer hands them to the
// context bar, the canvas menu and the command palette.

#include <functional>

#include <QString>

namespace qor::ui {

/// One command offered for the selection; `run` captures by value what it needs.
struct ContextAction {
    QString text;     ///< translated button and menu text
    QString icon;     ///< icon name of the icon set; empty for none
    QString tooltip;  ///< ends with the key in parentheses where there is one; empty: the text
    bool danger = false;  ///< a destructive command
    std::function<void()> run;
};

/// How a field reads the typed text.
enum FieldKind : int {
    LengthKind = 0,  ///< a length expression, millimetres by default
    NumberKind = 1,  ///< a unit-free expression (angles in degrees)
    DecimalKind = 2, ///< a plain decimal number, a comma as the point
    TextKind = 3,    ///< free text, trimmed
};

/// One editable value of the selection, shown as a chip; exactly one callback is filled.
struct ContextField {
    QString label;    ///< short caption inside the chip
    QString value;    ///< the value's text as first shown
    QString suffix;   ///< unit after the value; may be empty
    QString tooltip;  ///< empty: the label
    int kind = LengthKind;
    std::function<void(double)> onNumber;        ///< kinds 0, 1 and 2
    std::function<void(const QString&)> onText;  ///< kind 3
    /// A length field: 0 is a value it keeps, so one that rounds to 0 is refused at the chip with
    /// the advice of 0 or a tenth; one that does not keep 0 sends it, to be refused by what binds there.
    bool takesZero = true;
};

}  // namespace qor::ui
