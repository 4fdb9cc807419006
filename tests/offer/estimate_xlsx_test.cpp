/*
 * Checks the small helpers behind the estimate workbook (column names, cell references, row
 * formulas, currency formats) and the writer's success and failure results. Rows and columns are
 * counted from zero in code and appear one-based in the sheet.
 */
#include <gtest/gtest.h>

#include "model/project.h"
#include "offer/estimate_xlsx.h"
#include "offer/xlsx_sections.h"
#include "temp_folder.h"
#include "xlsx_cases.h"

TEST(EstimateXlsx, ColumnNamesAndCellReferences)
{
    // Names have no zero digit, so they get longer after 25 and after 701: 26 is AA rather than
    // BA, and 702 is AAA.
    const struct {
        int column;
        const char* name;
    } cases[] = {{0, "A"}, {18, "S"}, {25, "Z"}, {26, "AA"}, {51, "AZ"}, {52, "BA"}, {701, "ZZ"}, {702, "AAA"}};
    for (const auto& c : cases) EXPECT_EQ(qor::xlsxColumnName(c.column), c.name) << c.column;
    EXPECT_EQ(qor::xlsxCellRef(0, 0), "A1");
    EXPECT_EQ(qor::xlsxCellRef(4, 11), "L5");
    // Each {R} becomes the row plus one, so row 4 gives Q5 in both places.
    EXPECT_EQ(qor::xlsxRowFormula("=Q{R}-ROUND(Q{R}*R{R},2)", 4), "=Q5-ROUND(Q5*R5,2)");
}

TEST(EstimateXlsx, CurrencyFormats)
{
    EXPECT_EQ(qor::xlsxCurrencyFormat("RUB"), "#,##0.00\\ \"₽\"");
    EXPECT_EQ(qor::xlsxCurrencyFormat("KZT"), "#,##0.00\\ \"₸\"");
    EXPECT_EQ(qor::xlsxCurrencyFormat("EUR"), "#,##0.00\\ \"€\"");
    EXPECT_EQ(qor::xlsxCurrencyFormat("USD"), "\"$\"#,##0.00");
    EXPECT_EQ(qor::xlsxCurrencyFormat("GBP"), "#,##0.00");
    EXPECT_EQ(qor::xlsxCurrencyFormat(""), "#,##0.00");
}

TEST(EstimateXlsx, WritesAFileOrSaysWhyNot)
{
    TempFolder folder("qor_xlsx_");
    const qor::model::Catalog catalog = xlsx_cases::catalog();
    const qor::model::ProjectEstimate e = xlsx_cases::everyKind(catalog, true);
    std::string error;
    const std::string path = folder.file("смета.xlsx");
    ASSERT_TRUE(qor::writeEstimateXlsx(path, {}, catalog, e, error, {"Смета", "", ""})) << error;
    EXPECT_TRUE(error.empty());
    // An xlsx workbook is a zip archive, and those begin with "PK".
    EXPECT_EQ(TempFolder::read(path).substr(0, 2), "PK");

    const std::string missing = folder.file("нет/папки/смета.xlsx");
    EXPECT_FALSE(qor::writeEstimateXlsx(missing, {}, catalog, e, error, {"Смета", "", ""}));
    EXPECT_EQ(error, "Папка не найдена — «" + missing + "»");
    // The writer reports the missing folder and does not create it.
    EXPECT_FALSE(std::filesystem::exists(folder.file("нет")));
}
