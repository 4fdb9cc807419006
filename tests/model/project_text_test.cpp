#include "model/project_text.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "base/fnv_hash.h"
#include "base/json_io.h"
#include "model/project.h"

using namespace qor;
using namespace qor::model;

namespace {

constexpr std::uint64_t kStart = 0x1234567890abcdefULL;

std::string freshText(const Project& p) { return compactJsonText(writeProjectJson(p)); }

Room room(const std::string& id, const std::string& name, double width)
{
    Room r;
    r.id = id;
    r.name = name;
    r.contour = {{0, 0}, {width, 0}, {width, 2000}, {0, 2000}};
    r.finishes["floor"].skuSlots = {"tile-a"};
    return r;
}

Wall wall(const std::string& id, double x)
{
    Wall w;
    w.id = id;
    w.points = {{x, 0}, {x, 3000}};
    return w;
}

Project twoRooms()
{
    Project p;
    p.id = "p-1";
    p.name = "Квартира";
    p.rooms = {room("r-1", "Ванная", 1800), room("r-2", "Кухня", 3200)};
    return p;
}

}  // namespace

// Every optional member of the document, present and absent, gives the bytes of a fresh
// serialisation and the hash over them.
TEST(ProjectText, EqualsAFreshSerialisationWhateverMembersThereAre)
{
    const std::vector<std::pair<const char*, std::function<void(Project&)>>> cases = {
        {"empty project", [](Project& p) { p = Project{}; }},
        {"rooms only", [](Project&) {}},
        {"annotations", [](Project& p) { p.annotations.push_back({}); p.annotations[0].id = "a-1"; }},
        {"deal", [](Project& p) { p.deal.number = "17"; }},
        {"lighting", [](Project& p) { p.lighting.hour = 9.5; }},
        {"plan height only", [](Project& p) { p.floorPlan.height = 3000; }},
        {"plan walls", [](Project& p) { p.floorPlan.walls = {wall("w-1", 0), wall("w-2", 4000)}; }},
        {"plan voids only", [](Project& p) { p.floorPlan.voids = {{{0, 0}, {1, 0}, {1, 1}}}; }},
        {"plan walls and columns",
         [](Project& p) {
             p.floorPlan.walls = {wall("w-1", 0)};
             p.floorPlan.columns.push_back(Column{});
             p.floorPlan.joinTolerance = 2;
         }},
        {"variants", [](Project& p) { p.addVariant("Светлый"); }},
        {"unreadable pattern", [](Project& p) { p.patterns = {"{not json"}; }},
        {"damaged name", [](Project& p) { p.name = "\xff\xfe"; p.rooms[0].name = "a\xc3"; }},
        {"no rooms", [](Project& p) { p.rooms.clear(); }},
    };
    for (const auto& [label, change] : cases) {
        Project p = twoRooms();
        change(p);
        const TextPieces pieces = projectTextPieces(p);
        EXPECT_EQ(pieces.text(), freshText(p)) << label;
        EXPECT_EQ(pieces.hash(kStart), fnv1a(kStart, freshText(p))) << label;
    }
}

// A one-room edit writes that room again and keeps every other text; going back finds the old one.
TEST(ProjectText, KeepsTheTextsOfUnchangedRecords)
{
    Project p = twoRooms();
    p.floorPlan.walls = {wall("w-1", 0), wall("w-2", 4000)};
    const KeptTextPtr first = roomJsonText(p.rooms[0]);
    const KeptTextPtr second = roomJsonText(p.rooms[1]);
    const KeptTextPtr wallText = wallJsonText(p.floorPlan.walls[1]);
    const Room before = p.rooms[1];

    p.rooms[1].height = 2500;
    p.floorPlan.walls[0].points[0].x = 10;
    EXPECT_EQ(roomJsonText(p.rooms[0]), first);
    EXPECT_NE(roomJsonText(p.rooms[1]), second);
    EXPECT_EQ(roomJsonText(p.rooms[1])->text, compactJsonText(nlohmann::json(p.rooms[1])));
    EXPECT_EQ(wallJsonText(p.floorPlan.walls[1]), wallText);
    EXPECT_EQ(projectTextPieces(p).text(), freshText(p));

    p.rooms[1] = before;
    EXPECT_EQ(roomJsonText(p.rooms[1]), second);
}

// The hash remembers its runs over kept texts; an edit before or after them still gives the hash of
// the fresh bytes, also with two rooms of one id and one content.
TEST(ProjectText, HashFollowsEveryEdit)
{
    Project p = twoRooms();
    p.rooms.push_back(p.rooms[0]);
    const std::vector<std::function<void(Project&)>> edits = {
        [](Project&) {},
        [](Project& q) { q.rooms[2].name = "Третья"; },
        [](Project& q) { q.rooms[0].height = 2400; },
        [](Project& q) { q.currency = "EUR"; },
        [](Project& q) { q.rooms.erase(q.rooms.begin()); },
        [](Project& q) { q.rooms[0].height = 2400; },
    };
    for (std::size_t i = 0; i < edits.size(); ++i) {
        edits[i](p);
        EXPECT_EQ(projectTextPieces(p).hash(kStart), fnv1a(kStart, freshText(p))) << "edit " << i;
        EXPECT_EQ(projectTextPieces(p).hash(kFnvOffsetBasis), fnv1a(kFnvOffsetBasis, freshText(p))) << "edit " << i;
    }
}

// Rooms after an edited one are hashed from a new start on every edit: once the worker built their
// jumps the hash takes them, and it stays the hash of the fresh bytes from any start, through edits
// before, inside and after those rooms.
TEST(ProjectText, HashOverBuiltJumpsEqualsAPass)
{
    Project p = twoRooms();
    for (int i = 0; i < 6; ++i) p.rooms.push_back(room("r-" + std::to_string(i + 3), "Комната", 1000.0 + i));
    p.floorPlan.walls = {wall("w-1", 0)};
    const std::vector<std::function<void(Project&)>> edits = {
        [](Project& q) { q.rooms[0].height = 2400; },
        [](Project& q) { q.rooms[0].height = 2500; },
        [](Project& q) { q.floorPlan.walls[0].points[1].y = 3100; },
        [](Project& q) { q.rooms[4].name = "Кладовая"; },
        [](Project& q) { q.rooms.erase(q.rooms.begin() + 2); },
        [](Project& q) { q.name = "Дом"; },
    };
    for (std::size_t i = 0; i < edits.size(); ++i) {
        edits[i](p);
        for (const std::uint64_t start : {kStart, kFnvOffsetBasis, std::uint64_t{0}}) {
            EXPECT_EQ(projectTextPieces(p).hash(start), fnv1a(start, freshText(p))) << "edit " << i;
            waitForTextJumps();
            EXPECT_EQ(projectTextPieces(p).hash(start), fnv1a(start, freshText(p))) << "edit " << i;
        }
    }
    EXPECT_NE(roomJsonText(p.rooms.back())->jump.load(), nullptr);
}

// The kept texts hold the rooms' records. A copy of the project shares them; a room changed in the
// copy, or an equal room read from elsewhere and changed later, still gets its own fresh text, and the
// original keeps its bytes.
TEST(ProjectText, SharedRoomsChangedThroughACopyOrReadAgainAreSeen)
{
    const Project original = twoRooms();
    const std::string originalText = freshText(original);
    EXPECT_EQ(projectTextPieces(original).text(), originalText);

    Project copy = original;
    EXPECT_EQ(roomJsonText(copy.rooms, 0), roomJsonText(original.rooms, 0));
    copy.rooms[1].name = "Кладовая";
    EXPECT_EQ(projectTextPieces(copy).text(), freshText(copy));
    EXPECT_EQ(projectTextPieces(original).text(), originalText);
    EXPECT_EQ(roomJsonText(copy.rooms, 0), roomJsonText(original.rooms, 0));

    // An equal room that is another record is found by comparing it, and then changed in place.
    Project read = readProjectJson(writeProjectJson(original));
    EXPECT_EQ(roomJsonText(read.rooms, 1), roomJsonText(original.rooms, 1));
    read.rooms[1].height = 2400;
    EXPECT_EQ(projectTextPieces(read).text(), freshText(read));
    read.rooms[1].height = original.rooms[1].height;
    EXPECT_EQ(projectTextPieces(read).text(), originalText);
    EXPECT_EQ(projectTextPieces(original).text(), originalText);
}

// Texts found by the element's place in the list as last written: after edits in place, insertions,
// removals, swaps and repeats of rooms, walls, columns and openings, and with a second project
// written in between, each text is still that of the element now at that place.
TEST(ProjectText, TextsFoundByPlaceFollowEveryListEdit)
{
    Project p = twoRooms();
    for (int i = 0; i < 4; ++i) p.rooms.push_back(room("r-" + std::to_string(i + 3), "Комната", 1000.0 + i));
    for (int i = 0; i < 6; ++i) p.floorPlan.walls.push_back(wall("w-" + std::to_string(i), 1000.0 * i));
    for (int i = 0; i < 3; ++i) {
        Column c;
        c.id = "c-" + std::to_string(i);
        c.polygon = {{i * 100.0, 0}, {i * 100.0 + 50, 0}, {i * 100.0 + 50, 50}};
        p.floorPlan.columns.push_back(c);
        PlanOpening o;
        o.id = "d-" + std::to_string(i);
        o.wall = "w-" + std::to_string(i);
        o.along = 500;
        p.floorPlan.openings.push_back(o);
    }
    Project other = p;
    other.rooms.erase(other.rooms.begin());
    other.floorPlan.walls[2].thickness = 120;

    const std::vector<std::pair<const char*, std::function<void(Project&)>>> edits = {
        {"none", [](Project&) {}},
        {"room edited in place", [](Project& q) { q.rooms[2].height = 2400; }},
        {"wall edited in place", [](Project& q) { q.floorPlan.walls[3].points[1].y = 3100; }},
        {"room inserted first", [](Project& q) { q.rooms.insert(q.rooms.begin(), room("r-0", "Холл", 900)); }},
        {"wall inserted first",
         [](Project& q) { q.floorPlan.walls.insert(q.floorPlan.walls.begin(), wall("w-new", -500)); }},
        {"room removed", [](Project& q) { q.rooms.erase(q.rooms.begin() + 3); }},
        {"wall removed", [](Project& q) { q.floorPlan.walls.erase(q.floorPlan.walls.begin() + 2); }},
        {"rooms swapped", [](Project& q) { std::swap(q.rooms[0], q.rooms[4]); }},
        {"walls swapped", [](Project& q) { std::swap(q.floorPlan.walls[1], q.floorPlan.walls[4]); }},
        {"one record twice", [](Project& q) { q.rooms.put(1, q.rooms.shared(2)); }},
        {"walls of one id and content", [](Project& q) { q.floorPlan.walls[5] = q.floorPlan.walls[0]; }},
        {"wall edited back", [](Project& q) { q.floorPlan.walls[3].points[1].y = 3000; }},
        {"wall edited and inserted at once",
         [](Project& q) {
             q.floorPlan.walls[0].name = "Наружная";
             q.floorPlan.walls.insert(q.floorPlan.walls.begin() + 1, wall("w-mid", 50));
         }},
        {"column edited in place", [](Project& q) { q.floorPlan.columns[1].polygon[2].y = 80; }},
        {"opening edited in place", [](Project& q) { q.floorPlan.openings[2].style.casingW = 90; }},
        {"opening inserted first",
         [](Project& q) { q.floorPlan.openings.insert(q.floorPlan.openings.begin(), q.floorPlan.openings[1]); }},
        {"column removed", [](Project& q) { q.floorPlan.columns.erase(q.floorPlan.columns.begin()); }},
        {"storey settings", [](Project& q) { q.floorPlan.height = 3000; q.floorPlan.joinTolerance = 2.5; }},
        {"voids", [](Project& q) { q.floorPlan.voids = {{{0, 0}, {1, 0}, {1, 1}}}; }},
        {"all columns gone", [](Project& q) { q.floorPlan.columns.clear(); }},
        {"join tolerance back to its default", [](Project& q) { q.floorPlan.joinTolerance = 1; }},
        {"all openings gone", [](Project& q) { q.floorPlan.openings.clear(); }},
        {"all walls gone", [](Project& q) { q.floorPlan.walls.clear(); }},
        {"all rooms gone", [](Project& q) { q.rooms.clear(); }},
    };
    for (const auto& [label, edit] : edits) {
        edit(p);
        EXPECT_EQ(projectTextPieces(p).text(), freshText(p)) << label;
        EXPECT_EQ(projectTextPieces(other).text(), freshText(other)) << label;
        EXPECT_EQ(projectTextPieces(p).hash(kStart), fnv1a(kStart, freshText(p))) << label;
    }
}

// The hash taken as the pieces come is that of the text from each start, before and after the
// worker built the jumps of texts seen from a second start.
TEST(ProjectText, HashTakenAsThePiecesComeEqualsTheHashOfTheText)
{
    Project p = twoRooms();
    p.floorPlan.walls = {wall("w-1", 0), wall("w-2", 4000)};
    p.floorPlan.columns.push_back(Column{});
    p.floorPlan.openings.push_back(PlanOpening{});
    p.addVariant("Светлый");
    for (const std::uint64_t start : {kStart, kFnvOffsetBasis, std::uint64_t{0}}) {
        for (int pass = 0; pass < 2; ++pass) {
            p.rooms[0].height = 2400.0 + start % 7 + pass;
            EXPECT_EQ(projectTextHash(p, start), fnv1a(start, freshText(p))) << start << " pass " << pass;
            waitForTextJumps();
            EXPECT_EQ(projectTextHash(p, start), projectTextPieces(p).hash(start)) << start << " pass " << pass;
        }
    }
}

// A record equal to one the thread kept a text of, but for the sign of a zero, writes the same
// bytes and hash as a thread that never wrote the other, whichever of the two was written first: the
// ids drawn from the hash do not depend on what the thread wrote before.
TEST(ProjectText, ARecordDifferingOnlyInTheSignOfAZeroWritesTheSameText)
{
    const auto base = [] {
        Project p = twoRooms();
        p.floorPlan.walls = {wall("w-1", 0), wall("w-2", 4000)};
        Column c;
        c.id = "c-1";
        c.polygon = {{0, 0}, {50, 0}, {50, 50}};
        p.floorPlan.columns.push_back(c);
        PlanOpening o;
        o.id = "d-1";
        o.wall = "w-1";
        o.along = 500;
        p.floorPlan.openings.push_back(o);
        p.floorPlan.voids = {{{0, 0}, {1, 0}, {1, 1}}};
        p.floorPlan.joinTolerance = 0;
        Annotation a;
        a.id = "a-1";
        a.points.resize(2);
        a.points[1].at = {1000, 0};
        p.annotations = {a};
        p.lighting.north = 0;
        p.deal.edits["sku:tile-a"].qty = 0.0;
        p.addVariant("Светлый");
        return p;
    };
    const std::vector<std::pair<const char*, std::function<void(Project&)>>> zeroes = {
        {"a room's outline", [](Project& p) { p.rooms[0].contour[0].x = -0.0; }},
        {"a plan wall", [](Project& p) { p.floorPlan.walls[0].points[0].x = -0.0; }},
        {"a column", [](Project& p) { p.floorPlan.columns[0].polygon[0].y = -0.0; }},
        {"a plan opening", [](Project& p) { p.floorPlan.openings[0].y = -0.0; }},
        {"the storey settings", [](Project& p) { p.floorPlan.joinTolerance = -0.0; }},
        {"the voids", [](Project& p) { p.floorPlan.voids[0][0].x = -0.0; }},
        {"an annotation", [](Project& p) { p.annotations[0].points[0].at.y = -0.0; }},
        {"the lighting", [](Project& p) { p.lighting.north = -0.0; }},
        {"the deal", [](Project& p) { p.deal.edits["sku:tile-a"].qty = -0.0; }},
        {"a variant", [](Project& p) { p.variants[0].finishes.begin()->second.begin()->second.params.angle = -0.0; }},
    };
    for (const auto& [label, negate] : zeroes)
        for (const bool negativeFirst : {false, true}) {
            const Project positive = base();
            Project negative = positive;
            negate(negative);
            EXPECT_TRUE(freshText(negative) == freshText(positive)) << label << " writes the sign of a zero";
            const Project& first = negativeFirst ? negative : positive;
            const Project& then = negativeFirst ? positive : negative;
            const char* order = negativeFirst ? ", -0 first" : ", +0 first";
            EXPECT_TRUE(projectTextPieces(first).text() == freshText(first)) << label << order;
            EXPECT_TRUE(projectTextPieces(then).text() == freshText(then)) << label << order;
            EXPECT_EQ(projectTextHash(then, kStart), fnv1a(kStart, freshText(then))) << label << order;
        }
}
