// The layout tools of one face: its pattern, its joint and its angle.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/translation.h"
#include "cmd/api/messages.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/tools/face_args.h"
#include "cmd/tools/finish_edit.h"
#include "geom/polygon.h"
#include "layout/pattern_library.h"
#include "layout/start_anchor.h"
#include "model/surface_finish.h"
#include "surface/resolve_surface.h"
#include "surface/surface.h"

namespace qor::cmd::api::detail {
namespace {

// The bound for both angle parameters below, applied in either direction, so a turn may be given
// as -45 or as 315.
constexpr double kMaxAngle = 360.0;

/// Puts the pattern and angle on the finish; the slots grow to the pattern's, a custom pattern
/// brings its own articles and joint.
void putPattern(model::SurfaceFinish& finish, const layout::Pattern& pattern, double angle)
{
    finish.params.patternId = pattern.id;
    finish.params.angle = angle;
    // A pattern that states no slots still counts as one, so the list is never cut to nothing
    // below.
    const auto slots = static_cast<std::size_t>(std::max(pattern.slotCount, 1));
    std::vector<std::string>& skus = finish.skuSlots;
    // Added slots repeat the first article: {A, B} becomes {A, B, A} for three slots. A list that
    // is already long enough keeps its extra articles, and an untiled face stays without any.
    if (!skus.empty() && skus.size() < slots) skus.resize(slots, skus.front());
    if (!pattern.custom) return;
    // A custom pattern sets the exact slot count, which drops surplus articles and also gives
    // slots to a face that had none.
    skus.resize(slots);
    // The pattern may list fewer articles than it has slots, hence the smaller of the two counts.
    // An empty entry keeps what the slot held: {X, empty} over {A, A, A} gives {X, A, A}.
    for (std::size_t i = 0; i < std::min(slots, pattern.slotSkus.size()); ++i)
        if (!pattern.slotSkus[i].empty()) skus[i] = pattern.slotSkus[i];
    finish.params.joint = pattern.joint;
    // Without clearing this flag the joint would still be marked as coming from the tile's card,
    // not from the pattern.
    finish.jointFromSku = false;
}

// The pattern is looked up before the face is touched, so an unknown pattern is reported even if
// the room or the face is wrong too.
bool setPatternHandler(const Args& args, const model::Project& project, const Context&, Built& built,
                       Error& error)
{
    const std::string id = args.getString("pattern");
    const layout::Pattern* pattern = layout::findPattern(id);
    if (!pattern) return fail(error, keyPath(args, "pattern"), trArgs("схема «%1» не найдена", id));
    // The test is for presence, not for a nonzero value, because 0 is a valid choice: a pattern
    // with a default of 45° is laid straight when the call says 0.
    const double angle = args.has("angle") ? args.getNumber("angle") : pattern->defaultAngle;
    return editFinish(args, project, built, error, trArgs("Схема «%1»", pattern->name),
                      [pattern, angle](model::SurfaceFinish& finish, const model::Room&, const model::Surface&,
                                       Error&) {
                          putPattern(finish, *pattern, angle);
                          return true;
                      });
}

// Sets the width and its origin together. The flag must go off with the new number, since a joint
// given by the call takes the place of the one recommended on the tile's card.
bool setJointHandler(const Args& args, const model::Project& project, const Context&, Built& built, Error& error)
{
    const double joint = args.getNumber("joint");
    return editFinish(args, project, built, error, trArgs("Шов %1 мм", formatNumber(joint)),
                      [joint](model::SurfaceFinish& finish, const model::Room&, const model::Surface&, Error&) {
                          finish.params.joint = joint;
                          finish.jointFromSku = false;
                          return true;
                      });
}

/// A fixed layout without a start point gets one on a joint crossing near the face's centre, so a
/// new angle turns the layout about that crossing instead of moving it.
void pinJointCrossing(model::SurfaceFinish& finish, const model::Surface& face, const model::Catalog& catalog)
{
    // An automatic start and a start the user has set are both left as they are.
    if (finish.autoStart || finish.start) return;
    // These parameters still hold the old angle, so the crossing found is one of the layout as it
    // lies now. Computed after the angle change, the point would belong to the turned layout and
    // the pivot would be lost.
    const layout::LayoutParams params = model::effectiveLayoutParams(face, finish, catalog);
    const geom::Box box = geom::bounds(face.outline);
    // The centre of the face's bounding box: for an outline from 0 to 3000 across and 0 to 2700 up
    // it is (1500, 1350).
    const geom::Vec2 centre{(box.minX + box.maxX) / 2.0, (box.minY + box.maxY) / 2.0};
    finish.start = model::StartPoint{layout::canonicalOrigin(params, centre), layout::AnchorMode::Joint,
                                     layout::AnchorMode::Joint};
}

// Pins the pivot, then turns. The catalogue is needed just for the pinning, where the effective
// layout parameters depend on it.
bool setAngleHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                     Error& error)
{
    const double angle = args.getNumber("angle");
    const model::Catalog& catalog = catalogOrEmpty(context);
    return editFinish(args, project, built, error, trArgs("Угол раскладки %1°", formatNumber(angle)),
                      [angle, &catalog](model::SurfaceFinish& finish, const model::Room&, const model::Surface& face,
                                        Error&) {
                          // Must come before the new angle is written, because it reads the angle
                          // from the finish.
                          pinJointCrossing(finish, face, catalog);
                          finish.params.angle = angle;
                          return true;
                      });
}

}  // namespace

void addLayoutSetPattern(Registry& registry)
{
    std::vector<Param> params{roomParam(), surfaceParam(), layoutPatternParam()};
    // No default is given, so that the handler can tell a missing angle from 0 and fall back to
    // the pattern's own.
    pushRanged(params,
               Param("angle", ParamType::Angle, tr("Поворот раскладки; не задан — угол схемы по умолчанию."), false),
               -kMaxAngle, kMaxAngle, false);
    registry.add(Tool{"layout.setPattern",
                      tr("Сменить схему укладки на грани (прямая, вертикальная стопка, разбежка, ёлочка, …). Угол по "
                         "умолчанию — из схемы (диагональ — 45°)."),
                      std::move(params), setPatternHandler});
}

void addLayoutSetJoint(Registry& registry)
{
    std::vector<Param> params{roomParam(), surfaceParam()};
    // Zero is allowed and means tiles laid without a gap.
    pushRanged(params, Param("joint", ParamType::Length, tr("Ширина шва."), true), 0.0, 20.0, false);
    registry.add(Tool{"layout.setJoint",
                      tr("Задать ширину шва на грани (перекрывает рекомендованный шов из карточки плитки)."),
                      std::move(params), setJointHandler});
}

void addLayoutSetAngle(Registry& registry)
{
    std::vector<Param> params{roomParam(), surfaceParam()};
    // Required here, unlike in layout.setPattern, as there is no pattern to supply an angle.
    pushRanged(params, Param("angle", ParamType::Angle, tr("Угол раскладки."), true), -kMaxAngle, kMaxAngle, false);
    registry.add(Tool{"layout.setAngle", tr("Повернуть раскладку на грани (0 — по осям грани, 45 — диагональ)."),
                      std::move(params), setAngleHandler});
}

}  // namespace qor::cmd::api::detail
