/*
 * Reads a pattern description from JSON text into a Pattern record. parsePattern checks the format
 * name and branches on the version: 2 hands the text to parseCustomPattern, 1 goes through
 * readVersion1, which reads the header fields, the lattice and the motif and ends with
 * checkPattern. Points and motif tiles are built from size expressions, parsed by a small
 * hand-written scanner. Failures return through fail with a message, while faults of JSON
 * structure travel as exceptions until parseMotifTile or parsePattern turns them into messages.
 * The parsers here fill a local value and assign the output parameter on success, so a failed read
 * leaves it untouched.
 */
#include "layout/pattern_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "base/fail.h"
#include "base/json_io.h"
#include "base/translation.h"
#include "layout/custom_pattern.h"

namespace qor::layout {
namespace {

using nlohmann::json;

constexpr const char* kNotUnderstood = "не понято выражение %1 (примеры: \"L\", \"L/2\", \"2W\", \"L+W\")";

// Iterating a json value that is not an array raises no error: an object yields its values and
// null yields nothing. The explicit throw makes a wrong type fail like the library's own
// conversions.
void requireArray(const json& v)
{
    if (!v.is_array())
        throw json::type_error::create(302, std::string("type must be array, but is ") + v.type_name(), &v);
}

// Spelled out because std::isspace depends on the locale and is undefined for negative char
// values, which UTF-8 text can contain.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool isNumberChar(char c) { return (c >= '0' && c <= '9') || c == '.'; }

// A maximal run of digits and points read as one decimal number that must use the whole run.
// from_chars keeps the reading independent of the process locale.
std::optional<double> readRun(std::string_view s, std::size_t& pos)
{
    const std::size_t start = pos;
    while (pos < s.size() && isNumberChar(s[pos])) ++pos;
    // Reached for a divisor without digits, as in "L/" or "L/W".
    if (pos == start) return std::nullopt;
    double v = 0.0;
    const auto [ptr, ec] = std::from_chars(s.data() + start, s.data() + pos, v, std::chars_format::fixed);
    // "1.2.3" stops at the second point with ptr short of pos, and "." alone sets ec; both are
    // refused.
    if (ec != std::errc() || ptr != s.data() + pos) return std::nullopt;
    return v;
}

// "/" followed by a run that is not 0; pos stands on the "/".
std::optional<double> readDivisor(std::string_view s, std::size_t& pos)
{
    ++pos;
    const auto d = readRun(s, pos);
    if (!d || *d == 0.0) return std::nullopt;
    return d;
}

// The term grammar: [sign] [number [/ divisor]] [*] [L|W [/ divisor]], every term after the first
// beginning with a sign; a term without a letter must be the number 0.
bool parseExprText(std::string_view raw, SizeExpr& out)
{
    // Blanks vanish even inside a number, so "1 0L" reads as 10L.
    std::string s;
    for (char c : raw)
        if (!isSpace(c)) s += c;
    if (s.empty()) return false;
    SizeExpr e;
    std::size_t pos = 0;
    // One term per pass. "L/2-3W/4" first adds 1/2 to e.l, then takes the minus, reads 3, and adds
    // -0.75 to e.w. Repeated letters accumulate: "L+L" gives 2.
    while (pos < s.size()) {
        double sign = 1.0;
        if (s[pos] == '+' || s[pos] == '-')
            sign = s[pos++] == '-' ? -1.0 : 1.0;
        else if (pos > 0)
            return false;
        // A letter without a number counts once, so "-W" gives -1.
        double coef = 1.0;
        bool hasNumber = false;
        if (pos < s.size() && isNumberChar(s[pos])) {
            const auto n = readRun(s, pos);
            if (!n) return false;
            coef = *n;
            hasNumber = true;
            // A divisor may stand before the letter as well as after it, and both apply: "3/2L/2"
            // gives 0.75.
            if (pos < s.size() && s[pos] == '/') {
                const auto d = readDivisor(s, pos);
                if (!d) return false;
                coef /= *d;
            }
        }
        if (pos < s.size() && s[pos] == '*') ++pos;
        if (pos < s.size() && (s[pos] == 'L' || s[pos] == 'W')) {
            const char letter = s[pos++];
            if (pos < s.size() && s[pos] == '/') {
                const auto d = readDivisor(s, pos);
                if (!d) return false;
                coef /= *d;
            }
            (letter == 'L' ? e.l : e.w) += sign * coef;
        } else if (!hasNumber || coef != 0.0) {
            // Refuses "5", a lone sign and any foreign character. A plain 0 passes and adds
            // nothing.
            return false;
        }
    }
    // Division by a tiny divisor can overflow to infinity although each number was readable.
    if (!std::isfinite(e.l) || !std::isfinite(e.w)) return false;
    out = e;
    return true;
}

// On a bad expression exprError receives the bare message, while error receives it wrapped with
// the prefix and the expected form.
bool readRect(const json& v, const std::string& prefix, std::vector<ExprPoint>& polygon,
              std::string* exprError, std::string* error)
{
    const char* format = "%1rect должен быть [x, y, w, h]%2";
    if (!v.is_array() || v.size() != 4) return fail(error, trArgs(format, prefix, ""));
    SizeExpr r[4];
    for (std::size_t k = 0; k < 4; ++k) {
        std::string msg;
        if (!parseSizeExpr(v[k], r[k], &msg)) {
            if (exprError) *exprError = msg;
            return fail(error, trArgs(format, prefix, ": " + msg));
        }
    }
    // L and W have no values yet, so corners are added coefficient by coefficient: x "L/2" with
    // width "L" gives 1.5 L.
    auto sum = [](const SizeExpr& p, const SizeExpr& q) { return SizeExpr{p.l + q.l, p.w + q.w, p.mm + q.mm}; };
    const SizeExpr x2 = sum(r[0], r[2]);
    const SizeExpr y2 = sum(r[1], r[3]);
    polygon = {{r[0], r[1]}, {x2, r[1]}, {x2, y2}, {r[0], y2}};
    return true;
}

// Reads vertices in file order without judging the shape; for version 1 files checkPattern tests
// convexity later.
bool readPolygon(const json& v, const std::string& prefix, std::vector<ExprPoint>& polygon,
                 std::string* exprError, std::string* error)
{
    requireArray(v);
    for (const json& item : v) {
        ExprPoint p;
        std::string msg;
        if (!parsePoint(item, p, &msg)) {
            if (exprError) *exprError = msg;
            return fail(error, prefix + "polygon: " + msg);
        }
        polygon.push_back(p);
    }
    return true;
}

// Everything after the id; JSON faults of structure leave as exceptions for the caller's message.
bool readVersion1(const json& root, const std::string& id, Pattern& p, std::string* error)
{
    const std::string prefix = trArgs("схема «%1»: ", id);
    p.id = id;
    // value() falls back to the default when the key is missing, but throws when it is present
    // with an unconvertible type.
    p.name = root.value("name", id);
    p.comment = root.value("comment", std::string());
    p.order = model::readInt(root, "order", 1000);
    p.defaultAngle = root.value("defaultAngle", 0.0);
    p.ratio = model::readInt(root, "ratio", 0);
    p.squareOnly = root.value("squareOnly", false);

    const json& lattice = root.at("lattice");
    std::string msg;
    if (!parsePoint(lattice.at("a"), p.a, &msg) || !parsePoint(lattice.at("b"), p.b, &msg))
        return fail(error, trArgs("%1решётка: %2", prefix, msg));

    const json& motif = root.at("motif");
    requireArray(motif);
    std::int32_t maxSlot = 0;
    for (const json& item : motif) {
        MotifTile tile;
        if (!parseMotifTile(item, prefix, tile, nullptr, error)) return false;
        maxSlot = std::max(maxSlot, tile.slot);
        p.motif.push_back(std::move(tile));
    }
    if (p.motif.empty()) return fail(error, trArgs("%1пустой мотив", prefix));
    // Counted from the highest index, not from the distinct slots: a motif using 0 and 2 has three
    // slots and needs three labels if it has any.
    p.slotCount = maxSlot + 1;

    p.slots = root.value("slots", std::vector<std::string>());
    if (!p.slots.empty() && p.slots.size() != static_cast<std::size_t>(p.slotCount))
        return fail(error, trArgs("%1подписей слотов %2, а слотов в мотиве %3", prefix, p.slots.size(), p.slotCount));

    // Comes last because the check evaluates the finished lattice and motif at sizes chosen from
    // ratio and squareOnly; ratio 2 is tested at 600 × 300.
    std::string problem = checkPattern(p);
    if (!problem.empty()) return fail(error, std::move(problem));
    return true;
}

// The type test must come first, since get<double> throws on a string or null. Comparing as double
// accepts both 1 and 1.0.
bool isNumberEqual(const json& v, double expected) { return v.is_number() && v.get<double>() == expected; }

}  // namespace

bool parseSizeExpr(const json& value, SizeExpr& expr, std::string* error)
{
    if (value.is_number()) {
        if (value.get<double>() != 0.0) return fail(error, trArgs("число %1 без L/W (допускается только 0)", model::compactJsonText(value)));
        expr = SizeExpr{};
        return true;
    }
    if (value.is_string() && parseExprText(value.get_ref<const std::string&>(), expr)) return true;
    return fail(error, trArgs(kNotUnderstood, model::compactJsonText(value)));
}

bool parsePoint(const json& value, ExprPoint& point, std::string* error)
{
    if (!value.is_array() || value.size() != 2)
        return fail(error, trArgs("точка должна быть парой [x, y], получено %1", model::compactJsonText(value)));
    ExprPoint p;
    if (!parseSizeExpr(value[0], p.x, error) || !parseSizeExpr(value[1], p.y, error)) return false;
    point = p;
    return true;
}

bool parseMotifTile(const json& value, const std::string& prefix, MotifTile& tile, std::string* exprError,
                    std::string* error)
{
    try {
        MotifTile t;
        t.slot = model::readInt(value, "slot", 0);
        // Bounds slotCount, which is the highest slot plus one, to 16.
        if (t.slot < 0 || t.slot > 15) return fail(error, trArgs("%1номер слота вне 0..15", prefix));
        // When both keys are present, rect wins and polygon is ignored.
        const bool read = value.contains("rect") ? readRect(value["rect"], prefix, t.polygon, exprError, error)
                                                 : readPolygon(value.at("polygon"), prefix, t.polygon, exprError, error);
        if (!read) return false;
        tile = std::move(t);
        return true;
    } catch (const std::exception& e) {
        return fail(error, prefix + e.what());
    }
}

bool parsePattern(std::string_view text, Pattern& pattern, std::string* error)
{
    json root;
    std::string parseError;
    if (!model::parseJsonText(text, root, parseError)) return fail(error, trArgs("ошибка JSON: %1", parseError));
    std::string format;
    // value() throws when the root is not an object, for example an array.
    try {
        format = root.value("format", std::string());
    } catch (const std::exception& e) {
        return fail(error, trArgs("ошибка JSON: %1", e.what()));
    }
    if (format != "qor-pattern") return fail(error, tr("не схема укладки (ожидается \"format\": \"qor-pattern\")"));

    // A missing version becomes null, which matches neither number and ends in the unsupported
    // version message.
    const json version = root.contains("version") ? root["version"] : json();
    if (isNumberEqual(version, 2.0)) return parseCustomPattern(text, pattern, error);
    if (!isNumberEqual(version, 1.0))
        return fail(error, trArgs("неподдерживаемая версия формата схемы %1", model::compactJsonText(version)));

    // Declared outside the try so that the handler can name the pattern; it is still empty if
    // reading the id itself failed.
    std::string id;
    try {
        id = root.at("id").get<std::string>();
        Pattern p;
        if (!readVersion1(root, id, p, error)) return false;
        pattern = std::move(p);
        return true;
    } catch (const std::exception& e) {
        return fail(error, trArgs("схема «%1»: %2", id, e.what()));
    }
}

}  // namespace qor::layout
