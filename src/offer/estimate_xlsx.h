#pragma once
// The estimate as an XLSX workbook: the sheet "Смета" with live formulas that carry the program's
// own figures as cached values, the cut list and, with warnings, the warnings sheet.

#include <string>
#include <string_view>

namespace qor::model {
struct Catalog;
struct Project;
struct ProjectEstimate;
}  // namespace qor::model

namespace qor {

/// The caller's texts of the header block; the project name is appended to the title.
struct EstimateXlsxInfo {
    std::string title;
    std::string date;
    std::string salon;
};

/// Writes the workbook to a UTF-8 path; false with a message for the user in error.
bool writeEstimateXlsx(const std::string& path, const model::Project& project, const model::Catalog& catalog,
                       const model::ProjectEstimate& estimate, std::string& error, const EstimateXlsxInfo& info);
/// The number format of money in a currency, by its three-letter code.
std::string xlsxCurrencyFormat(std::string_view currency);
/// Column letters of a 0-based column: A, …, Z, AA, …
std::string xlsxColumnName(int column);
/// A1-style reference of a 0-based row and column.
std::string xlsxCellRef(int row, int column);

}  // namespace qor
