#pragma once
// A drawing sheet: a page in paper millimetres (origin at the lower-left corner, y up) holding vector
// paths and texts, the options every sheet builder receives, the model-to-sheet projection, and the
// primitives through which builders append to a sheet, lay out its page and number a set.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "estimate/estimate_model.h"
#include "geom/geometry.h"
#include "model/annotation.h"
#include "surface/auto_dim_context.h"

namespace qor::sheet {

/// Line style: colour 0xRRGGBB, width in mm, dash 0 solid, 1 dashed, 2 dash-dot, 3 dash-dot-dot.
struct Stroke {
    std::uint32_t colour = 0;
    double width = 0.25;
    int dash = 0;
};

/// Area fill; the colour means nothing while `on` is false.
struct Fill {
    std::uint32_t colour = 0;
    bool on = false;
};

/// One or more polylines sharing a style; filled with the even-odd rule.
struct Path {
    std::vector<std::vector<geom::Vec2>> rings;  ///< sheet mm
    bool closed = false;                         ///< every ring returns to its first point
    Stroke stroke;
    bool stroked = true;
    Fill fill;
};

/// One text on the sheet, anchored on its baseline.
struct Text {
    geom::Vec2 position;  ///< sheet mm
    std::string text;     ///< UTF-8
    double size = 3.5;    ///< capital height, mm
    int anchor = 0;       ///< 0 start, 1 middle, 2 end
    double rotation = 0.0;  ///< degrees, counter-clockwise about the position
    bool bold = false;
    std::uint32_t colour = 0;
};

/// A text that a builder placed where it may stand elsewhere (a caption, a label, a mark, a cut
/// number), with the paths drawn for it (its box, its arrow), which move with it.
struct PlacedText {
    int text = -1;       ///< index into texts
    int firstPath = 0;   ///< its paths: paths[firstPath, firstPath + pathCount)
    int pathCount = 0;
    geom::Box home;      ///< what it tells of (a point, a niche): a leader joins it when the text moves away
    bool leader = false;  ///< whether it may be led out on a leader
    int leaderPath = -1;  ///< the leader drawn for it from its home, whose last point follows it; -1 for none
    std::vector<geom::Vec2> spots;  ///< the only offsets it may move by, nearest first; empty: any near one
};

/// A drawing sheet; built by one builder, then numbered and read.
struct Sheet {
    std::string title;
    double width = 420.0;   ///< mm
    double height = 297.0;  ///< mm
    std::vector<Path> paths;  ///< drawn first, in order
    std::vector<Text> texts;  ///< drawn after every path, in order
    int sheetNumberText = -1;  ///< index into texts of the sheet number; -1 for none
    int sheetCountText = -1;   ///< index into texts of the set's sheet count; -1 for none
    double stampHeight = 55.0;  ///< mm of the band at the page bottom kept for the title block
    std::vector<std::string> warnings;  ///< messages of the annotations placed on the sheet
    std::vector<PlacedText> placed;     ///< the texts the sheet's settling may move, in placing order
};

/// One row of the stamp's signature block.
struct Signature {
    std::string role;
    std::string name;
    std::string date;
};

/// The texts of the title block and the stamp.
struct TitleInfo {
    std::string project;
    std::string client;
    std::string salon;
    std::string manager;
    std::string date;
    std::string designation;  ///< document code of the stamp
    std::string object;
    std::string address;
    std::string stage = "Р";
    std::string organisation;
    std::vector<Signature> signatures;
};

/// What every builder of one sheet set is given; copied, never changed by a builder.
struct SheetOptions {
    int titleStyle = 0;  ///< 0: the drawing stamp; any other value: the compact title block
    double width = 420.0;
    double height = 297.0;
    bool numberPieces = true;  ///< write the numbers of cut pieces onto drawn faces
    bool tileColours = false;  ///< tiles in their catalogue colours, else in piece-kind shades
    TitleInfo title;
    model::EstimateSettings salonRules;  ///< what the set computes its own estimate with
    std::vector<model::Annotation> annotations;  ///< empty: the project's own annotations
    model::AutoDimOptions autoDims;
    std::vector<std::string> placedAssets;  ///< empty: gathered from the project
};

/// Model-to-sheet projection: a model point p lands at (p − base) / scale + origin.
struct View {
    geom::Vec2 origin;  ///< sheet mm
    geom::Vec2 base;    ///< model mm
    double scale = 20.0;  ///< model mm per sheet mm
};

/// A model (or face) point to a sheet point; drawings shared by several builders take one.
using PointMap = std::function<geom::Vec2(geom::Vec2)>;

/// 55 for the drawing stamp (title style 0), else 40.
double stampHeight(const SheetOptions& options);
/// Writes n into the sheet's number text when that index names a text.
void setSheetNumber(Sheet& sheet, int n);
/// Numbers the set 1 … n; the count of sheets stands on the first sheet only.
void numberSheets(std::vector<Sheet>& sheets);
/// The part of the page a builder fits its main view into.
geom::Box drawingArea(const Sheet& sheet);
/// The first standard scale denominator at which the model fits the area; 500 when none does.
double chooseScale(double modelWidth, double modelHeight, double areaWidth, double areaHeight);
/// How much of the drawing area a view leaves free on each side for what is drawn around it, mm.
struct AreaMargins {
    double left = 0.0;
    double bottom = 0.0;
    double right = 0.0;
    double top = 0.0;
};
/// Centres the model box in the drawing area less the margins at the chosen scale, which also goes
/// to `scale`.
View fitView(const Sheet& sheet, const geom::Box& modelBox, double& scale, const AreaMargins& margins = {});
geom::Vec2 mapPoint(const View& view, geom::Vec2 p);
std::vector<geom::Vec2> mapRing(const View& view, const std::vector<geom::Vec2>& ring);
/// The view's mapping as a point function.
PointMap pointMap(const View& view);

void addPath(Sheet& sheet, Path path);
/// An open two-point path, stroked, not filled.
void addLine(Sheet& sheet, geom::Vec2 from, geom::Vec2 to, Stroke stroke);
/// A closed rectangle path, stroked, with the fill.
void addRect(Sheet& sheet, double x, double y, double w, double h, Stroke stroke, Fill fill);
void addText(Sheet& sheet, geom::Vec2 position, std::string text, double size, int anchor = 0, double rotation = 0.0,
             bool bold = false, std::uint32_t colour = 0);
/// One line of text between two x positions, shrunk (down to 1.8 mm) until its slanted glyphs keep
/// 1 mm from both; nothing for an empty text.
void addCellText(Sheet& sheet, double left, double right, double baseline, const std::string& text, double size,
                 int anchor);

/// A table column: its header and width in mm.
struct TableColumn {
    std::string header;
    double width = 0.0;
};

/// Draws a ruled table down from its top-left corner; returns its height in mm.
double addTable(Sheet& sheet, double left, double top, const std::vector<TableColumn>& columns,
                const std::vector<std::vector<std::string>>& rows, double minRowHeight);
/// Draws the header of a table with no rows over one row holding the message across its whole
/// width; returns its height in mm.
double addEmptyTable(Sheet& sheet, double left, double top, const std::vector<TableColumn>& columns,
                     const std::string& message, double minRowHeight);
/// The height a body row of addTable takes.
double tableRowHeight(const std::vector<TableColumn>& columns, const std::vector<std::string>& row,
                      double minRowHeight);
/// x rounded to a whole number ("%.0f").
std::string formatWhole(double x);

}  // namespace qor::sheet
