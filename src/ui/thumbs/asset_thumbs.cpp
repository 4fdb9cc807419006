/*
 * Answers requests for thumbnails from a cache and renders the misses on the global thread pool. A
 * missed key moves from quickKeys_ to running_ when the timer fires, and from there to pictures_
 * or empty_ when the result is stored, so repeated asks queue nothing twice. Workers touch no
 * member of the cache: they get copies and post the image back to the application's thread, where
 * store files it and emits ready. The pause mask and its hooks are shared by all caches of the
 * process.
 */
#include "ui/thumbs/asset_thumbs.h"

#include <cmath>
#include <map>

#include <QCoreApplication>
#include <QImage>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#include "base/content_generation.h"
#include "desktop/present/asset_studio.h"
#include "desktop/session/session.h"
#include "model/asset.h"

namespace qor::ui {
namespace {

constexpr int kBatchMs = 400;

// Rendering is paused while mask is non-zero. Ids start at 1, so the 0 a cache holds before it
// registers matches no hook.
struct PauseState {
    unsigned mask = 0;
    int nextId = 1;
    std::map<int, std::function<void()>> hooks;
};

PauseState& state()
{
    static PauseState s;
    return s;
}

}  // namespace

void AssetThumbs::setPaused(int reason, bool on)
{
    PauseState& s = state();
    const unsigned before = s.mask;
    // The reason is a bit number from 0 to 31: reason 3 sets the value 8. Reasons are not counted,
    // so setting one twice still takes a single clear.
    const unsigned bit = 1u << (static_cast<unsigned>(reason) & 31u);
    s.mask = on ? s.mask | bit : s.mask & ~bit;
    // Hooks run only on the step from paused to free. With bits 0 and 2 set, clearing bit 0 leaves
    // 4 and nothing resumes yet.
    if (before == 0 || s.mask != 0) return;
    // A hook may remove itself while it runs, so the walk goes over a copy.
    const auto hooks = s.hooks;
    for (const auto& [id, resume] : hooks) resume();
}

bool AssetThumbs::paused() { return state().mask != 0; }

int AssetThumbs::addResumeHook(std::function<void()> resume)
{
    PauseState& s = state();
    s.hooks.emplace(s.nextId, std::move(resume));
    return s.nextId++;
}

void AssetThumbs::removeResumeHook(int id) { state().hooks.erase(id); }

AssetThumbs::AssetThumbs(desktop::Session& session, QObject* parent)
    : QObject(parent), session_(session), batch_(new QTimer(this))
{
    batch_->setSingleShot(true);
    batch_->setInterval(kBatchMs);
    connect(batch_, &QTimer::timeout, this, &AssetThumbs::startBatch);
    // The hook captures this, so the destructor has to remove it, or a later resume would call
    // into a destroyed cache.
    resumeHook_ = addResumeHook([this] {
        if (!quick_.empty()) batch_->start();
    });
}

AssetThumbs::~AssetThumbs() { removeResumeHook(resumeHook_); }

QPixmap AssetThumbs::pixmap(const model::Asset& asset, int size, double ratio)
{
    const int pixels = std::max(1, static_cast<int>(std::lround(size * ratio)));
    // The content generation is part of the key, so after a content change old pictures and old
    // empty marks no longer match and the asset is rendered anew.
    const QString key = QStringLiteral("%1|%2|%3").arg(QString::fromStdString(asset.id)).arg(pixels).arg(contentGeneration());
    if (auto it = pictures_.constFind(key); it != pictures_.constEnd()) return *it;
    if (empty_.contains(key) || running_.contains(key) || quickKeys_.contains(key)) return {};
    quickKeys_.insert(key);
    quick_.push_back({key, std::make_shared<const model::Asset>(asset), pixels, ratio});
    // A running timer is not restarted: misses at 0 and 300 ms both leave at 400 ms, so a steady
    // stream of asks cannot postpone the batch.
    if (!batch_->isActive()) batch_->start();
    return {};
}

void AssetThumbs::clearQueue()
{
    quick_.clear();
    quickKeys_.clear();
    traced_.clear();
}

void AssetThumbs::startBatch()
{
    // While paused the queue waits; the resume hook starts the timer again.
    if (paused() || quick_.empty()) return;
    std::shared_ptr<const model::Catalog> catalog = session_.catalogSnapshot();
    std::vector<std::string> roots;
    for (std::string& root : session_.contentRoots())
        if (!root.empty()) roots.push_back(std::move(root));
    const std::uint64_t generation = contentGeneration();
    QPointer<AssetThumbs> self(this);
    // Keys leave quickKeys_ and enter running_ within this one call, so pixmap cannot run in
    // between and queue one again.
    quickKeys_.clear();
    for (Request& request : std::exchange(quick_, {})) {
        running_.insert(request.key);
        QThreadPool::globalInstance()->start([self, request, catalog, roots, models = session_.modelCache, generation] {
            const QImage image =
                quickAssetThumbnail(desktop::assetPreviewTriangles(*request.asset, *catalog, roots, models), request.pixels);
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, request, image, generation] {
                    // The QPointer is tested here, on the application's thread, and not in the
                    // worker: the cache may be destroyed while its picture is being rendered.
                    if (self) self->store(request, image, generation);
                },
                Qt::QueuedConnection);
        });
    }
}

void AssetThumbs::store(const Request& request, const QImage& image, std::uint64_t generation)
{
    // The key is released before the generation check, so that a dropped picture does not leave it
    // marked as running.
    running_.remove(request.key);
    // A picture of older content is dropped; the next ask under the new generation renders again.
    if (generation != contentGeneration()) return;
    if (image.isNull()) {
        empty_.insert(request.key);
        return;
    }
    QPixmap picture = QPixmap::fromImage(image);
    picture.setDevicePixelRatio(request.ratio);
    pictures_.insert(request.key, picture);
    Q_EMIT ready(QString::fromStdString(request.asset->id));
}

}  // namespace qor::ui
