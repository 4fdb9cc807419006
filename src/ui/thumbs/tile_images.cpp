// Pictures load on the global thread pool; the result comes back to the GUI thread through a
// queued call, so `ready` is always emitted there.
#include "ui/thumbs/tile_images.h"

#include <filesystem>

#include <QMetaObject>
#include <QThreadPool>

#include "model/catalog.h"
#include "scene/build/scene_options.h"

namespace qor::ui {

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
        images_[file] = QImage();
        folders = folders_;
    }
    std::filesystem::path path;
    if (!scene::isSafeRelativePath(file) || !scene::findContentFile(folders, file, path)) return {};
    QThreadPool::globalInstance()->start([this, file, path] {
        QImage picture(QString::fromStdString(path.string()));
        if (picture.isNull()) return;
        picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QMetaObject::invokeMethod(this, [this, file, picture] { store(file, picture); }, Qt::QueuedConnection);
    });
    return {};
}

void TileImages::store(const std::string& file, QImage picture)
{
    {
        std::lock_guard lock(mutex_);
        images_[file] = std::move(picture);
    }
    Q_EMIT ready();
}

QImage tileImage(const model::Catalog& catalog, const std::string& skuId, int variant)
{
    const model::Sku* sku = model::findSku(catalog, skuId);
    if (!sku || sku->faces.empty()) return {};
    const std::size_t index = variant >= 0 && static_cast<std::size_t>(variant) < sku->faces.size() ? variant : 0;
    const std::string& file = sku->faces[index].albedo.file;
    return file.empty() ? QImage() : TileImages::instance().image(file);
}

}  // namespace qor::ui
