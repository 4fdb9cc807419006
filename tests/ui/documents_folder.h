#pragma once
// The documents folder of a test run (under the run's own home) taken away and made again, for the
// file dialogs that propose it: without it they propose the home folder, never a folder that is not
// there. A user folder (documents, pictures) outside the run's home is the user's own and is never
// taken away.

#include <cstdlib>
#include <functional>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "run_home.h"

namespace qor::ui::testing {

/// The documents folder of this run.
inline QString documentsFolder() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

/// Removes a user folder (the documents or the pictures folder) with everything in it, only when it
/// lies inside the home of this run (links resolved); a failure that says why otherwise.
inline ::testing::AssertionResult removeUserFolder(const QString& path)
{
    const char* runHome = std::getenv(kRunHomeVariable);
    if (runHome == nullptr || *runHome == '\0')
        return ::testing::AssertionFailure() << "this program's run has no home of its own: nothing is removed";
    const QFileInfo given(path);
    if (!given.exists()) return ::testing::AssertionSuccess();
    const QString home = QFileInfo(QString::fromLocal8Bit(runHome)).canonicalFilePath();
    const QString folder = given.canonicalFilePath();
    if (home.isEmpty() || !folder.startsWith(home + QLatin1Char('/')))
        return ::testing::AssertionFailure() << "the folder " << folder.toStdString() << " lies outside the run's home "
                                             << home.toStdString() << ": it is the user's own and is not removed";
    if (!QDir(folder).removeRecursively())
        return ::testing::AssertionFailure() << "the folder " << folder.toStdString() << " was not removed";
    return ::testing::AssertionSuccess();
}

/// Checks that a dialog proposes the home folder while there is no documents folder, and the
/// documents folder once it is there again; `propose` opens the dialog and returns the folder it
/// proposed.
inline void expectDocumentsOrElseHome(const std::function<QString()>& propose)
{
    ASSERT_TRUE(removeUserFolder(documentsFolder()));
    EXPECT_EQ(propose(), QDir::homePath()) << "no folder that is not there";
    ASSERT_TRUE(QDir().mkpath(documentsFolder()));
    EXPECT_EQ(propose(), documentsFolder());
}

/// The folder of a proposed path.
inline QString folderOf(const QString& path) { return path.left(path.lastIndexOf(QLatin1Char('/'))); }

}  // namespace qor::ui::testing
