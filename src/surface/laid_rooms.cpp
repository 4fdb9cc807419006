#include "surface/laid_rooms.h"

#include <iterator>
#include <utility>

#include "base/translation.h"
#include "layout/search_cache.h"
#include "model/catalog.h"
#include "surface/room_surfaces.h"

namespace qor::model {
namespace {

/// Faces no task among this many last ones asked for are dropped: a preview's before and after
/// versions and the version an undo returns to stay.
constexpr std::uint64_t kKeptTasks = 3;

}  // namespace

LaidRooms::~LaidRooms() = default;

LaidRooms& threadLaidRooms(const Catalog& catalog)
{
    thread_local LaidRooms rooms;
    rooms.useFor(catalog);
    return rooms;
}

void LaidRooms::useFor(const Catalog& catalog)
{
    ++tasks_;
    if (kept_ && language_ == currentLanguage() && generation_ == layout::layoutInputsGeneration() &&
        *kept_ == catalog) {
        for (auto it = laid_.begin(); it != laid_.end();)
            it = it->second.used + kKeptTasks <= tasks_ ? laid_.erase(it) : std::next(it);
        return;
    }
    laid_.clear();
    // The generation is read before any face is laid, so a search finishing meanwhile drops these
    // faces at the next task.
    generation_ = layout::layoutInputsGeneration();
    language_ = currentLanguage();
    kept_ = std::make_unique<const Catalog>(catalog);
    catalog_ = kept_.get();
}

const std::vector<ResolvedSurface>& LaidRooms::facesOf(const Room& room)
{
    // Equal rooms get the same kept text, so its address names the content while the entry holds it.
    KeptTextPtr text = roomJsonText(room);
    const auto found = laid_.find(text.get());
    if (found != laid_.end()) {
        found->second.used = tasks_;
        return found->second.faces;
    }
    Entry entry{text, resolvedSurfacesOf(room, *catalog_), tasks_};
    return laid_.emplace(text.get(), std::move(entry)).first->second.faces;
}

const std::vector<ResolvedSurface>& LaidRooms::facesOnce(const Room& room)
{
    const auto found = laid_.find(roomJsonText(room).get());
    if (found != laid_.end()) {
        found->second.used = tasks_;
        return found->second.faces;
    }
    once_ = resolvedSurfacesOf(room, *catalog_);
    return once_;
}

}  // namespace qor::model
