#pragma once
// Small 3D scenes for the photo renderer's tests: quads with materials, and a decoder of flat
// pictures written as their size and byte value, so tests need no image files.

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "pathtrace/photo_records.h"
#include "scene/build/scene.h"

namespace qor::pathtrace::test {

/// Appends a mesh of the quad c ± s ± t (two triangles facing s × t) with the material.
inline void addSceneQuad(scene::Scene& sc, scene::Float3 c, scene::Float3 s, scene::Float3 t, int material)
{
    scene::Mesh m;
    m.material = material;
    for (int k = 0; k < 4; ++k) {
        const float a = (k == 1 || k == 2) ? 1.0F : -1.0F;
        const float b = k >= 2 ? 1.0F : -1.0F;
        for (int i = 0; i < 3; ++i) m.positions.push_back(c[i] + a * s[i] + b * t[i]);
        m.uvs.push_back(0.5F * (a + 1.0F));
        m.uvs.push_back(0.5F * (b + 1.0F));
    }
    m.indices = {0, 1, 2, 0, 2, 3};
    sc.meshes.push_back(std::move(m));
}

/// The bytes "W H v" of a picture whose every byte is v.
inline std::shared_ptr<const std::vector<std::uint8_t>> flatPicture(int w, int h, std::uint8_t v)
{
    const std::string text = std::to_string(w) + " " + std::to_string(h) + " " + std::to_string(v);
    return std::make_shared<const std::vector<std::uint8_t>>(text.begin(), text.end());
}

/// Decodes flatPicture's bytes; refuses anything else.
inline bool flatDecoder(const std::vector<std::uint8_t>& bytes, int& w, int& h, std::vector<std::uint8_t>& rgba)
{
    const std::string text(bytes.begin(), bytes.end());
    const char* p = text.data();
    const char* end = p + text.size();
    int v = 0;
    for (int* out : {&w, &h, &v}) {
        while (p < end && *p == ' ') ++p;
        const auto r = std::from_chars(p, end, *out);
        if (r.ec != std::errc{}) return false;
        p = r.ptr;
    }
    rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, static_cast<std::uint8_t>(v));
    return true;
}

/// A floor and a back wall under a sphere lamp, seen from the front.
inline scene::Scene litCorner()
{
    scene::Scene sc;
    scene::Material grey;
    grey.color = {0.7F, 0.7F, 0.7F, 1.0F};
    sc.materials.push_back(grey);
    test::addSceneQuad(sc, {0, 0, -2}, {2, 0, 0}, {0, 0, -2}, 0);
    test::addSceneQuad(sc, {0, 1.5F, -4}, {2, 0, 0}, {0, 1.5F, 0}, 0);
    scene::Light lamp;
    lamp.kind = 1;
    lamp.position = {0, 2.5F, -2};
    lamp.intensity = 200.0F;
    lamp.flux = 2500.0F;
    lamp.radius = 0.1F;
    sc.lights.push_back(lamp);
    sc.environment.sun = false;
    return sc;
}

/// A room x 0..4, z −3..0, 2.7 m high under a low sun from +z, without sky light: a window x 1.5..2.7,
/// y 0.9..2.1 and a doorway x 0.2..1.2, y 0..2.1, open or shut by a leaf, in the wall z = 0. Through
/// the open doorway the sun would reach the floor just inside it, around (0.7, 0, −0.5).
inline scene::Scene sunRoomWithDoor(bool open)
{
    scene::Scene sc;
    scene::Material grey;
    grey.color = {0.7F, 0.7F, 0.7F, 1.0F};
    sc.materials.push_back(grey);
    const auto wallPiece = [&sc](float x0, float x1, float y0, float y1) {
        addSceneQuad(sc, {(x0 + x1) / 2, (y0 + y1) / 2, 0}, {(x1 - x0) / 2, 0, 0}, {0, (y1 - y0) / 2, 0}, 0);
    };
    addSceneQuad(sc, {2, 0, -1.5F}, {2, 0, 0}, {0, 0, -1.5F}, 0);
    addSceneQuad(sc, {2, 2.7F, -1.5F}, {2, 0, 0}, {0, 0, 1.5F}, 0);
    addSceneQuad(sc, {2, 1.35F, -3}, {2, 0, 0}, {0, 1.35F, 0}, 0);
    addSceneQuad(sc, {0, 1.35F, -1.5F}, {0, 0, -1.5F}, {0, 1.35F, 0}, 0);
    addSceneQuad(sc, {4, 1.35F, -1.5F}, {0, 0, 1.5F}, {0, 1.35F, 0}, 0);
    wallPiece(0, 0.2F, 0, 2.7F);
    wallPiece(0.2F, 1.2F, 2.1F, 2.7F);
    wallPiece(1.2F, 1.5F, 0, 2.7F);
    wallPiece(1.5F, 2.7F, 0, 0.9F);
    wallPiece(1.5F, 2.7F, 2.1F, 2.7F);
    wallPiece(2.7F, 4, 0, 2.7F);
    if (!open) wallPiece(0.2F, 1.2F, 0, 2.1F);
    scene::Portal window;
    window.center = {2.1F, 1.5F, 0};
    window.u = {0.6F, 0, 0};
    window.v = {0, 0.6F, 0};
    window.normal = {0, 0, -1};
    window.roomMin = {0, 0, -3};
    window.roomMax = {4, 2.7F, 0};
    sc.portals.push_back(window);
    sc.doorways.push_back({{0.7F, 1.05F, 0}, {0.5F, 0, 0}, {0, 1.05F, 0}});
    const float l = std::sqrt(0.2F * 0.2F + 0.55F * 0.55F + 0.8F * 0.8F);
    sc.environment.sunDirection = {0.2F / l, 0.55F / l, 0.8F / l};
    sc.environment.sunIlluminance = 80000.0F;
    sc.environment.skyIntensity = 0.0F;
    return sc;
}

/// A camera looking down at the floor just inside the doorway of sunRoomWithDoor.
inline PhotoCamera floorBeforeTheDoor()
{
    PhotoCamera shot;
    shot.eye[0] = 0.7;
    shot.eye[1] = 1.2;
    shot.eye[2] = -1.2;
    shot.target[0] = 0.7;
    shot.target[1] = 0.0;
    shot.target[2] = -0.5;
    shot.fovDeg = 12.0;
    return shot;
}

/// A narrow camera 1.2 m above the floor point and 0.6 m before it on −z, looking down at it.
inline PhotoCamera downAt(const float (&point)[3])
{
    PhotoCamera shot;
    shot.keepVerticals = false;
    shot.eye[0] = point[0];
    shot.eye[1] = point[1] + 1.2;
    shot.eye[2] = point[2] - 0.6;
    for (int i = 0; i < 3; ++i) shot.target[i] = point[i];
    shot.fovDeg = 4.0;
    return shot;
}

}  // namespace qor::pathtrace::test
