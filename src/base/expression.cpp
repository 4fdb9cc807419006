#include "base/expression.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "base/translation.h"

// A recursive descent over the UTF-8 bytes of the text with three levels: sum, term and operand.
// Non-ASCII operators, blanks and units are matched as their byte sequences, and numbers are read
// by hand, so nothing depends on the C locale.

namespace qor {
namespace {

constexpr int kMaxDepth = 64;

struct Unit {
    std::string_view name;
    double factor = 1.0;
};

// Tried in this order, and no word boundary is required: "мм" must come before "м".
constexpr Unit kLengthUnits[] = {
    {"мм", 1.0},  {"mm", 1.0},  {"см", 10.0}, {"cm", 10.0},  {"дм", 100.0}, {"dm", 100.0},
    {"м", 1000.0}, {"m", 1000.0}, {"in", 25.4}, {"\u2033", 25.4}, {"\"", 25.4},
};
constexpr Unit kAngleUnits[] = {{"\u00B0", 1.0}, {"град", 1.0}};

// The thin space is the one the program's own digit groups are written with; a caption copied back
// into a field must read.
constexpr std::string_view kBlanks[] = {" ", "\t", "\u00A0", "\u202F", "\u2009"};
constexpr std::string_view kGroupSeparators[] = {" ", "\u00A0", "\u202F", "\u2009"};
constexpr std::string_view kPlus[] = {"+"};
constexpr std::string_view kMinus[] = {"-", "\u2212"};
constexpr std::string_view kMultiply[] = {"*", "\u00D7", "x", "х"};
constexpr std::string_view kDivide[] = {"/", ":"};

// A bare number after "*" or "/" is a plain factor; only a leading one takes the default unit.
enum class Role { Leading, Factor };

struct Evaluator {
    std::string_view text;
    std::size_t pos = 0;
    double defaultScale = 1.0;
    bool angle = false;
    std::string error;
    int depth = 0;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool atEnd(const Evaluator& e) { return e.pos >= e.text.size(); }

// The byte length of the first entry that the text at pos starts with, or 0.
template <std::size_t N>
std::size_t matchAt(std::string_view text, std::size_t pos, const std::string_view (&names)[N])
{
    for (const auto name : names)
        if (text.substr(pos).starts_with(name)) return name.size();
    return 0;
}

template <std::size_t N>
bool take(Evaluator& e, const std::string_view (&names)[N])
{
    const std::size_t n = matchAt(e.text, e.pos, names);
    e.pos += n;
    return n > 0;
}

void skipBlanks(Evaluator& e)
{
    while (const std::size_t n = matchAt(e.text, e.pos, kBlanks)) e.pos += n;
}

// The one UTF-8 character at the position, as a message quotes it.
std::string charAt(const Evaluator& e)
{
    const auto first = static_cast<unsigned char>(e.text[e.pos]);
    const std::size_t length = first < 0x80 ? 1 : first < 0xE0 ? 2 : first < 0xF0 ? 3 : 4;
    return std::string(e.text.substr(e.pos, length));
}

// The text without the blanks at either end.
std::string_view trimmedBlanks(std::string_view text)
{
    while (const std::size_t n = matchAt(text, 0, kBlanks)) text.remove_prefix(n);
    for (bool trimmed = true; trimmed && !text.empty();) {
        trimmed = false;
        for (const std::string_view blank : kBlanks)
            if (text.ends_with(blank)) {
                text.remove_suffix(blank.size());
                trimmed = true;
            }
    }
    return text;
}

// Keeps the first error: evaluation stops there.
void fail(Evaluator& e, std::string message)
{
    if (e.error.empty()) e.error = std::move(message);
}

// A group separator counts only before exactly three digits, so "1 0000" ends after the 1.
bool threeDigitsAt(std::string_view text, std::size_t pos)
{
    if (pos + 3 > text.size()) return false;
    for (std::size_t i = pos; i < pos + 3; ++i)
        if (!isDigit(text[i])) return false;
    return pos + 3 == text.size() || !isDigit(text[pos + 3]);
}

// Converts digits with at most one "."; too many digits overflow to infinity (reported as a
// division by zero later) or underflow to zero.
double toDouble(const std::string& digits)
{
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc::result_out_of_range) return value;
    const std::string_view whole = std::string_view(digits).substr(0, digits.find('.'));
    return whole.find_first_not_of('0') == std::string_view::npos
               ? 0.0
               : std::numeric_limits<double>::infinity();
}

double readNumber(Evaluator& e)
{
    std::string digits;
    bool separator = false;
    while (!atEnd(e)) {
        const char c = e.text[e.pos];
        if (isDigit(c)) {
            digits += c;
            ++e.pos;
        } else if ((c == ',' || c == '.') && !separator) {
            separator = true;
            digits += '.';
            ++e.pos;
        } else if (const std::size_t n = matchAt(e.text, e.pos, kGroupSeparators);
                   n > 0 && !separator && !digits.empty() && threeDigitsAt(e.text, e.pos + n)) {
            e.pos += n;
        } else {
            break;
        }
    }
    if (!digits.empty() && digits != ".") return toDouble(digits);
    fail(e, atEnd(e) ? tr("Ожидалось число") : trArgs("Ожидалось число, а не «%1»", charAt(e)));
    return 0.0;
}

// The factor of a unit after optional blanks; the blanks are consumed even when no unit follows.
std::optional<double> readUnit(Evaluator& e)
{
    skipBlanks(e);
    const std::string_view rest = e.text.substr(e.pos);
    const auto find = [&](const auto& units) -> std::optional<double> {
        for (const Unit& unit : units) {
            if (!rest.starts_with(unit.name)) continue;
            e.pos += unit.name.size();
            return unit.factor;
        }
        return std::nullopt;
    };
    return e.angle ? find(kAngleUnits) : find(kLengthUnits);
}

// Adds the further numbers with units of a length such as "2 м 40 см".
double addUnitSum(Evaluator& e, double value)
{
    while (e.error.empty()) {
        skipBlanks(e);
        if (atEnd(e)) break;
        const char c = e.text[e.pos];
        if (!isDigit(c) && c != '.' && c != ',') break;
        const std::size_t start = e.pos;
        const double number = readNumber(e);
        const auto unit = readUnit(e);
        if (!unit) {
            e.error = trArgs("После «%1» укажите единицу у числа: например, «2 м 40 см»",
                             e.text.substr(0, start));
            return 0.0;
        }
        value += number * *unit;
    }
    return value;
}

double readQuantity(Evaluator& e, Role role)
{
    const double number = readNumber(e);
    if (!e.error.empty()) return 0.0;
    const auto unit = readUnit(e);
    if (!unit) return !e.angle && role == Role::Leading ? number * e.defaultScale : number;
    return e.angle ? number * *unit : addUnitSum(e, number * *unit);
}

double readSum(Evaluator& e);
double readOperand(Evaluator& e, Role role);

// A bracketed sum; a unit after ")" scales it, but the default unit never applies to it.
double readBracket(Evaluator& e)
{
    const double sum = readSum(e);
    skipBlanks(e);
    if (e.pos >= e.text.size() || e.text[e.pos] != ')') {
        fail(e, tr("Не хватает закрывающей скобки"));
        return 0.0;
    }
    ++e.pos;
    const auto unit = readUnit(e);
    return unit ? sum * *unit : sum;
}

double readOperandBody(Evaluator& e, Role role)
{
    if (take(e, kMinus)) return -readOperand(e, role);
    if (take(e, kPlus)) return readOperand(e, role);
    if (e.text[e.pos] == '(') {
        ++e.pos;
        return readBracket(e);
    }
    return readQuantity(e, role);
}

// The depth limit bounds the recursion of brackets and signs for any text.
double readOperand(Evaluator& e, Role role)
{
    skipBlanks(e);
    if (atEnd(e)) {
        fail(e, tr("Выражение оборвано"));
        return 0.0;
    }
    double value = 0.0;
    if (++e.depth > kMaxDepth)
        fail(e, tr("Слишком сложное выражение"));
    else
        value = readOperandBody(e, role);
    --e.depth;
    return value;
}

double readTerm(Evaluator& e)
{
    double value = readOperand(e, Role::Leading);
    for (;;) {
        skipBlanks(e);
        if (!e.error.empty()) break;
        if (take(e, kMultiply)) {
            value *= readOperand(e, Role::Factor);
        } else if (take(e, kDivide)) {
            const double divisor = readOperand(e, Role::Factor);
            value = divisor == 0.0 ? std::numeric_limits<double>::infinity() : value / divisor;
        } else {
            break;
        }
    }
    return value;
}

double readSum(Evaluator& e)
{
    double value = readTerm(e);
    for (;;) {
        skipBlanks(e);
        if (!e.error.empty()) break;
        if (take(e, kPlus))
            value += readTerm(e);
        else if (take(e, kMinus))
            value -= readTerm(e);
        else
            break;
    }
    return value;
}

ExprResult evaluate(std::string_view text, double defaultScale, bool angle)
{
    Evaluator e;
    e.text = text;
    e.defaultScale = defaultScale;
    e.angle = angle;
    ExprResult result;
    skipBlanks(e);
    if (atEnd(e)) {
        fail(e, tr("Пустое значение"));
    } else {
        const double sum = readSum(e);
        skipBlanks(e);
        if (e.error.empty() && !atEnd(e)) fail(e, trArgs("Непонятный символ «%1»", charAt(e)));
        // A zero divisor yields infinity; an overflow ends the same way.
        if (e.error.empty() && !std::isfinite(sum)) fail(e, tr("Деление на ноль"));
        if (e.error.empty()) {
            result.value = sum;
            result.ok = true;
        }
    }
    result.error = std::move(e.error);
    return result;
}

}  // namespace

double unitScale(LengthUnit unit)
{
    switch (unit) {
    case LengthUnit::cm: return 10.0;
    case LengthUnit::m: return 1000.0;
    case LengthUnit::inch: return 25.4;
    default: return 1.0;
    }
}

ExprResult evalLength(std::string_view text, LengthUnit defaultUnit)
{
    return evaluate(text, unitScale(defaultUnit), false);
}

ExprResult evalNumber(std::string_view text) { return evaluate(text, 1.0, true); }

ExprResult evalPlainNumber(std::string_view text)
{
    Evaluator e;
    e.text = text;
    ExprResult result;
    skipBlanks(e);
    if (atEnd(e)) {
        result.error = tr("Пустое значение");
        return result;
    }
    double sign = 1.0;
    if (take(e, kMinus))
        sign = -1.0;
    else
        take(e, kPlus);
    const double number = readNumber(e);
    skipBlanks(e);
    if (e.error.empty() && !atEnd(e)) fail(e, trArgs("Непонятный символ «%1»", charAt(e)));
    if (e.error.empty() && !std::isfinite(number)) fail(e, tr("Деление на ноль"));
    if (e.error.empty()) {
        result.value = sign * number;
        result.ok = true;
    }
    result.error = std::move(e.error);
    return result;
}

ExprResult evalCount(std::string_view text)
{
    ExprResult result = evalPlainNumber(text);
    if (result.ok && std::trunc(result.value) != result.value) {
        result.ok = false;
        result.error = tr("Нужно целое число");
    }
    return result;
}

bool isPlainNumber(std::string_view text) { return evalPlainNumber(text).ok; }

std::size_t minusSignLength(std::string_view text) { return matchAt(text, 0, kMinus); }

std::string typedRefusal(std::string_view text, const ExprResult& result)
{
    if (result.ok) return {};
    // A blank with a digit on both sides that the number did not take as a group separator.
    for (std::size_t pos = 1; pos < text.size(); ++pos) {
        const std::size_t blank = matchAt(text, pos, kGroupSeparators);
        if (blank == 0 || !isDigit(text[pos - 1])) continue;
        const std::size_t next = pos + blank;
        if (next < text.size() && isDigit(text[next]) && !threeDigitsAt(text, next)) {
            return trArgs("Лишний пробел в «%1»: цифры числа разделяют пробелом по три", trimmedBlanks(text));
        }
    }
    const std::string_view typed = trimmedBlanks(text);
    return typed.empty() ? result.error : trArgs("«%1»: %2", typed, result.error);
}

}  // namespace qor
