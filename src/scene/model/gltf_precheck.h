#pragma once
// Checks made on the JSON of a glTF file before the importer reads it: primitives on which its glTF
// readers would allocate a face count below zero or read a face they never wrote.

#include <string>
#include <string_view>

namespace qor::scene {

/// Why the importer may not read a glTF document (its JSON text, of a text file or of a binary file's
/// JSON chunk): a primitive its readers fail on, or JSON that does not parse. Empty when it may, also
/// for text that is no JSON object at all, which the importer's glTF readers leave to the others.
std::string gltfPrimitivesRefused(std::string_view jsonText);

}  // namespace qor::scene
