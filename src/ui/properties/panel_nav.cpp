// Section navigation over the scrolled page: the header with its chips, the fade at the bottom, one
// open section at a time on pages with several, remembered per page, and the animated scrolls.
#include <QCoreApplication>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ui/kit/fold_section.h"
#include "ui/kit/nav_widgets.h"
#include "ui/kit/theme.h"
#include "ui/properties/panel_logic.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

// The header, fade and "more below" button are children of the viewport, so they stay put while
// the page scrolls, and layoutOverlays places them by hand whenever the scroll value or range
// changes. buildOverlays has to run before the rest, which uses these widgets unchecked in places.
// updateNav then hands the finished page's titles to the header, picks the open section and
// reserves the top margin. With two or more sections, currentSection names the one shown;
// otherwise it stays -1 and the scroll position decides which chip is current.
constexpr int kBelowMargin = 24;
constexpr int kFadeHeight = 48;

}  // namespace

void Inspector::buildOverlays()
{
    nav = new InspectorNav(viewport());
    fade = new FadeEdge(viewport());
    moreBelow = new MoreBelow(viewport());
    // Animating the bar's own value makes each step emit valueChanged, so the overlays follow the
    // scroll without extra code.
    scrollAnimation = new QPropertyAnimation(verticalScrollBar(), "value", this);
    scrollAnimation->setDuration(Theme::instance().metrics().animationMs);
    scrollAnimation->setEasingCurve(QEasingCurve::OutCubic);
    connect(nav, &InspectorNav::sectionRequested, this, &Inspector::goToSection);
    connect(nav, &InspectorNav::subjectClicked, this, [this] { goToSection(0); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &Inspector::layoutOverlays);
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &Inspector::layoutOverlays);
    connect(moreBelow, &QAbstractButton::clicked, this, &Inspector::scrollMoreBelow);
}

void Inspector::addNavAction(QAbstractButton* button, const QString& icon) { navActions.emplace_back(icon, button); }

// The top margin keeps the first row clear of the header lying over it. layoutOverlays compares
// against the same sum, so the 8 has to change in both places.
void Inspector::setPageMargins()
{
    pageLayout->setContentsMargins(16, nav->preferredHeight() + 8, 16, 16);
}

void Inspector::updateNav()
{
    QStringList titles;
    for (const QPointer<FoldSection>& s : sections)
        if (s) titles << s->title;
    std::vector<InspectorNav::NavAction> actions;
    for (const auto& [icon, button] : navActions) actions.push_back({icon, button});
    nav->resize(viewport()->width(), nav->height());
    nav->setSubject({subject.pixmap, subject.title, subject.detail});
    nav->setContent(kicker, title, titles, actions);
    restoreSection();
    setPageMargins();
    // Deferred to the event loop because the sections just shown or hidden have not been laid out
    // yet.
    QTimer::singleShot(0, this, &Inspector::layoutOverlays);
}

// Pages are told apart by their first section's title alone, so two pages starting with the same
// title share one remembered section.
QString Inspector::openStateKey() const
{
    if (sections.empty() || !sections.front()) return {};
    return QStringLiteral("inspector/open/") + sections.front()->title;
}

int Inspector::sectionIndexByTitle(const QString& sectionTitle) const
{
    for (int i = 0; i < int(sections.size()); ++i)
        if (sections[i] && sections[i]->title == sectionTitle) return i;
    return -1;
}

int Inspector::sectionOf(const QWidget* widget) const
{
    for (int i = 0; i < int(sections.size()); ++i)
        if (sections[i] && sections[i]->isAncestorOf(widget)) return i;
    return -1;
}

void Inspector::restoreSection()
{
    currentSection = -1;
    if (sections.size() < 2 || !sections.front()) return;
    int chosen = -1;
    // A new pick of kind 2 prefers this section over the remembered one; focusSection then stores
    // it as the remembered one.
    if (selectionChangedFlag && workspace->selection.kind == 2) chosen = sectionIndexByTitle(trq("Раскладка"));
    // A title not found gives -1, which max turns into 0, the first section.
    if (chosen < 0) chosen = std::max(0, sectionIndexByTitle(detail::rememberedSection(openStateKey())));
    if (sections[chosen]) focusSection(sections[chosen]);
}

void Inspector::focusSection(FoldSection* section)
{
    if (sections.size() < 2) return;
    detail::rememberSection(openStateKey(), section->title);
    for (int i = 0; i < int(sections.size()); ++i) {
        FoldSection* s = sections[i];
        if (!s) continue;
        if (s != section) {
            s->hide();
            continue;
        }
        currentSection = i;
        s->show();
        if (s->isCollapsed()) s->setCollapsed(false, false);
    }
    QTimer::singleShot(0, this, &Inspector::layoutOverlays);
}

void Inspector::goToSection(int index)
{
    if (index < 0 || index >= int(sections.size()) || !sections[index]) return;
    FoldSection* section = sections[index];
    if (sections.size() >= 2) {
        focusSection(section);
        // The opened section is the only one left showing, so the page starts again from its top.
        verticalScrollBar()->setValue(0);
        return;
    }
    if (section->isCollapsed()) section->setCollapsed(false, true);
    QPointer<FoldSection> weak(section);
    scrollToSection(weak);
    // Unfolding can change the page's height and the scroll maximum after the first scroll took
    // its target, so the target is computed again. The weak pointer covers a page rebuilt in
    // between.
    QTimer::singleShot(320, this, [this, weak] { scrollToSection(weak); });
}

int Inspector::sectionTop(int index) const
{
    // A missing section also gives 0, which callers cannot tell from a section at the very top.
    if (!page || index < 0 || index >= int(sections.size()) || !sections[index]) return 0;
    return sections[index]->mapTo(page.data(), QPoint(0, 0)).y();
}

void Inspector::scrollToSection(QPointer<FoldSection> section)
{
    if (!section || !page) return;
    const int top = section->mapTo(page.data(), QPoint(0, 0)).y();
    scrollAnimation->stop();
    // Starting from the current value lets a scroll that interrupts another go on from where the
    // bar stands.
    scrollAnimation->setStartValue(verticalScrollBar()->value());
    scrollAnimation->setEndValue(detail::sectionScrollTarget(top, nav->preferredHeight(), verticalScrollBar()->maximum()));
    scrollAnimation->start();
}

void Inspector::scrollMoreBelow()
{
    const int h = viewport()->height();
    const int v = verticalScrollBar()->value();
    // The first section starting near or below the bottom edge wins: with h 600 and v 200 the
    // limit is 776, so a top at 780 qualifies and one at 700 does not.
    for (int i = 0; i < int(sections.size()); ++i)
        if (sections[i] && sectionTop(i) >= h + v - kBelowMargin) return goToSection(i);
    scrollAnimation->stop();
    scrollAnimation->setStartValue(v);
    scrollAnimation->setEndValue(detail::moreBelowScrollEnd(v, h));
    scrollAnimation->start();
}

void Inspector::bringIntoView(ValueField* field)
{
    // Once the rows are laid out anew, so that the refusal just shown counts in the field's height:
    // the field's layout grows the page, and the grown page the scroll range, hence two rounds.
    QTimer::singleShot(0, this, [this, f = QPointer<ValueField>(field)] {
        // The field or the whole page may be gone by the time the timer fires.
        if (!f || !widget()) return;
        for (int round = 0; round < 2; ++round) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const int top = f->mapTo(widget(), QPoint(0, 0)).y();
        QScrollBar* bar = verticalScrollBar();
        bar->setValue(detail::revealScrollValue(top, top + f->height(), bar->value(), viewport()->height(),
                                                nav ? nav->preferredHeight() : 0, kFadeHeight, bar->maximum()));
    });
}

void Inspector::layoutOverlays()
{
    // While a page is under construction, sections and pageLayout already belong to it and not to
    // the page shown, so positions cannot be mapped.
    if (!nav || !page || building) return;
    const int v = verticalScrollBar()->value();
    const int W = viewport()->width();
    const int H = viewport()->height();
    nav->setScrolled(v > 0);
    nav->setGeometry(0, 0, W, nav->preferredHeight());
    // A new margin can change the scroll range, which calls this method again; the comparison lets
    // that end.
    if (pageLayout->contentsMargins().top() != nav->preferredHeight() + 8) setPageMargins();
    int chip = currentSection;
    // The last visible section that has reached the header wins: with v 100 and a header of 60 the
    // limit is 172, so tops 0, 150 and 400 give chip 1.
    if (chip < 0)
        for (int i = 0; i < int(sections.size()); ++i)
            if (sections[i] && sections[i]->isVisible() && sectionTop(i) <= v + nav->preferredHeight() + 12) chip = i;
    nav->setCurrent(chip);

    moreBelow->hide();
    const bool further = detail::canScrollFurther(v, verticalScrollBar()->maximum());
    fade->setVisible(further);
    if (further) {
        fade->setGeometry(0, H - kFadeHeight, W, kFadeHeight);
        fade->raise();
        QStringList below;
        // The limit matches the one in scrollMoreBelow; changed in one place only, the button
        // would list other sections than a click looks for.
        for (int i = 0; i < int(sections.size()); ++i)
            if (sections[i] && sections[i]->isVisible() && sectionTop(i) >= H + v - kBelowMargin) below << sections[i]->title;
        moreBelow->setSections(below);
        // The cap leaves 8 pixels at each side: a hint of 320 in a width of 300 gives 284, placed
        // at 8.
        const int w = std::min(moreBelow->sizeHint().width(), W - 16);
        moreBelow->setGeometry((W - w) / 2, H - 8 - moreBelow->sizeHint().height(), w, moreBelow->sizeHint().height());
        moreBelow->raise();
    }
    // Raised last, so the header stays above the fade and the button where they overlap in a low
    // viewport.
    if (nav->isVisible()) nav->raise();
}

}  // namespace qor::ui
