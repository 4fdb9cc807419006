// LED strips: one rectangle light per path edge with its glow, on a bare board or in an aluminium
// profile; a strip beside a wall is held by a bracket, one hanging from the ceiling by two cables.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/number_format.h"
#include "scene/light/lamp_geometry.h"
#include "scene/light/room_lights.h"

namespace qor::scene {

using geom::Vec2;
using geom::Vec3;

namespace {

constexpr double kMetrePerMm = 0.001;

/// Depth of the board (bare) or the profile, mm.
double boardDepth(const model::Light& fixture) { return fixture.profile ? 8.0 : 1.5; }

/// Flux per metre after dimming: 0 when off.
double fluxPerMetre(const model::Light& fixture)
{
    // The fixture's lumens count per metre here: 1200 at a dimmer of 0.5 give 600 lm/m, and a
    // dimmer outside 0 … 1 is clamped.
    return fixture.on ? fixture.lumens * std::clamp(fixture.dimmer, 0.0, 1.0) : 0.0;
}

/// The edge a–b of a laid strip (plan mm) in scene terms.
StripEdge pathEdge(const model::Light& fixture, const model::Room& room, Vec2 offset, Vec2 a, Vec2 b, int number)
{
    const double len = distance(a, b);
    const double azimuth = std::atan2(b.y - a.y, b.x - a.x) * 180.0 / std::numbers::pi;
    StripEdge edge;
    // The quarter turn points a tilted strip to the left of the direction a to b on the plan, so
    // reversing the path flips the side it shines to. At tilt 0 it shines straight down and the
    // azimuth has no effect.
    edge.normal = tiltDirection(fixture.tilt, azimuth + 90.0 + fixture.rotation);
    edge.axis = unitVector({b.x - a.x, 0.0, -(b.y - a.y)});
    double height = fixture.height(room.height);
    // An upward strip on the floor is lifted onto its board.
    if (edge.normal.y > 0.5) height = std::max(height, boardDepth(fixture));
    edge.centre = scenePoint((a + b) * 0.5, height, offset);
    edge.halfLength = len / 2.0 * kMetrePerMm;
    edge.halfWidth = std::clamp(fixture.size, 4.0, 40.0) / 2.0 * kMetrePerMm;
    // An edge of 2500 mm at 600 lm/m gives 1500 lm.
    edge.flux = len / 1000.0 * fluxPerMetre(fixture);
    // The number is the edge's place in the path, so an edge skipped as too short leaves a gap in
    // the numbering.
    edge.name = lightName(fixture) + " · участок " + integerText(number);
    return edge;
}

/// Distance (m) from the edge centre up to the ceiling along −normal, for a downward edge.
double ceilingGap(const StripEdge& edge, const model::Room& room)
{
    // Needs a normal that points down, or the division fails or changes sign; addStripBody asks
    // only when normal.y is below −0.7. A centre 0.1 m under the ceiling with normal.y = −0.8
    // gives 0.125 m.
    return (room.height * kMetrePerMm - edge.centre.y) / -edge.normal.y;
}

/// A bracket from the board's back B to the wall along u (unit), the wall `gap` metres from B.
void addBracket(const StripEdge& edge, Vec3 back, Vec3 u, double gap, double halfWidth, Scene& scene)
{
    Mesh& mesh = addPart(scene, edge.name + " · уголок", 0xD8D8D8, 0.35F, 0.8F);
    const Vec3 n = edge.normal;
    const double nu = dot(n, u);
    // The strip faces away from the wall, so a solid block fills the gap behind it. The angle
    // below would not work here: with n = −u the vector n − u × nu is zero and gives its wall leg
    // no direction.
    if (nu < -0.7) {
        addBox(mesh, back + u * (gap / 2.0), edge.axis, unitVector(cross(u, edge.axis)), u, edge.halfLength, halfWidth,
               gap / 2.0);
        return;
    }
    // Half the sheet thickness: both legs of the angle are 1.5 mm thick.
    const double t = 0.75 * kMetrePerMm;
    addBox(mesh, back + u * (gap / 2.0) - n * t, edge.axis, u, n, edge.halfLength, gap / 2.0 + t, t);
    // The normal without its part along u, so that the wall leg lies flat on the wall. It cannot
    // vanish, since nu lies between −0.7 and 0.3 here.
    const Vec3 m = unitVector(n - u * nu);
    addBox(mesh, back + u * (gap - t) + m * (3.25 * kMetrePerMm), edge.axis, u, m, edge.halfLength, t, 4.0 * kMetrePerMm);
}

}  // namespace

int addStripSegment(const model::Light& fixture, const StripEdge& edge, Scene& scene)
{
    Light light = makeLight(fixture, edge.flux);
    light.name = edge.name;
    light.kind = 2;
    // The light sits 0.2 mm in front of the board, in the same plane as the glow rectangle below,
    // so that neither coincides with the board's front face.
    light.position = toFloat3(edge.centre + edge.normal * (0.2 * kMetrePerMm));
    light.direction = toFloat3(edge.normal);
    light.axis = toFloat3(edge.axis);
    light.halfLength = static_cast<float>(edge.halfLength);
    light.halfWidth = static_cast<float>(edge.halfWidth);
    // Luminance of an evenly glowing rectangle, flux / (π × area): 1200 lm from 1 m × 10 mm give
    // about 38 200 cd/m². Both half sizes must be above zero.
    light.intensity = static_cast<float>(edge.flux / (std::numbers::pi * 4.0 * edge.halfLength * edge.halfWidth));
    // The light is appended first because the glow mesh is tied to its index.
    const int index = addLight(scene, light);
    Mesh& glow = addGlow(scene, edge.name + " · свечение", index, light.intensity);
    addRectangle(glow, edge.centre + edge.normal * (0.2 * kMetrePerMm), edge.axis, edge.halfLength,
                 unitVector(cross(edge.normal, edge.axis)), edge.halfWidth, edge.normal);
    return index;
}

void addStripBody(const model::Light& fixture, const model::Room& room, const StripEdge& edge, const Vec2* planEdge,
                  Scene& scene)
{
    const Vec3 n = edge.normal;
    // Only a strip facing within about 45° of straight down hangs, which also keeps the divisor in
    // ceilingGap well away from zero.
    const bool hanging = fixture.fromCeiling && n.y < -0.7;
    const double gap = hanging ? ceilingGap(edge, room) : 0.0;
    double depth = boardDepth(fixture) * kMetrePerMm;
    // A hanging profile grows up to the ceiling, but to 80 mm at most: a gap of 50 mm is filled
    // completely, while one of 300 mm leaves 220 mm for the cables.
    if (hanging && fixture.profile) depth = std::clamp(gap, 8.0 * kMetrePerMm, 80.0 * kMetrePerMm);
    // The body is wider than the light: a 10 mm strip sits on a board of 11.5 mm or in a profile
    // of 16 mm.
    const double halfWidth = edge.halfWidth * (fixture.profile ? 1.6 : 1.15);
    const std::string suffix = fixture.profile ? " · профиль" : " · плата";
    Mesh& board = addPart(scene, edge.name + suffix, fixture.profile ? 0xD8D8D8 : 0xF1F0EA,
                          fixture.profile ? 0.35F : 0.55F, fixture.profile ? 0.8F : 0.0F);
    addBox(board, edge.centre - n * (depth / 2.0), edge.axis, unitVector(cross(n, edge.axis)), n, edge.halfLength,
           halfWidth, depth / 2.0);

    const Vec3 back = edge.centre - n * depth;
    if (planEdge) {
        const Vec2 offset = nearestWallOffset(room, planEdge[0], planEdge[1]);
        const double wall = length(offset);
        const Vec3 u = unitVector({offset.x, 0.0, -offset.y});
        // An edge lying on the wall line has no usable direction u, and a strip that shines
        // towards the wall gets no bracket behind it.
        if (wall > 0.5 && dot(n, u) < 0.3) {
            // The back B = centre − n × depth is depth × (n · u) farther from the wall than the
            // centre: nearer when the strip faces away from the wall.
            const double reach = std::max(0.0, wall * kMetrePerMm + depth * dot(n, u));
            // A profile 8 mm deep that faces straight away from a wall 20 mm off leaves a reach of
            // 12 mm. Returning here means that a strip with a bracket gets no cables.
            return addBracket(edge, back, u, reach, halfWidth, scene);
        }
    }
    // Just above the greatest profile depth, so that a profile that already touches the ceiling
    // gets no cables of zero length through rounding.
    if (!hanging || !(gap > 0.080001)) return;
    Mesh& cables = addPart(scene, edge.name + " · трос", 0x9EA3A8, 0.3F, 1.0F);
    for (double side : {-1.0, 1.0}) {
        const Vec3 foot = back + edge.axis * (side * 0.8 * edge.halfLength);
        // The gap counts from the emitting face but the cable starts at the back, so the depth
        // comes off for it to end at the ceiling.
        addFrustum(cables, foot, 0.8 * kMetrePerMm, foot - n * (gap - depth), 0.8 * kMetrePerMm, false, 8);
    }
}

void addStripLamp(const model::Light& fixture, const model::Room& room, Vec2 offset, Scene& scene)
{
    if (fixture.vertical) return addVerticalStrip(fixture, room, offset, scene);
    std::vector<Vec2> path = fixture.path;
    // With only two points the closing edge would run back over the first and double its light.
    if (fixture.closed && path.size() >= 3) path.push_back(path.front());
    for (std::size_t i = 1; i < path.size(); ++i) {
        if (distance(path[i - 1], path[i]) < 1.0) continue;
        const StripEdge edge = pathEdge(fixture, room, offset, path[i - 1], path[i], static_cast<int>(i));
        addStripSegment(fixture, edge, scene);
        // The pointer covers two neighbouring path points, a and b, in room coordinates without
        // the offset, as nearestWallOffset compares them with the room's contour.
        addStripBody(fixture, room, edge, &path[i - 1], scene);
    }
}

void addVerticalStrip(const model::Light& fixture, const model::Room& room, Vec2 offset, Scene& scene)
{
    const FixtureFrame frame = fixtureFrame(fixture, room, offset);
    // From the ceiling, z is the distance down to the strip's top: in a room of 2500 mm, z = 100
    // and a length of 1000 put the bottom at 1400.
    const double bottom = fixture.fromCeiling ? room.height - fixture.z - fixture.length : fixture.z;
    StripEdge edge;
    edge.normal = frame.facing;
    edge.axis = {0.0, 1.0, 0.0};
    // Moved out by the board's depth, so that the back of the board lies at the fixture's own
    // point.
    edge.centre = scenePoint({fixture.x, fixture.y}, bottom + fixture.length / 2.0, offset) +
                  frame.facing * (boardDepth(fixture) * kMetrePerMm);
    edge.halfLength = fixture.length / 2.0 * kMetrePerMm;
    edge.halfWidth = std::clamp(fixture.size, 4.0, 40.0) / 2.0 * kMetrePerMm;
    edge.flux = fixture.length / 1000.0 * fluxPerMetre(fixture);
    edge.name = lightName(fixture);
    addStripSegment(fixture, edge, scene);
    addStripBody(fixture, room, edge, nullptr, scene);
}

Vec2 nearestWallOffset(const model::Room& room, Vec2 a, Vec2 b)
{
    const Vec2 mid = (a + b) * 0.5;
    const Vec2 dir = b - a;
    const auto& contour = room.contour;
    Vec2 best;
    double bestDistance = 60.0;
    for (std::size_t i = 0; i < contour.size(); ++i) {
        const Vec2 p = contour[i], q = contour[(i + 1) % contour.size()];
        const double len = distance(p, q);
        // Parallel means within about 18°, in either direction. Contour edges under 1 mm are
        // skipped, which also keeps the division by len² sound.
        if (len < 1.0 || std::abs(dot(q - p, dir)) < 0.95 * len * length(dir)) continue;
        // The clamp keeps the closest point on the edge itself, so a wall that ends before the
        // strip's middle is measured to its corner.
        const double t = std::clamp(dot(mid - p, q - p) / (len * len), 0.0, 1.0);
        const Vec2 closest = p + (q - p) * t;
        if (distance(mid, closest) < bestDistance) {
            bestDistance = distance(mid, closest);
            best = closest - mid;
        }
    }
    return best;
}

}  // namespace qor::scene
