#pragma once
// Helpers that the catalogue package code shares: the folded text form used to compare ids, keys,
// paths and search text.

#include <string>
#include <string_view>

namespace qor::store {

/// `text` folded for comparison in one byte-wise pass: ASCII and Russian capitals to small letters,
/// «Ё» and «ё» to «е», every other byte unchanged (no trimming).
std::string normalizeId(std::string_view text);

}  // namespace qor::store
