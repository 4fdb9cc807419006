// JSON form of the deal as a whole; its line-level records are in deal_lines.cpp.

#include "model/deal.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "model/salon_rules.h"

namespace qor::model {
namespace {

using nlohmann::json;

// Only edits that set something are stored; the computed quantity alone means nothing.
bool setsSomething(const LineEdit& e) { return e.qty || e.price || e.reserve || e.excluded || e.included; }

// Members of an object-valued key, each read as T; a key of another type is ignored.
template <typename T>
void readMap(const json& j, const char* key, std::map<std::string, T>& out)
{
    const auto it = j.find(key);
    if (it == j.end() || !it->is_object()) return;
    for (const auto& member : it->items()) out[member.key()] = member.value().template get<T>();
}

json writeLines(const std::map<std::string, Discount>& lines)
{
    json out = json::object();
    for (const auto& [key, discount] : lines) {
        // An entry without a discount writes as {}; such entries are left out.
        json entry = discount;
        if (!entry.empty()) out[key] = std::move(entry);
    }
    return out;
}

json writeEdits(const std::map<std::string, LineEdit>& edits)
{
    json out = json::object();
    for (const auto& [key, edit] : edits)
        if (setsSomething(edit)) out[key] = edit;
    return out;
}

}  // namespace

void to_json(json& j, const Deal& d)
{
    j = {{"validDays", d.validDays}};
    putText(j, "number", d.number);
    putText(j, "date", d.date);
    putText(j, "note", d.note);
    if (json total = d.total; !total.empty()) j["total"] = std::move(total);
    if (!d.lines.empty()) j["lines"] = writeLines(d.lines);
    if (!d.prices.empty()) {
        j["prices"] = d.prices;
        j["pricesDate"] = d.pricesDate;
    }
    if (d.works) j["works"] = *d.works;
    if (d.furniture) j["furniture"] = *d.furniture;
    if (!d.edits.empty()) j["edits"] = writeEdits(d.edits);
    if (!d.custom.empty()) j["custom"] = d.custom;
}

void from_json(const json& j, Deal& d)
{
    Deal r;
    r.number = j.value("number", r.number);
    r.date = j.value("date", r.date);
    r.note = j.value("note", r.note);
    r.pricesDate = j.value("pricesDate", r.pricesDate);
    r.validDays = readInt(j, "validDays", r.validDays);
    if (const auto it = j.find("total"); it != j.end()) r.total = it->get<Discount>();
    readMap(j, "lines", r.lines);
    readMap(j, "prices", r.prices);
    // A present block counts as frozen works even when it is empty.
    if (const auto it = j.find("works"); it != j.end()) r.works = it->get<WorkPrices>();
    if (const auto it = j.find("furniture"); it != j.end()) r.furniture = it->get<FurniturePrices>();
    readMap(j, "edits", r.edits);
    if (const auto it = j.find("custom"); it != j.end() && it->is_array()) r.custom = it->get<std::vector<CustomLine>>();
    d = std::move(r);
}

}  // namespace qor::model
