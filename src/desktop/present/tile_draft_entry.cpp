// The entry texts of the own-tile editor: typed sizes, typed numbers, and the texts the form shows
// for a stored price and length. Nothing here depends on the C locale.

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "base/expression.h"
#include "base/number_format.h"
#include "base/translation.h"
#include "desktop/present/tile_draft.h"
#include "store/tile_cards.h"

namespace qor::desktop {
namespace {

constexpr std::string_view kWhite = " \t\n\r\v\f";

/// The thin spaces and rouble signs that a typed number may carry, as UTF-8.
constexpr std::string_view kSkipped[] = {"\xE2\x80\x89", "\xE2\x82\xBD"};

std::size_t skippedLength(std::string_view rest)
{
    for (std::string_view s : kSkipped)
        if (rest.starts_with(s)) return s.size();
    return 0;
}

/// Why a tile cannot have the size `mm` in the field: the card check of a sound card that differs
/// only in this size, which holds a card to the limits the save holds it to; empty when it can.
std::string tileLimitRefusal(const std::string& field, double mm, const std::string& typed)
{
    model::Sku card;
    card.name = field;
    card.size = {600.0, 600.0};
    card.thickness = 9.0;
    card.recommendedJoint = 2.0;
    if (field == "length") card.size[0] = mm;
    else if (field == "width") card.size[1] = mm;
    else if (field == "thickness") card.thickness = mm;
    else if (field == "joint") card.recommendedJoint = mm;
    const store::TileAdvice advice = store::tileCardAdvice(card, nullptr);
    if (advice.errors.empty()) return {};
    // The check writes a thickness or joint as a stream does ("0.5"); the field quotes it as typed.
    std::string message = advice.errors.front();
    if (field == "length" || field == "width") return message;
    char buf[32];
    const std::string written(buf, std::to_chars(buf, buf + sizeof buf, mm, std::chars_format::general, 6).ptr);
    if (const std::size_t at = message.find(written + " "); at != std::string::npos)
        message.replace(at, written.size(), typed);
    return message;
}

}  // namespace

std::string trimWhite(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(kWhite);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(kWhite) - first + 1);
}

bool parseSizeMm(const std::string& text, const std::string& field, bool required, double& value,
                 FieldError& error)
{
    const std::string trimmed = trimWhite(text);
    if (trimmed.empty()) {
        if (!required) {
            value = 0.0;
            return true;
        }
        error = {field, tr("Нужен размер в мм")};
        return false;
    }
    const ExprResult result = evalLength(trimmed, LengthUnit::mm);
    if (!result.ok) {
        error = {field, typedRefusal(trimmed, result)};
        return false;
    }
    if (required && result.value <= 0.0) {
        error = {field, tr("Размер должен быть больше нуля")};
        return false;
    }
    // The field's own limits, those of a tile, rather than one cap for every size: the save then
    // names the field at fault, and refuses a size no tile has before it imports any photo. A
    // negative thickness or joint is told the range a tile's has, as one past it is.
    if (std::string why = tileLimitRefusal(field, result.value, trimmed); !why.empty()) {
        error = {field, std::move(why)};
        return false;
    }
    value = result.value;
    return true;
}

std::string tileSizeRefusal(const std::string& field, const std::string& text)
{
    double value = 0.0;
    FieldError error;
    return parseSizeMm(text, field, field == "length" || field == "width", value, error) ? std::string() : error.message;
}

std::string tileSizeNote(const std::string& field, const std::string& text)
{
    double value = 0.0;
    FieldError error;
    if ((field != "thickness" && field != "joint") || !parseSizeMm(text, field, false, value, error) || value != 0.0)
        return {};
    return field == "thickness" ? tr("Толщина не указана — в смете возьмём из правил салона")
                                : tr("Шов не указан — на грани останется её шов");
}

double sideInForce(const TileDraft& draft, int side)
{
    double value = 0.0;
    FieldError error;
    return parseSizeMm(side == 0 ? draft.length : draft.width, side == 0 ? "length" : "width", true, value, error)
               ? value
               : draft.sides[side == 0 ? 0 : 1];
}

void keepSidesInForce(TileDraft& draft) { draft.sides = {sideInForce(draft, 0), sideInForce(draft, 1)}; }

bool parseNumberText(const std::string& text, double& value)
{
    // The rouble sign and the thin spaces the program writes go; the rest is read as every typed
    // number is, so a digit group of other than three digits or an exponent is refused.
    std::string clean;
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t skip = skippedLength(std::string_view(text).substr(i))) {
            clean += text.compare(i, skip, "\xE2\x82\xBD") == 0 ? "" : " ";
            i += skip;
            continue;
        }
        clean += text[i];
        ++i;
    }
    if (trimWhite(clean).empty()) {
        value = 0.0;
        return true;
    }
    const ExprResult result = evalPlainNumber(clean);
    if (!result.ok) return false;
    value = result.value;
    return true;
}

std::string priceEntryText(std::int64_t kopecks)
{
    const std::int64_t roubles = kopecks / 100;
    const std::int64_t rest = std::llabs(kopecks % 100);
    // A negative amount under one rouble keeps its sign, which the rouble part alone would lose.
    std::string text = kopecks < 0 && roubles == 0 ? "-0" : integerText(roubles);
    if (rest == 0) return text;
    text += decimalSeparator();
    text += static_cast<char>('0' + rest / 10);
    text += static_cast<char>('0' + rest % 10);
    return text;
}

std::string lengthEntryText(double mm)
{
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, mm, std::chars_format::general, 10).ptr;
    std::string text(buffer, end);
    for (char& c : text)
        if (c == '.') c = ',';
    return text;
}

}  // namespace qor::desktop
