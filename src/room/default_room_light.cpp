#include "room/default_room_light.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/ids.h"
#include "base/translation.h"
#include "geom/polygon.h"

namespace qor::model {
namespace {

// 200 lm per m², to the nearest 50 lm, kept between 400 and 3000 lm.
double lumensForArea(double areaMm2)
{
    const double steps = std::round(areaMm2 / 1'000'000.0 * 200.0 / 50.0);
    return std::clamp(steps * 50.0, 400.0, 3000.0);
}

}  // namespace

void Room::ensureDefaultLight()
{
    if (lights.empty() && contour.size() >= 3) lights.push_back(defaultRoomLight(*this));
}

Light defaultRoomLight(const Room& room)
{
    Light light;
    light.id = newId();
    light.name = tr("Потолочный светильник");
    light.kind = LightKind::Surface;
    light.beam = 120;
    light.size = 300;
    light.kelvin = 3500;
    light.fromCeiling = true;
    light.z = 0;
    light.lumens = lumensForArea(geom::absArea(room.contour));

    // The middle of the bounding box, or on a concave floor where that falls outside, the middle of
    // the widest inside stretch through it.
    const geom::Box box = geom::bounds(room.contour);
    geom::Vec2 at{(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2};
    if (!geom::contains(room.contour, at)) widestSpanMidpoint(room.contour, at.y, at);
    light.x = at.x;
    light.y = at.y;
    return light;
}

bool widestSpanMidpoint(const geom::Polygon& polygon, double y, geom::Vec2& point)
{
    // Crossings of the edges with the line; a point on the line counts as above it.
    std::vector<double> xs;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const geom::Vec2 a = polygon[i];
        const geom::Vec2 b = polygon[(i + 1) % n];
        if ((a.y >= y) != (b.y >= y)) xs.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(xs.begin(), xs.end());

    // Consecutive pairs are the inside stretches; the first of equally wide ones wins.
    double bestWidth = 0.0;
    double bestMid = 0.0;
    for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
        const double width = xs[k + 1] - xs[k];
        if (width > bestWidth) {
            bestWidth = width;
            bestMid = (xs[k] + xs[k + 1]) / 2;
        }
    }
    if (!(bestWidth > 0.0)) return false;
    point = {bestMid, y};
    return true;
}

}  // namespace qor::model
