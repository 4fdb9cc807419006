#pragma once
// Greedy placement of the canvas's labels among their candidate rectangles.

#include <vector>

#include <QRectF>

namespace qor::ui {

/// One label offered to the placer: candidates in order of preference, widget pixels.
struct LabelRequest {
    int priority = 0;  ///< higher is placed first
    std::vector<QRectF> candidates;
    bool mustShow = false;        ///< takes its first candidate when none is free
    bool avoidObstacles = false;  ///< a candidate overlapping an obstacle is not free
};

/// Where the placer put one label.
struct LabelPlacement {
    bool placed = false;
    int candidate = -1;
    QRectF rect;
};

/// Greedy placement: falling priority (stable), first free candidate; a candidate collides with a
/// placed rectangle closer than `gap` and, when asked, with an obstacle it overlaps.
std::vector<LabelPlacement> placeLabels(const std::vector<LabelRequest>& requests, const std::vector<QRectF>& obstacles,
                                        double gap);

}  // namespace qor::ui
