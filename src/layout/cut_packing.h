#pragma once
// Packing of cut pieces into whole tiles: a guillotine best-area-fit packing that reuses offcuts,
// so the estimate can count the tiles the cuts of one article really consume.

#include <cstdint>
#include <vector>

namespace qor::model {

/// One cut piece to pack; extents in mm along the tile's width and height.
struct PackItem {
    double length = 0.0;      ///< extent along the tile's width
    double width = 0.0;       ///< extent along the tile's height
    std::int32_t index = 0;   ///< the caller's number of the piece

    friend bool operator==(const PackItem&, const PackItem&) = default;
};

}  // namespace qor::model

namespace qor::layout {

/// Saw and offcut settings of the packing.
struct PackOptions {
    double kerf = 0.0;     ///< mm lost at every saw cut
    double minFree = 0.0;  ///< mm; an offcut narrower or lower than this is thrown away
};

/// Where one piece is cut: its lower-left corner in a whole tile.
struct PackPlacement {
    std::int32_t index = 0;  ///< the piece's index
    std::int32_t tile = 0;   ///< 0-based number of the whole tile
    double x = 0.0;
    double y = 0.0;

    friend bool operator==(const PackPlacement&, const PackPlacement&) = default;
};

/// The tiles opened, every piece's place in packing order, and the pieces cut from offcuts.
struct PackResult {
    std::int32_t tiles = 0;
    std::vector<PackPlacement> placements;
    std::int32_t fromOffcuts = 0;

    friend bool operator==(const PackResult&, const PackResult&) = default;
};

/// Rectangle checks after which the packing stops looking for offcuts: every piece left then
/// opens a tile of its own, so a huge list of pieces costs linear time and never under-counts.
inline constexpr std::int64_t kMaxPackChecks = 50'000'000;

/// Packs the pieces, largest area first and never rotated, into tiles of the given size (mm).
PackResult packCutPieces(const std::vector<model::PackItem>& pieces, double tileWidth, double tileHeight,
                         const PackOptions& options);
/// packCutPieces with the pieces' packing order given, as packingOrder or packingOrderFrom gives it.
PackResult packCutPieces(const std::vector<model::PackItem>& pieces, const std::vector<std::uint32_t>& order,
                         double tileWidth, double tileHeight, const PackOptions& options);

/// The positions of the pieces in the order they are packed: largest area first, equal areas
/// (NaN counting as infinite) in the order given.
std::vector<std::uint32_t> packingOrder(const std::vector<model::PackItem>& pieces);
/// packingOrder of `pieces` worked out from the packing order of an earlier list, for lists that
/// differ in one run of pieces (the pieces one room adds to an article): the pieces before and after
/// that run keep their earlier order and only the run is sorted in.
std::vector<std::uint32_t> packingOrderFrom(const std::vector<model::PackItem>& earlier,
                                            const std::vector<std::uint32_t>& earlierOrder,
                                            const std::vector<model::PackItem>& pieces);

}  // namespace qor::layout
