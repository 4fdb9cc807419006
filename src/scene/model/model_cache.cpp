#include "scene/model/model_cache.h"

#include <algorithm>
#include <system_error>

#include "base/content_files.h"
#include "base/translation.h"
#include "scene/model/loaded_model.h"

namespace qor::scene {
namespace {

// Entries last used this many builds ago or longer are dropped when a build starts.
constexpr std::uint64_t kKeepBuilds = 9;

// The file's size and last write time; false when either cannot be read.
bool fileStamp(const std::filesystem::path& path, std::uintmax_t& size, std::filesystem::file_time_type& modified)
{
    std::error_code error;
    size = std::filesystem::file_size(path, error);
    if (error) return false;
    modified = std::filesystem::last_write_time(path, error);
    return !error;
}

// The entry of an unchanged file, marked as used now; null when absent or changed. Under the lock.
ModelCache::Entry* freshEntry(std::map<std::filesystem::path, ModelCache::Entry>& map, const std::filesystem::path& path,
                              std::uintmax_t size, std::filesystem::file_time_type modified, std::uint64_t generation)
{
    const auto found = map.find(path);
    if (found == map.end() || found->second.size != size || found->second.modified != modified) return nullptr;
    found->second.lastUse = generation;
    return &found->second;
}

// A new entry for the file as read now, replacing any earlier one. Under the lock.
ModelCache::Entry& newEntry(std::map<std::filesystem::path, ModelCache::Entry>& map, const std::filesystem::path& path,
                            std::uintmax_t size, std::filesystem::file_time_type modified, std::uint64_t generation)
{
    ModelCache::Entry& entry = map[path];
    entry = ModelCache::Entry{};
    entry.size = size;
    entry.modified = modified;
    entry.lastUse = generation;
    return entry;
}

// The path with every backslash turned into a slash: a name written for Windows finds the same file
// and the same entry as one written with slashes. Repeated separators already compare equal.
std::filesystem::path normalised(const std::filesystem::path& path)
{
    std::u8string text = path.generic_u8string();
    std::replace(text.begin(), text.end(), u8'\\', u8'/');
    return std::filesystem::path(text);
}

}  // namespace

void ModelCache::nextBuild()
{
    const std::lock_guard lock(mutex);
    ++generation;
    const auto stale = [&](const auto& item) { return generation - item.second.lastUse >= kKeepBuilds; };
    std::erase_if(models, stale);
    std::erase_if(files, stale);
}

std::shared_ptr<const ByteList> ModelCache::bytes(const std::filesystem::path& given)
{
    const std::filesystem::path path = normalised(given);
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified;
    if (!fileStamp(path, size, modified)) return nullptr;
    {
        const std::lock_guard lock(mutex);
        if (const Entry* entry = freshEntry(files, path, size, modified, generation)) return entry->bytes;
    }
    // Read outside the lock: another build may read the same file meanwhile; the later entry wins.
    auto read = std::make_shared<ByteList>();
    std::string message;
    if (!readAssetBytes(utf8Text(path), *read, message)) return nullptr;
    std::shared_ptr<const ByteList> result = std::move(read);
    const std::lock_guard lock(mutex);
    newEntry(files, path, size, modified, generation).bytes = result;
    return result;
}

std::shared_ptr<const detail::LoadedModel> ModelCache::model(const std::filesystem::path& given)
{
    const std::filesystem::path path = normalised(given);
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified;
    if (!fileStamp(path, size, modified)) return nullptr;
    {
        const std::lock_guard lock(mutex);
        if (const Entry* entry = freshEntry(models, path, size, modified, generation)) return entry->model;
    }
    // Read and parse outside the lock; a model that does not parse is remembered as empty.
    ByteList read;
    std::string message;
    if (!readAssetBytes(utf8Text(path), read, message)) return nullptr;
    std::shared_ptr<const detail::LoadedModel> result = detail::loadModel(std::move(read));
    const std::lock_guard lock(mutex);
    newEntry(models, path, size, modified, generation).model = result;
    return result;
}

std::shared_ptr<ModelCache> makeModelCache() { return std::make_shared<ModelCache>(); }

bool readAssetBytes(const std::string& path, ByteList& bytes, std::string& error)
{
    return readWholeFile(path, kLargestContentFileBytes, bytes, error);
}

}  // namespace qor::scene
