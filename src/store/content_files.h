#pragma once
// Content helpers of the catalogue code: writing a file so that readers never see half of it, the
// check of a library texture against its stored digest and the Ed25519 check of a signed file
// against the trusted publisher keys. Reading whole files and hex digests live in base/content_files.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/content_files.h"
#include "model/sku.h"

namespace qor::store {

/// Writes the bytes to a temporary file beside the target and renames it over the target, creating
/// the parent folders first; false with the cause and the file ("Нет места на диске — «…»"). A
/// failure leaves the target as it was and no temporary file.
bool writeFileAtomic(const std::filesystem::path& target, const std::uint8_t* data, std::size_t size,
                     std::string& error);
/// Whether the texture's file exists under the library root and, when the reference carries a
/// digest, still has it; "Нет файла текстуры «…»" or "Файл текстуры «…» изменён или повреждён".
bool checkTextureFile(const std::string& libraryRoot, const model::TextureRef& texture, std::string& error);
/// Whether the hex signature text (any non-hex characters dropped) is a valid Ed25519 signature of
/// the message by one of the trusted public keys (64 hex digits each; others are skipped).
bool verifySignature(const std::string& message, const std::string& signatureText,
                     const std::vector<std::string>& trustedKeys);
/// A path as UTF-8 text with forward slashes, as messages show it.
std::string displayPath(const std::filesystem::path& path);

}  // namespace qor::store
