/*
 * Lays a complete tiled finish on one face: the grout as a single sheet, then the tiles of the
 * main layout and of its regions, then the decor insets, with the tiles and insets at the top
 * height. For each piece addTilePieces finds the material, places the picture with insetFrame and
 * passes the result to addFace. The tile colour, bevel and relief flag travel through builder
 * fields instead of arguments, so they are set before the addFace calls that use them, and
 * tiledFace clears the last two at the end.
 */
#include <algorithm>
#include <cmath>

#include "geom/polygon.h"
#include "scene/build/builder.h"
#include "scene/build/materials.h"
#include "surface/finish_thickness.h"

namespace qor::scene::detail {
namespace {

using geom::Vec2;

constexpr std::uint32_t kDefaultFaceTile = 0xE7E1D6;

// The picture size of the article face a material shows, mm; 0 when none is declared.
std::array<double, 2> pictureSize(const model::Sku* sku, int face)
{
    // A size of zero makes insetFrame stretch the picture over the whole outline.
    if (!sku || face < 0 || static_cast<std::size_t>(face) >= sku->faces.size()) return {0.0, 0.0};
    return sku->faces[static_cast<std::size_t>(face)].albedo.mm;
}

}  // namespace

// An option of zero or less passes through unchanged, so a tile cannot switch bevels on by itself.
// Otherwise a rectified tile gets 0.4 and another at least 1.5: an option of 1 gives 1.5, an
// option of 2 stays 2.
double skuBevel(const model::Sku* sku, double option)
{
    if (!sku || !(option > 0.0)) return option;
    return sku->rectified ? 0.4 : std::max(1.5, option);
}

TileFrame insetFrame(const geom::Polygon& polygon, bool portrait, double width, double height)
{
    const geom::Polygon p = geom::ccw(polygon);
    // Too few points, or no edge with a length, yields a frame that is not valid; the callers then
    // pass null and addGeometry uses a default TileFrame.
    if (p.size() < 3) return {};
    double longest = 0.0;
    Vec2 direction;
    for (std::size_t k = 0; k < p.size(); ++k) {
        const Vec2 d = p[(k + 1) % p.size()] - p[k];
        const double len = geom::length(d);
        // The first of equal edges wins.
        if (len > longest + 1e-6 || (longest == 0.0 && len > 0.0)) {
            longest = len;
            direction = d * (1.0 / len);
        }
    }
    if (!(longest > 0.0)) return {};
    Vec2 u = direction;
    Vec2 v{-u.y, u.x};
    if (portrait) {
        // The picture's long side runs along the inset's long side.
        const Vec2 oldU = u;
        // A quarter turn that keeps the axes' handedness. For a 600 by 300 rectangle from (0, 0)
        // with its long side along x, u becomes (0, 1) and v (-1, 0), so the origin lands at (600,
        // 0) and the extents are 300 by 600.
        u = v;
        v = oldU * -1.0;
    }
    double minU = 1e300, maxU = -1e300, minV = 1e300, maxV = -1e300;
    for (const Vec2& q : p) {
        minU = std::min(minU, geom::dot(q, u));
        maxU = std::max(maxU, geom::dot(q, u));
        minV = std::min(minV, geom::dot(q, v));
        maxV = std::max(maxV, geom::dot(q, v));
    }
    TileFrame frame;
    frame.origin = u * minU + v * minV;
    frame.u = u;
    frame.v = v;
    // A declared picture size sets the repeat; without one the picture spans the outline once, and
    // the floor keeps the repeat above zero.
    frame.repeatU = width > 0.0 ? width : std::max(1e-6, maxU - minU);
    frame.repeatV = height > 0.0 ? height : std::max(1e-6, maxV - minV);
    frame.valid = true;
    return frame;
}

void Builder::addTilePieces(const model::Surface& face, std::uint32_t groutColor, double depth,
                            const layout::LayoutResult& layout, const std::vector<std::string>& slots)
{
    // Within one layout a slot and picture always give the same material; look each up once.
    std::map<std::pair<std::int32_t, std::int32_t>, int> materials;
    std::map<int, bool> portrait;
    for (const layout::LaidTile& piece : layout.pieces) {
        const bool known = piece.slot >= 0 && static_cast<std::size_t>(piece.slot) < slots.size();
        const std::string& id = known ? slots[static_cast<std::size_t>(piece.slot)] : std::string();
        const auto cached = materials.find({piece.slot, piece.variant});
        int m = cached != materials.end() ? cached->second : -1;
        if (m < 0) {
            m = id.empty() ? flat("unassigned", "Плитка не выбрана", 0xE57373, 0.5F)
                           : skuMaterial(id, piece.variant, groutColor);
            materials.emplace(std::pair{piece.slot, piece.variant}, m);
        }
        const model::Sku* sku = id.empty() || !catalog ? nullptr : model::findSku(*catalog, id);
        // Set for each piece before addFace, because the side walls take their colour from
        // tileColor and addGeometry its edge from tileBevel.
        tileColor = sku ? hexColor(sku->color, kDefaultFaceTile) : kDefaultFaceTile;
        tileBevel = sku ? skuBevel(sku, options.jointDepth) : options.jointDepth;
        TileFrame frame;
        const Material& material = scene.materials[static_cast<std::size_t>(m)];
        if (material.tex >= 0) {
            // A mosaic chip shows its part of the sheet's picture; a tile the picture over the whole tile.
            const bool onSheet = piece.sheet >= 0 && static_cast<std::size_t>(piece.sheet) < layout.sheetOutlines.size();
            const geom::Polygon& outline = onSheet ? layout.sheetOutlines[static_cast<std::size_t>(piece.sheet)]
                                                   : piece.outline;
            const auto tall = portrait.try_emplace(m, false);
            // The insertion flag is true only for a new entry, so the texture's orientation is
            // determined once per material.
            if (tall.second) tall.first->second = isPortraitTexture(m);
            const std::array<double, 2> size = pictureSize(sku, material.face);
            frame = insetFrame(outline, tall.first->second, size[0], size[1]);
        }
        const TileFrame* rule = frame.valid ? &frame : nullptr;
        if (piece.whole) {
            addFace(m, geom::Shape{piece.outline, {}}, face, {0.0, 0.0}, depth, rule);
        } else {
            for (const geom::Shape& part : piece.parts) addFace(m, part, face, {0.0, 0.0}, depth, rule);
        }
    }
}

void Builder::tiledFace(const model::Surface& face, const model::ResolvedSurface& resolved)
{
    const model::SurfaceFinish& finish = resolved.finish;
    const double thickness = options.thickFinishes && catalog ? model::finishThickness(finish, *catalog) : 0.0;
    const double recess = options.finishDepth;
    // With a finishDepth of 2 and a finish 9 thick, tile tops lie at 9 and grout at 7. Without
    // thickness the tops lie at 2, the grout at 0, and tileRelief stays off.
    const double top = std::max(recess, thickness);
    addFace(groutMaterial(finish), geom::Shape{face.outline, face.holes}, face, {0.0, 0.0}, top - recess, nullptr);
    // Set after the grout face, so that the flat path of addGeometry builds no tile sides for the
    // grout.
    tileRelief = top > recess;
    const std::uint32_t grout = groutColor(finish);
    const layout::FaceLayout& laid = resolved.layout;
    addTilePieces(face, grout, top, laid.main, finish.skuSlots);
    // Layout regions and finish regions are paired by index, so the shorter list sets the limit.
    const std::size_t regions = std::min(laid.regions.size(), finish.regions.size());
    for (std::size_t i = 0; i < regions; ++i)
        addTilePieces(face, grout, top, laid.regions[i].result, finish.regions[i].skuSlots);
    for (const layout::DecorPiece& decor : laid.decor) {
        std::string skuId;
        for (const model::Inset& inset : finish.insets)
            if (inset.id == decor.id) skuId = inset.sku;
        const int m = skuId.empty() ? flat("decor", "Декор", 0xE9D38C, 0.3F) : skuMaterial(skuId, 0, grout);
        tileBevel = skuBevel(skuId.empty() || !catalog ? nullptr : model::findSku(*catalog, skuId), options.jointDepth);
        TileFrame frame;
        if (scene.materials[static_cast<std::size_t>(m)].tex >= 0)
            frame = insetFrame(decor.polygon, isPortraitTexture(m), 0.0, 0.0);
        addFace(m, geom::Shape{decor.polygon, {}}, face, {0.0, 0.0}, top, frame.valid ? &frame : nullptr);
    }
    // Both would otherwise carry over to the next face: tileRelief asks for side walls, and a
    // positive tileBevel overrides options.jointDepth.
    tileRelief = false;
    tileBevel = 0.0;
}

}  // namespace qor::scene::detail
