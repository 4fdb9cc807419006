// The test programs that import models use the import program of this build: the tests do not lie
// beside it, where the program looks for it. The path comes from the build, in this one file only,
// so that the other test sources still hit the compiler cache from a clone elsewhere on the machine.
#include <cstdlib>

namespace {

// Before main: every test of the program finds the import program, and a path set outside wins.
const bool programSet = setenv("QOR_MODEL_IMPORT_PROGRAM", QOR_IMPORT_PROGRAM_PATH, 0) == 0;

}  // namespace
