#pragma once
// A colour target as the widget's framebuffer is made, and the copy of one framebuffer's colour over
// another: the view's frames, their kept copy and the pictures handed between contexts use both.

#include <cstdint>

class QOpenGLFunctions_3_3_Core;

namespace qor::viewport {

/// An RGBA8 texture sampled nearest, with a DEPTH24_STENCIL8 renderbuffer when asked, no samples.
/// The software renderer keys its programs on the target's formats, so frames meant for the widget
/// go into one of these.
struct ViewTarget {
    std::uint32_t framebuffer = 0;
    std::uint32_t texture = 0;
    std::uint32_t depth = 0;
    int width = 0;
    int height = 0;

    /// Makes it on the current context at the size, anew (and left bound) when it has another size
    /// or attachments.
    void ensure(QOpenGLFunctions_3_3_Core* gl, int w, int h, bool depthStencil);
    /// Deletes its names where a context is current, and forgets them.
    void release(QOpenGLFunctions_3_3_Core* gl);
};

/// Copies the colour of framebuffer `from` (fromWidth × fromHeight) over the whole of `to`,
/// stretched with linear filtering when the sizes differ: an equal size is the renderer's plain
/// copy, without a program of its own. Blits obey the scissor test and the colour mask, so both are
/// set here; `from` and `to` stay bound for reading and drawing.
void copyColour(QOpenGLFunctions_3_3_Core* gl, std::uint32_t from, int fromWidth, int fromHeight, std::uint32_t to,
                int toWidth, int toHeight);

}  // namespace qor::viewport
