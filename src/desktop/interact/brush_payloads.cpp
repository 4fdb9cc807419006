// The brush id forms and the target of a product.
#include "desktop/interact/brush_payloads.h"

#include "base/translation.h"
#include "model/catalog.h"
#include "model/room.h"

namespace qor::desktop {
namespace {

// Converts brushes to and from prefixed text, with readers and writers sharing these prefixes so
// that both sides agree on the form. Readers report failure through their result and hand the
// parts back through output parameters. A product's target carries its object key in the surface
// field, which is how the material brush later tells it from a face.
constexpr std::string_view kMaterialPrefix = "material:";
constexpr std::string_view kPatternPrefix = "pattern:";
constexpr std::string_view kObjectPrefix = "object:";

}  // namespace

bool parseMaterialPayload(const std::string& text, MaterialPayload& payload)
{
    if (!text.starts_with(kMaterialPrefix)) return false;
    const std::string rest = text.substr(kMaterialPrefix.size());
    // The first '#' starts the colour and stays part of it: "material:oak#ff0000" gives "oak" and
    // "#ff0000". Without one, the whole rest is the material.
    const std::size_t hash = rest.find('#');
    payload.material = rest.substr(0, hash);
    payload.color = hash == std::string::npos ? std::string() : rest.substr(hash);
    return !payload.material.empty();
}

std::string materialPayload(const std::string& material, const std::string& color)
{
    if (material.empty()) return {};
    // The colour is appended as it is, so it must begin with '#' to be split off again when read.
    return std::string(kMaterialPrefix) + material + color;
}

bool parsePatternPayload(const std::string& text, std::string& patternId)
{
    if (text.size() <= 7 || !text.starts_with(kPatternPrefix)) return false;
    patternId = text.substr(kPatternPrefix.size());
    return !patternId.empty();
}

std::string patternPayload(const std::string& patternId)
{
    if (patternId.empty()) return {};
    return std::string(kPatternPrefix) + patternId;
}

bool parseObjectPayload(const std::string& text, std::string* objectId)
{
    if (!text.starts_with(kObjectPrefix)) return false;
    if (objectId) *objectId = text.substr(kObjectPrefix.size());
    return true;
}

BrushTarget objectBrushTarget(const model::Room& room, const model::Catalog& catalog, const std::string& objectId)
{
    for (const model::Object& object : room.objects) {
        if (object.id != objectId) continue;
        const model::Asset* asset = catalog.findAsset(object.asset);
        // An object whose asset is not in the catalog can still be painted; its label falls back
        // to a general word.
        const std::string name = asset ? asset->name : tr("Изделие");
        return {room.id, std::string(kObjectPrefix) + object.id, {}, {}, trArgs("%1 · окраска", name)};
    }
    return {};
}

}  // namespace qor::desktop
