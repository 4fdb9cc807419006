#pragma once
// The block tool of the plan view between clicks: a rectangle by two corners, a polygon by its
// vertices, or a span along a room wall followed by its depth. Clicks, typed entries and Backspace
// become steps that ask for more, report a message, or end in the call creating the block.

#include <string>
#include <string_view>
#include <vector>

#include "desktop/interact/block_calls.h"
#include "geom/geometry.h"

namespace qor::model {
struct Room;
}

namespace qor::desktop {

/// The room wall nearest to a point within a largest distance (the lower index wins a tie).
struct RoomWallPick {
    WallFrame frame;
    double position = 0.0;  ///< along the wall, limited to it
    double distance = 0.0;
    bool found = false;
};

/// The block being drawn and its stage.
struct BlockDraft {
    int mode = 0;  ///< 0 rectangle, 1 polygon, 2 along a wall
    std::vector<geom::Vec2> points;  ///< the first corner, the vertices, or the first click at a wall
    int stage = 0;  ///< along a wall: 0 waiting for the wall, 1 for the span's end, 2 for the depth
    int wall = -1;
    double start = 0.0;  ///< the span along the wall from its left end; start ≤ end from stage 2 on
    double end = 0.0;

    /// A different mode resets the draft first.
    void setMode(int newMode);
    /// Empties the points and the span; the mode stays.
    void reset();
    /// Backspace without typed text: one stage or point back.
    void undoStep();
    /// A click at the (snapped) point; `closes` when it snapped onto the polygon's first vertex.
    DraftStep click(const model::Room& room, geom::Vec2 point, bool closes, const BlockTemplate& block,
                    double fitTolerance);
    /// Enter with the typed text, which may be blank.
    DraftStep enterText(const model::Room& room, std::string_view text, geom::Vec2 cursor, const BlockTemplate& block,
                        double fitTolerance);
    /// The block along the wall with the depth.
    DraftStep finishOnWall(const model::Room& room, double depth, const BlockTemplate& block);
    /// The block of the polygon's vertices.
    DraftStep finishPolygon(const model::Room& room, const BlockTemplate& block);
    /// The outline to draw under the cursor; empty when there is none.
    std::vector<geom::Vec2> preview(const model::Room& room, geom::Vec2 cursor, const BlockTemplate& block) const;

private:
    DraftStep clickRectangle(const model::Room& room, geom::Vec2 point, const BlockTemplate& block,
                             double fitTolerance);
    DraftStep clickWall(const model::Room& room, geom::Vec2 point, const BlockTemplate& block);
    DraftStep typePolygon(const model::Room& room, std::string_view text, geom::Vec2 cursor,
                          const BlockTemplate& block);
    DraftStep typeSpan(const model::Room& room, std::string_view text, geom::Vec2 cursor, const BlockTemplate& block);
};

/// The nearest wall with a valid frame: the point's position along it and its distance to that axis point.
RoomWallPick nearestRoomWall(const model::Room& room, geom::Vec2 point, double largestDistance);
/// "%1 мм" with the value rounded to a whole number, without digit grouping.
std::string wholeMmText(double value);

}  // namespace qor::desktop
