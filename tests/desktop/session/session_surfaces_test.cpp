#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <set>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "store/project_file.h"
#include "store/sqlite_db.h"
#include "surface/resolve_surface.h"
#include "surface/room_layout_cache.h"
#include "surface/room_surfaces.h"
#include "temp_folder.h"
#include "time_scale.h"

namespace qor::desktop {
namespace {

/// A joint no other test of the program has laid with, so that the start search of a face with it
/// is not answered from the layout engine's caches.
double freshJoint()
{
    static double joint = 1.5;
    return joint += 0.0137;
}

/// A session with an open project of two rooms; the floor of each is tiled 600 × 300 with an
/// automatic start. The change listener counts its calls.
struct SurfaceSession {
    TempFolder folder;
    Session session{testSessionConfig(folder)};
    int listened = 0;

    SurfaceSession()
    {
        model::Sku tile;
        tile.id = "T";
        tile.size = {600, 300};
        session.catalog.skus[tile.id] = tile;
        for (const char* name : {"A", "B"}) {
            model::Room room = model::rectRoom(name, 2000, 1500, 2700);
            model::SurfaceFinish& floor = room.finishes["floor"];
            floor.skuSlots = {"T"};
            floor.jointFromSku = false;
            floor.params.joint = freshJoint();
            session.project.rooms.push_back(room);
        }
        session.projectOpen = true;
        session.setChangeListener([this] { ++listened; });
    }

    model::Room& room(std::size_t index) { return session.project.rooms.at(index); }
    const Session::Laid& entry(std::size_t index) { return session.surfaceCache.at(room(index).id); }

    /// An edit of a room as the history's change handler would announce it.
    void edit(std::size_t index, const std::function<void(model::Room&)>& change)
    {
        change(room(index));
        ++session.documentVersion;
    }
    void newJoint(std::size_t index)
    {
        edit(index, [](model::Room& r) { r.finishes["floor"].params.joint = freshJoint(); });
    }

    /// Lays a carpet on the room's floor, with a start of its own searched for it.
    void addCarpet(std::size_t index)
    {
        edit(index, [](model::Room& r) {
            model::Region carpet;
            carpet.id = "carpet";
            carpet.polygon = {{500, 400}, {1300, 400}, {1300, 1000}, {500, 1000}};
            carpet.skuSlots = {"T"};
            carpet.params.joint = freshJoint();
            carpet.autoStart = true;
            r.finishes["floor"].regions.push_back(carpet);
        });
    }

    /// Waits for the room's background refine to end, without taking it.
    void waitForRefine(std::size_t index) { session.refines.at(room(index).id).result.wait(); }
};

TEST(SessionSurfaces, UnchangedRoomIsLaidOnceAndServedFromTheCache)
{
    SurfaceSession s;
    const auto first = s.session.surfacesShared(s.room(0));
    ASSERT_NE(first, nullptr);
    ASSERT_FALSE(first->empty());
    const auto again = s.session.surfacesShared(s.room(0));
    EXPECT_EQ(again, first);
    EXPECT_EQ(&s.session.surfaces(s.room(0)), first.get());
    EXPECT_EQ(s.session.surfaceSerial, 1u);
    EXPECT_EQ(s.entry(0).serial, 1u);

    // Laid for the first time with no cached search: the full search ran here, nothing is due.
    EXPECT_TRUE(s.entry(0).complete);
    EXPECT_EQ(s.entry(0).starts.count("floor"), 1u);
    EXPECT_EQ(s.session.refineCount(), 0u);
    EXPECT_EQ(s.listened, 0);
}

TEST(SessionSurfaces, RoomUnchangedByAnotherRoomsEditTakesTheFastPath)
{
    SurfaceSession s;
    s.session.surfacesShared(s.room(0));
    const auto b = s.session.surfacesShared(s.room(1));
    const std::uint64_t serialB = s.entry(1).serial;

    s.newJoint(0);
    EXPECT_EQ(s.session.surfacesShared(s.room(1)), b);
    EXPECT_EQ(s.entry(1).serial, serialB);
    EXPECT_EQ(s.entry(1).stamp, s.session.cacheStamp());
    EXPECT_EQ(s.session.surfaceSerial, 2u);

    // The edited room is laid again and its list gets a new serial.
    s.session.surfacesShared(s.room(0));
    EXPECT_EQ(s.entry(0).serial, 3u);
    EXPECT_EQ(s.entry(0).stamp, s.session.cacheStamp());

    // A new catalogue version alone lays the room again even when its text is the same.
    ++s.session.catalogVersion;
    ++s.session.documentVersion;
    s.session.surfacesShared(s.room(1));
    EXPECT_NE(s.entry(1).serial, serialB);
    EXPECT_EQ(s.entry(1).catalogVersion, s.session.catalogVersion);
}

TEST(SessionSurfaces, EditAwaitingTheFullSearchKeepsStartsAndRefinesOnce)
{
    SurfaceSession s;
    s.session.surfacesShared(s.room(0));
    const geom::Vec2 before = s.entry(0).starts.at("floor");

    s.newJoint(0);
    const auto quick = s.session.surfacesShared(s.room(0));
    EXPECT_FALSE(s.entry(0).complete);
    EXPECT_EQ(s.entry(0).starts.at("floor"), before);
    ASSERT_EQ(quick->size(), 1u);
    EXPECT_EQ(quick->front().params.origin, before);
    EXPECT_EQ(s.session.refineCount(), 1u);
    EXPECT_EQ(s.listened, 1);
    EXPECT_EQ(s.session.refines.at(s.room(0).id).roomJson, s.entry(0).roomJson);

    // Another room's query, and this room's again, start nothing more.
    s.session.surfacesShared(s.room(1));
    s.session.surfacesShared(s.room(0));
    EXPECT_EQ(s.session.refineCount(), 1u);
    EXPECT_EQ(s.listened, 1);
}

TEST(SessionSurfaces, StaleRefineIsDroppedAndStartedAgainForTheRoomAsItIsNow)
{
    SurfaceSession s;
    s.session.surfacesShared(s.room(0));
    s.newJoint(0);
    s.session.surfacesShared(s.room(0));
    const std::uint64_t serial = s.entry(0).serial;

    // Edited again while its refine runs: laid quickly once more, no second task.
    s.newJoint(0);
    s.session.surfacesShared(s.room(0));
    EXPECT_FALSE(s.entry(0).complete);
    EXPECT_GT(s.entry(0).serial, serial);
    EXPECT_EQ(s.session.refineCount(), 1u);
    EXPECT_EQ(s.listened, 1);
    EXPECT_NE(s.session.refines.at(s.room(0).id).roomJson, s.entry(0).roomJson);

    s.waitForRefine(0);
    const auto shown = s.entry(0).surfaces;
    EXPECT_FALSE(s.session.collectRefined());
    EXPECT_EQ(s.entry(0).surfaces, shown);
    EXPECT_EQ(s.session.refineVersion, 0u);
    EXPECT_EQ(s.session.refineCount(), 1u);
    EXPECT_EQ(s.listened, 2);
    EXPECT_EQ(s.session.refines.at(s.room(0).id).roomJson, s.entry(0).roomJson);

    // The relaunched refine belongs to what the entry shows and is taken.
    s.waitForRefine(0);
    s.session.collectRefined();
    EXPECT_EQ(s.session.refineCount(), 0u);
    EXPECT_TRUE(s.entry(0).complete);
}

TEST(SessionSurfaces, RefinedStartsThatMovedReplaceTheFacesAndNameThem)
{
    SurfaceSession s;
    s.session.surfacesShared(s.room(0));
    s.session.surfacesShared(s.room(1));
    // A new floor outline: the remembered start no longer fits what the full search finds.
    s.edit(0, [](model::Room& r) {
        r.contour = {{0, 0}, {2170, 0}, {2170, 1530}, {0, 1530}};
        r.finishes["floor"].params.joint = freshJoint();
    });
    const auto quick = s.session.surfacesShared(s.room(0));
    ASSERT_FALSE(s.entry(0).complete);
    s.session.estimate();
    ASSERT_TRUE(s.session.estimateCache.has_value());
    const std::uint64_t serialB = s.entry(1).serial;

    s.waitForRefine(0);
    s.session.refinedRooms["stale"] = {"wall:0"};
    EXPECT_TRUE(s.session.collectRefined());
    EXPECT_EQ(s.session.refineVersion, 1u);
    EXPECT_TRUE(s.entry(0).complete);
    EXPECT_NE(s.entry(0).surfaces, quick);
    EXPECT_EQ(s.entry(0).serial, s.session.surfaceSerial);
    EXPECT_EQ(s.entry(0).stamp, s.session.cacheStamp());
    EXPECT_NE(s.entry(0).starts.at("floor"), quick->front().params.origin);
    EXPECT_EQ(s.session.refinedRooms, (std::map<std::string, std::set<std::string>>{{s.room(0).id, {"floor"}}}));
    EXPECT_FALSE(s.session.estimateCache.has_value());

    // Taken once; the other room follows the new stamp by the fast path.
    EXPECT_FALSE(s.session.collectRefined());
    EXPECT_TRUE(s.session.refinedRooms.empty());
    s.session.surfacesShared(s.room(1));
    EXPECT_EQ(s.entry(1).serial, serialB);
    EXPECT_EQ(s.entry(1).stamp, s.session.cacheStamp());
}

TEST(SessionSurfaces, RefineTakenAfterAnUnqueriedEditDoesNotHideTheEdit)
{
    SurfaceSession s;
    model::Sku other;
    other.id = "T2";
    other.size = {450, 450};
    s.session.catalog.skus[other.id] = other;
    s.session.surfacesShared(s.room(0));
    s.edit(0, [](model::Room& r) {
        r.contour = {{0, 0}, {2170, 0}, {2170, 1530}, {0, 1530}};
        r.finishes["floor"].params.joint = freshJoint();
    });
    s.session.surfacesShared(s.room(0));
    s.waitForRefine(0);

    // The floor gets another tile before the refine of its old state is taken.
    s.edit(0, [](model::Room& r) { r.finishes["floor"].skuSlots = {"T2"}; });
    ASSERT_TRUE(s.session.collectRefined());
    const auto shown = s.session.surfacesShared(s.room(0));
    ASSERT_EQ(shown->size(), 1u);
    EXPECT_EQ(shown->front().finish.skuSlots, std::vector<std::string>{"T2"});
    if (s.session.refineCount() == 1) {
        s.waitForRefine(0);
        s.session.collectRefined();
    }
}

TEST(SessionSurfaces, RefinedStartsEqualToTheQuickOnesOnlyCompleteTheEntry)
{
    SurfaceSession s;
    s.session.surfacesShared(s.room(0));
    s.newJoint(0);
    const auto quick = s.session.surfacesShared(s.room(0));
    s.waitForRefine(0);
    // The finished search is cached now: this is what the refine found. Let the quick layout have
    // used the same start points.
    model::Laid full;
    model::refineSurfaces(s.room(0), s.session.catalog, full);
    s.session.surfaceCache.at(s.room(0).id).starts = full.origins;
    const std::uint64_t serial = s.entry(0).serial;
    const std::uint64_t stamp = s.entry(0).stamp;

    EXPECT_FALSE(s.session.collectRefined());
    EXPECT_TRUE(s.entry(0).complete);
    EXPECT_EQ(s.entry(0).surfaces, quick);
    EXPECT_EQ(s.entry(0).serial, serial);
    EXPECT_EQ(s.entry(0).stamp, stamp);
    EXPECT_EQ(s.session.refineVersion, 0u);
    EXPECT_TRUE(s.session.refinedRooms.empty());
}

TEST(SessionSurfaces, RefineOfADeletedRoomIsDropped)
{
    SurfaceSession s;
    s.session.surfacesShared(s.room(0));
    s.newJoint(0);
    s.session.surfacesShared(s.room(0));
    s.waitForRefine(0);
    s.session.project.rooms.erase(s.session.project.rooms.begin());
    ++s.session.documentVersion;
    EXPECT_FALSE(s.session.collectRefined());
    EXPECT_EQ(s.session.refineCount(), 0u);
    EXPECT_EQ(s.session.refineVersion, 0u);
}

TEST(SessionSurfaces, CatalogueReloadDuringARefineRefinesTheRoomAgain)
{
    // The floor takes its joint from the article, so a reload with another joint lays it anew.
    SurfaceSession s;
    const auto reload = [&s] {
        s.session.catalog.skus["T"].recommendedJoint = freshJoint();
        ++s.session.catalogVersion;
        ++s.session.documentVersion;
    };
    s.edit(0, [](model::Room& r) { r.finishes["floor"].jointFromSku = true; });
    reload();
    s.session.surfacesShared(s.room(0));
    reload();
    s.session.surfacesShared(s.room(0));
    ASSERT_EQ(s.session.refineCount(), 1u);

    // The catalogue moves on while the refine runs, and the room is queried again.
    reload();
    s.session.surfacesShared(s.room(0));
    EXPECT_EQ(s.entry(0).catalogVersion, s.session.catalogVersion);
    EXPECT_EQ(s.session.refineCount(), 1u);

    s.waitForRefine(0);
    EXPECT_FALSE(s.session.collectRefined());
    EXPECT_EQ(s.session.refineCount(), 1u);
    EXPECT_EQ(s.session.refines.at(s.room(0).id).catalogVersion, s.session.catalogVersion);
    EXPECT_EQ(s.listened, 2);
    s.waitForRefine(0);
    s.session.collectRefined();
    EXPECT_TRUE(s.entry(0).complete);
}

TEST(SessionSurfaces, FailedRefineLeavesTheQuickFacesAsFinal)
{
    SurfaceSession s;
    const auto laid = s.session.surfacesShared(s.room(0));
    Session::Laid& entry = s.session.surfaceCache.at(s.room(0).id);
    entry.complete = false;
    std::promise<std::pair<std::vector<model::ResolvedSurface>, std::map<std::string, geom::Vec2>>> failing;
    failing.set_exception(std::make_exception_ptr(std::runtime_error("layout failed")));
    s.session.refines[s.room(0).id] = {entry.roomJson, entry.catalogVersion, failing.get_future()};

    EXPECT_FALSE(s.session.collectRefined());
    EXPECT_EQ(s.session.refineCount(), 0u);
    EXPECT_TRUE(entry.complete);
    EXPECT_EQ(entry.surfaces, laid);
    EXPECT_EQ(s.session.refineVersion, 0u);
}

/// The origins of a laid face's main area and of its regions, in order.
std::vector<geom::Vec2> originsOf(const model::ResolvedSurface& face)
{
    std::vector<geom::Vec2> origins{face.params.origin};
    for (const layout::LayoutParams& region : face.regionParams) origins.push_back(region.origin);
    return origins;
}

// A floor with a carpet is laid outside the room solve and searches its own starts, the main
// area's and the carpet's. Once the room has been laid, an edit whose search the caches lack does
// not wait for it: the face keeps the origins it was laid with, and the refine brings the faces the full
// search lays, naming the floor when they moved.
TEST(SessionSurfaces, OwnStartSearchesOfAnEditedFaceAreLeftToTheRefine)
{
    // The edit and which origin (0 the main area's, 1 the carpet's) its search leaves.
    const struct {
        const char* name;
        std::function<void(model::SurfaceFinish&)> change;
        std::size_t left;
    } cases[] = {
        {"the main area's", [](model::SurfaceFinish& floor) { floor.params.joint = freshJoint(); }, 0},
        {"the carpet's", [](model::SurfaceFinish& floor) { floor.regions.front().params.joint = freshJoint(); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SurfaceSession s;
        s.addCarpet(0);
        // Laid for the first time: the searches ran here.
        const auto first = s.session.surfacesShared(s.room(0));
        ASSERT_TRUE(s.entry(0).complete);
        ASSERT_EQ(s.session.refineCount(), 0u);

        s.edit(0, [&](model::Room& r) { c.change(r.finishes["floor"]); });
        const auto quick = s.session.surfacesShared(s.room(0));
        EXPECT_FALSE(s.entry(0).complete);
        ASSERT_EQ(s.session.refineCount(), 1u);
        ASSERT_EQ(quick->size(), 1u);
        // The search the caches lack keeps the origin that part was laid with before, not the stored
        // one (the tiles would move now and again when the refine lands); the other search is
        // answered from the cache as before.
        const model::SurfaceFinish& stored = s.room(0).finishes.at("floor");
        const geom::Vec2 storedOrigin = c.left == 0 ? stored.params.origin : stored.regions.front().params.origin;
        ASSERT_NE(originsOf(first->front()).at(c.left), storedOrigin);
        EXPECT_EQ(originsOf(quick->front()), originsOf(first->front()));

        s.waitForRefine(0);
        EXPECT_TRUE(s.session.collectRefined());
        EXPECT_TRUE(s.entry(0).complete);
        model::Laid full;
        const std::vector<model::ResolvedSurface> expected = model::refineSurfaces(s.room(0), s.session.catalog, full);
        const auto refined = s.session.surfacesShared(s.room(0));
        ASSERT_EQ(refined->size(), 1u);
        EXPECT_EQ(originsOf(refined->front()), originsOf(expected.front()));
        EXPECT_EQ(refined->front().layout.main.pieces.size(), expected.front().layout.main.pieces.size());
        const bool moved = originsOf(quick->front()) != originsOf(expected.front());
        EXPECT_EQ(s.session.refinedRooms.contains(s.room(0).id), moved);
        EXPECT_EQ(s.session.refineCount(), 0u);
    }
}

// A drag's preview of an edited copy shows what its release will settle on: the faces' own start
// searches run for it (the quick path would keep the origins laid before), so the total it shows is
// the one committed, and the commit then finds the searched starts in the cache.
TEST(SessionSurfaces, APreviewSearchesTheStartsTheCommitWillFindCached)
{
    SurfaceSession s;
    s.addCarpet(0);
    s.session.surfacesShared(s.room(0));
    ASSERT_TRUE(s.entry(0).complete);

    model::Room copy = s.room(0);
    copy.finishes["floor"].regions.front().params.joint = freshJoint();
    const auto preview = s.session.surfacesIfCommitted(copy);
    model::Laid full;
    const std::vector<model::ResolvedSurface> settled = model::refineSurfaces(copy, s.session.catalog, full);
    ASSERT_EQ(preview->size(), 1u);
    EXPECT_EQ(originsOf(preview->front()), originsOf(settled.front()));

    s.edit(0, [&](model::Room& r) { r = copy; });
    const auto committed = s.session.surfacesShared(s.room(0));
    EXPECT_TRUE(s.entry(0).complete);
    EXPECT_EQ(s.session.refineCount(), 0u);
    EXPECT_EQ(originsOf(committed->front()), originsOf(settled.front()));
}

/// The group keys the process's room layout cache holds now.
std::set<std::string> roomCacheKeysNow()
{
    std::set<std::string> keys;
    for (const layout::RoomCacheEntry& entry : model::RoomLayoutCache::instance().snapshot()) keys.insert(entry.key);
    return keys;
}

/// Waits at most a minute for the session's warm-up to end; false when it still runs.
bool warmUpEnded(const Session& session)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (session.isWarming() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return !session.isWarming();
}

// Saved files laid beforehand open with every start point from the caches: the opening asks them
// what the warm-up answered, for the catalogue as the files' own articles join it. Every file
// listed is laid, in order.
TEST(SessionSurfaces, FilesWarmedBeforehandOpenWithoutSearchingAStart)
{
    SurfaceSession s;
    ++s.session.catalogVersion;  // the files are written with the catalogue holding the tile
    const std::string paths[] = {s.folder.file("first.qor"), s.folder.file("second.qor")};
    std::string error;
    ASSERT_TRUE(s.session.save(paths[0], error)) << error;
    s.newJoint(0);
    s.newJoint(1);
    ASSERT_TRUE(s.session.save(paths[1], error)) << error;
    s.session.closeProject();

    s.session.warmLayouts({paths[0], paths[1]});
    ASSERT_TRUE(warmUpEnded(s.session));
    const std::set<std::string> warmed = roomCacheKeysNow();
    for (const std::string& path : paths) {
        std::vector<std::string> notices;
        ASSERT_TRUE(s.session.openFile(path, notices, error)) << error;
        ASSERT_EQ(s.session.project.rooms.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            const std::vector<model::ResolvedSurface>& faces = s.session.surfaces(s.room(i));
            ASSERT_EQ(faces.size(), 1u) << path << " " << i;
            EXPECT_EQ(faces.front().surface.key, "floor");
            EXPECT_TRUE(s.entry(i).complete) << path << " " << i;
        }
        for (const std::string& key : roomCacheKeysNow())
            EXPECT_TRUE(warmed.contains(key)) << path << " searched on opening: " << key;
    }
}

// Once a project is in hand the files the start page listed are not about to be opened: the
// warm-up ends with the file it lays at that moment, and the last one listed opens unwarmed.
TEST(SessionSurfaces, AProjectInHandEndsTheWarmUpWithTheFileBeingLaid)
{
    SurfaceSession s;
    ++s.session.catalogVersion;
    std::vector<std::string> paths;
    std::string error;
    for (int i = 0; i < 4; ++i) {
        paths.push_back(s.folder.file("listed" + std::to_string(i) + ".qor"));
        s.newJoint(0);
        s.newJoint(1);
        ASSERT_TRUE(s.session.save(paths.back(), error)) << error;
    }
    s.session.closeProject();

    s.session.warmLayouts(paths);
    s.session.newProject("Ванная", 2700);
    ASSERT_TRUE(warmUpEnded(s.session));
    const std::set<std::string> warmed = roomCacheKeysNow();
    std::vector<std::string> notices;
    ASSERT_TRUE(s.session.openFile(paths.back(), notices, error)) << error;
    for (std::size_t i = 0; i < 2; ++i) s.session.surfaces(s.room(i));
    std::size_t searched = 0;
    for (const std::string& key : roomCacheKeysNow()) searched += warmed.contains(key) ? 0 : 1;
    EXPECT_GT(searched, 0u);
}

// A path that is no project file warms nothing, leaves the path as it was and ends.
TEST(SessionSurfaces, AWarmUpOfAFileThatDoesNotLoadEndsLeavingItAlone)
{
    SurfaceSession s;
    const std::string missing = s.folder.file("gone.qor");
    const std::string junk = s.folder.file("junk.qor");
    std::ofstream(junk) << "not a project";
    for (const std::string& path : {missing, junk}) {
        const std::set<std::string> before = roomCacheKeysNow();
        s.session.warmLayouts({path});
        ASSERT_TRUE(warmUpEnded(s.session)) << path;
        EXPECT_EQ(roomCacheKeysNow(), before) << path;
    }
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(std::filesystem::file_size(junk), 13u);
}

// Ten project files whose rooms the layout caches do not know, each a while to lay.
std::vector<std::string> slowWarmUpFiles(SurfaceSession& s)
{
    std::vector<std::string> paths;
    std::string error;
    for (int file = 0; file < 10; ++file) {
        s.session.project.rooms.clear();
        for (int i = 0; i < 8; ++i) {
            model::Room room = model::rectRoom("R" + std::to_string(i), 5000 + 10 * i, 4000, 2700);
            model::SurfaceFinish& floor = room.finishes["floor"];
            floor.skuSlots = {"T"};
            floor.jointFromSku = false;
            floor.params.joint = freshJoint();
            s.session.project.rooms.push_back(room);
        }
        ++s.session.documentVersion;
        paths.push_back(s.folder.file("slow" + std::to_string(file) + ".qor"));
        EXPECT_TRUE(s.session.save(paths.back(), error)) << error;
    }
    s.session.closeProject();
    return paths;
}

// The session's teardown drops the files the warm-up has not begun and stops the laying in hand
// after its grace, so closing the start page's window does not wait for the whole list: of the ten
// files' eighty rooms, only those of the files begun before it are laid. How long it takes depends
// on the machine's load, so the time is only bounded well above the grace.
TEST(SessionSurfaces, ASessionWithASlowWarmUpIsDestroyedAtOnce)
{
    auto s = std::make_unique<SurfaceSession>();
    ++s->session.catalogVersion;
    const std::vector<std::string> paths = slowWarmUpFiles(*s);
    const std::set<std::string> before = roomCacheKeysNow();
    s->session.warmLayouts(paths);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(s->session.isWarming());
    const auto start = std::chrono::steady_clock::now();
    s.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2000 * kTestTimeScale));
    std::size_t laid = 0;
    for (const std::string& key : roomCacheKeysNow()) laid += before.count(key) ? 0 : 1;
    EXPECT_LE(laid, 3u * 8u) << "rooms laid of files the warm-up had not begun";
}

// The stop reaches a warm-up that is still opening its file: one that waits for the lock of the
// file's writer ends with the teardown's grace, not after the wait for the lock.
TEST(SessionSurfaces, AWarmUpWaitingForAFilesWriterIsStoppedAtOnce)
{
    auto s = std::make_unique<SurfaceSession>();
    const std::string path = s->folder.file("busy.qor");
    std::string error;
    ASSERT_TRUE(s->session.save(path, error)) << error;
    s->session.closeProject();
    store::Connection writer = store::openDatabase(path, store::OpenMode::ReadWrite, error);
    ASSERT_TRUE(writer) << error;
    ASSERT_TRUE(store::execSql(writer.get(), "BEGIN EXCLUSIVE", error)) << error;
    s->session.warmLayouts({path});
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(s->session.isWarming());
    const auto start = std::chrono::steady_clock::now();
    s.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500 * kTestTimeScale));
    EXPECT_TRUE(store::execSql(writer.get(), "ROLLBACK", error)) << error;
}

// The catalogue copy the warm-up lays against is made once per change of the base catalogue: an
// opening, which moves catalogVersion, keeps it.
TEST(SessionSurfaces, TheWarmUpCopiesTheBaseCatalogueOncePerChange)
{
    SurfaceSession s;
    const std::string path = s.folder.file("one.qor");
    std::string error;
    ASSERT_TRUE(s.session.save(path, error)) << error;
    s.session.closeProject();
    s.session.warmLayouts({path});
    ASSERT_TRUE(warmUpEnded(s.session));
    const auto first = s.session.warmBase;
    std::vector<std::string> notices;
    ASSERT_TRUE(s.session.openFile(path, notices, error)) << error;
    s.session.closeProject();
    s.session.warmLayouts({path});
    ASSERT_TRUE(warmUpEnded(s.session));
    EXPECT_EQ(s.session.warmBase, first);
    s.session.loadLibraries(false);
    s.session.warmLayouts({path});
    ASSERT_TRUE(warmUpEnded(s.session));
    EXPECT_NE(s.session.warmBase, first);
}

TEST(SessionSurfaces, CollectWithoutTasksChangesNothing)
{
    SurfaceSession s;
    s.session.refinedRooms["A"] = {"floor"};
    EXPECT_FALSE(s.session.collectRefined());
    EXPECT_TRUE(s.session.refinedRooms.empty());
}

}  // namespace
}  // namespace qor::desktop
