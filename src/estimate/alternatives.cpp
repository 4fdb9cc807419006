// Alternatives: the room's total and the total with one face's tile replaced, both from full
// estimates of the project reduced to the room, so consumables, works and discounts follow the tile.
#include "estimate/alternatives.h"

#include <vector>

#include "estimate/estimate.h"
#include "model/project.h"

namespace qor::model {

// Works on a copy, so the caller's project is unchanged; an unknown id gives a project without
// rooms. The active index is reset together with the variants so that it does not point into the
// emptied list.
Project projectWithRoomOnly(const Project& project, const std::string& roomId)
{
    Project copy = project;
    erase_if(copy.rooms, [&](const Room& room) { return room.id != roomId; });
    copy.variants.clear();
    copy.activeVariant = 0;
    return copy;
}

std::int64_t roomTotal(const Project& project, const Catalog& catalog, const EstimateSettings& settings,
                       const std::string& roomId)
{
    return computeEstimate(projectWithRoomOnly(project, roomId), catalog, settings, {}).total;
}

bool replaceFaceTile(Room& room, const std::string& surfaceKey, const std::string& articleId)
{
    SurfaceFinish& finish = room.finishes[surfaceKey];
    if (finish.skuSlots.empty()) {
        finish.skuSlots.push_back(articleId);
    } else {
        // The article alone is not enough to call the face unchanged: with another base or a
        // material set, the slot may already match and the face still has to be switched to tile.
        // Slots after the first are kept.
        if (finish.skuSlots[0] == articleId && finish.base == FinishBase::Tile && finish.material.empty())
            return false;
        finish.skuSlots[0] = articleId;
    }
    finish.base = FinishBase::Tile;
    finish.material.clear();
    return true;
}

std::int64_t totalWithReplacement(const Project& project, const Catalog& catalog, const EstimateSettings& settings,
                                  const std::string& roomId, const std::string& surfaceKey,
                                  const std::string& articleId, std::int64_t baseTotal)
{
    // The base total must cover the same reduced project, as roomTotal gives it, or other rooms
    // would enter the difference. With 120000 before and 150000 after, the result is 30000; a
    // cheaper tile gives a negative one.
    Project reduced = projectWithRoomOnly(project, roomId);
    if (reduced.rooms.empty() || !replaceFaceTile(reduced.rooms.edit(0), surfaceKey, articleId)) return 0;
    return computeEstimate(reduced, catalog, settings, {}).total - baseTotal;
}

}  // namespace qor::model
