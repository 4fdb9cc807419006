#pragma once
// The process-wide loader of tile face pictures: a picture is read and decoded on the thread pool
// the first time it is asked for, and `ready` tells the views to paint again once some arrived.

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <QImage>
#include <QObject>

namespace qor::desktop {
class Session;
}

namespace qor::model {
struct Catalog;
struct ResolvedSurface;
struct TextureRef;
}  // namespace qor::model

namespace qor::ui {

/// Tile pictures by file name, looked up in the content folders.
class TileImages : public QObject {
    Q_OBJECT
public:
    static TileImages& instance();

    /// The folders the picture files are found in, first match wins; other folders drop what was loaded.
    void setFolders(std::vector<std::string> folders);
    /// The decoded picture of a relative file name; null while it loads, for an unsafe or missing
    /// file and for one that is no picture.
    QImage image(const std::string& file);
    /// The decoded picture, read on the calling thread when it is not loaded yet; null when it
    /// cannot be loaded.
    QImage imageNow(const std::string& file);

Q_SIGNALS:
    /// Further pictures were loaded.
    void ready();

private:
    TileImages() = default;
    void store(const std::string& file, QImage picture);

    std::mutex mutex_;  ///< guards `images_` and `folders_` against the loading threads
    std::vector<std::string> folders_;
    std::map<std::string, QImage> images_;  ///< a null entry: loading or failed
};

/// The picture of an article's face variant (the first face when the variant is out of range).
QImage tileImage(const model::Catalog& catalog, const std::string& skuId, int variant);
/// The texture's picture loaded on the calling thread; null without a file or when it does not load.
/// One level serves every size.
QImage tileImage(desktop::Session& session, const model::TextureRef& texture, int size);
/// Loads every face picture the face's pieces show on the calling thread, so that painting it
/// next finds them all.
void loadFaceTextures(desktop::Session& session, const model::ResolvedSurface& face);

}  // namespace qor::ui
