/*
 * Checks how niches and openings in walls and solids become tiled surfaces. The host tests cover
 * the frame a niche is measured in, the offset between parallel hosts and the search for a solid's
 * side near a point or in front of a wall. The shelf tests cover spacing and its limits, and the
 * face tests compare the keys, 3D frames and links that wallRecessFaces and solidSideNicheFaces
 * append to a vector. Expected coordinates follow from one small room, in which a position along a
 * wall is counted from the wall's start and not from the room's origin.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "surface/niche_faces.h"

using namespace qor::model;
using qor::geom::Polygon;
using qor::geom::rect;
using qor::geom::Vec2;
using qor::geom::Vec3;

namespace {

// A 3000 × 2000 bathroom, counter-clockwise. Wall 0 (y = 0) starts at (3000, 0) and runs toward
// x = 0 with the room on +y; wall 2 (y = 2000) starts at (0, 2000) and runs toward +x.
Room bathroom()
{
    // Wall i runs from contour point i + 1 back to point i, against the contour's direction, and
    // wallThickness[i] belongs to it. No height is set, so the top of 2700 expected for wall 0
    // comes from the default Room.
    Room room;
    room.contour = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
    room.wallThickness = {150, 100, 100, 100};
    return room;
}

// An elevation of 0 stands the solid on the floor, which decides whether a niche at its foot gets
// a bottom reveal.
Solid box(const std::string& id, Polygon footprint, double height, double elevation = 0)
{
    Solid solid;
    solid.id = id;
    solid.footprint = std::move(footprint);
    solid.height = height;
    solid.elevation = elevation;
    return solid;
}

// A box in the corner of walls 0 and 3: sides 0 and 3 stand against them, 1 and 2 are free.
Solid cornerBox() { return box("B", rect(0, 0, 600, 400), 1200); }

// The host is left at its defaults: callers set wall, or solid and side, after this call. x and y
// are measured in the host's frame, with y as the height above the room's floor even on a raised
// solid.
Niche niche(const std::string& id, double x, double y, double w, double h, double depth)
{
    Niche n;
    n.id = id;
    n.x = x;
    n.y = y;
    n.w = w;
    n.h = h;
    n.depth = depth;
    return n;
}

// Sits on wall 2 with tiled reveals and a reveal depth, so it yields faces unless a test takes one
// of these conditions away.
Opening opening(const std::string& id, OpeningKind kind, double y)
{
    Opening o;
    o.id = id;
    o.kind = kind;
    o.wall = 2;
    o.x = 200;
    o.y = y;
    o.w = 800;
    o.h = 1200;
    o.revealDepth = 100;
    o.tiledReveals = true;
    return o;
}

// The tolerance absorbs rounding in computed axes and origins. The checks do not stop the test, so
// one run reports every component that is off.
void expectVec(Vec3 got, Vec3 want)
{
    EXPECT_NEAR(got.x, want.x, 1e-9);
    EXPECT_NEAR(got.y, want.y, 1e-9);
    EXPECT_NEAR(got.z, want.z, 1e-9);
}

void expectVec(Vec2 got, Vec2 want)
{
    EXPECT_NEAR(got.x, want.x, 1e-9);
    EXPECT_NEAR(got.y, want.y, 1e-9);
}

// Keeps the order of the faces, so comparing keys also pins the order in which they are appended.
std::vector<std::string> keysOf(const std::vector<Surface>& faces)
{
    std::vector<std::string> keys;
    for (const Surface& f : faces) keys.push_back(f.key);
    return keys;
}

// Scales, fixed values and fallback flags keep their defaults; only the source, the offsets and
// the followed axes are chosen.
SurfaceLink link(const std::string& key, double u, double v, bool followU, bool followV)
{
    SurfaceLink l;
    l.sourceKey = key;
    l.offsetU = u;
    l.offsetV = v;
    l.followU = followU;
    l.followV = followV;
    return l;
}

}  // namespace

// The normal points into the room, and depth is the thickness of wall 0, the room behind the face
// that a recess could use.
TEST(NicheFacesHosts, WallFrameOfANiche)
{
    Niche n = niche("N1", 1000, 1000, 600, 400, 100);
    n.wall = 0;
    const FaceFrame f = nicheHostFrame(bathroom(), n);
    ASSERT_TRUE(f.valid);
    EXPECT_EQ(f.key, "wall:0");
    expectVec(f.origin, {3000, 0});
    expectVec(f.axis, {-1, 0});
    expectVec(f.normal, {0, 1});
    EXPECT_DOUBLE_EQ(f.width, 3000);
    EXPECT_DOUBLE_EQ(f.bottom, 0);
    EXPECT_DOUBLE_EQ(f.top, 2700);
    EXPECT_DOUBLE_EQ(f.depth, 150);
}

// Unlike walls, sides of a solid run in the direction of its footprint, so side 1 goes from (600,
// 0) to (600, 400). Bottom and top are absolute: 300 and 300 + 1200. Depth is the solid's extent
// behind the side, 600 for side 1 and 400 for side 2.
TEST(NicheFacesHosts, SolidSideFrames)
{
    Room room = bathroom();
    Solid raised = cornerBox();
    raised.elevation = 300;
    room.solids.push_back(raised);

    const FaceFrame side1 = solidSideFrame(room, raised, 1);
    ASSERT_TRUE(side1.valid);
    EXPECT_EQ(side1.key, "solid:B:side:1");
    expectVec(side1.origin, {600, 0});
    expectVec(side1.axis, {0, 1});
    expectVec(side1.normal, {1, 0});  // away from the solid
    EXPECT_DOUBLE_EQ(side1.width, 400);
    EXPECT_DOUBLE_EQ(side1.bottom, 300);
    EXPECT_DOUBLE_EQ(side1.top, 1500);
    EXPECT_DOUBLE_EQ(side1.depth, 600);

    // A niche on side 2 finds its host through the solid's id.
    Niche n = niche("N2", 100, 400, 300, 300, 50);
    n.wall = -1;
    n.solid = "B";
    n.side = 2;
    const FaceFrame host = nicheHostFrame(room, n);
    EXPECT_EQ(host.key, "solid:B:side:2");
    EXPECT_DOUBLE_EQ(host.depth, 400);
}

// An invalid frame has an empty key and a top of 0, but its width tells two situations apart: it
// is kept when the side or wall was found and then rejected, and is 0 when the host is missing or
// has no height. Callers must test valid and not width.
TEST(NicheFacesHosts, InvalidFrames)
{
    Room room = bathroom();
    room.solids.push_back(cornerBox());
    room.solids.push_back(box("Flat", rect(1000, 1000, 500, 0.5), 1000));
    room.solids.push_back(box("Zero", rect(1000, 1000, 500, 500), 0));
    Niche missing = niche("N", 0, 0, 100, 100, 50);
    missing.solid = "nope";
    Room shortWall = bathroom();
    // A fifth point at (0, 0.5) adds wall 4, which runs back to (0, 0) and is only 0.5 mm long.
    shortWall.contour.push_back({0, 0.5});
    Niche onShortWall = niche("N", 0, 0, 100, 100, 50);
    onShortWall.wall = 4;

    const struct {
        const char* what;
        FaceFrame frame;
        double width;
    } rows[] = {
        {"side flush with a wall", solidSideFrame(room, room.solids[0], 0), 600},
        {"side index outside", solidSideFrame(room, room.solids[0], 4), 0},
        {"side under 1 mm", solidSideFrame(room, room.solids[1], 1), 0.5},
        {"solid without height", solidSideFrame(room, room.solids[2], 0), 0},
        {"solid that does not exist", nicheHostFrame(room, missing), 0},
        {"wall under 1 mm", nicheHostFrame(shortWall, onShortWall), 0.5},
    };
    for (const auto& row : rows) {
        EXPECT_FALSE(row.frame.valid) << row.what;
        EXPECT_EQ(row.frame.key, "") << row.what;
        EXPECT_NEAR(row.frame.width, row.width, 1e-9) << row.what;
        EXPECT_EQ(row.frame.top, 0) << row.what;
    }

    // The plain bathroom has walls 0 to 3, so index 4 names no wall and must not wrap round to
    // wall 0.
    Niche far = niche("N", 0, 0, 100, 100, 50);
    far.wall = 4;
    EXPECT_FALSE(nicheHostFrame(room, far).valid);
    EXPECT_EQ(nicheHostFrame(room, far).width, 0);
}

// Both ends of the segment must lie on the edge. The tolerance holds separately along and across
// it: (-1, 0.9) is accepted although it is about 1.35 mm from the corner.
TEST(NicheFacesHosts, SegmentOnContourWithinOneMillimetre)
{
    const Polygon square = rect(0, 0, 1000, 1000);
    const struct {
        Vec2 a, b;
        bool on;
    } rows[] = {
        {{100, 0}, {900, 0}, true},
        {{-1, 0.9}, {1001, -0.9}, true},
        {{100, 1.1}, {900, 0}, false},
        {{-5, 0}, {900, 0}, false},  // runs past the end of the edge
        {{100, 100}, {900, 100}, false},
    };
    for (const auto& row : rows) EXPECT_EQ(liesOnContour(square, row.a, row.b), row.on) << row.a.x << "," << row.a.y;
}

// The offset runs from the wall's start to the start of the niche's host, not to the niche: side 2
// starts at x = 600 and wall 0 at x = 3000, which gives 2400, and the niche's own x of 100 is not
// added. Perpendicular or opposite hosts have no offset. That is reported as an empty optional,
// because 0 is a real answer.
TEST(NicheFacesHosts, OffsetsAlongParallelWalls)
{
    Room room = bathroom();
    room.solids.push_back(cornerBox());
    // The front of the corner box (side 2) faces the room like wall 0, 2400 mm along it.
    Niche onFront = niche("N", 100, 400, 300, 300, 50);
    onFront.wall = -1;
    onFront.solid = "B";
    onFront.side = 2;
    EXPECT_EQ(nicheOffsetOnWall(room, onFront, 0), 2400.0);
    EXPECT_FALSE(nicheOffsetOnWall(room, onFront, 1).has_value());
    EXPECT_FALSE(nicheOffsetOnWall(room, onFront, 2).has_value());  // parallel but facing the other way

    Niche onWall = niche("W", 100, 400, 300, 300, 50);
    onWall.wall = 3;
    EXPECT_EQ(nicheOffsetOnWall(room, onWall, 3), 0.0);
    EXPECT_FALSE(nicheOffsetOnWall(room, onWall, 0).has_value());

    // An invalid frame and a wall index outside the room also give no offset.
    EXPECT_FALSE(alongWallOffset(room, FaceFrame{}, 0).has_value());
    EXPECT_FALSE(alongWallOffset(room, solidSideFrame(room, room.solids[0], 2), 9).has_value());
}

// The last argument is the greatest distance accepted. Position is measured from the start of the
// side found, in that side's own direction.
TEST(NicheFacesHosts, SolidSideNearestToAPoint)
{
    Room room = bathroom();
    room.solids.push_back(cornerBox());                      // side 1 faces +x at x = 600
    room.solids.push_back(box("C", rect(800, 0, 400, 400), 1200));  // side 3 faces −x at x = 800

    // Both sides are 100 mm away: the later one wins.
    const SolidSideHit tie = solidSideAt(room, {700, 100}, 150);
    ASSERT_NE(tie.solid, nullptr);
    EXPECT_EQ(tie.solid->id, "C");
    EXPECT_EQ(tie.side, 3);
    EXPECT_DOUBLE_EQ(tie.position, 300);  // side 3 runs from (800, 400) down to (800, 0)
    EXPECT_DOUBLE_EQ(tie.distance, 100);

    // B is 50 mm away and C 150 mm, so the smaller distance wins although C comes later; order
    // matters only for a tie.
    const SolidSideHit nearer = solidSideAt(room, {650, 100}, 150);
    ASSERT_NE(nearer.solid, nullptr);
    EXPECT_EQ(nearer.solid->id, "B");
    EXPECT_EQ(nearer.side, 1);
    EXPECT_DOUBLE_EQ(nearer.position, 100);

    // Both sides are 100 mm away, beyond the limit of 50. A miss is a null solid with side -1.
    const SolidSideHit none = solidSideAt(room, {700, 100}, 50);
    EXPECT_EQ(none.solid, nullptr);
    EXPECT_EQ(none.side, -1);
}

// The point is given in the wall's coordinates, distance along it and height. 2500 along wall 0 is
// x = 500 in the room, which is 100 from the start of side 2 at x = 600. Equal distances go to the
// first solid here, whereas solidSideAt prefers the later one.
TEST(NicheFacesHosts, SolidSideInFrontOfAWall)
{
    Room room = bathroom();
    room.solids.push_back(cornerBox());
    room.solids.push_back(box("Twin", rect(0, 0, 600, 400), 1200));
    // Outside the room, 50 mm behind wall 0's face.
    room.solids.push_back(box("Behind", rect(2000, -300, 500, 250), 1200));

    const SolidSideHit front = solidSideOnWall(room, 0, {2500, 500});
    ASSERT_NE(front.solid, nullptr);
    EXPECT_EQ(front.solid->id, "B");  // of equally far sides the first
    EXPECT_EQ(front.side, 2);
    EXPECT_DOUBLE_EQ(front.position, 100);
    EXPECT_DOUBLE_EQ(front.distance, 400);

    // The first point is above the 1200 mm top of the boxes. The second is at x = 2200, where only
    // the box behind the wall lies, and that one does not count. The third names a wall that does
    // not exist.
    const struct {
        int wall;
        Vec2 at;
    } misses[] = {{0, {2500, 1300}}, {0, {800, 500}}, {7, {2500, 500}}};
    for (const auto& miss : misses) {
        const SolidSideHit hit = solidSideOnWall(room, miss.wall, miss.at);
        EXPECT_EQ(hit.solid, nullptr) << miss.at.x;
        EXPECT_EQ(hit.side, -1);
        EXPECT_EQ(hit.distance, -1);
    }
}

// Shelves split the height into one more gap than there are shelves: (300 - 3 * 8) / 4 = 69. The
// first rests at 1000 + 69, and the following ones are 69 + 8 = 77 apart.
TEST(NicheFacesShelves, EqualGapsAndTheirChecks)
{
    Niche n = niche("N1", 0, 1000, 600, 300, 100);
    n.shelves = 3;
    n.shelfThickness = 8;
    EXPECT_DOUBLE_EQ(nicheShelfGap(n), 69);
    EXPECT_EQ(checkNicheShelves(n), "");
    const std::vector<NicheShelf> shelves = nicheShelves(n);
    ASSERT_EQ(shelves.size(), 3u);
    const double bottoms[] = {1069, 1146, 1223};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(shelves[k].number, k + 1);
        EXPECT_DOUBLE_EQ(shelves[k].bottom, bottoms[k]);
        EXPECT_DOUBLE_EQ(shelves[k].thickness, 8);
    }
    EXPECT_EQ(nicheShelfKey(n, 2), "niche:N1:shelf:2:top");

    // A count of zero or less means no shelves and is accepted before the thickness is looked at,
    // so -2 with thickness 0 gives no message. The million shelves would leave gaps of about 999
    // mm, so only the limit on the count can refuse them. Whenever there is a message,
    // nicheShelves must return nothing.
    const struct {
        int count;
        double thickness, h;
        const char* message;
    } rows[] = {
        {0, 8, 300, ""},
        {-2, 0, 300, ""},
        {8, 8, 300, "Полки 8 мм × 8 не помещаются в нишу высотой 300 мм"},
        {2, 0, 300, "Толщина полки должна быть больше нуля"},
        // A count no niche can hold is refused before a face is made for each shelf.
        {1000000, 1, 1e9, "Полок слишком много: 1000000 — не больше 200"},
    };
    for (const auto& row : rows) {
        n.shelves = row.count;
        n.shelfThickness = row.thickness;
        n.h = row.h;
        EXPECT_EQ(checkNicheShelves(n), row.message) << row.count;
        EXPECT_TRUE(nicheShelves(n).empty()) << row.count;
    }
    // The loop left its last row in n, so all three values are set again. The gap is still
    // computed for a count the check refuses, (300 - 64) / 9, but it stops at 0 when the shelves
    // are thicker than the niche is high.
    n.shelves = 8;
    n.shelfThickness = 8;
    n.h = 300;
    EXPECT_NEAR(nicheShelfGap(n), 236.0 / 9.0, 1e-12);
    n.h = 10;
    EXPECT_EQ(nicheShelfGap(n), 0);
}

// The niche starts at x = 3000 - 1000 = 2000 and ends at 2000 - 600 = 1400, with its back 100 mm
// behind the wall face. The back continues the wall's tiling on both axes, the bottom and top
// reveals only along the wall, the side reveals only in height, and the shelf not at all.
TEST(NicheFaces, WallNicheBackRevealsAndShelf)
{
    Room room = bathroom();
    Niche n = niche("N1", 1000, 1000, 600, 400, 100);
    n.name = "Душ";
    n.wall = 0;
    n.shelves = 1;
    room.niches.push_back(n);
    std::vector<Surface> faces;
    wallRecessFaces(room, room.contour, 0, faces);

    // Wall 0: origin (3000, 0), axis (−1, 0), into the wall (0, −1).
    const struct {
        const char* key;
        const char* name;
        SurfaceKind kind;
        Polygon outline;
        Vec3 origin, axisU, axisV;
        // True where axisU × axisV points away from the niche's inside. Bottom and top share the
        // same axes, whose product points up: into the niche from the bottom, but out of it at the
        // top. The left and right reveals form the same kind of pair.
        bool backFacing;
        std::optional<SurfaceLink> link;
    } want[] = {
        {"niche:N1:back", "Ниша «Душ», задняя стенка", SurfaceKind::NicheBack, rect(0, 0, 600, 400),
         {2000, -100, 1000}, {-1, 0, 0}, {0, 0, 1}, false, link("wall:0", 1000, 1000, true, true)},
        {"niche:N1:bottom", "Ниша «Душ», откос снизу", SurfaceKind::Reveal, rect(0, 0, 600, 100),
         {2000, 0, 1000}, {-1, 0, 0}, {0, -1, 0}, false, link("wall:0", 1000, 0, true, false)},
        {"niche:N1:top", "Ниша «Душ», откос сверху", SurfaceKind::Reveal, rect(0, 0, 600, 100),
         {2000, 0, 1400}, {-1, 0, 0}, {0, -1, 0}, true, link("wall:0", 1000, 0, true, false)},
        {"niche:N1:left", "Ниша «Душ», откос слева", SurfaceKind::Reveal, rect(0, 0, 100, 400),
         {2000, 0, 1000}, {0, -1, 0}, {0, 0, 1}, false, link("wall:0", 0, 1000, false, true)},
        {"niche:N1:right", "Ниша «Душ», откос справа", SurfaceKind::Reveal, rect(0, 0, 100, 400),
         {1400, 0, 1000}, {0, -1, 0}, {0, 0, 1}, true, link("wall:0", 0, 1000, false, true)},
        // One 8 mm shelf halves the 400 mm: it rests at 1196 and its top is at 1204.
        {"niche:N1:shelf:1:top", "Ниша «Душ», полка 1", SurfaceKind::Shelf, rect(0, 0, 600, 100),
         {2000, 0, 1204}, {-1, 0, 0}, {0, -1, 0}, false, std::nullopt},
    };
    // Stops here on a wrong count, because the loop indexes want by the position of the face.
    ASSERT_EQ(faces.size(), std::size(want));
    for (std::size_t i = 0; i < faces.size(); ++i) {
        const Surface& f = faces[i];
        EXPECT_EQ(f.key, want[i].key);
        EXPECT_EQ(f.name, want[i].name);
        EXPECT_EQ(f.kind, want[i].kind) << f.key;
        EXPECT_EQ(f.outline, want[i].outline) << f.key;
        expectVec(f.origin, want[i].origin);
        expectVec(f.axisU, want[i].axisU);
        expectVec(f.axisV, want[i].axisV);
        EXPECT_EQ(f.backFacing, want[i].backFacing) << f.key;
        EXPECT_EQ(f.link, want[i].link) << f.key;
        EXPECT_TRUE(f.holes.empty());
    }
}

// Without tiled reveals all five faces keep their geometry, but none has a link any more, the back
// included. The second niche differs in having depth 0 and adds nothing.
TEST(NicheFaces, UntiledRevealsLoseOnlyTheirLinksAndShallowNichesGetNoFaces)
{
    Room room = bathroom();
    Niche n = niche("N1", 1000, 1000, 600, 400, 100);
    n.wall = 0;
    n.tiledReveals = false;
    room.niches.push_back(n);
    n.id = "Flat";
    n.depth = 0;
    room.niches.push_back(n);
    std::vector<Surface> faces;
    wallRecessFaces(room, room.contour, 0, faces);

    EXPECT_EQ(keysOf(faces), (std::vector<std::string>{"niche:N1:back", "niche:N1:bottom", "niche:N1:top",
                                                        "niche:N1:left", "niche:N1:right"}));
    // A niche without a name is written without the quoted part.
    EXPECT_EQ(faces[0].name, "Ниша, задняя стенка");
    EXPECT_EQ(faces[1].name, "Ниша, откос снизу");
    for (const Surface& f : faces) EXPECT_FALSE(f.link.has_value()) << f.key;
    expectVec(faces[0].origin, {2000, -100, 1000});
}

// A bottom reveal is expected only above the floor, and for a door not even then: a door raised by
// 100 mm still has three. A hatch that is tiled over has no reveals.
TEST(NicheFaces, TiledRevealsOfOpenings)
{
    // Asks for wall 2, where opening() puts its openings, and joins the last part of each key, so
    // one string checks both which reveals exist and their order.
    const auto revealKeys = [](Opening o) {
        Room room = bathroom();
        room.openings.push_back(o);
        std::vector<Surface> faces;
        wallRecessFaces(room, room.contour, 2, faces);
        std::string keys;
        for (const Surface& f : faces) keys += f.key.substr(f.key.rfind(':') + 1) + " ";
        return keys;
    };
    Opening untiled = opening("W", OpeningKind::Window, 900);
    untiled.tiledReveals = false;
    Opening shallow = opening("W", OpeningKind::Window, 900);
    shallow.revealDepth = 0;
    Opening tiledHatch = opening("H", OpeningKind::Hatch, 500);
    tiledHatch.tiledHatch = true;
    Opening otherWall = opening("W", OpeningKind::Window, 900);
    otherWall.wall = 1;

    const struct {
        const char* what;
        Opening opening;
        const char* keys;
    } rows[] = {
        {"window above the floor", opening("W", OpeningKind::Window, 900), "bottom top left right "},
        {"window down to the floor", opening("W", OpeningKind::Window, 0), "top left right "},
        {"raised door", opening("D", OpeningKind::Door, 100), "top left right "},
        {"hatch", opening("H", OpeningKind::Hatch, 500), "bottom top left right "},
        {"tiled-over hatch", tiledHatch, ""},
        {"untiled reveals", untiled, ""},
        {"no reveal depth", shallow, ""},
        {"on another wall", otherWall, ""},
    };
    for (const auto& row : rows) EXPECT_EQ(revealKeys(row.opening), row.keys) << row.what;
}

// A door has no bottom reveal, so top, left and right are faces 0, 1 and 2. The right one starts
// at x = 200 + 800 = 1000.
TEST(NicheFaces, DoorRevealsOnWallTwo)
{
    Room room = bathroom();
    Opening door = opening("D1", OpeningKind::Door, 0);
    door.name = "Вход";
    door.h = 2000;
    room.openings.push_back(door);
    std::vector<Surface> faces;
    wallRecessFaces(room, room.contour, 2, faces);

    // Wall 2: origin (0, 2000), axis (1, 0), into the wall (0, 1).
    ASSERT_EQ(faces.size(), 3u);
    EXPECT_EQ(faces[0].key, "reveal:D1:top");
    EXPECT_EQ(faces[0].name, "Дверь «Вход», откос сверху");
    expectVec(faces[0].origin, {200, 2000, 2000});
    expectVec(faces[0].axisV, {0, 1, 0});
    EXPECT_EQ(faces[0].outline, rect(0, 0, 800, 100));
    EXPECT_EQ(faces[1].name, "Дверь «Вход», откос слева");
    expectVec(faces[2].origin, {1000, 2000, 0});
    EXPECT_EQ(faces[2].link, link("wall:2", 0, 0, false, true));
}

// solidSideNicheFaces puts the side itself first, with a hole for each of its niches, and the
// faces of those niches after it. The recess goes against the frame's outward normal: the back
// lies at y = 1000 + 30.
TEST(NicheFaces, NichesOfASolidSide)
{
    // A bath screen standing free; its side 0 runs from (500, 1000) to (2000, 1000), facing −y.
    Room room = bathroom();
    const Solid screen = box("S", {{500, 1000}, {2000, 1000}, {2000, 1050}, {500, 1050}}, 600);
    room.solids.push_back(screen);
    const RecessFrame frame{{500, 1000}, {1, 0}, {0, -1}, 0};
    Surface side;
    side.key = "solid:S:side:0";
    side.outline = rect(0, 0, 1500, 600);

    // Works on a copy of the room, so niches from one call do not reach the next. The host frame
    // is passed separately, and its z0 has to match the elevation of the solid.
    const auto facesFor = [&](const Solid& solid, double y, const RecessFrame& host) {
        Room r = room;
        Niche n = niche("N", 300, y, 400, 300, 30);
        n.wall = -1;
        n.solid = "S";
        n.side = 0;
        r.niches.push_back(n);
        n.id = "Other";
        n.side = 1;  // on another side: neither cut out nor built here
        r.niches.push_back(n);
        std::vector<Surface> faces;
        solidSideNicheFaces(r, solid, 0, host, side, faces);
        return faces;
    };

    // At the foot of a floor-standing screen the floor is the recess's bottom.
    const std::vector<Surface> atFoot = facesFor(screen, 0.5, frame);
    EXPECT_EQ(keysOf(atFoot),
              (std::vector<std::string>{"solid:S:side:0", "niche:N:back", "niche:N:top", "niche:N:left", "niche:N:right"}));
    ASSERT_EQ(atFoot[0].holes.size(), 1u);
    EXPECT_NEAR(qor::geom::absArea(atFoot[0].holes[0]), 400 * 300, 1e-3);
    expectVec(atFoot[1].origin, {800, 1030, 0.5});
    EXPECT_EQ(atFoot[1].link, link("solid:S:side:0", 300, 0.5, true, true));

    // On a raised screen the niche keeps its bottom reveal and its absolute height in 3D, while its
    // offsets are in the side face's coordinates.
    Solid raised = screen;
    // The niche's y of 500 is absolute, so on a side starting at 200 its offset is 500 - 200 =
    // 300. The hole and the link use 300, while the 3D origin keeps 500.
    raised.elevation = 200;
    RecessFrame raisedFrame = frame;
    raisedFrame.z0 = 200;
    const std::vector<Surface> up = facesFor(raised, 500, raisedFrame);
    ASSERT_EQ(up.size(), 6u);
    EXPECT_EQ(up[2].key, "niche:N:bottom");
    expectVec(up[1].origin, {800, 1030, 500});
    EXPECT_EQ(up[1].link, link("solid:S:side:0", 300, 300, true, true));
    ASSERT_EQ(up[0].holes.size(), 1u);
    EXPECT_EQ(qor::geom::bounds(up[0].holes[0]), (qor::geom::Box{300, 300, 700, 600}));

    // An elevation of 1 mm already counts as raised: the niche at the solid's foot gets its bottom
    // reveal, which makes six faces with the side.
    Solid lifted = screen;
    lifted.elevation = 1;
    RecessFrame liftedFrame = frame;
    liftedFrame.z0 = 1;
    EXPECT_EQ(facesFor(lifted, 1, liftedFrame).size(), 6u);
}

// The niche's side index equals the side asked for, yet only the side face comes back, without a
// hole. A matching index alone must not make a niche belong to a solid.
TEST(NicheFaces, WallNichesNeverLandOnASolidWithoutId)
{
    Room room = bathroom();
    Niche onWall = niche("W", 100, 100, 300, 300, 50);
    onWall.side = 0;  // a stray side index on a wall niche
    room.niches.push_back(onWall);
    Surface side;
    side.key = "solid::side:0";
    side.outline = rect(0, 0, 1000, 1000);
    std::vector<Surface> faces;
    solidSideNicheFaces(room, box("", rect(1000, 1000, 1000, 300), 1000), 0, {{1000, 1000}, {1, 0}, {0, -1}, 0}, side,
                        faces);
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_TRUE(faces[0].holes.empty());
}
