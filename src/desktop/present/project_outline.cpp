/*
 * Turns a project into a tree of plain nodes, one root per room. For each room projectOutline
 * fills in the room's own texts and then passes the node to three builders, which append children
 * in turn: faces from here, then construction, openings and items from outline_items.cpp. The call
 * order is therefore the display order. Nothing is kept between calls, so a changed project needs
 * a new tree.
 */
#include "desktop/present/project_outline.h"

#include "base/translation.h"
#include "desktop/present/grouped_number.h"
#include "desktop/interact/selection_helpers.h"
#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/project.h"
#include "surface/face_list.h"

namespace qor::desktop {
namespace {

constexpr std::uint32_t kRoomPick = 1;
constexpr std::uint32_t kFacePick = 2;

// A region node: its name or a number counting the face's unnamed regions, and the article of its
// first tile slot; it selects its face.
OutlineNode regionNode(const model::Region& region, int& unnamed, const model::Catalog& catalog,
                       const Selection& face)
{
    OutlineNode node;
    // The counter moves only for a nameless region: regions "", "A", "" become number 1, "A" and
    // number 2.
    node.label = region.name.empty() ? trArgs("Область %1", ++unnamed) : region.name;
    // An article missing from the catalog leaves the detail empty here, while faceFinishSummary
    // falls back to the id.
    if (!region.skuSlots.empty())
        if (const model::Sku* sku = model::findSku(catalog, region.skuSlots.front())) node.detail = sku->name;
    node.icon = "grid-pattern";
    node.selection = face;
    return node;
}

// The floor face and the plain wall faces; every other face gets no node.
bool isOutlinedFace(const model::Surface& face)
{
    // Both kind and key must fit, so a floor or wall surface with another key is left out. The
    // "wall:" prefix also ensures that outlineFaces asks for a wall index only from a wall key.
    if (face.kind == model::SurfaceKind::Floor) return face.key == "floor";
    return face.kind == model::SurfaceKind::Wall && face.key.starts_with("wall:");
}

}  // namespace

std::vector<OutlineNode> projectOutline(const model::Project& project, const model::Catalog& catalog)
{
    std::vector<OutlineNode> nodes;
    nodes.reserve(project.rooms.size());
    for (const model::Room& room : project.rooms) {
        OutlineNode node;
        node.label = room.name.empty() ? tr("Помещение") : room.name;
        node.detail = roomSizeText(room);
        node.icon = "home";
        node.selection = {kRoomPick, room.id, {}, {}, -1};
        outlineFaces(room, catalog, node);
        outlineBlocksAndOpenings(room, node);
        outlineItems(room, catalog, node);
        nodes.push_back(std::move(node));
    }
    return nodes;
}

void outlineFaces(const model::Room& room, const model::Catalog& catalog, OutlineNode& roomNode)
{
    for (const model::Surface& face : model::surfacesOf(room)) {
        if (!isOutlinedFace(face)) continue;
        OutlineNode node;
        if (face.kind == model::SurfaceKind::Floor) {
            node.label = tr("Пол");
            node.icon = "layout-grid";
        } else {
            node.label = trArgs("Стена %1", room.wallNumber(wallIndexOfKey(face.key)));
            node.icon = "wall";
        }
        node.detail = faceFinishSummary(room, face.key, catalog);
        node.selection = {kFacePick, room.id, face.key, {}, -1};
        // A face may have no entry in the finishes. It is looked up with find, which leaves the
        // const room alone, and such a face simply becomes a leaf.
        if (const auto finish = room.finishes.find(face.key); finish != room.finishes.end()) {
            // Declared inside the face loop, so numbering starts again at 1 on each face.
            int unnamed = 0;
            for (const model::Region& region : finish->second.regions)
                node.children.push_back(regionNode(region, unnamed, catalog, node.selection));
        }
        roomNode.children.push_back(std::move(node));
    }
}

OutlineNode outlineGroup(std::string_view title, std::string_view icon)
{
    OutlineNode node;
    // Translation happens here, so callers pass the untranslated title. The selection is left at
    // its default.
    node.label = tr(title);
    node.icon = std::string(icon);
    return node;
}

std::string faceFinishSummary(const model::Room& room, const std::string& faceKey, const model::Catalog& catalog)
{
    const auto finish = room.finishes.find(faceKey);
    // A face with no finish and one whose finish has no tile slots both show the dash; this test
    // also makes front() below valid.
    if (finish == room.finishes.end() || finish->second.skuSlots.empty()) return "\u2014";
    const std::string& id = finish->second.skuSlots.front();
    const model::Sku* sku = model::findSku(catalog, id);
    return sku ? sku->name : id;
}

std::string roomSizeText(const model::Room& room)
{
    const geom::Box box = geom::bounds(room.contour);
    // A box with its minimum above its maximum has no extent and yields an empty text. Otherwise
    // the differences count, not the position: x from -500 to 2700 gives a width of 3 200.
    if (box.minX > box.maxX) return {};
    return groupedNumber(box.maxX - box.minX) + " \u00d7 " + groupedNumber(box.maxY - box.minY);
}

}  // namespace qor::desktop
