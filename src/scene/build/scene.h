#pragma once
// The description of a 3D scene: materials, meshes, encoded pictures, lights, the lighting
// environment, and the index lists that tie triangle ranges back to rooms, faces, objects, openings,
// solids and niches. Scene coordinates are metres with y up; plan (x, y) at height h becomes
// (x / 1000, h / 1000, −y / 1000).

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qor::scene {

using Float3 = std::array<float, 3>;

/// A surface description; its position in the scene's list is its material id.
struct Material {
    std::string name;
    std::array<float, 4> color{1.0F, 1.0F, 1.0F, 1.0F};  ///< sRGB-encoded base colour and opacity
    float roughness = 0.5F;
    float metallic = 0.0F;
    float aniso = 0.0F;        ///< anisotropy along the vertex tangent (brushed metal)
    float relief = 0.0F;       ///< strength 0..1 of the procedural surface grain
    float reliefScale = 2.0F;  ///< grain size, mm
    std::string skuId;         ///< catalogue id of the tile, library material or asset shown
    int face = 0;              ///< face variant of a tile article
    int tex = -1;              ///< base colour texture, −1 none
    int normalTex = -1;        ///< normal map (+Y up), −1 none
    int roughTex = -1;         ///< roughness map, −1 none
    bool doubleSided = false;
    bool cut = false;          ///< a cutaway copy of a cut face
    bool firstHitMask = false; ///< the photo's coverage does not count a first hit on this surface
    bool wallShell = false;    ///< wall body or top: texture coordinates hold the wall's outward direction
    bool overhead = false;     ///< ceiling-side: hidden while the camera is above it
    bool ceilingSlab = false;  ///< the structural slab over the rooms, whose own ceilings close them
    Float3 emission{0.0F, 0.0F, 0.0F};  ///< linear emitted colour
    float luminance = 0.0F;    ///< cd/m²; glows only above 0
    int light = -1;            ///< light whose glow panel this draws, −1 none
    std::string glowOwner;     ///< placed object whose light drives this glowing material
    float glowArea = 0.0F;     ///< m² drawn with this glowing material
    float transmission = 0.0F;
    float ior = 1.5F;
    bool glass = false;
    float coat = 0.0F;         ///< glaze coat 0..1 of a tile
    Float3 sheen{0.0F, 0.0F, 0.0F};
    float sheenRoughness = 0.5F;
    bool drawLast = false;     ///< door and window material, drawn after all others
    std::string sourceKey;     ///< door and window piece key the material was made from
};

/// A triangle list drawn with one material.
struct Mesh {
    std::string name;
    int material = -1;
    std::vector<float> positions;  ///< x, y, z per vertex, metres
    std::vector<float> normals;    ///< x, y, z per vertex
    std::vector<float> uvs;        ///< u, v per vertex
    std::vector<float> tangents;   ///< x, y, z, w per vertex; empty when not computed
    std::vector<std::uint32_t> indices;
    std::string key;               ///< material name, "#" and a running number (finalizeScene)
    std::uint64_t hash = 0;        ///< cached content hash; 0 = not computed

    /// Tangents of the vertices from firstVertex on, from the triangles from index position firstIndex on.
    void computeTangents(std::size_t firstVertex, std::size_t firstIndex);
    /// The cached hash when not 0, else the hash of the five lists (not stored).
    std::uint64_t contentHash() const;
    /// Whether at least 99 % of the triangles with an area wind with their vertex normals.
    bool isConsistent() const;
};

/// An encoded picture as stored, decoded later by each renderer.
struct Texture {
    std::string name;  ///< file reference, with "|n" or "|r" for a derived map
    std::string mime;  ///< "image/png" or "image/jpeg"
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    bool recolor = false;  ///< recoloured towards recolorRgb when decoded (mosaic joints)
    std::array<std::uint8_t, 3> recolorRgb{};
    std::uint8_t derived = 0;  ///< 0 the picture, 1 a derived normal map, 2 a derived roughness map
    Float3 derivedParams{0.0F, 0.0F, 0.0F};  ///< normal strength, roughness bright, roughness dark
};

/// A light source.
struct Light {
    std::string id;
    std::string name;
    int kind = 0;  ///< 0 spot, 1 sphere, 2 rectangle
    Float3 position{0.0F, 0.0F, 0.0F};
    Float3 direction{0.0F, -1.0F, 0.0F};
    Float3 axis{1.0F, 0.0F, 0.0F};
    Float3 color{1.0F, 1.0F, 1.0F};
    float kelvin = 3000.0F;
    float flux = 0.0F;       ///< lm
    float intensity = 0.0F;  ///< cd
    float radius = 0.02F;    ///< m
    float halfLength = 0.0F;
    float halfWidth = 0.0F;
    std::vector<float> profile;  ///< 181 factors per degree from the axis; empty = uniform
    float beamAngle = 36.0F;
    std::string profileName;
    bool glows = false;
    bool cut = false;  ///< its fixture is cut away with the ceiling: the camera sees past it
};

/// Sun, sky, landscape, exposure and daylight of a scene.
struct Environment {
    bool sun = true;
    bool sky = true;
    Float3 sunDirection{0.0F, 1.0F, 0.0F};
    float sunIlluminance = 0.0F;
    Float3 sunColor{1.0F, 1.0F, 1.0F};
    float sunRadius = 0.27F;
    float skyIntensity = 1.0F;
    float turbidity = 3.0F;
    std::string hdri;
    float hdriRotation = 0.0F;
    float hdriIntensity = 1.0F;
    std::string landscapePanorama;
    std::string landscapeView;
    float landscapeRotation = 0.0F;
    bool autoExposure = true;
    float ev = 7.0F;
    float exposureComp = 0.0F;
    bool closedRoom = false;
    float daylightLevel = 20.0F;
    bool hasLamps = false;
    Float3 daylightTint{1.0F, 0.96F, 0.9F};
    bool studioLights = false;  ///< the studio key and fill lights shine on the scene as in the 3D view

    /// A grey light level tinted by the sun's colour at 35 % of its relative strength; plain grey
    /// without a sun, its light or its colour. A negative level gives black.
    Float3 tint(float level) const;
    /// The sun's height above the horizon, degrees, from sunDirection.
    float sunElevation() const;
};

/// A triangle range of an object, lamp or room face.
struct ScenePart {
    std::string roomId;
    std::string id;  ///< object id, light id or surface key
    int mesh = 0;
    int firstIndex = 0;
    int indexCount = 0;
    /// A face that hides with the solid it is cut into, whose cut ranges the builder files: the
    /// cutaway index leaves it out of the wall's groups.
    bool cutWithSolid = false;
};

/// A triangle range that belongs to a solid or a niche.
struct HostPart {
    std::string roomId;
    std::string kind;  ///< "solid" or "niche"
    std::string id;
    int mesh = 0;
    int firstIndex = 0;
    int indexCount = 0;
};

/// A triangle range of a door or window.
struct OpeningPart {
    std::string roomId;
    std::string openingId;
    std::string planOpeningId;
    int mesh = 0;
    int firstIndex = 0;
    int indexCount = 0;
};

/// A triangle range the cutaway may hide.
struct CutRange {
    int mesh = 0;
    int firstIndex = 0;
    int indexCount = 0;
    float dirX = 0.0F;
    float dirZ = 0.0F;
    float offset = 0.0F;
    float above = 0.0F;
    int group = 0;         ///< ranges that hide together
    bool grouped = false;  ///< direction, offset and height come from the group
};

/// A window opening through which daylight enters.
struct Portal {
    Float3 center{};
    Float3 u{};
    Float3 v{};
    Float3 normal{};
    Float3 roomMin{};
    Float3 roomMax{};
};

/// A door opening as the sun sees it: a quad centre ± u ± v across the opening in the middle of the
/// wall, and half the wall's thickness across it (`across`, towards either face). Doors lead into the
/// rest of the home, so direct sunlight never passes one.
struct Doorway {
    Float3 center{};
    Float3 u{};
    Float3 v{};
    Float3 across{};
    /// The face that always closes the doorway: +1 at centre + across, −1 at centre − across, for a door
    /// that leads out of the scene's rooms (a lone room's door); 0 for a door between two rooms.
    float outerSide = 0.0F;
};

/// Where the doorway closes to a sun in that direction. A door out of the scene's rooms is shut at its
/// outer face whatever the sun and the door's swing: the sun enters only through windows, and what came
/// in through them still reaches the doorway's floor, reveals and leaf. A door between two rooms is
/// shut at the face away from the sun, so the room on the sun's side lights its doorway.
Float3 doorwayFaceAwayFromSun(const Doorway& door, const Float3& sunDirection);

/// The whole 3D scene.
struct Scene {
    std::vector<Material> materials;
    std::vector<Mesh> meshes;
    std::vector<Texture> textures;
    std::vector<Light> lights;
    Environment environment;
    std::vector<ScenePart> objectParts;
    std::vector<ScenePart> lightParts;
    std::vector<ScenePart> faceParts;
    std::vector<OpeningPart> openingParts;
    std::map<std::string, std::pair<double, double>> openingFrames;  ///< finish thickness near and far, mm
    std::vector<HostPart> hostParts;
    std::vector<CutRange> cutRanges;
    std::vector<Portal> portals;
    std::vector<Doorway> doorways;
    std::vector<std::pair<Float3, Float3>> roomBoxes;  ///< per room: min and max, metres

    /// The first entry of the list whose span in the mesh holds the triangle's first index; null for none.
    const ScenePart* partAt(std::vector<ScenePart> Scene::*list, int mesh, std::uint64_t triangle) const;
    const OpeningPart* partAt(std::vector<OpeningPart> Scene::*list, int mesh, std::uint64_t triangle) const;
    const HostPart* partAt(std::vector<HostPart> Scene::*list, int mesh, std::uint64_t triangle) const;
};

/// Hash of a byte range (not cryptographic): keys caches and detects changed geometry.
std::uint64_t hashBytes(const void* data, std::size_t length, std::uint64_t seed);
/// Completes the tangents of every mesh whose material has a normal map.
void addMissingTangents(Scene& scene);
/// Gives every mesh its key and its content hash, computed afresh; without `hashes` the hash is
/// cleared, so that it is computed when first asked for.
void finalizeScene(Scene& scene, bool hashes = true);

}  // namespace qor::scene
