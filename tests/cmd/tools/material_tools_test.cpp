/*
 * Runs the tools that put materials, colours and surface treatments on solids, products and faces,
 * and checks the stored fields, the undo labels and the refusals. The fixture registers the tools
 * and points the context at its own small catalogue; the tests then send calls through it and read
 * the room back. Material ids are checked against that catalogue, and two tests take it away to
 * show what changes. In these calls "none" clears a material, and what happens to a colour passed
 * beside it depends on the target. The last test sends a mixed series of calls through undo and
 * redo.
 */
#include "cmd/tools/material_tools.h"

#include <gtest/gtest.h>

#include "cmd/tools/tool_fixture.h"
#include "geom/polygon.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

// Sets nothing but the id and the asset, so whatever furniture data a test finds later was filled
// in by the tool.
model::Object materialToolsProduct(std::string id, std::string asset)
{
    model::Object object;
    object.id = std::move(id);
    object.asset = std::move(asset);
    return object;
}

/// A 3000 × 2000 room "Ванная" with a box "s1" named "Короб", a bath "o1", a vanity "f1" and a
/// catalogue whose library has glass, oak and gold.
struct MaterialTools : ToolFixture {
    // The context keeps a pointer to this member, so it has to live as long as the calls of the
    // test.
    model::Catalog catalog;

    MaterialTools()
    {
        api::registerMaterialTools(registry);
        // The key and the id inside the entry are set to the same string, as the entry does not
        // get its id from the key.
        for (const char* id : {"glass_clear", "wood_oak", "pvd_gold"}) catalog.materials[id].id = id;
        // The vanity's asset gets no entry here, yet its fronts and top can be set while a
        // catalogue is present.
        catalog.assets["bath1"].kind = "bath";
        context.catalog = &catalog;
        model::Room room = contourRoom("r", "Ванная", geom::rect(0, 0, 3000, 2000));
        model::Solid box;
        box.id = "s1";
        box.name = "Короб";
        box.footprint = geom::rect(100, 100, 600, 400);
        room.solids.push_back(box);
        room.objects = {materialToolsProduct("o1", "bath1"), materialToolsProduct("f1", "furniture.vanity")};
        project.rooms.push_back(std::move(room));
    }
    model::Room& room() { return project.rooms.front(); }
    // Index 0 is the bath "o1", index 1 the vanity "f1", in the order the constructor lists them.
    model::Object& object(std::size_t i) { return room().objects[i]; }
};

TEST_F(MaterialTools, SolidMaterialPairsTheColourWithTheMaterial)
{
    // A RAL number is accepted in lower case and stored as its #RRGGBB value, so the model never
    // sees the text of the argument.
    ASSERT_TRUE(run("solid.setMaterial", {{"solid", "s1"}, {"material", "glass_clear"}, {"color", "ral 9010"}}).ok);
    EXPECT_EQ(room().solids[0].finishMaterial, "glass_clear");
    EXPECT_EQ(room().solids[0].finishColor, "#F7F9EF");
    // The label shows the name of the block although the call gave its id.
    EXPECT_EQ(history.undoLabel(), "Материал блока «Короб»");
    // Found by name this time. Clearing the material drops the colour too, even the one passed in
    // the same call.
    ASSERT_TRUE(run("solid.setMaterial", {{"solid", "Короб"}, {"material", "none"}, {"color", "#112233"}}).ok);
    EXPECT_EQ(room().solids[0].finishMaterial, "");
    EXPECT_EQ(room().solids[0].finishColor, "");
}

TEST_F(MaterialTools, SolidByNameAndTheFirstMatchWins)
{
    model::Solid second = room().solids[0];
    // The second block's id equals the first one's name. The blocks are tried in room order by id
    // or name, so the first wins; lights differ, there an id match goes before a name match.
    second.id = "Короб";
    second.name = "Второй";
    room().solids.push_back(second);
    ASSERT_TRUE(run("solid.setMaterial", {{"solid", "Короб"}, {"material", "wood_oak"}}).ok);
    EXPECT_EQ(room().solids[0].finishMaterial, "wood_oak");
    EXPECT_EQ(room().solids[1].finishMaterial, "");
    expectRefused("solid.setMaterial", {{"solid", "s9"}, {"material", "wood_oak"}}, "solid",
                  "блок «s9» не найден в «Ванная»");
}

TEST_F(MaterialTools, MaterialAndColourChecksInTheirOrder)
{
    const char* const noMaterial = "материала «marble» нет в библиотеке материалов";
    const char* const badColor = "цвет — #RRGGBB или номер RAL, например RAL 9010";
    // Both arguments are wrong here; the refusal names the material, which shows that it is
    // checked before the colour.
    expectRefused("solid.setMaterial", {{"solid", "s1"}, {"material", "marble"}, {"color", "red"}}, "material",
                  noMaterial);
    // The three-digit short form is not accepted as a colour.
    expectRefused("solid.setMaterial", {{"solid", "s1"}, {"material", "wood_oak"}, {"color", "#FFF"}}, "color",
                  badColor);
    expectRefused("surface.setMaterial", {{"surface", "floor"}, {"material", "marble"}}, "material", noMaterial);
    expectRefused("object.setMaterial", {{"object", "o1"}, {"material", "wood_oak"}, {"color", "RAL 12"}}, "color",
                  badColor);
    // The item is looked up before the colour is read.
    expectRefused("object.setMaterial", {{"object", "o9"}, {"material", "wood_oak"}, {"color", "red"}}, "object",
                  "изделие «o9» не найдено в «Ванная»");
    // Without a catalogue any material id is stored.
    context.catalog = nullptr;
    ASSERT_TRUE(run("solid.setMaterial", {{"solid", "s1"}, {"material", "marble"}}).ok);
    EXPECT_EQ(room().solids[0].finishMaterial, "marble");
}

TEST_F(MaterialTools, ObjectBodyAndMetal)
{
    ASSERT_TRUE(run("object.setMaterial", {{"object", "o1"}, {"material", "wood_oak"}, {"color", "#204060"}}).ok);
    EXPECT_EQ(history.undoLabel(), "Материал изделия");
    EXPECT_EQ(object(0).finishMaterial, "wood_oak");
    EXPECT_EQ(object(0).finishColor, "#204060");
    // The bare number "9010" gives the same colour as "ral 9010" does on a solid.
    ASSERT_TRUE(run("object.setMaterial",
                    {{"object", "o1"}, {"material", "pvd_gold"}, {"color", "9010"}, {"part", "metal"}})
                    .ok);
    EXPECT_EQ(history.undoLabel(), "Покрытие металла");
    EXPECT_EQ(object(0).metalMaterial, "pvd_gold");
    EXPECT_EQ(object(0).metalColor, "#F7F9EF");
    ASSERT_TRUE(run("object.setMaterial", {{"object", "o1"}, {"material", "none"}, {"color", "9010"}, {"part", "metal"}})
                    .ok);
    EXPECT_EQ(object(0).metalMaterial, "");
    EXPECT_EQ(object(0).metalColor, "");
    // The metal has its own pair of fields, so setting and then clearing it must leave the body's
    // material alone.
    EXPECT_EQ(object(0).finishMaterial, "wood_oak");
}

TEST_F(MaterialTools, FrontsAndTopOnlyOnParametricFurniture)
{
    const char* const message = "фасады и столешница есть только у мебели-конструктора";
    expectRefused("object.setMaterial", {{"object", "o1"}, {"material", "wood_oak"}, {"part", "front"}}, "part",
                  message);
    ASSERT_TRUE(
        run("object.setMaterial", {{"object", "f1"}, {"material", "wood_oak"}, {"color", "#204060"}, {"part", "front"}})
            .ok);
    EXPECT_EQ(history.undoLabel(), "Материал фасадов");
    // The product started as a bare id and asset. Setting the fronts has to make a full vanity of
    // it first, with a type and a list of fronts, or there would be nothing to carry the material.
    const model::Furniture& furniture = object(1).furniture;
    EXPECT_EQ(furniture.type, "vanity");
    EXPECT_FALSE(furniture.fronts.empty());
    EXPECT_EQ(furniture.frontMaterial, "wood_oak");
    EXPECT_EQ(furniture.frontColor, "#204060");
    ASSERT_TRUE(run("object.setMaterial", {{"object", "f1"}, {"material", "none"}, {"color", "#204060"}, {"part", "top"}})
                    .ok);
    EXPECT_EQ(history.undoLabel(), "Материал столешницы");
    // Clearing the top must not reach the fronts set just before.
    EXPECT_EQ(object(1).furniture.frontMaterial, "wood_oak");
    EXPECT_EQ(object(1).furniture.topColor, "");
    // Without a catalogue nothing tells that the product is furniture.
    context.catalog = nullptr;
    expectRefused("object.setMaterial", {{"object", "f1"}, {"material", "wood_oak"}, {"part", "top"}}, "part", message);
}

TEST_F(MaterialTools, DetailRangeAndThePartsOrder)
{
    const char* const message = "номер детали — от 0 до 255";
    // Values that fit a 32-bit integer, up to its maximum 2147483647, get as far as the handler
    // and receive its own message.
    for (json detail : {json(256), json(-1), json(300), json(2147483647)})
        expectRefused("object.setMaterial", {{"object", "o1"}, {"material", "none"}, {"detail", detail}}, "detail",
                      message);
    // Beyond a 32-bit integer the argument check refuses it before the handler.
    const model::Project before = project;
    EXPECT_EQ(run("object.setMaterial", {{"object", "o1"}, {"material", "none"}, {"detail", 1e12}}).error.where,
              "calls[0].params.detail");
    // A call refused at the argument check must leave the project as it was.
    EXPECT_TRUE(project == before);

    // Details 1 and 3 leave a gap at 2, so the next call shows where a new entry is put.
    object(0).parts = {{1, "wood_oak", ""}, {3, "", "#112233"}};
    // "part" is ignored beside "detail", so the bath's fronts are no error here.
    ASSERT_TRUE(run("object.setMaterial",
                    {{"object", "o1"}, {"material", "none"}, {"color", "#204060"}, {"detail", 2}, {"part", "front"}})
                    .ok);
    EXPECT_EQ(history.undoLabel(), "Цвет детали");
    // The new entry goes between its neighbours, keeping the list ordered by detail number. Here
    // "none" with a colour is kept as a colour-only entry, whereas on a block or on metal the
    // colour would be dropped.
    EXPECT_EQ(object(0).parts, (std::vector<model::PartFinish>{
                                   {1, "wood_oak", ""}, {2, "", "#204060"}, {3, "", "#112233"}}));
    // 255 is the last allowed number, and the highest, so it lands at the end of the list.
    ASSERT_TRUE(run("object.setMaterial", {{"object", "o1"}, {"material", "wood_oak"}, {"detail", 255}}).ok);
    EXPECT_EQ(object(0).parts.back(), (model::PartFinish{255, "wood_oak", ""}));
    // With neither material nor colour the entry has nothing to hold and is removed. The call
    // after it shows that an empty material means the same as "none".
    ASSERT_TRUE(run("object.setMaterial", {{"object", "o1"}, {"material", "none"}, {"detail", 2}}).ok);
    ASSERT_TRUE(run("object.setMaterial", {{"object", "o1"}, {"material", ""}, {"detail", 255}}).ok);
    EXPECT_EQ(object(0).parts, (std::vector<model::PartFinish>{{1, "wood_oak", ""}, {3, "", "#112233"}}));
}

TEST_F(MaterialTools, ObjectSurfaceTreatment)
{
    // Set beforehand to show that neither choosing nor resetting the surface touches the colour.
    object(0).finishColor = "#204060";
    ASSERT_TRUE(run("object.setSurface", {{"object", "o1"}, {"surface", "satin"}}).ok);
    EXPECT_EQ(history.undoLabel(), "Поверхность изделия");
    EXPECT_EQ(object(0).surface, "satin");
    // "factory" is stored as an empty string, the same value a product has before any treatment is
    // chosen.
    ASSERT_TRUE(run("object.setSurface", {{"object", "o1"}, {"surface", "factory"}}).ok);
    EXPECT_EQ(object(0).surface, "");
    EXPECT_EQ(object(0).finishColor, "#204060");
    expectRefused("object.setSurface", {{"object", "Ванна"}, {"surface", "satin"}}, "object",
                  "изделие «Ванна» не найдено в «Ванная»");
}

TEST_F(MaterialTools, FaceMaterialTakesOnlyLiteralKeys)
{
    // A readable name for a wall is refused; the face has to be given by its key, such as
    // "wall:0".
    expectRefused("surface.setMaterial", {{"surface", "стена 1"}, {"material", "glass_clear"}}, "surface",
                  "у помещения «Ванная» нет грани «стена 1»");
    // Wall 0 has no finish yet, so the call creates one. It holds the material and the colour in
    // upper case, with no articles and default layout parameters.
    ASSERT_TRUE(run("surface.setMaterial", {{"surface", "wall:0"}, {"material", "glass_clear"}, {"color", "#ff8800"}}).ok);
    EXPECT_EQ(history.undoLabel(), "Материал грани");
    const model::SurfaceFinish& created = room().finishes.at("wall:0");
    EXPECT_EQ(created.material, "glass_clear");
    EXPECT_EQ(created.materialColor, "#FF8800");
    EXPECT_TRUE(created.skuSlots.empty());
    EXPECT_EQ(created.params, model::SurfaceFinish{}.params);
    // Faces of a block are addressed by the block's id and the side, and their finishes sit in the
    // same map as those of the walls.
    ASSERT_TRUE(run("surface.setMaterial", {{"surface", "solid:s1:top"}, {"material", "wood_oak"}}).ok);
    EXPECT_EQ(room().finishes.at("solid:s1:top").material, "wood_oak");
}

TEST_F(MaterialTools, ClearingAFaceMaterialDropsAPaintOnlyEntry)
{
    // Two finishes that differ in what remains once the material is gone: this one has no
    // articles, the floor's has "T1".
    model::SurfaceFinish painted;
    painted.base = model::FinishBase::Paint;
    painted.material = "glass_clear";
    painted.materialColor = "#112233";
    room().finishes["wall:1"] = painted;
    model::SurfaceFinish tiled;
    tiled.skuSlots = {"T1"};
    tiled.material = "wood_oak";
    room().finishes["floor"] = tiled;

    ASSERT_TRUE(run("surface.setMaterial", {{"surface", "wall:1"}, {"material", "none"}, {"color", "#112233"}}).ok);
    // The whole entry goes, not just its material, and the colour passed with "none" does not keep
    // it alive.
    EXPECT_EQ(room().finishes.count("wall:1"), 0u);
    ASSERT_TRUE(run("surface.setMaterial", {{"surface", "floor"}, {"material", "none"}}).ok);
    // The articles keep this entry in the map; only its material is emptied.
    EXPECT_EQ(room().finishes.at("floor").skuSlots, std::vector<std::string>{"T1"});
    EXPECT_EQ(room().finishes.at("floor").material, "");
}

TEST_F(MaterialTools, EveryToolUndoesAndRedoes)
{
    // Gives the last call of the list something to clear; without it that call would find no
    // material on the floor.
    room().finishes["floor"].material = "wood_oak";
    // The calls run one after another on the same project, so each starts from the result of those
    // before it.
    const std::vector<std::pair<std::string, json>> calls{
        {"solid.setMaterial", {{"solid", "s1"}, {"material", "glass_clear"}, {"color", "#112233"}}},
        {"object.setMaterial", {{"object", "o1"}, {"material", "wood_oak"}}},
        {"object.setMaterial", {{"object", "o1"}, {"material", "pvd_gold"}, {"part", "metal"}}},
        {"object.setMaterial", {{"object", "f1"}, {"material", "wood_oak"}, {"part", "top"}}},
        {"object.setMaterial", {{"object", "o1"}, {"material", "none"}, {"color", "#112233"}, {"detail", 4}}},
        {"object.setSurface", {{"object", "o1"}, {"surface", "brushed"}}},
        {"surface.setMaterial", {{"surface", "wall:2"}, {"material", "glass_clear"}}},
        {"surface.setMaterial", {{"surface", "floor"}, {"material", "none"}}},
    };
    for (const auto& [tool, params] : calls) {
        const model::Project before = project;
        ASSERT_TRUE(run(tool, params).ok) << tool << params.dump();
        const model::Project after = project;
        // Proves that the call changed something; otherwise the undo check below would also pass
        // for a tool that does nothing.
        EXPECT_FALSE(after == before) << tool << params.dump();
        ASSERT_TRUE(history.undo(project));
        EXPECT_TRUE(project == before) << tool << params.dump();
        // Besides being checked, the redo puts the change back, so the next call continues from
        // it.
        ASSERT_TRUE(history.redo(project));
        EXPECT_TRUE(project == after) << tool << params.dump();
    }
}

}  // namespace
}  // namespace qor::cmd::testing
