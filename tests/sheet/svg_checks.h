#pragma once
// Holds the SVG of the sheet tests against independent tools: xmllint for well-formedness, and
// rsvg-convert (at 25.4 dpi, so 1 mm is 1 px) with ImageMagick for the rendered size and colours.
// A missing tool fails the check and names the package that brings it.

#include <charconv>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "store/tool_runner.h"
#include "temp_folder.h"

namespace qor::sheet::test {

inline ::testing::AssertionResult missing(const std::string& tool, const std::string& package)
{
    return ::testing::AssertionFailure() << tool << " is not installed (Debian package " << package
                                         << "): run scripts/install-deps";
}

/// Passes when xmllint finds the SVG well-formed.
inline ::testing::AssertionResult passesXmllint(const std::string& svg)
{
    if (!store::haveTool("xmllint")) return missing("xmllint", "libxml2-utils");
    TempFolder folder("qor_svg_");
    folder.write("sheet.svg", svg);
    const store::ToolResult result = store::runTool("xmllint --noout '" + folder.file("sheet.svg") + "' 2>&1");
    if (result.ran) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "xmllint refuses the SVG:\n" << result.output;
}

/// A rendering of an SVG at 1 px per mm: its size and the colour of chosen pixels.
class Rendering {
public:
    explicit Rendering(const std::string& svg) : folder_("qor_svg_")
    {
        if (!store::haveTool("rsvg-convert")) {
            failure_ = missing("rsvg-convert", "librsvg2-bin");
            return;
        }
        if (!store::haveTool("identify") || !store::haveTool("convert")) {
            failure_ = missing("identify and convert", "imagemagick");
            return;
        }
        folder_.write("sheet.svg", svg);
        const store::ToolResult run = store::runTool("rsvg-convert --dpi-x 25.4 --dpi-y 25.4 -o '" + png() + "' '" +
                                                     folder_.file("sheet.svg") + "' 2>&1");
        if (!run.ran) failure_ = ::testing::AssertionFailure() << "rsvg-convert refuses the SVG:\n" << run.output;
    }

    /// Success when the SVG was rendered.
    ::testing::AssertionResult rendered() const { return failure_; }
    /// "W×H" in pixels, as identify reports it.
    std::string size() const { return store::runTool("identify -format '%w×%h' '" + png() + "'").output; }
    /// The colour 0xRRGGBB of the pixel at column x and row y; -1 when it cannot be read.
    std::int64_t pixel(int x, int y) const
    {
        const std::string geometry = "1x1+" + std::to_string(x) + "+" + std::to_string(y);
        const std::string out =
            store::runTool("convert '" + png() + "' -crop " + geometry + " -depth 8 -alpha off txt:-").output;
        const std::size_t line = out.find('\n');
        const std::size_t hash = line == std::string::npos ? line : out.find('#', line);
        if (hash == std::string::npos || hash + 7 > out.size()) return -1;
        std::int64_t colour = -1;
        const char* first = out.data() + hash + 1;
        const auto [end, error] = std::from_chars(first, first + 6, colour, 16);
        return error == std::errc() && end == first + 6 ? colour : -1;
    }

private:
    std::string png() const { return folder_.file("sheet.png"); }

    TempFolder folder_;
    ::testing::AssertionResult failure_ = ::testing::AssertionSuccess();
};

}  // namespace qor::sheet::test
