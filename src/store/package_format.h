#pragma once
// The catalogue package format (".qorpk": a ZIP archive with a signed manifest) and the helpers the
// catalogue code shares: the package id rule, version order, the folded text form used to compare
// ids, keys, paths and search text, Ed25519 key pairs and the walk over a catalogue's file references.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "model/catalog.h"

namespace qor::store {

/// One file of a package as its manifest lists it.
struct ManifestFile {
    std::string path;  ///< entry name, relative with "/" separators
    std::string sha256;
    std::uint64_t size = 0;
};

/// A package's manifest, or an installed package as the store lists it (then without files).
struct PackageManifest {
    std::string id;
    std::string name;
    std::string vendor;
    std::string version;
    std::string created;
    std::string publisherKey;  ///< 64 hex digits, or empty
    std::vector<ManifestFile> files;
    bool isSigned = false;  ///< "signed": a "manifest.sig" was present and verified
    bool trusted = false;   ///< signed with one of the trusted keys
};

/// Why the trust rules refused a package whose signature, when it has one, verifies: it is unsigned,
/// or signed by a publisher not among the trusted keys. None for every other outcome.
enum class TrustRefusal { None, Unsigned, UnknownPublisher };

/// A package that passed verification: its manifest, catalogue, file contents and warnings.
struct VerifiedPackage : PackageManifest {
    TrustRefusal refusal = TrustRefusal::None;  ///< set when verification stopped at the trust rules
    model::Catalog catalog;
    std::map<std::string, std::vector<std::uint8_t>> contents;  ///< by manifest path
    std::vector<std::string> warnings;
};

/// The trust rules of a package store.
struct PackageStoreConfig {
    std::vector<std::string> trustedKeys;  ///< publisher public keys, 64 hex digits each
    bool allowUntrusted = false;           ///< accept unsigned or unknown-publisher packages with a warning
    bool allowDowngrade = false;           ///< let an install replace a newer installed version
    bool allowPublisherChange = false;     ///< let an install replace another publisher's package
};

/// An Ed25519 key pair; the secret key is the 32-byte seed followed by the public key.
struct KeyPair {
    std::array<std::uint8_t, 32> publicKey{};
    std::array<std::uint8_t, 64> secretKey{};

    /// The key pair of a 32-byte seed.
    static KeyPair fromSeed(const std::array<std::uint8_t, 32>& seed);
};

/// The largest package file and the largest total of its files: the ZIP format's 4 GiB.
inline constexpr std::uint64_t kLargestPackageBytes = 4294967296ull;
/// The largest catalogue index a factory folder or the network catalogue may hold: 32 MiB, room for
/// a hundred thousand packages.
inline constexpr std::uint64_t kLargestCatalogIndexBytes = 33554432ull;
/// The largest signature file beside an index: its 128 hex digits leave room for any line ends.
inline constexpr std::uint64_t kLargestIndexSignatureBytes = 65536ull;

/// `text` folded for comparison in one byte-wise pass: ASCII and Russian capitals to small letters,
/// «Ё» and «ё» to «е», every other byte unchanged (no trimming).
std::string normalizeId(std::string_view text);
/// Whether the id is 1 to 64 of a-z, 0-9, ".", "_", "-", neither starting with "." or "-" nor
/// ending with ".", and a portable path (it names a folder of the store).
bool isValidPackageId(std::string_view id);
/// The first three dotted numbers of a version text, each capped at 999,999,999; missing ones are 0.
std::array<std::int64_t, 3> parseVersion(std::string_view version);
/// -1, 0 or 1 as version a is older than, equal to or newer than version b.
int compareVersions(std::string_view a, std::string_view b);
/// The manifest's JSON object as it is written into a package.
nlohmann::json manifestToJson(const PackageManifest& manifest);
/// Calls `visit` with a label and the path of every file reference of the catalogue: each face's
/// albedo, normal and roughness pictures (the latter two when named) in SKU id order, then the
/// products' models; the callback may change the path.
void forEachFileReference(model::Catalog& catalog,
                          const std::function<void(const std::string& label, std::string& path)>& visit);

}  // namespace qor::store
