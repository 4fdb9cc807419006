// The estimate restated as offer lines: tiles, materials, objects and works with their articles,
// descriptions, quantities, unit prices and the lines whose price is on request.

#include "base/translation.h"
#include "estimate/estimate_custom_lines_rounding.h"
#include "estimate/estimate_model.h"
#include "model/catalog.h"
#include "offer/offer_document.h"
#include "offer/offer_format.h"
#include "surface/finish_base.h"

namespace qor::offer {
namespace {

// Tiles, objects and works keep their kind; consumables, finishes and profiles are materials.
std::string_view normalisedKind(std::string_view kind)
{
    // The result views the caller's text or a literal, so it must not outlive the estimate line it
    // came from. An unknown or empty kind also becomes "material", so each line matches exactly
    // one pass of buildLines.
    return kind == "tile" || kind == "object" || kind == "work" ? kind : std::string_view("material");
}

// Collection, then " · " and the manufacturer when there is one.
std::string collectionText(const std::string& collection, const std::string& manufacturer)
{
    // With both empty the result is empty, and the separator appears only between two present
    // parts.
    if (manufacturer.empty()) return collection;
    return collection.empty() ? manufacturer : collection + " · " + manufacturer;
}

// The decor word, the size and the laid area of a tile line.
std::string tileNote(const model::Sku& sku, double laidM2)
{
    const std::string decor = decorWord(model::decorKindOf(sku));
    const std::string size = sizeText(sku);
    // With one part empty, plain concatenation yields the other without a stray comma.
    std::string note = !decor.empty() && !size.empty() ? decor + ", " + size : decor + size;
    if (laidM2 > 0.0) note = trArgs("%1%2 м² облицовки", note.empty() ? "" : note + " · ", numberText(laidM2, 2));
    return note;
}

void fillTile(OfferLine& out, const model::EstimateLine& line, const model::Catalog& catalog)
{
    // The key is kept even when no SKU is found: drawRow takes a filled skuId as the mark of a
    // tile when it picks the decimals of an area.
    out.skuId = line.key;
    const model::Sku* sku = model::findSku(catalog, line.key);
    if (!sku) {
        out.article = line.key;
        out.quantity = line.bought;
        out.unit = tr("шт");
        return;
    }
    out.article = sku->article.empty() ? sku->id : sku->article;
    out.detail = collectionText(sku->collection, sku->manufacturer);
    // The swatch already in the line is the fallback, so an unreadable colour leaves it as it was.
    out.swatch = parseColor(sku->color, out.swatch);
    out.note = tileNote(*sku, line.laidM2);
    // A price per m² below 1 means the tile is priced by the piece. Quantity, unit and unit price
    // all follow this one flag; switching one alone would show, say, square metres beside a price
    // per piece.
    const bool perPiece = sku->price.perM2 < 1;
    out.quantity = perPiece ? static_cast<double>(line.bought) : line.m2;
    out.unit = tr(perPiece ? "шт" : "м²");
    out.unitPrice = perPiece ? sku->price.perPiece : sku->price.perM2;
    // The pack count is filled only for a SKU whose pack holds several pieces or states an area;
    // drawRow prints it under the quantity when it is above zero.
    if (sku->pack.pcs > 1 || sku->pack.m2 > 0.0) out.packs = line.packs;
}

void fillObject(OfferLine& out, const model::EstimateLine& line, const model::Catalog& catalog)
{
    const model::Asset* asset = catalog.findAsset(line.key);
    if (asset && !asset->article.empty())
        out.article = asset->article;
    else
        out.article = line.key == "furniture" ? tr("на заказ") : line.key;
    // Furniture gets its price from the estimate as sum over pieces, with zero pieces guarded
    // against division. It comes before the asset branch, so an asset found under the same key
    // replaces it with its own price.
    if (line.key == "furniture" && line.bought > 0) out.unitPrice = line.sum / line.bought;
    if (asset) {
        out.detail = collectionText(asset->collection, asset->manufacturer);
        out.swatch = parseColor(asset->color, 0xE9E6E1);
        out.unitPrice = asset->price;
    }
    out.quantity = line.bought;
    out.unit = tr("шт");
}

void fillWork(OfferLine& out, const model::EstimateLine& line)
{
    out.swatch = 0xFFFFFF;
    out.quantity = line.qty;
    out.unit = line.unit;
    // The price is the mean the sum implies: a sum of 1000 over a quantity of 4 gives 250. A zero
    // quantity gives 0 instead of a division by zero.
    out.unitPrice = line.qty > 0.0 ? model::roundKopecks(static_cast<double>(line.sum) / line.qty) : 0;
}

// False for a material that has neither a SKU nor a sum: it is left out of the offer.
bool fillMaterial(OfferLine& out, const model::EstimateLine& line, const model::Catalog& catalog)
{
    const model::Sku* sku = line.key.empty() ? nullptr : model::findSku(catalog, line.key);
    // Returning early leaves the line half filled, so the caller must drop it on false.
    if (!sku && line.sum == 0) return false;
    out.article = sku ? sku->article : line.key;
    out.swatch = sku ? parseColor(sku->color, 0xE9E6E1) : 0xE9E6E1;
    out.note = trArgs("расход %1 кг", numberText(line.kg, 1));
    if (sku) {
        out.detail = sku->manufacturer;
        // The price is per pack because the quantity below counts packs; the weight appears only
        // in the note.
        out.unitPrice = sku->price.perPack;
    }
    out.quantity = line.packs;
    out.unit = tr("уп.");
    return true;
}

}  // namespace

std::string groupOf(const model::EstimateLine& line)
{
    // It uses the same normalisation as buildLines, so all lines of one pass share a title. The
    // table compares these titles to open groups and to recognise works.
    const std::string_view kind = normalisedKind(line.kind);
    if (kind == "tile") return tr("Плитка и декоры");
    if (kind == "object") return tr("Сантехника и мебель");
    if (kind == "work") return tr("Работы");
    return tr("Материалы для укладки");
}

std::string sizeText(const model::Sku& sku)
{
    // The negated test also turns away NaN, which a check for <= 0 would let through.
    if (!(sku.size[0] > 0.0 && sku.size[1] > 0.0)) return {};
    // The second side first, as the workbook and the sheets write it.
    return trArgs("%1×%2 мм", numberText(sku.size[1], 0), numberText(sku.size[0], 0));
}

std::string decorWord(std::string_view kind)
{
    if (kind == "decor") return tr("декор");
    if (kind == "border") return tr("бордюр");
    if (kind == "panel") return tr("панно");
    return {};
}

std::vector<OfferLine> buildLines(const model::ProjectEstimate& estimate, const model::Catalog& catalog)
{
    std::vector<OfferLine> lines;
    // One pass per kind keeps the estimate's order within a kind and makes each group contiguous:
    // tile, work, tile becomes tile, tile, work. lineTablePages needs this, since it opens a group
    // whenever the title changes.
    for (const std::string_view kind : {"tile", "material", "object", "work"}) {
        for (const model::EstimateLine& line : estimate.lines) {
            if (normalisedKind(line.kind) != kind) continue;
            OfferLine out;
            out.group = groupOf(line);
            out.ref = line.key;
            out.name = line.name;
            out.amount = line.sum;
            out.discount = line.discount;
            out.discountPct = line.discountPct;
            // The amount stays before discount and the sum is what remains: 1000 with a discount
            // of 100 gives 900.
            out.sum = line.sum - line.discount;
            if (kind == "tile") fillTile(out, line, catalog);
            if (kind == "object") fillObject(out, line, catalog);
            if (kind == "work") fillWork(out, line);
            if (kind == "material" && !fillMaterial(out, line, catalog)) continue;
            // A manual price is applied after the fill functions so that it overrides the
            // catalogue or derived one, even when it is zero.
            const std::int64_t manualPrice = line.priceManual ? line.unitPrice : 0;
            if (line.priceManual) out.unitPrice = manualPrice;
            const bool priced = out.amount != 0 || manualPrice != 0 || line.key.starts_with("custom:");
            // A line is on request only when nothing prices it: a tile with sum 0 and SKU price 0
            // is, the same tile at 500 is not, and a "custom:" line never is, even at zero.
            out.onRequest = !priced && out.unitPrice == 0;
            // Numbering follows the lines kept, so a skipped material leaves no gap.
            out.number = static_cast<int>(lines.size()) + 1;
            lines.push_back(std::move(out));
        }
    }
    return lines;
}

}  // namespace qor::offer
