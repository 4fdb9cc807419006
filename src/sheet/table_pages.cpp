// Splitting a ruled table over pages: each page holds a header allowance and the rows that fit.
#include "sheet/table_pages.h"

namespace qor::sheet {

double tableTop(const SheetOptions& options) { return options.height - 5 - 16; }

double tableUsableHeight(const SheetOptions& options) { return tableTop(options) - (stampHeight(options) + 11); }

std::vector<std::size_t> tablePageStarts(const std::vector<TableColumn>& columns,
                                         const std::vector<std::vector<std::string>>& rows, double usable)
{
    std::vector<std::size_t> starts{0};
    double used = 6;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        used += tableRowHeight(columns, rows[i], 6);
        if (i > starts.back() && used > usable) {
            starts.push_back(i);
            used = 6 + tableRowHeight(columns, rows[i], 6);
        }
    }
    return starts;
}

std::string pageSuffix(std::size_t page, std::size_t pages)
{
    return pages > 1 ? " (" + std::to_string(page + 1) + ")" : "";
}

}  // namespace qor::sheet
