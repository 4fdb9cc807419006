#pragma once
// The settings of the program's update check and the one entry that asks for a check.

#include <QDateTime>

class QObject;

namespace qor::ui {

/// The setting "update/auto": check at start and every three hours; true when absent.
bool updateAuto();
/// Writes "update/auto".
void setUpdateAuto(bool on);
/// The setting "update/last": when updates were last checked; invalid when never.
QDateTime lastUpdateCheck();
/// Asks for an update check on behalf of the owner (normally the main window): finds or makes its
/// child "UpdateUi" and, with an update feed configured, starts a check when none runs, else shows
/// the current state; nothing happens without a feed (update_ui.cpp).
void requestUpdateCheck(QObject* owner);

}  // namespace qor::ui
