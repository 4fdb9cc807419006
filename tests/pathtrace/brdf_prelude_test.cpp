/*
 * Checks generated GLSL text: number formatting first, then that the text holds the C++ sheen
 * coefficients and functions, then that a real compiler accepts it. The last test needs
 * glslangValidator on the machine.
 */
#include "pathtrace/brdf_prelude.h"

#include <gtest/gtest.h>

#include "pathtrace/sheen_table.h"
#include "temp_folder.h"
#include "tool_run.h"

namespace qor::pathtrace {
namespace {

TEST(GlslFloat, WritesTheShortestTextThatReadsBack)
{
    // Whole numbers need the added .0, since GLSL would read a bare 1 as an int; text with an
    // exponent is already a float.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0629077F, "0.0629077"}, {-0.470063F, "-0.470063"}, {865.425F, "865.425"},
        {1.0F, "1.0"},             {-3.0F, "-3.0"},           {0.0F, "0.0"},
        {1e20F, "1e+20"},          {1.5e-7F, "1.5e-07"},      {100.0F, "100.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(glslFloat(c.value), c.text) << c.value;
}

TEST(BrdfPrelude, CarriesEverySheenRowAsTheTableReads)
{
    const std::string& text = brdfPrelude();
    for (const auto& row : kSheenCoefficients) {
        const std::string line = "vec4(" + glslFloat(row[0]) + ", " + glslFloat(row[1]) + ", " +
                                 glslFloat(row[2]) + ", " + glslFloat(row[3]) + ")";
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
    // One row spelled out as literal text, independent of glslFloat, which builds the lines
    // searched for above.
    EXPECT_NE(text.find("vec4(-81.0304, 361.913, -518.356, 238.557)"), std::string::npos);
    for (const char* name : {"float sheenAlbedo(", "float sheenD(", "float sheenV("})
        EXPECT_NE(text.find(name), std::string::npos) << name;
    // GLSL wants #version ahead of all other code, so it is left to whoever prepends it, as the
    // compile test does.
    EXPECT_EQ(text.find("#version"), std::string::npos);
}

// The reference GLSL compiler must accept the prelude inside a minimal compute shader.
TEST(BrdfPrelude, CompilesInAVersion430ComputeShader)
{
    TempFolder folder("qor_prelude_");
    folder.write("prelude.comp", "#version 430 core\n" + brdfPrelude() +
                                     "layout(local_size_x = 1) in;\n"
                                     "layout(std430, binding = 0) buffer Out { float v[]; };\n"
                                     "void main() { v[0] = sheenAlbedo(0.5, 0.5) + sheenD(0.3, 0.5)"
                                     " + sheenV(0.4, 0.6); }\n");
    const test::ToolRun run = test::runTool("glslangValidator -S comp " + folder.file("prelude.comp"));
    // 127 is the shell's status for a command it cannot find, told apart here from a compile
    // error.
    ASSERT_NE(run.status, 127) << "glslangValidator is missing: install glslang-tools (scripts/install-deps)";
    EXPECT_EQ(run.status, 0) << run.output;
}

}  // namespace
}  // namespace qor::pathtrace
