#pragma once
// Small faces, articles and catalogues shared by the scene builder tests.

#include <string>

#include "geom/geometry.h"
#include "model/catalog.h"
#include "scene/build/builder.h"
#include "surface/surface.h"

namespace qor::scene::test {

/// A face of w × h mm in the plane z = 0 (U = x, V = y), normal +z.
inline model::Surface floorFace(const std::string& key, double w, double h)
{
    model::Surface face;
    face.key = key;
    face.kind = model::SurfaceKind::Floor;
    face.outline = {{0.0, 0.0}, {w, 0.0}, {w, h}, {0.0, h}};
    face.axisU = {1.0, 0.0, 0.0};
    face.axisV = {0.0, 1.0, 0.0};
    return face;
}

/// A w × h rectangle at (x, y).
inline geom::Polygon rectangle(double x, double y, double w, double h)
{
    return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
}

/// A tile article with a colour and a finish, without pictures.
inline model::Sku plainSku(const std::string& id, const std::string& color = "#202020",
                           const std::string& finish = "matte")
{
    model::Sku sku;
    sku.id = id;
    sku.name = "Плитка " + id;
    sku.color = color;
    sku.finish = finish;
    sku.size = {600.0, 300.0};
    sku.thickness = 9.0;
    return sku;
}

/// The number of triangles in a mesh.
/// A catalogue product of the kind and size (mm), named by its id.
inline model::Asset catalogAsset(const std::string& id, const std::string& kind, std::array<double, 3> size)
{
    model::Asset a;
    a.id = id;
    a.name = id;
    a.kind = kind;
    a.size = size;
    return a;
}

inline std::size_t triangles(const Mesh& mesh) { return mesh.indices.size() / 3; }

/// The mesh of the material with this name; null when none.
inline const Mesh* meshNamed(const Scene& scene, const std::string& name)
{
    for (const Mesh& mesh : scene.meshes)
        if (mesh.name == name) return &mesh;
    return nullptr;
}

}  // namespace qor::scene::test
