/*
 * Checks what a session takes from disk as it starts, and how it installs a package the user
 * picks. The constructor does the loading, so the tests write keys, packages, prices and rules
 * first and build the session afterwards. Results are read from the package store, the merged
 * catalogue and session.messages, which collects successes as well as failures.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "desktop/content_fixture.h"
#include "desktop/session/session_files.h"

namespace qor::desktop {
namespace {

namespace fs = std::filesystem;

std::string repeated(char c, std::size_t n) { return std::string(n, c); }

TEST(SessionContent, TrustedKeysAreTheEntriesOf64Characters)
{
    TempFolder folder;
    SessionConfig config = testSessionConfig(folder);
    // Split at the commas this gives entries of 64, 0, 63, 65, 64 and 0 characters. Only the first
    // and the fifth have the right length, and they keep their order.
    config.trustedPublisherKeys = repeated('a', 64) + ",," + repeated('b', 63) + "," + repeated('c', 65) + "," +
                                  repeated('d', 64) + ",";
    Session session{std::move(config)};
    EXPECT_EQ(session.packageStore->trustedKeys, (std::vector<std::string>{repeated('a', 64), repeated('d', 64)}));
    // A configuration made later for the store must carry the same keys as the store opened at the
    // start, or the two would judge a package differently.
    EXPECT_EQ(session.storeConfig().trustedKeys, session.packageStore->trustedKeys);
    EXPECT_FALSE(session.storeConfig().allowUntrusted);
    // Nothing on disk: no articles, no project, the first versions and no messages.
    EXPECT_TRUE(session.catalog.skus.empty());
    EXPECT_FALSE(session.projectOpen);
    EXPECT_EQ(session.documentVersion, 1u);
    EXPECT_TRUE(session.messages.empty());
    // The test wrote nothing there, yet the store's folder exists once the session is built.
    EXPECT_TRUE(fs::is_directory(folder.file("user/catalog")));
}

TEST(SessionContent, TheDemoPackageIsInstalledIntoAnEmptyStoreAndGoesWithItsFile)
{
    TempFolder folder;
    const Bytes demo = signedPackage("demo.santech", "1.0", {"D1"});
    folder.write("data/packages/demo_santech.qorpk", std::string(demo.begin(), demo.end()));
    {
        SessionConfig config = trustingConfig(folder);
        // With the flag off the package file is left alone, although it is present and the store
        // is empty. The block ends the session before the next one opens the same folder.
        config.installDemoPackage = false;
        Session session{std::move(config)};
        EXPECT_TRUE(installedIds(session).empty());
    }
    {
        SessionConfig config = trustingConfig(folder);
        config.installDemoPackage = true;
        Session session{std::move(config)};
        EXPECT_EQ(installedIds(session), std::vector<std::string>{"demo.santech"});
        EXPECT_EQ(session.messages, std::vector<std::string>{"Установлен пакет «Пакет demo.santech» 1.0"});
        EXPECT_TRUE(session.catalog.skus.contains("D1"));
    }
    // A store holding any package gets no demo package, whatever it holds.
    installIntoUserStore(folder, signedPackage("demo.santechnika", "1.0", {"X1"}));
    // The session above left demo.santech in the store. With its file gone, the next start drops
    // it without a message, while demo.santechnika stays although its id begins with the same
    // letters.
    fs::remove(folder.file("data/packages/demo_santech.qorpk"));
    SessionConfig config = trustingConfig(folder);
    config.installDemoPackage = true;
    Session session{std::move(config)};
    EXPECT_EQ(installedIds(session), std::vector<std::string>{"demo.santechnika"});
    EXPECT_TRUE(session.messages.empty());
}

TEST(SessionContent, EveryStepReportsItsOwnFailureAndLoadingGoesOn)
{
    TempFolder folder;
    // Each file written here breaks one loading step: a file blocks the store's folder, the
    // package is plain text, one price file is cut short, the other has a number where a price
    // object belongs, and the rules hold text where a density belongs.
    folder.write("user/catalog", "a file where the store's folder belongs");
    folder.write("data/packages/demo_santech.qorpk", "not a package");
    folder.write("user/prices.json", "{");
    folder.write("user/salon_prices.json", R"({"prices": {"a": 5}})");
    folder.write("data/salon/default.json", R"({"grout": {"density": "heavy"}})");
    SessionConfig config = testSessionConfig(folder);
    config.installDemoPackage = true;
    Session session{std::move(config)};
    // An assertion, because the checks below index all five messages. Their order is the order of
    // the steps, and the two price files share one prefix.
    ASSERT_EQ(session.messages.size(), 5u);
    // rfind with position 0 matches only at the start of the text, so this tests the prefix and
    // leaves the rest of the message open.
    EXPECT_EQ(session.messages[0].rfind("Хранилище пакетов: ", 0), 0u) << session.messages[0];
    EXPECT_EQ(session.messages[1].rfind("Пакет demo_santech.qorpk: ", 0), 0u) << session.messages[1];
    EXPECT_EQ(session.messages[2].rfind("Свои цены: ", 0), 0u) << session.messages[2];
    EXPECT_EQ(session.messages[3].rfind("Свои цены: ", 0), 0u) << session.messages[3];
    EXPECT_EQ(session.messages[4].rfind("Правила салона: ", 0), 0u) << session.messages[4];
    TempFolder bare;
    // A refused rules file must not be applied in part: the rules equal those of a session over an
    // empty folder.
    EXPECT_EQ(session.salonRules.rules, Session{testSessionConfig(bare)}.salonRules.rules);
}

TEST(SessionContent, TheSalonRulesFileReplacesTheBuiltInRules)
{
    TempFolder folder;
    folder.write("data/salon/default.json", R"({"grout": {"density": 1.9}, "money": {"vatPct": 10}})");
    Session session{testSessionConfig(folder)};
    EXPECT_DOUBLE_EQ(session.salonRules.rules.groutDensity, 1.9);
    EXPECT_DOUBLE_EQ(session.salonRules.rules.vatPct, 10.0);
    // The file names only two values, so one it leaves out must keep its built-in default.
    EXPECT_DOUBLE_EQ(session.salonRules.rules.epoxyGroutDensity, model::SalonRules{}.epoxyGroutDensity);
    EXPECT_TRUE(session.messages.empty());
}

TEST(SessionContent, FactoryPackagesInstalledAtStartAreCounted)
{
    TempFolder folder;
    FactoryFolder factory{folder, "factory"};
    factory.add("f.one", "1.0", {"F1"});
    factory.add("f.two", "1.0", {"F2"});
    factory.writeIndex();
    SessionConfig config = trustingConfig(folder);
    config.catalogDirs = {factory.path()};
    // Without deferring, the constructor installs the factory packages itself, so the checks can
    // follow at once. Both packages are reported in one message with their count.
    config.deferFactoryPackages = false;
    Session session{std::move(config)};
    EXPECT_EQ(session.messages, std::vector<std::string>{"Каталог: поставлено пакетов 2"});
    EXPECT_TRUE(session.catalog.skus.contains("F1"));
    EXPECT_TRUE(session.catalog.skus.contains("F2"));
}

TEST(SessionContent, AnUntrustedPackageIsInstalledOnlyWhenTheUserAllowsIt)
{
    TempFolder folder;
    Session session{testSessionConfig(folder)};  // trusts only the built-in key
    const Bytes package = signedPackage("p.own", "2.1", {"P1"});
    folder.write("p.qorpk", std::string(package.begin(), package.end()));
    std::string label;
    std::vector<std::string> warnings;
    std::string error;
    store::TrustRefusal refusal = store::TrustRefusal::None;
    // A refusal shows in three results: false, an error text and the reason in refusal. The store
    // must stay empty.
    EXPECT_FALSE(session.installPackage(folder.file("p.qorpk"), false, label, warnings, error, refusal));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(refusal, store::TrustRefusal::UnknownPublisher);
    EXPECT_TRUE(installedIds(session).empty());

    // Taken after the refused attempt, so the differences below belong to the successful
    // installation alone.
    const std::uint64_t version = session.documentVersion;
    const std::uint64_t catalogVersion = session.catalogVersion;
    // The same output variables are passed again, so the call must also set refusal back to None.
    ASSERT_TRUE(session.installPackage(folder.file("p.qorpk"), true, label, warnings, error, refusal)) << error;
    EXPECT_EQ(refusal, store::TrustRefusal::None);
    EXPECT_EQ(label, "Пакет p.own 2.1");
    EXPECT_EQ(warnings, std::vector<std::string>{"Издатель пакета не в списке доверенных"});
    EXPECT_TRUE(session.catalog.skus.contains("P1"));
    // One installation counts as exactly one document change, while the catalogue version is only
    // required to grow.
    EXPECT_EQ(session.documentVersion, version + 1);
    EXPECT_GT(session.catalogVersion, catalogVersion);
}

}  // namespace
}  // namespace qor::desktop
