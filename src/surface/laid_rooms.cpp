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

const std::vector<ResolvedSurface>& LaidRooms::facesOnce(const Room& room)
{
    const auto found = laid_.find(roomJsonText(room).get());
    if (found != laid_.end()) return found->second.faces;
    once_ = resolvedSurfacesOf(room, catalog_);
    return once_;
}

}  // namespace qor::model
