#include "base/content_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <new>
#include <stdexcept>

#include <sodium.h>

#include "base/number_format.h"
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

namespace {

// Reads what is left of the stream onto the bytes, no more than `largest` in all; false when more
// follows. Each read asks for a whole chunk, so files that take only aligned reads (/proc) read too.
bool readUpTo(std::ifstream& in, std::uint64_t largest, std::vector<std::uint8_t>& bytes)
{
    std::vector<char> chunk(std::size_t{64} << 10);
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (got > largest - bytes.size()) return false;
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got));
    }
    return true;
}

}  // namespace

std::string byteLimitText(std::uint64_t bytes)
{
    constexpr std::uint64_t kKib = 1024, kMib = kKib << 10, kGib = kMib << 10;
    if (bytes >= kGib && bytes % kGib == 0) return trArgs("%1 ГБ", groupDigits(unsignedText(bytes / kGib)));
    if (bytes >= kMib && bytes % kMib == 0) return trArgs("%1 МБ", groupDigits(unsignedText(bytes / kMib)));
    if (bytes >= kKib && bytes % kKib == 0) return trArgs("%1 КБ", groupDigits(unsignedText(bytes / kKib)));
    return trArgs("%1 байт", groupDigits(unsignedText(bytes)));
}

bool readWholeFile(const std::string& path, std::uint64_t largest, std::vector<std::uint8_t>& bytes,
                   std::string& error, ReadRefusal* refusal)
{
    const auto refuse = [&](ReadRefusal why, std::string text) {
        bytes.clear();
        bytes.shrink_to_fit();
        if (refusal) *refusal = why;
        error = std::move(text);
        return false;
    };
    if (refusal) *refusal = ReadRefusal::None;
    std::ifstream in = openRegular(path);
    if (!in.is_open() || !in) return refuse(ReadRefusal::Unopened, trArgs("Файл «%1» не открывается", path));
    const std::string tooLarge = trArgs("Файл «%1» больше допустимого (до %2)", path, byteLimitText(largest));
    // The reported size only refuses: a sparse giant is not read at all, and no size is trusted to
    // say how much follows.
    std::error_code status;
    const std::uintmax_t reported = std::filesystem::file_size(utf8Path(path), status);
    if (!status && reported > largest) return refuse(ReadRefusal::TooLarge, tooLarge);
    try {
        bytes.clear();
        bytes.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(status ? 0 : reported, largest)));
        if (!readUpTo(in, largest, bytes)) return refuse(ReadRefusal::TooLarge, tooLarge);
    } catch (const std::bad_alloc&) {
        return refuse(ReadRefusal::NoMemory, trArgs("Недостаточно памяти, чтобы прочитать файл «%1»", path));
    } catch (const std::length_error&) {
        return refuse(ReadRefusal::NoMemory, trArgs("Недостаточно памяти, чтобы прочитать файл «%1»", path));
    }
    if (in.bad()) return refuse(ReadRefusal::Unopened, trArgs("Файл «%1» не открывается", path));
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
