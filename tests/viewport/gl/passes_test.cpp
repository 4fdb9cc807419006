// The reflection probe's placement and capture, mirror planes, selection and picking, the landscape
// folders and the post passes, on the driver.
#include <array>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "gl_fixture.h"
#include "lit_room_fixture.h"
#include "temp_folder.h"
#include "viewport/gl_textures.h"

namespace qor::viewport {
namespace {

namespace fs = std::filesystem;

FrameInput roomView(int width, int height)
{
    FrameInput frame = test::frameOf(width, height, Box3{{0, 0, -3}, {4, 2.7, 0}});
    frame.camera.target = {1.2, 1.3, -1.6};
    frame.camera.yaw = 62.0;
    frame.camera.pitch = 8.0;
    frame.camera.distance = 2.2;
    frame.camera.fov = 70.0;
    return frame;
}

TEST(Probe, PlacementHeightBoxAndCaptureSteps)
{
    GlBackend* b = test::sharedBackend();
    ASSERT_NE(b, nullptr);
    scene::Scene room = test::litRoom();
    room.lights[0].position = {1.0F, 2.5F, -1.0F};
    b->setScene(room);
    EXPECT_NEAR(b->probeNextPos[1], 1.4F, 1e-5F);
    EXPECT_NEAR(b->probeNextPos[0], 1.0F, 1e-5F);  // the lamps' centre
    EXPECT_NEAR(b->probeNextBoxMin[0], 0.01F - 0.03F, 1e-4F);  // the mirror 1 cm in front of the wall
    EXPECT_NEAR(b->probeNextBoxMax[2], 0.03F, 1e-4F);
    EXPECT_NEAR(b->probeNextBoxMin[1], -0.03F, 1e-4F);
    const FrameInput frame = roomView(64, 48);
    test::renderImage(*b, frame);  // no probe yet: all faces at once
    EXPECT_TRUE(b->probeValid);
    EXPECT_EQ(b->probeFace, -1);
    // The same placement: a step a frame, eighteen frames (six faces, then each face's two prefilter steps).
    b->setScene(room);
    // The scene's bounce-light bake runs on its own thread and restarts the probe when it arrives:
    // it is let finish first (and is taken in by the first frame), so the count does not depend on
    // how fast the machine bakes.
    b->waitBounceBake();
    b->probeAllFaces = false;
    int frames = 0;
    while (b->wantsRefine() && frames < 40) {
        test::renderImage(*b, frame);
        ++frames;
        if (frames == 3) {
            b->setEnvironment(room.environment);  // restarts at face 0
            EXPECT_TRUE(b->probeDirty);
        }
    }
    EXPECT_EQ(frames, 3 + 18);
    // A room 2 m high puts the probe at 1.1 m.
    scene::Scene low = test::litRoom();
    for (std::size_t i = 1; i < low.meshes[0].positions.size(); i += 3) low.meshes[0].positions[i] *= 2.0F / 2.7F;
    for (std::size_t i = 1; i < low.meshes[2].positions.size(); i += 3) low.meshes[2].positions[i] = 2.0F;
    for (std::size_t i = 1; i < low.meshes[3].positions.size(); i += 3) low.meshes[3].positions[i] = 1.0F;
    scene::finalizeScene(low);
    b->setScene(low);
    EXPECT_NEAR(b->probeNextPos[1], 1.1F, 1e-5F);
}

TEST(Probe, AFaceGoesInBandsOfItsRowsWithinABudget)
{
    GlBackend* b = test::sharedBackend();
    ASSERT_NE(b, nullptr);
    const scene::Scene room = test::litRoom();
    b->setScene(room);
    b->waitBounceBake();
    test::renderImage(*b, roomView(64, 48));  // a whole probe first
    b->setScene(room);
    b->waitBounceBake();
    b->probeAllFaces = false;
    // A budget no band fits: each call draws a band of a face (a sixteenth of it before its rows
    // are measured, then the fewest rows), then the prefilter a step a call.
    b->updateReflectionProbe(0.001);
    EXPECT_EQ(b->probeFace, 0);
    EXPECT_EQ(b->probeRow, 256 / 16);
    int calls = 1;
    while (b->probeFace >= 0 && calls < 1000) {
        b->updateReflectionProbe(0.001);
        ++calls;
    }
    EXPECT_GE(calls, 6 * (1 + (256 - 16) / 8) + 12);
    EXPECT_LE(calls, 6 * 256 / 8 + 12);
    EXPECT_TRUE(b->probeValid);
    EXPECT_TRUE(test::glContext().errors.empty()) << test::glContext().errors.front();
}

TEST(Probe, RayTriangleHitsMissesAndBehind)
{
    EXPECT_NEAR(rayTriangle({0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {0.2, 0.2, 0}, {0, 0, 1}), 1.0, 1e-12);
    EXPECT_LT(rayTriangle({0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {0.8, 0.8, 0}, {0, 0, 1}), 0.0);
    EXPECT_NEAR(rayTriangle({0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {0.2, 0.2, 2}, {0, 0, 1}), -1.0, 1e-12);
}

TEST(Mirrors, MergingSmallFacetsAndTheBackSide)
{
    GlBackend* b = test::sharedBackend();
    ASSERT_NE(b, nullptr);
    scene::Scene s = test::litRoom();
    // A second panel in the mirror's plane merges; a small chrome facet does not make a plane.
    test::addQuad(s.meshes[3], {0.01F, 0.7F, -2.6F}, {0.01F, 0.7F, -2.9F}, {0.01F, 2.1F, -2.9F}, {0.01F, 2.1F, -2.6F});
    s.meshes.emplace_back();
    s.meshes.back().material = 3;
    test::addQuad(s.meshes.back(), {3, 1, -2}, {3.05F, 1, -2}, {3.05F, 1.05F, -2}, {3, 1.05F, -2});
    scene::finalizeScene(s);
    b->setScene(s);
    ASSERT_EQ(b->mirrors.size(), 1U);
    EXPECT_NEAR(b->mirrors[0].box.min.z, -2.9, 1e-5);
    EXPECT_NEAR(b->mirrors[0].box.max.z, -0.6, 1e-5);
    EXPECT_NEAR(b->mirrors[0].normal.x, 1.0, 1e-6);
    FrameInput frame = roomView(320, 200);
    test::renderImage(*b, frame);
    EXPECT_EQ(b->activeMirror, 0);
    EXPECT_EQ(b->mirrorTarget.width, 320);
    frame.camera.target = {-1.0, 1.3, -1.6};  // the eye behind the mirror's plane
    frame.camera.distance = 0.5;
    test::renderImage(*b, frame);
    EXPECT_EQ(b->activeMirror, -1);
    const Mat4 r = reflectionMatrix({1, 0, 0}, 0.5);
    const Vec3 p = r.transformPoint({2, 1, 3});
    EXPECT_NEAR(p.x, -1.0, 1e-12);
    EXPECT_NEAR(p.z, 3.0, 1e-12);
}

/// What a software renderer keys its compiled programs on for one texture unit: the texture's
/// format and size (none: 0).
std::array<GLint, 4> unitKind(GlBackend& b, int unit, GLenum target)
{
    b.gl->glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    GLint name = 0;
    b.gl->glGetIntegerv(target == GL_TEXTURE_3D ? GL_TEXTURE_BINDING_3D : GL_TEXTURE_BINDING_2D, &name);
    std::array<GLint, 4> kind{};
    if (name != 0)
        for (const auto& [query, at] : {std::pair{GL_TEXTURE_INTERNAL_FORMAT, 0}, std::pair{GL_TEXTURE_WIDTH, 1},
                                        std::pair{GL_TEXTURE_HEIGHT, 2}, std::pair{GL_TEXTURE_DEPTH, 3}})
            b.gl->glGetTexLevelParameteriv(target, 0, GLenum(query), &kind[std::size_t(at)]);
    b.gl->glActiveTexture(GL_TEXTURE0);
    return kind;
}

// The main pass's mirror, occlusion and bounce-light units hold a texture of one kind whether or
// not the mirror is in sight, the frame draws its occlusion or the scene's bake has finished: each
// other kind would have the software renderer compile the whole program once more, on the window's
// thread, for a frame the shader warm-up drew with the first.
TEST(MainPass, SamplesTheSameKindsOfTextureInEveryFrame)
{
    GlBackend* b = test::sharedBackend();
    ASSERT_NE(b, nullptr);
    b->releaseBounce();
    scene::Scene s = test::litRoom();
    test::addQuad(s.meshes[3], {0.01F, 0.7F, -2.6F}, {0.01F, 0.7F, -2.9F}, {0.01F, 2.1F, -2.9F}, {0.01F, 2.1F, -2.6F});
    scene::finalizeScene(s);
    b->setScene(s);
    if (b->volumeSupported) {
        b->gl->glUseProgram(b->mainProgram);
        b->bindBounceVolume(b->mainProgram);  // the bake has only begun
        const std::array<GLint, 4> baking = unitKind(*b, 16, GL_TEXTURE_3D);
        b->waitBounceBake();
        b->gl->glUseProgram(b->mainProgram);
        b->bindBounceVolume(b->mainProgram);
        EXPECT_TRUE(b->volumeReady);
        EXPECT_NE(baking[0], 0);
        EXPECT_EQ(baking, unitKind(*b, 16, GL_TEXTURE_3D));
    }

    FrameInput frame = roomView(320, 200);
    test::renderImage(*b, frame);
    ASSERT_EQ(b->activeMirror, 0);
    b->gl->glUseProgram(b->mainProgram);
    b->setMirrorUniforms(b->mainProgram);
    const std::array<GLint, 4> withMirror = unitKind(*b, 10, GL_TEXTURE_2D);
    const FrameMatrices m = b->frameMatrices(frame);
    b->useMainProgram(frame, m, true, false, false);
    const std::array<GLint, 4> withAo = unitKind(*b, 5, GL_TEXTURE_2D);
    b->useMainProgram(frame, m, false, false, false);
    EXPECT_EQ(withAo, unitKind(*b, 5, GL_TEXTURE_2D));
    frame.camera.target = {-1.0, 1.3, -1.6};  // the eye behind the mirror's plane
    frame.camera.distance = 0.5;
    test::renderImage(*b, frame);
    ASSERT_EQ(b->activeMirror, -1);
    b->gl->glUseProgram(b->mainProgram);
    b->setMirrorUniforms(b->mainProgram);
    EXPECT_EQ(withMirror, unitKind(*b, 10, GL_TEXTURE_2D));
    EXPECT_TRUE(test::glContext().errors.empty());
}

TEST(Resolve, TheMultisampledSceneResolvesToTheDriversMeanOfSamples)
{
    GlBackend* b = test::sharedBackend();
    ASSERT_NE(b, nullptr);
    test::glContext().errors.clear();
    b->setScene(test::litRoom());
    b->waitBounceBake();
    FrameInput frame = roomView(96, 64);
    frame.view.samples = 4;
    test::renderImage(*b, frame);
    ASSERT_GE(b->sceneTarget.samples, 2) << "the driver offers no multisampling";
    // The driver's own resolve of the same samples, into a target of the resolve's format.
    QOpenGLFunctions_3_3_Core* gl = b->gl;
    GLuint texture = 0, framebuffer = 0;
    gl->glGenTextures(1, &texture);
    gl->glBindTexture(GL_TEXTURE_2D, texture);
    gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, frame.width, frame.height, 0, GL_RGBA, GL_FLOAT, nullptr);
    gl->glGenFramebuffers(1, &framebuffer);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, b->sceneTarget.framebuffer);
    gl->glBlitFramebuffer(0, 0, frame.width, frame.height, 0, 0, frame.width, frame.height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    const auto read = [&](GLuint from) {
        std::vector<float> pixels(std::size_t(frame.width) * frame.height * 4);
        gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
        gl->glReadPixels(0, 0, frame.width, frame.height, GL_RGBA, GL_FLOAT, pixels.data());
        return pixels;
    };
    const std::vector<float> driver = read(framebuffer);
    b->resolveScene();
    const std::vector<float> own = read(b->resolveTarget.framebuffer);
    double worst = 0.0, sum = 0.0;
    for (std::size_t i = 0; i < own.size(); ++i) {
        worst = std::max(worst, double(std::abs(own[i] - driver[i])) / (1.0 + std::abs(driver[i])));
        sum += driver[i];
    }
    EXPECT_GT(sum, 0.0) << "the scene is lit";
    EXPECT_LT(worst, 2e-3) << "within a half-float's rounding";
    gl->glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gl->glDeleteFramebuffers(1, &framebuffer);
    gl->glDeleteTextures(1, &texture);
    EXPECT_TRUE(test::glContext().errors.empty()) << test::glContext().errors.front();
}

TEST(Selection, PicksProbesFlagsAndOverlay)
{
    GlBackend* b = test::sharedBackend();
    ASSERT_NE(b, nullptr);
    test::glContext().errors.clear();
    scene::Scene s = test::litRoom();
    s.faceParts.push_back({"room", "floor", 1, 0, 6});
    s.faceParts.push_back({"room", "walls", 0, 0, int(s.meshes[0].indices.size())});
    b->setScene(s);
    FrameInput frame = roomView(160, 100);
    frame.view.idPass = true;
    frame.probePoints = {{80, 95}, {-1, 5}, {160, 5}, {80, 10}};
    test::renderImage(*b, frame);
    const std::uint32_t floor = b->pickIndex.find(PickKind::Surface, "room", "floor");
    ASSERT_NE(floor, 0U);
    EXPECT_EQ(b->pickAt(80, 95), floor);
    EXPECT_EQ(b->pickAt(160, 5), 0U);
    EXPECT_EQ(b->pickAt(5, -1), 0U);
    std::vector<std::uint32_t> ids, again;
    ASSERT_TRUE(b->readPick(ids));
    ASSERT_TRUE(b->readPick(again));
    EXPECT_EQ(ids, again);
    ASSERT_EQ(ids.size(), 4U);
    EXPECT_EQ(ids[0], floor);
    EXPECT_EQ(ids[1], 0U);
    EXPECT_EQ(ids[2], 0U);

    // Overlay: five points and three colours make two segments.
    b->setOverlayLines({{1, 0.1, -1}, {3, 0.1, -1}, {1, 0.1, -2}, {3, 0.1, -2}, {0, 0, 0}}, std::vector<float>(12, 1.0F),
                       {0, 1, 0});
    EXPECT_EQ(b->overlayCount, 4);
    frame.view.selectedIds = {floor, 99999};
    frame.view.hoveredIds = {floor};
    const QImage shown = test::renderImage(*b, frame);
    EXPECT_EQ(b->idFlags[floor], 3);
    EXPECT_EQ(b->idFlags.size(), 1024U);
    frame.view.idPass = false;
    test::renderImage(*b, frame);
    EXPECT_EQ(b->pickAt(80, 95), 0U);
    EXPECT_FALSE(b->readPick(ids));
    EXPECT_TRUE(test::glContext().errors.empty()) << test::glContext().errors.front();
}

TEST(Landscape, NamesResolveOnlyInsideTheFolders)
{
    // A folder of this run's own: runs of the program side by side never share it.
    const TempFolder folder("qor_land_test_");
    const fs::path root = folder.path();
    fs::create_directories(root / "landscapes" / "sea");
    fs::create_directories(root / "outside");
    std::ofstream(root / "landscapes" / "sea" / "view.jpg") << "x";
    std::ofstream(root / "outside" / "secret.jpg") << "x";
    fs::create_symlink(root / "outside" / "secret.jpg", root / "landscapes" / "link.jpg");
    setLandscapeFolders({(root / "landscapes").string()});
    const std::string inside = fs::canonical(root / "landscapes" / "sea" / "view.jpg").string();
    EXPECT_EQ(resolveLandscapePath("sea/view.jpg"), inside);
    EXPECT_EQ(resolveLandscapePath(inside), inside);
    for (const std::string& bad : std::vector<std::string>{"../outside/secret.jpg", "sea/../../outside/secret.jpg",
                                  (root / "outside" / "secret.jpg").string(), "link.jpg", "sea", "missing.jpg", ""})
        EXPECT_EQ(resolveLandscapePath(bad), "") << bad;
    setLandscapeFolders({});
    EXPECT_EQ(resolveLandscapePath("sea/view.jpg"), "");
}

TEST(Landscape, StagedPictureIsAdoptedAndShownOnlyInsideARoom)
{
    GlBackend* b = test::sharedBackend();
    ASSERT_NE(b, nullptr);
    const TempFolder folder("qor_land_stage_");
    const fs::path root = folder.path();
    QImage picture(64, 32, QImage::Format_RGBA8888);
    picture.fill(QColor(90, 140, 220));
    picture.save(QString::fromStdString((root / "sky.png").string()));
    setLandscapeFolders({root.string()});
    scene::Scene s = test::litRoom();
    s.environment.landscapeView = "sky.png";
    s.environment.landscapePanorama = "pano.hdr";
    int calls = 0;
    while (!b->pumpUploads(s, 6.0) && calls++ < 500) QThread::msleep(2);
    const GLuint staged = b->stagedLandTexture;
    EXPECT_NE(staged, 0U);
    EXPECT_TRUE(b->pumpUploads(s, 6.0));  // the staged path queues nothing
    b->setScene(s);
    EXPECT_GT(b->landGain[1], 0.0F);
    test::renderImage(*b, roomView(64, 48));
    EXPECT_EQ(b->landTexture, staged);
    EXPECT_EQ(b->stagedLandTexture, 0U);
    EXPECT_TRUE(b->pumpUploads(s, 6.0));  // the path on show queues nothing either
    setLandscapeFolders({});
}

TEST(Post, AirSpotsAndGlowLevels)
{
    GlBackend* b = test::sharedBackend();
    ASSERT_NE(b, nullptr);
    test::glContext().errors.clear();
    scene::Scene s = test::litRoom();
    s.lights.clear();
    for (int i = 0; i < 18; ++i) {
        scene::Light spot;
        spot.kind = 0;
        spot.position = {0.2F * float(i) + 0.2F, 2.5F, -1.5F};
        spot.flux = 300.0F;
        spot.intensity = 600.0F;
        s.lights.push_back(spot);
    }
    b->setScene(s);
    FrameInput frame = roomView(1, 1);
    test::renderImage(*b, frame);
    GLfloat lods[3] = {-1, -1, -1};
    b->gl->glGetUniformfv(b->postMixProgram, b->uniformLocation(b->postMixProgram, "uGlowLod"), lods);
    EXPECT_EQ(lods[0], 0.0F);
    EXPECT_EQ(lods[2], 0.0F);
    EXPECT_TRUE(b->glowDone);
    frame = roomView(200, 120);
    test::renderImage(*b, frame);
    EXPECT_TRUE(b->airDone);
    GLint spots = 0;
    b->gl->glGetUniformiv(b->airProgram, b->uniformLocation(b->airProgram, "uNumSpots"), &spots);
    EXPECT_EQ(spots, 16);
    frame.view.draft = true;
    frame.view.glow = false;
    test::renderImage(*b, frame);
    EXPECT_FALSE(b->airDone);
    EXPECT_FALSE(b->postOn);
    EXPECT_TRUE(test::glContext().errors.empty()) << test::glContext().errors.front();
}

}  // namespace
}  // namespace qor::viewport
