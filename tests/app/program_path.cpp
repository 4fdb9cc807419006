#include "program_path.h"

// The path comes from the build, in this one file only, so that the other test sources still hit the
// compiler cache from a clone elsewhere on the machine.
QString programPath() { return QStringLiteral(QOR_PROGRAM_PATH); }
QString closeWindowScript() { return QStringLiteral(QOR_CLOSE_WINDOW); }
QString systemPython() { return QStringLiteral(QOR_PYTHON3); }
