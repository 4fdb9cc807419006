/*
 * Covers the conversion of wall coordinates from one end of a wall to the other, in which a
 * position x on a wall of length L becomes L - x, or L - x - w for something of width w. The first
 * tests convert single rooms in memory and check geometry, keys and messages. The last ones run
 * the whole migration on a fake file, where project and journal are loaded, converted and stored
 * by one commit. A second conversion would mirror everything back, so the stored version has to
 * change together with the data.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "geom/polygon.h"
#include "model/migration.h"

using nlohmann::json;
using namespace qor::model;
using qor::geom::Polygon;

namespace {

// Compared whole with a notice of the report, so the wording here must match the migration's text
// exactly.
const char* const kConverted = "Координаты на стенах переведены на новый отсчёт — от левого угла стены при взгляде "
                               "изнутри помещения (двери, окна, старт раскладки, области)";

// The wall number is counted from one, as the user sees it: the finish under "wall:0" is reported
// as wall 1.
std::string asymmetricNote(const std::string& room, int wall)
{
    return room + ", стена " + std::to_string(wall) +
           ": несимметричная схема — старт раскладки подобран заново, проверьте";
}

// A 3000 × 2000 room: wall 0 and wall 2 are 3000 long, walls 1 and 3 are 2000 long.
Room bathroom(const std::string& name = "Ванная")
{
    Room r;
    // The id follows the name, so rooms with different names in one project also have different
    // ids.
    r.id = "r-" + name;
    r.name = name;
    r.contour = qor::geom::rect(0, 0, 3000, 2000);
    return r;
}

Opening door(int wall, double x, double w)
{
    Opening o;
    o.wall = wall;
    o.x = x;
    o.w = w;
    return o;
}

// With autoStart false the start was chosen by hand, which is the case where the migration has to
// tell the user that it picked a new one.
SurfaceFinish laid(const std::string& pattern, bool autoStart)
{
    SurfaceFinish f;
    f.params.patternId = pattern;
    f.autoStart = autoStart;
    return f;
}

// The project file in memory; commit applies everything at once or nothing, as the store does.
struct FakeFile : WallMigrationFile {
    Project project;
    std::vector<LogEntry> log;
    int version = 2;
    std::string loadError;    // non-empty: loading fails with it
    std::string commitError;  // non-empty: the commit fails with it
    int commits = 0;

    // On failure the output project is left untouched and only the error is set.
    bool loadProject(Project& out, std::string& error) override
    {
        if (!loadError.empty()) {
            error = loadError;
            return false;
        }
        out = project;
        return true;
    }
    std::vector<LogEntry> readLog() override { return log; }
    bool commit(const Project& p, const std::vector<LogEntry>& journal, std::string& error) override
    {
        // Attempts are counted before the failure check, so a refused commit still counts as one
        // while project, log and version stay as they were.
        ++commits;
        if (!commitError.empty()) {
            error = commitError;
            return false;
        }
        project = p;
        log = journal;
        version = 5;
        return true;
    }
};

// The fields other than the payload get fixed non-default values, so a migration that dropped or
// rewrote one of them would show in a comparison.
LogEntry upsert(const std::string& payload)
{
    LogEntry e;
    e.seq = 7;
    e.id = "e1";
    e.type = "room.upsert";
    e.name = "Дверь";
    e.payload = payload;
    e.ts = 1700000000000;
    e.userId = "u";
    return e;
}

}  // namespace

TEST(MigrationRoom, OpeningsAndNichesAreMeasuredFromTheOtherEnd)
{
    Room r = bathroom();
    // Wall 0 is 3000 long, so the first door moves to 3000 - 100 - 800 = 2100; wall 1 is 2000
    // long, so the second moves to 2000 - 0 - 700 = 1300. Index 4 is one past the last wall.
    r.openings = {door(0, 100, 800), door(1, 0, 700), door(4, 100, 800), door(-1, 100, 800)};
    Niche niche;
    niche.wall = 2;
    niche.x = 500;
    niche.w = 400;
    Niche inSolid = niche;
    // A niche with wall -1 sits on no wall and has no length to mirror against, so it keeps its x.
    inSolid.wall = -1;
    r.niches = {niche, inSolid};
    std::vector<std::string> messages;
    migrateRoomWallCoordinates(r, messages);
    EXPECT_EQ(r.openings[0].x, 2100.0);
    EXPECT_EQ(r.openings[1].x, 1300.0);
    EXPECT_EQ(r.openings[2].x, 100.0);  // wall index out of range: left alone
    EXPECT_EQ(r.openings[3].x, 100.0);
    EXPECT_EQ(r.niches[0].x, 2100.0);
    EXPECT_EQ(r.niches[1].x, 500.0);
    EXPECT_TRUE(messages.empty());
}

TEST(MigrationRoom, WallLengthsComeFromTheCounterClockwiseContour)
{
    Room r = bathroom();
    // Clockwise: reversed, its wall 0 runs from (3000, 0) to (3000, 2000) and wall 1 is 3000 long.
    r.contour = {{0, 0}, {0, 2000}, {3000, 2000}, {3000, 0}};
    // The expected values follow from the reversed walls: 2000 - 100 - 800 = 1100 on wall 0 and
    // 3000 - 100 - 800 = 2100 on wall 1.
    r.openings = {door(0, 100, 800), door(1, 100, 800)};
    std::vector<std::string> messages;
    migrateRoomWallCoordinates(r, messages);
    EXPECT_EQ(r.openings[0].x, 1100.0);
    EXPECT_EQ(r.openings[1].x, 2100.0);
    // The reversal serves the measuring only; the stored contour keeps its point order.
    EXPECT_EQ(r.contour, (Polygon{{0, 0}, {0, 2000}, {3000, 2000}, {3000, 0}}));
}

// Wall 2 is 3000 long, so the origin moves from 200 to 2800 and the anchor from 1000 to 2000,
// heights stay, and the angle changes sign. The polygons are mirrored and also listed in reverse.
// The same finish under "floor" must not change, since only wall keys are converted.
TEST(MigrationRoom, WallFinishIsMirroredWithItsRegionsAndInsets)
{
    Room r = bathroom();
    SurfaceFinish f = laid("straight", false);
    f.params.origin = {200, 50};
    f.params.angle = 30;
    f.params.anchor = qor::layout::LayoutAnchor{{1000, 700}, qor::layout::AnchorTarget::JointCross};
    f.start = StartPoint{{400, 300}};
    Region region;
    region.polygon = {{0, 0}, {100, 0}, {100, 50}};
    region.params.origin = {10, 20};
    region.params.anchor = qor::layout::LayoutAnchor{{5, 6}, qor::layout::AnchorTarget::TileCenter};
    f.regions = {region};
    Inset inset;
    inset.polygon = {{0, 0}, {100, 0}, {100, 50}};
    f.insets = {inset};
    r.finishes["wall:2"] = f;
    r.finishes["floor"] = f;
    const Room before = r;

    std::vector<std::string> messages;
    migrateRoomWallCoordinates(r, messages);
    const SurfaceFinish& w = r.finishes.at("wall:2");
    EXPECT_EQ(w.params.origin, (qor::geom::Vec2{2800, 50}));
    EXPECT_EQ(w.params.angle, -30.0);
    EXPECT_EQ(w.params.anchor->point, (qor::geom::Vec2{2000, 700}));
    EXPECT_EQ(w.start, f.start);  // the start point is not converted
    EXPECT_EQ(w.regions[0].polygon, (Polygon{{2900, 50}, {2900, 0}, {3000, 0}}));
    EXPECT_EQ(w.regions[0].params.origin, (qor::geom::Vec2{2990, 20}));
    EXPECT_EQ(w.regions[0].params.anchor, region.params.anchor);  // a region's anchor stays
    EXPECT_EQ(w.insets[0].polygon, (Polygon{{2900, 50}, {2900, 0}, {3000, 0}}));
    EXPECT_EQ(r.finishes.at("floor"), before.finishes.at("floor"));
    EXPECT_TRUE(messages.empty());

    // A level layout stays at +0 so that it is written as before.
    Room level = bathroom();
    level.finishes["wall:0"] = laid("straight", true);
    migrateRoomWallCoordinates(level, messages);
    // Negating an angle of 0 gives -0.0, which equals 0.0 in a comparison but is written as
    // "-0.0", so the sign bit is checked directly.
    EXPECT_FALSE(std::signbit(level.finishes.at("wall:0").params.angle));
}

// The key must begin with "wall:"; digits are then read up to the first other character, so
// "wall:3:arc" means wall 3 and "wall:x" means wall 0. An index beyond the contour, or one too
// large for an int, leaves the finish alone.
TEST(MigrationRoom, WallKeysAreReadFromTheirLeadingDigits)
{
    const struct {
        const char* key;
        bool converted;
    } cases[] = {{"wall:1", true},         {"wall:", true},  // no digits read as wall 0
                 {"wall:x", true},         {"wall:3:arc", true}, {"wall:7", false},
                 {"wall:99999999999", false}, {"shower:z1:wall:0", false}, {"wal", false}, {"ceiling", false}};
    for (const auto& c : cases) {
        Room r = bathroom();
        r.contour.push_back({-500, 1000});  // five walls
        SurfaceFinish f;
        f.params.origin = {100, 0};
        r.finishes[c.key] = f;
        std::vector<std::string> messages;
        migrateRoomWallCoordinates(r, messages);
        // An origin of 100 becomes the wall length minus 100, which would be 100 again only on a
        // wall 200 long, and no wall here is that short.
        EXPECT_EQ(r.finishes.at(c.key).params.origin.x != 100.0, c.converted) << c.key;
    }
}

// A pattern that is not its own mirror image cannot be kept by moving its origin, so its start is
// handed to the automatic choice. Walls 0 and 3 had a manual start and produce messages numbered 1
// and 4; wall 1 was automatic already and produces none. New messages are appended after the
// existing ones.
TEST(MigrationRoom, AsymmetricLayoutsGetANewAutomaticStart)
{
    Room r = bathroom("Санузел");
    r.finishes["wall:0"] = laid("herringbone", false);
    r.finishes["wall:1"] = laid("herringbone", true);
    r.finishes["wall:2"] = laid("straight", false);
    r.finishes["wall:3"] = laid("versailles", false);
    Region region;
    region.params.patternId = "bond_1_3";
    r.finishes["wall:2"].regions = {region};
    std::vector<std::string> messages{"earlier"};
    migrateRoomWallCoordinates(r, messages);
    EXPECT_TRUE(r.finishes.at("wall:0").autoStart);
    EXPECT_FALSE(r.finishes.at("wall:2").autoStart);
    EXPECT_TRUE(r.finishes.at("wall:2").regions[0].autoStart);  // switched on without a message
    EXPECT_TRUE(r.finishes.at("wall:3").autoStart);
    EXPECT_EQ(messages, (std::vector<std::string>{"earlier", asymmetricNote("Санузел", 1), asymmetricNote("Санузел", 4)}));
}

TEST(MigrationPattern, AsymmetricPatternsAndMirroredPolygons)
{
    // Pattern ids are matched exactly, so a capital letter or a trailing space makes an id
    // unknown, and an unknown id counts as symmetric.
    for (const char* id : {"herringbone", "hopscotch", "versailles", "basket_2", "bond_1_3", "bond_1_4"})
        EXPECT_TRUE(isAsymmetricPattern(id)) << id;
    for (const char* id : {"straight", "bond_1_2", "checker", "Herringbone", "herringbone ", ""})
        EXPECT_FALSE(isAsymmetricPattern(id)) << id;

    EXPECT_EQ(mirrorAcrossWall({{0, 0}, {100, 0}, {100, 50}}, 1000), (Polygon{{900, 50}, {900, 0}, {1000, 0}}));
    EXPECT_TRUE(mirrorAcrossWall({}, 1000).empty());
    // Mirroring alone would turn a counter-clockwise polygon clockwise; reversing the points
    // restores the direction, so the signed area stays positive.
    const Polygon ccw = qor::geom::rect(10, 0, 100, 50);
    EXPECT_GT(qor::geom::signedArea(mirrorAcrossWall(ccw, 500)), 0.0);
}

TEST(MigrationFile, ConvertsTheProjectAndTheJournalInOneCommit)
{
    FakeFile file;
    Room first = bathroom("Ванная");
    first.openings = {door(0, 100, 800)};
    // The finish of wall 1 is added before that of wall 0, yet the notices expected below list
    // wall 0 first.
    first.finishes["wall:1"] = laid("hopscotch", false);
    first.finishes["wall:0"] = laid("herringbone", false);
    Room second = bathroom("Кухня");
    second.finishes["wall:3"] = laid("basket_2", false);
    file.project.rooms = {first, second};

    // The journal holds the same unconverted room as the project. Its layouts would raise the same
    // two messages, but the expected notices contain them once, so converting the journal must not
    // report again.
    json payload = {{"index", 0}, {"room", first}};
    LogEntry props = upsert(R"({"name":"Проект"})");
    props.type = "project.props";
    // Broken JSON, an array, an entry without a room and an unreadable room must neither stop the
    // migration nor be rewritten, and an entry of another type is passed over.
    file.log = {upsert(payload.dump()), upsert("{not json"), upsert("[1,2]"), upsert(R"({"index":1})"),
                upsert(R"({"room":{"contour":5}})"), props};
    const std::vector<LogEntry> logBefore = file.log;

    OpenReport report;
    report.notices = {"Файл обновлён"};
    ASSERT_TRUE(migrateWallCoordinates(file, report)) << report.error;
    EXPECT_TRUE(report.error.empty());
    EXPECT_EQ(file.commits, 1);
    EXPECT_EQ(file.version, 5);
    // The earlier notice stays first, then comes the general one, then the notes for each wall in
    // room order.
    EXPECT_EQ(report.notices, (std::vector<std::string>{"Файл обновлён", kConverted, asymmetricNote("Ванная", 1),
                                                         asymmetricNote("Ванная", 2), asymmetricNote("Кухня", 4)}));
    EXPECT_EQ(file.project.rooms[0].openings[0].x, 2100.0);

    ASSERT_EQ(file.log.size(), logBefore.size());
    const json converted = json::parse(file.log[0].payload);
    EXPECT_EQ(converted["index"], 0);
    EXPECT_EQ(converted["room"]["openings"][0]["x"], 2100.0);
    // The payload must be the compact dump of the converted value, with its index kept beside the
    // room.
    EXPECT_EQ(file.log[0].payload, converted.dump());
    LogEntry expectedFirst = logBefore[0];
    expectedFirst.payload = file.log[0].payload;
    EXPECT_EQ(file.log[0], expectedFirst);  // only the payload changes
    for (std::size_t i = 1; i < logBefore.size(); ++i) EXPECT_EQ(file.log[i], logBefore[i]) << i;
}

// A load failure ends the run before any commit and passes its message on as it is. A commit
// failure comes after one attempt and gets a prefix that says which step failed.
TEST(MigrationFile, AFailedStepWritesNothing)
{
    const struct {
        const char* loadError;
        const char* commitError;
        const char* reportError;
        int commits;
    } cases[] = {{"В файле нет проекта", "", "В файле нет проекта", 0},
                 {"", "Ошибка записи проекта: disk I/O error",
                  "Не удалось обновить координаты стен: Ошибка записи проекта: disk I/O error", 1}};
    for (const auto& c : cases) {
        FakeFile file;
        Room room = bathroom();
        room.openings = {door(0, 100, 800)};
        file.project.rooms = {room};
        file.log = {upsert(json({{"index", 0}, {"room", room}}).dump())};
        file.loadError = c.loadError;
        file.commitError = c.commitError;
        const Project projectBefore = file.project;
        const std::vector<LogEntry> logBefore = file.log;

        OpenReport report;
        report.notices = {"Файл обновлён"};
        EXPECT_FALSE(migrateWallCoordinates(file, report));
        EXPECT_EQ(report.error, c.reportError);
        // The conversion notice must not appear after a failure, because nothing was converted in
        // the file.
        EXPECT_EQ(report.notices, std::vector<std::string>{"Файл обновлён"});
        EXPECT_EQ(file.commits, c.commits);
        EXPECT_EQ(file.version, 2);  // still old, so the next open converts again
        EXPECT_EQ(file.project, projectBefore);
        EXPECT_EQ(file.log, logBefore);
    }
}
