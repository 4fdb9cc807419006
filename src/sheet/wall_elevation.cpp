// The elevation of one finished wall, seen from inside the room: its tiles and start mark, cut
// numbers, holes, openings, the sides of bath screens along it, niches with their backs, shelves
// and labels, the objects in front of it, its annotations, the tile labels and legends.
#include <string>
#include <utility>
#include <vector>

#include "base/ids.h"
#include "base/translation.h"
#include "model/anchor_ref.h"
#include "model/room.h"
#include "sheet/annotations.h"
#include "sheet/elevation_objects.h"
#include "sheet/cut_numbers.h"
#include "sheet/position_marks.h"
#include "sheet/sheet_set.h"
#include "sheet/stroke_font.h"
#include "sheet/surface_tiles.h"
#include "sheet/tile_legend.h"
#include "sheet/title_block.h"
#include "sheet/text_clearance.h"
#include "geom/polygon.h"
#include "surface/bath_screen.h"
#include "surface/face_list.h"
#include "surface/niche_faces.h"
#include "surface/resolve_surface.h"
#include "surface/room_surfaces.h"

namespace qor::sheet {

namespace {

constexpr std::uint32_t kGrey = 0x555555;
const Fill kWhite{0xFFFFFF, true};

// What the builder gathers while it draws: the faces drawn through sub-views and the label obstacles.
struct Elevation {
    Sheet& sheet;
    const View& view;
    const model::Room& room;
    const model::Catalog& catalog;
    const model::ProjectEstimate& estimate;
    const SheetOptions& options;
    const Faces& faces;
    std::vector<std::pair<View, const model::ResolvedSurface*>> subViews;
    std::vector<geom::Polygon> wallObstacles;
};

void closedRing(Sheet& sheet, geom::Polygon ring, double width, Fill fill)
{
    addPath(sheet, {{std::move(ring)}, true, {0, width, 0}, true, fill});
}

// A face drawn through its own sub-view: its tiles and, with numbering, its cut numbers.
void drawSubFace(Elevation& e, const View& sub, const model::ResolvedSurface& face)
{
    e.subViews.emplace_back(sub, &face);
    drawComposite(e.sheet, sub, face, e.catalog, e.options);
    if (e.options.numberPieces)
        drawPieceNumbers(e.sheet, pointMap(sub), e.estimate, e.room.id, face.surface.key, nullptr);
}

void drawOpenings(Elevation& e, int wall)
{
    for (const model::Opening& opening : e.room.openings) {
        if (opening.wall != wall || (opening.kind == model::OpeningKind::Hatch && opening.tiledHatch)) continue;
        const geom::Polygon ring = mapRing(e.view, geom::rect(opening.x, opening.y, opening.w, opening.h));
        e.wallObstacles.push_back(ring);
        closedRing(e.sheet, ring, 0.5, kWhite);
        if (opening.kind == model::OpeningKind::Door || opening.kind == model::OpeningKind::Window) {
            drawElevationOpening(e.sheet, e.view, e.room, opening);
            continue;
        }
        const geom::Box b = geom::bounds(ring);
        addLine(e.sheet, {b.minX, b.minY}, {b.maxX, b.maxY}, {kGrey, 0.18, 0});
        addLine(e.sheet, {b.minX, b.maxY}, {b.maxX, b.minY}, {kGrey, 0.18, 0});
    }
}

void drawScreenSides(Elevation& e, int wall)
{
    for (const model::Solid& solid : e.room.solids) {
        if (solid.kind != model::SolidKind::BathScreen || solid.footprint.empty()) continue;
        for (int i = 0; i < static_cast<int>(solid.footprint.size()); ++i) {
            const model::FaceFrame frame = model::solidSideFrame(e.room, solid, i);
            if (!frame.valid) continue;
            const std::optional<double> offset = model::alongWallOffset(e.room, frame, wall);
            if (!offset) continue;
            const View sub{{(*offset - e.view.base.x) / e.view.scale + e.view.origin.x,
                            (solid.elevation - e.view.base.y) / e.view.scale + e.view.origin.y},
                           {0, 0},
                           e.view.scale};
            const geom::Polygon ring = mapRing(sub, geom::rect(0, 0, frame.width, solid.height));
            closedRing(e.sheet, ring, 0.35, kWhite);
            if (const model::ResolvedSurface* face = findFace(e.faces, frame.key)) drawSubFace(e, sub, *face);
            closedRing(e.sheet, ring, 0.5, {});
        }
    }
}

// Room kept between a niche's caption and any other text, so that the two read apart.
constexpr double kNicheCaptionGap = 0.8;

// The caption keeps off the other texts and out of the outlines: the face's, its openings', holes'
// and niches' (`lines`).
void placeNicheLabel(Sheet& sheet, const geom::Box& niche, const geom::Box& face, const std::string& label,
                     const std::vector<geom::Polygon>& lines)
{
    const double w = textWidth(label, 2.5);
    // Under the niche, a line further down when the nearer line is taken, at its left and then its
    // right edge; then over it, where the extension lines of its width dimension rise from its
    // edges: inside them, or a caption wider than the niche just past its right or its left one.
    const bool fitsOver = w + 2 <= niche.maxX - niche.minX;
    std::vector<geom::Vec2> candidates;
    for (const bool under : {true, false})
        for (int line = 0; line < 3; ++line) {
            const double y = under ? niche.minY - 4 - 3.5 * line : niche.maxY + 1.2 + 3.5 * line;
            if (under || fitsOver)
                for (const double x : {niche.minX + 1, niche.maxX - w - 1}) candidates.push_back({x, y});
            else
                for (const double x : {niche.maxX + 1.5, niche.minX - w - 1.5}) candidates.push_back({x, y});
        }
    if (const std::optional<geom::Vec2> spot = freeTextSpot(sheet, label, 2.5, candidates, kNicheCaptionGap, lines)) {
        addText(sheet, *spot, label, 2.5, 0, 0, false, kGrey);
        notePlacedText(sheet, sheet.paths.size(), niche, true);
        return;
    }
    // Beside the face on a leader, stepping down past any text already there.
    const double m = (niche.minY + niche.maxY) / 2;
    std::vector<geom::Vec2> beside;
    for (int line = 0; line < 8; ++line) beside.push_back({face.maxX + 4, m - 1 - 3.5 * line});
    const geom::Vec2 at = freeTextSpot(sheet, label, 2.5, beside, kNicheCaptionGap, lines).value_or(beside.front());
    const int leader = static_cast<int>(sheet.paths.size());
    addLine(sheet, {niche.maxX, m}, {face.maxX + 3, at.y + 1}, {kGrey, 0.18, 0});
    addText(sheet, at, label, 2.5, 0, 0, false, kGrey);
    notePlacedText(sheet, sheet.paths.size(), niche, true, leader);
}

// The niche's name in «» before its description; none for a name that is only the description's own
// word, as a new niche's "Ниша" and a bath screen's "Вырез для ног" are, so the word is said once.
std::string nicheNamePrefix(const std::string& name, const std::string& title)
{
    const std::string own = model::ownName(name, title);
    return own.empty() ? std::string() : "«" + own + "», ";
}

std::string nicheLabel(const model::Room& room, const model::Niche& niche, std::size_t shelves)
{
    const std::string depth = formatWhole(niche.depth);
    if (model::nicheOnSolid(room, niche))
        return nicheNamePrefix(niche.name, tr("Вырез для ног")) +
               trArgs("вырез для ног, глубина %1%2", depth,
                      niche.led ? trArgs(", лента %1 K", formatWhole(niche.kelvin)) : "");
    return nicheNamePrefix(niche.name, tr("Ниша")) +
           trArgs("ниша, глубина %1%2", depth, shelves > 0 ? trArgs(", полок %1", shelves) : "");
}

void drawNiches(Elevation& e, int wall, const geom::Polygon& faceRing)
{
    const geom::Box faceBox = geom::bounds(faceRing);
    std::vector<std::pair<geom::Polygon, std::string>> captions;
    for (const model::Niche& niche : e.room.niches) {
        const std::optional<double> offset = model::nicheOffsetOnWall(e.room, niche, wall);
        if (!offset) continue;
        const double x = niche.x + *offset;
        const geom::Polygon ring = mapRing(e.view, geom::rect(x, niche.y, niche.w, niche.h));
        e.wallObstacles.push_back(ring);
        closedRing(e.sheet, ring, 0.5, kWhite);
        if (const model::ResolvedSurface* back = findFace(e.faces, "niche:" + niche.id + ":back"))
            drawSubFace(e, {mapPoint(e.view, {x, niche.y}), {0, 0}, e.view.scale}, *back);
        const std::vector<model::NicheShelf> shelves = model::nicheShelves(niche);
        for (const model::NicheShelf& shelf : shelves)
            closedRing(e.sheet, mapRing(e.view, geom::rect(x, shelf.bottom, niche.w, shelf.thickness)), 0.35,
                       {0xE4E1DA, true});
        closedRing(e.sheet, ring, 0.5, {});
        captions.emplace_back(ring, nicheLabel(e.room, niche, shelves.size()));
    }
    // The captions after every niche, so that each keeps out of the outlines of all of them.
    std::vector<geom::Polygon> lines = e.wallObstacles;
    lines.push_back(faceRing);
    for (const auto& [ring, label] : captions) placeNicheLabel(e.sheet, geom::bounds(ring), faceBox, label, lines);
}

void markPositions(Elevation& e, const model::ResolvedSurface* wallFace, const std::vector<geom::Polygon>& objects)
{
    PositionMarks marks(e.estimate, &e.catalog);
    e.wallObstacles.insert(e.wallObstacles.end(), objects.begin(), objects.end());
    if (wallFace) markSurface(marks, e.sheet, pointMap(e.view), *wallFace, e.wallObstacles, "");
    for (const auto& [sub, face] : e.subViews) markSurface(marks, e.sheet, pointMap(sub), *face, objects, "");
    tilePositions(marks, e.sheet);
}

}  // namespace

Sheet wallElevation(const model::Room& room, int wall, const model::Catalog& catalog,
                    const model::ProjectEstimate& estimate, const SheetOptions& options)
{
    return wallElevation(room, wall, catalog, estimate, options, model::resolvedSurfacesOf(room, catalog));
}

Sheet wallElevation(const model::Room& room, int wall, const model::Catalog& catalog,
                    const model::ProjectEstimate& estimate, const SheetOptions& options, const Faces& faces)
{
    Sheet sheet;
    const std::string key = model::wallKey(wall);
    const std::vector<model::Surface> finishable = model::finishableSurfaces(room, catalog);
    const model::Surface* face = nullptr;
    for (const model::Surface& s : finishable)
        if (!face && s.key == key) face = &s;
    const std::string faceName = face ? face->name : key;
    sheet.title = room.name.empty() ? trArgs("Развёртка — %1", faceName)
                                    : trArgs("Развёртка — %1, %2", room.name, faceName);
    sheet.width = options.width;
    sheet.height = options.height;
    sheet.stampHeight = stampHeight(options);
    if (!face) return sheet;

    const geom::Box faceBox = geom::bounds(face->outline);
    double scale = 20;
    const View view = fitView(sheet, faceBox, scale);
    Elevation e{sheet, view, room, catalog, estimate, options, faces, {}, {}};
    const model::ResolvedSurface* wallFace = findFace(faces, key);
    if (wallFace) {
        drawComposite(sheet, view, *wallFace, catalog, options);
        if (options.numberPieces) drawPieceNumbers(sheet, pointMap(view), estimate, room.id, key, wallFace);
        startMark(sheet, view, wallFace->params, faceBox);
    }
    for (const geom::Polygon& hole : face->holes) {
        const geom::Polygon ring = mapRing(view, hole);
        e.wallObstacles.push_back(ring);
        addPath(sheet, {{ring}, true, {0, 0.35, 0}, true, {0xD9D6CF, true}});
    }
    drawOpenings(e, wall);
    drawScreenSides(e, wall);
    drawNiches(e, wall, mapRing(view, face->outline));
    const std::vector<geom::Polygon> objects = drawElevationObjects(sheet, view, room, wall, catalog);
    closedRing(sheet, mapRing(view, face->outline), 0.6, {});
    drawViewAnnotations(sheet, view, room, model::wallAnchorRef(room.id, wall), options, catalog,
                        wallFace ? &wallFace->layout.main : nullptr);
    markPositions(e, wallFace, objects);
    tileLegend(sheet, options.tileColours);
    drawFrame(sheet, options, sheet.title, scale, 1);
    return sheet;
}

}  // namespace qor::sheet
