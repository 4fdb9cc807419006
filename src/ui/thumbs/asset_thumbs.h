#pragma once
// Thumbnails of catalogue objects, rendered in the background: a cache by asset, device size and
// content generation whose misses wait in a queue that a 400 ms batch timer hands to worker
// threads; and the one pause of every thumbnail cache, with reasons (bits) set by whoever needs the
// processor for something more urgent, such as a catalogue install, and the caches' restart hooks.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QString>

class QImage;
class QTimer;

namespace qor::desktop {
class Session;
struct PreviewTriangle;
}

namespace qor::model {
struct Asset;
}

namespace qor::ui {

/// The thumbnail cache of catalogue assets. GUI thread; the rendering runs on the thread pool.
class AssetThumbs : public QObject {
    Q_OBJECT
public:
    AssetThumbs(desktop::Session& session, QObject* parent);
    ~AssetThumbs() override;

    /// The cached thumbnail, `size` logical pixels square at the ratio; null while it is rendered
    /// (it is queued then, and `ready` follows) and for an asset without triangles to draw.
    QPixmap pixmap(const model::Asset& asset, int size, double ratio);
    /// Forgets the assets waiting to be rendered; rendered thumbnails stay.
    void clearQueue();

    /// Sets or clears the reason bit; when the last reason goes, every registered cache restarts
    /// its batch timer.
    static void setPaused(int reason, bool on);
    /// Whether any reason holds rendering back.
    static bool paused();
    /// Registers a cache's restart of its 400 ms batch timer; the returned id removes it again.
    static int addResumeHook(std::function<void()> resume);
    static void removeResumeHook(int id);

Q_SIGNALS:
    /// A thumbnail of the asset was rendered and is in the cache.
    void ready(const QString& assetId);

private:
    struct Request {
        QString key;
        std::shared_ptr<const model::Asset> asset;
        int pixels = 0;
        double ratio = 1;
    };
    void startBatch();
    void store(const Request& request, const QImage& image, std::uint64_t generation);

    desktop::Session& session_;
    QTimer* batch_;
    int resumeHook_ = 0;
    QHash<QString, QPixmap> pictures_;  ///< by asset id, device size and content generation
    QSet<QString> empty_;               ///< keys whose asset had nothing to draw
    QSet<QString> running_;             ///< keys handed to workers
    std::vector<Request> quick_;        ///< waiting for the quick picture
    QSet<QString> quickKeys_;           ///< the keys of `quick_`: a list of thousands asks for each once
    std::vector<Request> traced_;       ///< waiting for the path-traced picture; filled by the photo renderer
};

/// The stand-in of an asset without thumbnail: a rounded box with the asset's width-to-height
/// aspect, `size` logical pixels square at the ratio.
QPixmap assetPlaceholderPixmap(const model::Asset& asset, int size, double ratio);

/// The quick thumbnail of triangles: framed as the studio camera frames their corners, flat-shaded
/// on a transparent ground, `pixels` square. Null when there are none. Any thread.
QImage quickAssetThumbnail(const std::vector<desktop::PreviewTriangle>& triangles, int pixels);

}  // namespace qor::ui
