#pragma once
// A length or a count as the plan's captions write it: digits grouped by threes.

#include <QString>

#include "desktop/present/grouped_number.h"

namespace qor::ui {

/// The value as desktop::groupedNumber writes it, as a QString for the painter.
inline QString grouped(double value) { return QString::fromStdString(desktop::groupedNumber(value)); }

}  // namespace qor::ui
