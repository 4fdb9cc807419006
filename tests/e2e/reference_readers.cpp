/*
 * Checks the exported files with outside tools, so a file is judged by readers other than the
 * program that wrote it. Every check returns an empty string for a good file and otherwise the
 * reason, stopping at its first failure. Each first asks missing() for its tools, then reads exit
 * codes and printed text, mostly through run(). The checks share no state: working files go to a
 * temporary folder that is deleted when the check returns.
 */
#include "e2e/reference_readers.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>

#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "scene/export/export_checks.h"

namespace qor::e2e {
namespace {

// The exit stays -1 for a tool that did not start, overran its limit or crashed, so callers need
// only compare it with 0.
struct Run {
    int exit = -1;
    std::string output;  ///< standard output and errors together
};

// Runs the tool with the arguments (no shell between), for at most the limit.
Run run(const QString& tool, const QStringList& arguments, int limitMs = 60000)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(tool, arguments);
    Run result;
    if (!process.waitForStarted() || !process.waitForFinished(limitMs)) {
        // Waiting after the kill lets the process end before its QProcess object is destroyed.
        process.kill();
        process.waitForFinished();
        result.output = tool.toStdString() + " did not finish";
        return result;
    }
    // exitCode() means nothing after a crash, so a crash is mapped to -1.
    result.exit = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = process.readAll().toStdString();
    return result;
}

// Empty when every tool is on the search path, else the first missing one with its package.
std::string missing(const std::vector<std::pair<const char*, const char*>>& tools)
{
    for (const auto& [tool, package] : tools)
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return std::string("missing tool: ") + tool + " (Debian package " + package +
                   "; scripts/install-deps installs it)";
    return {};
}

// An unreadable file gives an empty vector, not an error.
std::vector<std::uint8_t> bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The number after `key` in the text, NaN when there is none.
double numberAfter(const std::string& text, const std::string& key, std::size_t from = 0)
{
    const std::size_t at = text.find(key, from);
    if (at == std::string::npos) return std::nan("");
    // from_chars does not skip leading spaces, so they are stepped over here.
    std::size_t start = text.find_first_not_of(' ', at + key.size());
    if (start == std::string::npos) return std::nan("");
    double value = 0.0;
    // from_chars ignores the locale, which the test program takes from the environment: "595.276 x
    // 841.89" gives 595.276 under a decimal comma too, and parsing stops at the space.
    const auto [end, fault] = std::from_chars(text.data() + start, text.data() + text.size(), value);
    return fault == std::errc() ? value : std::nan("");
}

QString q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

std::string checkPdf(const std::string& path, const std::vector<PageMm>& pages, const std::string& firstPagePng)
{
    if (std::string why = missing({{"pdfinfo", "poppler-utils"}, {"pdftoppm", "poppler-utils"}, {"qpdf", "qpdf"}});
        !why.empty())
        return why;
    // Given a page range, pdfinfo prints one size line per page instead of a single "Page size:"
    // line.
    const Run info = run("pdfinfo", {"-f", "1", "-l", "1000", q(path)});
    if (info.exit != 0) return "pdfinfo: " + info.output;
    // The newline ties the key to the start of a line. A missing count is NaN, which differs from
    // every number and so fails the comparison below.
    const double count = numberAfter(info.output, "\nPages:");
    if (count != static_cast<double>(pages.size()))
        return path + ": " + std::to_string(count) + " pages, expected " + std::to_string(pages.size());
    // PDF sizes are in points, 72 to the inch of 25.4 mm: an A4 page of 210 x 297 mm is about
    // 595.28 x 841.89 points.
    constexpr double kPointsPerMm = 72.0 / 25.4;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // pdfinfo right-aligns the page number, so the padding shrinks as it grows: "Page    1
        // size:", "Page   12 size:", "Page  123 size:".
        const std::string key = "Page" + std::string(i + 1 < 10 ? "    " : i + 1 < 100 ? "   " : "  ") +
                                std::to_string(i + 1) + " size:";
        const std::size_t at = info.output.find(key);
        const double w = numberAfter(info.output, key);
        // The height follows the first "x" after this page's key. Without the npos test the sum
        // would wrap to a small offset and read an unrelated "x".
        const double h = at == std::string::npos ? std::nan("") : numberAfter(info.output, "x", at + key.size());
        // Written as a negated "close enough", because comparisons with NaN are false: a page
        // without a size line fails here. The tolerance of one point is about 0.35 mm.
        if (!(std::abs(w - pages[i].first * kPointsPerMm) < 1.0 && std::abs(h - pages[i].second * kPointsPerMm) < 1.0))
            return path + ": page " + std::to_string(i + 1) + " is " + std::to_string(w) + " x " + std::to_string(h) +
                   " pt, expected " + std::to_string(pages[i].first) + " x " + std::to_string(pages[i].second) + " mm";
    }
    // qpdf also exits nonzero for mere warnings, so those fail the check too.
    const Run check = run("qpdf", {"--check", q(path)});
    if (check.exit != 0) return "qpdf --check: " + check.output;
    QTemporaryDir folder;
    // With -singlefile the picture is named page.png, with no page number added.
    const Run render = run("pdftoppm", {"-r", "40", "-png", "-f", "1", "-l", "1", "-singlefile", q(path),
                                        folder.filePath("page")});
    if (render.exit != 0 || !QFile::exists(folder.filePath("page.png"))) return "pdftoppm: " + render.output;
    // QFile::copy does not overwrite, so a picture left by an earlier run has to go first.
    QFile::remove(q(firstPagePng));
    QFile::copy(folder.filePath("page.png"), q(firstPagePng));
    return {};
}

std::string checkSvg(const std::string& path, PageMm page)
{
    if (std::string why = missing({{"xmllint", "libxml2-utils"}, {"rsvg-convert", "librsvg2-bin"}}); !why.empty())
        return why;
    const Run lint = run("xmllint", {"--noout", q(path)});
    if (lint.exit != 0) return "xmllint: " + lint.output;
    QTemporaryDir folder;
    // At 25.4 dots per inch one pixel is one millimetre, so a 297 x 210 mm sheet renders as 297 x
    // 210 pixels and compares directly with the page; one pixel is allowed for rounding.
    const Run render = run("rsvg-convert", {"--dpi-x", "25.4", "--dpi-y", "25.4", "-o", folder.filePath("sheet.png"), q(path)});
    if (render.exit != 0) return "rsvg-convert: " + render.output;
    const QSize size = QImageReader(folder.filePath("sheet.png")).size();
    if (std::abs(size.width() - page.first) > 1 || std::abs(size.height() - page.second) > 1)
        return path + ": rendered " + std::to_string(size.width()) + " x " + std::to_string(size.height()) +
               ", expected the sheet's " + std::to_string(page.first) + " x " + std::to_string(page.second) + " mm";
    return {};
}

std::string checkXlsx(const std::string& path, const std::vector<std::string>& sheets, int cutRows)
{
    if (std::string why = missing({{"soffice", "libreoffice-calc-nogui"}}); !why.empty()) return why;
    QTemporaryDir folder;
    nlohmann::json workbook = {{"path", path}, {"sheets", sheets}};
    // The filter range covers one row more than the cuts: 12 cuts give "A1:I13". With no cuts the
    // value is JSON null.
    workbook["autofilter"] = cutRows > 0 ? nlohmann::json("A1:I" + std::to_string(cutRows + 1)) : nlohmann::json();
    const QString list = folder.filePath("cases.json");
    // The unnamed stream is closed at the end of this statement, so the list is fully on disk
    // before the script starts.
    std::ofstream(list.toStdString()) << nlohmann::json::array({workbook}).dump(1);
    const Run check = run(QStringLiteral(QOR_PYTHON3), {QStringLiteral(QOR_OFFER_CHECKS "/offer_checks.py"), "xlsx", list},
                          300000);
    return check.exit == 0 ? std::string() : "workbook checks (" + std::to_string(check.exit) + "): " + check.output;
}

std::string checkGlb(const std::string& path)
{
    if (std::string why = missing({{"node", "nodejs"}, {"assimp", "assimp-utils"}}); !why.empty()) return why;
    const std::vector<std::uint8_t> glb = bytesOf(path);
    if (std::string errors = scene::test::gltfValidatorErrors(glb); !errors.empty()) return errors;
    const std::map<std::string, int> counts = scene::test::assimpCounts(glb);
    const auto meshes = counts.find("Meshes");
    // An absent "Meshes" entry and a count of zero are both failures.
    if (meshes == counts.end() || meshes->second <= 0) return "assimp info loads no meshes from " + path;
    return {};
}

std::string checkPng(const std::string& path, int width, int height)
{
    if (std::string why = missing({{"pngcheck", "pngcheck"}}); !why.empty()) return why;
    const Run check = run("pngcheck", {"-v", q(path)});
    if (check.exit != 0) return "pngcheck: " + check.output;
    // An unreadable picture gives the invalid size -1 x -1, which fails the comparison.
    const QSize size = QImageReader(q(path)).size();
    if (size != QSize(width, height))
        return path + ": " + std::to_string(size.width()) + " x " + std::to_string(size.height()) + ", expected " +
               std::to_string(width) + " x " + std::to_string(height);
    return {};
}

std::string checkExr(const std::string& path, int width, int height)
{
    if (std::string why = missing({{"exrheader", "openexr"}}); !why.empty()) return why;
    const Run header = run("exrheader", {q(path)});
    if (header.exit != 0) return "exrheader: " + header.output;
    // An EXR data window names its last pixel, not its size: 240 x 160 is "(0 0) - (239 159)".
    const std::string window = "(0 0) - (" + std::to_string(width - 1) + " " + std::to_string(height - 1) + ")";
    if (header.output.find("dataWindow") == std::string::npos || header.output.find(window) == std::string::npos)
        return "exrheader finds no data window " + window + ":\n" + header.output;
    return {};
}

std::string checkProjectFile(const std::string& path)
{
    if (std::string why = missing({{"sqlite3", "sqlite3"}}); !why.empty()) return why;
    const Run check = run("sqlite3", {q(path), "PRAGMA integrity_check"});
    // integrity_check reports damage as result rows, so the exit code alone is not enough: the
    // output must be exactly one "ok" line.
    if (check.exit != 0 || check.output != "ok\n") return "sqlite3 integrity_check: " + check.output;
    return {};
}

}  // namespace qor::e2e
