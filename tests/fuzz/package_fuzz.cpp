// Catalogue package files (".qorpk") as they come from a factory folder or the network catalogue:
// the whole verification before an install, with one trusted publisher and unsigned packages allowed,
// so that the checks after the signature are reached too.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/content_files.h"
#include "store/package_verify.h"

namespace {

qor::store::PackageStoreConfig trustingConfig()
{
    std::array<std::uint8_t, 32> seed{};
    seed.fill(7);
    const qor::store::KeyPair key = qor::store::KeyPair::fromSeed(seed);
    qor::store::PackageStoreConfig config;
    config.trustedKeys.push_back(qor::toHex(key.publicKey.data(), key.publicKey.size()));
    config.allowUntrusted = true;
    return config;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const qor::store::PackageStoreConfig config = trustingConfig();
    qor::store::VerifiedPackage package;
    std::string error;
    qor::store::verifyPackage(std::vector<std::uint8_t>(data, data + size), config, package, error);
    return 0;
}
