#pragma once
// The result of laying a pattern on a face: every laid piece with its outline, area and cut parts,
// and the counts the estimate and the searches read.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "geom/geometry.h"

namespace qor::layout {

/// One laid piece: a whole tile or a cut of one.
struct LaidTile {
    std::int32_t slot = 0;         ///< the motif slot (which article of the finish)
    geom::Polygon outline;         ///< the whole tile, face coordinates, counter-clockwise
    double fullArea = 0.0;         ///< area of the whole tile, mm²
    double area = 0.0;             ///< laid area of this piece, mm²
    bool whole = false;
    double minWidth = 0.0;         ///< shorter side (whole) or narrowest width of the cut parts, mm
    bool narrow = false;           ///< a cut narrower than the minimal cut
    geom::Box bounds;              ///< box of the laid part, face coordinates
    double longExtent = 0.0;       ///< extent along the tile box's longer side, mm
    double shortExtent = 0.0;      ///< extent along the tile box's shorter side, mm
    std::vector<geom::Shape> parts;  ///< laid parts of a cut, face coordinates; empty when whole
    std::int32_t variant = 0;      ///< index of the tile face image shown on the piece
    std::int32_t sheet = -1;       ///< mosaic sheet of the piece, -1 for ordinary patterns
};

/// The laid pieces of a layout. Copies share one list until one of them is changed, so a layout
/// handed out of the lay cache or kept beside it costs no copy of its pieces; every access that can
/// change the list (any non-const one) first makes it this copy's own. A reference or iterator got
/// through such an access is this copy's only while no copy of it is made.
class LaidTiles {
public:
    using List = std::vector<LaidTile>;
    using value_type = LaidTile;
    using size_type = List::size_type;
    using iterator = List::iterator;
    using const_iterator = List::const_iterator;

    LaidTiles() = default;
    LaidTiles(List tiles) : list_(std::make_shared<List>(std::move(tiles))) {}
    LaidTiles(std::initializer_list<LaidTile> tiles) : list_(std::make_shared<List>(tiles)) {}

    /// The pieces, for reading.
    const List& list() const { return list_ ? *list_ : none(); }
    operator const List&() const { return list(); }
    /// The pieces, for changing: the list is first made this copy's own.
    List& edit()
    {
        if (!list_) {
            list_ = std::make_shared<List>();
        } else if (list_.use_count() > 1) {
            list_ = std::make_shared<List>(*list_);
        }
        return *list_;
    }

    size_type size() const { return list().size(); }
    bool empty() const { return list().empty(); }
    const_iterator begin() const { return list().begin(); }
    const_iterator end() const { return list().end(); }
    const_iterator cbegin() const { return list().begin(); }
    const_iterator cend() const { return list().end(); }
    const LaidTile& operator[](size_type i) const { return list()[i]; }
    const LaidTile& front() const { return list().front(); }
    const LaidTile& back() const { return list().back(); }

    iterator begin() { return edit().begin(); }
    iterator end() { return edit().end(); }
    LaidTile& operator[](size_type i) { return edit()[i]; }
    LaidTile& front() { return edit().front(); }
    LaidTile& back() { return edit().back(); }
    void push_back(const LaidTile& tile) { edit().push_back(tile); }
    void push_back(LaidTile&& tile) { edit().push_back(std::move(tile)); }
    template <typename... Args>
    LaidTile& emplace_back(Args&&... args)
    {
        return edit().emplace_back(std::forward<Args>(args)...);
    }
    void reserve(size_type n) { edit().reserve(n); }
    void resize(size_type n) { edit().resize(n); }
    /// Empties this copy only; other copies keep the pieces.
    void clear() { list_.reset(); }

private:
    static const List& none()
    {
        static const List empty;
        return empty;
    }

    std::shared_ptr<List> list_;
};

/// What a lay measured of its cut pieces.
enum class CutMeasure {
    Widths,       ///< every cut's narrowest width
    NarrowFlags,  ///< only whether each cut is narrow; a cut's minWidth is NaN
};

/// The laid pieces of one face with their counts; `error` is empty on success.
struct LayoutResult {
    LaidTiles pieces;
    std::int32_t whole = 0;
    std::int32_t cut = 0;
    std::int32_t narrow = 0;
    double tiledArea = 0.0;  ///< sum of the pieces' laid areas, mm²
    double minCut = 0.0;     ///< minimal cut the layout was judged with, mm
    CutMeasure measured = CutMeasure::Widths;
    std::string error;
    std::int32_t sheets = 0;                   ///< mosaic sheets used
    std::vector<geom::Polygon> sheetOutlines;  ///< outline of every used sheet, face coordinates
};

}  // namespace qor::layout
