#pragma once
// What the block tools share: the block template of the tool settings and the presets per kind, the
// "solid.add" and "solid.addOnWall" calls, the result of one drawing step, the frame of a room wall
// seen from inside the room, and the one-step block of a rectangle dragged on a wall elevation.

#include <optional>
#include <string>

#include "cmd/api/size_limits.h"
#include "cmd/api/tool.h"
#include "geom/geometry.h"
#include "room/contour_walls.h"

namespace qor::model {
struct Room;
}

namespace qor::desktop {

/// The settings of the block being drawn.
struct BlockTemplate {
    std::string kind = "installation";
    double height = 1200.0;
    double elevation = 0.0;  ///< bottom above the floor
    double depth = 600.0;    ///< how far a block along a wall stands out of it
    std::string name;        ///< empty for none
};

/// The result of one step of a drawing tool: a call to run, a message to show, or neither (more input).
struct DraftStep {
    bool done = false;
    std::optional<cmd::api::Call> call;
    std::string message;  ///< translated; when set, nothing is to be run
};

/// A room wall seen from inside the room, with its index.
struct WallFrame : model::WallFrame {
    int index = -1;
};

/// The preset of a kind (compared exactly); any other kind gives the installation preset.
BlockTemplate blockPreset(const std::string& kind);
/// "solid.add" of the footprint as given; elevation and name only when set.
cmd::api::Call solidAddCall(const std::string& roomId, const geom::Polygon& polygon, const BlockTemplate& block);
/// "solid.addOnWall" of the span start … end along the wall; the bottom and name only when set.
cmd::api::Call solidAddOnWallCall(const std::string& roomId, int wall, double start, double end, double depth,
                                  double bottom, double height, const BlockTemplate& block);
/// The frame of wall `wall`; invalid for an index outside the walls or a wall under 1 mm.
WallFrame wallFrameInside(const model::Room& room, int wall);
/// A block from a rectangle dragged on the elevation of the wall (x along it, y up), limited to the wall.
DraftStep rectangleTool(const model::Room& room, int wall, geom::Vec2 corner, geom::Vec2 opposite,
                        const BlockTemplate& block);
/// v / |v|, or (1, 0) when |v| is not above 1e-12.
geom::Vec2 unitDir(geom::Vec2 v);

}  // namespace qor::desktop
