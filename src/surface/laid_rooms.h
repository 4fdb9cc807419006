#pragma once
// The laid faces of rooms, each room laid once per content: two versions of a project that share
// most rooms (before and after an edit) lay the shared ones once. A room is known by its kept JSON
// text, which the versions of one room share while they are equal; the faces are those
// resolvedSurfacesOf gives.

#include <unordered_map>
#include <vector>

#include "model/project_text.h"
#include "surface/resolve_surface.h"

namespace qor::model {

struct Catalog;
struct Room;

/// Laid faces by room content, for one catalogue; used on one thread and for one task at a time.
class LaidRooms {
public:
    explicit LaidRooms(const Catalog& catalog) : catalog_(catalog) {}

    /// The room's tiled faces, laid at the first request for a room of this content.
    const std::vector<ResolvedSurface>& facesOf(const Room& room);
    /// The kept faces of a room of this content, else the room laid without keeping it: valid until
    /// the next call, for faces needed once.
    const std::vector<ResolvedSurface>& facesOnce(const Room& room);
    /// The catalogue the rooms are laid with.
    const Catalog& catalog() const { return catalog_; }

private:
    struct Entry {
        KeptTextPtr text;  ///< keeps the key's text alive
        std::vector<ResolvedSurface> faces;
    };
    const Catalog& catalog_;
    std::unordered_map<const KeptText*, Entry> laid_;
    std::vector<ResolvedSurface> once_;
};

}  // namespace qor::model
