// The result form the import program hands back to the program: read with its bounds, and a result
// that reads is written back to the same bytes and placed as the import page places it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "scene/model/import_result.h"
#include "scene/model/import_units.h"
#include "scene/model/model_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qor::scene::ImportedModel model;
    std::string error;
    if (!qor::scene::decodeImportResult(data, size, model, error)) return 0;
    if (qor::scene::encodeImportResult(model) != std::vector<std::uint8_t>(data, data + size)) __builtin_trap();
    const qor::scene::ImportTransform transform = qor::scene::defaultImportTransform(model);
    qor::scene::importSizeAdvice(model, transform);
    qor::scene::importedTriangles(model, transform);
    qor::scene::importToGltf(model, transform);
    return 0;
}
