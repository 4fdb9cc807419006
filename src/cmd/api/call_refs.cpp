// References from a call's arguments to the results of earlier calls of the same script: a text that
// is exactly "$N.field" (N of one to six digits, field an identifier) stands for that field of call N.

#include <charconv>
#include <optional>
#include <string_view>

#include "base/json_io.h"
#include "base/translation.h"
#include "cmd/api/messages.h"
#include "cmd/api/runner.h"

namespace qor::cmd::api {
namespace {

using nlohmann::json;

constexpr std::size_t kOfferedLimit = 12;

/// A parsed reference: the call number and the field name.
struct CallRef {
    std::size_t call = 0;
    std::string_view field;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isIdentChar(char c) { return isIdentStart(c) || isDigit(c); }

/// Matches the whole text against "$" + 1 to 6 ASCII digits + "." + identifier, by hand: a regular
/// expression over script texts would recurse per character.
std::optional<CallRef> matchCallRef(std::string_view text)
{
    if (text.empty() || text[0] != '$') return std::nullopt;
    std::size_t i = 1;
    while (i < text.size() && isDigit(text[i])) ++i;
    const std::size_t digits = i - 1;
    if (digits < 1 || digits > 6 || i >= text.size() || text[i] != '.') return std::nullopt;
    const std::string_view field = text.substr(i + 1);
    if (field.empty() || !isIdentStart(field[0])) return std::nullopt;
    for (char c : field)
        if (!isIdentChar(c)) return std::nullopt;
    CallRef ref;
    std::from_chars(text.data() + 1, text.data() + i, ref.call);  // six digits always fit
    ref.field = field;
    return ref;
}

/// The names a result offers to references: an object's keys, an array's indices, else none.
std::vector<std::string> offeredNames(const json& result)
{
    std::vector<std::string> names;
    if (result.is_object()) {
        for (const auto& item : result.items()) names.push_back(item.key());
    } else if (result.is_array()) {
        for (std::size_t i = 0; i < result.size(); ++i) names.push_back(std::to_string(i));
    }
    return names;
}

/// Replaces one text that may be a reference; false with the error set when it cannot be resolved.
bool resolveText(json& value, const std::vector<CallResult>& done, Error& error,
                 const std::string& path)
{
    const std::string& text = value.get_ref<const std::string&>();
    const std::optional<CallRef> ref = matchCallRef(text);
    if (!ref) return true;
    if (ref->call >= done.size()) {
        error.where = path;
        error.message = trArgs(
            "ссылка «%1» на вызов, который ещё не выполнен (вызовы нумеруются с нуля)", text);
        return false;
    }
    const json& result = done[ref->call].result;
    if (result.is_object()) {
        if (const auto it = result.find(ref->field); it != result.end()) {
            value = *it;
            return true;
        }
    }
    const std::vector<std::string> names = offeredNames(result);
    error.where = path;
    error.message = trArgs("вызов %1 не вернул «%2»; есть: %3", ref->call, ref->field,
                           names.empty() ? tr("ничего") : joinLimited(names, kOfferedLimit));
    return false;
}

}  // namespace

namespace {

/// Walks the value at the given nesting depth; a call built in the program (not parsed from text,
/// which caps nesting already) may nest deeper than any reader should follow.
bool resolveAt(json& value, const std::vector<CallResult>& done, Error& error, const std::string& path, int depth)
{
    if ((value.is_array() || value.is_object()) && depth >= model::kMaxJsonDepth)
        return fail(error, path, model::jsonTooDeepText());
    if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!resolveAt(value[i], done, error, path + "[" + std::to_string(i) + "]", depth + 1)) return false;
        }
        return true;
    }
    if (value.is_object()) {
        // The object's own order is ascending by key, so the first bad reference is stable.
        for (auto& item : value.items()) {
            if (!resolveAt(item.value(), done, error, path + "." + item.key(), depth + 1)) return false;
        }
        return true;
    }
    if (value.is_string()) return resolveText(value, done, error, path);
    return true;
}

}  // namespace

bool resolveCallRefs(json& value, const std::vector<CallResult>& done, Error& error, const std::string& path)
{
    return resolveAt(value, done, error, path, 0);
}

}  // namespace qor::cmd::api
