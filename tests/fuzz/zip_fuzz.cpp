// ZIP archives as catalogue packages and room tour uploads arrive: the central directory, then every
// member extracted with its CRC-32 checked.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "store/zip_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The largest member a reader of a package asks for: a file of up to 2 GiB.
    constexpr std::uint64_t kLargest = 2147483648ull;
    qor::store::ZipReader reader;
    std::string error;
    if (!reader.readDirectory(std::vector<std::uint8_t>(data, data + size), error)) return 0;
    std::vector<std::uint8_t> out;
    for (const qor::store::ZipEntry& entry : reader.entries()) reader.extract(entry, out, error, kLargest);
    if (!reader.entries().empty()) reader.find(reader.entries().front().name, out, error);
    return 0;
}
