/*
 * Describes the finish arguments of niches and solids and copies the given ones into the model
 * objects. The parameter builders and the readers form pairs that must agree on argument names,
 * since a reader finds a value by the same text the builder declared. An absent argument leaves
 * its field alone, so one set of readers serves both creation and later edits. Materials and
 * colours are checked before they are stored, and "none" is turned into the empty text on the way.
 */
#include "cmd/tools/finish_args.h"

#include "base/translation.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/tools/material_tool_params.h"
#include "estimate/material_library.h"
#include "estimate/ral_colors.h"
#include "model/catalog.h"
#include "model/niche.h"
#include "surface/niche_faces.h"

namespace qor::cmd::api::detail {
namespace {

// Both messages are kept as source text and go through tr or trArgs at the moment an error is
// raised.
const char* const kColorMessage = "цвет — #RRGGBB или номер RAL, например RAL 9010";
const char* const kNoMaterialMessage = "материала «%1» нет в библиотеке материалов";

// The model stores "no material" as the empty text, so the word "none" must not reach it.
std::string withoutNone(std::string text) { return text == "none" ? std::string() : text; }

/// Whether `material` may be stored: no material, no catalogue to check against, or a library id.
bool knownMaterial(const Context& context, const std::string& material)
{
    // The test for a missing catalogue has to stand before findMaterial, which is given the
    // dereferenced pointer.
    return material.empty() || material == "none" || !context.catalog ||
           model::findMaterial(*context.catalog, material);
}

}  // namespace

Param edgeJointParam()
{
    Param param = enumParam("edgeJoint", {"butt", "miter", "profile"},
                            tr("Внешние углы облицовки: butt — стык (одна плитка перекрывает торец другой), "
                               "miter — запил 45°, profile — уголок (погонаж)."),
                            false);
    param.label = tr("Внешние углы");
    return param;
}

void readEdgeJoint(const Args& args, model::EdgeJoint& joint)
{
    if (args.has("edgeJoint")) joint = model::cornerJoinFromName(args.getString("edgeJoint"));
}

// No parameter here carries a default: readNicheDetail takes a present argument as an order to
// overwrite, so a filled-in default would reset details the caller did not mention.
void nicheDetailParams(std::vector<Param>& params)
{
    pushRanged(params,
               labelledParam("shelves", ParamType::Integer, "Полок",
                             "Число полок внутри ниши (0 — без полок); делят высоту поровну.", false),
               0.0, 20.0, false);
    pushRanged(params,
               labelledParam("shelfThickness", ParamType::Length, "Толщина полки", "Толщина полки, мм (стекло — 8).",
                             false),
               1.0, 100.0, true);
    params.push_back(labelledParam("shelfMaterial", ParamType::String, "Материал полок",
                                   "Материал полок из библиотеки (glass_clear, quartz_white…); пусто или none — "
                                   "полки из плитки.",
                                   false));
    params.push_back(labelledParam("shelfColor", ParamType::String, "Цвет полок",
                                   "Свой цвет полок «#RRGGBB» (тонировка, покраска).", false));
    params.push_back(labelledParam("tiledReveals", ParamType::Bool, "Откосы плиткой",
                                   "Откосы и задняя стенка продолжают раскладку стены с непрерывным швом "
                                   "(по умолчанию да).",
                                   false));
    params.push_back(edgeJointParam());
    params.push_back(
        labelledParam("led", ParamType::Bool, "Подсветка", "Светодиодная лента под верхним откосом ниши.", false));
    pushRanged(params,
               labelledParam("ledKelvin", ParamType::Number, "Цвет света", "Цвет света ленты, К (2700 — тёплый).", false),
               1000.0, 20000.0, false);
    pushRanged(params,
               labelledParam("ledLumens", ParamType::Number, "Яркость ленты", "Световой поток ленты, лм на метр.", false),
               10.0, 5000.0, false);
}

// The article is declared on request, because readSolidFinish merely checks it and a tool that
// offers it must apply the tile itself.
void solidFinishParams(std::vector<Param>& params, bool withSku)
{
    params.push_back(labelledParam("finishMaterial", ParamType::String, "Материал отделки",
                                   "Материал блока целиком из библиотеки (glass_clear, wood_oak, quartz_white…); "
                                   "пусто или none — плитка.",
                                   false));
    params.push_back(labelledParam("finishColor", ParamType::String, "Цвет отделки",
                                   "Свой цвет «#RRGGBB» (покраска, тонировка стекла).", false));
    if (withSku)
        params.push_back(labelledParam("sku", ParamType::String, "Плитка",
                                       "Облицевать открытые грани плиткой (Sku.id).", false));
    params.push_back(edgeJointParam());
}

// Writes straight into the niche while it reads, so the caller should pass a working copy that it
// can drop when the result is false.
bool readNicheDetail(const Args& args, const Context& context, model::Niche& niche, Error& error)
{
    if (args.has("shelves")) niche.shelves = args.getInt("shelves");
    if (args.has("shelfThickness")) niche.shelfThickness = args.getNumber("shelfThickness");
    if (args.has("shelfMaterial")) {
        const std::string material = args.getString("shelfMaterial");
        if (!checkLibraryMaterial(args, context, material, error)) {
            // checkLibraryMaterial reports at "material", an argument these parameters do not
            // have, so the path is moved to the one really given.
            error.where = keyPath(args, "shelfMaterial");
            return false;
        }
        niche.shelfMaterial = withoutNone(material);
    }
    if (args.has("shelfColor")) {
        const std::string color = args.getString("shelfColor");
        // This check must come before the conversion: colorHexOf gives an empty text for an
        // unreadable colour, which would silently erase the stored one. An empty argument passes
        // and clears the shelves' own colour.
        if (!isColorText(color)) return fail(error, keyPath(args, "shelfColor"), tr(kColorMessage));
        niche.shelfColor = model::colorHexOf(color);
    }
    if (args.has("tiledReveals")) niche.tiledReveals = args.getBool("tiledReveals");
    readEdgeJoint(args, niche.edgeJoint);
    if (args.has("led")) niche.led = args.getBool("led");
    if (args.has("ledKelvin")) niche.kelvin = args.getNumber("ledKelvin");
    if (args.has("ledLumens")) niche.lumens = args.getNumber("ledLumens");
    // Runs after the fields are set, because the number of shelves and their thickness have to be
    // judged together. A call that changes just the thickness is thus checked against the shelves
    // the niche already had, and its error points at "h".
    const std::string problem = model::checkNicheShelves(niche);
    if (problem.empty()) return true;
    return fail(error, keyPath(args, args.has("shelves") ? "shelves" : "h"), problem);
}

bool readSolidFinish(const Args& args, const Context& context, model::Solid& solid, Error& error)
{
    // The joint is taken first, so it is already changed if the material, colour or article below
    // is refused.
    readEdgeJoint(args, solid.edgeJoint);
    if (args.has("finishMaterial")) {
        const std::string material = args.getString("finishMaterial");
        // The raw text is tested, with "none" still in it, and the conversion to the empty text
        // follows once it has passed.
        if (!knownMaterial(context, material))
            return fail(error, keyPath(args, "finishMaterial"), trArgs(kNoMaterialMessage, material));
        solid.finishMaterial = withoutNone(material);
    }
    if (args.has("finishColor")) {
        const std::string color = args.getString("finishColor");
        if (!isColorText(color)) return fail(error, keyPath(args, "finishColor"), tr(kColorMessage));
        solid.finishColor = model::colorHexOf(color);
    }
    // Without a catalogue the article passes unchecked. It is not written to the solid in either
    // case.
    if (args.has("sku") && context.catalog) {
        const std::string sku = args.getString("sku");
        if (!model::findSku(*context.catalog, sku))
            return fail(error, keyPath(args, "sku"), trArgs("артикула «%1» нет в каталоге", sku));
    }
    return true;
}

std::string materialArg(const Args& args)
{
    // An absent argument and "none" look the same in the result; a caller that must tell "keep"
    // from "clear" has to ask args.has first.
    return args.has("material") ? withoutNone(args.getString("material")) : std::string();
}

std::string colorArg(const Args& args, const std::string& name)
{
    // An unreadable colour also comes back empty, so a caller that wants to refuse it must test
    // the text with isColorText.
    return args.has(name) ? model::colorHexOf(args.getString(name)) : std::string();
}

// Empty counts as valid because it is how a call removes a colour.
bool isColorText(const std::string& text) { return text.empty() || !model::colorHexOf(text).empty(); }

bool checkLibraryMaterial(const Args& args, const Context& context, const std::string& material, Error& error)
{
    // A caller whose argument has another name must correct error.where afterwards, as
    // readNicheDetail does.
    if (knownMaterial(context, material)) return true;
    return fail(error, keyPath(args, "material"), trArgs(kNoMaterialMessage, material));
}

}  // namespace qor::cmd::api::detail
