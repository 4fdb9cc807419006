// GPU stage times from GL_TIME_ELAPSED queries in a ring of three frames, read two frames after
// they were issued so that reading never waits for the GPU.
#include "viewport/gl_access.h"

namespace qor::viewport {
namespace {

// timings() pairs entry i with stageMs[i], so the order here must follow the stage numbers passed
// to beginStage.
const char* const kStageNames[kStageCount] = {"солнце", "лампы", "зонд",  "SSAO", "воздух",
                                              "зеркало", "кадр",  "выбор", "свод"};

}  // namespace

void GlBackend::setGpuTiming(bool on)
{
    // Setting the same state again keeps the ring and its readings.
    if (on == gpuTimingOn) return;
    if (!on && gl != nullptr)
        for (auto& slot : timerQueries)
            for (std::uint32_t& query : slot)
                if (query != 0) gl->glDeleteQueries(1, &query);
    timingSlot = 0;
    // Zeroed names make beginStage create fresh queries once timing is on again.
    timerQueries = {};
    timerPending = {};
    stageMs = {};
    gpuTimingOn = on;
}

std::vector<StageTiming> GlBackend::timings() const
{
    std::vector<StageTiming> list;
    if (!gpuTimingOn) return list;
    for (int i = 0; i < kStageCount; ++i) list.push_back({kStageNames[i], stageMs[static_cast<std::size_t>(i)]});
    return list;
}

void GlBackend::beginStage(int stage)
{
    if (!gpuTimingOn) return;
    std::uint32_t& query = timerQueries[static_cast<std::size_t>(timingSlot)][static_cast<std::size_t>(stage)];
    if (query == 0) gl->glGenQueries(1, &query);
    // OpenGL allows one active GL_TIME_ELAPSED query at a time, so stages cannot nest: endStage
    // must come before the next beginStage.
    gl->glBeginQuery(GL_TIME_ELAPSED, query);
    timerPending[static_cast<std::size_t>(timingSlot)][static_cast<std::size_t>(stage)] = true;
}

void GlBackend::endStage()
{
    if (gpuTimingOn) gl->glEndQuery(GL_TIME_ELAPSED);
}

void GlBackend::collectTimings()
{
    if (!gpuTimingOn) return;
    // Steps to the oldest slot and reads it before beginStage writes there again: after slot 2
    // comes slot 0.
    timingSlot = (timingSlot + 1) % 3;
    const auto slot = static_cast<std::size_t>(timingSlot);
    for (std::size_t i = 0; i < kStageCount; ++i) {
        // A stage that was skipped in that frame reads 0 instead of an old time.
        if (!timerPending[slot][i]) {
            stageMs[i] = 0.0;
            continue;
        }
        GLint available = 0;
        gl->glGetQueryObjectiv(timerQueries[slot][i], GL_QUERY_RESULT_AVAILABLE, &available);
        // Asking for an unfinished result would stall, so the last reading stands and the query
        // remains pending.
        if (available == 0) continue;
        GLuint64 ns = 0;
        gl->glGetQueryObjectui64v(timerQueries[slot][i], GL_QUERY_RESULT, &ns);
        stageMs[i] = double(ns) / 1e6;
        timerPending[slot][i] = false;
    }
}

}  // namespace qor::viewport
