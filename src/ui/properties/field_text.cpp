/*
 * Converts between numbers and the text of the panel's fields, and builds two things that sections
 * share: the selection of a surface and an outlined tool button. Formatting uses the program's
 * decimal separator, while parsing evaluates the typed text as an expression and reports failure
 * as an empty optional. The functions are independent of one another and keep no state.
 */
#include "ui/properties/field_text.h"

#include <array>
#include <charconv>
#include <cmath>

#include <QToolButton>

#include "base/expression.h"
#include "base/number_format.h"
#include "desktop/present/grouped_number.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"

namespace qor::ui {

QString mmValue(double mm)
{
    // A value within 0.05 of a whole number is shown without decimals: 119.97 becomes 120, while
    // 120.4 keeps one decimal.
    const unsigned decimals = std::abs(mm - std::round(mm)) < 0.05 ? 0 : 1;
    return QString::fromStdString(formatDecimal(mm, decimals));
}

QString numberText(double value, int decimals)
{
    std::array<char, 64> buf{};
    // to_chars ignores the locale and writes a point, so the trimming can look for '.' and the
    // separator is swapped in last.
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, decimals);
    std::string text(buf.data(), res.ptr);
    // Zeros are trimmed only after a point, otherwise 100 would shrink to 1. With two decimals
    // 12.50 becomes 12.5 and 3.00 becomes 3.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    if (const auto dot = text.find('.'); dot != std::string::npos) text[dot] = decimalSeparator();
    return QString::fromStdString(text);
}

QString groupedNumberText(double value) { return QString::fromStdString(desktop::groupedNumber(value)); }

std::optional<double> parseLength(const QString& text)
{
    const std::string utf8 = text.toStdString();
    const ExprResult r = evalLength(utf8, LengthUnit::mm);
    // A result that is infinite or not a number is refused like a syntax error, so callers receive
    // finite lengths.
    if (!r.ok || !std::isfinite(r.value)) return std::nullopt;
    return r.value;
}

desktop::Selection makeSurfaceSelection(const std::string& roomId, const std::string& surface)
{
    desktop::Selection pick;
    pick.kind = 2;
    pick.roomId = roomId;
    pick.surface = surface;
    return pick;
}

// Without text the button is a fixed square of the theme's row height; with text it keeps that
// height as a minimum and stretches across the row.
QToolButton* outlinedToolButton(const QString& icon, const QString& tooltip, const QString& text)
{
    auto* button = new QToolButton;
    if (!icon.isEmpty()) setIcon(button, icon);
    button->setToolTip(tooltip);
    button->setProperty("outlined", true);
    button->setCursor(Qt::PointingHandCursor);
    const int control = Theme::instance().metrics().rowHeight;
    if (text.isEmpty()) {
        button->setFixedSize(control, control);
    } else {
        button->setText(text);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setMinimumHeight(control);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    return button;
}

}  // namespace qor::ui
