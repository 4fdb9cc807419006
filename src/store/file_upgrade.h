#pragma once
// The upgrade of an older project file during its open: the schema, and for files of version 2 or
// older the conversion of the wall coordinates, which raises the version together with its data.

#include "model/migration.h"
#include "store/project_file.h"

namespace qor::store {

/// Upgrades the writable file of the version (below the current one); sets the report's migrated
/// flag and notices, or its error with nothing changed in the file beyond missing tables.
bool upgradeFile(ProjectFile& file, int version, model::OpenReport& report);

}  // namespace qor::store
