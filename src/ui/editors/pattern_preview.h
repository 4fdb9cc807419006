#pragma once
// The small picture of the pattern editor that repeats the fragment being composed by its two
// lattice vectors over a strip 2400 mm wide, in the colours of its tiles.

#include <QWidget>

#include "layout/pattern.h"

namespace qor::desktop {
class Session;
}

namespace qor::ui {

/// The repeat preview of the pattern editor; it paints only.
class PatternPreview : public QWidget {
public:
    PatternPreview(desktop::Session& session, QWidget* parent);
    /// Shows the pattern, lighter when it is not valid.
    void setPattern(const layout::Pattern& pattern, bool valid);

    desktop::Session& session;
    layout::Pattern pattern;
    bool valid = false;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace qor::ui
