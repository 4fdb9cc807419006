#pragma once
// The object links of an FBX file, read before the import library sees the file: the library
// follows a file's parent links as they stand, so an object that is its own parent, or a ring of
// them, runs it off its stack.

#include <cstdint>
#include <vector>

namespace qor::scene {

/// Whether the object-to-object links of an FBX file (text or binary) close a ring: an object
/// linked under itself, directly or through others. Ids are compared as the library reads them
/// (a text id by its leading digits), not as written. A file whose links cannot be read says no;
/// the import library reports its damage itself.
bool fbxLinksFormARing(const std::vector<std::uint8_t>& bytes);

}  // namespace qor::scene
