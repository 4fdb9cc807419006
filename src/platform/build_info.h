#pragma once
// What identifies this build of the program: its version text and the commit it was built from.
// Both are fixed when CMake configures the build.

namespace qor::platform {

/// The program's version text, such as "0.1.0".
const char* buildVersion();
/// Twelve lower-case hexadecimal digits naming the commit the program was built from; zeros when the
/// sources were not a git checkout.
const char* buildId();

}  // namespace qor::platform
