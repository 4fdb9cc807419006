/*
 * Checks the text the crash reporter leaves in "crash.log" and the marker file beside it that
 * records how much of the report was already seen. The reporter is installed in forked children,
 * because a process gets one report and the test process must not use up its own. A child hands
 * its result back through the files of a TempFolder or through its exit code, since its changes to
 * memory are lost with it. The parent waits for the child to end, then takes the report apart with
 * parseCrashRecords and compares the parts.
 */
#include "platform/crash_report.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "crash_child.h"
#include "platform/build_info.h"
#include "temp_folder.h"

namespace qor::platform {
namespace {

// Whether a text is a time of day "HH:MM:SS" (or, with the date, "YYYY-MM-DD HH:MM:SS").
bool looksLikeTime(std::string_view text, std::string_view shape)
{
    // Equal lengths keep text[i] in range below. A '9' in the shape stands for any digit and other
    // characters for themselves, so "12:05:33 " fits "99:99:99 ".
    if (text.size() != shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == '9' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != shape[i]) return false;
    return true;
}

// The actions of a record without their time of day, after checking that each has one.
std::vector<std::string> actionTexts(const CrashRecord& record)
{
    std::vector<std::string> texts;
    for (const auto& entry : record.actions) {
        // Eight characters of time and one blank make nine, so the action's own text begins at
        // offset 9.
        EXPECT_TRUE(looksLikeTime(std::string_view(entry).substr(0, 9), "99:99:99 ")) << entry;
        texts.push_back(entry.substr(9));
    }
    return texts;
}

// The records that a child leaves in the folder after noting the actions and writing one report.
std::vector<CrashRecord> reportAfter(const TempFolder& folder, const std::vector<std::string>& actions)
{
    // writeCrashReport returns to its caller, so the child runs to its end and runInChild gives it
    // exit code 0.
    const int status = runInChild([&] {
        installCrashHandler(folder.path());
        for (const auto& action : actions) noteAction(action);
        writeCrashReport("Проверка отчёта.");
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return parseCrashRecords(TempFolder::read(folder.file("crash.log")));
}

TEST(CrashReport, RecordHasHeaderReasonAndActionsOldestFirst)
{
    TempFolder folder;
    const auto records = reportAfter(folder, {"Открыт проект", "Стена 1: длина 2400"});
    ASSERT_EQ(records.size(), 1u);
    const std::string lead = std::string("=== Сбой QORVANE 3D ") + buildVersion() + " (сборка " + buildId() + ") ";
    const auto& header = records[0].header;
    ASSERT_TRUE(header.starts_with(lead)) << header;
    ASSERT_TRUE(header.ends_with(" ===")) << header;
    // The last four characters are " ===", so what lies between them and the lead is the date and
    // time.
    EXPECT_TRUE(looksLikeTime(header.substr(lead.size(), header.size() - lead.size() - 4), "9999-99-99 99:99:99"));
    EXPECT_EQ(records[0].reason, "Проверка отчёта.");
    EXPECT_EQ(actionTexts(records[0]), (std::vector<std::string>{"Открыт проект", "Стена 1: длина 2400"}));
    EXPECT_FALSE(records[0].hasStack);
    // The report opens with a line break even in a new file; parseCrashRecords needs that empty
    // line to recognise a record.
    EXPECT_TRUE(TempFolder::read(folder.file("crash.log")).starts_with("\n=== Сбой"));
}

TEST(CrashReport, RingKeepsTheLast32ActionsOldestFirst)
{
    // 32 just fills the ring, 33 pushes out one action, and 70 goes round more than twice and
    // leaves actions 39 to 70.
    for (const int count : {32, 33, 70}) {
        TempFolder folder;
        std::vector<std::string> actions;
        for (int i = 1; i <= count; ++i) actions.push_back("действие " + std::to_string(i));
        const auto records = reportAfter(folder, actions);
        ASSERT_EQ(records.size(), 1u);
        const std::vector<std::string> kept(actions.end() - 32, actions.end());
        EXPECT_EQ(actionTexts(records[0]), kept) << count << " actions";
    }
}

TEST(CrashReport, LongActionKeepsItsFirst150Bytes)
{
    TempFolder folder;
    // The first action is twice the limit and the second exactly at it, so the cut must neither
    // spill into the next action nor shorten one that fits.
    const auto records = reportAfter(folder, {std::string(300, 'x'), std::string(150, 'y')});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(actionTexts(records[0]), (std::vector<std::string>{std::string(150, 'x'), std::string(150, 'y')}));
}

TEST(CrashReport, LongCyrillicActionIsCutBeforeTheCharacterItWouldSplit)
{
    // 150 bytes are left for the action: "x" and 74 two-byte letters fill 149, the 75th would not fit.
    std::string action = "x";
    // The one-byte "x" puts the letters at odd offsets, so byte 150 falls inside a letter; without
    // it 75 letters would fill the 150 bytes exactly.
    for (int i = 0; i < 100; ++i) action += "Ж";
    TempFolder folder;
    const auto records = reportAfter(folder, {action});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(actionTexts(records[0]), (std::vector<std::string>{action.substr(0, 149)}));
}

TEST(CrashReport, WholeUtf8PrefixNeverEndsInsideACharacter)
{
    const std::string text = "ab\u0416\u20ac\U0001F600";  // 2 + 2 + 3 + 4 bytes
    struct Case {
        std::size_t limit;
        std::size_t length;
    };
    // A limit inside a character falls back to where that character starts: 10 gives 7, as the
    // last one needs bytes 7 to 10 whole. A limit past the end gives the full 11.
    for (const Case c : {Case{0, 0}, {2, 2}, {3, 2}, {4, 4}, {5, 4}, {6, 4}, {7, 7}, {10, 7}, {11, 11}, {50, 11}})
        EXPECT_EQ(wholeUtf8Prefix(text, c.limit), c.length) << c.limit;
}

TEST(CrashReport, OnlyTheFirstReportOfAProcessCountsEvenWhenItFailed)
{
    TempFolder folder;
    // The first report has no folder to go to. The second has a good one, yet no file appears, so
    // the failed attempt has already used up the process's single report.
    const int status = runInChild([&] {
        installCrashHandler(folder.file("missing"));
        writeCrashReport("Первый отчёт.");
        installCrashHandler(folder.path());
        writeCrashReport("Второй отчёт.");
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_FALSE(std::filesystem::exists(folder.file("crash.log")));

    const int twice = runInChild([&] {
        installCrashHandler(folder.path());
        writeCrashReport("Первый отчёт.");
        writeCrashReport("Второй отчёт.");
    });
    ASSERT_TRUE(WIFEXITED(twice));
    const auto records = parseCrashRecords(TempFolder::read(folder.file("crash.log")));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].reason, "Первый отчёт.");
}

// Whether the child started in the folder finds that the report grew since the previous look.
bool crashedLastTimeIn(const std::string& folder)
{
    // Each call is a new process, like a new start of the program. The child leaves with its own
    // exit code before runInChild's exit with 0, so 1 can only mean that growth was found.
    const int status = runInChild([&] {
        installCrashHandler(folder);
        ::_exit(crashedLastTime() ? 1 : 0);
    });
    EXPECT_TRUE(WIFEXITED(status));
    return WEXITSTATUS(status) == 1;
}

TEST(CrashReport, GrownReportIsNoticedOnceThroughTheMarker)
{
    TempFolder folder;
    EXPECT_FALSE(crashedLastTimeIn(folder.path()));
    EXPECT_TRUE(std::filesystem::exists(folder.file("crash.log")));
    EXPECT_EQ(TempFolder::read(folder.file("crash.log.seen")), "0");

    reportAfter(folder, {"Открыт проект"});
    // The look itself moves the marker up to the report's present size, which is why the same
    // question asked again gives false.
    EXPECT_TRUE(crashedLastTimeIn(folder.path()));
    EXPECT_FALSE(crashedLastTimeIn(folder.path()));
    EXPECT_EQ(TempFolder::read(folder.file("crash.log.seen")),
              std::to_string(std::filesystem::file_size(folder.file("crash.log"))));
}

TEST(CrashReport, ShortenedReportOrUnreadableMarker)
{
    TempFolder folder;
    // A report of 100 bytes against a marker of 250 has shrunk, which is no crash, and the marker
    // is set back to 100 so that later growth counts from there.
    folder.write("crash.log", std::string(100, 'x'));
    folder.write("crash.log.seen", "250");
    EXPECT_FALSE(crashedLastTimeIn(folder.path()));
    EXPECT_EQ(TempFolder::read(folder.file("crash.log.seen")), "100");

    // A marker without a number counts as nothing seen, so all 100 bytes are new. It is written
    // afresh each round because the look replaces it.
    for (const std::string marker : {"нет числа", "", "  -"}) {
        folder.write("crash.log.seen", marker);
        EXPECT_TRUE(crashedLastTimeIn(folder.path())) << marker;
    }
    // Blanks and a line break around the number do not spoil it: 100 equals the report's size.
    folder.write("crash.log.seen", " 100\n");
    EXPECT_FALSE(crashedLastTimeIn(folder.path()));
}

TEST(CrashReport, ReportThatCannotBeOpenedIsNoCrash)
{
    TempFolder folder;
    EXPECT_FALSE(crashedLastTimeIn(folder.file("missing")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("missing")));
}

}  // namespace
}  // namespace qor::platform
