// The rows of the downloads window: byte sizes, times left and kind words in the Russian
// interface, tabs and actions by state, states from the mirror's per-package answers, and the
// grouping of a tab under vendor headers in queue and locale order.
#include <QLocale>

#include <gtest/gtest.h>

#include "ui/mirror_fixture.h"
#include "ui/panels/download_rows.h"

namespace qor::ui::testing {
namespace {

// Checks how download rows are worded, placed in tabs, given a state and ordered under vendors.
// The wording tests run under a Russian default locale, set by the fixture and put back to C
// afterwards, because decimal commas and collation follow the process-wide default. The state
// tests write the mirror's queue and sets directly and let updateFrom derive state, progress and
// action from a row's packages. The grouping tests skip the mirror: they build finished rows, hand
// them to groupRows by vendor and compare the flat list of headers and rows.
class RussianLocale : public ::testing::Test {
protected:
    RussianLocale() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    ~RussianLocale() override { QLocale::setDefault(QLocale::c()); }
};

using DownloadTextsTest = RussianLocale;

TEST_F(DownloadTextsTest, SizesTimesAndKindsReadAsTheInterfaceWritesThem)
{
    // Units are decimal. Kilobytes are cut, not rounded (1500 gives 1, 999999 gives 999), with 1
    // as the floor even for 0 bytes. Megabytes keep one decimal below ten million bytes, so
    // 9999999 rounds to "10,0" while 10000000 reads "10". Gigabytes keep their decimal even at
    // 250.
    const std::pair<qint64, const char*> sizes[] = {
        {0, "1 КБ"},         {999999, "999 КБ"},      {1000000, "1,0 МБ"},         {9999999, "10,0 МБ"},
        {10000000, "10 МБ"}, {1500000000, "1,5 ГБ"}, {250000000000, "250,0 ГБ"}, {1500, "1 КБ"}};
    for (const auto& [bytes, text] : sizes) EXPECT_EQ(byteSizeText(bytes), QString::fromUtf8(text)) << bytes;
    // The unit is chosen before rounding: 3599 s is still under an hour, so it reads as 60 minutes
    // and not as 1 hour. 90 s is 1.5 minutes and rounds up to 2.
    const std::pair<double, const char*> times[] = {
        {59, "меньше минуты"}, {90, "около 2 мин"}, {5400, "около 1,5 ч"}, {3599, "около 60 мин"}, {60, "около 1 мин"}};
    for (const auto& [seconds, text] : times) EXPECT_EQ(etaText(seconds), QString::fromUtf8(text)) << seconds;
    // A category is matched by its part before the dot, so "tile.floor" reads as "tile" does. The
    // match is case-sensitive: "Tile" falls through to the general word, as an empty category
    // does.
    const std::pair<const char*, const char*> kinds[] = {
        {"mosaic.wall", "мозаика"}, {"tile.floor", "плитка"}, {"grout", "затирка"}, {"furniture", "мебель"},
        {"plumbing.sink", "сантехника"}, {"bathtub", "сантехника"}, {"Tile", "изделия"}, {"", "изделия"}};
    for (const auto& [category, word] : kinds) EXPECT_EQ(kindWord(category), QString::fromUtf8(word)) << category;
}

TEST(DownloadTabsTest, EachStateShowsInItsTabsWithItsAction)
{
    struct Case {
        int state;
        // Set when some of the row's packages are on disk and some are not. It moves a ComingSoon
        // row into the disk tab, as the last but one case shows.
        bool partial;
        bool queue, disk, updates;
        int action;
    };
    // A failed row stays in the queue tab and offers the download again, and an update shows in
    // two tabs at once. The state 42 stands for a value outside the enum: it must get no action
    // and no tab of its own.
    const Case cases[] = {
        {Available, false, false, false, false, Download},   {ComingSoon, false, false, false, false, None},
        {Queued, false, true, false, false, Cancel},         {Downloading, false, true, false, false, Cancel},
        {Installing, false, true, false, false, None},       {Failed, false, true, false, false, Download},
        {OnDisk, false, false, true, false, Remove},         {UpdateAvailable, false, false, true, true, Download},
        {InstallingFromFolder, false, true, false, false, None}, {ComingSoon, true, false, true, false, None},
        {42, false, false, false, false, None}};
    for (const Case& c : cases) {
        DownloadRow row;
        row.state = c.state;
        row.partial = c.partial;
        EXPECT_EQ(rowInTab("queue", row), c.queue) << c.state;
        EXPECT_EQ(rowInTab("disk", row), c.disk) << c.state;
        EXPECT_EQ(rowInTab("updates", row), c.updates) << c.state;
        EXPECT_TRUE(rowInTab("all", row));
        // An unknown tab name behaves like "all", so a wrong name shows too many rows rather than
        // none.
        EXPECT_TRUE(rowInTab("whatever", row));
        EXPECT_EQ(downloadAction(c.state), c.action) << c.state;
    }
}

// A mirror without a source whose index, installed versions, queue, installs and failures the
// test sets by hand.
class RowStateTest : public MirrorTest {
protected:
    void SetUp() override { make(config(QString())); }
    // Puts a job straight into the mirror's queue. The state rules look only for the package's id
    // there, so no transfer has to run.
    void queue(const QString& id, qint64 size = 100)
    {
        CatalogMirror::DownloadJob job;
        job.isPackage = true;
        job.id = id;
        job.size = size;
        MirrorTestAccess::queue(*mirror).push_back(job);
    }
    static DownloadRow rowOf(std::vector<DownloadPackage> packages)
    {
        DownloadRow row;
        row.packages = std::move(packages);
        // -1 lies outside the range 0 to 1, so the first updateFrom finds a difference even where
        // the computed progress is 0.
        row.progress = -1;
        return row;
    }
};

TEST_F(RowStateTest, TheRowStateFollowsThePackagesByTheFirstRuleThatHolds)
{
    // Each id lands in one of the mirror's collections, so a case picks the rule it tests by the
    // ids it lists; "a", "b", "x" and "y" are unknown to the mirror.
    MirrorTestAccess::installing(*mirror).insert("i");
    MirrorTestAccess::failed(*mirror).insert("f");
    queue("q");
    struct Case {
        const char* what;
        std::vector<DownloadPackage> packages;
        int state;
        double progress;
    };
    // The three flags of a package read as installed, has an update, and has no link. Progress is
    // the share of bytes already here: with "a" (100) installed and "q" (300) queued it is 100 /
    // 400 = 0.25. A package being installed counts as fetched, hence 0.5 beside a failed one of
    // equal size. A row without packages counts as on disk, with progress 0 although its total
    // size is 0.
    const Case cases[] = {
        {"all installed", {{"a", 100, true, false, false}, {"b", 300, true, false, false}}, OnDisk, 1},
        {"one has an update", {{"a", 100, true, false, false}, {"b", 300, true, true, false}}, UpdateAvailable, 1},
        {"queued wins over installed", {{"a", 100, true, false, false}, {"q", 300, false, false, false}}, Queued, 0.25},
        {"installing", {{"i", 100, false, false, false}, {"f", 100, false, false, false}}, Installing, 0.5},
        {"failed", {{"f", 100, false, false, false}, {"x", 100, false, false, false}}, Failed, 0},
        {"nothing has a link", {{"x", 100, false, false, true}, {"y", 100, false, false, true}}, ComingSoon, 0},
        {"partly on disk, rest unlinked", {{"a", 100, true, false, false}, {"y", 100, false, false, true}}, ComingSoon, 0.5},
        {"one missing has a link", {{"x", 100, false, false, false}, {"y", 100, false, false, true}}, Available, 0},
        {"no packages", {}, OnDisk, 0}};
    for (const Case& c : cases) {
        DownloadRow row = rowOf(c.packages);
        EXPECT_TRUE(row.updateFrom(*mirror, mirror->queuedPackages())) << c.what;
        EXPECT_EQ(row.state, c.state) << c.what;
        EXPECT_DOUBLE_EQ(row.progress, c.progress) << c.what;
        EXPECT_EQ(row.action, downloadAction(c.state)) << c.what;
        // The first call stored its results in the row, so the same mirror state must now report
        // no change.
        EXPECT_FALSE(row.updateFrom(*mirror, mirror->queuedPackages())) << c.what << ": nothing moved";
    }
}

TEST_F(RowStateTest, AProgressStepUnderTheThresholdIsNoChange)
{
    DownloadRow row = rowOf({{"a", 1000, true, false, false}, {"b", 1000, false, false, false}});
    // Settles state and action first, so that in the steps below progress alone can differ. Its
    // exact value is 1000 / 2000 = 0.5.
    ASSERT_TRUE(row.updateFrom(*mirror, mirror->queuedPackages()));
    row.progress = 0.5 - 0.0019;
    EXPECT_FALSE(row.updateFrom(*mirror, mirror->queuedPackages()));
    // A step that is too small leaves the old value in the row. Later steps are therefore measured
    // from the last reported value, and slow progress adds up until it passes the threshold
    // instead of being lost.
    EXPECT_DOUBLE_EQ(row.progress, 0.5 - 0.0019);
    row.progress = 0.5 - 0.0021;
    EXPECT_TRUE(row.updateFrom(*mirror, mirror->queuedPackages()));
    EXPECT_DOUBLE_EQ(row.progress, 0.5);
}

DownloadRow collection(const QString& vendor, const QString& title, const QStringList& ids, int action, qint64 size)
{
    DownloadRow row;
    // value(0) gives an empty id for an empty list, where indexing would be out of range.
    row.id = ids.value(0);
    row.vendor = vendor;
    row.title = title;
    row.ids = ids;
    row.action = action;
    row.size = size;
    return row;
}

TEST(GroupRowsTest, VendorsInLocaleOrderTheirRowsByQueueThenTitle)
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    VendorGroups groups;
    // The rows are entered against their title order, and the vendors' queue order below differs
    // from their alphabet, so a sort that does nothing fails.
    groups["Ясень"] = {collection("Ясень", "Б", {"y1"}, Download, 1000), collection("Ясень", "А", {"y2"}, Cancel, 2000)};
    groups["Альфа"] = {collection("Альфа", "В", {"a1"}, Download, 1000), collection("Альфа", "Г", {"a2"}, Download, 1000)};
    groups["Берёза"] = {collection("Берёза", "Д", {"b1"}, Download, 1000)};

    std::vector<DownloadRow> flat = groupRows(groups, "all", {});
    QStringList order;
    for (const DownloadRow& row : flat) order << row.title;
    EXPECT_EQ(order, QStringList({"Альфа", "В", "Г", "Берёза", "Д", "Ясень", "А", "Б"}));
    EXPECT_TRUE(flat[0].header);
    EXPECT_EQ(flat[0].id, "vendor:Альфа");
    // The header sums its rows: 1000 + 1000 bytes read as 2 КБ.
    EXPECT_EQ(flat[0].detail, "2 коллекции · 2 КБ");
    EXPECT_EQ(flat[0].action, Download) << "two rows offer the download";
    EXPECT_EQ(flat[0].actionText, "Скачать все");
    EXPECT_EQ(flat[0].ids, QStringList({"a1", "a2"}));
    EXPECT_EQ(flat[3].action, None) << "one downloadable row gives no header button";
    EXPECT_EQ(flat[5].action, None) << "only one of Ясень's rows downloads";

    // A vendor ranks by its earliest queued package: Ясень 0 through "y1", Берёза 1, Альфа behind
    // both as nothing of it is queued. Inside Ясень the queue also beats the title, so "Б" ("y1",
    // 0) precedes "А" ("y2", 2). Rows that are not queued stay in the list.
    flat = groupRows(groups, "queue", {"y1", "b1", "y2"});
    order.clear();
    for (const DownloadRow& row : flat) order << row.title;
    EXPECT_EQ(order, QStringList({"Ясень", "Б", "А", "Берёза", "Д", "Альфа", "В", "Г"}))
        << "the vendor whose package is queued first moves to the top";
    EXPECT_EQ(groupRows(groups, "updates", {})[0].actionText, "Обновить все");
    // The rank is the queue position of the first queued id that belongs to the row: "q" is not
    // queued, "y2" stands at 1.
    EXPECT_EQ(queueRank({"x", "y2"}, collection("Ясень", "А", {"q", "y2"}, Cancel, 0)), 1);
    // With none of its ids queued a row ranks at the queue's length, here 1, which puts it after
    // every queued one.
    EXPECT_EQ(queueRank({"x"}, collection("Ясень", "А", {"q"}, Cancel, 0)), 1);
    // This test has no fixture to restore the locale. The line is reached even after a mismatch,
    // because EXPECT does not leave the function as ASSERT does.
    QLocale::setDefault(QLocale::c());
}

// The collation keys kept between rebuilds order the titles as fresh ones do, and are made anew
// when the default locale changes: in Swedish "ä" follows "z", in German it goes with "a".
TEST(GroupRowsTest, KeptTitleKeysOrderAsFreshOnesAndFollowTheLocale)
{
    const auto titlesOf = [](const std::vector<DownloadRow>& flat) {
        QStringList order;
        for (const DownloadRow& row : flat) order << row.title;
        return order;
    };
    VendorGroups groups;
    groups["Nord"] = {collection("Nord", "Zebra", {"z"}, Download, 1000), collection("Nord", "Äpple", {"a"}, Download, 1000),
                      collection("Nord", "Apfel", {"b"}, Download, 1000)};
    // Filled by the first call that gets it and read by the next; calls without it sort with fresh
    // keys and serve as the reference.
    TitleSortKeys kept;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QStringList german({"Nord", "Apfel", "Äpple", "Zebra"});
    EXPECT_EQ(titlesOf(groupRows(groups, "all", {}, &kept)), german);
    EXPECT_EQ(titlesOf(groupRows(groups, "all", {}, &kept)), german) << "from the kept keys";
    EXPECT_EQ(titlesOf(groupRows(groups, "all", {})), german);
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    const QStringList swedish({"Nord", "Apfel", "Zebra", "Äpple"});
    EXPECT_EQ(titlesOf(groupRows(groups, "all", {})), swedish);
    // The keys were built under German rules. Reusing them would leave "Äpple" before "Zebra", so
    // the change of default locale has to be noticed inside groupRows.
    EXPECT_EQ(titlesOf(groupRows(groups, "all", {}, &kept)), swedish) << "keys of another locale are dropped";
    QLocale::setDefault(QLocale::c());
}

}  // namespace
}  // namespace qor::ui::testing
