#pragma once
// Where the rooms of a project without a floor plan lie in one scene: rooms drawn around their own
// origins would overlap and are laid side by side; rooms already drawn at their places stay.

namespace qor::model {
struct Project;
}

namespace qor::scene {

/// Whether the project's rooms already stand apart: at least two rooms, each contour of three
/// points or more, and no two bounding boxes overlapping by more than 1 mm in both x and y.
bool roomsStandApart(const model::Project& project);

}  // namespace qor::scene
