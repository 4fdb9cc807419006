// Object-local vertices (millimetres at the asset's nominal size, x right, y back, z up) placed into
// the scene at the object's size, mirroring, turn, position and lift.
#include <algorithm>
#include <cmath>

#include "geom/double_pair.h"
#include "room/object_geometry.h"
#include "scene/build/builder.h"
#include "scene/model/loaded_model.h"

namespace qor::scene::detail {
namespace {

using geom::Vec3;

double factor(double size, double assetSize) { return assetSize > 0.0 ? size / assetSize : 1.0; }

// A tangent across the object's dominant in-plane axis, so that brushed metal runs along the longest
// side of each face.
// `cosine` and `sine` are those of the object's turn.
void objectTangent(Mesh& mesh, Vec3 n, double cosine, double sine, const std::array<double, 3>& size)
{
    const Vec3 x{cosine, 0.0, -sine};
    const Vec3 y{-sine, 0.0, -cosine};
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
    const double theta = object.rot * M_PI / 180.0;
    f.cosine = std::cos(theta);
    f.sine = std::sin(theta);
    return f;
}

void Builder::addObjectVertex(Mesh& mesh, const model::Object& object, const model::Asset& asset,
                              const std::array<double, 3>& point, const std::array<double, 3>& normal, float u,
                              float v)
{
    addObjectVertex(mesh, object, objectFrame(object, asset), point, normal, u, v);
}

namespace {

// One object-local vertex placed into the scene: its position and normal as stored, and the normal
// in double precision for the tangent.
struct PlacedVertex {
    float position[3];
    float normal[3];
    Vec3 n;
};

PlacedVertex placed(const ObjectFrame& f, const model::Object& object, geom::Vec2 origin, double lift,
                    const std::array<double, 3>& point, const std::array<double, 3>& normal)
{
    const double c = f.cosine;
    const double s = f.sine;
    PlacedVertex out;
    // Position: scaled, mirrored, turned and moved in the plan; lifted in height.
    const double ax = f.sign * f.k[0] * point[0];
    const double ay = f.k[1] * point[1];
    const double rx = ax * c - ay * s + object.pos[0];
    const double ry = ax * s + ay * c + object.pos[1];
    out.position[0] = static_cast<float>((origin.x + rx) / 1000.0);
    out.position[1] = static_cast<float>((f.k[2] * point[2] + object.pos[2] + lift) / 1000.0);
    out.position[2] = static_cast<float>(-(ry + origin.y) / 1000.0);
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
    out.n = {c * nx - s * ny, nz, -(s * nx + c * ny)};
    out.normal[0] = static_cast<float>(out.n.x);
    out.normal[1] = static_cast<float>(out.n.y);
    out.normal[2] = static_cast<float>(out.n.z);
    return out;
}

}  // namespace

void Builder::addObjectVertex(Mesh& mesh, const model::Object& object, const ObjectFrame& f,
                              const std::array<double, 3>& point, const std::array<double, 3>& normal, float u,
                              float v)
{
    const PlacedVertex p = placed(f, object, origin, objectLift, point, normal);
    mesh.positions.insert(mesh.positions.end(), std::begin(p.position), std::end(p.position));
    mesh.normals.insert(mesh.normals.end(), std::begin(p.normal), std::end(p.normal));
    if (scene.materials[static_cast<std::size_t>(mesh.material)].aniso > 0.0F) objectTangent(mesh, p.n, f.cosine, f.sine, f.size);
    mesh.uvs.push_back(u);
    mesh.uvs.push_back(v);
}

namespace {

// Two vertices side by side: each lane rounds as the scalar operation does, so two vertices placed
// together come out to the bit as `placed` places them one at a time.
using Pair = geom::DoublePair;

// The same steps as ModelFit::normal, the fit and `placed`, for vertices a and b side by side.
void placedPair(const ObjectFrame& f, const model::Object& object, geom::Vec2 origin, double lift, const ModelFit& fit,
                const ModelVertex& a, const ModelVertex& b, PlacedVertex out[2])
{
    auto pair = [](double x, double y) { return Pair{x, y}; };
    auto same = [](double x) { return Pair{x, x}; };
    // The fit of the position, and of the normal: divided by the scale, normalised unless zero.
    Pair px = same(fit.scale[0]) * pair(a.position[0], b.position[0]) + fit.offset[0];
    Pair py = same(fit.scale[1]) * pair(a.position[1], b.position[1]) + fit.offset[1];
    Pair pz = same(fit.scale[2]) * pair(a.position[2], b.position[2]) + fit.offset[2];
    const Pair gx = pair(a.normal[0], b.normal[0]), gy = pair(a.normal[1], b.normal[1]), gz = pair(a.normal[2], b.normal[2]);
    Pair rx = gx, ry = gy, rz = gz;
    if (fit.scale[0] != 0.0 && fit.scale[0] != 1.0) rx = rx / fit.scale[0];
    if (fit.scale[1] != 0.0 && fit.scale[1] != 1.0) ry = ry / fit.scale[1];
    if (fit.scale[2] != 0.0 && fit.scale[2] != 1.0) rz = rz / fit.scale[2];
    Pair len = geom::sqrtPair(rx * rx + ry * ry + rz * rz);
    const auto zero = len == 0.0;
    Pair nx = zero ? gx : rx / len, ny = zero ? gy : ry / len, nz = zero ? gz : rz / len;
    // The placement: scaled, mirrored, turned, moved and lifted; the normal under the inverse scale.
    const double c = f.cosine, s = f.sine;
    const Pair ax = same(f.sign * f.k[0]) * px;
    const Pair ay = same(f.k[1]) * py;
    const Pair placedX = (origin.x + (ax * c - ay * s + object.pos[0])) / 1000.0;
    const Pair placedY = (same(f.k[2]) * pz + object.pos[2] + lift) / 1000.0;
    const Pair placedZ = -((ax * s + ay * c + object.pos[1]) + origin.y) / 1000.0;
    nx = f.k[0] == 1.0 ? f.sign * nx : f.sign * nx / f.k[0];
    if (f.k[1] != 1.0) ny = ny / f.k[1];
    if (f.k[2] != 1.0) nz = nz / f.k[2];
    len = geom::sqrtPair(nx * nx + ny * ny + nz * nz);
    const auto positive = len > 0.0;
    nx = positive ? nx / len : nx, ny = positive ? ny / len : ny, nz = positive ? nz / len : nz;
    const Pair tx = c * nx - s * ny, tz = -(s * nx + c * ny);
    for (int i = 0; i < 2; ++i) {
        out[i].position[0] = static_cast<float>(placedX[i]);
        out[i].position[1] = static_cast<float>(placedY[i]);
        out[i].position[2] = static_cast<float>(placedZ[i]);
        out[i].n = {tx[i], nz[i], tz[i]};
        out[i].normal[0] = static_cast<float>(tx[i]);
        out[i].normal[1] = static_cast<float>(nz[i]);
        out[i].normal[2] = static_cast<float>(tz[i]);
    }
}

}  // namespace

void Builder::addModelVertices(Mesh& mesh, const model::Object& object, const ObjectFrame& f, const ModelFit& fit,
                               const std::vector<ModelVertex>& vertices)
{
    // Every list grows once and is written in place: the per-value appends cost more than the
    // placement itself for a model of many vertices.
    const std::size_t at = mesh.positions.size() / 3;
    const std::size_t n = vertices.size();
    mesh.positions.resize(3 * (at + n));
    mesh.normals.resize(3 * (at + n));
    mesh.uvs.resize(2 * (at + n));
    float* position = mesh.positions.data() + 3 * at;
    float* normal = mesh.normals.data() + 3 * at;
    float* uv = mesh.uvs.data() + 2 * at;
    const bool tangents = scene.materials[static_cast<std::size_t>(mesh.material)].aniso > 0.0F;
    auto write = [&](const PlacedVertex& p, const ModelVertex& v) {
        position = std::copy(std::begin(p.position), std::end(p.position), position);
        normal = std::copy(std::begin(p.normal), std::end(p.normal), normal);
        *uv++ = v.u;
        *uv++ = v.v;
        if (tangents) objectTangent(mesh, p.n, f.cosine, f.sine, f.size);
    };
    std::size_t i = 0;
    for (; i + 1 < n; i += 2) {
        PlacedVertex two[2];
        placedPair(f, object, origin, objectLift, fit, vertices[i], vertices[i + 1], two);
        write(two[0], vertices[i]);
        write(two[1], vertices[i + 1]);
    }
    if (i < n) {
        const ModelVertex& v = vertices[i];
        const std::array<double, 3> point{fit.scale[0] * v.position[0] + fit.offset[0],
                                          fit.scale[1] * v.position[1] + fit.offset[1],
                                          fit.scale[2] * v.position[2] + fit.offset[2]};
        write(placed(f, object, origin, objectLift, point, fit.normal(v.normal)), v);
    }
}

void Builder::addObjectCorner(Mesh& mesh, const model::Object& object, const model::Asset& asset,
                              const std::array<double, 3>& point, const std::array<double, 3>& normal, float u,
                              float v)
{
    addObjectVertex(mesh, object, asset, point, normal, u, v);
    mesh.indices.push_back(static_cast<std::uint32_t>(mesh.positions.size() / 3 - 1));
}

}  // namespace qor::scene::detail
