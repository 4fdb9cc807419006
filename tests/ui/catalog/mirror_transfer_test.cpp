/*
 * Follows a package from the source to the store through good, partial, broken and oversized
 * answers. SetUp lists one grout package; a test then sets the server's answers or leaves files in
 * .incoming and calls sync(). Bytes gather in a .part file, which takes its final name once its
 * length matches the index, and the install then checks the digest. The request log, with its
 * Range headers, shows how often and from which byte the mirror asked. A few tests call install()
 * or pump() directly through the test access.
 */
#include <limits>

#include <QFile>

#include <gtest/gtest.h>

#include "platform/address_space_limit.h"
#include "ui/mirror_fixture.h"

namespace qor::ui::testing {
namespace {

using Access = MirrorTestAccess;

// A grout package (fetched without a wish) served by the local server, with its index.
class TransferTest : public MirrorTest {
protected:
    // The index lists "g" but its file is not served yet: each test sets the answer it needs, and
    // one that sets none gets a "not found".
    void SetUp() override
    {
        bytes = package("g");
        serveIndex(indexText(json::array({entry("g", bytes, "1.0", "grout")})));
        make();
    }
    // The unfinished download. The same path without ".part" is the complete file waiting for its
    // install.
    QString part() const { return cacheFile(".incoming/packages/g.qorpk.part"); }
    void writePart(const QByteArray& data)
    {
        cacheFolder.write("catalog-net/.incoming/packages/g.qorpk.part", data.toStdString());
    }
    std::vector<HttpServer::Request> packageRequests() const { return server.requestsOf("/packages/g.qorpk"); }

    Bytes bytes;
};

TEST_F(TransferTest, DownloadsChecksAndInstallsAGroutPackage)
{
    servePackage("g", bytes);
    ASSERT_TRUE(sync());
    EXPECT_EQ(mirror->state(), CatalogMirror::kFresh) << mirror->errorText().toStdString();
    EXPECT_EQ(installedIds(), std::vector<std::string>{"g"});
    ASSERT_EQ(packageRequests().size(), 1u);
    // With no partial file there is nothing to resume, so the request has no Range.
    EXPECT_EQ(packageRequests()[0].range, "");
    EXPECT_EQ(packageRequests()[0].userAgent, "QORVANE3D");
    // Neither the partial nor the complete file outlives a successful install.
    EXPECT_FALSE(QFile::exists(part()));
    EXPECT_FALSE(QFile::exists(cacheFile(".incoming/packages/g.qorpk")));
    EXPECT_EQ(mirror->statusText(), "Каталог из сети свежий: поставлено пакетов 1");
}

// A package is held whole for its install, and a large one may not fit in the memory left: its
// install is refused by the package's name and the program goes on. The address space is limited
// while the package is read; the file is sparse, so it takes no disk.
TEST_F(MirrorTest, APackageThatDoesNotFitInMemoryIsRefusedByName)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer ends the program on an allocation it cannot make rather than throw";
#endif
    make();
    store::CatalogIndex::Package big;
    big.id = "big";
    big.name = "Большая коллекция";
    // The package goes into the held index because the refusal names it from there: the job
    // carries the id, the message the full name.
    Access::mutableIndex(*mirror).packages.push_back(big);
    const QString path = QString::fromStdString(cacheFolder.file("big.qorpk"));
    // 3 GiB, six times the 512 MiB limit set below, so the package can't be read whole.
    constexpr qint64 kSize = qint64(3) << 30;
    {
        QFile file(path);
        // Growing the file by resize() writes no data, which is what keeps it sparse.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(kSize));
    }
    CatalogMirror::DownloadJob job;
    job.file = "packages/big.qorpk";
    job.size = kSize;
    job.isPackage = true;
    job.id = "big";
    {
        AddressSpaceLimit limit(qint64(512) << 20);
        Access::install(*mirror, job, path);
        // The install goes on after install() returns, so the wait must stay inside this block:
        // the limit has to hold until the package has been read, and be lifted before the checks
        // that follow.
        EXPECT_TRUE(waitUntil([&] { return Access::installing(*mirror).isEmpty(); }, 20000));
    }
    EXPECT_TRUE(Access::failed(*mirror).contains("big"));
    EXPECT_EQ(Access::lastFailure(*mirror), "Недостаточно памяти, чтобы поставить пакет «Большая коллекция»");
    EXPECT_FALSE(QFile::exists(path));
}

// A package's whole deadline follows its size in the index: a 2 GiB package may take its 9 h 6 min
// at the floor rate of 64 KiB/s, a small one the hour.
TEST_F(MirrorTest, APackagesTransferDeadlineFollowsItsSize)
{
    // 2 GiB at 65536 bytes a second is 2147483648 / 65536 = 32768 s. The 1000 bytes would need a
    // fraction of a second, so the lower bound of one hour, 3600000 ms, applies.
    const struct {
        qint64 bytes;
        int wholeMs;
    } cases[] = {{qint64(2) << 30, 32768000}, {1000, 3600000}};
    for (const auto& c : cases) {
        json big = entry("g", package("g"), "1.0", "grout");
        big["size"] = c.bytes;
        serveIndex(indexText(json::array({big})));
        // A stalled answer keeps the transfer in flight, so its deadline can still be read from
        // the network object.
        server.set("/packages/g.qorpk", HttpServer::stalled());
        make();
        mirror->syncNow();
        // The index and its signature are transferred first, so the wait also checks that the
        // current job is the package; their deadlines would be other ones.
        ASSERT_TRUE(waitUntil([&] { return Access::transferring(*mirror) && Access::current(*mirror).id == "g"; }))
            << c.bytes;
        EXPECT_EQ(wholeReplyDeadlineMs(Access::network(*mirror)), c.wholeMs) << c.bytes;
        // Ends the mirror in mid-transfer, before the next turn changes what the server answers.
        mirror.reset();
    }
}

TEST_F(TransferTest, ResumesAPartialFileWithARange)
{
    const QByteArray whole = qbytes(bytes);
    writePart(whole.left(40));
    servePackage("g", bytes);
    ASSERT_TRUE(sync());
    EXPECT_EQ(installedIds(), std::vector<std::string>{"g"});
    ASSERT_EQ(packageRequests().size(), 1u);
    // Offsets count from 0, so with bytes 0 to 39 on disk the first one needed is 40.
    EXPECT_EQ(packageRequests()[0].range, "bytes=40-");
}

TEST_F(TransferTest, ASourceIgnoringTheRangeReplacesThePartialFile)
{
    writePart("garbage that a 200 answer must replace");
    // The last field makes the server ignore Range and send the whole file with 200. Adding that
    // to the partial file would put 38 foreign bytes in front of the package, so the file must be
    // started afresh.
    server.set("/packages/g.qorpk", {200, "application/octet-stream", qbytes(bytes), false});
    ASSERT_TRUE(sync());
    EXPECT_EQ(installedIds(), std::vector<std::string>{"g"});
    EXPECT_EQ(packageRequests()[0].range, "bytes=38-");
}

TEST_F(TransferTest, APartialFileAsLongAsThePackageRestartsFromTheStart)
{
    // The right length but the wrong content. Nothing is left to ask for by range, and a .part of
    // full length is not taken for a finished package, so the download begins again without a
    // Range.
    writePart(QByteArray(qsizetype(bytes.size()), 'x'));
    servePackage("g", bytes);
    ASSERT_TRUE(sync());
    EXPECT_EQ(installedIds(), std::vector<std::string>{"g"});
    EXPECT_EQ(packageRequests()[0].range, "");
}

TEST_F(TransferTest, ACompleteDownloadIsInstalledWithoutARequest)
{
    // Under its final name the file counts as downloaded, as after a stop between download and
    // install. It goes straight to the install, where the digest is still checked.
    cacheFolder.write("catalog-net/.incoming/packages/g.qorpk", std::string(bytes.begin(), bytes.end()));
    ASSERT_TRUE(sync());
    EXPECT_EQ(installedIds(), std::vector<std::string>{"g"});
    EXPECT_TRUE(packageRequests().empty());
}

TEST_F(TransferTest, ErrorAnswersNeverReachThePartialFile)
{
    const QByteArray whole = qbytes(bytes);
    writePart(whole.left(40));
    server.set("/packages/g.qorpk", {503, "text/plain", "Service Unavailable, try later"});
    server.then("/packages/g.qorpk", {200, "application/octet-stream", whole});
    ASSERT_TRUE(sync());
    EXPECT_EQ(installedIds(), std::vector<std::string>{"g"});
    ASSERT_EQ(packageRequests().size(), 2u);
    // The 30 bytes of the 503 body were not added to the file; had they been, this request would
    // start at 70.
    EXPECT_EQ(packageRequests()[1].range, "bytes=40-");
}

TEST_F(TransferTest, NotFoundFailsAtOnce)
{
    ASSERT_TRUE(sync());
    // A 404 is final, unlike the 503 in the next test: one request and no retries.
    EXPECT_EQ(packageRequests().size(), 1u);
    EXPECT_EQ(mirror->state(), CatalogMirror::kFailed);
    EXPECT_TRUE(mirror->errorText().startsWith("packages/g.qorpk: ")) << mirror->errorText().toStdString();
    EXPECT_EQ(mirror->collectionState("g", nullptr), CatalogMirror::kCollectionFailed);
    // The failed package brings the next round forward to 30 minutes.
    EXPECT_EQ(Access::timerInterval(*mirror), 1800000);
}

TEST_F(TransferTest, ServerErrorsAreRetriedThreeTimes)
{
    const HttpServer::Answer busy{503, "text/plain", "busy"};
    server.set("/packages/g.qorpk", busy);
    server.then("/packages/g.qorpk", busy);
    server.then("/packages/g.qorpk", busy);
    // The first attempt and three retries make four requests, and the last of them succeeds.
    server.then("/packages/g.qorpk", {200, "application/octet-stream", qbytes(bytes)});
    ASSERT_TRUE(sync());
    EXPECT_EQ(packageRequests().size(), 4u);
    EXPECT_EQ(installedIds(), std::vector<std::string>{"g"});
    // A fourth failure is final.
    server.set("/packages/g.qorpk", busy);
    // To have "g" fetched again it must be gone both from the mirror's list of versions and from
    // the store on disk; left in either, it could count as installed.
    Access::installedVersions(*mirror).clear();
    store::PackageStore store;
    std::string error;
    ASSERT_TRUE(store.open(storeFolder.path(), error));
    ASSERT_TRUE(store.remove("g", error));
    ASSERT_TRUE(sync());
    // The log keeps the first round's 4 requests, and the second round adds 4.
    EXPECT_EQ(packageRequests().size(), 8u);
    EXPECT_EQ(mirror->state(), CatalogMirror::kFailed);
}

TEST_F(TransferTest, ShortAndLongDownloads)
{
    const QByteArray whole = qbytes(bytes);
    // One byte short: the partial file is worth keeping, and the next attempt asks for the rest.
    server.set("/packages/g.qorpk", {200, "application/octet-stream", whole.chopped(1)});
    // One byte too long: no range can mend that, so the partial file is dropped.
    server.then("/packages/g.qorpk", {200, "application/octet-stream", whole + "x"});
    server.then("/packages/g.qorpk", {200, "application/octet-stream", whole});
    ASSERT_TRUE(sync());
    EXPECT_EQ(installedIds(), std::vector<std::string>{"g"});
    const auto requests = packageRequests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].range, "bytes=" + QByteArray::number(whole.size() - 1) + "-");  // the missing byte
    EXPECT_EQ(requests[2].range, "");  // the too long file was useless
}

// A download that cannot take its final name says why (here a folder holds the name).
TEST_F(TransferTest, AFinalNameThatCannotBeTakenSaysWhy)
{
    // Writing a file "inside" creates a folder named g.qorpk, exactly where the finished download
    // has to go.
    cacheFolder.write("catalog-net/.incoming/packages/g.qorpk/inside", "x");
    servePackage("g", bytes);
    ASSERT_TRUE(sync());
    EXPECT_EQ(mirror->state(), CatalogMirror::kFailed);
    EXPECT_EQ(mirror->errorText(), "packages/g.qorpk: не удалось сохранить «packages/g.qorpk»: это папка");
    EXPECT_TRUE(installedIds().empty());
}

TEST_F(TransferTest, DigestMismatchFailsTheInstallAndDeletesTheFile)
{
    Bytes other = package("g", "1.1");
    // Another version brought to the length in the index, so that the length check passes and the
    // digest alone can tell the difference.
    other.resize(bytes.size(), 0);
    servePackage("g", other);
    ASSERT_TRUE(sync());
    EXPECT_EQ(mirror->state(), CatalogMirror::kFailed);
    EXPECT_EQ(mirror->errorText(), "контрольная сумма пакета не совпала с индексом");
    // The file has to go: left under its final name, it would be taken as a complete download by
    // the next round and fail again without a request.
    EXPECT_FALSE(QFile::exists(cacheFile(".incoming/packages/g.qorpk")));
    EXPECT_TRUE(installedIds().empty());
    EXPECT_EQ(mirror->collectionState("g", nullptr), CatalogMirror::kCollectionFailed);
}

TEST_F(TransferTest, ConfirmationPageLeadsToOneMoreRequest)
{
    // Google Drive may answer with an HTML page holding a form instead of the file. The mirror
    // follows the form's action and turns its hidden fields into the query, here /confirm?id=G1.
    const QByteArray page = "<html><form id=\"download-form\" action=\"" + server.base().toUtf8() +
                            "confirm\"><input type=\"hidden\" name=\"id\" value=\"G1\"></form></html>";
    server.set("/packages/g.qorpk", {200, "text/html; charset=utf-8", page});
    server.set("/confirm?id=G1", {200, "application/octet-stream", qbytes(bytes)});
    ASSERT_TRUE(sync());
    EXPECT_EQ(installedIds(), std::vector<std::string>{"g"});
    // The confirmed request belongs to the same attempt, so the package's own address is asked
    // just once.
    EXPECT_EQ(packageRequests().size(), 1u);
    EXPECT_EQ(server.requestsOf("/confirm?id=G1").size(), 1u);
}

TEST_F(TransferTest, ASecondPageFailsTheAttempt)
{
    const QByteArray page = "<html><form id=\"download-form\" action=\"" + server.base().toUtf8() +
                            "confirm\"></form></html>";
    server.set("/packages/g.qorpk", {200, "text/html", page});
    // The confirmation leads to a page again. One page is followed per attempt, so this one fails
    // the attempt instead of starting a loop.
    server.set("/confirm", {200, "text/html", page});
    ASSERT_TRUE(sync());
    EXPECT_EQ(mirror->state(), CatalogMirror::kFailed);
    EXPECT_EQ(mirror->errorText(), "packages/g.qorpk: Google Диск не отдал файл (лимит скачиваний), повтор позже");
    EXPECT_EQ(packageRequests().size(), 4u);
    // Four attempts, each asking for the package and then for the confirmation, give four requests
    // to both addresses.
    EXPECT_EQ(server.requestsOf("/confirm").size(), 4u);
}

TEST_F(TransferTest, OversizedSmallFilesEndTheRound)
{
    HttpServer::Answer huge;
    // 32 MiB is 33554432 bytes; this is one more.
    huge.zeroBytes = 33554433;
    server.set("/index.json", huge);
    ASSERT_TRUE(sync());
    EXPECT_EQ(mirror->errorText(), "источник вернул не файл «index.json» (лимит скачиваний Google Диска?)");
    // An HTML page in place of the index gives the same message as an oversized answer, while the
    // HTTP error below gets its own wording.
    server.set("/index.json", {200, "text/html", "<html>quota</html>"});
    ASSERT_TRUE(sync());
    EXPECT_EQ(mirror->errorText(), "источник вернул не файл «index.json» (лимит скачиваний Google Диска?)");
    server.set("/index.json", {500, "text/plain", "broken"});
    ASSERT_TRUE(sync());
    EXPECT_TRUE(mirror->errorText().startsWith("не скачался «index.json»: ")) << mirror->errorText().toStdString();
}

TEST_F(TransferTest, OversizedCoversAreCutOff)
{
    const std::string text = indexText(json::array(), json::array({json{{"id", "f"}, {"logo", "covers/f.png"}}}));
    serveIndex(text);
    HttpServer::Answer huge;
    huge.zeroBytes = 40 * 1024 * 1024;
    huge.contentType = "image/png";
    server.set("/covers/f.png", huge);
    ASSERT_TRUE(sync());
    EXPECT_EQ(mirror->state(), CatalogMirror::kFresh);  // a cover failing for good is not recorded
    EXPECT_EQ(server.requestsOf("/covers/f.png").size(), 4u);
    EXPECT_FALSE(QFile::exists(cacheFile("covers/f.png")));
    // QFileInfo reports size 0 for a file that does not exist, so this holds whether the partial
    // file was kept or removed.
    EXPECT_LT(QFileInfo(cacheFile("covers/f.png.part")).size(), 35 * 1024 * 1024);  // cut off, not 40 MiB
}

// A package served at twice its index size, or without end, is cut off as it arrives: its partial
// file goes and the round ends with the reason.
TEST_F(TransferTest, APackagePastItsIndexSizeLeavesNoPartialFile)
{
    const QByteArray whole = qbytes(bytes);
    HttpServer::Answer endless;
    // 1 TiB with no length announced: the mirror can't refuse it from the headers and has to count
    // the bytes as they come in.
    endless.zeroBytes = qint64(1) << 40;
    endless.announceLength = false;
    const HttpServer::Answer twice{200, "application/octet-stream", whole + whole};
    for (const HttpServer::Answer& answer : {twice, endless}) {
        server.set("/packages/g.qorpk", answer);
        ASSERT_TRUE(sync());
        EXPECT_EQ(mirror->state(), CatalogMirror::kFailed);
        EXPECT_EQ(mirror->errorText(), "packages/g.qorpk: Ответ сервера слишком большой");
        EXPECT_FALSE(QFile::exists(part()));
        EXPECT_TRUE(installedIds().empty());
    }
}

// The index's size of a package can only lower our own cap: one beyond it is refused before any
// byte is asked for, and not tried again.
TEST_F(TransferTest, APackageWhoseIndexSizeIsPastOurCapIsNotDownloaded)
{
    servePackage("g", bytes);
    // 4294967297 is 4 GiB plus one byte and would read as 1 if it were cut to 32 bits. The largest
    // qint64 overflows as soon as anything is added to it, so the cap has to be compared before
    // any sum is made.
    for (const qint64 size : {qint64(4294967297), std::numeric_limits<qint64>::max()}) {
        json listed = entry("g", bytes, "1.0", "grout");
        listed["size"] = size;
        serveIndex(indexText(json::array({listed})));
        ASSERT_TRUE(sync());
        EXPECT_EQ(mirror->state(), CatalogMirror::kFailed) << size;
        EXPECT_EQ(mirror->errorText(), "packages/g.qorpk: Пакет больше допустимого (файл до 2 ГБ, всего до 4 ГБ)") << size;
        EXPECT_TRUE(packageRequests().empty()) << size;
        EXPECT_TRUE(installedIds().empty()) << size;
    }
}

TEST_F(TransferTest, BackPressureHoldsPackagesButNotCovers)
{
    Access::setState(*mirror, CatalogMirror::kDownloading);
    // Pretends two installs are waiting, which is enough to hold back the next package.
    Access::installsPending(*mirror) = 2;
    auto& queue = Access::queue(*mirror);
    queue.push_back({"packages/g.qorpk", qint64(bytes.size()), {}, true, 0, {}, "g"});
    queue.push_back({"covers/a.png", 0, {}, false, 0, {}, {}});
    // The package is at the head of the queue, and pump() does not look past it, so the cover
    // behind it waits too.
    Access::pump(*mirror);
    EXPECT_FALSE(Access::transferring(*mirror));
    // Put in front of the package, a cover starts at once despite the two pending installs.
    queue.push_front({"covers/b.png", 0, {}, false, 0, {}, {}});
    Access::pump(*mirror);
    EXPECT_TRUE(Access::transferring(*mirror));
    EXPECT_EQ(Access::current(*mirror).file, "covers/b.png");
    // No real installs stand behind the count, so it is set back to zero before the mirror is torn
    // down.
    Access::installsPending(*mirror) = 0;
}

TEST_F(TransferTest, UnsafeFilesAndMissingSourceFiles)
{
    // The path climbs out of the catalogue folder. It is the name for the file both at the source
    // and under .incoming, so following it would write outside that folder.
    serveIndex(indexText(json::array({json{{"id", "x"}, {"url", "../x.qorpk"}, {"size", 5}, {"category", "grout"}}})));
    ASSERT_TRUE(sync());
    EXPECT_EQ(mirror->errorText(), "../x.qorpk: недопустимый путь «../x.qorpk»");
    // The path is refused before any request, including one for its shortened form /x.qorpk.
    EXPECT_TRUE(server.requestsOf("/x.qorpk").empty());
}

}  // namespace
}  // namespace qor::ui::testing
