#pragma once
// What identifies this build of the program: its version text, the commit it was built from and the
// source tree's data folder.
// They are fixed when CMake configures the build.

namespace qor::platform {

/// The program's version text, such as "0.1.0".
const char* buildVersion();
/// Twelve lower-case hexadecimal digits naming the commit the program was built from; zeros when the
/// sources were not a git checkout.
const char* buildId();
/// The data folder of the source tree the program was built from, the last place it looks for its
/// data.
const char* buildDataDir();

}  // namespace qor::platform
