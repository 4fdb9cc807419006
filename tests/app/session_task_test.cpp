#include "app/session_task.h"
#include "app/salon_price_import.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "layout/search_cache.h"
#include "surface/room_layout_cache.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace qor::app {
namespace {

bool roomCacheHas(const std::string& key)
{
    const std::vector<layout::RoomCacheEntry> rooms = layout::snapshotRoomCache();
    return std::any_of(rooms.begin(), rooms.end(), [&key](const auto& entry) { return entry.key == key; });
}

// The session is built from the configuration on another thread, after the layout result caches of
// this build were read; a file another build wrote is passed over.
TEST(SessionTask, BuildsTheSessionAfterReadingThisBuildsCaches)
{
    TempFolder root;
    const desktop::SessionConfig config = desktop::testSessionConfig(root);
    root.write("ours.bin", layout::serializeLayoutCache("layout+ours", {{"SessionTask.ours", {{"floor", {5, 7}}}}}));
    root.write("theirs.bin", layout::serializeLayoutCache("layout+theirs", {{"SessionTask.theirs", {}}}));

    const auto pump = [] {};
    const std::unique_ptr<desktop::Session> session = buildSession(config, root.file("ours.bin"), "layout+ours", pump);
    ASSERT_TRUE(session);
    EXPECT_EQ(session->config.userDir, config.userDir);
    EXPECT_TRUE(roomCacheHas("SessionTask.ours"));

    buildSession(config, root.file("theirs.bin"), "layout+ours", pump);
    EXPECT_FALSE(roomCacheHas("SessionTask.theirs"));
}

// A task of 300 ms is waited for in slices: the waiting thread processes its events every 15 ms or so
// (about 20 times; at least 3 leaves room for a loaded machine), on its own thread.
TEST(SessionTask, TheWaitingThreadProcessesEventsBetweenShortSlices)
{
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> finished = false;
    auto task = std::async(std::launch::async, [&finished] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        finished = true;
    });
    int pumps = 0;
    bool elsewhere = false;
    waitInSlices(task, [&] {
        ++pumps;
        elsewhere |= std::this_thread::get_id() != caller;
    });
    EXPECT_TRUE(finished);
    EXPECT_GE(pumps, 3);
    EXPECT_FALSE(elsewhere);
}

TEST(SessionTask, EachStartupMessageIsOneLine)
{
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    reportStartupMessages({"Пакет «демо» не установлен: подпись не проверена", "Каталог: 3 ошибки"}, stream);
    std::rewind(stream);
    char buffer[256] = {};
    const std::size_t read = std::fread(buffer, 1, sizeof buffer - 1, stream);
    std::fclose(stream);
    EXPECT_EQ(std::string(buffer, read), "Пакет «демо» не установлен: подпись не проверена\nКаталог: 3 ошибки\n");
}

TEST(SalonPriceImport, AnAcceptedListIsSilentAndARejectedOneNamesTheReason)
{
    TempFolder root;
    desktop::Session session(desktop::testSessionConfig(root));
    EXPECT_EQ(importSalonPrices(session, R"({"format": "qor-user-prices", "version": 1, "prices": {}})"), "");

    std::string reason;
    ASSERT_FALSE(session.applySalonPrices("not json", reason));
    EXPECT_EQ(importSalonPrices(session, "not json"), QString::fromStdString("Прайс салона не принят: " + reason));
}

}  // namespace
}  // namespace qor::app
