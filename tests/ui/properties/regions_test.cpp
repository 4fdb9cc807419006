/*
 * Checks how a face is split into regions with their own tiles, first in the functions that
 * compute a border and a carpet, then through the panel. The first test needs no panel: it
 * compares region names, order and areas. The panel tests share a fixture that puts two zones on
 * the floor and on wall 0 before the panel opens; they go to a page with show(), act on its
 * widgets and read the call that was sent through last().
 */
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "geom/polygon.h"
#include "panel_fixture.h"
#include "ui/kit/value_field.h"
#include "ui/properties/field_text.h"
#include "ui/properties/panel_logic.h"
#include "test_data.h"

namespace qor::ui::testing {
namespace {

model::Surface floorOf(double w, double d)
{
    model::Surface face;
    face.key = "floor";
    face.outline = geom::rect(0, 0, w, d);
    return face;
}

// rfind() with position 0 matches at the start of the name only. The areas are signed, so a
// polygon wound the other way would lower the sum instead of adding to it; no match gives 0.
double area(const std::vector<model::Region>& regions, const std::string& prefix)
{
    double sum = 0;
    for (const model::Region& r : regions)
        if (r.name.rfind(prefix, 0) == 0) sum += geom::signedArea(r.polygon);
    return sum;
}

// The expected areas follow from the 3000 by 2000 floor. A border 102 wide leaves 2796 by 1796
// inside: 6000000 - 5021616 = 978384. The carpet's field is 2196 by 1196, which is 402 in from
// each edge: 2626416.
TEST(RegionFinishes, BorderAndCarpetOfAFloor)
{
    model::SurfaceFinish finish;
    finish.skuSlots = {"T"};
    finish.params.tileL = 600;
    finish.params.tileW = 300;
    finish.params.joint = 2;
    const model::Surface face = floorOf(3000, 2000);
    const model::SurfaceFinish border = detail::borderFinish(finish, face);
    ASSERT_EQ(border.regions.size(), 4u);
    EXPECT_EQ(border.regions[0].name, "Бордюр 1");
    EXPECT_EQ(border.regions[3].name, "Бордюр 4");
    EXPECT_NEAR(area(border.regions, "Бордюр"), 978384, 1);
    EXPECT_EQ(border.regions[0].skuSlots, std::vector<std::string>{"T"});
    EXPECT_EQ(border.regions[0].priority, 100);
    const model::SurfaceFinish carpet = detail::carpetFinish(border, face);  // appended after the border
    // The four border regions keep their places, so the carpet's own four border pieces start at
    // index 4 and its field comes last.
    ASSERT_EQ(carpet.regions.size(), 4u + 5u);
    EXPECT_EQ(carpet.regions[4].name, "Ковёр: бордюр 1");
    EXPECT_EQ(carpet.regions.back().name, "Ковёр: поле");
    EXPECT_NEAR(area(carpet.regions, "Ковёр: поле"), 2626416, 1);
    EXPECT_DOUBLE_EQ(carpet.regions.back().params.angle, 45);
    finish.skuSlots.clear();
    model::Surface tiny = floorOf(3000, 2000);
    // Two points enclose no area, so no border regions come out.
    tiny.outline.resize(2);
    EXPECT_TRUE(detail::borderFinish(finish, tiny).regions.empty());
}

class RegionsTest : public InspectorTest {
protected:
    // Runs before any page is built, so the first open() already sees the tile and the zones.
    RegionsTest()
    {
        model::Sku tile;
        tile.id = "T";
        tile.name = "Плитка зоны";
        tile.size = {600, 300};
        session.catalog.skus[tile.id] = tile;
        model::SurfaceFinish floor;
        floor.skuSlots = {"T"};
        for (const char* id : {"r1", "r2"}) {
            model::Region region;
            region.id = id;
            region.name = std::string("Зона ") + id;
            // 1000 by 1250 gives the 1,25 м² that the zone page is expected to show. Both zones
            // have the same outline, so they are told apart by id and name.
            region.polygon = geom::rect(100, 100, 1000, 1250);
            region.skuSlots = {"T"};
            floor.regions.push_back(region);
        }
        session.project.rooms[0].finishes["floor"] = floor;
        session.project.rooms[0].finishes["wall:0"] = floor;
    }
    // Opens the panel on the first call and reuses it afterwards. A null section leaves the page
    // where the pick put it; otherwise the section is looked up after settling, when the page for
    // the pick exists.
    void show(const desktop::Selection& pick, const char* section)
    {
        if (!panel) open(360, 900);
        ws.select(pick);
        settle();
        if (section) panel->goToSection(panel->sectionIndexByTitle(section));
        settle();
    }
    // Needs at least one recorded script, and refers into that record, so it is read again after
    // each action.
    const cmd::api::Call& last() const { return scripts.back().calls.at(0); }
};

TEST_F(RegionsTest, RefusedAngleOfOneCardShowsUnderThatCard)
{
    show(makeSurfaceSelection(roomId(0), "floor"), "Области");
    std::vector<ValueField*> angles;
    for (ValueField* f : panel->page->findChildren<ValueField*>())
        if (f->argName == "angle") angles.push_back(f);
    ASSERT_EQ(angles.size(), 3u);  // the face's exact angle and one per card
    // Index 0 is the angle of the whole face, 1 belongs to the card of r1 and 2 to that of r2.
    ValueField* first = angles[1];
    // The field itself lets 400 through: the call for r1 goes out, and the refusal then comes back
    // to the field that sent it.
    first->editor()->setText("400");
    first->commit();
    EXPECT_EQ(last().tool, "region.edit");
    EXPECT_EQ(last().params.at("region"), "r1");
    // isVisibleTo() asks about the label relative to its own field, so being scrolled out of view
    // or under a hidden parent doesn't affect the result.
    EXPECT_TRUE(first->messageLabel()->isVisibleTo(first));
    EXPECT_FALSE(angles[2]->messageLabel()->isVisibleTo(angles[2]));
    EXPECT_FALSE(angles[0]->messageLabel()->isVisibleTo(angles[0]));
    panel->grab().save(QString::fromStdString(shotFile("qor_inspector_regions_light.png")));
}

TEST_F(RegionsTest, WallBeltSendsItsRectangleAndZonePageEditsTheZone)
{
    show(makeSurfaceSelection(roomId(0), "wall:0"), "Области");
    QPushButton* belt = nullptr;
    for (QPushButton* b : panel->page->findChildren<QPushButton*>())
        if (b->text() == "Пояс") belt = b;
    ASSERT_NE(belt, nullptr);
    belt->click();
    EXPECT_EQ(last().tool, "region.add");
    // A band 100 high, from 1200 to 1300, running from x -50 to 2050. JSON numbers compare by
    // value, so integers here match doubles in the call.
    EXPECT_EQ(last().params.at("polygon"), nlohmann::json({{-50, 1200}, {2050, 1200}, {2050, 1300}, {-50, 1300}}));
    EXPECT_EQ(scripts.back().title, "Пояс на высоте 1\u2009200");

    // A zone is picked as its face plus the zone's id in itemId.
    desktop::Selection zone = makeSurfaceSelection(roomId(0), "floor");
    zone.itemId = "r2";
    show(zone, nullptr);
    EXPECT_EQ(panel->title, "Зона «Зона r2»");
    EXPECT_TRUE(panel->page->findChildren<QLabel*>().size() > 0);
    bool areaShown = false;
    QStringList texts;
    for (QLabel* l : panel->page->findChildren<QLabel*>()) texts << l->text();
    areaShown = texts.contains("Пол · 1,25 м²");
    EXPECT_TRUE(areaShown) << texts.join(" | ").toStdString();
    EXPECT_TRUE(areaShown);
    // The zone is already picked here, so its page must not offer the button that picks it.
    for (QToolButton* b : panel->page->findChildren<QToolButton*>())
        EXPECT_NE(b->toolTip(), "Выбрать зону: поворот и сдвиг её плитки, ручки на чертеже");
    for (QToolButton* b : panel->page->findChildren<QToolButton*>())
        if (b->toolTip().startsWith("Повернуть раскладку на 90° против")) {
            // Leaves the loop after one click: a second would turn the tiles again, and the click
            // may have replaced the page that the buttons belong to.
            b->click();
            break;
        }
    EXPECT_EQ(last().tool, "region.edit");
    EXPECT_EQ(last().params.at("angle"), -90.0);
    QPushButton* whole = nullptr;
    for (QPushButton* b : panel->page->findChildren<QPushButton*>())
        if (b->text() == "Вся грань") whole = b;
    ASSERT_NE(whole, nullptr);
    // Going back to the whole face clears the item id in the selection.
    whole->click();
    EXPECT_TRUE(ws.selection.itemId.empty());
}

}  // namespace
}  // namespace qor::ui::testing
