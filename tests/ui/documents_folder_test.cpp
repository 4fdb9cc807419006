// The tests that take the documents folder away reach only the folder of their own run: a desktop
// whose settings name a documents folder of the user's own keeps it whole.
#include "ui/documents_folder.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "scoped_variable.h"
#include "temp_folder.h"

namespace qor::ui::testing {
namespace {

// A desktop's own folders: settings whose user-dirs.dirs names an absolute documents folder, and
// that folder with a file in it.
struct DesktopFolders {
    TempFolder root{"qor_desktop_"};
    std::string config = root.file("config");
    std::string documents = root.file("Мои документы");
    std::string kept = root.file("Мои документы/договор.txt");

    DesktopFolders()
    {
        root.write("config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"" + documents + "\"\n");
        root.write("Мои документы/договор.txt", "подписан");
    }
};

// Qt's test mode, which some tests of this program switch on and leave on, reads its settings from
// the home: off for a scope, so that the desktop's settings count.
class TestModeOff {
public:
    TestModeOff() { QStandardPaths::setTestModeEnabled(false); }
    ~TestModeOff() { QStandardPaths::setTestModeEnabled(was_); }
    TestModeOff(const TestModeOff&) = delete;
    TestModeOff& operator=(const TestModeOff&) = delete;

private:
    bool was_ = QStandardPaths::isTestModeEnabled();
};

TEST(DocumentsFolder, AFolderOutsideTheRunsHomeIsNeverRemoved)
{
    const DesktopFolders desktop;
    const ScopedVariable config("XDG_CONFIG_HOME", desktop.config);
    const TestModeOff testModeOff;
    ASSERT_EQ(documentsFolder().toStdString(), desktop.documents) << "the settings name the folder";
    EXPECT_FALSE(removeUserFolder(documentsFolder()));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(desktop.kept)));
}

// A test program started on such a desktop runs in its own folders: the tests that take the documents
// folder away leave the desktop's whole.
TEST(DocumentsFolder, ARunOnADesktopWithItsOwnDocumentsFolderLeavesItWhole)
{
    const DesktopFolders desktop;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(desktop.config));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=WindowTest.TheGlbIsProposedInTheDocumentsOrTheHomeFolder")});
    ASSERT_TRUE(child.waitForFinished(120000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(desktop.kept)));
}

}  // namespace
}  // namespace qor::ui::testing
