#pragma once
// A small PNG codec for the pictures of the glTF export: 8-bit RGB writing, reading one 8-bit
// channel of grey, grey-alpha, RGB or RGBA pictures (not interlaced), and the metallic-roughness
// picture made from a grey roughness map.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qor::scene {

/// A complete PNG file of an RGB picture (height rows of width × 3 bytes, top row first; pixels the
/// bytes lack are black). False with the reason, `png` emptied, when a side is below 1: PNG has no
/// picture without pixels.
bool writePng(int width, int height, const std::vector<std::uint8_t>& rgb, std::vector<std::uint8_t>& png,
              std::string& error);

/// Appends a chunk: data length, the four type characters, the data and its CRC-32.
void appendPngChunk(std::vector<std::uint8_t>& out, std::string_view type, const std::vector<std::uint8_t>& data);

/// Appends a 32-bit value, most significant byte first.
void appendBe32(std::vector<std::uint8_t>& out, std::uint32_t value);

/// One channel of an 8-bit PNG (the last one when the picture has fewer), width × height bytes in
/// row order; false for anything outside the supported subset or damaged.
bool readPngChannel(const std::vector<std::uint8_t>& png, int& width, int& height, std::vector<std::uint8_t>& out,
                    int channel);

/// Undoes the row filters of height rows of 1 + rowBytes bytes (filter byte first) in place.
void unfilterPng(std::vector<std::uint8_t>& rows, int height, int rowBytes, int bytesPerPixel);

/// The Paeth predictor of PNG's filter 4.
std::uint8_t paeth(std::uint8_t left, std::uint8_t up, std::uint8_t upLeft);

/// The glTF metallic-roughness PNG of a grey roughness PNG (red 255, green its grey, blue 0); empty
/// when the input cannot be read.
std::vector<std::uint8_t> metallicRoughnessPng(const std::vector<std::uint8_t>& png);

}  // namespace qor::scene
