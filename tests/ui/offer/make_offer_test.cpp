// The offer composed from the session: no project, the room pictures by rank, the logo, the shots,
// the currency sign, pictures kept between calls that equal fresh ones, and the materials a new wet
// room laid with the shipped catalogue's tile needs.
#include <QBuffer>
#include <QImageReader>

#include <filesystem>

#include "offer_fixture.h"
#include "model/catalog.h"
#include "platform/build_info.h"
#include "room/room_templates.h"
#include "ui/thumbs/tile_images.h"
#include "ui/offer/offer_render.h"

namespace qor::ui::testing {
namespace {

using MakeOfferTest = OfferFixture;

// The first image whose corner is exactly at (x, y) in page units, or null. The doubles are
// compared with ==, so pass the same constants the layout uses. The result points into the page
// and is valid only while that page lives.
const offer::ImageItem* imageAt(const offer::Page& page, double x, double y)
{
    for (const offer::Item& item : page.items)
        if (const auto* image = std::get_if<offer::ImageItem>(&item); image && image->x == x && image->y == y) return image;
    return nullptr;
}

// Looks for the part inside single text items; a phrase split over two items is not found.
bool hasText(const offer::Offer& offer, const std::string& part)
{
    for (const offer::Page& page : offer.pages)
        for (const offer::Item& item : page.items)
            if (const auto* text = std::get_if<offer::TextItem>(&item); text && text->text.find(part) != std::string::npos)
                return true;
    return false;
}

TEST_F(MakeOfferTest, WithoutAProjectTheOfferHasNoPages)
{
    const offer::Offer offer = makeOffer(session);
    EXPECT_TRUE(offer.pages.empty());
    EXPECT_EQ(offer.total, 0);
}

// One such room gives five pictures (see the next test), so three rooms could give 15, yet seven
// are expected: the three floors, then four walls, all from the first room.
TEST_F(MakeOfferTest, FloorsComeBeforeWallsAndADecoratedWallBeforeEverything)
{
    openRooms(3);
    std::vector<std::string> titles;
    for (const offer::OfferPicture& p : offerRoomPictures(session)) titles.push_back(p.title);
    const std::vector<std::string> expected = {"Комната 1 · Пол", "Комната 2 · Пол", "Комната 3 · Пол",
                                               "Комната 1 · Стена 1", "Комната 1 · Стена 2", "Комната 1 · Стена 3",
                                               "Комната 1 · Стена 4"};
    ASSERT_EQ(titles.size(), 7u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(titles[i], expected[i]);
    // rfind(prefix, 0) == 0 means "starts with". Only the room is checked here, which leaves the
    // order of its walls open.
    for (std::size_t i = 3; i < 7; ++i) EXPECT_EQ(titles[i].rfind("Комната 1 · ", 0), 0u) << titles[i];

    // A region on the last room's wall, a ceiling laid and a painted wall.
    model::Room& last = session.project.rooms[2];
    // The last room is chosen because none of its walls made the seven above; its coming first now
    // shows that the region outranks the room order.
    last.finishes["wall:3"].regions.push_back(fixtures::bathroom::herringbone());
    last.finishes["wall:3"].regions[0].polygon = geom::rect(500, 500, 800, 800);
    last.finishes["ceiling"] = fixtures::bathroom::tiled(fixtures::bathroom::kFloorTile);
    session.project.rooms[0].finishes.erase("wall:0");
    // The project was edited in place, so the version is raised by hand to mark the document as
    // changed.
    ++session.documentVersion;
    const std::vector<offer::OfferPicture> pictures = offerRoomPictures(session);
    ASSERT_FALSE(pictures.empty());
    EXPECT_EQ(pictures[0].title.rfind("Комната 3 · ", 0), 0u) << pictures[0].title;
    for (const offer::OfferPicture& p : pictures) {
        // The stem matches the Russian word for ceiling in its various endings. The ceiling was
        // tiled above, yet must get no picture.
        EXPECT_EQ(p.title.find("Потол"), std::string::npos) << p.title;
        EXPECT_EQ(p.picture.mime, "image/jpeg");
    }
}

TEST_F(MakeOfferTest, KeptPicturesEqualFreshOnesAndFollowAnEdit)
{
    openRooms(1);
    const std::vector<offer::OfferPicture> first = offerRoomPictures(session);
    const std::vector<offer::OfferPicture> again = offerRoomPictures(session);
    ASSERT_EQ(first.size(), 5u);
    const model::ResolvedSurface& floor = face(0, "floor");
    // Floors come first, so index 0 is the floor. The encoded bytes are compared with a render
    // made on the spot at the same size, 1400, so any difference in drawing or encoding shows.
    EXPECT_EQ(again[0].picture.data, encodePicture(renderRoomImage(session, session.project.rooms[0], floor, 1400), true).data);
    session.project.rooms[0].wallItems = {
        fixtures::bathroom::item("s", model::WallItemKind::Socket, 0, {1000, 1000, 80, 80})};
    ++session.documentVersion;
    // The socket's wall is painted anew (the other faces may have been refined meanwhile).
    const std::vector<offer::OfferPicture> edited = offerRoomPictures(session);
    const model::ResolvedSurface& wall = face(0, "wall:0");
    const std::string fresh = encodePicture(renderRoomImage(session, session.project.rooms[0], wall, 1400), true).data;
    bool found = false;
    // Searches all the pictures, so the test does not depend on where the changed wall ranks.
    for (const offer::OfferPicture& p : edited) found = found || p.picture.data == fresh;
    EXPECT_TRUE(found);
}

TEST_F(MakeOfferTest, TheLogoIsScaledTo240PixelsAndShotsKeepTheirBytes)
{
    openRooms(1);
    // A logo 2000 × 1000 shrinks to 480 × 240, while one 200 × 100 keeps its size: small logos are
    // not enlarged. Both passes write to the same path, so a logo remembered by its file name
    // alone would fail the second one.
    for (const auto& [height, stored] : std::vector<std::pair<int, int>>{{1000, 240}, {100, 100}}) {
        QImage logo(height * 2, height, QImage::Format_RGB32);
        logo.fill(Qt::red);
        const std::string file = folder.file("logo.dat");  // the format is read from the content
        ASSERT_TRUE(logo.save(QString::fromStdString(file), "PNG"));
        session.salonProfile.logoFile = file;
        const offer::Offer offer = makeOffer(session);
        ASSERT_FALSE(offer.pages.empty());
        const offer::ImageItem* item = imageAt(offer.pages[0], 16, 12);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->picture.mime, "image/png");
        EXPECT_EQ(item->picture.height, stored);
        EXPECT_EQ(item->picture.width, stored * 2);
    }
    // A missing logo file leaves its place empty but must not cost the offer its first page. The
    // document version is not raised, so the logo has to follow the profile by itself.
    session.salonProfile.logoFile = folder.file("missing.png");
    EXPECT_EQ(imageAt(makeOffer(session).pages[0], 16, 12), nullptr);

    // The bytes are deliberately no image: finding them unchanged on the page proves that the shot
    // was neither decoded nor encoded again. The width of 640 can then only come from the numbers
    // passed here.
    session.addOfferShot({"Вид 3D", "not really a jpeg", 640, 360, {}});
    const offer::Offer withShot = makeOffer(session);
    const offer::ImageItem* main = imageAt(withShot.pages[0], 16, 91);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->picture.data, "not really a jpeg");
    EXPECT_EQ(main->picture.mime, "image/jpeg");
    EXPECT_EQ(main->picture.width, 640);
}

TEST_F(MakeOfferTest, TheCurrencyCodeIsTheSignExceptForRoubles)
{
    openRooms(1);
    // An empty code counts as roubles. The match is case-sensitive, so "rub" is printed as it
    // stands.
    for (const auto& [code, sign] : std::vector<std::pair<std::string, std::string>>{
             {"RUB", "₽"}, {"", "₽"}, {"EUR", "EUR"}, {"rub", "rub"}}) {
        session.project.currency = code;
        ++session.documentVersion;
        const offer::Offer offer = makeOffer(session);
        // The sign follows a no-break space, which keeps it on the same line as its amount.
        EXPECT_TRUE(hasText(offer, "\u00A0" + sign)) << code;
        if (sign != "₽") {
            EXPECT_FALSE(hasText(offer, "₽")) << code;
        }
    }
}

TEST_F(MakeOfferTest, AnArticleWithATextureGetsASmallCoveringPicture)
{
    openRooms(1);
    // At a height of 96 this texture is scaled by 96 / 150 = 0.64, which gives the width of 192
    // expected below.
    QImage texture(300, 150, QImage::Format_RGB32);
    texture.fill(Qt::darkGreen);
    std::filesystem::create_directories(folder.file("tex"));
    ASSERT_TRUE(texture.save(QString::fromStdString(folder.file("tex/wall.png"))));
    // TileImages is shared by the whole process, so the folders are cleared at the end of the
    // test. Only EXPECT checks stand between the two calls, because a failing ASSERT would return
    // before the clearing.
    TileImages::instance().setFolders({folder.file("tex")});
    model::SkuFace face;
    face.albedo.file = "wall.png";
    session.catalog.skus[fixtures::bathroom::kWallTile].faces = {face};
    const offer::Offer offer = makeOffer(session);
    int small = 0;
    for (const offer::Page& page : offer.pages)
        for (const offer::Item& item : page.items)
            if (const auto* image = std::get_if<offer::ImageItem>(&item); image && image->picture.height == 96) {
                EXPECT_EQ(image->picture.width, 192);
                EXPECT_EQ(image->picture.mime, "image/jpeg");
                ++small;
            }
    EXPECT_GE(small, 1);
    TileImages::instance().setFolders({});
}

TEST_F(MakeOfferTest, ANewWetRoomLaidWithAShippedTileCountsAndPricesItsMaterials)
{
    // Loads the shipped catalogue in place of the fixture's reference articles, so this test also
    // depends on the data in the build's folder.
    session.config.dataDir = platform::buildDataDir();
    session.loadLibraries(false);
    int wet = 0;
    for (const model::RoomTemplate& shape : model::roomTemplates()) {
        if (shape.kind != model::RoomKind::Bath && shape.kind != model::RoomKind::Wc) continue;
        SCOPED_TRACE(shape.id);
        ++wet;
        std::string error;
        ASSERT_TRUE(session.newProjectFromTemplate(shape.id, {}, "", error, nullptr)) << error;
        const std::string room = session.project.rooms.at(0).id;
        ASSERT_TRUE(session.runTool("surface.setTile", {{"room", room}, {"surface", "floor"}, {"sku", "DEMO-F6060-GM"}},
                                    "Плитка")
                        .ok);
        const model::ProjectEstimate& estimate = session.estimate();
        // Other warnings are allowed; only those with this phrase fail the test.
        for (const std::string& warning : estimate.warnings)
            EXPECT_EQ(warning.find("нужно ≈"), std::string::npos) << warning;
        const offer::Offer offer = makeOffer(session);
        for (const char* kind : {"adhesive", "grout", "primer", "waterproofing"}) {
            SCOPED_TRACE(kind);
            const auto line = std::find_if(estimate.lines.begin(), estimate.lines.end(),
                                           [&](const model::EstimateLine& l) { return l.kind == kind; });
            ASSERT_NE(line, estimate.lines.end());
            EXPECT_GT(line->kg, 0.0);
            EXPECT_GE(line->packs, 1);
            EXPECT_GT(line->sum, 0);
            // An offer line refers to its estimate line by key, so the two are matched by that and
            // not by position or name.
            const auto offered = std::find_if(offer.lines.begin(), offer.lines.end(),
                                              [&](const offer::OfferLine& l) { return l.ref == line->key; });
            ASSERT_NE(offered, offer.lines.end()) << line->key;
            EXPECT_EQ(offered->name, line->name);
            // The offer counts whole packs, not the kilograms of the estimate.
            EXPECT_EQ(offered->quantity, static_cast<double>(line->packs));
            EXPECT_GT(offered->unitPrice, 0);
            EXPECT_EQ(offered->sum, line->sum);
            EXPECT_FALSE(offered->onRequest);
        }
    }
    // The loop skips every other kind of room, so without this count a template list with no wet
    // rooms would pass with nothing checked.
    EXPECT_EQ(wet, 2) << "the combined bathroom and the toilet";
}

TEST(EncodePictureTest, JpegAndPngCarryTheirTypeAndSize)
{
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (const bool jpeg : {true, false}) {
        const offer::Picture picture = encodePicture(image, jpeg);
        EXPECT_EQ(picture.mime, jpeg ? "image/jpeg" : "image/png");
        // JPEG is lossy, so the decoded size is compared and not the pixels.
        EXPECT_EQ(QImage::fromData(QByteArray::fromStdString(picture.data), jpeg ? "JPG" : "PNG").size(), QSize(30, 20));
        EXPECT_EQ(picture.width, 30);
        EXPECT_EQ(picture.height, 20);
    }
    // A null image gives empty data, which a caller can test for.
    EXPECT_TRUE(encodePicture(QImage(), true).data.empty());
}

}  // namespace
}  // namespace qor::ui::testing
