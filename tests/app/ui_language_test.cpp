/*
 * Checks how the interface language is chosen and put into effect. systemLanguage() is tried on
 * bare tag lists, then uiLanguage() weighs the QOR_LANG variable against the stored setting and
 * the system's languages. The remaining tests run installTranslator() and look at what it leaves
 * behind: stderr, the current language, the default QLocale and the QTranslator passed in.
 * Language and default locale belong to the whole process, so the fixture resets both after each
 * test.
 */
#include "app/ui_language.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

#include "app_fixture.h"
#include "base/translation.h"
#include "temp_folder.h"
#include "test_data.h"

namespace qor::app {
namespace {

// Every test leaves the process Russian, without a table, with the system's locale as the default.
class Language : public AppTest {
protected:
    void TearDown() override
    {
        loadTranslations("", "ru", nullptr);
        QLocale::setDefault(QLocale::system());
        AppTest::TearDown();
    }
};

TEST_F(Language, SystemLanguagesOfTheRussianReadingGroupGiveRussian)
{
    // One tag of the group anywhere in the list is enough: kk-KZ decides although de-DE comes
    // first. Letter case does not matter, the language part counts and not the region (sr-RU gives
    // en), and an empty list gives en.
    const struct {
        QStringList tags;
        const char* expected;
    } cases[] = {
        {{"de-DE", "kk-KZ"}, "ru"}, {{"en-GB"}, "en"},      {{"UK-ua"}, "ru"},       {{"mo"}, "ru"},
        {{"en-US", "hy-Latn-AM"}, "ru"}, {{}, "en"},        {{"rus"}, "en"},         {{"sr-RU"}, "en"},
    };
    for (const auto& c : cases) EXPECT_EQ(systemLanguage(c.tags), c.expected) << c.tags.join(',').toStdString();
}

TEST_F(Language, VariableThenSettingThenSystem)
{
    const QString system = systemLanguage(QLocale::system().uiLanguages());
    // Only the exact values "en" and "ru" count. "de" or an empty variable passes the choice on to
    // the setting, and an unknown setting passes it on to the system.
    const struct {
        const char* variable;
        const char* setting;
        QString expected;
    } cases[] = {
        {"en", "ru", "en"}, {"ru", "en", "ru"},  {"de", "en", "en"},    {"", "en", "en"},
        {"EN", nullptr, system}, {nullptr, "Русский", system}, {nullptr, nullptr, system},
    };
    for (const auto& c : cases) {
        const ScopedVariable variable("QOR_LANG", c.variable);
        // The setting outlives a row, so a row without one has to remove what the previous row
        // stored.
        if (c.setting)
            QSettings().setValue("language", c.setting);
        else
            QSettings().remove("language");
        EXPECT_EQ(uiLanguage(), c.expected) << (c.variable ? c.variable : "unset") << " / "
                                            << (c.setting ? c.setting : "unset");
    }
}

TEST_F(Language, EnglishLoadsItsTableWithTheUnitedStatesLocale)
{
    const ScopedVariable variable("QOR_LANG", "en");
    QTranslator translator;
    testing::internal::CaptureStderr();
    installTranslator(testDataFolder(), translator);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(currentLanguage(), "en");
    EXPECT_EQ(tr("Дверь"), "Door");
    EXPECT_EQ(QLocale(), QLocale(QLocale::English, QLocale::UnitedStates));
    // Qt's built-in texts are English already, so no Qt table is loaded.
    EXPECT_TRUE(translator.isEmpty());
}

TEST_F(Language, FailedTranslationIsReportedAndRussianKept)
{
    TempFolder data;
    const ScopedVariable variable("QOR_LANG", "en");
    QTranslator translator;
    testing::internal::CaptureStderr();
    installTranslator(data.path(), translator);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Нет файла перевода " + data.path() + "/i18n/en.json\n");
    EXPECT_EQ(currentLanguage(), "ru");
    EXPECT_EQ(QLocale(), QLocale(QLocale::Russian, QLocale::Russia));
    // Qt's own dialogs speak Russian too (qtbase_ru.qm of qt6-translations-l10n).
    EXPECT_TRUE(translator.filePath().endsWith("qtbase_ru.qm")) << translator.filePath().toStdString();
    // Translating through the application shows that the table was installed, not merely loaded.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Отмена");
}

TEST_F(Language, RussianNeedsNoTranslationFile)
{
    const ScopedVariable variable("QOR_LANG", "ru");
    QTranslator translator;
    testing::internal::CaptureStderr();
    installTranslator("/no/such/folder", translator);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(currentLanguage(), "ru");
    EXPECT_EQ(QLocale(), QLocale(QLocale::Russian, QLocale::Russia));
    EXPECT_FALSE(translator.isEmpty());
}

}  // namespace
}  // namespace qor::app
