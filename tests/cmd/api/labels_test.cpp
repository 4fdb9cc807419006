/*
 * Checks where the label of a tool's parameter comes from. fillParamLabels keeps a label already
 * set, then looks the key up in the paramLabels dictionary, then tries labelFromDescription and
 * finally falls back to the key itself.
 */
#include <string>

#include <gtest/gtest.h>

#include "cmd/api/labels.h"

using namespace qor::cmd::api;

TEST(ParamLabels, DictionaryHoldsEveryKeyOnce)
{
    const auto& labels = paramLabels();
    // Adding or removing a dictionary entry means changing this count as well.
    EXPECT_EQ(labels.size(), 105u);
    EXPECT_EQ(labels.at("width"), "Ширина");
    EXPECT_EQ(labels.at("x"), "X");
    EXPECT_EQ(labels.at("kind"), "Вид");
    EXPECT_EQ(labels.at("hour"), "Время");
    // Both calls must return the same object, so the dictionary is not built anew for a call and
    // references into it stay usable.
    EXPECT_EQ(&labels, &paramLabels());
}

TEST(LabelFromDescription, CutsAtTheFirstSeparator)
{
    struct Case {
        const char* description;
        const char* label;
    };
    // Full stop, comma, colon, dash, opening round bracket and double quote cut the text, and
    // spaces before the cut are dropped while leading ones stay. Square brackets give no
    // protection: "[dx, dy]" is cut at its comma. An empty result means that no label could be
    // made.
    const Case cases[] = {
        {"Отразить слева направо.", "Отразить слева направо"},
        {"Прогиб дуги от хорды, мм.", "Прогиб дуги от хорды"},
        {"Радиус дуги по оси, мм (не меньше половины хорды).", "Радиус дуги по оси"},
        {"Шторку — на ванну рядом с точкой (x, y): стеклянную на борт, тканевую штангой над передним бортом.",
         "Шторку"},
        // A separator inside «…» belongs to a quoted sample and cuts nothing.
        {"Высоты углов через «;», мм или с единицами: «2700; 2712; 2,695 м; 2705».", "Высоты углов через «;»"},
        {"Дата «дд.мм.гггг».", "Дата «дд.мм.гггг»"},
        {"Номер КП («КП-0925-01»).", "Номер КП"},
        {"Сдвиг [dx, dy], мм.", "Сдвиг [dx"},
        {"Имя \"по-русски\"", "Имя"},
        {"  с отступом: да", "  с отступом"},
        {"Без разделителя", "Без разделителя"},
        {": сначала разделитель", ""},
        {"", ""},
        // 30 Cyrillic letters are 60 bytes and pass; 31 are too long.
        {"ШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШ.", "ШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШ"},
        {"ШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШ.", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(labelFromDescription(c.description), c.label) << c.description;
}

TEST(FillParamLabels, DictionaryThenDescriptionThenKey)
{
    Tool tool;
    // The description of "width" is usable but loses to the dictionary. "longOne" is one byte over
    // the limit of 60 and "leading" starts with a separator, so both get an empty label from the
    // description and end up with their key.
    tool.params = {
        Param("width", ParamType::Length, "Что угодно: не отсюда.", false),
        Param("x", ParamType::Length, "", false),
        Param("kind", ParamType::Enum, "", false),
        Param("sagitta", ParamType::Length, "Прогиб дуги от хорды, мм.", false),
        Param("longOne", ParamType::String, std::string(61, 'a'), false),
        Param("leading", ParamType::String, "(в скобках)", false),
        Param("own", ParamType::String, "Описание.", false),
        Param("depth", ParamType::Length, "", false),
    };
    // Set before the call, as the function must leave these two labels alone.
    tool.params[6].label = "Своя подпись";
    tool.params[7].label = "Моя глубина";
    fillParamLabels(tool);
    // Listed in the order of tool.params, since the loop below pairs them by index.
    const char* expected[] = {"Ширина", "X", "Вид", "Прогиб дуги от хорды", "longOne", "leading",
                              "Своя подпись", "Моя глубина"};
    for (std::size_t i = 0; i < tool.params.size(); ++i) EXPECT_EQ(tool.params[i].label, expected[i]) << i;
}
