/*
 * Makes, reuses and deletes an offscreen colour target, and blits one framebuffer's colour over
 * another's. ensure() compares the stored size and names with what is asked and rebuilds through
 * release(), which sets every field back to zero, so a zero framebuffer means that nothing is
 * held.
 */
#include "viewport/view_target.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions_3_3_Core>

#include "viewport/gl_access.h"

namespace qor::viewport {

void ViewTarget::ensure(QOpenGLFunctions_3_3_Core* gl, int w, int h, bool depthStencil)
{
    // A match returns without binding anything, so a caller about to draw cannot count on the
    // target being bound.
    if (framebuffer != 0 && width == w && height == h && (depth != 0) == depthStencil) return;
    release(gl);
    makeColourFramebuffer(gl, w, h, texture, framebuffer);
    if (depthStencil) {
        gl->glGenRenderbuffers(1, &depth);
        gl->glBindRenderbuffer(GL_RENDERBUFFER, depth);
        gl->glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        // Attaches to whatever GL_FRAMEBUFFER is bound, so makeColourFramebuffer has to leave the
        // new one bound.
        gl->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    width = w;
    height = h;
}

void ViewTarget::release(QOpenGLFunctions_3_3_Core* gl)
{
    if (gl != nullptr && QOpenGLContext::currentContext() != nullptr) {
        if (framebuffer != 0) gl->glDeleteFramebuffers(1, &framebuffer);
        if (texture != 0) gl->glDeleteTextures(1, &texture);
        if (depth != 0) gl->glDeleteRenderbuffers(1, &depth);
    }
    *this = {};
}

void copyColour(QOpenGLFunctions_3_3_Core* gl, std::uint32_t from, int fromWidth, int fromHeight, std::uint32_t to,
                int toWidth, int toHeight)
{
    gl->glDisable(GL_SCISSOR_TEST);
    gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    const bool same = fromWidth == toWidth && fromHeight == toHeight;
    // Only the colour bit is copied: the depth and stencil of `to` stay as they were.
    gl->glBlitFramebuffer(0, 0, fromWidth, fromHeight, 0, 0, toWidth, toHeight, GL_COLOR_BUFFER_BIT,
                          same ? GL_NEAREST : GL_LINEAR);
}

}  // namespace qor::viewport
