#pragma once
// Saving a linear RGB float picture as a single-part, scan-line, uncompressed OpenEXR file.

#include <string>
#include <vector>

namespace qor::pathtrace {

/// Writes rgb (R, G, B per pixel, rows from the top) to path, replacing a file there only once the
/// whole new file is on disk; false with the message otherwise.
bool writeExr(const std::string& path, const std::vector<float>& rgb, int width, int height, std::string& error);

}  // namespace qor::pathtrace
