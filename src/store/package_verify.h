#pragma once
// The check every catalogue package passes before it is installed, and the writer that builds a
// package in exactly the layout the check accepts.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "store/package_format.h"

namespace qor::store {

/// Checks a whole package file: archive, manifest, signature and trust, every listed file's size and
/// digest, no unlisted entry, a non-empty catalogue whose file references all lie in the package.
/// Fills `result` (reset first) and returns true when the package may be installed; otherwise false
/// with the first failure's message.
bool verifyPackage(std::vector<std::uint8_t> bytes, const PackageStoreConfig& config, VerifiedPackage& result,
                   std::string& error);
/// Builds a package of the files (by path; "catalog.json" among them) with the manifest's id, name,
/// vendor, version and created; signed when a key pair is given.
bool writePackage(PackageManifest manifest, const std::map<std::string, std::vector<std::uint8_t>>& files,
                  const std::optional<KeyPair>& key, std::vector<std::uint8_t>& out, std::string& error);

}  // namespace qor::store
