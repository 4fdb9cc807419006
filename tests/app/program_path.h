#pragma once
// Where the built program lies, for the tests that run it.

#include <QString>

/// The program's executable in the build tree.
QString programPath();
