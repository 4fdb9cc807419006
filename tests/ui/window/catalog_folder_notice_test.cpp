// A factory catalogue folder whose index or signature the session refuses at start is said where
// the user looks: on the start page's line and in the catalogue panel, by the folder and the
// refusal naming the file, its cause and its cap, while the program goes on.

#include <cstdint>
#include <filesystem>
#include <fstream>

#include <QLabel>

#include <gtest/gtest.h>

#include "desktop/content_fixture.h"
#include "ui/catalog/catalog_panel.h"
#include "ui/kit/holst_frame.h"
#include "ui/welcome/welcome.h"
#include "ui/window/catalog_hooks.h"
#include "ui/workspace/workspace.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

namespace fs = std::filesystem;

/// How a refused file of the folder is spoilt.
enum class Spoilt { huge, noSize, empty };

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
    std::string refusedFolder(const char* file, Spoilt spoilt)
    {
        desktop::FactoryFolder factory{folder, "factory"};
        factory.writeIndex();
        const std::string path = factory.path() + "/" + file;
        fs::remove(path);
        if (spoilt == Spoilt::noSize) {
            fs::create_symlink("/proc/self/pagemap", path);
        } else {
            std::ofstream(path, std::ios::binary).close();
            if (spoilt == Spoilt::huge) fs::resize_file(path, std::uint64_t{1} << 40);
        }
        session.config.catalogDirs = {factory.path()};
        session.reloadCatalogIndex();
        return factory.path();
    }
};

TEST_F(CatalogFolderNoticeTest, ARefusedFolderIsSaidOnTheStartPageAndInTheCatalogPanel)
{
    const struct {
        const char* file;
        Spoilt spoilt;
        const char* refusal;  ///< %1 the file's path
    } cases[] = {
        // An empty file is read, and an empty index or signature is one that does not verify.
        {"index.json", Spoilt::huge, "индекс каталога «%1» больше допустимого (до 32 МБ)"},
        {"index.json", Spoilt::noSize, "индекс каталога «%1» больше допустимого (до 32 МБ)"},
        {"index.json", Spoilt::empty, "подпись индекса каталога неверна или ключ издателя не доверенный"},
        {"index.json.sig", Spoilt::huge, "Файл «%1» больше допустимого (до 64 КБ)"},
        {"index.json.sig", Spoilt::noSize, "Файл «%1» больше допустимого (до 64 КБ)"},
        {"index.json.sig", Spoilt::empty, "подпись индекса каталога неверна или ключ издателя не доверенный"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(static_cast<int>(c.spoilt)));
        const std::string dir = refusedFolder(c.file, c.spoilt);
        std::string refusal = c.refusal;
        if (const std::size_t at = refusal.find("%1"); at != std::string::npos) refusal.replace(at, 2, dir + "/" + c.file);
        const QString said = QString::fromStdString("Каталог " + dir + ": " + refusal);

        MainWindow& w = make();
        showCatalogFolderNotice(&w, session);
        QApplication::processEvents();
        EXPECT_EQ(startPageLinesOf(*w.welcome, said), 1);
        if (&c == &cases[0]) shot("catalog-folder-start-page", w.size());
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
        if (&c == &cases[0]) shot("catalog-folder-work-page", w.size());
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
    showCatalogFolderNotice(&w, session);
    EXPECT_TRUE(w.welcome->messageRole().isEmpty());
    EXPECT_TRUE(w.catalogPanel->folderNoticeLine()->isHidden());
}

}  // namespace
}  // namespace qor::ui::testing
