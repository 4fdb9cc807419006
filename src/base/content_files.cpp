#include "base/content_files.h"

#include <fstream>
#include <iterator>

#include <sodium.h>

#include "base/translation.h"

namespace qor {
namespace {

std::string digestHex(const void* data, std::size_t size)
{
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, static_cast<const unsigned char*>(data), size);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * sizeof digest);
    for (const unsigned char byte : digest) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xF];
    }
    return hex;
}

}  // namespace

std::filesystem::path utf8Path(const std::string& utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error)
{
    std::ifstream in(utf8Path(path), std::ios::binary);
    if (!in) {
        error = trArgs("Файл «%1» не открывается", path);
        return false;
    }
    // Read by the size the file reports; whatever follows (a file still growing) is read on.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0);
    bytes.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    in.clear();
    bytes.insert(bytes.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

std::string sha256Hex(const std::vector<std::uint8_t>& bytes) { return digestHex(bytes.data(), bytes.size()); }

std::string sha256Hex(const std::string& bytes) { return digestHex(bytes.data(), bytes.size()); }

}  // namespace qor
