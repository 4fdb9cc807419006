// The reference bathroom on the driver with every pass on: its pictures pumped up, one 1280 × 720
// frame read back and written as PNG for pngcheck and ImageMagick's identify, picks and id reads,
// and no GL error reported by Mesa from the upload to the release.
#include <chrono>
#include <thread>

#include <QBuffer>
#include <gtest/gtest.h>

#include "../../../bench/bath_scene.h"
#include "fixtures/reference_bathroom.h"
#include "gl_fixture.h"
#include "model/project.h"
#include "scene/build/scene_entry.h"
#include "scene/png_check.h"
#include "store/tool_runner.h"

namespace qor::viewport {
namespace {

scene::Scene bathroomScene()
{
    const model::Catalog catalog = fixtures::bathroom::bathCatalog();
    model::Project project;
    project.rooms = {fixtures::bathroom::bathRoom(catalog)};
    scene::SceneOptions options = bathSceneOptions(project.rooms[0], catalog);
    options.ceilings = true;
    return scene::buildScene(project, &catalog, options);
}

TEST(BathroomFrame, EveryPassWritesAPngAndMesaReportsNoError)
{
    ASSERT_TRUE(test::glContext().current());
    test::glContext().errors.clear();
    GlBackend b;
    std::string error;
    ASSERT_TRUE(b.initialize(error)) << error;
    const scene::Scene bath = bathroomScene();
    ASSERT_FALSE(bath.meshes.empty());
    b.setScene(bath);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!b.pumpUploads(bath, 6.0) && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));

    Box3 bounds;
    for (const scene::Mesh& m : bath.meshes)
        for (std::size_t i = 0; i + 2 < m.positions.size(); i += 3) bounds.extend({m.positions[i], m.positions[i + 1], m.positions[i + 2]});
    FrameInput frame = test::frameOf(1280, 720, bounds);
    frame.view = ViewOptions{};  // every pass: shadows, occlusion, lamp shadows, air, glow, ids
    frame.camera.pitch = 35.0;
    frame.probePoints = {{640, 360}};
    const QImage image = test::renderImage(b, frame);
    ASSERT_EQ(image.size(), QSize(1280, 720));

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "PNG"));
    const std::vector<std::uint8_t> bytes(png.begin(), png.end());
    EXPECT_TRUE(scene::test::passesPngcheck(bytes));
    TempFolder folder("qor_bath_");
    folder.write("bath.png", std::string(png.begin(), png.end()));
    const store::ToolResult size = store::runTool("identify -format '%w x %h' '" + folder.file("bath.png") + "'");
    ASSERT_TRUE(size.ran) << "ImageMagick's identify is missing: run scripts/install-deps";
    EXPECT_EQ(size.output, "1280 x 720");

    b.pickAt(640, 360);
    b.pickAt(-5, 2000);
    std::vector<std::uint32_t> ids, again;
    EXPECT_TRUE(b.readPick(ids));
    EXPECT_TRUE(b.readPick(again));
    b.release();
    EXPECT_TRUE(test::glContext().logger.isLogging());
    EXPECT_EQ(test::glContext().errors, std::vector<std::string>{});
}

}  // namespace
}  // namespace qor::viewport
