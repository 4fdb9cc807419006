#pragma once
// Where the built program lies, and the script that closes its window, for the tests that run it.

#include <QString>

/// The program's executable in the build tree.
QString programPath();
/// The script that runs the program on the X display and closes its main window as a window
/// manager does.
QString closeWindowScript();
/// The system's Python 3, which has the X library the script needs.
QString systemPython();
