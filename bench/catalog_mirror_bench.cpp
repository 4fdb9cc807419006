// The network catalogue on the Qt side: a 256 MiB package from a local server through transfer and
// install (from the start and resumed from half way) with the longest handling of one reply event
// (readyRead and finished with the mirror's handlers) and the longest stall of the GUI thread, the
// catalogue panel's collection queries over a large index, and the background installer over 200
// small packages of one vendor.

#include <chrono>
#include <ctime>
#include <filesystem>
#include <map>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <sodium.h>

#include "base/content_files.h"
#include "store/package_verify.h"
#include "temp_folder.h"
#include "ui/catalog/catalog_install.h"
#include "ui/catalog/catalog_mirror.h"
#include "ui/event_wait.h"
#include "ui/http_server.h"

namespace qor::ui {

/// The mirror's private members the benchmarks fill directly.
struct MirrorTestAccess {
    static store::CatalogIndex& index(CatalogMirror& m) { return m.index_; }
    static std::deque<CatalogMirror::DownloadJob>& queue(CatalogMirror& m) { return m.queue_; }
};

}  // namespace qor::ui

namespace {

using namespace qor;
using Bytes = std::vector<std::uint8_t>;
using nlohmann::json;

store::KeyPair benchKey()
{
    std::array<std::uint8_t, 32> seed{};
    seed.fill(42);
    return store::KeyPair::fromSeed(seed);
}

// A signed package of `pictures` tiles, each with a picture of `pictureBytes` bytes that do not compress.
Bytes makePackage(const std::string& id, int pictures, std::size_t pictureBytes)
{
    std::map<std::string, Bytes> files;
    json skus = json::array();
    std::uint32_t x = 7;
    for (int i = 0; i < pictures; ++i) {
        const std::string sku = id + "-" + std::to_string(i);
        const std::string file = "textures/" + sku + ".png";
        skus.push_back({{"id", sku}, {"name", sku}, {"manufacturer", "F"}, {"size", {300, 600}},
                        {"faces", {{{"name", "A"}, {"albedo", {{"file", file}}}}}}});
        Bytes picture = {0x89, 'P', 'N', 'G'};
        picture.resize(pictureBytes);
        for (std::size_t k = 4; k < pictureBytes; ++k) picture[k] = static_cast<std::uint8_t>((x = x * 1664525u + 1013904223u) >> 24);
        files[file] = std::move(picture);
    }
    const std::string catalog = json{{"format", "qor-catalog"}, {"version", 1}, {"skus", skus}, {"assets", json::array()}}.dump();
    files["catalog.json"] = Bytes(catalog.begin(), catalog.end());
    store::PackageManifest manifest;
    manifest.id = id;
    manifest.name = id;
    manifest.vendor = "f";
    manifest.version = "1.0";
    manifest.created = "2026-01-01";
    Bytes out;
    std::string error;
    if (!store::writePackage(manifest, files, benchKey(), out, error)) throw std::runtime_error(error);
    return out;
}

std::string signature(const std::string& text)
{
    const store::KeyPair key = benchKey();
    unsigned char sig[crypto_sign_BYTES];
    crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                         key.secretKey.data());
    return toHex(sig, sizeof sig);
}

// Processor time of the calling thread.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The application that times every event delivered to a network reply: a reply's data and end
// arrive as such events, and the reply's readyRead and finished run the mirror's handlers in them.
class ReplyTimingApp : public QCoreApplication {
public:
    using QCoreApplication::QCoreApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        if (!qobject_cast<QNetworkReply*>(receiver)) return QCoreApplication::notify(receiver, event);
        QElapsedTimer wall;
        wall.start();
        const double cpu = threadCpuMs();
        const bool handled = QCoreApplication::notify(receiver, event);
        longestWallMs = std::max(longestWallMs, wall.nsecsElapsed() / 1e6);
        longestCpuMs = std::max(longestCpuMs, threadCpuMs() - cpu);
        return handled;
    }
    double longestWallMs = 0;
    double longestCpuMs = 0;
};

ReplyTimingApp* timingApp() { return static_cast<ReplyTimingApp*>(QCoreApplication::instance()); }

QByteArray qbytes(const std::string& s) { return QByteArray(s.data(), qsizetype(s.size())); }

store::PackageStoreConfig trustingBenchKey()
{
    store::PackageStoreConfig config;
    const store::KeyPair key = benchKey();
    config.trustedKeys = {toHex(key.publicKey.data(), key.publicKey.size())};
    return config;
}

// The local server on a thread of its own, so that its sending does not count as GUI-thread work.
class ServerThread {
public:
    explicit ServerThread(const Bytes& package)
    {
        thread_.start();
        anchor_.moveToThread(&thread_);
        const std::string body(package.begin(), package.end());
        const std::string index =
            json{{"format", "qor-catalog-index"}, {"version", 1},
                 {"packages", json::array({json{{"id", "big"}, {"url", "packages/big.qorpk"}, {"category", "grout"},
                                                {"size", package.size()}, {"sha256", sha256Hex(package)}}})}}
                .dump();
        QMetaObject::invokeMethod(&anchor_, [&] {
            server_ = std::make_unique<ui::testing::HttpServer>();
            server_->set("/index.json", {200, "application/json", qbytes(index)});
            server_->set("/index.json.sig", {200, "text/plain", qbytes(signature(index))});
            server_->set("/packages/big.qorpk", {200, "application/octet-stream", qbytes(body)});
            base_ = server_->base();
        }, Qt::BlockingQueuedConnection);
    }
    ~ServerThread()
    {
        QMetaObject::invokeMethod(&anchor_, [&] { server_.reset(); }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }
    QString base() const { return base_; }

private:
    QThread thread_;
    QObject anchor_;
    std::unique_ptr<ui::testing::HttpServer> server_;
    QString base_;
};

// One synchronisation that downloads and installs the 256 MiB package; `resume` starts from a
// partial file of its first half.
void BM_MirrorBigPackage(benchmark::State& state)
{
    static const Bytes package = makePackage("big", 128, 2 * 1024 * 1024);
    ServerThread server(package);
    const bool resume = state.range(0) != 0;
    {
        // The first request of the process sets up Qt's network stack; it is no part of a transfer.
        QNetworkAccessManager warmUp;
        QNetworkReply* reply = warmUp.get(QNetworkRequest(QUrl(server.base() + "index.json")));
        ui::testing::waitUntil([&] { return reply->isFinished(); });
        delete reply;
    }
    double longestStallMs = 0;
    double longestBusyMs = 0;
    timingApp()->longestWallMs = timingApp()->longestCpuMs = 0;
    for (auto _ : state) {
        TempFolder cache;
        TempFolder storeFolder;
        if (resume)
            cache.write("catalog-net/.incoming/packages/big.qorpk.part",
                        std::string(package.begin(), package.begin() + std::ptrdiff_t(package.size() / 2)));
        ui::MirrorConfig config;
        config.source = server.base();
        config.cacheDir = QString::fromStdString(cache.file("catalog-net"));
        config.packagesDir = QString::fromStdString(storeFolder.path());
        config.storeConfig = trustingBenchKey();
        ui::CatalogMirror mirror(config);
        // A timer that fires whenever the GUI thread is free: the longest gap between two firings
        // is the longest piece of work the thread did at once.
        // The thread's own processor time between firings leaves out the time the machine gave to others.
        QTimer ticker;
        QElapsedTimer sinceTick;
        double stall = 0;
        double busy = 0;
        double lastCpu = threadCpuMs();
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            stall = std::max(stall, sinceTick.nsecsElapsed() / 1e6);
            sinceTick.restart();
            const double cpu = threadCpuMs();
            busy = std::max(busy, cpu - lastCpu);
            lastCpu = cpu;
        });
        const auto start = std::chrono::steady_clock::now();
        mirror.syncNow();
        sinceTick.start();
        ticker.start(0);
        ui::testing::waitUntil([&] { return mirror.state() >= ui::CatalogMirror::kFresh; }, 600000);
        ticker.stop();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (mirror.state() != ui::CatalogMirror::kFresh) state.SkipWithError(mirror.errorText().toStdString().c_str());
        longestStallMs = std::max(longestStallMs, stall);
        longestBusyMs = std::max(longestBusyMs, busy);
    }
    const double bytes = double(package.size()) * (resume ? 0.5 : 1.0);
    state.counters["MB_per_s"] = benchmark::Counter(bytes / 1e6 * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["longest_reply_event_ms"] = timingApp()->longestWallMs;
    state.counters["longest_reply_event_cpu_ms"] = timingApp()->longestCpuMs;
    state.counters["longest_gui_stall_ms"] = longestStallMs;
    state.counters["longest_gui_work_cpu_ms"] = longestBusyMs;
}
BENCHMARK(BM_MirrorBigPackage)->Arg(0)->Arg(1)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

// The catalogue panel's poll: the collections of an index of 2,000 packages and the state of each,
// while 1,000 of them are queued.
void BM_MirrorCollectionQueries(benchmark::State& state)
{
    TempFolder cache;
    ui::MirrorConfig config;
    config.cacheDir = QString::fromStdString(cache.path());
    ui::CatalogMirror mirror(config);
    auto& index = ui::MirrorTestAccess::index(mirror);
    auto& queue = ui::MirrorTestAccess::queue(mirror);
    for (int i = 0; i < 2000; ++i) {
        store::CatalogIndex::Package p;
        p.id = "collection-" + std::to_string(i);
        p.name = "Коллекция " + std::to_string(i);
        p.vendor = "f" + std::to_string(i % 40);
        p.url = "packages/" + p.id + ".qorpk";
        p.preview = "previews/" + p.id + ".jpg";
        p.size = 50000000 + i;
        p.types = {{"tile", 20}, {"decor", 4}};
        index.packages.push_back(p);
        if (i % 2 == 1)
            queue.push_back({QString::fromStdString(p.url), p.size, {}, true, 0, {}, QString::fromStdString(p.id)});
    }
    for (auto _ : state) {
        int queued = 0;
        for (const ui::NetCollection& c : mirror.collections())
            queued += mirror.collectionState(c.id, nullptr) == ui::CatalogMirror::kQueued;
        benchmark::DoNotOptimize(queued);
    }
}
BENCHMARK(BM_MirrorCollectionQueries)->Unit(benchmark::kMillisecond);

// The background installer over 200 small packages of one vendor.
void BM_InstallerSmallPackages(benchmark::State& state)
{
    TempFolder folder;
    std::vector<ui::CatalogInstall::Job> jobs;
    for (int i = 0; i < 200; ++i) {
        const std::string id = "p" + std::to_string(i);
        const Bytes bytes = makePackage(id, 2, 4096);
        folder.write("packages/" + id + ".qorpk", std::string(bytes.begin(), bytes.end()));
        store::CatalogIndex::Package entry;
        entry.id = id;
        entry.name = id;
        entry.vendor = "f";
        entry.url = "packages/" + id + ".qorpk";
        entry.size = std::int64_t(bytes.size());
        entry.sha256 = sha256Hex(bytes);
        jobs.push_back({QString::fromStdString(folder.path()), entry});
    }
    int batches = 0;
    for (auto _ : state) {
        TempFolder storeFolder;
        ui::CatalogInstall installer(QString::fromStdString(storeFolder.path()), trustingBenchKey());
        bool done = false;
        batches = 0;
        QObject::connect(&installer, &ui::CatalogInstall::installed, [&](const QStringList&) { ++batches; });
        QObject::connect(&installer, &ui::CatalogInstall::finished, [&] { done = true; });
        const auto start = std::chrono::steady_clock::now();
        installer.enqueue(jobs);
        ui::testing::waitUntil([&] { return done; }, 600000);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (installer.totals().done != 200) state.SkipWithError("not every package was installed");
    }
    state.counters["packages_per_s"] = benchmark::Counter(200.0 * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["installed_batches"] = batches;
}
BENCHMARK(BM_InstallerSmallPackages)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    ReplyTimingApp app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
