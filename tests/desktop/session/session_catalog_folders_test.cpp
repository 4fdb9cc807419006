/*
 * Checks how a Session takes in catalogue folders and installed packages. Most tests write a
 * factory folder and its index into a temporary directory, construct a Session on it, and then
 * look at what the constructor left behind: pending packages, vendors, previews, messages and
 * folder problems. Files the constructor is meant to see must therefore be on disk before the
 * Session is created. Later steps call the session's own methods to sync, import, merge or remove,
 * and check that the lists and the catalogue follow.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "desktop/content_fixture.h"
#include "desktop/refused_catalog_files.h"
#include "desktop/session/session_files.h"

namespace qor::desktop {
namespace {

namespace fs = std::filesystem;

// Keeps the queue's order and any duplicates, so a package queued twice fails the comparisons that
// use this.
std::vector<std::string> pendingIds(const Session& session)
{
    std::vector<std::string> ids;
    for (const PendingPackage& pending : session.pendingPackages) ids.push_back(pending.entry.id);
    return ids;
}

// Replaces the whole folder list of the trusting configuration, so a session reads the folders
// named by the test and no others from that list.
SessionConfig withFolders(const TempFolder& folder, std::vector<std::string> dirs)
{
    SessionConfig config = trustingConfig(folder);
    config.catalogDirs = std::move(dirs);
    return config;
}

TEST(SessionCatalogFolders, ListedPackagesWaitOnceEachWhileInstallingIsDeferred)
{
    TempFolder folder;
    // The versions must be compared number by number: as text "1.10.0" sorts before "1.2.0", and
    // the factory's older f.have would be queued as an update.
    installIntoUserStore(folder, signedPackage("f.have", "1.10.0", {"H1"}));
    FactoryFolder factory{folder, "factory"};
    factory.add("f.have", "1.2.0", {"H1"});  // older than the installed 1.10.0
    factory.add("f.one", "1.0", {"O1"});
    factory.add("f.two", "1.0", {"T1"});
    factory.writeIndex();
    Session session{withFolders(folder, {factory.path()})};
    EXPECT_EQ(pendingIds(session), (std::vector<std::string>{"f.one", "f.two"}));
    // A pending package remembers the folder it was listed in.
    EXPECT_EQ(session.pendingPackages[0].folder, factory.path());
    EXPECT_EQ(installedIds(session), std::vector<std::string>{"f.have"});
    EXPECT_TRUE(session.messages.empty());

    store::CatalogIndex index;
    std::string error;
    // The constructor has already read this folder. Reading it again, directly or through
    // reloadCatalogIndex, returns 0 and must leave the queue without second entries.
    EXPECT_EQ(session.syncCatalogFolder(factory.path(), index, error), 0);
    EXPECT_EQ(pendingIds(session), (std::vector<std::string>{"f.one", "f.two"}));
    EXPECT_EQ(session.reloadCatalogIndex(), 0u);
    EXPECT_EQ(pendingIds(session), (std::vector<std::string>{"f.one", "f.two"}));
}

TEST(SessionCatalogFolders, AWritableFolderCountsMissingFilesInsteadOfQueueingThem)
{
    TempFolder folder;
    FactoryFolder factory{folder, "mirror"};
    factory.add("f.one", "1.0", {"O1"});
    factory.add("f.gone", "1.0", {"G1"});
    factory.writeIndex();
    // Deleted after the index is written, so the index still lists f.gone while its file is
    // absent.
    fs::remove(factory.path() + "/packages/f.gone.qorpk");
    SessionConfig config = withFolders(folder, {factory.path()});
    // Set before the configuration is moved into the session, because the constructor already
    // decides what to queue.
    config.writableCatalogDirs = {factory.path()};
    Session session{std::move(config)};
    EXPECT_EQ(pendingIds(session), std::vector<std::string>{"f.one"});
    store::CatalogIndex index;
    std::string error;
    session.syncCatalogFolder(factory.path(), index, error);
    // f.gone shows up in this count and not in the queue, which holds f.one alone.
    EXPECT_EQ(index.missingCount, 1);
}

TEST(SessionCatalogFolders, FactoriesAndPreviewsStayInsideTheirFolder)
{
    TempFolder folder;
    FactoryFolder first{folder, "first"};
    first.vendors = {{{"id", "kerama"}, {"name", "Керама"}, {"logo", "logo.png"}},
                     {{"id", "plain"}, {"name", ""}, {"logo", "missing.png"}},
                     {{"id", "escaping"}, {"logo", "../outside.png"}},
                     {{"id", "rooted"}, {"logo", folder.file("outside.png")}}};
    // The reference returned by add is used to set one more key on the new index entry;
    // packages.back() on the next line reaches that same entry. Both changes have to come before
    // writeIndex.
    first.add("k.one", "1.0", {"K1"}, "kerama")["collection"] = "Ёлка";
    first.packages.back()["preview"] = "previews/elka.jpg";
    first.add("k.two", "2.0", {"K2"}, "kerama")["collection"] = "Escape";
    first.packages.back()["preview"] = "../outside.png";
    first.add("k.three", "1.5", {"K3"}, "kerama")["collection"] = "Rooted";
    first.packages.back()["preview"] = folder.file("outside.png");
    first.writeIndex();
    folder.write("first/logo.png", "logo");
    folder.write("first/previews/elka.jpg", "preview");
    // This file really exists, so the empty logos and previews below come from its place outside
    // the folder and not from a failed lookup.
    folder.write("outside.png", "a file outside the catalogue folder");
    FactoryFolder second{folder, "second"};
    second.vendors = {{{"id", "plain"}, {"name", "Простая"}}};
    second.writeIndex();

    Session session{withFolders(folder, {first.path(), second.path()})};
    // The two folders list five vendors, but "plain" is in both and counts once. The second
    // folder's record replaces the first one's and stands last, which is why the escaping vendor
    // is at index 1.
    ASSERT_EQ(session.vendors.size(), 4u);
    const VendorEntry& kerama = session.vendors[0];
    EXPECT_EQ(kerama.name, "Керама");
    EXPECT_EQ(kerama.logo, folder.file("first/logo.png"));
    // The highest of the vendor's package versions 1.0, 2.0 and 1.5; it is listed in the middle,
    // so taking the first or the last would fail.
    EXPECT_EQ(kerama.version, "2.0");
    EXPECT_EQ(session.vendors[1].logo, "");  // escaping
    EXPECT_EQ(session.vendors[2].logo, "");  // rooted
    EXPECT_EQ(session.vendors[3].name, "Простая");  // the folder read last
    // Compares addresses: findVendor returns a pointer into session.vendors, so the pointer must
    // not be kept across a change to that vector.
    EXPECT_EQ(session.findVendor("plain"), &session.vendors[3]);

    // The vendor is found by its display name in capitals, and "елка" matches "Ёлка", so the
    // lookup ignores case and treats ё as е.
    EXPECT_EQ(session.collectionPreview("КЕРАМА", "елка"), folder.file("first/previews/elka.jpg"));
    EXPECT_EQ(session.collectionPreview("kerama", "Escape"), "");
    EXPECT_EQ(session.collectionPreview("kerama", "Rooted"), "");
    // The two previews outside the folder are not stored at all, not even as empty paths.
    EXPECT_EQ(session.collectionPreviews.size(), 1u);
}

TEST(SessionCatalogFolders, WithdrawnPackagesGoOnlyWhenEveryFolderWasRead)
{
    TempFolder folder;
    installIntoUserStore(folder, signedPackage("f.kept", "1.0", {"K1"}));
    installIntoUserStore(folder, signedPackage("f.withdrawn", "1.0", {"W1"}));
    FactoryFolder factory{folder, "factory"};
    factory.add("f.kept", "1.0", {"K1"});
    factory.writeIndex();
    {
        // One folder cannot be read, so a package absent from the other might still be listed
        // there; both packages have to stay. The block ends this session before the next one opens
        // the same store.
        Session session{withFolders(folder, {factory.path(), folder.file("unreachable")})};
        ASSERT_EQ(session.messages.size(), 1u);
        // A prefix check: the text after the colon is the cause and is left open.
        EXPECT_EQ(session.messages[0].rfind("Каталог " + folder.file("unreachable") + ": ", 0), 0u);
        EXPECT_EQ(installedIds(session).size(), 2u);
    }
    // The same store with the readable folder alone: now f.withdrawn is known to be gone, so its
    // package and its items are removed and the user is told.
    Session session{withFolders(folder, {factory.path()})};
    EXPECT_EQ(session.messages,
              std::vector<std::string>{"Каталог: удалён пакет «Пакет f.withdrawn» — его больше нет в каталоге фабрики"});
    EXPECT_EQ(installedIds(session), std::vector<std::string>{"f.kept"});
    EXPECT_FALSE(session.catalog.skus.contains("W1"));
}

TEST(SessionCatalogFolders, ImportingAFolderAddsItOnceAndNeedsAnIndex)
{
    TempFolder folder;
    FactoryFolder factory{folder, "factory"};
    factory.add("f.one", "1.0", {"O1"});
    factory.writeIndex();
    Session session{trustingConfig(folder)};
    // Starts at -1 so that the 0 expected below must have been written by the import.
    int count = -1;
    std::string error;
    EXPECT_FALSE(session.importCatalogFolder(folder.file("data"), count, error, false));
    EXPECT_EQ(error, "в папке нет index.json — выберите папку каталога фабрик (в ней index.json и пакеты .qorpk)");
    ASSERT_TRUE(session.importCatalogFolder(factory.path(), count, error, true)) << error;
    // The second import of the same folder also succeeds, but must not list the folder or queue
    // its package again.
    ASSERT_TRUE(session.importCatalogFolder(factory.path(), count, error, true)) << error;
    // Nothing was installed: the package waits in the queue, as the pending ids below show.
    EXPECT_EQ(count, 0);
    EXPECT_EQ(session.config.catalogDirs, std::vector<std::string>{factory.path()});
    EXPECT_EQ(session.config.writableCatalogDirs, std::vector<std::string>{factory.path()});
    EXPECT_EQ(pendingIds(session), std::vector<std::string>{"f.one"});
    EXPECT_EQ(session.removeCatalogFolder(factory.path()), 1u);
    EXPECT_TRUE(session.config.catalogDirs.empty());
}

TEST(SessionCatalogFolders, DownloadedPackagesMergeKeepingEarlierIds)
{
    TempFolder folder;
    installIntoUserStore(folder, signedPackage("a.first", "1.0", {"SHARED", "A1"}));
    // The price for B1 is on disk before any package brings B1, so the merge has to apply saved
    // prices to the items it adds.
    folder.write("user/prices.json", R"({"prices": {"id|B1": {"perM2": 4200}}})");
    Session session{trustingConfig(folder)};
    // Queued by hand to show that merging a package also takes it off the pending list.
    session.pendingPackages.push_back({"somewhere", {}});
    session.pendingPackages.back().entry.id = "b.second";
    // Installed after the session was constructed, so the session learns of it through
    // mergeDownloadedPackages.
    installIntoUserStore(folder, signedPackage("b.second", "1.0", {"SHARED", "B1"}));
    const std::uint64_t catalogVersion = session.catalogVersion;
    const std::uint64_t documentVersion = session.documentVersion;

    session.mergeDownloadedPackages({"b.second"});
    EXPECT_TRUE(session.pendingPackages.empty());
    // Both packages carry SHARED; the one already in the catalogue wins, and the message below
    // reports it.
    EXPECT_EQ(session.catalog.skus.at("SHARED").source, "a.first");
    EXPECT_EQ(session.catalog.skus.at("B1").price.perM2, 4200);
    EXPECT_EQ(session.baseCatalog.skus.at("B1").price.perM2, 4200);
    EXPECT_EQ(session.messages,
              std::vector<std::string>{"Пакеты: Артикул SHARED уже есть в каталоге — оставлен прежний"});
    // One merge moves each version by one, however many items it brought.
    EXPECT_EQ(session.catalogVersion, catalogVersion + 1);
    EXPECT_EQ(session.documentVersion, documentVersion + 1);

    // An update replaces the package's old items whole.
    installIntoUserStore(folder, signedPackage("b.second", "1.1", {"B2"}));
    session.mergeDownloadedPackages({"b.second"});
    // Version 1.1 no longer has B1, so the item must go instead of lingering beside B2.
    EXPECT_FALSE(session.catalog.skus.contains("B1"));
    EXPECT_TRUE(session.catalog.skus.contains("B2"));
}

TEST(SessionCatalogFolders, PackageListNamesFactoriesAndCountsItems)
{
    TempFolder folder;
    installIntoUserStore(folder, signedPackage("z.pkg", "1.0", {"Z1", "Z2"}, {}, "kerama"));
    installIntoUserStore(folder, signedPackage("a.pkg", "1.0", {"A1"}, {}, "zeta"));
    Session session{trustingConfig(folder)};
    // The id differs in case from the package's "kerama", and "zeta" has no entry, so the rows
    // below show both a match that ignores case and the fallback to the bare id.
    session.vendors = {{"KERAMA", "Керама", "", "", false}};
    const std::vector<PackageRow> rows = session.packageList();
    ASSERT_EQ(rows.size(), 2u);
    // a.pkg comes first although z.pkg was installed before it.
    EXPECT_EQ(rows[0].id, "a.pkg");
    EXPECT_EQ(rows[0].vendor, "zeta");
    EXPECT_EQ(rows[1].vendor, "Керама");
    EXPECT_EQ(rows[1].itemCount, 2);
    EXPECT_TRUE(rows[1].isSigned && rows[1].trusted);

    std::string error;
    ASSERT_TRUE(session.removePackage("z.pkg", error)) << error;
    EXPECT_FALSE(session.catalog.skus.contains("Z1"));
}

// A factory folder whose index or signature is refused (a huge file, a link to a file of no size,
// an empty file) starts the program as before, and the refusal, naming the file, its cause and its
// cap, is kept by the folder for its setting to show; a folder read cleanly has none.
TEST(SessionCatalogFolders, AFolderWhoseIndexOrSignatureIsRefusedKeepsTheRefusalByTheFolder)
{
    for (const RefusedCatalogFile& c : kRefusedCatalogFiles) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(static_cast<int>(c.spoilt)));
        // A new folder for each case, so a spoilt file cannot affect the next one.
        TempFolder folder;
        FactoryFolder factory{folder, "factory"};
        factory.add("f.one", "1.0", {"O1"});
        factory.writeIndex();
        {
            // The same folder read before the damage: with no problem here, the one found later
            // comes from the spoilt file.
            Session clean{withFolders(folder, {factory.path()})};
            EXPECT_TRUE(clean.catalogFolderProblems.empty());
        }
        const std::string file = factory.path() + "/" + c.file;
        // Must follow writeIndex, which would otherwise write over the damage.
        spoilCatalogFile(file, c.spoilt);
        Session session{withFolders(folder, {factory.path()})};
        const std::string expected = refusalOf(c, file);
        // Asserted first because at() throws when the folder has no entry.
        ASSERT_EQ(session.catalogFolderProblems.count(factory.path()), 1U);
        EXPECT_EQ(session.catalogFolderProblems.at(factory.path()), expected);
        // Removing the folder also drops its recorded problem, so no refusal is left for a folder
        // that is no longer listed.
        EXPECT_EQ(session.removeCatalogFolder(factory.path()), 1U);
        EXPECT_TRUE(session.catalogFolderProblems.empty());
    }
}

}  // namespace
}  // namespace qor::desktop
