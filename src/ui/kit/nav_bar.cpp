// The property panel's sticky header: kicker, title, subject card, chip row with its overflow menu
// and the proxies of the page's buttons.
#include <algorithm>

#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

#include "ui/kit/icons.h"
#include "ui/kit/nav_widgets.h"
#include "ui/kit/text_helpers.h"
#include "ui/kit/theme.h"
#include "ui/tr_qt.h"

namespace qor::ui {
namespace {

int spaceL() { return Theme::instance().metrics().spaceL; }

// Joins the target's text and tooltip as "Save — Writes the file", or gives the text alone when
// there is no tooltip. The proxy shows only an icon, so this is where its name can be read.
QString proxyTip(const QAbstractButton& target)
{
    const QString tip = target.toolTip();
    return tip.isEmpty() ? target.text() : target.text() + QStringLiteral(" — ") + tip;
}

}  // namespace

InspectorNav::InspectorNav(QWidget* parent) : QFrame(parent)
{
    // Neither the header nor its buttons take focus, so a click here leaves the keyboard focus in
    // the field being edited.
    setFocusPolicy(Qt::NoFocus);
    titleLabel = new QLabel(this);
    titleLabel->setFont(Theme::instance().font(16, 500));
    kickerLabel = new QLabel(this);
    kickerLabel->setProperty("role", "hint");
    moreButton = new QToolButton(this);
    moreButton->setText(trq("Ещё"));
    moreButton->setToolTip(trq("Остальные разделы"));
    moreButton->setFocusPolicy(Qt::NoFocus);
    moreButton->setPopupMode(QToolButton::InstantPopup);
    moreButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The menu is made once here; placeChips() refills it and uses it without a null check.
    moreButton->setMenu(new QMenu(moreButton));
    moreButton->hide();
    subjectStrip = new SubjectStrip(this);
    subjectStrip->hide();
    connect(subjectStrip, &QAbstractButton::clicked, this, &InspectorNav::subjectClicked);
    hide();
}

// Drops the chips and proxies but keeps the texts, the subject and `current`. The buttons are
// hidden at once and deleted later, because a chip's own click may lead here through
// sectionRequested, and deleting it then would destroy the sender mid-signal.
void InspectorNav::clear()
{
    for (NavChip* chip : chips) {
        chip->hide();
        chip->deleteLater();
    }
    for (QToolButton* proxy : proxies) {
        proxy->hide();
        proxy->deleteLater();
    }
    chips.clear();
    proxies.clear();
    moreButton->hide();
}

// Ends in relayout(), so a subject stored beforehand is laid out in the same pass.
void InspectorNav::setContent(const QString& kickerText, const QString& titleText, const QStringList& titles,
                              const std::vector<NavAction>& actions)
{
    clear();
    kicker = kickerText;
    title = titleText;
    // Reset so that the next setCurrent() marks a new chip even when its index equals the old one.
    current = -1;
    if (titles.size() >= 2) {
        for (int i = 0; i < titles.size(); ++i) {
            auto* chip = new NavChip(titles[i], this);
            connect(chip, &QAbstractButton::clicked, this, [this, i] { Q_EMIT sectionRequested(i); });
            chips.push_back(chip);
        }
    }
    for (const NavAction& action : actions) {
        if (!action.target) continue;
        auto* proxy = new QToolButton(this);
        proxy->setFocusPolicy(Qt::NoFocus);
        proxy->setAutoRaise(true);
        proxy->setFixedSize(26, 26);
        setIcon(proxy, action.icon);
        proxy->setToolTip(proxyTip(*action.target));
        // The lambda holds a QPointer, which turns null when the page deletes its button; a late
        // click on the proxy then does nothing. The enabled state is read at the click, not copied
        // here.
        connect(proxy, &QToolButton::clicked, this, [target = action.target] {
            if (target && target->isEnabled()) target->click();
        });
        proxies.push_back(proxy);
    }
    relayout();
}

// A chip repaints itself, so the row is laid out again only when the new current chip sits in the
// overflow menu. isHidden() tells that even while the whole panel is not on screen, where
// isVisible() would be false for every chip.
void InspectorNav::setCurrent(int index)
{
    if (index == current) return;
    current = index;
    for (int i = 0; i < int(chips.size()); ++i) chips[i]->setActive(i == index);
    if (index >= 0 && index < int(chips.size()) && chips[index]->isHidden()) relayout();
}

void InspectorNav::setScrolled(bool on)
{
    if (on == scrolled) return;
    scrolled = on;
    relayout();
}

void InspectorNav::setSubject(const NavSubject& subject)
{
    hasSubject = !subject.name.isEmpty();
    subjectStrip->setSubject(subject);
}

// Room for the proxies, 30 px each, is taken off even while they are hidden, so the title does not
// wrap anew when scrolling shows them.
QStringList InspectorNav::titleLines() const
{
    if (title.isEmpty()) return {};
    const int w = std::max(0, width() - 2 * spaceL() - 30 * int(proxies.size()));
    return wrapText(titleLabel->fontMetrics(), title, w, 2);
}

// 52 px covers no title or one line; a second line adds one line spacing, so 20 px of spacing
// gives 72.
int InspectorNav::headerHeight() const
{
    const int lines = int(titleLines().size());
    return 52 + std::max(0, lines - 1) * titleLabel->fontMetrics().lineSpacing();
}

// With a one-line title, a subject and chips this is 52 + 48 + 34 = 134. relayout() places its
// pieces by the same numbers, so change them together.
int InspectorNav::preferredHeight() const
{
    if (title.isEmpty() && chips.empty()) return 0;
    return headerHeight() + (hasSubject ? 48 : 0) + (chips.empty() ? 0 : 34);
}

void InspectorNav::relayout()
{
    const int H = preferredHeight();
    setVisible(H > 0);
    // setFixedHeight() brings a resize event, which calls relayout() again with the height now
    // matching; that second pass does the placing. The wanted height depends on the width and
    // never on the height, so this settles.
    if (H > 0 && H != height()) {
        setFixedHeight(H);
        return;
    }
    const int w = width();
    const int m = spaceL();
    const int h = headerHeight();
    const int p = int(proxies.size());
    for (int k = 0; k < p; ++k) {
        // Counted from the right edge, so the last action sits outermost: with a width of 300, a
        // margin of 12 and two proxies, the second is at 262 and the first at 232.
        QToolButton* proxy = proxies[p - 1 - k];
        proxy->move(w - m - 26 - 30 * k, h - 30);
        proxy->setVisible(scrolled);
    }
    // The geometry comes before the text because the elision measures the label's contentsRect().
    kickerLabel->setGeometry(m, 8, w - 2 * m, 16);
    // The kicker names the room of most pages: a long name is cut with "…", and shown whole on hover.
    kickerLabel->setText(
        kickerLabel->fontMetrics().elidedText(kicker, Qt::ElideRight, kickerLabel->contentsRect().width()));
    kickerLabel->setToolTip(kicker);
    titleLabel->setGeometry(m, 24, std::max(0, w - 2 * m - 30 * p), h - 26);
    titleLabel->setText(titleLines().join(QLatin1Char('\n')));
    titleLabel->setToolTip(title);
    kickerLabel->show();
    titleLabel->show();
    subjectStrip->setVisible(hasSubject);
    if (hasSubject) subjectStrip->setGeometry(m, h - 4, w - 2 * m, 48);
    moreButton->hide();
    if (chips.empty()) return;
    // Under a subject card, which ends at h + 44, the chips start at h + 50; either way 6 px stay
    // free below them.
    placeChips(hasSubject ? h + 50 : h + 2);
}

// Takes chips from the left while they fit, each but the last leaving room for the overflow
// button. If the current chip is left out, chips are dropped from the end until it fits, and it
// goes last. With a width of 200, margin 10, button 40 and four chips of 50, the first pass takes
// 0 and 1; with 3 current, 1 gives way and the result is 0, 3.
std::vector<int> InspectorNav::takenChips(int w) const
{
    const int m = spaceL();
    const int W = moreButton->sizeHint().width();
    const int n = int(chips.size());
    std::vector<int> taken;
    int x = m;
    for (int i = 0; i < n; ++i) {
        const int cw = chips[i]->sizeHint().width();
        if (x + cw > w - m - (i < n - 1 ? W + 2 : 0)) break;
        taken.push_back(i);
        x += cw + 2;
    }
    const bool currentTaken = std::find(taken.begin(), taken.end(), current) != taken.end();
    if (int(taken.size()) == n || current < 0 || current >= n || currentTaken) return taken;
    int S = x - m;
    const int c = chips[current]->sizeHint().width();
    // Stops at an empty row too, so the current chip is shown even when it is too wide by itself.
    while (!taken.empty() && m + S + c + 2 > w - m - W - 2) {
        S -= chips[taken.back()]->sizeHint().width() + 2;
        taken.pop_back();
    }
    taken.push_back(current);
    return taken;
}

void InspectorNav::placeChips(int y)
{
    const std::vector<int> taken = takenChips(width());
    for (NavChip* chip : chips) chip->hide();
    int x = spaceL();
    for (int i : taken) {
        const int cw = chips[i]->sizeHint().width();
        chips[i]->setGeometry(x, y, cw, 26);
        chips[i]->show();
        x += cw + 2;
    }
    // With every chip placed the overflow button stays hidden, as relayout() left it.
    if (taken.size() == chips.size()) return;
    QMenu* menu = moreButton->menu();
    menu->clear();
    for (int i = 0; i < int(chips.size()); ++i) {
        if (std::find(taken.begin(), taken.end(), i) != taken.end()) continue;
        // The entry carries the section's index, not its place in the menu, so it asks for the
        // same section as its chip would.
        connect(menu->addAction(chips[i]->text()), &QAction::triggered, this, [this, i] { Q_EMIT sectionRequested(i); });
    }
    moreButton->setGeometry(x, y, moreButton->sizeHint().width(), 26);
    moreButton->show();
}

void InspectorNav::paintEvent(QPaintEvent*)
{
    const Theme::Palette& pal = Theme::instance().palette();
    QPainter p(this);
    p.fillRect(rect(), pal.panel);
    if (scrolled) p.fillRect(QRect(0, height() - 1, width(), 1), pal.border);
}

// A new width can wrap the title differently and so change the height, hence the full relayout.
void InspectorNav::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    relayout();
}

}  // namespace qor::ui
