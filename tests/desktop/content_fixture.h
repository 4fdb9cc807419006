#pragma once
// Content on disk for the session tests: signed catalogue packages installed into the user's store,
// factory catalogue folders with a signed index, and the session configuration that trusts the key
// the tests sign with.

#include <sodium.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "desktop/session/session.h"
#include "session_fixture.h"
#include "store/package_fixture.h"
#include "store/package_store.h"
#include "temp_folder.h"

namespace qor::desktop {

using store::testing::Bytes;

/// The key the tests sign packages and indexes with.
inline store::KeyPair testPublisher() { return store::testing::keyOf(7); }

/// A test session configuration whose trusted keys are the test publisher's.
inline SessionConfig trustingConfig(const TempFolder& folder)
{
    SessionConfig config = testSessionConfig(folder);
    config.trustedPublisherKeys = store::testing::hexKey(testPublisher());
    return config;
}

/// A package of tiles and products signed by the test publisher.
inline Bytes signedPackage(const std::string& id, const std::string& version, const std::vector<std::string>& skus,
                           const std::vector<std::string>& assets = {}, const std::string& vendor = "factory")
{
    return store::testing::makePackage(id, version, store::testing::packageFiles(skus, assets), testPublisher(),
                                       vendor);
}

/// Installs the package into the store of the user folder, as an earlier run would have.
inline void installIntoUserStore(const TempFolder& folder, const Bytes& package)
{
    store::PackageStore packages;
    std::string error;
    ASSERT_TRUE(packages.open(folder.file("user/catalog"), error)) << error;
    store::PackageManifest manifest;
    std::vector<std::string> warnings;
    ASSERT_TRUE(packages.install(package, store::testing::trusting({testPublisher()}), manifest, warnings, error))
        << error;
}

/// A factory catalogue folder: package files and an index signed by the test publisher.
struct FactoryFolder {
    const TempFolder& folder;
    std::string name;  ///< sub-folder of the test folder
    nlohmann::json packages = nlohmann::json::array();
    nlohmann::json vendors = nlohmann::json::array({{{"id", "factory"}, {"name", "Фабрика"}}});

    std::string path() const { return folder.file(name); }

    /// Writes the package file and lists it; the entry may be completed before the index is written.
    nlohmann::json& add(const std::string& id, const std::string& version, const std::vector<std::string>& skus,
                        const std::string& vendor = "factory")
    {
        const Bytes bytes = signedPackage(id, version, skus, {}, vendor);
        folder.write(name + "/packages/" + id + ".qorpk", std::string(bytes.begin(), bytes.end()));
        packages.push_back({{"id", id}, {"name", "Пакет " + id}, {"url", "packages/" + id + ".qorpk"},
                            {"version", version}, {"vendor", vendor}, {"size", bytes.size()}});
        return packages.back();
    }

    /// Writes "index.json" and its signature.
    void writeIndex() const
    {
        const std::string text = nlohmann::json{{"format", "qor-catalog-index"}, {"version", 1}, {"generated", "2026"},
                                                {"vendors", vendors}, {"packages", packages}}
                                     .dump();
        folder.write(name + "/index.json", text);
        unsigned char signature[crypto_sign_BYTES];
        crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                             testPublisher().secretKey.data());
        folder.write(name + "/index.json.sig", toHex(signature, sizeof signature));
    }
};

/// The ids of the installed packages in the store's order.
inline std::vector<std::string> installedIds(const Session& session)
{
    std::vector<std::string> ids;
    for (const store::PackageManifest& package : session.packageStore->list()) ids.push_back(package.id);
    return ids;
}

}  // namespace qor::desktop
