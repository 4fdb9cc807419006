// Pattern files of a pattern folder, of either version, accepted into the pattern library the way
// the folder loader does and then laid on a small face.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "layout/lay_pattern.h"
#include "layout/pattern_file.h"
#include "layout/pattern_library.h"
#include "library_state.h"

namespace {

using namespace qor;

// A 1.2 × 0.9 m face with a 200 mm square hole, laid in 300 × 150 tiles with a 2 mm joint at the
// pattern's own angle, as a finish takes a newly chosen pattern.
void layOnSmallFace(const layout::Pattern& pattern)
{
    const geom::Shape face{{{0, 0}, {1200, 0}, {1200, 900}, {0, 900}},
                           {{{500, 300}, {500, 500}, {700, 500}, {700, 300}}}};
    layout::LayoutParams params;
    params.patternId = pattern.id;
    params.angle = pattern.defaultAngle;
    params.tileL = 300.0;
    params.tileW = 150.0;
    layout::layPattern(face, params);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const fuzz::PatternLibraryScope library;
    layout::Pattern pattern;
    std::string error;
    if (!layout::parsePattern(text, pattern, &error)) return 0;
    const layout::Pattern parsed = pattern;
    const bool accepted = pattern.custom ? layout::installPattern(std::move(pattern), &error)
                                         : layout::addPattern(std::move(pattern), &error);
    // A built-in id is refused or, with other content, would lay the built-in pattern: skip it.
    const layout::Pattern* known = layout::findPattern(parsed.id);
    if (accepted && known && *known == parsed) layOnSmallFace(parsed);
    return 0;
}
