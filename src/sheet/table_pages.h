#pragma once
// Long tables over several sheets: the table's top edge, the page height its rows may fill above
// the title block, and where each page starts.

#include <cstddef>
#include <string>
#include <vector>

#include "sheet/sheet.h"

namespace qor::sheet {

/// y of a page-long table's top edge, 16 mm under the page border.
double tableTop(const SheetOptions& options);
/// The height from the table's top down to 6 mm above the title block.
double tableUsableHeight(const SheetOptions& options);
/// The first row of every page: rows are added below a 6 mm header while they fit the usable
/// height, and every page takes at least its first row. One page (starting at 0) for no rows.
std::vector<std::size_t> tablePageStarts(const std::vector<TableColumn>& columns,
                                         const std::vector<std::vector<std::string>>& rows, double usable);
/// " (n)" when the table has more than one page, else empty.
std::string pageSuffix(std::size_t page, std::size_t pages);

}  // namespace qor::sheet
