// The start page's requests as the window carries them out.

#include <chrono>
#include <set>
#include <thread>

#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>

#include "surface/resolve_surface.h"
#include "surface/room_layout_cache.h"
#include "ui/kit/form_widgets.h"
#include "ui/welcome/welcome.h"
#include "ui/kit/holst_frame.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

TEST_F(WindowTest, AnEmptyPlanOrATemplateRoomOpensTheWorkArea)
{
    MainWindow& w = make();
    Q_EMIT w.welcome->emptyPlanRequested(QString());
    EXPECT_EQ(session.project.name, "Новый проект");
    EXPECT_EQ(w.workspace->tool, 1);

    w.refreshRecent();
    ASSERT_TRUE(w.welcome->createFromTemplate(0, "Шаблон"));
    EXPECT_EQ(w.rootStack->currentWidget(), static_cast<QWidget*>(w.holst));
    EXPECT_EQ(session.project.rooms.size(), 1u);
    EXPECT_EQ(w.statusLabel->fullText(), "Проект создан — выберите плитку для пола в панели «Свойства»");
}

// An open request without a path asks for the file; a path opens it.
TEST_F(WindowTest, OpenRequestWithoutAPathAsks)
{
    MainWindow& w = make();
    Q_EMIT w.welcome->openRequested(QString());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_FALSE(asked[0].save);
    EXPECT_EQ(asked[0].caption, "Открыть проект");
}

// The recent list shows what the window keeps; a click opens the entry.
TEST_F(WindowTest, RecentEntriesOpenOnClick)
{
    MainWindow& w = make();
    w.addRecent(file("gone.qor"));
    w.refreshRecent();
    ASSERT_EQ(w.welcome->recentList()->count(), 1);
    QListWidgetItem* item = w.welcome->recentList()->item(0);
    Q_EMIT w.welcome->recentList()->itemClicked(item);
    EXPECT_TRUE(w.statusLabel->fullText().startsWith("Не открылся «gone.qor»"));
}

// The project the start page lists first is laid in the background while the page shows: a
// click on its card then lays its rooms with start points the caches already hold.
TEST_F(WindowTest, EveryRecentProjectIsLaidBeforeItsCardIsClicked)
{
    MainWindow& w = make();
    session.newProject("Ванная", 2700);
    model::Sku tile;
    tile.id = "warm-tile";
    tile.size = {600, 300};
    session.catalog.skus[tile.id] = tile;
    ++session.catalogVersion;
    // Written straight into the session and saved by it, so nothing lays the rooms before they open;
    // each file's floor has a joint of its own, so each asks the caches its own questions.
    model::Room room = model::rectRoom("A", 2300, 1700, 2700);
    model::SurfaceFinish& floor = room.finishes["floor"];
    floor.skuSlots = {tile.id};
    floor.jointFromSku = false;
    session.project.rooms.push_back(room);
    QStringList listed;
    for (const double joint : {2.0417, 2.0833}) {
        session.project.rooms.front().finishes["floor"].params.joint = joint;
        listed.push_back(file(listed.isEmpty() ? "warm0.qor" : "warm1.qor"));
        std::string error;
        ASSERT_TRUE(session.save(listed.back().toStdString(), error)) << error;
    }
    session.closeProject();
    QSettings().setValue("recent", listed);

    w.refreshRecent();
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (session.isWarming() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_FALSE(session.isWarming());
    std::set<std::string> warmed;
    for (const layout::RoomCacheEntry& entry : model::RoomLayoutCache::instance().snapshot()) warmed.insert(entry.key);

    // The card lower in the list.
    ASSERT_EQ(w.welcome->recentList()->count(), 2);
    Q_EMIT w.welcome->recentList()->itemClicked(w.welcome->recentList()->item(1));
    ASSERT_EQ(w.rootStack->currentWidget(), static_cast<QWidget*>(w.holst));
    ASSERT_EQ(session.project.rooms.size(), 1u);
    const std::vector<model::ResolvedSurface>& faces = session.surfaces(session.project.rooms.front());
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(faces.front().finish.skuSlots, std::vector<std::string>{tile.id});
    EXPECT_EQ(faces.front().params.joint, 2.0833);
    for (const layout::RoomCacheEntry& entry : model::RoomLayoutCache::instance().snapshot())
        EXPECT_TRUE(warmed.contains(entry.key)) << "searched on opening: " << entry.key;
}

// A restore that fails says why and keeps the start page.
TEST_F(WindowTest, AFailedRestoreKeepsTheStartPage)
{
    MainWindow& w = make();
    Q_EMIT w.welcome->recoverRequested();
    EXPECT_EQ(w.rootStack->currentWidget(), static_cast<QWidget*>(w.welcome));
    EXPECT_TRUE(w.statusLabel->fullText().startsWith("Не удалось восстановить: "));
    EXPECT_EQ(w.statusLabel->property("role").toString(), "error");
}

}  // namespace
}  // namespace qor::ui::testing
