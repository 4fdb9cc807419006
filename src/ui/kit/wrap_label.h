#pragma once
// A word-wrapped label whose sizes are worked out once per look. Box layouts ask a label's height
// for a width many times in one pass (minimum, hint and geometry of each enclosing layout, about six
// widths), and QLabel answers each time, and for its size hints, with a whole text layout; a page
// of a few hundred warnings spent most of its build there, and built again after an edit it shows
// mostly the same texts. The answers are kept for all labels of the same text and look.

#include <QLabel>
#include <QString>

namespace qor::ui {

/// A word-wrapped QLabel whose size hints and heights for widths are QLabel's own, remembered per
/// text, font, margins, alignment, size limits and screen resolution.
class WrapLabel : public QLabel {
public:
    explicit WrapLabel(const QString& text, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;
};

/// How many looks of wrapped labels have their sizes remembered; for tests.
int rememberedWrapLabelLooks();

}  // namespace qor::ui
