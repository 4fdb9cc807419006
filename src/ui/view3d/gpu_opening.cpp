// A click on a door or window: the opening is selected, its leaf swings or slides in the view's own
// copy of the shown scene for a few hundred milliseconds, and then one "opening.style" toggle
// changes the document as one undo step.

#include <algorithm>
#include <cmath>
#include <utility>

#include <QTimer>

#include "desktop/session/session.h"
#include "model/project.h"
#include "room/opening_options.h"
#include "scene/build/scene.h"
#include "scene/build/scene_options.h"
#include "scene/build/scene_passes.h"
#include "ui/view3d/gpu_viewport.h"
#include "ui/workspace/workspace.h"

namespace qor::desktop {

void GpuViewport::onOpeningClicked(const std::string& roomId, const std::string& openingId, const std::string& planId)
{
    if (animation.active || workspace == nullptr || !workspace->session.projectOpen) return;
    const model::Room* room = nullptr;
    const model::Opening* opening = nullptr;
    for (const model::Room& r : std::as_const(workspace->session.project.rooms)) {
        for (const model::Opening& o : r.openings)
            if (planId.empty() ? r.id == roomId && o.id == openingId : o.planOpening == planId) {
                room = &r;
                opening = &o;
                break;
            }
        if (opening != nullptr) break;
    }
    if (opening == nullptr) return;
    const model::Opening found = *opening;
    workspace->select({4, room->id, "", found.id, -1});
    const double from = found.style.openAngle;
    const double to = model::toggledOpenAngle(found.kind, found.doorType, found.style);
    const double full = model::maxOpenAngle(found.kind, found.doorType, found.style);
    animation.active = true;
    animation.openingKey = planId.empty() ? openingId : planId;
    animation.from = from;
    animation.to = to;
    animation.durationMs = std::max(220.0, std::abs(to - from) * 420.0 / std::max(full, 1e-9));
    animClock.restart();
    if (animTimer == nullptr) {
        animTimer = new QTimer(container);
        animTimer->setInterval(16);
        link(animTimer, &QTimer::timeout, [this] { stepOpeningAnimation(); });
    }
    animTimer->start();
}

void GpuViewport::stepOpeningAnimation()
{
    const double t = std::min(1.0, static_cast<double>(animClock.elapsed()) / animation.durationMs);
    if (t < 1.0) {
        const double s = (3.0 - 2.0 * t) * t * t;
        const double value = animation.from + (animation.to - animation.from) * s;
        // The widget holds the shown scene: pose a copy of our own instead.
        if (scene.use_count() > 1) scene = std::make_shared<scene::Scene>(*scene);
        if (scene::updateOpenings(*scene, workspace->session.project, {{animation.openingKey, value}},
                                  scene::SceneOptions{}) &&
            view->updateMaterials(*scene))
            return;
    }
    animTimer->stop();
    animation.active = false;
    workspace->run({"opening.style", {{"opening", animation.openingKey}, {"toggle", true}}}, QString(), true);
}

}  // namespace qor::desktop
