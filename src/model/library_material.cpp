/*
 * Writes a library material as a JSON card and reads it back. Optional properties are left out
 * when unset, and the reader starts from a default material, so a missing key keeps that default.
 * Textures, relief and price are nested blocks, which the reader skips when they are not objects.
 */
#include "model/library_material.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "base/json_io.h"

namespace qor::model {
namespace {

using nlohmann::json;

// A block key holding anything but an object is skipped, not an error: cards from older tools may
// carry other shapes there.
const json* objectBlock(const json& j, const char* key)
{
    const auto it = j.find(key);
    // The pointer leads into j itself, so it is valid only while j lives unchanged.
    return it != j.end() && it->is_object() ? &*it : nullptr;
}

bool hasTextures(const LibraryMaterial& m)
{
    // The texture size does not count: without a map no block is written and a changed size is not
    // stored.
    return !m.albedoTexture.empty() || !m.normalTexture.empty() || !m.roughnessTexture.empty();
}

// Every map that exists is written, so a material with a normal or roughness map but no colour map
// keeps its maps and their repeat size.
json writeTextures(const LibraryMaterial& m)
{
    // The double braces make an object with one key; single braces would make a two-element array.
    json t = {{"sizeMm", finiteOr(m.textureSizeMm, LibraryMaterial{}.textureSizeMm)}};
    putText(t, "albedo", m.albedoTexture);
    putText(t, "normal", m.normalTexture);
    putText(t, "roughness", m.roughnessTexture);
    return t;
}

void readTextures(const json& t, LibraryMaterial& m)
{
    // A missing key keeps the current value, but one of the wrong type, such as a number for
    // "albedo", throws.
    m.albedoTexture = t.value("albedo", m.albedoTexture);
    m.normalTexture = t.value("normal", m.normalTexture);
    m.roughnessTexture = t.value("roughness", m.roughnessTexture);
    m.textureSizeMm = t.value("sizeMm", m.textureSizeMm);
}

}  // namespace

void to_json(json& j, const LibraryMaterial& m)
{
    // Supplies the replacements for non-finite numbers. JSON has no NaN: it would be dumped as
    // null, and reading null back as a number throws.
    const LibraryMaterial d;
    j = {{"id", m.id},
         {"name", m.name},
         {"category", m.category},
         {"color", m.color},
         {"roughness", finiteOr(m.roughness, d.roughness)},
         {"metallic", finiteOr(m.metallic, d.metallic)},
         {"transmission", finiteOr(m.transmission, d.transmission)},
         {"opacity", finiteOr(m.opacity, d.opacity)},
         {"ior", finiteOr(m.ior, d.ior)},
         {"price", {{"amount", m.priceAmount}, {"unit", m.priceUnit}}}};
    if (hasTextures(m)) j["textures"] = writeTextures(m);
    if (m.tintable) j["tintable"] = true;
    if (isPositive(m.anisotropy)) j["anisotropy"] = m.anisotropy;
    // The relief size depends on the strength: with strength 0 the block is left out, and the size
    // reads back as the default.
    if (isPositive(m.reliefStrength))
        j["relief"] = {{"strength", m.reliefStrength}, {"sizeMm", finiteOr(m.reliefSizeMm, d.reliefSizeMm)}};
    if (isPositive(m.thickness)) j["thickness"] = m.thickness;
    putText(j, "description", m.description);
    putText(j, "license", m.license);
}

void from_json(const json& j, LibraryMaterial& out)
{
    // Filled separately and moved to the caller at the end, so a type error on the way leaves out
    // unchanged.
    LibraryMaterial m;
    m.id = j.value("id", m.id);
    m.name = j.value("name", m.name);
    m.category = j.value("category", m.category);
    m.color = j.value("color", m.color);
    m.roughness = j.value("roughness", m.roughness);
    m.metallic = j.value("metallic", m.metallic);
    m.transmission = j.value("transmission", m.transmission);
    m.opacity = j.value("opacity", m.opacity);
    m.ior = j.value("ior", m.ior);
    if (const json* t = objectBlock(j, "textures")) readTextures(*t, m);
    m.tintable = j.value("tintable", m.tintable);
    m.anisotropy = j.value("anisotropy", m.anisotropy);
    if (const json* r = objectBlock(j, "relief")) {
        m.reliefStrength = r->value("strength", m.reliefStrength);
        m.reliefSizeMm = r->value("sizeMm", m.reliefSizeMm);
    }
    if (const json* p = objectBlock(j, "price")) {
        m.priceUnit = p->value("unit", m.priceUnit);
        m.priceAmount = readInt64(*p, "amount", m.priceAmount);
    }
    m.thickness = j.value("thickness", m.thickness);
    m.description = j.value("description", m.description);
    m.license = j.value("license", m.license);
    out = std::move(m);
}

}  // namespace qor::model
