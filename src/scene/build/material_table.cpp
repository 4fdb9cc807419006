/*
 * Keeps the scene's materials in a table addressed by string keys and supplies the colour and
 * finish values that go into them. Builder::material is the single entry: flat and groutMaterial
 * pass it a key and a factory, and the factory runs when the key is new. Grout takes a longer
 * path, from the finish to an article id, then to that article's colour, then to a key. The
 * remaining functions are pure lookups that keep no state.
 */
#include "estimate/grout_choice.h"
#include "scene/build/builder.h"
#include "scene/build/materials.h"

namespace qor::scene::detail {
namespace {

// Also serves as the mark for "no colour of its own" in groutMaterial.
constexpr std::uint32_t kDefaultGrout = 0x8F8C87;

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads a hexadecimal number the way a C conversion of base 16 does: leading white space, a plus
// sign and a "0x" prefix are skipped, then the longest run of digits. A minus sign reads as no colour.
bool readHex(std::string_view text, std::uint32_t& value)
{
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) ++at;
    if (at < text.size() && text[at] == '+') ++at;
    // The prefix is skipped only when a digit follows it; otherwise its zero is read as the
    // number, so "0xZZ" gives 0.
    if (at + 2 < text.size() && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X') &&
        hexDigit(text[at + 2]) >= 0)
        at += 2;
    std::size_t digits = 0;
    value = 0;
    // Both callers pass at most six characters, so the value stays within 24 bits and the shift
    // loses nothing.
    for (; at < text.size() && hexDigit(text[at]) >= 0; ++at, ++digits)
        value = value << 4 | static_cast<std::uint32_t>(hexDigit(text[at]));
    return digits > 0;
}

}  // namespace

std::uint32_t hexColor(const std::string& text, std::uint32_t fallback)
{
    std::uint32_t value = 0;
    if (text.size() != 7 || text[0] != '#' || !readHex(std::string_view(text).substr(1), value)) return fallback;
    return value;
}

// The channels are only scaled, not linearised: 0x8F8C87 gives about 0.561, 0.549 and 0.529.
std::array<float, 4> rgbColor(std::uint32_t rgb)
{
    return {static_cast<float>((rgb >> 16 & 0xFF) / 255.0), static_cast<float>((rgb >> 8 & 0xFF) / 255.0),
            static_cast<float>((rgb & 0xFF) / 255.0), 1.0F};
}

// On a miss the new material's index is taken before the factory runs, so a factory must not add
// materials itself. An overhead and an ordinary use of one key give two entries, for example
// "grout" and "grout@overhead".
int Builder::material(const std::string& key, const std::function<Material()>& factory)
{
    const std::string full = overhead ? key + "@overhead" : key;
    const auto found = materialIndex.find(full);
    if (found != materialIndex.end()) return found->second;
    const int index = static_cast<int>(scene.materials.size());
    scene.materials.push_back(factory());
    scene.materials.back().overhead = overhead;
    // Mesh i always draws material i.
    Mesh mesh;
    mesh.name = scene.materials.back().name;
    mesh.material = index;
    scene.meshes.push_back(std::move(mesh));
    materialIndex.emplace(full, index);
    return index;
}

// The first call under a key fixes the look; later calls with other values get the same material
// back.
int Builder::flat(const std::string& key, const std::string& name, std::uint32_t rgb, float roughness,
                  float metallic)
{
    return material(key, [&] {
        Material m;
        m.name = name;
        m.color = rgbColor(rgb);
        m.roughness = roughness;
        m.metallic = metallic;
        return m;
    });
}

// The answer is remembered per pair of explicit grout article and first tile slot, an empty answer
// included. Finishes equal in both share it, so a further field that influences the choice would
// have to join the key.
std::string Builder::groutSku(const model::SurfaceFinish& finish)
{
    std::pair<std::string, std::string> key{finish.groutSku,
                                            finish.skuSlots.empty() ? std::string() : finish.skuSlots.front()};
    const auto found = groutCache.find(key);
    if (found != groutCache.end()) return found->second;
    std::string id = catalog ? model::finishGroutSku(*catalog, finish) : std::string();
    groutCache.emplace(std::move(key), id);
    return id;
}

std::uint32_t Builder::groutColor(const model::SurfaceFinish& finish, bool* epoxy)
{
    const std::string id = groutSku(finish);
    const model::Sku* sku = id.empty() || !catalog ? nullptr : model::findSku(*catalog, id);
    // Set before the colour is read, so it is valid even when the default colour is returned.
    if (epoxy) *epoxy = sku && model::isEpoxyGrout(*sku);
    std::uint32_t value = 0;
    if (sku && sku->color.size() == 7 && sku->color[0] == '#' &&
        readHex(std::string_view(sku->color).substr(1, 6), value))
        return value;
    return kDefaultGrout;
}

int Builder::groutMaterial(const model::SurfaceFinish& finish)
{
    const std::string id = groutSku(finish);
    bool epoxy = false;
    const std::uint32_t color = groutColor(finish, &epoxy);
    const bool custom = !id.empty() && color != kDefaultGrout;
    // The id is in the key, so two articles of equal colour still get separate materials.
    return material(custom ? "grout:" + id : "grout", [&] {
        Material m;
        m.name = "Затирка";
        m.color = rgbColor(custom ? color : kDefaultGrout);
        m.roughness = epoxy ? 0.45F : 0.9F;
        if (!epoxy) {
            m.relief = 0.25F;
            m.reliefScale = 0.5F;
        }
        return m;
    });
}

// The names are compared exactly; a missing article and an unknown finish both end at the last
// value.
float finishRoughness(const model::Sku* sku)
{
    const std::string finish = sku ? sku->finish : std::string();
    if (finish == "polished") return 0.08F;
    if (finish == "glossy") return 0.15F;
    if (finish == "lappato" || finish == "satin") return 0.3F;
    if (finish == "matte") return 0.6F;
    if (finish == "structured") return 0.8F;
    return 0.35F;
}

float finishCoat(const model::Sku* sku)
{
    const std::string finish = sku ? sku->finish : std::string();
    if (finish == "polished") return 1.0F;
    if (finish == "glossy") return 0.8F;
    if (finish == "lappato") return 0.5F;
    if (finish == "satin") return 0.25F;
    if (finish == "matte" || finish == "structured") return 0.0F;
    return 0.5F;
}

// FNV-1a over the id's bytes, so an article keeps its colour between runs: "a" hashes to
// 0xE40C292C, remainder 4, which picks 0xB7B0A6. Reordering the palette recolours articles.
std::uint32_t skuPaletteColor(const std::string& skuId)
{
    static constexpr std::uint32_t kPalette[] = {0xE9E4DA, 0xC9CFD4, 0x9FA8A3, 0xD8C3A5,
                                                 0xB7B0A6, 0x8A9BA8, 0xE3D5C3, 0x6F7A80};
    std::uint32_t h = 2166136261U;
    // The cast keeps bytes above 127 from being sign-extended where char is signed.
    for (const char c : skuId) h = (h ^ static_cast<unsigned char>(c)) * 16777619U;
    return kPalette[h % 8];
}

}  // namespace qor::scene::detail
