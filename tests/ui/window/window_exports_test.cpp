// "Экспорт 3D (GLB)…" and the installation of a maker's package file, with the question only for a
// package that the trust rules alone refused.

#include <fstream>
#include <iterator>

#include <QDir>
#include <QFileInfo>
#include <QAction>
#include <QFile>

#include <gtest/gtest.h>

#include "ui/documents_folder.h"
#include "desktop/content_fixture.h"
#include "scene/export/export_checks.h"
#include "ui/kit/dialog_steps.h"
#include "ui/kit/form_widgets.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

// Binary mode and the stream buffer iterator keep every byte, including whitespace and line ends.
// A file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> bytesOf(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(WindowTest, WithoutAProjectTheExportAsksNothing)
{
    MainWindow& w = make();
    // The entry is triggered with no room opened, and it must stop before it asks for a file name.
    w.glbAction->trigger();
    EXPECT_TRUE(asked.empty());
}

// The GLB export is proposed in the documents folder, in the home folder while there is none.
TEST_F(WindowTest, TheGlbIsProposedInTheDocumentsOrTheHomeFolder)
{
    MainWindow& w = make();
    openRoom("Ванная");
    answer.clear();
    // The list of questions is cleared within the lambda, so asked[0] belongs to the current run.
    // When nothing was asked, an empty folder is returned and no element is read.
    expectDocumentsOrElseHome([&] {
        asked.clear();
        w.glbAction->trigger();
        return asked.empty() ? QString() : folderOf(asked[0].proposed);
    });
}

TEST_F(WindowTest, TheExportWritesAValidGlbUnderTheNameAsTyped)
{
    MainWindow& w = make();
    // The slash in the name would split the path into folders, so "A/B" has to be proposed as
    // "A_B.glb".
    openRoom("A/B");
    answer = file("room");
    w.glbAction->trigger();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, "Экспорт 3D");
    EXPECT_TRUE(asked[0].proposed.endsWith("/A_B.glb")) << asked[0].proposed.toStdString();
    EXPECT_TRUE(QFileInfo(asked[0].proposed).dir().exists()) << "a folder that is there";
    ASSERT_TRUE(QFile::exists(answer)) << "no suffix is added";
    EXPECT_EQ(w.statusLabel->fullText(), "3D сохранено: room");
    // The validator's report is compared as text, and an empty one means that it found no errors.
    EXPECT_EQ(scene::test::gltfValidatorErrors(bytesOf(answer)), "");

    // The folder "missing" does not exist, so the file cannot be written and the failure must show
    // in the status line.
    answer = file("missing/room.glb");
    w.glbAction->trigger();
    EXPECT_TRUE(w.statusLabel->fullText().startsWith("3D не сохранено: ")) << w.statusLabel->fullText().toStdString();
    EXPECT_EQ(w.statusLabel->property("role").toString(), "error");
}

class PackageInstallTest : public WindowTest {
protected:
    // The package action of the catalogue group.
    void install(const QString& path)
    {
        // The path is set before the trigger, since the file question is answered while the action
        // runs. The window must have been made by then.
        answer = path;
        for (const MainWindow::ActionEntry& entry : window->registeredActions)
            if (entry.action->text() == "Установить пакет фабрики (.qorpk)…") entry.action->trigger();
    }
    QString untrusted()
    {
        // Signed by the test publisher, whom the plain test session does not trust.
        const desktop::Bytes package = desktop::signedPackage("p.own", "2.1", {"P1"});
        // Each call writes the same package again under the same name, so two installs in one test
        // start from equal files.
        folder.write("p.qorpk", std::string(package.begin(), package.end()));
        return file("p.qorpk");
    }
};

// No dialog step is set up here: a damaged file is refused outright, with an error and no offer to
// install it anyway.
TEST_F(PackageInstallTest, ADamagedPackageIsReportedWithoutAQuestion)
{
    MainWindow& w = make();
    folder.write("junk.qorpk", "not a package at all, long enough to be read");
    install(file("junk.qorpk"));
    EXPECT_TRUE(w.statusLabel->fullText().startsWith("Пакет не установлен: ")) << w.statusLabel->fullText().toStdString();
    EXPECT_EQ(w.statusLabel->property("role").toString(), "error");
}

TEST_F(PackageInstallTest, AnUnknownPublisherIsAskedAboutOnce)
{
    MainWindow& w = make();
    int catalogChanges = 0;
    // Counts the signal over both installs, so the final 1 shows that the cancelled one left the
    // catalogue unannounced and the accepted one announced it once.
    QObject::connect(w.workspace, &Workspace::catalogChanged, [&] { ++catalogChanges; });
    int questions = 0;
    whenShown([&](ChromeDialog& d) {
        ++questions;
        button(d, "Отмена")->click();
    });
    install(untrusted());
    EXPECT_EQ(questions, 1);
    EXPECT_FALSE(session.catalog.skus.contains("P1"));
    // Cancelling is the user's choice and not a failure, so the status line stays empty.
    EXPECT_EQ(w.statusLabel->fullText(), "");

    whenShown([&](ChromeDialog& d) {
        ++questions;
        button(d, "Установить всё равно")->click();
    });
    install(untrusted());
    // The counter runs on: one question from the cancelled install and one from this, so a refusal
    // is not remembered.
    EXPECT_EQ(questions, 2);
    EXPECT_TRUE(session.catalog.skus.contains("P1"));
    EXPECT_EQ(catalogChanges, 1);
    // The install succeeded, yet the message keeps the reason for the question and has the role of
    // a warning.
    EXPECT_EQ(w.statusLabel->fullText(), "Установлен пакет «Пакет p.own 2.1» · Издатель пакета не в списке доверенных");
    EXPECT_EQ(w.statusLabel->property("role").toString(), "warning");
}

}  // namespace
}  // namespace qor::ui::testing
