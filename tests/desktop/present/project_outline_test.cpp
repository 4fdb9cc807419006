/*
 * Checks the outline tree built from a project: the label, detail, icon and Selection of its
 * nodes. Whole projects go through projectOutline, while outlineFaces, outlineBlocksAndOpenings
 * and outlineItems are also called directly on one room, each adding children to an empty node.
 * The expected texts are Russian, so the tests depend on the process-wide translation state that
 * the fixture resets after each of them.
 */
#include "desktop/present/project_outline.h"

#include <gtest/gtest.h>

#include "base/translation.h"
#include "fixtures/reference_bathroom.h"
#include "model/catalog.h"
#include "model/project.h"
#include "room/light_fixtures.h"
#include "room/surface_kinds.h"

namespace qor::desktop {
namespace {

using fixtures::bathroom::opening;

// A std::string rather than a literal, so that "3" + kThin + "600" concatenates; two literals
// could not be added.
const std::string kThin = "\u2009";

// Every test starts in Russian without a table and leaves the process that way.
class ProjectOutline : public ::testing::Test {
protected:
    // translations() is shared by the whole process. Without this reset the test that switches to
    // "en" would make later ones read 1.5 where they expect 1,5.
    void TearDown() override { translations() = TranslationState{}; }
};

// A plain rectangle of four walls, with no finishes or contents. The id "r1" returns in the
// expected selections, so changing it here breaks them.
model::Room bareRoom()
{
    model::Room room = model::rectRoom("Ванная", 3600, 2750, 2700);
    room.id = "r1";
    return room;
}

// Takes one level only, in order; grandchildren need a second call on their parent's children.
std::vector<std::string> labels(const std::vector<OutlineNode>& nodes)
{
    std::vector<std::string> out;
    for (const OutlineNode& n : nodes) out.push_back(n.label);
    return out;
}

TEST_F(ProjectOutline, EmptyProjectHasNoNodes)
{
    EXPECT_TRUE(projectOutline(model::Project{}, model::Catalog{}).empty());
}

TEST_F(ProjectOutline, BareRoomListsOnlyItsFloorAndWalls)
{
    model::Project project;
    project.rooms.push_back(bareRoom());
    const std::vector<OutlineNode> nodes = projectOutline(project, model::Catalog{});
    // ASSERT rather than EXPECT, since indexing nodes[0] below needs the element to exist.
    ASSERT_EQ(nodes.size(), 1u);
    const OutlineNode& room = nodes[0];
    EXPECT_EQ(room.label, "Ванная");
    // The detail comes from the plan size, 3600 by 2750; the height of 2700 is not part of it.
    EXPECT_EQ(room.detail, "3" + kThin + "600 \u00d7 2" + kThin + "750");
    EXPECT_EQ(room.icon, "home");
    // The leading number tells what is selected: 1 a room, 2 a face, and in the tests below 4 an
    // opening, 5 an object, 6 a shower zone, 7 a solid, 9 a niche and 11 a light. Then come the
    // room id, the face key and the item id. A face fills the third field, an item the fourth.
    EXPECT_EQ(room.selection, (Selection{1, "r1", "", "", -1}));
    EXPECT_EQ(labels(room.children), (std::vector<std::string>{"Пол", "Стена 1", "Стена 2", "Стена 3", "Стена 4"}));

    const OutlineNode& floor = room.children[0];
    EXPECT_EQ(floor.icon, "layout-grid");
    // A face without a finish shows a dash, not an empty detail.
    EXPECT_EQ(floor.detail, "\u2014");
    EXPECT_EQ(floor.selection, (Selection{2, "r1", "floor", "", -1}));
    EXPECT_TRUE(floor.children.empty());
    // Index 0 is the floor, so index 2 is the second wall. Its label counts from one ("Стена 2")
    // but its key counts from zero ("wall:1").
    EXPECT_EQ(room.children[2].icon, "wall");
    EXPECT_EQ(room.children[2].selection, (Selection{2, "r1", "wall:1", "", -1}));
}

TEST_F(ProjectOutline, UnnamedRoomAndRoomWithoutContour)
{
    // With no contour there is neither a size nor a face to list, so even the floor is left out
    // and the node stays a leaf.
    model::Room room;
    room.id = "r";
    EXPECT_EQ(roomSizeText(room), "");
    model::Project project;
    project.rooms.push_back(room);
    const std::vector<OutlineNode> nodes = projectOutline(project, model::Catalog{});
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0].label, "Помещение");
    EXPECT_EQ(nodes[0].detail, "");
    EXPECT_TRUE(nodes[0].children.empty());
}

TEST_F(ProjectOutline, RegionsAreNumberedAmongTheUnnamedAndSelectTheirFace)
{
    model::Catalog catalog;
    catalog.skus.emplace("A", fixtures::bathroom::tile("A", 600, 300));
    // The name differs from the key "A", so a detail that showed the id by mistake would be
    // noticed.
    catalog.skus["A"].name = "Плитка А";
    model::Room room = bareRoom();
    model::SurfaceFinish finish;
    finish.skuSlots = {"A"};
    // Three cases in one wall: an unnamed region with a known tile, a named one with an unknown
    // tile, and an unnamed one with no tile.
    finish.regions.resize(3);
    finish.regions[0].skuSlots = {"A"};
    finish.regions[1].name = "Фартук";
    finish.regions[1].skuSlots = {"unknown"};
    room.finishes["wall:0"] = finish;
    // Indexing creates the floor's finish, and its article is missing from the catalogue.
    room.finishes["floor"].skuSlots = {"gone"};

    OutlineNode node;
    outlineFaces(room, catalog, node);
    // The floor comes first, so child 1 is "wall:0".
    const OutlineNode& wall = node.children[1];
    EXPECT_EQ(wall.detail, "Плитка А");
    EXPECT_EQ(node.children[0].detail, "gone");  // an article the catalogue does not know shows its id
    ASSERT_EQ(wall.children.size(), 3u);
    // The counter skips named regions: the third region is the second unnamed one and reads 2, not
    // 3.
    EXPECT_EQ(labels(wall.children), (std::vector<std::string>{"Область 1", "Фартук", "Область 2"}));
    EXPECT_EQ(wall.children[0].detail, "Плитка А");
    // Unlike a whole face, a region with an unknown article shows nothing instead of the id.
    EXPECT_EQ(wall.children[1].detail, "");
    EXPECT_EQ(wall.children[2].detail, "");
    for (const OutlineNode& region : wall.children) {
        EXPECT_EQ(region.icon, "grid-pattern");
        // A region has no selection of its own; it carries that of the wall it lies on.
        EXPECT_EQ(region.selection, wall.selection);
    }
}

TEST_F(ProjectOutline, ConstructionAndOpeningsGroups)
{
    model::Room room = bareRoom();
    room.solids.push_back(fixtures::bathroom::box("b1", {{0, 0}, {300, 0}, {300, 300}, {0, 300}}, 1200));
    room.solids.push_back(fixtures::bathroom::box("b2", {{0, 0}, {300, 0}, {300, 300}, {0, 300}}, 150));
    room.solids[1].name = "Подиум у окна";
    model::Niche niche = fixtures::bathroom::niche("n1", 1, 500, 1000, 600, 1400, 100);
    room.niches.push_back(niche);
    // push_back stored a copy, so the same variable can be changed into a second niche without
    // touching "n1".
    niche.id = "n2";
    niche.name = "Полка";
    room.niches.push_back(niche);
    room.openings.push_back(opening(model::OpeningKind::Door, "d", 0, 300, 0, 800, 2000));
    room.openings.push_back(opening(model::OpeningKind::Window, "w", 2, 600, 1200, 600, 900));
    room.openings.push_back(opening(model::OpeningKind::Vent, "v", 2, 100, 2200, 200, 200));
    room.openings.push_back(opening(model::OpeningKind::Hatch, "h", 3, 100, 200, 300, 300));
    room.openings.back().name = "Люк";

    OutlineNode node;
    outlineBlocksAndOpenings(room, node);
    ASSERT_EQ(labels(node.children), (std::vector<std::string>{"Конструктив", "Проёмы"}));
    const OutlineNode& blocks = node.children[0];
    EXPECT_EQ(blocks.icon, "box");
    // A group heading stands for no single item, hence the default Selection.
    EXPECT_EQ(blocks.selection, Selection{});
    // Solids come before niches in one group. A named solid shows its name alone, while a named
    // niche keeps the word "Ниша" and puts the name in quotes.
    EXPECT_EQ(labels(blocks.children), (std::vector<std::string>{model::solidKindTitle(model::SolidKind::Box),
                                                                  "Подиум у окна", "Ниша", "Ниша «Полка»"}));
    // A solid is described by its height, a niche further down by its width and height.
    EXPECT_EQ(blocks.children[0].detail, "1" + kThin + "200 мм");
    EXPECT_EQ(blocks.children[0].selection, (Selection{7, "r1", "", "b1", -1}));
    EXPECT_EQ(blocks.children[2].detail, "600 \u00d7 1" + kThin + "400");
    EXPECT_EQ(blocks.children[2].icon, "niche");
    EXPECT_EQ(blocks.children[3].selection, (Selection{9, "r1", "", "n2", -1}));

    const OutlineNode& openings = node.children[1];
    EXPECT_EQ(openings.icon, "door");
    // Unnamed openings are labelled by kind, and a vent gets the general word "Проём". The hatch
    // shows the name set above.
    EXPECT_EQ(labels(openings.children), (std::vector<std::string>{"Дверь", "Окно", "Проём", "Люк"}));
    // Only the door has its own icon; the window, the vent and the hatch share one.
    const std::vector<std::string> icons = {"door", "window", "window", "window"};
    for (std::size_t i = 0; i < icons.size(); ++i) EXPECT_EQ(openings.children[i].icon, icons[i]) << i;
    EXPECT_EQ(openings.children[0].detail, "800 \u00d7 2" + kThin + "000");
    EXPECT_EQ(openings.children[1].selection, (Selection{4, "r1", "", "w", -1}));
}

TEST_F(ProjectOutline, ProductsZonesAndLights)
{
    model::Catalog catalog;
    model::Asset asset;
    asset.id = "wc-1";
    asset.name = "Унитаз подвесной";
    asset.kind = "toilet";
    catalog.assets.emplace(asset.id, asset);
    model::Room room = bareRoom();
    room.objects.resize(2);
    room.objects[0].id = "o1";
    room.objects[0].asset = "wc-1";
    room.objects[1].id = "o2";
    // No such asset is in the catalogue, so the node falls back to the asset id as its label and
    // has no kind to show as detail.
    room.objects[1].asset = "missing";
    // The fixture's zone brings the id "S" and the slope expected below.
    room.showerZones.push_back(fixtures::bathroom::showerZone());
    room.lights.resize(3);
    room.lights[0].id = "l1";
    room.lights[0].name = "Над зеркалом";
    room.lights[0].kind = model::LightKind::Strip;
    // The second and third lights keep the default kind, which the expectations below take to be
    // Spot.
    room.lights[1].id = "l2";
    room.lights[2].id = "l3";

    OutlineNode node;
    outlineItems(room, catalog, node);
    ASSERT_EQ(labels(node.children), (std::vector<std::string>{"Изделия", "Душевые зоны", "Светильники"}));
    const OutlineNode& products = node.children[0];
    EXPECT_EQ(labels(products.children), (std::vector<std::string>{"Унитаз подвесной", "missing"}));
    EXPECT_EQ(products.children[0].detail, "Унитаз");
    EXPECT_EQ(products.children[1].detail, "");
    EXPECT_EQ(products.children[1].selection, (Selection{5, "r1", "", "o2", -1}));

    const OutlineNode& zone = node.children[1].children.at(0);
    EXPECT_EQ(zone.label, "Душевая зона");
    EXPECT_EQ(zone.detail, "уклон 1,5 %");
    EXPECT_EQ(zone.selection, (Selection{6, "r1", "", "S", -1}));

    const OutlineNode& lights = node.children[2];
    // The heading of the lights also carries their number.
    EXPECT_EQ(lights.detail, "3");
    const std::string strip = model::lightKindLabel(model::LightKind::Strip);
    const std::string spot = model::lightKindLabel(model::LightKind::Spot);
    EXPECT_EQ(lights.children[0].label, "Над зеркалом");
    EXPECT_EQ(lights.children[0].detail, strip);
    EXPECT_EQ(lights.children[1].label, spot);
    // An unnamed light already has its kind as label, so the detail stays empty instead of saying
    // it twice. A named one shows the kind here.
    EXPECT_EQ(lights.children[1].detail, "");
    EXPECT_EQ(lights.children[2].selection, (Selection{11, "r1", "", "l3", -1}));
}

TEST_F(ProjectOutline, SlopeUsesTheLanguagesDecimalSeparator)
{
    model::Room room = bareRoom();
    room.showerZones.push_back(fixtures::bathroom::showerZone());
    room.showerZones[0].slopePct = 1.5;
    // Only the language changes and no table is loaded, so the word "уклон" stays Russian while
    // the separator becomes a point.
    translations().language = "en";
    OutlineNode node;
    outlineItems(room, model::Catalog{}, node);
    EXPECT_EQ(node.children.at(0).children.at(0).detail, "уклон 1.5 %");
}

TEST_F(ProjectOutline, GroupsFollowTheFacesInFixedOrder)
{
    model::Room room = bareRoom();
    // Light, opening and niche are added in the reverse of the expected order, which shows that
    // the order of the groups does not follow that of the additions.
    room.lights.resize(1);
    room.openings.push_back(opening(model::OpeningKind::Door, "d", 0, 300, 0, 800, 2000));
    room.niches.push_back(fixtures::bathroom::niche("n1", 1, 500, 1000, 600, 400, 100));
    model::Project project;
    project.rooms.push_back(room);
    // The niche alone is enough for "Конструктив". Groups with nothing in them, here products and
    // shower zones, do not appear.
    EXPECT_EQ(labels(projectOutline(project, model::Catalog{})[0].children),
              (std::vector<std::string>{"Пол", "Стена 1", "Стена 2", "Стена 3", "Стена 4", "Конструктив", "Проёмы",
                                        "Светильники"}));
}

}  // namespace
}  // namespace qor::desktop
