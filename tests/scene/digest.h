#pragma once
// A running 64-bit digest of values, for tests that hold a large result (a scene's meshes, a list
// of triangles) exactly equal to the one an earlier build computed.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/content_files.h"
#include "scene/build/scene.h"

namespace qor::scene::test {

struct Digest {
    std::uint64_t value = 0x5EEDULL;

    void bytes(const void* data, std::size_t size) { value = hashBytes(data, size, value); }
    template <typename T>
    void list(const std::vector<T>& items)
    {
        const std::uint64_t n = items.size();
        bytes(&n, sizeof n);
        bytes(items.data(), items.size() * sizeof(T));
    }
    template <typename T, std::size_t N>
    void array(const std::array<T, N>& items) { bytes(items.data(), N * sizeof(T)); }
    void text(const std::string& s) { list(std::vector<char>(s.begin(), s.end())); }
    void number(double v) { bytes(&v, sizeof v); }
    void mesh(const Mesh& m)
    {
        text(m.name);
        number(m.material);
        list(m.positions);
        list(m.normals);
        list(m.uvs);
        list(m.tangents);
        list(m.indices);
    }
    std::string hex() const { return toHex(reinterpret_cast<const std::uint8_t*>(&value), sizeof value); }
};

}  // namespace qor::scene::test
