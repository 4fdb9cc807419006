// The photo compute shader's text: the define lines, the assembly of version line, defines,
// prelude and body, the body's eight pieces, and the reference compiler accepting the whole.

#include "pathtrace/photo_shader.h"

#include <gtest/gtest.h>

#include <cstring>

#include "pathtrace/brdf_prelude.h"
#include "temp_folder.h"
#include "tool_run.h"

namespace qor::pathtrace {
namespace {

TEST(PhotoShader, DefinesTheMaterialKindsAndLightTypesInOrder)
{
    EXPECT_EQ(shaderDefines(), "#define MAT_PLASTIC 0\n#define MAT_METAL 1\n#define MAT_MIRROR 2\n#define MAT_GLASS 3\n"
                               "#define LIGHT_SPOT 0\n#define LIGHT_SPHERE 1\n#define LIGHT_RECT 2\n");
}

TEST(PhotoShader, JoinsVersionDefinesPreludeAndTheEightPiecesWithoutSeparators)
{
    std::string body;
    for (const char* piece : detail::kPhotoShaderPieces) {
        EXPECT_LE(std::strlen(piece), 8000U);
        body += piece;
    }
    EXPECT_EQ(photoShaderSource(), brdfPrelude() + body);
    EXPECT_EQ(photoProgramText(), "#version 430 core\n" + shaderDefines() + photoShaderSource());
    for (const char* name : {"layout(local_size_x = 8, local_size_y = 8, local_size_z = 1) in;", "#define STACK_SIZE 48",
                             "#define MAT_STRIDE 5", "PathResult tracePath(", "void main()", "uniform uvec2 uSeed;"})
        EXPECT_NE(body.find(name), std::string::npos) << name;
}

// The reference compiler must accept the program text exactly as the OpenGL backend assembles it.
TEST(PhotoShader, CompilesAsAnOpenGl43ComputeShader)
{
    TempFolder folder("qor_photo_shader_");
    folder.write("photo.comp", photoProgramText());
    const test::ToolRun run = test::runTool("glslangValidator -S comp " + folder.file("photo.comp"));
    ASSERT_NE(run.status, 127) << "glslangValidator is missing: install glslang-tools (scripts/install-deps)";
    EXPECT_EQ(run.status, 0) << run.output;
}

}  // namespace
}  // namespace qor::pathtrace
