/*
 * Converts scripts between JSON and the Script struct and writes the journal of a run. For
 * reading, parseScript finds the list of calls, through parseHeader when it gets an object, then
 * takes the calls in order with parseCall and stops at the first bad one. Both writers share
 * callsToJson, so a script and its journal list calls in the same form. Seeds are written as
 * decimal text that parseSeed reads back, and a seed of 0 is left out.
 */
#include "cmd/api/script.h"

#include <charconv>

#include "base/number_format.h"
#include "base/translation.h"

namespace qor::cmd::api {
namespace {

using nlohmann::json;

/// The value under `first`, else under `second`, or null when the object has neither key.
const json* firstKey(const json& object, const char* first, const char* second)
{
    // A key that is present wins even when its value is null, so {"tool": null, "name": "x"} is
    // refused by parseCall instead of falling back to "name". The pointer leads into the object
    // and lives no longer than it.
    if (const auto it = object.find(first); it != object.end()) return &*it;
    if (const auto it = object.find(second); it != object.end()) return &*it;
    return nullptr;
}

/// Reads one call object of the list; the prefix is its path "calls[i]".
bool parseCall(const json& value, const std::string& prefix, Call& call, Error& error)
{
    if (!value.is_object()) return fail(error, prefix, tr("вызов — объект {\"tool\": имя, \"params\": {…}}"));
    const json* tool = firstKey(value, "tool", "name");
    if (!tool || !tool->is_string()) return fail(error, prefix + ".tool", tr("не задано имя инструмента"));
    call.tool = tool->get<std::string>();
    const json* params = firstKey(value, "params", "input");
    if (params && !params->is_object() && !params->is_null())
        return fail(error, prefix + ".params", tr("параметры должны быть объектом JSON"));
    // Absent parameters and an explicit null both end as null, so a parsed call holds either an
    // object or null.
    call.params = params ? *params : json();
    return true;
}

/// Reads the title and seed of a script object and returns its list of calls, or null on failure.
const json* parseHeader(const json& value, Script& script, Error& error)
{
    if (const auto it = value.find("title"); it != value.end()) {
        if (!it->is_string()) {
            fail(error, "title", tr("ожидается строка"));
            return nullptr;
        }
        script.title = it->get<std::string>();
    }
    // A null seed counts as absent and leaves 0, while a null title is refused above.
    if (const auto it = value.find("seed"); it != value.end() && !it->is_null()) {
        if (!parseSeed(*it, script.seed)) {
            fail(error, "seed", tr("ожидается неотрицательное целое (число или строка цифр)"));
            return nullptr;
        }
    }
    const auto calls = value.find("calls");
    if (calls == value.end() || !calls->is_array()) {
        fail(error, "calls", tr("нужен список вызовов [{\"tool\": …, \"params\": {…}}]"));
        return nullptr;
    }
    return &*calls;
}

json callsToJson(const std::vector<Call>& calls)
{
    json out = json::array();
    for (const Call& call : calls) out.push_back({{"params", call.params}, {"tool", call.tool}});
    return out;
}

}  // namespace

bool parseScript(const json& value, Script& script, Error& error)
{
    // Clears what a reused Script held. After a failure it may still carry the title, seed and
    // calls read before the fault, so it is meaningful only on true.
    script = Script{};
    const json* calls = nullptr;
    if (value.is_array())
        calls = &value;
    else if (value.is_object())
        calls = parseHeader(value, script, error);
    else
        return fail(error, "", tr("сценарий — объект {\"title\", \"calls\": […]} или список вызовов"));
    if (!calls) return false;
    for (std::size_t i = 0; i < calls->size(); ++i) {
        Call call;
        // The prefix places the error: a third call without a name is reported at "calls[2].tool".
        if (!parseCall((*calls)[i], "calls[" + unsignedText(i) + "]", call, error)) return false;
        script.calls.push_back(std::move(call));
    }
    if (script.calls.empty()) return fail(error, "calls", tr("сценарий пуст"));
    return true;
}

bool parseSeed(const json& value, std::uint64_t& seed)
{
    // Must come before the signed test, because is_number_integer is also true for unsigned values
    // and one above the int64 range would turn negative there.
    if (value.is_number_unsigned()) {
        seed = value.get<std::uint64_t>();
        return true;
    }
    if (value.is_number_integer()) {
        const auto signedValue = value.get<std::int64_t>();
        if (signedValue < 0) return false;
        seed = static_cast<std::uint64_t>(signedValue);
        return true;
    }
    if (!value.is_string()) return false;
    // Digits only: from_chars alone would accept a prefix of the text.
    const std::string& text = value.get_ref<const std::string&>();
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    std::uint64_t parsed = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // Catches overflow: "18446744073709551616" is all digits but one past the 64-bit maximum, so
    // it is refused and the seed stays untouched.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    seed = parsed;
    return true;
}

json scriptToJson(const Script& script)
{
    json out = {{"calls", callsToJson(script.calls)},
                {"format", "qor-script"},
                {"title", script.title},
                {"version", 1}};
    if (script.seed != 0) out["seed"] = unsignedText(script.seed);
    return out;
}

json scriptJournal(const Script& script, std::uint64_t seed, const std::vector<CallResult>& calls,
                   const std::string& historyName, std::uint64_t baseHash)
{
    // The seed is the one passed in, not script.seed, so a derived seed is recorded too. Since
    // parseScript ignores "format" and "version", a journal can be read back as a script with that
    // seed.
    json out = {{"calls", callsToJson(script.calls)},
                {"format", "qor-script-journal"},
                {"title", script.title},
                {"version", 1},
                {"historyName", historyName},
                {"baseHash", unsignedText(baseHash)}};
    if (seed != 0) out["seed"] = unsignedText(seed);
    json results = json::array();
    for (const CallResult& call : calls)
        results.push_back({{"created", call.result}, {"name", call.label}, {"tool", call.tool}});
    out["results"] = std::move(results);
    return out;
}

}  // namespace qor::cmd::api
