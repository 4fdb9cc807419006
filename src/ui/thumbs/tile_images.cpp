// Pictures load on the global thread pool; the result comes back to the GUI thread through a
// queued call, so `ready` is always emitted there.
#include "ui/thumbs/tile_images.h"

#include <filesystem>
#include <set>

#include <QMetaObject>
#include <QThreadPool>

#include "desktop/session/session.h"
#include "model/catalog.h"
#include "surface/resolve_surface.h"
#include "scene/build/scene_options.h"
#include "ui/thumbs/image_read.h"

namespace qor::ui {

// Nothing here deletes the object, so a pool task can keep using `this`. It belongs to the thread
// that calls this first, and the queued calls run there.
TileImages& TileImages::instance()
{
    static TileImages* images = new TileImages;
    return *images;
}

void TileImages::setFolders(std::vector<std::string> folders)
{
    std::lock_guard lock(mutex_);
    // The window hands the folders over after every catalogue change; the same folders keep the pictures.
    if (folders == folders_) return;
    folders_ = std::move(folders);
    images_.clear();
}

QImage TileImages::image(const std::string& file)
{
    std::vector<std::string> folders;
    {
        std::lock_guard lock(mutex_);
        if (auto it = images_.find(file); it != images_.end()) return it->second;
        // The null entry goes in under the same lock as the lookup, so a second request for the
        // file starts no second load. It also stays when the file is refused or does not decode:
        // this method then does not try again until the folders change.
        images_[file] = QImage();
        folders = folders_;
    }
    std::filesystem::path path;
    // The name is checked before the folders are searched, and the search runs without the lock.
    if (!scene::isSafeRelativePath(file) || !scene::findContentFile(folders, file, path)) return {};
    // The name and path are captured by value because the task outlives this call.
    QThreadPool::globalInstance()->start([this, file, path] {
        QImage picture = readImageScaled(QString::fromStdString(path.string()), 0);
        if (picture.isNull()) return;
        // Converted on the pool thread, so the GUI thread receives the format that QPainter blends
        // fastest.
        picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QMetaObject::invokeMethod(this, [this, file, picture] { store(file, picture); }, Qt::QueuedConnection);
    });
    return {};
}

QImage TileImages::imageNow(const std::string& file)
{
    std::vector<std::string> folders;
    {
        std::lock_guard lock(mutex_);
        // Unlike in image(), a null entry does not count as an answer: the file is read here even
        // while a pool task is loading it or after it failed.
        if (auto it = images_.find(file); it != images_.end() && !it->second.isNull()) return it->second;
        folders = folders_;
    }
    std::filesystem::path path;
    if (!scene::isSafeRelativePath(file) || !scene::findContentFile(folders, file, path)) return {};
    QImage picture = readImageScaled(QString::fromStdString(path.string()), 0);
    if (picture.isNull()) return {};
    picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Locked only after decoding, so other callers do not wait for the file.
    std::lock_guard lock(mutex_);
    images_[file] = picture;
    return picture;
}

void TileImages::store(const std::string& file, QImage picture)
{
    {
        // The lock must end before the signal: a directly connected slot may call image(), which
        // takes the same non-recursive mutex and would deadlock.
        std::lock_guard lock(mutex_);
        images_[file] = std::move(picture);
    }
    Q_EMIT ready();
}

namespace {

// The article's face variant (the first face when the variant is out of range); null without faces.
const model::TextureRef* faceTexture(const model::Catalog& catalog, const std::string& skuId, int variant)
{
    const model::Sku* sku = model::findSku(catalog, skuId);
    if (!sku || sku->faces.empty()) return nullptr;
    // With three faces, variant 2 picks face 2, while 3 and -1 pick face 0. The pointer returned
    // below points into the catalogue and is good only while its faces stay unchanged.
    const std::size_t index = variant >= 0 && static_cast<std::size_t>(variant) < sku->faces.size() ? variant : 0;
    return &sku->faces[index].albedo;
}

}  // namespace

QImage tileImage(const model::Catalog& catalog, const std::string& skuId, int variant)
{
    const model::TextureRef* texture = faceTexture(catalog, skuId, variant);
    return !texture || texture->file.empty() ? QImage() : TileImages::instance().image(texture->file);
}

QImage tileImage(desktop::Session&, const model::TextureRef& texture, int)
{
    return texture.file.empty() ? QImage() : TileImages::instance().imageNow(texture.file);
}

void loadFaceTextures(desktop::Session& session, const model::ResolvedSurface& face)
{
    std::set<std::pair<std::string, int>> seen;
    const auto load = [&](const layout::LayoutResult& result, const std::vector<std::string>& slots) {
        for (const layout::LaidTile& tile : result.pieces) {
            if (tile.slot < 0 || static_cast<std::size_t>(tile.slot) >= slots.size()) continue;
            // Each article and variant pair is asked for once: 500 pieces of one article in 4
            // variants lead to 4 requests.
            if (!seen.insert({slots[tile.slot], tile.variant}).second) continue;
            if (const model::TextureRef* texture = faceTexture(session.catalog, slots[tile.slot], tile.variant))
                tileImage(session, *texture, 0);
        }
    };
    load(face.layout.main, face.finish.skuSlots);
    // A region without a finish entry of its own takes its articles from the face's slots.
    for (std::size_t i = 0; i < face.layout.regions.size(); ++i)
        load(face.layout.regions[i].result,
             i < face.finish.regions.size() ? face.finish.regions[i].skuSlots : face.finish.skuSlots);
}

}  // namespace qor::ui
