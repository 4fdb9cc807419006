#pragma once
// Drawing resolved annotations onto a sheet through a view in the style of Russian working
// drawings: the shared style and helpers, the kinds other than dimensions, the dimensions with
// their slash ticks and stacked leaders, and the dispatcher that snaps the text height.

#include <string>
#include <vector>

#include "geom/geometry.h"
#include "sheet/sheet.h"

namespace qor::layout {
struct LayoutResult;
}

namespace qor::model {
struct Annotation;
struct Catalog;
struct Room;
}  // namespace qor::model

namespace qor::sheet {

/// Sizes of annotation drawing, sheet mm; the defaults are the standard style of every caller.
struct AnnotationStyle {
    double tickLength = 3.0;
    double tickWidth = 0.6;
    double lineWidth = 0.25;
    double extensionGap = 1.0;
    double extensionOvershoot = 2.0;
    double dimensionOvershoot = 2.0;
    double textGap = 1.0;
    double arrowLength = 2.5;
};

/// The colour of every annotation line, fill and text.
inline constexpr std::uint32_t kAnnotationColour = 0x1F1F1F;

// Shared helpers of the annotation drawings.
void annotationLine(Sheet& sheet, geom::Vec2 from, geom::Vec2 to, double width);
void annotationLabel(Sheet& sheet, geom::Vec2 position, std::string text, double size, int anchor, double rotation);
/// A filled triangle as long as `length` and 0.36 of it wide, its tip at `tip`.
void arrowhead(Sheet& sheet, geom::Vec2 tip, geom::Vec2 direction, double length);
/// A filled 12-gon.
void dot(Sheet& sheet, geom::Vec2 centre, double radius);
/// The end of a leader by the annotation's leader end: arrow, dot or nothing.
void drawLeaderEnd(Sheet& sheet, int endKind, geom::Vec2 point, geom::Vec2 direction, const AnnotationStyle& style);
/// The text cut at every line feed; an empty text is one empty line.
std::vector<std::string> splitLines(const std::string& text);
geom::Vec2 perp(geom::Vec2 v);
/// atan2 in degrees.
double angleOf(geom::Vec2 v);
/// The direction along which a text reads left to right (or bottom to top).
geom::Vec2 readable(geom::Vec2 d);

void drawAngularDimension(Sheet& sheet, const View& view, const model::Annotation& a, double x,
                          const AnnotationStyle& style);
void drawRadialDimension(Sheet& sheet, const View& view, const model::Annotation& a, double x,
                         const AnnotationStyle& style);
void drawLevelAnnotation(Sheet& sheet, const View& view, const model::Annotation& a, double x,
                         const AnnotationStyle& style);
void drawTextAnnotation(Sheet& sheet, const View& view, const model::Annotation& a, double x);
void drawLeaderAnnotation(Sheet& sheet, const View& view, const model::Annotation& a, double x,
                          const AnnotationStyle& style);
void drawMarkAnnotation(Sheet& sheet, const View& view, const model::Annotation& a, double x,
                        const AnnotationStyle& style);
void drawSectionAnnotation(Sheet& sheet, const View& view, const model::Annotation& a, double x,
                           const AnnotationStyle& style);

/// A linear, chain or baseline dimension.
void drawDimensions(Sheet& sheet, const View& view, const model::Annotation& a, double x, const AnnotationStyle& style);
/// One dimension line over sheet points along the direction, one text per segment.
void drawDimensionChain(Sheet& sheet, const std::vector<geom::Vec2>& points, geom::Vec2 direction, double offset,
                        const std::vector<std::string>& texts, double x, const AnnotationStyle& style);

/// Snaps the text height (its message to `warnings` when given) and draws the annotation by its kind.
void drawAnnotation(Sheet& sheet, const View& view, const model::Annotation& a, std::vector<std::string>* warnings,
                    const AnnotationStyle& style);
void drawAnnotations(Sheet& sheet, const View& view, const std::vector<model::Annotation>& annotations,
                     std::vector<std::string>* warnings, const AnnotationStyle& style);
/// The automatic dimensions and the options' annotations of one view of the room, re-anchored and drawn.
void drawViewAnnotations(Sheet& sheet, const View& view, const model::Room& room, const std::string& viewKey,
                         const SheetOptions& options, const model::Catalog& catalog,
                         const layout::LayoutResult* layout);
/// A linear dimension between two sheet points showing the given text.
void addDimension(Sheet& sheet, geom::Vec2 from, geom::Vec2 to, double offset, const std::string& text);

}  // namespace qor::sheet
