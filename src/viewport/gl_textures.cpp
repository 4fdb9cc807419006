// Texture jobs: content keys of encoded pictures, decoding with size limits, derived maps and tints,
// average colours, and the low-priority pool whose results the GUI thread collects.
#include "viewport/gl_textures.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <QRunnable>

#include "base/content_files.h"
#include "platform/processor_count.h"
#include "platform/thread_priority.h"
#include "scene/picture/derived_maps.h"
#include "scene/picture/linear_image.h"
#include "scene/tiles/two_tone.h"
#include "viewport/mip_chain.h"

namespace qor::viewport {
namespace {

// Turns encoded pictures into upload-ready images with average colours and mip levels, mostly on a
// pool of worker threads. textureSlots names each scene texture by a key built from its bytes and
// edits, and TexJobs keeps one result per key. A job fills its result and calls finish, which sets
// done and wakes waiters; a result may be read only after done is seen or wait returns. The mutex
// guards the result map and the change of done, not the pictures themselves.
float srgbToLinear(float v) { return v <= 0.04045F ? v / 12.92F : std::pow((v + 0.055F) / 1.055F, 2.4F); }

// std::to_chars ignores the locale, so keys do not vary with it. Six decimals are kept: 0.5 gives
// 0.500000, and values that differ only beyond that give the same key.
void appendFixed(std::string& out, double value)
{
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6).ptr;
    out.append(text, end);
}

// A job that owns its input and a reference to its result; the result's owner waits for the pool.
template <typename Input, typename Body>
QRunnable* makeJob(GlBackend::TexJobs& jobs, Input input, std::shared_ptr<GlBackend::TexResult> result, Body body)
{
    // The job refers to jobs without owning it, which holds only because the TexJobs destructor
    // waits for the pool.
    return QRunnable::create([&jobs, input = std::move(input), result = std::move(result), body] {
        platform::lowerThreadPriority();
        body(input, *result);
        jobs.finish(*result);
    });
}

}  // namespace

// A non-zero argument overrides the processor count of the machine.
unsigned threadCount(unsigned hardwareThreads)
{
    return hardwareThreads != 0 ? hardwareThreads : static_cast<unsigned>(platform::usableProcessorCount());
}

// Hashes eight bytes at a time and the remainder singly: 20 bytes make two words and four single
// steps. Equal keys are treated as equal pictures, and the length in front separates contents of
// different size.
std::string contentKey(const std::vector<std::uint8_t>& bytes)
{
    std::uint64_t h = 0x14650FB0739D0383ULL;
    const std::size_t words = bytes.size() / 8;
    const std::uint8_t* p = bytes.data();
    for (std::size_t i = 0; i < words; ++i, p += 8) {
        std::uint64_t w = 0;
        // Both branches read the word as little-endian, so the key is the same on every machine.
        if constexpr (std::endian::native == std::endian::little)
            std::memcpy(&w, p, 8);
        else
            for (int b = 7; b >= 0; --b) w = (w << 8) | p[b];
        h ^= w;
        h *= 0x9E3779B97F4A7C15ULL;
        h ^= h >> 29;
    }
    for (std::size_t i = words * 8; i < bytes.size(); ++i) {
        h ^= bytes[i];
        h *= 0x100000001B3ULL;
    }
    return std::to_string(bytes.size()) + ":" + std::to_string(h);
}

std::string GlBackend::textureKey(const scene::Texture& texture)
{
    static const std::vector<std::uint8_t> none;
    const std::vector<std::uint8_t>& bytes = texture.bytes ? *texture.bytes : none;
    const std::uint8_t* address = bytes.empty() ? nullptr : bytes.data();
    std::string key;
    // The hash is remembered by buffer address and redone only if the size differs, so picture
    // bytes must not be changed in place.
    const auto found = textureKeys.find(address);
    if (found != textureKeys.end() && found->second.bytes && found->second.bytes->size() == bytes.size()) {
        key = found->second.key;
    } else {
        key = contentKey(bytes);
        textureKeys[address] = KeyEntry{texture.bytes, key};
    }
    if (texture.recolor) {
        const auto& c = texture.recolorRgb;
        // The colour is packed into one number: 255, 128, 0 gives 16744448. Edits belong in the
        // key because the same bytes with another tint need their own texture.
        key += "|" + std::to_string(c[0] * 65536 + c[1] * 256 + c[2]);
    }
    if (texture.derived != 0) {
        key += texture.derived == 1 ? "|n" : "|r";
        for (int i = 0; i < 3; ++i) {
            if (i > 0) key += ':';
            appendFixed(key, texture.derivedParams[static_cast<std::size_t>(i)]);
        }
    }
    return key;
}

// Slot i belongs to scene texture i. Textures used as normalTex or roughTex by some material also
// need a linear copy; indices outside the list are ignored.
std::vector<GlBackend::TextureSlot> GlBackend::textureSlots(const scene::Scene& scene)
{
    std::vector<TextureSlot> entries(scene.textures.size());
    for (std::size_t i = 0; i < entries.size(); ++i) entries[i].key = textureKey(scene.textures[i]);
    for (const scene::Material& m : scene.materials)
        for (const int index : {m.normalTex, m.roughTex})
            if (index >= 0 && static_cast<std::size_t>(index) < entries.size())
                entries[static_cast<std::size_t>(index)].needsData = true;
    return entries;
}

QImage decodeTexture(const scene::Texture& texture)
{
    if (!texture.bytes || texture.bytes->empty()) return {};
    const auto& bytes = *texture.bytes;
    QImage picture = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()));
    if (picture.isNull()) return picture;
    // The longer side is limited and the proportions kept: 8000 x 4000 becomes 4096 x 2048, or
    // 1024 x 512 for a derived map.
    const int limit = texture.derived != 0 ? 1024 : 4096;
    if (std::max(picture.width(), picture.height()) > limit)
        picture = picture.scaled(limit, limit, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The steps below edit four-byte pixels in place, so the conversion has to come first.
    picture = picture.convertToFormat(QImage::Format_RGBA8888);
    scene::applyDerivedMap(texture, picture.bits(), picture.width(), picture.height(),
                           static_cast<int>(picture.bytesPerLine()));
    if (texture.recolor)
        scene::tintTwoTone(picture.bits(), picture.width(), picture.height(), static_cast<int>(picture.bytesPerLine()),
                           texture.recolorRgb.data());
    return picture;
}

// Shrinks to 8 x 8 and averages in linear light. Half black and half white gives 0.5, where
// averaging the encoded values and then converting would give about 0.21.
Float3 averageColor(const QImage& picture)
{
    const QImage small = picture.scaled(8, 8, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGBA8888);
    double sum[3] = {0.0, 0.0, 0.0};
    for (int y = 0; y < small.height(); ++y) {
        const std::uint8_t* row = small.constScanLine(y);
        for (int x = 0; x < small.width(); ++x)
            for (int c = 0; c < 3; ++c) sum[c] += srgbToLinear(float(row[4 * x + c]) / 255.0F);
    }
    // At least 1, so that an empty picture gives black and not a division by zero.
    const double n = std::max(1, small.width() * small.height());
    return {float(sum[0] / n), float(sum[1] / n), float(sum[2] / n)};
}

void decodeScenePicture(const scene::Texture& texture, GlBackend::TexResult& result)
{
    result.image = decodeTexture(texture);
    // A null image is how failure is reported; uploadDecoded then marks the key as failed.
    if (result.image.isNull()) return;
    result.average = averageColor(result.image);
    // These levels go with the sRGB texture, the next ones with the linear copy.
    result.colorLevels = mipChain(result.image, true);
    result.dataLevels = mipChain(result.image, false);
}

void decodeLandscape(const std::string& path, GlBackend::TexResult& result)
{
    // Read through the capped reader: a huge or endless file is refused before the decoder sees it.
    std::vector<std::uint8_t> bytes;
    std::string ignored;
    // The decoder takes its length as an int, so larger files are turned away along with
    // unreadable ones, leaving the image null.
    if (!readWholeFile(path, kLargestContentFileBytes, bytes, ignored) || bytes.size() > std::size_t{INT_MAX}) return;
    const QImage picture = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()));
    if (picture.isNull()) return;
    // The copy 512 pixels wide serves only to work out the scale; the picture is kept at full
    // size.
    const QImage copy = picture.scaledToWidth(512, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGBA8888);
    scene::linearImage(copy.width(), copy.height(), copy.constBits(), 512, &result.scale);
    result.image = picture.convertToFormat(QImage::Format_RGBA8888);
    result.colorLevels = mipChain(result.image, true);
}

GlBackend::TexJobs::TexJobs(unsigned hardwareThreads)
{
    // Leaves one processor for the calling thread, within 1 to 4 workers: 1 gives 1, 4 gives 3 and
    // 16 gives 4.
    const int threads = static_cast<int>(threadCount(hardwareThreads)) - 1;
    pool.setMaxThreadCount(std::clamp(threads, 1, 4));
    pool.setThreadPriority(QThread::LowPriority);
}

// Waits without a time limit, because jobs still use the mutex and the condition variable of this
// object.
GlBackend::TexJobs::~TexJobs() { pool.waitForDone(-1); }

std::shared_ptr<GlBackend::TexResult> GlBackend::TexJobs::request(const std::string& key,
                                                                  const scene::Texture& texture)
{
    // Held across lookup, insertion and start, so two requests for one key cannot start two jobs.
    // After forget, the same key is decoded anew.
    const std::lock_guard lock(mutex);
    if (const auto found = results.find(key); found != results.end()) return found->second;
    auto result = std::make_shared<TexResult>();
    results.emplace(key, result);
    pool.start(makeJob(*this, texture, result, decodeScenePicture), 0);
    return result;
}

std::shared_ptr<GlBackend::TexResult> GlBackend::TexJobs::requestFile(const std::string& key, const std::string& path)
{
    const std::lock_guard lock(mutex);
    if (const auto found = results.find(key); found != results.end()) return found->second;
    auto result = std::make_shared<TexResult>();
    results.emplace(key, result);
    pool.start(makeJob(*this, path, result, decodeLandscape), 0);
    return result;
}

std::shared_ptr<GlBackend::TexResult> GlBackend::TexJobs::find(const std::string& key)
{
    const std::lock_guard lock(mutex);
    const auto found = results.find(key);
    return found != results.end() ? found->second : nullptr;
}

// A running job holds its own reference, so it can still finish after its key is gone.
void GlBackend::TexJobs::forget(const std::string& key)
{
    const std::lock_guard lock(mutex);
    results.erase(key);
}

void GlBackend::TexJobs::wait(const TexResult& result)
{
    std::unique_lock lock(mutex);
    // All results share one condition variable, so a wake-up may concern another job; the check
    // also returns at once if this one is already done.
    finished.wait(lock, [&result] { return result.done.load(); });
}

void GlBackend::TexJobs::finish(TexResult& result)
{
    {
        const std::lock_guard lock(mutex);
        // Set under the lock: otherwise a waiter could see false, miss the notification and sleep
        // on.
        result.done = true;
    }
    finished.notify_all();
}

GlBackend::TexJobs& GlBackend::textureJobs()
{
    // Created on first use without a lock, so calls must come from one thread.
    if (!texJobs) texJobs = std::make_shared<TexJobs>(hardwareThreads);
    return *texJobs;
}

}  // namespace qor::viewport
