#pragma once

#include <QString>

namespace qor::ui::testing {

/// The value of `key` in `group` of the application's settings file as Python's configparser
/// reads it (after a sync), or "-" when the file has no such entry; empty when Python fails.
std::string settingAsConfigparserReads(const QString& group, const QString& key);

}  // namespace qor::ui::testing
