/*
 * Checks the number text shown in fields, the callback that each field maker fills, and what a
 * refused tool call leaves in the log. The first two tests call free functions and compare what
 * they return. The last one runs tools on the fixture's workspace and reads the fixture's log.
 */
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ui/workspace/field_makers.h"
#include "workspace_fixture.h"

namespace qor::ui::testing {
namespace {

TEST(FieldMakers, FieldNumberInTheRussianInterface)
{
    struct Case {
        double value;
        const char* text;
    };
    // One decimal is kept and dropped when it rounds to zero, so 1199.96 becomes 1200 without
    // ",0". A tiny negative such as -0.04 must lose its minus sign with its digits, while -0.06
    // still rounds to "-0,1".
    for (const Case& c : std::vector<Case>{{2700, "2 700"}, {12.34, "12,3"}, {0.04, "0"}, {-0.04, "0"}, {-15, "-15"},
                                           {1199.96, "1 200"}, {0.06, "0,1"}, {-0.06, "-0,1"}, {1234567.5, "1 234 567,5"}})
        EXPECT_EQ(fieldNumber(c.value).toStdString(), c.text) << c.value;
}

TEST(FieldMakers, MakersFillOneCallbackByKind)
{
    const ContextField length = lengthField("Ш", 600, "Ширина", [](double) {});
    EXPECT_EQ(length.value, "600");
    EXPECT_EQ(length.suffix, "мм");
    EXPECT_EQ(length.kind, LengthKind);
    EXPECT_TRUE(length.onNumber);
    EXPECT_FALSE(length.onText);
    const ContextField angle = angleField("Угол", 45, {}, [](double) {});
    EXPECT_EQ(angle.suffix, "°");
    EXPECT_EQ(angle.kind, NumberKind);
    const ContextField name = nameField("Ванная", "Имя помещения", [](const QString&) {});
    EXPECT_EQ(name.label, "Имя");
    EXPECT_EQ(name.value, "Ванная");
    EXPECT_TRUE(name.suffix.isEmpty());
    EXPECT_EQ(name.kind, TextKind);
    EXPECT_TRUE(name.onText);
    EXPECT_FALSE(name.onNumber);
}

TEST_F(WorkspaceTest, RunFieldToolReportsARefusedCallAtLevelTwo)
{
    runFieldTool(ws, "room.edit", {{"room", roomIdOf(0)}, {"name", "Кухня"}});
    EXPECT_EQ(session.project.rooms.at(0).name, "Кухня");
    // Empties the log, so the single line counted below can only come from the refused call.
    log.take();
    runFieldTool(ws, "room.edit", {{"room", "nosuch"}, {"name", "Кухня"}});
    const std::vector<std::string> lines = log.take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("message:2:")) << lines[0];
}

}  // namespace
}  // namespace qor::ui::testing
