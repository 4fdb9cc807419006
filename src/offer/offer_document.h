#pragma once
// The composed commercial offer: its numbers and lines and its A4 pages of positioned rectangles,
// lines, texts and pictures in millimetres from the top-left corner, y downwards; the composition
// state and the page primitives every offer page draws with.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "offer/offer_input.h"

namespace qor::model {
struct EstimateLine;
}

namespace qor::offer {

/// A rectangle, optionally filled, stroked and rounded.
struct RectItem {
    double x = 0.0, y = 0.0, w = 0.0, h = 0.0;
    std::uint32_t fill = 0;
    bool fillOn = false;
    std::uint32_t stroke = 0;
    bool strokeOn = false;
    double strokeWidth = 0.0;
    double radius = 0.0;
};

/// A straight line.
struct LineItem {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    std::uint32_t color = 0;
    double width = 0.0;
};

/// A text on its baseline; anchor 0 start, 1 middle, 2 end; a maxWidth above 0 cuts it with an ellipsis.
struct TextItem {
    double x = 0.0, y = 0.0;
    std::string text;
    double size = 9.0;  ///< points
    bool bold = false;
    std::uint32_t color = 0x1C1B19;
    int anchor = 0;
    double maxWidth = 0.0;
    bool tabular = false;
};

/// A picture in a box: cover crops it to fill the box, otherwise it is fitted whole; both centred.
struct ImageItem {
    double x = 0.0, y = 0.0, w = 0.0, h = 0.0;
    Picture picture;
    bool cover = false;
    std::uint32_t borderColor = 0;
    bool border = false;
};

/// A drawing item; the kind index (0 rectangle, 1 line, 2 text, 3 image) is shared with the painters.
using Item = std::variant<RectItem, LineItem, TextItem, ImageItem>;

/// One A4 portrait page; items are painted in order.
struct Page {
    double width = 210.0;
    double height = 297.0;
    std::vector<Item> items;
};

/// One priced line of the offer's line table.
struct OfferLine {
    std::string group;
    int number = 0;
    std::string ref;
    std::string article;
    std::string name;
    std::string detail;
    std::string note;
    double quantity = 0.0;
    std::string unit;
    std::int64_t packs = 0;
    std::int64_t unitPrice = 0;
    std::int64_t amount = 0;
    double discountPct = 0.0;
    std::int64_t discount = 0;
    std::int64_t sum = 0;
    bool onRequest = false;
    std::uint32_t swatch = 0xE6E1D8;
    std::string skuId;
};

/// The composed offer, built in one call and not changed afterwards.
struct Offer {
    std::string number;
    std::string date;
    std::string validUntil;
    std::vector<OfferLine> lines;
    std::int64_t subtotal = 0;
    std::int64_t lineDiscount = 0;
    std::int64_t orderDiscount = 0;
    std::int64_t vat = 0;
    std::int64_t total = 0;
    double orderDiscountPct = 0.0;
    double vatPct = 0.0;
    bool vatIncluded = true;
    double area = 0.0;  ///< tiled m² of all rooms
    std::vector<Page> pages;
};

/// The state of one composition: the input, the offer being built (its pages included) and the
/// currency sign.
struct Composer {
    const OfferInput& input;
    Offer offer;
    std::string currency;
};

/// Appends an empty A4 page; only the newest page may be held, later pages can move it.
Page& newPage(Composer& composer);
/// Appends a text item; an empty text appends nothing.
void addText(Page& page, double x, double y, std::string text, double size, std::uint32_t color, bool bold = false,
             int anchor = 0, double maxWidth = 0.0, bool tabular = false);
void addLine(Page& page, double x1, double y1, double x2, double y2, std::uint32_t color, double width);
void addRect(Page& page, double x, double y, double w, double h, std::uint32_t fill, bool fillOn, std::uint32_t stroke,
             bool strokeOn, double radius, double strokeWidth);
/// Appends an image item with a copy of the picture; nothing for a picture without data.
void addImage(Page& page, double x, double y, double w, double h, const Picture& picture, bool cover,
              std::uint32_t borderColor, bool border);
/// Draws the running header of a page after the cover; returns 27, where the content starts.
double pageHeader(const Composer& composer, Page& page);
/// Draws the footer rule, salon line and "Страница i из N" on every page; runs last.
void numberPages(Composer& composer);

/// The offer lines of an estimate: tiles, then materials, objects and works, each in estimate order.
std::vector<OfferLine> buildLines(const model::ProjectEstimate& estimate, const model::Catalog& catalog);
/// The translated group title of an estimate line's kind.
std::string groupOf(const model::EstimateLine& line);
/// "300×600 мм" from a SKU of size [600, 300] (the second side first), or empty.
std::string sizeText(const model::Sku& sku);
/// "декор", "бордюр" or "панно" for a decor kind, else empty.
std::string decorWord(std::string_view kind);
/// Draws the line table's title and column band at y; returns the y of the first row.
double tableHeader(const Composer& composer, Page& page, double y, bool continued);
/// One row of the money column at (labelX, y) … valueX; advances y.
void totalsRow(Page& page, double labelX, double& y, double valueX, const std::string& label,
               const std::string& value, bool strong, std::uint32_t valueColor);

/// The cover and summary page.
void coverPage(Composer& composer);
/// The visualisation page, when any picture is left after the cover's.
void visualPages(Composer& composer);
/// The line table over as many pages as it needs, then the totals, conditions and signatures.
void lineTablePages(Composer& composer);
/// The totals block placed after the table at y on the current (last) page.
void totalsBlock(Composer& composer, double y);

/// The whole offer of an input; an offer without pages when the project, catalogue or estimate is missing.
Offer compose(const OfferInput& input);

}  // namespace qor::offer
