#pragma once
// Rooms, fixtures and mesh measures shared by the room light and lamp body tests.

#include <algorithm>
#include <limits>
#include <string>

#include "model/room.h"
#include "scene/build/scene.h"

namespace qor::scene::test {

/// A 3000 × 2000 mm room, 2700 mm high, counter-clockwise.
inline model::Room lightRoom()
{
    model::Room room;
    room.id = "r1";
    room.contour = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
    room.height = 2700;
    return room;
}

/// A fixture of the kind at (x, y) hanging from the ceiling.
inline model::Light fixture(const std::string& id, model::LightKind kind, double x = 1000, double y = 500)
{
    model::Light light;
    light.id = id;
    light.name = "Lamp " + id;
    light.kind = kind;
    light.x = x;
    light.y = y;
    light.z = 0;
    light.lumens = 1000;
    return light;
}

/// A strip along the path, `z` mm below the ceiling.
inline model::Light strip(const std::string& id, geom::Polygon path, double z = 0, bool closed = false)
{
    model::Light light = fixture(id, model::LightKind::Strip);
    light.path = std::move(path);
    light.closed = closed;
    light.z = z;
    light.size = 10;
    return light;
}

/// Smallest and largest coordinate c (0 x, 1 y, 2 z) of the mesh.
inline std::pair<double, double> extent(const Mesh& mesh, int c)
{
    double lo = std::numeric_limits<double>::max(), hi = -lo;
    for (std::size_t i = static_cast<std::size_t>(c); i < mesh.positions.size(); i += 3) {
        lo = std::min<double>(lo, mesh.positions[i]);
        hi = std::max<double>(hi, mesh.positions[i]);
    }
    return {lo, hi};
}

inline double span(const Mesh& mesh, int c)
{
    const auto [lo, hi] = extent(mesh, c);
    return hi - lo;
}

/// The material of the mesh.
inline const Material& materialOf(const Scene& scene, const Mesh& mesh)
{
    return scene.materials[static_cast<std::size_t>(mesh.material)];
}

}  // namespace qor::scene::test
