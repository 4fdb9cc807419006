#pragma once
// The small ZIP implementation of catalogue packages and room tour uploads: a reader over an archive
// held in memory and a writer that builds one. Classic ZIP only: no ZIP64, no encryption, methods 0
// (stored) and 8 (deflate); sizes and CRC-32 come from the central directory.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qor::store {

/// One member of an archive as its central directory record gives it.
struct ZipEntry {
    std::string name;  ///< the record's name bytes (UTF-8 expected)
    std::uint32_t crc32 = 0;
    std::uint32_t compressedSize = 0;
    std::uint32_t uncompressedSize = 0;
    std::uint16_t method = 0;
    std::uint32_t localHeaderOffset = 0;  ///< from the start of the archive
};

/// Reads the members of an archive held whole in memory.
class ZipReader {
public:
    /// Takes the archive over and reads its central directory; false with the error text when the
    /// archive is not a ZIP archive this reader supports.
    bool readDirectory(std::vector<std::uint8_t> bytes, std::string& error);
    /// The members in central-directory order, folders left out.
    const std::vector<ZipEntry>& entries() const { return entries_; }
    /// Extracts a member of at most `largest` bytes with its CRC-32 checked; on failure the output is
    /// empty and the error text says why.
    bool extract(const ZipEntry& entry, std::vector<std::uint8_t>& out, std::string& error,
                 std::uint64_t largest) const;
    /// Extracts the first member of exactly this name (at most 2 GiB); "В архиве нет «…»" when none.
    bool find(const std::string& name, std::vector<std::uint8_t>& out, std::string& error) const;

private:
    std::vector<std::uint8_t> bytes_;
    std::vector<ZipEntry> entries_;
};

/// The most members an archive without ZIP64 holds: its count field has 16 bits, and 0xFFFF there
/// announces ZIP64 to readers (this one refuses it).
inline constexpr std::size_t kMostZipEntries = 0xFFFE;

/// Builds an archive in memory, member by member.
class ZipWriter {
public:
    /// Appends a member; with `compress` it is deflated when that makes it shorter, else stored.
    void addFile(const std::string& name, const std::vector<std::uint8_t>& data, bool compress);
    /// The same for a member held in a text.
    void addFile(const std::string& name, std::string_view data, bool compress);
    /// Appends the central directory and end record and hands the archive over; the writer is empty
    /// afterwards.
    std::vector<std::uint8_t> finish();

private:
    void add(const std::string& name, const std::uint8_t* data, std::size_t size, bool compress);

    std::vector<std::uint8_t> bytes_;
    std::vector<ZipEntry> members_;
};

/// The zlib CRC-32 of any number of bytes.
std::uint32_t zipCrc32(const std::uint8_t* data, std::size_t size);

}  // namespace qor::store
