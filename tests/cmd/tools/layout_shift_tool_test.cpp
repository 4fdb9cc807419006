/*
 * Tests layout.shift, which moves a face's tiles by dx and dy and leaves the start pinned. The
 * tests that follow the tiles record how the wall is laid before the call, then compare the stored
 * start or params.origin with the recorded values plus the shift. A stored start may name another
 * crossing of the same lattice, so laid origins are compared modulo one tile and joint. The
 * fixture itself tiles wall:0 alone.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "cmd/tools/editor_tool_fixture.h"
#include "layout/start_anchor.h"
#include "model/room.h"
#include "surface/face_list.h"
#include "surface/resolve_surface.h"
#include "surface/room_layout.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

struct LayoutShift : EditorToolFixture {
    LayoutShift()
    {
        model::SurfaceFinish laid;
        laid.skuSlots = {"T"};
        room().finishes["wall:0"] = laid;
    }
    model::Surface face(const std::string& key)
    {
        // Returns a copy. An unknown key records a failure and yields an empty surface, so the
        // test runs on and ends as failed.
        for (model::Surface& surface : model::surfacesOf(room()))
            if (surface.key == key) return surface;
        ADD_FAILURE() << key;
        return {};
    }
    /// The parameters the wall is laid with now, as the room lays it.
    layout::LayoutParams laidNow(const model::Catalog& withCatalog)
    {
        const model::SurfaceFinish& current = finish("wall:0");
        // An automatic start is worked out with the whole room at hand; a manual one follows from
        // the face and its finish.
        return current.autoStart ? model::resolveSurfaceInRoom(room(), face("wall:0"), current, withCatalog).params
                                 : model::effectiveLayoutParams(face("wall:0"), current, withCatalog);
    }
};

/// Whether two lattice origins of a straight 600 × 300 layout with a 2 mm joint lay the same tiles.
bool sameLattice(geom::Vec2 a, geom::Vec2 b)
{
    // std::remainder gives the signed distance to the nearest multiple, so a difference just under
    // one module counts as equal: 601.9999999 gives about −1e-7, where fmod would give nearly 602.
    return std::abs(std::remainder(a.x - b.x, 602.0)) < 1e-6 && std::abs(std::remainder(a.y - b.y, 302.0)) < 1e-6;
}

TEST_F(LayoutShift, AnAutomaticStartMovesFromWhereItsTilesLieAndBecomesManual)
{
    useCatalog();
    const layout::LayoutParams before = laidNow(catalog);
    const model::Project old = project;
    ok("layout.shift", {{"surface", "wall:0"}, {"dx", 10}});
    const model::SurfaceFinish& shifted = finish("wall:0");
    EXPECT_FALSE(shifted.autoStart);
    ASSERT_TRUE(shifted.start.has_value());
    EXPECT_EQ(shifted.start->x, layout::AnchorMode::Joint);
    EXPECT_EQ(shifted.start->y, layout::AnchorMode::Joint);
    // params.origin holds the moved origin exactly, while the start may sit whole modules away
    // from it; the next check therefore compares lattices.
    EXPECT_EQ(shifted.params.origin, (before.origin + geom::Vec2{10, 0}));
    EXPECT_TRUE(sameLattice(laidNow(catalog).origin, before.origin + geom::Vec2{10, 0}));
    expectUndoRedo(old);

    // The next nudge moves the pinned start on.
    const geom::Vec2 at = finish("wall:0").start->at;
    // Lengths may come as text with arithmetic: "1+1" moves by 2 mm.
    ok("layout.shift", {{"surface", "wall:0"}, {"dx", "1+1"}, {"dy", -3}});
    EXPECT_EQ(finish("wall:0").start->at, (at + geom::Vec2{2, -3}));
    // 12 is the first 10 plus 2, so the undo and redo check above has to leave the first shift
    // applied.
    EXPECT_TRUE(sameLattice(laidNow(catalog).origin, before.origin + geom::Vec2{12, -3}));
}

TEST_F(LayoutShift, AManualStartMovesAndKeepsItsAnchors)
{
    useCatalog();
    model::SurfaceFinish& pinned = finish("wall:0");
    pinned.autoStart = false;
    // The two axes get different modes, so a call that reset or swapped them would show.
    pinned.start = model::StartPoint{{100, 200}, layout::AnchorMode::Min, layout::AnchorMode::Center};
    const layout::LayoutParams before = laidNow(catalog);
    const model::Project old = project;
    ok("layout.shift", {{"surface", "стена 1"}, {"dx", -5}, {"dy", 2.5}});
    const model::SurfaceFinish& shifted = finish("wall:0");
    EXPECT_EQ(shifted.start, (model::StartPoint{{95, 202.5}, layout::AnchorMode::Min, layout::AnchorMode::Center}));
    EXPECT_EQ(shifted.params.origin, (before.origin + geom::Vec2{-5, 2.5}));
    EXPECT_TRUE(sameLattice(laidNow(catalog).origin, before.origin + geom::Vec2{-5, 2.5}));
    expectUndoRedo(old);
}

TEST_F(LayoutShift, AManualFaceWithoutAStartIsPinnedNearItsLowerLeftCorner)
{
    // Wall 1 is 400 mm wide and 2500 mm high: the start is sought near (200, 300).
    room().contour = {{0, 0}, {400, 0}, {400, 2000}, {0, 2000}};
    room().height = 2500;
    useCatalog();
    // Manual but without a start point: the call has to find a crossing to pin by itself.
    finish("wall:0").autoStart = false;
    layout::LayoutParams expected = laidNow(catalog);
    expected.origin = expected.origin + geom::Vec2{7, 0};
    ok("layout.shift", {{"surface", "wall:0"}, {"dx", 7}});
    const model::SurfaceFinish& shifted = finish("wall:0");
    ASSERT_TRUE(shifted.start.has_value());
    EXPECT_EQ(shifted.start->at, layout::canonicalOrigin(expected, {200, 300}));
    // Guards the check above: if both points gave the same crossing, it would not show which one
    // the tool searched from.
    EXPECT_NE(shifted.start->at, layout::canonicalOrigin(expected, {2000, 2000}));
    EXPECT_EQ(shifted.params.origin, expected.origin);
}

TEST_F(LayoutShift, LabelsAndAShiftOfNothing)
{
    const std::string name = face("wall:0").name;
    // Omitted shifts count as 0 and still make an undo step. Labels round to two decimals with a
    // decimal comma: 3.456 gives 3,46, and −0.004 gives 0 without a minus sign. "1 см" is read as
    // 10 mm.
    const std::pair<json, std::string> cases[] = {
        {json{{"surface", "wall:0"}}, "Сдвиг раскладки 0; 0 мм — " + name},
        {json{{"surface", "wall:0"}, {"dx", 2.5}, {"dy", -0.004}}, "Сдвиг раскладки 2,5; 0 мм — " + name},
        {json{{"surface", "wall:0"}, {"dx", "1 см"}, {"dy", 3.456}}, "Сдвиг раскладки 10; 3,46 мм — " + name},
    };
    for (const auto& [params, label] : cases) {
        ok("layout.shift", params);
        EXPECT_EQ(history.undoLabel(), label);
    }
    // No catalogue: the face is laid as if its article were unknown, and the start is pinned all the same.
    room().finishes["wall:0"].autoStart = true;
    // The loop left the wall pinned, so the flag is set back to automatic before the current
    // origin is read.
    const layout::LayoutParams before = laidNow(model::Catalog{});
    ok("layout.shift", {{"surface", "wall:0"}});
    EXPECT_FALSE(finish("wall:0").autoStart);
    EXPECT_TRUE(finish("wall:0").start.has_value());
    EXPECT_EQ(finish("wall:0").params.origin, before.origin);
}

TEST_F(LayoutShift, OnlyAFaceWithAFinishShifts)
{
    // The floor exists but has no finish, whereas wall 7 below can't be found at all; both
    // refusals name the surface parameter, with different messages.
    expectRefused("layout.shift", {{"surface", "floor"}, {"dx", 1}}, "surface",
                  "на грани «Пол» нет плитки — сначала положите плитку");
    expectRefused("layout.shift", {{"surface", "стена 7"}}, "surface", "у помещения «Ванная» нет грани «стена 7»");
}

}  // namespace
}  // namespace qor::cmd::testing
