// Timing of the room lights: the fixtures of a well-lit bathroom (eight spots, a strip loop in a
// profile, a mirror light, a pendant, a sconce) with their bodies, and reading IES files of a
// typical (37 × 24) and of the largest accepted (1000 × 1000) table.
#include <benchmark/benchmark.h>

#include <charconv>
#include <string>

#include "model/room.h"
#include "numbered.h"
#include "scene/light/light_profile.h"
#include "scene/light/room_lights.h"

using namespace qor;

namespace {

model::Room bathroom()
{
    model::Room room;
    room.id = "bath";
    room.contour = {{0, 0}, {3000, 0}, {3000, 2400}, {0, 2400}};
    room.height = 2700;
    // Two rows of four: i % 4 picks the column and the integer division i / 4 the row, so spot 5
    // stands at x = 1100, y = 1800.
    for (int i = 0; i < 8; ++i) {
        model::Light spot;
        spot.id = numbered("spot", i);
        spot.x = 400 + 700 * (i % 4);
        spot.y = 600 + 1200 * (i / 4);
        room.lights.push_back(spot);
    }
    model::Light strip;
    strip.id = "strip";
    strip.kind = model::LightKind::Strip;
    strip.path = {{100, 100}, {2900, 100}, {2900, 2300}, {100, 2300}};
    // Joins the last point to the first, so four points give four sides, 2 × (2800 + 2200) = 10000
    // mm in all.
    strip.closed = true;
    strip.z = 300;
    room.lights.push_back(strip);
    for (auto kind : {model::LightKind::Mirror, model::LightKind::Pendant, model::LightKind::Sconce}) {
        model::Light l;
        l.id = model::lightKindName(kind);
        l.kind = kind;
        l.x = 1500;
        l.y = 20;
        l.fromCeiling = kind == model::LightKind::Pendant;
        l.z = kind == model::LightKind::Pendant ? 800 : 1800;
        l.rotation = 90;
        room.lights.push_back(l);
    }
    return room;
}

void roomLights(benchmark::State& state)
{
    const model::Room room = bathroom();
    std::size_t triangles = 0;
    for (auto _ : state) {
        // A new scene in each round, so that the meshes counted below belong to one build.
        scene::Scene scene;
        scene::addRoomLights(room, {}, scene, {});
        for (const auto& mesh : scene.meshes) triangles += mesh.indices.size() / 3;
        benchmark::DoNotOptimize(scene);
    }
    // The sum runs over all rounds, so the division gives the triangles of one build.
    state.counters["triangles"] = benchmark::Counter(static_cast<double>(triangles) / static_cast<double>(state.iterations()));
}
BENCHMARK(roomLights)->Unit(benchmark::kMicrosecond);

/// The number in the C locale's form, with up to three decimals.
std::string number(double value)
{
    char buffer[32];
    // to_chars writes no terminating zero, so the string is made from the range; 32 characters are
    // ample for the values used here.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3).ptr;
    return {buffer, end};
}

std::string iesFile(int vertical, int horizontal)
{
    std::string text = "IESNA:LM-63-2002\n[TEST] bench\nTILT=NONE\n1 1000 1 " + number(vertical) + " " +
                       number(horizontal) + " 1 2 0.1 0.1 0\n1 1 20\n";
    // Both ends are included: 37 angles give steps of 5 degrees from 0 to 180. It takes at least
    // two angles, or the divisor is zero.
    for (int v = 0; v < vertical; ++v) text += number(180.0 * v / (vertical - 1)) + " ";
    text += "\n";
    // The full turn is left out, as it repeats angle 0: 24 angles go from 0 to 345 in steps of 15.
    for (int h = 0; h < horizontal; ++h) text += number(360.0 * h / horizontal) + " ";
    text += "\n";
    for (int h = 0; h < horizontal; ++h) {
        // Falls with v and rises slightly with h; at 1000 × 1000 the values run from 100.9 to
        // 1009.99, so none is negative.
        for (int v = 0; v < vertical; ++v) text += number(1000.0 - v * 0.9 + h * 0.01) + " ";
        text += "\n";
    }
    return text;
}

void parseIesFile(benchmark::State& state)
{
    const std::string text = iesFile(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::vector<float> profile;
    std::string error;
    for (auto _ : state) {
        if (!scene::parseIes(text, profile, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(profile);
    }
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(parseIesFile)->Args({37, 24})->Args({1000, 1000})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
