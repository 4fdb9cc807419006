#include <gtest/gtest.h>

#include <cmath>

#include "desktop/interact/object_handles.h"
#include "fixtures/reference_bathroom.h"
#include "model/catalog.h"

namespace qor::desktop {
namespace {

using geom::Vec2;

model::Asset asset(const char* id, double w, double d, double h)
{
    model::Asset a;
    a.id = id;
    a.size = {w, d, h};
    return a;
}

model::Object objectHandlesObject(const char* id, const char* assetId, Vec2 pos, double rot, double z = 0)
{
    model::Object o;
    o.id = id;
    o.asset = assetId;
    o.pos = {pos.x, pos.y, z};
    o.rot = rot;
    return o;
}

struct Fixture {
    model::Catalog catalog;
    model::Room room = model::rectRoom("R", 3000, 3000, 2700);

    Fixture()
    {
        for (const model::Asset& a : {asset("cab", 600, 400, 800), asset("chair", 400, 400, 900)})
            catalog.assets[a.id] = a;
    }
};

Vec2 around(Vec2 c, double degrees, double r)
{
    return c + r * Vec2{std::cos(degrees * geom::kDegree), std::sin(degrees * geom::kDegree)};
}

TEST(ObjectHandles, RotateHandleAndDrag)
{
    const model::Asset cab = asset("cab", 600, 400, 800);
    const model::Object o = objectHandlesObject("o", "cab", {1000, 12}, 0);  // back to the bottom wall... facing -y
    const RotateHandle h = objectRotateHandle(o, cab, 26);
    EXPECT_EQ(h.centre, (Vec2{1000, -188}));
    EXPECT_NEAR(h.handle.y, -188 - 226, 1e-9);
    EXPECT_NEAR(h.radius, 226, 1e-9);
    EXPECT_NEAR(h.angle, -90, 1e-9);
    const Vec2 c = h.centre;
    EXPECT_EQ(rotateByDrag(o, cab, around(c, 0, 300), around(c, 37, 300), false), 30);
    EXPECT_EQ(rotateByDrag(o, cab, around(c, 0, 300), around(c, 37, 300), true), 37);
    EXPECT_EQ(rotateByDrag(o, cab, c, around(c, 37, 300), false), 0);
    const model::Object near180 = objectHandlesObject("o", "cab", {1000, 12}, 170);
    // The drag turns about the footprint centre of the turned object.
    const Vec2 c2 = objectRotateHandle(near180, cab, 0).centre;
    EXPECT_EQ(rotateByDrag(near180, cab, around(c2, 0, 300), around(c2, 25, 300), false), -165);
}

TEST(ObjectHandles, NudgeAndWallMoves)
{
    EXPECT_EQ(nudgeStep(true, true), 100);
    EXPECT_EQ(nudgeStep(false, true), 100);
    EXPECT_EQ(nudgeStep(true, false), 10);
    EXPECT_EQ(nudgeStep(false, false), 1);
    const model::Room room = model::rectRoom("R", 3000, 3000, 2700);
    const model::Object o = objectHandlesObject("o", "cab", {1000, 12}, 0, 300);
    double x = 0, y = 0, z = 0;
    ASSERT_TRUE(moveAlongWall(room, 0, o, 100, -500, x, y, z));  // wall 0 runs towards -x
    EXPECT_EQ(x, 900);
    EXPECT_EQ(y, 12);
    EXPECT_EQ(z, 0);
    ASSERT_TRUE(moveAlongWall(room, 1, o, 100, 50, x, y, z));  // wall 1 runs down the right side
    EXPECT_EQ(x, 1000);
    EXPECT_EQ(y, -88);
    EXPECT_EQ(z, 350);
    EXPECT_FALSE(moveAlongWall(room, 4, o, 100, 50, x, y, z));
}

TEST(ObjectHandles, ClearanceRays)
{
    Fixture f;
    // A cabinet whose back stands 12 mm in front of the bottom wall, facing into the room.
    const model::Object cab = objectHandlesObject("c", "cab", {1000, 12}, 180);
    f.room.objects.push_back(cab);
    std::vector<DimLine> lines = clearanceRays(f.room, f.catalog, cab, 6000);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NEAR(lines[0].length, 3000 - 412, 1e-9);  // front
    EXPECT_NEAR(lines[1].length, 12, 1e-9);          // back
    EXPECT_NEAR(lines[2].length + lines[3].length, 3000 - 600, 1e-9);
    // A box starting within 0.5 mm of the front ray's start is passed over for that ray.
    f.room.solids.push_back(fixtures::bathroom::box("b", {{900, 412.3}, {1100, 412.3}, {1100, 900}, {900, 900}}, 500));
    lines = clearanceRays(f.room, f.catalog, cab, 6000);
    EXPECT_NEAR(lines[0].length, 3000 - 412, 1e-9);
    f.room.solids.clear();
    // A wall cabinet at 1400 ignores a chair below it; standing on the floor it meets the chair.
    f.room.objects.push_back(objectHandlesObject("ch", "chair", {1000, 1412}, 180));
    model::Object high = cab;
    high.pos[2] = 1400;
    EXPECT_NEAR(clearanceRays(f.room, f.catalog, high, 6000)[0].length, 3000 - 412, 1e-9);
    EXPECT_NEAR(clearanceRays(f.room, f.catalog, cab, 6000)[0].length, 1000, 1e-9);
    // The maximum length is inclusive.
    EXPECT_EQ(clearanceRays(f.room, f.catalog, cab, 1000).size(), 3u);
    EXPECT_EQ(clearanceRays(f.room, f.catalog, cab, 999.9).size(), 2u);
    EXPECT_TRUE(clearanceRays(f.room, f.catalog, objectHandlesObject("u", "missing", {0, 0}, 0), 6000).empty());
    EXPECT_EQ(rayHitPolygon({}, {0, 0}, {1, 0}), -1);
    EXPECT_EQ(raySegmentHit({0, 0}, {1, 0}, {5, 0}, {9, 0}), -1);
}

}  // namespace
}  // namespace qor::desktop
