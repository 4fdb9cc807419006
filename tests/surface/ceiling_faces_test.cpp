#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "surface/ceiling_faces.h"

using namespace qor::model;
using qor::geom::Box;
using qor::geom::bounds;
using qor::geom::Polygon;
using qor::geom::rect;
using qor::geom::Vec2;
using qor::geom::Vec3;

namespace {

// A 3000 × 2000 bathroom, counter-clockwise, 2700 high.
Room bathroom(std::vector<CeilingSlope> slopes = {})
{
    Room room;
    room.contour = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
    room.slopes = std::move(slopes);
    return room;
}

std::vector<Surface> ceilingOf(const Room& room)
{
    std::vector<Surface> faces;
    ceilingSlopeFaces(room, faces);
    return faces;
}

std::vector<std::string> keysOf(const std::vector<Surface>& faces)
{
    std::vector<std::string> keys;
    for (const Surface& f : faces) keys.push_back(f.key);
    return keys;
}

void ceilingFacesExpectVec(Vec3 got, Vec3 want)
{
    EXPECT_NEAR(got.x, want.x, 1e-9);
    EXPECT_NEAR(got.y, want.y, 1e-9);
    EXPECT_NEAR(got.z, want.z, 1e-9);
}

void expectBox(const Box& got, const Box& want)
{
    EXPECT_NEAR(got.minX, want.minX, 1e-3);
    EXPECT_NEAR(got.minY, want.minY, 1e-3);
    EXPECT_NEAR(got.maxX, want.maxX, 1e-3);
    EXPECT_NEAR(got.maxY, want.maxY, 1e-3);
}

Vec3 roomPoint(const Surface& f, Vec2 p) { return f.origin + p.x * f.axisU + p.y * f.axisV; }

}  // namespace

TEST(CeilingFaces, FlatCeilingIsTheContourAtTheRoomHeight)
{
    const std::vector<Surface> faces = ceilingOf(bathroom());
    ASSERT_EQ(faces.size(), 1u);
    const Surface& c = faces[0];
    EXPECT_EQ(c.key, "ceiling");
    EXPECT_EQ(c.name, "Потолок");
    EXPECT_EQ(c.kind, SurfaceKind::Ceiling);
    EXPECT_EQ(c.outline, bathroom().contour);
    EXPECT_TRUE(c.holes.empty());
    ceilingFacesExpectVec(c.origin, {0, 0, 2700});
    ceilingFacesExpectVec(c.axisU, {1, 0, 0});
    ceilingFacesExpectVec(c.axisV, {0, 1, 0});
    EXPECT_TRUE(c.backFacing);
    EXPECT_FALSE(c.link.has_value());

    Room line = bathroom();
    line.contour.resize(2);
    EXPECT_TRUE(ceilingOf(line).empty());
}

TEST(CeilingFaces, SlopeAlongWallOne)
{
    // Wall 1 runs from (3000, 0) to (3000, 2000); the ceiling rises from 1500 there to 2700 1000 mm in.
    const std::vector<Surface> faces = ceilingOf(bathroom({{1, 1500, 1000}}));
    ASSERT_EQ(keysOf(faces), (std::vector<std::string>{"ceiling", "ceiling:slope:0"}));
    expectBox(bounds(faces[0].outline), {0, 0, 2000, 2000});
    EXPECT_NEAR(qor::geom::absArea(faces[0].outline), 2000.0 * 2000.0, 1e-3);

    const Surface& s = faces[1];
    const double slant = std::hypot(1000.0, 1200.0);
    EXPECT_EQ(s.name, "Скос потолка у стены 2");
    EXPECT_EQ(s.kind, SurfaceKind::Ceiling);
    EXPECT_TRUE(s.backFacing);
    EXPECT_GT(qor::geom::signedArea(s.outline), 0.0);
    expectBox(bounds(s.outline), {0, 0, 2000, slant});
    ceilingFacesExpectVec(s.origin, {3000, 0, 1500});
    ceilingFacesExpectVec(s.axisU, {0, 1, 0});
    ceilingFacesExpectVec(s.axisV, {-1000 / slant, 0, 1200 / slant});
    // The far edge of the slope meets the flat ceiling at the room height.
    ceilingFacesExpectVec(roomPoint(s, {2000, slant}), {2000, 2000, 2700});
}

TEST(CeilingFaces, SlopeCasesFromTheRoomRules)
{
    const struct {
        const char* what;
        std::vector<CeilingSlope> slopes;
        std::vector<std::string> keys;
        double ceilingArea;  // of the first face when it is the ceiling
    } rows[] = {
        {"band over the whole room", {{1, 1500, 5000}}, {"ceiling:slope:0"}, 0},
        {"knee at the room height", {{1, 2700, 1000}}, {"ceiling"}, 2000.0 * 2000},
        {"knee above the room height", {{1, 3000, 1000}}, {"ceiling"}, 2000.0 * 2000},
        {"wall outside the contour", {{4, 1500, 1000}}, {"ceiling"}, 3000.0 * 2000},
        {"negative wall", {{-1, 1500, 1000}}, {"ceiling"}, 3000.0 * 2000},
        {"no depth", {{1, 1500, 0}}, {"ceiling"}, 3000.0 * 2000},
        // Keys count every entry, the skipped ones included.
        {"after an invalid entry", {{9, 1500, 1000}, {1, 1500, 1000}}, {"ceiling", "ceiling:slope:1"}, 2000.0 * 2000},
        // Adjacent walls: both bands leave the ceiling, each slope keeps the shared corner.
        {"adjacent walls", {{0, 1500, 500}, {1, 1500, 1000}}, {"ceiling", "ceiling:slope:0", "ceiling:slope:1"},
         2000.0 * 1500},
    };
    for (const auto& row : rows) {
        const std::vector<Surface> faces = ceilingOf(bathroom(row.slopes));
        EXPECT_EQ(keysOf(faces), row.keys) << row.what;
        if (!faces.empty() && faces[0].key == "ceiling") {
            EXPECT_NEAR(qor::geom::absArea(faces[0].outline), row.ceilingArea, 1e-3) << row.what;
        }
    }

    const std::vector<Surface> whole = ceilingOf(bathroom({{1, 1500, 5000}}));
    EXPECT_NEAR(qor::geom::absArea(whole[0].outline), 3000.0 * 2000 * std::hypot(5000.0, 1200.0) / 5000, 1e-2);

    // Wall 0 runs along y = 0 from x = 0: its slope covers the full 3000 mm, corner included.
    const std::vector<Surface> adjacent = ceilingOf(bathroom({{0, 1500, 500}, {1, 1500, 1000}}));
    expectBox(bounds(adjacent[1].outline), {0, 0, 3000, std::hypot(500.0, 1200.0)});
    expectBox(bounds(adjacent[2].outline), {0, 0, 2000, std::hypot(1000.0, 1200.0)});
    EXPECT_EQ(adjacent[1].name, "Скос потолка у стены 1");
}

TEST(CeilingFaces, SplitCeilingKeepsTheLargestPiece)
{
    // A U-shaped room whose slope along the bottom wall leaves a 1000 × 900 and a 1200 × 900 prong.
    Room room;
    room.contour = {{0, 0}, {3000, 0}, {3000, 2000}, {1800, 2000}, {1800, 1000}, {1000, 1000}, {1000, 2000}, {0, 2000}};
    room.slopes.push_back({0, 1500, 1100});
    const std::vector<Surface> faces = ceilingOf(room);
    ASSERT_EQ(keysOf(faces), (std::vector<std::string>{"ceiling", "ceiling:slope:0"}));
    expectBox(bounds(faces[0].outline), {1800, 1100, 3000, 2000});
}

TEST(CeilingFaces, CornerHeightsTiltTheCeiling)
{
    // Corner heights on the plane z = 2500 + 0.05·x + 0.1·y.
    Room room = bathroom();
    room.cornerHeights = {2500, 2650, 2850, 2700};
    const std::vector<Surface> faces = ceilingOf(room);
    ASSERT_EQ(faces.size(), 1u);
    const Surface& c = faces[0];
    EXPECT_TRUE(c.backFacing);
    ceilingFacesExpectVec(c.origin, {0, 0, 2500});
    EXPECT_NEAR(qor::geom::length(c.axisU), 1.0, 1e-12);
    EXPECT_NEAR(qor::geom::length(c.axisV), 1.0, 1e-12);
    EXPECT_NEAR(qor::geom::dot(c.axisU, c.axisV), 0.0, 1e-12);
    EXPECT_GT(qor::geom::cross(c.axisU, c.axisV).z, 0.0);  // upward, so the face is seen from below

    // Every outline point lands on its plan corner at that corner's height.
    ASSERT_EQ(c.outline.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        const Vec2 plan = room.contour[k];
        ceilingFacesExpectVec(roomPoint(c, c.outline[k]), {plan.x, plan.y, room.cornerHeights[k]});
    }

    // With only a y tilt the x axis stays level and y is stretched by the slant.
    room.cornerHeights = {2600, 2600, 2800, 2800};
    const Surface y = ceilingOf(room)[0];
    ceilingFacesExpectVec(y.axisU, {1, 0, 0});
    EXPECT_NEAR(y.outline[2].y, 2000 * std::sqrt(1.01), 1e-9);
}

TEST(CeilingFaces, TiltMovesTheHolesToo)
{
    Room room = bathroom();
    room.cornerHeights = {2500, 2650, 2850, 2700};
    Surface face;
    face.outline = room.contour;
    face.holes = {rect(1000, 1000, 100, 100)};
    tiltCeilingFace(room, face);
    const Vec3 corner = roomPoint(face, face.holes[0][2]);
    ceilingFacesExpectVec(corner, {1100, 1100, 2500 + 0.05 * 1100 + 0.1 * 1100});
}
