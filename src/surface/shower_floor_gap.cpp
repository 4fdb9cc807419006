// The joint-wide gap along the break lines of a shower zone's sloped floor: each plane face is laid
// over its outline minus a strip along every fold, so that the tiles of neighbouring planes stop a
// joint apart there instead of running into each other.

#include <cmath>
#include <vector>

#include "geom/boolean.h"
#include "geom/polygon.h"
#include "model/room.h"
#include "surface/shower_floor_layout.h"
#include "surface/shower_geometry.h"

namespace qor::model {
namespace {

using geom::Vec2;

// Joints at or below this lay no gap; break lines shorter than kMinLine (mm) get no strip.
constexpr double kNoJoint = 1e-6;
constexpr double kMinLine = 1.0;

// The strip x wide centred on the line a–b, reaching x beyond each end; none for a line under 1 mm.
std::optional<geom::Shape> gapStrip(const BreakLine& line, double x)
{
    const double l = std::hypot(line.b.x - line.a.x, line.b.y - line.a.y);
    if (!(l >= kMinLine)) return std::nullopt;
    const Vec2 c = 0.5 * (line.a + line.b);
    const Vec2 d = (1.0 / l) * (line.b - line.a);
    const Vec2 n{d.y, -d.x};
    const Vec2 along = (l / 2.0 + x) * d;
    const Vec2 across = (x / 2.0) * n;
    return geom::Shape{geom::ccw({c - along - across, c + along - across, c + along + across, c - along + across}), {}};
}

const ShowerZone* lastZoneWithId(const Room& room, const std::string& id)
{
    const ShowerZone* found = nullptr;
    for (const ShowerZone& zone : room.showerZones)
        if (zone.id == id) found = &zone;
    return found;
}

}  // namespace

bool Room::breakLineGapFace(const Surface& face, double joint, Surface& out) const
{
    if (!(joint > kNoJoint) || face.kind != SurfaceKind::Floor) return false;
    const std::string id = showerZoneIdOf(face.key);
    const ShowerZone* zone = id.empty() ? nullptr : lastZoneWithId(*this, id);
    if (!zone) return false;
    const ShowerGeometry geometry = showerGeometry(*zone);
    if (!geometry.error.empty() || geometry.breakLines.empty()) return false;

    std::vector<geom::Shape> strips;
    for (const BreakLine& line : geometry.breakLines)
        if (std::optional<geom::Shape> strip = gapStrip(line, joint)) strips.push_back(std::move(*strip));
    if (strips.empty()) return false;
    const std::vector<geom::Shape> rest = geom::subtract({geom::Shape{face.outline, face.holes}}, strips);
    const geom::Shape* largest = largestShape(rest);
    if (!largest) return false;

    out = face;
    out.outline = largest->outer;
    out.holes = largest->holes;
    return true;
}

}  // namespace qor::model
