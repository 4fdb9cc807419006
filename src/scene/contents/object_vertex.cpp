// Object-local vertices (millimetres at the asset's nominal size, x right, y back, z up) placed into
// the scene at the object's size, mirroring, turn, position and lift.
#include <algorithm>
#include <cmath>

#include "room/object_geometry.h"
#include "scene/build/builder.h"

namespace qor::scene::detail {
namespace {

using geom::Vec3;

double factor(double size, double assetSize) { return assetSize > 0.0 ? size / assetSize : 1.0; }

// A tangent across the object's dominant in-plane axis, so that brushed metal runs along the longest
// side of each face.
void objectTangent(Mesh& mesh, Vec3 n, double theta, const std::array<double, 3>& size)
{
    const Vec3 x{std::cos(theta), 0.0, -std::sin(theta)};
    const Vec3 y{-std::sin(theta), 0.0, -std::cos(theta)};
    const Vec3 z{0.0, 1.0, 0.0};
    const double g = std::max({size[0], size[1], size[2], 1.0});
    const double wx = std::pow((1.0 - std::abs(geom::dot(x, n))) * (0.5 * size[0] / g + 0.5), 16.0);
    const double wy = std::pow((1.0 - std::abs(geom::dot(y, n))) * (0.5 * size[1] / g + 0.5), 16.0);
    const double wz = std::pow((1.0 - std::abs(n.y)) * (0.5 * size[2] / g + 0.5), 16.0);
    const Vec3 d = x * wx + y * wy + z * wz;
    Vec3 t = geom::cross(n, d);
    if (geom::length(t) < 1e-12) t = std::abs(n.y) < 0.9 ? geom::cross(n, z) : geom::cross(n, x);
    t = t * (1.0 / std::max(geom::length(t), 1e-12));
    mesh.tangents.insert(mesh.tangents.end(),
                         {static_cast<float>(t.x), static_cast<float>(t.y), static_cast<float>(t.z), 1.0F});
}

}  // namespace

void Builder::addObjectVertex(Mesh& mesh, const model::Object& object, const model::Asset& asset,
                              const std::array<double, 3>& point, const std::array<double, 3>& normal, float u,
                              float v)
{
    const std::array<double, 3> size = model::objectSize(object, asset);
    const double kx = factor(size[0], asset.size[0]);
    const double ky = factor(size[1], asset.size[1]);
    const double kz = factor(size[2], asset.size[2]);
    const double sign = object.mirrored ? -1.0 : 1.0;
    const double theta = object.rot * M_PI / 180.0;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    // Position: scaled, mirrored, turned and moved in the plan; lifted in height.
    const double ax = sign * kx * point[0];
    const double ay = ky * point[1];
    const double rx = ax * c - ay * s + object.pos[0];
    const double ry = ax * s + ay * c + object.pos[1];
    mesh.positions.push_back(static_cast<float>((origin.x + rx) / 1000.0));
    mesh.positions.push_back(static_cast<float>((kz * point[2] + object.pos[2] + objectLift) / 1000.0));
    mesh.positions.push_back(static_cast<float>(-(ry + origin.y) / 1000.0));
    // Normal: the inverse of the scaling, mirrored, normalised unless zero, then turned.
    double nx = sign * normal[0] / kx;
    double ny = normal[1] / ky;
    double nz = normal[2] / kz;
    const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (len > 0.0) {
        nx /= len;
        ny /= len;
        nz /= len;
    }
    const Vec3 n{c * nx - s * ny, nz, -(s * nx + c * ny)};
    mesh.normals.push_back(static_cast<float>(n.x));
    mesh.normals.push_back(static_cast<float>(n.y));
    mesh.normals.push_back(static_cast<float>(n.z));
    if (scene.materials[static_cast<std::size_t>(mesh.material)].aniso > 0.0F) objectTangent(mesh, n, theta, size);
    mesh.uvs.push_back(u);
    mesh.uvs.push_back(v);
}

void Builder::addObjectCorner(Mesh& mesh, const model::Object& object, const model::Asset& asset,
                              const std::array<double, 3>& point, const std::array<double, 3>& normal, float u,
                              float v)
{
    addObjectVertex(mesh, object, asset, point, normal, u, v);
    mesh.indices.push_back(static_cast<std::uint32_t>(mesh.positions.size() / 3 - 1));
}

}  // namespace qor::scene::detail
