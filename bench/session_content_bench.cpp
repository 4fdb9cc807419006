// The session's content: rebuilding the merged catalogue (10,000 articles and 1,000 products in ten
// installed packages, two price lists of 5,000 entries each), as after every price change; content
// paths resolved from eight threads (remembered hits) and missed (four probes each); and merging a
// freshly installed package of 500 articles into that catalogue.

#include <memory>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "base/content_files.h"
#include "desktop/session/session.h"
#include "numbered.h"
#include "store/package_store.h"
#include "store/package_verify.h"
#include "temp_folder.h"

namespace {

using namespace qor;
using Bytes = std::vector<std::uint8_t>;

constexpr int kPackages = 10;
constexpr int kSkusPerPackage = 1000;
constexpr int kAssetsPerPackage = 100;
constexpr int kPriceEntries = 5000;
// The constructor writes this many small files and the hit benchmark cycles through exactly the
// same names, so both loops must keep using this constant.
constexpr int kContentFiles = 64;

// The fixed seed gives the same key pair on every call, so packages signed in one place verify
// against the public key listed in install() and in the session's configuration.
store::KeyPair benchKey()
{
    std::array<std::uint8_t, 32> seed{};
    seed.fill(42);
    return store::KeyPair::fromSeed(seed);
}

// Builds one signed package in memory whose only file is catalog.json. Article and asset ids start
// with the package id, which keeps them distinct between packages; a failed write throws.
Bytes buildPackage(const std::string& id, int skus, int assets)
{
    nlohmann::json skuList = nlohmann::json::array();
    for (int i = 0; i < skus; ++i)
        skuList.push_back({{"id", numbered(id + "-", i)}, {"name", numbered("Плитка керамическая ", i)},
                           {"manufacturer", "Фабрика"}, {"article", numbered(id + "-A", i)},
                           {"collection", numbered("Коллекция ", i % 40)}, {"size", {300, 600}},
                           {"price", {{"perM2", 150000 + i}}}});
    // Starts as an explicit array because bench.download asks for 0 assets: the loop then adds
    // nothing and the text holds [], where a default json value would be dumped as null.
    nlohmann::json assetList = nlohmann::json::array();
    for (int i = 0; i < assets; ++i)
        assetList.push_back({{"id", numbered(id + "-a", i)}, {"name", numbered("Изделие ", i)}, {"kind", "basin"},
                             {"size", {600, 450, 200}}});
    const std::string catalog =
        nlohmann::json{{"format", "qor-catalog"}, {"version", 1}, {"skus", skuList}, {"assets", assetList}}.dump();
    store::PackageManifest manifest{id, "Пакет " + id, "factory", "1.0", "2026-01-01", {}, {}, false, false};
    Bytes out;
    std::string error;
    if (!store::writePackage(manifest, {{"catalog.json", Bytes(catalog.begin(), catalog.end())}}, benchKey(), out, error))
        throw std::runtime_error(error);
    return out;
}

// Opens a store of its own on the root for each package. A failed open skips the install, and
// either failure throws with the store's message.
void install(const std::string& root, const Bytes& package)
{
    store::PackageStore packages;
    std::string error;
    store::PackageManifest manifest;
    std::vector<std::string> warnings;
    store::PackageStoreConfig config;
    config.trustedKeys = {toHex(benchKey().publicKey.data(), benchKey().publicKey.size())};
    if (!packages.open(root, error) || !packages.install(package, config, manifest, warnings, error))
        throw std::runtime_error(error);
}

/// A price list of which every other entry names an installed article.
std::string priceList(int offset)
{
    nlohmann::json prices = nlohmann::json::object();
    for (int i = 0; i < kPriceEntries; ++i) {
        // Doubling i keeps the parity of the offset, so list 0 names even articles and list 1 odd
        // ones, and the two never share a key. With offset 0, i = 499 gives article 998, which a
        // package of 1000 holds, while i = 500 gives 1000, which is past its end.
        const int package = i % kPackages;
        const int sku = (i * 2 + offset) % (kSkusPerPackage * 2);
        // The key is the lower-case form of the manufacturer and article that buildPackage writes.
        prices[numbered("фабрика|bench.p" + std::to_string(package) + "-a", sku)] = {{"perM2", 100000 + i}};
    }
    return nlohmann::json{{"format", "qor-user-prices"}, {"version", 1}, {"prices", prices}}.dump();
}

// The folder is declared before the session, so it is destroyed after it and the session's files
// outlive the session.
struct Content {
    TempFolder folder{"qor_bench_content_"};
    std::unique_ptr<desktop::Session> session;

    Content()
    {
        // Packages, price lists and content files are all on disk before the session is
        // constructed over them.
        for (int p = 0; p < kPackages; ++p)
            install(folder.file("user/catalog"), buildPackage(numbered("bench.p", p), kSkusPerPackage, kAssetsPerPackage));
        folder.write("user/prices.json", priceList(0));
        folder.write("user/salon_prices.json", priceList(1));
        for (int i = 0; i < kContentFiles; ++i) folder.write(numbered("data/materials/m/", i) + ".png", "png");
        desktop::SessionConfig config;
        config.dataDir = folder.file("data");
        config.userDir = folder.file("user");
        config.installDemoPackage = false;
        config.recoveryEnabled = false;
        config.trustedPublisherKeys = toHex(benchKey().publicKey.data(), benchKey().publicKey.size());
        session = std::make_unique<desktop::Session>(std::move(config));
        // Installed only once the session exists, so the session's constructor cannot have read
        // this package.
        install(folder.file("user/catalog"), buildPackage("bench.download", 500, 0));
    }
};

// Built on the first call, by whichever benchmark runs first, and then shared, so changes one
// benchmark makes to the session stay for the next. Initialisation of a static local is
// thread-safe, which the eight-thread run relies on when it is the first caller.
Content& content()
{
    static Content shared;
    return shared;
}

void BM_LoadLibraries(benchmark::State& state)
{
    desktop::Session& session = *content().session;
    for (auto _ : state) session.loadLibraries(false);
    state.counters["skus"] = static_cast<double>(session.catalog.skus.size());
    state.counters["assets"] = static_cast<double>(session.catalog.assets.size());
}
BENCHMARK(BM_LoadLibraries)->Unit(benchmark::kMillisecond);

// The names are built before the loop, so joining strings is not timed.
void BM_ResolveContentPathHit(benchmark::State& state)
{
    desktop::Session& session = *content().session;
    std::vector<std::string> names;
    for (int i = 0; i < kContentFiles; ++i) names.push_back(numbered("m/", i) + ".png");
    // Each thread has its own counter starting at its index: thread 7 begins with the eighth name
    // and wraps to the first after the 64th.
    std::size_t next = static_cast<std::size_t>(state.thread_index());
    for (auto _ : state) benchmark::DoNotOptimize(session.resolveContentPath(names[next++ % names.size()]));
}
BENCHMARK(BM_ResolveContentPathHit)->Threads(1)->Threads(8)->UseRealTime();

// Content writes nothing under textures, so this name has no file to find.
void BM_ResolveContentPathMiss(benchmark::State& state)
{
    desktop::Session& session = *content().session;
    for (auto _ : state) benchmark::DoNotOptimize(session.resolveContentPath("textures/missing.png"));
}
BENCHMARK(BM_ResolveContentPathMiss)->Unit(benchmark::kMicrosecond);

// Every iteration merges the same package id into the shared session, and the catalogue is not
// restored in between; the article count is read after the last merge.
void BM_MergeDownloadedPackages(benchmark::State& state)
{
    desktop::Session& session = *content().session;
    for (auto _ : state) session.mergeDownloadedPackages({"bench.download"});
    state.counters["skus"] = static_cast<double>(session.catalog.skus.size());
}
BENCHMARK(BM_MergeDownloadedPackages)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
