#include <gtest/gtest.h>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "temp_folder.h"

namespace qor::desktop {
namespace {

/// A session with an open project of one room whose floor is tiled with a priced 600 × 300 tile
/// from a fixed start.
struct EstimateSession {
    TempFolder folder;
    Session session{testSessionConfig(folder)};

    EstimateSession()
    {
        model::Sku tile;
        tile.id = "T";
        tile.size = {600, 300};
        tile.price.perM2 = 150000;
        session.catalog.skus[tile.id] = tile;
        model::Room room = model::rectRoom("Ванная", 2000, 1500, 2700);
        room.finishes["floor"].skuSlots = {"T"};
        room.finishes["floor"].autoStart = false;
        session.project.rooms = {room};
        session.projectOpen = true;
    }
};

TEST(SessionEstimate, ComputedOncePerStamp)
{
    EstimateSession s;
    const model::ProjectEstimate& first = s.session.estimate();
    EXPECT_GT(first.total, 0);
    EXPECT_EQ(&s.session.estimate(), &first);
    EXPECT_EQ(s.session.estimateCache->version, s.session.cacheStamp());
    // The estimate laid the room through the surface cache.
    EXPECT_EQ(s.session.surfaceCache.size(), 1u);

    // An edit makes the cached estimate stale; the next call prices the new state.
    s.session.catalog.skus["T"].price.perM2 = 300000;
    ++s.session.documentVersion;
    const std::int64_t before = first.total;
    EXPECT_GT(s.session.estimate().total, before);
    EXPECT_EQ(s.session.estimateCache->version, s.session.cacheStamp());
}

TEST(SessionEstimate, MoneyInTheProjectsCurrency)
{
    // Russian, the language before any other is loaded, writes a decimal comma.
    struct Case {
        const char* currency;
        std::int64_t amount;
        const char* text;
    };
    for (const Case& c : {Case{"RUB", 123456789, "1 234 567,89 ₽"}, Case{"", -5, "-0,05 ₽"},
                          Case{"rub", 100, "1,00 rub"}, Case{"USD", 0, "0,00 USD"}}) {
        EstimateSession s;
        s.session.project.currency = c.currency;
        EXPECT_EQ(s.session.formatMoney(c.amount), c.text) << c.currency;
    }
}

TEST(SessionEstimate, WarningsCountVisibleNarrowCutsOfAllRooms)
{
    EstimateSession s;
    EXPECT_EQ(s.session.warningCount(), 0);

    // A start 20 mm off the wall leaves a sliver along it.
    s.session.project.rooms[0].finishes["floor"].params.origin = {20, 0};
    ++s.session.documentVersion;
    const int one = s.session.warningCount();
    EXPECT_GT(one, 0);
    s.session.project.rooms.push_back(s.session.project.rooms[0]);
    s.session.project.rooms[1].id = "second";
    ++s.session.documentVersion;
    EXPECT_EQ(s.session.warningCount(), 2 * one);

    s.session.project.rooms.clear();
    ++s.session.documentVersion;
    EXPECT_EQ(s.session.warningCount(), 0);
}

}  // namespace
}  // namespace qor::desktop
