#pragma once
// Where the tests' fixture files lie (the source tree's tests/data folder) and where the pictures
// they save for a person to look at go.

#include <string>

/// The fixture folder, an absolute path without a trailing separator. Kept out of the compile flags
/// of the test sources (only the test main knows it), so that a clone elsewhere on the machine
/// still hits the compiler cache for every test file.
std::string testDataFolder();

/// The folder for the screenshots a test program saves: $QOR_SHOT_DIR when set, else a folder of
/// this program's own made under the system's temporary folder on the first call, its path printed
/// once. Never the checkout or the current folder, so a test run leaves the sources as they were.
std::string shotFolder();

/// A file of that name inside shotFolder().
std::string shotFile(const std::string& name);
