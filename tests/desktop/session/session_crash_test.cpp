// A program killed right after an edit returns: the recovery draft, whose commits do not wait on the
// disk, must still hold that edit, and restoring it gives the very project the program had.
#include <csignal>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "base/json_io.h"
#include "desktop/session/session.h"
#include "model/project.h"
#include "desktop/session_edit_fixture.h"

namespace qor::desktop {
namespace {

std::string projectText(const model::Project& project)
{
    return model::compactJsonText(model::writeProjectJson(project));
}

/// In the child: a new project edited twice, the second edit simulated first to write the project it
/// leads to, then made, and the process killed the moment the edit returns.
[[noreturn]] void editAndDie(const TempFolder& folder)
{
    Session session{testSessionConfig(folder, true)};
    session.newProject("Черновик", 2700);
    const std::string roomId = addRoom(session, "Ванная");
    const cmd::api::Script rename = oneCall("room.edit", {{"room", roomId}, {"name", "Санузел"}, {"height", 2500}});
    cmd::api::Error error;
    const std::optional<model::Project> expected = session.simulate(rename, error);
    if (expected) std::ofstream(folder.file("expected.json"), std::ios::binary) << projectText(*expected);
    session.execute(rename);
    std::raise(SIGKILL);
    std::abort();
}

TEST(SessionCrash, AnEditRightBeforeTheProgramIsKilledIsRecovered)
{
    TempFolder folder;
    EXPECT_EXIT(editAndDie(folder), ::testing::KilledBySignal(SIGKILL), "");

    std::ifstream in(folder.file("expected.json"), std::ios::binary);
    const std::string expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(expected.empty());
    Session session{testSessionConfig(folder, true)};
    ASSERT_TRUE(session.pendingRecovery);
    std::vector<std::string> notices;
    std::string error;
    ASSERT_TRUE(session.restoreRecovery(notices, error)) << error;
    EXPECT_EQ(notices.at(0), "Восстановлено изменений после последнего снимка: 2");
    EXPECT_EQ(projectText(session.project), expected);
}

}  // namespace
}  // namespace qor::desktop
