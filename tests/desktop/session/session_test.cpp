/*
 * Pins down the life of a Session object: the state it starts in, how it swaps change listeners,
 * and what its destructor waits for. Each test declares its TempFolder before the Session, so the
 * folder is destroyed last and is still there while the session shuts down. The checks read the
 * session's public fields directly.
 */
#include "desktop/session/session.h"

#include <gtest/gtest.h>

#include <memory>

#include "cmd/api/registry.h"
#include "desktop/session_fixture.h"
#include "store/project_file.h"
#include "temp_folder.h"

namespace qor::desktop {
namespace {

TEST(SessionObject, StartsWithoutAProjectAtTheFirstVersions)
{
    TempFolder folder;
    SessionConfig config = testSessionConfig(folder, true);
    Session session(std::move(config));
    EXPECT_TRUE(config.userDir.empty());  // moved in, the given configuration is left empty
    EXPECT_EQ(session.config.userDir, folder.file("user"));
    EXPECT_TRUE(session.config.recoveryEnabled);
    EXPECT_FALSE(session.projectOpen);
    EXPECT_TRUE(session.project.id.empty());
    EXPECT_TRUE(session.catalog.skus.empty());
    EXPECT_EQ(session.documentVersion, 1u);
    EXPECT_EQ(session.catalogVersion, 1u);
    EXPECT_EQ(session.offerShotsVersion, 1u);
    ASSERT_NE(session.history, nullptr);
    EXPECT_EQ(session.history->limit(), 200u);
    EXPECT_FALSE(session.history->canUndo());
    EXPECT_EQ(session.registry.tools.size(), cmd::api::defaultRegistry().tools.size());
    EXPECT_NE(session.packageStore, nullptr);
    EXPECT_FALSE(session.pendingRecovery.has_value());
}

TEST(SessionObject, ANewListenerReplacesAndDestroysTheOldOne)
{
    TempFolder folder;
    Session session(testSessionConfig(folder));
    auto token = std::make_shared<int>(0);
    session.setChangeListener([token] { ++*token; });
    // One reference is the local token and the other is the copy captured by the stored closure. A
    // leftover copy of the closure would raise the count.
    EXPECT_EQ(token.use_count(), 2);
    session.setChangeListener({});
    // Only the local reference is left, so the old closure was destroyed at once, not merely put
    // aside.
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_FALSE(session.changeListener);
}

TEST(SessionObject, DestructionWaitsForARunningSave)
{
    TempFolder folder;
    const std::string path = folder.file("p.qor");
    {
        Session session(testSessionConfig(folder));
        session.project.id = "p";
        session.project.name = "Сохраняемый";
        session.projectOpen = true;
        session.filePath = path;
        std::string error;
        // Success here means the save has begun. The scope ends straight after, which leaves the
        // wait to the session's destructor.
        ASSERT_TRUE(session.startSaveToFile(error)) << error;
    }
    // The session is gone only after its save finished: the file is a whole project file.
    model::OpenReport report;
    const auto file = store::openProjectFile(path, report);
    ASSERT_NE(file, nullptr) << report.error;
    model::Project loaded;
    model::Catalog stored;
    std::string error;
    ASSERT_TRUE(file->load(loaded, stored, error)) << error;
    EXPECT_EQ(loaded.name, "Сохраняемый");
}

}  // namespace
}  // namespace qor::desktop
