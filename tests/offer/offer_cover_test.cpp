/*
 * Checks the offer's cover page and the page of pictures that follows it by composing an offer and
 * looking at the finished page items. findText and itemsOf return pointers into a page, so the
 * page or offer must outlive them; that is why results are stored before they are searched.
 * Positions are compared as exact numbers, so moving one block on the cover changes the
 * expectations for everything placed below it. Amounts go in as hundredths and come out as
 * formatted text.
 */
#include <gtest/gtest.h>

#include "offer_fixture.h"

using namespace offer_fixture;
using qor::offer::compose;
using qor::offer::Offer;
using qor::offer::TextItem;

namespace {

// m2 is set separately and not summed from the faces, so a case can give a room an area without
// listing any face.
qor::model::RoomTally room(std::string name, std::vector<std::pair<std::string, double>> faces, double m2,
                           std::int64_t share)
{
    qor::model::RoomTally r;
    r.roomName = std::move(name);
    for (auto& [key, area] : faces) {
        qor::model::FaceTally face;
        face.key = key;
        face.laidM2 = area;
        r.faces.push_back(face);
    }
    r.laidM2 = m2;
    r.tileShare = share;
    return r;
}

}  // namespace

TEST(OfferCover, LogoBoxMovesTheSalonName)
{
    const struct {
        int w, h;
        double box, nameX;
    } cases[] = {{400, 100, 42, 63}, {100, 100, 15, 36}, {0, 100, 30, 51}};
    // The box is 15 high and follows the picture's proportions up to a width of 42: 400x100 would
    // need 60 and gets 42, 100x100 gets 15. An unknown width gives 30. The name starts 5 after the
    // box: 16 + 42 + 5 = 63.
    for (const auto& c : cases) {
        Inputs in;
        in.input.logo = picture("logo", c.w, c.h);
        const qor::offer::Page page = compose(in.input).pages[0];
        const auto images = itemsOf<qor::offer::ImageItem>(page);
        ASSERT_EQ(images.size(), 1u);
        EXPECT_DOUBLE_EQ(images[0]->w, c.box);
        EXPECT_EQ(images[0]->h, 15);
        EXPECT_FALSE(images[0]->cover);
        const TextItem* name = findText(page, "Салон плитки");
        ASSERT_NE(name, nullptr);
        EXPECT_DOUBLE_EQ(name->x, c.nameX);
    }
    Inputs none;
    // Without a logo the name moves back to the left margin. The composed offer is a temporary,
    // which lives just long enough for the pointer to be read in this statement.
    EXPECT_EQ(findText(compose(none.input).pages[0], "Салон плитки")->x, 16);
}

TEST(OfferCover, RequisitesContactsAndParties)
{
    Inputs in;
    auto& s = in.input.salon;
    s.kpp = "7701";
    s.ogrn = "1027";
    s.email = "info@plitka.ru";
    s.site = "plitka.ru";
    s.address = "Москва, ул. Лесная, 1";
    const Offer noPhone = compose(in.input);
    EXPECT_NE(findText(noPhone.pages[0], "КПП 7701 · ОГРН 1027"), nullptr);
    // Without a phone the other contacts move up into its place; once it is set below, the same
    // line stands at 20.6.
    EXPECT_EQ(findText(noPhone.pages[0], "info@plitka.ru · plitka.ru")->y, 16);
    EXPECT_DOUBLE_EQ(findText(noPhone.pages[0], "Москва, ул. Лесная, 1")->y, 19.8);
    EXPECT_NE(findText(noPhone.pages[0], "—"), nullptr);  // no client name, no manager
    EXPECT_NE(findText(noPhone.pages[0], "Квартира на Лесной"), nullptr);

    s.phone = "+7 495 000";
    s.inn = "77";
    // compose receives only in.input, yet this change reaches the page: the input refers to the
    // project and does not hold a copy.
    in.project.client.objectName = "Дом";
    in.project.client.name = "Иванов";
    const Offer full = compose(in.input);
    EXPECT_NE(findText(full.pages[0], "ИНН 77 · КПП 7701 · ОГРН 1027"), nullptr);
    EXPECT_DOUBLE_EQ(findText(full.pages[0], "info@plitka.ru · plitka.ru")->y, 20.6);
    EXPECT_NE(findText(full.pages[0], "Дом"), nullptr);
    EXPECT_NE(findText(full.pages[0], "Иванов"), nullptr);
    EXPECT_NE(findText(full.pages[0], "от 5 марта 2025 г. · действует до 19 марта 2025 г."), nullptr);
    EXPECT_NE(findText(full.pages[0], "№ КП-050325"), nullptr);
}

TEST(OfferCover, MainPictureChoiceAndSummaryRow)
{
    Inputs in;
    // The label stands 6 below the top of its tile, so this gives the top edge of the summary row.
    const auto tileY = [](const qor::offer::Page& page) { return findText(page, "ОБЛИЦОВКА")->y - 6; };
    EXPECT_EQ(tileY(compose(in.input).pages[0]), 93);

    // Without shots the first room picture becomes the main one and is fitted whole. It pushes the
    // summary row from 93 down to 198.
    in.input.roomPictures = {{"Стена 1", picture("room1")}, {"Пол", picture("room2")}};
    const qor::offer::Page fitted = compose(in.input).pages[0];
    EXPECT_EQ(tileY(fitted), 198);
    ASSERT_EQ(itemsOf<qor::offer::ImageItem>(fitted).size(), 1u);
    EXPECT_FALSE(itemsOf<qor::offer::ImageItem>(fitted)[0]->cover);
    EXPECT_NE(findText(fitted, "Стена 1"), nullptr);

    // A shot takes precedence over room pictures and fills its frame, so its edges may be cropped.
    in.input.shots = {{"Вид 1", picture("shot1")}};
    const qor::offer::Page covered = compose(in.input).pages[0];
    const auto* image = itemsOf<qor::offer::ImageItem>(covered)[0];
    EXPECT_EQ(image->picture.data, "shot1");
    EXPECT_TRUE(image->cover);
    EXPECT_TRUE(image->border);
    // The caption is cut to the picture's width, so a long room name stays under the picture.
    ASSERT_NE(findText(covered, "Вид 1"), nullptr);
    EXPECT_EQ(findText(covered, "Вид 1")->maxWidth, 178);
    EXPECT_EQ(findText(fitted, "Стена 1")->maxWidth, 178);
}

TEST(OfferCover, SummaryTiles)
{
    Inputs in;
    in.estimate.total = 12345600;
    in.estimate.rooms = {room("Ванная", {}, 12.34, 0)};
    const qor::offer::Page page = compose(in.input).pages[0];
    EXPECT_NE(findText(page, "12,3 м²"), nullptr);
    EXPECT_NE(findText(page, "0"), nullptr);
    // Looks by position, because a dash also stands for a missing client or manager and findText
    // could return one of those.
    const auto at = [&](double x, double y) -> const TextItem* {
        for (const TextItem* t : texts(page))
            if (t->x == x && t->y == y) return t;
        return nullptr;
    };
    ASSERT_NE(at(16 + 36 + 30 + 4, 93 + 14), nullptr);
    // The discount tile shows a dash while both discounts are zero. Below, 100 and 50 are added
    // together and give 1,50.
    EXPECT_EQ(at(16 + 36 + 30 + 4, 93 + 14)->text, "—");
    const TextItem* total = findText(page, "123" + nb + "456,00" + nb + "₽");
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->color, 0xFFFFFFu);
    EXPECT_EQ(total->size, 13);
    EXPECT_EQ(total->maxWidth, 64 - 7);

    in.estimate.lineDiscounts = 100;
    in.estimate.projectDiscount = 50;
    EXPECT_NE(findText(compose(in.input).pages[0], "1,50" + nb + "₽"), nullptr);
}

TEST(OfferCover, RoomRowsWithFacesUntil275)
{
    Inputs in;
    in.estimate.rooms = {
        room("Ванная", {{"floor", 3}, {"wall:0", 2}, {"wall:1", 2}, {"wall:2", 1}}, 8, 100000),
        room("Туалет", {{"wall:0", 2}, {"wall:1", 0}}, 2, 0),
        room("Ниша", {{"niche:n1:back", 0.3}}, 0.3, 0),
        room("Кухня", {{"floor", 5}, {"box:b:side", 1}, {"wall:0", 1}, {"wall:1", 1}, {"wall:2", 1}, {"wall:3", 1},
                       {"wall:4", 1}},
             10, 0),
    };
    const qor::offer::Page page = compose(in.input).pages[0];
    EXPECT_EQ(findText(page, "По помещениям")->y, 93 + 27);
    EXPECT_EQ(findText(page, "Ванная")->y, 128);
    // Walls are counted and the noun follows the Russian plural: 1 стена, 3 стены, 5 стен. A wall
    // with no laid area is left out, so Туалет has one wall, not two.
    EXPECT_NE(findText(page, "пол, 3 стены"), nullptr);
    EXPECT_NE(findText(page, "1 стена"), nullptr);
    EXPECT_NE(findText(page, "короба, ниши"), nullptr);
    EXPECT_NE(findText(page, "пол, 5 стен, короба и ниши"), nullptr);
    EXPECT_NE(findText(page, "8 м²"), nullptr);
    EXPECT_NE(findText(page, "1" + nb + "000,00" + nb + "₽"), nullptr);

    const auto rowsShown = [](const qor::offer::Page& p) {
        int n = 0;
        for (const TextItem* t : texts(p)) n += t->text.starts_with("Комната");
        return n;
    };
    in.estimate.rooms.clear();
    for (int i = 0; i < 30; ++i) in.estimate.rooms.push_back(room("Комната " + std::to_string(i), {}, 1, 0));
    // Rows stop at 275. A step of 7 from the first row at 128 fits: 128 + 21 * 7 = 275, which is
    // 22 rows. With a picture everything lies 105 lower, and 233 + 6 * 7 = 275 leaves 7.
    EXPECT_EQ(rowsShown(compose(in.input).pages[0]), 22);
    in.input.shots = {{"", picture("shot")}};
    EXPECT_EQ(rowsShown(compose(in.input).pages[0]), 7);
}

TEST(OfferVisual, SkipsTheCoverPictureAndLaysOutTheGrid)
{
    const auto pics = [](int n, const char* prefix) {
        std::vector<qor::offer::OfferPicture> out;
        for (int i = 0; i < n; ++i) out.push_back({prefix + std::to_string(i + 1), picture(prefix + std::to_string(i + 1))});
        return out;
    };
    // Returns the first matching page as a pointer into the offer, so the offers searched below
    // are kept in named variables.
    const auto visual = [](const Offer& o) -> const qor::offer::Page* {
        for (const auto& p : o.pages)
            if (findText(p, "Визуализация и раскладка плитки")) return &p;
        return nullptr;
    };
    Inputs in;
    in.input.shots = pics(1, "s");
    // The only shot is already on the cover, so there is no picture page at all.
    EXPECT_EQ(visual(compose(in.input)), nullptr);

    in.input.shots = pics(2, "s");
    const Offer two = compose(in.input);
    ASSERT_NE(visual(two), nullptr);
    const auto single = itemsOf<qor::offer::ImageItem>(*visual(two));
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0]->picture.data, "s2");
    EXPECT_EQ(single[0]->w, 175);
    EXPECT_EQ(single[0]->h, 147);
    EXPECT_EQ(single[0]->y, 27 + 8 + 7);

    in.input.shots = {};
    // r1 goes to the cover and a page holds four pictures, so this one ends with r5 although two
    // more remain.
    in.input.roomPictures = pics(7, "r");
    const Offer gridOffer = compose(in.input);
    const auto grid = itemsOf<qor::offer::ImageItem>(*visual(gridOffer));
    ASSERT_EQ(grid.size(), 4u);
    EXPECT_EQ(grid[0]->picture.data, "r2");
    EXPECT_EQ(grid[3]->picture.data, "r5");
    EXPECT_EQ(grid[1]->x, 16 + 91 + 1.5);
    EXPECT_EQ(grid[2]->y, 27 + 8 + 125 + 7);

    in.input.shots = pics(3, "s");
    // The cover took a shot, so only s1 is skipped; r1 stays, and room pictures follow the
    // remaining shots.
    in.input.roomPictures = pics(2, "r");
    const Offer mixedOffer = compose(in.input);
    const auto mixed = itemsOf<qor::offer::ImageItem>(*visual(mixedOffer));
    ASSERT_EQ(mixed.size(), 4u);
    const char* order[] = {"s2", "s3", "r1", "r2"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(mixed[i]->picture.data, order[i]);

    // A picture without data keeps its place: the first entry is taken by the cover, and the
    // second still gets a caption and one rectangle but no image.
    in.input.shots = {{"Пустой", {}}, {"Без данных", {}}};
    in.input.roomPictures.clear();
    const Offer emptyOffer = compose(in.input);
    const qor::offer::Page* empty = visual(emptyOffer);
    ASSERT_NE(empty, nullptr);
    EXPECT_NE(findText(*empty, "Без данных"), nullptr);
    EXPECT_TRUE(itemsOf<qor::offer::ImageItem>(*empty).empty());
    EXPECT_EQ(itemsOf<qor::offer::RectItem>(*empty).size(), 1u);
}
