#pragma once
// The wall tool's hand-over: the plan wall being drawn, the "wall.add" call it becomes, and the two
// rules that turn a segment into an arc (through a point, or of a typed radius).

#include <string>
#include <vector>

#include "cmd/api/tool.h"
#include "geom/geometry.h"

namespace qor::desktop {

/// One plan wall being drawn: its axis polyline and settings; one bulge per segment (DXF: 0
/// straight, above 0 counter-clockwise, ±1 a half circle).
struct WallDraft {
    std::vector<geom::Vec2> points;
    double thickness = 120.0;
    double height = 0.0;  ///< 0: the full floor height
    std::string justify = "center";
    std::string material = "brick";
    std::vector<double> bulges;
    bool join = true;
};

/// The "wall.add" call of the draft: points to 0.1 mm; material, height, bulges and join only when set.
cmd::api::Call wallAddArgs(const WallDraft& draft);
/// The bulge of the arc from a to b through p, at most a half circle; 0 when p is on the chord's line.
double bulgeThroughPoint(geom::Vec2 a, geom::Vec2 b, geom::Vec2 p);
/// The bulge of the minor arc of radius r from a to b on p's side; a half circle when r is too small.
double bulgeFromRadius(geom::Vec2 a, geom::Vec2 b, geom::Vec2 p, double r);

}  // namespace qor::desktop
