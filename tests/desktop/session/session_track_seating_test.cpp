/*
 * Checks that spots left beside a track are moved onto it when a project is opened or when a
 * catalogue reload makes the track known. Each test writes a project file, opens it in a session
 * and reads the result from the undo history and from object positions. The catalogue must know
 * the track and spot assets before seating can happen, so the moment it is filled decides which
 * call records the step. Objects are found by index: 0 is the track, 1 its spot, and in the first
 * room 2 and 3 are the spots that must not move.
 */
#include <gtest/gtest.h>

#include "desktop/session/session.h"
#include "room/object_geometry.h"
#include "desktop/session_edit_fixture.h"

namespace qor::desktop {
namespace {

model::Object placed(const std::string& id, const std::string& asset, double x, double y, double z)
{
    model::Object o;
    o.id = id;
    o.asset = asset;
    o.pos = {x, y, z};
    return o;
}

// Two rooms, each with a track and a spot left 300 mm beside it; the first also a spot of the
// other maker and one of an asset the catalogue lacks.
model::Project spotsOffTheirTracks()
{
    model::Project project = projectWithRoom("p", "Споты", "Кухня");
    // The second room is a copy of the first and needs its own id, because the tests look up
    // stored rooms by id.
    project.rooms.push_back(project.rooms[0]);
    project.rooms[1].id = "r2";
    // Object ids are prefixed with the room's id, so the second room's pair becomes "r2-t" and
    // "r2-s" and does not clash with the first room's.
    for (model::Room& room : project.rooms)
        room.objects = {placed(room.id + "-t", "trk", 1000, 1000, 2650),
                        placed(room.id + "-s", "spot", 1200, 1300, 2000)};
    project.rooms[0].objects.push_back(placed("n", "foreign", 900, 1300, 2000));
    project.rooms[0].objects.push_back(placed("x", "missing", 900, 1300, 2000));
    return project;
}

TEST(SessionTrackSeating, OpeningSeatsEverySpotInOneUndoableStep)
{
    TempFolder folder;
    Session session{testSessionConfig(folder)};
    // Set before openFile, since opening is what seats the spots and it needs the assets known by
    // then.
    session.baseCatalog = trackCatalog();
    const model::Project stored = spotsOffTheirTracks();
    const std::string path = folder.file("споты.qor");
    writeProjectFile(path, stored, {});
    std::vector<std::string> notices;
    std::string error;
    ASSERT_TRUE(session.openFile(path, notices, error)) << error;

    ASSERT_EQ(session.history->undoCount(), 1u);
    EXPECT_EQ(session.history->undoLabel(), "Споты — на шинопровод");
    for (const model::Room& room : session.project.rooms) {
        const model::Object& spot = room.objects[1];
        EXPECT_NE(spot.pos, stored.findRoom(room.id)->objects[1].pos) << room.id;
        // Seating a copy of an already seated spot must succeed and leave it within 0.05 of where
        // it was, which shows the opening put it at its final place.
        model::Object again = spot;
        ASSERT_TRUE(model::seatOnTrack(again, room, session.catalog));
        EXPECT_NEAR(again.pos[0], spot.pos[0], 0.05);
        EXPECT_NEAR(again.pos[1], spot.pos[1], 0.05);
        EXPECT_NEAR(again.pos[2], spot.pos[2], 0.05);
    }
    // The other maker's spot and the unknown one stay where they were.
    EXPECT_EQ(session.project.rooms[0].objects[2].pos, stored.rooms[0].objects[2].pos);
    EXPECT_EQ(session.project.rooms[0].objects[3].pos, stored.rooms[0].objects[3].pos);

    ASSERT_TRUE(session.undo());
    // A single undo restores both rooms, so the moves really share one step.
    EXPECT_EQ(session.project.rooms, stored.rooms);
}

TEST(SessionTrackSeating, SeatedSpotsRecordNothing)
{
    TempFolder folder;
    Session session{testSessionConfig(folder)};
    session.baseCatalog = trackCatalog();
    writeProjectFile(folder.file("a.qor"), spotsOffTheirTracks(), {});
    std::vector<std::string> notices;
    std::string error;
    ASSERT_TRUE(session.openFile(folder.file("a.qor"), notices, error)) << error;
    // A copy, because the next openFile replaces session.project.
    const model::Project seated = session.project;

    writeProjectFile(folder.file("b.qor"), seated, {});
    ASSERT_TRUE(session.openFile(folder.file("b.qor"), notices, error)) << error;
    // Zero also means that the seating step from the first file did not carry over into the
    // history of the second.
    EXPECT_EQ(session.history->undoCount(), 0u);
    EXPECT_EQ(session.project.rooms, seated.rooms);
}

TEST(SessionTrackSeating, ACatalogueReloadThatBringsTheTracksSeatsOnce)
{
    TempFolder folder;
    Session session{testSessionConfig(folder)};
    const std::string path = folder.file("споты.qor");
    writeProjectFile(path, spotsOffTheirTracks(), {});
    std::vector<std::string> notices;
    std::string error;
    ASSERT_TRUE(session.openFile(path, notices, error)) << error;
    ASSERT_EQ(session.history->undoCount(), 0u);  // no track is known yet

    // Filling ownAssets alone changes nothing yet; loadLibraries rebuilds the catalogue from it
    // and then seats the spots.
    session.ownAssets.assets = trackCatalog().assets;
    session.loadLibraries(false);
    ASSERT_EQ(session.history->undoCount(), 1u);
    EXPECT_EQ(session.history->undoLabel(), "Споты — на шинопровод");
    session.loadLibraries(false);
    // The second reload finds the spots already on the track, so it must not add an empty step.
    EXPECT_EQ(session.history->undoCount(), 1u);
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(session.project.rooms[0].objects[1].pos, spotsOffTheirTracks().rooms[0].objects[1].pos);
}

}  // namespace
}  // namespace qor::desktop
