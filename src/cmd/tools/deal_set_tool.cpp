// "deal.set": the heading of the commercial offer, its discounts on the whole order and on one
// estimate line, and the client's contact data, changed together in one undoable step. Arguments
// that are not given leave their fields as they are.

#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/translation.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/project_commands.h"
#include "cmd/tools/deal_file_registrars.h"
#include "model/project.h"

namespace qor::cmd::api::detail {
namespace {

/// The largest discount in kopecks a call may give: 100 billion roubles.
constexpr double kMaxKopecks = 1e13;

/// Kopecks of a sum given as a number, halves rounded away from zero.
std::int64_t kopecks(const Args& args, const std::string& key)
{
    return std::llround(args.getNumber(key));
}

/// Writes the given contact fields into the client block; true when any was given, even unchanged.
bool readClient(const Args& args, model::ClientInfo& client)
{
    const std::pair<const char*, std::string model::ClientInfo::*> fields[] = {
        {"client", &model::ClientInfo::name},   {"phone", &model::ClientInfo::phone},
        {"email", &model::ClientInfo::email},   {"address", &model::ClientInfo::address},
        {"manager", &model::ClientInfo::manager},
    };
    bool touched = false;
    for (const auto& [key, field] : fields) {
        if (!args.has(key)) continue;
        client.*field = args.getString(key);
        touched = true;
    }
    return touched;
}

/// Number, date, validity and comment of the offer, each when given.
void readHeading(const Args& args, model::Deal& deal)
{
    if (args.has("number")) deal.number = args.getString("number");
    if (args.has("date")) deal.date = args.getString("date");
    if (args.has("validDays")) deal.validDays = args.getInt("validDays");
    if (args.has("note")) deal.note = args.getString("note");
}

/// The discount on the whole order; an amount wins over a percentage given with it.
void readTotal(const Args& args, model::Deal& deal, std::string& label)
{
    if (args.has("discountPct")) {
        deal.total = {args.getNumber("discountPct"), 0};
        label = tr("Скидка на заказ");
    }
    if (args.has("discountAmount")) {
        deal.total = {0.0, kopecks(args, "discountAmount")};
        label = tr("Скидка на заказ");
    }
}

/// The discount on one line; a zero discount removes the line's entry. Fails without a line.
bool readLine(const Args& args, model::Deal& deal, std::string& label, Error& error)
{
    if (!args.has("linePct") && !args.has("lineAmount")) return true;
    if (!args.has("line")) return fail(error, keyPath(args, "line"), tr("укажите позицию для скидки"));
    const model::Discount discount = args.has("lineAmount") ? model::Discount{0.0, kopecks(args, "lineAmount")}
                                                            : model::Discount{args.getNumber("linePct"), 0};
    const std::string line = args.getString("line");
    if (discount.pct <= 0.0 && discount.amount <= 0)
        deal.lines.erase(line);
    else
        deal.lines[line] = discount;
    label = tr("Скидка по позиции");
    return true;
}

bool dealSetHandler(const Args& args, const model::Project& project, const Context&, Built& built, Error& error)
{
    model::Deal deal = project.deal;
    model::ClientInfo client = project.client;
    const bool clientTouched = readClient(args, client);
    const std::string heading = tr("Коммерческое предложение");
    std::string label = heading;
    readHeading(args, deal);
    readTotal(args, deal, label);
    if (!readLine(args, deal, label, error)) return false;
    if (!clientTouched) {
        built.command = setDeal(std::move(deal), std::move(label));
        return true;
    }
    if (label == heading) label = tr("Клиент");
    built.command = setDeal(std::move(deal), std::move(client), std::move(label));
    return true;
}

Param text(const char* name, const char* description)
{
    return Param(name, ParamType::String, tr(description), false);
}

// The form's caption of a parameter, where the first words of its description would name two
// fields alike or leave out the unit.
Param labelled(Param param, const char* label)
{
    param.label = tr(label);
    return param;
}

}  // namespace

void addDealSet(Registry& registry)
{
    std::vector<Param> params{text("number", "Номер КП («КП-0925-01»)."), text("date", "Дата «дд.мм.гггг».")};
    pushRanged(params, labelled(Param("validDays", ParamType::Integer, tr("Срок действия, дней."), false), "Срок действия, дней"),
               0.0, 365.0, false);
    params.push_back(text("note", "Комментарий для клиента."));
    pushRanged(params, labelled(Param("discountPct", ParamType::Number, tr("Скидка на всё, %."), false), "Скидка на всё, %"),
               0.0, 100.0, false);
    pushRanged(params,
               labelled(Param("discountAmount", ParamType::Number, tr("Скидка на всё, копейки."), false),
                        "Скидка на всё, копейки"),
               0.0, kMaxKopecks, false);
    params.push_back(
        text("line", "Позиция для скидки: артикул плитки, изделие или работа («work:lay_wall»)."));
    pushRanged(params,
               labelled(Param("linePct", ParamType::Number, tr("Скидка по позиции, %."), false), "Скидка по позиции, %"),
               0.0, 100.0, false);
    pushRanged(params,
               labelled(Param("lineAmount", ParamType::Number, tr("Скидка по позиции, копейки."), false),
                        "Скидка по позиции, копейки"),
               0.0, kMaxKopecks, false);
    for (const auto& [name, description, label] :
         {std::tuple{"client", "Клиент: имя.", "Имя клиента"}, std::tuple{"phone", "Клиент: телефон.", "Телефон клиента"},
          std::tuple{"email", "Клиент: e-mail.", "E-mail клиента"}, std::tuple{"address", "Адрес объекта.", "Адрес объекта"},
          std::tuple{"manager", "Менеджер салона.", "Менеджер салона"}})
        params.push_back(labelled(text(name, description), label));
    registry.add(Tool{"deal.set",
                      tr("Коммерческое предложение: номер, дата, срок действия, комментарий, скидка на всё и по "
                         "позиции — процентом или суммой (копейки). Незаданные поля не меняются; скидка 0 — "
                         "снять."),
                      std::move(params), dealSetHandler});
}

}  // namespace qor::cmd::api::detail
