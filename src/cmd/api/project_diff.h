#pragma once
// The difference between two versions of one project, the one before a script and the one after it:
// which rooms, room contents, floor-plan elements and annotations were added, changed or removed, how
// the finish and layout of every face of an added or changed room changed, the warnings the change
// brought in, and for previews the estimate summaries of both versions.

#include <cstdint>
#include <string>
#include <vector>

namespace qor::model {
struct Project;
}

namespace qor::cmd::api {

struct Context;

/// One added, changed or removed entity.
struct EntityChange {
    std::string kind;    ///< "room", "opening", "object", …, "planOpening", "annotation"
    std::string change;  ///< "added", "changed" or "removed"
    std::string id;
    std::string name;    ///< the entity's label, chosen per kind; may be empty
    std::string roomId;  ///< the room itself or the room holding it; empty for plan elements and annotations
};

/// How one face of an added or changed room changed.
struct SurfaceChange {
    std::string roomId;
    std::string room;
    std::string surface;  ///< surface key
    std::string label;    ///< display name of the after face, else of the before face
    bool finishChanged = false;
    std::int32_t tilesBefore = 0;  ///< whole plus cut pieces
    std::int32_t tilesAfter = 0;
    std::int32_t cutsBefore = 0;
    std::int32_t cutsAfter = 0;
    std::int32_t narrowAfter = 0;  ///< visible narrow cuts of the after face
    std::string patternBefore;
    std::string patternAfter;
    std::string skuBefore;  ///< first SKU slot of the finish, empty when it has none
    std::string skuAfter;
    double jointBefore = 0.0;  ///< mm
    double jointAfter = 0.0;
    double angleBefore = 0.0;  ///< degrees
    double angleAfter = 0.0;
    std::string startBefore;
    std::string startAfter;
};

/// One tile line of an estimate.
struct TileLineSummary {
    std::string sku;
    std::string name;
    std::int64_t pieces = 0;
    std::int64_t packs = 0;
    std::int64_t net = 0;  ///< kopecks: the line's sum less its discount
};

/// The total and tile quantities of one estimate.
struct EstimateSummary {
    std::int64_t total = 0;  ///< kopecks
    std::int64_t tilePieces = 0;
    std::int64_t tilePacks = 0;
    std::vector<TileLineSummary> tiles;
};

/// The difference between a project before and after a script.
struct ProjectDiff {
    std::vector<EntityChange> entities;
    std::vector<SurfaceChange> surfaces;
    bool hasEstimate = false;  ///< the two estimate summaries are filled
    EstimateSummary estimateBefore;
    EstimateSummary estimateAfter;
    std::int32_t tilesBefore = 0;  ///< sum over the recorded faces
    std::int32_t tilesAfter = 0;
    std::vector<std::string> warnings;  ///< in the order found

    /// No entity and no face changed; estimates and warnings do not count.
    bool empty() const { return entities.empty() && surfaces.empty(); }
};

/// Compares the project before with the one after; reads the context's catalogue, salon rules and
/// preview flag (the estimates are compared only for a preview with a catalogue). Changes neither.
ProjectDiff diffProjects(const model::Project& before, const model::Project& after, const Context& context);

}  // namespace qor::cmd::api
