/*
 * Reads a ZIP archive held wholly in memory and unpacks single members of it. readDirectory takes
 * over the bytes, finds the end record from the back and turns the central directory into
 * entries_; extract and find then work on those entries and the same bytes_, so readDirectory has
 * to succeed first. Sizes, method and checksum come from the central directory, while the local
 * header serves only to locate the data. A failure returns false with a translated message in
 * error, and extract and find then leave out empty.
 */
#include "store/zip_archive.h"

#include <zlib.h>

#include "base/translation.h"

namespace qor::store {
namespace {

constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kEndSignature = 0x06054b50;
// The fixed parts of the records; the names, extra fields and comments of variable length come on
// top.
constexpr std::uint64_t kEndSize = 22;
constexpr std::uint64_t kCentralSize = 46;
constexpr std::uint64_t kLocalSize = 30;
constexpr std::uint64_t kLongestComment = 65535;
// The size limit that find passes to extract: 2 GiB.
constexpr std::uint64_t kFindLimit = 2147483648ull;
// A deflated member above this size must not shrink by more than 1000 to 1.
constexpr std::uint64_t kRatioFloor = 1048576;

std::uint16_t le16(const std::vector<std::uint8_t>& b, std::uint64_t at)
{
    // There is no range check here: callers first make sure that at + 1 lies inside the buffer.
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

std::uint32_t le32(const std::vector<std::uint8_t>& b, std::uint64_t at)
{
    // The upper half is widened to unsigned before the shift, since a 16-bit value promotes to
    // signed int and 0xFFFF << 16 would not fit in it.
    return std::uint32_t(le16(b, at)) | std::uint32_t(le16(b, at + 2)) << 16;
}

bool fail(std::string& error, std::string message)
{
    error = std::move(message);
    return false;
}

// The position of the end record: the last signature within the comment's reach of the end.
bool findEnd(const std::vector<std::uint8_t>& b, std::uint64_t& at)
{
    // Needs at least kEndSize bytes, which readDirectory checks first; with fewer the unsigned
    // subtraction would wrap around.
    const std::uint64_t last = b.size() - kEndSize;
    const std::uint64_t first = last > kLongestComment ? last - kLongestComment : 0;
    // The condition tests the old value and the body sees the decremented one, so the scan covers
    // last down to first inclusive and also ends correctly when first is 0. For 100 bytes it tries
    // positions 78 to 0.
    for (std::uint64_t pos = last + 1; pos-- > first;) {
        if (le32(b, pos) == kEndSignature) {
            at = pos;
            return true;
        }
    }
    return false;
}

// Inflates raw deflate data into exactly `out.size()` bytes in one call.
bool inflateAll(const std::uint8_t* data, std::uint32_t size, std::vector<std::uint8_t>& out, std::string& error,
                const std::string& name)
{
    z_stream stream{};
    // Negative window bits select raw deflate without zlib's own header and checksum; extract
    // compares the CRC afterwards.
    if (inflateInit2(&stream, -15) != Z_OK) return fail(error, tr("zlib: ошибка инициализации"));
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = size;
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int code = inflate(&stream, Z_FINISH);
    // Data longer than declared fills the output before the stream ends and gives another code;
    // shorter data ends early and fails the total_out comparison.
    const bool whole = code == Z_STREAM_END && stream.total_out == out.size();
    inflateEnd(&stream);
    return whole || fail(error, trArgs("«%1»: данные повреждены (распаковка)", name));
}

}  // namespace

std::uint32_t zipCrc32(const std::uint8_t* data, std::size_t size)
{
    // zlib takes the length as uInt, which can be narrower than size_t, so large input goes in
    // pieces of 1 GiB with the running value carried on. Empty input gives 0.
    constexpr std::size_t kPiece = std::size_t(1) << 30;
    uLong crc = crc32(0, nullptr, 0);
    for (std::size_t done = 0; done < size; done += kPiece)
        crc = crc32(crc, data + done, static_cast<uInt>(std::min(kPiece, size - done)));
    return static_cast<std::uint32_t>(crc);
}

bool ZipReader::readDirectory(std::vector<std::uint8_t> bytes, std::string& error)
{
    bytes_ = std::move(bytes);
    entries_.clear();
    if (bytes_.size() < kEndSize) return fail(error, tr("Файл слишком мал для архива"));
    std::uint64_t end = 0;
    if (!findEnd(bytes_, end)) return fail(error, tr("Это не ZIP-архив (нет центрального каталога)"));
    const std::uint16_t count = le16(bytes_, end + 10);
    const std::uint64_t directorySize = le32(bytes_, end + 12);
    const std::uint64_t directoryOffset = le32(bytes_, end + 16);
    if (count == 0xFFFF || directoryOffset == 0xFFFFFFFFu) return fail(error, tr("ZIP64 не поддерживается"));
    // The sum is made in 64 bits, so two 32-bit fields cannot wrap it. From here on, end bounds
    // the directory reads.
    if (directoryOffset + directorySize > end)
        return fail(error, tr("Архив повреждён: центральный каталог вне файла"));
    std::uint64_t pos = directoryOffset;
    for (int number = 1; number <= count; ++number) {
        // pos never passes end, so the difference cannot wrap, and the length test comes first so
        // that the fixed fields read below are in range.
        if (end - pos < kCentralSize || le32(bytes_, pos) != kCentralSignature)
            return fail(error, trArgs("Архив повреждён: запись каталога %1", number));
        const std::uint64_t nameLength = le16(bytes_, pos + 28);
        // A record with a 5-byte name, no extra field and no comment puts the next one 46 + 5 = 51
        // bytes on.
        const std::uint64_t next = pos + kCentralSize + nameLength + le16(bytes_, pos + 30) + le16(bytes_, pos + 32);
        if (next > end) return fail(error, tr("Архив повреждён: имя файла вне каталога"));
        if (le16(bytes_, pos + 8) & 1) return fail(error, tr("Зашифрованные архивы не поддерживаются"));
        ZipEntry entry;
        entry.name.assign(reinterpret_cast<const char*>(bytes_.data() + pos + kCentralSize), nameLength);
        entry.method = le16(bytes_, pos + 10);
        entry.crc32 = le32(bytes_, pos + 16);
        entry.compressedSize = le32(bytes_, pos + 20);
        entry.uncompressedSize = le32(bytes_, pos + 24);
        entry.localHeaderOffset = le32(bytes_, pos + 42);
        // Names ending in a slash are folders and are left out, so entries_ can hold fewer items
        // than count. The empty test guards back().
        if (entry.name.empty() || entry.name.back() != '/') entries_.push_back(std::move(entry));
        pos = next;
    }
    return true;
}

bool ZipReader::extract(const ZipEntry& entry, std::vector<std::uint8_t>& out, std::string& error,
                        std::uint64_t largest) const
{
    out.clear();
    const std::string& name = entry.name;
    // The declared size is compared before out is resized to it.
    if (entry.uncompressedSize > largest) return fail(error, trArgs("«%1»: файл больше допустимого", name));
    const std::uint64_t header = entry.localHeaderOffset;
    if (bytes_.size() < kLocalSize || header > bytes_.size() - kLocalSize || le32(bytes_, header) != kLocalSignature)
        return fail(error, trArgs("«%1»: повреждён локальный заголовок", name));
    // The lengths are read from the local header, because its extra field may differ in length
    // from the central one.
    const std::uint64_t start = header + kLocalSize + le16(bytes_, header + 26) + le16(bytes_, header + 28);
    if (start + entry.compressedSize > bytes_.size()) return fail(error, trArgs("«%1»: данные вне архива", name));
    const std::uint8_t* data = bytes_.data() + start;
    if (entry.method == 0) {
        if (entry.compressedSize != entry.uncompressedSize)
            return fail(error, trArgs("«%1»: размер не совпадает", name));
        out.assign(data, data + entry.compressedSize);
    } else if (entry.method == 8) {
        // An output of 2,000,000 bytes needs at least 2,000 packed bytes to pass.
        if (entry.uncompressedSize > kRatioFloor && entry.compressedSize < entry.uncompressedSize / 1000)
            return fail(error, trArgs("«%1»: подозрительная степень сжатия — файл отклонён", name));
        // An empty member skips zlib; its checksum is still compared below, against 0.
        if (entry.uncompressedSize > 0) {
            out.resize(entry.uncompressedSize);
            if (!inflateAll(data, entry.compressedSize, out, error, name)) {
                out.clear();
                return false;
            }
        }
    } else {
        return fail(error, trArgs("«%1»: метод сжатия %2 не поддерживается", name, entry.method));
    }
    if (zipCrc32(out.data(), out.size()) != entry.crc32) {
        out.clear();
        return fail(error, trArgs("«%1»: контрольная сумма не совпадает", name));
    }
    return true;
}

bool ZipReader::find(const std::string& name, std::vector<std::uint8_t>& out, std::string& error) const
{
    // With duplicate names the first entry in directory order is taken.
    for (const ZipEntry& entry : entries_)
        if (entry.name == name) return extract(entry, out, error, kFindLimit);
    out.clear();
    return fail(error, trArgs("В архиве нет «%1»", name));
}

}  // namespace qor::store
