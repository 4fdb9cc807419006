#include "ui/settings_read.h"

#include <QSettings>

#include "ui/command_output.h"

namespace qor::ui::testing {

std::string settingAsConfigparserReads(const QString& group, const QString& key)
{
    QSettings().sync();
    // Case kept and no interpolation: the file's own spelling of keys and values.
    const char* script = R"(
import configparser, sys
c = configparser.ConfigParser(interpolation=None)
c.optionxform = str
c.read(sys.argv[1], encoding="utf-8")
print(c.get(sys.argv[2], sys.argv[3], fallback="-"))
)";
    return commandOutput(QStringLiteral(QOR_PYTHON3), {"-c", script, QSettings().fileName(), group, key});
}

}  // namespace qor::ui::testing
