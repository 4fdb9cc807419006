// The user's own files the start refuses — the own prices, the salon profile, an own pattern file,
// each huge, a link to a file of no size or empty — are said where the user keeps each (the prices
// page, the salon page, the pattern editor that saves into the library) and on the start page's
// line, naming the file; a later save that would replace one is refused naming it, and the file
// stays as it was.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include <QApplication>
#include <QLabel>
#include <QSettings>

#include <gtest/gtest.h>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "geom/polygon.h"
#include "layout/custom_pattern.h"
#include "temp_folder.h"
#include "ui/editors/pattern_editor.h"
#include "ui/kit/theme.h"
#include "ui/panels/settings_window.h"
#include "ui/welcome/welcome.h"
#include "ui/window/main_window.h"
#include "ui/window/start_refusals.h"
#include "ui/workspace/workspace.h"

namespace qor::ui::testing {
namespace {

namespace fs = std::filesystem;

enum class Spoilt { huge, noSize, empty };

void spoil(const std::string& path, Spoilt spoilt)
{
    fs::create_directories(fs::path(path).parent_path());
    if (spoilt == Spoilt::noSize) {
        fs::create_symlink("/proc/self/pagemap", path);
        return;
    }
    std::ofstream(path, std::ios::binary).close();
    if (spoilt == Spoilt::huge) fs::resize_file(path, std::uint64_t{1} << 40);
}

// Whether the file is still as it was spoilt.
bool stillSpoilt(const std::string& path, Spoilt spoilt)
{
    std::error_code ec;
    if (spoilt == Spoilt::noSize) return fs::is_symlink(path, ec) && fs::read_symlink(path, ec) == "/proc/self/pagemap";
    return !fs::is_symlink(path, ec) && fs::file_size(path, ec) == (spoilt == Spoilt::huge ? std::uint64_t{1} << 40 : 0);
}

// A pattern of one tile as the pattern editor makes one.
layout::Pattern onePiecePattern()
{
    const std::vector<layout::DrawnTile> tiles{{0, geom::rect(0, 0, 200, 100)}};
    geom::Vec2 a;
    geom::Vec2 b;
    layout::editorPiecesBounds(tiles, 2.0, 0.0, 0.0, a, b);
    return layout::buildCustomPattern("Своя", 2.0, a, b, tiles, {}, {});
}

// The labels of the widget holding the text.
int labelsSaying(const QWidget& widget, const QString& text)
{
    int count = 0;
    for (const QLabel* label : widget.findChildren<QLabel*>())
        if (!label->isHidden() && label->text().contains(text)) ++count;
    return count;
}

// Public: the table's functions reach the test through a reference to it.
class RefusedOwnFilesTest : public ::testing::Test {
public:
    RefusedOwnFilesTest()
    {
        QSettings().clear();
        Theme::instance().apply(1);
    }
    ~RefusedOwnFilesTest() override { QSettings().clear(); }

    /// The session started over the user folder as it is.
    void start()
    {
        session = std::make_unique<desktop::Session>(desktop::testSessionConfig(folder));
        workspace = std::make_unique<Workspace>(*session, nullptr);
    }

    /// One own file of the user: where it lies in the user folder, the page that keeps it and what
    /// that page says, and the save that would replace it.
    struct OwnFile {
        const char* name;
        std::function<std::string(RefusedOwnFilesTest&)> path;
        std::function<QString(RefusedOwnFilesTest&)> pageText;
        std::function<bool(RefusedOwnFilesTest&, std::string& error)> save;
    };

    TempFolder folder;
    std::unique_ptr<desktop::Session> session;
    std::unique_ptr<Workspace> workspace;
    layout::Pattern pattern = onePiecePattern();
};

TEST_F(RefusedOwnFilesTest, ARefusedOwnFileIsSaidWhereItIsKeptAndAtStartAndNoSaveReplacesIt)
{
    const OwnFile files[] = {
        {"own prices", [](RefusedOwnFilesTest& t) { return t.folder.file("user/prices.json"); },
         [](RefusedOwnFilesTest& t) {
             SettingsWindow page(t.workspace.get(), nullptr);
             return page.pricesSummary->text();
         },
         [](RefusedOwnFilesTest& t, std::string& error) {
             model::Sku sku;
             sku.id = "T-1";
             sku.manufacturer = "Фабрика";
             sku.article = "А-1";
             t.session->catalog.skus[sku.id] = sku;
             return t.session->setOwnPrice(sku.id, {250000, 0}, error);
         }},
        {"salon profile", [](RefusedOwnFilesTest& t) { return t.folder.file("user/salon_profile.json"); },
         [](RefusedOwnFilesTest& t) {
             SettingsWindow page(t.workspace.get(), nullptr);
             return page.salonSummary->text();
         },
         [](RefusedOwnFilesTest& t, std::string& error) {
             model::SalonProfile profile;
             profile.inn = "7700000000";
             return t.session->saveSalonProfile(profile, error);
         }},
        {"own pattern",
         [](RefusedOwnFilesTest& t) { return t.folder.file("user/library/patterns/" + t.pattern.id + ".json"); },
         [](RefusedOwnFilesTest& t) {
             t.session->newProject("Ванная", 2700);
             PatternEditor editor(*t.workspace, std::string(), nullptr);
             return editor.libraryNotice->isHidden() ? QString() : editor.libraryNotice->text();
         },
         [](RefusedOwnFilesTest& t, std::string& error) { return t.session->saveSalonPattern(t.pattern, error); }},
    };
    for (const OwnFile& f : files) {
        for (const Spoilt spoilt : {Spoilt::huge, Spoilt::noSize, Spoilt::empty}) {
            SCOPED_TRACE(std::string(f.name) + (spoilt == Spoilt::huge ? ", huge" : spoilt == Spoilt::noSize ? ", no size" : ", empty"));
            fs::remove_all(folder.file("user"));
            const std::string path = f.path(*this);
            spoil(path, spoilt);
            start();
            const QString file = QString::fromStdString("«" + path + "»");

            // The page that keeps the file says it, naming it.
            const QString page = f.pageText(*this);
            EXPECT_TRUE(page.contains(file)) << page.toStdString();
            // The start page's line says it too.
            {
                MainWindow window(*session);
                window.show();
                showStartRefusals(&window, *session);
                QApplication::processEvents();
                EXPECT_EQ(labelsSaying(*window.welcome, file), 1);
            }
            // A save that would replace it is refused naming it, and the file stays as it was.
            std::string error;
            EXPECT_FALSE(f.save(*this, error));
            EXPECT_NE(error.find(path), std::string::npos) << error;
            EXPECT_TRUE(stillSpoilt(path, spoilt));

            // Once the user takes the file away, the save goes through, and the page no longer warns.
            fs::remove(path);
            EXPECT_TRUE(f.save(*this, error)) << error;
            EXPECT_FALSE(f.pageText(*this).contains(file));
            workspace.reset();
            session.reset();
        }
    }
}

}  // namespace
}  // namespace qor::ui::testing
