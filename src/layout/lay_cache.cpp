/*
 * Finds a lay by a key built from the face and the parameters, and on a miss runs layPattern and
 * stores an error-free result. A list keeps the entries in order of use, and a hash index points
 * into it. The lock is not held while laying, so two threads missing on one key both lay it and
 * the later insert is dropped.
 */
#include "layout/lay_cache.h"

#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "layout/lay_pattern.h"
#include "layout/search_cache.h"

namespace qor::layout {
namespace {

using Entry = std::pair<std::string, std::shared_ptr<const LayoutResult>>;

/// Results by key, most recently used first; every member is guarded by `mutex`.
struct LayCache {
    std::mutex mutex;
    std::list<Entry> recency;
    // Views into the key strings of the list nodes: an entry must leave the index before its node
    // is destroyed. Splicing moves no node, so views and iterators stay valid.
    std::unordered_map<std::string_view, std::list<Entry>::iterator> index;
    std::size_t pieces = 0;

    std::shared_ptr<const LayoutResult> lookup(const std::string& key)
    {
        std::lock_guard lock(mutex);
        const auto found = index.find(key);
        if (found == index.end()) return nullptr;
        recency.splice(recency.begin(), recency, found->second);
        return found->second->second;
    }

    void insert(std::string key, std::shared_ptr<const LayoutResult> result)
    {
        std::lock_guard lock(mutex);
        // A result above the whole piece budget would push out every other entry and then itself.
        if (index.count(key) > 0 || result->pieces.size() > kLayCachePieces) return;
        pieces += result->pieces.size();
        recency.emplace_front(std::move(key), std::move(result));
        index.emplace(std::string_view(recency.front().first), recency.begin());
        // With 150000 pieces held, adding 60000 makes 210000, so entries go from the back until at
        // most 200000 remain.
        while (index.size() > kLayCacheEntries || pieces > kLayCachePieces) {
            pieces -= recency.back().second->pieces.size();
            index.erase(std::string_view(recency.back().first));
            recency.pop_back();
        }
    }

    void clear()
    {
        std::lock_guard lock(mutex);
        index.clear();
        recency.clear();
        pieces = 0;
    }
};

LayCache& layCache()
{
    static LayCache cache;
    return cache;
}

}  // namespace

LayoutResult layPatternCached(const geom::Shape& face, const LayoutParams& params)
{
    std::string key;
    appendKeyShape(key, face);
    appendKeyParams(key, params);
    // A result handed out shares its pieces with the kept one: only a caller that changes them copies.
    if (const auto cached = layCache().lookup(key)) return *cached;
    LayoutResult result = layPattern(face, params);
    if (result.error.empty()) layCache().insert(std::move(key), std::make_shared<const LayoutResult>(result));
    return result;
}

void clearLayCache() { layCache().clear(); }

}  // namespace qor::layout
