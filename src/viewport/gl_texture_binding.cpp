// The texture step of setScene: finishes the pictures the pump left (waiting for queued jobs and
// decoding the rest on a few threads), frees the GL textures the new scene no longer uses and fills
// the per-index tables the draw items read.
#include <algorithm>
#include <thread>

#include "viewport/gl_access.h"
#include "viewport/gl_textures.h"

namespace qor::viewport {
namespace {

constexpr double kUnlimited = 1e18;

}  // namespace

void GlBackend::bindSceneTextures(const scene::Scene& scene)
{
    const std::vector<TextureSlot> entries = textureSlots(scene);
    std::map<std::string, bool> needsByKey;
    std::map<std::string, std::size_t> firstByKey;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        needsByKey[entries[i].key] = needsByKey[entries[i].key] || entries[i].needsData;
        firstByKey.emplace(entries[i].key, i);
    }

    // Results of queued jobs are waited for; the rest is decoded here.
    std::vector<std::size_t> todo;
    for (const auto& [key, first] : firstByKey) {
        const bool needs = needsByKey[key];
        if (isUploaded(key, needs)) continue;
        if (const std::shared_ptr<TexResult> result = texJobs ? texJobs->find(key) : nullptr) {
            texJobs->wait(*result);
            uploadDecoded(key, *result, needs, kUnlimited);
            texJobs->forget(key);
            if (isUploaded(key, needs)) continue;
        }
        todo.push_back(first);
    }
    const std::size_t workers = std::clamp<std::size_t>(threadCount(hardwareThreads), 1, 4);
    for (std::size_t c = 0; c < todo.size(); c += workers) {
        const std::size_t batch = std::min(workers, todo.size() - c);
        std::vector<TexResult> results(batch);
        std::vector<std::thread> threads;
        for (std::size_t k = 1; k < batch; ++k)
            threads.emplace_back(decodeScenePicture, std::cref(scene.textures[todo[c + k]]), std::ref(results[k]));
        decodeScenePicture(scene.textures[todo[c]], results[0]);
        for (std::thread& t : threads) t.join();
        for (std::size_t k = 0; k < batch; ++k) {
            const std::string& key = entries[todo[c + k]].key;
            uploadDecoded(key, results[k], needsByKey[key], kUnlimited);
        }
    }

    // Keys of the new scene stay; the GL textures of all others go.
    std::map<std::string, CachedTexture> kept;
    for (const auto& [key, first] : firstByKey)
        if (auto node = textureCache.extract(key)) kept.insert(std::move(node));
    deleteTextures();
    textureCache = std::move(kept);

    for (const TextureSlot& slot : entries) {
        const CachedTexture& entry = textureCache[slot.key];
        colorTextures.push_back(entry.color);
        textureAverages.push_back(entry.average);
        dataTextures.push_back(slot.needsData ? entry.data : 0);
    }
    std::set<const std::uint8_t*> addresses;
    for (const scene::Texture& t : scene.textures)
        if (t.bytes && !t.bytes->empty()) addresses.insert(t.bytes->data());
    std::erase_if(textureKeys, [&addresses](const auto& entry) { return addresses.count(entry.first) == 0; });
}

}  // namespace qor::viewport
