#pragma once
// Reading Radiance .hdr panoramas (flat and new run-length scanlines, "-Y h +X w" orientation only)
// into linear images.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "scene/picture/linear_image.h"

namespace qor::scene {

/// Decodes a Radiance .hdr file; false with a translated message on anything it cannot read. A
/// failed read leaves the image with the rows decoded so far.
bool readHdr(const std::vector<std::uint8_t>& data, LinearImage& image, std::string& error);

/// Reads one scanline of width RGBE pixels (width × 4 bytes) from data at cursor, advancing it.
bool readHdrScanline(const std::vector<std::uint8_t>& data, std::size_t& cursor, int width,
                     std::vector<std::uint8_t>& scanline, std::string& error);

/// Reads the .hdr file at a UTF-8 path.
bool findPanorama(const std::string& path, LinearImage& image, std::string& error);

namespace detail {

/// The bytes from cursor up to the next line feed (not included); the cursor moves past the line
/// feed, or to the end of the data when there is none.
std::string readLine(const std::vector<std::uint8_t>& data, std::size_t& cursor);

}  // namespace detail

}  // namespace qor::scene
