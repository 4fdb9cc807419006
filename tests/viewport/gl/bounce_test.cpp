// The bounce-light bake on the shared backend: a quick second scene cancels the first bake, whose
// grid is never uploaded; no bake without the volume; waiting without a bake; rooms without lamps.

#include <gtest/gtest.h>

#include "viewport/gl/gl_fixture.h"
#include "viewport/gl/lit_room_fixture.h"

using namespace qor;
using namespace qor::viewport;
using namespace qor::viewport::test;

// Exercises how one backend starts, drops, waits for and uploads a bounce bake. setScene puts the
// bake in bounceBake, waitBounceBake lets it finish, and the next render turns it into
// bounceVolume and clears bounceBake. The backend is shared, so what one test changes is still
// there for the next.
TEST(Bounce, QuickSecondSceneCancelsTheFirstBake)
{
    GlBackend* b = sharedBackend();
    ASSERT_NE(b, nullptr);
    if (!b->volumeSupported) GTEST_SKIP() << "the driver has no unit for the volume";
    const scene::Scene room = litRoom();
    b->setScene(room);
    const std::shared_ptr<GlBackend::BounceBake> first = b->bounceBake;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(b->isBusy());
    b->setScene(room);
    // Holding first keeps the old bake alive, so its address cannot be reused and the pointers
    // really tell two bakes apart.
    const std::shared_ptr<GlBackend::BounceBake> second = b->bounceBake;
    ASSERT_NE(second, first);
    b->waitBounceBake();
    EXPECT_TRUE(b->probeAllFaces);
    b->render(frameOf(64, 48, Box3{}));
    EXPECT_TRUE(b->volumeReady);
    EXPECT_NE(b->bounceVolume, 0U);
    EXPECT_EQ(b->bounceBake, nullptr);
    EXPECT_GT(b->volumeCell, 0.0F);
    EXPECT_GT(b->volumeSize[0], 0.0F);
    EXPECT_TRUE(glContext().errors.empty());
    glContext().errors.clear();
}

TEST(Bounce, NoBakeWithoutTheVolumeAndWaitingWithoutABake)
{
    GlBackend* b = sharedBackend();
    ASSERT_NE(b, nullptr);
    const bool supported = b->volumeSupported;
    b->volumeSupported = false;
    b->setScene(litRoom());
    EXPECT_EQ(b->bounceBake, nullptr);
    EXPECT_EQ(b->isBusy(), b->wantsRefine());
    b->waitBounceBake();
    EXPECT_EQ(b->probeAllFaces, b->wantsRefine());
    // The backend outlives this test, so the flag goes back; failed EXPECT checks above do not
    // return early.
    b->volumeSupported = supported;
}

TEST(Bounce, RoomWithoutLampTurnsTheVolumeOff)
{
    GlBackend* b = sharedBackend();
    ASSERT_NE(b, nullptr);
    if (!b->volumeSupported) GTEST_SKIP() << "the driver has no unit for the volume";
    scene::Scene dark = litRoom();
    // Only the lamps go; the room's meshes stay.
    dark.lights.clear();
    b->setScene(dark);
    EXPECT_EQ(b->bounceBake, nullptr);
    EXPECT_FALSE(b->volumeReady);
}
