// The vocabulary of cursor snapping and the line helpers the snap searches share.
#include <cmath>

#include "base/translation.h"
#include "desktop/interact/snap_kinds.h"

namespace qor::desktop {

using geom::Vec2;

// Translates snap kinds into names, ranks and result codes, and holds the small vector routines
// that snap searches build on. The kind functions are independent switches over the same enum, so
// a new kind has to be entered in each of them and in the list of allSnapKinds. Apart from that
// list, built on the first call, nothing is stored.
std::string snapKindName(SnapKind kind)
{
    switch (kind) {
    case SnapKind::Endpoint: return tr("Конечная точка");
    case SnapKind::Midpoint: return tr("Середина");
    case SnapKind::Intersection: return tr("Пересечение");
    case SnapKind::Perpendicular: return tr("Перпендикуляр");
    case SnapKind::Nearest: return tr("Ближайшая на объекте");
    case SnapKind::OpeningCentre: return tr("Центр проёма");
    case SnapKind::RoomCorner: return tr("Угол помещения");
    case SnapKind::Extension: return tr("Продолжение линии");
    case SnapKind::LightCentre: return tr("Центр светильника");
    }
    return {};
}

int snapKindRank(SnapKind kind)
{
    switch (kind) {
    case SnapKind::Endpoint:
    case SnapKind::RoomCorner:
    case SnapKind::LightCentre: return 0;
    case SnapKind::Intersection: return 1;
    case SnapKind::OpeningCentre: return 2;
    case SnapKind::Midpoint: return 3;
    // Perpendicular, Nearest and Extension end here together with values outside the enum.
    default: return 5;
    }
}

SnapType snapTypeOfKind(SnapKind kind)
{
    // The code is the kind's bit position plus 2: Endpoint, bit 0, gives 2 and LightCentre, 256 or
    // bit 8, gives 10.
    switch (kind) {
    case SnapKind::Endpoint: return 2;
    case SnapKind::Midpoint: return 3;
    case SnapKind::Intersection: return 4;
    case SnapKind::Perpendicular: return 5;
    case SnapKind::Nearest: return 6;
    case SnapKind::OpeningCentre: return 7;
    case SnapKind::RoomCorner: return 8;
    case SnapKind::Extension: return 9;
    case SnapKind::LightCentre: return 10;
    }
    return kSnapNothing;
}

const std::vector<SnapKind>& allSnapKinds()
{
    static const std::vector<SnapKind> kinds = {
        SnapKind::Endpoint,      SnapKind::Midpoint,   SnapKind::Intersection,
        SnapKind::Perpendicular, SnapKind::Nearest,    SnapKind::OpeningCentre,
        SnapKind::RoomCorner,    SnapKind::Extension,  SnapKind::LightCentre,
    };
    return kinds;
}

bool isObjectSnapType(SnapType type)
{
    // The test works by exclusion, so closing the contour, type 11, counts as an object snap too.
    return type != kSnapNothing && type != kSnapGrid && type != kSnapPolar && type != kSnapOrtho &&
           type != kSnapTracking;
}

Vec2 snapRound(Vec2 point)
{
    return {std::round(point.x * 1e6) / 1e6, std::round(point.y * 1e6) / 1e6};
}

std::optional<LineCrossing> lineIntersection(Vec2 p, Vec2 d, Vec2 q, Vec2 e)
{
    const double den = geom::cross(d, e);
    // The cross product is |d|·|e| times the sine of the angle between them, so scaling the limit
    // by both lengths makes it depend on the angle alone.
    if (std::abs(den) < geom::length(d) * geom::length(e) * 1e-9) return std::nullopt;
    const Vec2 w = q - p;
    // Crossing p + t·d = q + s·e with e removes s, and crossing it with d removes t. For p (0, 0),
    // d (2, 0), q (3, -1), e (0, 1): den is 2, t is 1.5, s is 1 and the point is (3, 0).
    const double t = (w.x * e.y - w.y * e.x) / den;
    const double s = (w.x * d.y - w.y * d.x) / den;
    return LineCrossing{p + t * d, t, s};
}

Vec2 closestOnSegment(Vec2 x, Vec2 a, Vec2 b, double* t)
{
    const Vec2 ab = b - a;
    const double len2 = geom::dot(ab, ab);
    // A segment of zero length leaves u at 0, so the answer is a and nothing is divided by zero.
    double u = len2 > 0.0 ? geom::dot(x - a, ab) / len2 : 0.0;
    u = u < 0.0 ? 0.0 : (u > 1.0 ? 1.0 : u);
    if (t) *t = u;
    return a + u * ab;
}

Vec2 normalized(Vec2 v)
{
    const double len = geom::length(v);
    return len > 1e-12 ? Vec2{v.x / len, v.y / len} : Vec2{};
}

}  // namespace qor::desktop
