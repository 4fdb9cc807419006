// Radiance .hdr panoramas that a user picks as the landscape or sky of a photo render.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "scene/picture/radiance_hdr.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> bytes(data, data + size);
    qor::scene::LinearImage image;
    std::string error;
    qor::scene::readHdr(bytes, image, error);
    return 0;
}
