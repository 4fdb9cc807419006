#pragma once
// File bytes and parsed models kept between scene builds, so that a rebuild reads again only
// files whose size or modification time changed; and the plain whole-file read behind it.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace qor::scene {

namespace detail {
struct LoadedModel;
}

using ByteList = std::vector<std::uint8_t>;

/// Cache of content file bytes and parsed models shared by all scene builds; guards itself with one mutex.
struct ModelCache {
    /// One cached file with the size and write time it was read at.
    struct Entry {
        std::uint64_t size = 0;
        std::filesystem::file_time_type modified{};
        std::uint64_t lastUse = 0;  ///< generation of the last hit or insertion
        std::shared_ptr<const detail::LoadedModel> model;  ///< parsed model; empty when it did not parse
        std::shared_ptr<const ByteList> bytes;
    };

    std::mutex mutex;  ///< guards models, files and generation
    /// Keyed by path with backslashes read as slashes, compared element by element.
    std::map<std::filesystem::path, Entry> models;
    std::map<std::filesystem::path, Entry> files;
    std::uint64_t generation = 0;

    /// Called once per scene build: advances the generation and drops entries unused for 9 builds.
    void nextBuild();
    /// The whole file, shared; null when the file cannot be examined or read.
    std::shared_ptr<const ByteList> bytes(const std::filesystem::path& path);
    /// The parsed model of the file, shared; null when the file cannot be examined or read, or (also
    /// cached) when it is no usable model.
    std::shared_ptr<const detail::LoadedModel> model(const std::filesystem::path& path);
};

/// A new empty cache.
std::shared_ptr<ModelCache> makeModelCache();

/// Reads the whole content file at the UTF-8 path, up to kLargestContentFileBytes; false with the
/// reader's text naming the file when it cannot be opened, is larger or does not fit in memory.
bool readAssetBytes(const std::string& path, ByteList& bytes, std::string& error);

}  // namespace qor::scene
