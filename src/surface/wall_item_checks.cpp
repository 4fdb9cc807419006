// The checks of a room's wall items: each item must sit on an existing wall and inside it, and two
// cabinets on one wall must not overlap. Sockets, switches and outlets may touch anything.

#include <cstddef>
#include <string>
#include <vector>

#include "base/translation.h"
#include "surface/room_layout.h"
#include "surface/wall_items.h"

namespace qor::model {
namespace {

// How far an item may reach past a wall end, the floor or the ceiling, or into another cabinet, mm.
constexpr double kSlack = 0.5;

// The name an item is shown by: its own, or its kind's title when it has none.
std::string shownName(const WallItem& item) { return item.name.empty() ? wallItemKindTitle(item.kind) : item.name; }

void checkPlacement(const Room& room, const WallItem& item, std::vector<std::string>& messages)
{
    const double length = wallLength(room, item.wall);
    const long long number = static_cast<long long>(item.wall) + 1;
    if (length <= 0.0) {
        messages.push_back(trArgs("«%1»: стены %2 нет — перенесите на другую стену", shownName(item), number));
        return;
    }
    const auto& [x, y, w, h] = item.rect;
    if (x < -kSlack || x + w > length + kSlack || y < -kSlack || y + h > room.height + kSlack)
        messages.push_back(trArgs("«%1» выходит за стену %2 (%3 × %4 мм)", shownName(item), number, mmText(length),
                                  mmText(room.height)));
}

// Whether the two rects overlap by more than the slack in both directions.
bool overlap(const WallItem& a, const WallItem& b)
{
    const auto& [ax, ay, aw, ah] = a.rect;
    const auto& [bx, by, bw, bh] = b.rect;
    return ax < bx + bw - kSlack && bx < ax + aw - kSlack && ay < by + bh - kSlack && by < ay + ah - kSlack;
}

}  // namespace

std::vector<std::string> checkWallItems(const Room& room)
{
    std::vector<std::string> messages;
    for (const WallItem& item : room.wallItems) checkPlacement(room, item, messages);
    const std::vector<WallItem>& items = room.wallItems;
    for (std::size_t i = 0; i < items.size(); ++i) {
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            const WallItem& a = items[i];
            const WallItem& b = items[j];
            if (a.wall != b.wall || !isCabinetWallItemKind(a.kind) || !isCabinetWallItemKind(b.kind)) continue;
            // Unnamed cabinets are shown by their kind's title here too, never as empty quotes.
            if (overlap(a, b))
                messages.push_back(trArgs("«%1» и «%2» на стене %3 пересекаются — разведите их", shownName(a),
                                          shownName(b), static_cast<long long>(a.wall) + 1));
        }
    }
    return messages;
}

}  // namespace qor::model
