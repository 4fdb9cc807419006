/*
 * Checks shared by the tools that handle openings: whether a side leaves room for the frame, and
 * whether a change has pushed an opening above its ceiling. An empty text from openingSideRefusal
 * means the side is accepted; the bool checks return false with the error set.
 */
#include "cmd/tools/opening_size.h"

#include <cmath>
#include <utility>

#include "base/translation.h"
#include "cmd/api/messages.h"
#include "cmd/api/size_limits.h"
#include "model/room.h"
#include "room/surface_kinds.h"
#include "surface/room_validation.h"
#include "surface/surface.h"

namespace qor::cmd::api {

std::string openingSideRefusal(model::OpeningKind kind, const model::OpeningOptions& style, double value)
{
    if (kind != model::OpeningKind::Door && kind != model::OpeningKind::Window) return {};
    // The frame as it is drawn: its own width, or the kind's usual one; not yet narrowed to the
    // opening, which would let any opening pass.
    const double frame = style.frameW > 0.0 ? style.frameW : kind == model::OpeningKind::Window ? 60.0 : 35.0;
    // The limit itself is refused: a window without its own frame width needs more than 120 mm, so
    // 120 fails and 121 passes.
    if (value > 2.0 * frame) return {};
    return trArgs("значение %1 мм должно быть больше %2 мм: коробке нужно %3 мм с каждой стороны", formatNumber(value),
                  formatNumber(2.0 * frame), formatNumber(frame));
}

}  // namespace qor::cmd::api

namespace qor::cmd::api::detail {

bool sillFits(const Args& args, std::string_view tool, const model::Room& before, const model::Room& after,
              const model::Opening& opening, Error& error)
{
    // `opening` is the state before the change. One that already reached above its ceiling passes,
    // so it can still be edited.
    if (opening.y + opening.h > model::ceilingOverOpening(before, opening)) return true;
    for (const model::Opening& moved : after.openings)
        if (moved.id == opening.id &&
            !fitsUnderCeiling(args, tool, {"h", moved.h}, {"y", moved.y}, model::ceilingOverOpening(after, moved), error,
                              model::openingOverCeiling(after, moved)))
            return false;
    return true;
}

bool openingSizeFits(const Args& args, model::OpeningKind kind, const model::OpeningOptions& style, double w, double h,
                     Error& error)
{
    // The width is tested first, so when both sides are too small only "w" is reported.
    for (const auto& [name, value] : {std::pair{"w", w}, std::pair{"h", h}})
        if (std::string refusal = openingSideRefusal(kind, style, value); !refusal.empty())
            return fail(error, keyPath(args, name), std::move(refusal));
    return true;
}

}  // namespace qor::cmd::api::detail
