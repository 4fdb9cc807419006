#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "estimate/material_library.h"
#include "geom/polygon.h"
#include "scene/build/builder.h"
#include "scene/structure/shell.h"
#include "scene/light/track_lights.h"
#include "surface/face_list.h"
#include "surface/finish_thickness.h"
#include "surface/grate_faces.h"
#include "surface/room_surfaces.h"
#include "surface/shower_geometry.h"

namespace qor::scene::detail {
namespace {

using model::SurfaceKind;

const model::Catalog& catalogOrEmpty(const model::Catalog* catalog)
{
    static const model::Catalog empty;
    return catalog ? *catalog : empty;
}

// The solids that stand on the floor, directly or on solids that do: the middle of a solid's footprint
// over another's footprint, its bottom at the other's top.
std::vector<bool> solidsOnFloor(const std::vector<model::Solid>& solids)
{
    const auto middle = [](const geom::Polygon& footprint) {
        geom::Vec2 sum{};
        for (const geom::Vec2& p : footprint) sum = sum + p;
        return footprint.empty() ? sum : sum * (1.0 / static_cast<double>(footprint.size()));
    };
    std::vector<bool> on(solids.size(), false);
    for (std::size_t i = 0; i < solids.size(); ++i) on[i] = solids[i].elevation < 1.0;
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = 0; i < solids.size(); ++i)
            for (std::size_t j = 0; j < solids.size() && !on[i]; ++j) {
                const model::Solid& below = solids[j];
                if (!on[j] || below.footprint.size() < 3 ||
                    std::abs(below.elevation + below.height - solids[i].elevation) > 1.0 ||
                    !geom::contains(below.footprint, middle(solids[i].footprint)))
                    continue;
                on[i] = true;
                grew = true;
            }
    }
    return on;
}

// A solid hung on a wall: one footprint edge on the room contour, standing on neither the floor nor
// a solid that does. It hides with its wall in the cutaway; what stands on the floor stays drawn,
// so the view never shows the hole its footprint leaves in the floor. Podiums, screens and steps
// never hang on a wall, whatever they touch.
bool isWallSolid(const model::Solid& solid, bool onFloor, const geom::Polygon& contour)
{
    if (onFloor || solid.kind == model::SolidKind::Podium || solid.kind == model::SolidKind::BathScreen ||
        solid.kind == model::SolidKind::Step)
        return false;
    const geom::Polygon footprint = geom::ccw(solid.footprint);
    if (footprint.size() < 3) return false;
    for (std::size_t i = 0; i < footprint.size(); ++i)
        if (edgeOnContour(footprint[i], footprint[(i + 1) % footprint.size()], contour)) return true;
    return false;
}

// Per-room context: the thickest floor finish, the room id and the cutaway groups of wall solids.
void startRoom(Builder& b, const model::Room& room, const std::vector<model::ResolvedSurface>& resolved)
{
    b.floorFinish = 0.0;
    if (b.options.thickFinishes)
        for (const model::ResolvedSurface& r : resolved)
            if (r.surface.kind == SurfaceKind::Floor)
                b.floorFinish = std::max(b.floorFinish, model::finishThickness(r.finish, catalogOrEmpty(b.catalog)));
    b.roomId = room.id;
    b.solidGroups.clear();
    b.objectGroups.clear();
    const std::vector<bool> onFloor = solidsOnFloor(room.solids);
    for (std::size_t i = 0; i < room.solids.size(); ++i)
        if (b.options.structure && isWallSolid(room.solids[i], onFloor[i], room.contour))
            b.solidGroups[room.solids[i].id] = b.nextSolidGroup++;
}

// The plain material of a face without finish.
int fallbackMaterial(Builder& b, SurfaceKind kind)
{
    if (kind == SurfaceKind::Ceiling) return b.flat("ceiling", "Потолок", 0xFAFAF8, 0.9F);
    if (kind == SurfaceKind::Floor) return b.flat("screed", "Стяжка", 0x9E9C98, 0.95F);
    return b.flat("paint", "Краска", 0xF2F0EB, 0.9F);
}

// One face in its scope: its library material, its laid tiles, or the fallback of its kind.
void addRoomFace(Builder& b, const model::Room& room, const model::Surface& face, const model::ResolvedSurface* laid,
                 const JointTable& joints)
{
    const FaceScope scope(b, face.key);
    b.hostId.clear();
    if (const model::Solid* solid = model::solidByKey(room, face)) {
        b.hostKind = "solid";
        b.hostId = solid->id;
    } else if (const model::Niche* niche = model::nicheByKey(room, face)) {
        b.hostKind = "niche";
        b.hostId = niche->id;
    }
    const model::Niche* shelfNiche = face.kind == SurfaceKind::Shelf ? model::nicheByKey(room, face) : nullptr;
    const geom::Shape outline{face.outline, face.holes};
    int m = -1;
    if (const std::optional<model::FaceMaterial> material = model::faceMaterial(room, face, b.catalog)) {
        TileFrame frame;
        m = b.pbr(*material, frame);
        b.addFace(m, outline, face, {0.0, 0.0}, 0.0, frame.valid ? &frame : nullptr);
    } else if (laid) {
        if (shelfNiche)
            b.addShelfEdges(b.flat("grout", "Затирка", 0x8F8C87, 0.9F), face, shelfNiche->w, shelfNiche->depth,
                            shelfNiche->shelfThickness);
        const auto found = joints.find(face.key);
        b.faceJoints = found != joints.end() ? found->second : std::vector<JointSegment>{};
        b.tiledFace(face, *laid);
        b.faceJoints.clear();
        return;
    } else {
        m = fallbackMaterial(b, face.kind);
        b.addFace(m, outline, face, {0.0, 0.0}, 0.0, nullptr);
    }
    if (shelfNiche) b.addShelfEdges(m, face, shelfNiche->w, shelfNiche->depth, shelfNiche->shelfThickness);
}

// The faces just drawn from `firstPart` on, when they belong to a niche cut into a solid, hide with
// that solid and not with the wall behind it: in its cutaway group when it hangs on a wall, never
// when it stands, so a box left standing never shows a hole where its niche is.
void cutNicheWithSolid(Builder& b, const model::Room& room, const model::Surface& face, std::size_t firstPart)
{
    const model::Niche* niche = model::nicheByKey(room, face);
    if (!niche || niche->solid.empty() ||
        std::none_of(room.solids.begin(), room.solids.end(),
                     [&](const model::Solid& solid) { return solid.id == niche->solid; }))
        return;
    const auto group = b.solidGroups.find(niche->solid);
    for (std::size_t i = firstPart; i < b.scene.faceParts.size(); ++i) {
        ScenePart& part = b.scene.faceParts[i];
        part.cutWithSolid = true;
        if (group == b.solidGroups.end()) continue;
        CutRange range;
        range.mesh = part.mesh;
        range.firstIndex = part.firstIndex;
        range.indexCount = part.indexCount;
        range.group = group->second;
        range.grouped = true;
        b.scene.cutRanges.push_back(range);
    }
}

// Every finishable face, the ceiling slots of tracks cut first, with the room's corner joints.
void addRoomFaces(Builder& b, const model::Room& room, const std::vector<model::ResolvedSurface>& resolved)
{
    const model::Catalog& catalog = catalogOrEmpty(b.catalog);
    std::map<std::string, const model::ResolvedSurface*> byKey;
    std::map<std::string, double> thickness;
    for (const model::ResolvedSurface& r : resolved) {
        byKey[r.surface.key] = &r;
        if (b.options.thickFinishes) thickness[r.surface.key] = model::finishThickness(r.finish, catalog);
    }
    std::vector<model::Surface> faces = model::finishableSurfaces(room, catalog);
    cutTrackSlots(room, b.catalog, faces);
    const JointTable joints = cornerJoints(faces, thickness, [&](const model::Surface& a, const model::Surface& c) {
        return model::cornerTreatment(room, a, c) == model::EdgeJoint::Miter;
    });
    for (const model::Surface& face : faces) {
        if (face.kind == SurfaceKind::Ceiling && !b.options.ceilings) continue;
        b.overhead = face.kind == SurfaceKind::Ceiling;
        const auto laid = byKey.find(face.key);
        const std::size_t firstPart = b.scene.faceParts.size();
        addRoomFace(b, room, face, laid != byKey.end() ? laid->second : nullptr, joints);
        cutNicheWithSolid(b, room, face, firstPart);
    }
    b.overhead = false;
    b.hostId.clear();
}

// The drain grates, just above the thickest floor finish: the drain's library metal, else steel.
void addDrainGrates(Builder& b, const model::Room& room)
{
    const double depth = b.floorFinish > 0.0 ? b.floorFinish + 0.2 : 0.0;
    for (const model::Surface& face : model::showerSurfaces(room)) {
        const model::ShowerZone* zone = model::showerFaceOf(room, face);
        const model::LibraryMaterial* library = zone && b.catalog && !zone->drain.material.empty()
                                                    ? model::findMaterial(*b.catalog, zone->drain.material)
                                                    : nullptr;
        int m = -1;
        if (library) {
            TileFrame frame;
            m = b.pbr(model::FaceMaterial{zone->drain.material, library->color, library}, frame);
        } else {
            m = b.flat("drain_grate", "Решётка трапа", 0xB4B8BC, 0.3F);
            b.scene.materials[static_cast<std::size_t>(m)].metallic = 1.0F;
        }
        b.addFace(m, geom::Shape{face.outline, face.holes}, face, {0.0, 0.0}, depth, nullptr);
    }
}

}  // namespace

void Builder::room(const model::Room& room)
{
    std::vector<model::ResolvedSurface> own;
    const auto given = options.surfaces.find(room.id);
    const bool known = given != options.surfaces.end() && given->second;
    if (!known) own = model::resolvedSurfacesOf(room, catalogOrEmpty(catalog));
    const std::vector<model::ResolvedSurface>& resolved = known ? *given->second : own;
    startRoom(*this, room, resolved);
    addRoomFaces(*this, room, resolved);
    roomContents(room);
    addDrainGrates(*this, room);
}

}  // namespace qor::scene::detail
