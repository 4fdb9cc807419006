#pragma once
// Faces finished with a library material instead of tiles: which material a face has (its own, its
// block's or its niche shelf's), how the finishes of two faces meet at an outer corner, the net area
// of a face, and the estimate's finish lines that price the material faces of a project.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/enums.h"

namespace qor::model {

struct Catalog;
struct EstimateLine;
struct LibraryMaterial;
struct Niche;
struct Project;
struct ProjectEstimate;
struct Room;
struct Solid;
struct Surface;

/// The material finish of one face.
struct FaceMaterial {
    std::string material;  ///< id of the library material
    std::string color;     ///< "#RRGGBB", or empty
    const LibraryMaterial* library = nullptr;  ///< the material in the catalogue; null when not found
    bool fromSolid = false;  ///< inherited from the face's block
};

/// The id part of a surface key after the prefix, up to the next ":"; empty when the key does not
/// start with the prefix.
std::string keyIdAfter(std::string_view key, std::string_view prefix);
/// The block a "solid:" face belongs to, or null.
const Solid* solidByKey(const Room& room, const Surface& surface);
/// The niche a "niche:" face belongs to, or null.
const Niche* nicheByKey(const Room& room, const Surface& surface);

/// The face's material finish; empty when the face is tiled or has none. The catalogue may be null.
std::optional<FaceMaterial> faceMaterial(const Room& room, const Surface& surface, const Catalog* catalog);
/// The explicit corner join of the face's block, niche or opening reveal; none for other faces.
std::optional<EdgeJoint> faceCornerJoin(const Room& room, const Surface& surface);
/// How the finishes of faces a and b meet at their outer corner.
EdgeJoint cornerTreatment(const Room& room, const Surface& a, const Surface& b);
/// The face's area less its holes, m², never negative.
double faceAreaM2(const Surface& surface);

/// What one group of a room's material faces adds to the totals of its material and colour: the
/// areas (m²) added one after the other, and one group.
struct FinishGroupAreas {
    std::string material;
    std::string color;
    std::vector<double> areas;
};

/// The groups of the room's material faces in the order they are added to the totals.
std::vector<FinishGroupAreas> roomFinishGroups(const Room& room, const Catalog& catalog);
/// Appends one "finish" line per material and colour of the project's material faces, with warnings
/// for materials missing from the library or without a price. `kept`, when given, holds each room's
/// roomFinishGroups by room index, taken instead of measuring the rooms again.
void addFinishLines(const Project& project, const Catalog& catalog, ProjectEstimate& estimate,
                    const std::vector<const std::vector<FinishGroupAreas>*>& kept = {});
/// The estimate's lines of kind "finish", in order.
std::vector<const EstimateLine*> finishLines(const ProjectEstimate& estimate);

}  // namespace qor::model
