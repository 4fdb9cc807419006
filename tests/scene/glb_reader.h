#pragma once
// Splits a GLB written by the export into its JSON document and binary chunk for the tests.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace qor::scene::test {

/// The parts of a GLB file.
struct GlbParts {
    std::uint32_t magic = 0, version = 0, total = 0;
    std::string jsonText;  ///< with its padding
    nlohmann::json json;
    std::uint32_t binType = 0;
    std::vector<std::uint8_t> bin;
};

inline std::uint32_t le32(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | bytes.at(at + static_cast<std::size_t>(i));
    return value;
}

inline GlbParts readGlb(const std::vector<std::uint8_t>& glb)
{
    GlbParts parts;
    parts.magic = le32(glb, 0);
    parts.version = le32(glb, 4);
    parts.total = le32(glb, 8);
    const std::uint32_t jsonLength = le32(glb, 12);
    parts.jsonText.assign(reinterpret_cast<const char*>(glb.data()) + 20, jsonLength);
    parts.json = nlohmann::json::parse(parts.jsonText);
    const std::uint32_t binLength = le32(glb, 20 + jsonLength);
    parts.binType = le32(glb, 24 + jsonLength);
    parts.bin.assign(glb.begin() + 28 + jsonLength, glb.begin() + 28 + jsonLength + binLength);
    return parts;
}

/// The bytes of a buffer view.
inline std::vector<std::uint8_t> viewBytes(const GlbParts& parts, std::size_t view)
{
    const nlohmann::json& v = parts.json["bufferViews"][view];
    const std::size_t offset = v["byteOffset"].get<std::size_t>();
    return {parts.bin.begin() + static_cast<std::ptrdiff_t>(offset),
            parts.bin.begin() + static_cast<std::ptrdiff_t>(offset + v["byteLength"].get<std::size_t>())};
}

/// The floats of a buffer view.
inline std::vector<float> viewFloats(const GlbParts& parts, std::size_t view)
{
    const std::vector<std::uint8_t> bytes = viewBytes(parts, view);
    std::vector<float> out(bytes.size() / 4);
    std::memcpy(out.data(), bytes.data(), out.size() * 4);
    return out;
}

}  // namespace qor::scene::test
