/*
 * Builds the text references that tie an annotation to a view, parses them back, and makes points
 * bound to model features. The parser picks the form by prefix and hands the remainder to that
 * form's reader, which sets a kind only after its checks pass, so malformed text comes back as a
 * default AnchorRef. Builders and parser share the prefix constants but each spells out the colon
 * layout, so both sides must change together. The builders check nothing, so they can write text
 * that the parser refuses.
 */
#include "model/anchor_ref.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <optional>

#include "base/number_format.h"
#include "base/translation.h"

namespace qor::model {
namespace {

constexpr std::string_view kPlan = "plan:";
constexpr std::string_view kWall = "wall:";
constexpr std::string_view kSurface = "surface:";
constexpr std::string_view kSheet = "sheet:";

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// A decimal integer that fills the whole text: leading blanks and one sign allowed, then digits
// only. Values outside int give none, so a huge number is no valid index.
std::optional<int> readWholeInt(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    bool negative = false;
    // The sign is taken by hand because from_chars accepts no plus. The digit test that follows
    // also stops "+-5", whose minus from_chars would otherwise read.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
    // 64 bits hold the magnitude before the sign is applied: "-2147483648" passes through
    // 2147483648 and still fits int once negated, while the same digits without the minus are
    // refused.
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data() + i, end, value);
    // Stopping before the end means trailing characters, so "12a" and "12 " are refused.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    if (negative) value = -value;
    if (value < INT_MIN || value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

// "wall:" rest: room id, the last colon, a wall index >= 0.
AnchorRef parseWall(std::string_view rest)
{
    AnchorRef ref;
    // The index holds no colon, so splitting at the last one lets the room id contain some:
    // "a:b:3" gives room "a:b" and wall 3.
    const std::size_t colon = rest.rfind(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 >= rest.size()) return ref;
    const auto index = readWholeInt(rest.substr(colon + 1));
    if (!index || *index < 0) return ref;
    ref.kind = AnchorKind::Wall;
    ref.roomId = std::string(rest.substr(0, colon));
    ref.wall = *index;
    return ref;
}

// "surface:" rest: room id, the first colon, a face key that may hold colons itself.
AnchorRef parseSurface(std::string_view rest)
{
    AnchorRef ref;
    // "r1:wall:2" gives room "r1" and key "wall:2". A room id must therefore hold no colon here:
    // "a:b" with key "floor" reads back as room "a", key "b:floor".
    const std::size_t colon = rest.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 >= rest.size()) return ref;
    ref.kind = AnchorKind::Surface;
    ref.roomId = std::string(rest.substr(0, colon));
    ref.surfaceKey = std::string(rest.substr(colon + 1));
    return ref;
}

// Zero and negative numbers give kind None, as sheets count from 1.
AnchorRef parseSheet(std::string_view rest)
{
    AnchorRef ref;
    const auto number = readWholeInt(rest);
    if (!number || *number <= 0) return ref;
    ref.kind = AnchorKind::Sheet;
    ref.sheet = *number;
    return ref;
}

// The fields are filled by position, so swapping index and part in AnnotationRef would compile and
// silently exchange them. The wall binding keeps its default of -1.
AnnotationPoint tiedPoint(RefKind kind, const std::string& target, int index, int part)
{
    return {{}, {kind, target, index, part}};
}

// The text after a prefix, when the text has the prefix and something after it.
std::optional<std::string_view> restAfter(std::string_view text, std::string_view prefix)
{
    // A bare prefix such as "plan:" counts as no match, which keeps the room id of a plan
    // reference from being empty.
    if (text.size() <= prefix.size() || !text.starts_with(prefix)) return std::nullopt;
    return text.substr(prefix.size());
}

}  // namespace

std::string annotationKindTitle(AnnotationKind kind)
{
    switch (kind) {
    case AnnotationKind::Linear: return tr("Размер");
    case AnnotationKind::Chain: return tr("Цепочка размеров");
    case AnnotationKind::Baseline: return tr("Размеры от базы");
    case AnnotationKind::Angular: return tr("Угловой размер");
    case AnnotationKind::Radius: return tr("Радиус");
    case AnnotationKind::Diameter: return tr("Диаметр");
    case AnnotationKind::Level: return tr("Отметка");
    case AnnotationKind::Text: return tr("Текст");
    case AnnotationKind::Leader: return tr("Выноска");
    case AnnotationKind::Mark: return tr("Марка");
    case AnnotationKind::Section: return tr("Разрез");
    }
    // Reached only by a value cast from outside the enumeration.
    return tr("Аннотация");
}

std::string planAnchorRef(std::string_view roomId)
{
    std::string text(kPlan);
    text += roomId;
    return text;
}

// An index of -1 is written as it is, and parseWall then refuses the text.
std::string wallAnchorRef(std::string_view roomId, int wall)
{
    std::string text(kWall);
    text += roomId;
    text += ':';
    text += integerText(wall);
    return text;
}

std::string surfaceAnchorRef(std::string_view roomId, std::string_view surfaceKey)
{
    std::string text(kSurface);
    text += roomId;
    text += ':';
    text += surfaceKey;
    return text;
}

std::string sheetAnchorRef(int sheet) { return std::string(kSheet) + integerText(sheet); }

AnchorRef parseAnchorRef(std::string_view text)
{
    // No prefix begins another, so the order of these tests does not matter. A plan takes the
    // whole remainder as room id, colons included.
    if (const auto rest = restAfter(text, kPlan)) {
        AnchorRef ref;
        ref.kind = AnchorKind::Plan;
        ref.roomId = std::string(*rest);
        return ref;
    }
    if (const auto rest = restAfter(text, kWall)) return parseWall(*rest);
    if (const auto rest = restAfter(text, kSurface)) return parseSurface(*rest);
    if (const auto rest = restAfter(text, kSheet)) return parseSheet(*rest);
    return {};
}

AnnotationPoint freeAnchorRef(geom::Vec2 at) { return {at, {}}; }

AnnotationPoint cornerRef(int index, int part) { return tiedPoint(RefKind::Corner, {}, index, part); }

AnnotationPoint openingRef(const std::string& id, int part) { return tiedPoint(RefKind::Opening, id, 0, part); }

AnnotationPoint nicheRef(const std::string& id, int part) { return tiedPoint(RefKind::Niche, id, 0, part); }

// The id selects the solid and the index its vertex; the other builders need just one of the two.
AnnotationPoint solidRef(const std::string& id, int index, int part)
{
    return tiedPoint(RefKind::Solid, id, index, part);
}

AnnotationPoint objectRef(const std::string& id, int part) { return tiedPoint(RefKind::Object, id, 0, part); }

}  // namespace qor::model
