#pragma once
// The walls a walker in the 3D view cannot pass, flat on the floor plane in scene metres, with gaps
// at the doors and the low built-in boxes added, and the movement that keeps a body radius away from
// them, sliding along a wall instead of stopping.

#include <vector>

namespace qor::model {
struct Project;
}

namespace qor::viewport {

/// A wall segment on the floor plane, scene x and z in metres.
struct WalkSegment {
    double x1 = 0.0;
    double z1 = 0.0;
    double x2 = 0.0;
    double z2 = 0.0;
};

/// The segments of every room and the walker's body radius in metres.
struct WalkWalls {
    std::vector<WalkSegment> segments;
    double radius = 0.25;
};

/// Every room's walls with gaps at doors whose bottom lies below 300 mm, and the footprint edges of
/// solids standing at most 400 mm above the floor.
WalkWalls walkWalls(const model::Project& project);
/// Moves from (x0, z0) towards (x, z) in sub-steps of half the radius, pushing out of the walls after
/// each; (x, z) becomes the reached point.
void collideWalls(double x0, double z0, double& x, double& z, const WalkWalls& walls);
/// Puts the point `radius` away from the segment when it is closer; true when it moved.
bool pushOutOfSegment(double& x, double& z, const WalkSegment& segment, double radius);

}  // namespace qor::viewport
