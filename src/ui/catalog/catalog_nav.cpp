// The breadcrumb strip: the way to the current place, its fallback in a new tree and its parent
// place; the layout that shortens long ways, and the painting.

#include "ui/catalog/catalog_nav.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/tr_qt.h"

namespace qor::ui {

namespace {

using desktop::CatalogFilter;
using desktop::CatalogNode;

const QString kSeparator = QStringLiteral("  \u203A  ");
// Takes the place of one plain separator after levels were dropped. relayout() measures the same
// string that paintEvent() draws, so the gap and the text agree.
const QString kMarker = kSeparator + QStringLiteral("\u2026") + kSeparator;
// The layout assumes at least this width, although minimumSizeHint() lets the strip shrink to
// nothing.
constexpr int kMinWidth = 120;
// Floor for the room offered to a segment; a label narrower than this keeps its own width.
constexpr int kMinSegment = 24;

QFont labelFont(bool current) { return Theme::instance().font(13, current ? 500 : 400); }
QFont countFont() { return Theme::instance().numberFont(12, 400); }
double advance(const QFont& font, const QString& text) { return QFontMetricsF(font).horizontalAdvance(text); }

}  // namespace

CatalogNav::CatalogNav(QWidget* parent) : QWidget(parent), rootTitle_(trq("Весь каталог"))
{
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(&Theme::instance(), &Theme::changed, this, &CatalogNav::relayout);
    relayout();
}

int CatalogNav::rowHeight() const
{
    const Theme::Metrics& m = Theme::instance().metrics();
    return m.rowHeight - m.spaceXs;
}

// Gives up the most specific part first: collection, then factory, then one category level at a
// time, stopping as soon as the tree holds the key. If the category path is a, b, c, the key tries
// c, then b, then a, and then no category at all.
CatalogFilter CatalogNav::fallback(CatalogFilter key, const std::vector<desktop::Category>& categories) const
{
    if (!tree_->find(key) && key.collection) key.collection.reset();
    if (!tree_->find(key) && key.factory) key.factory.reset();
    while (!tree_->find(key) && key.category) {
        const std::vector<std::string> chain = desktop::categoryPath(categories, *key.category);
        if (chain.size() >= 2)
            key.category = chain[chain.size() - 2];
        else
            key.category.reset();
    }
    // Other fields of the key may still keep it from being found; then the default place is taken.
    return tree_->find(key) ? key : CatalogFilter{};
}

void CatalogNav::setTree(const CatalogNode& root, const CatalogFilter& wished,
                         const std::vector<desktop::Category>& categories)
{
    setTree(std::make_shared<const CatalogNode>(root), wished, categories);
}

void CatalogNav::setTree(std::shared_ptr<const CatalogNode> root, const CatalogFilter& wished,
                         const std::vector<desktop::Category>& categories)
{
    // The tree goes in first because fallback() searches tree_. It must not be null, since the
    // lookups dereference it unchecked.
    tree_ = std::move(root);
    key_ = fallback(wished, categories);
    relayout();
}

// An unknown or unchanged place is ignored silently. The signal comes last, so a slot that reads
// path() or segments() already sees the new place.
void CatalogNav::setPath(const CatalogFilter& key)
{
    if (key == key_ || !tree_->find(key)) return;
    key_ = key;
    relayout();
    Q_EMIT pathChanged();
}

bool CatalogNav::goBack()
{
    const std::optional<CatalogFilter> parent = parentPath();
    if (!parent) return false;
    setPath(*parent);
    return true;
}

// Walks from the direct parent up to the root and skips ancestors that resolve to the same shown
// node, since going there would leave the list as it is. With three nodes in the chain the loop
// tests index 1, then 0.
std::optional<CatalogFilter> CatalogNav::parentPath() const
{
    const std::vector<const CatalogNode*> chain = desktop::nodePath(*tree_, key_);
    if (chain.size() < 2) return std::nullopt;
    const CatalogNode* shown = desktop::shownNode(*tree_, key_);
    for (std::size_t i = chain.size() - 1; i-- > 0;)
        if (desktop::shownNode(*tree_, chain[i]->filter) != shown) return chain[i]->filter;
    return std::nullopt;
}

void CatalogNav::setCountText(const QString& text)
{
    if (text == countOverride_) return;
    countOverride_ = text;
    relayout();
}

void CatalogNav::setRootTitle(const QString& title)
{
    if (title == rootTitle_) return;
    rootTitle_ = title;
    relayout();
}

void CatalogNav::relayout()
{
    segments_.clear();
    // The old index would point into a segment list that no longer exists.
    hover_ = -1;
    const int available = std::max(kMinWidth, width());
    // The visible nodes: the root, the current node and every node whose parent branches.
    const std::vector<const CatalogNode*> chain = desktop::nodePath(*tree_, key_);
    std::vector<const CatalogNode*> nodes;
    // An only child offers no choice, so it is left out. For the chain root, A, B, D, where root
    // has one child and A has two, A is dropped, B stays and D stays as the current place.
    for (std::size_t i = 0; i < chain.size(); ++i)
        if (i == 0 || i + 1 == chain.size() || chain[i - 1]->children.size() >= 2) nodes.push_back(chain[i]);
    // The path can be empty when the tree does not hold the key; the back() calls below need at
    // least one node.
    if (nodes.empty()) nodes.push_back(tree_.get());
    countText_ = !countOverride_.isEmpty() ? countOverride_ : trq1("%1 поз.", QString::number(nodes.back()->count));
    const int h = rowHeight();
    double x = 0;
    if (parentPath()) {
        segments_.push_back({QRectF(0, 0, h, h), {}, {}, false, true, false});
        x = h + Theme::instance().metrics().spaceXs;
    }
    const QFont plain = labelFont(false);
    const auto label = [this](const CatalogNode* node) {
        return node == tree_.get() || node->kind == desktop::kRootNode ? rootTitle_ : QString::fromStdString(node->title);
    };
    // A level named as the one before it (the tiles tab's root «Плитка» and its category «Плитка»)
    // is shown once: as the current place when it is that, else by the level before it.
    for (std::size_t i = 1; i < nodes.size();) {
        if (label(nodes[i]) != label(nodes[i - 1])) {
            ++i;
            continue;
        }
        nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(i + 1 == nodes.size() ? i - 1 : i));
    }
    // Width of the whole strip: back button, labels, separators and the reserve for the count. The
    // current label is measured in its own heavier font, and an elided way swaps one separator for
    // the marker.
    const auto total = [&](double reserve, bool elided) {
        double sum = reserve + x + (elided ? advance(plain, kMarker) - advance(plain, kSeparator) : 0);
        for (std::size_t i = 0; i < nodes.size(); ++i)
            sum += (i ? advance(plain, kSeparator) : 0) + advance(labelFont(i + 1 == nodes.size()), label(nodes[i]));
        return sum;
    };
    // Shorten after the root until the way fits; then drop the count when even that does not fit.
    double reserve = advance(countFont(), countText_) + 8;
    bool elided = false;
    // Removes the level right after the first one, so root, A, B, C becomes root, B, C and then
    // root, C. The first and the current node remain even if they are still too wide.
    while (nodes.size() > 2 && total(reserve, elided) > available) {
        nodes.erase(nodes.begin() + 1);
        elided = true;
    }
    // The current label may be cut, but it should keep three row heights of room. With a row
    // height of 28, 300 available and 220 taken by everything else, 220 + 84 exceeds 300 and the
    // count goes.
    if (total(reserve, elided) - advance(labelFont(true), label(nodes.back())) + 3 * h > available) {
        countText_.clear();
        reserve = 0;
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        Segment segment{{}, nodes[i]->filter, label(nodes[i]), i + 1 == nodes.size(), false, elided && i == 1};
        if (i > 0) x += advance(plain, segment.elided ? kMarker : kSeparator);
        // Can turn negative in a narrow strip, which is why the width below has a floor. With 300
        // available, 60 reserved and x at 200, a label of 90 is cut to 40.
        const double room = available - reserve - x;
        const double w = std::min(advance(labelFont(segment.current), segment.label), std::max<double>(room, kMinSegment));
        segment.rect = QRectF(x, 0, w, h);
        x += w;
        segments_.push_back(std::move(segment));
    }
    update();
    // The height hint follows the theme's metrics, so the parent layout has to ask for it again.
    updateGeometry();
}

int CatalogNav::segmentAt(const QPointF& point) const
{
    for (std::size_t i = 0; i < segments_.size(); ++i)
        if (!segments_[i].current && segments_[i].rect.contains(point)) return static_cast<int>(i);
    return -1;
}

QSize CatalogNav::sizeHint() const { return {240, rowHeight()}; }

// Zero width keeps a long way from forcing the panel wider; relayout() shortens it instead.
QSize CatalogNav::minimumSizeHint() const { return {0, sizeHint().height()}; }

void CatalogNav::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void CatalogNav::leaveEvent(QEvent* event)
{
    hover_ = -1;
    update();
    QWidget::leaveEvent(event);
}

void CatalogNav::mouseMoveEvent(QMouseEvent* event)
{
    const int i = segmentAt(event->position());
    // Cursor, tooltip and repaint are touched only when the pointer crosses into another segment.
    if (i == hover_) return;
    hover_ = i;
    setCursor(i >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setToolTip(i >= 0 && segments_[i].back ? trq("Назад (Backspace)") : QString());
    update();
}

void CatalogNav::mousePressEvent(QMouseEvent* event)
{
    const int i = segmentAt(event->position());
    if (i < 0 || event->button() != Qt::LeftButton) return;
    // A copy, because setPath() and goBack() run relayout(), which clears segments_ while the key
    // is still in use.
    const Segment segment = segments_[i];
    if (segment.back)
        goBack();
    else
        setPath(segment.key);
}

void CatalogNav::paintEvent(QPaintEvent*)
{
    const Theme::Palette& c = Theme::instance().palette();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        const Segment& s = segments_[i];
        const bool hovered = static_cast<int>(i) == hover_;
        if (s.back) {
            p.setPen(Qt::NoPen);
            p.setBrush(hovered ? c.hover : c.container);
            p.drawRoundedRect(s.rect, 4, 4);
            p.drawPixmap(s.rect.center() - QPointF(8, 8), renderIcon(QStringLiteral("chevron-left"), 16, c.text, devicePixelRatioF()));
            continue;
        }
        // Fills the gap that relayout() left between two rectangles; the back button is followed
        // by plain space.
        if (i > 0 && !segments_[i - 1].back) {
            const double left = segments_[i - 1].rect.right();
            p.setFont(labelFont(false));
            p.setPen(c.faint);
            p.drawText(QRectF(left, s.rect.top(), s.rect.left() - left, s.rect.height()), Qt::AlignCenter,
                       s.elided ? kMarker : kSeparator);
        }
        p.setFont(labelFont(s.current));
        p.setPen(s.current || hovered ? c.text : c.muted);
        // Cuts the label only where relayout() gave it less than its full width.
        const QString text = QFontMetricsF(p.font()).elidedText(s.label, Qt::ElideRight, s.rect.width());
        p.drawText(s.rect, Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    p.setFont(countFont());
    p.setPen(c.muted);
    p.drawText(rect(), Qt::AlignRight | Qt::AlignVCenter, countText_);
}

}  // namespace qor::ui
