// Every reader of JSON text from outside the program, fed a text nested far deeper than any
// document: each answers with its own ordinary error, throws nothing and changes nothing it was given.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "deep_json.h"
#include "base/translation.h"
#include "layout/custom_pattern.h"
#include "layout/pattern_file.h"
#include "layout/pattern_library.h"
#include "model/migration.h"
#include "model/project.h"
#include "model/salon_profile.h"
#include "temp_folder.h"
#include "time_scale.h"

using namespace qor;
using ::testing::StartsWith;

namespace {

using test::kDeepJson;
using test::nestedJson;

// A journal that hands out its entries and keeps what the conversion commits.
struct Journal : model::WallMigrationFile {
    // Holds both the input and the result: the test fills it before the conversion, and commit()
    // overwrites it, so what the conversion stored can be read back from the same place.
    std::vector<model::LogEntry> log;
    // Reports success without touching the project, which leaves the journal entry as the only
    // content under test.
    bool loadProject(model::Project&, std::string&) override { return true; }
    std::vector<model::LogEntry> readLog() override { return log; }
    bool commit(const model::Project&, const std::vector<model::LogEntry>& journal, std::string&) override
    {
        log = journal;
        return true;
    }
};

// Builds an equal pattern on each call, so a test can pass one in as the target and compare it
// with a second one afterwards.
layout::Pattern keptPattern()
{
    layout::Pattern p;
    p.id = "kept";
    return p;
}

// One reader: where the deep value sits in its document, and what it must answer.
struct Reader {
    // Goes into the trace of a failure, since the same loop runs each reader.
    const char* name;
    std::string before;  ///< the document up to the deep value
    std::string after;   ///< the rest of the document
    // Runs the reader on the assembled text and checks the result, the message and that the target
    // kept its value.
    std::function<void(const std::string& text)> expectRefused;
};

// Some of the checks hold a reference to the folder, so it must outlive the returned list.
std::vector<Reader> readers(const TempFolder& folder)
{
    return {
        {"outside JSON", "", "",
         [](const std::string& text) {
             // A marker value: if it is still there after the call, the failed parse wrote nothing
             // to its output.
             nlohmann::json out = "kept";
             std::string error;
             EXPECT_FALSE(model::parseJsonText(text, out, error));
             // The limit is 256 levels. Here the message is compared in full; several readers
             // below put their own prefix before the same wording and are matched by their start
             // only.
             EXPECT_EQ(error, "вложенность массивов и объектов глубже 256 уровней");
             EXPECT_EQ(out, "kept");
         }},
        {"pattern file", R"({"format": "qor-pattern", "version": )", "}",
         [](const std::string& text) {
             layout::Pattern p = keptPattern();
             std::string error;
             EXPECT_FALSE(layout::parsePattern(text, p, &error));
             EXPECT_THAT(error, StartsWith("ошибка JSON: вложенность"));
             EXPECT_EQ(p, keptPattern());
         }},
        {"custom pattern", R"({"format": "qor-pattern", "version": 2, "tiles": )", "}",
         [](const std::string& text) {
             layout::Pattern p = keptPattern();
             std::string error;
             EXPECT_FALSE(layout::parseCustomPattern(text, p, &error));
             EXPECT_THAT(error, StartsWith("своя схема: вложенность"));
             EXPECT_EQ(p, keptPattern());
         }},
        {"pattern folder", R"({"format": "qor-pattern", "version": 1, "id": "deep", "motif": )", "}",
         [&folder](const std::string& text) {
             folder.write("patterns/deep.json", text);
             // The count is taken before loading and compared afterwards, so the check does not
             // depend on how many patterns are already known.
             const std::size_t known = layout::allPatterns().size();
             std::vector<std::string> messages;
             EXPECT_EQ(layout::loadPatternFolder(folder.file("patterns"), messages), 0);
             // Guards the access to messages[0]. A failed ASSERT returns from this lambda only, so
             // the loop goes on with the next reader.
             ASSERT_EQ(messages.size(), 1u);
             EXPECT_THAT(messages[0], StartsWith("deep.json: ошибка JSON: вложенность"));
             EXPECT_EQ(layout::allPatterns().size(), known);
         }},
        {"salon profile", R"({"name": "Салон", "works": )", "}",
         [&folder](const std::string& text) {
             folder.write("profile.json", text);
             model::SalonProfile profile;
             // Gives the profile a value that differs from the default, so a reset to an empty
             // profile would be noticed as well as a partial read.
             profile.phone = "+7 900";
             const model::SalonProfile before = profile;
             std::string error;
             EXPECT_FALSE(model::readSalonProfileFile(folder.file("profile.json"), profile, error));
             EXPECT_THAT(error, StartsWith("Профиль салона повреждён: вложенность"));
             EXPECT_EQ(profile, before);
         }},
        {"translation", R"({"Окно": "Window", "x": )", "}",
         [&folder](const std::string& text) {
             // The text starts with a valid pair before the deep value. That pair must not reach
             // the table either, so a failed file leaves the language at "ru" and the table empty.
             folder.write("i18n/en.json", text);
             std::string error;
             EXPECT_FALSE(loadTranslations(folder.path(), "en", &error));
             EXPECT_EQ(error, "Файл перевода повреждён: " + folder.path() + "/i18n/en.json");
             EXPECT_EQ(translations().language, "ru");
             EXPECT_TRUE(translations().table.empty());
         }},
        {"journal entry", R"({"index": 0, "room": {"name": "Ванная"}, "extra": )", "}",
         [](const std::string& text) {
             Journal file;
             model::LogEntry entry;
             entry.type = "room.upsert";
             entry.payload = text;
             file.log = {entry};
             model::OpenReport report;
             // The one reader that reports success: a payload that cannot be read does not stop
             // the conversion, and the entry is carried over unchanged.
             EXPECT_TRUE(model::migrateWallCoordinates(file, report)) << report.error;
             ASSERT_EQ(file.log.size(), 1u);
             EXPECT_EQ(file.log[0], entry);  // kept exactly as it was
         }},
    };
}

}  // namespace

TEST(DeepJson, EveryOutsideReaderRefusesDeepNestingWithItsOwnError)
{
    // Declared before the list of readers is built, because their checks write to it and read from
    // it.
    const TempFolder folder("qor_deep_");
    const auto start = std::chrono::steady_clock::now();
    for (const Reader& reader : readers(folder)) {
        // Nested arrays and nested objects are tried separately, so a depth limit that counted
        // only one of them would fail.
        for (const bool objects : {false, true}) {
            SCOPED_TRACE(std::string(reader.name) + (objects ? ", objects" : ", arrays"));
            // The two halves close around the deep value, so apart from its depth the text is a
            // complete document. For "outside JSON" both are empty and the nested value is the
            // whole text.
            const std::string text = reader.before + nestedJson(kDeepJson, objects) + reader.after;
            // Turns an escaping exception into a failure for this reader, so the remaining ones
            // still run.
            EXPECT_NO_THROW(reader.expectRefused(text));
        }
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // One budget covers all 14 runs, seven readers with two shapes each, including building the
    // texts and writing the files. The scale factor stretches it.
    EXPECT_LT(took.count(), 1.0 * kTestTimeScale);
}

// A stored pattern text that does not read could never be read back as a pattern: writing the
// project leaves it out instead of failing.
TEST(DeepJson, StoredPatternTextsThatDoNotReadAreLeftOutOfTheDocument)
{
    // Declared outside the macro, whose statement runs in a scope of its own, so that the result
    // can still be checked afterwards.
    nlohmann::json written;
    // One text that reads, one that is malformed and one that passes the 256-level limit with 300
    // levels. Only the first may appear in the array.
    EXPECT_NO_THROW(written = model::writeCustomPatterns({R"({"id":"my-1"})", "{broken", nestedJson(300)}));
    EXPECT_EQ(written.dump(), R"([{"id":"my-1"}])");
}
