// The visualisation page: up to four pictures after the cover's main one, one large cell or a
// two-by-two grid, each with its title and frame.

#include "base/translation.h"
#include "offer/offer_document.h"

namespace qor::offer {

void visualPages(Composer& c)
{
    // The shots without the first; then the room pictures, without the first when there are no
    // shots: exactly the cover's main picture is skipped.
    std::vector<const OfferPicture*> pictures;
    const bool shots = !c.input.shots.empty();
    for (std::size_t i = shots ? 1 : 0; i < c.input.shots.size(); ++i) pictures.push_back(&c.input.shots[i]);
    for (std::size_t i = shots ? 0 : 1; i < c.input.roomPictures.size(); ++i)
        pictures.push_back(&c.input.roomPictures[i]);
    if (pictures.size() > 4) pictures.resize(4);
    if (pictures.empty()) return;

    Page& page = newPage(c);
    const double y = pageHeader(c, page);
    addText(page, 16, y, tr("Визуализация и раскладка плитки"), 14, 0x1C1B19, true);
    const bool single = pictures.size() == 1;
    const double w = single ? 178 : 87;
    const double h = single ? 150 : 112;
    for (std::size_t k = 0; k < pictures.size(); ++k) {
        const double x = single ? 16 : 16 + 91.0 * static_cast<double>(k % 2);
        const double t = y + 8 + (single ? 0 : 125.0 * static_cast<double>(k / 2));
        addText(page, x, t + 3, pictures[k]->title, 8.5, 0x1C1B19, true, 0, w);
        addRect(page, x, t + 5.5, w, h, 0xFBFAF8, true, 0xDCD7CF, true, 0, 0.2);
        addImage(page, x + 1.5, t + 7, w - 3, h - 3, pictures[k]->picture, false, 0, false);
    }
}

}  // namespace qor::offer
