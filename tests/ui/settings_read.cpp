#include "ui/settings_read.h"

#include <QProcess>
#include <QSettings>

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
    QProcess process;
    process.start(QStringLiteral(QOR_PYTHON3), {"-c", script, QSettings().fileName(), group, key});
    if (!process.waitForFinished(20000) || process.exitCode() != 0) return {};
    return process.readAllStandardOutput().trimmed().toStdString();
}

}  // namespace qor::ui::testing
