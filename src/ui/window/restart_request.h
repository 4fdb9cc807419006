#pragma once
// The request to start the program anew, set by the main window when the settings ask for a
// restart and the window has closed, and read by the program entry after its event loop.

#include <QString>
#include <QStringList>

namespace qor::ui {

/// The arguments of a restarted program: the current ones without the program itself and without
/// project files (any name ending in ".qor", in any letter case), followed by the open project's
/// file when there is one, so that the same project opens again and no older one comes back.
QStringList restartArgumentsFor(const QStringList& programArguments, const QString& projectFile);
/// Asks for a restart with these arguments. GUI thread only, like the two readers below.
void requestRestart(const QStringList& arguments);
/// Whether a restart was asked for.
bool pendingRestart();
/// A copy of the arguments kept with the restart request (empty without one).
QStringList restartArguments();

}  // namespace qor::ui
