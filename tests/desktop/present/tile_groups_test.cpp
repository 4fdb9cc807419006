// The pattern editor's tile groups: this face first, then the project, then the catalogue by
// manufacturer and collection, each tile once, only layable tiles, the search and the limit.
#include "desktop/present/tile_groups.h"

#include <gtest/gtest.h>

#include "model/catalog.h"
#include "model/project.h"

namespace qor::desktop {
namespace {

// A width of 0 or a kind other than tile makes an article that cannot be laid; the fixture uses
// both.
model::Sku sku(const std::string& id, const std::string& maker, const std::string& collection, double w = 300,
               const std::string& kind = "tile")
{
    model::Sku s;
    s.id = id;
    s.name = "Плитка " + id;
    s.manufacturer = maker;
    s.collection = collection;
    s.kind = kind;
    s.size = {600, w};
    return s;
}

class TileGroupsTest : public ::testing::Test {
protected:
    TileGroupsTest()
    {
        for (const model::Sku& s : {sku("f1", "Б", "Север"), sku("p1", "Б", "Север"), sku("c1", "А", ""),
                                    sku("c2", "", ""), sku("flat", "А", "Юг", 0), sku("grout", "А", "Юг", 300, "grout"),
                                    sku("c3", "А", "Юг")})
            catalog.skus[s.id] = s;
        project.rooms.push_back(model::rectRoom("A", 2000, 1500, 2700));
        project.rooms.push_back(model::rectRoom("B", 2000, 1500, 2700));
        // f1 lies on the floor twice and again on a wall of the other room, next to a blank slot
        // and two articles that cannot be laid, so one setup covers repeats, blanks and the
        // filter.
        project.rooms[0].finishes["floor"].skuSlots = {"f1", "", "f1", "flat", "grout"};
        project.rooms[1].finishes["wall:0"].skuSlots = {"p1", "f1"};
    }
    // Reduces groups to titles and ids, so a whole result compares at once; the kind is checked
    // separately.
    static std::vector<std::pair<std::string, std::vector<std::string>>> shape(const std::vector<TileGroup>& groups)
    {
        std::vector<std::pair<std::string, std::vector<std::string>>> out;
        for (const TileGroup& g : groups) out.emplace_back(g.title, g.skus);
        return out;
    }
    model::Catalog catalog;
    model::Project project;
};

TEST_F(TileGroupsTest, EachTileShowsInItsFirstGroupOnly)
{
    const auto groups = tileGroups(catalog, &project, &project.rooms[0], "floor", "", 400);
    using G = std::vector<std::pair<std::string, std::vector<std::string>>>;
    // f1 and p1 are already listed above, so their collection Б · Север leaves no group behind.
    // The article without a manufacturer comes before А.
    EXPECT_EQ(shape(groups), (G{{"На этой грани", {"f1"}},
                                {"В проекте", {"p1"}},
                                {"Без коллекции", {"c2"}},
                                {"А", {"c1"}},
                                {"А · Юг", {"c3"}}}));
    EXPECT_EQ(groups[0].kind, 0);
    EXPECT_EQ(groups[1].kind, 1);
    EXPECT_EQ(groups[2].kind, 2);
    // Without a face f1 moves to the project group, which then comes first.
    EXPECT_EQ(shape(tileGroups(catalog, &project, nullptr, "", "", 400)).front().first, "В проекте");
    EXPECT_TRUE(tileGroups(catalog, &project, &project.rooms[0], "floor", "ничего", 400).empty());
    // Five tiles of the catalogue can be laid, and the limit counts them over all groups together,
    // not in each.
    const auto limited = tileGroups(catalog, nullptr, nullptr, "", "", 2);
    std::size_t listed = 0;
    for (const TileGroup& g : limited) listed += g.skus.size();
    EXPECT_EQ(listed, 2u);
}

TEST_F(TileGroupsTest, FaceSkusAndCollectionTitles)
{
    project.rooms[0].finishes["floor"].regions.push_back({});
    project.rooms[0].finishes["floor"].regions.back().skuSlots = {"c1", "f1"};
    // The face's own slots come before those of its regions, and blanks and repeats are dropped.
    // Unlike tileGroups, this keeps flat and grout.
    EXPECT_EQ(faceSkus(project.rooms[0], "floor"), (std::vector<std::string>{"f1", "flat", "grout", "c1"}));
    EXPECT_TRUE(faceSkus(project.rooms[0], "wall:3").empty());
    EXPECT_EQ(collectionTitle(sku("x", "Б", "Север")), "Б · Север");
    EXPECT_EQ(collectionTitle(sku("x", "Б", "")), "Б");
    EXPECT_EQ(collectionTitle(sku("x", "", "Север")), "Север");
    EXPECT_EQ(collectionTitle(sku("x", "", "")), "Без коллекции");
}

}  // namespace
}  // namespace qor::desktop
