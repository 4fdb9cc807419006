#pragma once
// The update feed's signed manifest "update.json": what version it offers and which installer, read
// from the bytes of the manifest and of its hex signature.

#include <cstdint>
#include <string>
#include <vector>

namespace qor::desktop {

/// Installers larger than this are refused before anything is downloaded: 4 GiB.
inline constexpr std::int64_t kMaxInstallerBytes = std::int64_t{4} << 30;

/// What a signed manifest offers.
struct UpdateOffer {
    std::string version;  ///< the offered application version, dotted numbers
    std::string file;     ///< the installer's plain file name
    std::int64_t size = 0;  ///< the installer's bytes, 1 to kMaxInstallerBytes
    std::string sha256;   ///< 64 lower-case hex digits
    std::string notes;
};

/// Fills the offer of manifest bytes whose signature was checked: {"format": "qor-update",
/// "appVersion", "file", "size", "sha256", "notes"}; false with the reason in `error` when a field is
/// missing, of another type or out of range.
bool parseUpdateManifest(const std::string& manifest, UpdateOffer& offer, std::string& error);
/// Fills the offer of the manifest bytes when the hex signature verifies against one of the keys and
/// the manifest is well formed; otherwise false with the reason in `error`.
bool readUpdateManifest(const std::string& manifest, const std::string& signature,
                        const std::vector<std::string>& trustedKeys, UpdateOffer& offer, std::string& error);

}  // namespace qor::desktop
