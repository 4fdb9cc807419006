/*
 * Runs CatalogInstall on signed packages in temporary folders and checks its queue, its batches of
 * installed ids, its totals and its errors. job() writes a package and describes it as an index
 * entry, enqueue() hands such jobs over, and the lambdas connected in make() record what is
 * signalled back. Installing goes on while the event loop turns, so a test waits with runDry() or
 * waitUntil() before it reads results. A job goes from queued to installing, then leaves the list
 * when installed or stays in it as failed.
 */
#include "ui/catalog/catalog_install.h"

#include <memory>


#include <gtest/gtest.h>

#include "store/package_fixture.h"
#include "temp_folder.h"
#include "ui/event_wait.h"

namespace qor::ui {
namespace {

using namespace store::testing;
using testing::waitUntil;

// A catalogue folder with package files, an installer over a store folder, and what it signalled.
class CatalogInstallTest : public ::testing::Test {
protected:
    void SetUp() override { make(QString::fromStdString(storeFolder.path())); }

    void make(const QString& root)
    {
        // The trusted key is the one job() signs with. Calling make() again replaces the
        // installer, while the counters and batches carry on.
        installer = std::make_unique<CatalogInstall>(root, trusting({keyOf(1)}));
        QObject::connect(installer.get(), &CatalogInstall::installed,
                         [this](const QStringList& ids) { batches.push_back(ids); });
        QObject::connect(installer.get(), &CatalogInstall::finished, [this] { ++finishedCount; });
        QObject::connect(installer.get(), &CatalogInstall::progress, [this] { ++progressCount; });
    }

    // Writes a signed package into the catalogue folder; a damaged file fails its digest check.
    CatalogInstall::Job job(const std::string& id, const std::string& vendor = "f", bool damaged = false)
    {
        const Bytes bytes = makePackage(id, "1.0", packageFiles({id + "-tile"}), keyOf(1), vendor);
        std::string file(bytes.begin(), bytes.end());
        // The digest below is taken from the untouched bytes, so one flipped bit in the file
        // leaves its size right and its digest wrong.
        if (damaged) file.back() ^= 1;
        folder.write("packages/" + id + ".qorpk", file);
        store::CatalogIndex::Package entry;
        entry.id = id;
        entry.name = "Пакет " + id;
        entry.vendor = vendor;
        // The path is relative to the folder that travels in the Job beside the entry.
        entry.url = "packages/" + id + ".qorpk";
        entry.size = static_cast<std::int64_t>(bytes.size());
        entry.sha256 = sha256Hex(bytes);
        return {QString::fromStdString(folder.path()), entry};
    }

    // finishedCount is never reset, so once a run has ended only isActive() holds this back.
    bool runDry() { return waitUntil([&] { return !installer->isActive() && finishedCount > 0; }); }

    // Both folders are declared before the installer and so outlive it: its destructor waits for a
    // running install, which still uses them.
    TempFolder folder;
    TempFolder storeFolder;
    std::unique_ptr<CatalogInstall> installer;
    std::vector<QStringList> batches;
    int finishedCount = 0;
    int progressCount = 0;
};

TEST_F(CatalogInstallTest, OneVendorInstallsInOneBatchThenFinishes)
{
    EXPECT_EQ(installer->totals().total, 0);
    installer->enqueue({job("a"), job("b"), job("c")});
    EXPECT_TRUE(installer->isActive());
    // The first job starts inside enqueue() itself, before the event loop has turned.
    EXPECT_EQ(installer->state("a"), CatalogInstall::kInstalling);
    EXPECT_EQ(installer->state("b"), CatalogInstall::kQueued);
    EXPECT_EQ(installer->items().size(), 3u);
    ASSERT_TRUE(runDry());
    // The three ids come together because the last of them completes the vendor.
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0], (QStringList{"a", "b", "c"}));
    EXPECT_EQ(finishedCount, 1);
    // Installed jobs leave the list and have no state any more, yet the vendor's totals go on
    // counting them.
    EXPECT_EQ(installer->state("a"), CatalogInstall::kNone);
    EXPECT_TRUE(installer->items().empty());
    EXPECT_EQ(installer->vendorTotals("f").total, 3);
    EXPECT_EQ(installer->vendorTotals("f").done, 3);
    EXPECT_EQ(installer->vendorTotals("x").total, 0);
    EXPECT_TRUE(installer->lastError().isEmpty());
    // Installed earlier in the process and queued again: counted again.
    installer->enqueue({job("a")});
    ASSERT_TRUE(waitUntil([&] { return finishedCount == 2; }));
    // The three jobs of the first run and this one.
    EXPECT_EQ(installer->totals().total, 4);
    EXPECT_EQ(installer->totals().done, 4);
}

TEST_F(CatalogInstallTest, DuplicatesAndEmptyLists)
{
    // An empty list still gives one progress and one finished signal, so a caller waiting for the
    // end is not left hanging.
    installer->enqueue({});
    EXPECT_EQ(progressCount, 1);
    EXPECT_EQ(finishedCount, 1);
    EXPECT_TRUE(batches.empty());
    const CatalogInstall::Job a = job("a");
    // The same job comes twice in one call and then once more while it is running; it is counted
    // and installed once.
    installer->enqueue({a, job("b"), a});
    installer->enqueue({a});
    EXPECT_EQ(progressCount, 1 + 2 + 1);  // the running job's start, and each enqueue
    EXPECT_EQ(installer->vendorTotals("f").total, 2);
    // finishedCount is already 1 from the empty list, so isActive() alone does the waiting here.
    ASSERT_TRUE(runDry());
    EXPECT_EQ(batches.back(), (QStringList{"a", "b"}));
}

TEST_F(CatalogInstallTest, FailureKeepsTheJobForARetryWithoutCountingItAgain)
{
    // The damaged package goes first to show that the queue carries on after a failure.
    installer->enqueue({job("bad", "f", true), job("good")});
    ASSERT_TRUE(runDry());
    EXPECT_EQ(installer->state("bad"), CatalogInstall::kFailed);
    // The message is the entry's name, as job() set it, followed by the reason.
    EXPECT_EQ(installer->lastError(), "Пакет bad: контрольная сумма SHA-256 не совпадает с индексом");
    // A failed job stays in the total but not in done: 2 and 1.
    EXPECT_EQ(installer->vendorTotals("f").total, 2);
    EXPECT_EQ(installer->vendorTotals("f").done, 1);
    ASSERT_EQ(installer->items().size(), 1u);
    // Retried through prioritize with a repaired file: it succeeds and counts once.
    job("bad");
    // The call above only rewrites the file at the same path. Its result is dropped because the
    // installer still holds the failed job, and the unknown id is passed over.
    installer->prioritize({"bad", "unknown"});
    EXPECT_EQ(installer->state("bad"), CatalogInstall::kInstalling);
    ASSERT_TRUE(waitUntil([&] { return finishedCount == 2; }));
    EXPECT_EQ(installer->state("bad"), CatalogInstall::kNone);
    EXPECT_EQ(installer->vendorTotals("f").total, 2);
    EXPECT_EQ(installer->vendorTotals("f").done, 2);
    EXPECT_FALSE(installer->lastError().isEmpty());  // a later success does not clear it
    const int progressBefore = progressCount;
    // By now "bad" is installed and "nothing" was never queued, so there is nothing to move and
    // nothing to signal.
    installer->prioritize({"bad", "nothing"});
    EXPECT_EQ(progressCount, progressBefore);
}

TEST_F(CatalogInstallTest, PrioritizeMovesWaitingJobsToTheFrontInQueueOrder)
{
    std::vector<CatalogInstall::Job> jobs;
    for (const char* id : {"j0", "j1", "j2", "j3", "j4", "j5"}) jobs.push_back(job(id));
    installer->enqueue(jobs);  // j0 runs; j1..j5 wait
    // j0 is already running and is left alone. The others keep their order in the queue, not the
    // order given here: j2, j4, j5 go ahead of j1, j3.
    installer->prioritize({"j2", "j5", "j4", "j0"});
    ASSERT_TRUE(runDry());
    QStringList order;
    // How the ids are split into batches depends on timing, so only their joined order is
    // compared.
    for (const QStringList& batch : batches) order += batch;
    EXPECT_EQ(order, (QStringList{"j0", "j2", "j4", "j5", "j1", "j3"}));
}

TEST_F(CatalogInstallTest, BatchesWaitForTheIntervalWhileTheVendorIsIncomplete)
{
    installer->setFlushIntervalMs(400);
    testing::spin(450);  // the interval has passed since the last flush (construction)
    installer->enqueue({job("a"), job("b"), job("c"), job("z", "other")});
    ASSERT_TRUE(runDry());
    ASSERT_EQ(batches.size(), 3u);
    // "a" goes out at once because 450 ms is past the interval of 400. "b" comes too soon after
    // that flush and waits until "c" completes the vendor; "z" completes its own vendor alone.
    EXPECT_EQ(batches[0], (QStringList{"a"}));
    EXPECT_EQ(batches[1], (QStringList{"b", "c"}));
    EXPECT_EQ(batches[2], (QStringList{"z"}));
}

TEST_F(CatalogInstallTest, ALastFailureLeavesEarlierInstallsForTheFinalFlush)
{
    // With "b" failed the vendor stays at 1 of 2, so it never completes and "a" is reported only
    // when the queue runs out.
    installer->enqueue({job("a"), job("b", "f", true)});
    ASSERT_TRUE(runDry());
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0], (QStringList{"a"}));
}

TEST_F(CatalogInstallTest, StoreThatCannotOpenFailsEveryJob)
{
    // A plain file stands where the store's folder should be, so opening the store fails.
    folder.write("not-a-folder", "x");
    make(QString::fromStdString(folder.file("not-a-folder")));
    installer->enqueue({job("a"), job("b")});
    ASSERT_TRUE(runDry());
    EXPECT_EQ(installer->state("a"), CatalogInstall::kFailed);
    EXPECT_EQ(installer->state("b"), CatalogInstall::kFailed);
    // Both jobs fail in turn and the later message replaces the earlier one.
    EXPECT_TRUE(installer->lastError().startsWith("Пакет b: ")) << installer->lastError().toStdString();
    EXPECT_TRUE(batches.empty());
}

TEST_F(CatalogInstallTest, DestructionWaitsForTheRunningInstallAndSignalsNothing)
{
    installer->enqueue({job("a"), job("b")});
    // Taken after enqueue(), whose own signals have been counted by then.
    const int progressBefore = progressCount;
    installer.reset();
    // Turns the event loop so that a signal still waiting for delivery would show up in the
    // counters.
    testing::spin(50);
    EXPECT_EQ(progressCount, progressBefore);
    EXPECT_TRUE(batches.empty());
    EXPECT_EQ(finishedCount, 0);
    // The store is opened afresh once the installer is gone, so this reads what was really left on
    // disk.
    store::PackageStore store;
    std::string error;
    ASSERT_TRUE(store.open(storeFolder.path(), error)) << error;
    ASSERT_EQ(store.list().size(), 1u);  // the running one finished; the waiting one was dropped
    EXPECT_EQ(store.list()[0].id, "a");
}

TEST(CatalogInstallInstance, PublishedAndCleared)
{
    EXPECT_EQ(CatalogInstall::instance(), nullptr);
    CatalogInstall installer("/nonexistent", {});
    // instance() gives back the address of this local object, so it has to be cleared before the
    // scope ends.
    CatalogInstall::setInstance(&installer);
    EXPECT_EQ(CatalogInstall::instance(), &installer);
    CatalogInstall::setInstance(nullptr);
    EXPECT_EQ(CatalogInstall::instance(), nullptr);
}

}  // namespace
}  // namespace qor::ui
