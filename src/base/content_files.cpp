#include "base/content_files.h"

#include <filesystem>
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
    return toHex(digest, sizeof digest);
}

int hexNibble(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::filesystem::path utf8Path(const std::string& utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string utf8Text(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

namespace {

// The file opened for reading; closed when it is no regular file. A folder opens as a stream on Linux
// and reports an absurd size, so only regular files are opened.
std::ifstream openRegular(const std::string& path)
{
    std::error_code status;
    std::ifstream in;
    if (std::filesystem::is_regular_file(utf8Path(path), status)) in.open(utf8Path(path), std::ios::binary);
    return in;
}

}  // namespace

bool wholeFileReadable(const std::string& path)
{
    const std::ifstream in = openRegular(path);
    return in.is_open() && in;
}

bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error)
{
    std::ifstream in = openRegular(path);
    if (!in.is_open() || !in) {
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

std::string toHex(const std::uint8_t* data, std::size_t size)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * size);
    for (std::size_t i = 0; i < size; ++i) {
        hex += kDigits[data[i] >> 4];
        hex += kDigits[data[i] & 0xF];
    }
    return hex;
}

bool fromHex(std::string_view text, std::vector<std::uint8_t>& bytes)
{
    bytes.clear();
    if (text.size() % 2 != 0) return false;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = hexNibble(text[i]);
        const int low = hexNibble(text[i + 1]);
        if (high < 0 || low < 0) return false;
        bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
    }
    return true;
}

}  // namespace qor
