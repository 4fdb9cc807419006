// The size the shader warm-up draws a view's frames at: much smaller than the view, and with every
// texture the frame samples at that size (the edge, its half and its quarter rounded up) a power of
// two exactly where the view's is, on which the software renderer's programs depend; and where a
// warm-up runs at all.
#include "viewport/shader_warmup.h"

#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace qor::viewport {
namespace {

bool powerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

TEST(WarmupEdge, IsSmallerWithThePowersOfTwoOfTheView)
{
    struct Case {
        int view;
        int warmup;
    };
    const Case cases[] = {
        {1280, 160}, {720, 90},   // the usual view: an eighth of each edge
        {640, 80},   {1024, 128}, // a power of two stays one, its half and quarter too
        {1023, 127},              // a half and a quarter that are powers of two while the edge is not
        {1317, 164}, {803, 100},  // odd sizes of a window's layout
        {100, 33},                // at least 32, and 32 itself is a power of two
        {64, 32},    {20, 20}, {1, 1},  // no smaller edge: the edge itself
    };
    for (const Case& c : cases) {
        const int edge = warmupEdge(c.view);
        EXPECT_EQ(edge, c.warmup) << "view edge " << c.view;
        EXPECT_LE(edge, c.view);
        for (const int d : {1, 2, 4})
            EXPECT_EQ(powerOfTwo((edge + d - 1) / d), powerOfTwo((c.view + d - 1) / d))
                << "view edge " << c.view << ", divided by " << d;
    }
}

TEST(ShaderWarmupWanted, OnlyASoftwareRendererWithOpenGlOnOtherThreads)
{
    struct Case {
        const char* renderer;
        bool threaded;  ///< the platform makes contexts current on other threads
        const char* cacheOff;  ///< MESA_SHADER_CACHE_DISABLE, null for unset
        bool wanted;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true, nullptr, true},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", false, nullptr, false},  // the view starts on its own thread
        {"softpipe", false, nullptr, false},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true, "true", true},  // every start compiles: off the window's thread
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true, "0", true},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", true, nullptr, false},
    };
    const QByteArray kept = qgetenv("MESA_SHADER_CACHE_DISABLE");
    const bool wasSet = qEnvironmentVariableIsSet("MESA_SHADER_CACHE_DISABLE");
    for (const Case& c : cases) {
        if (c.cacheOff)
            qputenv("MESA_SHADER_CACHE_DISABLE", c.cacheOff);
        else
            qunsetenv("MESA_SHADER_CACHE_DISABLE");
        EXPECT_EQ(shaderWarmupWanted(c.renderer, c.threaded), c.wanted)
            << c.renderer << ", threaded " << c.threaded << ", cache off " << (c.cacheOff ? c.cacheOff : "unset");
    }
    if (wasSet)
        qputenv("MESA_SHADER_CACHE_DISABLE", kept);
    else
        qunsetenv("MESA_SHADER_CACHE_DISABLE");
}

}  // namespace
}  // namespace qor::viewport
