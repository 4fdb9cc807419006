#pragma once
// The working state of one estimate computation: the project's inputs, the estimate being built and
// the sums collected over all rooms before the lines are emitted. Internal to the estimate's source
// files; the rest of the program sees only `computeEstimate` and the estimate records.

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "estimate/estimate.h"
#include "estimate/estimate_model.h"
#include "layout/cut_packing.h"
#include "model/enums.h"
#include "surface/resolve_surface.h"

namespace qor::model {

struct Catalog;
struct Project;
struct Room;
struct Sku;

/// Everything collected for one tile article over the whole project.
struct TileSums {
    std::int32_t whole = 0;                 ///< whole pieces laid, decor pieces included
    std::int32_t ownTileCuts = 0;           ///< cut pieces that take a whole tile of their own
    std::vector<PackItem> packable;          ///< cut pieces offered to cut packing
    std::vector<CutPiece> pieces;           ///< every cut piece in the order laid
    std::vector<std::int32_t> ownTileIndices;
    std::vector<std::pair<std::int32_t, std::int32_t>> sameAs;  ///< (piece, earlier piece of the same tile)
    double area = 0.0;                      ///< mm² of all laid pieces, decor not included
};

/// One face while it is being estimated.
struct FaceSums {
    const Room* room = nullptr;
    const ResolvedSurface* surface = nullptr;
    std::string label;                      ///< room name, ", " and the face's display name
    BaseMaterial substrate = BaseMaterial::Concrete;  ///< adhesive class of the face
    double area = 0.0;                      ///< mm² tiled on the face, decor included
    double maxLoad = 0.0;                   ///< kg/m², heaviest tile plus adhesive
};

/// The working object of one computation: built empty, run once, its estimate moved out.
struct Estimator {
    Estimator(const Project& project, const Catalog& catalog, const EstimateSettings& settings,
              SurfacesProvider surfaces);

    const Project& project;
    const Catalog& catalog;
    const EstimateSettings& settings;
    const SalonRules& rules;
    SurfacesProvider surfaces;

    ProjectEstimate estimate;
    std::map<std::string, TileSums> tiles;            ///< by tile article id
    std::map<std::string, std::int32_t> showerCuts;   ///< cut position key → index of its first cut

    // Consumables by key kind + "|" + article id.
    std::map<std::string, double> consumableKg;
    std::map<std::string, double> consumableM2;
    std::map<std::string, std::string> consumableKind;

    std::set<std::string> adhesiveWarned;             ///< tile articles warned about a missing layer
    std::set<std::string> mosaicGroutWarned;
    std::map<std::pair<std::string, std::string>, std::string> groutChoice;  ///< (finish grout, tile) → grout
    std::map<std::string, double> groutVolume;        ///< grout article → litres
    std::map<std::string, double> groutArea;          ///< grout article → m²

    /// Runs every step of the computation once, in the order the lines come out.
    void runEstimator();
    /// Estimates every laid face of the room, then its works and tallies.
    void estimateRoom(const Room& room);
    /// Counts the tiles, consumables, warnings, works and tally of one laid face.
    void estimateSurface(const Room& room, const ResolvedSurface& surface);

    /// Adds an amount (kg) and a covered area (m²) to the consumable of this kind and article.
    void addConsumable(const std::string& kind, const std::string& sku, double kg, double m2);

    /// Adds the adhesive and grout for areaMm2 (mm²) of this tile laid on the face with this joint (mm).
    void adhesiveAndGrout(FaceSums& face, const Sku& tile, double areaMm2, double jointMm);
    /// Adds the waterproofing of every wet room (bath, toilet) of the project.
    void addWaterproofing();
    /// Turns the collected grout volumes into grout amounts and adds the cleaner of epoxy grouts.
    void addGroutAndCleaner();
    /// Appends one packed line per collected consumable kind and article.
    void addPackedMaterials();
    /// The waste allowance (a fraction) of a consumable kind with its article (may be null).
    double wasteOf(const std::string& kind, const Sku* sku) const;
    /// Warns that a consumable of this kind and article (kg needed) has no catalogue article.
    void warnMissingMaterial(const std::string& kind, const std::string& sku, double kg);

    /// Counts the laid pieces of one layout against its slot articles; regionLabel is ", область «…»"
    /// for a region, empty for the face's main area.
    void slotTiles(FaceSums& face, const layout::LayoutResult& result, const layout::LayoutParams& params,
                   const std::vector<std::string>& slots, const std::string& regionLabel);
    /// Pairs a cut piece of a shower face with the piece at the same place on an earlier face of the
    /// zone, so both come from one tile; false when the piece is the first at its place.
    bool pairShowerCut(const FaceSums& face, const layout::LaidTile& piece, const std::string& sku, TileSums& sums,
                       std::int32_t index);
    /// Appends the tile line of one article and its cut pieces to the cut map.
    void addTileLines(const std::string& sku, const TileSums& sums);
    /// Numbers the article's cut pieces with the tiles they are cut from and appends them to the cut map.
    void numberCutPieces(const TileSums& sums, const layout::PackResult& packed);
    /// Appends the lines of placed products, shower drains and parametric furniture, and the
    /// clearance warnings of every room.
    void addObjectLines();
};

/// A cut piece of the face, not yet numbered nor assigned to a tile.
CutPiece makeCutPiece(const FaceSums& face, const layout::LaidTile& piece, const std::string& sku,
                      const std::string& region);

}  // namespace qor::model
