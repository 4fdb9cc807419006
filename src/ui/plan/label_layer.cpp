// The label layer of one paint: painters offer labels with candidate rectangles and register
// obstacles; the flush places them greedily by priority and paints the placed ones, the highest on top.
#include <algorithm>
#include <numeric>

#include <QPainter>

#include "ui/plan/kept_drawing.h"
#include "ui/plan/label_placement.h"
#include "ui/plan/plan_view.h"

namespace qor::ui {

namespace {

// P and c collide when they come closer than the gap: 1 px apart collide at gap 2, 2 px do not.
bool collides(const QRectF& p, const QRectF& c, double gap)
{
    return p.left() < c.right() + gap && p.right() + gap > c.left() && p.top() < c.bottom() + gap &&
           p.bottom() + gap > c.top();
}

bool isFree(const QRectF& c, const LabelRequest& request, const std::vector<QRectF>& placed,
            const std::vector<QRectF>& obstacles, double gap)
{
    for (const QRectF& p : placed)
        if (collides(p, c, gap)) return false;
    if (!request.avoidObstacles) return true;
    return std::none_of(obstacles.begin(), obstacles.end(), [&](const QRectF& o) { return collides(o, c, 0.0); });
}

// Request indices by falling priority, equal priorities in queue order.
std::vector<std::size_t> byPriority(const std::vector<LabelRequest>& requests)
{
    std::vector<std::size_t> order(requests.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return requests[a].priority > requests[b].priority; });
    return order;
}

}  // namespace

std::vector<LabelPlacement> placeLabels(const std::vector<LabelRequest>& requests, const std::vector<QRectF>& obstacles,
                                        double gap)
{
    std::vector<LabelPlacement> result(requests.size());
    std::vector<QRectF> placed;
    for (std::size_t i : byPriority(requests)) {
        const LabelRequest& request = requests[i];
        if (request.candidates.empty()) continue;
        int chosen = -1;
        for (std::size_t c = 0; c < request.candidates.size() && chosen < 0; ++c)
            if (isFree(request.candidates[c], request, placed, obstacles, gap)) chosen = static_cast<int>(c);
        if (chosen < 0 && request.mustShow) chosen = 0;
        if (chosen < 0) continue;
        result[i] = {true, chosen, request.candidates[chosen]};
        placed.push_back(result[i].rect);
    }
    return result;
}

void PlanView::beginLabels()
{
    // While a zoom settles every frame has another scale, so no picture of this paint would be copied.
    setKeepingDrawings(!repaintTimer.isActive());
    pendingLabels.clear();
    labelObstacles.clear();
    collectingLabels = true;
}

void PlanView::addLabel(QPainter& painter, int priority, std::vector<QRectF> candidates,
                        std::function<void(QPainter&, const QRectF&, int)> paint, bool force, bool avoidObstacles)
{
    if (candidates.empty()) return;
    if (collectingLabels) {
        pendingLabels.push_back({{priority, std::move(candidates), force, avoidObstacles}, std::move(paint)});
        return;
    }
    painter.save();
    paint(painter, candidates.front(), 0);
    painter.restore();
}

void PlanView::addLabelObstacle(const QRectF& rect)
{
    if (collectingLabels) labelObstacles.push_back(rect);
}

void PlanView::flushLabels(QPainter& painter)
{
    collectingLabels = false;
    std::vector<LabelRequest> requests;
    requests.reserve(pendingLabels.size());
    for (const PendingLabel& label : pendingLabels) requests.push_back(label.request);
    const std::vector<LabelPlacement> placements = placeLabels(requests, labelObstacles, 2.0);
    // Painted by rising priority, equal priorities in queue order, so the highest lie on top.
    std::vector<std::size_t> order(requests.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return requests[a].priority < requests[b].priority; });
    for (std::size_t i : order) {
        if (!placements[i].placed) continue;
        painter.save();
        pendingLabels[i].paint(painter, placements[i].rect, placements[i].candidate);
        painter.restore();
    }
    pendingLabels.clear();
    labelObstacles.clear();
}

}  // namespace qor::ui
