/*
 * Checks three operations on wall niches: fitting a niche's edges to the tile joints, repeating a
 * niche along its wall, and deriving LED strips from lit niches. The tests share one rectangular
 * room, bare or with wall 0 tiled, and pass small niches on that wall to the functions under test.
 * Expected joint positions are read back from the resolved tile layout, so the fitting tests do
 * not hard-code where the joints fall. Error texts are compared word for word.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/catalog.h"
#include "model/room.h"
#include "surface/niche_faces.h"
#include "surface/niche_fitting.h"
#include "surface/room_surfaces.h"

using namespace qor::model;
using qor::geom::Vec2;

namespace {

// A 3000 × 2000 room, counter-clockwise; wall 0 runs along y = 0.
Room nicheFittingBathroom()
{
    Room room;
    room.contour = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
    // One thickness per contour edge; wall 0 gets 150, more than the default niche depth of 100.
    room.wallThickness = {150, 100, 100, 100};
    return room;
}

Niche niche(double x, double y, double w, double h, double depth = 100)
{
    Niche n;
    n.id = "N";
    n.name = "Полка";
    n.wall = 0;
    n.x = x;
    n.y = y;
    n.w = w;
    n.h = h;
    n.depth = depth;
    return n;
}

// Wall 0 tiled with 600 × 300 straight tiles, joint 2, laid from a fixed origin.
Room tiledBathroom(double originX = 0, double originY = 0)
{
    Room room = nicheFittingBathroom();
    SurfaceFinish finish;
    finish.autoStart = false;
    finish.params.origin = {originX, originY};
    // The tile size and joint are not set here but come from the defaults of SurfaceFinish. If
    // those change, the 602 mm period used below must change too. Without this entry the wall
    // counts as untiled.
    room.finishes["wall:0"] = finish;
    return room;
}

// The vertical joint positions (mod the 602 mm period) of the whole tiles on wall 0.
double jointPhase(const Room& room)
{
    for (const ResolvedSurface& face : resolvedSurfacesOf(room, Catalog{}))
        if (face.surface.key == "wall:0")
            for (const auto& tile : face.layout.main.pieces)
                if (tile.whole) {
                    // One whole tile is enough, as straight rows share their vertical joints. Its
                    // left edge minus half the 2 mm joint is the joint's centre line, and adding
                    // ten periods (6020) keeps fmod from returning a negative remainder for
                    // slightly negative positions.
                    double minX = 1e300;
                    for (const Vec2 p : tile.outline) minX = std::min(minX, p.x);
                    return std::fmod(minX - 1 + 6020, 602);
                }
    // Real phases lie from 0 up to 602, so -1 can only mean that no whole tile was found.
    return -1;
}

// Takes off no half joint, unlike jointPhase, because fitted niche edges lie on the joint's centre
// line.
double phaseOf(double x) { return std::fmod(x + 6020, 602); }

}  // namespace

TEST(NicheFitting, EdgesSnapToTheNearestJointsOfWholeTiles)
{
    const Room room = tiledBathroom();
    const double phase = jointPhase(room);
    ASSERT_GE(phase, 0);

    const NicheFit fit = fitNicheToSeams(room, Catalog{}, niche(620, 330, 560, 580));
    ASSERT_TRUE(fit.ok) << fit.error;
    EXPECT_NEAR(phaseOf(fit.niche.x), phase, 0.05);
    EXPECT_NEAR(phaseOf(fit.niche.x + fit.niche.w), phase, 0.05);
    EXPECT_TRUE(fit.changed);
    // The reported changes are signed, result minus request, so a move to the left gives a
    // negative dx.
    EXPECT_DOUBLE_EQ(fit.dx, fit.niche.x - 620);
    EXPECT_DOUBLE_EQ(fit.dw, fit.niche.w - 560);

    // A niche already on the joints stays where it is.
    const NicheFit again = fitNicheToSeams(room, Catalog{}, fit.niche);
    ASSERT_TRUE(again.ok);
    EXPECT_FALSE(again.changed);
    EXPECT_LT(std::abs(again.dx), 0.5);
}

TEST(NicheFitting, FailuresNameTheirReason)
{
    // No tiles on the wall at all.
    const NicheFit bare = fitNicheToSeams(nicheFittingBathroom(), Catalog{}, niche(600, 300, 600, 600));
    EXPECT_FALSE(bare.ok);
    EXPECT_EQ(bare.error, "На стене нет плитки — подгонять нишу не к чему. Сначала выложите стену");

    // A niche narrower than 50 mm whose edges both snap onto one joint.
    const Room room = tiledBathroom();
    const double joint = jointPhase(room) + 602 * 2;
    // The edges lie 20 mm either side of one joint, far nearer to it than to the joints 602 mm
    // away, so the fitted width would be 0.
    const NicheFit thin = fitNicheToSeams(room, Catalog{}, niche(joint - 20, 300, 40, 600));
    EXPECT_FALSE(thin.ok);
    EXPECT_EQ(thin.error, "После подгонки ниша получилась бы уже 50 мм — задайте размер больше");
    EXPECT_EQ(thin.dx, 0.0);
}

TEST(NicheFitting, WallWithOnlyCutTilesHasNoJointsToFit)
{
    // Tiles larger than the wall: every piece is cut.
    Room room = tiledBathroom();
    room.finishes["wall:0"].params.tileL = 4000;
    room.finishes["wall:0"].params.tileW = 3000;
    room.finishes["wall:0"].jointFromSku = false;
    const NicheFit fit = fitNicheToSeams(room, Catalog{}, niche(600, 300, 600, 600));
    EXPECT_FALSE(fit.ok);
    EXPECT_EQ(fit.error, "На стене нет целых плиток — швов для подгонки нет");
}

TEST(NicheRow, StepsAlongTheHostUntilItEnds)
{
    const Room room = nicheFittingBathroom();
    // The niches start at 100, 600 and 1100. The first keeps its id and name; the copies get fresh
    // ids and a name numbered from their place in the row.
    const NicheRow row = nicheRow(room, niche(100, 300, 400, 600), 3, 500);
    ASSERT_TRUE(row.error.empty()) << row.error;
    ASSERT_EQ(row.niches.size(), 3u);
    EXPECT_EQ(row.niches[0].id, "N");
    EXPECT_EQ(row.niches[0].name, "Полка");
    EXPECT_DOUBLE_EQ(row.niches[2].x, 1100);
    EXPECT_NE(row.niches[1].id, "N");
    EXPECT_NE(row.niches[1].id, row.niches[2].id);
    EXPECT_EQ(row.niches[2].name, "Ниша 3");

    // The sixth niche spans 2600 to 3000 and still fits, as touching the wall's end is allowed;
    // the seventh would start at 3100. The niches that fit are returned together with the error.
    const NicheRow tooMany = nicheRow(room, niche(100, 300, 400, 600), 8, 500);
    EXPECT_EQ(tooMany.niches.size(), 6u);
    EXPECT_EQ(tooMany.error, "В ряду помещается 6 из 8 ниш — стена 3000 мм");

    const NicheRow pastTheEnd = nicheRow(room, niche(2800, 300, 400, 600), 1, 0);
    EXPECT_TRUE(pastTheEnd.niches.empty());
    EXPECT_EQ(pastTheEnd.error, "В ряду помещается 0 из 1 ниш — стена 3000 мм");
}

TEST(NicheRow, CountAndStepAreChecked)
{
    const Room room = nicheFittingBathroom();
    EXPECT_EQ(nicheRow(room, niche(100, 300, 400, 600), 0, 500).error, "В ряду должна быть хотя бы одна ниша");
    // A single niche never compares the step; two or more need 10 mm between neighbours.
    EXPECT_TRUE(nicheRow(room, niche(100, 300, 400, 600), 1, 0).error.empty());
    // The limit is 400 + 10 = 410, so 409.9 just fails, and the message shows it rounded to 410.
    // Unlike a row that is too long, this one returns no niches at all.
    const NicheRow crowded = nicheRow(room, niche(100, 300, 400, 600), 3, 409.9);
    EXPECT_TRUE(crowded.niches.empty());
    EXPECT_EQ(crowded.error, "Шаг 410 мм меньше ширины ниши 400 мм — ниши налезут друг на друга");
}

TEST(NicheLights, StripRunsInsideTheNicheBelowItsTop)
{
    Room room = nicheFittingBathroom();
    Niche shallow = niche(500, 1000, 600, 400, 30);
    shallow.led = true;
    shallow.lumens = 900;
    Niche deep = shallow;
    deep.id = "D";
    // An empty name makes the light fall back to the generic word for a niche.
    deep.name.clear();
    deep.depth = 100;
    Niche dark = shallow;
    dark.id = "X";
    dark.led = false;
    room.niches = {shallow, deep, dark};

    const std::vector<Light> lights = nicheLights(room);
    ASSERT_EQ(lights.size(), 2u);
    EXPECT_EQ(lights[0].id, "niche:N:led");
    EXPECT_EQ(lights[0].name, "Подсветка: Полка");
    EXPECT_EQ(lights[1].name, "Подсветка: ниша");
    EXPECT_EQ(lights[0].kind, LightKind::Strip);
    EXPECT_FALSE(lights[0].fromCeiling);
    // The niche's top is at 1000 + 400 = 1400, and the strip hangs 22 mm below it.
    EXPECT_DOUBLE_EQ(lights[0].z, 1378);
    EXPECT_DOUBLE_EQ(lights[0].lumens, 900);
    EXPECT_DOUBLE_EQ(lights[0].beam, 120);

    // Wall 0 faces +y: the strip lies behind the face plane, at −15 mm and −20 mm.
    const FaceFrame frame = nicheHostFrame(room, shallow);
    ASSERT_EQ(lights[0].path.size(), 2u);
    // Signed distance from the wall face along its normal; negative values lie inside the wall.
    // The 30 mm niche has its strip at half depth, while the 100 mm one has it 20 mm in rather
    // than 50.
    const auto depthOf = [&](Vec2 p) { return (p.x - frame.origin.x) * frame.normal.x + (p.y - frame.origin.y) * frame.normal.y; };
    EXPECT_NEAR(depthOf(lights[0].path[0]), -15, 1e-9);
    EXPECT_NEAR(depthOf(lights[1].path[1]), -20, 1e-9);
}
