/*
 * Builds the scene, its trace data and the camera on the first call of bath() and returns that
 * same const object on later calls.
 */
#pragma once
// The reference bathroom prepared for the photo benchmarks, with the shot they all take.

#include "pathtrace/bathroom_trace.h"
#include "pathtrace/trace_prepare.h"

namespace qor::pathtrace::bench {

struct Bath {
    scene::Scene scene;
    TraceScene trace;
    PhotoCamera shot;
};

inline const Bath& bath()
{
    static const Bath b = [] {
        Bath r;
        r.scene = test::bathroomWithLamp();
        std::string warning;
        prepareTraceScene(r.scene, {}, {}, r.trace, warning);
        // Needs at least one room box. Eye and target x and z are fractions of it, heights are
        // fixed: lo 0 and hi 2 put the eye's x at 1.0.
        const auto& [lo, hi] = r.scene.roomBoxes[0];
        r.shot.eye[0] = lo[0] + 0.5 * (hi[0] - lo[0]);
        r.shot.eye[1] = 1.6;
        r.shot.eye[2] = lo[2] + 0.85 * (hi[2] - lo[2]);
        r.shot.target[0] = lo[0] + 0.3 * (hi[0] - lo[0]);
        r.shot.target[1] = 1.2;
        r.shot.target[2] = lo[2] + 0.1 * (hi[2] - lo[2]);
        return r;
    }();
    return b;
}

}  // namespace qor::pathtrace::bench
