#include "surface/room_validation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "base/translation.h"
#include "geom/polygon.h"
#include "room/room_walls.h"
#include "room/surface_kinds.h"
#include "surface/shower_geometry.h"
#include "surface/surface.h"

namespace qor::model {

using geom::Vec2;

namespace {

// The opening's kind with its name in «» when that says more.
std::string openingLabel(const Opening& o)
{
    const std::string title = openingKindTitle(o.kind);
    return title + quotedName(o.name, title);
}

// Below this area (mm², 10 × 10 cm) the contour encloses practically nothing.
constexpr double kMinRoomArea = 10000.0;

// Off a wall's line by less than this (mm, the polygon booleans' grid) a point lies on it.
constexpr double kOnLine = 1e-4;

// Whether walls a-b and c-d lie along one another over a length: the contour folds back over itself
// there, as where a typed length takes a column's one side past its other. Such walls touch along
// their common stretch, so the strict crossing test sees none.
bool runAlongOneAnother(Vec2 a, Vec2 b, Vec2 c, Vec2 d)
{
    const double length = geom::distance(a, b);
    if (length < kOnLine) return false;
    const Vec2 along = (b - a) * (1.0 / length);
    if (std::abs(geom::cross(along, c - a)) > kOnLine || std::abs(geom::cross(along, d - a)) > kOnLine) return false;
    const double tc = geom::dot(c - a, along), td = geom::dot(d - a, along);
    return std::min(length, std::max(tc, td)) - std::max(0.0, std::min(tc, td)) > kOnLine;
}

bool validWall(const Room& room, int wall) { return wall >= 0 && wall < static_cast<int>(room.contour.size()); }

void checkSlopes(const Room& room, std::vector<std::string>& out)
{
    for (const CeilingSlope& slope : room.slopes) {
        if (!validWall(room, slope.wall))
            out.push_back(trArgs("Скос: стена %1 не существует", slope.wall + 1LL));
        else if (slope.knee <= 0.0 || slope.knee >= room.height)
            out.push_back(trArgs("Скос у стены %1: высота колена должна быть меньше высоты помещения",
                                 room.wallNumber(slope.wall)));
    }
}

// The size and position of one opening on its existing wall.
void checkOpeningOnWall(const Room& room, const Opening& o, std::vector<std::string>& out)
{
    const std::string label = openingLabel(o);
    const double length = room.runLength(o.wall);
    const std::string wall = trArgs("стены %1", room.wallNumber(o.wall));
    if (o.w <= 0.0 || o.h <= 0.0) out.push_back(trArgs("%1: ширина и высота должны быть больше нуля", label));
    if (o.x < 0.0) out.push_back(trArgs("%1 выходит за начало %2 на %3 мм — сдвиньте вправо", label, wall, mmText(-o.x)));
    if (o.x + o.w > length)
        out.push_back(trArgs("%1 выходит за конец %2 на %3 мм — сдвиньте влево или уменьшите ширину", label, wall,
                             mmText(o.x + o.w - length)));
    if (o.y < 0.0) out.push_back(trArgs("%1 ниже пола на %2 мм", label, mmText(-o.y)));
    if (std::string over = openingOverCeiling(room, o); !over.empty()) out.push_back(std::move(over));
}

bool openingsOverlap(const Opening& a, const Opening& b)
{
    return a.x < b.x + b.w && a.x + a.w > b.x && a.y < b.y + b.h && a.y + a.h > b.y;
}

}  // namespace

std::string openingOverCeiling(const Room& room, const Opening& opening)
{
    const double ceiling = ceilingOverOpening(room, opening);
    if (opening.y + opening.h <= ceiling) return {};
    return trArgs("%1 выше потолка на %2 мм — уменьшите высоту", openingLabel(opening),
                  mmText(opening.y + opening.h - ceiling));
}

std::vector<std::string> checkRoom(const Room& room)
{
    if (room.contour.size() < 3)
        return {trArgs("Контур помещения «%1» должен иметь не меньше 3 точек", room.name)};
    std::vector<std::string> out;
    if (geom::absArea(room.contour) < kMinRoomArea) out.push_back(trArgs("Площадь помещения «%1» почти нулевая", room.name));
    if (room.height <= 0.0) out.push_back(trArgs("Высота помещения «%1» должна быть больше нуля", room.name));
    checkRoomContour(room, out);
    const geom::Polygon contour = geom::ccw(room.contour);
    checkRoomNiches(room, contour, out);
    checkRoomSolids(room, contour, out);
    const std::vector<std::string> zones = checkShowerZones(room);
    out.insert(out.end(), zones.begin(), zones.end());
    checkSlopes(room, out);
    checkRoomOpenings(room, out);
    return out;
}

void checkRoomContour(const Room& room, std::vector<std::string>& out)
{
    const geom::Polygon& c = room.contour;
    const std::size_t n = c.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = c[i];
        const Vec2 b = c[(i + 1) % n];
        if (std::hypot(b.x - a.x, b.y - a.y) < kMinWallLength)
            out.push_back(trArgs("Стена %1 короче 10 мм — удалите лишнюю точку", i + 1));
        // Neighbours share a point, and so do the first and the last segment.
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;
            if (geom::segmentsCross(a, b, c[j], c[(j + 1) % n]) || runAlongOneAnother(a, b, c[j], c[(j + 1) % n]))
                out.push_back(trArgs("Стены %1 и %2 пересекаются — проверьте порядок точек контура", i + 1, j + 1));
        }
    }
}

void checkRoomOpenings(const Room& room, std::vector<std::string>& out)
{
    for (const Opening& o : room.openings) {
        if (validWall(room, o.wall))
            checkOpeningOnWall(room, o, out);
        else
            out.push_back(trArgs("%1: стена %2 не существует", openingLabel(o), o.wall + 1LL));
    }
    const std::vector<Opening>& list = room.openings;
    for (std::size_t k = 0; k < list.size(); ++k)
        for (std::size_t j = k + 1; j < list.size(); ++j)
            if (list[k].wall == list[j].wall && openingsOverlap(list[k], list[j]))
                out.push_back(trArgs("%1 и %2 на стене %3 пересекаются — разведите их", openingKindTitle(list[k].kind),
                                     openingKindTitle(list[j].kind), room.wallNumber(list[k].wall)));
}

double ceilingOverOpening(const Room& room, const Opening& opening)
{
    const std::vector<Vec2> profile = wallTopProfile(room, opening.wall);
    const double from = opening.x;
    const double to = opening.x + opening.w;
    double lowest = room.height;
    for (const Vec2 p : profile)
        if (p.x >= from - 1e-6 && p.x <= to + 1e-6) lowest = std::min(lowest, p.y);
    // Between profile points the ceiling runs straight; its height at the opening's edges counts too.
    for (std::size_t k = 1; k < profile.size(); ++k) {
        const Vec2 s = profile[k - 1];
        const Vec2 e = profile[k];
        for (const double at : {from, to})
            if (s.x < at && e.x > at) lowest = std::min(lowest, s.y + (e.y - s.y) * (at - s.x) / (e.x - s.x));
    }
    return lowest;
}

}  // namespace qor::model
