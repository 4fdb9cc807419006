/*
 * Merges catalogue JSON into a catalogue the caller already holds, and writes such a catalogue
 * back as JSON. Loading a path reads the file's bytes and hands them to the text parser, which
 * checks the header and then runs one shared record loop over the articles and again over the
 * products. A broken file or header ends the load with one message and a count of 0, while a bad
 * record costs only itself. Records are checked against the catalogue as it fills, so what is
 * already there wins over a later record with the same id.
 */
#include "store/catalog_file.h"

#include <array>
#include <new>
#include <optional>

#include <nlohmann/json.hpp>

#include "base/content_files.h"
#include "base/json_io.h"
#include "base/translation.h"

namespace qor::store {
namespace {

// The largest catalogue file read: far beyond the hundred thousand articles of a large factory.
constexpr std::uint64_t kLargestCatalogFileBytes = std::uint64_t{256} << 20;

using nlohmann::json;

// skuFault matches these exactly, so "Tile" is refused. A kind added here falls under the pack
// weight rule unless that check exempts it, as it does "tile" and "other".
constexpr std::array<std::string_view, 8> kSkuKinds = {"tile",    "grout",     "adhesive", "waterproofing",
                                                       "primer", "slope_mix", "cleaner",  "other"};
// The refusal message in skuFault spells these four names out, so the two have to change together.
constexpr std::array<std::string_view, 4> kShapes = {"rect", "hexagon", "hexagon_long", "other"};

bool oneOf(const auto& list, const std::string& value)
{
    for (const std::string_view item : list)
        if (item == value) return true;
    return false;
}

// The first check a SKU fails, as its message without the prefix's placeholder filled; none when
// the record may be stored.
std::optional<std::string> skuFault(const model::Sku& sku, const model::Catalog& catalog, const std::string& prefix)
{
    // Written as !(x > 0) rather than x <= 0 so that a NaN size is refused too. Both sides are
    // needed: 300 by 0 fails.
    if (sku.kind == "tile" && (!(sku.size[0] > 0) || !(sku.size[1] > 0)))
        return trArgs("%1размер плитки должен быть больше нуля", prefix);
    if (!oneOf(kSkuKinds, sku.kind)) return trArgs("%1неизвестный вид товара «%2»", prefix, sku.kind);
    // The kind is known to be valid by now, so this reaches exactly the six material kinds from
    // grout to cleaner.
    if (sku.kind != "tile" && sku.kind != "other" && !(sku.pack.kg > 0))
        return trArgs("%1для материала укажите вес упаковки pack.kg", prefix);
    if (!oneOf(kShapes, sku.shape))
        return trArgs("%1неизвестная форма «%2» (rect, hexagon, hexagon_long, other)", prefix, sku.shape);
    // One of the two areas is enough: pieceM2 of 0 with pack.m2 of 1.2 passes, both at 0 fails.
    if (sku.shape == "other" && !(sku.pieceM2 > 0) && !(sku.pack.m2 > 0))
        return trArgs("%1для плитки сложной формы задайте pieceM2 или pack.m2", prefix);
    if (sku.pack.pcs <= 0) return trArgs("%1штук в упаковке должно быть больше нуля", prefix);
    if (sku.price.perM2 < 0 || sku.price.perPiece < 0) return trArgs("%1отрицательная цена", prefix);
    // Comes last, so a repeated record that is also malformed is reported for its other fault. The
    // catalogue searched includes records stored earlier from the same array.
    if (model::findSku(catalog, sku.id)) return trArgs("%1повторяется — оставлена первая запись", prefix);
    return std::nullopt;
}

std::optional<std::string> assetFault(const model::Asset& asset, const model::Catalog& catalog,
                                      const std::string& prefix)
{
    // A single zero, negative or NaN dimension refuses the product.
    for (const double side : asset.size)
        if (!(side > 0)) return trArgs("%1габарит должен быть больше нуля", prefix);
    if (asset.price < 0) return trArgs("%1отрицательная цена", prefix);
    if (catalog.findAsset(asset.id)) return trArgs("%1повторяется — оставлена первая запись", prefix);
    return std::nullopt;
}

// The records of one array, numbered from 1 whether taken or not; `store` puts a checked record away.
template <typename Record, typename Fault, typename Store>
int readRecords(const json& top, const char* key, const char* readFault, const char* emptyId,
                const char* prefixText, std::vector<std::string>& messages, Fault fault, Store store)
{
    const auto it = top.find(key);
    // An absent array is no error: a catalogue may carry articles without products, and the other
    // array still counts.
    if (it == top.end() || !it->is_array()) return 0;
    int taken = 0;
    int number = 0;
    for (const json& element : *it) {
        // Counted before any check, so the number in a message is the element's place in the
        // array. With three elements and the second malformed, the message says 2 and the function
        // returns 2.
        ++number;
        Record record;
        try {
            element.get_to(record);
        } catch (const std::exception& e) {
            // The record has no dependable id at this point, so the message names it by number;
            // later faults name it by id.
            messages.push_back(trArgs(readFault, number, e.what()));
            continue;
        }
        if (record.id.empty()) {
            messages.push_back(trArgs(emptyId, number));
            continue;
        }
        // The prefix is built first because the fault functions put it at the head of whichever
        // message they return.
        if (auto message = fault(record, trArgs(prefixText, record.id))) {
            messages.push_back(std::move(*message));
            continue;
        }
        // Storing at once, not after the loop, is what lets the next element's duplicate check see
        // this record.
        store(std::move(record));
        ++taken;
    }
    return taken;
}

bool headerOk(const json& top)
{
    if (!top.is_object()) return false;
    const auto format = top.find("format");
    const auto version = top.find("version");
    // The types are tested before the values are fetched, since get throws on a mismatch and
    // parseCatalog has no handler around this call.
    if (format != top.end() && !format->is_string()) return false;
    if (version != top.end() && !version->is_number()) return false;
    const std::string formatText = format == top.end() ? "" : format->get<std::string>();
    // A version is compared as the whole number it reads as; 1.5 reads as 1 like any integer reader.
    const bool versionOne = version != top.end() && version->get<double>() >= 1 && version->get<double>() < 2;
    return formatText == "qor-catalog" && versionOne;
}

}  // namespace

int readCatalogFile(const std::string& path, model::Catalog& catalog, std::vector<std::string>& messages)
{
    std::vector<std::uint8_t> bytes;
    std::string refused;
    ReadRefusal refusal = ReadRefusal::None;
    if (!readWholeFile(path, kLargestCatalogFileBytes, bytes, refused, &refusal)) {
        // Only a file that would not open gets the text built here; other refusals, such as one
        // over the size limit, keep the reader's own wording.
        messages.push_back(refusal == ReadRefusal::Unopened ? trArgs("Каталог «%1» не открывается", path) : refused);
        return 0;
    }
    // Collected apart from the caller's list so that the rewording below touches this call's
    // messages only.
    std::vector<std::string> read;
    int taken = 0;
    try {
        // The copy into a string needs memory for the whole file a second time, so it sits inside
        // the try as well.
        taken = parseCatalog(std::string(bytes.begin(), bytes.end()), catalog, read);
    } catch (const std::bad_alloc&) {
        read.push_back(model::jsonMemoryText());
    }
    // A catalogue whose text the memory left cannot hold is named, as the reader names a file it
    // cannot hold.
    const std::string memory = model::jsonMemoryText();
    // Matching the end catches both the bare memory text added above and the one parseCatalog puts
    // behind its JSON error prefix.
    for (std::string& message : read)
        messages.push_back(message.ends_with(memory) ? trArgs("Каталог «%1»: %2", path, memory) : std::move(message));
    return taken;
}

int parseCatalog(const std::string& text, model::Catalog& catalog, std::vector<std::string>& messages)
{
    json top;
    std::string problem;
    if (!model::parseJsonText(text, top, problem)) {
        messages.push_back(trArgs("Каталог: ошибка JSON: %1", problem));
        return 0;
    }
    if (!headerOk(top)) {
        messages.push_back(tr("Каталог: ожидается \"format\": \"qor-catalog\", \"version\": 1"));
        return 0;
    }
    // Both lambdas hold the same catalogue by reference, so the check reads what the store step
    // has just written.
    const int skus = readRecords<model::Sku>(
        top, "skus", "Каталог, запись %1: %2", "Каталог, запись %1: пустой id", "Артикул «%1»: ", messages,
        [&](const model::Sku& sku, const std::string& prefix) { return skuFault(sku, catalog, prefix); },
        [&](model::Sku&& sku) { catalog.skus.insert_or_assign(sku.id, std::move(sku)); });
    const int assets = readRecords<model::Asset>(
        top, "assets", "Каталог, изделие %1: %2", "Каталог, изделие %1: пустой id", "Изделие «%1»: ", messages,
        [&](const model::Asset& asset, const std::string& prefix) { return assetFault(asset, catalog, prefix); },
        [&](model::Asset&& asset) { catalog.assets.insert_or_assign(asset.id, std::move(asset)); });
    return skus + assets;
}

std::string writeCatalogAssets(const model::Catalog& catalog)
{
    // Made an array explicitly: a default json value is null, and an empty catalogue would then be
    // written as null instead of [].
    json skus = json::array();
    for (const auto& [id, sku] : catalog.skus) skus.push_back(sku);
    json top = {{"format", "qor-catalog"}, {"version", 1}, {"skus", std::move(skus)}};
    if (!catalog.assets.empty()) {
        json assets = json::array();
        for (const auto& [id, asset] : catalog.assets) assets.push_back(asset);
        top["assets"] = std::move(assets);
    }
    // With the replace handler, bytes that are not valid UTF-8 become the replacement character;
    // the default handler would throw and no text would be produced.
    return top.dump(2, ' ', false, json::error_handler_t::replace);
}

}  // namespace qor::store
