// The reference readers themselves: a reader that is not installed fails its check by name and
// package instead of passing silently, and a file the reader refuses fails with the reader's words.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "e2e/reference_readers.h"
#include "temp_folder.h"

namespace qor::e2e {
namespace {

/// Runs with an empty search path, so that no outside program can be found.
class NoTools {
public:
    NoTools() : saved_(std::getenv("PATH") ? std::getenv("PATH") : "") { ::setenv("PATH", "/nonexistent", 1); }
    ~NoTools() { ::setenv("PATH", saved_.c_str(), 1); }
    NoTools(const NoTools&) = delete;
    NoTools& operator=(const NoTools&) = delete;

private:
    std::string saved_;
};

TEST(ReferenceReaders, AMissingReaderFailsByNameAndPackage)
{
    const NoTools none;
    struct Case {
        std::string result;
        const char* expected;
    };
    const Case cases[] = {
        {checkPdf("a.pdf", {}, "page.png"), "missing tool: pdfinfo (Debian package poppler-utils"},
        {checkSvg("a.svg", {210, 297}), "missing tool: xmllint (Debian package libxml2-utils"},
        {checkXlsx("a.xlsx", {"Смета"}, 0), "missing tool: soffice (Debian package libreoffice-calc-nogui"},
        {checkGlb("a.glb"), "missing tool: node (Debian package nodejs"},
        {checkPng("a.png", 1, 1), "missing tool: pngcheck (Debian package pngcheck"},
        {checkExr("a.exr", 1, 1), "missing tool: exrheader (Debian package openexr"},
        {checkProjectFile("a.qor"), "missing tool: sqlite3 (Debian package sqlite3"},
    };
    for (const Case& c : cases) EXPECT_TRUE(c.result.starts_with(c.expected)) << c.result;
}

TEST(ReferenceReaders, FilesTheReadersRefuseFail)
{
    TempFolder folder("qor_readers_");
    folder.write("broken.pdf", "%PDF-1.4\nnot a document");
    folder.write("broken.svg", "<svg xmlns='http://www.w3.org/2000/svg'><g></svg>");
    folder.write("broken.png", "\x89PNG\r\n\x1a\n truncated");
    folder.write("broken.exr", "not an EXR file");
    folder.write("broken.qor", "SQLite format 3");
    EXPECT_NE(checkPdf(folder.file("broken.pdf"), {{210, 297}}, folder.file("page.png")), "");
    EXPECT_NE(checkSvg(folder.file("broken.svg"), {210, 297}), "");
    EXPECT_NE(checkPng(folder.file("broken.png"), 1, 1), "");
    EXPECT_NE(checkExr(folder.file("broken.exr"), 1, 1), "");
    EXPECT_NE(checkProjectFile(folder.file("broken.qor")), "");
}

}  // namespace
}  // namespace qor::e2e
