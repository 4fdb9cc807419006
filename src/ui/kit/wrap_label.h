#pragma once
// A word-wrapped label that remembers the heights it gave. Box layouts ask a label's height for a
// width many times in one pass (minimum, hint and geometry of each enclosing layout), and QLabel
// answers each time with a whole text layout: a page of a few hundred warnings spent most of its
// build there.

#include <array>

#include <QFont>
#include <QLabel>
#include <QMargins>
#include <QString>

namespace qor::ui {

/// A word-wrapped QLabel whose height for a width is worked out once per text, font and margins.
class WrapLabel : public QLabel {
public:
    explicit WrapLabel(const QString& text, QWidget* parent = nullptr);
    int heightForWidth(int width) const override;

private:
    // What the height depends on besides the width; the answers are dropped when it changes.
    struct Key {
        QString text;
        QFont font;
        QMargins margins;
        int margin = 0;
        int indent = 0;
        int alignment = 0;
        bool wrap = true;
        bool operator==(const Key&) const = default;
    };
    Key key() const;

    mutable Key key_;
    mutable std::array<std::pair<int, int>, 4> heights_{};  // (width, height); the smallest int marks a free place
    mutable int next_ = 0;
};

}  // namespace qor::ui
