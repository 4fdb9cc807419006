#pragma once
// Turning a placed product and setting it against a wall: the middle of its footprint, angles kept in
// one range, the turn about the footprint's middle, and the turn (and push) that puts its back to a
// wall of the room.

#include "geom/geometry.h"

namespace qor::model {

struct Asset;
struct Object;
struct Room;

/// The room point of the object's local point (0, -depth/2): the middle of its footprint.
geom::Vec2 objectFootprintCentre(const Object& object, const Asset& asset);
/// The angle in degrees reduced into (-180, 180]; a result within 1e-9 of 0 is 0.
double normalizeAngle(double degrees);
/// The insertion point and angle the object gets when turned by `turn` degrees about the middle of its
/// footprint; the object itself is not changed.
void rotateObjectAboutCentre(const Object& object, const Asset& asset, double turn, double& x, double& y,
                             double& angle);
/// Turns the object about its footprint middle so that its back faces wall `wall`, or the wall nearest
/// to that middle for -1; `wall` of the object stays. The wall's index, or -1, object unchanged, when
/// the room has no usable wall there.
int turnObjectToWall(Object& object, const Room& room, const Asset& asset, int wall);
/// Puts the object's back `gap` mm in front of wall `wall` (the nearest for -1), facing the room,
/// opposite its footprint middle but at least half its width from the wall's ends (centred on a wall no
/// longer than it is wide), and binds it to that wall. The wall's index, or -1, object unchanged, when
/// the room has no usable wall there.
int snapObjectToWall(Object& object, const Room& room, const Asset& asset, int wall, double gap);

}  // namespace qor::model
