/*
 * Hands out file contents from memory for as long as the size and modification time on disk still
 * match the stored ones, and reads the file again otherwise. nextBuild advances the counter that
 * bytes stamps on each entry it returns, so the counter measures how long an entry has gone
 * unused. Both take the mutex around the map and the counter, while disk access runs without it.
 */
#include "scene/model_cache.h"

#include <fstream>
#include <system_error>

#include "base/content_files.h"
#include "base/translation.h"

namespace qor::scene {
namespace {

// Entries last used this many builds ago or longer are dropped when a build starts.
constexpr std::uint64_t kKeepBuilds = 9;

}  // namespace

void ModelCache::nextBuild()
{
    const std::lock_guard lock(mutex);
    ++generation;
    // An entry last used in build 5 survives up to build 13 and goes in build 14, as 14 - 5 = 9.
    // Callers still holding its shared pointer keep the bytes alive.
    std::erase_if(files, [&](const auto& item) { return generation - item.second.lastUse >= kKeepBuilds; });
}

std::shared_ptr<const ByteList> ModelCache::bytes(const std::filesystem::path& path)
{
    std::error_code error;
    // Size and time are taken before the read: if the file changes meanwhile, the entry carries
    // the older stamp and the next request finds the mismatch.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return nullptr;
    const std::filesystem::file_time_type modified = std::filesystem::last_write_time(path, error);
    if (error) return nullptr;
    {
        const std::lock_guard lock(mutex);
        const auto found = files.find(path);
        if (found != files.end() && found->second.size == size && found->second.modified == modified) {
            found->second.lastUse = generation;
            return found->second.bytes;
        }
    }
    // Read outside the lock: another build may read the same file meanwhile; the later entry wins.
    auto read = std::make_shared<ByteList>();
    std::string message;
    if (!readAssetBytes(utf8Text(path), *read, message)) return nullptr;
    std::shared_ptr<const ByteList> result = std::move(read);
    const std::lock_guard lock(mutex);
    files[path] = Entry{size, modified, generation, result};
    return result;
}

std::shared_ptr<ModelCache> makeModelCache() { return std::make_shared<ModelCache>(); }

bool readAssetBytes(const std::string& path, ByteList& bytes, std::string& error)
{
    std::ifstream in(utf8Path(path), std::ios::binary);
    if (!in) {
        error = trArgs("Не удалось открыть файл %1", path);
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size < 0 || !in) {
        error = trArgs("Не удалось прочитать файл %1", path);
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    // An empty file skips the read and succeeds with an empty list.
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        error = trArgs("Не удалось прочитать файл %1", path);
        return false;
    }
    return true;
}

}  // namespace qor::scene
