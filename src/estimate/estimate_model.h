#pragma once
// The estimate of a project: its lines, the cut pieces of all tiled faces, the per-room and
// per-face tallies, warnings and money totals, the settings of a computation, and the groups the
// lines fall into. Money is kopecks in signed 64-bit integers; areas are square metres.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "geom/geometry.h"
#include "model/salon_rules.h"
#include "model/shared_list.h"

namespace qor::model {

struct Catalog;

/// One line the salon sells for the project: a tile, consumable, object, profile, finish or work.
struct EstimateLine {
    std::string key;               ///< SKU, material or asset id, or a prefixed key
    std::string name;
    std::string kind = "tile";     ///< "tile", "object", "work", "finish", "profile", consumables
    double kg = 0.0;               ///< consumables: amount with the waste allowance
    double laidM2 = 0.0;           ///< tiles: area laid; consumables: area covered
    double discountPct = 0.0;
    std::int64_t discount = 0;
    std::int32_t whole = 0;        ///< whole tiles laid, decor pieces included
    std::int32_t cuts = 0;         ///< cut pieces laid
    std::int32_t cutTiles = 0;     ///< tiles consumed by the cuts after reuse of offcuts
    std::int32_t sheets = 0;       ///< mosaic sheets needed before reserve; 0 for other tiles
    std::int32_t savedTiles = 0;   ///< cuts − cutTiles
    std::int64_t withReserve = 0;  ///< tiles (or sheets) with the reserve, before whole packs
    std::int64_t bought = 0;       ///< pieces bought, or the count of a line sold by piece
    std::int64_t packs = 0;
    double m2 = 0.0;               ///< area bought (tiles) or priced (finishes, works by area)
    double reserve = 0.0;          ///< fraction; the waste allowance for consumables
    bool reserveManual = false;    ///< the reserve comes from a deal edit
    std::int64_t sum = 0;          ///< line total before discounts
    double overagePct = 0.0;       ///< tiles: bought beyond laid, percent of the laid area
    double cutWastePct = 0.0;      ///< tiles: the part of the overage lost in offcuts
    double reservePct = 0.0;       ///< tiles: overagePct − cutWastePct
    double lengthM = 0.0;          ///< profiles: running metres
    std::string unit;              ///< unit of qty ("шт", "уп.", "кг", "м²", …)
    std::string priceUnit;         ///< unit the price is given for
    double qty = 0.0;
    std::int64_t unitPrice = 0;    ///< kopecks per priceUnit
    bool qtyManual = false;
    bool priceManual = false;
    double calcQty = 0.0;          ///< qty as calculated, before hand edits
    std::int64_t calcSum = 0;      ///< sum as calculated, before hand edits

    friend bool operator==(const EstimateLine&, const EstimateLine&) = default;
};

/// One cut tile piece and the whole tile it is cut from.
struct CutPiece {
    std::int32_t number = 0;  ///< 1-based position in the estimate's cuts
    std::string sku;
    std::string roomId;
    std::string roomName;
    std::string surfaceKey;
    std::string surfaceName;
    std::string region;       ///< label of the region the piece lies in; empty for the main area
    double length = 0.0;      ///< mm, the longer extent
    double width = 0.0;       ///< mm, the shorter extent
    std::int32_t tile = 0;    ///< 1-based number of the whole tile, counted per SKU
    bool fromOffcut = false;  ///< a later piece of an already cut tile
    double x = 0.0;           ///< mm, the piece's place inside its tile
    double y = 0.0;
    geom::Box bounds;         ///< as laid on the face; empty when unknown

    friend bool operator==(const CutPiece&, const CutPiece&) = default;
};

/// What one tile slot of a face uses: area, whole and cut pieces, and its share of the tile sums.
struct SlotUsage {
    std::string sku;
    std::string label;
    double m2 = 0.0;
    std::int32_t whole = 0;
    std::int32_t cut = 0;
    std::int64_t share = 0;

    friend bool operator==(const SlotUsage&, const SlotUsage&) = default;
};

/// The tally of one face for works and shares.
struct FaceTally {
    std::string key;
    std::string name;
    bool horizontal = false;  ///< a floor or the top of a solid
    double laidM2 = 0.0;      ///< tiled area
    double otherM2 = 0.0;     ///< area finished otherwise
    std::string base;         ///< finish kind of the face
    std::int32_t cuts = 0;
    std::int32_t holes = 0;
    std::int32_t decor = 0;
    std::string groutSku;
    std::vector<SlotUsage> usage;
    std::int64_t tileShare = 0;

    friend bool operator==(const FaceTally&, const FaceTally&) = default;
};

/// The tally of one room: its faces and their sums.
struct RoomTally {
    std::string roomId;
    std::string roomName;
    std::vector<FaceTally> faces;
    double laidM2 = 0.0;
    double otherM2 = 0.0;
    std::int32_t cuts = 0;
    std::int32_t holes = 0;
    std::int32_t decor = 0;
    double miterM = 0.0;         ///< metres of mitred outer corners
    std::int64_t tileShare = 0;  ///< the room's share of the tile lines' sums

    friend bool operator==(const RoomTally&, const RoomTally&) = default;
};

/// The estimate of one project, built anew by each computation and not edited afterwards.
struct ProjectEstimate {
    std::vector<EstimateLine> lines;
    std::vector<CutPiece> cuts;
    std::int64_t subtotal = 0;           ///< Σ line sums
    std::int64_t lineDiscounts = 0;      ///< Σ line discounts
    std::int64_t projectDiscount = 0;
    std::int64_t vat = 0;                ///< tax contained in or added to the total
    bool pricesIncludeVat = true;
    double vatPct = 0.0;
    double projectDiscountPct = 0.0;
    std::int64_t total = 0;
    /// The warnings, held as shared records like the tallies: most are given by the rooms' faces.
    SharedList<std::string> warnings;
    /// The room tallies, held as shared records: a copy of the estimate, and the next estimate of
    /// unchanged rooms, share them instead of copying every face's tally.
    SharedList<RoomTally> rooms;
    std::vector<EstimateLine> excluded;  ///< taken out by deal edits or the salon's hidden list

    /// Tiled m² of the tallied faces, to 0.01: upright faces for "wall", horizontal for "floor", else all.
    double basisArea(std::string_view basis) const;
    /// Sets the units, quantity, unit price and calculated values of every line.
    void computeLineUnits(const Catalog& catalog);
    /// Splits every tile line's sum over the face usages of its article, to the kopeck.
    void shareTileSums(const Catalog& catalog);
    /// Fills the line discounts, the project discount, the tax and the total.
    void computeTotals(const Deal& deal, const SalonRules& rules);
    /// The lines of kind "work", in line order; valid while the estimate lives.
    std::vector<const EstimateLine*> workLines() const;

    friend bool operator==(const ProjectEstimate&, const ProjectEstimate&) = default;
};

/// The settings of an estimate computation.
struct EstimateSettings {
    bool packCuts = true;  ///< cut pieces share whole tiles; false: one tile per cut
    bool cutMap = true;    ///< list the cut pieces; false: the lines, tallies and totals only
    bool tileShares = true;  ///< share the tile lines' sums out to the tallies; false: their shares stay 0
    double kerf = 2.0;     ///< mm lost at every saw cut
    SalonRules rules;      ///< the salon's consumption and price rules

    friend bool operator==(const EstimateSettings&, const EstimateSettings&) = default;
};

/// The group key of a line kind; "group:materials" for kinds of no other group.
std::string groupKeyOfKind(std::string_view kind);
/// The translated title of a group key, or the text itself when it is no group key.
std::string groupTitle(std::string_view groupKey);
/// The five group keys in their display order.
const std::vector<std::string>& estimateGroups();

}  // namespace qor::model
