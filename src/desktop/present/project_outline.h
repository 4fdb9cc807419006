#pragma once
// The project panel's tree: each room with its floor and walls (and their layout regions), its
// construction, openings, products, shower zones and lights. Nodes are plain values holding copies
// of names and ids; clicking a node hands its selection to the workspace unless its kind is 0.

#include <string>
#include <string_view>
#include <vector>

#include "desktop/interact/selection.h"

namespace qor::model {
struct Catalog;
struct Project;
struct Room;
}  // namespace qor::model

namespace qor::desktop {

/// One node of the project outline: its texts, its icon key, what it selects and its children.
struct OutlineNode {
    std::string label;
    std::string detail;  ///< size, finish, slope, kind or count; may be empty
    std::string icon;    ///< icon key of the theme's icon set
    Selection selection;
    std::vector<OutlineNode> children;

    friend bool operator==(const OutlineNode&, const OutlineNode&) = default;
};

/// One node per room of the project, in the project's order.
std::vector<OutlineNode> projectOutline(const model::Project& project, const model::Catalog& catalog);
/// Appends the floor and wall face nodes, each with its layout regions, to the room node.
void outlineFaces(const model::Room& room, const model::Catalog& catalog, OutlineNode& roomNode);
/// Appends the construction group (solids, niches) and the openings group when not empty.
void outlineBlocksAndOpenings(const model::Room& room, OutlineNode& roomNode);
/// Appends the products, shower zones and lights groups when not empty.
void outlineItems(const model::Room& room, const model::Catalog& catalog, OutlineNode& roomNode);
/// A group node: the translated title and the icon, selecting nothing.
OutlineNode outlineGroup(std::string_view title, std::string_view icon);
/// The article name of the face finish's first tile slot, its id when unknown, else "—".
std::string faceFinishSummary(const model::Room& room, const std::string& faceKey, const model::Catalog& catalog);
/// Width × depth of the contour's bounding box in grouped millimetres; empty without a contour.
std::string roomSizeText(const model::Room& room);

}  // namespace qor::desktop
