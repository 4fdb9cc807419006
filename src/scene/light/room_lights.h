#pragma once
// The light fixtures of a room and the LED strips of its niches as scene lights, each with its
// procedural lamp body and glow, cutaway ranges and (for the room's own fixtures) pick parts.

#include <map>
#include <string>
#include <vector>

#include "geom/geometry.h"
#include "geom/vec3.h"
#include "model/room.h"
#include "scene/build/scene.h"
#include "scene/build/scene_options.h"

namespace qor::scene {

/// Adds the lights and lamp bodies of the room's valid fixtures and niche strips; the offset (mm)
/// moves the room on the plan. A fixture fitted on an object the builder drew hides in that object's
/// cutaway group, or stays drawn with it (`objectGroups`, the builder's groups of the room's objects).
void addRoomLights(const model::Room& room, geom::Vec2 offset, Scene& scene, const detail::LightContext& context,
                   const std::map<std::string, int>& objectGroups = {});
/// A light of the fixture's id, name, colour and beam giving the flux (lm); everything else default.
Light makeLight(const model::Light& fixture, double flux);
/// The fixture's name, or the label of its kind when it has none.
std::string lightName(const model::Light& fixture);
/// The fixture's IES profile when the context reads and parses it (its name then goes to iesName),
/// else the beam profile of its beam angle.
std::vector<float> profileFor(const model::Light& fixture, const detail::LightContext& context, bool soft,
                              std::string& iesName);
/// The IES file's profile when the context reads it and it parses (the name then goes to iesName),
/// else the beam profile of the beam angle; shared by fixtures and lamp objects.
std::vector<float> contentProfile(const std::string& ies, double beamDeg, bool soft,
                                  const detail::LightContext& context, std::string& iesName);
/// Appends the light and returns its index.
int addLight(Scene& scene, const Light& light);

/// Where a fixture stands in scene space.
struct FixtureFrame {
    geom::Vec3 p;       ///< the fixture's point at its mounting height, m
    geom::Vec3 q;       ///< the same point at the ceiling, m
    geom::Vec3 facing;  ///< a wall fixture's facing direction
    geom::Vec3 along;   ///< horizontal, along the wall: cross(up, facing)
    double ceiling = 0.0;  ///< ceiling height, m
};

/// The frame of a fixture in a room moved by the offset (mm).
FixtureFrame fixtureFrame(const model::Light& fixture, const model::Room& room, geom::Vec2 offset);
/// A plan point (mm) at a height (mm) as a scene point, moved by the offset.
geom::Vec3 scenePoint(geom::Vec2 plan, double height, geom::Vec2 offset);
/// The scene direction of a tilt from straight down and an azimuth, degrees.
geom::Vec3 tiltDirection(double tiltDeg, double azimuthDeg);

/// Recessed and surface lights, and fixtures of any other kind value.
void addSpotLamp(const model::Light& fixture, const model::Room& room, geom::Vec2 offset, Scene& scene,
                 const detail::LightContext& context);
void addPendantLamp(const model::Light& fixture, const model::Room& room, geom::Vec2 offset, Scene& scene);
void addSconceLamp(const model::Light& fixture, const model::Room& room, geom::Vec2 offset, Scene& scene);
void addMirrorLamp(const model::Light& fixture, const model::Room& room, geom::Vec2 offset, Scene& scene);
/// An LED strip laid along its path (one light per edge) or standing upright.
void addStripLamp(const model::Light& fixture, const model::Room& room, geom::Vec2 offset, Scene& scene);
void addVerticalStrip(const model::Light& fixture, const model::Room& room, geom::Vec2 offset, Scene& scene);

/// One edge of a strip as the lamp builders see it, in scene metres.
struct StripEdge {
    geom::Vec3 centre;   ///< the edge's middle on the emitting face of its board
    geom::Vec3 axis;     ///< along the edge
    geom::Vec3 normal;   ///< emitting direction
    double halfLength = 0.0;
    double halfWidth = 0.0;
    double flux = 0.0;   ///< lm after dimming
    std::string name;    ///< the light's name
};

/// The light and the glow of one strip edge; returns the light's index.
int addStripSegment(const model::Light& fixture, const StripEdge& edge, Scene& scene);
/// The board or profile behind a strip edge, with its wall bracket or ceiling cables. The plan
/// points (mm, room coordinates) of a laid edge find its wall; an upright strip passes none.
void addStripBody(const model::Light& fixture, const model::Room& room, const StripEdge& edge,
                  const geom::Vec2* planEdge, Scene& scene);
/// The plan vector (mm) from the middle of the edge a–b to the nearest parallel contour edge when
/// that is closer than 60 mm, else (0, 0).
geom::Vec2 nearestWallOffset(const model::Room& room, geom::Vec2 a, geom::Vec2 b);

}  // namespace qor::scene
