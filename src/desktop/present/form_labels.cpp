#include "desktop/present/form_labels.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <system_error>

#include "base/ids.h"
#include "base/translation.h"
#include "cmd/api/tool.h"
#include "desktop/present/fixed_text.h"
#include "model/room.h"

namespace qor::desktop {

const std::map<std::string, std::string, std::less<>>& formChoices()
{
    // Built once on first use (thread-safe), translated at that moment.
    static const std::map<std::string, std::string, std::less<>> table = {
        {"auto", tr("авто")},
        {"point", tr("точка")},
        {"joint", tr("шов")},
        {"tile", tr("центр плитки")},
        {"center", tr("центр")},
        {"min", tr("начало")},
        {"max", tr("конец")},
        {"left", tr("слева")},
        {"right", tr("справа")},
        {"in", tr("внутрь")},
        {"out", tr("наружу")},
        {"floor", tr("пол")},
        {"wall", tr("стена")},
        {"leaf", tr("до полотна")},
        {"none", tr("нет")},
        {"bottomLeft", tr("левый нижний угол")},
        {"bottomRight", tr("правый нижний угол")},
        {"door", tr("дверь")},
        {"window", tr("окно")},
        {"true", tr("да")},
        {"false", tr("нет")},
    };
    return table;
}

std::string choiceLabel(const cmd::api::Param& param, const std::string& value)
{
    if (std::string hint = labelFromHint(param.description, value); !hint.empty())
        return capitalizeFirst(std::move(hint));
    const auto& table = formChoices();
    if (const auto found = table.find(value); found != table.end() && !found->second.empty())
        return capitalizeFirst(found->second);
    return value;
}

namespace {

// Whether an occurrence at `at` starts a value: the text's start or after a blank, comma, colon,
// opening parenthesis or double quote.
bool startsValue(std::string_view text, std::size_t at)
{
    if (at == 0) return true;
    const char before = text[at - 1];
    return before == ' ' || before == ',' || before == ':' || before == '(' || before == '"';
}

// The first label the description gives after "value<separator>", or empty.
std::string labelAfter(std::string_view description, std::string_view value, std::string_view separator)
{
    const std::string pattern = std::string(value) + std::string(separator);
    for (std::size_t at = description.find(pattern); at != std::string_view::npos;
         at = description.find(pattern, at + pattern.size())) {
        if (!startsValue(description, at)) continue;
        std::string_view label = description.substr(at + pattern.size());
        label = label.substr(0, label.find_first_of("\n(),.;"));
        while (!label.empty() && label.back() == ' ') label.remove_suffix(1);
        if (!label.empty()) return std::string(label);
    }
    return {};
}

}  // namespace

std::string labelFromHint(std::string_view description, std::string_view value)
{
    std::string label = labelAfter(description, value, " — ");
    return label.empty() ? labelAfter(description, value, " - ") : label;
}

std::string capitalizeFirst(std::string text)
{
    if (text.empty()) return text;
    const auto first = static_cast<unsigned char>(text[0]);
    if (first >= 'a' && first <= 'z') {
        text[0] = static_cast<char>(first - 0x20);
        return text;
    }
    if (text.size() < 2) return text;
    const auto second = static_cast<unsigned char>(text[1]);
    if (first == 0xD0 && second >= 0xB0 && second <= 0xBF) {
        text[1] = static_cast<char>(second - 0x20);  // а–п to А–П
    } else if (first == 0xD1 && second >= 0x80 && second <= 0x8F) {
        text[0] = static_cast<char>(0xD0);  // р–я to Р–Я
        text[1] = static_cast<char>(second + 0x20);
    } else if (first == 0xD1 && second == 0x91) {
        text[0] = static_cast<char>(0xD0);  // ё to Ё
        text[1] = static_cast<char>(0x81);
    }
    return text;
}

std::string surfaceKeyLabel(const std::string& key, const model::Room* room)
{
    if (key == model::floorKey()) return tr("Пол");
    constexpr std::string_view prefix = "wall:";
    if (!key.starts_with(prefix) || key.size() == prefix.size()) return key;
    const std::string_view digits = std::string_view(key).substr(prefix.size());
    if (digits.find_first_not_of("0123456789") != std::string_view::npos) return key;
    int index = 0;
    // A number beyond the index range names no wall: the key is shown as it stands.
    if (std::from_chars(digits.data(), digits.data() + digits.size(), index).ec != std::errc()) return key;
    // Only walls of the contour go through the room's numbering; past it the number is the index + 1,
    // which is also the room's answer there, counted wide so the largest index cannot overflow.
    const bool onContour = room && index < static_cast<int>(room->contour.size());
    const std::int64_t number = onContour ? room->wallNumber(index) : std::int64_t{index} + 1;
    return trArgs("Стена %1", number);
}

std::string inFormWords(const std::string& message, const cmd::api::Tool& tool)
{
    // Parameter names are ASCII; the bytes of Russian letters never take part in one.
    const auto word = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    };
    std::string out;
    bool quoted = false;
    for (std::size_t i = 0; i < message.size();) {
        if (message.compare(i, 2, "«") == 0) quoted = true;
        if (message.compare(i, 2, "»") == 0) quoted = false;
        std::size_t end = i;
        while (end < message.size() && word(message[end])) ++end;
        if (end == i) {
            out += message[i++];
            continue;
        }
        const std::string_view name(message.data() + i, end - i);
        const auto param = std::find_if(tool.params.begin(), tool.params.end(),
                                        [name](const cmd::api::Param& p) { return p.name == name; });
        const bool named = !quoted && param != tool.params.end() && !param->label.empty();
        // The label without its aside ("Код (необязательно)" is «Код» in a sentence).
        const std::string label = named ? param->label.substr(0, param->label.find(" (")) : std::string();
        out += named ? "«" + label + "»" : std::string(name);
        i = end;
    }
    return out;
}

std::string trimmedNumberText(double value)
{
    std::string text = fixedText(value, 6);
    if (text.find('.') == std::string::npos) return text;  // "inf", "nan"
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

}  // namespace qor::desktop
