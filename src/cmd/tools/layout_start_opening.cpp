// The start on an opening's axis: on a wall a whole row from the floor with a tile centre or a joint on
// the opening's axis; on the floor a whole tile running into the room from the door's threshold.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/translation.h"
#include "cmd/tools/layout_start_helpers.h"
#include "geom/polygon.h"
#include "model/room.h"
#include "room/contour_walls.h"

namespace qor::cmd::api::detail {
namespace {

// Shorter walls have no direction to lay a threshold along.
constexpr double kMinWallLength = 1e-9;

/// The wall index of a wall key, else −1.
int wallIndexOf(const std::string& key)
{
    if (!isWallKey(key)) return -1;
    int index = -1;
    const char* first = key.data() + 5;
    const auto [end, problem] = std::from_chars(first, key.data() + key.size(), index);
    return problem == std::errc() && end != first && index >= 0 ? index : -1;
}

/// The first opening the call may mean: the named one, on the wall when the face is one; without a
/// name the wall's first opening, or on other faces the room's first door.
const model::Opening* findAxisOpening(const Args& args, const model::Room& room, int wall)
{
    const bool given = args.has("opening");
    const std::string ref = given ? args.getString("opening") : std::string();
    for (const model::Opening& opening : room.openings) {
        if (given && opening.id != ref && opening.name != ref) continue;
        if (wall >= 0 && opening.wall != wall) continue;
        if (given || wall >= 0 || opening.kind == model::OpeningKind::Door) return &opening;
    }
    return nullptr;
}

/// N turned by minus the layout angle: the normal along the layout's x and y axes.
geom::Vec2 alongLayoutAxes(geom::Vec2 n, double angle)
{
    const double c = std::cos(angle * geom::kDegree);
    const double s = std::sin(angle * geom::kDegree);
    return {n.x * c + n.y * s, -n.x * s + n.y * c};
}

/// The start at the opening's threshold on the floor (or any face but a wall), in plan coordinates.
bool thresholdStart(const Args& args, const model::Room& room, const model::Opening& opening,
                    const layout::LayoutParams& params, model::StartPoint& start, Error& error)
{
    // An index read from a file may be negative, and two equal points leave a wall without length: the
    // frame of either has no length.
    const model::WallFrame wall = model::contourWallFrame(geom::ccw(room.contour), opening.wall);
    if (!(wall.length > kMinWallLength))
        return fail(error, keyPath(args, "opening"), tr("проём на несуществующей стене"));

    const geom::Vec2 inward = wall.inward;
    const geom::Vec2 p = wall.at(opening.x + opening.w / 2.0, 0.0);
    const geom::Vec2 axes = alongLayoutAxes(inward, params.angle);
    if (std::abs(axes.x) > 0.999 || std::abs(axes.y) > 0.999) {
        // Square to the layout: a whole tile runs from the threshold into the room, centred on the axis.
        const bool acrossX = std::abs(axes.x) > 0.999;
        const double v = acrossX ? axes.x : axes.y;
        const layout::AnchorMode into = v > 0 ? layout::AnchorMode::Min : layout::AnchorMode::Max;
        start = acrossX ? model::StartPoint{p, into, layout::AnchorMode::Center}
                        : model::StartPoint{p, layout::AnchorMode::Center, into};
        return true;
    }
    // Turned against the wall: a tile centred half a tile inside the room.
    const double d = std::max(params.tileL, params.tileW) / 2.0 + params.joint / 2.0;
    start = {p + inward * d, layout::AnchorMode::Center, layout::AnchorMode::Center};
    return true;
}

}  // namespace

bool openingAxisStart(const Args& args, const model::Room& room, const std::string& key, const geom::Shape& area,
                      const layout::LayoutParams& params, const geom::Box& bounds, model::StartPoint& start,
                      std::string& label, Error& error)
{
    const int wall = wallIndexOf(key);
    const model::Opening* opening = findAxisOpening(args, room, wall);
    if (!opening)
        return fail(error, keyPath(args, args.has("opening") ? "opening" : "from"),
                    wall >= 0 ? tr("на этой стене нет проёма") : tr("в помещении нет двери"));
    if (wall >= 0) {
        const double axis = opening->x + opening->w / 2.0;
        start = pickBestStart(area, params,
                              {{{axis, bounds.minY}, layout::AnchorMode::Center, layout::AnchorMode::Min},
                               {{axis, bounds.minY}, layout::AnchorMode::Joint, layout::AnchorMode::Min}});
    } else if (!thresholdStart(args, room, *opening, params, start, error)) {
        return false;
    }
    label = trArgs("Старт от оси %1", opening->kind == model::OpeningKind::Door ? tr("двери") : tr("проёма"));
    return true;
}

}  // namespace qor::cmd::api::detail
