#pragma once
// The photo tracer's own scene: triangles and their hierarchy, materials, textures, lamps, mesh
// lights, window portals, doorways, sun and environment. Filled once per render, read-only during passes.

#include <cstdint>
#include <vector>

#include "pathtrace/bvh.h"
#include "pathtrace/env_map.h"

namespace qor::pathtrace {

inline constexpr int MAT_PLASTIC = 0;
inline constexpr int MAT_METAL = 1;
inline constexpr int MAT_MIRROR = 2;
inline constexpr int MAT_GLASS = 3;

inline constexpr int LIGHT_SPOT = 0;
inline constexpr int LIGHT_SPHERE = 1;
inline constexpr int LIGHT_RECT = 2;

/// One smaller level of a texture.
struct MipLevel {
    int width = 0;
    int height = 0;
    std::vector<float> texels;  ///< linear RGB triples, row-major
};

/// A decoded texture with its chain of halved levels.
struct TraceTexture {
    int width = 0;
    int height = 0;
    std::vector<float> texels;
    std::vector<MipLevel> mips;

    /// Replaces the chain by halved levels of averaged 2 × 2 texels down to 1 × 1.
    void buildMips();
};

/// A material of the trace scene.
struct Mat {
    std::int32_t kind = MAT_PLASTIC;
    V3 color{1.0F, 1.0F, 1.0F};  ///< linear base colour; for glass the transmission tint
    float alpha = 0.25F;         ///< GGX roughness α, at least 0.0025
    float aniso = 0.0F;
    float relief = 0.0F;
    float reliefScale = 0.0F;    ///< cycles per metre
    float coat = 0.0F;
    V3 sheen;
    float sheenR = 0.5F;
    std::int32_t tex = -1;
    std::int32_t normalTex = -1;
    std::int32_t roughTex = -1;
    V3 emission;
    std::uint8_t firstHitMask = 0;  ///< set: a camera ray's first hit here does not count as covered
    std::uint8_t cameraHidden = 0;  ///< set: camera rays pass through at depth 0
    std::uint8_t shell = 0;         ///< set: a wall body, whose inside shows as the flat section
};

/// An analytic lamp.
struct Light {
    std::int32_t type = LIGHT_SPOT;
    V3 p;
    V3 n{0.0F, -1.0F, 0.0F};
    V3 t{1.0F, 0.0F, 0.0F};
    V3 b{0.0F, 0.0F, 1.0F};
    float r = 0.02F;
    float hl = 0.0F;
    float hw = 0.0F;
    float area = 0.0F;
    V3 color;
    float power = 0.001F;
    std::vector<float> profile;  ///< spots: 181 relative intensities per degree; else empty
    std::uint8_t cameraHidden = 0;  ///< set: camera rays pass it, as its fixture is cut away
};

/// The triangles of one emissive material as a light.
struct MeshLight {
    std::int32_t material = 0;
    std::vector<std::uint32_t> triIndices;  ///< leaf-order indices into the hierarchy's tris
    std::vector<float> cdf;
    float area = 0.0F;
    float radius = 0.0F;
    float power = 0.0F;
    V3 center;
    V3 Le;
};

/// A window opening through which the environment lights a room.
struct Portal {
    V3 c;
    V3 u;
    V3 v;
    V3 n;  ///< faces the room the window lights
    float area = 0.0F;
    V3 rmin;
    V3 rmax;
};

/// A door opening, the quad c ± u ± v, which direct sunlight never passes: doors lead into the rest
/// of the home, and the sun comes in through the windows.
struct Doorway {
    V3 c;
    V3 u;
    V3 v;
};

/// The scene a photo render traces.
struct TraceScene {
    Bvh bvh;
    std::vector<TriAttr> triAttr;
    std::vector<Mat> materials;
    std::vector<TraceTexture> textures;
    std::vector<Light> lights;
    std::vector<MeshLight> meshLights;
    std::vector<Portal> portals;
    std::vector<Doorway> doorways;
    bool sunOn = false;
    V3 sunDir;
    float sunCosMax = 1.0F;
    V3 sunRadiance;
    V3 sunE;
    EnvMap env;
    EnvMap backdrop;
    float envWeight = 0.0F;
    V3 sectionColor;     ///< linear colour of the wall bodies' sawn ends
    V3 sectionRadiance;  ///< what a sawn end sends back, whatever the direction
    float sceneRadius = 10.0F;
    bool splitLights = true;
};

}  // namespace qor::pathtrace
