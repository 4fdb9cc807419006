/*
 * Covers the path of a tile card into the library: importing its pictures, checking its data,
 * storing it and filling in defaults. Imports work on generated image bytes in temporary folders
 * and return a TextureRef whose file name is the content's digest. Those references then go into
 * the faces of a card, which tileCardAdvice judges with errors and warnings. storeTileCard refuses
 * a card that has errors and otherwise puts it in the catalogue. Most advice cases pass no
 * library, which leaves the files on disk out of the check, so their pictures need not exist.
 */
#include "store/tile_cards.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "../temp_folder.h"
#include "base/content_files.h"
#include "picture_bytes.h"
#include "tool_runner.h"

namespace qor::store {
namespace {

using namespace testing;

// The order of directory entries is unspecified, so comparing the result with a list is sound for
// a folder of one file; sort it before expecting more.
std::vector<std::string> folderNames(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
}

TEST(ImportTileImage, SamePictureSharesOneFileNamedByDigest)
{
    TempFolder source;
    TempFolder library;
    // The same bytes go under two names with different extensions, so a match can come from the
    // content alone.
    const Bytes picture = jpegBytes(800, 400);
    source.write("first.jpeg", asText(picture));
    source.write("second.JPG", asText(picture));
    model::TextureRef first;
    model::TextureRef second;
    // A leftover size is planted here, because a successful import has to reset it. The comparison
    // of the two references further down would fail if it stayed.
    second.mm = {5, 5};
    std::string error;
    ASSERT_TRUE(importTileImageFile(library.path(), source.file("first.jpeg"), first, error)) << error;
    const std::string stored = library.file(first.file);
    const auto written = std::filesystem::last_write_time(stored);
    // The stored file is made an hour older, so that a second write would show in its time.
    // Without this, a rewrite within the clock's resolution could go unnoticed.
    std::filesystem::last_write_time(stored, written - std::chrono::hours(1));
    ASSERT_TRUE(importTileImageFile(library.path(), source.file("second.JPG"), second, error)) << error;

    const std::string digest = sha256Hex(picture);
    // The extension follows the recognised format: both .jpeg and .JPG sources end up as .jpg.
    EXPECT_EQ(first.file, "textures/" + digest + ".jpg");
    EXPECT_EQ(first.sha256, digest);
    EXPECT_EQ(first.px, (std::array<int, 2>{800, 400}));
    EXPECT_EQ(first.mm, (std::array<double, 2>{0, 0}));
    EXPECT_EQ(second, first);
    EXPECT_EQ(folderNames(library.file("textures")), std::vector<std::string>{digest + ".jpg"});
    EXPECT_EQ(std::filesystem::last_write_time(stored), written - std::chrono::hours(1)) << "the second import wrote";
}

TEST(ImportTileImage, RewritesADamagedCopyOfAnyLength)
{
    const Bytes picture = pngBytes(64, 32);
    // The copy cut to 10 bytes can be told from the right one by its size. The one of equal length
    // differs in its last byte alone, so it is found just by looking at the content.
    for (const bool sameLength : {false, true}) {
        TempFolder library;
        const std::string name = "textures/" + sha256Hex(picture) + ".png";
        std::string damaged = asText(picture);
        // XOR with a non-zero value changes the byte whatever it was, so the copy is sure to be
        // damaged.
        if (sameLength) damaged.back() ^= 0x5A;
        else damaged.resize(10);
        library.write(name, damaged);
        model::TextureRef texture;
        std::string error;
        ASSERT_TRUE(importTileImage(library.path(), picture, texture, error)) << error;
        EXPECT_EQ(texture.file, name);
        EXPECT_EQ(TempFolder::read(library.file(name)), asText(picture)) << "same length: " << sameLength;
    }
}

TEST(ImportTileImage, RefusesWhatIsNoPngOrJpeg)
{
    TempFolder library;
    model::TextureRef texture;
    // The value is set beforehand to show that a refused import leaves the caller's reference as
    // it was.
    texture.file = "kept.png";
    std::string error;
    EXPECT_FALSE(importTileImage(library.path(), webpBytes(), texture, error));
    EXPECT_EQ(error, "Формат image/webp не подходит для текстуры плитки — сохраните картинку как PNG или JPEG");
    // WebP is recognised and refused by name, while these bytes are not recognised at all, which
    // gives a different message.
    EXPECT_FALSE(importTileImage(library.path(), {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, texture, error));
    EXPECT_EQ(error, "Формат изображения не распознан (нужен PNG или JPEG)");
    EXPECT_EQ(texture.file, "kept.png");
    EXPECT_FALSE(importTileImageFile(library.path(), library.file("нет.png"), texture, error));
    EXPECT_EQ(error, "Файл «" + library.file("нет.png") + "» не открывается");
    // A refusal must come before anything is created, even the textures folder.
    EXPECT_FALSE(std::filesystem::exists(library.file("textures")));
}

TEST(ImportTileImage, FailedWriteReportsTheWriteError)
{
    TempFolder library;
    // A plain file in the folder's place makes the write fail on any account, also where
    // permissions would not stop it.
    library.write("textures", "a file where the folder should be");
    model::TextureRef texture;
    std::string error;
    EXPECT_FALSE(importTileImage(library.path(), pngBytes(4, 4), texture, error));
    EXPECT_TRUE(error.starts_with("Папка не найдена — «" + library.file("textures/"))) << error;
}

TEST(ImportTileImage, NameAndSizeAgreeWithOutsideTools)
{
    if (!haveTool("sha256sum") || !haveTool("file")) GTEST_SKIP() << "sha256sum or file is not installed";
    TempFolder library;
    model::TextureRef texture;
    std::string error;
    ASSERT_TRUE(importTileImage(library.path(), pngBytes(321, 123), texture, error)) << error;
    const std::string path = library.file(texture.file);
    const ToolResult sum = runTool("sha256sum '" + path + "'");
    ASSERT_TRUE(sum.ran);
    // The tool prints 64 hex digits and then the file name, so the line is cut to the digest
    // before comparing.
    EXPECT_EQ(sum.output.substr(0, 64), texture.sha256);
    EXPECT_EQ(texture.file, "textures/" + sum.output.substr(0, 64) + ".png");
    EXPECT_NE(runTool("file -b '" + path + "'").output.find("321 x 123"), std::string::npos);
}

// A card with everything a card needs and nothing to warn about.
model::Sku goodCard()
{
    model::Sku card;
    card.name = "Мрамор";
    card.size = {1200, 600};
    card.thickness = 9;
    card.recommendedJoint = 2;
    card.rectified = true;
    card.material = "porcelain";
    card.price.perM2 = 250000;
    card.pack.m2 = 1.44;
    return card;
}

TEST(TileCardAdvice, DataChecksWithTheirMessages)
{
    // Both lists are compared whole, so an extra message or another order fails too. Checks can
    // add up or replace one another. A thickness of 2.5 gives the range error and the large-format
    // warning, while 0 counts as not given and brings one warning of its own. A joint of 0.5 on a
    // tile that is not rectified gives the warning for less than 1 mm and not also the one for
    // less than 2.
    const struct {
        const char* label;
        void (*change)(model::Sku&);
        std::vector<std::string> errors;
        std::vector<std::string> warnings;
    } cases[] = {
        {"good", [](model::Sku&) {}, {}, {}},
        {"thin large format", [](model::Sku& c) { c.thickness = 4, c.recommendedJoint = 1; }, {},
         {"Крупный формат тоньше 5 мм — нужен клей с полным заполнением и двойное нанесение"}},
        {"no name, no size", [](model::Sku& c) { c.name.clear(), c.size = {0, 600}; },
         {"Укажите название плитки", "Размер плитки должен быть больше нуля"}, {}},
        {"too large", [](model::Sku& c) { c.size = {4000, 600}; },
         {"Размер больше 3600 мм — таких плит не выпускают, проверьте единицы"}, {}},
        {"too small", [](model::Sku& c) { c.size = {5, 5}; },
         {"Сторона меньше 10 мм — для мозаики укажите размер чипа, а не листа? Проверьте единицы"}, {}},
        {"thickness and joint out of range", [](model::Sku& c) { c.thickness = 2.5, c.recommendedJoint = 20.5; },
         {"Толщина 2.5 мм вне диапазона 3–40 мм", "Шов 20.5 мм вне диапазона 0–20 мм"},
         {"Крупный формат тоньше 5 мм — нужен клей с полным заполнением и двойное нанесение"}},
        {"empty shape", [](model::Sku& c) { c.shape.clear(); }, {"Неизвестная форма «»"}, {}},
        {"unknown shape", [](model::Sku& c) { c.shape = "Rect"; }, {"Неизвестная форма «Rect»"}, {}},
        {"no thickness", [](model::Sku& c) { c.thickness = 0; }, {},
         {"Толщина не указана — в смете возьмём из правил салона"}},
        {"thin joint, not rectified", [](model::Sku& c) { c.rectified = false, c.recommendedJoint = 1.5; }, {},
         {"Плитка не ректифицирована: шов меньше 2 мм не скроет разницу калибра"}},
        {"very thin joint", [](model::Sku& c) { c.rectified = false, c.recommendedJoint = 0.5; }, {},
         {"Шов меньше 1 мм не рекомендуют даже для ректификата"}},
        {"unknown material, no price, no pack",
         [](model::Sku& c) { c.material = "Porcelain", c.price = {}, c.pack.pcs = 0, c.pack.m2 = 0; }, {},
         {"Материал «Porcelain» не из списка — в 3D будет как керамика", "Нет цены — в смете будет 0 ₽",
          "Не указана упаковка — считаем поштучно"}},
        {"price per piece and pieces per pack suffice",
         [](model::Sku& c) { c.price = {}, c.price.perPiece = 1, c.pack.m2 = 0; }, {}, {}},
    };
    for (const auto& c : cases) {
        model::Sku card = goodCard();
        c.change(card);
        const TileAdvice advice = tileCardAdvice(card, nullptr);
        EXPECT_EQ(advice.errors, c.errors) << c.label;
        EXPECT_EQ(advice.warnings, c.warnings) << c.label;
    }
}

// Makes a reference without any file behind it. With no digest given, sha256 stays empty and the
// name is "textures/x.png".
model::TextureRef picture(int w, int h, const std::string& digest = {})
{
    model::TextureRef t;
    t.file = "textures/" + (digest.empty() ? "x" : digest) + ".png";
    t.sha256 = digest;
    t.px = {w, h};
    return t;
}

TEST(TileCardAdvice, PictureProportionDensityAndSize)
{
    // Density is points per millimetre: 500 points over 1200 mm give 0.42, which is too few. A
    // picture with its own span is measured against that and not the tile, so 1000×1000 points
    // over 600×600 mm fit an oblong tile without a warning. A picture turned by 90 degrees counts
    // as fitting, and one of 0×0 points skips these checks. The limit of 8192 is passed by the
    // 9000 points of the huge picture.
    const struct {
        const char* label;
        std::array<double, 2> tile;
        model::TextureRef albedo;
        std::vector<std::string> warnings;
    } cases[] = {
        {"fits", {600, 300}, picture(4000, 2000), {}},
        {"fits turned", {600, 300}, picture(2000, 4000), {}},
        {"square on oblong", {1200, 600}, picture(1000, 1000),
         {"Лицо 1: пропорции картинки 1000×1000 не совпадают с плиткой 1200×600 — рисунок растянется"}},
        {"thin picture", {1200, 600}, picture(500, 250),
         {"Лицо 1: мало точек (0.42 на мм) — вблизи плитка будет мыльной; нужно от 1 точки на мм"}},
        {"huge picture", {1200, 600}, picture(9000, 4500), {"Лицо 1: картинка больше 8192 точек — 3D уменьшит её"}},
        {"own mm span", {1200, 600}, [] { auto t = picture(1000, 1000); t.mm = {600, 600}; return t; }(), {}},
        {"unknown px", {1200, 600}, picture(0, 0), {}},
    };
    for (const auto& c : cases) {
        model::Sku card = goodCard();
        card.size = c.tile;
        // The two empty references are the normal and roughness maps, and a face without them
        // brings no message.
        card.faces.push_back({"A", c.albedo, {}, {}});
        const TileAdvice advice = tileCardAdvice(card, nullptr);
        EXPECT_TRUE(advice.errors.empty()) << c.label;
        EXPECT_EQ(advice.warnings, c.warnings) << c.label;
    }
}

TEST(TileCardAdvice, FacesMapsAndSharedPictures)
{
    model::Sku card = goodCard();
    // 1210×600 is slightly off the colour picture's 1200×600 and is tolerated; the 1300×600 used
    // further down is not.
    model::TextureRef normal = picture(1210, 600);
    normal.file = "textures/n.jpg";
    model::TextureRef roughness = picture(9000, 4500);
    // Faces are numbered from 1 in the messages. A and B share a digest, and the later one gets
    // the warning. C has a JPEG normal map but no colour picture, so it yields the error alone and
    // no warning about its map.
    card.faces = {{"A", picture(1200, 600, "aa"), normal, roughness},
                  {"B", picture(1200, 600, "aa"), {}, {}},
                  {"C", {}, normal, {}}};
    const TileAdvice advice = tileCardAdvice(card, nullptr);
    EXPECT_EQ(advice.errors, std::vector<std::string>{"Лицо 3: не выбрана картинка"});
    EXPECT_EQ(advice.warnings,
              (std::vector<std::string>{
                  "Лицо 1: шероховатость: больше 8192 точек — 3D уменьшит карту",
                  "Лицо 1: карта нормалей в JPEG искажена сжатием — лучше PNG",
                  "Лицо 2: та же картинка, что у другого лица — вариантов меньше, чем кажется"}));

    normal.px = {1300, 600};
    card.faces = {{"A", picture(1200, 600), normal, {}}};
    // The proportion warning is expected first, ahead of the JPEG one that this normal map can
    // also bring, since its name still ends in .jpg.
    EXPECT_EQ(tileCardAdvice(card, nullptr).warnings[0],
              "Лицо 1: карта нормалей: пропорции 1300×600 не совпадают с цветной картинкой 1200×600 — рельеф "
              "сместится относительно рисунка");
}

TEST(TileCardAdvice, PictureFilesAreCheckedInTheLibrary)
{
    TempFolder folder;
    Library library;
    library.root = folder.path();
    model::TextureRef albedo;
    std::string error;
    ASSERT_TRUE(importTileImage(folder.path(), pngBytes(1200, 600), albedo, error));
    // The digest has the right length, but no such file was imported, so this map is the one error
    // while the imported colour picture passes.
    model::TextureRef normal = picture(1200, 600, std::string(64, 'a'));
    model::Sku card = goodCard();
    card.faces = {{"A", albedo, normal, {}}};
    EXPECT_EQ(tileCardAdvice(card, &library).errors,
              std::vector<std::string>{"Лицо 1: карта нормалей: Нет файла текстуры «" + normal.file + "»"});
    // The file stays in place, but its bytes no longer match the digest. The colour picture is
    // checked before the normal map, so its error comes to the front of the list.
    folder.write(albedo.file, "changed");
    EXPECT_EQ(tileCardAdvice(card, &library).errors.front(),
              "Лицо 1: Файл текстуры «" + albedo.file + "» изменён или повреждён");
}

TEST(StoreTileCard, NumbersNewCardsAndRefusesBadOnes)
{
    Library library;
    // The gap between the two ids matters: the new card is expected to take USR-2, so numbering
    // fills the free place and does not go on from the highest number to USR-4.
    for (const char* id : {"USR-1", "USR-3"}) library.catalog.skus[id].id = id;
    TileAdvice advice;
    ASSERT_TRUE(storeTileCard(library, goodCard(), advice));
    const model::Sku* stored = model::findSku(library.catalog, "USR-2");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->source, "user");

    model::Sku replacing = goodCard();
    // A card that brings its own id replaces the one stored under it as a whole and keeps its
    // source, "salon" here, where the card without an id was marked "user".
    replacing.id = "USR-1";
    replacing.source = "salon";
    replacing.name = "Новая";
    ASSERT_TRUE(storeTileCard(library, replacing, advice));
    EXPECT_EQ(library.catalog.skus.at("USR-1"), replacing);

    model::Sku bad = goodCard();
    bad.name.clear();
    // A full copy of the catalogue is compared afterwards, so a refused card may neither be stored
    // nor disturb the other cards.
    const model::Catalog before = library.catalog;
    EXPECT_FALSE(storeTileCard(library, bad, advice));
    EXPECT_EQ(advice.errors.front(), "Укажите название плитки");
    EXPECT_EQ(library.catalog, before);

    EXPECT_TRUE(removeLibraryTile(library, "USR-2"));
    // Removing the same id again reports false because nothing is left to remove, and the two
    // cards stored at the start remain.
    EXPECT_FALSE(removeLibraryTile(library, "USR-2"));
    EXPECT_EQ(library.catalog.skus.size(), 2u);
}

TEST(UserTileDefaults, ByMaterialAndLargerSide)
{
    // Defaults depend on the material and, for porcelain, on the larger side. At 250 mm it gets a
    // 3 mm joint and is not rectified, at 300 mm a 2 mm joint and rectified, at 1200 mm a 1.5 mm
    // joint and a thickness of 9. An empty material is allowed and stays empty on the card, though
    // it still gets a thickness, a joint and a finish.
    const struct {
        double a, b;
        const char* material;
        double thickness, joint;
        const char* finish;
        bool rectified;
    } cases[] = {
        {600, 1200, "porcelain", 9, 1.5, "matte", true},  {200, 200, "ceramic", 8, 2, "glossy", false},
        {1600, 800, "stone", 6, 1.5, "matte", true},      {250, 200, "porcelain", 8.5, 3, "matte", false},
        {300, 300, "porcelain", 8.5, 2, "matte", true},   {300, 300, "mosaic", 4, 2, "", false},
        {240, 60, "clinker", 10, 8, "", false},           {600, 300, "", 9, 2, "glossy", false},
    };
    for (const auto& c : cases) {
        const model::Sku card = userTileDefaults("Плитка", c.a, c.b, c.material);
        EXPECT_EQ(card.name, "Плитка");
        // The sides may come in either order and the larger is stored first, so 600 by 1200
        // becomes 1200×600.
        EXPECT_EQ(card.size, (std::array<double, 2>{std::max(c.a, c.b), std::min(c.a, c.b)}));
        EXPECT_EQ(card.material, c.material);
        EXPECT_EQ(card.source, "user");
        EXPECT_EQ(card.thickness, c.thickness) << c.material << " " << c.a;
        EXPECT_EQ(card.recommendedJoint, c.joint) << c.material << " " << c.a;
        EXPECT_EQ(card.finish, c.finish) << c.material;
        EXPECT_EQ(card.rectified, c.rectified) << c.material << " " << c.a;
    }
    EXPECT_TRUE(knownTileMaterials().contains("terracotta"));
    // Material names are matched with their case, which is also why a card with "Porcelain" gets
    // the warning about an unlisted material.
    EXPECT_FALSE(knownTileMaterials().contains("Ceramic"));
}

}  // namespace
}  // namespace qor::store
