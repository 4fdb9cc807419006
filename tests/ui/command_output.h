#pragma once

#include <string>

#include <QProcess>
#include <QStringList>

namespace qor::ui::testing {

/// What the command prints to standard output, trimmed; empty when it does not finish with 0
/// within 20 seconds.
inline std::string commandOutput(const QString& command, const QStringList& arguments)
{
    QProcess process;
    process.start(command, arguments);
    if (!process.waitForFinished(20000) || process.exitCode() != 0) return {};
    return process.readAllStandardOutput().trimmed().toStdString();
}

}  // namespace qor::ui::testing
