#pragma once
// Holds the PNG files the tests write against pngcheck, an independent checker of the format.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "store/tool_runner.h"
#include "temp_folder.h"

namespace qor::scene::test {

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
