/*
 * catalog() gives the priced goods, and everyKind() builds an estimate over them, using tileLine()
 * for packed tiles and simple() for the rest. Money is held in whole kopecks and goes through
 * kopecks() wherever a product can be fractional. A line's sum must be final before discount() is
 * applied, and the totals are added up after the last line. Any amount changed here has to stay
 * consistent with its quantity and price, since both are given to the reader.
 */
#pragma once
// Estimates for the workbook checks, their lines filled the way the estimate fills them (packs
// through the same pack count, sums rounded to the kopeck), so that a recalculating reader must
// reach the same figures from the workbook's formulas.

#include <cmath>
#include <string>

#include "base/number_format.h"
#include "estimate/estimate_model.h"
#include "model/catalog.h"
#include "model/project.h"
#include "surface/sku_layout.h"

namespace xlsx_cases {

using namespace qor;

// Rounds halves away from zero: 2.5 × 150003 = 375007.5 becomes 375008.
inline std::int64_t kopecks(double x) { return std::llround(x); }

inline model::Catalog catalog()
{
    model::Catalog c;
    model::Sku t1;
    t1.id = "T1";
    t1.name = "Плитка 600×300";
    t1.article = "ART-T1";
    t1.size = {600, 300};
    // The pack agrees with the tile size: 0.6 × 0.3 = 0.18 m², and 8 pieces make 1.44 m².
    t1.pack = {.pcs = 8, .m2 = 1.44, .kg = 20};
    t1.price.perM2 = 150000;
    model::Sku t2;
    t2.id = "T2";
    t2.name = "Декор 200×200";
    t2.size = {200, 200};
    // Priced by the piece and given no pack data, so it takes the other branch of each price and
    // unit choice.
    t2.price.perPiece = 9050;
    model::Sku glue;
    glue.id = "GLUE";
    glue.name = "Клей";
    glue.kind = "adhesive";
    glue.pack.kg = 25;
    glue.price.perPack = 60000;
    // Starts as a copy of the glue, so a field added to the glue above this line also reaches the
    // grout unless it is reset here.
    model::Sku grout = glue;
    grout.id = "GROUT";
    grout.name = "Затирка";
    grout.kind = "grout";
    // With no pack weight, the number of packs cannot be worked out from kilograms.
    grout.pack.kg = 0;
    grout.price.perPack = 30050;
    model::Sku profile;
    profile.id = "PROF";
    profile.name = "Профиль";
    profile.kind = "profile";
    profile.price.perPiece = 45000;
    for (const model::Sku& s : {t1, t2, glue, grout, profile}) c.skus[s.id] = s;
    model::Asset wc;
    wc.id = "WC";
    wc.name = "Унитаз";
    wc.article = "WC-1";
    wc.size = {380, 600, 400};
    wc.price = 1500000;
    c.assets[wc.id] = wc;
    model::LibraryMaterial paint;
    paint.id = "PAINT";
    paint.priceAmount = 50000;
    model::LibraryMaterial panel;
    panel.id = "PANEL";
    panel.priceUnit = "piece";
    panel.priceAmount = 120000;
    c.addMaterial(paint);
    c.addMaterial(panel);
    return c;
}

/// A tile line packed as the estimate packs it.
inline model::EstimateLine tileLine(const model::Catalog& c, const std::string& key, int whole, int cuts, int cutTiles,
                                    double reserve)
{
    model::EstimateLine l;
    l.key = key;
    l.name = "Плитка " + key;
    l.whole = whole;
    l.cuts = cuts;
    l.cutTiles = cutTiles;
    // Cuts made from offcuts of tiles already counted: 10 cuts out of 6 tiles save 4.
    l.savedTiles = cuts - cutTiles;
    l.reserve = reserve;
    // An unknown key gives null. The line is still built, with zero size and price, one piece to a
    // pack, and m2 and sum forced to zero.
    const model::Sku* sku = model::findSku(c, key);
    // Pieces to buy are whole tiles plus tiles used up for cutting, not the number of cuts: 40
    // whole and 6 cut give 46 before the reserve.
    const PackResult r = packCount({key, whole + cutTiles, sku ? sku->size[0] : 0, sku ? sku->size[1] : 0,
                                    sku ? model::pieceAreaMm2(*sku) : 0, reserve, sku ? sku->pack.pcs : 1,
                                    sku ? sku->pack.m2 : 0, sku ? sku->price.perM2 : 0, sku ? sku->price.perPiece : 0});
    l.withReserve = r.pieces;
    l.packs = r.packs;
    l.bought = r.piecesInPacks;
    l.m2 = sku ? r.areaM2 : 0;
    l.sum = sku ? r.price : 0;
    // A fixed nine tenths of the area and not a count of laid tiles, so it need not agree with
    // whole and cuts.
    l.laidM2 = l.m2 * 0.9;
    l.unit = "уп.";
    l.priceUnit = sku && sku->price.perM2 > 0 ? "м²" : "шт";
    return l;
}

inline model::EstimateLine simple(std::string kind, std::string key, std::int64_t sum)
{
    model::EstimateLine l;
    l.kind = std::move(kind);
    l.key = std::move(key);
    // Reads l.key because the parameter key has just been moved from.
    l.name = "Строка " + l.key;
    l.sum = sum;
    return l;
}

// Takes the percentage of the sum as it stands now and does not follow later changes to it. The
// sum itself stays undiscounted: 360000 at 7.5 % keeps its sum and gets a discount of 27000.
inline void discount(model::EstimateLine& l, double pct)
{
    l.discountPct = pct;
    l.discount = kopecks(static_cast<double>(l.sum) * pct / 100.0);
}

/// Every kind of line the workbook writes, with discounts, and totals in the given VAT mode.
inline model::ProjectEstimate everyKind(const model::Catalog& c, bool vatIncluded)
{
    model::ProjectEstimate e;
    e.lines.push_back(tileLine(c, "T1", 40, 10, 6, 0.1));
    discount(e.lines.back(), 5);
    e.lines.push_back(tileLine(c, "T2", 20, 3, 2, 0.05));
    // This key is absent from the catalogue, which gives a line with quantities but no price.
    e.lines.push_back(tileLine(c, "LOST", 7, 1, 1, 0.1));
    model::EstimateLine manualM2 = tileLine(c, "T1", 15, 4, 3, 0.1);
    manualM2.priceManual = true;
    manualM2.unitPrice = 123456;
    // tileLine() priced the line from the catalogue, so the sum has to be replaced together with
    // the unit price, here by area.
    manualM2.sum = kopecks(manualM2.m2 * 123456.0);
    e.lines.push_back(manualM2);
    model::EstimateLine manualPiece = tileLine(c, "T2", 9, 2, 1, 0.0);
    manualPiece.priceManual = true;
    manualPiece.unitPrice = 7777;
    // The T2 price is per piece, so the sum is whole pieces times whole kopecks and needs no
    // rounding.
    manualPiece.sum = manualPiece.bought * 7777;
    e.lines.push_back(manualPiece);
    model::EstimateLine handPacks = tileLine(c, "T1", 10, 2, 2, 0.1);
    // A quantity set by hand replaces packs, pieces, area and sum together: 10 packs are 80
    // pieces, 14.4 m² and 2160000 kopecks. Changing one means changing all four.
    handPacks.qtyManual = true;
    handPacks.packs = 10;
    handPacks.bought = 80;
    handPacks.m2 = 14.4;
    handPacks.sum = kopecks(150000 * 14.4);
    e.lines.push_back(handPacks);

    model::EstimateLine glue = simple("adhesive", "GLUE", 0);
    glue.kg = 130.5;
    glue.laidM2 = 20.25;
    // 130.5 kg in packs of 25 kg is 5.22, rounded up to 6.
    glue.packs = glue.bought = 6;
    glue.sum = 6 * 60000;
    glue.unit = glue.priceUnit = "уп.";
    discount(glue, 7.5);
    e.lines.push_back(glue);
    model::EstimateLine grout = simple("grout", "GROUT", 3 * 30050);
    grout.kg = 9.3;
    grout.packs = grout.bought = 3;
    grout.unit = grout.priceUnit = "уп.";
    e.lines.push_back(grout);
    // Not in the catalogue and sold by weight, so its price can come only from the line itself:
    // 12.5 × 1234 = 15425.
    model::EstimateLine byKg = simple("primer", "PRIMER", kopecks(12.5 * 1234));
    byKg.kg = 12.5;
    byKg.priceManual = true;
    byKg.unitPrice = 1234;
    byKg.unit = byKg.priceUnit = "кг";
    e.lines.push_back(byKg);

    model::EstimateLine wc = simple("object", "WC", 3000000);
    wc.bought = 2;
    e.lines.push_back(wc);
    // 100001 does not divide by 3, so no unit price in whole kopecks multiplies back to this sum.
    // The next step's discount of 10000.1 is rounded to 10000.
    model::EstimateLine furniture = simple("object", "furniture", 100001);
    furniture.bought = 3;
    discount(furniture, 10);
    e.lines.push_back(furniture);

    model::EstimateLine paint = simple("finish", "PAINT", kopecks(12.34 * 50000));
    paint.m2 = 12.34;
    e.lines.push_back(paint);
    model::EstimateLine panel = simple("finish", "PANEL", 3 * 120000);
    panel.bought = 3;
    e.lines.push_back(panel);

    model::EstimateLine profile = simple("profile", "PROF", 4 * 45000);
    profile.bought = 4;
    profile.lengthM = 9.6;
    e.lines.push_back(profile);

    model::EstimateLine whole = simple("work", "work:holes", 100000);
    whole.qty = 3;
    whole.unit = "шт";
    e.lines.push_back(whole);
    // A fractional quantity whose sum gives no whole unit price: 450001 / 2.5 = 180000.4.
    model::EstimateLine part = simple("work", "work:lay", 450001);
    part.qty = 2.5;
    part.unit = "м²";
    discount(part, 3);
    e.lines.push_back(part);
    model::EstimateLine manualWork = simple("work", "custom:w", kopecks(2.5 * 150003));
    manualWork.qty = 2.5;
    manualWork.unit = "м²";
    manualWork.priceManual = true;
    manualWork.unitPrice = 150003;
    e.lines.push_back(manualWork);

    for (const model::EstimateLine& l : e.lines) {
        e.subtotal += l.sum;
        e.lineDiscounts += l.discount;
    }
    e.projectDiscountPct = 3;
    // The order discount is taken after the line discounts, not from the full subtotal. The 0.03
    // repeats the 3 % stored above, so the two must change together.
    e.projectDiscount = kopecks(static_cast<double>(e.subtotal - e.lineDiscounts) * 0.03);
    e.vatPct = 20;
    e.pricesIncludeVat = vatIncluded;
    const std::int64_t net = e.subtotal - e.lineDiscounts - e.projectDiscount;
    // When prices include VAT, the tax is extracted and the total stays net: 120000 holds 20000.
    // Otherwise it is added on top: 120000 gives 24000 and a total of 144000.
    e.vat = vatIncluded ? kopecks(static_cast<double>(net) * 0.2 / 1.2) : kopecks(static_cast<double>(net) * 0.2);
    e.total = vatIncluded ? net : net + e.vat;
    for (int i = 0; i < 5; ++i) {
        model::CutPiece cut;
        cut.number = i + 1;
        cut.sku = "T1";
        cut.roomName = "Ванная";
        cut.surfaceName = "Стена " + std::to_string(i);
        cut.region = i == 2 ? "Фартук" : "";
        cut.length = 300.5 + i;
        cut.width = 120.49;
        // Integer division puts two pieces on a tile, giving tiles 1, 1, 2, 2, 3; the second piece
        // of each pair is marked as coming from the offcut.
        cut.tile = i / 2 + 1;
        cut.fromOffcut = i % 2 == 1;
        e.cuts.push_back(cut);
    }
    e.warnings = {"Артикул X не найден в каталоге"};
    return e;
}

}  // namespace xlsx_cases
