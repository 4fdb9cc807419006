/*
 * Turns a view string into the annotations drawn on it. The parsed view picks the builder for a
 * plan, wall or face, and the builders append to one shared vector whose points are then resolved
 * in a single pass. Stored annotations join afterwards, matched to automatic ones by view and key.
 */
#include "surface/auto_dimensions.h"

#include <algorithm>
#include <set>
#include <utility>

#include "geom/polygon.h"
#include "model/project.h"
#include "model/room.h"
#include "surface/annotation_anchors.h"
#include "surface/face_list.h"

namespace qor::model {
namespace {

// Appends nothing when no face of the room has the key, so a view of a vanished face simply stays
// empty.
void surfaceAutoDimensions(const Room& room, const std::string& view, const std::string& key,
                           std::vector<Annotation>& out)
{
    for (const Surface& face : surfacesOf(room))
        if (face.key == key)
            outlineOverallDimensions(out, view, "surface:", face.outline, geom::bounds(face.outline), 10.0, true, 0);
}

}  // namespace

std::vector<Annotation> autoDimensions(const Room& room, const std::string& view, const AutoDimContext& context)
{
    const AnchorRef anchor = parseAnchorRef(view);
    std::vector<Annotation> out;
    if (anchor.roomId != room.id) return out;
    switch (anchor.kind) {
    case AnchorKind::Plan: planAutoDimensions(room, view, context, out); break;
    case AnchorKind::Wall: wallAutoDimensions(room, anchor, view, context, out); break;
    case AnchorKind::Surface:
        if (context.options.surfaceSize) surfaceAutoDimensions(room, view, anchor.surfaceKey, out);
        break;
    case AnchorKind::Sheet:
    case AnchorKind::None: break;
    }
    // Runs after the builders so that it covers what each of them appended; without a report
    // argument, automatic dimensions add no report lines.
    for (Annotation& a : out) a = reportAnchorLoss(a, &room, context.catalog);
    return out;
}

std::vector<Annotation> reanchorAnnotations(const std::vector<Annotation>& annotations, const Room* room,
                                            const std::string& view, const AutoDimContext& context,
                                            std::vector<std::string>& report)
{
    std::set<std::string> pinnedKeys;
    // A key pinned in another view hides nothing here, and an empty key marks no twin.
    for (const Annotation& a : annotations)
        if (a.view == view && !a.autoKey.empty()) pinnedKeys.insert(a.autoKey);
    std::vector<Annotation> shown;
    // Without a room there are no automatic dimensions, but stored ones still pass through below
    // with a null room.
    if (room)
        for (Annotation& a : autoDimensions(*room, view, context))
            if (!pinnedKeys.contains(a.autoKey)) shown.push_back(std::move(a));
    for (const Annotation& a : annotations)
        if (a.view == view) shown.push_back(reportAnchorLoss(a, room, context.catalog, &report));
    return shown;
}

Annotation makeAutoAnnotation(AnnotationKind kind, const std::string& view, const std::string& key, DimOrient orient,
                              double offset, std::vector<AnnotationPoint> points, double offsetModel)
{
    Annotation a;
    a.kind = kind;
    a.view = view;
    a.autoKey = key;
    a.orient = orient;
    a.offset = offset;
    a.points = std::move(points);
    a.offsetModel = offsetModel;
    return a;
}

std::vector<std::string> usedAssetIds(const Project& project)
{
    // The set drops duplicates and sorts: assets b, a, b give a, b. A new id therefore shifts the
    // position of those sorted after it.
    std::set<std::string> ids;
    for (const Room& room : project.rooms)
        for (const Object& object : room.objects) ids.insert(object.asset);
    return {ids.begin(), ids.end()};
}

}  // namespace qor::model
