// The piece-kind legend, the start mark and the floor tile marks.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "base/ids.h"
#include "base/translation.h"
#include "layout/lay_pattern.h"
#include "model/catalog.h"
#include "model/room.h"
#include "room/object_geometry.h"
#include "sheet/position_marks.h"
#include "sheet/stroke_font.h"
#include "sheet/tile_legend.h"
#include "sheet/text_clearance.h"
#include "surface/resolve_surface.h"

namespace qor::sheet {
namespace {

// Draws the swatch row, the start cross and the position labels of a floor plan onto the sheet.
// Faces and objects come in model millimetres and pass through the view, while sizes such as the
// cross arms are sheet millimetres. startMark looks for room among the texts already drawn, so the
// cut numbers have to come before it. Which raised faces get labels is read from their keys.
constexpr std::uint32_t kStartRed = 0xC62828;

// The group of a solid's or shower zone's faces: the key up to the first ':' from its eighth character.
std::string groupOf(const std::string& key)
{
    // The search starts past the colon of either prefix: "solid:ab:top" gives "solid:ab" and
    // "shower:x:top" gives "shower:x".
    const std::size_t colon = key.find(':', 7);
    return colon == std::string::npos ? key : key.substr(0, colon);
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
bool endsWith(std::string_view text, std::string_view suffix)
{
    // The size test comes first, as the subtraction would wrap for a shorter text and substr would
    // throw.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool isRaisedTop(const std::string& key)
{
    if (startsWith(key, "solid:")) return endsWith(key, ":top");
    return startsWith(key, "shower:") && (key.find(":face:") != std::string::npos || endsWith(key, ":top"));
}

}  // namespace

void tileLegend(Sheet& sheet, bool tileColours)
{
    const std::pair<std::uint32_t, std::string> entries[] = {
        tileColours ? std::pair{0xC9C2B6u, tr("целая — тон плитки П…")} : std::pair{0xEDE8DFu, tr("целая")},
        tileColours ? std::pair{0xE4E0D9u, tr("подрезка — светлее")} : std::pair{0xBFD7F2u, tr("подрезка")},
        {0xF2B8B8u, tr("узкая подрезка")},
        {0xE9D38Cu, tr("декор")},
    };
    double x = 24;
    for (const auto& [colour, label] : entries) {
        addRect(sheet, x, 9, 5, 3.5, {0x6B6B6B, 0.1, 0}, {colour, true});
        addText(sheet, {x + 6.5, 9.6}, label, 2.5);
        // The swatch takes 5, the gap to the label 1.5 and the gap after it 6: a label 20 wide
        // moves the next swatch on by 32.5, one 15 wide by the least step of 32.
        x += std::max(32.0, textWidth(label, 2.5) + 6.5 + 6);
    }
}

void startMark(Sheet& sheet, const View& view, const layout::LayoutParams& params, const geom::Box& faceBox)
{
    const geom::Vec2 p = layout::wrapToLattice(params, {faceBox.minX + 1, faceBox.minY + 1});
    // The lattice corner may fall outside a small face; more than 1 mm out, the face gets no mark.
    if (p.x < faceBox.minX - 1 || p.x > faceBox.maxX + 1 || p.y < faceBox.minY - 1 || p.y > faceBox.maxY + 1) return;
    const geom::Vec2 s = mapPoint(view, p);
    const Stroke red{kStartRed, 0.35, 0};
    addLine(sheet, {s.x - 4, s.y}, {s.x + 4, s.y}, red);
    addLine(sheet, {s.x, s.y - 4}, {s.x, s.y + 4}, red);
    // In a quarter of the cross clear of the texts already drawn (cut numbers, level marks), nearest
    // first; over the numbers in the first quarter when every spot is taken.
    const std::string label = tr("старт");
    const double w = textWidth(label, 2.5);
    std::vector<geom::Vec2> candidates;
    // All four quarters are listed at one distance before the next. On the left the width is taken
    // off so that the text ends near the cross: with s.x 50, w 9 and step 3 it runs from 36.5 to
    // 45.5.
    for (const double step : {0.0, 3.0, 6.0})
        for (const geom::Vec2 quarter : {geom::Vec2{1, 1}, geom::Vec2{-1, 1}, geom::Vec2{1, -1}, geom::Vec2{-1, -1}})
            candidates.push_back({quarter.x > 0 ? s.x + 1.5 + step : s.x - 1.5 - step - w,
                                  quarter.y > 0 ? s.y + 1.5 + step : s.y - 4.5 - step});
    const geom::Vec2 at = freeTextSpot(sheet, label, 2.5, candidates, 0.5).value_or(candidates.front());
    addText(sheet, at, label, 2.5, 0, 0, false, kStartRed);
    // This marks the sheet's last text, so it has to follow addText directly. Passing the current
    // path count claims no paths for the label, so the cross stays on its corner when the label
    // moves.
    notePlacedText(sheet, sheet.paths.size(), s, true);
}

void markFloorTiles(Sheet& sheet, const View& view, const model::Room& room, const model::Catalog& catalog,
                    const model::ProjectEstimate& estimate, const std::vector<model::ResolvedSurface>& surfaces)
{
    PositionMarks marks(estimate, &catalog);
    const PointMap map = pointMap(view);
    // Objects standing on the floor (below 800 mm) keep labels away; solids only from the floor itself.
    std::vector<geom::Polygon> objects;
    for (const model::Object& object : room.objects) {
        const model::Asset* asset = catalog.findAsset(object.asset);
        if (asset && object.pos[2] < 800) objects.push_back(mapRing(view, model::objectFootprint(object, *asset)));
    }
    // A copy, so that `objects` stays without the solids: raised tops are marked against it, as a
    // solid's own footprint would cover its top.
    std::vector<geom::Polygon> obstacles = objects;
    for (const model::Solid& solid : room.solids)
        if (solid.footprint.size() >= 3) obstacles.push_back(mapRing(view, solid.footprint));
    for (const model::ResolvedSurface& face : surfaces) {
        const std::string& key = face.surface.key;
        if (key == model::floorKey()) markSurface(marks, sheet, map, face, obstacles, "");
        else if (isRaisedTop(key)) markSurface(marks, sheet, map, face, objects, groupOf(key));
    }
    // The legend comes last because the same PositionMarks has gone through the faces above.
    tilePositions(marks, sheet);
}

}  // namespace qor::sheet
