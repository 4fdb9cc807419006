// Pictures of laid walls and floors for the offer: size, margin, labels, openings, wall items and
// the narrow-cut switch.
#include <QPainter>
#include <QTransform>

#include "offer_fixture.h"
#include "surface/resolve_surface.h"
#include "ui/offer/offer_render.h"
#include "ui/thumbs/face_tiles.h"

namespace qor::ui::testing {
namespace {

using RoomPictureTest = OfferFixture;

TEST(GroupDigitsTest, GroupsOfThreeAreSeparatedByANoBreakSpace)
{
    const QString nb(QChar(0x00A0));
    const std::vector<std::pair<double, QString>> cases = {
        {2700, "2" + nb + "700"}, {12500, "12" + nb + "500"}, {950, "950"}, {999.5, "1" + nb + "000"},
        {1234567, "1" + nb + "234" + nb + "567"}, {0.4, "0"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(groupDigits(value), text) << value;
}

TEST_F(RoomPictureTest, AWallOf3000By2700AtSize1400HasItsMarginAndIsAValidPng)
{
    openRooms(1);
    const QImage image = renderRoomImage(session, session.project.rooms[0], face(0, "wall:0"), 1400);
    ASSERT_EQ(image.size(), QSize(1400, 1275));
    EXPECT_FALSE(image.hasAlphaChannel());
    // White margin (75 px), tiles inside the face, the outline's ink on its edge.
    EXPECT_EQ(image.pixel(40, 600), qRgb(255, 255, 255));
    EXPECT_NE(image.pixel(700, 600), qRgb(255, 255, 255));
    EXPECT_LT(qRed(image.pixel(75, 600)), 120);
    // The width label below the face and the height label left of it draw in the muted colour.
    auto inked = [&](QRect area) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255)) return true;
        return false;
    };
    EXPECT_TRUE(inked(QRect(600, 1202, 200, 40)));
    EXPECT_TRUE(inked(QRect(40, 560, 30, 160)));
    const std::string file = folder.file("wall.png");
    ASSERT_TRUE(image.save(QString::fromStdString(file)));
    EXPECT_TRUE(desktop::shellOutput("pngcheck '" + file + "'", folder).has_value());
}

TEST_F(RoomPictureTest, AWindowStaysWhiteAndDegenerateOutlinesGiveNoPicture)
{
    openRooms(1);
    session.project.rooms[0].openings.push_back(
        fixtures::bathroom::opening(model::OpeningKind::Window, "win", 0, 1000, 900, 1000, 1000));
    ++session.documentVersion;
    const model::ResolvedSurface& wall = face(0, "wall:0");
    ASSERT_FALSE(wall.surface.holes.empty());
    const QImage image = renderRoomImage(session, session.project.rooms[0], wall, 1400);
    // The window's middle (1500, 1400 mm) maps to (75 + 1500·s, 75 + (2700 − 1400)·s).
    const double s = 1400.0 / 3360.0;
    EXPECT_EQ(image.pixel(int(75 + 1500 * s), int(75 + 1300 * s)), qRgb(255, 255, 255));

    for (const geom::Polygon& outline : {geom::Polygon{{0, 5}, {100, 5}, {200, 5}}, geom::Polygon{{7, 0}, {7, 50}, {7, 90}},
                                         geom::Polygon{}}) {
        model::ResolvedSurface flat = wall;
        flat.surface.outline = outline;
        flat.surface.holes.clear();
        EXPECT_TRUE(renderRoomImage(session, session.project.rooms[0], flat, 600).isNull());
    }
}

TEST_F(RoomPictureTest, TheShowerZoneAndTheBoxFillTheirHolesInTheFloorAndTheWall)
{
    openRooms(1);
    model::Room& room = session.project.rooms[0];
    model::Solid box;
    box.id = "box";
    box.footprint = geom::rect(1200, 0, 600, 200);
    box.height = 1200;
    room.solids.push_back(box);
    model::ShowerZone zone;
    zone.id = "sz";
    zone.polygon = geom::rect(2000, 1000, 900, 900);
    room.showerZones.push_back(zone);
    ++session.documentVersion;
    const double s = 1400.0 / 3360.0;
    struct Case {
        std::string key;
        QPoint inHole;        ///< a pixel inside the hole the other face fills
        std::string prefix;   ///< of a face seen through it; empty: the box's footprint, which has no top face
    };
    const std::vector<Case> cases = {
        {"floor", QPoint(int((180 + 1500) * s), int((2180 - 100) * s)), ""},
        {"floor", QPoint(int((180 + 2450) * s), int((2180 - 1450) * s)), "shower:sz"},
        {"wall:0", QPoint(int((180 + 1500) * s), int((2880 - 600) * s)), "solid:box:side"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + " " + c.prefix);
        const model::ResolvedSurface& laid = face(0, c.key);
        bool seen = false;
        for (const SeenFace& through : facesSeenThrough(session.surfaces(room), laid))
            seen = seen || through.face->surface.key.starts_with(c.prefix);
        EXPECT_TRUE(seen || c.prefix.empty());
        const QImage image = renderRoomImage(session, room, laid, 1400);
        EXPECT_NE(image.pixel(c.inHole), qRgb(255, 255, 255));
    }
}

// The floor's picture draws a drain's grate in ink, its slots open, as the plan does; a blank square
// there reads as a hole in the floor.
TEST_F(RoomPictureTest, TheFloorPictureDrawsTheDrainsGrate)
{
    openRooms(1);
    model::Room& room = session.project.rooms[0];
    model::ShowerZone zone;
    zone.id = "sz";
    zone.polygon = geom::rect(2000, 1000, 900, 900);
    zone.drain.at = {2450, 1450};
    zone.drain.grate = 200;
    room.showerZones.push_back(zone);
    ++session.documentVersion;
    const QImage image = renderRoomImage(session, room, face(0, "floor"), 1400);
    ASSERT_FALSE(image.isNull());
    const QString file = qEnvironmentVariable("QOR_SHOT_DIR", QString::fromStdString(folder.path())) + "/floor-drain.png";
    EXPECT_TRUE(image.save(file)) << file.toStdString();
    // The grate's square (200 mm about the drain), less a rim for the antialiased edge.
    const double s = 1400.0 / 3360.0;
    const QRect grate(int((180 + 2360) * s), int((2180 - 1540) * s), int(160 * s), int(160 * s));
    int inked = 0, pixels = 0;
    for (int y = grate.top(); y <= grate.bottom(); ++y)
        for (int x = grate.left(); x <= grate.right(); ++x, ++pixels) inked += qRed(image.pixel(x, y)) < 110;
    EXPECT_GT(inked, pixels / 3) << "of " << pixels << " pixels in " << file.toStdString();
}

TEST_F(RoomPictureTest, WallItemsAreDrawnOnlyOnTheirOwnWallFace)
{
    openRooms(1);
    model::Room& room = session.project.rooms[0];
    room.wallItems = {fixtures::bathroom::item("cab", model::WallItemKind::BaseCabinet, 2, {100, 100, 800, 800}),
                      fixtures::bathroom::item("sock", model::WallItemKind::Socket, 2, {1500, 100, 400, 400})};
    room.wallItems[0].name = "Тумба";
    const QTransform toImage(0.5, 0, 0, -0.5, 0, 1000);
    auto drawn = [&](const std::string& key) {
        model::ResolvedSurface face;
        face.surface.key = key;
        QImage image(1000, 1000, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.setTransform(toImage);
        QFont font = Theme::instance().font(13, 400);
        drawWallItems(painter, room, face, toImage, 1400, font);
        painter.end();
        return image;
    };
    const QImage wall2 = drawn("wall:2");
    EXPECT_GT(qRed(wall2.pixel(60, 990 - 360)), 150);  // inside the cabinet: translucent white
    EXPECT_GT(qRed(wall2.pixel(800, 1000 - 60)), 150); // inside the socket's box, off its circle
    for (const char* other : {"wall:1", "wall:22", "floor", "wall:2:niche"})
        EXPECT_EQ(drawn(other).pixel(60, 630), qRgb(0, 0, 0)) << other;
}

TEST_F(RoomPictureTest, ThePictureShowsNoNarrowCutMarksAndLeavesTheMarkingOn)
{
    openRooms(1);
    ASSERT_TRUE(narrowCutMarking());
    renderRoomImage(session, session.project.rooms[0], face(0, "floor"), 600);
    EXPECT_TRUE(narrowCutMarking());
}

}  // namespace
}  // namespace qor::ui::testing
