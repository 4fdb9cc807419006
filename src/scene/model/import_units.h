#pragma once
// A plausible unit and orientation for an imported model, the size line of the import page, and
// the default clearance zones of the product made from it.

#include <cstdint>
#include <string>

#include "scene/model/model_import.h"

namespace qor::model {
struct Asset;
}

namespace qor::scene {

/// The sizes of a model under a transform, with the one-line advice about its unit.
struct ImportSizeAdvice {
    double width = 0.0;   ///< along plan x, mm
    double depth = 0.0;   ///< along plan y, mm
    double height = 0.0;  ///< along plan z, mm
    std::int64_t triangles = 0;
    std::string sizeText;  ///< the sizes in metres
    std::string text;      ///< sizeText followed by the unit advice
    bool plausible = false;  ///< the largest size lies within 50 … 5000 mm
};

/// Metres per unit guessed from the largest extent in file units: metres, centimetres or millimetres.
double guessUnitScale(double largestExtent);
/// The starting transform: the file's up axis and unit, the unit guessed where the file states none
/// or states one that makes the product absurdly small or large.
ImportTransform defaultImportTransform(const ImportedModel& model);
/// The sizes, triangle count and unit advice of a model under a transform.
ImportSizeAdvice importSizeAdvice(const ImportedModel& model, const ImportTransform& transform);
/// "w × d × h м" of sizes in millimetres.
std::string sizeText(double width, double depth, double height);
/// The name of a unit of s metres: inches, or its length in metres.
std::string unitName(double scale);
/// A number with at most two decimals, trailing zeros dropped and a decimal comma: 1,2; 0,05; 100.
std::string formatTwoDecimals(double value);
/// Replaces an asset's clearance zones with those of its kind and gives it a mount height if it has none.
void defaultClearances(model::Asset& asset);

}  // namespace qor::scene
