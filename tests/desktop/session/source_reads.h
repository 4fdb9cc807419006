#pragma once
// Finds, in the text of a C++ source file, the ways it may read a file other than through
// readWholeFile: streams and C files, Qt's whole-device reads, picture readers and loads by path,
// reads of a QFile, and the system's read and memory mapping.

#include <string>
#include <string_view>

namespace qor::testing {

/// The source's code: comments and string literals blanked, #include lines dropped.
std::string sourceCode(std::string_view text);
/// How many reads the source text holds of the kinds: `std::ifstream`, `readAll(`, `fopen(`; a
/// construction of a `QImageReader`; a `QImage`, `QPixmap` or `QSvgRenderer` made from one argument
/// (a path, or for an SVG renderer its bytes too: the text does not tell them apart) or loaded
/// (`.load(` on one declared in the file, `QImage::load`, `QPixmap::load`, `QSvgRenderer::load`); a
/// read or map of
/// a `QFile` declared in the file (`read`, `readLine`, `peek`, `map`; `QFile::read`, `QFile::map`);
/// the system's `::read(` and `mmap(`.
int sourceReads(std::string_view text);

}  // namespace qor::testing
