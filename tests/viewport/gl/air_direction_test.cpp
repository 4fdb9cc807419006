// The 3D view's hazy air lit by a spot lamp, looked at into the beam and along it, against the
// photo renderer's air on the same scene: the two agree on which view is brighter and by how much.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gl_fixture.h"
#include "lit_room_fixture.h"
#include "pathtrace/path_integrator.h"
#include "pathtrace/pixel_rng.h"
#include "pathtrace/trace_prepare.h"

namespace qor::viewport {
namespace {

// The lit room with one spot lamp at (1, 1.35, −1.5) shining along +x, and no sun.
scene::Scene airSpotRoom()
{
    scene::Scene s = test::litRoom();
    s.lights.clear();
    scene::Light spot;
    spot.kind = 0;
    spot.position = {1.0F, 1.35F, -1.5F};
    spot.direction = {1.0F, 0.0F, 0.0F};
    spot.beamAngle = 40.0F;
    spot.flux = 800.0F;
    spot.intensity = 2000.0F;
    spot.color = {1.0F, 1.0F, 1.0F};
    s.lights.push_back(spot);
    s.environment.sun = false;
    s.environment.sunIlluminance = 0.0F;
    scene::finalizeScene(s);
    return s;
}

struct AirView {
    Vec3 eye;
    double yaw = 0.0;  ///< 90 looks along −x, −90 along +x
};

// The views: from the far wall back into the beam towards the lamp, and from behind the lamp out
// along its beam; both rays run 0.3 m below the beam's axis and end on a wall 3.6 m away.
const AirView kIntoTheLight{{3.6, 1.05, -1.5}, 90.0};
const AirView kAwayFromTheLight{{0.4, 1.05, -1.5}, -90.0};

// The air the 3D view adds at the middle of the frame, as the blurred quarter-size air target holds it.
double viewAirAt(GlBackend& b, const AirView& v)
{
    FrameInput frame = test::frameOf(64, 48, Box3{{0, 0, -3}, {4, 2.7, 0}});
    frame.camera.yaw = v.yaw;
    frame.camera.pitch = 0.0;
    frame.camera.distance = 1.0;
    frame.camera.fov = 40.0;
    frame.camera.target = v.eye + Vec3{v.yaw > 0 ? -1.0 : 1.0, 0.0, 0.0};
    frame.view.sunShadows = false;
    frame.view.lampShadows = false;
    frame.view.glow = false;
    frame.view.air = 1.0F;
    test::renderImage(b, frame);
    if (!b.airDone) return -1.0;
    const int w = b.airBlurTarget.width, h = b.airBlurTarget.height;
    std::vector<float> texels(4 * 4, 0.0F);
    b.gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, b.airBlurTarget.framebuffer);
    b.gl->glReadPixels(w / 2 - 1, h / 2 - 1, 2, 2, GL_RGBA, GL_FLOAT, texels.data());
    b.gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    double sum = 0.0;
    for (int k = 0; k < 4; ++k) sum += texels[std::size_t(4 * k)] + texels[std::size_t(4 * k + 1)] + texels[std::size_t(4 * k + 2)];
    return sum / 4.0;
}

// The photo renderer's single scattering along the same ray to the wall, averaged over many samples.
double photoAirAt(const pathtrace::TraceScene& scene, const AirView& v)
{
    pathtrace::PathIntegrator in;
    in.scene = &scene;
    in.airSigma = 0.25F;
    const pathtrace::V3 o{float(v.eye.x), float(v.eye.y), float(v.eye.z)};
    const pathtrace::V3 d{v.yaw > 0 ? -1.0F : 1.0F, 0.0F, 0.0F};
    pathtrace::PixelRng rng;
    double sum = 0.0;
    const int n = 40000;
    for (int k = 0; k < n; ++k) {
        pathtrace::rngInit(rng, static_cast<std::uint64_t>(k), 3);
        const pathtrace::V3 L = pathtrace::airScatter(in, o, d, 3.59F, rng);
        sum += double(L.x) + double(L.y) + double(L.z);
    }
    return sum / n;
}

TEST(AirLight, SpotConeIntoAndAwayFromTheLampAgreesWithThePhoto)
{
    GlBackend* b = test::sharedBackend();
    ASSERT_NE(b, nullptr);
    test::glContext().errors.clear();
    const scene::Scene room = airSpotRoom();
    b->setScene(room);
    const double viewInto = viewAirAt(*b, kIntoTheLight);
    const double viewAway = viewAirAt(*b, kAwayFromTheLight);
    ASSERT_GT(viewInto, 0.0) << "the air pass ran and lit the beam";
    ASSERT_GT(viewAway, 0.0);

    pathtrace::TraceScene traced;
    std::string warning;
    pathtrace::prepareTraceScene(room, {}, {}, traced, warning);
    const double photoInto = photoAirAt(traced, kIntoTheLight);
    const double photoAway = photoAirAt(traced, kAwayFromTheLight);
    ASSERT_GT(photoAway, 0.0);

    // Haze scatters forward: looking into the light is the brighter view, in both renderers.
    EXPECT_GT(photoInto, 2.0 * photoAway);
    EXPECT_GT(viewInto, 2.0 * viewAway) << "into " << viewInto << ", away " << viewAway;
    // And by about as much: the two ratios agree well within the factor of nine a reversed angle makes.
    const double agreement = (viewInto / viewAway) / (photoInto / photoAway);
    EXPECT_GT(agreement, 0.6) << "view " << viewInto / viewAway << ", photo " << photoInto / photoAway;
    EXPECT_LT(agreement, 1.6) << "view " << viewInto / viewAway << ", photo " << photoInto / photoAway;
    EXPECT_TRUE(test::glContext().errors.empty()) << test::glContext().errors.front();
}

}  // namespace
}  // namespace qor::viewport
