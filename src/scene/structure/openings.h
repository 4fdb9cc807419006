#pragma once
// Doors and windows in the scene: the instances gathered from rooms and from the floor plan, the
// finish thickness on the wall faces around each, the material of each joinery box, and the meshes
// of the boxes grouped by material key with the index range each opening occupies.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "geom/geometry.h"
#include "model/catalog.h"
#include "room/opening_options.h"
#include "room/opening_outline.h"
#include "scene/build/scene.h"

namespace qor::scene {
namespace detail {

/// One door or window to show, placed in its wall.
struct OpeningInstance {
    std::string roomId;         ///< empty for plan openings
    std::string openingId;      ///< empty for plan openings
    std::string planOpeningId;  ///< a room opening's plan link, or the plan opening's own id
    model::OpeningPlacement outline;
    model::OpeningKind kind = model::OpeningKind::Door;
    model::DoorType doorType = model::DoorType::Swing;
    model::OpeningOptions style;
    geom::Vec2 origin;  ///< offset of the room in the scene, mm; zero for plan openings
};

/// The key that names an opening in open angles and finish thicknesses: its plan opening id when
/// set, else its own id, so a room opening and its plan opening share one.
const std::string& openingKey(const OpeningInstance& instance);

/// Fills the finish thicknesses of one instance from the room's wall finishes whose faces it lies on.
void bindOpeningToRoom(OpeningInstance& instance, const model::Room& room, const model::Catalog* catalog);

/// Marks each doorway that leads out of the given room outlines (scene millimetres, plan axes): the side
/// beyond the wall that lies in no room is its outer side.
void markOuterDoorways(std::vector<Doorway>& doorways, const std::vector<geom::Polygon>& roomOutlines);

/// The material of a joinery box: key, display name and look.
struct PieceMaterial {
    std::string key;
    std::string name;
    model::FinishLook look{1.0F, 1.0F, 1.0F, 0.5F, 0.0F, 1.0F, 0.0F};
};

/// The material of a box of the given part kind in an opening of this style.
PieceMaterial pieceMaterial(int type, const model::OpeningOptions& style);
/// The display label of a finish kind; empty outside the seven kinds.
std::string finishKindLabel(int kind);
/// The scene material of a piece material, drawn last.
Material materialOfPiece(const PieceMaterial& piece);

/// The index range one opening occupies in the mesh of one material key.
struct OpeningRange {
    std::string roomId;
    std::string openingId;
    std::string planOpeningId;
    std::string materialKey;
    int firstIndex = 0;
    int indexCount = 0;
};

/// Door and window geometry by material key, with each opening's ranges.
struct OpeningMeshes {
    std::map<std::string, std::pair<Material, Mesh>> meshes;
    std::vector<OpeningRange> parts;
};

/// Appends the boxes of the instances; open angles (by opening key, may be null) replace the styles'.
void buildOpeningMeshes(const std::vector<OpeningInstance>& instances, const std::map<std::string, double>* openAngles,
                        OpeningMeshes& out);
/// Appends the flat-shaded faces of one box, wound outwards, moved by the room origin.
void appendPieceBox(Mesh& mesh, geom::Vec2 origin, const model::OpeningPlacement& outline,
                    const model::OpeningPart& piece);

}  // namespace detail

/// Appends one instance per placeable door or window of a room standing on its own.
void collectRoomOpenings(const model::Room& room, geom::Vec2 origin, std::vector<detail::OpeningInstance>& out);
/// Appends one instance per placeable door or window of the plan, seen from the side its rooms are on.
void collectPlanOpenings(const model::FloorPlan& plan, const std::vector<const model::Room*>& planRooms,
                         std::vector<detail::OpeningInstance>& out);
/// Fills the finish thicknesses of the instances: plan openings against every room, room openings
/// against their own; a later match wins.
void bindOpeningRooms(std::vector<detail::OpeningInstance>& instances, const std::vector<const model::Room*>& rooms,
                      const model::Catalog* catalog);

}  // namespace qor::scene
