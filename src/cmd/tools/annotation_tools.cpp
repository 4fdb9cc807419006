/*
 * Turns calls on drawing annotations into commands. Each handler reads a const project, checks its
 * arguments and leaves a command in `built`, so nothing changes until that command is applied; on
 * a bad argument it returns false with the error pointing at the argument's path. Adding takes a
 * whole annotation and validates it here, while moving, retexting and removing look up an existing
 * one and pass on its id. Pinning works on a view instead of an annotation. The registration
 * functions pair each handler with its parameter list, and the handlers rely on the defaults
 * declared there.
 */
#include "cmd/tools/annotation_tools.h"

#include <cmath>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "base/ids.h"
#include "base/translation.h"
#include "cmd/annotation_commands.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "model/anchor_ref.h"
#include "model/project.h"
#include "surface/annotation_anchors.h"

namespace qor::cmd::api::detail::builtin_tools {
namespace {

/// Reads the "annotation" argument in its file form; a malformed one fails at the argument.
bool readAnnotation(const Args& args, model::Annotation& annotation, Error& error)
{
    // A missing key or a member of the wrong type surfaces as an exception from the JSON
    // conversion. It is caught here so that callers see the same false-with-error result as from
    // the other checks, and `annotation` is assigned only once the conversion has succeeded.
    try {
        annotation = args.params->at("annotation").get<model::Annotation>();
        return true;
    } catch (const std::exception& e) {
        return fail(error, keyPath(args, "annotation"), trArgs("неверный формат аннотации: %1", e.what()));
    }
}

/// The view must be a sheet, or name an existing room (and, for an elevation, one of its walls).
bool checkView(const Args& args, const model::Project& project, const std::string& view, Error& error)
{
    // Errors point at the member inside the argument, so a bad view is reported at "….view" rather
    // than at the annotation as a whole.
    const std::string path = keyPath(args, "annotation") + ".view";
    const model::AnchorRef ref = model::parseAnchorRef(view);
    // Text that parses to no known kind of view ends here; the checks below can then rely on the
    // kind.
    if (ref.kind == model::AnchorKind::None)
        return fail(error, path,
                    trArgs("неизвестный вид «%1»; ожидается plan:<roomId>, wall:<roomId>:<i>, "
                           "surface:<roomId>:<key> или sheet:<n>",
                           view));
    // A sheet belongs to no room, so it has to pass before the room lookup, which would refuse it.
    if (ref.kind == model::AnchorKind::Sheet) return true;
    const model::Room* room = project.findRoom(ref.roomId);
    if (!room) return fail(error, path, trArgs("помещение «%1» вида не найдено", ref.roomId));
    // Walls count from zero and there is one per contour point: a room with four points accepts
    // walls 0 to 3 and refuses 4. The size is cast to int so that the comparison stays signed.
    if (ref.kind == model::AnchorKind::Wall && ref.wall >= static_cast<int>(room->contour.size()))
        return fail(error, path, trArgs("у помещения «%1» нет стены %2", room->name, ref.wall));
    return true;
}

/// Every point must lie at finite coordinates; the first that does not is reported.
bool checkPoints(const Args& args, const model::Annotation& annotation, Error& error)
{
    // An annotation without points passes. The index in the path counts from zero, so a bad second
    // point is reported at "….points[1]".
    for (std::size_t i = 0; i < annotation.points.size(); ++i) {
        const geom::Vec2 at = annotation.points[i].at;
        // This refuses infinities as well as NaN, in either coordinate.
        if (std::isfinite(at.x) && std::isfinite(at.y)) continue;
        return fail(error, keyPath(args, "annotation") + ".points[" + std::to_string(i) + "]", tr("не число (NaN)"));
    }
    return true;
}

// Builds the command from a local annotation that is completed step by step: read, checked, given
// an id, bound to faces, and only then moved into the command.
bool addHandler(const Args& args, const model::Project& project, const Context&, Built& built, Error& error)
{
    model::Annotation annotation;
    // The order matters: the view and points exist only after a successful read, and `||` stops at
    // the first failure, so the error reported is the first one found.
    if (!readAnnotation(args, annotation, error) || !checkView(args, project, annotation.view, error) ||
        !checkPoints(args, annotation, error))
        return false;
    // An id supplied by the caller is kept and must pass the duplicate check below; only an empty
    // one is replaced.
    if (annotation.id.empty()) annotation.id = model::newId();
    // A dimension drawn from a face measures that face from now on.
    if (const model::Room* room = project.findRoom(model::parseAnchorRef(annotation.view).roomId))
        model::bindPointsToFaces(annotation, *room);
    for (const model::Annotation& existing : project.annotations)
        if (existing.id == annotation.id)
            return fail(error, keyPath(args, "annotation") + ".id", trArgs("id «%1» уже занят", annotation.id));
    // The id has to be copied out before the next statement moves the annotation away.
    built.result["annotationId"] = annotation.id;
    // The runner applies the command while `built` is alive; anchors that fail then add their warnings.
    built.command = addAnnotation(std::move(annotation), &built.warnings);
    return true;
}

// All three numbers are read without asking whether the call gave them, which works because
// addAnnotationMove declares each with a default of 0.
bool moveHandler(const Args& args, const model::Project& project, const Context&, Built& built, Error& error)
{
    // A null result means the lookup failed and `error` already says why, so the handler just
    // returns false. The text and remove handlers follow the same rule.
    const model::Annotation* annotation = resolveAnnotation(args, project, error);
    if (!annotation) return false;
    const geom::Vec2 delta{args.getNumber("dx"), args.getNumber("dy")};
    built.command = moveAnnotation(annotation->id, delta, args.getNumber("offset"));
    return true;
}

bool setTextHandler(const Args& args, const model::Project& project, const Context&, Built& built, Error& error)
{
    const model::Annotation* annotation = resolveAnnotation(args, project, error);
    if (!annotation) return false;
    // The lambda owns its copy of the text because it runs when the command is applied, after this
    // handler has returned.
    built.command = editAnnotation(annotation->id, tr("Текст аннотации"),
                                   [text = args.getString("text")](model::Annotation& target) { target.text = text; });
    return true;
}

bool removeHandler(const Args& args, const model::Project& project, const Context&, Built& built, Error& error)
{
    const model::Annotation* annotation = resolveAnnotation(args, project, error);
    if (!annotation) return false;
    built.command = removeAnnotation(annotation->id);
    return true;
}

/// What pinning takes: of the plan only the overall sizes (no chains, no product marks), and on an
/// elevation everything but the ties to the far end and the floor.
model::AutoDimOptions pinOptions()
{
    // Only the exclusions are written out; whatever is not named here keeps the default of
    // AutoDimOptions.
    model::AutoDimOptions options;
    options.planOpenings = false;
    options.planWalls = false;
    options.planMarks = false;
    options.wallTies = false;
    return options;
}

bool pinAutoHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                    Error& error)
{
    const std::string view = args.getString("view");
    const model::AnchorRef ref = model::parseAnchorRef(view);
    // Sheets are left out: automatic dimensions are pinned for views of a room, and a sheet names
    // none.
    const bool roomView = ref.kind == model::AnchorKind::Plan || ref.kind == model::AnchorKind::Wall ||
                          ref.kind == model::AnchorKind::Surface;
    // An unsuitable kind of view and an unknown room give the same message. The kind is tested
    // first, so the room is looked up only for views that name one.
    if (!roomView || !project.findRoom(ref.roomId))
        return fail(error, keyPath(args, "view"), trArgs("вид «%1» не найден", view));
    built.command = pinAutoDimensions(view, context.catalog, pinOptions());
    return true;
}

// Shared by the move, text and remove tools. The argument has the same name as in
// "annotation.add", but here it is the id string, not the annotation object.
Param idParam() { return Param("annotation", ParamType::String, tr("Id аннотации."), true); }

}  // namespace

void addAnnotationAdd(Registry& registry)
{
    // The parameter is declared only as an object; its members are checked by readAnnotation,
    // checkView and checkPoints when the tool is called.
    registry.add(Tool{"annotation.add",
                      tr("Добавить аннотацию чертежа (размер, текст, выноску, отметку, марку) в формате .qor: "
                         "{kind, view, points, text, …}. view: \"plan:<roomId>\", \"wall:<roomId>:<i>\", "
                         "\"surface:<roomId>:<key>\", \"sheet:<n>\". Высота шрифта приводится к ряду ГОСТ 2.304. "
                         "Возвращает annotationId."),
                      {Param("annotation", ParamType::Object, tr("Аннотация в формате .qor."), true)}, addHandler});
}

void addAnnotationMove(Registry& registry)
{
    // With every shift defaulting to 0, a call may give just one: dx = 100 alone moves by (100, 0)
    // and leaves the dimension line where it was.
    std::vector<Param> params{idParam()};
    pushWithDefault(params, Param("dx", ParamType::Length, tr("Сдвиг по x."), false), 0.0);
    pushWithDefault(params, Param("dy", ParamType::Length, tr("Сдвиг по y."), false), 0.0);
    Param offset("offset", ParamType::Number, tr("Сдвиг размерной линии, мм бумаги."), false);
    // The limits must be set before the parameter is moved into the list below.
    offset.minimum = -500.0;
    offset.maximum = 500.0;
    pushWithDefault(params, std::move(offset), 0.0);
    registry.add(Tool{"annotation.move",
                      tr("Сдвинуть аннотацию: свободные точки — на (dx, dy) в координатах вида; размерную линию — "
                         "на offset мм бумаги."),
                      std::move(params), moveHandler});
}

void addAnnotationSetText(Registry& registry)
{
    registry.add(Tool{"annotation.setText",
                      tr("Заменить текст аннотации (у размера «<>» подставляет измеренное значение)."),
                      {idParam(), Param("text", ParamType::String, tr("Новый текст."), true)}, setTextHandler});
}

void addAnnotationRemove(Registry& registry)
{
    registry.add(Tool{"annotation.remove", tr("Удалить аннотацию."), {idParam()}, removeHandler});
}

void addAnnotationPinAuto(Registry& registry)
{
    registry.add(Tool{"annotation.pinAuto",
                      tr("Закрепить автоматические размеры вида: они становятся обычными аннотациями (правятся и "
                         "удаляются)."),
                      {Param("view", ParamType::String,
                             tr("Вид: \"plan:<roomId>\", \"wall:<roomId>:<i>\" или \"surface:<roomId>:<key>\"."),
                             true)},
                      pinAutoHandler});
}

void registerAnnotationTools(Registry& registry)
{
    addAnnotationAdd(registry);
    addAnnotationMove(registry);
    addAnnotationSetText(registry);
    addAnnotationRemove(registry);
    addAnnotationPinAuto(registry);
}

}  // namespace qor::cmd::api::detail::builtin_tools
