#pragma once
// The documents folder of a test run (under the run's own home) taken away and made again, for the
// file dialogs that propose it: without it they propose the home folder, never a folder that is not
// there.

#include <functional>
#include <utility>

#include <QDir>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace qor::ui::testing {

/// The documents folder of this run.
inline QString documentsFolder() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

/// What `propose` returns (the folder of the path a dialog proposed) while there is no documents
/// folder, then once it is there again.
inline std::pair<QString, QString> proposedWithoutAndWithDocuments(const std::function<QString()>& propose)
{
    EXPECT_TRUE(QDir(documentsFolder()).removeRecursively());
    const QString without = propose();
    EXPECT_TRUE(QDir().mkpath(documentsFolder()));
    return {without, propose()};
}

/// The folder of a proposed path.
inline QString folderOf(const QString& path) { return path.left(path.lastIndexOf(QLatin1Char('/'))); }

}  // namespace qor::ui::testing
