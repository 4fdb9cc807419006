#pragma once
// Colour looks: ".cube" lookup tables read from files and applied to display-encoded colours.

#include <string>
#include <vector>

#include "pathtrace/photo_records.h"

namespace qor::pathtrace {

/// A 1D or 3D colour lookup table; size 0 is no table.
struct Lut {
    int size = 0;
    bool is3D = true;
    std::vector<float> table;  ///< RGB per entry; 3D: red fastest, then green, then blue
    float domainMin[3] = {0.0F, 0.0F, 0.0F};
    float domainMax[3] = {1.0F, 1.0F, 1.0F};

    /// Looks one colour up in place; nothing without a table.
    void apply(float rgb[3]) const;
};

/// Reads a ".cube" file through the reader (or the file system) and parses it.
bool loadLut(const std::string& path, const FileReader& reader, Lut& out, std::string& error);
/// Parses the text of a ".cube" file; on failure one message, out holds what was read.
bool parseCubeLut(const std::string& text, Lut& out, std::string& error);

}  // namespace qor::pathtrace
