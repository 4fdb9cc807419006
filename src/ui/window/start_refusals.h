#pragma once
// What the start refused that the user would otherwise miss, said where the user looks at start:
// the factory catalogue folders not read and the user's own files not read.

#include <QString>

namespace qor::desktop {
class Session;
}

namespace qor::ui {

class MainWindow;

/// One line for each factory catalogue folder the start could not read ("Каталог %1: %2") and for
/// each own file it refused (the own prices, the salon profile, own pattern files, each as it was
/// refused, naming the file, its cause and cap); empty when nothing was refused.
QString startRefusalsText(const desktop::Session& session);
/// Says startRefusalsText as a warning of the status line (on the start page its own line);
/// nothing when nothing was refused.
void showStartRefusals(MainWindow* window, const desktop::Session& session);

}  // namespace qor::ui
