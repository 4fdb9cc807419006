#include "cmd/api/args.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "base/expression.h"
#include "base/translation.h"
#include "cmd/api/messages.h"
#include "cmd/api/size_limits.h"
#include "cmd/api/wall_ref.h"

namespace qor::cmd::api {
namespace {

constexpr std::size_t kNameListLimit = 40;
/// The most points a polygon argument may hold: far more than any room or zone outline needs, few
/// enough that the plan sync and the booleans over them stay interactive.
constexpr std::size_t kMaxPolygonPoints = 2000;

std::string unitText(std::string_view unit) { return unit.empty() ? "" : " " + std::string(unit); }

// A bound worked out from other sizes carries the rounding of binary fractions (2700 − 2699,9 is
// 0,0999999999999): a value within that much of the bound stands at it. Far under any figure a
// refusal writes; past some ten million, where doubles lie farther apart, bounds compare exactly.
constexpr double kBoundSlack = 1e-9;

// The bound as a refusal writes it, to the precision the value is kept with (a tenth of a millimetre
// for a length, else the hundredth formatNumber writes): a maximum rounded down and a minimum up, so
// that the figure a refusal advises is one the bound takes.
double shownBound(double bound, std::string_view unit, bool upper)
{
    if (!std::isfinite(bound)) return bound;
    const double scale = unit == "мм" ? 10.0 : 100.0;
    const double steps = upper ? std::floor((bound + kBoundSlack) * scale) : std::ceil((bound - kBoundSlack) * scale);
    return std::isfinite(steps) ? steps / scale : bound;
}

// An unknown key names the tool and the keys it does take.
bool failUnknownKey(const Tool& tool, const std::string& key, Error& error, const std::string& where)
{
    std::vector<std::string> names;
    for (const Param& p : tool.params) names.push_back(p.name);
    const std::string allowed = names.empty() ? tr("нет параметров") : joinLimited(names, kNameListLimit);
    return fail(error, where + "." + key,
                trArgs("неизвестный параметр инструмента «%1»; допустимые: %2", tool.name, allowed));
}

bool hasParam(const Tool& tool, const std::string& key)
{
    return std::any_of(tool.params.begin(), tool.params.end(),
                       [&](const Param& p) { return p.name == key; });
}

// The argument of that name when the call gives it with a non-null value; null arguments give none.
const nlohmann::json* givenValue(const nlohmann::json& args, const std::string& name)
{
    if (!args.is_object()) return nullptr;
    const auto it = args.find(name);
    return it == args.end() || it->is_null() ? nullptr : &*it;
}

// Two lengths [x, y]; the message of a malformed point is the caller's.
bool readPoint(const nlohmann::json& value, nlohmann::json& out, Error& error, const std::string& path)
{
    if (!value.is_array() || value.size() != 2) return fail(error, path, tr("ожидается точка [x, y] в мм"));
    double x = 0.0;
    double y = 0.0;
    if (!readLengthValue(value[0], x, error, path + "[0]", false)) return false;
    if (!readLengthValue(value[1], y, error, path + "[1]", false)) return false;
    out = nlohmann::json::array({x, y});
    return true;
}

bool readPolygon(const Param& p, const nlohmann::json& value, nlohmann::json& out, Error& error,
                 const std::string& path)
{
    if (!value.is_array()) return fail(error, path, tr("ожидается список точек [[x, y], …] в мм"));
    if (static_cast<std::int64_t>(value.size()) < p.minPoints) {
        return fail(error, path, trArgs("нужно не меньше %1 точек, задано %2", p.minPoints, value.size()));
    }
    if (value.size() > kMaxPolygonPoints)
        return fail(error, path, trArgs("допускается не больше %1 точек, задано %2", kMaxPolygonPoints, value.size()));
    nlohmann::json points = nlohmann::json::array();
    for (std::size_t k = 0; k < value.size(); ++k) {
        nlohmann::json point;
        if (!readPoint(value[k], point, error, path + "[" + std::to_string(k) + "]")) return false;
        points.push_back(std::move(point));
    }
    out = std::move(points);
    return true;
}

bool readEnum(const Param& p, const nlohmann::json& value, nlohmann::json& out, Error& error,
              const std::string& path)
{
    const std::vector<std::string> allowed = p.valuesFn ? p.valuesFn() : p.values;
    if (value.is_string() &&
        std::find(allowed.begin(), allowed.end(), value.get_ref<const std::string&>()) != allowed.end()) {
        out = value;
        return true;
    }
    const std::string reason =
        value.is_string() ? trArgs("«%1» — недопустимое значение", value.get_ref<const std::string&>())
                          : tr("ожидается строка");
    return fail(error, path, trArgs("%1; допустимо: %2", reason, joinLimited(allowed, kNameListLimit)));
}

bool readNumber(const Param& p, const nlohmann::json& value, nlohmann::json& out, Error& error,
                const std::string& path)
{
    if (!value.is_number()) return fail(error, path, tr("ожидается число"));
    const double x = value.get<double>();
    if (!std::isfinite(x)) return fail(error, path, tr("не число (NaN или бесконечность)"));
    if (!p.checkRange(x, "", error, path)) return false;
    out = x;
    return true;
}

bool readInteger(const Param& p, const nlohmann::json& value, nlohmann::json& out, Error& error,
                 const std::string& path)
{
    std::int32_t n = 0;
    if (!readInt32(value, n)) {
        // A whole number past what a count holds is refused by the bounds it is past, when it has any.
        const bool whole = isFiniteNumber(value) && std::floor(value.get<double>()) == value.get<double>();
        if (whole && !p.checkRange(value.get<double>(), "", error, path)) return false;
        return fail(error, path, tr("ожидается целое число"));
    }
    if (!p.checkRange(n, "", error, path)) return false;
    out = n;
    return true;
}

// A length within its bounds that the rounding to a tenth of a millimetre takes onto the exclusive
// minimum: the refusal says so, for the value as typed is within them.
bool failRounded(const Param& p, std::string_view typed, double shown, Error& error, const std::string& path)
{
    return fail(error, path,
                trArgs("значение %1 округляется до %2 мм (длины — с точностью до 0,1 мм), а должно быть больше %3 мм",
                       quotedLength(typed), formatNumber(shown), formatNumber(p.minimum.value_or(0.0))));
}

// A length that is not 0 but shows as 0 would be made as nothing while it was typed as something:
// refused with the rounding named and the least length that is made, as a price that rounds to no
// kopeck is. Under a minimum of 0 a negative one is told that minimum instead.
bool failRoundedToZero(const Param& p, std::string_view typed, double x, Error& error, const std::string& path)
{
    if (p.minimum && x < *p.minimum)
        return fail(error, path,
                    trArgs("значение %1 должно быть не меньше %2 мм", quotedLength(typed),
                           formatNumber(shownBound(*p.minimum, "мм", false))));
    return fail(error, path, roundedToZeroRefusal(x, quotedLength(typed)));
}

std::string_view trimmedSpaces(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

bool readLength(const Param& p, const nlohmann::json& value, nlohmann::json& out, Error& error,
                const std::string& path, bool angle)
{
    double x = 0.0;
    if (!readLengthValue(value, x, error, path, angle)) return false;
    if (!value.is_string() || angle) {
        if (!p.checkRange(x, angle ? "°" : "мм", error, path)) return false;
        out = x;
        return true;
    }
    // A typed length is held to its bounds and kept as the program shows it, to a tenth of a
    // millimetre: a text that would show as 0 is refused as 0 is. The refusal quotes a plain number
    // as typed.
    const double shown = keptLength(x);
    const std::string& typed = value.get_ref<const std::string&>();
    const std::string_view trimmed = trimmedSpaces(typed);
    if (!p.checkRange(shown, "мм", error, path)) {
        // Rounded onto or under the minimum, the rounding is named; rounded over the maximum, the
        // maximum's own refusal tells the most that is kept within it.
        Error unrounded;
        const bool overMaximum = p.maximum && shown > *p.maximum;
        if (!overMaximum && p.checkRange(x, "мм", unrounded, path)) return failRounded(p, trimmed, shown, error, path);
        const std::string written = formatNumber(shown);
        const std::size_t at = error.message.find(written);
        if (isPlainNumber(typed) && at != std::string::npos) error.message.replace(at, written.size(), trimmed);
        return false;
    }
    if (shown == 0.0 && x != 0.0) return failRoundedToZero(p, trimmed, x, error, path);
    out = shown;
    return true;
}

// Kinds stored unchanged once their JSON type fits.
bool readAsIs(bool fits, const nlohmann::json& value, nlohmann::json& out, Error& error,
              const std::string& path, std::string_view message)
{
    if (!fits) return fail(error, path, tr(message));
    out = value;
    return true;
}

bool isString(const nlohmann::json& value) { return value.is_string(); }
bool isNumber(const nlohmann::json& value) { return value.is_number(); }

// An array whose elements all pass the test; an empty array passes.
bool allOf(const nlohmann::json& value, bool (*test)(const nlohmann::json&))
{
    return value.is_array() && std::all_of(value.begin(), value.end(), test);
}

}  // namespace

bool isFiniteNumber(const nlohmann::json& value)
{
    return value.is_number() && std::isfinite(value.get<double>());
}

bool readInt32(const nlohmann::json& value, std::int32_t& out)
{
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(kMax)) return false;
        out = static_cast<std::int32_t>(u);
        return true;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v < kMin || v > kMax) return false;
        out = static_cast<std::int32_t>(v);
        return true;
    }
    if (!value.is_number_float()) return false;
    const double d = value.get<double>();
    if (!std::isfinite(d) || std::floor(d) != d) return false;
    if (d < static_cast<double>(kMin) || d > static_cast<double>(kMax)) return false;
    out = static_cast<std::int32_t>(d);
    return true;
}

bool readLengthValue(const nlohmann::json& value, double& out, Error& error, const std::string& path,
                     bool angle)
{
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        const ExprResult r = angle ? evalNumber(text) : evalLength(text, LengthUnit::mm);
        if (!r.ok) return fail(error, path, "«" + text + "»: " + r.error);
        if (!std::isfinite(r.value)) return fail(error, path, tr("не число (NaN или бесконечность)"));
        out = r.value;
        return true;
    }
    if (value.is_number()) {
        out = value.get<double>();
        if (!std::isfinite(out)) return fail(error, path, tr("не число (NaN или бесконечность)"));
        return true;
    }
    return fail(error, path,
                angle ? tr("ожидается угол в градусах: число или строка («45»)")
                      : tr("ожидается длина в мм: число или строка-выражение («2400-60», «1,2 м»)"));
}

bool Param::checkRange(double value, std::string_view unit, Error& error, const std::string& path) const
{
    const std::string units = unitText(unit);
    if (minimum && (exclusiveMinimum ? value <= *minimum : value < *minimum - kBoundSlack)) {
        const std::string relation =
            exclusiveMinimum ? tr(" должно быть больше ") : tr(" должно быть не меньше ");
        return fail(error, path,
                    trArgs("значение %1%2%3%4%5", formatNumber(value), units, relation,
                           formatNumber(shownBound(*minimum, unit, false)), units));
    }
    if (maximum && value > *maximum + kBoundSlack) {
        const std::string limit = trArgs("значение %1%2 должно быть не больше %3%4", formatNumber(value), units,
                                         formatNumber(shownBound(*maximum, unit, true)), units);
        return fail(error, path, maximumReason.empty() ? limit : limit + " (" + maximumReason + ")");
    }
    return true;
}

bool Param::readArg(const nlohmann::json& value, nlohmann::json& out, Error& error,
                    const std::string& path) const
{
    switch (type) {
    case ParamType::Length: return readLength(*this, value, out, error, path, false);
    case ParamType::Angle: return readLength(*this, value, out, error, path, true);
    case ParamType::Number: return readNumber(*this, value, out, error, path);
    case ParamType::Integer: return readInteger(*this, value, out, error, path);
    case ParamType::String:
        return readAsIs(value.is_string(), value, out, error, path, "ожидается строка");
    case ParamType::Bool:
        return readAsIs(value.is_boolean(), value, out, error, path, "ожидается true или false");
    case ParamType::Enum: return readEnum(*this, value, out, error, path);
    case ParamType::Point: return readPoint(value, out, error, path);
    case ParamType::Polygon: return readPolygon(*this, value, out, error, path);
    case ParamType::Object:
        return readAsIs(value.is_object(), value, out, error, path, "ожидается объект JSON");
    case ParamType::StringList:
        return readAsIs(allOf(value, isString), value, out, error, path, "ожидается список строк");
    case ParamType::NumberList:
        return readAsIs(allOf(value, isNumber), value, out, error, path, "ожидается список чисел");
    case ParamType::Wall: {
        std::int32_t index = 0;
        std::string message;
        if (!parseWallRef(value, index, message)) return fail(error, path, std::move(message));
        out = index;
        return true;
    }
    }
    return fail(error, path, tr("неизвестный тип параметра"));
}

bool parseArgs(const Tool& tool, const nlohmann::json& args, nlohmann::json& out, Error& error,
               const std::string& where)
{
    out = nlohmann::json::object();
    if (!args.is_null()) {
        if (!args.is_object())
            return fail(error, where, tr("параметры должны быть объектом JSON {\"имя\": значение}"));
        // The object's own order is sorted by key, so the first unknown key in that order is named.
        for (const auto& [key, value] : args.items()) {
            if (!hasParam(tool, key)) return failUnknownKey(tool, key, error, where);
        }
    }
    for (const Param& p : tool.params) {
        const std::string path = where + "." + p.name;
        if (const nlohmann::json* given = givenValue(args, p.name)) {
            nlohmann::json value;
            if (!p.readArg(*given, value, error, path)) return false;
            out[p.name] = std::move(value);
        } else if (p.required) {
            return fail(error, path, trArgs("обязательный параметр не задан (%1)", paramTypeText(p.type)));
        } else if (!p.defaultValue.is_null()) {
            out[p.name] = p.defaultValue;
        }
    }
    return true;
}

}  // namespace qor::cmd::api
