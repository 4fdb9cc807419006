#pragma once
// The last step of every sheet: the page border, the title block in the lower-right corner (the
// compact block for the client or the GOST drawing stamp with its binding-margin columns) and the
// sheet heading in the upper-left corner.

#include <string>

namespace qor::sheet {

struct Sheet;
struct SheetOptions;

/// The block chosen by the options' title style with the page border, then the sheet heading.
/// A scale ≤ 0 means the sheet has none.
void drawFrame(Sheet& sheet, const SheetOptions& options, const std::string& title, double scale, int number);
/// The compact 185 × 40 mm title block and the page border.
void titleBlock(Sheet& sheet, const SheetOptions& options, const std::string& title, double scale, int number);
/// The 185 × 55 mm drawing stamp, the page border and the binding-margin columns.
void stamp(Sheet& sheet, const SheetOptions& options, const std::string& title, double scale, int number);
/// Sets the sheet's stamp band from the options, then draws the frame with the provisional number 1.
void addTitleBlock(Sheet& sheet, const SheetOptions& options, const std::string& title, double scale);

}  // namespace qor::sheet
