#pragma once
// The working state of one estimate computation: the project's inputs, the estimate being built and
// the sums collected over all rooms before the lines are emitted. Internal to the estimate's source
// files; the rest of the program sees only `computeEstimate` and the estimate records.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "estimate/estimate.h"
#include "estimate/estimate_model.h"
#include "layout/cut_packing.h"
#include "model/enums.h"
#include "model/project.h"
#include "surface/face_materials.h"
#include "surface/resolve_surface.h"

namespace qor::model {

struct Catalog;
struct Project;
struct Room;
struct Sku;

/// The room and face names a face's cut pieces carry into the cut map.
struct CutPlace {
    std::string roomId;
    std::string roomName;
    std::string surfaceKey;
    std::string surfaceName;
};

/// A cut piece as the face pass finds it; it becomes a CutPiece of the cut map when numbered.
struct CutSource {
    std::int32_t place = 0;   ///< index into Estimator::cutPlaces
    std::int32_t region = 0;  ///< index into Estimator::regionNames
    double length = 0.0;      ///< mm, the longer extent
    double width = 0.0;       ///< mm, the shorter extent
    geom::Box bounds;
};

/// Everything collected for one tile article over the whole project.
struct TileSums {
    std::int32_t whole = 0;                 ///< whole pieces laid, decor pieces included
    std::int32_t ownTileCuts = 0;           ///< cut pieces that take a whole tile of their own
    std::vector<PackItem> packable;          ///< cut pieces offered to cut packing
    std::int32_t cutCount = 0;              ///< cut pieces laid; pieces hold them for the cut map
    std::vector<CutSource> pieces;          ///< every cut piece in the order laid; empty without the cut map
    std::vector<std::int32_t> ownTileIndices;
    std::vector<std::pair<std::int32_t, std::int32_t>> sameAs;  ///< (piece, earlier piece of the same tile)
    std::map<std::string, std::int32_t> showerCuts;  ///< cut position key → index of its first cut
    double area = 0.0;                      ///< mm² of all laid pieces, decor not included
};

/// Where the adhesive and grout of one tile article laid with one joint and one finish grout on a face
/// are summed, found at the face's first piece of it and reused for the others.
struct ConsumableSlots {
    std::string tile;         ///< article id
    std::string finishGrout;  ///< the finish's grout article when the slots were found
    double joint = 0.0;
    double groutPerM2 = 0.0;     ///< litres of grout per m²
    double adhesiveRate = 0.0;   ///< kg of adhesive per m²
    double* groutVolume = nullptr;
    double* groutArea = nullptr;
    double* adhesiveKg = nullptr;
    double* adhesiveM2 = nullptr;
};

/// One face while it is being estimated.
struct FaceSums {
    const Room* room = nullptr;
    const ResolvedSurface* surface = nullptr;
    std::string label;                      ///< room name, ", " and the face's display name
    BaseMaterial substrate = BaseMaterial::Concrete;  ///< adhesive class of the face
    double area = 0.0;                      ///< mm² tiled on the face, decor included
    double maxLoad = 0.0;                   ///< kg/m², heaviest tile plus adhesive
    std::int32_t cutPlace = -1;             ///< index into Estimator::cutPlaces, -1 before the first cut
    std::vector<ConsumableSlots> consumables;  ///< per tile article and joint met on the face
};

/// A warning given once per tile article over the project, about its adhesive layer or its mosaic grout.
struct WarnedOnce {
    std::size_t warning = 0;  ///< index into the estimate's warnings
    bool adhesive = false;    ///< kept in adhesiveWarned; else in mosaicGroutWarned
    std::string tile;
};

/// What the face pass collects over the rooms before the lines are emitted.
struct EstimateSums {
    std::map<std::string, TileSums> tiles;            ///< by tile article id
    std::vector<std::string> regionNames{std::string()};  ///< region labels of cut pieces; 0: the main area
    std::vector<CutPlace> cutPlaces;                  ///< one per face that has cut pieces

    // Consumables by key kind + "|" + article id.
    std::map<std::string, double> consumableKg;
    std::map<std::string, double> consumableM2;
    std::map<std::string, std::string> consumableKind;

    std::set<std::string> adhesiveWarned;             ///< tile articles warned about a missing layer
    std::set<std::string> mosaicGroutWarned;
    std::vector<WarnedOnce> warnedOnce;               ///< the warnings of both kinds, in the order given
    std::map<std::pair<std::string, std::string>, std::string> groutChoice;  ///< (finish grout, tile) → grout
    std::map<std::string, double> groutVolume;        ///< grout article → litres
    std::map<std::string, double> groutArea;          ///< grout article → m²
};

/// What one room adds to an estimate, counted from nothing: its sums, warnings and tally. It depends
/// on the room, its laid faces, the catalogue and the settings only.
struct RoomPart : EstimateSums {
    SharedList<std::string> warnings;
    SharedList<RoomTally> tallies;
    double waterproofedM2 = 0.0;  ///< what waterproofedM2 gives for the room
    std::vector<FinishGroupAreas> finishes;  ///< what roomFinishGroups gives for the room
};

/// What the room pass of an estimate collects from the rooms' parts in order: the sums, the
/// warnings and tallies so far, and what the line steps derive from these alone. Kept while the
/// estimates that follow have the same parts in the same order, as those of edits to anything but
/// the rooms do; the line steps then read it instead of merging every room again.
struct RoomsPass : EstimateSums {
    std::vector<std::shared_ptr<const RoomPart>> parts;  ///< the parts it was collected from, held
    std::vector<SharedList<Room>::Record> records;       ///< the rooms of the last estimate that used it
    SharedList<std::string> warnings;
    SharedList<RoomTally> tallies;  ///< with the tile shares of `sharedFor` once `shared`
    bool shared = false;
    std::map<std::string, std::int64_t> sharedFor;  ///< the tile line sums the tallies' shares are of
    std::map<std::string, std::shared_ptr<const layout::PackResult>> packed;  ///< by article, once packed
    /// The lines and warnings of the objects, profiles and finishes, which depend on the rooms
    /// alone, once made.
    bool roomLinesMade = false;
    std::vector<EstimateLine> roomLines;
    SharedList<std::string> roomLineWarnings;
};

/// The sums of the estimate's tile lines by article, which the tile shares split.
std::map<std::string, std::int64_t> tileLineSums(const ProjectEstimate& estimate);

/// The working object of one computation: built empty, run once, its estimate moved out.
struct Estimator : EstimateSums {
    Estimator(const Project& project, const Catalog& catalog, const EstimateSettings& settings,
              SurfacesProvider surfaces, EstimateRooms* rooms = nullptr);

    const Project& project;
    const Catalog& catalog;
    const EstimateSettings& settings;
    const SalonRules& rules;
    SurfacesProvider surfaces;
    EstimateRooms* rooms;  ///< parts of rooms kept from earlier computations; may be null

    ProjectEstimate estimate;
    /// The part each room was added from, by room index, while `rooms` keeps them.
    std::vector<const RoomPart*> roomParts;
    /// The room pass the lines are built from while `rooms` keeps it, else null.
    std::shared_ptr<RoomsPass> pass;
    /// The tile sums, cut places and region names the line steps read: the pass's, else the
    /// estimator's own.
    const EstimateSums* collected = this;

    /// Runs every step of the computation once, in the order the lines come out.
    void runEstimator();
    /// Collects the rooms: their sums, warnings, tallies, waterproofing and shower materials; taken
    /// from the kept pass of the same parts while `rooms` keeps one.
    void roomPass();
    /// Adds every room of the project in order, then their waterproofing and shower materials.
    void collectRooms();
    /// Adds every room of the project in order, each from its part in roomParts when these are
    /// taken, else counted now.
    void addRooms();
    /// Adds the room's part, counted now.
    void addRoom(const Room& room);
    /// The room's part kept in `rooms`, counted now when none is kept.
    std::shared_ptr<const RoomPart> keptPart(const Room& room);
    /// Appends the lines of objects, profiles and finishes, with their warnings; taken from the pass
    /// once made there.
    void addRoomLines();
    /// Shares the tile sums out to the tallies, unless the pass's tallies hold the shares of these sums.
    void shareTiles();
    /// The article's cuts packed into tiles of this size, kept where `rooms` keeps packings.
    std::shared_ptr<const layout::PackResult> packingOf(const std::string& sku, const TileSums& sums, double width,
                                                        double height, const layout::PackOptions& options);
    /// Adds the room's part; a part that meets what earlier rooms collected (a shower cut position,
    /// a grout choice or a tally of the same key) is counted into the sums directly instead, as it
    /// depends on them.
    void addPart(const Room& room, const RoomPart& part);
    /// Reserves the cut places and the cut lists of every article for the parts' sums.
    void reserveFor(const std::vector<const RoomPart*>& parts);
    /// The room's part, counted by an estimator of its own.
    RoomPart roomPart(const Room& room) const;
    /// Whether the part counted from nothing is what the room adds to the sums collected so far.
    bool fits(const RoomPart& part, const Room& room) const;
    /// Adds the part to the sums, the warnings and the tallies, as if counted here.
    void mergeRoom(const RoomPart& part);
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
    /// m² waterproofed in the room: its floor and a band at the foot of its walls; 0 for a dry room
    /// or when the salon waterproofs no room.
    double waterproofedM2(const Room& room) const;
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
    /// Records the names the face's cut pieces carry and returns their index in cutPlaces.
    std::int32_t addCutPlace(const FaceSums& face);
    /// Pairs a cut piece of a shower face with the piece at the same place on an earlier face of the
    /// zone, so both come from one tile; false when the piece is the first at its place.
    bool pairShowerCut(const FaceSums& face, const layout::LaidTile& piece, const std::string& sku, TileSums& sums,
                       std::int32_t index);
    /// Appends the tile line of one article and its cut pieces to the cut map.
    void addTileLines(const std::string& sku, const TileSums& sums);
    /// Appends the article's cut pieces to the cut map, numbered and with the tiles they are cut from.
    void numberCutPieces(const std::string& sku, const TileSums& sums, const layout::PackResult& packed);
    /// Appends the lines of placed products, shower drains and parametric furniture, and the
    /// clearance warnings of every room.
    void addObjectLines();
};

/// A cut piece of the face (place and region indexing the estimator's lists), not yet numbered nor
/// assigned to a tile.
CutSource cutSourceOf(const layout::LaidTile& piece, std::int32_t place, std::int32_t region);

}  // namespace qor::model
