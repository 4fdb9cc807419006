/*
 * Builds a package archive in memory from a set of files. The inputs are tested first, then the
 * manifest is filled with the path, digest and size of each file, turned into text and, if a key
 * pair is given, signed; the archive is written last. `verifyPackage` checks the same properties
 * on reading, so a change of layout or signing has to be made on both sides.
 */
#include <nlohmann/json.hpp>
#include <sodium.h>

#include "base/content_files.h"
#include "base/number_format.h"
#include "base/translation.h"
#include "store/package_verify.h"
#include "store/portable_path.h"
#include "store/zip_archive.h"

namespace qor::store {
namespace {

// Pictures and textures are compressed already; deflating them again only costs time.
bool storedAsIs(const std::string& path)
{
    for (const std::string_view ending : {".jpg", ".jpeg", ".png", ".ktx2", ".webp"})
        if (path.size() >= ending.size() && path.compare(path.size() - ending.size(), ending.size(), ending) == 0)
            return true;
    return false;
}

}  // namespace

bool writePackage(PackageManifest manifest, const std::map<std::string, std::vector<std::uint8_t>>& files,
                  const std::optional<KeyPair>& key, std::vector<std::uint8_t>& out, std::string& error)
{
    if (!isValidPackageId(manifest.id)) {
        error = tr("id пакета: только латиница в нижнем регистре, цифры, «.», «_», «-» (например, riviro.2026)");
        return false;
    }
    if (!files.count("catalog.json")) {
        error = tr("В пакете нет catalog.json");
        return false;
    }
    // The files, the manifest and its signature, each one member of the archive.
    const std::size_t entries = files.size() + (key ? 2 : 1);
    if (entries > kMostZipEntries) {
        error = trArgs("В пакете %1 записей, а ZIP-архив без ZIP64 вмещает не больше %2",
                       groupDigits(unsignedText(entries)), groupDigits(unsignedText(kMostZipEntries)));
        return false;
    }
    // Any file list from the caller is dropped, so the entries describe exactly the bytes packed
    // below.
    manifest.files.clear();
    for (const auto& [path, bytes] : files) {
        // The two names are reserved for the members added below; a file using one would put a
        // second entry of that name into the archive.
        if (!isPortableRelativePath(path) || path == "manifest.json" || path == "manifest.sig") {
            error = trArgs("Недопустимый путь в пакете: «%1»", path);
            return false;
        }
        manifest.files.push_back({path, sha256Hex(bytes), bytes.size()});
    }
    // The key has to be in place before the text is made, so that the signature covers it. Without
    // a key pair the member is emptied, whatever the caller had set.
    manifest.publisherKey = key ? toHex(key->publicKey.data(), key->publicKey.size()) : std::string();
    // This one string is both stored and signed, since the reader checks the signature against the
    // stored bytes. Invalid UTF-8 is replaced instead of making `dump` throw.
    const std::string text = manifestToJson(manifest).dump(1, ' ', false, nlohmann::json::error_handler_t::replace);

    ZipWriter writer;
    writer.addFile("manifest.json", text, true);
    if (key) {
        std::array<std::uint8_t, crypto_sign_BYTES> signature{};
        crypto_sign_detached(signature.data(), nullptr, reinterpret_cast<const unsigned char*>(text.data()),
                             text.size(), key->secretKey.data());
        writer.addFile("manifest.sig", toHex(signature.data(), signature.size()), false);
    }
    for (const auto& [path, bytes] : files) writer.addFile(path, bytes, !storedAsIs(path));
    // `out` is assigned only here, so a refusal above leaves the caller's buffer as it was.
    out = writer.finish();
    return true;
}

}  // namespace qor::store
