/*
 * Turns Russian source texts into texts of the current language through one process-wide state.
 * loadTranslations fills that state, and tr, pluralIndex and the functions built on them read it
 * at every call, so a text fetched earlier keeps its old language after a reload. The state has no
 * lock here, so a load must not overlap with lookups on other threads.
 */
#include "base/translation.h"


#include <nlohmann/json.hpp>

#include "base/content_files.h"
#include "base/fail.h"
#include "base/json_io.h"

namespace qor {
namespace {

std::string decimal(std::int64_t v) { return detail::argText(v); }

// The magnitude as unsigned, so that the most negative count has one too.
std::uint64_t magnitude(std::int64_t v)
{
    return v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

bool isPlaceholderDigit(char c) { return c >= '1' && c <= '9'; }

// The part of a "|"-separated forms text at the index, or the last part when there are fewer.
std::string_view pluralPart(std::string_view forms, int index)
{
    // With "a|b" and index 2 the first pass leaves "b" and the second finds no bar and stops, so
    // "b" is the answer.
    for (int i = 0; i < index; ++i) {
        const auto bar = forms.find('|');
        if (bar == std::string_view::npos) break;
        forms.remove_prefix(bar + 1);
    }
    return forms.substr(0, forms.find('|'));
}

}  // namespace

TranslationState& translations()
{
    static TranslationState state;
    return state;
}

const std::vector<LanguageEntry>& languages()
{
    static const std::vector<LanguageEntry> list{{"ru", "Русский"}, {"en", "English"}};
    return list;
}

bool isLanguageSupported(std::string_view code)
{
    for (const auto& entry : languages())
        if (entry.code == code) return true;
    return false;
}

std::string currentLanguage() { return translations().language; }

bool loadTranslations(const std::string& dataDir, const std::string& code, std::string* error)
{
    auto& state = translations();
    // The reset precedes every check, so the early returns below need no cleanup; a language
    // loaded before is dropped even when the new one fails.
    state.table.clear();
    state.language = "ru";
    state.dataDir.clear();
    if (code == "ru") return true;
    if (!isLanguageSupported(code)) return fail(error, "Язык не поддерживается: " + code);

    const std::string path = dataDir + "/i18n/" + code + ".json";
    std::vector<std::uint8_t> bytes;
    std::string readError;
    ReadRefusal refusal = ReadRefusal::None;
    if (!readWholeFile(path, kLargestTranslationBytes, bytes, readError, &refusal))
        return fail(error, refusal == ReadRefusal::Unopened ? "Нет файла перевода " + path : readError);

    // No comments; the parser itself skips a UTF-8 byte order mark at the start and rejects anything
    // after the value.
    const std::string text(bytes.begin(), bytes.end());
    nlohmann::json doc;
    std::string parseError;
    if (!model::parseJsonText(text, doc, parseError) || !doc.is_object())
        return fail(error, "Файл перевода повреждён: " + path);

    // Empty and non-string values are skipped, so tr falls back to the source text instead of
    // showing a blank.
    for (const auto& [source, value] : doc.items())
        if (value.is_string() && !value.get_ref<const std::string&>().empty())
            state.table.insert_or_assign(source, value.get<std::string>());
    // Set only after the table is filled, because pluralIndex picks its rule by this code.
    state.language = code;
    state.dataDir = dataDir;
    return true;
}

std::string_view stripContext(std::string_view key)
{
    // "{menu}Open" gives "Open", while a brace that is never closed leaves the key whole. The
    // result is a view into the key and lives no longer than its storage.
    if (key.empty() || key.front() != '{') return key;
    const auto close = key.find('}');
    return close == std::string_view::npos ? key : key.substr(close + 1);
}

std::string tr(std::string_view key)
{
    const auto& table = translations().table;
    if (!table.empty()) {
        // The lookup uses the key with its context, so one word can have different translations in
        // two contexts.
        const auto it = table.find(key);
        if (it != table.end()) return it->second;
    }
    return std::string(stripContext(key));
}

std::string fillArgs(std::string_view text, const std::vector<std::string>& args)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // One digit is read, so "%12" is argument 1 followed by "2". A number above the argument
        // count is copied literally, and inserted arguments are not scanned again.
        if (text[i] == '%' && i + 1 < text.size() && isPlaceholderDigit(text[i + 1])) {
            const auto n = static_cast<std::size_t>(text[i + 1] - '0');
            if (n <= args.size()) {
                out += args[n - 1];
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

int pluralIndex(std::int64_t count)
{
    const std::uint64_t a = magnitude(count);
    if (translations().language != "ru") return a == 1 ? 0 : 1;
    const std::uint64_t tens = a % 100;
    const std::uint64_t ones = a % 10;
    if (ones == 1 && tens != 11) return 0;
    // 22 and 104 take form 1, but 12 and 112 have tens of 12 and fall through to form 2, as do 0,
    // 5 and 11.
    if (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14)) return 1;
    return 2;
}

std::string plural(std::string_view forms, std::int64_t count)
{
    // The form is chosen by magnitude, but the inserted number keeps its sign.
    const std::string_view part = pluralPart(forms, pluralIndex(count));
    const std::string number = decimal(count);
    std::string out;
    out.reserve(part.size() + number.size());
    for (std::size_t i = 0; i < part.size(); ++i) {
        if (part[i] == '%' && i + 1 < part.size() && part[i + 1] == 'n') {
            out += number;
            ++i;
        } else {
            out += part[i];
        }
    }
    return out;
}

// The whole forms text, bars included, is one key, so a translation may have a different number of
// forms.
std::string trPlural(std::string_view forms, std::int64_t count) { return plural(tr(forms), count); }

bool isTextOfKey(std::string_view key, std::string_view text)
{
    // The source text answers without a lookup; units and group names are mostly untranslated.
    return text == stripContext(key) || text == tr(key);
}

}  // namespace qor
