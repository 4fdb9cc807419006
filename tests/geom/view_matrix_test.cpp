/*
 * Checks the viewport's box and matrices against numbers worked by hand: how a box grows, how plan
 * millimetres become scene metres, and how column-major matrices project, look, multiply and
 * invert. transformPoint also divides by w, so the projection tests compare final cube coordinates
 * between −1 and 1. The tests share no state.
 */
#include <gtest/gtest.h>

#include "geom/view_matrix.h"
#include "vec3_expect.h"

using namespace qor::viewport;

namespace {

using qor::testing::expectNear;

}  // namespace

TEST(Box3, EmptyValidAndGrown)
{
    Box3 box;
    EXPECT_FALSE(box.valid());
    // An empty box reports radius 1 while a box of one point reports 0, so only valid() tells
    // whether anything was added.
    EXPECT_EQ(box.radius(), 1.0);
    box.extend({1, 2, 3});
    EXPECT_TRUE(box.valid());
    EXPECT_EQ(box.radius(), 0.0);
    box.extend({-1, 0, 3});
    EXPECT_EQ(box.min, (Vec3{-1, 0, 3}));
    EXPECT_EQ(box.max, (Vec3{1, 2, 3}));
    EXPECT_EQ(box.centre(), (Vec3{0, 1, 3}));
    // Half the diagonal: the box measures 2 × 2 × 0, so √8 / 2 = √2.
    EXPECT_DOUBLE_EQ(box.radius(), std::sqrt(2.0));
    EXPECT_EQ(box.size(), (Vec3{2, 2, 0}));
}

TEST(ToScene, PlanMillimetresToSceneMetres)
{
    // Plan x along +x, plan y along -z, the height along +y, all moved by the room's origin first.
    EXPECT_EQ(toScene({1000, 2000}, 2700, {0, 0}), (Vec3{1.0, 2.7, -2.0}));
    // The origin is added, not subtracted: −500 + 1500 = 1000 mm gives 1 m, and 250 − 250 = 0. The
    // sign of that zero does not matter, as −0.0 equals 0.0.
    EXPECT_EQ(toScene({-500, 250}, 0, {1500, -250}), (Vec3{1.0, 0.0, -0.0}));
}

TEST(Mat4, PerspectiveMapsNearAndFarPlanes)
{
    // fov 90, aspect 2, near 1, far 3: f = 1.
    const Mat4 p = perspective(90.0, 2.0, 1.0, 3.0);
    EXPECT_NEAR(p.m[0], 0.5, 1e-12);
    EXPECT_NEAR(p.m[5], 1.0, 1e-12);
    // (far + near) / (near − far) = 4 / −2, and m[14] is 2 · far · near / (near − far) = 6 / −2.
    // With w = −z, depth −1 gives (2 − 3) / 1 = −1 and depth −3 gives (6 − 3) / 3 = 1.
    EXPECT_DOUBLE_EQ(p.m[10], -2.0);
    EXPECT_DOUBLE_EQ(p.m[11], -1.0);
    EXPECT_DOUBLE_EQ(p.m[14], -3.0);
    EXPECT_DOUBLE_EQ(p.m[15], 0.0);
    expectNear(p.transformPoint({0, 0, -1}), {0, 0, -1});
    expectNear(p.transformPoint({0, 0, -3}), {0, 0, 1});
    // The edge of the picture at the near plane: x = aspect, y = 1.
    expectNear(p.transformPoint({2, 1, -1}), {1, 1, -1});
}

TEST(Mat4, OrthoMapsTheBoxToTheCube)
{
    const Mat4 o = ortho(-2, 4, -1, 1, 0.5, 10.5);
    // Near and far are distances ahead of an eye that looks along −z, so the box's corners lie at
    // z = −0.5 and −10.5.
    expectNear(o.transformPoint({-2, -1, -0.5}), {-1, -1, -1});
    expectNear(o.transformPoint({4, 1, -10.5}), {1, 1, 1});
    EXPECT_EQ(o.m[15], 1.0);
}

TEST(Mat4, LookAtPutsTheTargetAheadAndKeepsAnUpWhenLookingDown)
{
    const Mat4 v = lookAtMatrix({0, 0, 5}, {0, 0, 0}, {0, 1, 0});
    expectNear(v.transformPoint({0, 0, 0}), {0, 0, -5});
    expectNear(v.transformPoint({1, 2, 0}), {1, 2, -5});
    // Straight down the up vector: -z (plan +y) becomes the picture's up.
    const Mat4 down = lookAtMatrix({0, 5, 0}, {0, 0, 0}, {0, 1, 0});
    // The view direction is parallel to the up vector here, so their cross product is zero and
    // gives no sideways axis; another up has to stand in.
    expectNear(down.transformPoint({0, 0, 0}), {0, 0, -5});
    expectNear(down.transformPoint({0, 0, -1}), {0, 1, -5});
    expectNear(down.transformPoint({1, 0, 0}), {1, 0, -5});
}

TEST(Mat4, MultiplyAndInverse)
{
    const Mat4 view = lookAtMatrix({3, 2, 4}, {0, 0.5, 0}, {0, 1, 0});
    const Mat4 proj = perspective(50.0, 1.5, 0.1, 40.0);
    const Mat4 vp = proj.multiply(view);
    const Vec3 p{0.3, 1.1, -0.7};
    // Column-major product: (P·V)·x = P·(V·x).
    expectNear(vp.transformPoint(p), proj.transformPoint(view.transformPoint(p)));
    const Mat4 id = vp.multiply(vp.inverse());
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(id.m[i], (i % 5 == 0) ? 1.0 : 0.0, 1e-12) << i;
    expectNear(vp.inverse().transformPoint(vp.transformPoint(p)), p);
    // A default Mat4 is the identity. With m[5] zeroed the determinant is 0, and inverse() answers
    // with the identity; m[0] = 3 makes sure that the input handed back unchanged would not pass.
    Mat4 singular;
    singular.m[5] = 0.0;
    singular.m[0] = 3.0;
    EXPECT_EQ(singular.inverse().m, Mat4{}.m);
}

TEST(Mat4, FloatsKeepTheColumnMajorOrder)
{
    Mat4 t;
    t.m[12] = 1.5;
    t.m[13] = -2.0;
    t.m[14] = 0.25;
    const auto f = t.toFloats();
    EXPECT_EQ(f[12], 1.5f);
    EXPECT_EQ(f[13], -2.0f);
    EXPECT_EQ(f[14], 0.25f);
    EXPECT_EQ(f[0], 1.0f);
    expectNear(t.transformPoint({1, 1, 1}), {2.5, -1, 1.25});
}
