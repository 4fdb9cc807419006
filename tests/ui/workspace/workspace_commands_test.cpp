/*
 * Checks the path from a command script through the workspace to the session: running calls,
 * reporting errors and warnings, and stepping through history. The same runs leave notes in the
 * crash report's ring, whose text is made by actionNote and must stay valid UTF-8 when it is cut.
 * The signal list is read from the Qt meta object, so a renamed, added or reordered signal fails
 * here. Results are compared with the whole log, which pins the order of signals as well as their
 * content.
 */
#include <cstring>
#include <string>
#include <vector>

#include <QMetaMethod>

#include "cmd/api/tool_helpers.h"
#include "cmd/test_commands.h"
#include "ui/workspace/workspace.h"
#include "workspace_fixture.h"

namespace qor::ui::testing {
namespace {

using cmd::api::Call;
using cmd::api::Script;

// Whether the text is valid UTF-8 (every sequence complete, no stray continuation byte).
bool validUtf8(const std::string& text)
{
    // The loop has no step of its own; i moves on by the length of each sequence, so it always
    // stands on a lead byte.
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx
        // is 3 and 11110xxx is 4. The letter "Ж" is D0 96; D0 shifted right by 5 is 6, so its
        // length is 2. Anything else, such as a continuation byte in the lead place, gives 0.
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        // Length 0 must end the loop, since i would never advance. The second test keeps the inner
        // loop from reading past the end when the last sequence is cut.
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

// A tool that renames the project and reports the warnings of its argument, separated by "|".
void addWarningTool(desktop::Session& session)
{
    using namespace cmd::api;
    session.registry.add(cmd::api::Tool{"test.warn", "test tool", {Param("warnings", ParamType::String, "warnings", true)},
                              [](const Args& args, const model::Project&, const Context&, Built& built, Error&) {
                                  const QStringList parts = QString::fromStdString(args.getString("warnings")).split('|');
                                  for (const QString& part : parts) built.warnings.push_back(part.toStdString());
                                  // The tool has to build a real command, since the test expects
                                  // documentChanged before the warnings.
                                  built.command = std::make_unique<cmd::testing::AppendName>("w");
                                  return true;
                              }});
}

TEST(WorkspaceSignals, MetaObjectHoldsTheEighteenSignalsInTheirOrder)
{
    const QMetaObject& meta = Workspace::staticMetaObject;
    std::vector<std::string> names;
    // methodOffset skips the methods inherited from the base class, so only the workspace's own
    // are listed.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        EXPECT_EQ(meta.method(i).methodType(), QMetaMethod::Signal) << meta.method(i).name().toStdString();
        names.push_back(meta.method(i).name().toStdString());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"documentChanged", "drawingsChanged", "projectChanged", "brushChanged",
                                               "brushHoverChanged", "placingChanged", "selectionChanged", "roomChanged",
                                               "toolChanged", "toolSettingsChanged", "assistHoverChanged",
                                               "catalogChanged", "message", "historyStep", "workStarted",
                                               "workProgress", "workFinished", "flaggedChanged"}));
    // Equal count and offset mean that the class declares no properties of its own.
    EXPECT_EQ(meta.propertyCount(), meta.propertyOffset());
}

TEST(ActionNote, DealByNameOthersByTheirFirst120BytesOfWholeCharacters)
{
    // The arguments of deal.set are left out, so the client's name does not reach the crash
    // report.
    EXPECT_EQ(actionNote({"deal.set", {{"client", "Иванов"}}}), "deal.set");
    EXPECT_EQ(actionNote({"room.edit", {{"name", "Ванная"}}}), "room.edit {\"name\":\"Ванная\"}");
    const std::string longAscii(300, 'a');
    const std::string ascii = actionNote({"room.edit", {{"name", longAscii}}});
    // The limit counts the bytes of the JSON alone, not the tool name and the blank: 9 bytes of
    // opening and 111 letters here.
    EXPECT_EQ(ascii, "room.edit " + ("{\"name\":\"" + longAscii).substr(0, 120));
    // {"name":" is 9 bytes, so the 120th byte falls in the middle of a two-byte letter.
    std::string letters;
    for (int i = 0; i < 100; ++i) letters += "Ж";
    const std::string cyrillic = actionNote({"room.edit", {{"name", letters}}});
    // After the 9 opening bytes, 55 letters of two bytes reach 119. A 56th would need bytes 120
    // and 121, so it is dropped whole.
    EXPECT_EQ(cyrillic.size(), std::strlen("room.edit ") + 119);
    EXPECT_TRUE(validUtf8(cyrillic));
}

TEST_F(WorkspaceTest, FailingSecondCallReportsOnceAtLevelTwoAndChangesNothing)
{
    Script script;
    // The first call is valid and the second names an unknown tool, so the rename must not survive
    // the failure of the script.
    script.calls = {Call{"room.edit", {{"room", roomIdOf(0)}, {"name", "Кухня"}}}, Call{"no.such", {{"x", 1}}}};
    const cmd::api::ScriptResult result = ws.execute(script, true);
    EXPECT_FALSE(result.ok);
    const std::vector<std::string> lines = log.take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "message:2:" + result.error.message);
    EXPECT_EQ(session.project.rooms[0].name, "A");
    // Both calls are noted although the script failed. The JSON library sorts object keys, which
    // is why "name" precedes "room" whatever order the call gave.
    std::vector<std::string> noted = lastActions(2);
    EXPECT_EQ(noted[0], "room.edit {\"name\":\"Кухня\",\"room\":\"" + roomIdOf(0) + "\"}");
    EXPECT_EQ(noted[1], "no.such {\"x\":1}");

    // Without the report the caller alone learns of the failure.
    EXPECT_FALSE(ws.run(Call{"no.such", {}}, "", false).ok);
    EXPECT_TRUE(log.take().empty());
}

TEST_F(WorkspaceTest, WarningsOfAllCallsArePostedJoinedAfterTheChange)
{
    addWarningTool(session);
    // A current room is set and its signals are taken first, leaving only what the run itself
    // emits in the log.
    ws.setRoom(roomIdOf(0));
    log.take();
    Script script;
    script.calls = {Call{"test.warn", {{"warnings", "первое|второе"}}}, Call{"test.warn", {{"warnings", "третье"}}}};
    EXPECT_TRUE(ws.execute(script, false).ok);
    const std::vector<std::string> lines = log.take();
    EXPECT_EQ(lines, (std::vector<std::string>{"document", "message:1:первое; второе; третье"}));
}

TEST_F(WorkspaceTest, WithoutAProjectTheRunIsRefused)
{
    session.closeDiscarding();
    const cmd::api::ScriptResult result = ws.run(Call{"room.add", {{"name", "X"}}}, "Добавить", true);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(log.take(), (std::vector<std::string>{"message:2:Проект не открыт"}));
}

TEST_F(WorkspaceTest, UndoAndRedoAnnounceTheStepByItsLabel)
{
    // With an empty history neither step does anything, and no signal is sent.
    ws.undo();
    ws.redo();
    EXPECT_TRUE(log.take().empty());
    ws.setRoom(roomIdOf(0));
    ASSERT_TRUE(ws.run(Call{"room.edit", {{"room", roomIdOf(0)}, {"name", "Кухня"}}}, "Переименовать", true).ok);
    log.take();
    ws.undo();
    EXPECT_EQ(session.project.rooms[0].name, "A");
    // The change of the document is announced before the step, and the label is the one given to
    // run.
    EXPECT_EQ(log.take(), (std::vector<std::string>{"document", "history:undo:Переименовать"}));
    ws.redo();
    EXPECT_EQ(session.project.rooms[0].name, "Кухня");
    EXPECT_EQ(log.take(), (std::vector<std::string>{"document", "history:redo:Переименовать"}));
}

}  // namespace
}  // namespace qor::ui::testing
