// The check of an own tile card: errors that keep it out of the library and warnings on its data
// and its pictures' proportions, density and size.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

#include "base/translation.h"
#include "store/content_files.h"
#include "store/tile_cards.h"

namespace qor::store {
namespace {

// The largest side of a colour or map picture that brings no warning; 8192 itself still passes.
// Both warning texts spell the number out, so they have to change with it.
constexpr int kMaxPicturePx = 8192;

// A number as a stream writes a double by default (six significant digits, decimal point), whatever
// the process locale.
std::string numberText(double value)
{
    char buf[32];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 6).ptr);
}

// The errors and warnings on the card's own data, in the order the card form shows them.
void dataAdvice(const model::Sku& card, TileAdvice& advice)
{
    const double length = card.size[0];
    const double width = card.size[1];
    const double larger = std::max(length, width);
    const double joint = card.recommendedJoint;
    auto& errors = advice.errors;
    auto& warnings = advice.warnings;
    if (card.name.empty()) errors.push_back(tr("Укажите название плитки"));
    // The size tests form one chain, so a card gets at most one size error: 0×5000 is reported
    // only as not positive.
    if (length <= 0 || width <= 0) errors.push_back(tr("Размер плитки должен быть больше нуля"));
    else if (larger > 3600) errors.push_back(tr("Размер больше 3600 мм — таких плит не выпускают, проверьте единицы"));
    else if (std::min(length, width) < 10)
        errors.push_back(tr("Сторона меньше 10 мм — для мозаики укажите размер чипа, а не листа? Проверьте единицы"));
    // Zero stands for a thickness not given: it passes here and draws a warning further down,
    // while 2.9 or a negative value is an error. The ends 3 and 40 are allowed.
    if (card.thickness != 0 && (card.thickness < 3 || card.thickness > 40))
        errors.push_back(trArgs("Толщина %1 мм вне диапазона 3–40 мм", numberText(card.thickness)));
    if (joint < 0 || joint > 20) errors.push_back(trArgs("Шов %1 мм вне диапазона 0–20 мм", numberText(joint)));
    static const std::set<std::string> shapes = {"rect", "hexagon", "hexagon_long", "other"};
    if (!shapes.contains(card.shape)) errors.push_back(trArgs("Неизвестная форма «%1»", card.shape));

    if (card.thickness == 0) warnings.push_back(tr("Толщина не указана — в смете возьмём из правил салона"));
    // A joint of exactly 0 draws no warning. 0.5 gets the first text whether or not the tile is
    // rectified, 1.5 gets the second only on a tile that is not.
    if (joint > 0 && joint < 1) warnings.push_back(tr("Шов меньше 1 мм не рекомендуют даже для ректификата"));
    else if (!card.rectified && joint > 0 && joint < 2)
        warnings.push_back(tr("Плитка не ректифицирована: шов меньше 2 мм не скроет разницу калибра"));
    if (larger >= 1200 && card.thickness > 0 && card.thickness < 5)
        warnings.push_back(tr("Крупный формат тоньше 5 мм — нужен клей с полным заполнением и двойное нанесение"));
    if (!card.material.empty() && !knownTileMaterials().contains(card.material))
        warnings.push_back(trArgs("Материал «%1» не из списка — в 3D будет как керамика", card.material));
    if (card.price.perM2 <= 0 && card.price.perPiece <= 0) warnings.push_back(tr("Нет цены — в смете будет 0 ₽"));
    if (card.pack.pcs <= 0 && card.pack.m2 <= 0) warnings.push_back(tr("Не указана упаковка — считаем поштучно"));
}

// Proportion, density and size warnings of a face's colour picture on the card's tile.
void colourPictureAdvice(const model::Sku& card, const model::TextureRef& albedo, const std::string& prefix,
                         TileAdvice& advice)
{
    const int w = albedo.px[0];
    const int h = albedo.px[1];
    if (w <= 0 || h <= 0 || card.size[0] <= 0 || card.size[1] <= 0) return;
    // A positive millimetre size in the picture's reference takes the place of the card's, each
    // side on its own.
    const double mmL = albedo.mm[0] > 0 ? albedo.mm[0] : card.size[0];
    const double mmW = albedo.mm[1] > 0 ? albedo.mm[1] : card.size[1];
    const double r = double(w) / h;
    const double t = mmL / mmW;
    // Either quotient near 1 is enough, so a picture turned by 90° passes too. On a 600×300 tile t
    // is 2: 1000×500 gives r / t = 1, 500×1000 gives t * r = 1, while 1000×1000 gives 0.5 and 2
    // and is warned about.
    if (std::abs(t * r - 1) > 0.05 && std::abs(r / t - 1) > 0.05)
        advice.warnings.push_back(trArgs("%1пропорции картинки %2×%3 не совпадают с плиткой %4×%5 — рисунок растянется",
                                         prefix, w, h, numberText(mmL), numberText(mmW)));
    // Longest side against longest side, so a turned picture gets the same figure: 300 points over
    // 1200 mm make 0.25 and a warning.
    const double density = std::max(w, h) / std::max(mmL, mmW);
    if (density < 0.5)
        advice.warnings.push_back(
            trArgs("%1мало точек (%2 на мм) — вблизи плитка будет мыльной; нужно от 1 точки на мм", prefix,
                   numberText(std::round(density * 100) / 100)));
    if (std::max(w, h) > kMaxPicturePx)
        advice.warnings.push_back(trArgs("%1картинка больше 8192 точек — 3D уменьшит её", prefix));
}

}  // namespace

TileAdvice tileCardAdvice(const model::Sku& card, const Library* library)
{
    TileAdvice advice;
    dataAdvice(card, advice);
    textureAdvice(card, library, advice);
    return advice;
}

void textureAdvice(const model::Sku& card, const Library* library, TileAdvice& advice)
{
    // Digests met so far on this card. A later face with a known digest is warned about, the first
    // is not; an empty digest is never compared.
    std::set<std::string> digests;
    for (std::size_t i = 0; i < card.faces.size(); ++i) {
        const model::SkuFace& face = card.faces[i];
        const std::string prefix = trArgs("Лицо %1: ", i + 1);
        if (face.albedo.file.empty()) {
            advice.errors.push_back(trArgs("%1не выбрана картинка", prefix));
            // A face without a colour picture gets this error alone, since its maps are measured
            // against that picture.
            continue;
        }
        std::string error;
        // Without a library only the file check drops out; the checks on the recorded pixel sizes
        // still run, as they do after a failed file check.
        if (library && !checkTextureFile(library->root, face.albedo, error)) advice.errors.push_back(prefix + error);
        if (!face.albedo.sha256.empty() && !digests.insert(face.albedo.sha256).second)
            advice.warnings.push_back(
                trArgs("%1та же картинка, что у другого лица — вариантов меньше, чем кажется", prefix));
        colourPictureAdvice(card, face.albedo, prefix, advice);
        mapAdvice(face.normal, face.albedo, tr("карта нормалей"), prefix, library, advice);
        mapAdvice(face.roughness, face.albedo, tr("шероховатость"), prefix, library, advice);
        const std::string& normal = face.normal.file;
        // The ending is compared exactly, which fits the names importTileImage gives: a JPEG is
        // stored as .jpg, whatever the source file was called.
        if (normal.size() > 3 && normal.ends_with(".jpg"))
            advice.warnings.push_back(trArgs("%1карта нормалей в JPEG искажена сжатием — лучше PNG", prefix));
    }
}

void mapAdvice(const model::TextureRef& map, const model::TextureRef& colour, const std::string& title,
               const std::string& prefix, const Library* library, TileAdvice& advice)
{
    if (map.file.empty()) return;
    std::string error;
    if (library && !checkTextureFile(library->root, map, error)) advice.errors.push_back(prefix + title + ": " + error);
    const int mw = map.px[0];
    const int mh = map.px[1];
    const int cw = colour.px[0];
    const int ch = colour.px[1];
    // Compares the two width-to-height ratios, so resolutions may differ: on a 2048×1024 picture a
    // 1024×512 map gives 1, a 1024×1024 map gives 0.5 and a warning. Unlike the colour check, this
    // one has no second quotient for a turned picture. The products are taken as doubles because
    // int products could overflow.
    if (mw > 0 && mh > 0 && cw > 0 && ch > 0 && std::abs(double(mw) * ch / (double(mh) * cw) - 1) > 0.02)
        advice.warnings.push_back(
            trArgs("%1%2: пропорции %3×%4 не совпадают с цветной картинкой %5×%6 — рельеф сместится относительно рисунка",
                   prefix, title, mw, mh, cw, ch));
    if (std::max(mw, mh) > kMaxPicturePx)
        advice.warnings.push_back(trArgs("%1%2: больше 8192 точек — 3D уменьшит карту", prefix, title));
}

}  // namespace qor::store
