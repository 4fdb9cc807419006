#pragma once
// Where the tests' fixture files lie: the source tree's tests/data folder.

#include <string>

/// The fixture folder, an absolute path without a trailing separator. Kept out of the compile flags
/// of the test sources (only the test main knows it), so that a clone elsewhere on the machine
/// still hits the compiler cache for every test file.
std::string testDataFolder();
