// Denoising: the stage's labels and warnings, the library path through a recording fake (device
// by name, both prefilters before the main filter, errors, every handle released) and the own
// à-trous filter.

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "pathtrace/denoise.h"
#include "pathtrace/render_job.h"

using namespace qor::pathtrace;

namespace {

// Records every call; hands out numbered handles and answers from its settings.
class FakeLibrary final : public DenoiseLibrary {
public:
    // When this is false, newDevice returns null and records no call.
    bool makesDevice = true;
    // deviceError returns this flag and fills in failText either way, so a failure with an empty
    // text can be staged too.
    bool fails = false;
    std::string failText;
    // The answer to every deviceInt query, whatever property is asked. Setting it apart from the
    // requested type shows whether a label comes from the request or from the device's own report.
    int type = 1;
    std::vector<std::string> calls;
    // Handles made and not yet dropped. An empty map at the end of a test means that devices,
    // buffers and filters were all released.
    std::map<void*, int> live;

    void* make(const std::string& what)
    {
        calls.push_back(what);
        // The counter is raised before use, so the first handle is 1 and none is null. The pointer
        // serves only as an identity and is never dereferenced.
        void* h = reinterpret_cast<void*>(++next);
        live[h] = 1;
        return h;
    }
    void drop(void* h, const char* what)
    {
        calls.push_back(what);
        live.erase(h);
    }
    void* newDevice(int t) override { return makesDevice ? make("device " + std::to_string(t)) : nullptr; }
    void commitDevice(void*) override { calls.push_back("commit device"); }
    int deviceInt(void*, const char*) override { return type; }
    bool deviceError(void*, std::string& message) override
    {
        message = failText;
        return fails;
    }
    void releaseDevice(void* d) override { drop(d, "release device"); }
    void* newBuffer(void*, std::size_t) override { return make("buffer"); }
    void writeBuffer(void*, const void*, std::size_t) override {}
    void readBuffer(void*, void* data, std::size_t bytes) override
    {
        calls.push_back("read");
        // Every float read back is 0.5, a value that no input picture here holds at its first
        // pixel, so finding it there proves that the library's output was copied into the colour.
        // The count is bytes / 4 because a float takes four bytes.
        std::fill_n(static_cast<float*>(data), bytes / 4, 0.5F);
    }
    void releaseBuffer(void* b) override { drop(b, "release buffer"); }
    void* newFilter(void*, const char* t) override { return make(std::string("filter ") + t); }
    void setFilterImage(void*, const char* name, void*, int, int) override { calls.push_back(std::string("image ") + name); }
    void setFilterBool(void*, const char* name, bool) override { calls.push_back(std::string("bool ") + name); }
    void setFilterInt(void*, const char* name, int v) override { calls.push_back(std::string("int ") + name + " " + std::to_string(v)); }
    void commitFilter(void*) override { calls.push_back("commit filter"); }
    void executeFilter(void*) override { calls.push_back("execute"); }
    void releaseFilter(void* f) override { drop(f, "release filter"); }
    int physicalDeviceCount() override { return 1; }
    int physicalDeviceInt(int, const char*) override { return 3; }
    std::string physicalDeviceString(int, const char*) override { return "RTX"; }

private:
    std::uintptr_t next = 0;
};

// Puts a library in place for one scope. The destructor resets the setting to null even when an
// assertion leaves the test early, so later tests again start without a library. Declare it after
// the fake, so that it is destroyed first and the setting never points at a dead object.
struct Installed {
    explicit Installed(DenoiseLibrary* l) { setDenoiseLibrary(l); }
    ~Installed() { setDenoiseLibrary(nullptr); }
};

// A job with accumulated buffers that hold sums over samples, not means: with 4 samples the
// normal's 4 stands for 1, the depth's 8 for 2 and the albedo's 2 for 0.5. The colour is already a
// plain picture, flat but for one value.
struct Frame {
    detail::RenderJob job;
    detail::Accum accum;
    std::vector<float> colour;
    Frame(int w, int h, const std::string& device)
    {
        job.width = w;
        job.height = h;
        job.passes = 4;
        job.threads = 2;
        job.settings.denoiseDevice = device;
        accum.allocate(w, h);
        for (std::size_t p = 0; p < accum.samples.size(); ++p) {
            accum.samples[p] = 4.0F;
            accum.normal[3 * p + 1] = 4.0F;
            accum.depth[p] = 8.0F;
            for (int c = 0; c < 3; ++c) accum.albedo[3 * p + c] = 2.0F;
        }
        colour.assign(3 * static_cast<std::size_t>(w) * h, 0.2F);
        // The red channel of pixel (1, 1) stands out, so that a working filter has something to
        // change.
        colour[3 * (w + 1)] = 0.8F;
    }
};

}  // namespace

// The stage returns an empty label and leaves the colour alone when denoising is switched off or
// when no pass has finished; otherwise it names the filter that ran.
TEST(Denoise, StageLabelsAndWarningsWithoutALibrary)
{
    // The remaining checks hold only while no library is installed, so a leftover one stops the
    // test here.
    ASSERT_TRUE(denoiseDevices().empty());
    Frame off(8, 4, "auto");
    off.job.settings.denoise = false;
    std::string warnings;
    const std::vector<float> before = off.colour;
    EXPECT_EQ(detail::denoiseFrame(off.job, off.accum, off.colour, warnings), "");
    off.job.settings.denoise = true;
    off.job.passes = 0;
    EXPECT_EQ(detail::denoiseFrame(off.job, off.accum, off.colour, warnings), "");
    EXPECT_EQ(off.colour, before);
    Frame own(8, 4, "atrous");
    EXPECT_EQ(detail::denoiseFrame(own.job, own.accum, own.colour, warnings), "À-trous");
    EXPECT_TRUE(warnings.empty());
    EXPECT_NE(own.colour, before);
    // Without a library the own filter is the normal case: no warning.
    for (const std::string name : {"auto", "metal"}) {
        Frame f(8, 4, name);
        // The string already carries another stage's warning, which shows that the denoiser
        // neither clears nor extends it.
        std::string w = "LUT «x» не прочитан";
        EXPECT_EQ(detail::denoiseFrame(f.job, f.accum, f.colour, w), "À-trous");
        EXPECT_EQ(w, "LUT «x» не прочитан");
    }
}

// Runs the whole stage on the fake first, then calls denoise directly to check how device names
// turn into type numbers and back into labels.
TEST(Denoise, LibraryPathThroughTheSeam)
{
    FakeLibrary lib;
    const Installed installed(&lib);
    Frame f(8, 4, "cpu");
    std::string warnings;
    EXPECT_EQ(detail::denoiseFrame(f.job, f.accum, f.colour, warnings), "OIDN · cpu");
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(f.colour[0], 0.5F);
    EXPECT_TRUE(lib.live.empty());
    EXPECT_EQ(lib.calls.front(), "device 1");
    // Albedo and normal each get a filter of their own that is set up, executed and released
    // before the next begins. The list ends where the main filter takes its colour image, so
    // moving the main filter ahead of a prefilter breaks the match.
    const std::vector<std::string> prefilters = {"filter RT", "image albedo", "image output", "int quality 6", "commit filter",
                                                 "execute", "release filter", "filter RT", "image normal", "image output",
                                                 "int quality 6", "commit filter", "execute", "release filter", "filter RT",
                                                 "image color"};
    const auto first = std::find(lib.calls.begin(), lib.calls.end(), "filter RT");
    ASSERT_LE(static_cast<std::size_t>(lib.calls.end() - first), lib.calls.size());
    EXPECT_TRUE(std::equal(prefilters.begin(), prefilters.end(), first));
    EXPECT_NE(std::find(lib.calls.begin(), lib.calls.end(), "bool cleanAux"), lib.calls.end());
    EXPECT_EQ(denoiseDevices(), (std::vector<std::string>{"cuda: RTX"}));
    // One request: the device name, the type number that must reach newDevice, the number the fake
    // then reports, and the label expected back. For "hip" the request is 4, the fake reports 5,
    // and the label must be "metal"; the unlisted 9 gives "default".
    struct Case {
        std::string device;
        int deviceType;
        int reported;
        std::string type;
    };
    for (const Case& c : {Case{"cuda", 3, 3, "cuda"}, Case{"hip", 4, 5, "metal"}, Case{"sycl", 2, 9, "default"}, Case{"auto", 0, 2, "sycl"}}) {
        // The check on the first call below needs a log that starts with this case.
        lib.calls.clear();
        lib.type = c.reported;
        // 96 floats are 8 × 4 pixels of three channels.
        std::vector<float> colour(96, 0.1F), aux(96, 0.1F);
        std::string type, error;
        EXPECT_TRUE(denoise(colour, aux, aux, 8, 4, c.device, type, error));
        EXPECT_EQ(lib.calls.front(), "device " + std::to_string(c.deviceType));
        EXPECT_EQ(type, c.type);
    }
}

// A failing device must be noticed before the output is read: the log has no "read", the colour
// keeps its 0.1 and no handle stays live.
TEST(Denoise, LibraryErrorsKeepTheColourAndReleaseEverything)
{
    FakeLibrary lib;
    const Installed installed(&lib);
    lib.fails = true;
    // An error without a text gets the program's own message; a text from the library is passed on
    // unchanged.
    for (const std::string text : {"", "out of memory"}) {
        lib.failText = text;
        std::vector<float> colour(96, 0.1F), aux(96, 0.1F);
        std::string type, error;
        EXPECT_FALSE(denoise(colour, aux, aux, 8, 4, "cpu", type, error));
        EXPECT_EQ(error, text.empty() ? "ошибка шумоподавления" : text);
        EXPECT_EQ(colour[0], 0.1F);
        EXPECT_TRUE(lib.live.empty());
        EXPECT_EQ(std::count(lib.calls.begin(), lib.calls.end(), "read"), 0);
    }
    // The fake still fails with "out of memory", left from the loop's last turn. The stage falls
    // back to its own filter and puts the library's text into the warning.
    Frame f(8, 4, "cpu");
    std::string warnings;
    EXPECT_EQ(detail::denoiseFrame(f.job, f.accum, f.colour, warnings), "À-trous");
    EXPECT_EQ(warnings, "ускоритель шумоподавления не сработал (out of memory)");
}

// A single row of alternating 0 and 1, with the middle pixel's normal left at zero. All guides
// except depth in the last part have one entry per pixel, or three for the vectors.
TEST(Denoise, AtrousKeepsUnguidedPixelsAndSkipsShortPictures)
{
    constexpr int w = 9, h = 1;
    std::vector<float> colour(3 * w), albedo(3 * w, 0.5F), normal(3 * w, 0.0F), depth(w, 1.0F), variance(w, 0.01F);
    for (int x = 0; x < w; ++x) {
        colour[3 * x] = colour[3 * x + 1] = colour[3 * x + 2] = static_cast<float>(x % 2);
        if (x != 4) normal[3 * x + 1] = 1.0F;
    }
    const std::vector<float> before = colour;
    atrousFilter(colour, albedo, normal, depth, variance, w, h, 3);
    // Index 12 is the red of pixel 4, the one without a normal.
    EXPECT_EQ(colour[12], before[12]);  // zero normal: weight 0 everywhere, kept
    // Pixel 1 starts at 1 and must move; pixel 0 starts at 0 and can only rise by taking light
    // from its neighbours.
    EXPECT_NE(colour[3], before[3]);
    EXPECT_GT(colour[0], 0.0F);
    // Eight depths for nine pixels: the filter must return with the picture untouched.
    std::vector<float> shortDepth(w - 1, 1.0F);
    std::vector<float> again = before;
    atrousFilter(again, albedo, normal, shortDepth, variance, w, h, 1);
    EXPECT_EQ(again, before);
}

TEST(Denoise, AFrameOfOneSamplePerPixelIsSmoothedToo)
{
    // A flat grey wall traced once per pixel: the pixels' own spread is zero, the noise is not.
    for (const float samples : {1.0F, 2.0F}) {
        SCOPED_TRACE(samples);
        Frame f(96, 64, "atrous");
        // The seed is fixed, so each run and both sample counts get the same noise.
        std::uint32_t seed = 12345;
        const auto noise = [&seed] {
            seed = seed * 1664525U + 1013904223U;
            // The top 24 bits divided by 2^24 give a value from 0 up to but not including 1, which
            // is then centred on zero. The pixel value below therefore runs from 0.1 to just under
            // 0.7.
            return static_cast<float>(seed >> 8) / 16777216.0F - 0.5F;
        };
        for (std::size_t p = 0; p < f.accum.samples.size(); ++p) {
            f.accum.samples[p] = samples;
            f.accum.normal[3 * p + 1] = samples;
            f.accum.depth[p] = 2.0F * samples;
            for (int c = 0; c < 3; ++c) f.accum.albedo[3 * p + c] = 0.5F * samples;
            const float v = 0.4F + 0.6F * noise();
            for (int c = 0; c < 3; ++c) f.colour[3 * p + c] = v;
            // The sum of squares equals samples × v², so the mean square less the squared mean is
            // zero at each pixel. A filter that trusted this spread alone would take the noise for
            // detail.
            f.accum.lumaSq[p] = samples * v * v;
        }
        // The standard deviation of the red channel over the picture; all three channels are
        // equal. The max keeps rounding from sending a tiny negative number into the root.
        const auto spread = [&f] {
            double sum = 0.0, sq = 0.0;
            const double n = static_cast<double>(f.accum.samples.size());
            for (std::size_t p = 0; p < f.accum.samples.size(); ++p) sum += f.colour[3 * p], sq += f.colour[3 * p] * f.colour[3 * p];
            return std::sqrt(std::max(0.0, sq / n - (sum / n) * (sum / n)));
        };
        const double before = spread();
        std::string warnings;
        EXPECT_EQ(detail::denoiseFrame(f.job, f.accum, f.colour, warnings), "À-trous");
        EXPECT_LT(spread(), 0.2 * before);
    }
}
