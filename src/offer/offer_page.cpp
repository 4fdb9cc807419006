// The page primitives and the running header and footer of every offer page.

#include <utility>

#include "base/translation.h"
#include "offer/offer_document.h"

namespace qor::offer {

// Callers that may break the page, such as lineTablePages, take pages.back() afresh after each
// break instead of holding on to this reference.
Page& newPage(Composer& composer) { return composer.offer.pages.emplace_back(); }

void addText(Page& page, double x, double y, std::string text, double size, std::uint32_t color, bool bold, int anchor,
             double maxWidth, bool tabular)
{
    // Empty text adds no item, so callers pass optional names and descriptions without checking
    // them first.
    if (text.empty()) return;
    page.items.emplace_back(TextItem{.x = x,
                                     .y = y,
                                     .text = std::move(text),
                                     .size = size,
                                     .bold = bold,
                                     .color = color,
                                     .anchor = anchor,
                                     .maxWidth = maxWidth,
                                     .tabular = tabular});
}

void addLine(Page& page, double x1, double y1, double x2, double y2, std::uint32_t color, double width)
{
    // Items are painted in the order they are added, so a background has to be added before
    // whatever lies on it.
    page.items.emplace_back(LineItem{.x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .color = color, .width = width});
}

void addRect(Page& page, double x, double y, double w, double h, std::uint32_t fill, bool fillOn, std::uint32_t stroke,
             bool strokeOn, double radius, double strokeWidth)
{
    // Both colours are stored whatever the flags say; the flags decide what is painted, so a
    // caller passes 0 for a colour it switches off.
    page.items.emplace_back(RectItem{.x = x,
                                     .y = y,
                                     .w = w,
                                     .h = h,
                                     .fill = fill,
                                     .fillOn = fillOn,
                                     .stroke = stroke,
                                     .strokeOn = strokeOn,
                                     .strokeWidth = strokeWidth,
                                     .radius = radius});
}

void addImage(Page& page, double x, double y, double w, double h, const Picture& picture, bool cover,
              std::uint32_t borderColor, bool border)
{
    // Without image bytes nothing is added, the border included, so a missing picture leaves the
    // area as it was.
    if (picture.data.empty()) return;
    page.items.emplace_back(ImageItem{
        .x = x, .y = y, .w = w, .h = h, .picture = picture, .cover = cover, .borderColor = borderColor, .border = border});
}

// Draws the running header and returns the y where the page's content starts. The offer's number
// and date must be set before the first page is made, because the text is fixed here.
double pageHeader(const Composer& composer, Page& page)
{
    addText(page, 16, 14, composer.input.salon.name, 8.5, 0x1C1B19, true);
    // Anchor 2 ends the text at x 194, flush with the right end of the rule below.
    addText(page, 194, 14, trArgs("Коммерческое предложение № %1 от %2", composer.offer.number, composer.offer.date), 8,
            0x6B6760, false, 2);
    addLine(page, 16, 17, 194, 17, 0xDCD7CF, 0.2);
    return 27;
}

// Call it once, after the last page exists: the total is written into each footer, so a page added
// later would have no footer and make the others' count wrong, and a second call would print over
// the first.
void numberPages(Composer& composer)
{
    const model::SalonProfile& salon = composer.input.salon;
    std::string footer = salon.name;
    if (!salon.phone.empty()) footer += " · " + salon.phone;
    if (!salon.site.empty()) footer += " · " + salon.site;
    const auto count = static_cast<std::int64_t>(composer.offer.pages.size());
    for (std::int64_t i = 0; i < count; ++i) {
        Page& page = composer.offer.pages[static_cast<std::size_t>(i)];
        addLine(page, 16, 283, 194, 283, 0xDCD7CF, 0.2);
        // The width of 140 stops the salon's text at x 156, which leaves 38 mm for the page number
        // that ends at 194.
        addText(page, 16, 288, footer, 7, 0x9A958C, false, 0, 140);
        // The index starts at zero, so the first of three pages reads 1 of 3.
        addText(page, 194, 288, trArgs("Страница %1 из %2", i + 1, count), 7, 0x9A958C, false, 2);
    }
}

}  // namespace qor::offer
