/*
 * Registers the tools that give a solid, a product or one face of a room a library material with
 * an optional colour, and the one that sets a product's metal surface. Each handler here works the
 * same way: it finds its target in the read-only project, checks the arguments, and only then
 * stores in the result a room edit that carries copies of the id and the new values. A refused
 * call returns false with the error set and no edit built. The material handlers share one reader
 * for the material and colour pair, and differ in where the pair is stored and what clearing it
 * leaves behind.
 */
#include "cmd/tools/material_tools.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/translation.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/room_commands.h"
#include "cmd/tools/finish_args.h"
#include "cmd/tools/material_tool_params.h"
#include "cmd/tools/niche_row_tools.h"
#include "cmd/tools/solid_niche_edit.h"
#include "cmd/tools/tool_detail.h"
#include "model/catalog.h"
#include "model/project.h"
#include "room/furniture.h"
#include "surface/face_list.h"

namespace qor::cmd::api::detail {
namespace {

/// A material and colour as the material tools store them.
struct MaterialChoice {
    std::string material;  ///< library id; empty: none
    // May be set while the material is empty. Most targets drop such a lone colour through
    // pairedColor, but a product's detail keeps it as a recolouring of the part's own material.
    std::string color;     ///< "#RRGGBB"; empty: the material's own

    /// The colour to store beside the material: none without a material.
    std::string pairedColor() const { return material.empty() ? std::string() : color; }
};

/// Reads "material" and "color" and checks them against the library and the colour forms.
bool readMaterialChoice(const Args& args, const Context& context, MaterialChoice& choice, Error& error)
{
    choice.material = materialArg(args);
    choice.color = colorArg(args, "color");
    // The choice is already filled when this check or the next one fails, so callers must drop it
    // on false.
    if (!checkLibraryMaterial(args, context, choice.material, error)) return false;
    // Tests the text as the caller gave it, not the value read into the choice, so a malformed
    // colour is reported at its own argument.
    if (args.has("color") && !isColorText(args.getString("color")))
        return fail(error, keyPath(args, "color"), tr("цвет — #RRGGBB или номер RAL, например RAL 9010"));
    return true;
}

// Stores the finish on the whole solid and leaves the finishes of its separate faces alone. A
// colour given without a material is not kept here.
bool solidSetMaterialHandler(const Args& args, const model::Project& project, const Context& context,
                             Built& built, Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    const std::string ref = args.getString("solid");
    const model::Solid* solid = findSolid(*room, ref);
    if (!solid) return fail(error, keyPath(args, "solid"), trArgs("блок «%1» не найден в «%2»", ref, room->name));
    MaterialChoice choice;
    if (!readMaterialChoice(args, context, choice, error)) return false;
    built.command = editRoom(room->id, trArgs("Материал блока «%1»", solid->name),
                             [id = solid->id, choice](model::Room& target) {
                                 for (model::Solid& s : target.solids) {
                                     // Skips instead of stopping after a match, so every solid
                                     // that carries this id gets the finish.
                                     if (s.id != id) continue;
                                     s.finishMaterial = choice.material;
                                     s.finishColor = choice.pairedColor();
                                 }
                             });
    return true;
}

/// The room's object whose id is the text: the first one, or with `last` the last one.
const model::Object* objectById(const model::Room& room, const std::string& id, bool last)
{
    // With ids a, b, b a search for b gives the second object when `last` is false and the third
    // when it is true. Null means that no object has the id.
    const model::Object* found = nullptr;
    for (const model::Object& object : room.objects) {
        if (object.id != id) continue;
        found = &object;
        if (!last) break;
    }
    return found;
}

/// The object named by "object", or the error at that argument.
const model::Object* objectArg(const Args& args, const model::Room& room, bool last, Error& error)
{
    const std::string id = args.getString("object");
    // Matches the id only; a product's name or article does not find it.
    const model::Object* object = objectById(room, id, last);
    if (!object) fail(error, keyPath(args, "object"), trArgs("изделие «%1» не найдено в «%2»", id, room.name));
    return object;
}

/// The "detail" branch of object.setMaterial: the own finish of one part of the product's model.
bool setObjectDetail(const Args& args, const model::Room& room, const std::string& objectId,
                     const MaterialChoice& choice, Built& built, Error& error)
{
    // Checked as a number first: only a value in range is narrowed to the part index.
    const double value = args.getNumber("detail");
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    if (!(value >= 0.0 && value <= 255.0))
        return fail(error, keyPath(args, "detail"), tr("номер детали — от 0 до 255"));
    const int index = static_cast<int>(value);
    // The edit rebuilds the part's entry: the old one goes first, then a new one is added unless
    // the call clears it.
    built.command = editRoom(room.id, tr("Цвет детали"), [objectId, index, choice](model::Room& target) {
        for (model::Object& object : target.objects) {
            if (object.id != objectId) continue;
            auto& parts = object.parts;
            // Without this removal a second call for the same part would leave two entries with
            // one index.
            std::erase_if(parts, [index](const model::PartFinish& part) { return part.index == index; });
            // Both values empty means the part goes back to its own look, so the entry stays
            // removed. A colour alone passes on and is stored, which is why pairedColor is not
            // used in this function.
            if (choice.material.empty() && choice.color.empty()) continue;
            // Keeps the list in ascending index order, provided it was so before. With parts 1, 4,
            // 7 and index 4, the old 4 is gone by now, the search stops at 7 and the new 4 goes in
            // before it. When no index is larger, the search returns the end and the entry is
            // appended.
            const auto after = std::find_if(parts.begin(), parts.end(),
                                            [index](const model::PartFinish& part) { return part.index > index; });
            parts.insert(after, model::PartFinish{index, choice.material, choice.color});
        }
    });
    return true;
}

/// The fronts or the top of a parametric furniture product.
bool setFurnitureMaterial(const Args& args, const model::Room& room, const model::Object& object,
                          const Context& context, const MaterialChoice& choice, bool front, Built& built,
                          Error& error)
{
    // Without a catalogue the asset stays null, and the call is refused just as it is for a
    // product that is not furniture.
    const model::Asset* asset = context.catalog ? context.catalog->findAsset(object.asset) : nullptr;
    if (!asset || asset->kind != "furniture")
        return fail(error, keyPath(args, "part"), tr("фасады и столешница есть только у мебели-конструктора"));
    // Starts from the options in effect for this object, so changing the fronts carries the top
    // and the other options along unchanged. The edit then stores the whole set on the object, not
    // just the changed pair.
    model::Furniture options = model::effectiveFurniture(object, *asset);
    (front ? options.frontMaterial : options.topMaterial) = choice.material;
    (front ? options.frontColor : options.topColor) = choice.pairedColor();
    built.command = editRoom(room.id, front ? tr("Материал фасадов") : tr("Материал столешницы"),
                             [id = object.id, options](model::Room& target) {
                                 for (model::Object& o : target.objects)
                                     if (o.id == id) o.furniture = options;
                             });
    return true;
}

// Picks one of three stores: a numbered part of the model, the furniture options, or the object's
// own body and metal fields. Where several objects share the id, the last one is the one examined,
// while the edit reaches all of them.
bool objectSetMaterialHandler(const Args& args, const model::Project& project, const Context& context,
                              Built& built, Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    const model::Object* object = objectArg(args, *room, true, error);
    if (!object) return false;
    MaterialChoice choice;
    if (!readMaterialChoice(args, context, choice, error)) return false;
    // A given "detail" wins: "part" is not looked at in that case.
    if (args.has("detail")) return setObjectDetail(args, *room, object->id, choice, built, error);

    const std::string part = args.has("part") ? args.getString("part") : std::string("body");
    if (part == "front" || part == "top")
        return setFurnitureMaterial(args, *room, *object, context, choice, part == "front", built, error);
    // Whatever is not "front", "top" or "metal" ends up as the body, which is also the default
    // when "part" is absent.
    const bool metal = part == "metal";
    built.command = editRoom(room->id, metal ? tr("Покрытие металла") : tr("Материал изделия"),
                             [id = object->id, choice, metal](model::Room& target) {
                                 for (model::Object& o : target.objects) {
                                     if (o.id != id) continue;
                                     (metal ? o.metalMaterial : o.finishMaterial) = choice.material;
                                     (metal ? o.metalColor : o.finishColor) = choice.pairedColor();
                                 }
                             });
    return true;
}

// Changes only the surface text of the product; its material and colour fields are not touched.
// Unlike the material tool, it takes the first object with the id, though here too the edit
// reaches each object that shares it.
bool objectSetSurfaceHandler(const Args& args, const model::Project& project, const Context&, Built& built,
                             Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    const model::Object* object = objectArg(args, *room, false, error);
    if (!object) return false;
    std::string value = args.getString("surface");
    // The factory surface is stored as an empty string, so the word "factory" itself never reaches
    // the object.
    if (value == "factory") value.clear();
    built.command = editRoom(room->id, tr("Поверхность изделия"), [id = object->id, value](model::Room& target) {
        for (model::Object& o : target.objects)
            if (o.id == id) o.surface = value;
    });
    return true;
}

/// Whether the finish lays anything: an article in a slot, a region or an inset.
bool laysTiles(const model::SurfaceFinish& finish)
{
    // Slots can be present yet hold empty articles, so the number of slots alone does not tell
    // whether tiles are laid.
    const bool article = std::any_of(finish.skuSlots.begin(), finish.skuSlots.end(),
                                     [](const std::string& sku) { return !sku.empty(); });
    return article || !finish.regions.empty() || !finish.insets.empty();
}

// Puts a material on one face, named by its full key. Clearing keeps the face's entry as long as
// tiles, regions or insets still depend on it.
bool surfaceSetMaterialHandler(const Args& args, const model::Project& project, const Context& context,
                               Built& built, Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    const std::string key = args.getString("surface");
    const std::vector<model::Surface> faces = model::surfacesOf(*room);
    // The key must match a face the room has now. The edit below indexes the map with it, and that
    // would create an entry for a face that does not exist.
    if (std::none_of(faces.begin(), faces.end(), [&key](const model::Surface& face) { return face.key == key; }))
        return fail(error, keyPath(args, "surface"), trArgs("у помещения «%1» нет грани «%2»", room->name, key));
    MaterialChoice choice;
    if (!readMaterialChoice(args, context, choice, error)) return false;
    built.command = editRoom(room->id, tr("Материал грани"), [key, choice](model::Room& target) {
        // Creates the entry when the face has none yet. The reference dies with the erase below,
        // so nothing may use it after that.
        model::SurfaceFinish& finish = target.finishes[key];
        finish.material = choice.material;
        finish.materialColor = choice.pairedColor();
        // A face that was only painted keeps no empty entry once its material is cleared.
        if (choice.material.empty() && !laysTiles(finish)) target.finishes.erase(key);
    });
    return true;
}

Param materialParam(const char* description)
{
    // Required even for clearing: the caller has to pass an empty value or none, so leaving the
    // argument out cannot wipe a finish by accident.
    return labelledParam("material", ParamType::String, "Материал", description, true);
}

Param colorParam(const char* description)
{
    return labelledParam("color", ParamType::String, "Цвет", description, false);
}

Param objectParam() { return labelledParam("object", ParamType::String, "Изделие", "Изделие помещения: id.", true); }

/// The optional part of a product that object.setMaterial finishes; absent means the body.
Param partParam()
{
    Param part = enumParam("part", {"body", "metal", "front", "top"},
                           tr("body — корпус (по умолчанию), metal — металлические детали (смеситель, кнопка, "
                              "ручки); у мебели ещё front — фасады, top — столешница."),
                           false);
    // The label is set by hand because the parameter comes from enumParam, not from labelledParam.
    part.label = tr("Часть");
    return part;
}

// A source text, left untranslated here because labelledParam translates what it is given.
const char* const kProductColor = "Свой цвет «#RRGGBB» или номер RAL («RAL 9010»); пусто — цвет карточки.";

}  // namespace

// Callers pass plain source texts; the translation happens when the tool is registered.
Param labelledParam(std::string name, ParamType type, const char* label, const char* description, bool required)
{
    Param param(std::move(name), type, tr(description), required);
    param.label = tr(label);
    return param;
}

}  // namespace qor::cmd::api::detail

namespace qor::cmd::api {

void addSolidSetMaterial(Registry& registry)
{
    using namespace detail;
    registry.add(Tool{
        "solid.setMaterial",
        tr("Отделать блок материалом целиком (стекло, дерево, камень, металл, покраска) вместо плитки. Грань со "
           "своей плиткой или материалом остаётся как есть."),
        {roomParam(kRoomParamShortText),
         labelledParam("solid", ParamType::String, "Блок", "Блок конструктива: id или название.", true),
         materialParam("Материал из библиотеки (glass_clear, wood_oak, quartz_white, metal_brass, paint…); пусто или "
                       "none — снова плитка."),
         colorParam("Свой цвет «#RRGGBB» (покраска, тонировка стекла); пусто — цвет карточки.")},
        solidSetMaterialHandler});
}

void addObjectSetMaterial(Registry& registry)
{
    using namespace detail;
    registry.add(Tool{
        "object.setMaterial",
        tr("Материал корпуса изделия (керамика, акрил, камень…) или покрытие его металла (PVD, порошковая краска) "
           "из библиотеки, со своим цветом; none — как у фабрики."),
        {roomParam(kRoomParamShortText), objectParam(),
         materialParam("Материал из библиотеки (ceramic_gloss, pvd_gold, powder_matte…); пусто или none — как у "
                       "фабрики."),
         colorParam(kProductColor), partParam(),
         // The range 0…255 is the handler's check, with its own message.
         labelledParam("detail", ParamType::Integer, "Деталь модели",
                       "Номер детали модели (материала в GLB фабрики): своя отделка только этой детали — обивка, "
                       "ножки, каркас. Только цвет без материала — деталь остаётся своей (ткань, дерево), меняется "
                       "окраска; material none без цвета — деталь как у фабрики.",
                       false)},
        objectSetMaterialHandler});
}

void addObjectSetSurface(Registry& registry)
{
    using namespace detail;
    Param surface = enumParam("surface", {"factory", "polished", "satin", "brushed"},
                              tr("Поверхность металла: factory (как у фабрики), polished (глянец), satin (сатин), "
                                 "brushed (браширование)."),
                              true);
    surface.label = tr("Поверхность");
    registry.add(Tool{"object.setSurface",
                      tr("Поверхность металла изделия: глянец, сатин или браширование; цвет и окраска не меняются."),
                      {roomParam(kRoomParamShortText), objectParam(), std::move(surface)}, objectSetSurfaceHandler});
}

void addSurfaceSetMaterial(Registry& registry)
{
    using namespace detail;
    registry.add(Tool{
        "surface.setMaterial",
        tr("Отделать одну грань материалом из библиотеки (стекло, дерево, камень, металл) вместо плитки; none — "
           "убрать."),
        {roomParam(kRoomParamShortText),
         labelledParam("surface", ParamType::String, "Грань",
                       "Грань: \"floor\", \"wall:<i>\" или полный ключ (\"solid:<id>:top\").", true),
         materialParam("Материал из библиотеки; пусто или none — убрать материал грани."), colorParam(kProductColor)},
        surfaceSetMaterialHandler});
}

// The first four tools are defined above, the other four elsewhere. The two niche tools need the
// detail qualifier because this function, unlike the ones above, does not open that namespace.
void registerMaterialTools(Registry& registry)
{
    addSolidSetMaterial(registry);
    addObjectSetMaterial(registry);
    addObjectSetSurface(registry);
    addSurfaceSetMaterial(registry);
    addSolidAddOnWall(registry);
    addSolidTransform(registry);
    detail::addNicheFitSeams(registry);
    detail::addNicheRow(registry);
}

}  // namespace qor::cmd::api
