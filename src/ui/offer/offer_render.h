#pragma once
// The commercial offer on the Qt side: pictures of laid walls and floors, the offer composed from
// the session, and the painter of its pages onto the screen, a printer or a PDF file.

#include <functional>

#include <QDate>
#include <QImage>
#include <QString>
#include <QTransform>

#include "offer/offer_document.h"

class QFont;
class QPainter;
class QPainterPath;
class QRectF;

namespace qor::desktop {
class Session;
}

namespace qor::model {
struct Project;
struct ProjectEstimate;
struct ResolvedSurface;
struct Room;
}  // namespace qor::model

namespace qor::ui {

/// The laid face seen straight on, its longer side about `size` pixels, with what shows through its
/// holes (the faces of `facesSeenThrough`) and its openings white,
/// its wall items and its width and height; null when the outline has no extent.
QImage renderRoomImage(desktop::Session& session, const model::Room& room, const model::ResolvedSurface& face,
                       int size);
/// A face of the room that shows through a hole of another face seen straight on (the shower zone
/// and a box's top in the floor, a box's front or a niche's back in a wall): its face coordinates
/// mapped into the other face's, and how far it stands in front of it (negative: behind).
struct SeenFace {
    const model::ResolvedSurface* face = nullptr;
    QTransform toFace;
    double depth = 0.0;
};
/// The flat faces among `faces` that face the way `face` does and cover part of its holes or of the
/// notches of its outline, the farthest first, so that painting them in order leaves the nearest
/// on top.
std::vector<SeenFace> facesSeenThrough(const std::vector<model::ResolvedSurface>& faces,
                                       const model::ResolvedSurface& face);
/// Sketches the room's items of the face's wall into a painter whose transform is `toImage`.
void drawWallItems(QPainter& painter, const model::Room& room, const model::ResolvedSurface& face,
                   const QTransform& toImage, int size, QFont& font);
/// The rounded value in decimal with a no-break space before every group of three digits.
QString groupDigits(double value);

/// Today's date for the offer and for freezing its prices.
QDate offerToday();
/// Replaces the clock of `offerToday`; an empty function restores the system clock.
void setOfferClock(std::function<QDate()> today);
/// The image encoded in memory: JPEG at quality 90 or PNG; no data for a null image.
offer::Picture encodePicture(const QImage& image, bool jpeg);
/// The pictures of the project's tiled walls and floors at 1400 px, decorated faces first, then
/// floors, then walls, at most 7.
std::vector<offer::OfferPicture> offerRoomPictures(desktop::Session& session);
/// The composed offer of the open project; no pages when no project is open. A salon logo that
/// cannot be read is left out, and a given `logoRefusal` says so naming the file ("Логотип не вошёл
/// в КП: …"); it is left alone otherwise.
offer::Offer makeOffer(desktop::Session& session, QString* logoRefusal = nullptr);
/// The composed offer of the open project as `project`, a copy of it, and its estimate give it (the
/// copy with its prices frozen that an issued offer is written from); no pages when none is open.
offer::Offer makeOffer(desktop::Session& session, const model::Project& project, const model::ProjectEstimate& estimate,
                       QString* logoRefusal = nullptr);

/// Paints the page scaled by the target's width from its top-left corner.
void paintOfferPage(QPainter& painter, const offer::Page& page, const QRectF& target);
/// The decoded picture through the process-wide picture cache; null when the bytes do not decode.
QImage decodePicture(const offer::Picture& picture);
/// The picture cache's key: the FNV-1a hash of the bytes, a colon and the byte count.
QString pictureKey(const std::string& data);
/// Writes every page of the offer into an A4 PDF file; false with the error text.
bool writeOfferPdf(const offer::Offer& offer, const QString& path, const QString& title, QString& error);

}  // namespace qor::ui
