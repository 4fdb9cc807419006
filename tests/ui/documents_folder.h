#pragma once
// The documents folder of a test run (under the run's own home) taken away and made again, for the
// file dialogs that propose it: without it they propose the home folder, never a folder that is not
// there.

#include <functional>

#include <QDir>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace qor::ui::testing {

/// The documents folder of this run.
inline QString documentsFolder() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

/// Checks that a dialog proposes the home folder while there is no documents folder, and the
/// documents folder once it is there again; `propose` opens the dialog and returns the folder it
/// proposed.
inline void expectDocumentsOrElseHome(const std::function<QString()>& propose)
{
    ASSERT_TRUE(QDir(documentsFolder()).removeRecursively());
    EXPECT_EQ(propose(), QDir::homePath()) << "no folder that is not there";
    ASSERT_TRUE(QDir().mkpath(documentsFolder()));
    EXPECT_EQ(propose(), documentsFolder());
}

/// The folder of a proposed path.
inline QString folderOf(const QString& path) { return path.left(path.lastIndexOf(QLatin1Char('/'))); }

}  // namespace qor::ui::testing
