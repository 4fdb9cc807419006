/*
 * Turns the bytes of an update manifest into an offer in two stages: the signature is verified
 * over the raw text, and only then is that text parsed as JSON. The fields are gathered and
 * checked in a local offer, which is moved to the caller after the last check. A failure at either
 * stage therefore leaves the caller's offer empty and puts a translated reason in the error
 * string.
 */
#include "desktop/session/update_manifest.h"

#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "base/translation.h"
#include "store/content_files.h"

namespace qor::desktop {
namespace {

/// A file name without folders, "..", leading dots or control characters.
bool plainFileName(const std::string& name)
{
    // Refusing a leading dot covers "." and ".." as well as hidden names; the length limit counts
    // bytes, not characters.
    if (name.empty() || name.size() > 255 || name.front() == '.') return false;
    for (const unsigned char c : name)
        if (c < 0x20 || c == '/' || c == '\\' || c == ':' || c == 0x7f) return false;
    return true;
}

bool hexDigest(const std::string& text)
{
    if (text.size() != 64) return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// The text of the key: empty when it is absent; false when it is of another type.
bool textOf(const nlohmann::json& j, const char* key, std::string& out)
{
    // An absent key passes and leaves `out` as it was, so the caller decides which fields may be
    // missing: an empty version or digest is refused there, while absent notes are accepted.
    const auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

}  // namespace

bool parseUpdateManifest(const std::string& manifest, UpdateOffer& offer, std::string& error)
{
    offer = {};
    nlohmann::json j;
    std::string detail;
    const std::string broken = tr("описание обновления повреждено");
    if (!model::parseJsonText(manifest, j, detail) || !j.is_object()) {
        error = broken;
        return false;
    }
    std::string format;
    UpdateOffer read;
    const auto size = j.find("size");
    // A size past 64 bits or below 1 is none; is_number_unsigned keeps out booleans and fractions.
    const bool shaped = textOf(j, "format", format) && format == "qor-update" && textOf(j, "appVersion", read.version) &&
                        textOf(j, "file", read.file) && textOf(j, "sha256", read.sha256) &&
                        textOf(j, "notes", read.notes) && size != j.end() && size->is_number_unsigned() &&
                        size->get<std::uint64_t>() >= 1 &&
                        size->get<std::uint64_t>() <= static_cast<std::uint64_t>(kMaxInstallerBytes);
    if (!shaped || read.version.empty() || !hexDigest(read.sha256)) {
        error = broken;
        return false;
    }
    // The upper bound checked above, 4294967296, fits a signed 64-bit value, so this conversion
    // cannot overflow.
    read.size = size->get<std::int64_t>();
    if (!plainFileName(read.file)) {
        error = tr("недопустимое имя установщика");
        return false;
    }
    offer = std::move(read);
    return true;
}

bool readUpdateManifest(const std::string& manifest, const std::string& signature,
                        const std::vector<std::string>& trustedKeys, UpdateOffer& offer, std::string& error)
{
    // Cleared here too, because a failed signature returns before parseUpdateManifest does its own
    // reset.
    offer = {};
    if (!store::verifySignature(manifest, signature, trustedKeys)) {
        error = tr("подпись описания обновления не сходится с ключом издателя");
        return false;
    }
    return parseUpdateManifest(manifest, offer, error);
}

}  // namespace qor::desktop
