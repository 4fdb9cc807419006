/*
 * Composes whole offers from small inputs and checks the pages that come out: number and dates,
 * totals, headers and footers, and the specification table. Each test fills the records in Inputs,
 * calls compose, and then searches the items of the pages by exact text or by position. Page 0 is
 * the cover, so table checks start at page 1. Many expected positions are layout numbers in
 * millimetres, so moving a column or a margin in the layout means changing them here as well.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "base/translation.h"
#include "offer/offer_format.h"
#include "offer_fixture.h"

using namespace offer_fixture;
using qor::offer::compose;
using qor::offer::Offer;
using qor::offer::TextItem;

namespace {

// An estimate of n object lines in one group, or alternating groups when `mixed`.
void fillLines(Inputs& in, int n)
{
    // The keys are not in the catalogue, so these rows are laid out from the estimate alone.
    for (int i = 0; i < n; ++i) {
        auto l = line("object", "obj" + std::to_string(i), 10000);
        l.bought = 1;
        in.estimate.lines.push_back(l);
    }
}

}  // namespace

TEST(OfferInput, DefaultsAndSalonDefaults)
{
    const qor::offer::OfferInput in;
    EXPECT_EQ(in.project, nullptr);
    EXPECT_EQ(in.catalog, nullptr);
    EXPECT_EQ(in.estimate, nullptr);
    EXPECT_EQ(in.logo.mime, "image/png");
    EXPECT_TRUE(in.logo.data.empty());
    EXPECT_EQ(in.logo.width, 0);
    EXPECT_TRUE(in.date.empty());
    EXPECT_EQ(in.currency, "₽");
    EXPECT_TRUE(in.shots.empty() && in.roomPictures.empty());
    EXPECT_FALSE(in.pictureFor);
    EXPECT_EQ(in.salon.name, "Салон плитки");
    EXPECT_EQ(in.salon.signTitle, "Менеджер");
    EXPECT_EQ(in.salon.validDays, 14);
    EXPECT_TRUE(in.salon.works.enabled);
    // Work rates are in hundredths like other money, so 180000 prints as 1 800,00.
    EXPECT_EQ(in.salon.works.layWallPerM2, 180000);
    EXPECT_EQ(in.salon.works.layFloorPerM2, 150000);
    EXPECT_EQ(in.salon.works.cutPerPiece, 5000);
    EXPECT_EQ(in.salon.works.holePerPiece, 35000);
    EXPECT_EQ(in.salon.works.decorPerPiece, 30000);
    EXPECT_EQ(in.salon.works.miterPerM, 0);
    EXPECT_TRUE(in.salon.hidden.empty() && in.salon.inn.empty() && in.salon.logoFile.empty());
}

TEST(OfferCompose, NumberDateAndValidity)
{
    // The deal's date wins over today's, and the deal's validity over the salon's unless it is 0.
    // The number takes two digits each of day, month and year, so 1.2.2025 gives 010225 although
    // the date itself is shown as typed. 31.12.2024 plus 14 days is 14.01.2025. With 0 days on
    // both sides there is no end date, and an unreadable date leaves the bare prefix and no end
    // date.
    const struct {
        const char* dealDate;
        const char* today;
        int dealDays, salonDays;
        const char* number;
        const char* date;
        const char* validUntil;
    } cases[] = {
        {"", "31.12.2024", 0, 14, "КП-311224", "31.12.2024", "14.01.2025"},
        {"1.2.2025", "31.12.2024", 0, 14, "КП-010225", "1.2.2025", "15.02.2025"},
        {"25.12.2024", "", 0, 14, "КП-251224", "25.12.2024", "08.01.2025"},
        {"25.12.2024", "", 0, 0, "КП-251224", "25.12.2024", ""},
        {"25.12.2024", "", 3, 0, "КП-251224", "25.12.2024", "28.12.2024"},
        {"когда-нибудь", "", 5, 14, "КП", "когда-нибудь", ""},
    };
    for (const auto& c : cases) {
        Inputs in;
        in.project.deal.date = c.dealDate;
        in.project.deal.validDays = c.dealDays;
        in.input.date = c.today;
        in.input.salon.validDays = c.salonDays;
        const Offer o = compose(in.input);
        EXPECT_EQ(o.number, c.number) << c.dealDate;
        EXPECT_EQ(o.date, c.date) << c.dealDate;
        EXPECT_EQ(o.validUntil, c.validUntil) << c.dealDate;
    }
    // A number entered in the deal is used as it stands, in place of the one built from the date.
    Inputs in;
    in.project.deal.number = "17/3";
    EXPECT_EQ(compose(in.input).number, "17/3");
}

TEST(OfferCompose, WithoutProjectNothingIsComposed)
{
    Inputs in;
    in.estimate.total = 500;
    in.input.project = nullptr;
    const Offer o = compose(in.input);
    EXPECT_TRUE(o.pages.empty());
    EXPECT_TRUE(o.number.empty());
    EXPECT_EQ(o.total, 0);
    // This sets all three pointers again, so the next check lacks the estimate and nothing else.
    in.wire();
    in.input.estimate = nullptr;
    EXPECT_TRUE(compose(in.input).pages.empty());
}

TEST(OfferCompose, CopiesTotalsAndArea)
{
    Inputs in;
    // The estimate has no lines, so these totals can only come from its own fields, not from
    // adding up rows. The VAT of 142 is not added on top: 1000 − 100 − 50 is already the total of
    // 850.
    auto& e = in.estimate;
    e.subtotal = 1000;
    e.lineDiscounts = 100;
    e.projectDiscount = 50;
    e.vat = 142;
    e.total = 850;
    e.projectDiscountPct = 5.5;
    e.vatPct = 20;
    e.pricesIncludeVat = false;
    e.rooms.resize(2);
    e.rooms[0].laidM2 = 10.25;
    e.rooms[1].laidM2 = 4.5;
    const Offer o = compose(in.input);
    EXPECT_EQ(o.subtotal, 1000);
    EXPECT_EQ(o.lineDiscount, 100);
    EXPECT_EQ(o.orderDiscount, 50);
    EXPECT_EQ(o.vat, 142);
    EXPECT_EQ(o.total, 850);
    EXPECT_DOUBLE_EQ(o.orderDiscountPct, 5.5);
    EXPECT_DOUBLE_EQ(o.vatPct, 20);
    EXPECT_FALSE(o.vatIncluded);
    // The area is not a field of the estimate but the sum of the laid areas of its rooms, 10.25 +
    // 4.5.
    EXPECT_DOUBLE_EQ(o.area, 14.75);
}

TEST(OfferPages, HeaderOnEveryPageButTheCoverAndFootersCountPages)
{
    Inputs in;
    fillLines(in, 60);
    in.input.salon.phone = "+7 900 000-00-00";
    in.input.salon.site = "plitka.ru";
    const Offer o = compose(in.input);
    ASSERT_GE(o.pages.size(), 3u);
    const std::string n = std::to_string(o.pages.size());
    for (std::size_t i = 0; i < o.pages.size(); ++i) {
        const qor::offer::Page& page = o.pages[i];
        EXPECT_EQ(page.width, 210);
        EXPECT_EQ(page.height, 297);
        // The number in the header is built from the fixture's date, 05.03.2025, since the deal
        // has neither a number nor a date.
        const bool header = findText(page, "Коммерческое предложение № КП-050325 от 05.03.2025") != nullptr;
        EXPECT_EQ(header, i > 0) << i;
        // Each footer names the total, so it can only be written once the number of pages is
        // final.
        const TextItem* number = findText(page, "Страница " + std::to_string(i + 1) + " из " + n);
        ASSERT_NE(number, nullptr) << i;
        EXPECT_EQ(number->anchor, 2);
        const TextItem* footer = findText(page, "Салон плитки · +7 900 000-00-00 · plitka.ru");
        ASSERT_NE(footer, nullptr);
        EXPECT_EQ(footer->maxWidth, 140);
        const auto lines = itemsOf<qor::offer::LineItem>(page);
        // The footer rule ends at 194, which is the page width of 210 less the 16 at which the
        // footer text starts.
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](auto* l) { return l->y1 == 283 && l->x2 == 194; }));
    }
}

TEST(OfferPages, FooterTextFollowsTheSalonContacts)
{
    Inputs in;
    // The footer is looked up by position because its text is what changes here; a search by text
    // could not show that nothing is drawn in its place.
    const auto footerAt = [](const qor::offer::Page& page) -> const TextItem* {
        for (const TextItem* t : texts(page))
            if (t->x == 16 && t->y == 288) return t;
        return nullptr;
    };
    // The offer is kept in a variable because nameOnly points into its pages and would dangle
    // after a temporary.
    const Offer named = compose(in.input);
    const TextItem* nameOnly = footerAt(named.pages[0]);
    ASSERT_NE(nameOnly, nullptr);
    EXPECT_EQ(nameOnly->text, "Салон плитки");
    in.input.salon.name.clear();
    const Offer o = compose(in.input);
    for (const qor::offer::Page& page : o.pages) {
        EXPECT_EQ(footerAt(page), nullptr);
        // Page numbers stay when the salon's text is gone. An estimate without lines still gives
        // two pages.
        EXPECT_NE(findText(page, "Страница 1 из 2") != nullptr || findText(page, "Страница 2 из 2") != nullptr, false);
    }
}

TEST(OfferTable, GroupsBreakWithoutOrphanTitlesAndContinue)
{
    Inputs in;
    // Tiles then objects: the object title must never be the last thing on a page.
    for (int i = 0; i < 40; ++i) {
        auto l = line(i < 19 ? "tile" : "object", "k" + std::to_string(i), 10000);
        l.bought = 2;
        in.estimate.lines.push_back(l);
    }
    const Offer o = compose(in.input);
    int tablePages = 0;
    for (std::size_t p = 1; p < o.pages.size(); ++p) {
        const auto page = texts(o.pages[p]);
        const bool first = findText(o.pages[p], "Спецификация и стоимость") != nullptr;
        const bool continued = findText(o.pages[p], "Спецификация (продолжение)") != nullptr;
        tablePages += first || continued;
        EXPECT_FALSE(first && continued);
        // Every group title has a row number 7.5 mm under its baseline region on the same page.
        for (const TextItem* t : page) {
            if (t->text != "Сантехника и мебель" && t->text != "Плитка и декоры") continue;
            // The room asked for is the title's 8 mm and one row of 11.5 mm, ending by 276. For a
            // title with its baseline at y this means y + 16 ≤ 276, so no title may stand lower
            // than 260.
            EXPECT_LE(t->y - 3.5 + 8 + 11.5, 276.0 + 1e-9) << t->text;
            const bool rowFollows = std::any_of(page.begin(), page.end(), [&](const TextItem* r) {
                // Row numbers stand at x 18. The first one under a title has its baseline at y −
                // 3.5 + 7.5 + 5, which is 9 mm lower. The tolerance absorbs floating-point error
                // from adding up positions.
                return r->x == 18 && std::abs(r->y - (t->y - 3.5 + 7.5 + 5)) < 1e-9;
            });
            EXPECT_TRUE(rowFollows) << t->text << " on page " << p;
        }
    }
    EXPECT_GE(tablePages, 2);
    EXPECT_NE(findTextIn(o, "Спецификация (продолжение)"), nullptr);
    // The last row's number shows that rows were carried through the page breaks to the end.
    EXPECT_NE(findTextIn(o, "40"), nullptr);
}

TEST(OfferTable, RowTextsOfPricesDiscountsAndRequests)
{
    Inputs in;
    auto sink = line("object", "sink", 0);
    sink.bought = 1;
    auto bath = line("object", "bath", 10000);
    bath.bought = 2;
    bath.discount = 1000;
    bath.discountPct = 10;
    auto work = line("work", "lay", 5000);
    work.qty = 2.5;
    work.unit = "м²";
    in.estimate.lines = {sink, bath, work};
    const Offer o = compose(in.input);
    const qor::offer::Page& page = o.pages[1];
    EXPECT_NE(findText(page, "по запросу"), nullptr);
    EXPECT_NE(findText(page, "\u221210 %"), nullptr);
    EXPECT_NE(findText(page, "без скидки 100,00" + nb + "₽"), nullptr);
    EXPECT_NE(findText(page, "2,5 м²"), nullptr);
    EXPECT_NE(findText(page, "за шт"), nullptr);
    EXPECT_NE(findText(page, "2 шт"), nullptr);
    // The group sum beside its title, the works without swatch.
    const TextItem* groupSum = findText(page, "90,00" + nb + "₽");
    // The sink adds nothing and the bath 100,00 less 10,00, so the group comes to 90,00. The
    // bath's own sum is the same amount; findText returns the first match in page order.
    ASSERT_NE(groupSum, nullptr);
    EXPECT_TRUE(groupSum->bold);
    int swatches = 0;
    // Swatches are recognised by their place and width, x 24 and 8 mm. Three rows give two of
    // them, since a work row has none.
    for (const auto* r : itemsOf<qor::offer::RectItem>(page)) swatches += r->x == 24 && r->w == 8;
    EXPECT_EQ(swatches, 2);
}

namespace {

// The offer of one 300 × 600 tile, article "ART-1", of the collection and manufacturer, 3,5 m² laid.
Offer tileOffer(const std::string& collection, const std::string& manufacturer)
{
    // The inputs and the records they point to end with this function, so the returned offer may
    // not refer back to them.
    Inputs in;
    qor::model::Sku wall = tile("W", 150000, 0);
    wall.article = "ART-1";
    wall.collection = collection;
    wall.manufacturer = manufacturer;
    in.catalog.skus = {{"W", wall}};
    auto l = line("tile", "W", 540000);
    l.m2 = 3.6;
    l.laidM2 = 3.5;
    in.estimate.lines = {l};
    return compose(in.input);
}

}  // namespace

// A tile line's size is written second side first, as in the workbook, and whole: under a long
// collection and manufacturer these are shortened, never the size or the laid area after them.
TEST(OfferTable, TheTileSizeStaysWholeUnderALongDescription)
{
    const std::string longName(70, 'x');
    for (const std::string& collection : {std::string("Марс"), "Коллекция " + longName}) {
        const Offer o = tileOffer(collection, collection == "Марс" ? "" : "Кerama");
        ASSERT_GE(o.pages.size(), 2u);
        const std::string note = "300×600 мм · 3,5 м² облицовки";
        const TextItem* sized = nullptr;
        const TextItem* head = nullptr;
        for (const TextItem* t : texts(o.pages[1])) {
            if (t->text.find("арт. ART-1") == 0) head = t;
            if (t->text.find(note) != std::string::npos) sized = t;
        }
        ASSERT_NE(sized, nullptr) << collection;
        ASSERT_NE(head, nullptr) << collection;
        // Not cut: the estimate of its width, with room for the painter's wider metrics, fits.
        const double width = qor::offer::textWidth(sized->text, sized->size, sized->bold);
        EXPECT_TRUE(sized->maxWidth <= 0 || width * 1.2 <= sized->maxWidth + 1e-9) << sized->text;
        EXPECT_EQ(sized->anchor, 0);
        // The description column starts at 35 and is 84 wide, so even with the text widened by 1.2
        // its right end must stay within 119.
        EXPECT_LE(sized->x + width * 1.2, 35 + 84 + 1e-9) << sized->text;
        // One text: the fitted description and the size after it, with one separator between.
        EXPECT_EQ(sized, head) << collection;
        // The separator is 4 bytes, two spaces around a two-byte middle dot. Its position plus the
        // note's length plus 4 equals the text's length only when the note comes last.
        EXPECT_EQ(sized->text.find(" · " + note) + note.size() + 4, sized->text.size()) << sized->text;
        EXPECT_EQ(sized->text.find("Коллекция " + longName), std::string::npos) << sized->text;
    }
}

// Under a long description the collection and the manufacturer are cut after a whole word; one that
// cannot keep a word is left out, never cut to a letter.
TEST(OfferTable, ADescriptionPartThatCannotKeepAWordIsLeftOut)
{
    const std::string word(60, 'x');
    struct Case {
        std::string collection;
        std::string manufacturer;
        std::string head;  ///< the description's text before the size
    };
    // In the first case the collection is one long word, so it is dropped and the short
    // manufacturer still fits. In the second it is cut after "Белая", and once a part has been cut
    // the manufacturer no longer follows. In the third neither part can keep a word, so only the
    // article is left before the size.
    const Case cases[] = {
        {"Б" + word, "Кер", "арт. ART-1 · Кер"},
        {"Белая " + word, "Кер", "арт. ART-1 · Белая…"},
        {word, "М" + word, "арт. ART-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head);
        const Offer o = tileOffer(c.collection, c.manufacturer);
        ASSERT_GE(o.pages.size(), 2u);
        const TextItem* head = nullptr;
        for (const TextItem* t : texts(o.pages[1]))
            if (t->text.find("арт. ") == 0) head = t;
        ASSERT_NE(head, nullptr);
        // The note follows the head in the same text, with no gap left where a part was left out.
        EXPECT_EQ(head->text, c.head + " · 300×600 мм · 3,5 м² облицовки");
        // The painter has nothing left to cut.
        EXPECT_LE(qor::offer::textWidth(head->text, head->size, head->bold) * 1.2, head->maxWidth + 1e-9);
    }
}

TEST(OfferTable, PictureSourceCoversTheSwatch)
{
    Inputs in;
    in.catalog.skus = {{"T", tile("T", 100000, 0)}};
    auto t = line("tile", "T", 100000);
    t.m2 = 1;
    in.estimate.lines = {t, line("tile", "none", 100)};
    // The picture's bytes carry the SKU's id, so the check below can tell which tile it was asked
    // for.
    in.input.pictureFor = [](const qor::model::Sku& sku) -> std::optional<qor::offer::Picture> {
        return picture("px-" + sku.id);
    };
    const qor::offer::Offer offer = compose(in.input);
    const auto images = itemsOf<qor::offer::ImageItem>(offer.pages[1]);
    // There are two rows but one image: the key "none" has no SKU in the catalogue to ask a
    // picture for.
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->picture.data, "px-T");
    EXPECT_TRUE(images[0]->cover);
    EXPECT_TRUE(images[0]->border);
    // The picture starts at the same x as a swatch, and so takes its place.
    EXPECT_EQ(images[0]->x, 24);
}
