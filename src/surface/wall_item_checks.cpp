// The checks of a room's wall items: each item must sit on an existing wall and inside it, and two
// cabinets on one wall must not overlap. Sockets, switches and outlets may touch anything.
// The problems are found first and put into words after, so that a page which shows only the
// problems naming one item words only those: 500 crowded cabinets give tens of thousands of pairs.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/translation.h"
#include "surface/room_layout.h"
#include "surface/wall_items.h"

namespace qor::model {
namespace {

// How far an item may reach past a wall end, the floor or the ceiling, or into another cabinet, mm.
constexpr double kSlack = 0.5;

// The three problems: an item on a wall that does not exist, an item off its wall, two cabinets
// that overlap (named in the order of the room's list).
constexpr std::string_view kNoWall = "«%1»: стены %2 нет — перенесите на другую стену";
constexpr std::string_view kOffWall = "«%1» выходит за стену %2 (%3 × %4 мм)";
constexpr std::string_view kOverlap = "«%1» и «%2» на стене %3 пересекаются — разведите их";

using Pair = std::pair<std::size_t, std::size_t>;

// The name an item is shown by: its own, or its kind's title when it has none.
std::string shownName(const WallItem& item) { return item.name.empty() ? wallItemKindTitle(item.kind) : item.name; }

enum class Placement { Inside, NoWall, OffWall };

// Where an item sits: inside an existing wall, on a wall that does not exist, or off its wall.
Placement placement(const Room& room, const WallItem& item)
{
    const double length = wallLength(room, item.wall);
    if (length <= 0.0) return Placement::NoWall;
    const auto& [x, y, w, h] = item.rect;
    if (x < -kSlack || x + w > length + kSlack || y < -kSlack || y + h > room.height + kSlack) return Placement::OffWall;
    return Placement::Inside;
}

std::string placementText(const Room& room, const WallItem& item, Placement where)
{
    const long long number = static_cast<long long>(item.wall) + 1;
    if (where == Placement::NoWall) return trArgs(kNoWall, shownName(item), number);
    return trArgs(kOffWall, shownName(item), number, mmText(wallLength(room, item.wall)), mmText(room.height));
}

// Whether the two rects overlap by more than the slack in both directions. The test is symmetric.
bool overlap(const WallItem& a, const WallItem& b)
{
    const auto& [ax, ay, aw, ah] = a.rect;
    const auto& [bx, by, bw, bh] = b.rect;
    return ax < bx + bw - kSlack && bx < ax + aw - kSlack && ay < by + bh - kSlack && by < ay + ah - kSlack;
}

// The overlapping cabinets of one wall as (lower index, higher index) that pass the filter, in no
// particular order; filtering as they are found keeps tens of thousands of pairs unstored. A sweep
// along each wall by left edge tests a cabinet only against the earlier ones whose right edge (less
// the slack) still lies right of its left edge, which is one half of the overlap test; a cabinet
// dropped for failing it fails it for every later left edge too. A NaN left edge overlaps nothing.
template <typename KeepPair>
std::vector<Pair> overlappingCabinets(const std::vector<WallItem>& items, KeepPair keep)
{
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (isCabinetWallItemKind(items[i].kind) && !std::isnan(items[i].rect[0])) order.push_back(i);
    std::sort(order.begin(), order.end(), [&items](std::size_t a, std::size_t b) {
        if (items[a].wall != items[b].wall) return items[a].wall < items[b].wall;
        return items[a].rect[0] < items[b].rect[0];
    });
    std::vector<Pair> pairs;
    std::vector<std::size_t> reaching;
    for (const std::size_t next : order) {
        const WallItem& b = items[next];
        if (!reaching.empty() && items[reaching.front()].wall != b.wall) reaching.clear();
        std::erase_if(reaching, [&](std::size_t i) { return !(b.rect[0] < items[i].rect[0] + items[i].rect[2] - kSlack); });
        for (const std::size_t i : reaching) {
            const Pair pair{std::min(i, next), std::max(i, next)};
            if (overlap(items[i], b) && keep(pair)) pairs.push_back(pair);
        }
        reaching.push_back(next);
    }
    return pairs;
}

std::string overlapText(const std::vector<WallItem>& items, const Pair& pair)
{
    // Unnamed cabinets are shown by their kind's title here too, never as empty quotes.
    const WallItem& a = items[pair.first];
    return trArgs(kOverlap, shownName(a), shownName(items[pair.second]), static_cast<long long>(a.wall) + 1);
}

// The worded problems whose items pass the filters, in the order found: placement by item, then the
// overlapping pairs as a walk over all pairs meets them. keepItem(i, placement) filters the
// placement problems, keepPair(pair) the overlaps.
template <typename KeepItem, typename KeepPair>
std::vector<std::string> wordProblems(const Room& room, KeepItem keepItem, KeepPair keepPair)
{
    std::vector<std::string> messages;
    const std::vector<WallItem>& items = room.wallItems;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Placement where = placement(room, items[i]);
        if (where != Placement::Inside && keepItem(i, where)) messages.push_back(placementText(room, items[i], where));
    }
    std::vector<Pair> pairs = overlappingCabinets(items, keepPair);
    std::sort(pairs.begin(), pairs.end());
    for (const Pair& p : pairs) messages.push_back(overlapText(items, p));
    return messages;
}

// A text that can neither hold a guillemet nor make one with the bytes beside it (no lone lead byte
// at its end, no lone trailing byte at its start).
bool guillemetFree(std::string_view s)
{
    return s.find("«") == std::string_view::npos && s.find("»") == std::string_view::npos && !s.ends_with('\xC2') &&
           !s.starts_with('\xAB') && !s.starts_with('\xBB');
}

// Which name placeholders of a translated text stand alone in guillemets (bit 0 for %1, bit 1 for
// %2), when the text has no other guillemet; nothing otherwise. names of the args are names, the
// rest numbers.
std::optional<unsigned> enclosedNames(std::string_view key, int names, int args)
{
    const std::string text = tr(key);
    if (text.find_first_of("\x01\x02") != std::string::npos) return std::nullopt;
    std::vector<std::string> fill;
    for (int i = 0; i < args; ++i) fill.push_back(i < names ? std::string(1, static_cast<char>(1 + i)) : "0");
    std::string filled = fillArgs(text, fill);
    unsigned enclosed = 0;
    for (int i = 0; i < names; ++i) {
        const std::string alone = "«" + fill[static_cast<std::size_t>(i)] + "»";
        for (std::size_t at = filled.find(alone); at != std::string::npos; at = filled.find(alone, at)) {
            filled.erase(at, alone.size());
            enclosed |= 1u << i;
        }
    }
    if (!guillemetFree(filled)) return std::nullopt;
    return enclosed;
}

}  // namespace

std::vector<std::string> checkWallItems(const Room& room)
{
    return wordProblems(room, [](std::size_t, Placement) { return true; }, [](const Pair&) { return true; });
}

std::vector<std::string> checkWallItemsNaming(const Room& room, const std::vector<std::string>& labels)
{
    // A problem's text holds «label» exactly when one of the names it shows in guillemets is the
    // label, provided no name or label holds a guillemet and the translated texts put guillemets
    // only round whole names. Then only the problems of the labelled items are worded; otherwise
    // every text is worded and searched.
    const std::vector<WallItem>& items = room.wallItems;
    bool plain = std::all_of(labels.begin(), labels.end(), guillemetFree);
    std::vector<char> labelled(items.size(), 0);
    for (std::size_t i = 0; i < items.size() && plain; ++i) {
        const std::string name = shownName(items[i]);
        plain = guillemetFree(name);
        labelled[i] = std::find(labels.begin(), labels.end(), name) != labels.end();
    }
    const std::optional<unsigned> noWall = plain ? enclosedNames(kNoWall, 1, 2) : std::nullopt;
    const std::optional<unsigned> offWall = plain ? enclosedNames(kOffWall, 1, 4) : std::nullopt;
    const std::optional<unsigned> pair = plain ? enclosedNames(kOverlap, 2, 3) : std::nullopt;
    if (noWall && offWall && pair) {
        auto keepItem = [&](std::size_t i, Placement where) {
            return labelled[i] && ((where == Placement::NoWall ? *noWall : *offWall) & 1u) != 0;
        };
        auto keepPair = [&](const Pair& p) {
            return ((*pair & 1u) && labelled[p.first]) || ((*pair & 2u) && labelled[p.second]);
        };
        return wordProblems(room, keepItem, keepPair);
    }
    std::vector<std::string> kept;
    for (std::string& text : checkWallItems(room)) {
        const bool named = std::any_of(labels.begin(), labels.end(), [&text](const std::string& label) {
            return text.find("«" + label + "»") != std::string::npos;
        });
        if (named) kept.push_back(std::move(text));
    }
    return kept;
}

}  // namespace qor::model
