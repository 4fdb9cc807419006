// Timing of the picture services the renderers call: reading a 4096 × 2048 run-length .hdr sky and
// reducing it to 1024 wide, turning a 4096 × 2048 RGBA picture into a linear image 512 wide, the
// derived normal and roughness maps of a 2048 × 2048 picture, the box blur at several radii (its
// cost must not depend on the radius), and the metallic-roughness PNG of a 2048 × 2048 grey map.
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include "scene/picture/derived_maps.h"
#include "scene/picture/height_field.h"
#include "scene/picture/linear_image.h"
#include "scene/picture/png_codec.h"
#include "scene/picture/radiance_hdr.h"

using namespace qor::scene;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A channel of a scanline in the run-length form: runs of 4 or more equal bytes, literals between.
void encodeChannel(const Bytes& values, Bytes& out)
{
    std::size_t i = 0;
    while (i < values.size()) {
        std::size_t run = 1;
        while (i + run < values.size() && run < 127 && values[i + run] == values[i]) ++run;
        if (run >= 4) {
            out.insert(out.end(), {static_cast<std::uint8_t>(128 + run), values[i]});
            i += run;
            continue;
        }
        std::size_t end = i;
        while (end < values.size() && end - i < 128) {
            if (end + 3 < values.size() && values[end] == values[end + 1] && values[end] == values[end + 2] &&
                values[end] == values[end + 3])
                break;
            ++end;
        }
        out.push_back(static_cast<std::uint8_t>(end - i));
        out.insert(out.end(), values.begin() + static_cast<std::ptrdiff_t>(i), values.begin() + static_cast<std::ptrdiff_t>(end));
        i = end;
    }
}

// A sky: blue brightening to the horizon with noise and a sun, a flat dark ground below.
Bytes skyHdr(int width, int height)
{
    const std::string head = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y " + std::to_string(height) + " +X " +
                             std::to_string(width) + "\n";
    Bytes out(head.begin(), head.end());
    std::mt19937 random(1);
    std::vector<Bytes> channels(4, Bytes(width));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool ground = y >= height / 2;
            const bool sun = std::hypot(x - width / 3, y - height / 5) < 20;
            channels[0][x] = ground ? 90 : static_cast<std::uint8_t>(120 + y * 100 / height + random() % 8);
            channels[1][x] = ground ? 80 : static_cast<std::uint8_t>(160 + y * 60 / height + random() % 8);
            channels[2][x] = ground ? 70 : static_cast<std::uint8_t>(240 - random() % 8);
            channels[3][x] = sun ? 140 : 128;
        }
        out.insert(out.end(), {2, 2, static_cast<std::uint8_t>(width >> 8), static_cast<std::uint8_t>(width & 0xFF)});
        for (const Bytes& c : channels) encodeChannel(c, out);
    }
    return out;
}

// A tile picture: a soft wave of shading with fine grain, RGBA.
Bytes tilePicture(int width, int height)
{
    std::mt19937 random(2);
    Bytes out(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int v = 128 + static_cast<int>(60 * std::sin(x * 0.05) * std::cos(y * 0.07)) + static_cast<int>(random() % 24);
            std::uint8_t* p = out.data() + (static_cast<std::size_t>(y) * width + x) * 4;
            p[0] = static_cast<std::uint8_t>(v);
            p[1] = static_cast<std::uint8_t>(v - 8);
            p[2] = static_cast<std::uint8_t>(v - 16);
            p[3] = 255;
        }
    return out;
}

// A grey PNG (colour type 0) of the tile picture's red channel.
Bytes greyPng(int width, int height)
{
    const Bytes picture = tilePicture(width, height);
    Bytes raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < width; ++x) raw.push_back(picture[(static_cast<std::size_t>(y) * width + x) * 4]);
    }
    uLongf length = compressBound(raw.size());
    Bytes packed(length);
    compress2(packed.data(), &length, raw.data(), raw.size(), 6);
    packed.resize(length);
    Bytes header;
    appendBe32(header, static_cast<std::uint32_t>(width));
    appendBe32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 0, 0, 0, 0});
    Bytes out{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    appendPngChunk(out, "IHDR", header);
    appendPngChunk(out, "IDAT", packed);
    appendPngChunk(out, "IEND", {});
    return out;
}

const Bytes& sky()
{
    static const Bytes data = skyHdr(4096, 2048);
    return data;
}

// Argument 0 reads into a new image each time, 1 into the same image again. The first pays for
// touching 100 MB of fresh memory, which costs far more on some machines than the decoding itself.
void BM_ReadHdr(benchmark::State& state)
{
    sky();
    std::string error;
    LinearImage kept;
    if (state.range(0) == 1) readHdr(sky(), kept, error);
    for (auto _ : state) {
        LinearImage fresh;
        LinearImage& image = state.range(0) == 1 ? kept : fresh;
        if (!readHdr(sky(), image, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(image.pixels.data());
    }
    state.counters["MB"] = static_cast<double>(sky().size()) / 1e6;
}
BENCHMARK(BM_ReadHdr)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ShrinkLinearImage(benchmark::State& state)
{
    LinearImage decoded;
    std::string error;
    readHdr(sky(), decoded, error);
    for (auto _ : state) {
        state.PauseTiming();
        LinearImage image = decoded;
        state.ResumeTiming();
        shrinkLinearImage(image, 1024);
        benchmark::DoNotOptimize(image.pixels.data());
    }
}
BENCHMARK(BM_ShrinkLinearImage)->Unit(benchmark::kMillisecond);

void BM_LinearImage(benchmark::State& state)
{
    const Bytes picture = tilePicture(4096, 2048);
    for (auto _ : state) {
        const LinearImage image = linearImage(4096, 2048, picture.data(), 512);
        benchmark::DoNotOptimize(image.pixels.data());
    }
}
BENCHMARK(BM_LinearImage)->Unit(benchmark::kMillisecond);

// Argument 0 a normal map, 1 a roughness map.
void BM_DeriveMapInPlace(benchmark::State& state)
{
    const Bytes picture = tilePicture(2048, 2048);
    for (auto _ : state) {
        state.PauseTiming();
        Bytes pixels = picture;
        state.ResumeTiming();
        deriveMapInPlace(pixels.data(), 2048, 2048, 2048 * 4, state.range(0) == 1, 0.3, 0.68, 0.92);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_DeriveMapInPlace)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BoxBlur(benchmark::State& state)
{
    std::vector<float> field(2048 * 2048);
    std::mt19937 random(3);
    for (float& v : field) v = static_cast<float>(random() % 1000) / 1000.0F;
    for (auto _ : state) benchmark::DoNotOptimize(boxBlur(field, 2048, 2048, static_cast<int>(state.range(0))).data());
}
BENCHMARK(BM_BoxBlur)->Arg(1)->Arg(128)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_MetallicRoughnessPng(benchmark::State& state)
{
    const Bytes png = greyPng(2048, 2048);
    for (auto _ : state) benchmark::DoNotOptimize(metallicRoughnessPng(png).data());
}
BENCHMARK(BM_MetallicRoughnessPng)->Unit(benchmark::kMillisecond);

// The two halves of the conversion: reading the grey channel and writing the RGB file.
void BM_ReadPngChannel(benchmark::State& state)
{
    const Bytes png = greyPng(2048, 2048);
    int width = 0;
    int height = 0;
    Bytes grey;
    for (auto _ : state) benchmark::DoNotOptimize(readPngChannel(png, width, height, grey, 0));
}
BENCHMARK(BM_ReadPngChannel)->Unit(benchmark::kMillisecond);

void BM_WritePng(benchmark::State& state)
{
    const Bytes png = greyPng(2048, 2048);
    int width = 0;
    int height = 0;
    Bytes grey;
    readPngChannel(png, width, height, grey, 0);
    Bytes rgb(grey.size() * 3);
    for (std::size_t i = 0; i < grey.size(); ++i) {
        rgb[i * 3] = 255;
        rgb[i * 3 + 1] = grey[i];
    }
    Bytes out;
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(writePng(width, height, rgb, out, error));
}
BENCHMARK(BM_WritePng)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
