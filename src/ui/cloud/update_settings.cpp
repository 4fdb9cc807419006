#include "ui/cloud/update_settings.h"

#include <QObject>
#include <QSettings>

namespace qor::ui {

bool updateAuto() { return QSettings().value(QStringLiteral("update/auto"), true).toBool(); }

void setUpdateAuto(bool on) { QSettings().setValue(QStringLiteral("update/auto"), on); }

QDateTime lastUpdateCheck() { return QSettings().value(QStringLiteral("update/last")).toDateTime(); }

void requestUpdateCheck(QObject* owner)
{
    // The program has no update feed yet, so there is nothing to check against.
    Q_UNUSED(owner);
}

}  // namespace qor::ui
