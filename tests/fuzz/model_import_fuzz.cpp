// Users' own model files (OBJ, FBX, 3DS, DAE, STL, PLY, glTF, GLB) imported into a catalogue
// product, as the import program reads them: the importer, the result form it hands back, the
// preview triangles and the GLB made from the import. The importer takes a path, so the first byte
// picks the extension and the rest is written to a file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "process_folder.h"
#include "scene/model/import_result.h"
#include "scene/model/model_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const auto& extensions = qor::scene::supportedModelExtensions();
    const std::string path = (fuzz::processFolder() / ("model" + extensions[data[0] % extensions.size()])).string();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    qor::scene::ImportedModel model;
    std::string error;
    if (!qor::scene::importModelInProcess(path, model, error)) return 0;
    const std::vector<std::uint8_t> result = qor::scene::encodeImportResult(model);
    if (!qor::scene::decodeImportResult(result.data(), result.size(), model, error)) __builtin_trap();
    qor::scene::ImportTransform transform;
    transform.scale = 0.01;
    transform.up = model.upAxis == 2 ? 1 : 0;
    const qor::scene::ImportBox box = qor::scene::importedBounds(model, transform);
    qor::scene::anchorOffset(box, transform);
    qor::scene::importedTriangles(model, transform);
    qor::scene::importToGltf(model, transform);
    return 0;
}
