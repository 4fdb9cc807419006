#pragma once
// The interface scale, chosen before the application object exists: Qt reads it from the
// environment (QT_SCALE_FACTOR) when it starts, so it must be in place by then.

#include <QString>

namespace qor::ui {

/// The setting "ui/scale" as text: "auto" or a whole number of percent; "auto" when absent.
QString uiScaleSetting();
/// The automatic factor for a screen of this width in pixels: 1.5 from 3400, 1.25 from 2400, else 1.
double autoUiScale(int screenWidth);
/// Puts the factor of the setting (or, for "auto", of the primary screen's width) into QT_SCALE_FACTOR,
/// unless the variable is already set or the factor is about 1 or outside 0.99 to 2.01.
void applyUiScale();
/// `applyUiScale` with the primary screen's width given.
void applyUiScale(int screenWidth);

}  // namespace qor::ui
