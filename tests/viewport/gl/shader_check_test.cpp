// Every program as the backend assembles it, held against glslangValidator, an independent GLSL
// front end: each stage is written to a .vert or .frag file and checked.
#include <gtest/gtest.h>

#include "store/tool_runner.h"
#include "temp_folder.h"
#include "viewport/gl_backend.h"
#include "viewport/gl_rules.h"

namespace qor::viewport {
namespace {

TEST(ShaderCheck, GlslangAcceptsEveryProgram)
{
    ASSERT_TRUE(store::haveTool("glslangValidator")) << "glslangValidator is missing: run scripts/install-deps";
    std::vector<ProgramSource> programs = programSources(programHeader(16));
    for (ProgramSource& p : programSources(programHeader(32)))
        if (std::string(p.name).starts_with("main")) programs.push_back(std::move(p));
    for (ProgramSource& p : iblProgramSources()) programs.push_back(std::move(p));
    for (ProgramSource& p : selectionProgramSources()) programs.push_back(std::move(p));
    for (ProgramSource& p : postProgramSources()) programs.push_back(std::move(p));
    programs.push_back(lampDistSource());
    ASSERT_EQ(programs.size(), 26U);
    TempFolder folder("qor_glsl_");
    int n = 0;
    for (const ProgramSource& p : programs) {
        const std::string base = std::to_string(n++) + "_" + p.name;
        folder.write(base + ".vert", p.vertex);
        folder.write(base + ".frag", p.fragment);
        for (const char* stage : {".vert", ".frag"}) {
            const store::ToolResult result = store::runTool("glslangValidator '" + folder.file(base + stage) + "'");
            EXPECT_TRUE(result.ran) << p.name << stage << ":\n" << result.output;
        }
    }
}

}  // namespace
}  // namespace qor::viewport
