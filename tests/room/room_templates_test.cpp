/*
 * Checks the room templates and the light a new room receives. A template id and a map of
 * overrides go through applyTemplate, which fills in defaults, refuses bad values with a Russian
 * message and otherwise returns a room with contour, openings, solids, slopes and a light. The
 * helpers apply and failure wrap the two outcomes, so most tests are tables of inputs and expected
 * results. The last group calls the default light functions directly on hand-made contours.
 */
#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "room/default_room_light.h"
#include "room/room_template_shapes.h"
#include "room/room_templates.h"

using namespace qor::model;
using qor::geom::Polygon;
using qor::geom::Vec2;

namespace {

// Expects success: any error text fails the test and names the template. Values left out of the
// map take the defaults of the template.
Room apply(const std::string& id, const std::map<std::string, double>& values = {})
{
    std::string error;
    Room r = applyTemplate(id, values, error);
    EXPECT_EQ(error, "") << id;
    return r;
}

// Besides returning the message, this checks that a refused call hands back an untouched default
// Room, not a half-built one.
std::string failure(const std::string& id, const std::map<std::string, double>& values)
{
    std::string error;
    const Room r = applyTemplate(id, values, error);
    EXPECT_EQ(r, Room{}) << id;
    return error;
}

// Sets nothing but the contour, so the room starts without lights.
Room rectRoom(double w, double d)
{
    Room r;
    r.contour = {{0, 0}, {w, 0}, {w, d}, {0, d}};
    return r;
}

}  // namespace

TEST(RoomTemplates, CatalogueListsFourteenTemplatesInOrder)
{
    const std::vector<std::string> ids = {"rect", "l_shape", "u_shape", "t_shape", "bay", "bevel_corner",
                                          "bevel_two", "attic", "bath_combined", "wc", "kitchen_niche",
                                          "corridor", "column", "trapezoid"};
    const auto& list = roomTemplates();
    ASSERT_EQ(list.size(), ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(list[i].id, ids[i]);
        const bool hasHeight = std::any_of(list[i].params.begin(), list[i].params.end(),
                                           [](const TemplateParam& p) { return p.key == "H"; });
        EXPECT_TRUE(hasHeight) << ids[i];
        // Applying a template with no overrides proves that its defaults pass its own checks.
        apply(ids[i]);
    }
    // The fixed positions 8 and 11 depend on the order checked above: the combined bathroom and
    // the corridor.
    EXPECT_EQ(list[8].title, "Совмещённый санузел");
    EXPECT_EQ(list[8].kind, RoomKind::Bath);
    EXPECT_EQ(list[11].params[0].label, "Длина");
    EXPECT_EQ(list[11].params[0].value, 5000);
}

TEST(RoomTemplates, RectangleWithDefaults)
{
    const Room r = apply("rect");
    EXPECT_EQ(r.name, "Прямоугольник");
    EXPECT_EQ(r.type, RoomKind::Room);
    EXPECT_EQ(r.height, 2700);
    // Ids are generated, so only their length is checked: 36 characters, as in the text form of a
    // UUID.
    EXPECT_EQ(r.id.size(), 36u);
    EXPECT_EQ(r.contour, (Polygon{{0, 0}, {3000, 0}, {3000, 2500}, {0, 2500}}));
    ASSERT_EQ(r.lights.size(), 1u);
    EXPECT_EQ(r.lights[0].lumens, 1500);  // 7.5 m²
    EXPECT_EQ(r.lights[0].x, 1500);
    EXPECT_EQ(r.lights[0].y, 1250);
}

TEST(RoomTemplates, RefusedCalls)
{
    struct Case {
        std::string id;
        std::map<std::string, double> values;
        std::string message;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"Rect", {}, "Неизвестный шаблон «Rect»"},
        {"wc", {{"doorX", 100}}, "У шаблона «Туалет» нет параметра «doorX»"},
        {"wc", {{"zeta", 1}, {"alpha", 1}}, "У шаблона «Туалет» нет параметра «alpha»"},
        {"rect", {{"W", 0}}, "Ширина: значение должно быть больше нуля"},
        {"rect", {{"D", 0}, {"W", 0}}, "Ширина: значение должно быть больше нуля"},
        {"rect", {{"H", -1}}, "Высота: значение должно быть больше нуля"},
        // Numbers that are not finite would leave unusable coordinates in the room.
        {"rect", {{"W", nan}}, "Ширина: значение должно быть больше нуля"},
        {"trapezoid", {{"offset", std::numeric_limits<double>::infinity()}},
         "Сдвиг верхней стены: значение должно быть больше нуля"},
    };
    for (const Case& c : cases) EXPECT_EQ(failure(c.id, c.values), c.message) << c.id;
}

TEST(RoomTemplates, BuilderChecks)
{
    struct Case {
        std::string id;
        std::map<std::string, double> values;
        std::string message;
    };
    const Case cases[] = {
        {"l_shape", {{"cutW", 4000}}, "Вырез шире помещения на 1 мм"},
        {"l_shape", {{"cutD", 3500}}, "Вырез глубже помещения на 1 мм"},
        {"u_shape", {{"notchW", 4500}}, "Выступ шире помещения на 1 мм"},
        {"u_shape", {{"notchD", 3600}}, "Выступ глубже помещения на 101 мм"},
        {"t_shape", {{"stemW", 4000}}, "Нижняя часть шире верхней на 1 мм"},
        {"t_shape", {{"stemD", 3500}}, "Нижняя часть глубже помещения на 1 мм"},
        {"bay", {{"bayW", 4000}}, "Эркер шире стены на 1 мм"},
        {"bay", {{"bayD", 1000}}, "Эркер слишком глубокий для своей ширины: глубина должна быть меньше 1000 мм"},
        {"bevel_corner", {{"bevel", 2500}}, "Срез угла больше стены на 1 мм"},
        {"bevel_two", {{"W", 1000}}, "Срезы углов не помещаются в размеры помещения"},
        {"bevel_two", {{"bevel", 2500}}, "Срезы углов не помещаются в размеры помещения"},
        {"attic", {{"knee", 2600}}, "Высота колена должна быть от 1 до 2599 мм"},
        {"attic", {{"slopeD", 3000}}, "Скос глубже помещения на 1 мм"},
        {"bath_combined", {{"doorX", 1000}, {"doorW", 800}}, "Дверь выходит за стену на 100 мм"},
        {"wc", {{"doorW", 1000}}, "Дверь шире стены на 100 мм"},
        {"kitchen_niche", {{"nicheX", 2000}, {"nicheW", 1300}}, "Ниша выходит за стену на 100 мм"},
        {"column", {{"colX", 3600}}, "Колонна должна стоять внутри стены, не в углу"},
        {"column", {{"colD", 3000}}, "Колонна выступает глубже помещения на 1 мм"},
    };
    for (const Case& c : cases) EXPECT_EQ(failure(c.id, c.values), c.message) << c.id;
}

TEST(RoomTemplates, ValuesAtTheLimitThatPass)
{
    const std::pair<std::string, std::map<std::string, double>> cases[] = {
        {"bevel_corner", {{"bevel", 2499}}},
        {"wc", {{"W", 900}, {"doorW", 900}}},
        {"bath_combined", {{"doorX", 1000}, {"doorW", 700}}},
        {"column", {{"colX", 1}}},
        {"trapezoid", {{"offset", -400}}},
        {"trapezoid", {{"offset", 0}}},
    };
    for (const auto& [id, values] : cases) apply(id, values);
    // A door as wide as the wall can only start at 0.
    EXPECT_EQ(apply("wc", {{"doorW", 900}}).openings.at(0).x, 0);
}

TEST(RoomTemplates, Contours)
{
    // The expected lists fix the first corner and the direction of travel as well as the shape.
    // Walls are referred to by index, as the door on wall 0 is, so a reordered contour would move
    // what is attached to them.
    const std::pair<std::string, Polygon> cases[] = {
        {"bay", {{0, 0}, {4000, 0}, {4000, 3500}, {3000, 3500}, {2400, 4100}, {1600, 4100}, {1000, 3500}, {0, 3500}}},
        {"kitchen_niche",
         {{0, 0}, {3200, 0}, {3200, 2800}, {2600, 2800}, {2600, 3450}, {800, 3450}, {800, 2800}, {0, 2800}}},
        {"l_shape", {{0, 0}, {4000, 0}, {4000, 2300}, {2500, 2300}, {2500, 3500}, {0, 3500}}},
        {"t_shape",
         {{1100, 0}, {2900, 0}, {2900, 1500}, {4000, 1500}, {4000, 3500}, {0, 3500}, {0, 1500}, {1100, 1500}}},
        {"column", {{0, 0}, {1500, 0}, {1500, 300}, {1900, 300}, {1900, 0}, {4000, 0}, {4000, 3000}, {0, 3000}}},
        {"bevel_two", {{0, 0}, {3500, 0}, {3500, 2000}, {3000, 2500}, {500, 2500}, {0, 2000}}},
    };
    for (const auto& [id, contour] : cases) EXPECT_EQ(apply(id).contour, contour) << id;
    // The offset moves the left end of the far wall to x = -500, and its width of 2500 then ends
    // at 2000. The contour is not shifted back to start at zero.
    EXPECT_EQ(apply("trapezoid", {{"offset", -500}}).contour,
              (Polygon{{0, 0}, {3500, 0}, {2000, 3000}, {-500, 3000}}));
}

TEST(RoomTemplates, AtticHasItsSlope)
{
    const Room r = apply("attic");
    // This default height is why the knee in the checks above may reach 2599 at most.
    EXPECT_EQ(r.height, 2600);
    // ASSERT stops the test here, because indexing an empty list on the next line would be
    // undefined behaviour.
    ASSERT_EQ(r.slopes.size(), 1u);
    EXPECT_EQ(r.slopes[0], (CeilingSlope{2, 1200, 1400}));
}

TEST(RoomTemplates, CombinedBathroomHasDoorAndInstallation)
{
    const Room r = apply("bath_combined");
    EXPECT_EQ(r.height, 2500);
    EXPECT_EQ(r.type, RoomKind::Bath);
    ASSERT_EQ(r.openings.size(), 1u);
    const Opening& door = r.openings[0];
    EXPECT_EQ(door.kind, OpeningKind::Door);
    EXPECT_EQ(door.name, "Вход");
    EXPECT_EQ(door.wall, 0);
    EXPECT_EQ(door.x, 150);
    EXPECT_EQ(door.w, 700);
    EXPECT_EQ(door.h, 2000);
    EXPECT_EQ(door.id.size(), 36u);
    ASSERT_EQ(r.solids.size(), 1u);
    const Solid& inst = r.solids[0];
    EXPECT_EQ(inst.kind, SolidKind::Installation);
    EXPECT_EQ(inst.name, "Инсталляция");
    EXPECT_EQ(inst.height, 1200);
    // The box is 600 wide and centred on the 1700 mm wall: (1700 - 600) / 2 = 550. It is 250 deep
    // and ends at y = 2200.
    EXPECT_EQ(inst.footprint, (Polygon{{550, 1950}, {1150, 1950}, {1150, 2200}, {550, 2200}}));
}

TEST(RoomTemplates, DoorAndInstallationHeightsFollowTheRoom)
{
    struct Case {
        double w, h;
        std::size_t solids;
        double doorH, solidH;
    };
    const Case cases[] = {
        {799, 2500, 0, 2000, 0},
        {1700, 1200, 1, 1100, 1100},
        // 100 mm under the ceiling would leave nothing: they take the room height.
        {1700, 100, 1, 100, 100},
    };
    for (const Case& c : cases) {
        const Room r = apply("bath_combined", {{"W", c.w}, {"H", c.h}, {"doorX", 50}, {"doorW", 600}});
        ASSERT_EQ(r.solids.size(), c.solids) << c.w;
        EXPECT_EQ(r.openings.at(0).h, c.doorH) << c.h;
        if (c.solids) {
            EXPECT_EQ(r.solids[0].height, c.solidH) << c.h;
        }
    }
    EXPECT_EQ(apply("wc", {{"H", 1200}}).openings.at(0).h, 1100);
}

TEST(RoomTemplates, BuildersRecheckWhatApplyTemplateRefusesFirst)
{
    // Calling the builders directly skips the general value checks of applyTemplate, which would
    // refuse these zeros first. No defaults are filled in either, so all parameters are passed.
    // The list stays in a local variable because the references below point into it.
    const auto others = otherTemplates();
    const auto& niche = others[0];
    const auto& trapezoid = others[3];
    Room room;
    EXPECT_EQ(niche.build({{"W", 3200}, {"D", 2800}, {"nicheX", 800}, {"nicheW", 1800}, {"nicheD", 0}, {"H", 2700}},
                          room),
              "Глубина ниши должна быть больше нуля");
    EXPECT_EQ(trapezoid.build({{"Wb", 0}, {"Wt", 2500}, {"D", 3000}, {"offset", 0}, {"H", 2700}}, room),
              "Ширины должны быть больше нуля");
    // Both builders must refuse before writing anything to the room they were given.
    EXPECT_EQ(room, Room{});
}

TEST(RoomTemplatesDefaultLight, FluxFollowsTheFloorArea)
{
    const std::pair<Room, double> cases[] = {
        {rectRoom(3000, 2000), 1200},  // 6 m²
        {rectRoom(1000, 1000), 400},   // 200 lm before the floor of 400
        {rectRoom(5000, 4000), 3000},  // 4000 lm before the cap of 3000
        {rectRoom(3100, 2000), 1250},  // 6.2 m²
        {rectRoom(3050, 2000), 1200},  // 6.1 m²
    };
    for (const auto& [room, lumens] : cases) EXPECT_EQ(defaultRoomLight(room).lumens, lumens);
}

TEST(RoomTemplatesDefaultLight, CeilingSurfaceLightInTheMiddle)
{
    const Light l = defaultRoomLight(rectRoom(3000, 2000));
    EXPECT_EQ(l.id.size(), 36u);
    EXPECT_EQ(l.name, "Потолочный светильник");
    EXPECT_EQ(l.kind, LightKind::Surface);
    EXPECT_EQ(l.beam, 120);
    EXPECT_EQ(l.size, 300);
    EXPECT_EQ(l.kelvin, 3500);
    EXPECT_TRUE(l.fromCeiling);
    EXPECT_EQ(l.z, 0);
    EXPECT_EQ(l.x, 1500);
    EXPECT_EQ(l.y, 1000);
    EXPECT_TRUE(l.on);
}

TEST(RoomTemplatesDefaultLight, ConcaveFloorUsesTheWidestInsideStretch)
{
    Room l;
    // The middle of the bounding box, (2000, 2000), lies in the cut-out of this L. The line y =
    // 2000 crosses the floor only from x = 0 to 1000, so the light goes to the middle of that
    // stretch, 500.
    l.contour = {{0, 0}, {4000, 0}, {4000, 1000}, {1000, 1000}, {1000, 4000}, {0, 4000}};
    const Light light = defaultRoomLight(l);
    EXPECT_EQ(light.x, 500);
    EXPECT_EQ(light.y, 2000);
}

TEST(RoomTemplatesDefaultLight, WidestSpanMidpoint)
{
    // Two arms rising from a base; the line at y = 1500 crosses both.
    const Polygon u{{0, 0},       {5000, 0},    {5000, 2000}, {3000, 2000},
                    {3000, 1000}, {1000, 1000}, {1000, 2000}, {0, 2000}};
    Vec2 p{-1, -1};
    ASSERT_TRUE(widestSpanMidpoint(u, 1500, p));
    // The line is inside from 0 to 1000 and from 3000 to 5000. The second stretch is wider, and
    // its middle is 4000.
    EXPECT_EQ(p, (Vec2{4000, 1500}));

    const Polygon even{{0, 0},       {4000, 0},    {4000, 2000}, {3000, 2000},
                       {3000, 1000}, {1000, 1000}, {1000, 2000}, {0, 2000}};
    ASSERT_TRUE(widestSpanMidpoint(even, 1500, p));
    EXPECT_EQ(p, (Vec2{500, 1500}));  // equal stretches: the first wins

    // A line above the contour crosses nothing. The point is reset first to show that a failed
    // call leaves it alone.
    p = {-1, -1};
    EXPECT_FALSE(widestSpanMidpoint(u, 3000, p));
    EXPECT_EQ(p, (Vec2{-1, -1}));
}

TEST(RoomTemplatesDefaultLight, EnsureAddsOnlyWhenTheRoomHasNone)
{
    Room r = rectRoom(3000, 2000);
    r.ensureDefaultLight();
    ASSERT_EQ(r.lights.size(), 1u);

    Room dark = rectRoom(3000, 2000);
    dark.lights.resize(1);
    // A light that is switched off still counts, so a room darkened on purpose gets no second
    // light and stays dark.
    dark.lights[0].on = false;
    dark.ensureDefaultLight();
    EXPECT_EQ(dark.lights.size(), 1u);
    EXPECT_FALSE(dark.lights[0].on);

    Room line;
    // Two points enclose no floor, so no light is added.
    line.contour = {{0, 0}, {1000, 0}};
    line.ensureDefaultLight();
    EXPECT_TRUE(line.lights.empty());
}
