/*
 * Replaces a file in one step, tests a texture file against its recorded digest and checks a
 * detached signature over a message. These functions keep no state between calls and return false
 * on failure; the first two also set error, while the signature check gives no reason. displayPath
 * shapes the path shown in the write error, whereas file access goes through utf8Text.
 */
#include "store/content_files.h"

#include <system_error>

#include <sodium.h>

#include "base/translation.h"
#include "base/user_file.h"
#include "platform/atomic_file.h"

namespace qor::store {

std::string displayPath(const std::filesystem::path& path)
{
    const std::u8string text = path.generic_u8string();
    std::string shown(text.begin(), text.end());
    for (char& c : shown)
        if (c == '\\') c = '/';
    return shown;
}

bool writeFileAtomic(const std::filesystem::path& target, const std::uint8_t* data, std::size_t size,
                     std::string& error)
{
    std::error_code ignored;
    // A folder error is dropped here; what the caller sees is the failure code of the replace
    // below.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ignored);
    const std::string path = utf8Text(target);
    platform::ReplaceError failure;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (platform::replaceFileAtomically(path, bytes, &failure)) return true;
    error = writeFailureText(displayPath(target), failure.code);
    return false;
}

bool checkTextureFile(const std::string& libraryRoot, const model::TextureRef& texture, std::string& error)
{
    const std::filesystem::path path = utf8Path(libraryRoot) / utf8Path(texture.file);
    std::vector<std::uint8_t> bytes;
    std::string ignored;
    // The cause is discarded, so a missing, unreadable or too large file gives the same message.
    if (!readWholeFile(utf8Text(path), kLargestContentFileBytes, bytes, ignored)) {
        error = trArgs("Нет файла текстуры «%1»", texture.file);
        return false;
    }
    if (!texture.sha256.empty() && texture.sha256 != sha256Hex(bytes)) {
        error = trArgs("Файл текстуры «%1» изменён или повреждён", texture.file);
        return false;
    }
    return true;
}

bool verifySignature(const std::string& message, const std::string& signatureText,
                     const std::vector<std::string>& trustedKeys)
{
    std::string digits;
    // Separators fall out here: "AB:cd 01" is reduced to "ABcd01". What remains must decode to
    // exactly 64 bytes.
    for (const char c : signatureText)
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) digits += c;
    std::vector<std::uint8_t> signature;
    if (!fromHex(digits, signature) || signature.size() != crypto_sign_BYTES) return false;
    // sodium_init returns 1 when the library is already initialised, so only a negative result is
    // a failure.
    if (sodium_init() < 0) return false;
    const auto* text = reinterpret_cast<const unsigned char*>(message.data());
    for (const std::string& keyText : trustedKeys) {
        std::vector<std::uint8_t> key;
        // A malformed key doesn't end the search; an empty list ends in false.
        if (!fromHex(keyText, key) || key.size() != crypto_sign_PUBLICKEYBYTES) continue;
        if (crypto_sign_verify_detached(signature.data(), text, message.size(), key.data()) == 0) return true;
    }
    return false;
}

}  // namespace qor::store
