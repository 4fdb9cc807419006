// A finished photo of the reference bathroom on the processor, with its PNG textures decoded,
// written with the scene's PNG writer and checked by pngcheck.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "pathtrace/bathroom_trace.h"
#include "pathtrace/cpu_renderer.h"
#include "pathtrace/tool_run.h"
#include "scene/picture/png_codec.h"
#include "test_data.h"

using namespace qor;
using namespace qor::pathtrace;

namespace {

// RGBA of an 8-bit PNG, one channel at a time; other formats are refused.
bool pngDecoder(const std::vector<std::uint8_t>& bytes, int& w, int& h, std::vector<std::uint8_t>& rgba)
{
    // Each call decodes the same bytes into one plane and writes w and h anew, so the three planes
    // agree in size.
    std::vector<std::uint8_t> channel[3];
    for (int c = 0; c < 3; ++c)
        if (!scene::readPngChannel(bytes, w, h, channel[c], c)) return false;
    rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (std::size_t p = 0; p < rgba.size() / 4; ++p) {
        for (int c = 0; c < 3; ++c) rgba[4 * p + c] = channel[c][p];
        rgba[4 * p + 3] = 255;
    }
    return true;
}

}  // namespace

TEST(BathroomPhoto, RendersAndPassesPngcheck)
{
    const scene::Scene bath = test::bathroomWithLamp();
    // bathroomWithLamp() adds exactly one box, spanned by the smallest and largest vertex
    // coordinates, so index 0 exists.
    const auto& [lo, hi] = bath.roomBoxes[0];
    PhotoCamera shot;
    shot.eye[0] = lo[0] + 0.5 * (hi[0] - lo[0]);
    // Heights are absolute y values, while x and z are fractions of the box: the camera stands at
    // 85% of the depth and looks towards 10%.
    shot.eye[1] = 1.6;
    shot.eye[2] = lo[2] + 0.85 * (hi[2] - lo[2]);
    shot.target[0] = lo[0] + 0.3 * (hi[0] - lo[0]);
    shot.target[1] = 1.2;
    shot.target[2] = lo[2] + 0.1 * (hi[2] - lo[2]);
    shot.fovDeg = 70.0;
    PhotoSettings s;
    s.width = 320;
    s.height = 180;
    s.samples = 32;
    s.supersample = 1;
    s.threads = 4;
    // The floor outline as x, z pairs, corner after corner round the box; the height goes into
    // roomHeight.
    s.roomContour = {lo[0], lo[2], hi[0], lo[2], hi[0], hi[2], lo[0], hi[2]};
    s.roomHeight = hi[1] - lo[1];
    const std::unique_ptr<IPhotoRenderer> r = makeCpuRenderer(pngDecoder, {});
    std::string error;
    ASSERT_TRUE(r->start(bath, shot, s, error)) << error;
    r->wait();
    EXPECT_EQ(r->status().passes, 32) << r->status().text;
    // rfind from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(r->status().text.rfind("Готово", 0), 0U) << r->status().text;
    PhotoImage image;
    ASSERT_TRUE(r->takePreview(image));
    std::vector<std::uint8_t> rgb;
    double mean = 0.0;
    for (std::size_t p = 0; p < image.rgba.size(); p += 4) {
        rgb.insert(rgb.end(), image.rgba.begin() + static_cast<std::ptrdiff_t>(p), image.rgba.begin() + static_cast<std::ptrdiff_t>(p) + 3);
        // Offset 1 is green; that channel alone stands for the brightness, averaged over the
        // pixels.
        mean += image.rgba[p + 1];
    }
    mean /= static_cast<double>(image.rgba.size() / 4);
    EXPECT_GT(mean, 40.0);  // exposed: neither black nor blown out
    EXPECT_LT(mean, 220.0);
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(scene::writePng(image.width, image.height, rgb, png, error)) << error;
    const std::string path = shotFile("qor_bathroom_photo.png");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before pngcheck opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    const test::ToolRun check = test::runTool("pngcheck " + path);
    EXPECT_EQ(check.status, 0) << check.output;
}
