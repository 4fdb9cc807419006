#pragma once
// The ray-query form of the photo compute shader for Vulkan: GLSL 4.60 with the ray-query
// extension and QOR_RAY_QUERY defined, every loose uniform gathered into one std140 block (the
// ParamBlock at binding 8), and the byte layout of that block; with the SPIR-V the build compiled
// from the same rewrite and the digest of the text it was compiled from.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace qor::pathtrace {

/// Where one member lies in the ParamBlock, in bytes.
struct ParamSlot {
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
};

/// The ParamBlock's members by name and its size (a multiple of 16).
struct ParamLayout {
    std::unordered_map<std::string, ParamSlot> members;
    std::uint32_t size = 0;
};

/// std140 alignment and size of a member of type int, uint, float, vec3 or uvec2.
ParamSlot std140Slot(const std::string& type);
/// The text without leading and trailing blanks, tabs and carriage returns.
std::string trimBlank(const std::string& text);
/// The ray-query program text; clears and fills the layout of its ParamBlock.
std::string rayQuerySource(ParamLayout& layout);
/// SHA-256 of the text without carriage returns, as 64 lower-case hexadecimal digits.
std::string sourceDigest(const std::string& text);
/// The SPIR-V words the build compiled from the rewritten text.
std::vector<std::uint32_t> rayQuerySpirv();
/// The digest of the text those words were compiled from.
std::string rayQuerySourceDigest();

namespace detail {
/// Empties every line of the source that declares loose uniforms of the five block types and
/// gathers their names, in order, into the layout and the ParamBlock's text; the edited source.
std::string gatherUniforms(const std::string& source, ParamLayout& layout, std::string& block);
}  // namespace detail

}  // namespace qor::pathtrace
