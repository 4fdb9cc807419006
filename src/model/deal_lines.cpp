// JSON form of the line-level records of the deal: discounts, fixed prices, line edits, own lines and
// the works price list.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "model/deal.h"

namespace qor::model {
namespace {

using nlohmann::json;

// Written values must read back: NaN and infinity have no JSON number.
std::optional<double> lenientNumber(const json& v)
{
    // Integers count as numbers too, so 3 reads as 3.0, while "3", true and null give no value.
    if (!v.is_number()) return std::nullopt;
    return v.get<double>();
}

// A number that an int64 cannot hold is dropped like a non-number: these values never fail a read.
std::optional<std::int64_t> lenientAmount(const json& v)
{
    constexpr auto maxAmount = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (!v.is_number()) return std::nullopt;
    // The parser stores non-negative integers as unsigned, so 9223372036854775808 gets this far
    // and is dropped here, while 9223372036854775807 passes. Negative integers are stored as int64
    // and need no check.
    if (v.is_number_unsigned() && v.get<std::uint64_t>() > maxAmount) return std::nullopt;
    if (v.is_number_float()) {
        const double d = std::trunc(v.get<double>());
        // The upper bound is exclusive because 2^63 is the first value that does not fit, and the
        // largest int64 has no exact double. Negating the whole condition also rejects NaN, for
        // which both comparisons are false.
        if (!(d >= -0x1p63 && d < 0x1p63)) return std::nullopt;
    }
    return toInt64(v);
}

// A missing key and a value the converter refuses both come back as nullopt, so the caller cannot
// tell them apart. T follows from the converter passed in.
template <typename T>
std::optional<T> readLenient(const json& j, const char* key, std::optional<T> (*convert)(const json&))
{
    const auto it = j.find(key);
    return it == j.end() ? std::nullopt : convert(*it);
}

// Negative values are written as well; only 0 is left out, which the readers restore as the
// default.
void putNonZero(json& j, const char* key, std::int64_t v)
{
    if (v != 0) j[key] = v;
}

}  // namespace

void to_json(json& j, const Discount& d)
{
    // Starting from an object makes an absent discount {} instead of null, and value() throws on
    // null when reading.
    j = json::object();
    // The sum takes precedence: an amount of 50000 with a pct of 10 writes only the amount, and
    // the percentage is lost on reading back.
    if (d.amount > 0)
        j["amount"] = d.amount;
    else if (isPositive(d.pct))
        j["pct"] = d.pct;
}

void from_json(const json& j, Discount& d)
{
    // Filled separately so that a throwing key leaves d untouched.
    Discount r;
    r.pct = j.value("pct", r.pct);
    r.amount = readInt64(j, "amount", r.amount);
    d = r;
}

void to_json(json& j, const FixedPrice& p)
{
    j = json::object();
    putNonZero(j, "perM2", p.perM2);
    putNonZero(j, "perPiece", p.perPiece);
    putNonZero(j, "perPack", p.perPack);
}

void from_json(const json& j, FixedPrice& p)
{
    FixedPrice r;
    r.perM2 = readInt64(j, "perM2", r.perM2);
    r.perPiece = readInt64(j, "perPiece", r.perPiece);
    r.perPack = readInt64(j, "perPack", r.perPack);
    p = r;
}

void to_json(json& j, const LineEdit& e)
{
    j = json::object();
    // A set value of 0 is a real edit and is written; only an unset or non-finite quantity is left
    // out. The library would print NaN as null, which the reader takes as unset anyway.
    if (e.qty && std::isfinite(*e.qty)) j["qty"] = *e.qty;
    if (e.price) j["price"] = *e.price;
    if (e.reserve && std::isfinite(*e.reserve)) j["reserve"] = *e.reserve;
    if (e.excluded) j["excluded"] = true;
    if (e.included) j["included"] = true;
    if (isPositive(e.calcQty)) j["calcQty"] = e.calcQty;
}

void from_json(const json& j, LineEdit& e)
{
    LineEdit r;
    if (j.is_object()) {
        // Bad values in these three keys just leave the field unset: a "qty" of "abc" reads as no
        // quantity edit. The flags and "calcQty" below are strict and throw on a wrong type.
        r.qty = readLenient(j, "qty", lenientNumber);
        r.price = readLenient(j, "price", lenientAmount);
        r.reserve = readLenient(j, "reserve", lenientNumber);
    }
    // A non-object edit fails here with the library's value() error.
    r.excluded = j.value("excluded", r.excluded);
    r.included = j.value("included", r.included);
    r.calcQty = j.value("calcQty", r.calcQty);
    e = r;
}

void to_json(json& j, const CustomLine& c)
{
    // The fallback quantity of 1 equals the struct's default, so a non-finite quantity reads back
    // like a missing one.
    j = {{"id", c.id}, {"name", c.name}, {"unit", c.unit}, {"qty", finiteOr(c.qty, 1.0)}, {"price", c.price}};
    if (!c.basis.empty()) j["basis"] = c.basis;
}

// No key is required, not even "id", which stays empty when missing.
void from_json(const json& j, CustomLine& c)
{
    CustomLine r;
    r.id = j.value("id", r.id);
    r.name = j.value("name", r.name);
    r.unit = j.value("unit", r.unit);
    r.basis = j.value("basis", r.basis);
    r.qty = j.value("qty", r.qty);
    r.price = readInt64(j, "price", r.price);
    c = r;
}

void to_json(json& j, const WorkPrices& w)
{
    // Zero prices are written out here, unlike in a fixed price, so the object always shows the
    // full set of rates.
    j = {{"enabled", w.enabled},
         {"layWallPerM2", w.layWallPerM2},
         {"layFloorPerM2", w.layFloorPerM2},
         {"cutPerPiece", w.cutPerPiece},
         {"holePerPiece", w.holePerPiece},
         {"decorPerPiece", w.decorPerPiece},
         {"miterPerM", w.miterPerM}};
    if (!w.extra.empty()) j["extra"] = w.extra;
}

// Missing keys take the zero defaults of a fresh list, not the values the target held.
void from_json(const json& j, WorkPrices& w)
{
    WorkPrices r;
    r.enabled = j.value("enabled", r.enabled);
    r.layWallPerM2 = readInt64(j, "layWallPerM2", r.layWallPerM2);
    r.layFloorPerM2 = readInt64(j, "layFloorPerM2", r.layFloorPerM2);
    r.cutPerPiece = readInt64(j, "cutPerPiece", r.cutPerPiece);
    r.holePerPiece = readInt64(j, "holePerPiece", r.holePerPiece);
    r.decorPerPiece = readInt64(j, "decorPerPiece", r.decorPerPiece);
    r.miterPerM = readInt64(j, "miterPerM", r.miterPerM);
    // An "extra" that is not an array is ignored, but a non-object element inside an array throws
    // and the whole price list fails to read.
    if (const auto it = j.find("extra"); it != j.end() && it->is_array()) r.extra = it->get<std::vector<CustomLine>>();
    w = std::move(r);
}

}  // namespace qor::model
