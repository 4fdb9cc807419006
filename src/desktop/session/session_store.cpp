// What the session hands to the project file store and takes back from it: the catalogue of a new
// recovery file and the textures embedded in project files.
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "base/content_files.h"
#include "base/translation.h"
#include "desktop/session/session.h"

namespace qor::desktop {
namespace {

using nlohmann::json;

/// Every string value anywhere in the JSON value (keys are not values).
void collectStrings(const json& value, std::set<std::string>& out)
{
    if (value.is_string()) {
        out.insert(value.get<std::string>());
    } else if (value.is_structured()) {
        // Iterating a JSON object yields its values without the keys, and numbers, booleans and
        // nulls match neither branch: {"a": ["x", {"b": "y"}], "n": 3} gives "x" and "y".
        for (const json& element : value) collectStrings(element, out);
    }
}

// An id the source catalogue lacks adds nothing.
void addSku(const model::Catalog& from, const std::string& id, model::Catalog& to)
{
    if (const model::Sku* sku = model::findSku(from, id)) to.skus[id] = *sku;
}

}  // namespace

// Every string in the rooms, walls, openings and variants is tried as an article id, so no list of
// id-bearing fields has to be kept here; a plain text that equals an id merely adds one more
// article. With no project open, the project's own articles and the materials are still returned.
model::Catalog Session::collectProjectStrings() const
{
    std::set<std::string> strings;
    if (projectOpen) {
        for (const model::Room& room : project.rooms) collectStrings(json(room), strings);
        for (const model::Wall& wall : project.floorPlan.walls) collectStrings(json(wall), strings);
        for (const model::PlanOpening& opening : project.floorPlan.openings) collectStrings(json(opening), strings);
        for (const model::Variant& variant : project.variants) collectStrings(json(variant), strings);
    }
    model::Catalog out;
    for (const std::string& text : strings) {
        const model::Sku* sku = model::findSku(catalog, text);
        if (!sku) continue;
        out.skus[text] = *sku;
        // Grout and adhesive are named by the article, not necessarily by the project, so the
        // string search could miss them. Only this one step is followed: articles named by the
        // grout or adhesive are not added.
        if (!sku->groutSku.empty()) addSku(catalog, sku->groutSku, out);
        if (!sku->adhesiveSku.empty()) addSku(catalog, sku->adhesiveSku, out);
    }
    // Copied last, so the project's own article replaces a catalogue one with the same id.
    for (const auto& [id, sku] : projectCatalog.skus) out.skus[id] = sku;
    out.materials = catalog.materials;
    return out;
}

std::vector<store::TextureSource> Session::collectTextures()
{
    std::vector<store::TextureSource> sources;
    if (!projectOpen) return sources;
    std::set<std::string> seen;
    for (const std::string& id : store::usedSkuIds(project)) {
        const model::Sku* sku = model::findSku(catalog, id);
        if (!sku) continue;
        for (const model::SkuFace& face : sku->faces)
            for (const model::TextureRef* ref : {&face.albedo, &face.normal, &face.roughness}) {
                // The insert stands last, so only a complete reference claims its digest. Two file
                // names with one digest give one source, under the name met first.
                if (ref->file.empty() || ref->sha256.empty() || !seen.insert(ref->sha256).second) continue;
                sources.push_back({ref->file, ref->sha256, resolveContentPath(ref->file)});
            }
    }
    return sources;
}

bool Session::embedTextures(const std::string& path, std::string& error)
{
    // Offer shots are written only after the textures succeed.
    return store::writeTextures(path, collectTextures(), error) && store::writeOfferShots(path, offerShotRows(), error);
}

int Session::exportProjectTextures(const std::string& path, std::vector<std::string>& notes)
{
    std::string error;
    const std::vector<store::TextureRow> rows = store::readTextures(path, error);
    // A read error is noted, yet the rows that were returned are still exported.
    if (!error.empty()) notes.push_back(error);
    int written = 0;
    for (const store::TextureRow& row : rows) {
        // A name that already resolves is left alone, so existing files are not overwritten.
        if (!store::isLibraryTextureName(row) || !resolveContentPath(row.file).empty()) continue;
        // The digest check comes first: it also proves the name is hexadecimal, so the target stays
        // inside the library.
        if (sha256Hex(row.data) != row.sha256) {
            notes.push_back(trArgs("Текстура в файле проекта повреждена: %1", row.file));
            continue;
        }
        const std::filesystem::path target = utf8Path(libraryDir) / utf8Path(row.file);
        std::error_code ignored;
        std::filesystem::create_directories(target.parent_path(), ignored);
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(row.data.data(), static_cast<std::streamsize>(row.data.size()));
        // Closing flushes the buffer, so a late write failure shows in the check below, as does a
        // failed open.
        out.close();
        if (!out) {
            std::filesystem::remove(target, ignored);
            notes.push_back(trArgs("Не удалось сохранить текстуру из проекта в библиотеку: %1", row.file));
            continue;
        }
        ++written;
    }
    return written;
}

}  // namespace qor::desktop
