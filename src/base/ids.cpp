#include "base/ids.h"

#include <array>
#include <charconv>
#include <memory>
#include <random>

namespace qor::model {

/// A random engine of the id generator, seeded on the first id drawn from it: most runs under a
/// seed make no id, and seeding allocates and fills the engine's 2.5 KB state.
struct IdEngine {
    std::uint64_t seed = 0;
    std::unique_ptr<std::mt19937_64> gen;
};

namespace {

// The engine of an open ScopedIdSeed on this thread, if any.
thread_local IdEngine* tOverride = nullptr;

std::mt19937_64& threadEngine()
{
    if (tOverride) {
        if (!tOverride->gen) tOverride->gen = std::make_unique<std::mt19937_64>(tOverride->seed);
        return *tOverride->gen;
    }
    // Created on the first id drawn on this thread, so threads that never make ids pay nothing.
    thread_local std::mt19937_64 own{std::random_device{}()};
    return own;
}

// Bytes 0-7 are the first number from its lowest byte up, bytes 8-15 the second.
std::array<std::uint8_t, 16> randomBytes()
{
    auto& gen = threadEngine();
    const std::uint64_t words[2] = {gen(), gen()};
    std::array<std::uint8_t, 16> bytes{};
    for (int i = 0; i < 16; ++i)
        bytes[i] = static_cast<std::uint8_t>(words[i / 8] >> (8 * (i % 8)));
    return bytes;
}

}  // namespace

std::string newId()
{
    auto bytes = randomBytes();
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    id.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
        id += kHex[bytes[i] >> 4];
        id += kHex[bytes[i] & 0x0F];
    }
    return id;
}

ScopedIdSeed::ScopedIdSeed(std::uint64_t seed)
    : engine_(std::make_unique<IdEngine>(IdEngine{seed, nullptr})), previous_(tOverride)
{
    tOverride = engine_.get();
}

ScopedIdSeed::~ScopedIdSeed() { tOverride = previous_; }

std::string floorKey() { return "floor"; }

std::string ceilingKey() { return "ceiling"; }

std::string wallKey(int index)
{
    char buf[16];
    const auto end = std::to_chars(buf, buf + sizeof buf, index).ptr;
    return "wall:" + std::string(buf, end);
}

}  // namespace qor::model
