#include "cmd/api/wall_ref.h"

#include <array>
#include <charconv>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/translation.h"
#include "cmd/api/args.h"

namespace qor::cmd::api {
namespace {

constexpr std::size_t kMaxDigits = 6;

// The blanks of a wall reference: ASCII white space only.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view trimBlanksLeft(std::string_view s)
{
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    return s;
}

std::string_view trimBlanks(std::string_view s)
{
    s = trimBlanksLeft(s);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool takePrefix(std::string_view& s, std::string_view prefix)
{
    if (!s.starts_with(prefix)) return false;
    s.remove_prefix(prefix.size());
    return true;
}

// The whole text is one to six ASCII digits (leading zeros allowed).
bool readDigits(std::string_view s, std::int32_t& number)
{
    if (s.empty() || s.size() > kMaxDigits) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    std::from_chars(s.data(), s.data() + s.size(), number);
    return true;
}

// "wall:<digits>" with blanks around it: the number counts from 0.
bool matchZeroBased(std::string_view text, std::int32_t& number)
{
    std::string_view s = trimBlanks(text);
    return takePrefix(s, "wall:") && readDigits(s, number);
}

// A spelling of "wall", optional blanks and the digits, with blanks around it: the number counts from 1.
bool matchOneBased(std::string_view text, std::int32_t& number)
{
    static constexpr std::array<std::string_view, 5> kWords = {"стена", "Стена", "СТЕНА", "wall", "Wall"};
    const std::string_view trimmed = trimBlanks(text);
    for (std::string_view word : kWords) {
        std::string_view s = trimmed;
        if (takePrefix(s, word)) return readDigits(trimBlanksLeft(s), number);
    }
    return false;
}

std::string notAWallNumber() { return tr("ожидается номер стены: 2, \"wall:2\" или «стена 3»"); }

bool fromText(const std::string& text, std::int32_t& index, std::string& message)
{
    std::int32_t number = 0;
    if (matchZeroBased(text, number)) {
        index = number;
        return true;
    }
    if (matchOneBased(text, number)) {
        if (number == 0) {
            message = tr("стены нумеруются с 1 («стена 1»)");
            return false;
        }
        index = number - 1;
        return true;
    }
    message = trArgs("«%1» — не ссылка на стену; ожидается \"wall:<i>\" (с нуля) или «стена N» (с единицы)",
                     text);
    return false;
}

}  // namespace

bool parseWallRef(const nlohmann::json& value, std::int32_t& index, std::string& message)
{
    if (value.is_string()) return fromText(value.get_ref<const std::string&>(), index, message);
    // A fractional number, or an integral one beyond 32 bits, is no wall number at all.
    std::int32_t number = 0;
    if (!readInt32(value, number)) {
        message = notAWallNumber();
        return false;
    }
    if (number < 0) {
        message = tr("номер стены не может быть отрицательным");
        return false;
    }
    index = number;
    return true;
}

}  // namespace qor::cmd::api
