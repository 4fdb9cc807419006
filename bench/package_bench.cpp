// Catalogue packages: verifying and installing a 64 MiB package (a few hundred stored pictures and a
// deflated catalogue of 5,000 articles), its index rows alone, merging the catalogues of 20
// installed packages, and reading a catalogue file of 10,000 articles.

#include <filesystem>
#include <random>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "base/content_files.h"
#include "store/catalog_file.h"
#include "store/package_index.h"
#include "store/package_store.h"
#include "store/package_verify.h"

namespace {

using namespace qor::store;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// 320 pictures of 200 KiB make 62.5 MiB, so nearly all of the big package is picture data.
constexpr int kPictures = 320;
constexpr std::size_t kPictureBytes = 200 * 1024;

// The seed is fixed, so each call gives the same pair. buildPackage signs with it and benchConfig
// lists its public half; both must go on using this one function, or the packages would carry a
// key the configuration does not list.
KeyPair benchKey()
{
    std::array<std::uint8_t, 32> seed{};
    seed.fill(42);
    return KeyPair::fromSeed(seed);
}

PackageStoreConfig benchConfig()
{
    const KeyPair key = benchKey();
    return {{qor::toHex(key.publicKey.data(), key.publicKey.size())}, false, false, false};
}

// A catalogue of `skus` tiles (each face naming one of the pictures) and `assets` products.
std::string catalogOf(const std::string& prefix, int skus, int assets, int pictures)
{
    nlohmann::json skuList = nlohmann::json::array();
    for (int i = 0; i < skus; ++i) {
        const std::string id = prefix + std::to_string(i);
        nlohmann::json sku = {{"id", id},
                              {"name", "Плитка керамическая " + id},
                              {"manufacturer", "Фабрика"},
                              {"collection", "Коллекция " + std::to_string(i % 40)},
                              {"material", "porcelain"},
                              {"size", {300, 600}},
                              {"price", {{"perM2", 150000 + i}}}};
        // With no pictures the face is left out, which also keeps the remainder by zero from being
        // computed. Otherwise the articles share the pictures in turn: of 320 pictures, article
        // 321 names textures/1.jpg. The names must match the keys buildPackage gives its files.
        if (pictures > 0)
            sku["faces"] = {{{"name", "A"}, {"albedo", {{"file", "textures/" + std::to_string(i % pictures) + ".jpg"}}}}};
        skuList.push_back(std::move(sku));
    }
    nlohmann::json assetList = nlohmann::json::array();
    for (int i = 0; i < assets; ++i)
        assetList.push_back({{"id", prefix + "a" + std::to_string(i)},
                             {"name", "Изделие " + std::to_string(i)},
                             {"kind", "basin"},
                             {"size", {600, 450, 200}}});
    return nlohmann::json{{"format", "qor-catalog"}, {"version", 1}, {"skus", skuList}, {"assets", assetList}}.dump();
}

// Builds a signed package in memory. The id also prefixes the ids in the catalogue, so packages
// with different ids do not share articles. A failed write throws, since no case can run without
// its package.
Bytes buildPackage(const std::string& id, int skus, int assets, int pictures, std::size_t pictureBytes)
{
    std::map<std::string, Bytes> files;
    const std::string catalog = catalogOf(id + "-", skus, assets, pictures);
    files["catalog.json"] = Bytes(catalog.begin(), catalog.end());
    // Random bytes do not shrink when deflated, so the pictures keep their full size in the
    // package, and the fixed seed gives the same bytes on each run.
    std::mt19937 random(7);
    for (int i = 0; i < pictures; ++i) {
        Bytes picture(pictureBytes);
        for (auto& b : picture) b = static_cast<std::uint8_t>(random());
        files["textures/" + std::to_string(i) + ".jpg"] = std::move(picture);
    }
    PackageManifest manifest;
    manifest.id = id;
    manifest.name = id;
    manifest.version = "1.0";
    Bytes out;
    std::string error;
    if (!writePackage(manifest, files, benchKey(), out, error)) throw std::runtime_error(error);
    return out;
}

// Built on the first call and shared by the cases that verify, install and index it. They call it
// ahead of their timed loops, so building it is not measured. The cases that give bytes away move
// from a copy, as this one has to stay whole.
const Bytes& bigPackage()
{
    static const Bytes package = buildPackage("big", 5000, 1000, kPictures, kPictureBytes);
    return package;
}

fs::path benchFolder(const std::string& name)
{
    const fs::path folder = fs::temp_directory_path() / ("qor_package_bench_" + name);
    // Clears what an interrupted run may have left, so a case starts from an empty folder. Each
    // case passes a name of its own.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

void BM_VerifyPackage(benchmark::State& state)
{
    const Bytes& package = bigPackage();
    const PackageStoreConfig config = benchConfig();
    for (auto _ : state) {
        // Callers hand over bytes they read; the copy that stands in for the read is not timed.
        state.PauseTiming();
        Bytes bytes = package;
        state.ResumeTiming();
        // Declared inside the loop, so each pass fills an empty result, and freeing it belongs to
        // the measured time.
        VerifiedPackage result;
        std::string error;
        if (!verifyPackage(std::move(bytes), config, result, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(result.contents.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * package.size()));
}
BENCHMARK(BM_VerifyPackage)->Unit(benchmark::kMillisecond);

// A fresh install (the store emptied between iterations, untimed) or an install over itself.
void BM_InstallPackage(benchmark::State& state)
{
    const bool over = state.range(0) != 0;
    const Bytes& package = bigPackage();
    const PackageStoreConfig config = benchConfig();
    const fs::path root = benchFolder(over ? "over" : "fresh");
    PackageStore store;
    std::string error;
    store.open(root.string(), error);
    PackageManifest manifest;
    std::vector<std::string> warnings;
    // This first install is not timed: with it in place, each timed one meets a package of the
    // same id and version.
    if (over) store.install(package, config, manifest, warnings, error);
    for (auto _ : state) {
        state.PauseTiming();
        // On the first pass there is nothing to remove yet, so the outcome is not tested here.
        if (!over) store.remove("big", error);
        Bytes bytes = package;
        state.ResumeTiming();
        if (!store.install(std::move(bytes), config, manifest, warnings, error)) state.SkipWithError(error.c_str());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * package.size()));
    fs::remove_all(root);
}
BENCHMARK(BM_InstallPackage)->Arg(0)->Arg(1)->ArgName("over")->Unit(benchmark::kMillisecond);

// The index part of an install alone: the package row and its 6,000 item rows in one transaction.
void BM_InstallIndexRows(benchmark::State& state)
{
    VerifiedPackage package;
    std::string error;
    // Verified once before the loop, so the loop measures rows and commit without hashing or
    // unpacking.
    verifyPackage(bigPackage(), benchConfig(), package, error);
    const fs::path root = benchFolder("rows");
    sqlite3* db = nullptr;
    sqlite3_open((root / "index.sqlite").c_str(), &db);
    // SQLite cannot switch to or from WAL inside a transaction, so this runs before the first
    // BEGIN.
    runIndexScript(db, "PRAGMA journal_mode=WAL", error);
    runIndexScript(db, kPackageIndexSchema, error);
    for (auto _ : state) {
        // Takes the write lock at once. One transaction around the rows means one commit per
        // iteration instead of one for each of the 6,000 rows.
        runIndexScript(db, "BEGIN IMMEDIATE", error);
        // The tables are not emptied between iterations, so from the second one on the same
        // package is written over rows already committed.
        if (!writePackageRows(db, package, "1700000000", error)) state.SkipWithError(error.c_str());
        runIndexScript(db, "COMMIT", error);
    }
    state.counters["rows"] = static_cast<double>(package.catalog.skus.size() + package.catalog.assets.size());
    sqlite3_close(db);
    fs::remove_all(root);
}
BENCHMARK(BM_InstallIndexRows)->Unit(benchmark::kMillisecond);

void BM_MergePackageCatalogs(benchmark::State& state)
{
    const fs::path root = benchFolder("merge");
    PackageStore store;
    std::string error;
    store.open(root.string(), error);
    const PackageStoreConfig config = benchConfig();
    for (int i = 0; i < 20; ++i) {
        PackageManifest manifest;
        std::vector<std::string> warnings;
        const std::string id = "p" + std::to_string(i);
        // Each package holds 2,000 articles and four pictures of 64 bytes, which keeps the setup
        // short; the merge is about catalogues, not pictures. Ids such as p3-17 differ between
        // packages, so no two of them bring the same article.
        if (!store.install(buildPackage(id, 2000, 0, 4, 64), config, manifest, warnings, error))
            state.SkipWithError(error.c_str());
    }
    for (auto _ : state) {
        // A fresh catalogue each time, otherwise later passes would merge into one that already
        // holds the articles.
        qor::model::Catalog catalog;
        std::vector<std::string> messages;
        benchmark::DoNotOptimize(mergePackageCatalogs(store, catalog, messages));
    }
    // Written by hand as 20 packages × 2,000 articles; change it along with the loop above.
    state.counters["skus"] = 40000;
    fs::remove_all(root);
}
BENCHMARK(BM_MergePackageCatalogs)->Unit(benchmark::kMillisecond);

void BM_ParseCatalog(benchmark::State& state)
{
    // No products and no pictures, so the text is 10,000 plain articles without faces. It is
    // composed before the loop, and the reported throughput is in bytes of this text.
    const std::string text = catalogOf("t", 10000, 0, 0);
    for (auto _ : state) {
        qor::model::Catalog catalog;
        std::vector<std::string> messages;
        benchmark::DoNotOptimize(parseCatalog(text, catalog, messages));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseCatalog)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
