// Environment assembly: HDRI found, unreadable or invalid; the sky and the sun disc rules; the
// landscape from its view picture or panorama with their messages; window portals.

#include <gtest/gtest.h>

#include <map>

#include "pathtrace/photo_scene_fixture.h"
#include "pathtrace/trace_prepare.h"

using namespace qor;
using namespace qor::pathtrace;

namespace {

// Runs environment assembly on in-memory files and checks the TraceScene that comes out. A test
// fills a scene and a map from file name to bytes, passes both through one helper, then compares
// the sky map, sun, backdrop, portals and warning text. The warning string belongs to the test and
// is handed on from call to call, so exact or empty message checks depend on call order. The
// portal test calls its own step directly and needs no files.
std::vector<std::uint8_t> environmentAssemblyHdrFile(int w, int h)
{
    const std::string head = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y " + std::to_string(h) + " +X " + std::to_string(w) + "\n";
    std::vector<std::uint8_t> bytes(head.begin(), head.end());
    // Each RGBE pixel decodes to about 1.0 per channel: 128 / 256 × 2^(129 − 128). The pixels are
    // written flat; a scanline that does not start with the bytes 2, 2 is not run-length coded, so
    // this also holds at width 8.
    for (int i = 0; i < w * h; ++i) bytes.insert(bytes.end(), {128, 128, 128, 129});
    return bytes;
}

struct Files {
    std::map<std::string, std::vector<std::uint8_t>> files;
    FileReader reader()
    {
        // The lambda keeps a pointer to this object, so the Files must outlive the reader. A
        // missing name returns false and leaves the caller's bytes as they were.
        return [this](const std::string& path, std::vector<std::uint8_t>& bytes) {
            const auto it = files.find(path);
            if (it == files.end()) return false;
            bytes = it->second;
            return true;
        };
    }
};

scene::Scene sunnyScene()
{
    scene::Scene sc;
    sc.environment.sunIlluminance = 50000.0F;
    // Length 2 on purpose: the sun test expects the unit vector (0, 1, 0) back.
    sc.environment.sunDirection = {0, 2, 0};
    return sc;
}

TraceScene assemble(const scene::Scene& sc, Files& files, std::string& warning, ImageDecoder decoder = {})
{
    // A fresh result for each call, so a backdrop or sun from an earlier assembly cannot pass a
    // later check.
    TraceScene out;
    assembleEnvironment(sc, decoder, files.reader(), out, warning);
    return out;
}

}  // namespace

TEST(EnvironmentAssembly, HdriFoundUnreadableOrInvalid)
{
    Files files;
    files.files["sky.hdr"] = environmentAssemblyHdrFile(8, 4);
    files.files["bad.hdr"] = {'x', 'y'};
    files.files["land.hdr"] = environmentAssemblyHdrFile(8, 4);
    scene::Scene sc = sunnyScene();
    sc.environment.landscapePanorama = "land.hdr";
    sc.portals.push_back({{0, 1, 0}, {0.5F, 0, 0}, {0, 0.5F, 0}, {0, 0, 1}, {}, {}});
    std::string warning;
    sc.environment.hdri = "sky.hdr";
    TraceScene out = assemble(sc, files, warning);
    EXPECT_EQ(out.env.width, 8);
    // A loaded HDRI replaces both the sun disc and the landscape, although land.hdr is readable
    // here; the portals stay.
    EXPECT_FALSE(out.sunOn);
    EXPECT_EQ(out.backdrop.width, 0);
    EXPECT_EQ(out.portals.size(), 1U);
    EXPECT_TRUE(warning.empty());
    EXPECT_NEAR(out.envWeight, out.env.avgLum * kPi / 4.0F, 1e-6F);

    sc.environment.landscapePanorama.clear();
    sc.environment.hdri = "missing.hdr";
    out = assemble(sc, files, warning);
    EXPECT_EQ(warning, "HDRI «missing.hdr» не найден — небо по времени суток");
    // The fallback sky is 256 wide against the file's 8, so the width tells which one was used.
    EXPECT_EQ(out.env.width, 256);
    EXPECT_TRUE(out.sunOn);
    sc.environment.hdri = "bad.hdr";
    warning.clear();
    assemble(sc, files, warning);
    EXPECT_EQ(warning, "HDRI: это не файл Radiance .hdr");
}

TEST(EnvironmentAssembly, SunDiscRules)
{
    Files files;
    std::string warning;
    scene::Scene sc = sunnyScene();
    TraceScene out = assemble(sc, files, warning);
    ASSERT_TRUE(out.sunOn);
    EXPECT_EQ(out.sunDir, (V3{0, 1, 0}));
    EXPECT_FLOAT_EQ(out.sunCosMax, std::cos(0.27F * kPi / 180.0F));
    // Radiance times the solid angle of the disc must give the illuminance back. For 0.27 degrees
    // the solid angle is about 6.98e-5 sr, so the radiance is near 7.2e8.
    EXPECT_NEAR(out.sunRadiance.x * 2.0F * kPi * (1.0F - out.sunCosMax), 50000.0F, 1.0F);
    // A zero radius is raised to 0.1 degrees; a disc of no size would have no solid angle to
    // spread the illuminance over.
    sc.environment.sunRadius = 0.0F;
    EXPECT_FLOAT_EQ(assemble(sc, files, warning).sunCosMax, std::cos(0.1F * kPi / 180.0F));
    sc.environment.sky = false;
    EXPECT_FALSE(assemble(sc, files, warning).sunOn);
    sc.environment.sky = true;
    sc.environment.closedRoom = true;
    // The map holds no land.hdr, so the empty warning below shows that a closed room does not even
    // report the missing landscape.
    sc.environment.landscapePanorama = "land.hdr";
    sc.portals.push_back({{0, 1, 0}, {0.5F, 0, 0}, {0, 0.5F, 0}, {0, 0, 1}, {}, {}});
    out = assemble(sc, files, warning);
    EXPECT_FALSE(out.sunOn);
    EXPECT_TRUE(out.portals.empty());
    EXPECT_EQ(out.backdrop.width, 0);
    EXPECT_TRUE(warning.empty());
}

TEST(EnvironmentAssembly, LandscapeFromViewOrPanorama)
{
    Files files;
    files.files["land.hdr"] = environmentAssemblyHdrFile(8, 4);
    // The bytes spell "16 8 200", and the decoded view is 16 wide where the panorama is 8, so the
    // backdrop width shows which source won.
    files.files["view.txt"] = {'1', '6', ' ', '8', ' ', '2', '0', '0'};
    files.files["broken.hdr"] = {'#', '?'};
    scene::Scene sc = sunnyScene();
    sc.environment.landscapePanorama = "land.hdr";
    sc.environment.landscapeView = "view.txt";
    std::string warning;
    EXPECT_EQ(assemble(sc, files, warning, test::flatDecoder).backdrop.width, 16);
    TraceScene out = assemble(sc, files, warning);  // no decoder: the panorama
    EXPECT_EQ(out.backdrop.width, 8);
    // The panorama is brought to the brightness of the sky above the horizon, within 2 percent.
    EXPECT_NEAR(out.backdrop.upperMeanLuminance(), out.env.upperMeanLuminance(), 0.02F * out.env.upperMeanLuminance());
    EXPECT_TRUE(warning.empty());
    sc.environment.landscapeView.clear();
    sc.environment.landscapePanorama = "nowhere.hdr";
    assemble(sc, files, warning);
    EXPECT_EQ(warning, "Пейзаж «nowhere.hdr» не найден");
    sc.environment.landscapePanorama = "broken.hdr";
    out = assemble(sc, files, warning);
    EXPECT_EQ(out.backdrop.width, 0);
    EXPECT_NE(warning.find("HDRI:"), std::string::npos);
}

TEST(EnvironmentAssembly, PortalsSortedCappedAndBoxed)
{
    scene::Scene sc;
    for (int i = 0; i < 20; ++i) {
        // Half widths run through 0.10 to 0.14, so portals 4, 9, 14 and 19 tie as largest. Portal
        // 3 is almost a line and is dropped, which leaves 19 for a cap of 16; the cut falls on
        // three of the four narrowest.
        const float half = i == 3 ? 0.00004F : 0.1F + 0.01F * static_cast<float>(i % 5);
        scene::Portal p{{static_cast<float>(i), 1, 0}, {half, 0, 0}, {0, 0.5F, 0}, {0, 0, 1}, {}, {}};
        if (i == 1) p.roomMax = {2, 3, 2};
        sc.portals.push_back(p);
    }
    TraceScene out;
    buildPortals(sc, out);
    ASSERT_EQ(out.portals.size(), 16U);
    for (std::size_t k = 1; k < out.portals.size(); ++k) EXPECT_GE(out.portals[k - 1].area, out.portals[k].area);
    EXPECT_EQ(out.portals[0].c.x, 4.0F);  // first of the largest, in scene order
    EXPECT_EQ(out.portals[1].c.x, 9.0F);
    for (const Portal& p : out.portals) {
        EXPECT_NE(p.c.x, 3.0F);
        if (p.c.x == 1.0F) {
            // A given room box grows by 0.3 on every side, so 0 to (2, 3, 2) becomes −0.3 to (2.3,
            // 3.3, 2.3). Portals with an empty box get a practically unbounded one instead.
            EXPECT_EQ(p.rmax, (V3{2.3F, 3.3F, 2.3F}));
            EXPECT_EQ(p.rmin, (V3{-0.3F, -0.3F, -0.3F}));
        } else {
            EXPECT_EQ(p.rmin.x, -1e6F);
        }
    }
}
