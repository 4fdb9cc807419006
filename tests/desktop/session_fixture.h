#pragma once
// A session over folders of a test: "data" and "user" inside the test's temporary folder.

#include "desktop/session/session.h"
#include "temp_folder.h"

namespace qor::desktop {

/// The configuration of a test session: its data and user folders inside the folder, no catalogue
/// folders and no demo package; the recovery draft as asked.
inline SessionConfig testSessionConfig(const TempFolder& folder, bool recovery = false)
{
    SessionConfig config;
    config.dataDir = folder.file("data");
    config.userDir = folder.file("user");
    config.installDemoPackage = false;
    config.recoveryEnabled = recovery;
    return config;
}

}  // namespace qor::desktop
