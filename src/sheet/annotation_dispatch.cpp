// The one way annotations reach a sheet: the text height snapped to the drafting series, then the
// drawing of the annotation's kind; also the annotations of a view inside a sheet and one-off
// dimensions between sheet points.

#include <string>
#include <vector>

#include "model/anchor_ref.h"
#include "model/annotation.h"
#include "sheet/annotations.h"
#include "surface/annotation_checks.h"
#include "surface/auto_dimensions.h"

namespace qor::sheet {

// The height is snapped before the kind is looked at, so a warning about it is recorded even for a
// kind that draws nothing. Without a warnings list the message is dropped.
void drawAnnotation(Sheet& sheet, const View& view, const model::Annotation& a, std::vector<std::string>* warnings,
                    const AnnotationStyle& style)
{
    std::string message;
    const double x = model::snapFontHeight(a.textHeight, &message);
    if (!message.empty() && warnings) warnings->push_back(message);
    using K = model::AnnotationKind;
    switch (a.kind) {
    // These three kinds share one routine, which receives the whole annotation and can tell them
    // apart by its kind.
    case K::Linear:
    case K::Chain:
    case K::Baseline: drawDimensions(sheet, view, a, x, style); break;
    case K::Angular: drawAngularDimension(sheet, view, a, x, style); break;
    case K::Radius:
    case K::Diameter: drawRadialDimension(sheet, view, a, x, style); break;
    case K::Level: drawLevelAnnotation(sheet, view, a, x, style); break;
    case K::Text: drawTextAnnotation(sheet, view, a, x); break;
    case K::Leader: drawLeaderAnnotation(sheet, view, a, x, style); break;
    case K::Mark: drawMarkAnnotation(sheet, view, a, x, style); break;
    case K::Section: drawSectionAnnotation(sheet, view, a, x, style); break;
    default: break;
    }
}

void drawAnnotations(Sheet& sheet, const View& view, const std::vector<model::Annotation>& annotations,
                     std::vector<std::string>* warnings, const AnnotationStyle& style)
{
    // Drawn in list order, with a height warning for each annotation that causes one.
    for (const model::Annotation& a : annotations) drawAnnotation(sheet, view, a, warnings, style);
}

// Brings the annotations up to date with the room before drawing, leaving the ones in options
// unchanged. The context only borrows the catalogue, layout and asset list, so these must outlive
// the call.
void drawViewAnnotations(Sheet& sheet, const View& view, const model::Room& room, const std::string& viewKey,
                         const SheetOptions& options, const model::Catalog& catalog,
                         const layout::LayoutResult* layout)
{
    model::AutoDimContext context;
    context.catalog = &catalog;
    context.wallLayout = layout;
    // An empty list is passed as null, so the context does not distinguish it from no list.
    context.assetIds = options.placedAssets.empty() ? nullptr : &options.placedAssets;
    context.options = options.autoDims;
    const std::vector<model::Annotation> placed =
        model::reanchorAnnotations(options.annotations, &room, viewKey, context, sheet.warnings);
    // Messages from re-anchoring come first in the sheet's warnings, followed by those from
    // snapping text heights.
    drawAnnotations(sheet, view, placed, &sheet.warnings, AnnotationStyle{});
}

// Builds a temporary annotation so that a single dimension takes the same path as stored ones. Its
// ends are free anchors, tied to no model part.
void addDimension(Sheet& sheet, geom::Vec2 from, geom::Vec2 to, double offset, const std::string& text)
{
    model::Annotation a;
    a.kind = model::AnnotationKind::Linear;
    a.orient = model::DimOrient::Aligned;
    a.points = {model::freeAnchorRef(from), model::freeAnchorRef(to)};
    a.offset = offset;
    a.spacing = 8;
    a.textHeight = 3.5;
    a.text = text;
    // The view has zero points and a factor of 1, since the ends are already sheet points. No
    // warnings list is given, so a message about the text height would be lost.
    drawAnnotation(sheet, View{{0, 0}, {0, 0}, 1.0}, a, nullptr, AnnotationStyle{});
}

}  // namespace qor::sheet
