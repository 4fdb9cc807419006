#include "surface/laid_rooms.h"

#include <utility>

#include "surface/room_surfaces.h"

namespace qor::model {

const std::vector<ResolvedSurface>& LaidRooms::facesOf(const Room& room)
{
    // Equal rooms get the same kept text, so its address names the content while the entry holds it.
    KeptTextPtr text = roomJsonText(room);
    const auto found = laid_.find(text.get());
    if (found != laid_.end()) return found->second.faces;
    Entry entry{text, resolvedSurfacesOf(room, catalog_)};
    return laid_.emplace(text.get(), std::move(entry)).first->second.faces;
}

}  // namespace qor::model
