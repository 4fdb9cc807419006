#pragma once
// Arguments shared by the tools that make and finish niches and solids and by the material tools: the
// outer-corner joint "edgeJoint", the detail parameters of a niche (shelves, their material and
// colour, tiled reveals, LED strip), the finish parameters of a whole solid, and the colour and
// material argument forms. The readers meet values the argument check has already typed; they fill
// the Error at the offending argument and return false.

#include <string>
#include <vector>

#include "cmd/api/tool.h"
#include "model/enums.h"

namespace qor::model {
struct Niche;
struct Solid;
}  // namespace qor::model

namespace qor::cmd::api::detail {

/// The optional enum parameter "edgeJoint" ("butt", "miter", "profile"), label "Внешние углы".
Param edgeJointParam();
/// Sets `joint` from the "edgeJoint" argument when the call gives it; otherwise leaves it alone.
void readEdgeJoint(const Args& args, model::EdgeJoint& joint);

/// Appends the nine detail parameters of a niche: shelves, shelfThickness, shelfMaterial,
/// shelfColor, tiledReveals, edgeJoint, led, ledKelvin, ledLumens.
void nicheDetailParams(std::vector<Param>& params);
/// Appends finishMaterial, finishColor, the tile article "sku" when `withSku`, and edgeJoint.
void solidFinishParams(std::vector<Param>& params, bool withSku);

/// Applies the given detail arguments to the niche in parameter order, then checks that its shelves
/// fit (at "shelves" when given, else at "h"). Fields set before a failure stay set.
bool readNicheDetail(const Args& args, const Context& context, model::Niche& niche, Error& error);
/// Applies the given finish arguments to the solid; the article is only checked against the
/// catalogue, the calling tool decides what to do with it.
bool readSolidFinish(const Args& args, const Context& context, model::Solid& solid, Error& error);

/// The "material" argument; "none" and an absent argument give the empty text.
std::string materialArg(const Args& args);
/// The named colour argument as "#RRGGBB", or the empty text when absent or not a colour.
std::string colorArg(const Args& args, const std::string& name);
/// True for the empty text and for every text that reads as a colour (#RRGGBB or a RAL number).
bool isColorText(const std::string& text);
/// Passes the empty text, "none", any text without a catalogue, and ids of the catalogue's material
/// library; fails at the call's "material" argument otherwise.
bool checkLibraryMaterial(const Args& args, const Context& context, const std::string& material,
                          Error& error);

}  // namespace qor::cmd::api::detail
