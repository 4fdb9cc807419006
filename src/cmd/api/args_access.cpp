// The accessors through which handlers read validated arguments. They check nothing beyond what
// reading needs: a missing key or a value of another form throws the JSON library's error, which the
// registry turns into a failed call.

#include <cmath>
#include <limits>

#include "cmd/api/tool.h"

namespace qor::cmd::api {
namespace {

using Json = nlohmann::json;

[[noreturn]] void throwNotNumber(const Json& v)
{
    throw Json::type_error::create(302, std::string("type must be number, but is ") + v.type_name(), &v);
}

[[noreturn]] void throwNotInt32(const Json& v)
{
    throw Json::out_of_range::create(406, "number does not fit a 32-bit integer: " + v.dump(), &v);
}

geom::Vec2 pointOf(const Json& v) { return {v.at(0).get<double>(), v.at(1).get<double>()}; }

}  // namespace

bool Args::has(const std::string& key) const
{
    const auto it = params->find(key);
    return it != params->end() && !it->is_null();
}

std::string Args::getString(const std::string& key) const { return params->at(key).get<std::string>(); }

std::int32_t Args::getInt(const std::string& key) const
{
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    const Json& v = params->at(key);
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(kMax)) throwNotInt32(v);
        return static_cast<std::int32_t>(u);
    }
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i < kMin || i > kMax) throwNotInt32(v);
        return static_cast<std::int32_t>(i);
    }
    if (!v.is_number_float()) throwNotNumber(v);
    // Truncated toward zero; beyond the 32-bit range (or NaN) there is no value to give.
    const double t = std::trunc(v.get<double>());
    if (!(t >= kMin && t <= kMax)) throwNotInt32(v);
    return static_cast<std::int32_t>(t);
}

bool Args::getBool(const std::string& key) const { return params->at(key).get<bool>(); }

double Args::getNumber(const std::string& key) const
{
    const Json& v = params->at(key);
    // The JSON library would also read true and false as numbers.
    if (!v.is_number()) throwNotNumber(v);
    return v.get<double>();
}

geom::Vec2 Args::getPoint(const std::string& key) const { return pointOf(params->at(key)); }

std::vector<geom::Vec2> Args::getPoints(const std::string& key) const
{
    const Json& v = params->at(key);
    // The JSON library would iterate a single number or an object's members as well.
    if (!v.is_array())
        throw Json::type_error::create(302, std::string("type must be array, but is ") + v.type_name(), &v);
    std::vector<geom::Vec2> points;
    for (const Json& e : v) points.push_back(pointOf(e));
    return points;
}

}  // namespace qor::cmd::api
