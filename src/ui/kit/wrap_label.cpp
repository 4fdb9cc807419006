#include "ui/kit/wrap_label.h"

#include <array>
#include <limits>
#include <utility>

#include <QFont>
#include <QHash>
#include <QMargins>
#include <QSize>

namespace qor::ui {
namespace {

// Dropped whole rather than evicted by age: only a stream of ever new texts passes the bound.
constexpr qsizetype kMaxLooks = 4096;
constexpr int kUnused = std::numeric_limits<int>::min();

// Everything QLabel's size computation of a text reads besides the width asked for.
struct Look {
    QString text;
    QFont font;
    QMargins margins;
    QSize minimum;
    QSize maximum;
    int margin = 0;
    int indent = 0;
    int alignment = 0;
    int format = 0;
    int frame = 0;
    int dpi = 0;
    bool wrap = true;
    bool buddy = false;
    bool rightToLeft = false;
    bool operator==(const Look&) const = default;
};

size_t qHash(const Look& look, size_t seed = 0)
{
    return qHashMulti(seed, look.text, look.font, look.margin, look.indent, look.alignment, look.minimum.width(),
                      look.maximum.width(), look.margins.left(), look.margins.right(), look.dpi);
}

// The sizes of one look: its hints once asked, and its heights for the widths asked most lately.
struct Sizes {
    QSize hint;
    QSize minimum;
    bool hints = false;
    std::array<std::pair<int, int>, 8> heights;  // (width, height); the smallest int marks a free place
    int next = 0;
    Sizes() { heights.fill({kUnused, 0}); }
};

// Never destroyed: its fonts must not be released after the application has taken down its fonts.
QHash<Look, Sizes>& remembered()
{
    static auto* sizes = new QHash<Look, Sizes>;
    return *sizes;
}

Look lookOf(const QLabel& label)
{
    return Look{label.text(),
                label.font(),
                label.contentsMargins(),
                label.minimumSize(),
                label.maximumSize(),
                label.margin(),
                label.indent(),
                static_cast<int>(label.alignment()),
                static_cast<int>(label.textFormat()),
                label.frameWidth(),
                label.logicalDpiY(),
                label.wordWrap(),
                label.buddy() != nullptr,
                label.layoutDirection() == Qt::RightToLeft};
}

// The sizes of a look, made empty when it was not seen; no reference is held while QLabel measures.
Sizes& sizesOf(const Look& look)
{
    QHash<Look, Sizes>& all = remembered();
    if (all.size() > kMaxLooks && !all.contains(look)) all.clear();
    return all[look];
}

}  // namespace

WrapLabel::WrapLabel(const QString& text, QWidget* parent) : QLabel(text, parent) { setWordWrap(true); }

QSize WrapLabel::minimumSizeHint() const
{
    // The style sheet may still set the font: QLabel polishes before it measures, and so must the key.
    ensurePolished();
    const Look look = lookOf(*this);
    if (const Sizes& known = sizesOf(look); known.hints) return known.minimum;
    const QSize minimum = QLabel::minimumSizeHint();
    const QSize hint = QLabel::sizeHint();
    Sizes& sizes = sizesOf(look);
    sizes.minimum = minimum;
    sizes.hint = hint;
    sizes.hints = true;
    return minimum;
}

QSize WrapLabel::sizeHint() const
{
    ensurePolished();
    const Look look = lookOf(*this);
    if (const Sizes& known = sizesOf(look); known.hints) return known.hint;
    (void)WrapLabel::minimumSizeHint();
    return sizesOf(look).hint;
}

int WrapLabel::heightForWidth(int width) const
{
    const Look look = lookOf(*this);
    for (const auto& [w, h] : sizesOf(look).heights)
        if (w == width) return h;
    const int height = QLabel::heightForWidth(width);
    Sizes& sizes = sizesOf(look);
    sizes.heights[static_cast<std::size_t>(sizes.next)] = {width, height};
    sizes.next = (sizes.next + 1) % static_cast<int>(sizes.heights.size());
    return height;
}

int rememberedWrapLabelLooks() { return static_cast<int>(remembered().size()); }

}  // namespace qor::ui
