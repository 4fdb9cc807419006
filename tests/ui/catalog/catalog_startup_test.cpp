#include "ui/catalog/catalog_startup.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

#include <gtest/gtest.h>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "ui/catalog/catalog_install.h"
#include "ui/mirror_fixture.h"

namespace qor::ui::testing {
namespace {

// A session trusting the mirror tests' publisher, over a user folder of the test, with the
// network catalogue source in the settings.
class CatalogStartupTest : public MirrorTest {
protected:
    void SetUp() override
    {
        desktop::SessionConfig config = desktop::testSessionConfig(folder);
        config.trustedPublisherKeys = store::testing::hexKey(store::testing::keyOf(1));
        session = std::make_unique<desktop::Session>(std::move(config));
        userDir = QString::fromStdString(session->config.userDir);
    }
    void TearDown() override
    {
        settings().remove("catalog/source");
        CatalogInstall::setInstance(nullptr);
    }
    // The program's settings, where the catalogue source is read from.
    static QSettings settings() { return QSettings("QORVANE3D", "QORVANE 3D"); }
    std::vector<std::string> sessionStoreIds() const { return installedIdsIn(session->packagesDir()); }
    desktop::PendingPackage pending(const std::string& id) const
    {
        store::CatalogIndex::Package entry;
        entry.id = id;
        entry.name = "Пакет " + id;
        entry.url = "packages/" + id + ".qorpk";
        return {folder.path(), entry};
    }

    TempFolder folder;
    std::unique_ptr<desktop::Session> session;
    QString userDir;
};

// The mirror reads the source of the settings, keeps its cache in the user folder, installs into the
// session's store with the session's trusted keys and names the program's version to the server.
TEST_F(CatalogStartupTest, TheMirrorFollowsTheSourceIntoTheSessionsStore)
{
    const Bytes g = package("g");
    serveIndex(indexText(json::array({entry("g", g, "1.0", "grout")})));
    servePackage("g", g);
    settings().setValue("catalog/source", server.base());
    const QString version = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion("3.1.4");
    mirror = makeCatalogMirror(*session, userDir);
    QCoreApplication::setApplicationVersion(version);

    EXPECT_EQ(mirror->source(), server.base());
    EXPECT_EQ(mirror->state(), CatalogMirror::kOff) << "the mirror waits to be started";
    mirror->start();
    ASSERT_TRUE(sync());
    EXPECT_EQ(mirror->state(), CatalogMirror::kFresh) << mirror->errorText().toStdString();
    ASSERT_FALSE(server.requests().empty());
    EXPECT_EQ(server.requests().front().userAgent, "QORVANE3D/3.1.4");
    EXPECT_TRUE(QFileInfo::exists(netCatalogDir(userDir) + "/index.json"));
    ASSERT_TRUE(waitUntil([&] { return !sessionStoreIds().empty(); }));
    EXPECT_EQ(sessionStoreIds(), std::vector<std::string>{"g"});
}

// Without a source the mirror is made, started and stays off; it asks nothing of any server.
TEST_F(CatalogStartupTest, ABlankSourceLeavesTheMirrorOff)
{
    settings().setValue("catalog/source", " ");
    mirror = makeCatalogMirror(*session, userDir);
    mirror->start();
    mirror->syncNow();
    EXPECT_EQ(mirror->state(), CatalogMirror::kOff);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(netCatalogFolder(userDir).isEmpty());
}

// The installer installs a signed package of a catalogue folder into the session's store.
TEST_F(CatalogStartupTest, TheInstallerWorksOnTheSessionsStore)
{
    const std::unique_ptr<CatalogInstall> installer = makeCatalogInstall(*session);
    const Bytes bytes = package("t");
    folder.write("packages/t.qorpk", std::string(bytes.begin(), bytes.end()));
    desktop::PendingPackage job = pending("t");
    job.entry.size = static_cast<std::int64_t>(bytes.size());
    job.entry.sha256 = sha256Hex(bytes);
    bool finished = false;
    QObject::connect(installer.get(), &CatalogInstall::finished, [&finished] { finished = true; });
    installer->enqueue({{QString::fromStdString(job.folder), job.entry}});
    ASSERT_TRUE(waitUntil([&] { return finished; }));
    EXPECT_TRUE(installer->lastError().isEmpty()) << installer->lastError().toStdString();
    EXPECT_EQ(sessionStoreIds(), std::vector<std::string>{"t"});
}

// The pending packages go to the published installer in their order; a second hand-over while they
// are queued gives the same number and queues nothing new; the session's list stays.
TEST_F(CatalogStartupTest, PendingPackagesAreQueuedOnceOnThePublishedInstaller)
{
    session->pendingPackages = {pending("a"), pending("b")};
    EXPECT_EQ(installFromCatalogFolders(*session), 0) << "no installer published";

    const std::unique_ptr<CatalogInstall> installer = makeCatalogInstall(*session);
    CatalogInstall::setInstance(installer.get());
    EXPECT_EQ(installFromCatalogFolders(*session), 2);
    EXPECT_EQ(installer->state("a"), CatalogInstall::kInstalling);
    EXPECT_EQ(installer->state("b"), CatalogInstall::kQueued);
    EXPECT_EQ(installFromCatalogFolders(*session), 2);
    EXPECT_EQ(installer->totals().total, 2);
    EXPECT_EQ(session->pendingPackages.size(), 2u);

    session->pendingPackages.clear();
    EXPECT_EQ(installFromCatalogFolders(*session), 0);
}

}  // namespace
}  // namespace qor::ui::testing
