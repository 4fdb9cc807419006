// The rewrite of the photo shader into its ray-query form: each line that declares loose uniforms
// of the five block types becomes empty and its names become ParamBlock members in std140 order.

#include "pathtrace/ray_query_source.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "pathtrace/photo_shader.h"

namespace qor::pathtrace {
namespace {

// Turns the photo shader into Vulkan GLSL and records where each gathered uniform lies.
// rayQuerySource strips carriage returns and hands the text to gatherUniforms, which tests it line
// by line with matchDeclaration; matched names go through addMembers. That method extends the
// block text and the byte layout together, so offsets written by the host follow the declaration
// order the compiler sees. A running end offset links the declarations across lines, so their
// order must not change between the two.
constexpr std::uint32_t kParamBinding = 8;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::size_t skipBlanks(std::string_view line, std::size_t at)
{
    while (at < line.size() && isBlank(line[at])) ++at;
    return at;
}

// Matches one line against: blanks, "uniform", blanks, one of the five types, blanks, a declarator
// list up to the first ';' (never empty, no line feed), then anything. A declarator list that would
// be empty takes the last blank before the ';', as the greedy pattern does when it backtracks.
bool matchDeclaration(std::string_view line, std::string& type, std::string& declarators)
{
    std::size_t at = skipBlanks(line, 0);
    constexpr std::string_view kUniform = "uniform";
    if (line.substr(at, kUniform.size()) != kUniform) return false;
    const std::size_t afterKeyword = at + kUniform.size();
    at = skipBlanks(line, afterKeyword);
    // At least one blank must follow the keyword, so a longer identifier that merely begins with
    // it is left alone.
    if (at == afterKeyword) return false;
    constexpr std::array<std::string_view, 5> kTypes{"int", "uint", "float", "vec3", "uvec2"};
    for (const std::string_view t : kTypes) {
        if (line.substr(at, t.size()) != t) continue;
        const std::size_t afterType = at + t.size();
        std::size_t start = skipBlanks(line, afterType);
        if (start == afterType) continue;
        const std::size_t semicolon = line.find(';', start);
        // Without a semicolon on the same line there is no match, so a declaration spread over
        // several lines stays in the source as it is.
        if (semicolon == std::string_view::npos) return false;
        if (semicolon == start) {
            if (start - afterType < 2) return false;
            --start;
        }
        type = std::string(t);
        declarators = std::string(line.substr(start, semicolon - start));
        return true;
    }
    return false;
}

// Needs a positive alignment: roundUp(4, 16) gives 16, and roundUp(28, 4) stays 28.
std::uint32_t roundUp(std::uint32_t v, std::uint32_t a) { return (v + a - 1) / a * a; }

void addMembers(const std::string& type, const std::string& declarators, ParamLayout& layout, std::uint32_t& end,
                std::string& block)
{
    // The offset field carries the alignment here, not a position. For float, vec3, float the
    // members land at 0, 16 and 28: the vec3 ends at 28, and the last float fills the gap behind
    // it.
    const ParamSlot placement = std140Slot(type);
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = declarators.find(',', from);
        const std::string name = trimBlank(declarators.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        const std::uint32_t offset = roundUp(end, placement.offset);
        layout.members[name] = {offset, placement.size};
        end = offset + placement.size;
        block += "    " + type + " " + name + ";\n";
        if (comma == std::string::npos) return;
        from = comma + 1;
    }
}

}  // namespace

ParamSlot std140Slot(const std::string& type)
{
    if (type == "vec3") return {16, 12};
    if (type == "uvec2") return {8, 8};
    return {4, 4};
}

std::string trimBlank(const std::string& text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    // The backward search stops at first, so text of nothing but blanks gives an empty string.
    const auto last = std::find_if_not(text.rbegin(), std::string::const_reverse_iterator(first), blank).base();
    return std::string(first, last);
}

std::string detail::gatherUniforms(const std::string& source, ParamLayout& layout, std::string& block)
{
    layout = ParamLayout{};
    block = "layout(std140, binding = " + std::to_string(kParamBinding) + ") uniform ParamBlock {\n";
    std::string edited;
    edited.reserve(source.size());
    std::uint32_t end = 0;
    std::string type;
    std::string declarators;
    for (std::size_t from = 0;;) {
        const std::size_t lineEnd = source.find('\n', from);
        const std::string_view line =
            std::string_view(source).substr(from, lineEnd == std::string::npos ? std::string::npos : lineEnd - from);
        if (matchDeclaration(line, type, declarators))
            addMembers(type, declarators, layout, end, block);
        else
            edited += line;
        if (lineEnd == std::string::npos) break;
        // The line feed is kept even for an emptied line, so the lines that follow keep their
        // relative numbers.
        edited += '\n';
        from = lineEnd + 1;
    }
    block += "};\n";
    // An end of 28 gives a block of 32 bytes, the size initDevice later allocates.
    layout.size = roundUp(end, 16);
    return edited;
}

std::string rayQuerySource(ParamLayout& layout)
{
    std::string source = photoShaderSource();
    std::erase(source, '\r');
    std::string block;
    const std::string edited = detail::gatherUniforms(source, layout, block);
    // GLSL wants the version directive first and the extension before ordinary code; the block
    // precedes the source because its functions use the members.
    return "#version 460\n#extension GL_EXT_ray_query : require\n#define QOR_RAY_QUERY 1\n" + shaderDefines() + block + edited;
}

}  // namespace qor::pathtrace
