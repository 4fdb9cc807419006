#pragma once
// Joints that run on from one face to the next: the frame of a wall, the finish that makes a face's
// joints continue those of a neighbouring wall or of the floor, and the finishes that carry one
// wall's joints round the whole room. Nothing here changes the room; the tools apply the results.

#include <map>
#include <string>
#include <vector>

#include "geom/geometry.h"
#include "model/catalog.h"
#include "model/room.h"
#include "model/surface_finish.h"

namespace qor::layout {

/// The frame of wall i: x runs from `origin` (the wall's left end seen from inside) along `direction`.
struct WallFrame {
    geom::Vec2 origin;
    geom::Vec2 direction{1.0, 0.0};
    double length = 0.0;  ///< mm
};

/// The frame of wall i of the room's counter-clockwise contour; all zero but the direction for a bad index.
WallFrame wallFrame(const model::Room& room, int i);

}  // namespace qor::layout

namespace qor::model {

/// The new finish of a face whose joints continue those of a neighbouring face, or why there is none.
struct JointContinuation {
    bool ok = false;
    std::string error;      ///< translated; empty on success
    std::string sourceKey;  ///< the face whose joints are continued
    SurfaceFinish finish;   ///< the target face's new finish; default when not ok
    std::vector<std::string> warnings;  ///< translated remarks on a success
};

/// Continues onto the face targetKey the joints of the face named by `from` ("auto", "left", "right",
/// "floor", "пол" or a face key).
JointContinuation continueJoints(const Room& room, const Catalog& catalog, const std::string& targetKey,
                                 const std::string& from);

/// The new finishes of every other tiled wall, carrying the joints of wall sourceKey round the room
/// to its left; remarks are appended to warnings. Empty when the source is not a tiled wall.
std::map<std::string, SurfaceFinish> alignWallJoints(const Room& room, const Catalog& catalog,
                                                     const std::string& sourceKey,
                                                     std::vector<std::string>& warnings);

}  // namespace qor::model
