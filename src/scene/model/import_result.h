#pragma once
// The form in which the import program hands a model back to the program: a versioned binary copy
// of ImportedModel, little-endian, with its totals up front so that the reader bounds the work
// before it reads the body.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "scene/model/model_import.h"

namespace qor::scene {

/// The largest result file the program reads, in bytes.
constexpr std::uint64_t kImportResultMaxBytes = std::uint64_t{768} << 20;
/// The most vertices, triangles and pictures of all meshes and materials together that a result holds.
constexpr std::uint64_t kImportMaxVertices = 10'000'000;
constexpr std::uint64_t kImportMaxTriangles = 10'000'000;
constexpr std::uint32_t kImportMaxImages = 256;

/// The model in the result form.
std::vector<std::uint8_t> encodeImportResult(const ImportedModel& model);
/// Reads a result; false with the user's reason (Russian, without the file's name) when the bytes
/// are not a whole result of this version or exceed the bounds above.
bool decodeImportResult(const std::uint8_t* data, std::size_t size, ImportedModel& model, std::string& error);

}  // namespace qor::scene
