/*
 * Checks how collections offered by the network mirror, and jobs of the installer, appear in the
 * catalog panel: which tab they land on, what state text and picture their rows carry, and what a
 * click does. NetPanelTest builds a real CatalogMirror and CatalogInstall, publishes both as the
 * global instances and edits the mirror's index in place, so no round of the mirror is needed.
 * Such edits send no signal; a panel sees them when it is created or next reloads its list.
 * Functions such as netItemState() take no mirror or installer and depend on those instances.
 */
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListView>

#include "panel_fixture.h"
#include "store/package_fixture.h"
#include "ui/catalog/catalog_install.h"
#include "ui/catalog/net_entries.h"
#include "ui/event_wait.h"
#include "ui/kit/form_widgets.h"
#include "ui/mirror_fixture.h"

namespace qor::ui::testing {
namespace {

using store::CatalogIndex;

// Leaves types empty, so the tab of an entry follows from category until a test fills types in.
// The fixed vendor puts the collections under one factory.
CatalogIndex::Package package(const std::string& id, const std::string& category, std::int64_t size = 3000000,
                              std::int32_t skus = 1)
{
    CatalogIndex::Package p;
    p.id = id;
    p.name = "Коллекция " + id;
    p.vendor = "Gamma";
    p.category = category;
    p.collection = "Coll " + id;
    p.url = "packages/" + id + ".qorpk";
    p.size = size;
    p.skuCount = skus;
    return p;
}

// A real mirror and installer over temporary folders, published for the panel.
class NetPanelTest : public PanelTest {
protected:
    // The folders are declared first and so destroyed last, after the mirror and the installer
    // that work in them.
    TempFolder cacheFolder;
    TempFolder storeFolder;
    std::unique_ptr<CatalogMirror> mirror;
    std::unique_ptr<CatalogInstall> installer;

    void SetUp() override
    {
        PanelTest::SetUp();
        MirrorConfig c;
        c.source = QUrl::fromLocalFile(QString::fromStdString(cacheFolder.path()) + "/source").toString();
        c.cacheDir = QDir(QString::fromStdString(cacheFolder.path())).filePath("catalog-net");
        c.packagesDir = QString::fromStdString(storeFolder.path());
        // Ten minutes, far longer than a test runs, so the mirror does not start a round of its
        // own and replace the index written by hand.
        c.firstSyncDelayMs = 600000;
        mirror = std::make_unique<CatalogMirror>(c);
        installer = std::make_unique<CatalogInstall>(QString::fromStdString(storeFolder.path()), store::PackageStoreConfig{});
        CatalogMirror::setInstance(mirror.get());
        CatalogInstall::setInstance(installer.get());
    }
    void TearDown() override
    {
        // The instances point to members that are destroyed after TearDown; cleared here, they
        // cannot be followed by a later test.
        CatalogMirror::setInstance(nullptr);
        CatalogInstall::setInstance(nullptr);
    }
    std::vector<CatalogIndex::Package>& index() { return MirrorTestAccess::mutableIndex(*mirror).packages; }
    static std::vector<std::string> netIds(const CatalogPanel& panel)
    {
        std::vector<std::string> ids;
        for (const desktop::CatalogEntry& e : panel.entryList())
            if (isNetId(e.id)) ids.push_back(e.id + "=" + e.category + "|" + e.factory + "|" + e.factoryTitle);
        return ids;
    }
    void showTab(CatalogPanel& panel, const char* tab)
    {
        panel.tabBar()->setCurrent(tab);
        panel.tabBar()->changed(tab);
    }
    /// A job of the installer that fails at once (its package file is missing); waits for the failure.
    void failingJob(const std::string& id, const std::string& preview)
    {
        CatalogInstall::Job job{QString::fromStdString(storeFolder.path()) + "/nowhere", package(id, "tile")};
        job.entry.preview = preview;
        installer->enqueue({job});
        // The job fails asynchronously, hence the wait. A failed ASSERT leaves only this helper,
        // not the test that called it.
        ASSERT_TRUE(waitUntil([&] { return installer->state(QString::fromStdString(id)) == CatalogInstall::kFailed; }));
    }
};

TEST(NetEntries, IdsAndSizeTexts)
{
    EXPECT_TRUE(isNetId("net:"));
    EXPECT_TRUE(isNetId("net:a#b"));
    EXPECT_FALSE(isNetId("ne"));
    EXPECT_FALSE(isNetId("NET:a"));
    // Megabytes are 1000000 bytes, cut and not rounded, with 1 as the least: 2500000 gives 2 and 0
    // gives 1. From 1000000000 bytes on the text has gigabytes with one decimal after a comma.
    const std::pair<qint64, const char*> sizes[] = {{0, "1 МБ"},           {1999999, "1 МБ"},    {2500000, "2 МБ"},
                                                    {999999999, "999 МБ"}, {1000000000, "1,0 ГБ"}, {1300000000, "1,3 ГБ"}};
    for (const auto& [bytes, text] : sizes) EXPECT_EQ(sizeText(bytes).toStdString(), text) << bytes;
    // Relies on no instance being published, one more reason for NetPanelTest to clear both
    // pointers.
    EXPECT_TRUE(netItemState({"x"}).isEmpty());  // neither mirror nor installer
}

TEST_F(NetPanelTest, EntriesPerTabByCategoryAndType)
{
    CatalogIndex::Package both = package("p2", "plumbing.bath");
    both.types = {{"plumbing.bath", 3}, {"furniture.sofa", 2}};
    CatalogIndex::Package one = package("p1", "plumbing.bath");
    one.types = {{"plumbing.sink", 4}};
    CatalogIndex::Package spaced = package("m1", "mosaic");
    spaced.vendor = " Gamma ";
    // "tile.porcelain" and "mosaic" both become "tile"; grout shows on none of the three tabs
    // checked; "Tile" does not match "tile", as case counts, and lands on the asset tab. With one
    // type, that type replaces the category (p1); with two, p2 is split into an entry per type,
    // the type following "#". The factory key is trimmed and in lower case, while the title keeps
    // its spaces (m1).
    index() = {package("t1", "tile.porcelain"), spaced, package("g1", "grout"),
               package("g2", "grout.epoxy"), package("x1", "Tile"), both, one, package("s1", "furniture.sofa", 1, 0)};
    auto panel = makePanel();
    EXPECT_EQ(netIds(*panel), (std::vector<std::string>{"net:t1=tile|gamma|Gamma", "net:m1=tile|gamma| Gamma "}));
    showTab(*panel, "asset");
    EXPECT_EQ(netIds(*panel), (std::vector<std::string>{"net:x1=Tile|gamma|Gamma", "net:p2#plumbing.bath=plumbing.bath|gamma|Gamma",
                                                        "net:p1=plumbing.sink|gamma|Gamma"}));
    showTab(*panel, "interior");
    EXPECT_EQ(netIds(*panel), (std::vector<std::string>{"net:p2#furniture.sofa=furniture.sofa|gamma|Gamma",
                                                        "net:s1=furniture.sofa|gamma|Gamma"}));
    // A search drops what it does not find in name, factory and collection.
    panel->searchField()->setText("Coll s1");
    EXPECT_EQ(netIds(*panel).size(), 1u);
    // The type's count (2) and the SKU count (0, counted as 1) are the articles an entry stands for.
    panel->searchField()->clear();
    desktop::CatalogNode root;
    root.count = 0;
    // An entry already counts as one in the node's own count, so just the surplus is added: 1 for
    // the two sofas of p2 and 0 for s1. The three baths of p2 belong to the asset tab and stay
    // out.
    EXPECT_EQ(panel->nodeArticleCount(root), (2 - 1) + (1 - 1));
    EXPECT_EQ(panel->netIdsUnder({}), (QStringList{"p2", "s1"}));
}

TEST_F(NetPanelTest, FiltersHideNetworkEntriesOnTheTilesTab)
{
    index() = {package("t1", "tile")};
    auto panel = makePanel();
    panel->searchField()->setText("Коллекция");
    EXPECT_EQ(rows(*panel).back(), "node:Gamma · Коллекция t1");
    EXPECT_EQ(rows(*panel)[rows(*panel).size() - 2], "header:Из сети");
    panel->filterPane()->findChildren<QComboBox*>().front()->setCurrentIndex(1);  // the sort
    EXPECT_TRUE(netIds(*panel).empty());
    // The count of collections is still taken: a new one makes the refresh reload.
    index().push_back(package("t2", "tile"));
    panel->filterPane()->findChildren<QComboBox*>().front()->setCurrentIndex(0);
    EXPECT_EQ(netIds(*panel).size(), 2u);
}

TEST_F(NetPanelTest, StateTextsFromMirrorAndInstaller)
{
    index() = {package("a", "tile", 3000000), package("b", "tile", 100000000), package("c", "tile", 100000000)};
    MirrorTestAccess::setDriveMapId(*mirror, "map");
    // With a map set, a package whose url is not a key in it cannot be fetched yet. "c" has none,
    // so alone it gives "Скоро в каталоге", and beside "a" it adds nothing to the size: 3 МБ, not
    // 103.
    MirrorTestAccess::driveMap(*mirror) = {{"packages/a.qorpk", "1"}, {"packages/b.qorpk", "2"}};
    EXPECT_EQ(netItemState({"c"}).toStdString(), "Скоро в каталоге");
    EXPECT_EQ(netItemState({"a", "c"}).toStdString(), "Скачать · 3 МБ");
    EXPECT_EQ(netItemState({"none"}).toStdString(), "Скачать · 1 МБ");
    // One queued collection decides the text for the whole group, even though "a" is not queued.
    // Installing, set further down, outranks both this and the failed mark of "a".
    MirrorTestAccess::queue(*mirror).push_back({"packages/b.qorpk", 100000000, {}, true, 0, {}, "b"});
    EXPECT_EQ(netItemState({"a", "b"}).toStdString(), "В очереди на скачивание");
    MirrorTestAccess::failed(*mirror).insert("a");
    EXPECT_EQ(netItemState({"a"}).toStdString(), "Не скачалось — щёлкните ещё раз");
    MirrorTestAccess::installing(*mirror).insert("a");
    EXPECT_EQ(netItemState({"a", "b"}).toStdString(), "Ставится…");
    // The installer speaks first when it has every listed collection.
    failingJob("b", "");
    EXPECT_EQ(installStateText({"b"}).toStdString(), "Не поставилась — щёлкните ещё раз");
    // The installer has no job for "a", so it gives no text for the pair and the mirror's answer
    // stands.
    EXPECT_TRUE(installStateText({"a", "b"}).isEmpty());
    EXPECT_EQ(netItemState({"a", "b"}).toStdString(), "Ставится…");
}

TEST_F(NetPanelTest, InstallerJobsJoinTheListWithSafePreviews)
{
    index() = {package("a", "tile")};
    failingJob("a", "covers/a.png");
    failingJob("b", "covers/b.png");
    // This preview path climbs out of the job's folder. The collection stays in the list, but its
    // picture path is left empty.
    failingJob("c", "../c.png");
    const std::vector<NetCollection> list = listNetCollections();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].id, "a");  // the mirror's first, the installer's job of it not again
    QHash<QString, QString> previews;
    for (const NetCollection& c : list) previews.insert(c.id, c.previewPath);
    EXPECT_EQ(previews.value("b"), QString::fromStdString(storeFolder.path()) + "/nowhere/covers/b.png");
    EXPECT_TRUE(previews.contains("c"));
    EXPECT_TRUE(previews.value("c").isEmpty());
    // The mirror's part, taken by the same call, is the mirror's table of collections.
    QHash<QString, NetCollection> mirrored{{"stale", {}}};
    EXPECT_EQ(listNetCollections(&mirrored).size(), list.size());
    QStringList taken = mirrored.keys(), table = mirroredCollections().keys();
    taken.sort();
    table.sort();
    EXPECT_EQ(taken, table);
    EXPECT_EQ(taken, QStringList{"a"});
    auto panel = makePanel();
    // The 3 covers a, b and c, all of vendor Gamma, though each job has failed.
    EXPECT_EQ(panel->vendorInstallText("Gamma").toStdString(), "ставится 1 из 3");
}

TEST_F(NetPanelTest, RowsCarryStatePreviewAndTooltip)
{
    CatalogIndex::Package a = package("a", "tile", 3000000, 12);
    a.preview = "covers/a.png";
    index() = {a, package("b", "tile")};
    QDir().mkpath(mirror->cacheDir() + "/covers");
    QImage cover(400, 100, QImage::Format_RGB32);
    cover.fill(Qt::red);
    ASSERT_TRUE(cover.save(mirror->cacheDir() + "/covers/a.png"));
    auto panel = makePanel();
    panel->searchField()->setText("Коллекция");
    CatalogRow* row = rowOf(*panel, "Gamma · Коллекция a");
    EXPECT_EQ(row->data(NetPackagesRole).toStringList(), QStringList{"a"});
    EXPECT_EQ(row->data(SubtitleRole).toString().toStdString(), "Скачать · 3 МБ");
    EXPECT_TRUE(row->data(DimmedRole).toBool());
    EXPECT_EQ(row->data(NodeIndexRole).toInt(), -1);
    EXPECT_EQ(row->toolTip().toStdString(), "Коллекция a — коллекция в каталоге из сети, щелчок скачивает её");
    const QPixmap picture = row->data(Qt::DecorationRole).value<QPixmap>();
    // The 400×100 cover is enlarged by 1.2 with its 4:1 shape kept.
    EXPECT_EQ(picture.size(), QSize(480, 120));
    EXPECT_TRUE(rowOf(*panel, "Gamma · Коллекция b")->data(Qt::DecorationRole).isNull());
    // The factory counts the network articles; a collection only in the network is fetched by a click.
    panel->searchField()->clear();
    CatalogRow* factory = rowOf(*panel, "Gamma");
    // 13 is the 12 articles of "a" plus the 1 of "b".
    EXPECT_EQ(factory->data(SubtitleRole).toString().toStdString(), "2 колл. · 13 поз.");
    panel->listView()->clicked(factory->index());
    CatalogRow* collection = rowOf(*panel, "Coll a");
    EXPECT_EQ(collection->data(NetPackagesRole).toStringList(), QStringList{"a"});
    EXPECT_EQ(collection->data(SubtitleRole).toString().toStdString(), "Скачать · 3 МБ");
    EXPECT_TRUE(collection->data(DimmedRole).toBool());
    spin(QApplication::doubleClickInterval() + 10);  // past the guard of the node click
    // A click asks the mirror and the installer and rewrites the state texts.
    panel->searchField()->setText("Коллекция");
    // Looked up again because the new search refills the list, and the old pointer may refer to a
    // deleted row.
    row = rowOf(*panel, "Gamma · Коллекция b");
    panel->listView()->clicked(row->index());
    EXPECT_TRUE(MirrorTestAccess::wanted(*mirror).contains("b"));
    EXPECT_FALSE(rowOf(*panel, "Gamma · Коллекция b")->data(SubtitleRole).toString().startsWith("Скачать"));
    // Collections installed since: the 250 ms refresh reloads; the same number only rewrites texts.
    index().pop_back();
    Q_EMIT mirror->packagesChanged();
    // The reload is delayed, so the list is polled; the 2000 ms limit leaves ample room over the
    // 250 ms.
    ASSERT_TRUE(waitUntil([&] { return netIds(*panel).size() == 1; }, 2000));
    EXPECT_EQ(panel->refreshNetStates(), panel->listModel()->rowCount());
}

}  // namespace
}  // namespace qor::ui::testing
