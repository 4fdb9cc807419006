/*
 * Repairs what it can in one annotation and reports the rest. checkAnnotations changes the record
 * in place and collects translated warnings: a missing id and a spacing out of range are corrected
 * silently, a changed font height is reported, and missing points are reported but not added.
 */
#include "surface/annotation_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/ids.h"
#include "base/translation.h"
#include "model/anchor_ref.h"
#include "surface/annotation_values.h"

namespace qor::model {
namespace {

std::string heightText(double height) { return std::isfinite(height) ? formatDecimal1(height) : "?"; }

// Points each kind needs, indexed by its value; a value outside the kinds needs one.
std::int64_t pointsNeeded(AnnotationKind kind)
{
    // The position in the table is the enum value, so a new kind needs an entry here and a higher
    // limit in the range test below.
    constexpr int kNeeded[] = {2, 2, 2, 3, 2, 2, 1, 1, 1, 1, 2};
    const auto value = static_cast<std::int32_t>(kind);
    return value >= 0 && value <= 10 ? kNeeded[value] : 1;
}

}  // namespace

const std::vector<double>& gostFontHeights()
{
    static const std::vector<double> heights = {2.5, 3.5, 5.0, 7.0, 10.0};
    return heights;
}

double snapFontHeight(double height, std::string* message)
{
    double r = 3.5;
    if (std::isfinite(height) && height > 0.0) {
        r = 2.5;
        // The comparison is strict with a small margin, so an equal distance keeps the earlier,
        // smaller height: 3.0 is 0.5 away from both 2.5 and 3.5 and becomes 2.5.
        for (const double s : gostFontHeights())
            if (std::fabs(s - height) < std::fabs(r - height) - 1e-12) r = s;
    }
    // A non-finite height always differs; the comparison below is false for NaN, so test it apart.
    const bool changed = !std::isfinite(height) || std::fabs(r - height) > 1e-6;
    if (changed && message)
        *message = trArgs("Высота шрифта %1 мм не из ряда ГОСТ 2.304 (2,5; 3,5; 5; 7; 10) — принята %2 мм",
                          heightText(height), formatDecimal1(r));
    return r;
}

std::vector<std::string> checkAnnotations(Annotation& annotation)
{
    std::vector<std::string> messages;
    if (annotation.id.empty()) annotation.id = newId();
    std::string fontMessage;
    annotation.textHeight = snapFontHeight(annotation.textHeight, &fontMessage);
    // snapFontHeight writes the message only when it changed the height, so an empty one means
    // there is nothing to warn about.
    if (!fontMessage.empty()) messages.push_back(fontMessage);
    const std::int64_t needed = pointsNeeded(annotation.kind);
    const auto given = static_cast<std::int64_t>(annotation.points.size());
    if (given < needed)
        messages.push_back(
            trArgs("%1: нужно точек — %2, задано %3", annotationKindTitle(annotation.kind), needed, given));
    annotation.spacing = std::clamp(annotation.spacing, 7.0, 10.0);
    return messages;
}

}  // namespace qor::model
