// Offer pages painted by width, texts anchored and cut, pictures covered or fitted, the picture
// cache's key, and PDF files checked by the system's PDF tools.
#include <filesystem>

#include <QPainter>

#include "offer_fixture.h"
#include "ui/offer/offer_render.h"

namespace qor::ui::testing {
namespace {

// A page painted at 0.1 mm per pixel.
QImage paint(const offer::Page& page, int width = 2100)
{
    QImage image(width, width * 297 / 210, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    paintOfferPage(painter, page, QRectF(0, 0, image.width(), image.height()));
    return image;
}

// The right-most column holding a dark pixel within the rows.
int inkRight(const QImage& image, int top, int bottom)
{
    int right = -1;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) right = std::max(right, x);
    return right;
}

offer::Picture squarePicture()
{
    QImage square(64, 64, QImage::Format_RGB32);
    square.fill(Qt::red);
    return encodePicture(square, false);
}

TEST(OfferPainterTest, ThePageIsScaledByTheTargetWidth)
{
    offer::Page page;
    page.items.push_back(offer::RectItem{.x = 0, .y = 0, .w = 105, .h = 10, .fill = 0x1C1B19, .fillOn = true});
    const QImage image = paint(page, 420);
    EXPECT_EQ(image.pixel(100, 10), qRgb(0x1C, 0x1B, 0x19));
    EXPECT_EQ(image.pixel(215, 10), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(100, 25), qRgb(255, 255, 255));  // 10 mm = 20 px
}

TEST(OfferPainterTest, EndAnchoredTextsEndAtTheirXAndLongTextsAreCut)
{
    offer::Page page;
    page.items.push_back(offer::TextItem{.x = 194, .y = 20, .text = "ИТОГО К ОПЛАТЕ", .size = 9, .anchor = 2});
    page.items.push_back(offer::TextItem{.x = 10, .y = 40, .text = std::string(300, 'W'), .size = 9, .maxWidth = 140});
    const QImage image = paint(page);
    const int end = inkRight(image, 150, 210);
    EXPECT_LE(end, 1941);
    EXPECT_GT(end, 1900);
    const int cut = inkRight(image, 350, 410);
    EXPECT_LE(cut, 1500);
    EXPECT_GT(cut, 1300);
}

TEST(OfferPainterTest, PicturesAreCoveredOrFittedAndBrokenOnesShowTheirBorder)
{
    offer::Page page;
    page.items.push_back(offer::ImageItem{.x = 10, .y = 10, .w = 178, .h = 150, .picture = squarePicture(), .cover = true});
    page.items.push_back(offer::ImageItem{.x = 10, .y = 165, .w = 178, .h = 100, .picture = squarePicture()});
    offer::Picture broken{.mime = "image/png", .data = "garbage", .width = 10, .height = 10};
    page.items.push_back(offer::ImageItem{.x = 10, .y = 270, .w = 20, .h = 20, .picture = broken,
                                          .borderColor = 0x0000FF, .border = true});
    const QImage image = paint(page);
    const QRgb red = qRgb(255, 0, 0), white = qRgb(255, 255, 255);
    EXPECT_EQ(image.pixel(110, 850), red);     // covered: the whole box
    EXPECT_EQ(image.pixel(1870, 850), red);
    EXPECT_EQ(image.pixel(480, 2150), white);  // fitted: 100 × 100 in the middle of 178 × 100
    EXPECT_EQ(image.pixel(500, 2150), red);
    EXPECT_EQ(image.pixel(1480, 2150), red);
    EXPECT_EQ(image.pixel(1500, 2150), white);
    EXPECT_EQ(image.pixel(100, 2800), qRgb(0, 0, 255));  // the frame of a picture that does not decode
    EXPECT_EQ(image.pixel(200, 2800), white);
    EXPECT_TRUE(decodePicture(broken).isNull());
}

TEST(OfferPainterTest, TheCacheKeyIsTheFnvHashOfTheBytesAndTheirCount)
{
    TempFolder folder;
    const std::string data = squarePicture().data;
    const std::string file = folder.file("bytes");
    {
        std::FILE* out = std::fopen(file.c_str(), "wb");
        std::fwrite(data.data(), 1, data.size(), out);
        std::fclose(out);
    }
    const auto python = desktop::shellOutput(
        "python3 -c \"import sys; b=open(sys.argv[1],'rb').read(); h=14695981039346656037\n"
        "for c in b: h=((h^c)*1099511628211)%(1<<64)\nprint(f'{h}:{len(b)}', end='')\" '" + file + "'",
        folder);
    ASSERT_TRUE(python.has_value());
    EXPECT_EQ(pictureKey(data).toStdString(), *python);
}

using OfferPdfTest = OfferFixture;

TEST_F(OfferPdfTest, EmptyOffersAndUnwritableFilesAreRefused)
{
    QString error;
    const std::string empty = folder.file("empty.pdf");
    EXPECT_FALSE(writeOfferPdf(offer::Offer{}, QString::fromStdString(empty), "x", error));
    EXPECT_EQ(error, "Предложение пустое");
    EXPECT_FALSE(std::filesystem::exists(empty));

    offer::Offer one;
    one.pages.resize(1);
    const QString missing = QString::fromStdString(folder.file("no/such/folder/offer.pdf"));
    EXPECT_FALSE(writeOfferPdf(one, missing, "x", error));
    EXPECT_EQ(error, "Папка не найдена — «" + missing + "»");
    // A file that cannot be written out to its end is not reported as saved.
    if (std::filesystem::exists("/dev/full")) {
        EXPECT_FALSE(writeOfferPdf(one, "/dev/full", "x", error));
        EXPECT_EQ(error, "Нет места на диске — «/dev/full»");
        EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
    }
}

TEST_F(OfferPdfTest, ThePdfHasOneA4PagePerOfferPageAndPassesThePdfTools)
{
    openRooms(1);
    session.project.rooms[0].finishes.clear();  // no main picture on the cover
    session.salonProfile.name = "Салон Плитка";
    ++session.documentVersion;
    offer::Offer offer = makeOffer(session);
    ASSERT_FALSE(offer.pages.empty());
    const std::string file = folder.file("offer.pdf");
    QString error;
    ASSERT_TRUE(writeOfferPdf(offer, QString::fromStdString(file), "Коммерческое предложение " + QString::fromStdString(offer.number), error)) << error.toStdString();
    const std::string info = desktop::shellOutput("pdfinfo '" + file + "'", folder).value_or("");
    EXPECT_NE(info.find("Pages:           " + std::to_string(offer.pages.size())), std::string::npos) << info;
    // Qt 6.4 writes the page box in whole points (595 × 842); poppler still names it A4.
    EXPECT_NE(info.find(" pts (A4)"), std::string::npos) << info;
    EXPECT_TRUE(info.find("Page size:       595.28 x 841.89 pts") != std::string::npos ||
                info.find("Page size:       595 x 842 pts") != std::string::npos) << info;
    EXPECT_NE(info.find("Title:           Коммерческое предложение " + offer.number), std::string::npos) << info;
    EXPECT_NE(info.find("Creator:         QORVANE 3D"), std::string::npos) << info;
    EXPECT_TRUE(desktop::shellOutput("qpdf --check '" + file + "'", folder).has_value());
    const std::string text = desktop::shellOutput("pdftotext '" + file + "' -", folder).value_or("");
    EXPECT_NE(text.find("Страница 1 из " + std::to_string(offer.pages.size())), std::string::npos);
    EXPECT_NE(text.find("Салон Плитка"), std::string::npos);
    ASSERT_TRUE(desktop::shellOutput("pdftoppm -r 50 -png -f 1 -l 1 '" + file + "' '" + folder.file("page") + "'", folder));
    const std::string png = folder.file(offer.pages.size() >= 10 ? "page-01.png" : "page-1.png");
    EXPECT_TRUE(desktop::shellOutput("pngcheck '" + png + "'", folder).has_value());
    const QImage page(QString::fromStdString(png));
    // The highlighted total's tile, clear of its texts: 190 mm, 95 mm at 50 dots per inch.
    EXPECT_EQ(page.pixel(int(190 / 25.4 * 50), int(95 / 25.4 * 50)), qRgb(0x1C, 0x1B, 0x19));
}


// The text layer carries every character the page shows, so a client can copy an article code or
// a phone number out of the PDF; both weights are checked, since each has its own glyph forms.
TEST_F(OfferPdfTest, TheTextLayerCarriesEveryCharacterOfTheTexts)
{
    const std::vector<std::string> lines = {
        "арт. DEMO-F6060-GM",      "Графит 60×60, (матовый)", "+7 (495) 123-45-67",
        "A<B, X-Y+Z, [K-9] {Q}",   "Итого: 12 345,67 ₽ — 10%", "UPPER-CASE: (A)-(B)+<C>",
    };
    offer::Offer offer;
    offer.pages.resize(1);
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (const bool bold : {false, true})
            offer.pages[0].items.push_back(offer::TextItem{
                .x = bold ? 110.0 : 10.0, .y = 20.0 + 12.0 * static_cast<double>(i), .text = lines[i], .size = 10, .bold = bold});
    const std::string file = folder.file("text.pdf");
    QString error;
    ASSERT_TRUE(writeOfferPdf(offer, QString::fromStdString(file), "x", error)) << error.toStdString();
    const std::optional<std::string> text = desktop::shellOutput("pdftotext -raw '" + file + "' -", folder);
    ASSERT_TRUE(text.has_value()) << "pdftotext failed";
    for (const std::string& line : lines) {
        std::size_t at = 0;
        for (int n = 0; n < 2; ++n) {
            at = text->find(line, at);
            EXPECT_NE(at, std::string::npos) << "«" << line << "» (copy " << n + 1 << ") not in:\n" << *text;
            if (at == std::string::npos) break;
            at += line.size();
        }
    }
}

// The cover's 3D frame carries its caption under it, cut with «…» to the picture's width: a long
// room name never runs past the picture into the page's margin.
TEST_F(OfferPdfTest, ALongCoverCaptionIsCutWithAnEllipsisUnderItsPicture)
{
    openRooms(1);
    QImage frame(640, 360, QImage::Format_RGB32);
    frame.fill(Qt::gray);
    const offer::Picture encoded = encodePicture(frame, false);
    const std::string caption = "Ванная комната с душевой зоной, нишей для полотенец, инсталляцией, тумбой под "
                                "раковину, полотенцесушителем и стиральной машиной под столешницей · вид от двери";
    session.addOfferShot({caption, encoded.data, 640, 360, {}});
    offer::Offer offer = makeOffer(session);
    ASSERT_FALSE(offer.pages.empty());
    const offer::TextItem* cut = nullptr;
    const offer::ImageItem* picture = nullptr;
    for (const offer::Item& item : offer.pages[0].items) {
        if (const auto* text = std::get_if<offer::TextItem>(&item); text && text->text == caption) cut = text;
        if (const auto* image = std::get_if<offer::ImageItem>(&item); image && image->cover) picture = image;
    }
    ASSERT_NE(cut, nullptr);
    ASSERT_NE(picture, nullptr);

    // Painted at 0.1 mm per pixel: the caption's ink ends within the picture's width.
    offer::Page captionOnly;
    captionOnly.items.push_back(*cut);
    const QImage image = paint(captionOnly);
    const int top = int((cut->y - cut->size * 0.5) * 10), bottom = int((cut->y + 1) * 10);
    const int right = inkRight(image, std::max(0, top), bottom);
    EXPECT_GT(right, int((cut->x + 20) * 10)) << "the caption is drawn";
    EXPECT_LE(right, int((picture->x + picture->w) * 10)) << "and ends under the picture";

    // The PDF's text is the caption's start and the ellipsis, not the whole caption.
    offer.pages.resize(1);
    const std::string file = folder.file("cover.pdf");
    QString error;
    ASSERT_TRUE(writeOfferPdf(offer, QString::fromStdString(file), "x", error)) << error.toStdString();
    const std::optional<std::string> text = desktop::shellOutput("pdftotext -raw '" + file + "' -", folder);
    ASSERT_TRUE(text.has_value()) << "pdftotext failed";
    EXPECT_NE(text->find("Ванная комната с душевой"), std::string::npos) << *text;
    EXPECT_NE(text->find("…"), std::string::npos) << *text;
    EXPECT_EQ(text->find("вид от двери"), std::string::npos) << *text;
}

// The client's signature caption is whole in the PDF while the row has room for it: a full name
// beside a short or a long salon caption; a name no row can hold is cut, still after the salon's.
TEST_F(OfferPdfTest, TheClientSignatureCaptionUsesTheRoomOfItsRow)
{
    openRooms(1);
    session.project.rooms[0].finishes.clear();
    struct Case {
        const char* client;
        const char* signer;
        bool whole;
    };
    std::string endless;
    for (int i = 0; i < 90; ++i) endless += "Ж";
    const Case cases[] = {{"Иванова Анна Сергеевна", "Петров", true},
                          {"Константинопольская Александра Вячеславовна", "Петров", true},
                          {"Иванова Анна Сергеевна", "Константинопольский Вячеслав Александрович", true},
                          {endless.c_str(), "Петров", false}};
    for (const Case& c : cases) {
        session.project.client.name = c.client;
        session.salonProfile.signName = c.signer;
        ++session.documentVersion;
        const offer::Offer offer = makeOffer(session);
        ASSERT_FALSE(offer.pages.empty());
        const std::string file = folder.file("signed.pdf");
        QString error;
        ASSERT_TRUE(writeOfferPdf(offer, QString::fromStdString(file), "x", error)) << error.toStdString();
        const std::string text = desktop::shellOutput("pdftotext -raw '" + file + "' -", folder).value_or("");
        const std::string caption = std::string("С предложением ознакомлен(а) · ") + c.client;
        EXPECT_EQ(text.find(caption) != std::string::npos, c.whole) << c.client << " / " << c.signer << ":\n" << text;
        EXPECT_NE(text.find("Менеджер · " + std::string(c.signer)), std::string::npos) << c.signer;
    }
}

}  // namespace
}  // namespace qor::ui::testing
