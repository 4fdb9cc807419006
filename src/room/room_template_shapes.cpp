/*
 * Defines the room templates, each pairing a list of default parameters with a function that
 * builds the room. Four list functions return the entries; a builder then reads its values by
 * parameter key and fills in the contour, and for some templates also a slope, a door or an
 * installation. An empty string means success, otherwise the result is a translated message.
 * Builders make their checks before they write, so a refused set of values leaves the room
 * unchanged. Contours begin with an edge on y = 0 running toward larger x, which makes that edge
 * wall 0.
 */
#include "room/room_template_shapes.h"

#include <algorithm>

#include "base/ids.h"
#include "base/length_format.h"
#include "base/translation.h"
#include "room/mount/placing.h"

namespace qor::model {
namespace {

using geom::Polygon;

// The key must be spelled exactly as the builder reads it; only the label is translated.
TemplateParam param(const char* key, const char* label, double value) { return {key, tr(label), value}; }

// The parameter list must cover each key that build reads. H is listed even for shapes whose
// builder does not use it.
TemplateImpl entry(const char* id, const char* title, RoomKind kind, std::vector<TemplateParam> params,
                   std::function<std::string(const TemplateValues&, Room&)> build)
{
    return {{id, tr(title), kind, std::move(params)}, std::move(build)};
}

// A check's message with its length in whole millimetres.
std::string withLength(const char* message, double mm) { return trArgs(message, formatMm(mm)); }

// The point order fixes the wall numbers: wall 0 lies on y = 0 and wall 2 on y = D. The template
// door and the attic slope depend on it.
Polygon rectangle(double w, double d) { return {{0, 0}, {w, 0}, {w, d}, {0, d}}; }

// Heights of a door or an installation stay 100 mm under the ceiling up to their cap. In a room
// 100 mm high or less that would leave nothing (or a negative height), so they take the room height.
double heightUnderCeiling(double roomHeight, double cap)
{
    // With a cap of 2000, a 2700 mm room gives 2000, a 2050 mm room gives 1950 and a 90 mm room
    // gives 90.
    const double h = std::min(roomHeight - 100.0, cap);
    return h > 0.0 ? h : roomHeight;
}

// The L shape: the corner at (W, D) is cut out.
std::string buildLShape(const TemplateValues& v, Room& room)
{
    const double w = v.at("W"), d = v.at("D"), cw = v.at("cutW"), cd = v.at("cutD");
    // A cut as wide as the room is refused too, as it would leave no wall at y = D. The extra 1
    // makes the message name the reduction that passes: a 4200 cut in a 4000 room reports 201, and
    // 3999 is accepted.
    if (cw >= w) return withLength("Вырез шире помещения на %1 мм", cw - w + 1);
    if (cd >= d) return withLength("Вырез глубже помещения на %1 мм", cd - d + 1);
    // With the default sizes the inner corner lands at (2500, 2300).
    room.contour = {{0, 0}, {w, 0}, {w, d - cd}, {w - cw, d - cd}, {w - cw, d}, {0, d}};
    return {};
}

// The U shape: a centred block juts into the room from the wall at y = D.
std::string buildUShape(const TemplateValues& v, Room& room)
{
    const double w = v.at("W"), d = v.at("D"), nw = v.at("notchW"), nd = v.at("notchD");
    if (nw >= w) return withLength("Выступ шире помещения на %1 мм", nw - w + 1);
    if (nd >= d) return withLength("Выступ глубже помещения на %1 мм", nd - d + 1);
    // The defaults put the block between x = 1500 and x = 3000, leaving 1500 mm of wall on either
    // side.
    const double x0 = (w - nw) / 2, x1 = x0 + nw;
    room.contour = {{0, 0}, {w, 0}, {w, d}, {x1, d}, {x1, d - nd}, {x0, d - nd}, {x0, d}, {0, d}};
    return {};
}

// The T shape: a centred stem under a top part of the full width.
std::string buildTShape(const TemplateValues& v, Room& room)
{
    const double w = v.at("W"), d = v.at("D"), sw = v.at("stemW"), sd = v.at("stemD");
    if (sw >= w) return withLength("Нижняя часть шире верхней на %1 мм", sw - w + 1);
    if (sd >= d) return withLength("Нижняя часть глубже помещения на %1 мм", sd - d + 1);
    const double x0 = (w - sw) / 2, x1 = x0 + sw;
    // Starts at the foot of the stem, not at (0, 0), so wall 0 is the stem's short wall. With the
    // defaults it runs from x = 1100 to 2900, and the shoulders lie at y = 1500.
    room.contour = {{x0, 0}, {x1, 0}, {x1, sd}, {w, sd}, {w, d}, {0, d}, {0, sd}, {x0, sd}};
    return {};
}

// A centred bay on the wall at y = D with sides at 45°.
std::string buildBay(const TemplateValues& v, Room& room)
{
    const double w = v.at("W"), d = v.at("D"), bw = v.at("bayW"), bd = v.at("bayD");
    if (bw >= w) return withLength("Эркер шире стены на %1 мм", bw - w + 1);
    // Each 45° side takes bayD of the width, so the front wall is bayW - 2 * bayD long: 800 mm
    // with the defaults. At half the width it would shrink to a point.
    if (2 * bd >= bw)
        return withLength("Эркер слишком глубокий для своей ширины: глубина должна быть меньше %1 мм", bw / 2);
    const double x0 = (w - bw) / 2;
    // With the defaults the first slanted side runs from (3000, 3500) to (2400, 4100).
    room.contour = {{0, 0},  {w, 0},   {w, d}, {x0 + bw, d}, {x0 + bw - bd, d + bd}, {x0 + bd, d + bd},
                    {x0, d}, {0, d}};
    return {};
}

// The corner at (W, D) cut at 45°.
std::string buildBevelCorner(const TemplateValues& v, Room& room)
{
    const double w = v.at("W"), d = v.at("D"), b = v.at("bevel");
    // A cut equal to the shorter side is refused as well, since it would shrink that wall to zero
    // length.
    if (b >= std::min(w, d)) return withLength("Срез угла больше стены на %1 мм", b - std::min(w, d) + 1);
    // The bevel is measured along the walls, not along the cut: 600 mm gives a slanted wall of
    // about 849 mm.
    room.contour = {{0, 0}, {w, 0}, {w, d - b}, {w - b, d}, {0, d}};
    return {};
}

// Both corners at y = D cut at 45°.
std::string buildBevelTwo(const TemplateValues& v, Room& room)
{
    const double w = v.at("W"), d = v.at("D"), b = v.at("bevel");
    // Both cuts share the wall at y = D, but each side wall loses only one, hence 2 * b against w
    // and b against d. The defaults leave 2500 mm of the far wall and 2000 mm of each side.
    if (2 * b >= w || b >= d) return tr("Срезы углов не помещаются в размеры помещения");
    room.contour = {{0, 0}, {w, 0}, {w, d - b}, {w - b, d}, {b, d}, {0, d - b}};
    return {};
}

// A rectangle whose ceiling falls toward the wall at y = D (wall 2).
std::string buildAttic(const TemplateValues& v, Room& room)
{
    const double w = v.at("W"), d = v.at("D"), h = v.at("H"), knee = v.at("knee"), sd = v.at("slopeD");
    // The knee is the height left at the low wall, so it has to lie strictly between the floor and
    // the full height.
    if (knee <= 0 || knee >= h) return withLength("Высота колена должна быть от 1 до %1 мм", h - 1);
    if (sd <= 0 || sd >= d) return withLength("Скос глубже помещения на %1 мм", sd - d + 1);
    room.contour = rectangle(w, d);
    // Wall 2 is the edge from (W, D) to (0, D), so the index holds only for rectangle's point
    // order. The default slope depth of 1400 reaches from y = 3000 back to y = 1600.
    room.slopes.push_back({2, knee, sd});
    return {};
}

// A rectangle with the door on wall 0 and, when it fits, an installation against the far wall.
std::string buildBathCombined(const TemplateValues& v, Room& room)
{
    const double w = v.at("W"), d = v.at("D"), h = v.at("H"), dx = v.at("doorX"), dw = v.at("doorW");
    // A door ending exactly at the corner is accepted.
    if (dx + dw > w) return withLength("Дверь выходит за стену на %1 мм", dx + dw - w);
    room.contour = rectangle(w, d);
    room.openings.push_back(templateDoor(dx, dw, heightUnderCeiling(h, 2000)));
    // The installation is 600 mm wide and centred, so this keeps at least 100 mm free on both
    // sides. A narrower room is still built, just without it.
    if (w >= 800) {
        Solid installation;
        installation.id = newId();
        installation.name = tr("Инсталляция");
        installation.kind = SolidKind::Installation;
        // 250 mm deep with its back on the wall at y = D; the defaults give x from 550 to 1150 and
        // y from 1950 to 2200.
        installation.footprint = {{w / 2 - 300, d - 250}, {w / 2 + 300, d - 250}, {w / 2 + 300, d}, {w / 2 - 300, d}};
        installation.height = heightUnderCeiling(h, 1200);
        // Runs once the contour, door, footprint and height are set, and before the move below
        // gives the local solid away.
        decideMount(room, &installation);
        room.solids.push_back(std::move(installation));
    }
    return {};
}

// A rectangle with the door centred on wall 0.
std::string buildWc(const TemplateValues& v, Room& room)
{
    const double w = v.at("W"), d = v.at("D"), dw = v.at("doorW");
    // Unlike the cuts in other shapes, equality passes: the door may fill the whole wall.
    if (dw > w) return withLength("Дверь шире стены на %1 мм", dw - w);
    room.contour = rectangle(w, d);
    // The default sizes leave 150 mm on both sides of the door.
    room.openings.push_back(templateDoor((w - dw) / 2, dw, heightUnderCeiling(v.at("H"), 2000)));
    return {};
}

// A recess behind the wall at y = D, starting nicheX from the corner (0, D).
std::string buildKitchenNiche(const TemplateValues& v, Room& room)
{
    const double w = v.at("W"), d = v.at("D"), nx = v.at("nicheX"), nw = v.at("nicheW"), nd = v.at("nicheD");
    if (nx + nw > w) return withLength("Ниша выходит за стену на %1 мм", nx + nw - w);
    // With no depth the recess would fold flat onto the wall line.
    if (nd <= 0) return tr("Глубина ниши должна быть больше нуля");
    const double x1 = nx + nw;
    // The recess lies outside the W by D rectangle: by default it spans x from 800 to 2600 and
    // reaches y = 3450.
    room.contour = {{0, 0}, {w, 0}, {w, d}, {x1, d}, {x1, d + nd}, {nx, d + nd}, {nx, d}, {0, d}};
    return {};
}

// A column as a rectangular notch of the contour at the wall y = 0.
std::string buildColumn(const TemplateValues& v, Room& room)
{
    const double w = v.at("W"), d = v.at("D"), cx = v.at("colX"), cw = v.at("colW"), cd = v.at("colD");
    // Some wall must remain on both sides, otherwise contour points would coincide or run
    // backwards at a corner.
    if (cx <= 0 || cx + cw >= w) return tr("Колонна должна стоять внутри стены, не в углу");
    if (cd >= d) return withLength("Колонна выступает глубже помещения на %1 мм", cd - d + 1);
    // The column splits the wall at y = 0, so wall 0 is only the part before it: 1500 mm with the
    // defaults, with 2100 mm left after the column.
    room.contour = {{0, 0}, {cx, 0}, {cx, cd}, {cx + cw, cd}, {cx + cw, 0}, {w, 0}, {w, d}, {0, d}};
    return {};
}

// Bottom wall Wb, top wall Wt shifted by offset, which may be negative.
std::string buildTrapezoid(const TemplateValues& v, Room& room)
{
    const double wb = v.at("Wb"), wt = v.at("Wt"), d = v.at("D"), off = v.at("offset");
    if (wt <= 0 || wb <= 0) return tr("Ширины должны быть больше нуля");
    // The offset moves both upper corners, so the top wall keeps its width: by default it runs
    // from x = 500 to 3000. A negative offset puts its left corner at a negative x.
    room.contour = {{0, 0}, {wb, 0}, {off + wt, d}, {off, d}};
    return {};
}

// Shared by the plain rectangle and the corridor, which differ only in labels, defaults and room
// kind.
std::string buildRectangle(const TemplateValues& v, Room& room)
{
    room.contour = rectangle(v.at("W"), v.at("D"));
    return {};
}

}  // namespace

// Gives each door a new id and leaves placing it in room.openings to the caller. Because the wall
// is fixed at 0, x is meant for a contour whose first edge is the entrance wall, and the width
// must already have been checked against that wall.
Opening templateDoor(double x, double w, double h)
{
    Opening door;
    door.id = newId();
    door.kind = OpeningKind::Door;
    door.name = tr("{дверь}Вход");
    door.wall = 0;
    door.x = x;
    door.y = 0;
    door.w = w;
    door.h = h;
    return door;
}

// Each call builds the list anew, translating titles and labels again.
std::vector<TemplateImpl> shapedTemplates()
{
    std::vector<TemplateImpl> out;
    out.push_back(entry("rect", "Прямоугольник", RoomKind::Room,
                        {param("W", "Ширина", 3000), param("D", "Глубина", 2500), param("H", "Высота", 2700)},
                        buildRectangle));
    out.push_back(entry("l_shape", "Г-образное", RoomKind::Room,
                        {param("W", "Ширина", 4000), param("D", "Глубина", 3500),
                         param("cutW", "Вырез по ширине", 1500), param("cutD", "Вырез по глубине", 1200),
                         param("H", "Высота", 2700)},
                        buildLShape));
    out.push_back(entry("u_shape", "П-образное", RoomKind::Room,
                        {param("W", "Ширина", 4500), param("D", "Глубина", 3500),
                         param("notchW", "Ширина выступа", 1500), param("notchD", "Глубина выступа", 1000),
                         param("H", "Высота", 2700)},
                        buildUShape));
    out.push_back(entry("t_shape", "Т-образное", RoomKind::Room,
                        {param("W", "Ширина верхней части", 4000), param("D", "Общая глубина", 3500),
                         param("stemW", "Ширина нижней части", 1800), param("stemD", "Глубина нижней части", 1500),
                         param("H", "Высота", 2700)},
                        buildTShape));
    return out;
}

// The defaults have to pass the builders' own checks: the bay's 600 mm depth stays below half of
// its 2000 mm width, and the attic's 1200 mm knee below its 2600 mm height.
std::vector<TemplateImpl> bayAndAtticTemplates()
{
    std::vector<TemplateImpl> out;
    out.push_back(entry("bay", "С эркером", RoomKind::Room,
                        {param("W", "Ширина", 4000), param("D", "Глубина", 3500),
                         param("bayW", "Ширина эркера у стены", 2000), param("bayD", "Глубина эркера", 600),
                         param("H", "Высота", 2700)},
                        buildBay));
    out.push_back(entry("bevel_corner", "Со срезанным углом", RoomKind::Room,
                        {param("W", "Ширина", 3000), param("D", "Глубина", 2500),
                         param("bevel", "Срез угла (катет)", 600), param("H", "Высота", 2700)},
                        buildBevelCorner));
    out.push_back(entry("bevel_two", "Два срезанных угла", RoomKind::Room,
                        {param("W", "Ширина", 3500), param("D", "Глубина", 2500),
                         param("bevel", "Срез угла (катет)", 500), param("H", "Высота", 2700)},
                        buildBevelTwo));
    out.push_back(entry("attic", "Мансарда со скосом", RoomKind::Room,
                        {param("W", "Ширина", 4000), param("D", "Глубина", 3000), param("H", "Высота", 2600),
                         param("knee", "Высота у скоса (колено)", 1200),
                         param("slopeD", "Глубина скоса по полу", 1400)},
                        buildAttic));
    return out;
}

// These builders add a door as well as the contour, and they read H to size it: the default 2500
// mm height gives a 2000 mm door.
std::vector<TemplateImpl> wetTemplates()
{
    std::vector<TemplateImpl> out;
    out.push_back(entry("bath_combined", "Совмещённый санузел", RoomKind::Bath,
                        {param("W", "Ширина", 1700), param("D", "Глубина", 2200), param("H", "Высота", 2500),
                         param("doorX", "Дверь от угла", 150), param("doorW", "Ширина двери", 700)},
                        buildBathCombined));
    out.push_back(entry("wc", "Туалет", RoomKind::Wc,
                        {param("W", "Ширина", 900), param("D", "Глубина", 1500), param("H", "Высота", 2500),
                         param("doorW", "Ширина двери", 600)},
                        buildWc));
    return out;
}

std::vector<TemplateImpl> otherTemplates()
{
    std::vector<TemplateImpl> out;
    out.push_back(entry("kitchen_niche", "Кухня-ниша", RoomKind::Kitchen,
                        {param("W", "Ширина", 3200), param("D", "Глубина", 2800),
                         param("nicheX", "Ниша от левого угла", 800), param("nicheW", "Ширина ниши", 1800),
                         param("nicheD", "Глубина ниши", 650), param("H", "Высота", 2700)},
                        buildKitchenNiche));
    // The labels call W the length and D the width, but the keys stay as buildRectangle reads
    // them.
    out.push_back(entry("corridor", "Коридор", RoomKind::Hall,
                        {param("W", "Длина", 5000), param("D", "Ширина", 1200), param("H", "Высота", 2700)},
                        buildRectangle));
    out.push_back(entry("column", "С колонной у стены", RoomKind::Room,
                        {param("W", "Ширина", 4000), param("D", "Глубина", 3000),
                         param("colX", "Колонна от левого угла", 1500), param("colW", "Ширина колонны", 400),
                         param("colD", "Выступ колонны", 300), param("H", "Высота", 2700)},
                        buildColumn));
    // Has Wb and Wt in place of W, so code that handles templates in general cannot count on a W
    // value.
    out.push_back(entry("trapezoid", "Трапеция", RoomKind::Room,
                        {param("Wb", "Ширина снизу", 3500), param("Wt", "Ширина сверху", 2500),
                         param("D", "Глубина", 3000), param("offset", "Сдвиг верхней стены", 500),
                         param("H", "Высота", 2700)},
                        buildTrapezoid));
    return out;
}

}  // namespace qor::model
