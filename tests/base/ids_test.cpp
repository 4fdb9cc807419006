#include <climits>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "base/ids.h"

using namespace qor::model;

namespace {

bool isLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

std::vector<std::string> drawIds(int count)
{
    std::vector<std::string> ids;
    for (int i = 0; i < count; ++i) ids.push_back(newId());
    return ids;
}

}  // namespace

TEST(Ids, HaveTheFormOfVersion4Uuid)
{
    std::set<std::string> seen;
    for (const auto& id : drawIds(500)) {
        ASSERT_EQ(id.size(), 36u) << id;
        for (std::size_t i = 0; i < id.size(); ++i) {
            if (i == 8 || i == 13 || i == 18 || i == 23)
                EXPECT_EQ(id[i], '-') << id;
            else
                EXPECT_TRUE(isLowerHex(id[i])) << id;
        }
        EXPECT_EQ(id[14], '4') << id;
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 500u);
}

TEST(Ids, SeededEngineGivesKnownBytesLowestFirst)
{
    // The first four outputs of mt19937_64 seeded with 5489 are c96d191cf6f6aea6, 401f7ac78bc80f1c,
    // b5ee8cb6abe457f8 and f258d22d4db91392; each id takes two, lowest byte first.
    const ScopedIdSeed scope(5489);
    EXPECT_EQ(newId(), "a6aef6f6-1c19-4dc9-9c0f-c88bc77a1f40");
    EXPECT_EQ(newId(), "f857e4ab-b68c-4eb5-9213-b94d2dd258f2");
}

TEST(Ids, ScopesRepeatSequencesAndNest)
{
    std::vector<std::string> first;
    {
        const ScopedIdSeed scope(42);
        first = drawIds(3);
    }
    std::vector<std::string> again;
    std::string inner;
    {
        const ScopedIdSeed outer(42);
        again.push_back(newId());
        {
            const ScopedIdSeed nested(7);
            inner = newId();
        }
        // The nested scope's end puts the outer engine back where it stood.
        again.push_back(newId());
        again.push_back(newId());
    }
    EXPECT_EQ(again, first);
    {
        const ScopedIdSeed scope(7);
        EXPECT_EQ(newId(), inner);
    }
    // After the scopes the thread's own random engine is back.
    const std::string after = newId();
    EXPECT_NE(after, first[0]);
    EXPECT_NE(after, first[1]);
}

// A scope whose first id comes only after a nested scope drew its own starts its sequence then.
TEST(Ids, AScopeDrawingLateStartsItsSequence)
{
    std::vector<std::string> first;
    {
        const ScopedIdSeed scope(42);
        first = drawIds(2);
    }
    const ScopedIdSeed outer(42);
    {
        const ScopedIdSeed unused(9);
    }
    {
        const ScopedIdSeed nested(7);
        newId();
    }
    EXPECT_EQ(drawIds(2), first);
}

TEST(Ids, ScopeAffectsOnlyItsThread)
{
    std::vector<std::string> seeded;
    {
        const ScopedIdSeed scope(42);
        seeded = drawIds(3);
    }
    const ScopedIdSeed scope(42);
    std::vector<std::string> other;
    std::thread([&other] { other = drawIds(3); }).join();
    EXPECT_EQ(drawIds(3), seeded);
    EXPECT_NE(other, seeded);
    EXPECT_NE(other[0], seeded[0]);
}

TEST(SurfaceKeys, NameFloorCeilingAndWalls)
{
    EXPECT_EQ(floorKey(), "floor");
    EXPECT_EQ(ceilingKey(), "ceiling");
    const struct {
        int index;
        const char* key;
    } cases[] = {{0, "wall:0"}, {12, "wall:12"}, {-3, "wall:-3"}, {INT_MIN, "wall:-2147483648"}};
    for (const auto& c : cases) EXPECT_EQ(wallKey(c.index), c.key);
}
