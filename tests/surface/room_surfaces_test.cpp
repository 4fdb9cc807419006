#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/catalog.h"
#include "model/room.h"
#include "surface/face_list.h"
#include "surface/room_layout.h"
#include "surface/room_surfaces.h"

using namespace qor::model;
using qor::geom::Vec2;

namespace {

// A 3000 × 2000 room with a niche in wall 0.
Room roomWithNiche()
{
    Room room;
    room.contour = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
    room.wallThickness = {150, 100, 100, 100};
    Niche niche;
    niche.id = "N";
    niche.wall = 0;
    niche.x = 1000;
    niche.y = 900;
    niche.w = 600;
    niche.h = 400;
    niche.depth = 100;
    room.niches = {niche};
    return room;
}

SurfaceFinish fixedFinish(Vec2 origin = {})
{
    SurfaceFinish finish;
    finish.autoStart = false;
    finish.params.origin = origin;
    return finish;
}

const ResolvedSurface* find(const std::vector<ResolvedSurface>& faces, const std::string& key)
{
    for (const ResolvedSurface& face : faces)
        if (face.surface.key == key) return &face;
    return nullptr;
}

}  // namespace

TEST(RoomSurfaces, OnlyTiledFacesAreResolved)
{
    Room room = roomWithNiche();
    room.finishes["wall:0"] = fixedFinish();
    SurfaceFinish painted = fixedFinish();
    painted.material = "paint-white";
    room.finishes["wall:1"] = painted;

    const std::vector<ResolvedSurface> faces = resolvedSurfacesOf(room, Catalog{});
    EXPECT_NE(find(faces, "wall:0"), nullptr);
    EXPECT_EQ(find(faces, "wall:1"), nullptr);  // painted with a material
    EXPECT_EQ(find(faces, "wall:2"), nullptr);  // no finish at all
    EXPECT_EQ(find(faces, "floor"), nullptr);

    // The niche back has no finish of its own: it takes the wall's tiles and continues its joints.
    const ResolvedSurface* back = find(faces, "niche:N:back");
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->inherited);
    EXPECT_TRUE(back->followsSource);
    EXPECT_FALSE(back->finish.autoStart);
    EXPECT_FALSE(back->layout.main.pieces.empty());

    // Without a finish on the wall the niche back is not laid either.
    room.finishes.erase("wall:0");
    EXPECT_EQ(find(resolvedSurfacesOf(room, Catalog{}), "niche:N:back"), nullptr);
}

TEST(RoomSurfaces, SolverOriginsApplyOnlyToFacesLaidOnTheirOwn)
{
    Room room = roomWithNiche();
    room.finishes["wall:0"] = fixedFinish({10, 20});
    room.finishes["wall:1"] = fixedFinish({0, 0});
    const std::vector<Surface> all = finishableSurfaces(room, Catalog{});
    std::vector<Surface> faces;
    for (const Surface& face : all)
        if (face.key == "wall:0" || face.key == "wall:1" || face.key == "niche:N:back") faces.push_back(face);

    const std::map<std::string, Vec2> origins = {{"wall:1", {55, 66}}, {"niche:N:back", {1, 2}}};
    const std::vector<ResolvedSurface> laid = resolveSurfaces(room, Catalog{}, faces, origins);
    const ResolvedSurface* wall1 = find(laid, "wall:1");
    ASSERT_NE(wall1, nullptr);
    EXPECT_EQ(wall1->params.origin, (Vec2{55, 66}));
    // The inherited niche back keeps the origin continued from its wall.
    const ResolvedSurface* back = find(laid, "niche:N:back");
    ASSERT_NE(back, nullptr);
    EXPECT_NE(back->params.origin, (Vec2{1, 2}));
}

TEST(RoomSurfaces, RefinementKeepsRememberedOriginsWhileTheSolveIsPending)
{
    Room room = roomWithNiche();
    SurfaceFinish automatic;
    automatic.autoStart = true;
    automatic.params.joint = 2.5;  // a key no other test has solved
    room.finishes["floor"] = automatic;

    Laid laid;
    laid.previous = {{"floor", {123, 45}}};
    const std::vector<ResolvedSurface> kept = refineSurfaces(room, Catalog{}, laid);
    EXPECT_FALSE(laid.complete);
    EXPECT_EQ(laid.origins.at("floor"), (Vec2{123, 45}));
    ASSERT_NE(find(kept, "floor"), nullptr);
    EXPECT_EQ(find(kept, "floor")->params.origin, (Vec2{123, 45}));

    // Without a remembered origin the full solve runs at once.
    Laid fresh;
    refineSurfaces(room, Catalog{}, fresh);
    EXPECT_TRUE(fresh.complete);
    ASSERT_EQ(fresh.origins.count("floor"), 1u);

    // Now the cache holds the solve: the next refinement is complete with the same origin.
    Laid again;
    again.previous = {{"floor", {123, 45}}};
    refineSurfaces(room, Catalog{}, again);
    EXPECT_TRUE(again.complete);
    EXPECT_EQ(again.origins.at("floor"), fresh.origins.at("floor"));
}
