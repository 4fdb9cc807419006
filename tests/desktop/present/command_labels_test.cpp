/*
 * Checks how command tools turn into labels and palette entries. A label comes from a table keyed
 * by tool name, else from the head of the description, else it is the tool name itself. Hand-made
 * tools pin these rules one by one; the last two tests walk the default registry, so adding or
 * rewording a registered tool can make them fail.
 */
#include "desktop/present/command_labels.h"

#include <cctype>

#include <gtest/gtest.h>

#include "cmd/api/registry.h"
#include "desktop/present/fuzzy_search.h"

namespace qor::desktop {
namespace {

// Leaves the remaining fields at their defaults, so such a tool has just a name and a description
// to make a label from.
cmd::api::Tool tool(const std::string& name, const std::string& description)
{
    cmd::api::Tool t;
    t.name = name;
    t.description = description;
    return t;
}

TEST(CommandLabels, TableLabelWinsOverTheDescription)
{
    EXPECT_EQ(commandLabel(tool("wall.moveVertex", "Сдвинуть вершину (любую).")), "Стена плана: сдвинуть точку");
    EXPECT_EQ(commandLabel(tool("door.set", "")), "Дверь: открывание и порог");
}

TEST(CommandLabels, OtherToolsAreLabelledByTheHeadOfTheirDescription)
{
    // The description is cut at the first dot or opening bracket and blanks at the end are
    // dropped; colons and commas do not cut, so "1,5 м" stays whole. If nothing is left, the tool
    // name is the label.
    const struct {
        const char* description;
        const char* label;
    } cases[] = {
        {"Задать длину прямого участка стены плана по оси: конец участка уходит вдоль него, следующий участок "
         "сдвигается целиком (противоположная стена комнаты отъезжает).",
         "Задать длину прямого участка стены плана по оси: конец участка уходит вдоль него, следующий участок "
         "сдвигается целиком"},
        {"Повернуть изделие. Угол (в градусах) от оси.", "Повернуть изделие"},
        {"Без скобок и точки   ", "Без скобок и точки"},
        {"Размер 1,5 м", "Размер 1,5 м"},
        {"", "x.tool"},
        {"(скобка сначала)", "x.tool"},
        {".", "x.tool"},
        {"   . после пробелов", "x.tool"},
    };
    for (const auto& c : cases) EXPECT_EQ(commandLabel(tool("x.tool", c.description)), c.label) << c.description;
}

TEST(CommandLabels, PaletteEntryOfEachToolInOrder)
{
    EXPECT_TRUE(commandPaletteEntries({}).empty());
    const std::vector<PaletteEntry> entries =
        commandPaletteEntries({tool("door.set", "x"), tool("x.other", "Другое. Описание")});
    ASSERT_EQ(entries.size(), 2u);
    // The last field is the search text. It starts with the tool name, and the table adds further
    // words; a tool outside the table has its name alone there.
    EXPECT_EQ(entries[0],
              (PaletteEntry{"tool:door.set", "Дверь: открывание и порог", "Команда", "",
                            "door.set дверь открывание петли левая правая внутрь наружу порог отразить развернуть"}));
    EXPECT_EQ(entries[1], (PaletteEntry{"tool:x.other", "Другое", "Команда", "", "x.other"}));
}

TEST(CommandLabels, EveryRegisteredToolGetsALabelledEntryTheSearchFinds)
{
    const std::vector<cmd::api::Tool>& tools = cmd::api::defaultRegistry().tools;
    const std::vector<PaletteEntry> entries = commandPaletteEntries(tools);
    // Equal sizes are required first, because the loop pairs tools and entries by index.
    ASSERT_EQ(entries.size(), tools.size());
    for (std::size_t i = 0; i < tools.size(); ++i) {
        EXPECT_EQ(entries[i].id, "tool:" + tools[i].name);
        EXPECT_FALSE(entries[i].title.empty()) << tools[i].name;
    }
    // A keyword outside the title ranks the tool among the matches.
    const std::vector<std::size_t> found = rankPaletteEntries(entries, "затирка", 5);
    ASSERT_FALSE(found.empty());
    bool joint = false;
    // The tool may stand anywhere among the at most five results; its exact rank is left open.
    for (std::size_t i : found) joint = joint || entries[i].id == "tool:layout.setJoint";
    EXPECT_TRUE(joint);
}

// A label says what the tool does in words: none names an argument the way a call spells it
// ("размножить нишу count раз … с шагом step").
TEST(CommandLabels, NoLabelOfARegisteredToolNamesItsArguments)
{
    // The cast matters because labels are UTF-8: a negative char passed to isalnum is undefined.
    // In the default C locale Cyrillic bytes are not word characters, so a Latin name touching
    // Cyrillic letters still counts as a separate word.
    const auto isWordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (const cmd::api::Tool& tool : cmd::api::defaultRegistry().tools) {
        const std::string label = commandLabel(tool);
        for (const cmd::api::Param& param : tool.params) {
            // An argument's name, or one of the values it takes, as a word of the label.
            std::vector<std::string> ids = param.values;
            ids.push_back(param.name);
            for (const std::string& id : ids)
                for (std::size_t at = label.find(id); at != std::string::npos; at = label.find(id, at + 1)) {
                    const std::size_t end = at + id.size();
                    // Both neighbours must be a label end or a non-word character: "step" counts
                    // in "с шагом step" but not inside "steps". The position tests come first so
                    // that no index leaves the label.
                    const bool word = (at == 0 || !isWordChar(label[at - 1])) && (end == label.size() || !isWordChar(label[end]));
                    EXPECT_FALSE(word) << tool.name << ": «" << label << "» names " << id;
                }
        }
    }
    EXPECT_EQ(commandLabel(*cmd::api::defaultRegistry().find("niche.row")), "Ряд ниш");
}

}  // namespace
}  // namespace qor::desktop
