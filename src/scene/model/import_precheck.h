#pragma once
// Checks made on a model file before the importer reads it: inputs on which the importer would loop
// forever, allocate gigabytes or read past its data are refused with a message instead.

#include <cstdint>
#include <string>
#include <vector>

namespace qor::scene {

/// What a binary FBX file's records hold that the import library cannot read: a record, or the
/// property list in it, that ends before it starts, past the file or past the end of the record it
/// lies in (a nested list also ends only at the null record that closes it).
enum class FbxRecordFault { none, endsBeforeStart, pastFile, pastParent };

/// The first record fault of a binary FBX file, in the order the library reads its records; none
/// for a text file.
FbxRecordFault fbxRecordFault(const std::vector<std::uint8_t>& bytes);

/// Why a model file with this lower-case extension (".ply", ".glb", ...) is refused; empty when the
/// importer may read it. `path` is the file's path (UTF-8): beside it lie a glTF text file's buffers,
/// and every refusal names the file (empty when unknown).
std::string refusedBeforeImport(const std::string& extension, const std::vector<std::uint8_t>& bytes,
                                const std::string& path = {});

}  // namespace qor::scene
