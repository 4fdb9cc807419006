// The update feed's manifest "update.json" and its signature file. The first byte picks the reader:
// "0" the manifest as a checked signature leaves it, "1" the manifest and its signature, split at the
// first line break, checked against a fixed publisher key.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "desktop/session/update_manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    qor::desktop::UpdateOffer offer;
    std::string error;
    if (static_cast<std::uint8_t>(data[0] - '0') % 2 == 0) {
        qor::desktop::parseUpdateManifest(text, offer, error);
        return 0;
    }
    const std::size_t split = std::min(text.find('\n'), text.size());
    const std::string manifest = text.substr(0, split), signature = text.substr(std::min(split + 1, text.size()));
    // The public key of the seed 0, 1, ..., 31, the tests' own publisher.
    static const std::vector<std::string> keys = {"03a107bff3ce10be1d70dd18e74bc09967e4d6309ba50d5f1ddc8664125531b8"};
    qor::desktop::readUpdateManifest(manifest, signature, keys, offer, error);
    return 0;
}
