/*
 * Covers the path from a source text to what is shown: the whole key, with any {context} prefix,
 * is looked up in the table, a missing one falls back to the source text without its context, and
 * then arguments or a plural form are filled in. Language and table are one process-wide state
 * behind translations(). Tests either load it from a file or write to it directly, so those that
 * change it use the fixture, which resets it afterwards. Loading either replaces the table or
 * leaves Russian with an empty one.
 */
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "base/translation.h"
#include "temp_folder.h"
#include "test_data.h"

using namespace qor;

namespace {

// Every test leaves the process in its start state: Russian, no table.
class Translation : public testing::Test {
protected:
    // Runs after a failed ASSERT too, so English cannot leak into the next test. The empty folder
    // is enough because Russian reads no file.
    void TearDown() override { loadTranslations("", "ru", nullptr); }
};

// A data folder whose i18n/en.json holds exactly these bytes.
std::string withEnglish(const TempFolder& folder, const std::string& content)
{
    folder.write("i18n/en.json", content);
    return folder.path();
}

}  // namespace

TEST_F(Translation, WithoutTableShowsKeyWithoutContext)
{
    // Only a closed brace group at the very start is context, and the first closing brace ends it:
    // "{a}}b" leaves "}b". Without a closing brace, or with text before the group, the key is
    // shown whole.
    const struct {
        const char* key;
        const char* shown;
    } cases[] = {
        {"{компас}С", "С"},  {"{дверь}Вход", "Вход"}, {"Стена", "Стена"}, {"{поле Размер", "{поле Размер"},
        {"{тип}", ""},       {"", ""},                {"{a}}b", "}b"},    {"x{a}b", "x{a}b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tr(c.key), c.shown) << c.key;
        EXPECT_EQ(stripContext(c.key), c.shown) << c.key;
    }
}

TEST_F(Translation, LooksUpWholeKeyIncludingContext)
{
    // The table has "С" but not "{компас}С", so the second shows its source text instead of
    // borrowing "S". It works the other way too: plain "Вход" does not take the translation made
    // for the door.
    translations().table = {{"С", "S"}, {"{дверь}Вход", "Entrance"}};
    EXPECT_EQ(tr("{компас}С"), "С");
    EXPECT_EQ(tr("{дверь}Вход"), "Entrance");
    EXPECT_EQ(tr("Вход"), "Вход");
}

TEST_F(Translation, LoadsFileWithByteOrderMark)
{
    // The preset text shows that a successful load leaves the error string alone.
    std::string error = "untouched";
    ASSERT_TRUE(loadTranslations(testDataFolder(), "en", &error));
    EXPECT_EQ(error, "untouched");
    EXPECT_EQ(translations().language, "en");
    EXPECT_EQ(currentLanguage(), "en");
    // This key and the ones read below for the door, the wall and the factories are the four
    // entries that load.
    EXPECT_EQ(tr("{компас}С"), "N");
    EXPECT_EQ(tr("Дверь"), "Door");  // a repeated name: the later value counts
    // A number, an empty text and null are not translations.
    EXPECT_EQ(translations().table.size(), 4u);
    EXPECT_EQ(tr("Окно"), "Окно");
    EXPECT_EQ(tr("Ниша"), "Ниша");
    EXPECT_EQ(trArgs("Стена %1", 3), "Wall 3");
    // The translation has its own plural forms, so the form is picked by the English rule after
    // the lookup.
    EXPECT_EQ(plural(tr("%n фабрика|%n фабрики|%n фабрик"), 5), "5 factories");
}

TEST_F(Translation, RussianNeedsNoFileAndEmptiesTable)
{
    // English is loaded first so that there is a table to empty; the nonexistent folder then shows
    // that Russian does not need one.
    ASSERT_TRUE(loadTranslations(testDataFolder(), "en", nullptr));
    std::string error;
    EXPECT_TRUE(loadTranslations("/nonexistent", "ru", &error));
    EXPECT_EQ(translations().language, "ru");
    EXPECT_TRUE(translations().table.empty());
    EXPECT_EQ(error, "");
}

TEST_F(Translation, FailedLoadReportsAndFallsBackToRussian)
{
    // tmp[0] stays empty for the missing-file case. The others hold one fault each: an array
    // instead of an object, an unclosed object, a comment, a second value after the first, and a
    // byte order mark cut to two of its three bytes.
    const TempFolder tmp[6];
    const std::string missing = tmp[0].path();
    const std::string array = withEnglish(tmp[1], R"(["a", "b"])");
    const std::string broken = withEnglish(tmp[2], R"({"a": "b")");
    const std::string comment = withEnglish(tmp[3], "{\"a\": \"b\" /* x */}");
    const std::string trailing = withEnglish(tmp[4], R"({"a": "b"} {})");
    const std::string badBom = withEnglish(tmp[5], "\xEF\xBB{\"a\": \"b\"}");
    const struct {
        std::string folder;
        const char* code;
        std::string message;
    } cases[] = {
        {testDataFolder(), "de", "Язык не поддерживается: de"},
        {testDataFolder(), "EN", "Язык не поддерживается: EN"},
        {testDataFolder(), "", "Язык не поддерживается: "},
        {missing, "en", "Нет файла перевода " + missing + "/i18n/en.json"},
        {array, "en", "Файл перевода повреждён: " + array + "/i18n/en.json"},
        {broken, "en", "Файл перевода повреждён: " + broken + "/i18n/en.json"},
        {comment, "en", "Файл перевода повреждён: " + comment + "/i18n/en.json"},
        {trailing, "en", "Файл перевода повреждён: " + trailing + "/i18n/en.json"},
        {badBom, "en", "Файл перевода повреждён: " + badBom + "/i18n/en.json"},
    };
    for (const auto& c : cases) {
        // English is loaded again before each case; otherwise the state left by the previous
        // failure would already be Russian and empty, and the fallback checks would prove nothing.
        ASSERT_TRUE(loadTranslations(testDataFolder(), "en", nullptr));
        std::string error;
        EXPECT_FALSE(loadTranslations(c.folder, c.code, &error)) << c.message;
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(translations().language, "ru") << c.message;
        EXPECT_EQ(currentLanguage(), "ru") << c.message;
        EXPECT_TRUE(translations().table.empty()) << c.message;
        // A caller may pass no error string, also when the load fails.
        EXPECT_FALSE(loadTranslations(c.folder, c.code, nullptr)) << c.message;
    }
}

TEST_F(Translation, LanguageList)
{
    ASSERT_EQ(languages().size(), 2u);
    EXPECT_EQ(languages()[0].code, "ru");
    EXPECT_EQ(languages()[0].name, "Русский");
    EXPECT_EQ(languages()[1].code, "en");
    EXPECT_EQ(languages()[1].name, "English");
    EXPECT_TRUE(isLanguageSupported("en"));
    EXPECT_FALSE(isLanguageSupported("EN"));
    EXPECT_FALSE(isLanguageSupported("e"));
    EXPECT_FALSE(isLanguageSupported(""));
}

TEST(TranslationArgs, FillsPlaceholdersInOnePass)
{
    // A placeholder is % and one digit from 1 to 9, so "%10" is %1 followed by a 0, and "%0"
    // stays. There is no escape: in "%%1" the first % is kept and the second starts %1. Inserted
    // text is not scanned again, so an argument "%1" stays as it is, and a placeholder without an
    // argument remains visible.
    const struct {
        const char* text;
        std::vector<std::string> args;
        const char* filled;
    } cases[] = {
        {"Стена %1, радиусная (%2 мм по дуге)", {"3"}, "Стена 3, радиусная (%2 мм по дуге)"},
        {"%1 и %1", {"%1"}, "%1 и %1"},
        {"%2 до %1", {"a", "b"}, "b до a"},
        {"%10", {"a"}, "a0"},
        {"%0 %% 100%", {"a"}, "%0 %% 100%"},
        {"%%1", {"a"}, "%a"},
        {"%9", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}, "9"},
        {"%1", {}, "%1"},
    };
    for (const auto& c : cases) EXPECT_EQ(fillArgs(c.text, c.args), c.filled) << c.text;
}

TEST(TranslationArgs, TurnsEveryArgumentKindIntoText)
{
    const char* none = nullptr;
    const std::string text = "мм";
    // A null C string becomes empty text. The 64-bit limits, here and below, show that integers
    // are neither narrowed to int nor read with the wrong sign.
    EXPECT_EQ(trArgs("%1|%2|%3|%4|%5", text, "шт", none, -1250, std::numeric_limits<std::int64_t>::min()),
              "мм|шт||-1250|-9223372036854775808");
    EXPECT_EQ(trArgs("%1 %2", std::numeric_limits<std::uint64_t>::max(), std::string_view("вид")),
              "18446744073709551615 вид");
    EXPECT_EQ(trArgs("{поле}Размер %1"), "Размер %1");
}

TEST_F(Translation, ArgumentsAreNotTranslated)
{
    // "Ванная" is in the table and still comes out in Russian: only the template is looked up, so
    // a caller that wants a translated argument must translate it first.
    translations().table = {{"Стена %1", "Wall %1"}, {"Ванная", "Bathroom"}};
    EXPECT_EQ(trArgs("Стена %1", "Ванная"), "Wall Ванная");
}

TEST_F(Translation, PluralIndexFollowsLanguageRule)
{
    // Russian uses form 0 when the count ends in 1, form 1 for 2 to 4 and form 2 otherwise, with
    // endings 11 to 14 always form 2: 101 gives 0 but 111 gives 2. The sign is ignored. The
    // minimum ends in 8 and gives 2, though its absolute value does not fit the type.
    const std::int64_t min = std::numeric_limits<std::int64_t>::min();
    const struct {
        std::int64_t count;
        int index;
    } russian[] = {{0, 2},  {1, 0},   {2, 1},   {4, 1},   {5, 2},   {11, 2}, {12, 2},  {14, 2},
                   {21, 0}, {22, 1},  {101, 0}, {111, 2}, {112, 2}, {-1, 0}, {-22, 1}, {min, 2}};
    for (const auto& c : russian) EXPECT_EQ(pluralIndex(c.count), c.index) << c.count;

    // Only the code changes and the table stays empty, so the rule depends on the language alone.
    translations().language = "en";
    const struct {
        std::int64_t count;
        int index;
    } english[] = {{1, 0}, {-1, 0}, {0, 1}, {2, 1}, {-2, 1}, {21, 1}, {min, 1}};
    for (const auto& c : english) EXPECT_EQ(pluralIndex(c.count), c.index) << c.count;
}

TEST_F(Translation, PluralPicksFormAndFillsCount)
{
    // Too few forms fall back to the last one: 5 asks for form 2, and with two forms gets
    // "упаковки". An empty form that exists is used as it is, so 3 with "один||много %n" gives
    // nothing. Every %n is replaced, in lower case only.
    const struct {
        const char* forms;
        std::int64_t count;
        const char* text;
    } cases[] = {
        {"%n фабрика|%n фабрики|%n фабрик", 21, "21 фабрика"},
        {"%n фабрика|%n фабрики|%n фабрик", 3, "3 фабрики"},
        {"%n фабрика|%n фабрики|%n фабрик", 11, "11 фабрик"},
        {"%n фабрика|%n фабрики|%n фабрик", -2, "-2 фабрики"},
        {"%n упаковка|%n упаковки", 5, "5 упаковки"},
        {"%n шт.", 1, "1 шт."},
        {"%n шт.", 7, "7 шт."},
        {"один||много %n", 3, ""},
        {"%n%n 100% %N", 2, "22 100% %N"},
        {"", 5, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(plural(c.forms, c.count), c.text) << c.forms << ' ' << c.count;

    translations().language = "en";
    EXPECT_EQ(plural("%n tile|%n tiles", 1), "1 tile");
    EXPECT_EQ(plural("%n tile|%n tiles", 0), "0 tiles");
}

TEST_F(Translation, TextOfKeyMatchesSourceOrTranslationExactly)
{
    // A text matches when it equals the key without its context, or the key's current translation,
    // byte for byte. The raw key with its context is not a match, and neither is another case or a
    // trailing space.
    const struct {
        const char* key;
        const char* text;
        bool is;
    } russian[] = {
        {"м²", "м²", true},      {"{единица}шт", "шт", true}, {"{единица}шт", "{единица}шт", false},
        {"{шт", "{шт", true},    {"{шт", "шт", false},        {"", "", true},
        {"Работы", "работы", false}, {"шт", "шт ", false},     {"шт", "pcs", false},
    };
    for (const auto& c : russian) EXPECT_EQ(isTextOfKey(c.key, c.text), c.is) << c.key << " / " << c.text;

    translations().language = "en";
    translations().table = {{"шт", "pcs"}, {"{единица}уп.", "pk"}};
    EXPECT_TRUE(isTextOfKey("шт", "pcs"));
    // The source text still matches while English is loaded, so a text written in Russian is
    // recognised after a language switch.
    EXPECT_TRUE(isTextOfKey("шт", "шт"));
    EXPECT_TRUE(isTextOfKey("{единица}уп.", "pk"));
    EXPECT_TRUE(isTextOfKey("{единица}уп.", "уп."));
    EXPECT_FALSE(isTextOfKey("м²", "pcs"));
    EXPECT_FALSE(isTextOfKey("шт", "Pcs"));
    // The language stays "en"; without the table entry "pcs" no longer belongs to the key.
    translations().table.clear();
    EXPECT_FALSE(isTextOfKey("шт", "pcs"));
}

TEST_F(Translation, TrPluralTranslatesThenPicksForm)
{
    const struct {
        std::int64_t count;
        const char* text;
    } russian[] = {{1, "1 упаковка"},  {3, "3 упаковки"},    {11, "11 упаковок"},
                   {21, "21 упаковка"}, {112, "112 упаковок"}, {-2, "-2 упаковки"}};
    for (const auto& c : russian)
        EXPECT_EQ(trPlural("%n упаковка|%n упаковки|%n упаковок", c.count), c.text) << c.count;
    for (const std::int64_t n : {0, 1, 2, 5, 21}) EXPECT_EQ(trPlural("всего %n", n), "всего " + std::to_string(n));

    translations().language = "en";
    // The whole string with its bars is one key. Three Russian forms become two English ones, so
    // the form has to be picked after translation.
    translations().table = {{"%n упаковка|%n упаковки|%n упаковок", "%n pack|%n packs"}};
    EXPECT_EQ(trPlural("%n упаковка|%n упаковки|%n упаковок", 1), "1 pack");
    EXPECT_EQ(trPlural("%n упаковка|%n упаковки|%n упаковок", 3), "3 packs");
    EXPECT_EQ(trPlural("%n упаковка|%n упаковки|%n упаковок", -1), "-1 pack");
    // This key has no entry, so the Russian source is used with the English rule; its single form
    // serves any count.
    EXPECT_EQ(trPlural("%n шт.", 4), "4 шт.");
}
