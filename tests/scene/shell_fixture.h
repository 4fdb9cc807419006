#pragma once
// Reading shell and opening meshes back in plan millimetres, and small rooms for the structure tests.

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "geom/geometry.h"
#include "geom/vec3.h"
#include "model/room.h"
#include "scene/build/scene.h"

namespace qor::scene::test {

/// One triangle of a triangle soup in plan millimetres (x, y, height), with its normal as a plan
/// direction and the texture coordinates of its first corner as stored.
struct PlanTriangle {
    std::array<geom::Vec3, 3> p;
    geom::Vec3 normal;
    geom::Vec2 uv;

    /// The plan area of the triangle's footprint (0 for vertical triangles).
    double planArea() const
    {
        return std::abs((p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y)) / 2.0;
    }
};

/// The triangles of a mesh whose index i is vertex i, the build origin taken off again.
inline std::vector<PlanTriangle> planTriangles(const Mesh& mesh, geom::Vec2 origin = {})
{
    const auto point = [&](std::size_t v) {
        return geom::Vec3{mesh.positions[3 * v] * 1000.0 - origin.x, -mesh.positions[3 * v + 2] * 1000.0 - origin.y,
                          mesh.positions[3 * v + 1] * 1000.0};
    };
    std::vector<PlanTriangle> out;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        PlanTriangle t;
        for (std::size_t k = 0; k < 3; ++k) t.p[k] = point(mesh.indices[i + k]);
        const std::size_t v = mesh.indices[i];
        t.normal = {mesh.normals[3 * v], -mesh.normals[3 * v + 2], mesh.normals[3 * v + 1]};
        t.uv = {mesh.uvs[2 * v], mesh.uvs[2 * v + 1]};
        out.push_back(t);
    }
    return out;
}

/// The triangles whose normal is (0, 0, z).
inline std::vector<PlanTriangle> horizontal(const std::vector<PlanTriangle>& triangles, double z)
{
    std::vector<PlanTriangle> out;
    for (const PlanTriangle& t : triangles)
        if (std::abs(t.normal.z - z) < 1e-6) out.push_back(t);
    return out;
}

/// The summed plan area of the triangles lying at the height.
inline double areaAt(const std::vector<PlanTriangle>& triangles, double height)
{
    double sum = 0.0;
    for (const PlanTriangle& t : triangles)
        if (std::abs(t.p[0].z - height) < 0.01) sum += t.planArea();
    return sum;
}

/// A w × d room with its corner at the origin, counter-clockwise, walls 100 mm thick.
inline model::Room boxRoom(const std::string& id, double w, double d, double height = 2700.0)
{
    model::Room room;
    room.id = id;
    room.contour = {{0.0, 0.0}, {w, 0.0}, {w, d}, {0.0, d}};
    room.height = height;
    return room;
}

}  // namespace qor::scene::test
