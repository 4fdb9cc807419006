// The display picture: exposure scale, the quick exposure estimate of a frame, the development of
// every pixel and the parallel-rows routine.

#include "pathtrace/display_picture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "pathtrace/lut.h"
#include "pathtrace/pixel_rng.h"

namespace qor::pathtrace {

// Turns a linear frame into 8-bit RGBA and estimates an exposure value for it. developImage sizes
// the outputs, then runs Development::pixel over rows that parallelRows hands to the threads. A
// pixel depends only on its position and on inputs that stay read-only meanwhile, so the picture
// does not vary with the number of threads.
double exposureScale(double ev) { return 1.0 / (std::exp2(ev) * 1.2); }

double frameEv(const std::vector<float>& frame, int width, int height)
{
    std::vector<double> logs;
    for (int y = 0; y < height; y += 2)
        for (int x = 0; x < width; x += 2) {
            const float* c = frame.data() + 3 * (static_cast<std::size_t>(y) * width + x);
            const float Y = lum({c[0], c[1], c[2]});
            if (Y > 0.0001F) logs.push_back(std::log2(static_cast<double>(Y)));
        }
    if (logs.empty()) return 0.0;
    std::sort(logs.begin(), logs.end());
    const std::size_t n = logs.size();
    // Drops the darkest tenth and the brightest twentieth so that extremes do not steer the mean:
    // 200 logs keep indices 20 to 189, and a single log is kept.
    const std::size_t first = n / 10;
    const std::size_t last = n - n / 20;
    double sum = 0.0;
    for (std::size_t i = first; i < last; ++i) sum += logs[i];
    const double m = sum / static_cast<double>(std::max<std::size_t>(last > first ? last - first : 0, 1));
    // Equals m + 3, since 100 / 12.5 is 8.
    return std::log2(std::exp2(m) * 100.0 / 12.5);
}

void runThreads(int threads, const std::function<void()>& work)
{
    std::vector<std::thread> started;
    try {
        for (int t = 1; t < threads; ++t) started.emplace_back(work);
    } catch (...) {
        // Destroying a joinable std::thread ends the program, so the started ones are joined
        // before the vector unwinds.
        for (std::thread& t : started) t.join();
        throw;
    }
    work();
    for (std::thread& t : started) t.join();
}

void parallelRows(int count, int threads, const std::function<void(int)>& body)
{
    std::atomic<int> counter{0};
    runThreads(threads, [&] {
        // Each thread stops at the first index past the end: with count 3 and two threads, 3 and 4
        // end the loops. Calls overlap, so body may write only what belongs to its own index.
        for (int i = counter.fetch_add(1); i < count; i = counter.fetch_add(1)) body(i);
    });
}

namespace {

struct Development {
    const std::vector<float>& frame;
    int w;
    int h;
    float scale;
    const float* m;
    const std::vector<float>& glow;
    int toneCurve;
    bool lensLook;
    const Lut& lut;

    void pixel(int x, int y, std::uint8_t* rgba, float* display) const
    {
        const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
        float e = scale;
        if (lensLook) {
            const float dy = y + 0.5F - h / 2.0F, dx = x + 0.5F - w / 2.0F;
            // Runs from 0 at the centre to 1 at the corner, where the factor below falls to 0.85.
            const float rho2 = (dy * dy + dx * dx) / ((h / 2.0F) * (h / 2.0F) + (w / 2.0F) * (w / 2.0F));
            e *= 1.0F - 0.15F * rho2 * rho2;
        }
        float c[3];
        // Glow is added after scale and vignette, so it must arrive already exposed.
        for (int k = 0; k < 3; ++k) c[k] = e * frame[3 * i + k] + (glow.empty() ? 0.0F : glow[3 * i + k]);
        float b[3];
        for (int k = 0; k < 3; ++k) b[k] = std::max(0.0F, m[3 * k] * c[0] + m[3 * k + 1] * c[1] + m[3 * k + 2] * c[2]);
        if (toneCurve == 1)
            toneAgx(b);
        else
            toneNeutral(b);
        // Hashing the pixel index makes the noise repeatable: bits 0 to 7 give dither within half
        // an 8-bit step, bits 8 to 17 grain within one percent.
        const std::uint32_t o = lowbias32(static_cast<std::uint32_t>(i) * 0x9E3779B1U);
        const float t = ((o & 0xFFU) / 255.0F - 0.5F) / 255.0F;
        const float g = lensLook ? 1.0F + 0.02F * (((o >> 8) & 0x3FFU) / 1023.0F - 0.5F) : 1.0F;
        for (float& v : b) v = srgbEncode(v);
        lut.apply(b);
        for (int k = 0; k < 3; ++k) {
            const float v = std::clamp(b[k] * g, 0.0F, 1.0F);
            if (display != nullptr) display[k] = v;
            // Dither touches the byte but not the display float: 100.25 / 255 becomes 101 in about
            // a quarter of the pixels and 100 in the rest.
            rgba[k] = static_cast<std::uint8_t>(static_cast<int>(std::clamp(v + t, 0.0F, 1.0F) * 255.0F + 0.5F));
        }
        rgba[3] = 255;
    }
};

}  // namespace

void developImage(PhotoImage& out, const std::vector<float>& frame, int width, int height, double scale,
                  const float whiteMatrix[9], const std::vector<float>& glowPicture, int toneCurve, bool lensLook,
                  const Lut& lut, int threads, std::vector<float>* display)
{
    out.width = width;
    out.height = height;
    const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    out.rgba.resize(4 * n);
    if (display != nullptr) display->resize(3 * n);
    const Development dev{frame, width, height, static_cast<float>(scale), whiteMatrix, glowPicture, toneCurve, lensLook, lut};
    parallelRows(height, threads, [&](int y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
            dev.pixel(x, y, out.rgba.data() + 4 * i, display != nullptr ? display->data() + 3 * i : nullptr);
        }
    });
}

}  // namespace qor::pathtrace
