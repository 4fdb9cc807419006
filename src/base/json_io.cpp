#include "base/json_io.h"

#include <cmath>
#include <new>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "base/translation.h"

namespace qor::geom {

void to_json(nlohmann::json& j, const Vec2& p)
{
    j = nlohmann::json::array({model::finiteOr(p.x, 0.0), model::finiteOr(p.y, 0.0)});
}

void from_json(const nlohmann::json& j, Vec2& p)
{
    p.x = j.at(0).get<double>();
    p.y = j.at(1).get<double>();
}

}  // namespace qor::geom

namespace qor::model {
namespace {

using nlohmann::json;

[[noreturn]] void failNumberType(const json& v)
{
    throw json::type_error::create(302, std::string("type must be number, but is ") + v.type_name(), &v);
}

[[noreturn]] void failRange(const json& v, const char* type)
{
    throw json::out_of_range::create(406, "number " + v.dump() + " does not fit " + type, &v);
}

// Cuts a JSON number toward zero into T, refusing values that T cannot hold (casting those would be
// undefined behaviour).
template <typename T>
T truncated(const json& v, const char* type)
{
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) failRange(v, type);
        return static_cast<T>(u);
    }
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if constexpr (std::is_signed_v<T>) {
            if (i < std::numeric_limits<T>::min() || i > std::numeric_limits<T>::max()) failRange(v, type);
        } else {
            if (i < 0 || static_cast<std::uint64_t>(i) > std::numeric_limits<T>::max()) failRange(v, type);
        }
        return static_cast<T>(i);
    }
    const double d = std::trunc(v.get<double>());
    // The upper bound is exclusive: max() + 1 is exactly representable for every T used here.
    const double upper = static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
    if (!(d >= static_cast<double>(std::numeric_limits<T>::min()) && d < upper)) failRange(v, type);
    return static_cast<T>(d);
}

template <typename T, typename Convert>
T readKey(const json& j, const char* key, T def, Convert convert)
{
    if (!j.is_object())
        throw json::type_error::create(306, std::string("cannot use value() with ") + j.type_name(), &j);
    const auto it = j.find(key);
    return it == j.end() ? def : convert(*it);
}

// A first walk over outside text that builds nothing: it stops at the first syntax error, keeping
// the parser's message, and at the first array or object nested deeper than kMaxJsonDepth. The
// parser itself does not recurse, but copying, dumping or converting what it builds does, once
// per level, and a stack overflow cannot be caught. (The parser's own callback could see the
// depth too, but its way of dropping values rescans every parent and is quadratic in long lists.)
// It also sums what the document will take to hold, so that one the memory left cannot hold is
// refused before it is built: a build that runs out of memory frees what it built, and freeing a
// long list takes memory of its own, so the exception would end the program from a destructor.
struct DepthCheck : nlohmann::json_sax<json> {
    int depth = 0;
    bool tooDeep = false;
    std::string syntaxError;
    std::size_t holdBytes = 0;  ///< a generous estimate of the built document's memory

    // A value's slot in its parent's list (room for the list's growth) and the slot of the list
    // that frees it.
    bool value(std::size_t extra = 0)
    {
        holdBytes += 3 * sizeof(json) + extra;
        return true;
    }
    bool open()
    {
        tooDeep = ++depth > kMaxJsonDepth;
        // The list or tree of members on the heap, with the allocator's own share.
        value(64);
        return !tooDeep;
    }
    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t& text) override { return value(sizeof(string_t) + 16 + text.size()); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override { return open(); }
    // A member's node in its object's tree and its name.
    bool key(string_t& text) override
    {
        holdBytes += 64 + sizeof(string_t) + text.size();
        return true;
    }
    bool end_object() override
    {
        --depth;
        return true;
    }
    bool start_array(std::size_t) override { return open(); }
    bool end_array() override
    {
        --depth;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const json::exception& e) override
    {
        syntaxError = e.what();
        return false;
    }
};

}  // namespace

std::string jsonTooDeepText() { return trArgs("вложенность массивов и объектов глубже %1 уровней", kMaxJsonDepth); }

std::string jsonMemoryText() { return tr("недостаточно памяти, чтобы разобрать текст"); }

bool parseJsonText(std::string_view text, json& out, std::string& error)
{
    DepthCheck check;
    try {
        if (!json::sax_parse(text.begin(), text.end(), &check)) {
            error = check.tooDeep ? jsonTooDeepText() : check.syntaxError;
            return false;
        }
        // A block of the document's size, taken and given back, says whether it fits; the operator is
        // called, not a new-expression, so that no compiler leaves the pair out.
        void* const block = ::operator new(check.holdBytes, std::nothrow);
        if (block == nullptr) {
            error = jsonMemoryText();
            return false;
        }
        ::operator delete(block);
        out = json::parse(text.begin(), text.end());
        return true;
    } catch (const std::bad_alloc&) {
        error = jsonMemoryText();
        return false;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

bool jsonNestsTooDeep(std::string_view text)
{
    DepthCheck check;
    try {
        json::sax_parse(text.begin(), text.end(), &check);
    } catch (const std::exception&) {
        // Out of memory on the walk: the parsing library meets the same text and answers for it.
    }
    return check.tooDeep;
}

int toInt(const json& v)
{
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (!v.is_number()) failNumberType(v);
    return truncated<int>(v, "a 32-bit integer");
}

std::int64_t toInt64(const json& v)
{
    if (!v.is_number()) failNumberType(v);
    return truncated<std::int64_t>(v, "a 64-bit integer");
}

std::uint32_t toUInt32(const json& v)
{
    if (v.is_boolean()) return v.get<bool>() ? 1u : 0u;
    if (!v.is_number()) failNumberType(v);
    return truncated<std::uint32_t>(v, "an unsigned 32-bit integer");
}

int readInt(const json& j, const char* key, int def) { return readKey(j, key, def, toInt); }

std::int64_t readInt64(const json& j, const char* key, std::int64_t def) { return readKey(j, key, def, toInt64); }

std::uint32_t readUInt32(const json& j, const char* key, std::uint32_t def)
{
    return readKey(j, key, def, toUInt32);
}

double finiteOr(double v, double def) { return std::isfinite(v) ? v : def; }

bool isPositive(double v) { return std::isfinite(v) && v > 0.0; }

void putText(json& j, const char* key, const std::string& v)
{
    if (!v.empty()) j[key] = v;
}

void putPositive(json& j, const char* key, double v)
{
    if (isPositive(v)) j[key] = v;
}

void putUnlessDefault(json& j, const char* key, double v, double def)
{
    if (std::isfinite(v) && v != def) j[key] = v;
}

std::string readText(const json& j, const char* key) { return j.value(key, std::string()); }

std::vector<int> readIndexList(const json& j, const char* key)
{
    std::vector<int> out;
    const auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return out;
    for (const json& e : *it)
        if (e.is_number() && !e.is_number_float() && e.get<std::int64_t>() >= 0 && e.get<std::int64_t>() < (1 << 30))
            out.push_back(static_cast<int>(e.get<std::int64_t>()));
    return out;
}

namespace {

bool isNegativeZero(const json& v) { return v.is_number_float() && v.get<double>() == 0.0 && std::signbit(v.get<double>()); }

bool holdsNegativeZero(const json& v)
{
    if (isNegativeZero(v)) return true;
    if (v.is_structured())
        for (const json& e : v)
            if (holdsNegativeZero(e)) return true;
    return false;
}

void writeZeroesUnsigned(json& v)
{
    if (isNegativeZero(v)) v = 0.0;
    if (v.is_structured())
        for (json& e : v) writeZeroesUnsigned(e);
}

}  // namespace

std::string compactJsonText(const json& value)
{
    // A zero is written as 0 whatever its sign: -0 and 0 compare equal, so two equal records give
    // the same text and hash, whichever of them a kept text was written from.
    if (!holdsNegativeZero(value)) return value.dump(-1, ' ', false, json::error_handler_t::replace);
    json plain = value;
    writeZeroesUnsigned(plain);
    return plain.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace qor::model
