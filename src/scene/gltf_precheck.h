#pragma once
// Checks made on the JSON of a glTF file before the importer reads it: primitives on which its glTF
// readers would allocate a face count below zero or read a face they never wrote.

#include <string>
#include <string_view>

namespace qor::scene {

/// Why the importer may not read a glTF document (its JSON text, of a text file or of a binary file's
/// JSON chunk); empty when it may, also when the text does not parse, which the importer reports.
std::string gltfPrimitivesRefused(std::string_view jsonText);

}  // namespace qor::scene
