/*
 * Checks the vertical and top faces around a shower zone: curbs with a top and sides, rims of a
 * raised floor and risers of a sunken one. Helpers build a room of 3000 × 2000, a zone with a curb
 * and a floor geometry made of planes, then collect the faces appended to a vector. A curb piece
 * yields its top first and its sides after it, so tests address faces by index. Edges lying on a
 * room wall give no face, which explains most of the expected counts. In the side outlines y is
 * the height, with 0 at the room's floor.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "model/room.h"
#include "surface/shower_faces.h"
#include "surface/shower_helpers.h"

using namespace qor::model;
using qor::geom::Polygon;
using qor::geom::Vec2;

namespace {

// Shared by the room model and the face functions, so that curb shapes and wall tests work from
// the same walls. Tests pass it through ccw because edge direction decides which way a face looks.
const Polygon kRoom{{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};

Room roomWith(const ShowerZone& zone)
{
    Room room;
    room.contour = kRoom;
    room.showerZones = {zone};
    return room;
}

ShowerZone curbedZone(Polygon polygon, double height)
{
    ShowerZone z;
    z.id = "z";
    z.polygon = std::move(polygon);
    // The curb's width keeps its default, which the tests see as 60 mm. Side lengths such as 1060
    // and 1120 depend on it.
    z.curb.height = height;
    return z;
}

// A geometry of flat planes, one per region, at the given heights.
ShowerGeometry flatGeometry(const Polygon& outline, double h0)
{
    // The last three arguments of appendSlopePlane give a height of h0 + a·x + b·y in room
    // coordinates. Zero slopes therefore make the whole floor lie at h0.
    ShowerGeometry g;
    g.outline = qor::geom::ccw(outline);
    appendSlopePlane(g, g.outline, {g.outline, {}}, h0, 0.0, 0.0);
    return g;
}

std::vector<Surface> curbFacesOf(const ShowerZone& zone, const ShowerGeometry& geometry)
{
    const Room room = roomWith(zone);
    std::vector<Surface> faces;
    // The key prefix and the label are passed in rather than derived from the zone, so keys start
    // with exactly this text.
    curbFaces(qor::geom::ccw(kRoom), zone, geometry, curbShapes(room, zone), "shower:z", showerZoneLabel(zone), faces);
    return faces;
}

std::vector<std::string> curbFacesKeysOf(const std::vector<Surface>& faces)
{
    std::vector<std::string> keys;
    for (const Surface& f : faces) keys.push_back(f.key);
    return keys;
}

double minY(const Polygon& p)
{
    // Starts above any real height, so an empty outline returns 1e300 and fails the comparison
    // instead of passing as 0.
    double y = 1e300;
    for (Vec2 v : p) y = std::min(y, v.y);
    return y;
}

}  // namespace

TEST(CurbFaces, CornerZoneGivesOneLShapedPieceWithoutSidesOnTheWalls)
{
    const ShowerZone zone = curbedZone({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, 100);
    const std::vector<Surface> faces = curbFacesOf(zone, flatGeometry(zone.polygon, 0.0));
    // The L has six edges. Its two 60 mm ends lie on the walls and drop out, leaving two outer
    // sides of 1060, two inner ones of 1000 and the top.
    ASSERT_EQ(faces.size(), 5u);
    EXPECT_EQ(curbFacesKeysOf(faces), (std::vector<std::string>{"shower:z:curb:0:top", "shower:z:curb:0:side:0",
                                                      "shower:z:curb:0:side:1", "shower:z:curb:0:side:2",
                                                      "shower:z:curb:0:side:3"}));
    const Surface& top = faces[0];
    EXPECT_EQ(top.name, "Бортик, Душевая зона, верх");
    EXPECT_EQ(top.kind, SurfaceKind::Top);
    EXPECT_NEAR(qor::geom::absArea(top.outline), 1060.0 * 1060.0 - 1000.0 * 1000.0, 1.0);
    EXPECT_DOUBLE_EQ(top.origin.z, 100.0);
    ASSERT_TRUE(top.link.has_value());
    EXPECT_EQ(top.link->sourceKey, "floor");
    EXPECT_TRUE(top.link->followU && top.link->followV);
    std::vector<std::string> names;
    for (std::size_t i = 1; i < faces.size(); ++i) {
        EXPECT_EQ(faces[i].kind, SurfaceKind::Side);
        ASSERT_TRUE(faces[i].link.has_value());
        // A side is linked to the floor's covering but does not follow its pattern in either
        // direction, while the top follows it in both.
        EXPECT_FALSE(faces[i].link->followU || faces[i].link->followV);
        EXPECT_DOUBLE_EQ(minY(faces[i].outline), 0.0);
        names.push_back(faces[i].name);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names[0], "Бортик, Душевая зона, сторона 1 (1060 мм)") << names[0];
}

TEST(CurbFaces, FreeZoneCurbNumbersOuterEdgesThenHoleEdges)
{
    ShowerZone zone = curbedZone({{1000, 500}, {2000, 500}, {2000, 1500}, {1000, 1500}}, 100);
    zone.name = "Душ";
    zone.curb.tiled = false;
    const std::vector<Surface> faces = curbFacesOf(zone, flatGeometry(zone.polygon, 0.0));
    // The curb grows 60 mm outwards on all four sides, so the outer edges measure 1000 + 2 · 60 =
    // 1120 and the hole's edges keep the zone's 1000. One top and eight sides make nine faces,
    // numbered from the outer ring on to the hole.
    ASSERT_EQ(faces.size(), 9u);
    EXPECT_EQ(faces[0].holes.size(), 1u);
    for (int n = 0; n < 8; ++n) {
        const Surface& side = faces[static_cast<std::size_t>(n) + 1];
        EXPECT_EQ(side.key, "shower:z:curb:0:side:" + std::to_string(n));
        const std::string length = n < 4 ? "1120" : "1000";
        EXPECT_EQ(side.name, "Бортик, Душевая зона «Душ», сторона " + std::to_string(n + 1) + " (" + length + " мм)");
        EXPECT_FALSE(side.link.has_value());
        EXPECT_DOUBLE_EQ(side.axisV.z, 1.0);
    }
    EXPECT_FALSE(faces[0].link.has_value());
}

TEST(CurbFaces, TwoPiecesCarryTheirNumbers)
{
    // The two strips of a curb across a zone that spans the room from wall to wall.
    const ShowerZone zone = curbedZone({{1000, 0}, {2000, 0}, {2000, 2000}, {1000, 2000}}, 80);
    const std::vector<qor::geom::Shape> pieces{{qor::geom::rect(940, 0, 60, 2000), {}},
                                               {qor::geom::rect(2000, 0, 60, 2000), {}}};
    std::vector<Surface> faces;
    curbFaces(qor::geom::ccw(kRoom), zone, flatGeometry(zone.polygon, 0.0), pieces, "shower:z", "Душевая зона", faces);
    std::vector<std::string> tops;
    for (const Surface& f : faces)
        if (f.kind == SurfaceKind::Top) tops.push_back(f.key + "|" + f.name);
    // A name gets a piece number when there are several pieces, while the key carries the index
    // even for a single one.
    EXPECT_EQ(tops, (std::vector<std::string>{"shower:z:curb:0:top|Бортик 1, Душевая зона, верх",
                                              "shower:z:curb:1:top|Бортик 2, Душевая зона, верх"}));
    // Each strip runs wall to wall: two free sides each.
    ASSERT_EQ(faces.size(), 6u);
    // Three faces per strip put the second top at index 3 and its first side at 4. Side numbering
    // starts again at 0 for each piece.
    EXPECT_EQ(faces[4].key, "shower:z:curb:1:side:0");
    EXPECT_EQ(faces[4].name, "Бортик 2, Душевая зона, сторона 1 (2000 мм)");
}

TEST(CurbFaces, SidesTouchingARecessReachDownToItsFloor)
{
    const ShowerZone zone = curbedZone({{1000, 500}, {2000, 500}, {2000, 1500}, {1000, 1500}}, 100);
    const std::vector<Surface> faces = curbFacesOf(zone, flatGeometry(zone.polygon, -50.0));
    ASSERT_EQ(faces.size(), 9u);
    // Faces 1 to 4 are the outer sides, which stand on the room's floor at 0. The hole's sides
    // border the sunken zone and must reach -50, or a gap would show under the curb.
    for (std::size_t i = 1; i < faces.size(); ++i)
        EXPECT_DOUBLE_EQ(minY(faces[i].outline), i <= 4 ? 0.0 : -50.0) << faces[i].key;
}

TEST(CurbFaces, NoCurbHeightOrWidthGivesNoFaces)
{
    ShowerZone zone = curbedZone({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, 0);
    EXPECT_TRUE(curbFacesOf(zone, flatGeometry(zone.polygon, 0.0)).empty());
    // The height is restored first so that the zero width alone has to suppress the faces.
    zone.curb.height = 100;
    zone.curb.width = 0;
    EXPECT_TRUE(curbFacesOf(zone, flatGeometry(zone.polygon, 0.0)).empty());
}

TEST(CurbFaces, ShortEdgesGetNoSide)
{
    const ShowerZone zone = curbedZone({{1000, 500}, {2000, 500}, {2000, 1500}, {1000, 1500}}, 100);
    // The edge from x = 600 to 600.5 is 0.5 mm long and is skipped. Numbers count the sides made,
    // not the edges, so the 50 mm edge after it becomes side 2.
    const qor::geom::Shape piece{{{500, 500}, {600, 500}, {600.5, 500}, {600.5, 550}, {500, 550}}, {}};
    std::vector<Surface> faces;
    curbSideFaces(qor::geom::ccw(kRoom), zone, flatGeometry(zone.polygon, 0.0), piece, "k", "n", faces);
    ASSERT_EQ(faces.size(), 4u);
    EXPECT_EQ(faces[1].name, "n, сторона 2 (50 мм)");
}

TEST(CurbFaces, PodiumRimsAndRecessRisersFollowTheFloorHeight)
{
    struct Case {
        double h0;
        const char* firstKey;
        const char* firstName;
        std::size_t count;
    };
    // The sign of the floor height selects the kind: podium above 0, step below. At 0.04 either
    // way the floor counts as level, so no sliver faces appear.
    const Case cases[] = {
        {100.0, "shower:z:podium:0", "Борт подиума 1, Душевая зона (1000 мм)", 3},
        {-40.0, "shower:z:step:0", "Ступень 1, Душевая зона (1000 мм)", 3},
        {0.04, "", "", 0},
        {-0.04, "", "", 0},
    };
    // A zone against the bottom wall: the edge on the wall gets no rim or riser.
    const Polygon zone{{500, 0}, {1500, 0}, {1500, 1000}, {500, 1000}};
    for (const Case& c : cases) {
        std::vector<Surface> faces;
        podiumSideFaces(qor::geom::ccw(kRoom), zone, flatGeometry(zone, c.h0), "shower:z", "Душевая зона", faces);
        ASSERT_EQ(faces.size(), c.count) << c.h0;
        if (c.count == 0) continue;
        EXPECT_EQ(faces[0].key, c.firstKey);
        EXPECT_EQ(faces[0].name, c.firstName);
        EXPECT_EQ(faces[0].kind, SurfaceKind::Side);
        EXPECT_NEAR(qor::geom::absArea(faces[0].outline), 1000.0 * std::abs(c.h0), 1e-6);
        ASSERT_TRUE(faces[0].link.has_value());
        EXPECT_FALSE(faces[0].link->followU);
    }
}

TEST(CurbFaces, RimIsSeenFromOutsideAndRiserFromInside)
{
    const Polygon zone{{500, 0}, {1500, 0}, {1500, 1000}, {500, 1000}};
    std::vector<Surface> rims;
    podiumSideFaces(qor::geom::ccw(kRoom), zone, flatGeometry(zone, 100.0), "s", "l", rims);
    ASSERT_FALSE(rims.empty());
    // The edge on the wall is skipped, so the first face is the right edge. A rim runs along the
    // counter-clockwise edge, from (1500, 0) upwards in y; a riser is looked at from inside the
    // zone, so it starts at the other end and runs back.
    EXPECT_EQ(rims[0].origin, (qor::geom::Vec3{1500, 0, 0}));
    EXPECT_EQ(rims[0].axisU, (qor::geom::Vec3{0, 1, 0}));
    std::vector<Surface> risers;
    podiumSideFaces(qor::geom::ccw(kRoom), zone, flatGeometry(zone, -40.0), "s", "l", risers);
    ASSERT_FALSE(risers.empty());
    EXPECT_EQ(risers[0].origin, (qor::geom::Vec3{1500, 1000, 0}));
    EXPECT_EQ(risers[0].axisU, (qor::geom::Vec3{0, -1, 0}));
    EXPECT_DOUBLE_EQ(minY(risers[0].outline), -40.0);
}

TEST(CurbFaces, RecessAgainstAWallGetsRisersOnlyBeyondTheWall)
{
    // The zone's right edge runs along the wall from y = 200 to the wall's end at y = 1000, then on.
    const Polygon room{{0, 0}, {3000, 0}, {3000, 1000}, {0, 1000}};
    const Polygon zone{{2500, 200}, {3000, 200}, {3000, 1500}, {2500, 1500}};
    std::vector<Surface> faces;
    podiumSideFaces(room, zone, flatGeometry(zone, -40.0), "s", "l", faces);
    // The right edge is 1300 long, of which y 200 to 1000 lies on the wall. The remaining 500
    // still gets a riser, and as risers run backwards it starts at y = 1500.
    ASSERT_EQ(faces.size(), 4u);
    EXPECT_EQ(faces[1].name, "Ступень 2, l (500 мм)");
    EXPECT_EQ(faces[1].origin, (qor::geom::Vec3{3000, 1500, 0}));
}

TEST(CurbFaces, RimBendsWhereABreakLineCrossesTheEdge)
{
    const Polygon zone{{1000, 500}, {2000, 500}, {2000, 1500}, {1000, 1500}};
    ShowerGeometry g;
    g.outline = zone;
    // The floor rises from 100 at x = 1000 to 120 at x = 1500 and falls back to 100 at x = 2000.
    const Polygon left{{1000, 500}, {1500, 500}, {1500, 1500}, {1000, 1500}};
    const Polygon right{{1500, 500}, {2000, 500}, {2000, 1500}, {1500, 1500}};
    // Both planes give 120 at the break line: 60 + 0.04 · 1500 and 180 - 0.04 · 1500. At the
    // zone's outer edges, x = 1000 and x = 2000, they give 100.
    appendSlopePlane(g, left, {left, {}}, 60.0, 0.04, 0.0);
    appendSlopePlane(g, right, {right, {}}, 180.0, -0.04, 0.0);
    g.breakLines = {{{1500, 500}, {1500, 1500}}};
    std::vector<Surface> faces;
    podiumSideFaces(qor::geom::ccw(kRoom), zone, g, "s", "l", faces);
    ASSERT_EQ(faces.size(), 4u);
    const Polygon& bottom = faces[0].outline;
    // The bottom edge runs from x = 1000, so the break at x = 1500 adds a fifth point at 500 along
    // the face, 120 high. Without it the rim would be a plain rectangle, 20 mm short of the floor
    // in the middle.
    EXPECT_EQ(bottom.size(), 5u);
    const bool bent = std::any_of(bottom.begin(), bottom.end(), [](Vec2 p) {
        return std::abs(p.x - 500.0) < 1e-6 && std::abs(p.y - 120.0) < 1e-6;
    });
    EXPECT_TRUE(bent);
}
