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

ObjectFrame objectFrame(const model::Object& object, const model::Asset& asset)
{
    ObjectFrame f;
    f.size = model::objectSize(object, asset);
    for (std::size_t i = 0; i < 3; ++i) f.k[i] = factor(f.size[i], asset.size[i]);
    f.sign = object.mirrored ? -1.0 : 1.0;
    f.theta = object.rot * M_PI / 180.0;
    f.cosine = std::cos(f.theta);
    f.sine = std::sin(f.theta);
    return f;
}

void Builder::addObjectVertex(Mesh& mesh, const model::Object& object, const model::Asset& asset,
                              const std::array<double, 3>& point, const std::array<double, 3>& normal, float u,
                              float v)
{
    addObjectVertex(mesh, object, objectFrame(object, asset), point, normal, u, v);
}

void Builder::addObjectVertex(Mesh& mesh, const model::Object& object, const ObjectFrame& f,
                              const std::array<double, 3>& point, const std::array<double, 3>& normal, float u,
                              float v)
{
    const double c = f.cosine;
    const double s = f.sine;
    // Position: scaled, mirrored, turned and moved in the plan; lifted in height.
    const double ax = f.sign * f.k[0] * point[0];
    const double ay = f.k[1] * point[1];
    const double rx = ax * c - ay * s + object.pos[0];
    const double ry = ax * s + ay * c + object.pos[1];
    mesh.positions.push_back(static_cast<float>((origin.x + rx) / 1000.0));
    mesh.positions.push_back(static_cast<float>((f.k[2] * point[2] + object.pos[2] + objectLift) / 1000.0));
    mesh.positions.push_back(static_cast<float>(-(ry + origin.y) / 1000.0));
    // Normal: the inverse of the scaling, mirrored, normalised unless zero, then turned. A factor of
    // one divides nothing, so it is passed by (the result is the same to the bit).
    double nx = f.k[0] == 1.0 ? f.sign * normal[0] : f.sign * normal[0] / f.k[0];
    double ny = f.k[1] == 1.0 ? normal[1] : normal[1] / f.k[1];
    double nz = f.k[2] == 1.0 ? normal[2] : normal[2] / f.k[2];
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
    if (scene.materials[static_cast<std::size_t>(mesh.material)].aniso > 0.0F) objectTangent(mesh, n, f.theta, f.size);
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
