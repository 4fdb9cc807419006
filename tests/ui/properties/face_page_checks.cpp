// The face page held against tools that know nothing of our code: the grout row's order against an
// independent CIELAB distance (Python), the border and carpet regions against shapely, and the
// checked grout ring's colour read by ImageMagick from a grabbed row. The panel's pages (room, room
// wall, face, shower zone) are also grabbed in both themes and, with QOR_SHOT_DIR set (the Xvfb run
// does), kept there.
#include <cstdio>
#include <fstream>
#include <sstream>

#include <QImage>

#include "geom/polygon.h"
#include "model/floor_plan.h"
#include "panel_fixture.h"
#include "store/tool_runner.h"
#include "ui/properties/field_text.h"
#include "ui/properties/grout_row.h"
#include "ui/properties/panel_logic.h"

namespace qor::ui::testing {
namespace {

/// Runs one of the panel's Python checks on a file and returns what it printed.
std::string pythonCheck(const char* script, const std::string& file)
{
    // Error output is folded into the result, so a Python traceback shows up in the failed
    // comparison with "ok\n".
    std::string command = QOR_PYTHON3;
    command += " '" QOR_PANEL_CHECKS "/";
    command += script;
    command += "' '" + file + "' 2>&1";
    return store::runTool(command).output;
}

// Writes each vertex as an [x, y] pair. Starting from an explicit array makes an empty polygon
// "[]" and not null.
nlohmann::json points(const geom::Polygon& polygon)
{
    nlohmann::json out = nlohmann::json::array();
    for (const geom::Vec2 p : polygon) out.push_back({p.x, p.y});
    return out;
}

// A floor tiled "#D0C8B8" among twelve cement and five epoxy grouts of scattered colours.
class FaceChecksTest : public InspectorTest {
protected:
    // The same grouts as in the catalogue, kept as JSON so that the Python check can rank all
    // seventeen and not just those the row shows.
    nlohmann::json grouts = nlohmann::json::array();

    FaceChecksTest()
    {
        model::Sku tile;
        tile.id = "T";
        tile.kind = "tile";
        tile.color = "#D0C8B8";
        tile.size = {600, 300};
        session.catalog.skus[tile.id] = tile;
        const char* colors[] = {"#FFFFFF", "#C0C0C0", "#D8CFC0", "#808080", "#B8A890", "#CFC7B9", "#E0D8D0", "#402010",
                                "#A09080", "#D0D0D0", "#C8B8A8", "#303030", "#F0E0C0", "#D1C9B7", "#706050", "#BFBFB0", "#DDD5C5"};
        // G10 to G21 keep the default material and count as cement, G22 to G26 are epoxy. The
        // bound 12 stands both in the SKU and in the JSON entry, and the two must agree.
        for (int i = 0; i < 17; ++i) {
            model::Sku grout;
            grout.id = "G" + std::to_string(10 + i);
            grout.name = "Затирка " + grout.id;
            grout.kind = "grout";
            grout.color = colors[i];
            if (i >= 12) grout.material = "epoxy";
            session.catalog.skus[grout.id] = grout;
            grouts.push_back({{"id", grout.id}, {"color", grout.color}, {"epoxy", i >= 12}});
        }
        model::SurfaceFinish floor;
        floor.skuSlots = {"T"};
        session.project.rooms[0].finishes["floor"] = floor;
    }
    // Selects the floor and collects its swatches without the automatic one. The panel must be
    // open already. The order is that of findChildren, which the order test takes for the row's
    // order.
    std::vector<GroutSwatch*> swatches()
    {
        ws.select(makeSurfaceSelection(roomId(0), "floor"));
        settle();
        std::vector<GroutSwatch*> out;
        for (GroutSwatch* s : panel->page->findChildren<GroutSwatch*>())
            if (!s->automatic) out.push_back(s);
        return out;
    }
};

TEST_F(FaceChecksTest, GroutOrderMatchesAnIndependentLabDistance)
{
    open();
    nlohmann::json shown = nlohmann::json::array();
    // QColor::name() writes lower case hex while the catalogue's colours are upper case, so the
    // file given to Python holds both.
    for (GroutSwatch* s : swatches()) shown.push_back(s->color.name().toStdString());
    ASSERT_EQ(shown.size(), 6u);
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before Python opens it.
    std::ofstream(folder.file("grouts.json")) << nlohmann::json{{"tile", "#D0C8B8"}, {"grouts", grouts}, {"shown", shown}}.dump();
    EXPECT_EQ(pythonCheck("grout_order.py", folder.file("grouts.json")), "ok\n");
}

TEST_F(FaceChecksTest, ImageMagickReadsTheBrandColourOnTheCheckedRing)
{
    // G15 is "#CFC7B9", one off the tile's "#D0C8B8" in each channel. It is set before the panel
    // opens, so the page is built with it.
    session.project.rooms[0].finishes["floor"].groutSku = "G15";
    open();
    GroutSwatch* checked = nullptr;
    for (GroutSwatch* s : swatches())
        if (s->isChecked()) checked = s;
    ASSERT_NE(checked, nullptr);
    // A swatch's geometry is in its parent's coordinates, so grabbing the parent makes these the
    // pixel positions in the picture, at a device pixel ratio of 1.
    QWidget* row = checked->parentWidget();
    const std::string file = folder.file("grout-row.png");
    ASSERT_TRUE(row->grab().toImage().save(QString::fromStdString(file)));
    // The middles of the ring's four sides, where the 2 px pen covers whole pixels.
    const QRect r = checked->geometry();
    // QRect's bottom() and right() are the last pixels inside, so one less there mirrors one more
    // at the top and left.
    const QPoint ring[] = {{r.center().x(), r.top() + 1}, {r.center().x(), r.bottom() - 1},
                           {r.left() + 1, r.center().y()}, {r.right() - 1, r.center().y()}};
    for (const QPoint p : ring) {
        // Prints a single pixel as hex. With the alpha channel left on, two more digits could
        // follow the colour and the comparison would fail.
        std::string command = QOR_CONVERT " '" + file + "' -alpha off -format '%[hex:p{";
        command += std::to_string(p.x()) + "," + std::to_string(p.y()) + "}]' info: 2>&1";
        EXPECT_EQ(store::runTool(command).output, "B5532F") << p.x() << "," << p.y();
    }
}

TEST(RegionFinishChecks, ShapelyFindsTheBorderAndCarpetPartsSound)
{
    model::SurfaceFinish finish;
    finish.skuSlots = {"T"};
    finish.params.tileL = 600;
    finish.params.tileW = 300;
    finish.params.joint = 2;
    model::Surface face;
    face.key = "floor";
    face.outline = geom::rect(0, 0, 3000, 2000);
    // Areas worked out by hand for this outline. A band 102 wide along the edge covers 102 × (2 ×
    // (3000 + 2000) − 4 × 102) = 102 × 9592 = 978384; the outline inset by 402 on each side is
    // 2196 × 1196 = 2626416.
    nlohmann::json data{{"borderArea", 978384}, {"fieldArea", 2626416}};
    // The entry is null until the first push_back makes it an array. With no regions it stays
    // null, has size 0 and stops at the size checks below.
    for (const model::Region& r : detail::borderFinish(finish, face).regions)
        data["border"].push_back({{"name", r.name}, {"polygon", points(r.polygon)}});
    // Binding the member of the returned temporary keeps the whole finish alive through the loop.
    for (const model::Region& r : detail::carpetFinish(finish, face).regions)
        data["carpet"].push_back({{"name", r.name}, {"polygon", points(r.polygon)}});
    ASSERT_EQ(data["border"].size(), 4u);
    ASSERT_EQ(data["carpet"].size(), 5u);
    TempFolder folder("qor_regions_");
    folder.write("regions.json", data.dump());
    EXPECT_EQ(pythonCheck("regions_shapely.py", folder.file("regions.json")), "ok\n");
}

// The door position icon at ratio 1.5 as ImageMagick reads it: its size, and the opaque wall band
// down a column through the left wall stub, in logical pixels.
TEST(DoorIconChecks, ImageMagickFindsTheSizeAndTheWallBand)
{
    TempFolder folder("qor_door_icon_");
    for (const bool outward : {false, true}) {
        const std::string file = folder.file(outward ? "out.png" : "in.png");
        ASSERT_TRUE(doorPositionIcon(outward, true, 0, Theme::instance().palette(), 1.5).save(QString::fromStdString(file)));
        // Swaps the last "convert" in the path, so a directory of that name stays as it is. The
        // path must contain the word, or replace throws.
        const std::string identify = std::string(QOR_CONVERT).replace(std::string(QOR_CONVERT).rfind("convert"), 7, "identify");
        // At ratio 1.5 this is 84 × 64 logical pixels.
        EXPECT_EQ(store::runTool(identify + " -format '%w x %h' '" + file + "'").output, "126 x 96");
        std::istringstream dump(store::runTool(QOR_CONVERT " '" + file + "' txt:-").output);
        // Both starts lie outside the 96 rows, so an icon without an opaque pixel in the column
        // fails the checks below.
        int top = 1000, bottom = -1;
        for (std::string line; std::getline(dump, line);) {
            int x = 0, y = 0, r = 0, g = 0, b = 0, a = 0;
            // The dump has one line per pixel; its header does not parse to six numbers and is
            // skipped. The alpha bound leaves out the softened edge pixels.
            if (std::sscanf(line.c_str(), "%d,%d: (%d,%d,%d,%d)", &x, &y, &r, &g, &b, &a) != 6 || x != 10 || a < 250) continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        // Inward, device rows 33 to 44 give 33 / 1.5 = 22 and (44 + 1) / 1.5 = 30; the one is
        // added because bottom is the last row inside the band. The tolerance is just over one
        // device pixel, 0.67 logical.
        EXPECT_NEAR(top / 1.5, outward ? 34 : 22, 0.7) << outward;
        EXPECT_NEAR((bottom + 1) / 1.5, outward ? 42 : 30, 0.7) << outward;
    }
}

/// Grabs the panel in the light and the dark theme and keeps the pictures under $QOR_SHOT_DIR.
void shoot(Inspector& panel, const QString& name)
{
    for (const int theme : {1, 2}) {
        Theme::instance().apply(theme);
        // Several rounds, since handling one event may post others.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        const QImage image = panel.grab().toImage();
        EXPECT_FALSE(image.isNull());
        if (const QByteArray dir = qgetenv("QOR_SHOT_DIR"); !dir.isEmpty())
            image.save(QString::fromUtf8(dir) + '/' + name + (theme == 2 ? "-dark.png" : "-light.png"));
    }
    // The theme is one shared instance, so it goes back to light for whatever runs next.
    Theme::instance().apply(1);
    QApplication::processEvents();
}

// The pictures are not compared with anything: a page passes when its grab is not null.
TEST_F(FaceChecksTest, PagesAreGrabbedInBothThemes)
{
    open(360, 900);
    desktop::Selection room;
    room.kind = 1;
    room.roomId = roomId(0);
    ws.select(room);
    settle();
    shoot(*panel, "inspector-room");
    room.kind = 3;
    room.index = 0;
    ws.select(room);
    settle();
    shoot(*panel, "inspector-room-wall");
    ws.select(makeSurfaceSelection(roomId(0), "floor"));
    settle();
    shoot(*panel, "inspector-face");
    model::ShowerZone zone;
    zone.id = "s1";
    zone.name = "Душ";
    zone.polygon = geom::rect(1000, 0, 1000, 900);
    zone.drain.at = {1500, 450};
    session.project.rooms[0].showerZones.push_back(zone);
    room.kind = 6;
    room.itemId = "s1";
    ws.select(room);
    // The zone was written straight into the project, so the panel is rebuilt by hand before the
    // grab.
    panel->rebuild();
    settle();
    shoot(*panel, "inspector-shower");
    model::Wall wall;
    wall.id = "w1";
    wall.points = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
    session.project.floorPlan.walls.push_back(wall);
    ws.select(desktop::Selection{8, roomId(0), {}, "w1", 1});
    settle();
    shoot(*panel, "panel-plan-wall");
    // Set before the tool is chosen, so that its page is built with two shelves and three in the
    // row count.
    ws.toolSettings.nicheShelves = 2;
    ws.toolSettings.nicheRowCount = 3;
    ws.setTool(6);
    settle();
    panel->goToSection(panel->sectionIndexByTitle("Полки и отделка"));
    settle();
    shoot(*panel, "panel-niche-tool");
    ws.setTool(1);
    settle();
    shoot(*panel, "panel-wall-tool");
    ws.setTool(0);
    for (const model::OpeningKind kind : {model::OpeningKind::Door, model::OpeningKind::Window}) {
        model::Opening o;
        o.id = kind == model::OpeningKind::Door ? "door" : "window";
        o.kind = kind;
        o.x = kind == model::OpeningKind::Door ? 100 : 1000;
        o.y = kind == model::OpeningKind::Door ? 0 : 900;
        o.w = kind == model::OpeningKind::Door ? 800 : 1200;
        o.h = kind == model::OpeningKind::Door ? 2000 : 1400;
        o.style.openAngle = 45;
        o.style.sashes = 2;
        o.style.sash[1] = {model::SashKind::TiltTurn, true};
        session.project.rooms[0].openings.push_back(o);
        ws.select(desktop::Selection{4, roomId(0), {}, o.id, -1});
        settle();
        const bool door = kind == model::OpeningKind::Door;
        shoot(*panel, door ? "panel-door" : "panel-window");
        // One list serves both kinds of opening; a title that the current page lacks gives a
        // negative index and is passed over.
        for (const char* section : {"Открывание", "Створки", "Отделка", "Подоконник"}) {
            if (panel->sectionIndexByTitle(section) < 0) continue;
            panel->goToSection(panel->sectionIndexByTitle(section));
            settle();
            shoot(*panel, QStringLiteral("panel-%1-%2").arg(door ? "door" : "window").arg(panel->currentSection));
        }
    }
}

}  // namespace
}  // namespace qor::ui::testing
