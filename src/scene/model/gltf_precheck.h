#pragma once
// Checks made on the JSON of a glTF file before the importer reads it: primitives on which its glTF
// readers would allocate a face count below zero or read a face they never wrote.

#include <cstdint>
#include <string>
#include <string_view>

namespace qor::scene {

/// Why the importer may not read a glTF document (its JSON text, of a text file or of a binary file's
/// JSON chunk): a primitive its readers fail on, or JSON that does not parse. Empty when it may, also
/// for text that is no JSON object at all, which the importer's glTF readers leave to the others.
std::string gltfPrimitivesRefused(std::string_view jsonText);

/// Where a glTF document's buffers lie: the binary chunk of a GLB file (its length, -1 without one)
/// and the folder of a text file, beside which its buffer files lie (empty when unknown), and the
/// document's own file name, by which a refusal of a buffer file names the file that refers to it.
struct GltfBufferSource {
    std::int64_t binaryChunkBytes = -1;
    std::string folder;
    std::string modelName;
};
/// Why the importer may not read a glTF 2 document whose sizes do not fit: an accessor that reads past
/// its buffer view, a view past its buffer, a buffer longer than the data that holds it, or an accessor
/// of zeros larger than any model needs; a buffer file beside the document that is cut short is
/// named. The importer allocates what an accessor claims before it reads, so a small file could ask
/// for gigabytes. Empty when every size fits or the text is no JSON object.
std::string gltfSizesRefused(std::string_view jsonText, const GltfBufferSource& source);

}  // namespace qor::scene
