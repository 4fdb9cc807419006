// The drawn wall turned into its "wall.add" call, and arc bulges from the cursor or a radius.
#include "desktop/interact/wall_draft.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "desktop/interact/elevation_edit.h"

namespace qor::desktop {

cmd::api::Call wallAddArgs(const WallDraft& draft)
{
    nlohmann::json params{{"points", pointsJson(draft.points)}, {"thickness", draft.thickness}, {"justify", draft.justify}};
    if (!draft.material.empty()) params["material"] = draft.material;
    if (draft.height > 0.0) params["height"] = draft.height;
    if (std::any_of(draft.bulges.begin(), draft.bulges.end(), [](double b) { return b != 0.0; }))
        params["bulges"] = draft.bulges;
    if (draft.join) params["join"] = true;
    return {"wall.add", std::move(params)};
}

double bulgeThroughPoint(geom::Vec2 a, geom::Vec2 b, geom::Vec2 p)
{
    const geom::Vec2 chord = b - a;
    const double chordLength = geom::length(chord);
    if (chordLength < 1e-6) return 0.0;
    const double c = geom::cross(chord, p - a);
    if (std::abs(c) < 1e-6 * chordLength * chordLength) return 0.0;
    const geom::Vec2 toA = a - p;
    const geom::Vec2 toB = b - p;
    const double theta = std::atan2(std::abs(geom::cross(toB, toA)), geom::dot(toB, toA));
    const double m = std::min(std::tan((std::numbers::pi - theta) / 2.0), 1.0);
    // A point left of a → b bends the arc that way: the arc then turns clockwise.
    return c > 0.0 ? -m : m;
}

double bulgeFromRadius(geom::Vec2 a, geom::Vec2 b, geom::Vec2 p, double r)
{
    const double chordLength = geom::distance(a, b);
    if (chordLength < 1e-6) return 0.0;
    const double h = chordLength / 2.0;
    const double radius = std::abs(r);
    const double sagitta = h > radius ? h : radius - std::sqrt(r * r - h * h);
    const double m = std::min(2.0 * sagitta / chordLength, 1.0);
    return geom::cross(b - a, p - a) > 0.0 ? -m : m;
}

}  // namespace qor::desktop
