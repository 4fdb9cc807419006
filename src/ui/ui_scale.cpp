#include "ui/ui_scale.h"

#include <QSettings>

#include "platform/screen_width.h"

namespace qor::ui {

QString uiScaleSetting()
{
    const QSettings settings(QStringLiteral("QORVANE3D"), QStringLiteral("QORVANE 3D"));
    return settings.value(QStringLiteral("ui/scale"), QStringLiteral("auto")).toString();
}

double autoUiScale(int screenWidth)
{
    if (screenWidth >= 3400) return 1.5;
    if (screenWidth >= 2400) return 1.25;
    return 1.0;
}

void applyUiScale() { applyUiScale(platform::primaryScreenWidth()); }

void applyUiScale(int screenWidth)
{
    // A variable set from outside, even to nothing, is the user's or the system's choice.
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) return;
    bool isPercent = false;
    const int percent = uiScaleSetting().toInt(&isPercent, 10);
    // Anything but a whole number ("auto", "125 %", "1.25") follows the screen.
    const double factor = isPercent ? percent / 100.0 : autoUiScale(screenWidth);
    if (factor < 0.99 || factor > 2.01) return;
    // About 1 leaves Qt at its own default rather than forcing a factor of one.
    if (factor > 0.99 && factor < 1.01) return;
    // QString::number always writes a point, whatever the locale.
    qputenv("QT_SCALE_FACTOR", QString::number(factor, 'f', 2).toLatin1());
}

}  // namespace qor::ui
