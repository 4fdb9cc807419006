/*
 * Gives meshes a 64-bit fingerprint of their content and a readable key. finalizeScene walks the
 * meshes once, names each after its material and, when asked, stores the result of contentHash,
 * which chains hashBytes over the vertex and index lists. It has to run after the last change to
 * the meshes, because a stored hash is returned without looking at the data again.
 */
#include <bit>
#include <cstring>

#include "scene/build/scene.h"

namespace qor::scene {
namespace {

constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ULL;
constexpr std::uint64_t kBytePrime = 0x100000001B3ULL;
constexpr std::uint64_t kMeshSeed = 0x14650FB0739D0383ULL;

static_assert(std::endian::native == std::endian::little, "words are read in the host's order");

// Copied with memcpy because the address need not be aligned for a 64-bit read.
std::uint64_t readLittle64(const unsigned char* at)
{
    std::uint64_t v = 0;
    std::memcpy(&v, at, sizeof v);
    return v;
}

// Hashes the raw bytes, so 0.0 and −0.0 count as different.
template <typename T>
std::uint64_t hashList(const std::vector<T>& list, std::uint64_t seed)
{
    return hashBytes(list.data(), list.size() * sizeof(T), seed);
}

}  // namespace

std::uint64_t hashBytes(const void* data, std::size_t length, std::uint64_t seed)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::uint64_t a = ~seed;
    std::uint64_t b = seed * 31 + 7;
    std::uint64_t c = seed ^ length;
    std::uint64_t x = seed + kMix;
    std::size_t at = 0;
    // Four independent lanes take 8 bytes each per round; 70 bytes make two rounds and leave 6 for
    // the byte loop.
    for (; at + 32 <= length; at += 32) {
        c = (c ^ readLittle64(bytes + at)) * kMix;
        x = (x ^ readLittle64(bytes + at + 8)) * kMix;
        b = (b ^ readLittle64(bytes + at + 16)) * kMix;
        a = (a ^ readLittle64(bytes + at + 24)) * kMix;
        a ^= a >> 29;
        b ^= b >> 29;
        c ^= c >> 29;
        x ^= x >> 29;
    }
    std::uint64_t h = c ^ (7 * a) ^ (5 * b) ^ (3 * x);
    for (; at < length; ++at) h = (h ^ bytes[at]) * kBytePrime;
    return (h ^ (h >> 31)) * kMix;
}

std::uint64_t Mesh::contentHash() const
{
    // Zero means "not stored"; the hash is then computed on every call.
    if (hash != 0) return hash;
    // Each list seeds the next, so moving values between lists changes the result.
    const std::uint64_t h1 = hashList(positions, kMeshSeed);
    const std::uint64_t h2 = hashList(normals, h1 + 1);
    const std::uint64_t h3 = hashList(uvs, h2 + 2);
    const std::uint64_t h4 = hashList(tangents, h3 + 3);
    return hashList(indices, h4 + 4);
}

void finalizeScene(Scene& scene, bool hashes)
{
    std::map<std::string, int> next;
    for (Mesh& mesh : scene.meshes) {
        const bool known = mesh.material >= 0 && static_cast<std::size_t>(mesh.material) < scene.materials.size();
        const std::string name = known ? scene.materials[static_cast<std::size_t>(mesh.material)].name : std::string();
        // Numbers count per name from 0 in mesh order: two meshes of material "A" become "A#0" and
        // "A#1".
        mesh.key = name + "#" + std::to_string(next[name]++);
        // Hashed afresh: a refilled mesh may still carry the hash of its old content.
        mesh.hash = 0;
        if (hashes) mesh.hash = mesh.contentHash();
    }
}

}  // namespace qor::scene
