#pragma once
// The photo renderers the photo window and the room tour make, behind one seam that tests replace,
// and the picture decoder they hand them.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "pathtrace/photo_records.h"

namespace qor::ui {

/// Decodes a picture file's bytes for the photo renderer: RGBA8888 rows without gaps.
bool decodePhotoImage(const std::vector<std::uint8_t>& bytes, int& width, int& height, std::vector<std::uint8_t>& rgba);

/// Makes a photo renderer.
using RendererFactory = std::function<std::unique_ptr<pathtrace::IPhotoRenderer>()>;
/// The graphics-card renderer (automatic backend, falling back by itself); tests script their own.
RendererFactory& gpuRendererFactory();
/// The processor renderer; tests script their own.
RendererFactory& cpuRendererFactory();

}  // namespace qor::ui
