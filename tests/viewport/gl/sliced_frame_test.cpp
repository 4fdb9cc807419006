// A frame drawn in slices, bands of rows pass by pass over many calls, is the picture the whole frame
// draws: with every pass on over the reference bathroom, with the sky's lighting tables and the
// reflection probe made in the slices of a backend just started, and after slices begun for another
// camera were restarted.
#include <chrono>
#include <limits>
#include <thread>

#include <QOpenGLFramebufferObject>
#include <gtest/gtest.h>

#include "../../../bench/bath_scene.h"
#include "fixtures/reference_bathroom.h"
#include "gl_fixture.h"
#include "model/project.h"
#include "scene/build/scene_entry.h"

namespace qor::viewport {
namespace {

scene::Scene slicedBathroom()
{
    const model::Catalog catalog = fixtures::bathroom::bathCatalog();
    model::Project project;
    project.rooms = {fixtures::bathroom::bathRoom(catalog)};
    scene::SceneOptions options = bathSceneOptions(project.rooms[0], catalog);
    options.ceilings = true;
    return scene::buildScene(project, &catalog, options);
}

/// The largest difference of a channel between the two pictures, 255 for different sizes.
int largestDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) return 255;
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

struct SlicedRig {
    GlBackend backend;
    scene::Scene bath = slicedBathroom();
    FrameInput frame;

    SlicedRig()
    {
        std::string error;
        EXPECT_TRUE(backend.initialize(error)) << error;
        setScene();
        Box3 bounds;
        for (const scene::Mesh& m : bath.meshes)
            for (std::size_t i = 0; i + 2 < m.positions.size(); i += 3)
                bounds.extend({m.positions[i], m.positions[i + 1], m.positions[i + 2]});
        frame = test::frameOf(320, 180, bounds);
        frame.view = ViewOptions{};  // every pass: shadows, occlusion, lamp shadows, air, glow, ids
        frame.camera.pitch = 35.0;
    }
    ~SlicedRig() { backend.release(); }
    void setScene()
    {
        backend.setScene(bath);
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!backend.pumpUploads(bath, 6.0) && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        backend.waitBounceBake();
    }
    /// The frame in slices of a tiny budget, begun anew; the number of slices it took.
    int renderSliced(FrameInput input, GLuint framebuffer)
    {
        input.framebuffer = framebuffer;
        int slices = 1;
        bool done = backend.renderSlice(input, true, 0.01);
        while (!done && slices < 100000) {
            done = backend.renderSlice(input, false, 0.01);
            ++slices;
        }
        EXPECT_TRUE(done) << "the sliced frame comes to its end";
        return slices;
    }
};

TEST(SlicedFrame, IsTheWholeFramesPictureAlsoWithAFreshProbeAndAfterARestart)
{
    ASSERT_TRUE(test::glContext().current());
    SlicedRig rig;
    QOpenGLFramebufferObject target(rig.frame.width, rig.frame.height);

    // A scene just set: the sliced frame makes the probe in its slices, the whole one at once.
    const int fresh = rig.renderSliced(rig.frame, target.handle());
    const QImage slicedFresh = target.toImage();
    rig.setScene();
    const QImage wholeFresh = test::renderImage(rig.backend, rig.frame);
    EXPECT_GT(fresh, 20) << "every band pass in bands of the fewest rows, the probe a face a slice";
    EXPECT_LE(largestDifference(slicedFresh, wholeFresh), 1);
    {
        // The sky's lighting tables of a backend just started, made in one-step slices there and
        // here partly between the uploads and the rest at once by the whole first frame, light the
        // same picture.
        SlicedRig once;
        once.backend.render([&] {
            FrameInput input = once.frame;
            input.framebuffer = target.handle();
            return input;
        }());
        EXPECT_LE(largestDifference(slicedFresh, target.toImage()), 1);
    }

    // Every pass shown again; then slices begun for another camera and restarted for this one.
    const QImage whole = test::renderImage(rig.backend, rig.frame);
    FrameInput other = rig.frame;
    other.camera.yaw += 40.0;
    other.framebuffer = target.handle();
    EXPECT_FALSE(rig.backend.renderSlice(other, true, 0.01));
    for (int i = 0; i < 12; ++i) rig.backend.renderSlice(other, false, 0.01);
    const int again = rig.renderSliced(rig.frame, target.handle());
    EXPECT_GT(again, 10);
    EXPECT_LE(largestDifference(target.toImage(), whole), 1);
}

}  // namespace
}  // namespace qor::viewport
