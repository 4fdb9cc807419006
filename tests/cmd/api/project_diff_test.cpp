#include "cmd/api/project_diff.h"

#include <map>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "cmd/api/diff_report.h"
#include "cmd/api/project_diff_parts.h"
#include "cmd/api/tool.h"
#include "estimate/estimate.h"
#include "estimate/estimate_inputs.h"
#include "fixtures/estimate_rooms.h"
#include "fixtures/room_edits.h"
#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/project.h"
#include "surface/room_validation.h"

namespace qor::cmd::api {
namespace {

/// A room whose floor is laid in 300 mm squares without joint from the corner.
model::Room tiledRoom(std::string id, std::string name, double length)
{
    model::Room room;
    room.id = std::move(id);
    room.name = std::move(name);
    room.type = model::RoomKind::Room;
    room.contour = geom::rect(0, 0, length, 600);
    model::SurfaceFinish floor;
    floor.params.tileL = 300;
    floor.params.tileW = 300;
    floor.params.joint = 0;
    floor.autoStart = false;
    room.finishes["floor"] = floor;
    return room;
}

template <typename T>
T withId(std::string id, std::string name)
{
    T item;
    item.id = std::move(id);
    item.name = std::move(name);
    return item;
}

model::Object object(std::string id, std::string asset, double x)
{
    model::Object o;
    o.id = std::move(id);
    o.asset = std::move(asset);
    o.pos = {x, 0, 0};
    return o;
}

std::vector<std::string> entityTexts(const ProjectDiff& diff)
{
    std::vector<std::string> out;
    for (const EntityChange& e : diff.entities)
        out.push_back(e.kind + " " + e.change + " " + e.id + " " + e.name + " " + e.roomId);
    return out;
}

TEST(ProjectDiff, EqualProjectsGiveAnEmptyDifference)
{
    model::Project project;
    project.rooms.push_back(tiledRoom("r1", "Кухня", 1000));
    const ProjectDiff diff = diffProjects(project, project, Context{});
    EXPECT_TRUE(diff.empty());
    EXPECT_TRUE(diff.warnings.empty());
    EXPECT_EQ(diff.tilesBefore, 0);
    EXPECT_EQ(diff.tilesAfter, 0);
    EXPECT_FALSE(diff.hasEstimate);

    // A preview with a catalogue still compares the estimates; a change of the lighting alone is no
    // entity change.
    model::Project lit = project;
    lit.lighting.hour = 9.0;
    const model::Catalog catalog;
    Context preview;
    preview.preview = true;
    preview.catalog = &catalog;
    const ProjectDiff estimated = diffProjects(project, lit, preview);
    EXPECT_TRUE(estimated.empty());
    EXPECT_TRUE(estimated.hasEstimate);
}

TEST(ProjectDiff, EntitiesInRoomThenPlanOrderWithTheirLabels)
{
    model::Project before;
    before.rooms.push_back(tiledRoom("r1", "Кухня", 1000));
    before.rooms.push_back(tiledRoom("r2", "Ванная", 1000));
    before.rooms[0].objects = {object("o1", "sink", 100), object("o2", "oven", 500)};
    before.rooms[0].openings.push_back(withId<model::Opening>("d0", "Старая дверь"));
    before.floorPlan.walls.push_back(withId<model::Wall>("w1", "Стена"));
    before.floorPlan.columns.push_back(withId<model::Column>("c1", "Колонна"));

    model::Project after = before;
    after.rooms.erase(after.rooms.begin() + 1);
    model::Room& kitchen = after.rooms[0];
    kitchen.objects[0].pos[0] = 200;
    kitchen.openings = {withId<model::Opening>("d1", "Дверь")};
    kitchen.lights.push_back(withId<model::Light>("l1", "Спот"));
    after.rooms.push_back(tiledRoom("r3", "Холл", 1000));
    after.rooms.back().objects = {object("o9", "bench", 0)};  // contents of an added room are not listed
    after.floorPlan.walls[0].name = "Наружная";
    after.floorPlan.columns.clear();
    model::Annotation note;
    note.id = "a1";
    note.kind = model::AnnotationKind::Text;
    after.annotations.push_back(note);

    const ProjectDiff diff = diffProjects(before, after, Context{});
    EXPECT_EQ(entityTexts(diff), (std::vector<std::string>{
                                     "room changed r1 Кухня r1",
                                     "opening added d1 Дверь r1",
                                     "opening removed d0 Старая дверь r1",
                                     "object changed o1 sink r1",
                                     "light added l1 Спот r1",
                                     "room added r3 Холл r3",
                                     "room removed r2 Ванная r2",
                                     "wall changed w1 Наружная ",
                                     "column removed c1 Колонна ",
                                     "annotation added a1 Текст ",
                                 }));
    // The kitchen's floor did not change; the new hall's floor is listed, the removed bath's is not.
    ASSERT_EQ(diff.surfaces.size(), 1u);
    EXPECT_EQ(diff.surfaces[0].roomId, "r3");
}

TEST(ProjectDiff, ElementsSharingAnIdAreComparedWithTheLastBeforeElement)
{
    model::Project before;
    before.rooms.push_back(tiledRoom("r1", "Кухня", 1000));
    before.rooms[0].objects = {object("o", "sink", 100)};
    model::Project after = before;
    after.rooms[0].objects.push_back(object("o", "oven", 300));
    const ProjectDiff diff = diffProjects(before, after, Context{});
    EXPECT_EQ(entityTexts(diff), (std::vector<std::string>{"room changed r1 Кухня r1", "object changed o oven r1"}));
}

TEST(ProjectDiff, AddedRoomListsEveryLaidFaceAsNew)
{
    model::Project before;
    model::Project after;
    after.rooms.push_back(tiledRoom("r1", "Кухня", 1000));
    const ProjectDiff diff = diffProjects(before, after, Context{});
    ASSERT_EQ(diff.surfaces.size(), 1u);
    const SurfaceChange& floor = diff.surfaces[0];
    EXPECT_EQ(floor.surface, "floor");
    EXPECT_EQ(floor.room, "Кухня");
    EXPECT_TRUE(floor.finishChanged);
    EXPECT_EQ(floor.tilesBefore, 0);
    EXPECT_EQ(floor.tilesAfter, 8);  // 2 rows of 3 whole squares and one 100 mm cut
    EXPECT_EQ(floor.cutsAfter, 2);
    EXPECT_EQ(floor.startBefore, "");
    EXPECT_EQ(floor.startAfter, "0; 0");
    EXPECT_EQ(floor.patternAfter, "straight");
    EXPECT_EQ(diff.tilesAfter, 8);
}

TEST(ProjectDiff, LengthenedRoomRecordsTheFloorWithAnUnchangedFinish)
{
    model::Project before;
    before.rooms.push_back(tiledRoom("r1", "Кухня", 1000));
    model::Project after;
    after.rooms.push_back(tiledRoom("r1", "Кухня", 1200));
    const ProjectDiff diff = diffProjects(before, after, Context{});
    ASSERT_EQ(diff.surfaces.size(), 1u);
    const SurfaceChange& floor = diff.surfaces[0];
    EXPECT_FALSE(floor.finishChanged);
    EXPECT_EQ(floor.tilesBefore, 8);
    EXPECT_EQ(floor.tilesAfter, 8);
    EXPECT_EQ(floor.cutsBefore, 2);
    EXPECT_EQ(floor.cutsAfter, 0);

    // Switching the automatic start on with the same origin is a change of the start text alone.
    model::Project automatic = before;
    automatic.rooms[0].finishes["floor"].autoStart = true;
    automatic.rooms[0].finishes["floor"].params.origin = {0, 0};
    const ProjectDiff started = diffProjects(before, automatic, Context{});
    ASSERT_EQ(started.surfaces.size(), 1u);
    EXPECT_EQ(started.surfaces[0].startBefore, "0; 0");
    EXPECT_EQ(started.surfaces[0].startAfter.rfind("авто (", 0), 0u) << started.surfaces[0].startAfter;
}

TEST(ProjectDiff, NarrowCutWarningOnlyWhenTheFaceGainedNarrowCuts)
{
    // 920 mm in 300 mm squares leaves a 20 mm strip in each of the two rows.
    model::Project before;
    model::Project after;
    after.rooms.push_back(tiledRoom("r1", "Кухня", 920));
    const ProjectDiff added = diffProjects(before, after, Context{});
    ASSERT_EQ(added.surfaces.size(), 1u);
    const SurfaceChange& floor = added.surfaces[0];
    ASSERT_GT(floor.narrowAfter, 0);
    ASSERT_EQ(added.warnings.size(), 1u);
    EXPECT_EQ(added.warnings[0].rfind("«Кухня», " + floor.label + ": узких подрезок — " +
                                          std::to_string(floor.narrowAfter) + " (уже ", 0),
              0u)
        << added.warnings[0];

    // The same cuts under a changed finish: recorded, but nothing new to warn about.
    model::Project changed = after;
    changed.rooms[0].finishes["floor"].groutSku = "G1";
    const ProjectDiff same = diffProjects(after, changed, Context{});
    ASSERT_EQ(same.surfaces.size(), 1u);
    EXPECT_TRUE(same.surfaces[0].finishChanged);
    EXPECT_TRUE(same.warnings.empty());

    // With the estimate in the difference its own warnings carry the narrow cuts.
    const model::Catalog catalog;
    Context preview;
    preview.preview = true;
    preview.catalog = &catalog;
    for (const std::string& warning : diffProjects(before, after, preview).warnings)
        EXPECT_NE(warning.rfind("«Кухня», ", 0), 0u) << warning;
}

TEST(ProjectDiff, RoomProblemsAlreadyPresentAreNotRepeated)
{
    model::Project before;
    before.rooms.push_back(tiledRoom("r1", "Кухня", 1000));
    model::Opening sunk = withId<model::Opening>("d1", "Дверь");
    sunk.wall = 0;
    sunk.x = 100;
    sunk.w = 600;
    sunk.h = 1000;
    sunk.y = -50;  // below the floor: a problem present before and after
    before.rooms[0].openings.push_back(sunk);
    const std::vector<std::string> problems = model::checkRoom(before.rooms[0]);
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);

    model::Project renamed = before;
    renamed.rooms[0].name = "Кухня 2";
    EXPECT_TRUE(diffProjects(before, renamed, Context{}).warnings.empty());

    // A second opening with the same problem is a second copy of the message: reported once.
    model::Project doubled = before;
    sunk.id = "d2";
    sunk.wall = 2;
    doubled.rooms[0].openings.push_back(sunk);
    const ProjectDiff diff = diffProjects(before, doubled, Context{});
    EXPECT_EQ(diff.warnings, std::vector<std::string>{"«Кухня»: " + problems[0]});
}

TEST(ProjectDiff, NewItemsCountCopies)
{
    const struct {
        std::vector<std::string> before;
        std::vector<std::string> after;
        std::vector<std::string> added;
    } cases[] = {
        {{}, {"a", "b"}, {"a", "b"}},
        {{"a"}, {"a"}, {}},
        {{"a"}, {"a", "a"}, {"a"}},
        {{"a", "b"}, {"b", "c", "a", "c"}, {"c", "c"}},
        {{"a", "a"}, {}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(newItems(c.before, c.after), c.added);
}

// Lists changed in one place or several, with repeated values in and around the change, with more
// values changed than are compared one by one, and long lists with blocks put in or taken out, give
// the new items a count over the whole lists gives, in the order of the list after.
TEST(ProjectDiff, NewItemsOfListsChangedInPlacesEqualACountOfTheWholeLists)
{
    const auto counted = [](const std::vector<std::string>& before, const std::vector<std::string>& after) {
        std::map<std::string, int> left;
        for (const std::string& item : before) ++left[item];
        std::vector<std::string> added;
        for (const std::string& item : after)
            if (left[item]-- <= 0) added.push_back(item);
        return added;
    };
    std::mt19937 random(65);
    const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const auto value = [&](int values) {
        const int v = pick(values);
        return std::string(static_cast<std::size_t>(1 + v % 3), static_cast<char>('a' + v));
    };
    for (int round = 0; round < 3000; ++round) {
        const int values = round % 3 == 0 ? 4 : 20;
        std::vector<std::string> before;
        for (int i = pick(12); i > 0; --i) before.push_back(value(values));
        std::vector<std::string> after = before;
        for (int edits = 1 + pick(round % 5 == 0 ? 12 : 3); edits > 0; --edits) {
            const auto at = after.begin() + pick(static_cast<int>(after.size()) + 1);
            const int kind = pick(3);
            if (kind == 0 || after.empty()) after.insert(at, value(values));
            else if (kind == 1 && at != after.end()) after.erase(at);
            else if (at != after.end()) *at = value(values);
        }
        ASSERT_EQ(newItems(before, after), counted(before, after)) << "round " << round;
    }
    // Long lists with a block put in or taken out somewhere, shorter or longer than the walk looks
    // ahead, and their ends changed.
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> before;
        for (int i = 0; i < 200; ++i) before.push_back(value(40));
        std::vector<std::string> after = before;
        const int block = 1 + pick(24);
        const auto at = after.begin() + pick(static_cast<int>(after.size()) - block);
        if (round % 2 == 0) {
            std::vector<std::string> put;
            for (int i = 0; i < block; ++i) put.push_back(value(40));
            after.insert(at, put.begin(), put.end());
        } else {
            after.erase(at, at + block);
        }
        if (round % 3 == 0) after.front() = value(40);
        if (round % 5 == 0) after.back() = value(40);
        ASSERT_EQ(newItems(before, after), counted(before, after)) << "long round " << round;
        ASSERT_EQ(newItems(after, before), counted(after, before)) << "long round " << round;
    }
}

}  // namespace
}  // namespace qor::cmd::api

namespace qor::cmd::api {
namespace {

TEST(ProjectDiff, FacesAreVisitedInByteOrderOfTheirKeys)
{
    model::Room room = tiledRoom("r1", "Ступени", 1000);
    // Twelve walls, so that the key of wall 10 sorts before the key of wall 2.
    room.contour = {{0, 0},       {3000, 0},    {3000, 500},  {2500, 500},  {2500, 1000}, {2000, 1000},
                    {2000, 1500}, {1500, 1500}, {1500, 2000}, {1000, 2000}, {1000, 2500}, {0, 2500}};
    for (const char* key : {"wall:2", "wall:10"}) room.finishes[key] = room.finishes["floor"];
    model::Project before;
    model::Project after;
    after.rooms.push_back(room);
    const ProjectDiff diff = diffProjects(before, after, Context{});
    std::vector<std::string> keys;
    for (const SurfaceChange& change : diff.surfaces) keys.push_back(change.surface);
    EXPECT_EQ(keys, (std::vector<std::string>{"floor", "wall:10", "wall:2"}));
}


/// The estimate summary of the difference as it is made of an estimate.
EstimateSummary summaryOf(const model::ProjectEstimate& estimate)
{
    EstimateSummary summary;
    summary.total = estimate.total;
    for (const model::EstimateLine* line : model::tileLines(estimate)) {
        summary.tilePieces += line->bought;
        summary.tilePacks += line->packs;
        summary.tiles.push_back({line->key, line->name, line->bought, line->packs, line->sum - line->discount});
    }
    return summary;
}

TEST(ProjectDiff, PreviewReportsEqualThoseOfFreshEstimatesOverRandomRoomEdits)
{
    // Previews of one project follow each other as in an inspector, so rooms' parts are kept
    // between them; every report must still read as one made of fresh estimates.
    const model::Catalog catalog = fixtures::estimate_rooms::benchCatalog();
    model::Project project;
    for (int i = 0; i < 4; ++i) project.rooms.push_back(fixtures::estimate_rooms::benchRoom(i));
    Context preview;
    preview.preview = true;
    preview.catalog = &catalog;
    std::mt19937 random(5);
    int estimateWarnings = 0;
    for (int step = 0; step < 30; ++step) {
        model::Project after = project;
        fixtures::randomRoomEdit(after.rooms[random() % after.rooms.size()], random, catalog);
        const ProjectDiff diff = diffProjects(project, after, preview);

        const model::ProjectEstimate old = model::computeEstimate(project, catalog, model::EstimateSettings{});
        const model::ProjectEstimate now = model::computeEstimate(after, catalog, model::EstimateSettings{});
        ProjectDiff fresh = diff;
        fresh.estimateBefore = summaryOf(old);
        fresh.estimateAfter = summaryOf(now);
        std::erase_if(fresh.warnings, [](const std::string& w) { return w.starts_with("Смета: "); });
        for (const std::string& warning : newItems(old.warnings, now.warnings)) {
            fresh.warnings.push_back("Смета: " + warning);
            ++estimateWarnings;
        }
        EXPECT_EQ(describeDiff(diff), describeDiff(fresh)) << "step " << step;
        EXPECT_EQ(diffToJson(diff), diffToJson(fresh)) << "step " << step;
        // Half the edits are kept, so later previews start from an edited project.
        if (step % 2 == 0) project = std::move(after);
    }
    EXPECT_GT(estimateWarnings, 0);
}

TEST(ProjectDiff, FacesKeptFromPreviewToPreviewGiveTheReportOfAFreshThread)
{
    // The faces of compared rooms stay on the thread between previews; a catalogue that changes
    // between them (an article's size, then its name) lays them again.
    model::Catalog catalog = fixtures::estimate_rooms::benchCatalog();
    model::Project project;
    for (int i = 0; i < 3; ++i) project.rooms.push_back(fixtures::estimate_rooms::benchRoom(i));
    std::mt19937 random(17);
    for (int step = 0; step < 24; ++step) {
        if (step == 8) catalog.skus["WALL-A"].size = {150, 100};
        if (step == 16) catalog.skus["WALL-B"].name = "Другая плитка";
        Context preview;
        preview.preview = step % 3 != 0;  // every third without the estimates
        preview.catalog = &catalog;
        model::Project after = project;
        fixtures::randomRoomEdit(after.rooms[random() % after.rooms.size()], random, catalog);
        const ProjectDiff warm = diffProjects(project, after, preview);
        ProjectDiff cold;
        std::thread([&] { cold = diffProjects(project, after, preview); }).join();
        EXPECT_EQ(describeDiff(warm), describeDiff(cold)) << "step " << step;
        EXPECT_EQ(diffToJson(warm), diffToJson(cold)) << "step " << step;
        if (step % 2 == 0) project = std::move(after);
    }
}

}  // namespace
}  // namespace qor::cmd::api
