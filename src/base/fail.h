#pragma once
// The common tail of a reader or a check that failed: the message goes where the caller asked for it.

#include <string>
#include <utility>

namespace qor {

/// Stores the message in *error when error is not null, and returns false.
inline bool fail(std::string* error, std::string message)
{
    if (error) *error = std::move(message);
    return false;
}

}  // namespace qor
