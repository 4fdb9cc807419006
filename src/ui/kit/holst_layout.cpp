// The canvas frame's layout pass: rails at the outer edges, panels docked beside the canvas or
// floating over its edges, the canvas in what is left, and the covered margins reported.

#include <algorithm>

#include "ui/kit/holst_frame.h"
#include "ui/kit/theme.h"

namespace qor::ui {

// Works inwards: left and right are the canvas edges, moved first by visible rails and then by
// docked panels. It runs after every state change and must stay in this order, since covered
// margins are measured against the final canvas.
void HolstFrame::relayout()
{
    const Theme::Metrics& m = Theme::instance().metrics();
    const int w = width();
    const int h = height();
    int left = 0;
    int right = w;
    for (Side side : {Side::Left, Side::Right}) {
        SideState& s = state(side);
        const bool shown = s.railVisible && !documentMode_;
        s.rail->setVisible(shown);
        if (!shown) continue;
        if (side == Side::Left) {
            s.rail->setGeometry(0, 0, m.railWidth, h);
            left += m.railWidth;
        } else {
            s.rail->setGeometry(right - m.railWidth, 0, m.railWidth, h);
            right -= m.railWidth;
        }
    }
    // The space between the rails, kept because a floating right panel sits at the rail while
    // right may move.
    const int left0 = left;
    const int right0 = right;
    const int avail = right0 - left0;
    for (Side side : {Side::Left, Side::Right}) {
        SideState& s = state(side);
        if (!s.panel) continue;
        const bool hidden = !s.open || documentMode_ || (side == Side::Right && left_.expanded);
        s.panel->setVisible(!hidden);
        if (hidden) continue;
        // The panel's minimum may widen it, but nine tenths of the space is the cap. With 900
        // available, a preferred 300 and a minimum of 340 give 340; a preferred 1000 gives 810.
        const int pw = s.expanded ? avail
                                  : std::min(std::max(0, avail * 9 / 10),
                                             std::max(panelWidth(side), s.panel->minimumSizeHint().width()));
        const bool docked = isDocked(side);
        if (side == Side::Left) {
            s.panel->setGeometry(left, 0, pw, h);
            if (docked) left += pw;
        } else if (docked) {
            right -= pw;
            s.panel->setGeometry(right, 0, pw, h);
        } else {
            s.panel->setGeometry(right0 - pw, 0, pw, h);
        }
    }
    canvas_->setGeometry(left, 0, std::max(0, right - left), h);

    QMargins covered;
    // QRect::right() is the last pixel inside, hence the + 1: a panel at 50, 300 wide, ends at 349
    // and covers 300 of a canvas starting at 50.
    if (left_.panel && !left_.panel->isHidden() && !isDocked(Side::Left))
        covered.setLeft(std::max(0, left_.panel->geometry().right() + 1 - left));
    if (right_.panel && !right_.panel->isHidden() && !isDocked(Side::Right))
        covered.setRight(std::max(0, right - right_.panel->geometry().left()));
    if (covered != occlusion_) {
        // Stored before the signal, so a listener that causes another pass does not set off the
        // same report again.
        occlusion_ = covered;
        Q_EMIT occlusionChanged(covered);
    }
    for (const SideState* s : {&left_, &right_})
        if (s->panel && !s->panel->isHidden()) s->panel->raise();
    for (SideState* s : {&left_, &right_}) s->rail->setCurrent(s->open && !documentMode_ ? s->activeId : QString());
}

}  // namespace qor::ui
