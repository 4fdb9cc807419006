// A factory catalogue folder whose index or signature the session refuses at start is said where
// the user looks: on the start page's line and in the catalogue panel, by the folder and the
// refusal naming the file, its cause and its cap, while the program goes on.

#include <cstdint>
#include <filesystem>
#include <fstream>

#include <QLabel>

#include <gtest/gtest.h>

#include "desktop/content_fixture.h"
#include "desktop/refused_catalog_files.h"
#include "ui/catalog/catalog_panel.h"
#include "ui/kit/holst_frame.h"
#include "ui/welcome/welcome.h"
#include "ui/window/start_refusals.h"
#include "ui/workspace/workspace.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

namespace fs = std::filesystem;

/// The visible texts of the start page equal to the text.
int startPageLinesOf(const Welcome& page, const QString& text)
{
    int count = 0;
    for (const QLabel* label : page.findChildren<QLabel*>())
        if (label->isVisible() && label->text() == text) ++count;
    return count;
}

class CatalogFolderNoticeTest : public WindowTest {
protected:
    /// A factory folder of the test folder whose file is spoilt, read by the session as at start.
    std::string refusedFolder(const char* file, desktop::SpoiltFile spoilt)
    {
        desktop::FactoryFolder factory{folder, "factory"};
        factory.writeIndex();
        desktop::spoilCatalogFile(factory.path() + "/" + file, spoilt);
        session.config.catalogDirs = {factory.path()};
        session.reloadCatalogIndex();
        return factory.path();
    }
};

TEST_F(CatalogFolderNoticeTest, ARefusedFolderIsSaidOnTheStartPageAndInTheCatalogPanel)
{
    for (const desktop::RefusedCatalogFile& c : desktop::kRefusedCatalogFiles) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(static_cast<int>(c.spoilt)));
        const std::string dir = refusedFolder(c.file, c.spoilt);
        const std::string refusal = desktop::refusalOf(c, dir + "/" + c.file);
        const QString said = QString::fromStdString("Каталог " + dir + ": " + refusal);

        MainWindow& w = make();
        showStartRefusals(&w, session);
        QApplication::processEvents();
        EXPECT_EQ(startPageLinesOf(*w.welcome, said), 1);
        if (&c == &desktop::kRefusedCatalogFiles[0]) shot("catalog-folder-start-page", w.size());
        const QLabel* panelLine = w.catalogPanel->folderNoticeLine();
        EXPECT_EQ(panelLine->text(), said);
        EXPECT_FALSE(panelLine->isHidden());

        // The program goes on: a project opens, and the panel still says it until the folder goes.
        w.newProject(QStringLiteral("Ванная"));
        EXPECT_TRUE(session.projectOpen);
        EXPECT_EQ(panelLine->text(), said);
        Q_EMIT w.holst->rail(HolstFrame::Side::Left)->clicked("catalog");
        QApplication::processEvents();
        EXPECT_TRUE(panelLine->isVisible());
        if (&c == &desktop::kRefusedCatalogFiles[0]) shot("catalog-folder-work-page", w.size());
        session.removeCatalogFolder(dir);
        Q_EMIT w.workspace->catalogChanged();
        EXPECT_TRUE(panelLine->isHidden());
        window.reset();
        fs::remove_all(dir);
    }
}

// A folder read cleanly says nothing, on the start page or in the panel.
TEST_F(CatalogFolderNoticeTest, AFolderReadCleanlySaysNothing)
{
    desktop::FactoryFolder factory{folder, "factory"};
    factory.writeIndex();
    session.packageStore->trustedKeys.push_back(store::testing::hexKey(desktop::testPublisher()));
    session.config.catalogDirs = {factory.path()};
    session.reloadCatalogIndex();
    ASSERT_TRUE(session.catalogFolderProblems.empty());
    MainWindow& w = make();
    showStartRefusals(&w, session);
    EXPECT_TRUE(w.welcome->messageRole().isEmpty());
    EXPECT_TRUE(w.catalogPanel->folderNoticeLine()->isHidden());
}

}  // namespace
}  // namespace qor::ui::testing
