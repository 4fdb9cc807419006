#include "base/number_format.h"

#include <charconv>
#include <algorithm>
#include <cmath>
#include <limits>

#include "base/translation.h"

namespace qor {
namespace {

constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
// Below 2^53 every whole double is exact, so a scaled and rounded value can be printed as an integer.
constexpr double kExactIntegers = 9007199254740992.0;

// The digits of a non-negative value with the decimals after a ".", rounded half away from zero.
// C formatting would round exact ties to even and could follow the C locale, so the value is scaled
// and rounded with std::round instead.
std::string fixedDigits(double magnitude, unsigned int decimals)
{
    if (decimals < std::size(kPow10)) {
        const double scaled = std::round(magnitude * kPow10[decimals]);
        if (scaled < kExactIntegers) {
            std::string digits = unsignedText(static_cast<std::uint64_t>(scaled));
            if (decimals == 0) return digits;
            if (digits.size() <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
            digits.insert(digits.size() - decimals, 1, '.');
            return digits;
        }
    }
    // Too large to scale exactly (or not finite): to_chars prints the exact value, rounded to the
    // nearest, with room for the 309 integer digits of the largest double.
    std::string buf(320 + decimals, '\0');
    const auto end = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude,
                                   std::chars_format::fixed, static_cast<int>(decimals))
                         .ptr;
    buf.resize(static_cast<std::size_t>(end - buf.data()));
    return buf;
}

// Half away from zero, saturating where std::llround would leave the result unspecified.
std::int64_t roundToInt64(double v)
{
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    if (std::isnan(v)) return 0;
    if (v >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (v <= -kLimit) return std::numeric_limits<std::int64_t>::min();
    return std::llround(v);
}

// A product of prices from catalogue data that saturates instead of overflowing.
std::int64_t saturatingProduct(std::int64_t a, std::int64_t b)
{
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    if (a != 0 && b != 0) {
        const std::int64_t limit = kMax / (a < 0 ? -a : a);
        if (b > limit || b < -limit) return (a > 0) == (b > 0) ? kMax : -kMax;
    }
    return a * b;
}

}  // namespace

std::string unsignedText(std::uint64_t value)
{
    char buf[24];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

std::string integerText(std::int64_t value)
{
    char buf[24];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

std::string groupDigits(std::string_view digits, std::string_view separator)
{
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

char decimalSeparator() { return translations().language == "ru" ? ',' : '.'; }

std::string formatDecimal(double value, unsigned int decimals, std::string_view groupSeparator)
{
    const std::string printed = fixedDigits(std::fabs(value), decimals);
    const std::size_t dot = printed.find('.');
    // The sign follows the value, so -0.03 with no decimals shows "-0"; negative zero shows "0".
    std::string out = value < 0.0 ? "-" : "";
    out += groupDigits(std::string_view(printed).substr(0, dot), groupSeparator);
    if (dot != std::string::npos) {
        out += decimalSeparator();
        out += printed.substr(dot + 1);
    }
    return out;
}

std::string formatAmount(std::int64_t amount, std::string_view currency)
{
    // Unsigned, so that the most negative amount has a magnitude too.
    const auto magnitude = amount < 0 ? 0 - static_cast<std::uint64_t>(amount)
                                      : static_cast<std::uint64_t>(amount);
    std::string out = amount < 0 ? "-" : "";
    out += groupDigits(unsignedText(magnitude / 100));
    out += decimalSeparator();
    if (magnitude % 100 < 10) out += '0';
    out += unsignedText(magnitude % 100);
    out += ' ';
    out += currency;
    return out;
}

PackResult packCount(const PackInput& input)
{
    PackResult r;
    // The 1e-9 keeps 1.1 × 100, slightly above 110 in doubles, at 110 pieces.
    r.pieces = std::max<std::int64_t>(roundToInt64(std::ceil((1.0 + input.reserve) * input.count - 1e-9)), 0);
    const std::int64_t per = input.perPack > 0 ? input.perPack : 1;
    const std::int64_t packs = r.pieces / per + (r.pieces % per != 0 ? 1 : 0);
    r.packs = packs;
    r.piecesInPacks = saturatingProduct(packs, per);

    const double pieceArea =
        input.pieceAreaMm2 > 0.0 ? input.pieceAreaMm2 : input.widthMm * input.lengthMm;
    const double packArea =
        input.packM2 > 0.0 ? input.packM2 : static_cast<double>(per) * pieceArea / 1e6;
    r.areaM2 = static_cast<double>(packs) * packArea;
    r.price = input.pricePerM2 > 0
                  ? roundToInt64(static_cast<double>(input.pricePerM2) * r.areaM2)
                  : saturatingProduct(r.piecesInPacks, input.pricePerPiece);
    return r;
}

}  // namespace qor
