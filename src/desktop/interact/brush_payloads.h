#pragma once
// The brush on the cursor as one text (a tile's SKU id, "material:" + id + colour, or "pattern:" +
// id), which also travels as a drag payload; the target of a product; what a target carries now
// (its tile, its custom scheme, what the eyedropper takes) and the tiles a project already uses.

#include <cstddef>
#include <string>
#include <vector>

#include "cmd/api/tool.h"
#include "desktop/interact/plan_geometry.h"

namespace qor::model {
struct Catalog;
struct Project;
struct Room;
}  // namespace qor::model

namespace qor::desktop {

/// A material brush: the library material and an optional colour beginning with '#'.
struct MaterialPayload {
    std::string material;
    std::string color;
};

/// What applying a brush gives: calls to run as one undo step, or the reason there are none.
struct BrushCalls {
    std::string label;  ///< undo label of the step
    std::vector<cmd::api::Call> calls;
    std::string message;  ///< translated reason when there are no calls
    std::string target;   ///< the target's label
};

/// Reads "material:<id><#colour>"; true when the material id is not empty. Fills both fields on a
/// "material:" text even when false.
bool parseMaterialPayload(const std::string& text, MaterialPayload& payload);
/// "material:" + id + colour; empty for an empty id.
std::string materialPayload(const std::string& material, const std::string& color);
/// Reads "pattern:<id>"; true when the id is not empty. Other texts leave the id untouched.
bool parsePatternPayload(const std::string& text, std::string& patternId);
/// "pattern:" + id; empty for an empty id.
std::string patternPayload(const std::string& patternId);
/// Whether the text is an object key "object:<id>"; the id, possibly empty, goes to `objectId` when given.
bool parseObjectPayload(const std::string& text, std::string* objectId = nullptr);
/// The target of a product of the room for the material brush; all empty when there is no such object.
BrushTarget objectBrushTarget(const model::Room& room, const model::Catalog& catalog, const std::string& objectId);
/// The tile the target's face or region carries, looking up to three steps along continued faces.
std::string currentTileOf(const model::Room& room, const BrushTarget& target);
/// The custom (user-drawn) scheme laid on the target's face or region; empty for any other.
std::string customPatternOf(const model::Room& room, const BrushTarget& target);
/// The brush id the eyedropper takes: a product's or face's material, a custom scheme, else the tile.
std::string eyedropperPick(const model::Room& room, const model::Catalog& catalog, const BrushTarget& target);
/// Up to `count` distinct known tiles the project uses, the given room's first.
std::vector<std::string> projectTiles(const model::Project& project, const model::Catalog& catalog,
                                      const std::string& roomId, std::size_t count);

}  // namespace qor::desktop
