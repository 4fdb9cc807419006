/*
 * Pins the room checks to their exact messages, down to the order of the list and the rounded
 * millimetres. The tests build on plainRoom, spoil what they are about and compare the whole list,
 * so an extra message fails a test just as a missing one does. Problems come from checkRoom,
 * warnings from checkRoomWarnings as a separate list, and checkRoomContour writes the outline's
 * messages into a list passed to it. Walls are indexed from 0 in the data and counted from 1 in
 * the messages, where the segments of one arc share a number.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/room.h"
#include "surface/room_validation.h"
#include "surface/shower_geometry.h"

using namespace qor::model;
using qor::geom::Polygon;
using Messages = std::vector<std::string>;

namespace {

// A 4 × 3 m room; wall 0 runs along y = 0 and its positions start at (4000, 0).
Room plainRoom()
{
    // Height and wall thickness stay at the model's defaults. The expected figures below rest on
    // 2700 mm and 100 mm, so changing either default changes them.
    Room r;
    r.name = "Ванная";
    r.contour = {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}};
    return r;
}

Niche wallNiche(double x, double w)
{
    Niche n;
    n.wall = 0;
    n.x = x;
    n.y = 0;
    n.w = w;
    n.h = 1000;
    n.depth = 50;
    return n;
}

// The id is fixed at "s", which a niche puts in its solid field to sit in this box. Height keeps
// its default, 1200 mm in the messages below.
Solid solidOf(SolidKind kind, Polygon footprint, const std::string& name = "")
{
    Solid s;
    s.id = "s";
    s.kind = kind;
    s.name = name;
    s.footprint = std::move(footprint);
    return s;
}

Opening openingOf(OpeningKind kind, int wall, double x, double w, double y, double h)
{
    Opening o;
    o.kind = kind;
    o.wall = wall;
    o.x = x;
    o.w = w;
    o.y = y;
    o.h = h;
    return o;
}

}  // namespace

TEST(CheckRoom, SoundRoomHasNoMessages) { EXPECT_TRUE(checkRoom(plainRoom()).empty()); }

TEST(CheckRoom, ContourOfTwoPointsGivesOnlyThatMessage)
{
    Room r = plainRoom();
    r.contour.resize(2);
    // The zero height and the door on missing wall 5 would add messages if the check went on.
    // Fewer than 3 points ends it before any rule that needs walls.
    r.height = 0;
    r.openings = {openingOf(OpeningKind::Door, 5, 0, 0, 0, 0)};
    EXPECT_EQ(checkRoom(r), Messages{"Контур помещения «Ванная» должен иметь не меньше 3 точек"});
}

TEST(CheckRoom, TinyAreaAndZeroHeight)
{
    Room r = plainRoom();
    // 99 × 100 = 9900 mm² counts as nearly zero, though every side is far above the 10 mm limit
    // for short walls. The area message does not end the check: the height is still examined.
    r.contour = {{0, 0}, {99, 0}, {99, 100}, {0, 100}};
    r.height = 0;
    EXPECT_EQ(checkRoom(r), (Messages{"Площадь помещения «Ванная» почти нулевая",
                                      "Высота помещения «Ванная» должна быть больше нуля"}));
}

TEST(CheckRoomContour, ShortWallsAndCrossings)
{
    struct Case {
        const char* name;
        Polygon contour;
        Messages want;
    };
    // The length limit is strict: 9.9 mm is reported and exactly 10 mm passes. Messages go wall by
    // wall, not rule by rule, as the last case shows: the crossing of walls 1 and 4 belongs to
    // wall 1 and so comes before the 5 mm wall 2.
    const Case cases[] = {
        {"9.9 mm wall", {{0, 0}, {9.9, 0}, {1000, 3000}}, {"Стена 1 короче 10 мм — удалите лишнюю точку"}},
        {"10 mm wall", {{0, 0}, {10, 0}, {1000, 3000}}, {}},
        {"bow tie", {{0, 0}, {1000, 1000}, {1000, 0}, {0, 1000}},
         {"Стены 1 и 3 пересекаются — проверьте порядок точек контура"}},
        // Wall 3 ends on wall 1 and then wall 4, its neighbour, runs back along it: no crossing.
        {"touching", {{0, 0}, {2000, 0}, {2000, 1000}, {1000, 0}}, {}},
        // A column at the bottom wall, its left side taken 60 mm past its right: the bottom wall's
        // two parts lie along one another there, the outline folded back over itself.
        {"folded past a column",
         {{0, 0}, {1960, 0}, {1960, 300}, {1900, 300}, {1900, 0}, {4000, 0}, {4000, 3000}, {0, 3000}},
         {"Стены 1 и 5 пересекаются — проверьте порядок точек контура"}},
        {"column", {{0, 0}, {1500, 0}, {1500, 300}, {1900, 300}, {1900, 0}, {4000, 0}, {4000, 3000}, {0, 3000}}, {}},
        {"short wall before its crossing",
         {{0, 0}, {1000, 1000}, {1005, 1000}, {1000, 0}, {0, 1000}},
         {"Стены 1 и 4 пересекаются — проверьте порядок точек контура", "Стена 2 короче 10 мм — удалите лишнюю точку"}},
    };
    for (const Case& c : cases) {
        Room r = plainRoom();
        r.contour = c.contour;
        Messages got;
        checkRoomContour(r, got);
        EXPECT_EQ(got, c.want) << c.name;
    }
}

TEST(CheckRoomNiches, WallNicheRules)
{
    struct Case {
        const char* name;
        Niche niche;
        Messages want;
    };
    // A missing wall ends the niche's check, so the zero width goes unreported. Index −1 reads as
    // wall 0, since the message prints the index plus one.
    Niche missing = wallNiche(0, 100);
    missing.wall = -1;
    missing.w = 0;
    // A zero width, unlike a missing wall, does not end the check: the position is still judged.
    // The 5.5 mm past the left edge is rounded to 6 in the message.
    Niche named = wallNiche(-5.5, 0);
    named.name = "Полка";
    Niche high = wallNiche(100, 100);
    high.y = 2000;
    high.depth = 130;
    // Wall 1 is 3000 long, so 2900 + 200 runs 100 past its end. Measured against the 4000 of wall
    // 0 the niche would pass.
    Niche onWall1 = wallNiche(2900, 200);
    onWall1.wall = 1;
    const Case cases[] = {
        {"missing wall", missing, {"Ниша: стена 0 не существует"}},
        {"past the end", wallNiche(3900, 200), {"Ниша выходит за стену на 100 мм — сдвиньте влево или уменьшите ширину"}},
        {"past the end of a shorter wall", onWall1,
         {"Ниша выходит за стену на 100 мм — сдвиньте влево или уменьшите ширину"}},
        {"named, no width, left of the wall", named,
         {"Ниша «Полка»: ширина, высота и глубина должны быть больше нуля",
          "Ниша «Полка» выходит за левый край стены на 6 мм — сдвиньте вправо"}},
        {"above the ceiling and deeper than the wall", high,
         {"Ниша выше потолка на 300 мм",
          "Ниша глубже стены (100 мм) на 30 мм — уменьшите глубину или укажите толщину стены"}},
    };
    for (const Case& c : cases) {
        Room r = plainRoom();
        r.niches = {c.niche};
        EXPECT_EQ(checkRoom(r), c.want) << c.name;
    }
}

// A wall niche as deep as its wall leaves a hole through it: the room check's warnings tell of it
// however it came about (a niche made deeper, a wall made thinner, a file opened so), and the
// room's problems, which refuse edits, do not hold it.
TEST(CheckRoomWarnings, NicheAsDeepAsItsWall)
{
    struct Case {
        const char* name;
        double thickness;
        double depth;
        bool onSolid;
        Messages want;
    };
    // The warning covers a narrow band around the thickness, not everything above it: in a 100 mm
    // wall 99.5 and 100 are warned of, 99 and 100.5 are not. Thickness 0 leaves the room's list
    // unset, so the default applies.
    const Case cases[] = {
        {"the default wall", 0, 100, false, {"Ниша проходит стену (100 мм) насквозь — проверьте глубину или толщину стены"}},
        {"half a millimetre short of it", 0, 99.5, false,
         {"Ниша проходит стену (100 мм) насквозь — проверьте глубину или толщину стены"}},
        {"a millimetre of back left", 0, 99, false, {}},
        {"deeper, which the problems refuse", 0, 100.5, false, {}},
        {"a wall made as thin as the niche", 60, 60, false,
         {"Ниша проходит стену (60 мм) насквозь — проверьте глубину или толщину стены"}},
        {"a niche in a box", 0, 100, true, {}},
    };
    for (const Case& c : cases) {
        Room r = plainRoom();
        if (c.thickness > 0) r.wallThickness = {c.thickness, c.thickness, c.thickness, c.thickness};
        Niche n = wallNiche(100, 400);
        n.depth = c.depth;
        // The niche still has wall 0, so the solid id alone takes it out of the wall rule. The
        // room holds no solid "s", and the warnings stay quiet all the same.
        if (c.onSolid) n.solid = "s";
        r.niches = {n};
        EXPECT_EQ(checkRoomWarnings(r), c.want) << c.name;
        if (!c.want.empty()) {
            EXPECT_TRUE(checkRoom(r).empty()) << c.name;
        }
    }
    Room named = plainRoom();
    named.niches = {wallNiche(100, 400), wallNiche(1000, 400)};
    named.niches[1].name = "Душ";
    named.niches[1].depth = 100;
    EXPECT_EQ(checkRoomWarnings(named),
              Messages{"Ниша «Душ» проходит стену (100 мм) насквозь — проверьте глубину или толщину стены"});
}

// A niche over a window or a door of its wall would cut the opening's jamb; as openings on one wall
// are, the pair is a problem of the room.
TEST(CheckRoomNiches, NicheOverAnOpeningOfItsWall)
{
    // A pair must share both width and height. The first window shares 1400 … 1600 along the wall
    // and 900 … 1000 in height; the fourth case has the niche's full width but starts at 1000,
    // where the niche ends.
    struct Case {
        const char* name;
        Opening opening;
        Messages want;
    };
    // The niche spans 1000 … 1600 along wall 0 and 0 … 1000 in height.
    const Case cases[] = {
        {"over a window", openingOf(OpeningKind::Window, 0, 1400, 800, 900, 600),
         {"Ниша «Душ» и Окно на стене 1 пересекаются — разведите их"}},
        {"into a door", openingOf(OpeningKind::Door, 0, 500, 700, 0, 2000),
         {"Ниша «Душ» и Дверь на стене 1 пересекаются — разведите их"}},
        {"beside a door, edge to edge", openingOf(OpeningKind::Door, 0, 1600, 700, 0, 2000), {}},
        {"under a window, edge to edge", openingOf(OpeningKind::Window, 0, 1000, 600, 1000, 600), {}},
        {"a window of another wall", openingOf(OpeningKind::Window, 1, 1000, 600, 500, 600), {}},
    };
    for (const Case& c : cases) {
        Room r = plainRoom();
        Niche n = wallNiche(1000, 600);
        n.name = "Душ";
        r.niches = {n};
        r.openings = {c.opening};
        EXPECT_EQ(checkRoom(r), c.want) << c.name;
    }
}

// Two niches of one wall that overlap cut it twice, as two openings would: the pair is named, the
// earlier niche first; edge to edge, on other walls or in a box they are not a pair.
TEST(CheckRoomNiches, TwoNichesOfAWallThatOverlap)
{
    struct Case {
        const char* name;
        double x;
        double y;
        int wall;
        bool inBox;
        Messages want;
    };
    // The first niche, «Душ», spans 1000 … 1600 along wall 0 and 0 … 1000 in height.
    const Case cases[] = {
        {"the same spot", 1000, 0, 0, false, {"Ниша «Душ» и Ниша на стене 1 пересекаются — разведите их"}},
        {"a corner over it", 1500, 900, 0, false, {"Ниша «Душ» и Ниша на стене 1 пересекаются — разведите их"}},
        {"beside it, edge to edge", 1600, 0, 0, false, {}},
        {"above it, edge to edge", 1000, 1000, 0, false, {}},
        {"the same spot of another wall", 1000, 0, 1, false, {}},
        {"in a box", 1000, 0, -1, true, {}},
    };
    for (const Case& c : cases) {
        Room r = plainRoom();
        // The box is there in every case, but it stands 1000 mm off wall 0, so it does not hide
        // the first niche and adds no message.
        r.solids = {solidOf(SolidKind::Box, {{1000, 1000}, {2000, 1000}, {2000, 1600}, {1000, 1600}})};
        r.solids[0].id = "s";
        r.solids[0].height = 1500;
        Niche first = wallNiche(1000, 600);
        first.name = "Душ";
        Niche second = wallNiche(c.x, 600);
        second.y = c.y;
        second.wall = c.wall;
        // Side 0 is 1000 wide. The niche takes 100 … 700 of it and 200 … 500 of the 1500 in
        // height, so it fits, and a message could come only from pairing it with the wall's niche.
        if (c.inBox) {
            second.solid = "s";
            second.side = 0;
            second.x = 100;
            second.y = 200;
            second.h = 300;
        }
        r.niches = {first, second};
        EXPECT_EQ(checkRoom(r), c.want) << c.name;
    }
}

TEST(CheckRoomNiches, NicheBehindASolidOnItsWall)
{
    // The box hides wall 0 from position 0 to 1000 up to 1200 mm; the niche spans 1000 mm from x.
    for (const auto& [x, covered] : {std::pair{700.0, true}, {800.0, false}}) {
        // At x = 700 the box hides 300 of the niche's 1000 mm, at x = 800 it hides 200. Only the
        // first is reported: a small covered part is tolerated, and the limit lies between the
        // two.
        for (const std::string name : {"", "Инсталляция у окна"}) {
            Room r = plainRoom();
            r.solids = {solidOf(SolidKind::Box, {{3000, 0}, {4000, 0}, {4000, 300}, {3000, 300}}, name)};
            r.niches = {wallNiche(x, 1000)};
            const Messages want = covered ? Messages{"Ниша закрыта объёмом «" + (name.empty() ? "Короб" : name) +
                                                     "» — её не видно; поставьте нишу на грань короба"}
                                          : Messages{};
            EXPECT_EQ(checkRoom(r), want) << x << " " << name;
        }
    }
}

TEST(CheckRoomNiches, NicheOnAnArcWallIsNotBuilt)
{
    Room r = plainRoom();
    r.contour = {{0, 0}, {4000, 0}, {4000, 1000}, {4000, 2000}, {0, 2000}};
    // One entry for each of the five walls, in contour order. Walls 1 and 2 share an arc id, which
    // makes them segments of one arc; an empty id marks a straight wall.
    for (const char* arc : {"", "w:0", "w:0", "", ""}) r.wallSources.push_back({"", -1, 0, arc, ""});
    Niche n = wallNiche(0, 100);
    n.wall = 2;
    n.w = -1;  // the arc message stands alone
    r.niches = {n};
    EXPECT_EQ(checkRoom(r), Messages{"Ниша: ниши в радиусной стене пока не строятся — поставьте её на прямую стену"});
}

TEST(CheckSolidNiche, NicheInAFreeBoxSide)
{
    // Width and height allow a little excess: 400.4 passes on 400 and 1200.5 on 1200, while 401
    // and 1000 + 201 = 1201 are refused. The depth limit is sharp: 300 − 290 leaves exactly the
    // required 10 mm, 290.1 leaves less.
    struct Case {
        const char* name;
        double x, w, y, h, depth;
        int side;
        Messages want;
    };
    // Side 0 of the box is 400 wide, 0…1200 high and 300 deep.
    const Case cases[] = {
        {"fits with the tolerance", 0, 400.4, 0, 1200.5, 290, 0, {}},
        {"too wide", 0, 401, 100, 200, 100, 0, {"Ниша выходит за грань короба (400 мм) — сдвиньте или уменьшите ширину"}},
        {"left edge has no tolerance", -0.1, 100, 100, 200, 100, 0,
         {"Ниша выходит за грань короба (400 мм) — сдвиньте или уменьшите ширину"}},
        {"too high", 0, 100, 1000, 201, 100, 0, {"Ниша выходит за короб по высоте (0…1200 мм от пола)"}},
        {"too deep", 0, 100, 100, 200, 290.1, 0,
         {"Ниша глубже короба (300 мм): оставьте хотя бы 10 мм — уменьшите глубину"}},
        {"no size", 0, 100, 100, 0, 100, 0, {"Ниша: ширина, высота и глубина должны быть больше нуля"}},
        {"side against the wall", 0, 100, 100, 200, 100, 3,
         {"Ниша: грань короба не найдена или закрыта стеной — поставьте нишу на открытую грань"}},
    };
    for (const Case& c : cases) {
        Room r = plainRoom();
        // Side 3 of the second footprint stands against wall 3.
        const double left = c.side == 3 ? 0 : 1000;
        // With left at 0 the edge from (0, 1300) to (0, 1000) lies on the room's wall x = 0 and is
        // closed. At 1000 the box stands free on all sides.
        r.solids = {solidOf(SolidKind::Box, {{left, 1000}, {left + 400, 1000}, {left + 400, 1300}, {left, 1300}})};
        Niche n;
        n.wall = -1;
        n.solid = "s";
        n.side = c.side;
        n.x = c.x, n.w = c.w, n.y = c.y, n.h = c.h, n.depth = c.depth;
        r.niches = {n};
        EXPECT_EQ(checkRoom(r), c.want) << c.name;
    }
}

TEST(CheckRoomSolids, FootprintHeightAndWalls)
{
    // Two points make no footprint, which ends this solid's check: its zero height is not
    // reported. The step below gets both of its messages.
    Solid flat = solidOf(SolidKind::Podium, {{0, 0}, {100, 0}}, "Низ");
    flat.height = 0;
    Solid outside = solidOf(SolidKind::Step, {{3900, 100}, {4100, 100}, {4100, 400}, {3900, 400}});
    outside.height = -1;
    Solid inside = solidOf(SolidKind::Shelf, {{3900, 100}, {4000, 100}, {4000, 400}, {3900, 400}});
    Room r = plainRoom();
    r.solids = {flat, outside, inside};
    EXPECT_EQ(checkRoom(r), (Messages{"Подиум «Низ»: нет следа на полу", "Ступень: высота должна быть больше нуля",
                                      "Ступень выходит за стены помещения — сдвиньте его внутрь"}));
}

TEST(CheckRoomSlopes, KneeBelowTheRoomHeight)
{
    struct Case {
        CeilingSlope slope;
        Messages want;
    };
    // The knee must stay under the room height: 2700 itself is refused, 2699 passes. A knee of 0
    // gets the same message. With four walls, indexes 4 and −1 are both missing and are printed as
    // 5 and 0.
    const Case cases[] = {
        {{0, 2700, 1500}, {"Скос у стены 1: высота колена должна быть меньше высоты помещения"}},
        {{0, 2699, 1500}, {}},
        {{2, 0, 1500}, {"Скос у стены 3: высота колена должна быть меньше высоты помещения"}},
        {{4, 1200, 1500}, {"Скос: стена 5 не существует"}},
        {{-1, 1200, 1500}, {"Скос: стена 0 не существует"}},
    };
    for (const Case& c : cases) {
        Room r = plainRoom();
        r.slopes = {c.slope};
        EXPECT_EQ(checkRoom(r), c.want) << c.slope.wall << " " << c.slope.knee;
    }
}

TEST(CheckRoomOpenings, EachOpeningOnItsWall)
{
    // One opening gets a message for each rule it breaks. On the 3000 mm wall it ends at −20 +
    // 3100 = 3080, 80 too far; its bottom at −10.5 is shown as 11, and its top at 2789.5 is 89.5
    // over the ceiling, shown as 90.
    Opening named = openingOf(OpeningKind::Window, 1, -20, 3100, -10.5, 2800);
    named.name = "Левое";
    Room r = plainRoom();
    r.openings = {openingOf(OpeningKind::Door, 7, 0, 800, 0, 2000), named,
                  openingOf(OpeningKind::Hatch, 2, 100, 0, 100, 300)};
    EXPECT_EQ(checkRoom(r),
              (Messages{"Дверь: стена 8 не существует",
                        "Окно «Левое» выходит за начало стены 2 на 20 мм — сдвиньте вправо",
                        "Окно «Левое» выходит за конец стены 2 на 80 мм — сдвиньте влево или уменьшите ширину",
                        "Окно «Левое» ниже пола на 11 мм",
                        "Окно «Левое» выше потолка на 90 мм — уменьшите высоту",
                        "Люк: ширина и высота должны быть больше нуля"}));
}

TEST(CheckRoomOpenings, OverlappingOpeningsOnOneWall)
{
    Opening a = openingOf(OpeningKind::Window, 0, 100, 600, 900, 1200);
    // The name is missing from the expected text on purpose: an overlap of two openings calls them
    // by kind, unlike the messages about a single opening.
    a.name = "A";
    Opening touching = openingOf(OpeningKind::Door, 0, 700, 600, 900, 1200);
    // The vent spans 650 … 750 and 2000 … 2200, so it shares 50 × 100 mm with the window and as
    // much with the door. Those two only meet at 700 and are no pair.
    Opening overlapping = openingOf(OpeningKind::Vent, 0, 650, 100, 2000, 200);
    Opening otherWall = openingOf(OpeningKind::Door, 1, 100, 800, 0, 2000);
    Room r = plainRoom();
    r.openings = {a, touching, otherWall, overlapping};
    EXPECT_EQ(checkRoom(r), (Messages{"Окно и Вентиляция на стене 1 пересекаются — разведите их",
                                      "Дверь и Вентиляция на стене 1 пересекаются — разведите их"}));
}

// Wall 1 of the room bowed into two segments (1 and 2), as the plan gives a curved wall: the walls
// after it are numbered 3 and 4 on their buttons, and every message names them so.
TEST(CheckRoom, AMessageNamesAWallByTheNumberItsButtonGives)
{
    // The two segments share one arc id, so indexes 0 to 4 are numbered 1, 2, 2, 3, 4. Printing
    // the index plus one would call the top wall 4 instead of 3.
    const auto bowed = [] {
        Room r = plainRoom();
        r.contour = {{0, 0}, {4000, 0}, {4300, 1000}, {4000, 2000}, {0, 2000}};
        for (const char* arc : {"", "w:1", "w:1", "", ""}) r.wallSources.push_back({"", -1, 0, arc, ""});
        return r;
    };
    Niche left = wallNiche(1000, 400);
    left.wall = 4;
    Niche right = left;
    right.x = 1200;
    struct Case {
        const char* what;
        std::vector<Opening> openings;
        std::vector<Niche> niches;
        std::vector<CeilingSlope> slopes;
        Messages want;
    };
    const std::vector<Case> cases{
        {"a window past the top wall's end", {openingOf(OpeningKind::Window, 3, 3800, 400, 900, 600)}, {}, {},
         {"Окно выходит за конец стены 3 на 200 мм — сдвиньте влево или уменьшите ширину"}},
        {"two openings of the left wall that overlap",
         {openingOf(OpeningKind::Window, 4, 100, 600, 900, 600), openingOf(OpeningKind::Door, 4, 500, 800, 0, 2000)},
         {}, {}, {"Окно и Дверь на стене 4 пересекаются — разведите их"}},
        {"a niche over a window of the left wall", {openingOf(OpeningKind::Window, 4, 1300, 400, 200, 600)}, {left}, {},
         {"Ниша и Окно на стене 4 пересекаются — разведите их"}},
        {"two niches of the left wall that overlap", {}, {left, right}, {},
         {"Ниша и Ниша на стене 4 пересекаются — разведите их"}},
        {"a slope at the top wall too low", {}, {}, {{3, 2700, 1500}},
         {"Скос у стены 3: высота колена должна быть меньше высоты помещения"}},
    };
    for (const Case& c : cases) {
        Room r = bowed();
        r.openings = c.openings;
        r.niches = c.niches;
        r.slopes = c.slopes;
        EXPECT_EQ(checkRoom(r), c.want) << c.what;
    }
}

TEST(CeilingOverOpening, SlopedCeilingInsideTheDoorWidth)
{
    // Wall 1's top rises from 1200 at position 0 to 2700 at 1500 under a slope at wall 2.
    Room r = plainRoom();
    // The ceiling climbs 1500 mm over 1500 mm. The door starts at position 700, where the ceiling
    // is 1200 + 700 = 1900; this lowest point over its width decides, not the 2700 at its far
    // edge, so a 2000 mm door is 100 too high.
    r.slopes = {{2, 1200, 1500}};
    const Opening door = openingOf(OpeningKind::Door, 1, 700, 800, 0, 2000);
    EXPECT_NEAR(ceilingOverOpening(r, door), 1900, 1e-9);
    r.openings = {door};
    EXPECT_EQ(checkRoom(r), Messages{"Дверь выше потолка на 100 мм — уменьшите высоту"});
    // Under the flat part the ceiling stays at the room height.
    EXPECT_NEAR(ceilingOverOpening(r, openingOf(OpeningKind::Door, 1, 1600, 800, 0, 2000)), 2700, 1e-9);
}

TEST(CheckRoom, RulesComeInOrder)
{
    Room r = plainRoom();
    // Wall 2 is 5 mm long and wall 3 runs back over it. Neighbouring walls are not taken as
    // crossing, so the outline gives a single message.
    r.contour = {{0, 0}, {4000, 0}, {4000, 3000}, {4005, 3000}, {0, 3000}};
    r.niches = {wallNiche(3900, 200)};
    r.solids = {solidOf(SolidKind::Box, {{1000, 1000}, {1010, 1000}})};
    ShowerZone zone;
    zone.id = "z";
    zone.polygon = {{0, 0}, {100, 0}};
    r.showerZones = {zone};
    r.slopes = {{9, 1200, 1500}};
    r.openings = {openingOf(OpeningKind::Door, 9, 0, 800, 0, 2000)};
    Messages want{"Стена 3 короче 10 мм — удалите лишнюю точку",
                  "Ниша выходит за стену на 100 мм — сдвиньте влево или уменьшите ширину", "Короб: нет следа на полу"};
    // The zone's messages are taken from checkShowerZones itself, so the test fixes their place
    // between solids and slopes, not their wording. The list must not be empty, or that place
    // would go untested.
    const Messages zones = checkShowerZones(r);
    ASSERT_FALSE(zones.empty());
    want.insert(want.end(), zones.begin(), zones.end());
    want.push_back("Скос: стена 10 не существует");
    want.push_back("Дверь: стена 10 не существует");
    EXPECT_EQ(checkRoom(r), want);
}
