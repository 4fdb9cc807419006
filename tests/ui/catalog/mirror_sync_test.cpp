/*
 * Runs whole synchronisation rounds and checks what they leave behind. A round takes the index and
 * its signature, verifies and caches them, opens the package store, then fetches covers and the
 * packages that are due, installs them and sets the timer for the next round. The tests serve
 * answers, call sync() or start(), and compare state, status line, cache files, announcements and
 * the server's request log. Making a second mirror over the same folders stands for a restart of
 * the program.
 */
#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

#include "ui/mirror_fixture.h"

namespace qor::ui::testing {
namespace {

using Access = MirrorTestAccess;

// Formats with the default locale, so the decimal sign in an expected status line follows the
// machine the test runs on: 1.5 may read "1,5".
QString gb(double value) { return QLocale().toString(value, 'f', 1); }

TEST_F(MirrorTest, WithoutASourceTheMirrorIsOff)
{
    // An empty address is a valid setting that turns the mirror off: start() and syncNow() both do
    // nothing, not even signal.
    make(config(""));
    mirror->start();
    mirror->syncNow();
    EXPECT_EQ(mirror->state(), CatalogMirror::kOff);
    EXPECT_EQ(stateSignals, 0);
    EXPECT_EQ(mirror->statusText(), "Каталог из сети выключен");
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(MirrorTest, ARefusedSourceLeavesTheMirrorFailed)
{
    make(config("gdrive:short"));
    // The address is judged when the mirror is made, so the failure is there before start().
    EXPECT_EQ(mirror->state(), CatalogMirror::kFailed);
    EXPECT_EQ(mirror->statusText(), "Каталог из сети: неверный id карты файлов Google Диска");
    mirror->start();
    // -1 means no timer is running: start() plans no retry for an address that can't become valid
    // by waiting.
    EXPECT_EQ(Access::timerInterval(*mirror), -1);
    EXPECT_EQ(stateSignals, 0);
}

TEST_F(MirrorTest, StartSchedulesTheFirstSynchronisation)
{
    const Bytes g = package("g");
    serveIndex(indexText(json::array({entry("g", g, "1.0", "grout")})));
    servePackage("g", g);
    MirrorConfig c = config(server.base());
    // Short enough for the test to wait for the round that the timer starts; nothing here calls
    // syncNow().
    c.firstSyncDelayMs = 30;
    make(c);
    mirror->start();
    EXPECT_EQ(mirror->state(), CatalogMirror::kScheduled);
    EXPECT_EQ(mirror->statusText(), "Каталог из сети: проверка скоро начнётся");
    ASSERT_TRUE(waitUntil([&] { return mirror->state() == CatalogMirror::kFresh; }));
    // After a good round the next comes in 21600000 ms, which is 6 hours.
    EXPECT_EQ(Access::timerInterval(*mirror), 21600000);
    EXPECT_EQ(installedIds(), std::vector<std::string>{"g"});
}

// An index with a vendor logo, a grout package with a preview and a tile collection nobody wanted.
class RoundTest : public MirrorTest {
protected:
    void SetUp() override
    {
        g = package("g");
        t = package("t");
        json gEntry = entry("g", g, "1.0", "grout");
        gEntry["preview"] = "previews/g.png";
        json tEntry = entry("t", t);
        // Only the index claims this size; no file for "t" is served, since a round must not ask
        // for it. 1500000000 bytes show in the status line as 1.5 GB, counted in thousands rather
        // than 1024s.
        tEntry["size"] = 1500000000;
        text = indexText(json::array({gEntry, tEntry}), json::array({json{{"id", "f"}, {"name", "Ф"}, {"logo", "logos/f.png"}}}));
        serveIndex(text);
        servePackage("g", g);
        server.set("/logos/f.png", {200, "image/png", "logo"});
        server.set("/previews/g.png", {200, "image/png", "preview"});
        make();
    }
    Bytes g, t;
    std::string text;
};

TEST_F(RoundTest, ARoundFetchesCoversAndGroutAndWritesTheCache)
{
    ASSERT_TRUE(sync());
    ASSERT_EQ(mirror->state(), CatalogMirror::kFresh) << mirror->errorText().toStdString();
    EXPECT_EQ(installedIds(), std::vector<std::string>{"g"});
    EXPECT_EQ(TempFolder::read(cacheFile("logos/f.png").toStdString()), "logo");
    EXPECT_EQ(TempFolder::read(cacheFile("previews/g.png").toStdString()), "preview");
    EXPECT_EQ(TempFolder::read(cacheFile("index.json").toStdString()), text);
    // The pair is the number of packages installed and whether the index changed.
    EXPECT_EQ(announcements, (std::vector<Announcement>{{1, true}}));
    EXPECT_EQ(mirror->statusText(), "Каталог из сети свежий: поставлено пакетов 1. Ещё коллекций: 1 (" + gb(1.5) +
                                         " ГБ) — скачиваются, когда их выбирают");
    EXPECT_EQ(Access::timerInterval(*mirror), 21600000);
    // The same index again: nothing fetched, nothing written, nothing announced.
    cacheFolder.write("catalog-net/index.json.sig", "marker");
    ASSERT_TRUE(sync());
    EXPECT_EQ(TempFolder::read(cacheFile("index.json.sig").toStdString()), "marker");
    EXPECT_EQ(announcements.size(), 1u);
    EXPECT_EQ(mirror->statusText(), "Каталог из сети свежий. Ещё коллекций: 1 (" + gb(1.5) +
                                         " ГБ) — скачиваются, когда их выбирают");
    EXPECT_EQ(server.requestsOf("/logos/f.png").size(), 1u);
    // A changed index is written and announced with nothing installed.
    serveIndex(indexText(json::array({entry("g", g, "1.0", "grout")})));
    ASSERT_TRUE(sync());
    // "g" is still installed at version 1.0, so the count is 0 and the changed index alone causes
    // the announcement. "t" has left the index, which also drops the tail of the status line.
    EXPECT_EQ(announcements.back(), (Announcement{0, true}));
    EXPECT_EQ(mirror->statusText(), "Каталог из сети свежий");
}

TEST_F(RoundTest, SignatureOfAnotherKeyIsRefusedUnlessUntrustedIsAllowed)
{
    // The same index text signed with test key 2, which the default settings don't trust.
    serveIndex(text, 2);
    ASSERT_TRUE(sync());
    EXPECT_EQ(mirror->state(), CatalogMirror::kFailed);
    EXPECT_EQ(mirror->statusText(), "Каталог из сети: подпись индекса каталога неверна или ключ издателя не доверенный");
    // The signature is checked before anything is cached, so a refused index leaves no file for
    // the next start to find.
    EXPECT_FALSE(QFile::exists(cacheFile("index.json")));
    // A failed round is repeated after 1800000 ms, 30 minutes, instead of 6 hours.
    EXPECT_EQ(Access::timerInterval(*mirror), 1800000);
    MirrorConfig c = config(server.base());
    c.storeConfig.allowUntrusted = true;
    make(c);
    ASSERT_TRUE(sync());
    EXPECT_EQ(mirror->state(), CatalogMirror::kFresh);
    EXPECT_TRUE(QFile::exists(cacheFile("index.json")));
    // At the next start the cached index does not verify: it is not taken.
    make(c);
    // allowUntrusted is still on here: it lets a round accept an index from the source, but
    // doesn't extend to the cached copy.
    mirror->start();
    EXPECT_TRUE(mirror->collectionRows().isEmpty());
}

TEST_F(RoundTest, ABrokenIndexKeepsTheHeldOne)
{
    ASSERT_TRUE(sync());
    // The signature is good, so the round gets as far as parsing, where the second package has no
    // id. The whole index is refused, not just that entry.
    serveIndex(R"({"format":"qor-catalog-index","version":1,"packages":[{"id":"a","url":"a"},{"url":"b"}]})");
    ASSERT_TRUE(sync());
    EXPECT_EQ(mirror->state(), CatalogMirror::kFailed);
    EXPECT_TRUE(mirror->errorText().startsWith("индекс каталога: ")) << mirror->errorText().toStdString();
    // Both rows come from the first round: the new index replaces the held one only after it has
    // parsed in full.
    ASSERT_EQ(mirror->collectionRows().size(), 2);
    EXPECT_EQ(mirror->collectionRows()[1].id, "t");
}

TEST_F(RoundTest, TheCachedIndexIsTakenAtStart)
{
    ASSERT_TRUE(sync());
    make();
    mirror->start();
    // The rows are there as soon as start() returns, with no wait, because they come from the
    // cached index and not from the store.
    EXPECT_EQ(mirror->collectionRows().size(), 2);
    // collections() leaves out what is installed, so it comes down to "t" alone once the scan has
    // found "g" in the store.
    ASSERT_TRUE(waitUntil([&] { return mirror->collections().size() == 1; }));  // the store scan ran
    EXPECT_EQ(mirror->collections()[0].id, "t");
    EXPECT_EQ(mirror->collections()[0].previewPath, "");
    // The one request belongs to the first round; the second mirror showed its rows without asking
    // the source.
    EXPECT_EQ(server.requestsOf("/index.json").size(), 1u);
}

TEST_F(RoundTest, AStoreThatCannotOpenEndsTheRoundButTheIndexIsCached)
{
    MirrorConfig c = config(server.base());
    // A plain file where the packages folder should be makes opening the store fail.
    storeFolder.write("file", "x");
    c.packagesDir = QString::fromStdString(storeFolder.file("file"));
    make(c);
    ASSERT_TRUE(sync());
    EXPECT_EQ(mirror->state(), CatalogMirror::kFailed);
    EXPECT_TRUE(mirror->errorText().startsWith("хранилище пакетов: ")) << mirror->errorText().toStdString();
    // The index is cached and announced before the store is opened, so a store failure costs the
    // packages but not the list of collections.
    EXPECT_TRUE(QFile::exists(cacheFile("index.json")));
    EXPECT_EQ(announcements, (std::vector<Announcement>{{0, true}}));
}

TEST_F(RoundTest, SyncNowIsIgnoredWhileASynchronisationRuns)
{
    mirror->syncNow();
    EXPECT_EQ(mirror->statusText(), "Каталог из сети: проверка…");
    mirror->syncNow();
    // The comparison leans on the enum's order: the states of a running round must come before
    // kFresh, or the wait would end too early.
    ASSERT_TRUE(waitUntil([&] { return mirror->state() >= CatalogMirror::kFresh; }));
    EXPECT_EQ(server.requestsOf("/index.json").size(), 1u);
}

TEST_F(RoundTest, StatusLinesWhileDownloading)
{
    ASSERT_TRUE(sync());
    // The state is forced after a finished round, so the counts are that round's: one package of
    // one, with both sizes rounding to zero at one decimal.
    Access::setState(*mirror, CatalogMirror::kDownloading);
    EXPECT_EQ(mirror->statusText(), "Каталог из сети: поставлено пакетов 1 из 1 (" + gb(0) + " из " + gb(0) + " ГБ)");
    mirror->setPaused(true);
    EXPECT_EQ(mirror->statusText(), "Каталог из сети на паузе: поставлено пакетов 1 из 1");
}

TEST_F(MirrorTest, GoogleDriveSourceFollowsItsFileMap)
{
    const Bytes g = package("g");
    const Bytes h = package("h");
    const std::string text = indexText(json::array({entry("g", g, "1.0", "grout"), entry("h", h, "1.0", "grout")}));
    // The map turns catalogue paths into Drive file ids. It names "g" but not "h", though the
    // index lists both.
    const std::string map = R"({"format":"qor-drive-map","files":{"index.json":"I","index.json.sig":"S",)"
                            R"("packages/g.qorpk":"G"}})";
    // Each file is asked for by its id from the map, and the map itself by the id in the source
    // address. An answer set under any other query would not be found.
    server.set("/download?id=MapId_-0123&export=download&confirm=t", {200, "application/json", qbytes(map)});
    server.set("/download?id=I&export=download&confirm=t", {200, "application/json", qbytes(text)});
    server.set("/download?id=S&export=download&confirm=t", {200, "text/plain", qbytes(signature(text))});
    server.set("/download?id=G&export=download&confirm=t", {200, "application/octet-stream", qbytes(g)});
    make(config("gdrive:MapId_-0123"));
    ASSERT_TRUE(sync());
    ASSERT_EQ(mirror->state(), CatalogMirror::kFresh) << mirror->errorText().toStdString();
    EXPECT_EQ(installedIds(), std::vector<std::string>{"g"});
    EXPECT_EQ(TempFolder::read(cacheFile("drive-map.json").toStdString()), map);
    // "h" should be fetched but its file is missing: the next round comes sooner.
    EXPECT_EQ(Access::timerInterval(*mirror), 1800000);
    // The round still ends fresh, and "h" is marked unavailable rather than failed. It is the
    // first collection because "g" is installed and so left out.
    EXPECT_TRUE(mirror->collections()[0].unavailable);
}

TEST_F(MirrorTest, FileSourceRound)
{
    TempFolder source;
    const Bytes g = package("g");
    const std::string text = indexText(json::array({entry("g", g, "1.0", "grout")}));
    source.write("index.json", text);
    source.write("index.json.sig", signature(text));
    source.write("packages/g.qorpk", std::string(g.begin(), g.end()));
    // A file address goes through the same round as a network one, signature check included; the
    // test's server takes no part.
    make(config(QUrl::fromLocalFile(QString::fromStdString(source.path())).toString()));
    ASSERT_TRUE(sync());
    EXPECT_EQ(mirror->state(), CatalogMirror::kFresh) << mirror->errorText().toStdString();
    EXPECT_EQ(installedIds(), std::vector<std::string>{"g"});
}

TEST_F(MirrorTest, PlanPutsCoversFirstThenSmallerPackagesFirst)
{
    // More tiles make a larger package, so the tile counts 9, 1 and 4 set the order of sizes.
    const auto sized = [](const std::string& id, int tiles) {
        std::vector<std::string> skus;
        for (int i = 0; i < tiles; ++i) skus.push_back(id + std::to_string(i));
        return store::testing::makePackage(id, "1.0", store::testing::packageFiles(skus), store::testing::keyOf(1));
    };
    const Bytes big = sized("big", 9), small = sized("small", 1), medium = sized("medium", 4);
    // The index lists big, small, medium, which is not the order expected below, so a plan that
    // kept index order would fail.
    json bigEntry = entry("big", big, "1.0", "grout");
    bigEntry["preview"] = "p/big.png";
    serveIndex(indexText(json::array({bigEntry, entry("small", small, "1.0", "grout"),
                                      entry("medium", medium, "1.0", "grout")})));
    servePackage("big", big);
    servePackage("small", small);
    servePackage("medium", medium);
    server.set("/p/big.png", {200, "image/png", "png"});
    make();
    ASSERT_TRUE(sync());
    std::vector<QByteArray> order;
    // Drops the index and its signature, both of which begin with "/index", and leaves the planned
    // downloads in the order they were asked for.
    for (const auto& r : server.requests())
        if (!r.path.startsWith("/index")) order.push_back(r.path);
    EXPECT_EQ(order, (std::vector<QByteArray>{"/p/big.png", "/packages/small.qorpk", "/packages/medium.qorpk",
                                              "/packages/big.qorpk"}));
}

}  // namespace
}  // namespace qor::ui::testing
