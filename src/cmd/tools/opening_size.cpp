#include "cmd/tools/opening_size.h"

#include <cmath>
#include <utility>

#include "base/translation.h"
#include "cmd/api/messages.h"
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
    if (value > 2.0 * frame) return {};
    return trArgs("значение %1 мм должно быть больше %2 мм: коробке нужно %3 мм с каждой стороны", formatNumber(value),
                  formatNumber(2.0 * frame), formatNumber(frame));
}

}  // namespace qor::cmd::api

namespace qor::cmd::api::detail {

// False with the error on `where` when the moved opening of `after` reaches above its ceiling and
// did not before.
bool sillFits(const model::Room& before, const model::Room& after, const model::Opening& opening, Error& error,
              const std::string& where)
{
    if (opening.y + opening.h > model::ceilingOverOpening(before, opening)) return true;
    for (const model::Opening& moved : after.openings) {
        if (moved.id != opening.id) continue;
        const double over = moved.y + moved.h - model::ceilingOverOpening(after, moved);
        if (over > 0.0)
            return fail(error, where,
                        trArgs("%1 выше потолка на %2 мм — опустите низ",
                               model::openingKindTitle(moved.kind) +
                                   model::quotedName(moved.name, model::openingKindTitle(moved.kind)),
                               formatNumber(std::round(over))));
    }
    return true;
}

bool openingSizeFits(const Args& args, model::OpeningKind kind, const model::OpeningOptions& style, double w, double h,
                     Error& error)
{
    for (const auto& [name, value] : {std::pair{"w", w}, std::pair{"h", h}})
        if (std::string refusal = openingSideRefusal(kind, style, value); !refusal.empty())
            return fail(error, keyPath(args, name), std::move(refusal));
    return true;
}

}  // namespace qor::cmd::api::detail
