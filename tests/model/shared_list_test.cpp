#include "model/shared_list.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "model/project.h"

using namespace qor::model;

namespace {

struct Item {
    std::string name;
    int value = 0;

    friend bool operator==(const Item&, const Item&) = default;
};

using Items = SharedList<Item>;

Items threeItems() { return Items{{"a", 1}, {"b", 2}, {"c", 3}}; }

// Whether every element of the two lists is the very same record.
bool allShared(const Items& a, const Items& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!a.sameRecord(i, b, i)) return false;
    return true;
}

}  // namespace

TEST(SharedList, CopiesShareEveryRecordAndAssignmentToo)
{
    const Items a = threeItems();
    const Items b = a;
    EXPECT_TRUE(allShared(a, b));
    EXPECT_FALSE(a.ownsRecord(0));
    Items c;
    c = b;
    EXPECT_TRUE(allShared(a, c));
    // A list made from values holds records of its own, even with equal content.
    const Items d = threeItems();
    EXPECT_TRUE(d == a);
    EXPECT_FALSE(d.sameRecord(0, a, 0));
    EXPECT_TRUE(d.ownsRecord(0));
}

// Every kind of mutable access to a shared element gives the changing list its own copy of that
// element only: the other list keeps its value and the other elements stay shared.
TEST(SharedList, MutableAccessCopiesOnlyTheSharedElementItReaches)
{
    const std::vector<std::pair<const char*, std::function<Item&(Items&)>>> accesses = {
        {"operator[]", [](Items& l) -> Item& { return l[1]; }},
        {"at", [](Items& l) -> Item& { return l.at(1); }},
        {"edit", [](Items& l) -> Item& { return l.edit(1); }},
        {"iterator", [](Items& l) -> Item& { return *(l.begin() + 1); }},
        {"iterator index", [](Items& l) -> Item& { return l.begin()[1]; }},
        {"iterator arrow", [](Items& l) -> Item& { return *(l.begin() + 1).operator->(); }},
        {"range for", [](Items& l) -> Item& {
             Item* second = nullptr;
             int i = 0;
             for (Item& item : l)
                 if (i++ == 1) second = &item;
             return *second;
         }},
    };
    for (const auto& [label, access] : accesses) {
        const Items original = threeItems();
        Items copy = original;
        access(copy).value = 20;
        EXPECT_EQ(original[1].value, 2) << label;
        EXPECT_EQ(copy[1].value, 20) << label;
        EXPECT_FALSE(copy.sameRecord(1, original, 1)) << label;
        EXPECT_TRUE(copy.ownsRecord(1)) << label;
        // A range-for visits every element mutably, so only it copies the others too.
        if (std::string(label) != "range for") {
            EXPECT_TRUE(copy.sameRecord(0, original, 0)) << label;
            EXPECT_TRUE(copy.sameRecord(2, original, 2)) << label;
        }
        // The element is the list's own now: changing it again copies nothing more.
        const Item* owned = &std::as_const(copy)[1];
        access(copy).value = 21;
        EXPECT_EQ(&std::as_const(copy)[1], owned) << label;
        EXPECT_EQ(original[1].value, 2) << label;
    }
}

TEST(SharedList, FrontAndBackGiveTheEndsTheirOwnCopies)
{
    const Items original = threeItems();
    Items copy = original;
    copy.front().value = 10;
    copy.back().value = 30;
    EXPECT_EQ(original.front().value, 1);
    EXPECT_EQ(original.back().value, 3);
    EXPECT_EQ(copy[0].value, 10);
    EXPECT_EQ(copy[2].value, 30);
    EXPECT_TRUE(copy.sameRecord(1, original, 1));
}

// An element held by its list alone is changed where it is.
TEST(SharedList, MutableAccessToAnUnsharedElementChangesItInPlace)
{
    Items list = threeItems();
    const Item* before = &std::as_const(list)[1];
    list[1].value = 5;
    EXPECT_EQ(&std::as_const(list)[1], before);
    // Once the other holder lets go, the element is unshared again.
    {
        const Items copy = list;
        list[1].value = 6;
        EXPECT_EQ(copy[1].value, 5);
    }
    const Item* own = &std::as_const(list)[1];
    list[1].value = 7;
    EXPECT_EQ(&std::as_const(list)[1], own);
}

TEST(SharedList, ConstAccessNeverCopies)
{
    const Items original = threeItems();
    Items copy = original;
    const Items& view = copy;
    int sum = 0;
    for (const Item& item : view) sum += item.value;
    sum += view[0].value + view.at(1).value + view.front().value + view.back().value;
    sum += static_cast<int>(std::count_if(copy.cbegin(), copy.cend(), [](const Item& i) { return i.value > 1; }));
    sum += std::find_if(view.begin(), view.end(), [](const Item& i) { return i.name == "c"; })->value;
    EXPECT_EQ(sum, 6 + 1 + 2 + 1 + 3 + 2 + 3);
    EXPECT_TRUE(allShared(original, copy));
    EXPECT_TRUE(copy == original);
}

// Erasing and inserting move records, never copy them: what stays is still the other list's record.
TEST(SharedList, EraseAndInsertKeepTheOthersShared)
{
    const Items original = threeItems();
    Items copy = original;
    copy.erase(copy.cbegin());
    copy.insert(copy.cbegin() + 1, Item{"x", 9});
    copy.push_back(Item{"y", 8});
    copy.emplace_back(Item{"z", 7});
    ASSERT_EQ(copy.size(), 5U);
    EXPECT_TRUE(copy.sameRecord(0, original, 1));
    EXPECT_TRUE(copy.sameRecord(2, original, 2));
    EXPECT_EQ(copy[1].name, "x");
    EXPECT_EQ(original.size(), 3U);
    EXPECT_EQ(original[0].name, "a");

    EXPECT_EQ(erase_if(copy, [](const Item& i) { return i.name.size() == 1 && i.name >= "x"; }), 3U);
    ASSERT_EQ(copy.size(), 2U);
    EXPECT_TRUE(copy.sameRecord(0, original, 1));
    EXPECT_TRUE(copy.sameRecord(1, original, 2));

    copy.erase(copy.cbegin(), copy.cend());
    EXPECT_TRUE(copy.empty());
    EXPECT_EQ(original.size(), 3U);
}

// A kept record never changes: a change through the list goes to a copy, and the list then no longer
// holds that record.
TEST(SharedList, AKeptRecordStaysAsItWasKept)
{
    Items list = threeItems();
    const Items::Record kept = list.shared(1);
    EXPECT_TRUE(list.isRecord(1, kept));
    list[1].name = "changed";
    EXPECT_EQ(kept->name, "b");
    EXPECT_FALSE(list.isRecord(1, kept));
    // A record put into another list is shared by both.
    Items other;
    other.push_back(kept);
    EXPECT_FALSE(other.ownsRecord(0));
    other[0].value = 40;
    EXPECT_EQ(kept->value, 2);
}

TEST(SharedList, EqualityComparesContentNotRecords)
{
    const std::vector<std::pair<const char*, std::function<void(Items&)>>> cases = {
        {"a value changed", [](Items& l) { l[2].value = 4; }},
        {"one element fewer", [](Items& l) { l.pop_back(); }},
        {"one element more", [](Items& l) { l.push_back(Item{"d", 4}); }},
        {"two elements swapped", [](Items& l) { std::swap(l[0], l[1]); }},
    };
    const Items original = threeItems();
    for (const auto& [label, change] : cases) {
        Items other = original;
        change(other);
        EXPECT_FALSE(other == original) << label;
    }
    Items same = original;
    same[0].value = 1;  // copied, with the same content
    EXPECT_TRUE(same == original);
    EXPECT_TRUE(Items(std::vector<Item>{{"a", 1}, {"b", 2}, {"c", 3}}) == original);
}

TEST(SharedList, ResizeCutsOrAppendsDefaultElements)
{
    Items list = threeItems();
    const Items copy = list;
    list.resize(5);
    ASSERT_EQ(list.size(), 5U);
    EXPECT_EQ(list[4], Item{});
    EXPECT_TRUE(list.sameRecord(2, copy, 2));
    list.resize(1);
    ASSERT_EQ(list.size(), 1U);
    EXPECT_TRUE(list.sameRecord(0, copy, 0));
}

// The room list reads and writes the JSON array a vector of rooms does, and a project read back
// equals the one written.
TEST(SharedList, RoomListJsonIsThatOfAVectorOfRooms)
{
    Room a;
    a.id = "r-1";
    a.name = "Ванная";
    a.contour = {{0, 0}, {1800, 0}, {1800, 2000}, {0, 2000}};
    Room b = a;
    b.id = "r-2";
    b.height = 2500;
    const std::vector<Room> rooms{a, b};
    const RoomList list = rooms;
    EXPECT_EQ(nlohmann::json(list).dump(), nlohmann::json(rooms).dump());
    EXPECT_TRUE(nlohmann::json(list).get<RoomList>() == list);
    EXPECT_TRUE(nlohmann::json::array().get<RoomList>().empty());

    Project p;
    p.id = "p-1";
    p.rooms = list;
    const Project read = readProjectJson(writeProjectJson(p));
    EXPECT_TRUE(read == p);
    EXPECT_EQ(writeProjectJson(read).dump(), writeProjectJson(p).dump());
}
