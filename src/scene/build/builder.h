#pragma once
// The working object of one scene build: the Scene under construction, its material and texture
// tables, and the context of the current room, face and object that the geometry steps share.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "geom/geometry.h"
#include "geom/vec3.h"
#include "model/catalog.h"
#include "scene/tiles/corner_joints.h"
#include "scene/model/model_cache.h"
#include "scene/build/scene.h"
#include "scene/build/scene_options.h"
#include "scene/build/textures.h"
#include "surface/face_materials.h"
#include "surface/resolve_surface.h"

namespace qor::scene::detail {

struct OpeningInstance;
struct ShellMeshes;
struct GltfDocument;
struct GltfMaterial;
struct LoadedModel;
struct ModelFit;
struct ModelVertex;
struct WaterBody;

/// How a picture lies on a face: texture (0, 1) at origin, one repeat per repeatU along u and
/// repeatV along v.
struct TileFrame {
    geom::Vec2 origin;
    geom::Vec2 u;
    geom::Vec2 v;
    double repeatU = 1.0;
    double repeatV = 1.0;
    bool valid = false;

    /// Texture coordinates of a face point; without a frame one unit per metre.
    geom::Vec2 uv(geom::Vec2 p) const;
};

/// The working object of one scene build, used by one thread.
/// What placing an object's vertices needs of the object and its asset, worked out once.
struct ObjectFrame {
    std::array<double, 3> size{};         ///< the object's own size
    std::array<double, 3> k{1, 1, 1};     ///< object size over asset size per axis
    double sign = 1;                      ///< −1 for a mirrored object
    double cosine = 1, sine = 0;          ///< of the turn
};

/// The frame of the object with its asset.
ObjectFrame objectFrame(const model::Object& object, const model::Asset& asset);

/// `objectGroup` of an object mounted on a solid that stays drawn in the cutaway: it stays with it.
inline constexpr int kObjectStays = -2;

struct Builder {
    std::string roomId;
    Scene scene;
    std::string hostKind;  ///< "solid" or "niche"
    std::string hostId;    ///< empty: the current geometry has no host
    bool overhead = false;  ///< material keys get "@overhead" and materials `overhead`
    int objectFinish = -1;
    int objectMetal = -1;
    std::string objectSurface;
    std::string objectPaintKey;
    std::map<std::pair<int, std::string>, int> hostRecords;  ///< last HostPart of (mesh, host)
    std::map<std::string, int> solidGroups;
    int objectGroup = -1;  ///< cutaway group of the current object; −1 its own, kObjectStays none
    /// The cutaway group each object of the current room was drawn in, kObjectStays for one that stays
    /// drawn: what is fitted on an object hides and stays with it.
    std::map<std::string, int> objectGroups;
    double floorFinish = 0.0;
    bool tileRelief = false;       ///< the current face's tiles stand proud of its grout
    std::uint32_t tileColor = 0xE7E1D6;  ///< colour of the current tile, for its body
    double tileBevel = 0.0;        ///< bevel of the current tile; 0 = the option
    double objectLift = 0.0;
    std::vector<JointSegment> faceJoints;  ///< corner joints of the current face
    int nextSolidGroup = 1 << 24;
    const model::Catalog* catalog = nullptr;  ///< may be null: lookups then find nothing
    SceneOptions options;
    std::map<std::string, int> materialIndex;
    std::map<std::string, int> textureIndex;  ///< −1 for a failed load
    std::map<std::pair<std::string, std::string>, std::string> groutCache;
    geom::Vec2 origin;  ///< plan offset of the current room, mm
    std::shared_ptr<ModelCache> models;

    /// Copies the options, takes their cache (or makes one) and tells it a build starts.
    Builder(const model::Catalog* catalog, const SceneOptions& options);

    /// Files the triangles mesh `material` gained since firstIndex under the current host.
    void recordHost(int material, std::size_t firstIndex);

    // Textures.
    /// The texture of a picture file, recoloured when recolor ≥ 0 (0xRRGGBB); −1 when it fails.
    int texture(const model::TextureRef& ref, std::int64_t recolor);
    /// A normal (mode 1) or roughness (mode 2) map derived from a picture; −1 when it fails.
    int derivedTexture(const model::TextureRef& ref, int mode, const DerivedMapParams& params);
    /// The texture under the key: remembered, or read from the picture file and described by the
    /// caller; −1 (also remembered) when the file cannot be read or is no picture.
    int loadTexture(const std::string& key, const model::TextureRef& ref,
                    const std::function<void(Texture&)>& describe);
    /// The first content folder holding the file; false for an unsafe or missing file.
    bool texturePath(const model::TextureRef& ref, std::filesystem::path& path);
    /// The file's bytes through the model cache; true when not empty.
    bool textureBytes(const model::TextureRef& ref, std::shared_ptr<const ByteList>& bytes);
    /// Whether the material's picture is taller than wide.
    bool isPortraitTexture(int material);

    // Materials.
    /// The material under the key (with "@overhead" while overhead is on), made by the factory on a miss.
    int material(const std::string& key, const std::function<Material()>& factory);
    /// A plain colour material.
    int flat(const std::string& key, const std::string& name, std::uint32_t rgb, float roughness,
             float metallic = 0.0F);
    /// The grout of a finish.
    int groutMaterial(const model::SurfaceFinish& finish);
    /// The grout colour of a finish (0x8F8C87 by default) and whether it is epoxy.
    std::uint32_t groutColor(const model::SurfaceFinish& finish, bool* epoxy = nullptr);
    /// The grout article of a finish, possibly empty.
    std::string groutSku(const model::SurfaceFinish& finish);
    /// One face of a tile article; the grout colour (negative for none) recolours mosaic joints.
    int skuMaterial(const std::string& skuId, int face, std::int64_t groutColor);
    /// A library material on a face; sets the frame so that its picture repeats over the face.
    int pbr(const model::FaceMaterial& faceMaterial, TileFrame& frame);

    // Corner joints of the current face.
    /// The face point moved by the joint stretches it lies on, for the depth.
    geom::Vec2 displaceAtJoints(geom::Vec2 p, double depth) const;
    /// Whether a corner of the piece (shifted by origin) lies on a joint stretch.
    bool touchesJoint(const geom::Shape& piece, geom::Vec2 pieceOrigin) const;
    /// Whether a covered stretch holds both points.
    bool edgeOnCoveredJoint(geom::Vec2 a, geom::Vec2 b) const;
    /// Whether a stretch with a positive offset holds both points.
    bool edgeOnOffsetJoint(geom::Vec2 a, geom::Vec2 b) const;

    // Tile layers.
    /// The adhesive material, or the body material of the current tile colour.
    int tileLayerMaterial(bool adhesive);
    /// The side walls of a piece's tile layer from the base up to the depth.
    void tileBody(const geom::Shape& piece, const model::Surface& face, geom::Vec2 pieceOrigin, double depth);

    // Face geometry.
    /// Puts the outline at the depth into the material's mesh, with tangents and host record.
    void addFace(int material, const geom::Shape& outline, const model::Surface& face, geom::Vec2 offset,
                 double depth, const TileFrame* frame);
    /// The geometry of addFace: arc facets, bevelled tiles, flat triangles and tile layer sides.
    void addGeometry(int material, const geom::Shape& outline, const model::Surface& face, geom::Vec2 offset,
                     double depth, const TileFrame* frame);
    /// One rectangle of four plan corners (x, y, height; mm) with its normal.
    void addQuad(int material, const std::array<geom::Vec3, 4>& corners, geom::Vec3 normal);

    // Tiled faces.
    /// The grout bed, tile pieces of the main layout and the regions, and the decor insets of a face.
    void tiledFace(const model::Surface& face, const model::ResolvedSurface& resolved);
    /// The pieces of one laid layout with the articles of its slots.
    void addTilePieces(const model::Surface& face, std::uint32_t groutColor, double depth,
                       const layout::LayoutResult& layout, const std::vector<std::string>& slots);

    // Rooms.
    /// Adds one room: its finished faces with niche shelf edges, its contents, then its drain grates.
    void room(const model::Room& room);

    // Shell, solid backs and niche shelves.
    /// The structural walls, wall tops and slabs as scene meshes.
    void shell(const ShellMeshes& meshes);
    /// One shell mesh appended to the mesh of a flat material, whose index it returns; nothing and −1
    /// for an empty mesh.
    int appendShellLayer(const Mesh& layer, const std::string& key, const std::string& name, std::uint32_t rgb,
                         float roughness, bool wallShell);
    /// Closes the backs of the room's solids where they stand against a wall.
    void solidBacks(const model::Room& room);
    /// The underside, front edge and ends of a niche shelf below its top face.
    void addShelfEdges(int material, const model::Surface& face, double width, double depth, double thickness);

    // Track lights.
    /// The cables and cups of a track hung below the ceiling.
    void trackHangers(const model::Room& room, const model::Object& object);
    /// A capped vertical cylinder (room mm) in the material's mesh; nothing when bottom ≥ top or segments ≤ 0.
    void addCylinder(int material, geom::Vec2 centre, double bottom, double top, double radius, int segments);

    // Doors and windows.
    /// Finish thicknesses, window portals, door and window meshes and their opening parts; the
    /// open angles (by opening key, may be null) replace the styles' ones.
    void openings(const std::vector<OpeningInstance>& instances, const std::map<std::string, double>* openAngles);
    // Placed objects.
    /// One object of the room: its furniture boxes, catalogue model or substitute box, and its records.
    void addObject(const model::Object& object);
    /// The box of the asset's size drawn for an object without a usable model.
    void addBox(const model::Object& object, const model::Asset& asset);
    /// The object drawn from its asset's model; false when nothing was added.
    bool addModel(const model::Object& object, const model::Asset& asset, const LoadedModel& model);
    /// The boxes of a parametric furniture object.
    void addFurniture(const model::Object& object, const model::Asset& asset);
    /// Appends one object-local vertex (mm, asset size) placed, turned, scaled and mirrored into the scene.
    void addObjectVertex(Mesh& mesh, const model::Object& object, const model::Asset& asset,
                         const std::array<double, 3>& point, const std::array<double, 3>& normal, float u, float v);
    /// addObjectVertex with the object's frame worked out beforehand, for the many vertices of a model.
    void addObjectVertex(Mesh& mesh, const model::Object& object, const ObjectFrame& frame,
                         const std::array<double, 3>& point, const std::array<double, 3>& normal, float u, float v);
    /// addObjectVertex for each vertex of a model primitive, fitted into the asset's frame first.
    void addModelVertices(Mesh& mesh, const model::Object& object, const ObjectFrame& frame, const ModelFit& fit,
                          const std::vector<ModelVertex>& vertices);
    /// addObjectVertex, then the vertex's index.
    void addObjectCorner(Mesh& mesh, const model::Object& object, const model::Asset& asset,
                         const std::array<double, 3>& point, const std::array<double, 3>& normal, float u, float v);
    /// The metal variant of a material under the object's surface option; other materials unchanged.
    int surfaced(int materialIndex);
    /// A library material and colour drawn from both sides on an object; −1 for an empty id.
    int finishMaterial(const std::string& id, const std::string& color);
    /// The model's own material (the document's material m, or none) under the asset's base key.
    int modelMaterial(const model::Asset& asset, const GltfDocument& document, const GltfMaterial* m, bool srgb);
    /// The object's override of the part drawn with material m; −1 when none applies.
    int detailMaterial(const model::Object& object, const model::Asset& asset, const GltfDocument& document,
                       const GltfMaterial* m, bool srgb);

    // Room contents.
    /// The placed objects with the cutaway groups of the wall solids they stand at, track hangers,
    /// water, profiles and solid backs, in this order.
    void roomContents(const model::Room& room);
    /// The water surfaces of the room's baths, basins, vanities and shower trays.
    void addWater(const model::Room& room);
    /// One water surface of an object, raised by the lift (mm).
    void addWaterSurface(const model::Object& object, const WaterBody& body, double lift);
    /// The one transparent water material of the scene.
    int waterMaterial();
    /// Every piece of the room's trim runs with a catalogue article as a bar in its material.
    void profiles(const model::Room& room);
};

/// Files the triangles of one room face in the Scene's faceParts when it ends.
class FaceScope {
public:
    FaceScope(Builder& builder, std::string key);
    ~FaceScope();
    FaceScope(const FaceScope&) = delete;
    FaceScope& operator=(const FaceScope&) = delete;

private:
    Builder& builder_;
    std::string key_;
    std::vector<std::uint64_t> counts_;
};

/// The frame that stretches a picture once over the polygon's box along its longest edge (turned for a
/// portrait picture); a width or height above 0 sets the repeat instead.
TileFrame insetFrame(const geom::Polygon& polygon, bool portrait, double width, double height);
/// The bevel of a tile article: the option when there is none or no article, 0.4 mm when rectified,
/// else at least 1.5 mm.
double skuBevel(const model::Sku* sku, double option);

/// Where pushVertex stores a room point (mm): metres in the scene's axes, in single precision.
std::array<float, 3> scenePosition(geom::Vec3 point, geom::Vec2 roomOrigin);
/// Whether two corners of a triangle of room points are stored at the same position, or all three
/// on one line: such a triangle covers nothing, and file readers take it for a line or a point.
bool collapsedTriangle(const std::array<geom::Vec3, 3>& corners, geom::Vec2 roomOrigin);
/// Writes one vertex: a room point (mm) with the room origin added, a room direction and uv.
void pushVertex(Mesh& mesh, geom::Vec3 point, geom::Vec2 roomOrigin, geom::Vec3 normal, geom::Vec2 uv);

}  // namespace qor::scene::detail
