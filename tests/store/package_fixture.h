#pragma once
// Catalogue packages built for the tests: a small catalogue text, key pairs from fixed seeds and a
// package writer call that fails the test when it does not succeed.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "base/content_files.h"
#include "store/package_verify.h"

namespace qor::store::testing {

using Bytes = std::vector<std::uint8_t>;
using Files = std::map<std::string, Bytes>;

inline Bytes bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

/// A key pair whose seed is 32 times the given byte.
inline KeyPair keyOf(std::uint8_t seedByte)
{
    std::array<std::uint8_t, 32> seed{};
    seed.fill(seedByte);
    return KeyPair::fromSeed(seed);
}

/// The public key as the hex text the trust list holds.
inline std::string hexKey(const KeyPair& key) { return toHex(key.publicKey.data(), key.publicKey.size()); }

/// A catalogue text of tiles (with a face picture "textures/<id>.png") and products.
inline std::string catalogText(const std::vector<std::string>& skuIds, const std::vector<std::string>& assetIds = {},
                               const std::string& manufacturer = "Фабрика")
{
    nlohmann::json skus = nlohmann::json::array();
    for (const std::string& id : skuIds)
        skus.push_back({{"id", id},
                        {"name", "Плитка " + id},
                        {"manufacturer", manufacturer},
                        {"size", {300, 600}},
                        {"faces", {{{"name", "A"}, {"albedo", {{"file", "textures/" + id + ".png"}}}}}}});
    nlohmann::json assets = nlohmann::json::array();
    for (const std::string& id : assetIds)
        assets.push_back({{"id", id}, {"name", "Изделие " + id}, {"size", {600, 400, 800}}});
    return nlohmann::json{{"format", "qor-catalog"}, {"version", 1}, {"skus", skus}, {"assets", assets}}.dump();
}

/// The files of a package with that catalogue: the catalogue and one picture per tile.
inline Files packageFiles(const std::vector<std::string>& skuIds, const std::vector<std::string>& assetIds = {})
{
    Files files = {{"catalog.json", bytesOf(catalogText(skuIds, assetIds))}};
    for (const std::string& id : skuIds) files["textures/" + id + ".png"] = bytesOf("\x89PNG picture of " + id);
    return files;
}

/// A written package; fails the test when the writer refuses.
inline Bytes makePackage(const std::string& id, const std::string& version, const Files& files,
                         const std::optional<KeyPair>& key, const std::string& vendor = "factory")
{
    PackageManifest manifest;
    manifest.id = id;
    manifest.name = "Пакет " + id;
    manifest.vendor = vendor;
    manifest.version = version;
    manifest.created = "2026-01-01";
    Bytes out;
    std::string error;
    EXPECT_TRUE(writePackage(manifest, files, key, out, error)) << error;
    return out;
}

/// A configuration that trusts the given keys.
inline PackageStoreConfig trusting(const std::vector<KeyPair>& keys)
{
    PackageStoreConfig config;
    for (const KeyPair& key : keys) config.trustedKeys.push_back(hexKey(key));
    return config;
}

}  // namespace qor::store::testing
