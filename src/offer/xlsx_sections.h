#pragma once
// Inside the estimate workbook writer: the cell formats, the state of the "Смета" sheet while it is
// written, and the sections below the tile table.

#include <string>
#include <string_view>
#include <vector>

struct lxw_format;
struct lxw_worksheet;

namespace qor::model {
struct Catalog;
struct ProjectEstimate;
}  // namespace qor::model

namespace qor {

/// The cell formats of one workbook.
struct XlsxFormats {
    lxw_format* title = nullptr;
    lxw_format* header = nullptr;
    lxw_format* text = nullptr;
    lxw_format* integer = nullptr;
    lxw_format* percent = nullptr;
    lxw_format* decimal = nullptr;
    /// A quantity's decimal with three to six places, [0] for three: a typed 2,455 shows as held.
    lxw_format* finer[4] = {};
    lxw_format* money = nullptr;
    lxw_format* moneyTotal = nullptr;
    lxw_format* note = nullptr;
};

/// Writes the profiles section when the estimate has profile lines; row and number advance.
void xlsxProfilesSection(lxw_worksheet* sheet, int& row, int& number, const model::ProjectEstimate& estimate,
                         const model::Catalog& catalog, const XlsxFormats& formats, std::vector<std::string>& ranges);
/// Writes the materials, plumbing and furniture, and finishes sections, each when it has lines.
void xlsxGoodsSections(lxw_worksheet* sheet, int& row, int& number, const model::ProjectEstimate& estimate,
                       const model::Catalog& catalog, const XlsxFormats& formats, std::vector<std::string>& ranges);
/// Writes the works section when the estimate has work lines.
void xlsxWorksSection(lxw_worksheet* sheet, int& row, int& number, const model::ProjectEstimate& estimate,
                      const XlsxFormats& formats, std::vector<std::string>& ranges);

}  // namespace qor

namespace qor {

/// The formula with every "{R}" replaced by the 1-based number of the 0-based row.
std::string xlsxRowFormula(std::string_view pattern, int row);
/// The running number in A, the discount rate in R and the total after discount in S of a line row.
void xlsxLineTail(lxw_worksheet* sheet, int row, int number, double discountPct, double totalRoubles,
                  const XlsxFormats& formats);

}  // namespace qor
