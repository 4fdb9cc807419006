#pragma once
// Whole content files and their digests: reading a file into memory, the SHA-256 hex text that
// names and checks library textures, and hex text in both directions.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qor {

/// The file system's path for a UTF-8 path text.
std::filesystem::path utf8Path(const std::string& utf8);
/// The UTF-8 text of a file system path, the way back from utf8Path.
std::string utf8Text(const std::filesystem::path& path);
/// Why readWholeFile gave no bytes.
enum class ReadRefusal : std::int32_t {
    None,      ///< read
    Unopened,  ///< missing, no regular file, or unreadable
    TooLarge,  ///< longer than the caller's largest size
    NoMemory,  ///< the memory left could not hold it
};

/// Reads the whole file into bytes (replacing them), at most `largest` of them. A file that reports
/// a larger size is refused unread; any other is read in chunks to its end whatever size it reports,
/// so that one reporting none (under /proc) or still growing costs no more than the cap. False with
/// a text naming the file: "Файл «…» не открывается", "Файл «…» больше допустимого (до …)" with the
/// cap, or "Недостаточно памяти, чтобы прочитать файл «…»"; a given `refusal` says which. The error is
/// set only on failure.
bool readWholeFile(const std::string& path, std::uint64_t largest, std::vector<std::uint8_t>& bytes,
                   std::string& error, ReadRefusal* refusal = nullptr);
/// A cap on a file's size in words: whole gigabytes, megabytes or kilobytes of 1 024, else bytes.
std::string byteLimitText(std::uint64_t bytes);
/// The largest content file read whole: a picture, model or light profile of a catalogue package or
/// a content folder, up to the 2 GiB a package allows one file.
inline constexpr std::uint64_t kLargestContentFileBytes = std::uint64_t{2} << 30;

/// Whether readWholeFile would open the file (its size and the memory left aside), found without
/// reading it.
bool wholeFileReadable(const std::string& path);
/// The SHA-256 digest of the bytes as 64 lower-case hexadecimal digits.
std::string sha256Hex(const std::vector<std::uint8_t>& bytes);
/// The same digest of bytes held in a text.
std::string sha256Hex(const std::string& bytes);
/// The bytes as two lower-case hexadecimal digits each, high nibble first.
std::string toHex(const std::uint8_t* data, std::size_t size);
/// Decodes hexadecimal text of either case into bytes (replacing them); false for an odd length or a
/// character that is not a hex digit (the bytes then hold what was decoded before it).
bool fromHex(std::string_view text, std::vector<std::uint8_t>& bytes);

}  // namespace qor
