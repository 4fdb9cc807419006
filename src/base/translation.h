#pragma once
// Translation of the texts shown to users. The Russian source text written in the code is the key;
// a process-wide table loaded once at start-up maps it to the chosen language, and without a table
// the source text itself is shown.

#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qor {

/// Hash of the translation table that also accepts string views, so a lookup copies no key.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

/// The current language and its table from source text (context prefix included) to translation.
struct TranslationState {
    std::string language = "ru";
    std::string dataDir;  ///< the data folder the table came from; empty for Russian
    std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> table;
};

/// The one translation state of the process, created on first use.
TranslationState& translations();

/// The largest language file read.
inline constexpr std::uint64_t kLargestTranslationBytes = std::uint64_t{16} << 20;
/// Loads the table of a language from "<dataDir>/i18n/<code>.json", up to kLargestTranslationBytes
/// (a larger one is refused with the reader's reason naming it and the limit); on failure the state stays
/// Russian with an empty table and the reason goes to *error when error is not null.
bool loadTranslations(const std::string& dataDir, const std::string& code, std::string* error);

/// A supported language: its code and its name in that language.
struct LanguageEntry {
    std::string code;
    std::string name;
};

/// The supported languages, Russian first.
const std::vector<LanguageEntry>& languages();
/// Whether a supported language has exactly this code.
bool isLanguageSupported(std::string_view code);
/// The code of the language whose table is loaded; "ru" until another one was loaded.
std::string currentLanguage();

/// The translation of a key, or the key without its context prefix when there is none.
std::string tr(std::string_view key);
/// Replaces "%1" to "%9" by the argument of that number in one pass; other "%" stay as they are.
std::string fillArgs(std::string_view text, const std::vector<std::string>& args);
/// The key without a leading "{context}" prefix.
std::string_view stripContext(std::string_view key);
/// The form of a "one|few|many" text for a count, with "%n" replaced by the count.
std::string plural(std::string_view forms, std::int64_t count);
/// The index of the plural form of a count under the current language's rule.
int pluralIndex(std::int64_t count);
/// The translated "one|few|many" text's form for a count, with "%n" replaced by the count.
std::string trPlural(std::string_view forms, std::int64_t count);
/// Whether the text is the key's source text or its current translation, byte for byte.
bool isTextOfKey(std::string_view key, std::string_view text);

namespace detail {

inline std::string argText(std::string_view s) { return std::string(s); }
inline std::string argText(const char* s) { return s ? std::string(s) : std::string(); }

template <std::integral T>
    requires(!std::same_as<T, bool>)
std::string argText(T v)
{
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    return std::string(buf, end);
}

}  // namespace detail

/// Translates a key and fills its placeholders with the arguments (strings, C strings, integers),
/// which are inserted as they are, untranslated.
template <typename... Args>
std::string trArgs(std::string_view key, const Args&... args)
{
    return fillArgs(tr(key), std::vector<std::string>{detail::argText(args)...});
}

}  // namespace qor
