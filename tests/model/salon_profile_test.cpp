/*
 * Checks how a SalonProfile gets its defaults, turns into JSON and back, and is kept on disk. The
 * first group converts in memory through read() and json(p); the fixture tests go through
 * readSalonProfileFile and writeSalonProfileFile inside a temporary folder. Both hold the code to
 * one promise: absent keys take defaults, and a failed read or write leaves the profile or the old
 * file as it was. Expected texts are Russian, so a language loaded by one test has to be gone
 * before the next.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "model/salon_profile.h"
#include "platform/file_size_limit.h"
#include "scoped_language.h"
#include "temp_folder.h"

namespace fs = std::filesystem;
using nlohmann::json;
using qor::model::readSalonProfileFile;
using qor::model::SalonProfile;
using qor::model::WorkPrices;
using qor::model::writeSalonProfileFile;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

SalonProfile read(const std::string& text) { return json::parse(text).get<SalonProfile>(); }

TEST(SalonProfileJson, DefaultsAndAnEmptyObject)
{
    const SalonProfile p;
    EXPECT_EQ(p.name, "Салон плитки");
    EXPECT_EQ(p.signTitle, "Менеджер");
    EXPECT_EQ(p.validDays, 14);
    EXPECT_EQ(p.footer,
              "Предложение не является публичной офертой. Количество рассчитано по раскладке с запасом на подрезку.");
    EXPECT_EQ(p.works, (WorkPrices{true, 180000, 150000, 5000, 35000, 30000, 0, {}}));
    EXPECT_TRUE(p.hidden.empty());
    EXPECT_EQ(read("{}"), p);
    // Neither the format id nor the version is checked, so a foreign id still reads as a default
    // profile.
    EXPECT_EQ(read(R"({"format":"other-format","version":9})"), p);
}

TEST(SalonProfileJson, DefaultTextsFollowTheLanguage)
{
    // Must come before the profile is built: the default texts are taken in the language in force
    // at construction. Its destructor goes back to Russian for the tests that follow.
    const ScopedLanguage english("en", R"({"Салон плитки": "Tile salon", "Менеджер": "Manager"})");
    const SalonProfile p;
    EXPECT_EQ(p.name, "Tile salon");
    EXPECT_EQ(p.signTitle, "Manager");
    EXPECT_EQ(read("{}").name, "Tile salon");
}

TEST(SalonProfileJson, AWorksObjectReplacesTheDefaultPricesWhole)
{
    const SalonProfile empty = read(R"({"works": {}})");
    // A works block starts from WorkPrices{}, not from the salon's own defaults, so the 180000 and
    // the other default prices do not survive an empty object. Keys outside the block, such as
    // name, still get theirs.
    EXPECT_EQ(empty.works, WorkPrices{});
    EXPECT_EQ(empty.name, "Салон плитки");

    WorkPrices enabledOnly;
    enabledOnly.enabled = true;
    EXPECT_EQ(read(R"({"works": {"enabled": true}})").works, enabledOnly);
}

TEST(SalonProfileJson, DefaultProfileWritesEveryKeyButHidden)
{
    const json j = SalonProfile{};
    std::vector<std::string> keys;
    for (const auto& [key, value] : j.items()) keys.push_back(key);
    // The JSON object iterates its keys in alphabetical order, so a new key belongs at its sorted
    // place here. The empty hidden list is what keeps "hidden" out.
    EXPECT_EQ(keys, (std::vector<std::string>{"address", "bank", "email", "footer", "format", "inn", "kpp",
                                              "legalName", "logoFile", "name", "ogrn", "phone", "signName",
                                              "signTitle", "site", "validDays", "version", "works"}));
    EXPECT_EQ(j["format"], "qor-salon-profile");
    EXPECT_EQ(j["version"], 1);
    EXPECT_EQ(j.get<SalonProfile>(), SalonProfile{});

    SalonProfile p;
    p.inn = "7701234567";
    p.validDays = 30;
    p.hidden = {"group:works", "sku-1"};
    qor::model::CustomLine demolition;
    demolition.id = "w1";
    demolition.name = "Демонтаж";
    demolition.price = 100000;
    p.works.extra.push_back(demolition);
    EXPECT_EQ(json(p)["hidden"].size(), 2u);
    EXPECT_EQ(json(p).get<SalonProfile>(), p);
}

TEST(SalonProfileJson, ValuesAndWrongTypes)
{
    // Fractions are cut, not rounded: 21.9 gives 21. A boolean counts as a number here, so true
    // gives 1.
    EXPECT_EQ(read(R"({"validDays": 21.9})").validDays, 21);
    EXPECT_EQ(read(R"({"validDays": true})").validDays, 1);

    // 1e12 is a proper JSON number but does not fit the integer field; it has to fail instead of
    // wrapping round to some other day count.
    const char* bad[] = {
        R"({"validDays": "14"})", R"({"validDays": 1e12})", R"({"hidden": "a"})", R"({"hidden": [1]})",
        R"({"works": []})",       R"({"name": null})",      R"([])",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        SalonProfile target;
        // A name unlike the default shows up both a half-done read and a reset to defaults.
        target.name = "Мой салон";
        EXPECT_THROW(json::parse(text).get_to(target), json::exception);
        EXPECT_EQ(target.name, "Мой салон");
    }
}

class SalonProfileFile : public testing::Test {
protected:
    std::string path(const std::string& name) const { return folder_.file(name); }
    static std::string contents(const std::string& file) { return TempFolder::read(file); }
    // Binary mode keeps the bytes exactly as given on every platform. The stream is a temporary,
    // so the file is flushed and closed before put() returns.
    static void put(const std::string& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

    // GoogleTest builds a new fixture for each test, so files written by one test are not seen by
    // another.
    TempFolder folder_{"qor_profile_"};
};

TEST_F(SalonProfileFile, MissingFileLeavesProfileAndErrorAlone)
{
    SalonProfile p;
    p.name = "Мой салон";
    // Text put in beforehand tells an untouched error from a cleared one. A false result with no
    // new error is how a caller recognises a missing file.
    std::string error = "earlier";
    EXPECT_FALSE(readSalonProfileFile(path("absent.json"), p, error));
    EXPECT_EQ(error, "earlier");
    EXPECT_EQ(p.name, "Мой салон");
}

TEST_F(SalonProfileFile, ReadsAFileWithAnyFormatId)
{
    put(path("p.json"), R"({"format": "other", "name": "Плитка-Центр", "hidden": ["group:works"]})");
    SalonProfile p;
    std::string error;
    ASSERT_TRUE(readSalonProfileFile(path("p.json"), p, error));
    EXPECT_EQ(p.name, "Плитка-Центр");
    EXPECT_EQ(p.hidden, std::vector<std::string>{"group:works"});
    EXPECT_TRUE(error.empty());

    put(path("empty_object.json"), "{}");
    // p still holds the name and hidden list of the first file. Equality with a fresh profile
    // proves that a read replaces the whole profile and does not merge into it.
    ASSERT_TRUE(readSalonProfileFile(path("empty_object.json"), p, error));
    EXPECT_EQ(p, SalonProfile{});
}

TEST_F(SalonProfileFile, DamagedFileIsReportedAndNothingOfItIsKept)
{
    // Two values in a row and a comment count as damage too. The last text is valid JSON whose
    // name could be read before validDays fails, so it catches a reader that fills the caller's
    // profile field by field.
    const char* damaged[] = {"", "[]", "not json", "{} {}", "{/* note */}", R"({"name": "X", "validDays": "x"})"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        put(path("p.json"), text);
        SalonProfile p;
        std::string error;
        EXPECT_FALSE(readSalonProfileFile(path("p.json"), p, error));
        EXPECT_THAT(error, StartsWith("Профиль салона повреждён: "));
        // A reason has to follow the fixed prefix.
        EXPECT_GT(error.size(), std::string("Профиль салона повреждён: ").size());
        EXPECT_EQ(p, SalonProfile{});
    }
}

TEST_F(SalonProfileFile, WritesIndentedSortedUtf8AndReadsItBack)
{
    SalonProfile p;
    p.name = "Салон «Мозаика»";
    // A lone 0xFF byte is not valid UTF-8. The writer puts U+FFFD (EF BF BD) in its place, so one
    // bad byte does not stop the profile from being saved.
    p.signName = std::string("Иванов\xff");
    const std::string file = path("user/nested/salon_profile.json");
    std::string error;
    ASSERT_TRUE(writeSalonProfileFile(file, p, error)) << error;
    const std::string text = contents(file);
    EXPECT_THAT(text, StartsWith("{\n  \"address\": \"\",\n  \"bank\": \"\","));
    EXPECT_THAT(text, HasSubstr("\"name\": \"Салон «Мозаика»\""));
    EXPECT_THAT(text, HasSubstr("\"signName\": \"Иванов\xEF\xBF\xBD\""));
    EXPECT_FALSE(fs::exists(file + ".tmp"));

    SalonProfile back;
    ASSERT_TRUE(readSalonProfileFile(file, back, error)) << error;
    // The replacement is permanent: the file no longer knows the original byte, so the expected
    // profile is adjusted before comparing.
    p.signName = "Иванов\xEF\xBF\xBD";
    EXPECT_EQ(back, p);
}

TEST_F(SalonProfileFile, WritingReplacesTheOldProfile)
{
    const std::string file = path("salon_profile.json");
    put(file, R"({"name": "Старый"})");
    SalonProfile p;
    p.name = "Новый";
    std::string error;
    ASSERT_TRUE(writeSalonProfileFile(file, p, error)) << error;
    SalonProfile back;
    ASSERT_TRUE(readSalonProfileFile(file, back, error));
    EXPECT_EQ(back.name, "Новый");
}

TEST_F(SalonProfileFile, FailedWriteKeepsTheOldFileAndSaysWhy)
{
    const std::string file = path("salon_profile.json");
    const std::string old = R"({"name": "Старый"})";
    SalonProfile p;
    p.name = "Новый";
    std::string error;

    put(file, old);
    {
        // The profile's JSON is far longer than this limit, so the write breaks off. The block
        // keeps the limit to this one call, and the checks below run without it.
        FileSizeLimit limit(16);
        EXPECT_FALSE(writeSalonProfileFile(file, p, error));
    }
    EXPECT_EQ(error, "Профиль салона не записан: Файл слишком велик для этого диска — «" + file + "»");
    // The old content survives because the target is not touched until the new text is complete;
    // the partial .tmp file is removed as well.
    EXPECT_EQ(contents(file), old);
    EXPECT_FALSE(fs::exists(file + ".tmp"));
}

TEST_F(SalonProfileFile, FailedReplaceReportsTheSystemError)
{
    const std::string file = path("salon_profile.json");
    // A folder with something in it stands where the file should go, so the final replacement
    // cannot succeed. The folder and its content must outlive the attempt.
    fs::create_directories(fs::path(file) / "inside");
    std::string error;
    EXPECT_FALSE(writeSalonProfileFile(file, SalonProfile{}, error));
    EXPECT_EQ(error, "Профиль салона не записан: Это папка — «" + file + "»");
    EXPECT_TRUE(fs::is_directory(fs::path(file) / "inside"));
}

}  // namespace
