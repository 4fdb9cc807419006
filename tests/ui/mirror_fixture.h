#pragma once
// A catalogue mirror over a test's own source (the local HTTP server, or a folder for file
// addresses), with signed indexes, packages of the store tests' writer, and a record of its signals.

#include <memory>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sodium.h>

#include "store/package_fixture.h"
#include "temp_folder.h"
#include "ui/catalog/catalog_mirror.h"
#include "ui/event_wait.h"
#include "ui/http_server.h"
#include "ui/qt_print.h"

namespace qor::ui {

/// The mirror's private members and steps, for the tests.
struct MirrorTestAccess {
    static bool shouldFetch(const CatalogMirror& m, const store::CatalogIndex::Package& p) { return m.shouldFetch(p); }
    static bool hasSourceFile(const CatalogMirror& m, const std::string& f) { return m.hasSourceFile(f); }
    static void setState(CatalogMirror& m, int s) { m.setState(s); }
    static QSet<QString>& wanted(CatalogMirror& m) { return m.wanted_; }
    static QSet<QString>& skipped(CatalogMirror& m) { return m.skipped_; }
    static QHash<QString, QString>& installedVersions(CatalogMirror& m) { return m.installedVersions_; }
    static QHash<QString, QString>& driveMap(CatalogMirror& m) { return m.driveMap_; }
    static void setDriveMapId(CatalogMirror& m, const QString& id) { m.driveMapId_ = id; }
    static void setWantAllFlag(CatalogMirror& m, bool on) { m.wantAll_ = on; }
    static int& installsPending(CatalogMirror& m) { return m.installsPending_; }
    static std::deque<CatalogMirror::DownloadJob>& queue(CatalogMirror& m) { return m.queue_; }
    static void pump(CatalogMirror& m) { m.pump(); }
    static bool transferring(const CatalogMirror& m) { return m.reply_ != nullptr; }
    static const CatalogMirror::DownloadJob& current(const CatalogMirror& m) { return m.current_; }
    static int timerInterval(const CatalogMirror& m) { return m.syncTimer_.isActive() ? m.syncTimer_.interval() : -1; }
    static const store::CatalogIndex& index(const CatalogMirror& m) { return m.index_; }
    static store::CatalogIndex& mutableIndex(CatalogMirror& m) { return m.index_; }
    static QSet<QString>& installing(CatalogMirror& m) { return m.installing_; }
    static QSet<QString>& failed(CatalogMirror& m) { return m.failed_; }
    static qint64& bytesReceived(CatalogMirror& m) { return m.bytesReceived_; }
    static void setPausedFlag(CatalogMirror& m, bool on) { m.paused_ = on; }
    static const QString& lastFailure(const CatalogMirror& m) { return m.lastFailure_; }
    static const QObject& network(const CatalogMirror& m) { return m.network_; }
    /// Installs a downloaded file as the install of the job would.
    static void install(CatalogMirror& m, const CatalogMirror::DownloadJob& job, const QString& path)
    {
        m.current_ = job;
        ++m.installsPending_;
        m.installFile(path);
    }
};

namespace testing {

using nlohmann::json;
using store::testing::Bytes;

/// One catalogue change the mirror announced.
struct Announcement {
    int installed = 0;
    bool indexWritten = false;
    bool operator==(const Announcement&) const = default;
};

class MirrorTest : public ::testing::Test {
protected:
    /// A signed package of one tile; its bytes.
    static Bytes package(const std::string& id, const std::string& version = "1.0")
    {
        return store::testing::makePackage(id, version, store::testing::packageFiles({id + "-tile"}),
                                           store::testing::keyOf(1));
    }
    /// The index entry of package bytes at "packages/<id>.qorpk".
    static json entry(const std::string& id, const Bytes& bytes, const std::string& version = "1.0",
                      const std::string& category = "tile")
    {
        return {{"id", id}, {"name", "Коллекция " + id}, {"vendor", "f"}, {"category", category},
                {"version", version}, {"url", "packages/" + id + ".qorpk"},
                {"size", bytes.size()}, {"sha256", sha256Hex(bytes)}};
    }
    static std::string indexText(const json& packages, const json& vendors = json::array())
    {
        return json{{"format", "qor-catalog-index"}, {"version", 1}, {"generated", "2026-05-01"},
                    {"vendors", vendors}, {"packages", packages}}
            .dump();
    }
    /// The hex Ed25519 signature of the text by the key of seed byte `seedByte`.
    static std::string signature(const std::string& text, std::uint8_t seedByte = 1)
    {
        const store::KeyPair key = store::testing::keyOf(seedByte);
        unsigned char sig[crypto_sign_BYTES];
        crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                             key.secretKey.data());
        return toHex(sig, sizeof sig);
    }
    static QByteArray qbytes(const std::string& s) { return QByteArray(s.data(), qsizetype(s.size())); }
    static QByteArray qbytes(const Bytes& b) { return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size())); }

    /// Serves the index (signed by the trusted key unless told otherwise) from the server.
    void serveIndex(const std::string& text, std::uint8_t seedByte = 1)
    {
        server.set("/index.json", {200, "application/json", qbytes(text)});
        server.set("/index.json.sig", {200, "text/plain", qbytes(signature(text, seedByte))});
    }
    /// Serves a package file at "/packages/<id>.qorpk".
    void servePackage(const std::string& id, const Bytes& bytes)
    {
        server.set(("/packages/" + id + ".qorpk").c_str(), {200, "application/octet-stream", qbytes(bytes)});
    }

    MirrorConfig config(const QString& source)
    {
        MirrorConfig c;
        c.source = source;
        c.cacheDir = QDir(QString::fromStdString(cacheFolder.path())).filePath("catalog-net");
        c.packagesDir = QString::fromStdString(storeFolder.path());
        c.storeConfig = store::testing::trusting({store::testing::keyOf(1)});
        c.driveEndpoint = QUrl(server.base() + "download");
        c.firstSyncDelayMs = 60000;
        return c;
    }

    /// A mirror recording its signals; retries wait 10, 20 and 30 ms.
    void make(const MirrorConfig& c)
    {
        mirror.reset();
        mirror = std::make_unique<CatalogMirror>(c);
        mirror->setRetryDelayMs(10);
        QObject::connect(mirror.get(), &CatalogMirror::catalogChanged,
                         [this](int n, bool written) { announcements.push_back({n, written}); });
        QObject::connect(mirror.get(), &CatalogMirror::stateChanged, [this] { ++stateSignals; });
        QObject::connect(mirror.get(), &CatalogMirror::packagesChanged, [this] { ++packageSignals; });
    }
    void make() { make(config(server.base())); }

    /// Runs a synchronisation to its end; false when it does not end in time.
    bool sync()
    {
        mirror->syncNow();
        return waitUntil([&] { return mirror->state() == CatalogMirror::kFresh || mirror->state() == CatalogMirror::kFailed; },
                         20000);
    }
    QString cacheFile(const QString& name) const { return QDir(cacheDirPath()).filePath(name); }
    QString cacheDirPath() const { return QDir(QString::fromStdString(cacheFolder.path())).filePath("catalog-net"); }
    std::vector<std::string> installedIds() const { return installedIdsIn(storeFolder.path()); }
    /// The ids of the packages installed in a store folder, sorted.
    static std::vector<std::string> installedIdsIn(const std::string& folder)
    {
        store::PackageStore store;
        std::string error;
        std::vector<std::string> ids;
        if (!store.open(folder, error)) return ids;
        for (const store::PackageManifest& p : store.list()) ids.push_back(p.id);
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    HttpServer server;
    TempFolder cacheFolder;
    TempFolder storeFolder;
    std::unique_ptr<CatalogMirror> mirror;
    std::vector<Announcement> announcements;
    int stateSignals = 0;
    int packageSignals = 0;
};

}  // namespace testing
}  // namespace qor::ui
