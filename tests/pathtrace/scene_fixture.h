#pragma once
// Hand-built trace scenes for the kernel's tests: triangles with their shading records and
// materials, built into the scene's hierarchy.

#include "pathtrace/trace_scene.h"

namespace qor::pathtrace::test {

/// Appends a triangle with flat normals and the given material.
inline void addTriangle(std::vector<TriGeo>& geo, std::vector<TriAttr>& attr, V3 a, V3 b, V3 c, int material)
{
    geo.push_back({a, b - a, c - a});
    TriAttr t;
    t.geoNormal = safeNormalize(cross(b - a, c - a));
    t.normal0 = t.normal1 = t.normal2 = t.geoNormal;
    t.material = material;
    t.uv1[0] = 1.0F;
    t.uv2[1] = 1.0F;
    attr.push_back(t);
}

/// Appends the square of half size h centred at c in the plane of the axes s and t, facing s × t.
inline void addQuad(std::vector<TriGeo>& geo, std::vector<TriAttr>& attr, V3 c, V3 s, V3 t, int material)
{
    addTriangle(geo, attr, c - s - t, c + s - t, c + s + t, material);
    addTriangle(geo, attr, c - s - t, c + s + t, c - s + t, material);
}

/// A scene of the given triangles and materials with its hierarchy built.
inline TraceScene sceneOf(const std::vector<TriGeo>& geo, std::vector<TriAttr> attr, std::vector<Mat> materials)
{
    TraceScene scene;
    scene.bvh.build(geo);
    scene.triAttr = std::move(attr);
    scene.materials = std::move(materials);
    return scene;
}

/// A plain diffuse material of the given linear colour.
inline Mat diffuse(V3 color)
{
    Mat m;
    m.color = color;
    m.alpha = 1.0F;
    return m;
}

/// An emitter of the given radiance.
inline Mat emitter(V3 radiance)
{
    Mat m = diffuse({0, 0, 0});
    m.emission = radiance;
    return m;
}

}  // namespace qor::pathtrace::test
