/*
 * Builds undoable commands that add, replace, change, move, pin and remove drawing annotations in
 * a project. Each factory packs its work into a lambda that returns whether it took effect, and
 * one shared command class runs it at the first apply. Targets are therefore looked up by id in
 * the project as it stands then, not when the command is built. Undo and redo swap whole
 * annotation lists, so commands must be reverted and reapplied in stack order, or annotation
 * changes made in between are overwritten.
 */
#include "cmd/annotation_commands.h"

#include <algorithm>
#include <set>
#include <utility>

#include "base/ids.h"
#include "base/translation.h"
#include "model/anchor_ref.h"
#include "model/project.h"
#include "surface/annotation_anchors.h"
#include "surface/annotation_checks.h"
#include "surface/auto_dimensions.h"
#include "surface/resolve_surface.h"
#include "surface/room_surfaces.h"

namespace qor::cmd {
namespace {

/// Runs an edit of the annotations once and keeps the whole list from before and after it.
class EditAnnotations : public Command {
public:
    using Edit = std::function<bool(model::Project&)>;

    EditAnnotations(std::string label, Edit edit) : label_(std::move(label)), edit_(std::move(edit)) {}

    std::string label() const override { return label_; }
    void apply(model::Project& project) override
    {
        // A repeated apply restores the saved result, so anchors are not resolved again and no
        // warning is reported twice.
        if (captured_) {
            project.annotations = after_;
            return;
        }
        // The snapshot must precede the edit, which changes the project's list in place.
        before_ = project.annotations;
        succeeded_ = edit_(project);
        // The edit never runs again; dropping it also drops what it points to, such as a warning list.
        edit_ = nullptr;
        after_ = project.annotations;
        captured_ = true;
        if (!succeeded_) project.annotations = before_;
    }
    // Needs an earlier apply: until then before_ is empty and this would clear the list.
    void revert(model::Project& project) override { project.annotations = before_; }
    // Tells how the edit ended, not where the project stands: false before the first apply, and
    // still true after a revert of a successful edit.
    bool applied() const override { return succeeded_; }

private:
    std::string label_;
    Edit edit_;
    std::vector<model::Annotation> before_;
    std::vector<model::Annotation> after_;
    bool captured_ = false;
    bool succeeded_ = false;
};

/// Moves the annotation's points to where their anchors are now in its view; an anchor that no longer
/// resolves keeps its point (a point still at the origin takes the returned place) and is reported.
void refreshAnnotationPoints(const model::Project& project, model::Annotation& annotation,
                             const model::Catalog* catalog, std::vector<std::string>* warnings)
{
    const model::AnchorRef anchor = model::parseAnchorRef(annotation.view);
    const model::Room* room = anchor.roomId.empty() ? nullptr : std::as_const(project).findRoom(anchor.roomId);
    for (model::AnnotationPoint& point : annotation.points) {
        bool ok = true;
        std::string reason;
        const geom::Vec2 at = model::resolveAnnotationAnchor(point, anchor, room, catalog, ok, &reason);
        const bool anchored = point.ref.kind != model::RefKind::None;
        // Both coordinates must be exactly 0 for an unresolved anchored point to count as not yet
        // placed: (0, 0) takes the returned place, while (0, 120) stays. A free point takes the
        // returned place whatever ok says, and never causes a warning.
        if (ok || !anchored || (point.at.x == 0.0 && point.at.y == 0.0)) point.at = at;
        if (!ok && anchored && warnings)
            warnings->push_back(model::annotationKindTitle(annotation.kind) + ": " + reason);
    }
}

/// The first annotation with exactly this id, or null.
model::Annotation* findAnnotation(model::Project& project, const std::string& id)
{
    // The result points into the project's vector, so it must not be used after the list grows,
    // shrinks or is replaced.
    auto it = std::find_if(project.annotations.begin(), project.annotations.end(),
                           [&](const model::Annotation& a) { return a.id == id; });
    return it == project.annotations.end() ? nullptr : &*it;
}

/// Appends the view's automatic dimensions whose keys the view's stored annotations do not use yet,
/// pinned; false when the view names no room or nothing was appended.
bool pinViewDimensions(model::Project& project, const std::string& view, const model::Catalog* catalog,
                       const model::AutoDimOptions& options)
{
    const model::AnchorRef anchor = model::parseAnchorRef(view);
    const model::Room* room = anchor.roomId.empty() ? nullptr : std::as_const(project).findRoom(anchor.roomId);
    if (!room) return false;
    // Held in a local because the context keeps only its address, which must stay valid through
    // the autoDimensions call below.
    const std::vector<std::string> assetIds = model::usedAssetIds(project);
    model::AutoDimContext context{catalog, nullptr, &assetIds, options};
    // The laid wall is known only with a catalogue; it supplies the cut-tile dimensions.
    std::vector<model::ResolvedSurface> faces;
    if (anchor.kind == model::AnchorKind::Wall && catalog) {
        // Fills the vector declared outside this block, since wallLayout points into one of its
        // elements and is read after the block ends.
        faces = model::resolvedSurfacesOf(*room, *catalog);
        for (const model::ResolvedSurface& face : faces)
            if (face.surface.key == model::wallKey(anchor.wall)) context.wallLayout = &face.layout.main;
    }
    // Views are compared as exact text, and annotations with an empty autoKey block nothing. If
    // the view yields keys A, B and C and A is stored, B and C are appended; a second run then
    // finds all three and returns false.
    std::set<std::string> pinned;
    for (const model::Annotation& a : project.annotations)
        if (a.view == view && !a.autoKey.empty()) pinned.insert(a.autoKey);
    bool added = false;
    for (model::Annotation& a : model::autoDimensions(*room, view, context)) {
        if (pinned.contains(a.autoKey)) continue;
        a.pinned = true;
        model::checkAnnotations(a);
        project.annotations.push_back(std::move(a));
        added = true;
    }
    return added;
}

std::unique_ptr<Command> editAnnotations(std::string label, EditAnnotations::Edit edit)
{
    return std::make_unique<EditAnnotations>(std::move(label), std::move(edit));
}

}  // namespace

std::unique_ptr<Command> addAnnotation(model::Annotation annotation, std::vector<std::string>* warnings)
{
    // Runs while the command is built, so these messages reach the caller even if the command is
    // never applied.
    std::vector<std::string> messages = model::checkAnnotations(annotation);
    if (warnings) warnings->insert(warnings->end(), messages.begin(), messages.end());
    std::string label = trArgs("Добавить: %1", model::annotationKindTitle(annotation.kind));
    // The lambda is mutable because it updates its own copy of the annotation and then moves it
    // into the project, which works only because the edit runs once.
    return editAnnotations(std::move(label), [annotation, warnings](model::Project& project) mutable {
        // Refusing an id already in use keeps lookup by id unambiguous; the command then counts as
        // not applied.
        if (findAnnotation(project, annotation.id)) return false;
        refreshAnnotationPoints(project, annotation, nullptr, warnings);
        project.annotations.push_back(std::move(annotation));
        return true;
    });
}

std::unique_ptr<Command> editAnnotation(const std::string& id, model::Annotation annotation)
{
    // Overrides whatever id the caller's annotation carries, so the lookup below finds the one to
    // replace.
    annotation.id = id;
    model::checkAnnotations(annotation);
    return editAnnotations(tr("Изменить аннотацию"), [annotation](model::Project& project) mutable {
        model::Annotation* found = findAnnotation(project, annotation.id);
        if (!found) return false;
        refreshAnnotationPoints(project, annotation, nullptr, nullptr);
        *found = std::move(annotation);
        return true;
    });
}

std::unique_ptr<Command> editAnnotation(const std::string& id, std::string label,
                                        std::function<void(model::Annotation&)> change)
{
    // The id is captured by value, as the caller's string may be gone by the time the command is
    // applied.
    return editAnnotations(std::move(label), [id, change = std::move(change)](model::Project& project) {
        model::Annotation* found = findAnnotation(project, id);
        if (!found) return false;
        change(*found);
        // Restored after the change, which has full access to the annotation and could have
        // altered the id. Points are refreshed last, so they follow any view or anchor the change
        // has set.
        found->id = id;
        model::checkAnnotations(*found);
        refreshAnnotationPoints(project, *found, nullptr, nullptr);
        return true;
    });
}

std::unique_ptr<Command> moveAnnotation(const std::string& id, geom::Vec2 delta, double offset)
{
    return editAnnotations(tr("Переместить аннотацию"), [id, delta, offset](model::Project& project) {
        model::Annotation* found = findAnnotation(project, id);
        if (!found) return false;
        // Anchored points stay put, as their place comes from the anchor. With delta (10, 0), a
        // free point at (100, 50) goes to (110, 50).
        for (model::AnnotationPoint& point : found->points)
            if (point.ref.kind == model::RefKind::None) point.at = point.at + delta;
        // Adds to the stored offset and does not replace it: 200 moved by 50 gives 250.
        found->offset += offset;
        // Moved off a face, a point no longer measures it; moved along it, it still does.
        if (const model::Room* room = project.findRoom(model::parseAnchorRef(found->view).roomId))
            model::bindPointsToFaces(*found, *room);
        return true;
    });
}

std::unique_ptr<Command> pinAutoDimensions(const std::string& view, const model::Catalog* catalog,
                                           model::AutoDimOptions options)
{
    // The view and options are copied, but the catalogue is held by pointer and must live until
    // the first apply.
    return editAnnotations(tr("Закрепить размеры"), [view, catalog, options](model::Project& project) {
        return pinViewDimensions(project, view, catalog, options);
    });
}

std::unique_ptr<Command> removeAnnotation(const std::string& id)
{
    return editAnnotations(tr("Удалить аннотацию"), [id](model::Project& project) {
        // The erased count decides the outcome, so an unknown id leaves the command not applied.
        return std::erase_if(project.annotations, [&](const model::Annotation& a) { return a.id == id; }) > 0;
    });
}

}  // namespace qor::cmd
