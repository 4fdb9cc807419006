#pragma once
// Room "A" (2000 × 1500 mm, 2700 high) with catalogue products, a model file of chosen materials
// under the own library, and the lookups the object and furniture page tests share.

#include <filesystem>
#include <fstream>

#include "material_fixture.h"
#include "scene/gltf_fixture.h"
#include "ui/kit/fold_section.h"
#include "ui/kit/value_field.h"

namespace qor::ui::testing {

class ObjectPageTest : public MaterialRowsTest {
protected:
    model::Asset& addAsset(const std::string& id, const std::string& kind, std::array<double, 3> size)
    {
        model::Asset& a = session.catalog.assets[id];
        a.id = id;
        a.name = "Изделие " + id;
        a.kind = kind;
        a.size = size;
        return a;
    }
    /// A product turned to wall 0 (its back at y, its front towards +y).
    model::Object& addObject(const std::string& asset, double x = 1000, double y = 20, double z = 0,
                             const std::string& id = "o1")
    {
        model::Object o;
        o.id = id;
        o.asset = asset;
        o.pos = {x, y, z};
        o.rot = 180.0;
        return room().objects.emplace_back(o);
    }
    /// Writes a model of one square per material (sides in the list) as the asset's model file.
    void writeModel(model::Asset& asset, const std::vector<nlohmann::json>& materials, const std::vector<float>& sides)
    {
        asset.model = "models/" + asset.id + ".glb";
        const std::filesystem::path file = std::filesystem::path(session.libraryDir) / asset.model;
        std::filesystem::create_directories(file.parent_path());
        const std::vector<std::uint8_t> bytes = scene::test::squaresGlb(materials, sides);
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    static nlohmann::json pbr(double metallic, double roughness, std::array<double, 3> rgb = {0.5, 0.5, 0.5})
    {
        return {{"pbrMetallicRoughness",
                 {{"baseColorFactor", {rgb[0], rgb[1], rgb[2], 1.0}}, {"metallicFactor", metallic}, {"roughnessFactor", roughness}}}};
    }
    void showObject(const std::string& id = "o1") { pick(5, id); }
    /// The titles of the page's sections in order.
    QStringList sectionTitles() const
    {
        QStringList out;
        for (const auto& s : panel->sections)
            if (s) out << s->title;
        return out;
    }
    ValueField* field(const QString& arg) const { return argField(arg); }
};

}  // namespace qor::ui::testing
