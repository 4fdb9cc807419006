#pragma once
// Every file the road writes opened by a program its format belongs to. Each check returns an empty
// text when the file passes, else what failed; a missing program fails with its name and the Debian
// package that brings it.

#include <string>
#include <utility>
#include <vector>

namespace qor::e2e {

/// A page size in millimetres.
using PageMm = std::pair<double, double>;

/// pdfinfo (the page count and each page's size, to a point) and qpdf --check; pdftoppm renders the
/// first page into `firstPagePng`.
std::string checkPdf(const std::string& path, const std::vector<PageMm>& pages, const std::string& firstPagePng);
/// xmllint parses the SVG and rsvg-convert renders it at 1 px per mm to the page's size.
std::string checkSvg(const std::string& path, PageMm page);
/// openpyxl reads the workbook (its sheets, the cut list's filter, the page setup) and headless
/// LibreOffice recalculates it, every formula giving the value the writer cached.
std::string checkXlsx(const std::string& path, const std::vector<std::string>& sheets, int cutRows);
/// The glTF validator finds no errors and `assimp info` loads meshes from the GLB.
std::string checkGlb(const std::string& path);
/// pngcheck accepts the file and its size is `width` × `height`.
std::string checkPng(const std::string& path, int width, int height);
/// exrheader reads the file and its data window is `width` × `height`.
std::string checkExr(const std::string& path, int width, int height);
/// sqlite3 answers "ok" to PRAGMA integrity_check on the project file.
std::string checkProjectFile(const std::string& path);

}  // namespace qor::e2e
