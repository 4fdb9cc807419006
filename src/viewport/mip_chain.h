#pragma once
// Mipmap levels of a picture made on the processor, in the decoding jobs: the driver's own
// generation draws each level with a program of its own, which a software renderer compiles on the
// window's thread at a start's first picture.

#include <vector>

#include <QImage>

namespace qor::viewport {

/// The levels below an RGBA8888 picture down to 1 × 1, each half the size of the one above (rounded
/// down) and the mean of its 2 × 2 texels: averaged in linear light where `srgb` (as GL filters an
/// sRGB texture), as stored otherwise; alpha as stored. None for a null picture.
std::vector<QImage> mipChain(const QImage& picture, bool srgb);

}  // namespace qor::viewport
