#pragma once
// Writes the PNG files of the tests and holds them against pngcheck, an independent checker of the format.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scene/picture/png_codec.h"
#include "store/tool_runner.h"
#include "temp_folder.h"

namespace qor::scene::test {

/// The PNG of an RGB picture of a size the writer takes; a refusal fails the test.
inline std::vector<std::uint8_t> writtenPng(int width, int height, const std::vector<std::uint8_t>& rgb)
{
    std::vector<std::uint8_t> png;
    std::string error;
    EXPECT_TRUE(writePng(width, height, rgb, png, error)) << error;
    return png;
}

/// Passes when pngcheck finds the bytes a valid PNG; fails, saying so, when pngcheck is missing.
inline ::testing::AssertionResult passesPngcheck(const std::vector<std::uint8_t>& png)
{
    if (!store::haveTool("pngcheck"))
        return ::testing::AssertionFailure() << "pngcheck is not installed: run scripts/install-deps";
    TempFolder folder("qor_png_");
    folder.write("picture.png", std::string(png.begin(), png.end()));
    const store::ToolResult result = store::runTool("pngcheck -v '" + folder.file("picture.png") + "'");
    if (result.ran) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pngcheck refuses the file:\n" << result.output;
}

}  // namespace qor::scene::test
