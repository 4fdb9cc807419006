// The ray-query form of the photo shader: the ParamBlock placement rules and their cases, the
// block of the current source against its 336-byte table, carriage returns, the digest of the
// rewritten text against the build's, and the build's SPIR-V checked by the SPIR-V tools.

#include "pathtrace/ray_query_source.h"

#include <gtest/gtest.h>

#include <fstream>
#include <charconv>
#include <sstream>
#include <set>

#include "temp_folder.h"
#include "tool_run.h"

namespace qor::pathtrace {
namespace {

// Splits text into lines without their leading spaces, so that callers can match a line from its
// first character. Blank lines are kept as empty strings.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const std::size_t first = line.find_first_not_of(' ');
        // On a blank line first is npos, and substr would throw for it.
        out.push_back(first == std::string::npos ? std::string() : line.substr(first));
    }
    return out;
}

// Looks a member up without throwing. A missing name gives the offset 9999, which no table
// expects, so the comparison fails under that name.
ParamSlot at(const ParamLayout& layout, const std::string& name)
{
    const auto found = layout.members.find(name);
    return found == layout.members.end() ? ParamSlot{9999, 0} : found->second;
}

TEST(RayQuerySource, PlacesMembersByStd140AndEmptiesTheirLines)
{
    // The input mixes indentation, a space before a comma, a tab, a trailing comment and several
    // names in one declaration.
    ParamLayout layout;
    std::string block;
    const std::string edited = detail::gatherUniforms(
        "a\n  uniform int uA, uB ,\tuC, uD;  // four\nuniform float uE;\nuniform vec3 uF, uG, uH;\nuniform float uI;\n"
        "uniform sampler2D uTex;\nlayout(binding = 9) uniform accelerationStructureEXT uTlas;\nuniform int uJ, uK, uL;\n"
        "uniform uvec2 uSeed;\nuniform float uLast;\nb",
        layout, block);
    // Moved declarations leave empty lines, so later lines keep their numbers. Samplers and
    // acceleration structures are opaque types that cannot live in a block, and stay where they
    // are.
    EXPECT_EQ(edited, "a\n\n\n\n\nuniform sampler2D uTex;\nlayout(binding = 9) uniform accelerationStructureEXT uTlas;\n\n\n\nb");
    const struct {
        const char* name;
        std::uint32_t offset;
        std::uint32_t size;
    } cases[] = {{"uA", 0, 4},   {"uB", 4, 4},   {"uC", 8, 4},   {"uD", 12, 4},  {"uE", 16, 4},  {"uF", 32, 12},
                 {"uG", 48, 12}, {"uH", 64, 12}, {"uI", 76, 4},  {"uJ", 80, 4},  {"uK", 84, 4},  {"uL", 88, 4},
                 {"uSeed", 96, 8}, {"uLast", 104, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(at(layout, c.name).offset, c.offset) << c.name;
        EXPECT_EQ(at(layout, c.name).size, c.size) << c.name;
    }
    EXPECT_EQ(layout.members.size(), 14U);
    // uLast ends at 108, and the block is rounded up to a multiple of 16.
    EXPECT_EQ(layout.size, 112U);
    // Searching backwards from position 0 is a test for a prefix; it also fixes the members to
    // their order of declaration.
    EXPECT_EQ(block.rfind("layout(std140, binding = 8) uniform ParamBlock {\n    int uA;\n    int uB;\n", 0), 0U) << block;
    EXPECT_NE(block.find("    uvec2 uSeed;\n    float uLast;\n};\n"), std::string::npos) << block;
}

TEST(RayQuerySource, TheCurrentShaderHasThe352ByteParamBlock)
{
    ParamLayout layout;
    const std::string text = rayQuerySource(layout);
    // These offsets must change together with the shader's uniforms. An insertion shifts what
    // follows unless it lands in padding, such as bytes 76 to 80 between uSunOn and uSunDir.
    const std::pair<const char*, std::uint32_t> table[] = {
        {"uNodeCount", 0},     {"uMatOff", 4},          {"uTexOff", 8},        {"uLightOff", 12},       {"uLightCount", 16},
        {"uEnvW", 20},         {"uEnvH", 24},           {"uEnvPxOff", 28},     {"uEnvMargOff", 32},     {"uEnvCondOff", 36},
        {"uEnvRot", 40},       {"uEnvTotal", 44},       {"uEnvWeight", 48},    {"uEnvAvgLum", 52},      {"uBdW", 56},
        {"uBdH", 60},          {"uBdPxOff", 64},        {"uBdRot", 68},        {"uSunOn", 72},          {"uSunDir", 80},
        {"uSunRadiance", 96},  {"uSunE", 112},          {"uSunCosMax", 124},   {"uGgxOff", 128},        {"uMeshLightOff", 132},
        {"uMeshLightCount", 136}, {"uPortalOff", 140},  {"uPortalCount", 144}, {"uSplitLights", 148},   {"uMaxBounces", 152},
        {"uClampLum", 156},    {"uAirSigma", 160},      {"uWidth", 164},       {"uHeight", 168},        {"uRowBegin", 172},
        {"uRowEnd", 176},      {"uSeed", 184},          {"uBaseSeed", 192},    {"uSampleIndex", 196},   {"uQmc", 200},
        {"uUseMask", 204},     {"uEye", 208},           {"uFwd", 224},         {"uRight", 240},         {"uUp", 256},
        {"uTanH", 268},        {"uAspect", 272},        {"uShift", 276},       {"uShiftX", 280},        {"uPano", 284},
        {"uLensR", 288},       {"uFocus", 292},         {"uPixelSpread", 296},   {"uSectionColor", 304}, {"uSectionRadiance", 320},
        {"uDoorwayOff", 332},  {"uDoorwayCount", 336}};
    for (const auto& [name, offset] : table) EXPECT_EQ(at(layout, name).offset, offset) << name;
    // The table lists every member, so a uniform added to the shader but not here is caught by
    // this count.
    EXPECT_EQ(layout.members.size(), 57U);
    // uDoorwayCount ends at 340, which rounds up to 352.
    EXPECT_EQ(layout.size, 352U);
    // The version line has to come first in GLSL, and the extension must be enabled before
    // ray-query code.
    EXPECT_EQ(text.rfind("#version 460\n#extension GL_EXT_ray_query : require\n#define QOR_RAY_QUERY 1\n#define MAT_PLASTIC 0\n", 0), 0U);
    // GLSL for Vulkan allows no plain uniforms outside a block, so none may be left at the start
    // of a line.
    EXPECT_EQ(text.find("\nuniform "), std::string::npos);
    EXPECT_EQ(text.find('\r'), std::string::npos);
}

TEST(RayQuerySource, DigestIgnoresCarriageReturnsAndMatchesTheBuild)
{
    // Both the carriage return of a line ending and a lone one at the end are dropped, so a
    // checkout with Windows line endings gives the same digest.
    EXPECT_EQ(sourceDigest("a\r\nb\r"), sourceDigest("a\nb"));
    EXPECT_NE(sourceDigest("a\nb"), sourceDigest("a\nc"));
    EXPECT_EQ(sourceDigest(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    ParamLayout layout;
    const std::string text = rayQuerySource(layout);
    EXPECT_EQ(rayQuerySourceDigest().size(), 64U);
    EXPECT_EQ(sourceDigest(text), rayQuerySourceDigest());
    // Only carriage returns are ignored: one more newline already changes the digest.
    EXPECT_NE(sourceDigest(text + "\n"), rayQuerySourceDigest());
}

// The SPIR-V tools accept the build's module; its ParamBlock offsets are those of the rewrite.
TEST(RayQuerySource, TheBuiltSpirvValidatesWithTheRewrittenLayout)
{
    const std::vector<std::uint32_t> words = rayQuerySpirv();
    // The SPIR-V header alone is five words, so a module with any instruction is longer.
    ASSERT_GT(words.size(), 5U);
    EXPECT_EQ(words[0], 0x07230203U);
    EXPECT_EQ(words[1], 0x00010500U);  // SPIR-V 1.5
    TempFolder folder("qor_ray_spirv_");
    folder.write("ray.spv", std::string(reinterpret_cast<const char*>(words.data()), 4 * words.size()));
    const test::ToolRun valid = test::runTool("spirv-val --target-env vulkan1.2 " + folder.file("ray.spv"));
    // Status 127 is the shell's answer for a command it cannot find; it is told apart from a
    // module that the validator rejects.
    ASSERT_NE(valid.status, 127) << "spirv-val is missing: install spirv-tools (scripts/install-deps)";
    EXPECT_EQ(valid.status, 0) << valid.output;
    // Raw ids keep the numbers of the module instead of readable names, which makes the search
    // below predictable.
    const test::ToolRun dis = test::runTool("spirv-dis --raw-id " + folder.file("ray.spv"));
    ASSERT_EQ(dis.status, 0) << dis.output;
    // The block's id from its name line, then the offsets of that id's members.
    std::string id;
    std::set<std::uint32_t> offsets;
    for (const std::string& line : lines(dis.output)) {
        const std::size_t name = line.find(" \"ParamBlock\"");
        // "OpName %" is 8 characters long. In OpName %12 "ParamBlock" the space before the quote
        // is at 10, so the id is the two characters "12".
        if (line.rfind("OpName %", 0) == 0 && name != std::string::npos) id = line.substr(8, name - 8);
    }
    ASSERT_FALSE(id.empty());
    // The closing space keeps id 12 from matching the decorations of id 123.
    const std::string prefix = "OpMemberDecorate %" + id + " ";
    for (const std::string& line : lines(dis.output)) {
        const std::size_t offset = line.find(" Offset ");
        if (line.rfind(prefix, 0) != 0 || offset == std::string::npos) continue;
        std::uint32_t value = 0;
        // Skips the 8 characters of " Offset " to reach the number.
        const char* first = line.data() + offset + 8;
        ASSERT_EQ(std::from_chars(first, line.data() + line.size(), value).ec, std::errc{}) << line;
        offsets.insert(value);
    }
    ParamLayout layout;
    // Called only to fill the layout; the text is not needed here.
    rayQuerySource(layout);
    std::set<std::uint32_t> expected;
    for (const auto& [name, slot] : layout.members) expected.insert(slot.offset);
    // Only offsets are compared, not names. Members of one block never share an offset, so the
    // sets lose nothing.
    EXPECT_EQ(offsets, expected);
}

}  // namespace
}  // namespace qor::pathtrace
