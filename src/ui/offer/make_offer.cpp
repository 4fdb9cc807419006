// The offer composed from the session. Room and article pictures are kept between calls under a
// fingerprint of everything they show, because the offer is recomposed after every change while it
// is shown and painting and encoding fifteen 1400-pixel faces takes far longer than composing.
#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>

#include <QBuffer>
#include <QDate>

#include "base/fnv_hash.h"
#include "base/ids.h"
#include "desktop/session/session.h"
#include "model/catalog.h"
#include "surface/face_counts.h"
#include "surface/resolve_surface.h"
#include "ui/kit/theme.h"
#include "ui/offer/offer_render.h"
#include "ui/thumbs/image_read.h"
#include "ui/thumbs/tile_images.h"
#include "ui/tr_qt.h"

namespace qor::ui {

namespace {

constexpr int kRoomPictureSize = 1400;
constexpr int kArticlePictureSize = 96;
constexpr std::size_t kRoomPictures = 7;

// The pictures of the last call, by fingerprint; replaced whole by every call.
std::map<std::uint64_t, offer::Picture> g_roomPictures;
std::map<std::string, std::optional<offer::Picture>> g_articlePictures;

struct Hasher {
    std::uint64_t h = kFnvOffsetBasis;
    void text(std::string_view s) { h = fnv1a(fnv1a(h, s), std::string_view("\0", 1)); }
    template <class T> void raw(const T& value) { h = fnv1a(h, std::string_view(reinterpret_cast<const char*>(&value), sizeof value)); }
    void polygon(const geom::Polygon& polygon)
    {
        raw(polygon.size());
        for (const geom::Vec2& p : polygon) raw(p.x), raw(p.y);
    }
    void pieces(const layout::LayoutResult& result, const std::vector<std::string>& slots, const model::Catalog& catalog)
    {
        for (const std::string& id : slots) {
            text(id);
            if (const model::Sku* sku = model::findSku(catalog, id)) {
                text(sku->color);
                for (const model::SkuFace& face : sku->faces) text(face.albedo.file);
            }
        }
        for (const layout::LaidTile& tile : result.pieces) {
            raw(tile.slot), raw(tile.variant), raw(tile.narrow), polygon(tile.outline);
            for (const geom::Shape& part : tile.parts) {
                polygon(part.outer);
                for (const geom::Polygon& hole : part.holes) polygon(hole);
            }
        }
    }
};

// Everything the face's picture shows: outline, pieces and their articles, the wall's items, the
// theme's colours and the size; the catalogue version stands for the texture files' contents.
std::uint64_t pictureFingerprint(const desktop::Session& session, const model::Room& room,
                                 const model::ResolvedSurface& face, const std::vector<model::ResolvedSurface>& faces,
                                 int size)
{
    const model::Catalog& catalog = session.catalog;
    Hasher hash;
    hash.raw(session.catalogVersion);
    hash.text(face.surface.key);
    hash.raw(size), hash.raw(Theme::instance().isDark());
    hash.polygon(face.surface.outline);
    for (const geom::Polygon& hole : face.surface.holes) hash.polygon(hole);
    hash.pieces(face.layout.main, face.finish.skuSlots, catalog);
    for (std::size_t i = 0; i < face.layout.regions.size(); ++i)
        hash.pieces(face.layout.regions[i].result,
                    i < face.finish.regions.size() ? face.finish.regions[i].skuSlots : face.finish.skuSlots, catalog);
    for (const layout::DecorPiece& decor : face.layout.decor) hash.polygon(decor.polygon);
    for (const SeenFace& seen : facesSeenThrough(faces, face)) {
        hash.text(seen.face->surface.key);
        hash.raw(seen.toFace.dx()), hash.raw(seen.toFace.dy()), hash.raw(seen.toFace.m11()), hash.raw(seen.toFace.m22());
        hash.polygon(seen.face->surface.outline);
        hash.pieces(seen.face->layout.main, seen.face->finish.skuSlots, catalog);
    }
    for (const model::WallItem& item : room.wallItems) {
        if (face.surface.key != "wall:" + std::to_string(item.wall)) continue;
        hash.text(item.name);
        hash.raw(item.kind), hash.raw(item.wall), hash.raw(item.rect), hash.raw(item.holeD);
    }
    return hash.h;
}

struct Candidate {
    int rank = 0;
    offer::OfferPicture picture;
};

}  // namespace

std::vector<offer::OfferPicture> offerRoomPictures(desktop::Session& session)
{
    std::map<std::uint64_t, offer::Picture> kept;
    std::vector<Candidate> candidates;
    for (const model::Room& room : std::as_const(session.project.rooms)) {
        const std::vector<model::ResolvedSurface>& faces = session.surfaces(room);
        for (const model::ResolvedSurface& face : faces) {
            const std::string& key = face.surface.key;
            if ((key.rfind("wall:", 0) != 0 && key != model::floorKey()) || !(model::tiledArea(face) > 0)) continue;
            const std::uint64_t print = pictureFingerprint(session, room, face, faces, kRoomPictureSize);
            offer::Picture picture;
            if (auto it = g_roomPictures.find(print); it != g_roomPictures.end()) picture = it->second;
            else picture = encodePicture(renderRoomImage(session, room, face, kRoomPictureSize), true);
            kept[print] = picture;
            if (picture.data.empty()) continue;
            const bool decorated = !face.finish.regions.empty() || !face.finish.insets.empty();
            candidates.push_back({decorated ? 0 : key == model::floorKey() ? 1 : 2,
                                  {room.name + " · " + face.surface.name, std::move(picture)}});
        }
    }
    g_roomPictures = std::move(kept);
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.rank < b.rank; });
    std::vector<offer::OfferPicture> out;
    for (std::size_t i = 0; i < candidates.size() && i < kRoomPictures; ++i) out.push_back(std::move(candidates[i].picture));
    return out;
}

namespace {

std::optional<offer::Picture> articlePicture(desktop::Session& session, const model::Sku& sku)
{
    if (sku.faces.empty()) return std::nullopt;
    const QImage image = tileImage(session, sku.faces.front().albedo, kArticlePictureSize);
    if (image.isNull()) return std::nullopt;
    return encodePicture(image.scaled(kArticlePictureSize, kArticlePictureSize, Qt::KeepAspectRatioByExpanding,
                                      Qt::SmoothTransformation),
                         true);
}

// The logo of the last call and what its file was then: decoding a large photo as the logo takes
// longer than composing (a quarter of a second for a PNG of 5 600 × 5 600 pixels), and the file
// rarely changes between the calls.
struct KeptLogo {
    std::string file;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified;
    offer::Picture picture;
    QString refusal;
};
KeptLogo g_logo;

// The salon's logo, its format told by its content, at most 240 pixels high; none, with the refusal
// naming the file, when it cannot be read within the cap of a chosen picture or is no picture. The
// decoder makes the smaller picture itself, so a large photo costs no more memory than the logo it
// shows, and for a JPEG a fraction of the time; it is decoded again only when its file changed.
offer::Picture logoPicture(const std::string& file, QString* refusal)
{
    if (file.empty()) return {};
    std::error_code error;
    const std::filesystem::path path = std::filesystem::u8path(file);
    KeptLogo now{file, std::filesystem::file_size(path, error), {}, {}, {}};
    if (error) now.size = 0;
    now.modified = std::filesystem::last_write_time(path, error);
    if (error || now.file != g_logo.file || now.size != g_logo.size || now.modified != g_logo.modified) {
        QString reason;
        const QImage image = readImageScaled(QString::fromStdString(file), QSize(0, 240), kLargestChosenPictureBytes, &reason);
        if (image.isNull())
            now.refusal = trq1("Логотип не вошёл в КП: %1", reason);
        else
            now.picture = encodePicture(image, false);
        g_logo = std::move(now);
    }
    if (refusal && !g_logo.refusal.isEmpty()) *refusal = g_logo.refusal;
    return g_logo.picture;
}

std::function<QDate()>& clock()
{
    static std::function<QDate()> today = [] { return QDate::currentDate(); };
    return today;
}

}  // namespace

QDate offerToday() { return clock()(); }

void setOfferClock(std::function<QDate()> today)
{
    clock() = today ? std::move(today) : [] { return QDate::currentDate(); };
}

offer::Picture encodePicture(const QImage& image, bool jpeg)
{
    offer::Picture picture;
    if (image.isNull()) return picture;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, jpeg ? "JPG" : "PNG", jpeg ? 90 : -1);
    picture.mime = jpeg ? "image/jpeg" : "image/png";
    picture.data = bytes.toStdString();
    picture.width = image.width();
    picture.height = image.height();
    return picture;
}

offer::Offer makeOffer(desktop::Session& session, QString* logoRefusal)
{
    if (!session.projectOpen) return {};
    return makeOffer(session, session.project, session.estimate(), logoRefusal);
}

offer::Offer makeOffer(desktop::Session& session, const model::Project& project, const model::ProjectEstimate& estimate,
                       QString* logoRefusal)
{
    offer::OfferInput input;
    if (!session.projectOpen) return {};
    input.project = &project;
    input.catalog = &session.catalog;
    input.estimate = &estimate;
    input.salon = session.salonProfile;
    input.salon.name = model::salonName(session.salonProfile);
    input.date = offerToday().toString(QStringLiteral("dd.MM.yyyy")).toStdString();
    input.logo = logoPicture(input.salon.logoFile, logoRefusal);
    for (const desktop::OfferShot& shot : session.offerShots)
        input.shots.push_back({shot.caption, shot.jpeg.empty() ? offer::Picture{"image/png", shot.png, shot.width, shot.height}
                                                               : offer::Picture{"image/jpeg", shot.jpeg, shot.width, shot.height}});
    input.roomPictures = offerRoomPictures(session);

    // Article pictures: each article at most once per call; kept between calls by its texture file
    // and the catalogue version.
    std::map<std::string, std::optional<offer::Picture>> seen;
    input.pictureFor = [&session, &seen](const model::Sku& sku) {
        if (auto it = seen.find(sku.id); it != seen.end()) return it->second;
        const std::string key = std::to_string(session.catalogVersion) + '\n' + sku.id + '\n' +
                                (sku.faces.empty() ? std::string() : sku.faces.front().albedo.file);
        auto kept = g_articlePictures.find(key);
        std::optional<offer::Picture> picture = kept != g_articlePictures.end() ? kept->second : articlePicture(session, sku);
        if (g_articlePictures.size() > 1024) g_articlePictures.clear();
        g_articlePictures[key] = picture;
        return seen[sku.id] = picture;
    };
    const std::string& code = project.currency;
    if (!code.empty() && code != "RUB") input.currency = code;
    return offer::compose(input);
}

}  // namespace qor::ui
