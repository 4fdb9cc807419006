#pragma once
// The floor-plan walls' bodies, substrate hatch and outlines rasterised once per scale in device pixels that
// move with the plan, kept as runs of pixels row by row. The hatch is laid from the widget's corner,
// so it is not kept as pixels: a run fully inside one substrate keeps only which hatch it shows, the
// edge pixels keep their coverages, and each paint lays the hatch tile through them where the runs
// now lie. A whole-pixel pan only moves the runs; painting them costs row copies of the tile instead
// of the raster engine's texture fill.
#include <cstdint>
#include <exception>
#include <thread>
#include <vector>

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRect>
#include <QTransform>

#include "geom/geometry.h"

class QPainter;

namespace qor::ui {

/// A stretch of one device-pixel row, x0 inclusive, x1 exclusive.
struct PixelRun {
    int y = 0;
    int x0 = 0;
    int x1 = 0;
};

/// The pixels of `clip` that shapes under `toDevice` can touch, antialiased edges and `grow` pixels
/// around them included, as runs sorted by row and then by x, none overlapping.
std::vector<PixelRun> shapeRuns(const std::vector<geom::Shape>& shapes, const QTransform& toDevice, const QRect& clip,
                                int grow);

/// The pixels of `clip` that lie wholly inside the shapes under `toDevice` (even-odd over all their
/// rings) and at least `clear` pixels from every edge, as runs sorted by row and then by x, none
/// overlapping; none when a point does not map to a finite one.
std::vector<PixelRun> insideRuns(const std::vector<geom::Shape>& shapes, const QTransform& toDevice, const QRect& clip,
                                 int clear);

/// What the walls are drawn from: the bodies, the footprints of each substrate, the colours.
struct WallRasterInput {
    std::vector<geom::Shape> bodies;     ///< plan mm
    std::vector<std::vector<QPainterPath>> hatched;  ///< plan mm, the footprints of each hatch tile below
    std::vector<QImage> tiles;           ///< premultiplied hatch tiles in device pixels, all one size
    QColor body;                         ///< opaque body colour
    QColor outline;                      ///< opaque colour of the bodies' outlines, one device pixel wide
};

/// The walls rasterised under one transform, as runs in device pixels.
class WallRaster {
public:
    /// Rasterises the walls under `toDevice` (the view transform scaled by the pixel ratio) over the
    /// device pixels of `area`.
    void build(const WallRasterInput& input, const QTransform& toDevice, const QRect& area);
    /// Starts `build` on a thread of its own, so that the caller paints on meanwhile; the input is
    /// the build's own, sharing nothing with the caller. `finish` (and `paint`) wait for it.
    void start(WallRasterInput input, const QTransform& toDevice, const QRect& area);
    /// Waits for a started build, passing on what it threw.
    void finish();
    /// Draws the runs moved by `shift` device pixels onto a painter with no world transform whose
    /// device is `device` pixels large at pixel ratio `ratio`, once a started build has finished.
    void paint(QPainter& painter, QPoint shift, QSize device, double ratio);
    /// Draws the runs of device rows `firstRow` to before `endRow` as `paint` does, after `finish`;
    /// painters of several bands of rows may draw at once, on any threads.
    void paintRows(QPainter& painter, QPoint shift, QSize device, double ratio, int firstRow, int endRow) const;
    /// The device pixels the runs were rasterised over (after `finish`).
    QRect area() const { return covered; }
    /// The transform the runs were rasterised under (after `finish`).
    const QTransform& transform() const { return built; }
    /// Whether a build holds anything to draw (after `finish`).
    bool empty() const { return runs.empty(); }

    WallRaster() = default;
    WallRaster(const WallRaster&) = delete;
    WallRaster& operator=(const WallRaster&) = delete;
    ~WallRaster() { if (builder.joinable()) builder.join(); }

private:
    /// A run of pixels of one kind: a hatch index (fully inside the body and that hatch's footprint),
    /// `kPlain` (body without hatch) or `kMixed` (edge and outline pixels, their coverages from `data` on).
    struct Run {
        int y = 0;
        int x0 = 0;
        int x1 = 0;
        int kind = 0;
        std::uint32_t data = 0;
    };
    static constexpr int kPlain = -1;
    static constexpr int kMixed = -2;

    /// The runs and coverages of one band of rows, built on its own (bands go to several threads).
    struct Band {
        std::vector<Run> runs;
        std::vector<std::uint8_t> cover;
        /// Appends pixels of one kind, joining them to the last run where they continue it.
        void addRun(int y, int x0, int x1, int kind);
    };
    /// What one thread rasterises bands with: the pictures of a band's coverages (bodies, outlines,
    /// each hatch) and its own copies of the paths, which cache their bounds as they are drawn.
    struct Rasteriser {
        std::vector<QImage> pictures;
        QPainterPath bodies;
        std::vector<QPainterPath> outlines;
        std::vector<std::vector<QPainterPath>> hatched;
    };

    void rasterBand(Rasteriser& r, const std::vector<PixelRun>& rows, std::size_t from, std::size_t to, int top,
                    const QColor& body, const QColor& outline, Band& out) const;
    void extract(const std::vector<QImage>& pictures, const std::vector<PixelRun>& rows, std::size_t from,
                 std::size_t to, int top, Band& out) const;
    void layRun(const Run& run, QRgb* row, int dx, int rowOfTile, int width) const;

    QTransform built;
    QRect covered;
    std::vector<Run> runs;
    std::vector<std::uint8_t> cover;    ///< per mixed pixel: body and outline coverage, then one per hatch
    std::vector<QImage> tiles;
    std::vector<QImage> solidTiles;     ///< each hatch over the body colour, opaque
    QRgb bodyColour = 0;
    QRgb outlineColour = 0;
    std::vector<Rasteriser> rasterisers;  ///< kept from build to build: fresh memory costs a page fault per page
    std::thread builder;                ///< a started build, until `finish`
    std::exception_ptr failure;         ///< what a started build threw
};

}  // namespace qor::ui
