/*
 * Builds a ZIP archive in memory. Each addFile call ends in add, which appends a local header, the
 * name and the data to bytes_ and keeps the entry in members_; finish then writes the central
 * directory and the end record from those entries. Offsets are positions in bytes_, so the buffer
 * only grows until finish hands it over, which leaves the writer empty.
 */
#include "store/zip_archive.h"

#include <zlib.h>

namespace qor::store {
namespace {

constexpr std::uint16_t kVersion = 20;
constexpr std::uint16_t kUtf8Names = 0x0800;
// The packed form is years since 1980 times 512, plus month times 32, plus day: 0 + 32 + 1 = 33.
// The output therefore does not depend on the clock.
constexpr std::uint16_t kDate1980 = 33;  // 1 January 1980

void put16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    // The low byte goes first, as the format requires: 0x0800 is written as 00 08.
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// The fields that the local header and the central record share, from "version needed" on.
void putCommon(std::vector<std::uint8_t>& out, const ZipEntry& e)
{
    put16(out, kVersion);
    put16(out, kUtf8Names);
    put16(out, e.method);
    put16(out, 0);
    put16(out, kDate1980);
    put32(out, e.crc32);
    put32(out, e.compressedSize);
    put32(out, e.uncompressedSize);
    put16(out, static_cast<std::uint32_t>(e.name.size()));
    // The extra field length: none is written, so in a local record the data follows the name
    // directly.
    put16(out, 0);
}

// Raw deflate at level 9 in one call; empty when zlib refuses.
std::vector<std::uint8_t> deflateRaw(const std::uint8_t* data, std::size_t size)
{
    z_stream stream{};
    // Negative window bits give raw deflate, the form that method 8 means and that the reader
    // inflates.
    if (deflateInit2(&stream, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    // deflateBound is the worst case for this size, which lets a single Z_FINISH call complete.
    std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(size)));
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(size);
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const bool done = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    // Cuts the worst-case buffer to the real length. An empty result makes add store the data
    // unpacked.
    out.resize(done ? stream.total_out : 0);
    deflateEnd(&stream);
    return out;
}

}  // namespace

void ZipWriter::addFile(const std::string& name, const std::vector<std::uint8_t>& data, bool compress)
{
    add(name, data.data(), data.size(), compress);
}

void ZipWriter::addFile(const std::string& name, std::string_view data, bool compress)
{
    add(name, reinterpret_cast<const std::uint8_t*>(data.data()), data.size(), compress);
}

void ZipWriter::add(const std::string& name, const std::uint8_t* data, std::size_t size, bool compress)
{
    ZipEntry entry;
    entry.name = name;
    entry.crc32 = zipCrc32(data, size);
    entry.uncompressedSize = static_cast<std::uint32_t>(size);
    // Taken before anything is appended, so it points at the signature of this member's local
    // header.
    entry.localHeaderOffset = static_cast<std::uint32_t>(bytes_.size());
    std::vector<std::uint8_t> packed;
    if (compress && size > 0) packed = deflateRaw(data, size);
    // Packed data is kept only if it is strictly smaller; otherwise, and after a failed
    // deflateRaw, the member is stored with method 0 and both sizes equal, as the reader demands.
    const bool deflated = !packed.empty() && packed.size() < size;
    entry.method = deflated ? 8 : 0;
    entry.compressedSize = static_cast<std::uint32_t>(deflated ? packed.size() : size);

    put32(bytes_, 0x04034b50);
    putCommon(bytes_, entry);
    bytes_.insert(bytes_.end(), name.begin(), name.end());
    if (deflated) bytes_.insert(bytes_.end(), packed.begin(), packed.end());
    else bytes_.insert(bytes_.end(), data, data + size);
    members_.push_back(std::move(entry));
}

std::vector<std::uint8_t> ZipWriter::finish()
{
    const auto directoryOffset = static_cast<std::uint32_t>(bytes_.size());
    for (const ZipEntry& entry : members_) {
        put32(bytes_, 0x02014b50);
        put16(bytes_, kVersion);  // made by
        putCommon(bytes_, entry);
        put16(bytes_, 0);  // comment length
        put16(bytes_, 0);  // disk number start
        put16(bytes_, 0);  // internal attributes
        put32(bytes_, 0);  // external attributes
        put32(bytes_, entry.localHeaderOffset);
        bytes_.insert(bytes_.end(), entry.name.begin(), entry.name.end());
    }
    // Measured before the end record is appended, which does not belong to the directory.
    const auto directorySize = static_cast<std::uint32_t>(bytes_.size() - directoryOffset);
    const auto count = static_cast<std::uint32_t>(members_.size());
    put32(bytes_, 0x06054b50);
    put16(bytes_, 0);
    put16(bytes_, 0);
    // The format asks for the count on this disk and the count in total; in an archive of one part
    // they are equal.
    put16(bytes_, count);
    put16(bytes_, count);
    put32(bytes_, directorySize);
    put32(bytes_, directoryOffset);
    put16(bytes_, 0);
    members_.clear();
    return std::exchange(bytes_, {});
}

}  // namespace qor::store
