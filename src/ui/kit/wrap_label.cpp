#include "ui/kit/wrap_label.h"

#include <limits>

namespace qor::ui {
namespace {

constexpr int kUnused = std::numeric_limits<int>::min();

}  // namespace

WrapLabel::WrapLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setWordWrap(true);
    heights_.fill({kUnused, 0});
}

WrapLabel::Key WrapLabel::key() const
{
    return Key{text(), font(), contentsMargins(), margin(), indent(), static_cast<int>(alignment()), wordWrap()};
}

int WrapLabel::heightForWidth(int width) const
{
    if (Key now = key(); !(now == key_)) {
        key_ = std::move(now);
        heights_.fill({kUnused, 0});
    }
    for (const auto& [w, h] : heights_)
        if (w == width) return h;
    const int height = QLabel::heightForWidth(width);
    heights_[static_cast<std::size_t>(next_)] = {width, height};
    next_ = (next_ + 1) % static_cast<int>(heights_.size());
    return height;
}

}  // namespace qor::ui
