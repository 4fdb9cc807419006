// The two start tools that search: "layout.optimize" runs the cut alignment search from where the tiles
// really lie, "layout.pickStart" takes one of the automatic start variants. Both pin the joint crossing
// of the chosen layout near the face's lower-left corner as the start.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "base/translation.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/tools/editor_tools.h"
#include "cmd/tools/layout_start_helpers.h"
#include "geom/polygon.h"
#include "layout/auto_pick.h"
#include "layout/cut_stats.h"
#include "layout/start_anchor.h"
#include "model/project.h"
#include "surface/surface.h"

namespace qor::cmd::api::detail {
namespace {

using layout::AnchorMode;

/// The joint crossing of the layout nearest to the face's reference point, joint on both axes.
model::StartPoint canonicalStart(const layout::LayoutParams& params, const model::Surface& face)
{
    // The position comes from params.origin, so a caller has to set that to the wanted layout
    // first. On a face from 0 to 2400 the reference coordinate is 300, and the crossing nearest to
    // it becomes the start.
    return {layout::canonicalOrigin(params, referencePoint(geom::bounds(face.outline))), AnchorMode::Joint,
            AnchorMode::Joint};
}

/// "Выровнять подрезки", with what improved when the search found a better position.
std::string optimizeLabel(const layout::AlignReport& report)
{
    // The count of narrow cuts is shown while some remain, otherwise the width of the narrowest
    // cut: going from 4 narrow cuts to 1 adds "4 → 1", while none left and a narrowest cut of
    // 87.26 adds 87.3 mm.
    std::string label = tr("Выровнять подрезки");
    if (!report.improved) return label;
    if (report.after.narrow != 0) return label + trArgs(" (узких %1 → %2)", report.before.narrow, report.after.narrow);
    return label + trArgs(" (самая узкая %1 мм)", formatTenth(report.after.minCut));
}

// Resolves the face, takes the params it is laid with, lets alignCuts search and pins the result.
// Finding nothing better is no failure: it adds a warning, yet the command is still built and the
// start still becomes a fixed one.
bool optimizeHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                     Error& error)
{
    FaceFinishTarget target;
    if (!resolveFaceFinish(args, project, target, error)) return false;
    // These names refer to the members of target, so moving finish into pinStart leaves
    // target.finish moved-from; the params and the laying area have to be taken before that.
    auto& [room, key, face, finish] = target;
    if (args.getBool("keepX") && args.getBool("keepY"))
        return fail(error, keyPath(args, "keepY"), tr("обе оси закреплены — двигать нечего"));

    // The search starts from where the tiles really lie, also under an automatic start.
    layout::LayoutParams params = laidParamsOf(*room, face, finish, context);
    // The arguments say what stays and the first two options say what may move, hence the
    // negations: keepX = true with keepY = false lets only y move.
    const layout::AlignOptions options{!args.getBool("keepX"), !args.getBool("keepY"), args.getBool("symmetric"),
                                       false};
    const layout::AlignReport report = layout::alignCuts(layingAreaOf(face, finish, context), params, options);

    built.result["narrowBefore"] = report.before.narrow;
    built.result["narrowAfter"] = report.after.narrow;
    // The result carries whole millimetres, 87.26 becoming 87, while the label keeps a tenth.
    built.result["minCutBefore"] = std::llround(report.before.minCut);
    built.result["minCut"] = std::llround(report.after.minCut);
    built.result["minCutUsed"] = std::llround(report.after.minCutUsed);
    built.result["improved"] = report.improved;
    if (!report.improved)
        built.warnings.push_back(report.after.narrow == 0
                                     ? tr("подрезки уже выровнены")
                                     : trArgs("лучше не найти: узких подрезок %1 при любом сдвиге", report.after.narrow));

    // canonicalStart reads the position from params, so the found origin has to go in first;
    // without it the start would pin the layout where it lay before the search.
    params.origin = report.origin;
    return pinStart(*room, key, std::move(finish), canonicalStart(params, face),
                    optimizeLabel(report) + " — " + face.name, built);
}

bool pickStartHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                      Error& error)
{
    FaceFinishTarget target;
    if (!resolveFaceFinish(args, project, target, error)) return false;
    auto& [room, key, face, finish] = target;
    if (!finish.regions.empty() || !finish.insets.empty())
        return fail(error, keyPath(args, "surface"),
                    trArgs("на грани «%1» есть области или врезки — варианты старта считаются только для сплошной "
                           "раскладки",
                           face.name));

    // The 3 matches the maximum declared for "variant" in addLayoutPickStart, so the two have to
    // change together.
    const std::vector<model::StartVariant> variants = model::startVariants(*room, catalogOf(context), key, 3);
    if (variants.empty())
        return fail(error, keyPath(args, "surface"),
                    trArgs("для грани «%1» не удалось посчитать варианты (схема или плитка не найдены)", face.name));
    const std::int32_t k = args.getInt("variant");
    const std::int32_t found = static_cast<std::int32_t>(variants.size());
    // Too few variants is an error rather than a fallback to the last one: with 2 found, variant 3
    // fails. The index k - 1 below also needs k to be at least 1, which is the declared minimum.
    if (k > found) return fail(error, keyPath(args, "variant"), trArgs("найдено вариантов: %1", found));

    const model::StartVariant& chosen = variants[static_cast<std::size_t>(k - 1)];
    built.result["variants"] = found;
    built.result["whole"] = chosen.whole;
    built.result["cuts"] = chosen.cuts;
    built.result["narrow"] = chosen.narrow;
    built.result["minCut"] = std::llround(chosen.minVisibleCut);

    // The rest of the params stays as the face is laid now; only the origin is swapped for the
    // variant's, and canonicalStart then turns it into a joint crossing near the corner.
    layout::LayoutParams params = laidParamsOf(*room, face, finish, context);
    params.origin = chosen.origin;
    return pinStart(*room, key, std::move(finish), canonicalStart(params, face),
                    trArgs("Вариант старта %1 — %2", k, face.name), built);
}

}  // namespace

void addLayoutOptimize(Registry& registry)
{
    std::vector<Param> params = faceParams();
    // The false defaults let the handler read the flags without asking whether they were given: a
    // call with only room and surface may move both axes.
    pushWithDefault(params, Param("keepX", ParamType::Bool, tr("Не двигать по горизонтали."), false), false);
    pushWithDefault(params, Param("keepY", ParamType::Bool, tr("Не двигать по вертикали."), false), false);
    pushWithDefault(params, Param("symmetric", ParamType::Bool, tr("Одинаковые крайние подрезки слева и справа."), false),
                    false);
    registry.add(Tool{"layout.optimize",
                      tr("Выровнять подрезки: программа ищет сдвиг раскладки, при котором нет узких подрезок (уже "
                         "порога — 1/3 меньшей стороны плитки, не меньше 50 мм), а самая узкая — как можно шире; "
                         "при равенстве — симметрия и меньше плиток. keepX / keepY — не двигать по этой оси "
                         "(стена: keepY — целый ряд от пола остаётся). В created — узких подрезок до и после и "
                         "ширина самой узкой."),
                      std::move(params), optimizeHandler});
}

void addLayoutPickStart(Registry& registry)
{
    std::vector<Param> params = faceParams();
    Param variant("variant", ParamType::Integer, tr("Номер варианта: 1 — лучший, 2 и 3 — альтернативы."), false);
    // Variants are numbered from 1 and the handler subtracts 1 for its index, so a minimum of 0
    // would reach before the first variant.
    variant.minimum = 1.0;
    variant.maximum = 3.0;
    pushWithDefault(params, std::move(variant), 1);
    registry.add(Tool{"layout.pickStart",
                      tr("Принять один из трёх лучших вариантов точки начала раскладки грани: варианты заметно "
                         "различаются и упорядочены по стоимости автостарта (подрезки на виду, симметрия, вход, ряд "
                         "от пола), первый — лучший. variant — номер с 1. Старт фиксируется (автостарт "
                         "выключается). В created — число найденных вариантов, у выбранного: целых, подрезок, узких "
                         "и ширина самой узкой подрезки на виду, мм. Грань с областями или врезками не "
                         "поддерживается."),
                      std::move(params), pickStartHandler});
}

}  // namespace qor::cmd::api::detail
