// The own-tile editor's form: a draft filled from an article, and a draft checked field by field and
// turned into an article.

#include "desktop/present/tile_draft.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/number_format.h"
#include "base/translation.h"

namespace qor::desktop {
namespace {

/// The checked values of a draft, before they go into the article.
struct DraftValues {
    // Sides, thickness and joint are in mm, as parseSizeMm gives them; thickness and joint are 0
    // when their text is empty.
    double length = 0.0;
    double width = 0.0;
    double thickness = 0.0;
    double joint = 0.0;
    std::int64_t kopecks = 0;
    // readPack stores at least 1 here, so 0 means only that the pack has not been read yet.
    int pieces = 0;
};

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The size test comes first, so text[0] exists when it is read. Bytes are counted: "#E6E1D8" has 7
// and passes, the short form "#FFF" has 4 and fails.
bool isColourText(const std::string& text)
{
    return text.size() == 7 && text[0] == '#' && std::all_of(text.begin() + 1, text.end(), isHexDigit);
}

// Reads a price in roubles into kopecks. An empty text counts as 0, because parseNumberText reads
// it so; `kopecks` is written only on success.
bool readPrice(const std::string& text, std::int64_t& kopecks, FieldError& error)
{
    double value = 0.0;
    // Kopecks are 64-bit: a price that does not fit is refused rather than overflowing.
    if (!parseNumberText(text, value) || value < 0.0 || value * 100.0 >= 9.2e18) {
        error = {"price", tr("Нужна цена числом, например 2 800 или 2800,50")};
        return false;
    }
    // Rounding rather than truncating matters: 0.29 * 100.0 is slightly below 29 in binary, and a
    // plain cast would lose a kopeck.
    kopecks = std::llround(value * 100.0);
    return true;
}

bool readPack(const std::string& text, int& pieces, FieldError& error)
{
    double value = 0.0;
    // The 1e-9 tolerance accepts a whole number that picked up a rounding error, and the upper
    // bound keeps the cast to int below in range.
    if (!parseNumberText(text, value) || value < 0.0 || std::fabs(value - std::round(value)) > 1e-9 ||
        value > std::numeric_limits<int>::max()) {
        error = {"pack", tr("Нужно целое число штук")};
        return false;
    }
    // An empty text, 0 and 1 all become a pack of one piece, which copyTileDraft shows as "1"
    // again.
    pieces = value < 2.0 ? 1 : static_cast<int>(std::lround(value));
    return true;
}

// Stops at the first failing field, so `error` describes that one alone. On false `v` may be
// partly filled and must not be used.
bool checkDraft(const TileDraft& draft, DraftValues& v, FieldError& error)
{
    if (trimWhite(draft.name).empty()) {
        error = {"name", tr("Укажите название плитки")};
        return false;
    }
    if (!parseSizeMm(draft.length, "length", true, v.length, error) ||
        !parseSizeMm(draft.width, "width", true, v.width, error) ||
        !parseSizeMm(draft.thickness, "thickness", false, v.thickness, error) ||
        !parseSizeMm(draft.joint, "joint", false, v.joint, error))
        return false;
    if (!readPrice(draft.price, v.kopecks, error) || !readPack(draft.pack, v.pieces, error)) return false;
    // Trimmed here as tileFromDraft trims it when storing, so the text checked is the text saved.
    // An empty colour is allowed.
    const std::string colour = trimWhite(draft.color);
    if (!colour.empty() && !isColourText(colour)) {
        error = {"color", tr("Цвет — в виде #RRGGBB, например #E6E1D8")};
        return false;
    }
    return true;
}

/// The sides larger first; the pack area and piece area belong to the old size, so a changed size
/// clears them. Stored sizes have no fixed order, so larger is compared with larger.
void applySize(model::Sku& sku, double a, double b)
{
    // With a stored size of 300 × 600 and a typed 600 × 300, both larger sides are 600 and both
    // smaller ones 300, so the areas stay.
    const double larger = std::max(a, b);
    const double smaller = std::min(a, b);
    const double oldLarger = std::max(sku.size[0], sku.size[1]);
    const double oldSmaller = std::min(sku.size[0], sku.size[1]);
    // Differences under 0.05 mm do not count as a new size: 597.5 against 597.52 keeps the areas,
    // though the new sides are still stored.
    if (std::fabs(larger - oldLarger) >= 0.05 || std::fabs(smaller - oldSmaller) >= 0.05) {
        sku.pack.m2 = 0.0;
        sku.pieceM2 = 0.0;
    }
    sku.size = {larger, smaller};
}

// Writes both prices, one of them as 0, so a change of unit leaves no old price behind. Any unit
// other than "piece" counts as square metres.
void applyPrice(model::Sku& sku, const std::string& unit, std::int64_t kopecks)
{
    const bool perPiece = unit == "piece";
    sku.price.perPiece = perPiece ? kopecks : 0;
    sku.price.perM2 = perPiece ? 0 : kopecks;
}

}  // namespace

TileDraft copyTileDraft(const model::Sku& sku, bool copy)
{
    TileDraft draft;
    draft.mode = copy ? 2 : 1;
    draft.sourceId = sku.id;
    // The whole article travels with the draft, and tileFromDraft starts from it when saving an
    // edit or a copy.
    draft.base = sku;
    draft.name = copy ? trArgs("%1 (копия)", sku.name) : sku.name;
    draft.article = copy ? std::string() : sku.article;
    draft.collection = sku.collection;
    draft.manufacturer = sku.manufacturer;
    draft.country = sku.country;
    draft.rectified = sku.rectified;
    draft.color = sku.color;
    draft.faces = sku.faces;
    draft.length = lengthEntryText(sku.size[0]);
    draft.width = lengthEntryText(sku.size[1]);
    // A thickness or joint of 0 shows as an empty field, which parseSizeMm reads back as 0.
    draft.thickness = sku.thickness > 0.0 ? lengthEntryText(sku.thickness) : std::string();
    draft.joint = sku.recommendedJoint > 0.0 ? lengthEntryText(sku.recommendedJoint) : std::string();
    draft.material = sku.material.empty() ? "ceramic" : sku.material;
    draft.finish = sku.finish.empty() ? "matte" : sku.finish;
    // The price per square metre wins when both are set, and also when neither is, which shows 0
    // per "m2". Only a lone piece price selects "piece".
    const bool perM2 = sku.price.perM2 > 0 || sku.price.perPiece <= 0;
    draft.priceUnit = perM2 ? "m2" : "piece";
    draft.price = priceEntryText(perM2 ? sku.price.perM2 : sku.price.perPiece);
    draft.pack = sku.pack.pcs < 2 ? "1" : integerText(sku.pack.pcs);
    // Has to follow the length and width texts. A side whose text no tile can have keeps the
    // draft's default of 600.
    keepSidesInForce(draft);
    return draft;
}

// Builds the result in a local article and moves it into `sku` only at the end, so a refused draft
// changes nothing.
bool tileFromDraft(const TileDraft& draft, model::Sku& sku, FieldError& error)
{
    DraftValues v;
    if (!checkDraft(draft, v, error)) return false;
    model::Sku out = draft.mode == 1 || draft.mode == 2 ? draft.base : model::Sku{};
    out.name = trimWhite(draft.name);
    out.article = trimWhite(draft.article);
    out.collection = trimWhite(draft.collection);
    out.manufacturer = trimWhite(draft.manufacturer);
    out.country = trimWhite(draft.country);
    applySize(out, v.length, v.width);
    out.thickness = v.thickness;
    out.recommendedJoint = v.joint;
    // Compared before the material is overwritten on the next line; afterwards the two would
    // always be equal and the category would never be cleared.
    if (draft.material != out.material) out.category.clear();
    out.material = draft.material;
    out.finish = draft.finish;
    out.rectified = draft.rectified;
    applyPrice(out, draft.priceUnit, v.kopecks);
    out.pack.pcs = v.pieces;
    out.color = trimWhite(draft.color);
    out.kind = "tile";
    out.source = "user";
    out.faces = draft.faces;
    // Only an edit keeps its id. A new tile and a copy leave with an empty one, so a copy does not
    // carry the id of its source.
    out.id = draft.mode == 1 ? draft.sourceId : std::string();
    sku = std::move(out);
    return true;
}

}  // namespace qor::desktop
