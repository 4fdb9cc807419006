#pragma once
// The laid faces of rooms, each room laid once per content: two versions of a project that share
// most rooms (before and after an edit) lay the shared ones once. A room is known by its kept JSON
// text, which the versions of one room share while they are equal; the faces are those
// resolvedSurfacesOf gives. The laid rooms of a thread are also kept from one task to the next.

#include <cstdint>
#include <memory>
#include <string>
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
    /// Rooms laid with the catalogue, which outlives them.
    explicit LaidRooms(const Catalog& catalog) : catalog_(&catalog) {}
    ~LaidRooms();
    LaidRooms(const LaidRooms&) = delete;
    LaidRooms& operator=(const LaidRooms&) = delete;

    /// The room's tiled faces, laid at the first request for a room of this content.
    const std::vector<ResolvedSurface>& facesOf(const Room& room);
    /// The kept faces of a room of this content, else the room laid without keeping it: valid until
    /// the next call, for faces needed once.
    const std::vector<ResolvedSurface>& facesOnce(const Room& room);
    /// The catalogue the rooms are laid with.
    const Catalog& catalog() const { return *catalog_; }

private:
    friend LaidRooms& threadLaidRooms(const Catalog& catalog);
    LaidRooms() = default;
    /// Starts a task of the thread's rooms: the kept faces stay when they were laid with an equal
    /// catalogue, in the same language and over layout inputs of the same generation, less those no
    /// task among the last few asked for.
    void useFor(const Catalog& catalog);

    struct Entry {
        KeptTextPtr text;  ///< keeps the key's text alive
        std::vector<ResolvedSurface> faces;
        std::uint64_t used = 0;  ///< the task that asked for it last
    };
    const Catalog* catalog_ = nullptr;
    std::unique_ptr<const Catalog> kept_;  ///< the thread's rooms: a copy of the catalogue laid with
    std::string language_;
    std::uint64_t generation_ = 0;
    std::uint64_t tasks_ = 0;
    std::unordered_map<const KeptText*, Entry> laid_;
    std::vector<ResolvedSurface> once_;
};

/// The laid rooms kept on the calling thread for the differences of previews, which follow each
/// other over the edits of one project, started as a task over the catalogue.
LaidRooms& threadLaidRooms(const Catalog& catalog);

}  // namespace qor::model
