// Units, sizes and clearances of imported models.
#include "scene/model/import_units.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/translation.h"
#include "model/asset.h"
#include "model/mount_height.h"

namespace qor::scene {
namespace {

// A maximum below the minimum marks a box that no point has entered; it counts as size 0 instead
// of giving a negative extent.
double largestSize(const ImportBox& box)
{
    if (box.max.x < box.min.x) return 0.0;
    return std::max({box.max.x - box.min.x, box.max.y - box.min.y, box.max.z - box.min.z});
}

std::string unitWord(double s)
{
    if (std::abs(s - 1.0) < 1e-9) return tr("метры");
    if (std::abs(s - 0.01) < 1e-9) return tr("сантиметры");
    if (std::abs(s - 0.001) < 1e-9) return tr("миллиметры");
    return unitName(s);
}

}  // namespace

std::int64_t ImportedModel::triangleCount() const
{
    std::int64_t count = 0;
    for (const ImportedMesh& mesh : meshes) count += static_cast<std::int64_t>(mesh.indices.size() / 3);
    return count;
}

// Takes the extent in file units: 2 stays 2 m, 80 is read as centimetres (0.8 m) and 1200 as
// millimetres (1.2 m). The limits belong to the smaller unit: exactly 8 gives 0.01, exactly 800
// gives 0.001. Zero, as from an empty model, gives metres.
double guessUnitScale(double x)
{
    if (x <= 0.0 || x < 8.0) return 1.0;
    return x < 800.0 ? 0.01 : 0.001;
}

ImportTransform defaultImportTransform(const ImportedModel& model)
{
    ImportTransform transform;
    transform.up = model.upAxis == 2 ? 1 : 0;
    // Bounds are in millimetres, so d is the largest extent at the transform's starting scale, in
    // the measure guessUnitScale expects; scale * d below is then in metres.
    const double d = largestSize(importedBounds(model, transform)) / 1000.0;
    transform.scale = model.unitScale > 0.0 ? model.unitScale : guessUnitScale(d);
    // A stated unit that makes the product smaller than 2 cm or larger than 20 m is not believed.
    if (model.unitScale > 0.0 && (transform.scale * d < 0.02 || transform.scale * d > 20.0))
        transform.scale = guessUnitScale(d);
    return transform;
}

ImportSizeAdvice importSizeAdvice(const ImportedModel& model, const ImportTransform& transform)
{
    ImportSizeAdvice advice;
    const ImportBox box = importedBounds(model, transform);
    // An empty box leaves the sizes at zero, so the advice below calls the model too small.
    if (box.max.x >= box.min.x) {
        advice.width = box.max.x - box.min.x;
        advice.depth = box.max.y - box.min.y;
        advice.height = box.max.z - box.min.z;
    }
    advice.triangles = model.triangleCount();
    advice.sizeText = sizeText(advice.width, advice.depth, advice.height);
    const double largest = std::max({advice.width, advice.depth, advice.height});
    advice.plausible = largest >= 50.0 && largest <= 5000.0;
    // When the size is not plausible and not below 50 mm it must be above 5000 mm, so one test
    // picks the word.
    advice.text = advice.sizeText +
                  (advice.plausible ? trArgs(" — похоже на %1", unitWord(transform.scale))
                                    : trArgs(" — слишком %1 для изделия: проверьте единицы",
                                             largest < 50.0 ? tr("мало") : tr("много")));
    return advice;
}

std::string sizeText(double width, double depth, double height)
{
    return trArgs("%1 × %2 × %3 м", formatTwoDecimals(width / 1000), formatTwoDecimals(depth / 1000),
                  formatTwoDecimals(height / 1000));
}

std::string unitName(double scale)
{
    // Inches need a name, as two decimals would show 0.0254 as 0,03.
    if (std::abs(scale - 0.0254) < 1e-9) return tr("дюймы");
    return trArgs("%1 м", formatTwoDecimals(scale));
}

std::string formatTwoDecimals(double value)
{
    // Room for any double: the largest has 309 digits before the point.
    char buffer[400];
    std::string text(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2).ptr);
    // The point written by the fixed format stops the stripping: 1.20 becomes 1.2, and 100.00
    // becomes "100." and then 100, keeping its own zeros.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

// Existing zones are dropped even for a kind not listed here, which ends up with none.
void defaultClearances(model::Asset& asset)
{
    asset.clearances.clear();
    const std::string& kind = asset.kind;
    const auto add = [&](const char* side, double mm, bool fromAxis, const char* rule) {
        asset.clearances.push_back({side, mm, fromAxis, tr(rule)});
    };
    if (kind == "toilet" || kind == "bidet") {
        add("left", 350, true, "от оси до стены или изделия");
        add("right", 350, true, "от оси до стены или изделия");
        add("front", 600, false, "свободная зона перед изделием");
    } else if (kind == "basin" || kind == "vanity") {
        add("front", 700, false, "свободная зона перед раковиной");
    } else if (kind == "bath" || kind == "shower_tray") {
        add("front", 600, false, "проход вдоль ванны или поддона");
    } else if (kind == "washer" || kind == "dryer" || kind == "cabinet") {
        add("front", 600, false, "место, чтобы открыть дверцу");
    }
    // The negated test also catches NaN; a positive height already set is kept.
    if (!(asset.mountHeight > 0.0)) asset.mountHeight = model::defaultMountHeight(asset);
}

}  // namespace qor::scene
