/*
 * Supplies titles and default sizes for the things mounted on a wall, and turns the non-cabinet
 * ones into round cut-outs of the wall finish. Before laying, addWallItemHoles finds the face's
 * wall from its key, collects that wall's hole outlines and appends them to the finish as insets
 * tagged with kHolePrefix. After laying, relaxHoleCuts picks the same insets out again by that tag
 * and corrects the pieces that were flagged narrow merely because a hole went through them. The
 * finish given to relaxHoleCuts must therefore still hold the insets that addWallItemHoles added.
 */
#include "surface/wall_items.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>
#include <string_view>
#include <system_error>

#include "base/name_table.h"
#include "base/translation.h"
#include "geom/polygon.h"

namespace qor::model {
namespace {

// The order matches kSizes in wallItemDefaults, so a new kind has to take the same position in
// both tables.
constexpr std::array<const char*, 5> kKindTitles{"Шкаф нижний", "Шкаф верхний", "Розетка", "Выключатель",
                                                 "Вывод воды"};
constexpr std::array<const char*, 4> kLineTitles{"Вывод воды", "ХВС", "ГВС", "Канализация"};

constexpr int kHolePoints = 24;
constexpr double kWaterHoleD = 40.0;
constexpr double kBoxHoleD = 68.0;  // a socket or switch box
constexpr std::string_view kHolePrefix = "hole:";
// Overlap and area slack when deciding whether a cut piece is a whole tile with a hole in it, mm².
constexpr double kAreaSlack = 1.0;

// The wall index of a "wall:" key: an optional sign and the leading digits; none without digits.
std::optional<int> wallIndexOfKey(std::string_view key)
{
    constexpr std::string_view prefix = "wall:";
    if (!key.starts_with(prefix)) return std::nullopt;
    std::string_view rest = key.substr(prefix.size());
    // std::from_chars accepts a minus sign but not a plus, so the plus is dropped first.
    if (rest.starts_with('+')) rest.remove_prefix(1);
    int index = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), index);
    // Covers both missing digits and a number too large for int. Text after the digits is ignored,
    // so "wall:3:left" gives 3.
    if (ec != std::errc()) return std::nullopt;
    return index;
}

// The name of the last item with the id; empty when none has it.
std::string itemNameById(const Room& room, const std::string& id)
{
    std::string name;
    for (const WallItem& item : room.wallItems)
        if (item.id == id) name = item.name;
    return name;
}

// Cut-outs without the prefix are left out, so a piece cut by one of them keeps its narrow flag.
std::vector<geom::Polygon> holeInsets(const SurfaceFinish& finish)
{
    std::vector<geom::Polygon> holes;
    for (const Inset& inset : finish.insets)
        if (inset.kind == InsetKind::Cutout && inset.id.starts_with(kHolePrefix)) holes.push_back(inset.polygon);
    return holes;
}

// A narrow cut whose missing area is all hole is a whole tile with a hole drilled in it.
void relaxPieces(const std::vector<geom::Polygon>& holes, layout::LayoutResult& result)
{
    for (layout::LaidTile& piece : result.pieces) {
        if (piece.whole || !piece.narrow) continue;
        double overlap = 0.0;
        for (const geom::Polygon& hole : holes) overlap += geom::absArea(geom::clipConvex(hole, piece.outline));
        // A 68 mm hole has a 24-point outline of about 3590 mm². Wholly inside a 200 × 200 tile it
        // leaves about 36410 mm², and the sum reaches 40000, so the piece is relaxed. Had the
        // wall's end also trimmed 10 mm off, the sum would be about 38000 and the piece would stay
        // narrow.
        if (overlap <= kAreaSlack || piece.area + overlap < piece.fullArea - kAreaSlack) continue;
        piece.narrow = false;
        piece.minWidth = std::min(piece.bounds.maxX - piece.bounds.minX, piece.bounds.maxY - piece.bounds.minY);
        // The result's count has to follow the flag. A second pass skips the piece, as its flag is
        // already clear, so nothing is subtracted twice.
        --result.narrow;
    }
}

}  // namespace

std::string wallItemKindTitle(WallItemKind kind) { return tr(nameOf(kKindTitles, kind, WallItemKind::Socket)); }

std::string outletTitle(OutletLine line) { return tr(nameOf(kLineTitles, line, OutletLine::None)); }

WallItem wallItemDefaults(WallItemKind kind)
{
    struct Size {
        double y, w, h, depth;
    };
    // By kind value: base cabinet, wall cabinet, socket, switch, water; x is always 0.
    static constexpr std::array<Size, 5> kSizes{{
        {0, 600, 900, 600}, {1500, 600, 720, 320}, {1060, 80, 80, 0}, {860, 80, 80, 0}, {470, 60, 60, 0}}};
    WallItem item;
    item.kind = kind;
    item.name = wallItemKindTitle(kind);
    const std::size_t i = nameIndex<kSizes.size()>(kind);
    // A kind outside the table keeps the rect and depth of a fresh WallItem.
    if (i < kSizes.size()) {
        item.rect = {0.0, kSizes[i].y, kSizes[i].w, kSizes[i].h};
        item.depth = kSizes[i].depth;
    }
    return item;
}

bool isCabinetWallItemKind(WallItemKind kind)
{
    return kind == WallItemKind::BaseCabinet || kind == WallItemKind::WallCabinet;
}

double wallItemProtrusion(const WallItem& item)
{
    // Tested before depth, because cabinets carry a real depth (600 or 320 by default) that must
    // not count here.
    if (isCabinetWallItemKind(item.kind)) return 0.0;
    if (item.depth > 0.0) return item.depth;
    return item.kind == WallItemKind::Water ? kWaterHoleD : kBoxHoleD;
}

double wallItemHoleDiameter(const WallItem& item)
{
    if (isCabinetWallItemKind(item.kind)) return 0.0;
    if (item.holeD > 0.0) return item.holeD;
    return item.kind == WallItemKind::Water ? kWaterHoleD : kBoxHoleD;
}

geom::Polygon wallItemHoleOutline(const WallItem& item)
{
    const double d = wallItemHoleDiameter(item);
    if (d <= 0.0) return {};
    // The hole is centred on the rect but not sized by it. A default socket (y 1060, 80 × 80) has
    // its centre at (40, 1100) and, with radius 34, its first point at (74, 1100).
    const geom::Vec2 c{item.rect[0] + item.rect[2] / 2.0, item.rect[1] + item.rect[3] / 2.0};
    geom::Polygon outline;
    outline.reserve(kHolePoints);
    for (int i = 0; i < kHolePoints; ++i) {
        const double a = i * 2.0 * std::numbers::pi / kHolePoints;
        outline.push_back(c + (d / 2.0) * geom::Vec2{std::cos(a), std::sin(a)});
    }
    return outline;
}

std::vector<WallItemHole> wallItemHoles(const Room& room, int wall)
{
    std::vector<WallItemHole> holes;
    for (const WallItem& item : room.wallItems) {
        if (item.wall != wall) continue;
        geom::Polygon outline = wallItemHoleOutline(item);
        if (!outline.empty()) holes.push_back({item.id, std::move(outline)});
    }
    return holes;
}

// Existing insets stay and nothing is checked for duplicates, so a second call on the same finish
// would add the holes again and relaxPieces would count their overlap twice.
void addWallItemHoles(const Room& room, const Surface& face, SurfaceFinish& finish)
{
    if (face.kind != SurfaceKind::Wall || room.wallItems.empty()) return;
    const std::optional<int> wall = wallIndexOfKey(face.key);
    if (!wall) return;
    for (WallItemHole& hole : wallItemHoles(room, *wall)) {
        Inset inset;
        inset.id = std::string(kHolePrefix) + hole.id;
        inset.name = itemNameById(room, hole.id);
        inset.kind = InsetKind::Cutout;
        inset.polygon = std::move(hole.outline);
        finish.insets.push_back(std::move(inset));
    }
}

void relaxHoleCuts(const SurfaceFinish& finish, LaidFinish& laid)
{
    const std::vector<geom::Polygon> holes = holeInsets(finish);
    if (holes.empty()) return;
    relaxPieces(holes, laid.layout.main);
    // Each region keeps its own pieces and narrow count, so it is corrected separately from the
    // main layout.
    for (layout::RegionLayout& region : laid.layout.regions) relaxPieces(holes, region.result);
}

}  // namespace qor::model
