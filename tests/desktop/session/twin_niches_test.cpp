// A project file saved with two niches on one spot of a wall (an earlier version let the niche tool
// make a second one over the first) still opens with both, and the warnings of its estimate, which
// the window lists, name the pair once.
#include <algorithm>

#include <gtest/gtest.h>

#include "desktop/session/session.h"
#include "desktop/session_edit_fixture.h"
#include "desktop/session_fixture.h"
#include "temp_folder.h"

namespace qor::desktop {
namespace {

model::Niche twinNiche(const char* id)
{
    model::Niche niche;
    niche.id = id;
    niche.name = "Ниша";
    niche.wall = 3;
    niche.x = 400;
    niche.y = 1000;
    niche.w = 600;
    niche.h = 400;
    niche.depth = 80;
    return niche;
}

TEST(TwinNiches, AFileWithTwoOverlappingNichesOfAWallWarnsOfThem)
{
    TempFolder folder;
    const std::string path = folder.file("две ниши.qor");
    model::Project project = projectWithRoom("p1", "Проект", "Ванная");
    project.rooms[0].niches = {twinNiche("n1"), twinNiche("n2")};
    writeProjectFile(path, project);

    Session session{testSessionConfig(folder)};
    std::vector<std::string> notices;
    std::string error;
    ASSERT_TRUE(session.openFile(path, notices, error)) << error;
    ASSERT_EQ(session.project.rooms.at(0).niches.size(), 2u);
    const std::vector<std::string>& warnings = session.estimate().warnings;
    const std::string pair = "Ниша и Ниша на стене 4 пересекаются — разведите их";
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), pair), 1) << ::testing::PrintToString(warnings);
}

}  // namespace
}  // namespace qor::desktop
