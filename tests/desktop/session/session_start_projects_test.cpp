/*
 * Two tests start a project with no file behind it, one through openDemoProject and one through
 * newProjectFromSurvey, and read the outcome from the session's own fields. Both expect an open
 * project with an id and an empty filePath. Each test builds its own session over its own
 * temporary folder, so no state passes between them.
 */
#include <gtest/gtest.h>

#include "desktop/session_fixture.h"

namespace qor::desktop {
namespace {

TEST(SessionStartProjects, TheDemoOpensWithoutFileOrStoredArticles)
{
    TempFolder folder;
    Session session{testSessionConfig(folder)};
    session.catalog.skus["DEMO-W3060-WG"].id = "DEMO-W3060-WG";
    session.baseCatalog = session.catalog;
    // A leftover from before the opening: without it the check that offerShots is empty would pass
    // even if nothing were cleared.
    session.addOfferShot({"Вид", "jpeg", 10, 10, {}});
    session.openDemoProject();
    EXPECT_TRUE(session.projectOpen);
    EXPECT_EQ(session.project.name, "Санузел клиента (демо)");
    EXPECT_FALSE(session.project.id.empty());  // given when the project becomes current
    ASSERT_EQ(session.project.rooms.size(), 2u);
    EXPECT_EQ(session.project.rooms[0].finishes.at("wall:0").skuSlots.at(0), "DEMO-W3060-WG");
    EXPECT_EQ(session.filePath, "");
    EXPECT_FALSE(session.dirty);
    EXPECT_TRUE(session.projectCatalog.skus.empty());
    EXPECT_TRUE(session.offerShots.empty());
}

TEST(SessionStartProjects, ASurveyBecomesAProjectOfOneRoomAsMeasured)
{
    TempFolder folder;
    Session session{testSessionConfig(folder)};
    // Clockwise and not closed: taken as it stands.
    const std::vector<geom::Vec2> contour = {{0, 0}, {0, 2500}, {3100, 2480}, {3050, 0}};
    session.newProjectFromSurvey(contour, 2650, "");
    EXPECT_TRUE(session.projectOpen);
    EXPECT_EQ(session.project.name, "Новый проект — по замеру");
    EXPECT_FALSE(session.project.id.empty());
    ASSERT_EQ(session.project.rooms.size(), 1u);
    const model::Room& room = session.project.rooms[0];
    EXPECT_FALSE(room.id.empty());
    EXPECT_EQ(room.name, "Помещение по замеру");
    // Compared point by point, so reversing the order, adding a fifth closing point or squaring
    // the corner at 3100, 2480 would fail.
    EXPECT_EQ(room.contour, contour);
    EXPECT_EQ(room.height, 2650);
    EXPECT_EQ(room.type, model::RoomKind::Bath);
    EXPECT_EQ(room.floorMaterial, model::BaseMaterial::Screed);
    EXPECT_TRUE(room.wallThickness.empty());
    EXPECT_TRUE(room.openings.empty());
    EXPECT_EQ(session.filePath, "");

    // No file yet: saving in place is refused until one is chosen.
    std::string error;
    EXPECT_FALSE(session.saveToCurrentFile(error));

    // Copied, not referenced: the next call replaces the project, and a reference would compare
    // the new id with itself.
    const std::string firstId = session.project.id;
    session.newProjectFromSurvey(contour, 2650, "Квартира Петровых");
    EXPECT_EQ(session.project.name, "Квартира Петровых");
    EXPECT_NE(session.project.id, firstId);
}

}  // namespace
}  // namespace qor::desktop
