#pragma once
// A render backend over another that keeps a copy of the last frame it drew and shows the copy
// again, without drawing, for a frame whose input and backend state are those of the copy: a view
// shown again unchanged (the 3D tab revisited, an overlay repainted over a still view) costs a blit
// instead of every pass, which on a software renderer is seconds of the window's thread.

#include <memory>

#include "viewport/frame_pace.h"
#include "viewport/render_backend.h"

namespace qor::viewport {

/// The two frames draw the same picture: the same framebuffer and size, the same camera and bounds
/// (exactly) and the same view switches; probe points play no part.
bool sameFrameInput(const FrameInput& a, const FrameInput& b);

/// The backend that keeps its inner backend's last frame; it needs the OpenGL 3.3 context current
/// on every call, as the inner backend does. `budgetMs` is the time a slice of a frame drawn in
/// slices may take (a turn of the event loop's share; tests give less to slice every frame).
std::unique_ptr<IRenderBackend> makeKeptFrameBackend(std::unique_ptr<IRenderBackend> inner,
                                                     double budgetMs = kFrameBudgetMs);

}  // namespace qor::viewport
