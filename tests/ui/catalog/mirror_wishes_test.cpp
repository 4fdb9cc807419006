/*
 * Drives a CatalogMirror against a test server and checks what wishing, skipping, pausing and
 * removing do to its queue, its cache folder and the package store. The WishTest fixture serves an
 * index with two packages and runs one round, so a test starts in kFresh with an index already
 * held. A test then calls the mirror, checks what changed before the call returned, and lets the
 * event loop run until the round has ended. Where no real transfer is wanted, Access writes the
 * queue, the state or the installed versions directly.
 */
#include <QFile>

#include <gtest/gtest.h>

#include "ui/mirror_fixture.h"

namespace qor::ui::testing {
namespace {

using Access = MirrorTestAccess;

// A package whose picture is 2 MiB of bytes that do not compress, so its transfer takes a while.
Bytes bigPackage(const std::string& id)
{
    store::testing::Files files = store::testing::packageFiles({id + "-tile"});
    Bytes& picture = files["textures/" + id + "-tile.png"];
    // A fixed seed gives the same bytes on every run. The unsigned product wraps at 32 bits by
    // definition, and the top byte is taken because the low bits of such a generator repeat after
    // short periods.
    std::uint32_t x = 12345;
    for (int i = 0; i < 2 * 1024 * 1024; ++i) {
        x = x * 1664525u + 1013904223u;
        picture.push_back(static_cast<std::uint8_t>(x >> 24));
    }
    return store::testing::makePackage(id, "1.0", files, store::testing::keyOf(1));
}

// Two tile collections nobody asked for yet: "a" (2 MiB) and "b" (small); after one round the
// mirror holds their index and has installed nothing.
class WishTest : public MirrorTest {
protected:
    void SetUp() override
    {
        a = bigPackage("a");
        b = package("b");
        serveIndex(indexText(json::array({entry("a", a), entry("b", b)})));
        servePackage("a", a);
        servePackage("b", b);
        make();
        ASSERT_TRUE(sync());
        ASSERT_EQ(mirror->state(), CatalogMirror::kFresh);
    }
    // Serves "a" slowly, in 64 KiB pieces, so a test can act during its transfer.
    void serveSlowly()
    {
        HttpServer::Answer slow{200, "application/octet-stream", qbytes(a)};
        // Two MiB make at least 32 pieces, so at 20 ms each the transfer lasts over 600 ms.
        slow.chunkDelayMs = 20;
        server.set("/packages/a.qorpk", slow);
    }
    bool transferStarted()
    {
        // Bytes on disk, not just a request sent, are what the tests on partial files need. A new
        // QFileInfo per poll matters, since an existing one may keep the size it cached.
        return waitUntil([&] { return QFileInfo(part()).size() > 0; });
    }
    QString part() const { return cacheFile(".incoming/packages/a.qorpk.part"); }
    // Accepts either end state, so a test that cares which one asserts it afterwards. It would
    // return at once from the kFresh that SetUp leaves; it works as a wait because want() and
    // setWantAll() leave that state before they return.
    bool finished()
    {
        return waitUntil([&] { return mirror->state() == CatalogMirror::kFresh || mirror->state() == CatalogMirror::kFailed; });
    }
    Bytes a, b;
};

TEST_F(WishTest, WantInAFreshStateDownloadsFromTheHeldIndex)
{
    mirror->want({"b"});
    EXPECT_EQ(mirror->state(), CatalogMirror::kDownloading);
    EXPECT_EQ(mirror->queuedIds(), QStringList{"b"});
    ASSERT_TRUE(finished());
    EXPECT_EQ(mirror->state(), CatalogMirror::kFresh);
    EXPECT_EQ(installedIds(), std::vector<std::string>{"b"});
    EXPECT_EQ(server.requestsOf("/index.json").size(), 1u);
    // Announced at once because it was wished, and nothing more at the end of the round.
    EXPECT_EQ(announcements, (std::vector<Announcement>{{0, true}, {1, false}}));
    EXPECT_TRUE(Access::wanted(*mirror).isEmpty());
    // An installed wish is struck off and the list written back. The text is compared whole, so an
    // added key or another order of keys breaks this check too.
    EXPECT_EQ(TempFolder::read(cacheFile("wanted.json").toStdString()),
              R"({"all":false,"paused":false,"skipped":[],"wanted":[]})");
    EXPECT_EQ(mirror->collectionState("b", nullptr), CatalogMirror::kNotQueued);
    EXPECT_EQ(mirror->progressFraction(), -1);
}

TEST_F(WishTest, WantWithoutAnIndexStartsASynchronisation)
{
    // A new mirror without a sync() holds no index, so the wish has to pass through kChecking,
    // where the test above went straight to kDownloading.
    make();
    mirror->want({"a"});
    EXPECT_EQ(mirror->state(), CatalogMirror::kChecking);
    ASSERT_TRUE(finished());
    EXPECT_EQ(installedIds(), std::vector<std::string>{"a"});
}

TEST_F(WishTest, AWishDuringACheckIsPlannedFirst)
{
    mirror->setWantAll(true);  // starts a synchronisation
    ASSERT_EQ(mirror->state(), CatalogMirror::kChecking);
    mirror->want({"a"});  // the larger one, still first
    EXPECT_EQ(mirror->state(), CatalogMirror::kChecking);
    ASSERT_TRUE(finished());
    const auto& requests = server.requests();
    std::vector<QByteArray> packages;
    for (const auto& r : requests)
        if (r.path.startsWith("/packages/")) packages.push_back(r.path);
    // "b" is far smaller and want-all covers both, yet the wished "a" goes out first. The exact
    // list also shows that being both wished and covered does not fetch "a" twice.
    EXPECT_EQ(packages, (std::vector<QByteArray>{"/packages/a.qorpk", "/packages/b.qorpk"}));
}

TEST_F(WishTest, WantAgainAfterAFailure)
{
    server.set("/packages/a.qorpk", {404, "text/plain", "gone"});
    mirror->want({"a"});
    ASSERT_TRUE(finished());
    EXPECT_EQ(mirror->collectionState("a", nullptr), CatalogMirror::kCollectionFailed);
    servePackage("a", a);
    mirror->want({"a"});
    EXPECT_EQ(mirror->collectionState("a", nullptr), CatalogMirror::kTransferring);
    ASSERT_TRUE(finished());
    EXPECT_EQ(installedIds(), std::vector<std::string>{"a"});
}

TEST_F(WishTest, SkipDuringATransferAbortsItAndDeletesThePartialFile)
{
    serveSlowly();
    mirror->want({"a", "b"});
    ASSERT_TRUE(transferStarted());
    double fraction = 0;
    EXPECT_EQ(mirror->collectionState("a", &fraction), CatalogMirror::kTransferring);
    EXPECT_GT(fraction, 0);
    mirror->skip({"a", "b"});
    // Nothing has run the event loop since skip(), so the file, the queue and the progress must
    // all be cleared inside the call.
    EXPECT_FALSE(QFile::exists(part()));
    EXPECT_EQ(mirror->collectionState("a", nullptr), CatalogMirror::kNotQueued);
    EXPECT_TRUE(mirror->queuedIds().isEmpty());
    EXPECT_EQ(mirror->progressFraction(), -1);
    ASSERT_TRUE(finished());
    EXPECT_EQ(mirror->state(), CatalogMirror::kFresh);
    EXPECT_TRUE(installedIds().empty());
    EXPECT_EQ(Access::skipped(*mirror), (QSet<QString>{"a", "b"}));
}

TEST_F(WishTest, PauseKeepsThePartialFileAndResumesFromIt)
{
    serveSlowly();
    mirror->want({"a"});
    ASSERT_TRUE(transferStarted());
    mirror->setPaused(true);
    EXPECT_TRUE(QFile::exists(part()));
    // Taken after the pause: the range asked for at the end must start at exactly this byte, so
    // 131072 kept bytes give "bytes=131072-". A piece written later would make the two differ.
    const qint64 kept = QFileInfo(part()).size();
    EXPECT_EQ(mirror->collectionState("a", nullptr), CatalogMirror::kQueued);
    EXPECT_TRUE(mirror->statusText().startsWith("Каталог из сети на паузе")) << mirror->statusText().toStdString();
    // Longer than two of the 20 ms gaps between pieces, so a transfer still running would go on
    // writing. The paused round stays in kDownloading.
    testing::spin(50);
    EXPECT_EQ(mirror->state(), CatalogMirror::kDownloading);
    servePackage("a", a);
    mirror->setPaused(false);
    ASSERT_TRUE(finished());
    const auto requests = server.requestsOf("/packages/a.qorpk");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].range, "bytes=" + QByteArray::number(kept) + "-");
}

TEST_F(WishTest, DestructionDuringATransferKeepsThePartialFile)
{
    serveSlowly();
    mirror->want({"a"});
    ASSERT_TRUE(transferStarted());
    mirror.reset();
    testing::spin(30);
    EXPECT_GT(QFileInfo(part()).size(), 0);
    EXPECT_TRUE(installedIds().empty());
}

TEST_F(WishTest, PausingTwiceDoesNothing)
{
    // With the file gone, even a rewrite of the same content would be noticed.
    QFile::remove(cacheFile("wanted.json"));
    const int before = stateSignals;
    mirror->setPaused(false);
    EXPECT_FALSE(QFile::exists(cacheFile("wanted.json")));
    EXPECT_EQ(stateSignals, before);
}

TEST_F(WishTest, ARemovedPackageIsNotDownloadedAgainByItself)
{
    mirror->setWantAll(true);
    ASSERT_TRUE(finished());
    ASSERT_EQ(installedIds(), (std::vector<std::string>{"a", "b"}));
    store::PackageStore store;
    std::string error;
    ASSERT_TRUE(store.open(storeFolder.path(), error));
    ASSERT_TRUE(store.remove("a", error));
    // The package was removed through a separate PackageStore, so the mirror is told of it here.
    // Want-all is still on, which would otherwise be a reason for the next round to fetch "a"
    // again.
    mirror->packageRemoved("a");
    ASSERT_TRUE(sync());
    EXPECT_EQ(installedIds(), std::vector<std::string>{"b"});
    EXPECT_EQ(server.requestsOf("/packages/a.qorpk").size(), 1u);
    // A later wish brings it back.
    mirror->want({"a"});
    ASSERT_TRUE(finished());
    EXPECT_EQ(installedIds(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(WishTest, SwitchingWantAllOffDropsQueuedCollectionsButKeepsWishes)
{
    serveSlowly();
    mirror->want({"a"});
    ASSERT_TRUE(transferStarted());
    const Bytes c = package("c");
    // "c" is queued without a wish, while "b" is given one below. Both wait behind the running
    // transfer of "a", so it is setWantAll(false) that takes "c" out.
    Access::queue(*mirror).push_back({"packages/c.qorpk", qint64(c.size()), {}, true, 0, {}, "c"});
    Access::queue(*mirror).push_back({"packages/b.qorpk", qint64(b.size()), {}, true, 0, {}, "b"});
    Access::wanted(*mirror).insert("b");
    mirror->setWantAll(false);
    EXPECT_EQ(mirror->queuedIds(), (QStringList{"a", "b"}));
    mirror->skip({"a", "b"});
}

TEST_F(WishTest, QueriesOfTheDownloadsWindow)
{
    EXPECT_EQ(mirror->progressFraction(), -1);
    EXPECT_EQ(mirror->coversLeft(), 0);
    Access::setState(*mirror, CatalogMirror::kDownloading);
    auto& queue = Access::queue(*mirror);
    queue.push_back({"covers/x.png", 0, {}, false, 0, {}, {}});
    queue.push_back({"packages/b.qorpk", 300, {}, true, 0, {}, "b"});
    queue.push_back({"packages/a.qorpk", 100, {}, true, 0, {}, "a"});
    queue.push_back({"packages/b.qorpk", 300, {}, true, 0, {}, "b"});
    EXPECT_EQ(mirror->queuedIds(), (QStringList{"b", "a"}));
    // Bytes are summed per entry, 0 + 300 + 100 + 300, so the repeated "b" counts twice here
    // although queuedIds() names it once, at its first place.
    EXPECT_EQ(mirror->remainingBytes(), 700);
    EXPECT_EQ(mirror->coversLeft(), 1);
    EXPECT_EQ(mirror->collectionState("a", nullptr), CatalogMirror::kQueued);
    EXPECT_EQ(mirror->progressFraction(), -1);  // nothing planned
    mirror->skip({"b"});
    EXPECT_EQ(mirror->queuedIds(), QStringList{"a"});
    queue.clear();
    Access::setState(*mirror, CatalogMirror::kFresh);
}

TEST_F(MirrorTest, CollectionRowsNameVendorsAndVersions)
{
    const Bytes a = package("a");
    json first = entry("a", a, "2.0");
    first["types"] = {{"tile", 3}};
    first["preview"] = "p/a.png";
    serveIndex(indexText(json::array({first, entry("b", package("b"))}),
                         json::array({json{{"id", "f"}, {"name", "Старое"}}, json{{"id", "f"}, {"name", "Новое"}}})));
    make();
    ASSERT_TRUE(sync());
    Access::installedVersions(*mirror) = {{"a", "1.5"}};
    const QList<CollectionRow> rows = mirror->collectionRows();
    ASSERT_EQ(rows.size(), 2);
    // Two vendors share the id "f"; the later one gives the name.
    EXPECT_EQ(rows[0].vendorName, "Новое");
    EXPECT_EQ(rows[0].installedVersion, "1.5");
    EXPECT_TRUE(rows[0].hasUpdate());
    EXPECT_FALSE(rows[1].hasUpdate());
    EXPECT_EQ(rows[0].types, (QList<QPair<QString, int>>{{"tile", 3}}));
    EXPECT_EQ(rows[0].previewPath, cacheFile("p/a.png"));
    // "a" is installed, so it drops out here even with 2.0 on offer over 1.5, while
    // collectionRows() keeps it as a row with an update.
    EXPECT_EQ(mirror->collections().size(), 1);
    EXPECT_EQ(mirror->collections()[0].id, "b");
}

}  // namespace
}  // namespace qor::ui::testing
