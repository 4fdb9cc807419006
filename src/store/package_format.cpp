/*
 * Holds the rules that package and catalogue code must agree on: how text is folded, which ids are
 * allowed, how versions are ordered, and how a manifest looks as JSON. It also walks the file
 * paths of a catalogue and derives signing keys from a seed. The functions keep no state between
 * calls, and version comparison rests entirely on the parsed numbers.
 */
#include "store/package_format.h"

#include <algorithm>

#include <nlohmann/json.hpp>
#include <sodium.h>

#include "base/translation.h"
#include "store/portable_path.h"

namespace qor::store {

namespace {

// Lead bytes of the two-byte UTF-8 forms of the Russian letters.
constexpr unsigned char kLeadD0 = 0xD0;
constexpr unsigned char kLeadD1 = 0xD1;

}  // namespace

// Works on UTF-8 bytes without decoding them. The result is as long as the input, since a letter
// pair is replaced by another pair and other bytes go one to one.
std::string normalizeId(std::string_view text)
{
    std::string folded;
    folded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 'A' && byte <= 'Z') {
            folded.push_back(static_cast<char>(byte - 'A' + 'a'));
            continue;
        }
        // Guards the look at the second byte: a lead byte at the very end of the text is copied as
        // it is.
        const bool pair = i + 1 < text.size();
        const auto next = pair ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (pair && byte == kLeadD0 && next >= 0x90 && next <= 0x9F) {  // А..П → а..п
            folded += {static_cast<char>(kLeadD0), static_cast<char>(next + 0x20)};
        } else if (pair && byte == kLeadD0 && next >= 0xA0 && next <= 0xAF) {  // Р..Я → р..я
            // The small letters from «р» on have the other lead byte, so the second byte moves
            // down: «Р» is D0 A0 and becomes D1 80.
            folded += {static_cast<char>(kLeadD1), static_cast<char>(next - 0x20)};
        } else if (pair && ((byte == kLeadD0 && next == 0x81) || (byte == kLeadD1 && next == 0x91))) {  // Ё, ё → е
            folded += {static_cast<char>(kLeadD0), static_cast<char>(0xB5)};
        } else {
            folded.push_back(static_cast<char>(byte));
            continue;
        }
        // Skips the second byte of a folded pair; the branches that took a single byte have
        // already continued.
        ++i;
    }
    return folded;
}


bool isValidPackageId(std::string_view id)
{
    // The empty test must come first, because front() and back() are undefined on an empty view.
    if (id.empty() || id.size() > 64 || id.front() == '.' || id.front() == '-' || id.back() == '.') return false;
    for (const char c : id) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!allowed) return false;
    }
    return isPortableRelativePath(id);
}

// Stops at the first character that fits neither a digit nor a joining dot: "2.10-beta" gives 2,
// 10, 0 and "v1.2" gives 0, 0, 0. An empty part counts as 0, so "1..3" gives 1, 0, 3.
std::array<std::int64_t, 3> parseVersion(std::string_view version)
{
    constexpr std::int64_t kLargest = 999999999;
    std::array<std::int64_t, 3> numbers{};
    std::size_t pos = 0;
    for (int count = 0; count < 4 && !version.empty(); ++count) {
        std::int64_t value = 0;
        while (pos < version.size() && version[pos] >= '0' && version[pos] <= '9') {
            // Capping after every digit keeps the product far inside 64 bits, however long the run
            // of digits is.
            value = std::min(kLargest, value * 10 + (version[pos] - '0'));
            ++pos;
        }
        if (count < 3) numbers[static_cast<std::size_t>(count)] = value;
        // Go on only over a "." that something follows.
        if (pos + 1 >= version.size() || version[pos] != '.') break;
        ++pos;
    }
    return numbers;
}

// Numbers are compared from left to right, so 1.10 is newer than 1.9. A result of 0 does not mean
// equal texts: "1.2" and "1.2.0-beta" compare as equal.
int compareVersions(std::string_view a, std::string_view b)
{
    const auto x = parseVersion(a);
    const auto y = parseVersion(b);
    return x < y ? -1 : (y < x ? 1 : 0);
}

nlohmann::json manifestToJson(const PackageManifest& manifest)
{
    nlohmann::json files = nlohmann::json::array();
    for (const ManifestFile& file : manifest.files)
        files.push_back({{"path", file.path}, {"sha256", file.sha256}, {"size", file.size}});
    // isSigned and trusted are left out, as they are findings about a package rather than part of
    // its manifest.
    return {{"format", "qorpk"},         {"formatVersion", 1},      {"id", manifest.id},
            {"name", manifest.name},     {"vendor", manifest.vendor}, {"version", manifest.version},
            {"created", manifest.created}, {"publisherKey", manifest.publisherKey}, {"files", std::move(files)}};
}

void forEachFileReference(model::Catalog& catalog,
                          const std::function<void(const std::string& label, std::string& path)>& visit)
{
    for (auto& [id, sku] : catalog.skus) {
        for (model::SkuFace& face : sku.faces) {
            const std::string label = "«" + sku.name + "», " + face.name;
            // The albedo is visited even when its path is empty, so the callback has to cope with
            // that. It gets a reference into the catalogue and must not add or remove faces or
            // SKUs during the walk.
            visit(label, face.albedo.file);
            if (!face.normal.file.empty()) visit(trArgs("%1 (карта нормалей)", label), face.normal.file);
            if (!face.roughness.file.empty()) visit(trArgs("%1 (шероховатость)", label), face.roughness.file);
        }
    }
    for (auto& [id, asset] : catalog.assets)
        if (!asset.model.empty()) visit("«" + asset.name + "»", asset.model);
}

KeyPair KeyPair::fromSeed(const std::array<std::uint8_t, 32>& seed)
{
    KeyPair pair;
    // The arrays have the sizes libsodium writes and reads here. The same seed gives the same pair
    // each time.
    crypto_sign_seed_keypair(pair.publicKey.data(), pair.secretKey.data(), seed.data());
    return pair;
}

}  // namespace qor::store
