/*
 * Builds arguments for testing tool calls from two sides: bad values for the parameter under test
 * and believable ones for the parameters around it. The bad values start from one list that is
 * built on first use and shared by later calls, and a parameter's own bounds add a few more. The
 * believable values rely on a map of ids gathered by walking the project's JSON form, so that map
 * has to be made before a reference parameter can be filled from it.
 */
#include "hostile_values.h"

#include <cmath>
#include <limits>

#include "deep_json.h"

namespace qor::test {
namespace {

/// Nesting deep enough to hurt a reader that recurses.
constexpr int kHostileDepth = 5000;

// Moves the value into a shared read-only document, so copying a Hostile copies a pointer and not
// the JSON behind it.
Hostile hostile(std::string kind, nlohmann::json value)
{
    return {std::move(kind), std::make_shared<const nlohmann::json>(std::move(value))};
}

/// The kinds every parameter gets, built once: the huge ones are costly to build.
const std::vector<Hostile>& commonHostileValues()
{
    static const std::vector<Hostile> values = [] {
        const double inf = std::numeric_limits<double>::infinity();
        nlohmann::json points = nlohmann::json::array();
        // Twenty rows of 1000 distinct points: i = 12345 gives [345, 12].
        for (int i = 0; i < 20000; ++i) points.push_back({i % 1000, i / 1000});
        const std::vector<std::pair<std::string, nlohmann::json>> table{
            {"null", nullptr},
            {"true", true},
            {"zero", 0},
            {"negative", -1},
            {"fraction", 0.5},
            {"max int64", std::numeric_limits<std::int64_t>::max()},
            {"min int64", std::numeric_limits<std::int64_t>::min()},
            {"huge double", 1e308},
            {"NaN", std::nan("")},
            {"+inf", inf},
            {"-inf", -inf},
            {"empty string", ""},
            {"number text", "12abc"},
            {"unknown id", "00000000-0000-4000-8000-000000000000"},
            {"invalid UTF-8", std::string("\xff\xfe\xc3(\xed\xa0\x80")},
            {"path text", "../../etc/passwd"},
            {"huge string", std::string(1 << 18, 'x')},
            {"empty array", nlohmann::json::array()},
            {"empty object", nlohmann::json::object()},
            {"point of NaN", nlohmann::json::array({std::nan(""), 0})},
            {"point of three", nlohmann::json::array({1, 2, 3})},
            {"object point", {{"x", "a"}, {"y", nullptr}}},
            {"huge array", nlohmann::json(std::vector<double>(50000, 1.0))},
            {"huge point list", std::move(points)},
            {"deep arrays", nlohmann::json::parse(nestedJson(kHostileDepth))},
            {"deep objects", nlohmann::json::parse(nestedJson(kHostileDepth, true))},
        };
        // The null pointer means the key is left out of the call, while the table's "null" entry
        // is a real JSON null that gets sent.
        std::vector<Hostile> out{{"missing", nullptr}};
        // The table's values are copied here, and a JSON copy recurses once per level, so
        // kHostileDepth must also stay within what this thread's stack can take.
        for (const auto& [kind, value] : table) out.push_back(hostile(kind, value));
        return out;
    }();
    return values;
}

/// Walks the document and keeps the first id of each record list under the list's singular name.
void collectIds(const nlohmann::json& value, const std::string& listName, nlohmann::json& ids)
{
    if (value.is_object()) {
        const auto id = value.find("id");
        // A record is visited before the records nested in it, and the first id met under a name
        // wins. The walk starts with an empty list name, so the project's own id is not recorded.
        if (id != value.end() && id->is_string() && !listName.empty() && !ids.contains(listName))
            ids[listName] = *id;
        // An object held directly under a key is not a list record: it gets an empty name, so its
        // own id is skipped while the lists inside it are still searched.
        for (const auto& [key, child] : value.items()) collectIds(child, child.is_array() ? key : "", ids);
    } else if (value.is_array()) {
        // "rooms" becomes "room"; a name without a final s is kept as it is.
        const std::string single = !listName.empty() && listName.back() == 's'
                                       ? listName.substr(0, listName.size() - 1)
                                       : listName;
        for (const nlohmann::json& child : value) collectIds(child, single, ids);
    }
}

/// A number inside the parameter's bounds.
double insideBounds(const cmd::api::Param& param, double preferred)
{
    double v = preferred;
    // The test includes equality so that a value sitting on an exclusive minimum is moved off it:
    // preferred 0 with exclusive minimum 0 becomes 1. The maximum is applied afterwards, so a
    // maximum of 0.5 would then bring that 1 down to 0.5.
    if (param.minimum && v <= *param.minimum) v = *param.minimum + (param.exclusiveMinimum ? 1.0 : 0.0);
    if (param.maximum && v > *param.maximum) v = *param.maximum;
    return v;
}

}  // namespace

std::vector<Hostile> hostileValues(const cmd::api::Param& param)
{
    // Copies the list but shares the documents, so the additions below stay with this parameter.
    std::vector<Hostile> out = commonHostileValues();
    if (param.minimum) out.push_back(hostile("below minimum", *param.minimum - 1.0));
    if (param.maximum) out.push_back(hostile("above maximum", *param.maximum + 1.0));
    // The added 1e6 keeps the value far out even for a maximum of 0, where the product alone would
    // still be 0.
    if (param.maximum) out.push_back(hostile("far above maximum", *param.maximum * 1e6 + 1e6));
    return out;
}

nlohmann::json projectIds(const model::Project& project)
{
    nlohmann::json ids = nlohmann::json::object();
    collectIds(model::writeProjectJson(project), "", ids);
    return ids;
}

nlohmann::json plausibleValue(const cmd::api::Param& param, const nlohmann::json& ids)
{
    using cmd::api::ParamType;
    if (!param.defaultValue.is_null()) return param.defaultValue;
    std::string key = param.name;
    // "roomId" is looked up as "room"; a parameter named just "Id" keeps its name instead of
    // ending up empty.
    if (key.size() > 2 && key.ends_with("Id")) key.resize(key.size() - 2);
    switch (param.type) {
    case ParamType::Length: return insideBounds(param, 500.0);
    case ParamType::Angle: return insideBounds(param, 0.0);
    case ParamType::Number: return insideBounds(param, 1.0);
    case ParamType::Integer: return static_cast<std::int64_t>(insideBounds(param, 1.0));
    case ParamType::String:
        if (key == "surface") return "floor";
        // Reading a missing key through operator[] of a const JSON object is undefined, hence the
        // contains check. A name without an id falls back to the first room's id, and to "x" when
        // there is no room either.
        return ids.contains(key) ? ids[key] : ids.value("room", nlohmann::json("x"));
    case ParamType::Bool: return true;
    case ParamType::Enum: {
        // When valuesFn is set, its result replaces the fixed list.
        const std::vector<std::string> values = param.valuesFn ? param.valuesFn() : param.values;
        return values.empty() ? nlohmann::json("x") : nlohmann::json(values.front());
    }
    case ParamType::Point: return nlohmann::json::array({100, 100});
    case ParamType::Polygon: return nlohmann::json::parse("[[0,0],[1000,0],[1000,1000],[0,1000]]");
    case ParamType::Object: return nlohmann::json::object();
    case ParamType::StringList: return nlohmann::json::array({ids.value(key, nlohmann::json("x"))});
    case ParamType::NumberList: return nlohmann::json::array({1});
    case ParamType::Wall: return 0;
    }
    return nullptr;
}

}  // namespace qor::test
