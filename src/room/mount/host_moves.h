#pragma once
// What hangs on a block or an object goes with it when an edit moves, turns, lifts or reshapes its
// host: one pass over the room after the edit, hosts first (blocks in stacking order, then objects),
// each dependent placed again from where it stood in its host's frame before the edit. A wall edit
// runs it too: the wall carry moves only what stands against the walls and leaves the rest to it.

#include <map>
#include <string>
#include <vector>

namespace qor::model {

struct Catalog;
struct Room;

/// Of each block whose outline an edit renumbered (a joint of its wall's parts laid in or left to the
/// wall again), by its id: where each of its old corners went among the new ones, -1 for one dropped.
using CornerMoves = std::map<std::string, std::vector<int>>;

/// Re-places, in `room` as an edit left it, everything bound to a host the edit moved: blocks on a
/// block, objects on a block's top or hung on its face, blocks an object holds and lights fitted on
/// an object. Each keeps its place in its host's frame (the corner of the block it is bound to and
/// the block's sides there, the object's own frame) and its height over the block's top or bottom;
/// on a block the edit reshaped, an object keeps its distance from both sides of that corner and a
/// block on it turns as the corner's longer side turns; an object or a block that stood on its top
/// stays on it, shifted by the least that keeps its floor point or every corner of it on the top
/// where the block became too short to hold it where its corner takes it; a block on it that the
/// top became too short to hold whole keeps at least its middle on it (shiftOntoTop). That shift
/// is kept with it (shiftOnTop) and each edit carries its place without it, so that the edit
/// reversed gives it back where it stood. On a block it renumbered (`corners`), the corner is
/// followed to where it went, and the dependent's record names it there, and where that side runs
/// bent through a joint of its wall's parts lent to the block, a block or an object on it keeps its
/// place in the frame of the part of that side it stands along most (an object: the part beside it,
/// not the line of a part the joint cut short that it stands past). A dependent the edit placed itself keeps
/// the place it was given. What stood on a block the edit removed stays
/// where it is, bound to none; what hung on an object it removed is unhooked (unhookFromObject). A light fitted
/// on an object keeps its height to the object's top, which the catalogue gives (its product's
/// height, or the object's own); without the catalogue, or for a product it lacks, to its underside.
void followMovedHosts(Room& room, const Room& before, const Catalog* catalog = nullptr,
                      const CornerMoves* corners = nullptr);

}  // namespace qor::model
