/*
 * Keeps no state of its own: each call opens the application's QSettings anew, and "update/last",
 * read here, is written by finishCheck.
 */
#include "ui/cloud/update_settings.h"

#include <QSettings>

namespace qor::ui {

bool updateAuto() { return QSettings().value(QStringLiteral("update/auto"), true).toBool(); }

void setUpdateAuto(bool on) { QSettings().setValue(QStringLiteral("update/auto"), on); }

QDateTime lastUpdateCheck() { return QSettings().value(QStringLiteral("update/last")).toDateTime(); }

}  // namespace qor::ui
