// The read-only parts of a product's page: the clearances its card asks for, the room's placement
// problems with this product, and the hints on its wall, its group and dragging it on the plan.
#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QStringList>

#include "base/number_format.h"
#include "desktop/session/session.h"
#include "model/catalog.h"
#include "model/room.h"
#include "room/clearance.h"
#include "room/surface_kinds.h"
#include "ui/kit/fold_section.h"
#include "ui/properties/panel_logic.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

// The numbers the user knows the walls by, as the wall buttons give them (Room::wallNumber): each
// wall once, a curved wall's segments one wall, in ascending order.
QStringList linkedWallNumbers(const model::Room& room, const std::vector<int>& segments)
{
    // The input holds contour segment indices, the result the numbers shown to the user; several
    // segments can share one number.
    std::vector<int> walls;
    for (const int segment : segments) walls.push_back(room.wallNumber(segment));
    std::sort(walls.begin(), walls.end());
    // std::unique drops only neighbouring repeats, so the sort has to come first: 3, 1, 3 becomes
    // 1, 3, 3 and then 1, 3.
    walls.erase(std::unique(walls.begin(), walls.end()), walls.end());
    QStringList numbers;
    for (const int wall : walls) numbers << QString::fromStdString(integerText(wall));
    return numbers;
}

// Takes a segment index, not a number the user knows; the single-wall hints need no sorting or
// merging.
QString linkedWallNumber(const model::Room& room, int segment)
{
    return QString::fromStdString(integerText(room.wallNumber(segment)));
}

}  // namespace

// The two sections are independent: a null asset drops the card's clearances but not the checks.
// Neither heading is added without rows to go under it.
void Inspector::objectClearancesSection(const model::Room& room, const model::Object& object, const model::Asset* asset)
{
    if (asset && !asset->clearances.empty()) {
        beginSection(trq("Зазоры по карточке"));
        for (const model::Clearance& c : asset->clearances) {
            auto* label = new QLabel(detail::clearanceText(c, object.mirrored));
            label->setWordWrap(true);
            label->setProperty("role", "muted");
            addRow(label);
        }
    }
    std::vector<std::string> mine;
    // The check covers the whole room, so its result is narrowed to this product by id. The texts
    // are copied because the result list is gone after the loop.
    for (const model::ObjectIssue& issue : model::checkClearances(room, workspace->session.catalog))
        if (issue.objectId == object.id) mine.push_back(issue.text);
    if (mine.empty()) return;
    beginSection(trq("Проверки"));
    warningBanners(mine);
}

void Inspector::wallsLinkHint(const model::Room& room, const std::vector<int>& walls)
{
    // The wording follows the count of numbers, not of segments: two segments of one curved wall
    // give the singular hint. An empty list gives no hint.
    const QStringList numbers = linkedWallNumbers(room, walls);
    if (numbers.size() == 1)
        hintLine(trq1("У стены %1 — едет вместе с ней, если стену сдвинуть.", numbers.front()), "hint");
    else if (numbers.size() > 1)
        hintLine(trq1("У стен %1 — едет вместе с ними, если стены сдвинуть.", numbers.join(QStringLiteral(", "))), "hint");
}

void Inspector::blockLinkHint(const model::Room& room, const std::string& hostSolid, int hostCorner)
{
    for (const model::Solid& base : room.solids) {
        // The test for an empty hostSolid keeps a product without a host from matching a block
        // whose id is empty too.
        if (hostSolid.empty() || base.id != hostSolid) continue;
        const std::string name = base.name.empty() ? model::solidKindTitle(base.kind) : base.name;
        hintLine(trq1("На блоке «%1» — едет вместе с ним, если блок сдвинуть.", QString::fromStdString(name)), "hint");
        // hostCorner indexes the block's footprint. A negative or too large one ends here, after
        // the hint about the block itself and before the footprint is read.
        if (hostCorner < 0 || hostCorner >= static_cast<int>(base.footprint.size())) return;
        // Only walls the block is bound to stretch it: a wall that has come to touch the corner since
        // tells nothing.
        std::vector<int> walls;
        // The search is made for that single corner point, then narrowed to the block's own walls:
        // if segments 0 and 3 touch the corner and base.walls holds only 3, the hint names just
        // the wall of segment 3.
        for (const int wall : model::wallsAgainst(room, {base.footprint[static_cast<std::size_t>(hostCorner)]}))
            if (std::find(base.walls.begin(), base.walls.end(), wall) != base.walls.end()) walls.push_back(wall);
        const QStringList numbers = linkedWallNumbers(room, walls);
        if (numbers.size() == 1)
            hintLine(trq1("Держит место от угла блока у стены %1, если стены растянут блок.", numbers.front()), "hint");
        else if (numbers.size() > 1)
            hintLine(trq1("Держит место от угла блока у стен %1, если стены растянут блок.", numbers.join(QStringLiteral(", "))), "hint");
        return;
    }
}

// Adds a hint for each link the product has: its wall, the corner, the host block and the group.
// The row with the dragging help is added in any case.
void Inspector::objectLinkHints(const model::Room& room, const model::Object& object)
{
    if (object.wall >= 0)
        hintLine(trq1("У стены %1 — едет вместе с ней, если стену сдвинуть.", linkedWallNumber(room, object.wall)), "hint");
    // The corner it stood in when placed, once a wall edit has told it.
    const int walls = static_cast<int>(room.contour.size());
    // The index must lie inside the contour before a neighbour is worked out; this also keeps the
    // modulo below from dividing by zero.
    if (object.wall >= 0 && object.wall < walls && object.wallCorner >= 0) {
        // Corner 0 means the next segment, any other the previous one, wrapping round the contour.
        // With 4 walls, wall 3 at corner 0 gives (3 + 1) % 4 = 0, and wall 0 at corner 1 gives (0
        // + 4 - 1) % 4 = 3. Adding walls before subtracting matters, since -1 % 4 is -1 in C++.
        const int other = object.wallCorner == 0 ? (object.wall + 1) % walls : (object.wall + walls - 1) % walls;
        hintLine(trq1("В углу у стены %1 — едет вместе с углом, если стены сдвинуть.", linkedWallNumber(room, other)), "hint");
    }
    // Does nothing for a product without a host block, as an empty hostSolid matches no solid.
    blockLinkHint(room, object.hostSolid, object.hostCorner);
    if (!object.group.empty()) {
        QStringList names;
        for (const model::Object& other : room.objects) {
            if (other.id == object.id || other.group != object.group) continue;
            // A group member whose asset is not in the catalog has no name to show and is left
            // out.
            if (const model::Asset* a = workspace->session.catalog.findAsset(other.asset))
                names << QStringLiteral("«%1»").arg(QString::fromStdString(a->name));
        }
        // Stays silent when the product is alone in its group or none of the others could be
        // named.
        if (!names.isEmpty())
            hintLine(trq1("Вместе с %1 — двигаются и поворачиваются вместе.", names.join(QStringLiteral(", "))), "hint");
    }
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(trq("Клавиши и приёмы перетаскивания"));
    label->setProperty("role", "hint");
    // The stretch of 1 gives the label the spare width, so the help button keeps its own size at
    // the end of the row.
    layout->addWidget(label, 1);
    layout->addWidget(makeHelpButton(trq("Тяните мышью: прилипает к стенам, коробам и соседям (Alt — свободно). Дуга перед "
                                         "фронтом — поворот по 15° (Shift — свободно). R / Shift+R — 90°, Ctrl+R — "
                                         "отразить. Alt+стрелки — 1 мм, с Shift — 10 мм, с Ctrl — 100 мм."),
                                     this));
    addRow(row);
}

}  // namespace qor::ui
