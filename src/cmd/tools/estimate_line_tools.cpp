#include "cmd/tools/estimate_line_tools.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/translation.h"
#include "cmd/api/messages.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/project_commands.h"
#include "estimate/estimate.h"
#include "estimate/estimate_rooms.h"
#include "estimate/estimate_custom_lines.h"
#include "estimate/price_snapshot.h"
#include "model/deal.h"
#include "model/deal_keys.h"
#include "model/project.h"

namespace qor::cmd::api::detail {
namespace {

/// The estimate settings of a tool call: the context's salon rules, the other settings as usual.
model::EstimateSettings settingsOf(const Context& context)
{
    model::EstimateSettings settings;
    settings.rules = context.salonRules;
    return settings;
}

/// A number argument as kopecks: rounded to the nearest integer, halves away from zero.
std::int64_t readKopecks(const Args& args, const std::string& key) { return std::llround(args.getNumber(key)); }

/// The number after the "c" of an own line's id, read as C reads a decimal: leading blanks and a sign
/// allowed, no digits give 0. None when the number, or the next one, does not fit in 64 bits.
std::optional<std::int64_t> customLineNumber(const std::string& id)
{
    std::size_t i = 1;
    while (i < id.size() && (id[i] == ' ' || (id[i] >= '\t' && id[i] <= '\r'))) ++i;
    const bool negative = i < id.size() && id[i] == '-';
    if (i < id.size() && (id[i] == '-' || id[i] == '+')) ++i;
    // Unsigned, so that a second sign reads as no digits, as in C.
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(id.data() + i, id.data() + id.size(), value);
    constexpr auto kLargest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (ec == std::errc::result_out_of_range || (ec == std::errc() && value >= kLargest)) return std::nullopt;
    if (ec != std::errc()) return 0;
    const auto number = static_cast<std::int64_t>(value);
    return negative ? -number : number;
}

/// The id of a new own line: "c" and one more than the largest number of the deal's "c" ids.
std::string nextCustomLineId(const model::Deal& deal)
{
    std::int64_t largest = 0;
    for (const model::CustomLine& line : deal.custom) {
        if (line.id.size() < 2 || line.id[0] != 'c') continue;
        if (const std::optional<std::int64_t> number = customLineNumber(line.id)) largest = std::max(largest, *number);
    }
    return "c" + std::to_string(largest + 1);
}

/// The first line of the estimate with the key, among the included lines and then the excluded ones.
const model::EstimateLine* findLineByKey(const model::ProjectEstimate& estimate, const std::string& key)
{
    for (const std::vector<model::EstimateLine>* list : {&estimate.lines, &estimate.excluded})
        for (const model::EstimateLine& line : *list)
            if (line.key == key) return &line;
    return nullptr;
}

/// The estimate whose lines tell whether a line exists, its group and its quantity; the parts of rooms
/// unchanged since the thread's last estimate are kept. The context holds a catalogue.
model::ProjectEstimate lineEstimate(const model::Project& project, const Context& context)
{
    model::EstimateSettings settings = settingsOf(context);
    settings.cutMap = false;
    settings.tileShares = false;
    return model::computeEstimate(project, *context.catalog, settings, {}, &model::threadEstimateRooms());
}

/// Whether the line the call names is left out of the estimate before the call: an own line never is
/// (leaving it out deletes it); none for a line the estimate lacks or cannot be looked up in.
std::optional<bool> lineExcluded(const Args& args, const model::Project& project, const Context& context)
{
    const std::string key = args.getString("line");
    for (const model::CustomLine& own : project.deal.custom)
        if (model::customLineKey(own.id) == key) return false;
    const std::vector<std::string>& groups = model::estimateGroups();
    std::string group;
    if (std::find(groups.begin(), groups.end(), key) == groups.end()) {
        if (!context.catalog) return std::nullopt;
        const model::ProjectEstimate estimate = lineEstimate(project, context);
        const model::EstimateLine* line = findLineByKey(estimate, key);
        if (!line) return std::nullopt;
        group = model::groupKeyOfKind(line->kind);
    }
    return model::isExcluded(project.deal, context.salonRules.hidden, key, group);
}

/// Whether the call's hand quantity, if any, is within what a line takes; refused naming the limit in
/// the line's unit otherwise. An own line takes any quantity up to the limit, 2,5 шт included.
bool qtyWithinLimit(const Args& args, std::string_view unit, Error& error)
{
    if (!args.has("qty") || args.getNumber("qty") <= model::kMaxManualQty) return true;
    return fail(error, keyPath(args, "qty"), model::manualQtyLimitText(unit));
}

/// As qtyWithinLimit for a line of the calculated estimate, whose pieces and packs are also whole;
/// refused with the whole counts about the quantity otherwise.
bool catalogueQtyTaken(const Args& args, std::string_view unit, Error& error)
{
    if (!qtyWithinLimit(args, unit, error)) return false;
    if (!args.has("qty")) return true;
    const double qty = args.getNumber("qty");
    const std::string whole = model::wholeQtyRefusal(formatNumber(qty), qty, unit);
    return whole.empty() || fail(error, keyPath(args, "qty"), whole);
}

/// Whether an edit holds anything; the calculated quantity alone does not count.
bool holdsSomething(const model::LineEdit& edit)
{
    return edit.qty || edit.price || edit.reserve || edit.excluded || edit.included;
}

/// Applies reset, quantity, price, reserve and exclusion in this order; the label names the last.
void applyLineEdit(const Args& args, model::LineEdit& edit, double calcQty, bool hiddenWithoutOwnEdit,
                   std::string& label)
{
    if (args.has("reset")) {
        const std::string reset = args.getString("reset");
        const bool all = reset == "all";
        if (all || reset == "qty") edit.qty.reset();
        if (all || reset == "price") edit.price.reset();
        if (all || reset == "reserve") edit.reserve.reset();
        if (all) edit.excluded = edit.included = false;
        label = tr("Смета: вернуть расчёт");
    }
    if (args.has("qty")) {
        edit.qty = args.getNumber("qty");
        edit.calcQty = calcQty;
        label = tr("Смета: количество");
    }
    if (args.has("price")) {
        edit.price = readKopecks(args, "price");
        label = tr("Смета: цена");
    }
    if (args.has("reserve")) {
        edit.reserve = args.getNumber("reserve") / 100.0;
        label = tr("Смета: запас");
    }
    if (args.has("excluded")) {
        edit.excluded = args.getBool("excluded");
        // Showing a line that the group or the salon hides needs an explicit "shown" mark.
        edit.included = !edit.excluded && hiddenWithoutOwnEdit;
        label = edit.excluded ? tr("Смета: не включать позицию") : tr("Смета: включить позицию");
    }
}

/// Edits the own line at `index`: "not included" deletes it with its edit; otherwise a quantity
/// (which makes the quantity manual) and a price.
void editCustomLine(const Args& args, model::Deal& deal, std::size_t index, std::string& label)
{
    if (args.has("excluded") && args.getBool("excluded")) {
        label = tr("Смета: строка удалена");
        deal.edits.erase(model::customLineKey(deal.custom[index].id));
        deal.custom.erase(deal.custom.begin() + static_cast<std::ptrdiff_t>(index));
        return;
    }
    model::CustomLine& line = deal.custom[index];
    if (args.has("qty")) {
        line.qty = args.getNumber("qty");
        line.basis.clear();
        label = tr("Смета: количество");
    }
    if (args.has("price")) {
        line.price = readKopecks(args, "price");
        label = tr("Смета: цена");
    }
}

bool fixPricesHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                      Error& error)
{
    model::Deal deal = project.deal;
    const std::string where = keyPath(args, "mode");
    if (args.getString("mode") == "release") {
        if (!model::hasPriceSnapshot(deal)) return fail(error, where, tr("цены КП и так считаются по каталогу"));
        model::dropPriceSnapshot(deal);
        built.command = setDeal(std::move(deal), tr("Цены КП по каталогу"));
        return true;
    }
    if (!context.catalog) return fail(error, where, tr("нет каталога — цены зафиксировать нечем"));
    const std::string date = args.has("date") ? args.getString("date") : deal.date;
    model::capturePriceSnapshot(deal, project, *context.catalog, settingsOf(context), date);
    const std::string on = date.empty() ? std::string() : trArgs(" на %1", date);
    built.command = setDeal(std::move(deal), trArgs("Цены КП зафиксированы%1", on));
    return true;
}

bool editLineHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                     Error& error)
{
    const std::string key = args.getString("line");
    const std::string where = keyPath(args, "line");
    const bool setsValue = args.has("qty") || args.has("price") || args.has("reserve");
    if (!setsValue && !args.has("excluded") && !args.has("reset"))
        return fail(error, where, tr("укажите количество, цену, «не включать» или «вернуть расчёт»"));
    model::Deal deal = project.deal;
    std::string label = tr("Смета: правка позиции");
    for (std::size_t i = 0; i < deal.custom.size(); ++i)
        if (model::customLineKey(deal.custom[i].id) == key) {
            if (!qtyWithinLimit(args, deal.custom[i].unit, error)) return false;
            editCustomLine(args, deal, i, label);
            built.command = setDeal(std::move(deal), std::move(label));
            return true;
        }
    double calcQty = args.has("calc") ? args.getNumber("calc") : 0.0;
    const std::vector<std::string>& groups = model::estimateGroups();
    const bool isGroup = std::find(groups.begin(), groups.end(), key) != groups.end();
    if (isGroup && setsValue) return fail(error, where, tr("у группы можно только скрыть или показать позиции"));
    std::string group;
    if (!context.catalog && !qtyWithinLimit(args, {}, error)) return false;
    if (!isGroup && context.catalog) {
        const model::ProjectEstimate estimate = lineEstimate(project, context);
        const model::EstimateLine* line = findLineByKey(estimate, key);
        if (!line) return fail(error, where, trArgs("позиции «%1» нет в смете", key));
        if (!catalogueQtyTaken(args, line->unit, error)) return false;
        if (!args.has("calc")) calcQty = line->calcQty;
        group = model::groupKeyOfKind(line->kind);
    }
    model::LineEdit edit;
    if (const auto found = deal.edits.find(key); found != deal.edits.end()) edit = found->second;
    model::Deal withoutOwnEdit = deal;
    withoutOwnEdit.edits.erase(key);
    const bool hidden = model::isExcluded(withoutOwnEdit, context.salonRules.hidden, key, group);
    applyLineEdit(args, edit, calcQty, hidden, label);
    if (isGroup && args.has("excluded"))
        label = trArgs(edit.excluded ? "Смета: скрыть «%1»" : "Смета: показать «%1»", model::groupTitle(key));
    if (holdsSomething(edit))
        deal.edits[key] = edit;
    else
        deal.edits.erase(key);
    if (deal == project.deal) return fail(error, where, tr("позиция и так в расчётном виде"));
    built.command = setDeal(std::move(deal), std::move(label));
    return true;
}

bool addLineHandler(const Args& args, const model::Project& project, const Context&, Built& built, Error& error)
{
    model::Deal deal = project.deal;
    const bool editing = args.has("id");
    model::CustomLine* line = nullptr;
    if (editing) {
        const std::string id = args.getString("id");
        // Of several lines with the id, the last one is edited.
        for (model::CustomLine& own : deal.custom)
            if (own.id == id) line = &own;
        if (!line) return fail(error, keyPath(args, "id"), trArgs("своей строки «%1» нет", id));
    } else {
        model::CustomLine fresh;
        fresh.id = nextCustomLineId(deal);
        deal.custom.push_back(std::move(fresh));
        line = &deal.custom.back();
    }
    // An own line without a unit is counted in pieces.
    const std::string unit = args.has("unit") ? args.getString("unit") : line->unit.empty() ? tr("шт") : line->unit;
    if (!qtyWithinLimit(args, unit, error)) return false;
    line->name = args.getString("name");
    if (args.has("unit")) line->unit = args.getString("unit");
    if (args.has("qty")) line->qty = args.getNumber("qty");
    if (args.has("price")) line->price = readKopecks(args, "price");
    if (args.has("basis")) {
        const std::string basis = args.getString("basis");
        line->basis = basis == "none" ? std::string() : basis;
    }
    // A quantity taken from the tiled area is counted in square metres whatever unit was asked.
    if (!line->basis.empty()) line->unit = "м²";
    built.command = setDeal(std::move(deal), editing ? tr("Смета: своя строка") : tr("Смета: добавить строку"));
    return true;
}

bool removeLineHandler(const Args& args, const model::Project& project, const Context&, Built& built,
                       Error& error)
{
    model::Deal deal = project.deal;
    const std::string id = args.getString("id");
    const auto line = std::find_if(deal.custom.begin(), deal.custom.end(),
                                   [&](const model::CustomLine& own) { return own.id == id; });
    if (line == deal.custom.end()) return fail(error, keyPath(args, "id"), trArgs("своей строки «%1» нет", id));
    deal.edits.erase(model::customLineKey(id));
    deal.custom.erase(line);
    built.command = setDeal(std::move(deal), tr("Смета: строка удалена"));
    return true;
}

void addDealFixPrices(Registry& registry)
{
    std::vector<Param> params;
    params.push_back(enumParam("mode", {"fix", "release"}, tr("fix — зафиксировать, release — по каталогу."), true));
    params.emplace_back("date", ParamType::String, tr("Дата «дд.мм.гггг» для fix (по умолчанию — дата КП)."), false);
    registry.add(Tool{"deal.fixPrices",
                      tr("Цены КП: fix — зафиксировать цены всех позиций сметы и расценки работ на дату date (так "
                         "делает выпуск КП: выданное клиенту предложение не меняется при обновлении каталога); "
                         "release — снова считать по каталогу («Обновить цены»)."),
                      std::move(params), fixPricesHandler});
}

void addEstimateEditLine(Registry& registry)
{
    std::vector<Param> params;
    params.emplace_back("line", ParamType::String,
                        tr("Позиция: артикул плитки, изделие, материал, «work:lay_wall», «custom:<id>»; группа "
                           "целиком — «group:tiles», «group:materials», «group:objects», «group:profiles», "
                           "«group:works»."),
                        true);
    // The upper limit is the handler's, which names it in the line's unit.
    pushRanged(params, Param("qty", ParamType::Number, tr("Количество вручную, до 1 000 000 000."), false), 0.0,
               std::nullopt, false);
    pushRanged(params, Param("price", ParamType::Number, tr("Цена за единицу вручную, копейки."), false), 0.0, 1e13,
               false);
    pushRanged(params,
               Param("reserve", ParamType::Number, tr("Запас плитки или материала, %; без него запаса нет."), false),
               0.0, 100.0, false);
    params.emplace_back("excluded", ParamType::Bool, tr("Не включать позицию в смету; снять — включить обратно."),
                        false);
    params.back().state = lineExcluded;
    params.push_back(enumParam("reset", {"all", "qty", "price", "reserve"},
                               tr("Вернуть расчётное: всё, количество, цену или запас."), false));
    pushRanged(params,
               Param("calc", ParamType::Number, tr("Расчётное количество (для предупреждения при изменении)."), false),
               0.0, 1e9, false);
    registry.add(Tool{"estimate.editLine",
                      tr("Ручная правка позиции сметы: количество (в единице позиции — уп., шт, м², кг), цена за "
                         "единицу цены (копейки; плитка по цене за м² — за м²), не включать в смету, вернуть "
                         "расчёт. Ручные значения помечаются в смете, XLSX и КП; если расчёт потом изменится, "
                         "смета предупредит."),
                      std::move(params), editLineHandler});
}

void addEstimateLines(Registry& registry)
{
    std::vector<Param> params;
    params.emplace_back("name", ParamType::String, tr("Название строки."), true);
    params.emplace_back("unit", ParamType::String, tr("Единица: «шт», «м²», «пог. м», «услуга»."), false);
    pushRanged(params, Param("qty", ParamType::Number, tr("Количество (по умолчанию 1)."), false), 0.0, 1e9, false);
    pushRanged(params, Param("price", ParamType::Number, tr("Цена за единицу, копейки."), false), 0.0, 1e13, false);
    params.push_back(enumParam("basis", {"none", "tiled", "wall", "floor"},
                               tr("Количество от площади облицовки: вся, стены, пол (м²); none — вручную."), false));
    params.emplace_back("id", ParamType::String, tr("Своя строка для правки (без него — новая)."), false);
    registry.add(Tool{"estimate.addLine",
                      tr("Своя строка сметы (работа или услуга: демонтаж, доставка, вынос мусора): название, "
                         "единица, количество вручную или от площади облицовки (basis), цена за единицу в "
                         "копейках. С id — правка своей строки."),
                      std::move(params), addLineHandler});
    registry.add(Tool{"estimate.removeLine",
                      tr("Удалить свою строку сметы (id из estimate.addLine)."),
                      {Param("id", ParamType::String, tr("Своя строка."), true)},
                      removeLineHandler});
}

}  // namespace

void registerEstimateTools(Registry& registry)
{
    addDealFixPrices(registry);
    addEstimateEditLine(registry);
    addEstimateLines(registry);
}

}  // namespace qor::cmd::api::detail
