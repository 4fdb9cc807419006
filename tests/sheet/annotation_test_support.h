#pragma once
// Small builders for the annotation tests: annotations from sheet points and the lookups of what
// they drew.

#include <string>
#include <vector>

#include "model/anchor_ref.h"
#include "model/annotation.h"
#include "sheet/sheet.h"

namespace qor::sheet::test {

inline model::Annotation annotation(model::AnnotationKind kind, const std::vector<geom::Vec2>& points,
                                    const std::string& view = "plan:r")
{
    model::Annotation a;
    a.kind = kind;
    a.view = view;
    for (geom::Vec2 p : points) a.points.push_back(model::freeAnchorRef(p));
    return a;
}

/// The identity view: model mm are sheet mm.
inline View identity() { return View{{0, 0}, {0, 0}, 1.0}; }

/// Length of the first ring of each path, in order.
inline std::vector<double> pathLengths(const Sheet& sheet)
{
    std::vector<double> out;
    for (const Path& p : sheet.paths) {
        double l = 0;
        for (std::size_t i = 1; i < p.rings[0].size(); ++i) l += geom::distance(p.rings[0][i - 1], p.rings[0][i]);
        out.push_back(l);
    }
    return out;
}

}  // namespace qor::sheet::test
