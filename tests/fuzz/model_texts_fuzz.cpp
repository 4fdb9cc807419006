// The short texts of project files, catalogues and tool calls that name or point at things: view
// anchors of annotations, finish colours, slope schemes, drain covers, wall items, outlets, finish
// bases and layout anchor modes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "layout/layout_params.h"
#include "model/anchor_ref.h"
#include "model/niche.h"
#include "model/opening.h"
#include "model/shower_zone.h"
#include "model/surface_finish.h"
#include "surface/slope_schemes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace qor::model;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    parseAnchorRef(text);
    parseFinishColor(text, 0xFFFFFFu);
    SlopeScheme scheme{};
    parseSlopeScheme(text, scheme);
    DrainCover cover{};
    parseDrainCover(text, cover);
    WallItemKind item{};
    parseWallItemKind(text, item);
    OutletLine outlet{};
    parseOutlet(text, outlet);
    FinishBase base{};
    parseFinishBase(text, base);
    qor::layout::parseAnchorMode(text);
    return 0;
}
