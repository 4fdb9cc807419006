#pragma once
// Checks made on a model file before the importer reads it: inputs on which the importer would loop
// forever, allocate gigabytes or read past its data are refused with a message instead.

#include <cstdint>
#include <string>
#include <vector>

namespace qor::scene {

/// Why a model file with this lower-case extension (".ply", ".glb", ...) is refused; empty when the
/// importer may read it. `path` is the file's path (UTF-8): beside it lie a glTF text file's buffers,
/// and every refusal names the file (empty when unknown).
std::string refusedBeforeImport(const std::string& extension, const std::vector<std::uint8_t>& bytes,
                                const std::string& path = {});

}  // namespace qor::scene
